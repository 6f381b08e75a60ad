// Level walk, level summary and axis steps of a full table of 3300 readings.
#include "core/base/ClockText.h"
#include "core/model/AxisSteps.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 100 levels of a level start and 32 readings each, a few of them recorded by hand.
std::unique_ptr<vrt::Session> fullTest() {
    auto s = std::make_unique<vrt::Session>();
    s->CurrentFilePath = QStringLiteral("/data/full.vrt");
    vrt::validateSettings(s->options.SettingsTable);
    s->options.SettingsTable.setText(vrt::Setting::DrawManualReadings, u"0");
    s->test.StandardCode = 5;
    int row = 0;
    for (int level = 0; level < 100; ++level) {
        const float load = level < 60 ? 100.0f * (level + 1) : 100.0f * (160 - level);
        s->test.RecordTable[row].Time.setAscii("--:--");
        s->test.RecordTable[row].RawTime.setAscii("--:--");
        // A level start takes one row with a load but no gauge values, so the increment here puts
        // the first reading on the next row.
        s->test.RecordTable[row++].Values[0] = load;
        for (int j = 0; j < 32; ++j) {
            vrt::RecordRow& r = s->test.RecordTable[row];
            // Minutes follow the row number, not the reading: row 32 gets 224 and row 34 gets 238,
            // because row 33 is a level start.
            r.Time.setText(vrt::MinutesToTime(row * 7));
            r.RawTime = r.Time;
            r.Values[0] = r.Raw[0] = load;
            for (int g = 2; g <= 5; ++g) r.Values[g] = 0.01f * row + 0.003f * g;
            // Hits j = 5, 16 and 27, so three readings in each level and 300 in the table.
            if (j % 11 == 5) r.Status.bytes[0] = 0x40;
            ++row;
        }
    }
    // Here row is 100 * 33 = 3300, level starts included.
    s->test.ReadingCount = s->test.RawRowCount = row;
    return s;
}

// All passes reuse one session, so after the first they recompute over earlier results. The
// summary and the axis steps come after the walk, as both work on the session it has just gone
// through.
void walkSummaryAxes(benchmark::State& state) {
    auto s = fullTest();
    for (auto _ : state) {
        vrt::walkLevels(*s);
        vrt::CalcLevelSummary(*s);
        vrt::chooseAxisSteps(*s);
        benchmark::DoNotOptimize(s->derived.LevelSummary.data());
    }
    state.counters["levels"] = s->derived.LevelCount() + 1;
    state.counters["lsRows"] = s->test.LsRowCount;
}
BENCHMARK(walkSummaryAxes)->Unit(benchmark::kMicrosecond);

} // namespace
