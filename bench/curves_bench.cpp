// Drawing each curve of a full test into a display list, and painting it into an image.
#include "ChartPainter.h"
#include "base/ClockText.h"
#include "charts/CurveViews.h"
#include "model/AxisSteps.h"
#include "model/LevelSummary.h"
#include "model/LevelWalk.h"
#include "model/Session.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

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
            r.Values[0] = load;
            for (int g = 2; g <= 5; ++g) r.Values[g] = 0.01f * row + 0.003f * g;
        }
    }
    s->ReadingCount = row;
    vrt::soutoqs(*s);
    vrt::CalcLevelSummary(*s);
    vrt::genXY(*s);
    return s;
}

void drawCurve(benchmark::State& state, int view, bool paint) {
    static int argc = 1;
    static char name[] = "vrt_bench";
    static char* argv[] = {name, nullptr};
    if (paint && !QGuiApplication::instance()) new QGuiApplication(argc, argv);
    auto s = fullTest();
    vrt::ChartContext context;
    std::size_t calls = 0;
    for (auto _ : state) {
        vrt::ChartCanvas canvas;
        vrt::showCurve(*s, view, context, canvas);
        if (paint)
            benchmark::DoNotOptimize(vrt::renderChartImage(canvas.calls(), QSize(1000, 1000)));
        calls = canvas.calls().size();
    }
    state.counters["calls"] = double(calls);
}

BENCHMARK_CAPTURE(drawCurve, qsList, vrt::QsCurve, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawCurve, slgqList, vrt::SlgqCurve, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawCurve, slgtList, vrt::SlgtCurve, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawCurve, qsImage, vrt::QsCurve, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCurve, slgqImage, vrt::SlgqCurve, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCurve, slgtImage, vrt::SlgtCurve, true)->Unit(benchmark::kMillisecond);

} // namespace
