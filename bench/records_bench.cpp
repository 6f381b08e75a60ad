// Packing and unpacking a full table of 3301 records, and the end-mark searches.
#include "core/model/RecordTable.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

void packFullTable(benchmark::State& state) {
    vrt::RowTable table;
    // One buffer for all passes, so its allocation stays out of the timing. The cast makes the
    // size and the offsets below std::size_t arithmetic rather than int.
    std::vector<char> bytes(std::size_t(vrt::RowTable::RowCount) * vrt::RecordRow::DiskSize);
    for (auto _ : state) {
        for (int i = 0; i < vrt::RowTable::RowCount; ++i)
            table[i].pack(bytes.data() + std::size_t(i) * vrt::RecordRow::DiskSize);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(packFullTable);

void unpackFullTable(benchmark::State& state) {
    vrt::RowTable table;
    // Filled with spaces, so every row unpacks the same blank record.
    std::vector<char> bytes(std::size_t(vrt::RowTable::RowCount) * vrt::RecordRow::DiskSize, ' ');
    for (auto _ : state) {
        for (int i = 0; i < vrt::RowTable::RowCount; ++i)
            table[i] =
                vrt::RecordRow::unpack(bytes.data() + std::size_t(i) * vrt::RecordRow::DiskSize);
        benchmark::DoNotOptimize(&table);
    }
}
BENCHMARK(unpackFullTable);

void countMarks(benchmark::State& state) {
    vrt::RowTable table;
    // Puts a time in rows 0 to 2999 and leaves the later rows as constructed, so the search has a
    // long filled stretch ahead of the first untouched row.
    for (int i = 0; i < 3000; ++i) table[i].Time.setText(u"08:05");
    for (auto _ : state) benchmark::DoNotOptimize(table.findReadingEnd());
}
BENCHMARK(countMarks);

} // namespace

namespace {

// Nothing is written between passes, so what is timed is the reset of a table that holds no
// readings.
void resetTable(benchmark::State& state) {
    vrt::RowTable table;
    for (auto _ : state) {
        table.reset();
        benchmark::DoNotOptimize(&table);
    }
}
BENCHMARK(resetTable);

} // namespace

#include "core/model/Session.h"

namespace {

// The session is destroyed at the end of each pass, so allocation, construction and destruction
// are timed together.
void newSession(benchmark::State& state) {
    for (auto _ : state) {
        auto s = std::make_unique<vrt::Session>();
        benchmark::DoNotOptimize(s.get());
    }
}
BENCHMARK(newSession);

} // namespace

#include "core/standards/StandardFacts.h"

namespace {

void roundForStandard(benchmark::State& state) {
    std::vector<float> values;
    // Goes from 0 to about 10.01 and is never negative, unlike the values of the text benchmarks.
    for (int i = 0; i < 1000; ++i) values.push_back(0.01f * i + 0.0037f * (i % 7));
    for (auto _ : state)
        for (float v : values) benchmark::DoNotOptimize(vrt::RoundForStandard(v, 5));
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(roundForStandard);

} // namespace
