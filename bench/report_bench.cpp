// Composing the report of a full test and painting it to PDF: the composition as the preview
// runs it (two passes), the preview's page far from the pages it holds (the report composed
// again, every section on), and the record pages of all 3300 readings with the Q-s chart picture.
#include "BatchCaller.h"
#include "FullTest.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportPages.h"
#include "render/ReportPainter.h"
#include "support/SampleReport.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void reportBenchApp() {
    static int argc = 1;
    static char name[] = "vrt_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

void composePreview(benchmark::State& state) {
    reportBenchApp();
    auto s = computedFullTest();
    QTemporaryDir temp;
    const QString path = QDir(temp.path()).filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    for (auto _ : state) {
        vrt::ReportDocument doc;
        vrt::composeReport(doc, *s);
        if (doc.pageCount() > 0) vrt::writeReportPdf(doc, path);
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
}

void previewPageAgain(benchmark::State& state) {
    auto s = computedFullTest();
    s->options.SettingsTable = everySectionCaller().options.SettingsTable;
    vrt::ReportPages pages([&](vrt::ReportDocument& doc) { return vrt::composeReport(doc, *s); });
    int page = 0;
    for (auto _ : state) {
        // Far from the pages held each time: the report is composed again.
        page = page == 0 ? pages.pageCount() - 1 : 0;
        pages.show(page, page);
        benchmark::DoNotOptimize(pages.items(page).size());
    }
    state.counters["pages"] = pages.pageCount();
    state.counters["compositions"] = pages.compositions();
}

void recordPagesComposed(benchmark::State& state) {
    auto s = computedFullTest();
    for (auto _ : state) {
        vrt::ReportDocument doc;
        composeSampleReport(doc, *s);
        benchmark::DoNotOptimize(doc.pageCount());
    }
}

void recordPagesToPdf(benchmark::State& state) {
    reportBenchApp();
    auto s = computedFullTest();
    QTemporaryDir temp;
    const QString path = QDir(temp.path()).filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    for (auto _ : state) {
        vrt::ReportDocument doc;
        composeSampleReport(doc, *s);
        if (!vrt::writeReportPdf(doc, path).isEmpty()) state.SkipWithError("PDF not written");
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["kB"] = QFileInfo(path).size() / 1024.0;
}

} // namespace

BENCHMARK(recordPagesComposed)->Unit(benchmark::kMillisecond);
BENCHMARK(composePreview)->Unit(benchmark::kMillisecond);
BENCHMARK(previewPageAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(recordPagesToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
