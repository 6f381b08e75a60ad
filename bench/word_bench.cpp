// The Word export of a full test: composing the export document and writing it as a .docx or an
// .rtf with its chart pictures, as "导出数据到Word文档" does (without the dialogs), and encoding
// the report's charts as the document embeds them; and the Excel export of its record table.
#include "FullTest.h"
#include "core/export/ExcelSheets.h"
#include "core/export/WordExport.h"
#include "core/reportcharts/ReportCharts.h"
#include "render/WordPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void wordBenchApp() {
    static int argc = 1;
    static char name[] = "vrt_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// Every table section and the three curve pages of a compression test switched on, each a page of
// its own: the largest document of this test.
std::unique_ptr<vrt::Session> fullReportTest() {
    auto s = computedFullTest();
    vrt::SettingsRecords& settings = s->options.SettingsTable;
    using vrt::Setting;
    for (Setting on :
         {Setting::PrintRecordTable, Setting::PrintLoadSettlementTable, Setting::PrintSummaryTable,
          Setting::PrintRawDataTable, Setting::PrintAnchorPileTable, Setting::PrintEquipmentTable,
          Setting::PrintQsCurve, Setting::PrintSlgqCurve, Setting::PrintSlgtCurve})
        settings.setText(on, u"1");
    for (Setting off :
         {Setting::PrintReducedCurves, Setting::PrintStCurveForSlgt, Setting::PrintUpliftCurves,
          Setting::PrintHorizontalSingleCycleCurves, Setting::SummaryWithReducedCurves})
        settings.setText(off, u"0");
    return s;
}

// The document's kind follows the name, as in the export.
void fullReportAs(benchmark::State& state, const QString& name) {
    wordBenchApp();
    auto s = fullReportTest();
    QTemporaryDir temp;
    const QString path = QDir(temp.path()).filePath(name);
    vrt::WordExportTools tools;
    tools.encoder = vrt::encodeChartForWord;
    int tables = 0;
    for (auto _ : state) {
        vrt::WordReportOutcome outcome;
        if (vrt::writeWordReport(*s, path, tools, nullptr, &outcome))
            state.SkipWithError("the document was not written");
        tables = outcome.tables;
    }
    state.counters["tables"] = tables;
}

void fullReportAsDocx(benchmark::State& state) {
    fullReportAs(state, QStringLiteral("report.docx"));
}

void fullReportAsRtf(benchmark::State& state) {
    fullReportAs(state, QStringLiteral("report.rtf"));
}

// The same composition without a document writer: what the export adds is the difference.
void exportCompositionOnly(benchmark::State& state) {
    auto s = fullReportTest();
    for (auto _ : state) {
        vrt::ReportDocument doc;
        doc.keepCalls(false); // as the export composes
        doc.keepItems(false);
        const vrt::ExportedReport report =
            vrt::composeExportDocument(doc, *s, {}, vrt::wordExportPrinters(*s));
        benchmark::DoNotOptimize(report.tableCount);
    }
}

// Every chart of the report encoded as the Word document embeds it.
void reportChartsForWord(benchmark::State& state) {
    wordBenchApp();
    auto s = fullReportTest();
    std::vector<vrt::DisplayList> charts;
    for (const QString& name : vrt::reportCharts()) {
        vrt::ChartCanvas canvas;
        if (vrt::drawReportChart(*s, name, canvas)) charts.push_back(canvas.displayList());
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const vrt::DisplayList& chart : charts)
            bytes += vrt::encodeChartForWord(chart).bytes.size();
    }
    state.counters["charts"] = double(charts.size());
    state.counters["bytes"] = double(bytes);
}

// The workbook of the record table (3300 readings) written, from its sheet made once.
void recordTableAsXlsx(benchmark::State& state) {
    auto s = computedFullTest();
    const vrt::ExcelSheet sheet = vrt::buildExcelSheet(*s, vrt::ExcelTable::Record, 1280);
    QTemporaryDir temp;
    const QString path = QDir(temp.path()).filePath(QStringLiteral("record.xlsx"));
    for (auto _ : state)
        if (vrt::writeExcelWorkbook(path, sheet))
            state.SkipWithError("the workbook was not written");
    state.counters["rows"] = double(sheet.rows.size());
}

} // namespace

BENCHMARK(exportCompositionOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(fullReportAsDocx)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly();
BENCHMARK(fullReportAsRtf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(reportChartsForWord)->Unit(benchmark::kMillisecond);
BENCHMARK(recordTableAsXlsx)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();
