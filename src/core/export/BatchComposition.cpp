// Sections, page breaks and charts of the batch export document, file by file.
#include "core/export/BatchComposition.h"

#include "core/export/WordChartPages.h"
#include "core/export/WordExport.h"
#include "core/export/WordRunningTexts.h"
#include "core/family/Family.h"
#include "core/files/BatchResults.h"
#include "core/files/DataFileFormats.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/report/BatchResultsPage.h"
#include "core/report/BatchSummaryPage.h"
#include "core/report/ChartPageHeading.h"
#include "core/report/CurvePages.h"
#include "core/report/ExportComposition.h"
#include "core/report/PageSetup.h"
#include "core/report/ReducedCurves.h"
#include "core/report/ReportPlan.h"
#include "core/report/ReportSession.h"
#include "core/report/SectionNumbers.h"
#include "core/report/SettingsCatalogue.h"
#include "core/reportcharts/ReportCharts.h"

#include <QFileInfo>
#include <vector>

namespace vrt {

namespace {

// The reader's refusal as a batch states it: "当前数据未作改动" tells that 打开 kept the open test,
// and a batch has none to keep.
QString withoutKeptTestWords(QString message) {
    static const QString kept = QStringLiteral("当前数据未作改动。");
    if (!message.endsWith(kept)) return message;
    message.chop(kept.size());
    if (message.endsWith(u'，') || message.endsWith(u'。')) message.chop(1);
    return message + u'。';
}

QString readersReason(const QString& path, const ReadOutcome& read) {
    if (!read.message.isEmpty()) return read.message;
    switch (read.outcome) {
    case OpenOutcome::NotFound:
        return QStringLiteral("当前文件不存在，路径错误！");
    case OpenOutcome::Empty:
        return QStringLiteral("当前文件为空！");
    case OpenOutcome::TooLong:
        return QStringLiteral("文件超长！");
    default:
        break;
    }
    return QStringLiteral("无法读取该文件");
}

QString skipReason(const QString& path, const ReadOutcome& read) {
    return withoutKeptTestWords(readersReason(path, read));
}

// The switches of the table sections: a curve page breaks before it when one of them is on.
const std::vector<Setting> TableSwitches{
    Setting::PrintRecordTable,         Setting::PrintSummaryTable, Setting::PrintAnchorPileTable,
    Setting::PrintLoadSettlementTable, Setting::PrintRawDataTable, Setting::PrintEquipmentTable,
};

// The picture name of a page's chart after the file's name: "qs.wmf", "slgQ.wmf" and "slgt.wmf"
// for the three places of the vertical curves, the single export's chart file name without its
// "temp" for the others.
QString batchCurvePictureSuffix(ExportStep placer) {
    const QString name = exportChartFileName(placer);
    if (name == u"tempsq.wmf") return QStringLiteral("qs.wmf");
    if (name == u"tempslgQ.wmf") return QStringLiteral("slgQ.wmf");
    if (name == u"tempslgt.wmf") return QStringLiteral("slgt.wmf");
    return name.startsWith(u"temp") ? name.mid(4) : name;
}

// One file's sections on the batch document.
class BatchFileRun {
public:
    BatchFileRun(ReportDocument& doc, const SessionParts& s, bool laterFile, bool& composedAny,
                 SectionNumbers& numbers, BatchFileComposed& file, ExportedBatch& batch)
        : doc_(doc), s_(s), settings_(s.options.SettingsTable), later_(laterFile),
          composedAny_(composedAny), numbers_(numbers), file_(file), batch_(batch),
          plan_(planReport(s)), printers_(wordExportPrinters(s)) {}

    void compose();

private:
    // A switch that holds no number takes its default, as in the report's plan.
    bool on(Setting setting) const { return settingOn(settings_, setting); }
    bool readsZero(Setting setting) const {
        return settings_.isNumber(setting) && settings_.number(setting) == 0;
    }
    // A later file starts every section on a new page; the first file only when a switch of
    // lower number is on. Never before the first thing of the document: no blank first page.
    void breakBefore(const std::vector<Setting>& earlier) {
        bool wanted = later_;
        for (Setting setting : earlier) wanted = wanted || on(setting);
        if (wanted && composedAny_) doc_.newPage();
    }
    void composed() { composedAny_ = true; }

