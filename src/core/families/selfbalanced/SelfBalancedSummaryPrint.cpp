// The printed summary table of a self-balanced test. It reads the level series the recompute
// left (downward, upward, pile top) and never writes the test: the loads are headed in kN by the
// table itself, not by switching the test's unit.
#include "core/families/selfbalanced/SelfBalancedSummaryPrint.h"

#include "core/base/VbNumber.h"
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "core/families/selfbalanced/SelfBalancedPrintedHeading.h"
#include "core/families/selfbalanced/SelfBalancedTables.h"
#include "core/model/Header.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/CellText.h"
#include "core/report/SettingsCatalogue.h"
#include "core/report/SummaryTableParts.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/LevelTableCommon.h"

#include <array>
#include <cmath>
#include <vector>

namespace vrt {

namespace sbsummaryprint {
namespace {

using namespace summaryprint;

const QString LoadUnit = QStringLiteral("kN");

namespace place = selfbalancedheader;

// The column widths of both tables: the level table's every column `level`, the heading
// table's shifted about it so that both are equally wide.
struct ColumnWidths {
    double level = 0;
    std::vector<double> heading;
};

// The width a column keeps however wide the margins: that of the shipped margins, or the page's
// share where the page is narrower. The margin rule alone made 315 twips of the widest margins
// the dialog accepts, too narrow for a label of four characters at the smallest size.
constexpr double NarrowestColumn = 945;

ColumnWidths columnWidths(const ReportDocument& doc, const SessionParts& s, int cols) {
    const double room = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
    const double base = std::max(1125 - 4.5 * (marginSetting(s, Setting::LeftMargin) +
                                               marginSetting(s, Setting::RightMargin)),
                                 std::min(NarrowestColumn, std::floor(room / cols)));
    // Columns 2, 4, 6, 7 and 8 of the heading table; the changes add up to 0.
    static constexpr std::array<double, 8> shift = {0, 100, 0, 100, 0, -100, 250, -350};
    const double total = cols * base;
    ColumnWidths widths;
    widths.level = fittedWidth(doc, base, total);
    double others = 0;
    for (int c = 0; c < cols; ++c) {
        const double change = c < int(shift.size()) ? shift[std::size_t(c)] : 0;
        widths.heading.push_back(fittedWidth(doc, base + change, total));
        if (c < cols - 1) others += widths.heading.back();
    }
    // Narrowed column by column, the heading table would come out a twip or two off the level
    // table; its last column takes up the difference.
    widths.heading.back() = cols * widths.level - others;
    return widths;
}

void setColumnWidths(ReportDocument& doc, const std::vector<double>& widths) {
    for (std::size_t c = 0; c < widths.size(); ++c)
        doc.tableSet(TableSetting::ColWidth, 0, int(c) + 1, widthText(widths[c]));
}

void printHeadingTable(ReportDocument& doc, const SessionParts& s, int cols,
                       const std::vector<double>& widths) {
    constexpr int rows = 5;
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QString::number(cols));
    doc.tableSet(TableSetting::Rows, QString::number(rows));
    setColumnWidths(doc, widths);
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("350"));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) alignCell(doc, r, c, ReportAlign::Centre);

    HeadingRows heading(doc, widths);
    // A cell of `span` columns, cut at the table's last (`cols` spans to it).
    const auto cell = [&](int row, int col, int span, const QString& text) {
        spanRight(doc, row, col, span, cols);
        heading.cell(row, col, std::min(span, cols - col + 1), text);
    };
    const auto label = [&](int row, int col, const QString& text) {
        labelCell(doc, row, col, text);
    };
    label(1, 1, QStringLiteral("试桩名称"));
    cell(1, 2, 3, headerItem(s, place::PileName));
    label(1, 5, QStringLiteral("工程地点"));
    cell(1, 6, cols, headerItem(s, place::Site));
    label(2, 1, QStringLiteral("建设单位"));
    cell(2, 2, 3, headerItem(s, place::Client));
    label(2, 5, QStringLiteral("施工单位"));
    cell(2, 6, cols, headerItem(s, place::Contractor));
    label(3, 1, QStringLiteral("桩型"));
    cell(3, 2, 1, headerItem(s, place::PileType));
    label(3, 3, QStringLiteral("桩径(mm)"));
    cell(3, 4, 1, headerItem(s, HeaderItem::DiameterOrMaxLoad));
    label(3, 5, QStringLiteral("桩长(m)"));
    cell(3, 6, 1, headerItem(s, HeaderItem::LengthOrPlateArea));
    label(3, 7, QStringLiteral("桩顶高程(m)"));
    cell(3, 8, cols, headerItem(s, place::PileTopLevel));
    const QString project = projectName(s);
    if (projectNameTakesOwnRow(project, widths[1])) {
        // A long name takes the empty last row after its label; the date and the loading
        // method share the row it leaves.
        label(4, 1, QStringLiteral("测试日期"));
        spanRight(doc, 4, 2, 3, cols);
        label(4, 2, testDate(s));
        label(4, 5, QStringLiteral("加载方法"));
        cell(4, 6, cols, headerItem(s, place::LoadingMethod));
        label(5, 1, QStringLiteral("工程名称"));
        cell(5, 2, cols, project);
        alignCell(doc, 5, 2, ReportAlign::Left);
    } else {
        label(4, 1, QStringLiteral("工程名称"));
        cell(4, 2, 1, project);
        label(4, 3, QStringLiteral("测试日期"));
        label(4, 4, testDate(s)); // one field: made smaller rather than broken
        label(4, 5, QStringLiteral("加载方法"));
        cell(4, 6, 1, headerItem(s, place::LoadingMethod));
        cell(4, 7, 1, QString());
        cell(4, 8, cols, QString());
        cell(5, 1, cols, QString());
    }
    for (auto [r, c] : {std::pair{1, 2}, {1, 6}, {2, 2}, {2, 6}, {3, 8}})
        alignCell(doc, r, c, ReportAlign::Left);
    heading.setRowHeights(QString());
    doc.endTable();
}

