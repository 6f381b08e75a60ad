// An edit on a full test: the backup the command runner takes, the undo step, the recompute it
// ends in, and an undo.
#include "FullTest.h"
#include "core/model/Recompute.h"
#include "core/platform/ToolStates.h"
#include "core/tables/UndoHistory.h"

#include <benchmark/benchmark.h>

namespace {

void undoStep(benchmark::State& state) {
    auto s = computedFullTest();
    vrt::UndoRing ring;
    vrt::ToolStates tools;
    vrt::ResetHistory(ring, *s, {}, tools);
    for (auto _ : state) vrt::PushSnapshot(ring, *s, {}, tools);
}
BENCHMARK(undoStep)->Unit(benchmark::kMicrosecond);

void recomputeAfterOneEdit(benchmark::State& state) {
    auto s = computedFullTest();
    int k = 0;
    for (auto _ : state) {
        s->test.RecordTable[1 + (k++ % 32)].Values[2] += 0.01f;
        vrt::recompute(*s);
        benchmark::DoNotOptimize(s->derived.LevelSummary.data());
    }
}
BENCHMARK(recomputeAfterOneEdit)->Unit(benchmark::kMicrosecond);

void undoAndRedo(benchmark::State& state) {
    auto s = computedFullTest();
    vrt::UndoRing ring;
    vrt::ToolStates tools;
    vrt::ResetHistory(ring, *s, {}, tools);
    s->test.RecordTable[5].Values[2] += 0.01f;
    vrt::recompute(*s);
    vrt::PushSnapshot(ring, *s, {}, tools);
    for (auto _ : state) {
        vrt::Undo(ring, *s, tools);
        vrt::Redo(ring, *s, tools);
    }
}
BENCHMARK(undoAndRedo)->Unit(benchmark::kMicrosecond);

// The copy the command runner keeps before a command that may change the test.
void commandBackup(benchmark::State& state) {
    auto s = computedFullTest();
    vrt::Session backup;
    for (auto _ : state) s->copyTo(backup);
}
BENCHMARK(commandBackup)->Unit(benchmark::kMicrosecond);

} // namespace
