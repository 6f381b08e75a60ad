// The level summary of a self-balanced test: one row per load level with its load, its duration
// and the displacements of the downward, upward and (with its gauges in use) pile-top series.
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "core/families/selfbalanced/SelfBalancedTables.h"

#include "core/base/VbNumber.h"
#include "core/model/Helpers.h"
#include "core/model/LoadText.h"
#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/tables/TableContext.h"

#include <cmath>
#include <vector>

namespace vrt {

namespace sbsummarytable {
namespace {

// Both the fixed row count and the offset of the first level row, so level index 0 lands in grid
// row 2.
constexpr int HeadingRows = 2;

// Level loads with decimals as the record layouts carry them, else as whole numbers ("##0").
QString levelLoadText(double load, bool decimals, float maxLoad) {
    // The finite check comes after the narrowing, so a double beyond the float range shows "--"
    // just as an infinite or NaN load does.
    const float single = static_cast<float>(load);
    if (!std::isfinite(single)) return QStringLiteral("--");
    return decimals ? FormatLoadValue(single, maxLoad) : formatNumber(single, u"##0");
}

QString minutesText(double minutes) {
    // The test is on whether a whole number came back, not on its value: a duration of 0 shows
    // "0", and one without a 32-bit result shows "--".
    const auto whole = toInt32(minutes);
    return whole ? QString::number(*whole) : QStringLiteral("--");
}

// Rows the series does not hold stay empty.
void writeSeries(const std::vector<LevelSummaryRow>& series, std::size_t level, int row, int col,
                 int standardCode, GridModel& grid) {
    // The grid's rows are counted from the downward series, so the upward or pile-top series may
    // run out earlier.
    if (level >= series.size()) return;
    grid.setText(row, col, selfBalancedReadingText(series[level].LevelSettlement, standardCode));
    grid.setText(row, col + 1,
                 selfBalancedReadingText(series[level].CumulativeSettlement, standardCode));
}

void writeHeadings(int cols, GridModel& grid) {
    // Texts are repeated on purpose for the merging set below: the first two columns carry the
    // same words in both rows, and each displacement or duration title stands over its pair of
    // columns. With 8 columns the last two entries go unused.
    static const std::array<const char16_t*, 10> top = {
        u"编号",         u"加载值(kN)",   u"加载历时(min)", u"加载历时(min)", u"向下位移(mm)",
        u"向下位移(mm)", u"向上位移(mm)", u"向上位移(mm)",  u"桩顶位移(mm)",  u"桩顶位移(mm)"};
    static const std::array<const char16_t*, 10> second = {u"编号", u"加载值(kN)", u"本级", u"累计",
                                                           u"本级", u"累计",       u"本级", u"累计",
                                                           u"本级", u"累计"};
    for (int c = 0; c < cols; ++c) {
        grid.setText(0, c, QString::fromUtf16(top[std::size_t(c)]));
        grid.setText(1, c, QString::fromUtf16(second[std::size_t(c)]));
        grid.setMergeCol(c, true);
    }
    grid.setMergeRow(0, true);
    // Merging is kept to the fixed heading rows, so equal values in neighbouring level rows stay
    // separate cells.
    grid.setMergeMode(MergeMode::FixedOnly);
}

} // namespace
} // namespace sbsummarytable

// Each bound belongs to the narrower step: 1280 gives 1200, 1281 already gives 1300.
int selfBalancedSummaryColumnWidth(int screenWidthPx) {
    if (screenWidthPx <= 800) return 950;
    if (screenWidthPx <= 1024) return 1150;
    if (screenWidthPx <= 1280) return 1200;
    if (screenWidthPx <= 1440) return 1300;
    return 1400;
}

void buildSelfBalancedSummaryTable(const SessionParts& s, const TableContext& context,
                                   GridModel& grid) {
    using namespace sbsummarytable;
    const StoredTest& test = s.test;
    // Decides both the column count and whether the third series is written; columns 8 and 9 exist
    // only when this is true.
    const bool pileTop = anyPileTopGaugeInUse(test);
    const int cols = pileTop ? 10 : 8;

    // Read before the grid is cleared and resized, then put back, so column 0 keeps its width and
    // alignment across rebuilds.
    const int firstWidth = grid.colWidth(0);
    const Align firstAlign = grid.colAlign(0);
    grid.clear();
    grid.setEditable(false);
    grid.setEnabled(true);
    grid.setCols(cols);
    // Without levels just the two heading rows remain.
    grid.setRows(HeadingRows + int(s.derived.LevelSummary.size()));
    grid.setFixedRows(HeadingRows);
    grid.setColWidth(0, firstWidth);
    grid.setColAlign(0, firstAlign);
    const int width = selfBalancedSummaryColumnWidth(context.ScreenWidthPx);
    for (int c = 1; c < cols; ++c) {
        grid.setColWidth(c, width);
        grid.setColAlign(c, Align::Centre);
    }
    writeHeadings(cols, grid);

    const DerivedResults& d = s.derived;
    // Worked out once, so every load in the column follows the same decimals choice.
    const LoadTextFormat loads =
        loadTextFormat(s, {LoadTextPolicy::DecimalsFlag::Levels, true, false});
    const int code = test.StandardCode;
    for (std::size_t v = 0; v < d.LevelSummary.size(); ++v) {
        const LevelSummaryRow& level = d.LevelSummary[v];
        const int row = HeadingRows + int(v);
        grid.setText(row, 0, QString::number(v + 1));
        grid.setText(row, 1, levelLoadText(level.Load, loads.decimals, loads.maxLoad));
        grid.setText(row, 2, minutesText(level.Duration));
        grid.setText(row, 3, minutesText(level.CumulativeDuration));
        writeSeries(d.LevelSummary, v, row, 4, code, grid);
        writeSeries(d.UpwardLevelSummary, v, row, 6, code, grid);
        if (pileTop) writeSeries(d.PileTopLevelSummary, v, row, 8, code, grid);
    }
}

} // namespace vrt
