// The data summary table: its form by the standard, the level layout, the cycle layout and the
// cyclic anchor summary around the shared cycle table.
#include "core/report/SummaryTablePrint.h"

#include "core/base/VbNumber.h"
#include "core/model/SessionParts.h"
#include "core/report/PageSetup.h"
#include "core/report/SettingsCatalogue.h"
#include "core/report/SummaryTableParts.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/LevelTableCommon.h"
#include "core/tables/SummaryTable.h"

namespace vrt {

using namespace summaryprint;

// Prints the summary table in one of three layouts, chosen from the standard code and the test
// category; a standard listed for anchor cycles takes that layout before the multi-cycle category
// is looked at. Each layout builds its maxima line first, because the room for that line and the
// signatures must be reserved while the table is still open. Then the table ends, the same line is
// printed and the signature part follows. The returned notes tell which values were printed as
// "--".
SummaryLayout summaryLayoutOf(const StoredTest& test) {
    if (inPrintList(test.StandardCode, PrintList::SummaryAnchorCycles))
        return SummaryLayout::AnchorCycles;
    if (isMultiCycleAnchorCategory(test.TestTypeCode) ||
        isMultiCycleAnchorCategory(factsOf(test.StandardCode).testType))
        return SummaryLayout::Cycles;
    return SummaryLayout::Levels;
}

namespace {

QStringList printLevelLayout(ReportDocument& doc, const SessionParts& s, const QString& folder) {
    QStringList notes = plateAreaNotes(s);
    const int code = s.test.StandardCode;
    const bool creep = showsCreepRates(code);
    const std::vector<LevelSummaryRow>& levels = s.derived.LevelSummary;
    const int n = static_cast<int>(levels.size());
    const int cols = creep ? 7 : 6, rows = n + 3;
    doc.tableSet(TableSetting::Cols, QString::number(cols));
    doc.tableSet(TableSetting::Rows, QString::number(rows));
    doc.tableSet(TableSetting::HeadingRows, QStringLiteral("3"));
    // Seven columns are wider than an A4 page between its margins: narrowed to fit.
    std::vector<double> widths(static_cast<std::size_t>(cols), 1600);
    widths[0] = 1000;
    // Six columns add up to 1000 + 3 x 1600 + 2 x 1615 = 9030, seven to 1000 + 6 x 1600 = 10600.
    if (cols == 6) widths[4] = widths[5] = 1615;
    double total = 0;
    for (double w : widths) total += w;
    // `total` keeps the sum from before the scaling, so every column shrinks by the same factor,
    // and so does the 1600 of the next setting.
    for (double& w : widths) w = fittedWidth(doc, w, total);
    // Sets the width for all columns; column 1 then gets its own. With seven columns the others
    // all share this width, so only the six-column table sets columns 2 to 6 one by one.
    doc.tableSet(TableSetting::ColWidth, widthText(fittedWidth(doc, 1600, total)));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("500"));
    doc.tableSet(TableSetting::ColWidth, 0, 1, widthText(widths[0]));
    spanRight(doc, 1, 1, 4, cols);
    spanRight(doc, 1, 5, cols - 4, cols);
    spanRight(doc, 2, 1, 2, cols);
    spanRight(doc, 2, 3, 2, cols);
    spanRight(doc, 2, 5, cols - 4, cols);
    for (auto [r, c] : {std::pair{1, 1}, {1, 5}, {2, 1}, {2, 3}, {2, 5}})
        alignCell(doc, r, c, ReportAlign::Left);
    if (cols == 6) {
        for (int c = 2; c <= 6; ++c)
            doc.tableSet(TableSetting::ColWidth, 0, c, widthText(widths[c - 1]));
    }
    // Takes the narrowed widths, so the heading texts are broken for the columns as they are
    // printed.
    HeadingRows heading(doc, widths);
    // Writes rows 1 and 2 only; the spans and alignments set above have to agree with its cells,
    // the last of which covers `cols` - 4 columns.
    levelHeadingRows(heading, s, cols, false);
    doc.setFontSize(10.5);
    const QString titles[] = {
        QStringLiteral("级 数"),         QStringLiteral("荷 载(") + unitText(s) + u')',
        QStringLiteral("本级位移(mm)"),  QStringLiteral("累计位移(mm)"),
        QStringLiteral("本级历时(min)"), QStringLiteral("累计历时(min)"),
        QStringLiteral("蠕变率")};
    for (int c = 1; c <= cols; ++c) {
        heading.title(3, c, 1, titles[c - 1]);
        alignCell(doc, 3, c, ReportAlign::Centre);
    }
    // Has to follow the titles of row 3, whose line counts also decide a row height.
    heading.setRowHeights(projectCell(s));
    doc.setBold(false);

