// Building each table view of a full test of 3300 readings.
#include "base/ClockText.h"
#include "model/AxisSteps.h"
#include "model/LevelSummary.h"
#include "model/LevelWalk.h"
#include "model/Session.h"
#include "platform/GridModel.h"
#include "tables/CyclicAnchorSummaryTable.h"
#include "tables/LoadSettlementTable.h"
#include "tables/RecordTableView.h"
#include "tables/SummaryTable.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 100 levels of a level start and 32 readings each, computed as after an open.
std::unique_ptr<vrt::Session> fullTest() {
    auto s = std::make_unique<vrt::Session>();
    s->CurrentFilePath = QStringLiteral("/data/full.vrt");
    vrt::validateSettings(s->SettingsTable);
    s->StandardCode = 5;
    int row = 0;
    for (int level = 0; level < 100; ++level) {
        const float load = level < 60 ? 100.0f * (level + 1) : 100.0f * (160 - level);
        s->RecordTable[row].Time.setAscii("--:--");
        s->RecordTable[row++].Values[0] = load;
        for (int j = 0; j < 32; ++j, ++row) {
            vrt::RecordRow& r = s->RecordTable[row];
            r.Time.setText(vrt::MinutesToTime(row * 7));
            r.RawTime = r.Time;
            r.Values[0] = r.Raw[0] = load;
            for (int g = 2; g <= 5; ++g) r.Values[g] = 0.01f * row + 0.003f * g;
        }
    }
    s->ReadingCount = s->RawRowCount = row;
    vrt::soutoqs(*s);
    vrt::CalcLevelSummary(*s);
    vrt::genXY(*s);
    return s;
}

template <typename Build> void buildView(benchmark::State& state, Build build) {
    auto s = fullTest();
    vrt::GridModel grid;
    for (auto _ : state) {
        build(*s, grid);
        benchmark::DoNotOptimize(grid.rows());
    }
    state.counters["rows"] = grid.rows();
}

void recordTable(benchmark::State& state) {
    buildView(state,
              [](const vrt::Session& s, vrt::GridModel& g) { vrt::ChartJlb_Click0(s, {}, g); });
}
void loadSettlementTable(benchmark::State& state) {
    buildView(state,
              [](const vrt::Session& s, vrt::GridModel& g) { vrt::ChartHzcjB_Click0(s, {}, g); });
}
void summaryTable(benchmark::State& state) {
    buildView(state,
              [](const vrt::Session& s, vrt::GridModel& g) { vrt::ChartHzb_Click0(s, {}, g); });
}
void cyclicAnchorSummaryTable(benchmark::State& state) {
    buildView(state,
              [](const vrt::Session& s, vrt::GridModel& g) { vrt::ChartHzb_Clickgf20(s, {}, g); });
}
BENCHMARK(recordTable)->Unit(benchmark::kMillisecond);
BENCHMARK(loadSettlementTable)->Unit(benchmark::kMillisecond);
BENCHMARK(summaryTable)->Unit(benchmark::kMillisecond);
BENCHMARK(cyclicAnchorSummaryTable)->Unit(benchmark::kMillisecond);

} // namespace
