// The summary table: layout by the settings and the standard, one row per level, the loading
// time and creep rate of each level, the dragged level marked.
#include "core/tables/SummaryTable.h"

#include "core/base/ClockText.h"
#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/model/LsReadings.h"
#include "core/model/SessionParts.h"
#include "core/model/TimeCurves.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/CyclicAnchorSummaryTable.h"
#include "core/tables/LevelTableCommon.h"
#include "core/tables/TableContext.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vrt {

using namespace leveltable;

namespace {

struct SummaryColumns {
    int loadingCol =
        -1; // the loading time of each level, when Setting::SummaryShowsLoadingTime asks
    int creepCol = -1;   // the creep rate of each level, under the creep standards
    int cols = 6;
};

SummaryColumns layoutOf(const SessionParts& s) {
    SummaryColumns layout;
    if (s.options.SettingsTable.number(Setting::SummaryShowsLoadingTime, 0) != 0)
        layout.loadingCol = layout.cols++;
    if (showsCreepRates(s.test.StandardCode)) layout.creepCol = layout.cols++;
    return layout;
}

void writeHeadings(const SessionParts& s, const SummaryColumns& layout, GridModel& grid) {
    const QString load =
        s.test.LoadInKn ? QStringLiteral("荷载(kN) ") : QStringLiteral("荷载(kPa) ");
    const QString displacement = QStringLiteral("位移(mm)");
    const QString minutes = QStringLiteral("历时(min)");
    const QString top[] = {QStringLiteral("序号"), load,    displacement,
                           displacement,           minutes, minutes};
    const QString second[] = {QStringLiteral("序号"),  load,
                              QStringLiteral("本级 "), QStringLiteral("累计"),
                              QStringLiteral("本级"),  QStringLiteral("累计")};
    for (int c = 0; c < 6; ++c) {
        grid.setText(0, c, top[c]);
        grid.setText(1, c, second[c]);
    }
    if (layout.loadingCol >= 0) {
        grid.setText(0, layout.loadingCol, minutes);
        grid.setText(1, layout.loadingCol, QStringLiteral("加载"));
    }
    if (layout.creepCol >= 0) {
        grid.setText(0, layout.creepCol, QStringLiteral("蠕变率"));
        grid.setText(1, layout.creepCol, QStringLiteral("蠕变率"));
        grid.setMergeCol(layout.creepCol, true);
    }
    grid.setMergeRow(0, true);
    grid.setMergeCol(0, true);
    grid.setMergeCol(1, true);
    grid.setMergeMode(MergeMode::FixedOnly);
}

} // namespace

// A level's creep rate exists only where a reading of the level lies at half its duration and
// the two times differ on the logarithmic axis; elsewhere the model holds 0, which is no rate.
std::optional<float> levelCreepRate(const SessionParts& s, const std::vector<LsReading>& readings,
                                    int v) {
    if (v < 0 || v >= int(s.derived.LevelCreepRates.size()) || v > s.derived.LevelCount())
        return std::nullopt;
    const LevelSummaryRow& level = s.derived.LevelSummary[v];
    const auto duration = toInt32(level.Duration);
    if (!duration) return std::nullopt;
    const int half = toInt32(*duration / 2.0).value_or(0);
    const bool atHalf = std::any_of(readings.begin(), readings.end(), [&](const LsReading& r) {
        return r.Level == v && r.Load == level.Load && r.Minutes == half;
    });
    if (!atHalf || Log10Min1(*duration) == Log10Min1(half)) return std::nullopt;
    return s.derived.LevelCreepRates[v];
}

bool showsCreepRates(int standardCode) {
    return inFamily(standardCode, StandardFamily::LevelCreepRates);
}

namespace {

void buildSummary(const SessionParts& s, const TableContext& context, const SummaryColumns& layout,
                  GridModel& grid) {
    resetSummaryGrid(grid, layout.cols, 32, context.ScreenWidthPx);
    writeHeadings(s, layout, grid);
    if (!s.isOpen()) return;

    if (lacksLsRows(s)) {
        grid.setRows(2);
        return;
    }
    std::vector<LsReading> readings;
    if (layout.creepCol >= 0) readings = lsReadings(s.test.RecordTable, s.test.LsRowCount - 1);
    std::vector<std::optional<int>> loadingMinutes;
    if (layout.loadingCol >= 0) loadingMinutes = levelLoadingMinutes(s);

    grid.setRows(s.derived.LevelCount() + 3);
    for (int v = 0; v <= s.derived.LevelCount(); ++v) {
        const LevelSummaryRow& level = s.derived.LevelSummary[v];
        const int row = v + 2;
        grid.setText(row, 0, QString::number(v + 1));
        grid.setText(row, 1, levelLoadText(s, level.Load));
        writeLevelValues(grid, row, 2, level, s.test.StandardCode);
        if (layout.loadingCol >= 0) {
            const auto m = v < int(loadingMinutes.size()) ? loadingMinutes[v] : std::nullopt;
            grid.setText(row, layout.loadingCol, m ? QString::number(*m) : NoValue);
        }
        if (layout.creepCol >= 0) {
            const auto rate = levelCreepRate(s, readings, v);
            grid.setText(row, layout.creepCol, rate ? formatNumber(*rate, u"##0.00") : NoValue);
        }
    }
    if (context.PointDragging) markDraggedCell(grid, draggedLevel(s, context) + 2, 3);
}

} // namespace

void buildSummaryTable(const SessionParts& s, const TableContext& context, GridModel& grid) {
    if (inFamily(s.test.StandardCode, StandardFamily::BasicMultiCycleAnchor)) {
        buildCyclicAnchorSummaryTable(s, context, grid);
        return;
    }
    buildSummary(s, context, layoutOf(s), grid);
}

void summaryTableBasic(const SessionParts& s, const TableContext& context, GridModel& grid) {
    buildSummary(s, context, SummaryColumns{}, grid);
}

} // namespace vrt
