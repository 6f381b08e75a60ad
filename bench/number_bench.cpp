// The number texts the tables are made of: readings to a pattern, plain texts of singles.
#include "core/base/VbNumber.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<float> readings() {
    std::vector<float> values;
    // Runs from -2.0 at i = 0 to about 8.01 at i = 999, so both signs occur. The i % 7 term adds
    // digits beyond the two decimals of the pattern, which makes the formatting round.
    for (int i = 0; i < 1000; ++i) values.push_back(0.01f * i + 0.0037f * (i % 7) - 2.0f);
    return values;
}

void readingTexts(benchmark::State& state) {
    const std::vector<float> values = readings();
    for (auto _ : state)
        for (float v : values) benchmark::DoNotOptimize(vrt::formatNumber(v, u"##0.00"));
    // Counts 1000 texts a pass, so the reported rate is texts per second, not passes.
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(readingTexts);

void plainSingleTexts(benchmark::State& state) {
    const std::vector<float> values = readings();
    for (auto _ : state)
        for (float v : values) benchmark::DoNotOptimize(vrt::singleText(v));
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(plainSingleTexts);

void doublesToPattern(benchmark::State& state) {
    std::vector<double> values;
    // Doubles from -3.3 to 9.687 in steps of 0.013, to go with the three decimals of this pattern.
    for (int i = 0; i < 1000; ++i) values.push_back(0.013 * i - 3.3);
    for (auto _ : state)
        for (double v : values) benchmark::DoNotOptimize(vrt::formatNumber(v, u"#0.000"));
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(doublesToPattern);

} // namespace
