// The cyclic anchor summary table: headings, cycle labels, load percentages, level values.
#include "core/tables/CyclicAnchorSummaryTable.h"

#include "core/base/VbNumber.h"
#include "core/model/Helpers.h"
#include "core/model/SessionParts.h"
#include "core/tables/LevelTableCommon.h"
#include "core/tables/TableContext.h"

#include <array>
#include <cmath>

namespace vrt {

using namespace leveltable;

namespace {

constexpr int Columns = 8;

void writeHeadings(const SessionParts& s, GridModel& grid) {
    const QString load =
        s.test.LoadInKn ? QStringLiteral("荷载(kN) ") : QStringLiteral("荷载(kPa) ");
    const QString displacement = QStringLiteral("位移(mm)");
    const QString minutes = QStringLiteral("历时(min)");
    const std::array<QString, Columns> top = {QStringLiteral("序号"),
                                              QStringLiteral("循环次数"),
                                              QStringLiteral("加荷增量Asfptk(%)"),
                                              load,
                                              displacement,
                                              displacement,
                                              minutes,
                                              minutes};
    std::array<QString, Columns> second = top;
    second[4] = QStringLiteral("本级 ");
    second[5] = QStringLiteral("累计");
    second[6] = QStringLiteral("本级");
    second[7] = QStringLiteral("累计");
    for (int c = 0; c < Columns; ++c) {
        grid.setText(0, c, top[c]);
        grid.setText(1, c, second[c]);
    }
    grid.setMergeRow(0, true);
    for (int c = 0; c <= 3; ++c) grid.setMergeCol(c, true);
    // Restricted merging over all cells: the serial numbers never repeat, so the data rows stay
    // apart and only the headings join.
    grid.setMergeMode(MergeMode::Restricted);
}

QString cycleLabel(int cycle) {
    static const char16_t* const labels[] = {u"第一循环", u"第二循环", u"第三循环", u"第四循环",
                                             u"第五循环", u"第六循环", u"第七循环", u"第八循环"};
    return cycle >= 1 && cycle <= 8 ? QString::fromUtf16(labels[cycle - 1]) : QString();
}

// The load as the table shows it: with the decimals of the test's loads below 10000, else its
// plain number text.
QString loadText(const SessionParts& s, double load) {
    const auto single = static_cast<float>(load);
    if (!std::isfinite(single)) return NoValue;
    if (loadsShowDecimals(s) && s.derived.MaxLoad < 10000)
        return FormatLoadValue(single, s.derived.MaxLoad);
    return singleText(single);
}

// True when the load is a tenth of the maximum test load, both taken at the full precision of
// the stored singles (their decimal digits): 4.2 of 42 and 0.03 of 0.3 alike, which no product
// or quotient in binary gets right for every load.
bool isTenthOf(double load, float maxTestLoad) {
    if (!(maxTestLoad > 0)) return false;
    DecimalDigits tenth = decimalOf(maxTestLoad);
    --tenth.pointPos;
    const DecimalDigits value = decimalOf(static_cast<float>(load));
    return value.negative == tenth.negative && value.digits == tenth.digits &&
           value.pointPos == tenth.pointPos;
}

} // namespace

void buildCyclicAnchorSummaryTable(const SessionParts& s, const TableContext& context, GridModel& grid) {
    resetSummaryGrid(grid, Columns, 32, context.ScreenWidthPx);
    writeHeadings(s, grid);
    if (!s.isOpen()) return;

    if (lacksLsRows(s)) {
        grid.setRows(2);
        return;
    }
    const double maxTestLoad = s.test.MaxTestLoad;
    grid.setRows(s.derived.LevelCount() + 3);
    int cycle = 1;
    for (int v = 0; v <= s.derived.LevelCount(); ++v) {
        const LevelSummaryRow& level = s.derived.LevelSummary[v];
        const int row = v + 2;
        grid.setText(row, 0, QString::number(v + 1));
        if (v == 0) {
            grid.setText(row, 1, QStringLiteral("初始荷载"));
        } else {
            grid.setText(row, 1, cycleLabel(cycle));
            // The level that unloads back to the initial load closes its cycle.
            const bool unloads = level.Load < s.derived.LevelSummary[v - 1].Load;
            if (unloads && isTenthOf(level.Load, s.test.MaxTestLoad)) ++cycle;
        }
        const auto percent = loadPercentOf(level.Load, maxTestLoad);
        grid.setText(row, 2, percent ? QString::number(*percent) : NoValue);
        grid.setText(row, 3, loadText(s, level.Load));
        writeLevelValues(grid, row, 4, level, s.test.StandardCode);
    }
    if (context.PointDragging) markDraggedCell(grid, draggedLevel(s, context) + 2, 5);
}

} // namespace vrt
