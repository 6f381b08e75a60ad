// The instructions `vrtdump` runs for the full test's report (3300 readings, every section on) as
// PDF and as DOCX, and for the batch document of three full tests, counted by callgrind, which
// counts the same on a shared machine in any minute. Each is held to a goal as a ratio to a
// reference: another build's vrtdump given with --reference (a build of the commit to compare
// with), else the counts measured for the commit before the tables held their values
// (90aa5661, RelWithDebInfo with Debian 12's g++ 12 and Qt 6.4.2, the build the project's figures
// are taken with). Prints the counts, ratios and goals; exits 1 when a goal is missed, 2 when a
// run failed or valgrind is not installed.
//
//   build/bin/vrt_report_instructions [--reference OTHER_BUILD/bin/vrtdump]
#include "BatchCaller.h"
#include "FullTest.h"
#include "WholeProcess.h"
#include "core/files/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <unistd.h>

namespace {

struct Output {
    const char* name;
    double goal;          // the count's ratio to the reference, at most
    double referenceMega; // 90aa5661's count, millions
};

const Output Outputs[] = {
    {"pdf", 1.15, 1515.1},
    {"docx", 1.15, 826.7},
    {"batch", 1.2, 2058.3},
};

// The total of a callgrind output file ("summary: N" or "totals: N").
std::optional<double> callgrindTotal(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        for (const char* key : {"summary: ", "totals: "})
            if (line.startsWith(key)) return line.mid(int(std::strlen(key))).toDouble();
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    std::string reference;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--reference") == 0 && i + 1 < argc) reference = argv[++i];
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
        std::fprintf(stderr, "valgrind is not installed\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's hashes are seeded afresh in every process unless told: the same run then counts the
    // same.
    setenv("QT_HASH_SEED", "0", 1);
    QTemporaryDir temp;
    const QDir dir(temp.path());
    // The searchable faces of the PDF are made once into this cache, before anything is counted.
    setenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toLocal8Bit().constData(), 1);
    QStringList tests;
    const auto full = computedFullTest();
    for (int i = 1; i <= 3; ++i) {
        tests << dir.filePath(QStringLiteral("FT-%1.vrt").arg(i));
        if (vrt::saveTestAs(*full, tests.back())) return 2;
    }
    const QString settings = dir.filePath(QStringLiteral("every-section.dat"));
    if (!vrt::writeSettingsFile(everySectionCaller().options.SettingsTable, settings).ok) return 2;
    const auto command = [&](const std::string& dump, const std::string& kind) {
        std::vector<std::string> args{dump, "--force", "--settings", settings.toStdString()};
        if (kind == "batch") {
            args.insert(args.end(),
                        {"--batch-docx", dir.filePath(QStringLiteral("batch.docx")).toStdString()});
            for (const QString& t : tests) args.push_back(t.toStdString());
        } else {
            args.insert(args.end(),
                        {"--report", kind,
                         dir.filePath(QString::fromStdString("report." + kind)).toStdString(),
                         tests.front().toStdString()});
        }
        return args;
    };
    // Millions of instructions of one run of `dump`, warmed up by a run of its own; each dump's
    // first warms up twice a few seconds apart, so that the faces' cache files it made are as
    // old as a later run finds them (a file made less than a second ago is checked again).
    std::set<std::string> warmed;
    const auto count = [&](const std::string& dump,
                           const std::string& kind) -> std::optional<double> {
        if (!runProcess(command(dump, kind)).ok) return std::nullopt;
        if (warmed.insert(dump).second) {
            sleep(2);
            if (!runProcess(command(dump, kind)).ok) return std::nullopt;
        }
        const QString out = dir.filePath(QStringLiteral("callgrind.out"));
        std::vector<std::string> args{valgrind.toStdString(), "-q", "--tool=callgrind",
                                      "--callgrind-out-file=" + out.toStdString()};
        const std::vector<std::string> run = command(dump, kind);
        args.insert(args.end(), run.begin(), run.end());
        if (!runProcess(args).ok) return std::nullopt;
        const std::optional<double> total = callgrindTotal(out);
        QFile::remove(out);
        if (!total) return std::nullopt;
        return *total / 1e6;
    };
    std::printf("instructions of vrtdump, the full test with every section (millions):\n");
    bool met = true;
    for (const Output& o : Outputs) {
        const std::optional<double> mine = count(VRTDUMP, o.name);
        std::optional<double> theirs = o.referenceMega;
        if (!reference.empty()) theirs = count(reference, o.name);
        if (!mine || !theirs) {
            std::fprintf(stderr, "vrtdump %s did not run\n", o.name);
            return 2;
        }
        const double ratio = *mine / *theirs;
        const bool ok = ratio <= o.goal;
        met = met && ok;
        std::printf("  %-5s %8.1f against %8.1f%s: %.3fx, goal %.2fx: %s\n", o.name, *mine, *theirs,
                    reference.empty() ? " (90aa5661)" : "", ratio, o.goal, ok ? "met" : "MISSED");
    }
    return met ? 0 : 1;
}
