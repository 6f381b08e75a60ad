// `vrtdump --report pdf` of the full test (3300 readings, every section of the report on) as a
// ratio to `vrtdump --report docx` of the same test, both whole processes run one after the other
// in each round: absolute times on a shared machine move from one minute to the next, a ratio
// taken in one run holds. The PDF's pages are painted as they are composed, so its peak memory
// stays near the Word export's whatever the test's length. Prints the medians of the rounds with
// the goals and exits 1 when one is missed, 2 when either side did not run.
//
//   taskset -c 2,3 build-release/bin/vrt_report_pdf_ratio [--rounds=N]   (two cores: the pages are
//   painted on a thread of their own while the composition goes on)
#include "BatchCaller.h"
#include "FullTest.h"
#include "WholeProcess.h"
#include "core/files/SaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr double TimeGoal = 2;       // the PDF's time over the Word document's
constexpr double MemoryGoalMiB = 70; // the PDF's peak resident memory

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 7;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString test = dir.filePath(QStringLiteral("full.vrt"));
    const QString settings = dir.filePath(QStringLiteral("every-section.dat"));
    if (vrt::saveTestAs(*computedFullTest(), test) ||
        !vrt::writeSettingsFile(everySectionCaller().options.SettingsTable, settings).ok) {
        std::fprintf(stderr, "the full test could not be written in %s\n", qPrintable(dir.path()));
        return 2;
    }
    const auto command = [&](const char* kind, const QString& out) {
        return std::vector<std::string>{
            VRTDUMP,    "--force", "--settings",      settings.toStdString(),
            "--report", kind,      out.toStdString(), test.toStdString()};
    };
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const QString docx = dir.filePath(QStringLiteral("report.docx"));
    std::vector<double> pdfSeconds, docxSeconds, ratios, pdfPeaks, docxPeaks;
    for (int round = 0; round < rounds; ++round) {
        const Figure word = runProcess(command("docx", docx));
        const Figure printed = runProcess(command("pdf", pdf));
        if (!word.ok || !printed.ok) {
            std::fprintf(stderr, "vrtdump --report %s did not run\n", word.ok ? "pdf" : "docx");
            return 2;
        }
        docxSeconds.push_back(word.seconds);
        pdfSeconds.push_back(printed.seconds);
        ratios.push_back(printed.seconds / word.seconds);
        docxPeaks.push_back(word.peakMiB);
        pdfPeaks.push_back(printed.peakMiB);
    }
    const double ratio = median(ratios), peak = median(pdfPeaks);
    std::printf("the full test's report, every section, medians of %d rounds:\n", rounds);
    std::printf("  PDF  %.3f s %5.0f MiB peak (%.0f kB)\n", median(pdfSeconds), peak,
                QFileInfo(pdf).size() / 1024.0);
    std::printf("  DOCX %.3f s %5.0f MiB peak (%.0f kB)\n", median(docxSeconds), median(docxPeaks),
                QFileInfo(docx).size() / 1024.0);
    const bool fast = ratio <= TimeGoal, small = peak < MemoryGoalMiB;
    std::printf("  time ratio %.2fx, goal %.0fx: %s\n", ratio, TimeGoal, fast ? "met" : "MISSED");
    std::printf("  PDF peak %.0f MiB, goal under %.0f MiB: %s\n", peak, MemoryGoalMiB,
                small ? "met" : "MISSED");
    return fast && small ? 0 : 1;
}
