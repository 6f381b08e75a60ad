// The printed level table of a curve page.
#include "core/report/LevelTable.h"

#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/CellText.h"
#include "core/report/SummaryTableParts.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/LevelTableCommon.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

QString loadPattern(const SessionParts& s) {
    const int layout = s.test.RecordLayout;
    if (layout == Layout::Vhn || !s.derived.LoadHasDecimals) return QStringLiteral("##0");
    const float max = s.derived.MaxLoad;
    return max < 1000    ? QStringLiteral("##0.00")
           : max < 10000 ? QStringLiteral("##0.0")
                         : QStringLiteral("##0");
}

QString unitOf(const SessionParts& s) {
    return s.test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa");
}

} // namespace

// The summary's maxima line, word for word: the report states one rebound ratio, in one form,
// on the summary page and under the charts alike.
QString levelTableClosingLine(const SessionParts& s) {
    return summaryprint::maximaLine(s, true, true, unitOf(s));
}

ReportDocument::Position PrintLevelTable(ReportDocument& doc, const SessionParts& s) {
    const DerivedResults& d = s.derived;
    const SettingsRecords& settings = s.options.SettingsTable;
    const int levelCount = d.LevelCount();
    const bool byDisplacement = inPrintList(s.test.StandardCode, PrintList::UpliftTitle) ||
                                isUpliftCategory(s.test.TestTypeCode);
    doc.setAlignment(ReportAlign::Centre);
    doc.setFontSize(12);
    doc.setTableBorder(7);
    doc.paragraph(
        headerText(s.test.RecordTable, HeaderItem::TestName) +
        (byDisplacement ? QStringLiteral("荷载与位移关系表") : QStringLiteral("荷载与沉降关系表")));
    doc.setFontSize(10);
    doc.paragraph(QString());
    doc.setFontSize(3);
    doc.setAlignment(ReportAlign::Centre);

    doc.startTable();
    doc.tableSet(TableSetting::Cols, QStringLiteral("6"));
    const int closing = levelCount + 3;
    doc.tableSet(TableSetting::Rows, QString::number(closing));
    doc.tableSet(TableSetting::HeadingRows, QStringLiteral("1"));
    // Margin increases that hold no number count as none.
    const double narrowing =
        4 * settings.number(Setting::LeftMargin) + 4 * settings.number(Setting::RightMargin);
    doc.tableSet(TableSetting::ColWidth, QString::number(1500 - narrowing));
    // Columns the margins narrowed fit their texts to their cells (the rows keep their heights:
    // the charts and the signature line stand at fixed places around the table).
    if (narrowing > 0) doc.tableSet(TableSetting::FitText, QStringLiteral("1"));
    const double rowHeight = levelCount > 14 ? 260 : 300;
    doc.tableSet(TableSetting::RowHeight, QString::number(rowHeight));
    doc.tableSet(TableSetting::ColWidth, 1, 1, QStringLiteral("1000"));
    doc.tableSet(TableSetting::Align, QString::number(ReportAlign::Left));

    doc.setFontSize(9);
    const QString heads[] = {
        QStringLiteral("级 数"),         QStringLiteral("荷 载 (") + unitOf(s) + u')',
        QStringLiteral("本级位移(mm)"),  QStringLiteral("累计位移(mm)"),
        QStringLiteral("本级历时(min)"), QStringLiteral("累计历时(min)")};
    // The column titles wrap between their words in a row grown for their lines, as every
    // level table's do: narrowed by the margins they were cut to "本级位移…".
    std::vector<double> widths(6, 1500 - narrowing);
    widths[0] = 1000;
    summaryprint::HeadingRows heading(doc, widths, 9);
    for (int c = 0; c < 6; ++c) heading.title(1, c + 1, 1, heads[c]);
    heading.setRowHeights(QString());
    // What the titles' lines add, the other rows give back down to their lines' pitch: the
    // signature line below keeps its page.
    int lines = 1;
    for (int c = 0; c < 6; ++c)
        lines = std::max(lines, labelLineCount(heads[c], widths[std::size_t(c)], 9));
    const double added = lines > 1 ? cellLinesHeight(lines, 9) - rowHeight : 0;
    if (added > 0)
        doc.tableSet(TableSetting::RowHeight,
                     QString::number(std::max(std::ceil(cellLinePitch(9)),
                                              std::floor(rowHeight - added / (levelCount + 2)))));
    for (int c = 1; c <= 6; ++c)
        doc.tableSet(TableSetting::Align, 1, c, QString::number(ReportAlign::Centre));
    doc.setBold(false);
    doc.setFontSize(9);

    const bool rock = isRockStandard(s.test.StandardCode);
    const QStringView displacement = rock ? u"##0.000" : u"##0.00";
    const QString load = loadPattern(s);
    for (int i = 1; i <= levelCount + 1; ++i) {
        const LevelSummaryRow& r = d.LevelSummary[static_cast<std::size_t>(i - 1)];
        const int row = i + 1;
        for (int c = 2; c <= 6; ++c)
            doc.tableSet(TableSetting::Align, row, c, QString::number(ReportAlign::Centre));
        const QString cells[] = {QString::number(i),
                                 formatNumber(r.Load, load),
                                 formatNumber(r.LevelSettlement, displacement),
                                 formatNumber(r.CumulativeSettlement, displacement),
                                 doubleText(roundHalfEven(r.Duration)),
                                 doubleText(r.CumulativeDuration)};
        for (int c = 0; c < 6; ++c) doc.tableSet(TableSetting::CellText, row, c + 1, cells[c]);
    }
    doc.tableSet(TableSetting::ColSpan, closing, 1, QStringLiteral("6"));
    doc.tableSet(TableSetting::Align, closing, 1, QString::number(ReportAlign::Left));
    doc.tableSet(TableSetting::CellText, closing, 1, levelTableClosingLine(s));
    doc.endTable();
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(QString());
    const ReportDocument::Position under = doc.position();
    doc.setFontSize(10.5);
    doc.setFontSize(14);
    doc.setAlignment(ReportAlign::Centre);
    doc.textBox(QString(), 7000, 15000, 2000, 1000);
    return under;
}

} // namespace vrt
