// The chart pointer on a full test: the hit test and readout of one pointer move over the Q-s
// and the s-lgt chart (thousands of readings), away from every point so each move scans all.
#include "FullTest.h"
#include "core/charts/ChartPointer.h"
#include "core/charts/CurveViews.h"
#include "core/platform/ChartCanvas.h"

#include <benchmark/benchmark.h>

namespace {

void pointerMove(benchmark::State& state, int view) {
    auto s = computedFullTest();
    vrt::ChartContext context;
    vrt::ChartCanvas canvas;
    vrt::showCurve(*s, view, context, canvas);
    const std::optional<vrt::PlotMapping> mapping = canvas.displayList().mapping();
    vrt::HoverState hover;
    double x = 0;
    for (auto _ : state) {
        x = x >= 990 ? 3 : x + 1; // a sweep across the box
        benchmark::DoNotOptimize(vrt::chartPointerMove(*s, mapping, x, 999, hover));
    }
}

BENCHMARK_CAPTURE(pointerMove, qs, vrt::QsCurve)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(pointerMove, slgt, vrt::SlgtCurve)->Unit(benchmark::kMicrosecond);

} // namespace
