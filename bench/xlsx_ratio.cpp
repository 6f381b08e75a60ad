// The Excel export of the full test's record table (3300 readings) as a ratio to LibreOffice
// writing the same cells from a CSV file as .xlsx, both timed in this run, one after the other
// in each round: absolute times on a shared machine move from one minute to the next, a ratio
// taken in one run holds. Prints the median of the rounds' ratios with the goal and exits 1 when
// it is missed, 2 when either side did not run. LibreOffice needs its Calc
// (libreoffice-calc-nogui) for the conversion.
//
//   taskset -c 2 build-release/bin/vrt_xlsx_ratio [--rounds=N]
#include "FullTest.h"
#include "core/export/ExcelSheets.h"
#include "core/export/XlsxWorkbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr double Goal = 0.1;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The sheet's cells as CSV, every cell quoted.
QByteArray csvOf(const vrt::ExcelSheet& sheet) {
    QByteArray csv;
    for (const QStringList& row : sheet.rows) {
        QStringList cells;
        for (QString cell : row) cells << u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"';
        csv += cells.join(u',').toUtf8() + '\n';
    }
    return csv;
}

// LibreOffice's conversion of the CSV file to .xlsx in seconds, or a negative number when it
// failed. Its own profile in the work folder keeps it apart from any other LibreOffice running.
double libreOfficeSeconds(const QString& office, const QDir& work, const QString& csv) {
    const QString profile =
        QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
    QFile::remove(work.filePath(QStringLiteral("record.xlsx")));
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    p.start(office,
            {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
             QStringLiteral("--infilter=Text - txt - csv (StarCalc):44,34,76"),
             QStringLiteral("--convert-to"), QStringLiteral("xlsx"), QStringLiteral("--outdir"),
             work.path(), csv});
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    const double seconds = double(timer.nsecsElapsed()) * 1e-9;
    return QFile::exists(work.filePath(QStringLiteral("record.xlsx"))) ? seconds : -1;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) {
        std::fprintf(stderr, "no LibreOffice (soffice) to measure against\n");
        return 2;
    }
    QTemporaryDir dir;
    const QDir work(dir.path());
    const auto s = computedFullTest();
    const vrt::ExcelSheet sheet = vrt::buildExcelSheet(*s, vrt::ExcelTable::Record, 1280);
    const QString csv = work.filePath(QStringLiteral("record.csv"));
    QFile out(csv);
    if (!out.open(QIODevice::WriteOnly) || out.write(csvOf(sheet)) < 0 || !out.flush()) return 2;
    out.close();
    const QString ours = work.filePath(QStringLiteral("ours.xlsx"));
    // The first conversion makes LibreOffice's profile: not measured.
    if (libreOfficeSeconds(office, work, csv) < 0) {
        std::fprintf(stderr, "LibreOffice did not convert %s\n", qPrintable(csv));
        return 2;
    }
    std::vector<double> theirs, mine, ratios;
    for (int round = 0; round < rounds; ++round) {
        const double officeTime = libreOfficeSeconds(office, work, csv);
        QElapsedTimer timer;
        timer.start();
        const auto failed = vrt::writeExcelWorkbook(ours, sheet);
        const double exportTime = double(timer.nsecsElapsed()) * 1e-9;
        if (officeTime < 0 || failed) {
            std::fprintf(stderr, "%s did not run\n", officeTime < 0 ? "LibreOffice" : "the export");
            return 2;
        }
        theirs.push_back(officeTime);
        mine.push_back(exportTime);
        ratios.push_back(exportTime / officeTime);
    }
    const double ratio = median(ratios);
    std::printf("record table, %d x %d cells, medians of %d rounds:\n", int(sheet.rows.size()),
                sheet.columns(), rounds);
    std::printf("  the export %.1f ms, LibreOffice's csv to xlsx %.1f ms\n", median(mine) * 1e3,
                median(theirs) * 1e3);
    std::printf("  ratio %.3fx, goal %.2fx: %s\n", ratio, Goal, ratio <= Goal ? "met" : "MISSED");
    return ratio <= Goal ? 0 : 1;
}
