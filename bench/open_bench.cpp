// Reading and computing a full 3301-record ".vrt" file, as the open command does.
#include "FullTest.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void openFullFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("full.vrt");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(fullTestFileBytes());
    // Closing flushes what QFile still buffers; without it the timed opens could find a short
    // file.
    f.close();
    vrt::Session previous;
    vrt::validateSettings(previous.options.SettingsTable);
    for (auto _ : state) {
        // The outcome lives for one pass only, so freeing the session it holds is part of the
        // measured time.
        auto read = vrt::openRecordFile(path, previous, vrt::OpenEntry::ByName);
        benchmark::DoNotOptimize(read.session.get());
    }
}
BENCHMARK(openFullFile)->Unit(benchmark::kMillisecond);

} // namespace
