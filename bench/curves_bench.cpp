// Drawing each curve of a full test into a display list, and painting it into an image.
#include "FullTest.h"
#include "core/charts/CurveViews.h"
#include "core/model/AxisSteps.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "render/ChartPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Times one chart view at a time: showCurve fills a fresh canvas on each pass, and with `paint`
// set the display list is also rendered to a 1000 by 1000 image inside the timed loop.
void drawCurve(benchmark::State& state, int view, bool paint) {
    static int argc = 1;
    static char name[] = "vrt_bench";
    static char* argv[] = {name, nullptr};
    // Qt keeps references to argc and argv, hence the statics, and allows one application object
    // per process, hence the instance check. The object is left alive for later benchmarks; the
    // list-only runs do without it.
    if (paint && !QGuiApplication::instance()) new QGuiApplication(argc, argv);
    auto s = computedFullTest();
    vrt::ChartContext context;
    std::size_t calls = 0;
    for (auto _ : state) {
        vrt::ChartCanvas canvas;
        vrt::showCurve(*s, view, context, canvas);
        if (paint)
            benchmark::DoNotOptimize(
                vrt::renderChartImage(canvas.displayList(), QSize(1000, 1000)));
        // Holds the count of the last pass, reported once after the loop.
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
