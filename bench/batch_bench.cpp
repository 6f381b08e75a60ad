// The batch export of 20 files into one .docx, as "多文件处理" writes it (without the form):
// every file read on its own, its tables and three chart pages composed and its charts encoded.
#include "BatchCaller.h"
#include "FullTest.h"
#include "core/export/BatchExport.h"
#include "core/export/WordExport.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "render/WordPictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

void batchBenchApp() {
    static int argc = 1;
    static char name[] = "vrt_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

void runBatch(benchmark::State& state, const QStringList& files, const QString& folder) {
    const vrt::Session caller = batchBenchCaller();
    vrt::WordExportTools tools;
    tools.encoder = vrt::encodeChartForWord;
    const QString target = QDir(folder).filePath(QStringLiteral("batch.docx"));
    int pictures = 0, tables = 0;
    for (auto _ : state) {
        vrt::BatchExportOutcome outcome;
        if (vrt::writeBatchDocument(caller, files, target, tools, nullptr, &outcome) ||
            outcome.composed != files.size())
            state.SkipWithError("the batch document was not written whole");
        pictures = outcome.pictures;
        tables = outcome.tables;
    }
    state.counters["pictures"] = pictures;
    state.counters["tables"] = tables;
}

// 20 copies of the slow maintained load test of the fixtures.
void batchOfTwentyFixtureFiles(benchmark::State& state) {
    batchBenchApp();
    QTemporaryDir temp;
    QStringList files;
    for (int i = 1; i <= 20; ++i) {
        files << QDir(temp.path()).filePath(QStringLiteral("SZ-%1.vrt").arg(i));
        if (!QFile::copy(QStringLiteral(VRT_SOURCE_DIR "/tests/fixtures/files/slow-test.vrt"),
                         files.back()))
            state.SkipWithError("the fixture file was not copied");
    }
    runBatch(state, files, temp.path());
}

// 20 tests of 100 levels and 3300 readings each: a heavy batch.
void batchOfTwentyFullTests(benchmark::State& state) {
    batchBenchApp();
    QTemporaryDir temp;
    QStringList files;
    auto s = computedFullTest();
    for (int i = 1; i <= 20; ++i) {
        files << QDir(temp.path()).filePath(QStringLiteral("FT-%1.vrt").arg(i));
        if (vrt::saveTestAs(*s, files.back())) state.SkipWithError("the test was not saved");
    }
    runBatch(state, files, temp.path());
}

// A batch costs what its files cost: N full tests with every section, written alone one after
// the other (each opened and exported to its own .docx) and then as one batch. `ratio` is the
// batch's time over the sum of the files' (the goal: at most 1.2).
void batchAgainstFilesAlone(benchmark::State& state) {
    batchBenchApp();
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir temp;
    QStringList files;
    auto s = computedFullTest();
    for (int i = 1; i <= count; ++i) {
        files << QDir(temp.path()).filePath(QStringLiteral("FT-%1.vrt").arg(i));
        if (vrt::saveTestAs(*s, files.back())) state.SkipWithError("the test was not saved");
    }
    const vrt::Session caller = everySectionCaller();
    vrt::WordExportTools tools;
    tools.encoder = vrt::encodeChartForWord;
    using Clock = std::chrono::steady_clock;
    double alone = 0, batch = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const QString& file : files) {
            vrt::ReadOutcome read = vrt::openRecordFile(file, caller, vrt::OpenEntry::ByName);
            vrt::WordReportOutcome outcome;
            if (read.outcome != vrt::OpenOutcome::Opened ||
                vrt::writeWordReport(*read.session, file + QStringLiteral(".docx"), tools, nullptr,
                                     &outcome))
                state.SkipWithError("a file was not written alone");
        }
        const auto between = Clock::now();
        vrt::BatchExportOutcome outcome;
        if (vrt::writeBatchDocument(caller, files,
                                    QDir(temp.path()).filePath(QStringLiteral("batch.docx")), tools,
                                    nullptr, &outcome) ||
            outcome.composed != count)
            state.SkipWithError("the batch document was not written whole");
        const auto end = Clock::now();
        alone = std::chrono::duration<double>(between - start).count();
        batch = std::chrono::duration<double>(end - between).count();
        state.SetIterationTime(alone + batch);
    }
    state.counters["alone_s"] = alone;
    state.counters["batch_s"] = batch;
    state.counters["ratio"] = batch / alone;
}

} // namespace

BENCHMARK(batchAgainstFilesAlone)
    ->Arg(20)
    ->Arg(50)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK(batchOfTwentyFixtureFiles)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(batchOfTwentyFullTests)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();