    std::vector<LsReading> readings;
    // Read once for all levels, and only when the creep column is printed.
    if (creep) readings = lsReadings(s.test.RecordTable, s.test.LsRowCount - 1);
    QStringList noRate;
    for (int k = 1; k <= n; ++k) {
        const int r = k + 3;
        const LevelSummaryRow& level = levels[k - 1];
        printLevelRowCells(doc, s, r, k, level, cols);
        if (creep) {
            // The rate is asked for by an index from 0, while the table and the note number the
            // levels from 1.
            const std::optional<float> rate = levelCreepRate(s, readings, k - 1);
            setCell(doc, r, 7, rate ? formatNumber(*rate, u"##0.00") : leveltable::NoValue);
            if (!rate) noRate << QString::number(k);
        }
    }
    // One list decides both the rebound and its ratio, so they are printed together or not at all.
    const bool rebound = !inPrintList(code, PrintList::SummaryNoRebound);
    const QString maxima = maximaLine(s, rebound, rebound);
    keepTableEndWithMaxima(
        doc, maxima,
        signatureBlockTop(doc, s.options.SettingsTable, SignedTable::Summary, RecordFormat::One));
    doc.endTable();
    // One note names all levels without a rate, such as levels 3 and 5 together, rather than one
    // note for each.
    if (!noRate.isEmpty())
        notes << QStringLiteral("汇总表：第") + noRate.join(u'、') +
                     QStringLiteral("级无法计算蠕变率，以\"--\"表示");

    printMaximaLine(doc, maxima);
    PrintSignatureBlock(doc, s.options.SettingsTable, SignedTable::Summary, RecordFormat::One,
                        folder);
    return notes;
}

QStringList printCycleLayout(ReportDocument& doc, const SessionParts& s, const QString& folder) {
    CycleTableOptions options;
    options.codeLabels = true;
    options.zeroReturn = true;
    options.thirtyPercent = inPrintList(s.test.StandardCode, PrintList::SummaryThirtyPercent);
    const QString maxima = maximaLine(s, true, false);
    // Stands before printCycleTable, which ends the table itself; afterwards it would be too late
    // to keep its last rows with the maxima line.
    keepTableEndWithMaxima(doc, maxima,
                           signatureBlockTop(doc, s.options.SettingsTable,
                                             SignedTable::CycleSummary, RecordFormat::One));
    printCycleTable(doc, s, options);
    printMaximaLine(doc, maxima);
    PrintSignatureBlock(doc, s.options.SettingsTable, SignedTable::CycleSummary, RecordFormat::One,
                        folder);
    return plateAreaNotes(s);
}

void startSummaryTable(ReportDocument& doc) {
    doc.setTableBorder(7);
    doc.setFontSize(10.5);
    doc.setAlignment(ReportAlign::Centre);
    doc.startTable();
}

} // namespace

QStringList PrintSummaryTable(ReportDocument& doc, const SessionParts& s, const QString& folder) {
    const SummaryLayout layout = summaryLayoutOf(s.test);
    // Leaves before the title and the table start, because the anchor summary does both itself;
    // here they would be printed twice. The picture folder is not passed on, as that form prints
    // labels only.
    if (layout == SummaryLayout::AnchorCycles) return PrintAnchorSummaryTable(doc, s);
    printSummaryTitle(doc, s);
    startSummaryTable(doc);
    return layout == SummaryLayout::Cycles ? printCycleLayout(doc, s, folder)
                                           : printLevelLayout(doc, s, folder);
}

QStringList PrintAnchorSummaryTable(ReportDocument& doc, const SessionParts& s) {
    printSummaryTitle(doc, s);
    startSummaryTable(doc);
    // Code labels and the return to zero stay off, so cycles here close only by percentage: at 10,
    // and for the listed standards at 30 as well.
    CycleTableOptions options;
    options.thirtyPercent = inPrintList(s.test.StandardCode, PrintList::SummaryThirtyPercent);
    const SettingsRecords& settings = s.options.SettingsTable;
    const bool on = signatureLine(settings, 3);
    // The upper edge of the label row, also used to reserve room above it: 14500 without the
    // signature line, otherwise 14200 or 15200 by the oil pressure setting.
    const double y =
        on ? (settingNumber(settings, Setting::OilPressureFormat) == 0 ? 14200 : 15200) : 14500;
    const QString maxima = maximaLine(s, true, false);
    keepTableEndWithMaxima(doc, maxima, y);
    printCycleTable(doc, s, options);
    printMaximaLine(doc, maxima);

    // The labels without pictures; a table that ends below them puts them on a page of their own.
    doc.setFontSize(14);
    doc.setAlignment(ReportAlign::Centre);
    // Depends on where the content ended, so it is asked for only after the maxima line is
    // printed.
    const double row = signatureLabelRow(doc, y, 14, contentEndOfPage(doc));
    doc.textBox(on ? QStringLiteral("试   验:") : QString(), 2000, row, 2000, 1000);
    doc.textBox(on ? QStringLiteral("校   核:") : QString(), 7000, row, 2000, 1000);
    doc.textBox(QString(), 7000, 15000, 2000, 1000);
    return plateAreaNotes(s);
}

} // namespace vrt