QString loadText(double load) {
    const auto single = static_cast<float>(load);
    return std::isfinite(single) ? formatNumber(single, u"##0.0") : leveltable::NoValue;
}

// The level's and the cumulative displacement of one series from column `col`; none when the
// series lacks the level.
void printSeries(ReportDocument& doc, const std::vector<LevelSummaryRow>& series, std::size_t i,
                 int row, int col, int code, QStringList& texts) {
    if (i >= series.size()) return;
    texts << selfBalancedReadingText(series[i].LevelSettlement, code)
          << selfBalancedReadingText(series[i].CumulativeSettlement, code);
    setCell(doc, row, col, texts[texts.size() - 2]);
    setCell(doc, row, col + 1, texts.back());
}

void printLevelTable(ReportDocument& doc, const SessionParts& s, int cols, double width,
                     const QString& maxima, double blockTop) {
    const DerivedResults& d = s.derived;
    const int n = int(d.LevelSummary.size()), rows = n + 2;
    const int code = s.test.StandardCode;
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QString::number(cols));
    doc.tableSet(TableSetting::Rows, QString::number(rows));
    doc.tableSet(TableSetting::HeadingRows, QStringLiteral("2"));
    doc.tableSet(TableSetting::ColWidth, widthText(width));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("450"));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) alignCell(doc, r, c, ReportAlign::Centre);
    spanDown(doc, 1, 1, 2, rows);
    spanDown(doc, 1, 2, 2, rows);
    for (int c = 3; c < cols; c += 2) spanRight(doc, 1, c, 2, cols);

    // The headings keep their words: each on one line, made smaller where its cell is narrow.
    labelCell(doc, 1, 1, QStringLiteral("荷载编号"));
    labelCell(doc, 1, 2, QStringLiteral("荷载值(") + LoadUnit + u')');
    static const std::array<const char16_t*, 4> groups = {u"加载历时(min)", u"向下位移(mm)",
                                                          u"向上位移(mm)", u"桩顶位移(mm)"};
    for (int c = 3; c < cols; c += 2) {
        labelCell(doc, 1, c, QString::fromUtf16(groups[std::size_t(c - 3) / 2]));
        labelCell(doc, 2, c, QStringLiteral("本级"));
        labelCell(doc, 2, c + 1, QStringLiteral("累计"));
    }

    QStringList levelTexts;
    for (int k = 1; k <= n; ++k) {
        const int r = k + 2;
        const std::size_t i = std::size_t(k - 1);
        const LevelSummaryRow& level = d.LevelSummary[i];
        const std::array<QString, 4> values = leveltable::levelValueTexts(level, code);
        levelTexts << QString::number(k) << loadText(level.Load) << values[2] << values[3];
        for (int c = 1; c <= 4; ++c) setCell(doc, r, c, levelTexts[levelTexts.size() - 5 + c]);
        printSeries(doc, d.LevelSummary, i, r, 5, code, levelTexts);
        printSeries(doc, d.UpwardLevelSummary, i, r, 7, code, levelTexts);
        if (cols == 10) printSeries(doc, d.PileTopLevelSummary, i, r, 9, code, levelTexts);
    }
    // The level rows in one size, the largest at which every value keeps its line in its column.
    doc.setFontSize(uniformCellPoints(levelTexts, width, 10.5));
    keepTableEndWithMaxima(doc, maxima, blockTop);
    doc.endTable();
    doc.setFontSize(10.5);
}

} // namespace
} // namespace sbsummaryprint

QStringList printSelfBalancedSummaryTable(ReportDocument& doc, const SessionParts& s,
                                          const QString& folder) {
    using namespace sbsummaryprint;
    const int cols = anyPileTopGaugeInUse(s.test) ? 10 : 8;
    const ColumnWidths widths = columnWidths(doc, s, cols);
    const SettingsRecords& settings = s.options.SettingsTable;

    printSelfBalancedTitle(doc, s, QStringLiteral("汇总表"));
    doc.setTableBorder(7);
    doc.setAlignment(ReportAlign::Centre);
    if (pileHeadingAsked(settings)) printHeadingTable(doc, s, cols, widths.heading);

    const bool rebound = !inPrintList(s.test.StandardCode, PrintList::SummaryNoRebound);
    const QString maxima = maximaLine(s, rebound, rebound, LoadUnit);
    printLevelTable(
        doc, s, cols, widths.level, maxima,
        signatureBlockTop(doc, settings, SignedTable::SelfBalancedSummary, RecordFormat::One));
    printMaximaLine(doc, maxima);
    PrintSignatureBlock(doc, settings, SignedTable::SelfBalancedSummary, RecordFormat::One, folder);
    return plateAreaNotes(s);
}

} // namespace vrt