    // The section's table when the plan has it, numbered as the section's pages are.
    void table(ReportSection section, const std::vector<Setting>& earlier,
               const ExportRequest& request);
    void summaryWithCurves();
    void reducedCurves();
    void curvePages();
    void reducedIntoFrame(const WordChartFrame& f);
    void keep(const QString& suffix, const DisplayList& chart) {
        file_.charts.push_back({file_.docPath + suffix, chart});
    }
    CurvePageContext context() const {
        CurvePageContext c;
        c.exporting = c.batchRun = c.batchOpen = true;
        return c;
    }

    ReportDocument& doc_;
    const SessionParts s_;
    const SettingsRecords& settings_;
    const bool later_;
    bool& composedAny_;
    // The page numbers run through the whole batch document, section by section as each
    // file's own Word document numbers them.
    SectionNumbers& numbers_;
    BatchFileComposed& file_;
    ExportedBatch& batch_;
    // What this file's report carries: its sections, curve variants and curve part.
    const ReportPlan plan_;
    ExportPrinters printers_;
};

void BatchFileRun::table(ReportSection section, const std::vector<Setting>& earlier,
                         const ExportRequest& request) {
    if (!plan_.has(section)) return;
    const ExportStepPrinter printer = printers_.printerFor(request.step);
    if (!printer) return; // the Word export's printers have every table's
    breakBefore(earlier);
    numbers_.begin(sectionNumbering(s_.test, section));
    ChartCanvas unused;
    printer(doc_, unused, request);
    composed();
    ++file_.tables;
}

void BatchFileRun::summaryWithCurves() {
    breakBefore({Setting::PrintRecordTable});
    numbers_.begin(NumberedPages::SummaryPages);
    const bool ticks = settings_.number(Setting::SlgtAxisConcise) == 1;
    const BatchSummaryPage page =
        PrintSummaryAndCurvesBatch(doc_, s_, [&](BatchChart chart, bool up) {
            QString name;
            if (chart == BatchChart::Qs) name = up ? u"uplift-qs"_qs : u"qs"_qs;
            if (chart == BatchChart::SlgQ) name = up ? u"delta-lgu"_qs : u"slgq"_qs;
            if (chart == BatchChart::Slgt)
                name = up ? (ticks ? u"delta-lgt-ticks"_qs : u"delta-lgt"_qs) : u"slgt"_qs;
            ChartCanvas canvas;
            if (!drawReportChart(s_, name, canvas) || canvas.displayList().empty())
                return std::optional<DisplayList>();
            return std::optional<DisplayList>(canvas.displayList());
        });
    composed();
    file_.tables += 2;
    for (const QString& note : page.notes)
        batch_.notes << file_.docPath + QStringLiteral("：") + note;
    for (const auto& [chart, drawing] : page.charts) keep(batchChartFileName(chart), drawing);
}

void BatchFileRun::reducedCurves() {
    const int layout = reportChartLayout(settings_);
    if (layout > 0) breakBefore(TableSwitches);
    numbers_.begin(NumberedPages::CurvePages);
    const int heading = layout == 1 ? 1 : layout == 2 ? 3 : 2;
    const bool withLevels = on(Setting::SummaryWithReducedCurves);
    doc_.documentPageMargins(ChartPageMargin, ChartPageMargin);
    const WordChartPageBody body(doc_, settings_);
    CurveFrame frame;
    ExportStep step = ExportStep::CurvePageHeaderTableExport;
    if (layout >= 2 && withLevels) {
        PlacedCharts placed;
        PrintChartPageHeader(
            doc_, s_,
            [&](ReportDocument& d, const CurveFrame& f) {
                placed = placeChartPageCharts(d, s_, f);
            },
            true);
        composed();
        for (const auto& [number, drawing] : placed.pictures)
            keep(QStringLiteral("temp%1.wmf").arg(number), drawing);
        for (const QString& note : placed.notes) batch_.notes << file_.docPath + u"："_qs + note;
        return;
    }
    if (!plan_.levelTable) {
        step = ExportStep::CurvePageHeaderExport;
        frame = PrintCurvePageHeaderExport(doc_, s_, heading, context());
    } else {
        frame = PrintCurvePageHeaderTableExport(doc_, s_, heading, context());
    }
    composed();
    // One chart or three take their frame cells whatever SummaryWithReducedCurves says, as the
    // single export does.
    reducedIntoFrame(wordChartFrame(settings_, step, heading, frame));
}

// The reduced charts in the cells of the heading's frame: one; two one above the other (the
// first chosen of Q-s, s-lgt, s-lgQ above); or Q-s and s-lgQ above and s-lgt below. Each chart
// goes into its cell of this file's table, so the document needs no counting of tables.
void BatchFileRun::reducedIntoFrame(const WordChartFrame& f) {
    const std::vector<BatchCurvePlace> places = batchCurvePlaces(settings_, plan_.variants);
    const bool twoByTwo = places.size() == 3;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const BatchCurvePlace& place = places[i];
        const QString name = file_.docPath + place.suffix;
        // A fresh surface for every chart: what an earlier chart left never stands in.
        ChartCanvas canvas;
        const QSizeF want = wordFrameChartSize(f, 33, 38);
        if (place.chart.isEmpty() ||
            !drawReportChartFor(s_, place.chart, wordCellChartSize(f, want), canvas) ||
            canvas.displayList().empty()) {
            batch_.notes << QStringLiteral("缩小曲线：%1无法绘制").arg(name);
            continue;
        }
        const int row = static_cast<int>(twoByTwo ? i / 2 : i);
        const int col = static_cast<int>(twoByTwo ? i % 2 : 0);
        if (f.frame.page < 0 || f.frame.height <= 0 || row >= f.rows || col >= f.cols) {
            batch_.notes << QStringLiteral("缩小曲线：%1未能放置").arg(name);
            continue;
        }
        placeWordFrameChart(doc_, f, row, col, canvas.displayList(), want);
        keep(place.suffix, canvas.displayList());
    }
}

void BatchFileRun::curvePages() {
    // The pages of the file's own report, in its order: the plan chooses them for every output.
    bool pageComposed = false;
    for (const PlannedCurvePage& page : plan_.curvePages) {
        const QString chart = curvePageChart(settings_, page.placer);
        // Drawn before the page is begun: a chart that cannot be drawn leaves no empty page.
        ChartCanvas canvas;
        if (chart.isEmpty() || !drawReportChart(s_, chart, canvas) ||
            canvas.displayList().empty()) {
            batch_.notes << file_.docPath + QStringLiteral("：%1无法绘制").arg(chart);
            continue;
        }
        if (pageComposed || page.pageBreak == CurvePageBreak::Always) {
            if (composedAny_) doc_.newPage();
        } else {
            breakBefore(TableSwitches);
        }
        if (!pageComposed) numbers_.begin(NumberedPages::CurvePages);
        doc_.documentPageMargins(ChartPageMargin, ChartPageMargin);
        const WordChartPageBody body(doc_, settings_);
        const bool plain = !plan_.levelTable;
        const CurveFrame frame = plain ? PrintCurvePageHeader(doc_, s_, context())
                                       : PrintCurvePageHeaderTable(doc_, s_, context());
        composed();
        pageComposed = true;
        // The chart goes into the frame cell of this page's own table.
        const WordChartFrame f = wordChartFrame(
            settings_, plain ? ExportStep::CurvePageHeader : ExportStep::CurvePageHeaderTable, 0,
            frame);
        if (f.frame.page < 0 || f.frame.height <= 0) {
            batch_.notes << file_.docPath + QStringLiteral("：%1未能放置").arg(chart);
            continue;
        }
        placeWordFrameChart(doc_, f, 0, 0, canvas.displayList(), wordFrameChartSize(f));
        keep(batchCurvePictureSuffix(page.placer), canvas.displayList());
    }
}

void BatchFileRun::compose() {
    const int readings = s_.test.ReadingCount;
    const bool formatOne = readsZero(Setting::OilPressureFormat);
    if (plan_.has(ReportSection::RecordTable)) {
        if (later_ && composedAny_) doc_.newPage();
        table(ReportSection::RecordTable, {},
              {recordTableStep(s_.test, formatOne), readings, true});
    }
    table(ReportSection::LoadSettlementTable,
          {Setting::PrintRecordTable, Setting::PrintSummaryTable, Setting::PrintAnchorPileTable},
          {ExportStep::LoadSettlementTable, s_.test.LsRowCount, false});
    const bool withCurves = settings_.isNumber(Setting::BatchSummaryWithCurves) &&
                            settings_.number(Setting::BatchSummaryWithCurves) == 1;
    if (plan_.has(ReportSection::SummaryTable)) {
        if (withCurves)
            summaryWithCurves();
        else
            table(ReportSection::SummaryTable, {Setting::PrintRecordTable},
                  {ExportStep::SummaryTable, std::max(0, s_.derived.LevelCount()), false});
    }
    table(ReportSection::RawDataTable,
          {Setting::PrintRecordTable, Setting::PrintSummaryTable, Setting::PrintAnchorPileTable,
           Setting::PrintLoadSettlementTable},
          {formatOne ? ExportStep::RawDataTable : ExportStep::RawDataTable2, s_.test.RawRowCount,
           false});
    table(ReportSection::AnchorPileTable, {Setting::PrintRecordTable, Setting::PrintSummaryTable},
          {ExportStep::AnchorPileTable, readings});
    table(ReportSection::EquipmentPage,
          {Setting::PrintRecordTable, Setting::PrintSummaryTable, Setting::PrintAnchorPileTable,
           Setting::PrintLoadSettlementTable, Setting::PrintRawDataTable},
          {ExportStep::DeviceInfo});
    if (!readsZero(Setting::BatchSummaryWithCurves)) return;
    if (plan_.reducedCurves)
        reducedCurves();
    else
        curvePages();
}

} // namespace

