// The speed goals as ratios to the floor: plain C reading and walking the same full test
// (floor.c), built with the benchmarks and run beside them on the same core in the same minute.
// Absolute times on a shared machine move from one minute to the next; a ratio taken in one run
// holds. Every other benchmark of vrt_bench runs first in this process, as a long session leaves
// the heap; then rounds of the floor and each measured benchmark, and the median of the rounds'
// ratios is printed with its goal. Exits 1 when a goal is missed.
//
//   taskset -c 2 build-release/bin/vrt_floor_ratios [--rounds=N] [--no_others] [benchmark flags]
#include "FullTest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <sched.h>
#include <string>
#include <vector>

namespace {

struct Goal {
    const char* benchmark;
    double ratio;
    const char* when;
};
constexpr Goal Goals[] = {
    {"openFullFile", 8, "after the other benchmarks"},
    {"recordTable", 30, "after the other benchmarks"},
    {"undoAndRedo", 10, ""},
};

// Keeps each benchmark's time per iteration, in seconds, and shows nothing.
class Capture : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            seconds[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                          double(run.iterations));
        }
    }
    std::map<std::string, std::vector<double>> seconds;
    bool failed = false;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The floor's median walk in seconds, or a negative number when it did not run.
double runFloor(const QString& file) {
    QProcess floor;
    floor.start(QStringLiteral(VRT_FLOOR), {file, QStringLiteral("500")});
    if (!floor.waitForFinished(60000) || floor.exitStatus() != QProcess::NormalExit) return -1;
    bool ok = false;
    const double micro = floor.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok && micro > 0 ? micro * 1e-6 : -1;
}

int cpusAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 7;
    bool others = true;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strcmp(argv[i], "--no_others") == 0)
            others = false;
        else
            rest.push_back(argv[i]);
    }
    // The report benches draw with the fonts of a screen no one looks at.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("full.vrt"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(fullTestFileBytes()) < 0 || !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 2;
    }
    out.close();
    if (cpusAllowed() != 1)
        std::fprintf(stderr, "not pinned to one core: run under taskset -c N for steady ratios\n");

    std::string measured;
    for (const Goal& g : Goals) measured += std::string(measured.empty() ? "" : "|") + g.benchmark;
    if (others) benchmark::RunSpecifiedBenchmarks("-^(" + measured + ")$");

    Capture capture;
    std::vector<double> floors;
    std::map<std::string, std::vector<double>> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double floor = runFloor(file);
        if (floor <= 0) {
            std::fprintf(stderr, "the floor %s did not run\n", VRT_FLOOR);
            return 2;
        }
        floors.push_back(floor);
        for (const Goal& g : Goals) {
            benchmark::RunSpecifiedBenchmarks(&capture, std::string("^") + g.benchmark + "$");
            const auto& times = capture.seconds[g.benchmark];
            if (times.size() != std::size_t(round) + 1 || capture.failed) {
                std::fprintf(stderr, "%s did not run\n", g.benchmark);
                return 2;
            }
            ratios[g.benchmark].push_back(times.back() / floor);
        }
    }

    bool missed = false;
    std::printf("\nThe floor (plain C reading and walking the full test): %.3f ms, median of %d "
                "rounds on %d core(s)\n",
                median(floors) * 1e3, rounds, cpusAllowed());
    std::printf("%-14s %10s %8s %6s\n", "benchmark", "time", "ratio", "goal");
    for (const Goal& g : Goals) {
        const double ratio = median(ratios[g.benchmark]);
        const bool met = ratio <= g.ratio;
        missed = missed || !met;
        std::printf("%-14s %7.3f ms %7.1fx %5.0fx  %s%s%s\n", g.benchmark,
                    median(capture.seconds[g.benchmark]) * 1e3, ratio, g.ratio,
                    met ? "met" : "MISSED", *g.when && others ? ", " : "", others ? g.when : "");
    }
    return missed ? 1 : 0;
}
