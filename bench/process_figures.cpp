// Figures of whole processes, each run as a process of its own and measured from outside (wall
// time, and peak resident memory from wait4): the batch export of 20 and 40 full tests (record,
// load-settlement and summary tables, a page per curve, the results table) into one .docx,
// `vrtdump --report pdf` of a full test, and the program's start-up with a full test open until
// its window is painted, and until it has closed again. A batch's memory must not grow with its
// files.
//
// vrt_process_figures [--runs N] [COUNT...]   (default: 5 runs, batches of 20 and 40)
#include "BatchCaller.h"
#include "FullTest.h"
#include "WholeProcess.h"
#include "core/export/BatchExport.h"
#include "core/files/SaveFile.h"
#include "render/WordPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The medians of `runs` runs; `marked`, when given, names the moment of the program's first line
// of output, reported on a line of its own.
void report(const char* what, const std::vector<std::string>& args, int runs,
            const char* marked = nullptr) {
    std::vector<double> seconds, peaks, marks;
    for (int i = 0; i < runs; ++i) {
        const Figure f = runProcess(args);
        if (!f.ok || (marked && f.markSeconds < 0)) {
            std::printf("%s: FAILED\n", what);
            return;
        }
        seconds.push_back(f.seconds);
        peaks.push_back(f.peakMiB);
        marks.push_back(f.markSeconds);
    }
    if (marked)
        std::printf("%-48s %8.2f s                 (medians of %d; fastest %.2f s)\n", marked,
                    median(marks), runs, *std::min_element(marks.begin(), marks.end()));
    std::printf("%-48s %8.2f s %8.0f MiB peak  (medians of %d; fastest %.2f s)\n", what,
                median(seconds), median(peaks), runs,
                *std::min_element(seconds.begin(), seconds.end()));
    std::fflush(stdout);
}

QString fileOf(const QString& folder, int i) {
    return QDir(folder).filePath(QStringLiteral("FT-%1.vrt").arg(i));
}

// The child: the batch of the first `count` files of `folder`.
int runBatch(int argc, char** argv, const QString& folder, int count) {
    QGuiApplication app(argc, argv);
    const vrt::Session caller = batchBenchCaller();
    QStringList files;
    for (int i = 1; i <= count; ++i) files << fileOf(folder, i);
    vrt::WordExportTools tools;
    tools.encoder = vrt::encodeChartForWord;
    vrt::BatchExportOutcome outcome;
    const QString target = QDir(folder).filePath(QStringLiteral("batch-%1.docx").arg(count));
    const auto failure = vrt::writeBatchDocument(caller, files, target, tools, nullptr, &outcome);
    if (failure || outcome.composed != count) {
        std::fprintf(stderr, "batch not written: %s\n", qPrintable(failure.value_or(QString())));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 4 && std::string(argv[1]) == "--batch")
        return runBatch(argc, argv, QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));

    int runs = 5;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) counts = {20, 40};

    QTemporaryDir temp;
    const QString folder = temp.path();
    auto full = computedFullTest();
    const int most = *std::max_element(counts.begin(), counts.end());
    for (int i = 1; i <= most; ++i)
        if (vrt::saveTestAs(*full, fileOf(folder, i))) {
            std::printf("the full test could not be saved\n");
            return 1;
        }
    full.reset();

    const std::string self = "/proc/self/exe";
    const std::string dir = folder.toStdString();
    for (int count : counts)
        report(("batch of " + std::to_string(count) + " full tests").c_str(),
               {self, "--batch", dir, std::to_string(count)}, runs);
    report("vrtdump --report pdf (full test)",
           {VRTDUMP, "--force", "--report", "pdf", dir + "/report.pdf",
            fileOf(folder, 1).toStdString()},
           runs);
    // The program's own settings and work folders, made fresh in the first run, as on a
    // machine where it starts for the first time; the later runs find them.
    setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    report("start-up and closing, whole process", {STARTUP_FIGURE, fileOf(folder, 1).toStdString()},
           runs, "start-up, until the window is painted (full test)");
    return 0;
}
