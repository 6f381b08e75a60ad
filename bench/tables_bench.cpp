// Building each table view of a full test of 3300 readings.
#include "FullTest.h"
#include "core/model/AxisSteps.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/CyclicAnchorSummaryTable.h"
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/RecordTableView.h"
#include "core/tables/SummaryTable.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Times one table builder: the test is computed once before the loop, so its cost stays out of the
// figure, and `build` is a template parameter so that each lambda is called directly.
template <typename Build> void buildView(benchmark::State& state, Build build) {
    auto s = computedFullTest();
    // One grid serves all iterations, so from the second on a builder starts with the grid its
    // last run filled; one that appended without clearing would raise the row count each time.
    vrt::GridModel grid;
    for (auto _ : state) {
        build(*s, grid);
        benchmark::DoNotOptimize(grid.rows());
    }
    // Read after the loop, so it is the row count the last iteration left.
    state.counters["rows"] = grid.rows();
}

void recordTable(benchmark::State& state) {
    buildView(state, [](const vrt::Session& s, vrt::GridModel& g) {
        vrt::buildPlainRecordTable(s, {}, g);
    });
}
void loadSettlementTable(benchmark::State& state) {
    buildView(state, [](const vrt::Session& s, vrt::GridModel& g) {
        vrt::buildLoadSettlementTable(s, {}, g);
    });
}
void summaryTable(benchmark::State& state) {
    buildView(state,
              [](const vrt::Session& s, vrt::GridModel& g) { vrt::buildSummaryTable(s, {}, g); });
}
void cyclicAnchorSummaryTable(benchmark::State& state) {
    buildView(state, [](const vrt::Session& s, vrt::GridModel& g) {
        vrt::buildCyclicAnchorSummaryTable(s, {}, g);
    });
}
// Registered in this file because the functions have internal linkage.
BENCHMARK(recordTable)->Unit(benchmark::kMillisecond);
BENCHMARK(loadSettlementTable)->Unit(benchmark::kMillisecond);
BENCHMARK(summaryTable)->Unit(benchmark::kMillisecond);
BENCHMARK(cyclicAnchorSummaryTable)->Unit(benchmark::kMillisecond);

} // namespace