QString batchDocPath(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.length() > 4 ? name.chopped(4) : name;
}

ExportedBatch composeBatchDocument(ReportDocument& doc, const SessionParts& callerSession,
                                   const QStringList& files, const ReportMargins& base,
                                   const BatchFileDone& fileDone) {
    // Every file's part is composed from the caller's settings as the print settings load
    // repairs them, which the carrier takes over.
    const ReportSession repaired(callerSession);
    const SessionParts& caller = repaired;
    ExportedBatch batch;
    const SettingsRecords& settings = caller.options.SettingsTable;
    doc.startDoc();
    doc.setFontName(QStringLiteral("宋体"));
    SetMargins(doc, settings, base.top, base.bottom, base.left, base.right);
    SetHeaderFooter(doc, settings);

    // What each file's reader takes over: the caller's settings, and the batch's results rows
    // as far as they are filled. The caller's own session is never handed to the reader.
    Session carrier;
    carryOver(caller, carrier);
    carrier.batch.BatchMode = static_cast<int>(files.size());
    carrier.batch.BatchResults.assign(files.size() + 1, BatchResultRow{});
    bool composedAny = false;
    SectionNumbers numbers(doc, settings);
    int done = 0;
    const auto reportDone = [&](BatchFileComposed* composed) {
        if (fileDone) fileDone(++done, static_cast<int>(files.size()), composed);
    };
    for (const QString& path : files) {
        // Composed files take consecutive rows: the results table lists the files it reports.
        carrier.batch.BatchIndex = static_cast<int>(batch.files.size());
        carrier.batch.BatchFilePath = path;
        ReadOutcome read = openRecordFile(path, carrier, OpenEntry::Batch);
        if (read.outcome != OpenOutcome::Opened || !read.session) {
            batch.skipped << path + QStringLiteral("：") + skipReason(path, read);
            reportDone(nullptr);
            continue;
        }
        // A batch cannot ask: a file whose records do not look like its kind is left out, named
        // with the open's notice; one cut short or with readings shown as "--" is composed, and
        // the notice is named too.
        if (read.doubts.unlikeItsKind()) {
            batch.skipped << path + QStringLiteral("：") + read.doubts.unlikeItsKindNotice();
            reportDone(nullptr);
            continue;
        }
        Session& s = *read.session;
        // Read by its own family's reader, a test of a family the batch does not compose is
        // named and left out, its results row too; what the open says of it is said of no file
        // the batch composed.
        if (const char16_t* leftOut = familyOf(s.test).report.batchLeftOut) {
            batch.skipped << path + QStringLiteral("：") + QString::fromUtf16(leftOut);
            reportDone(nullptr);
            continue;
        }
        if (const QString notice = read.notice(); !notice.isEmpty())
            batch.notices << path + QStringLiteral("：") + notice;
        fillBatchResultsRow(s);
        BatchFileComposed file{path, batchDocPath(path), 0, {}};
        BatchFileRun(doc, s, !batch.files.empty(), composedAny, numbers, file, batch).compose();
        batch.tableCount += file.tables;
        batch.files.push_back(std::move(file));
        carrier.batch.BatchResults = s.batch.BatchResults;
        reportDone(&batch.files.back());
    }
    if (settings.number(Setting::BatchResultsSummary) == 1 && !batch.files.empty()) {
        carrier.batch.BatchMode = static_cast<int>(batch.files.size());
        if (composedAny) doc.newPage();
        // The results of all tests are numbered as the summary tables are.
        numbers.begin(NumberedPages::SummaryPages);
        PrintResultSummary(doc, carrier);
        batch.resultsTable = true;
    }
    numbers.end();
    batch.numberedPages = numbers.labels();
    doc.endDoc();
    return batch;
}

} // namespace vrt
