// Horizontal tests as controllers and instruments write them: loads read off their level's, a
// residual load at 0 kN, small load steps, a first level of two steps, pauses and an overnight
// gap, an instrument's level starts, and cycle numbers that tell the levels or do not. Each plan
// is written byte by byte in every layout that can hold it, opened, saved and opened again, and
// what the test shows is compared level by level and row by row with the plan.
#include "HorizontalLevelModel.h"
#include "support/DataFileBytes.h"
#include "support/GridTexts.h"
#include "support/MarkLoadChecks.h"

#include "core/families/horizontal/HorizontalCharts.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableViews.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace horizontal_real_levels_tests {

namespace {

using namespace vrt;
using namespace vrt::testsupport;
using namespace horizontal_level_model;

const char* layoutName(FileLayout layout) {
    switch (layout) {
    case FileLayout::ProgramPairs:
        return "311 pairs";
    case FileLayout::InstrumentRecords:
        return "311 instrument records";
    case FileLayout::OldPairs:
        return "267 pairs";
    case FileLayout::OldRows:
        return "112 rows";
    case FileLayout::Rows:
        return "116 rows";
    }
    return "?";
}

const std::vector<FileLayout> RowsAndPairs = {FileLayout::Rows, FileLayout::OldRows,
                                              FileLayout::OldPairs, FileLayout::ProgramPairs};
const std::vector<FileLayout> EveryLayout = {FileLayout::Rows, FileLayout::OldRows,
                                             FileLayout::OldPairs, FileLayout::ProgramPairs,
                                             FileLayout::InstrumentRecords};
const std::vector<FileLayout> InstrumentOnly = {FileLayout::InstrumentRecords};

std::vector<int> times(int count, int readings) {
    return std::vector<int>(std::size_t(count), readings);
}

std::vector<int> loadsBy(int first, int step, int last) {
    std::vector<int> out;
    for (int load = first; load <= last; load += step) out.push_back(load);
    return out;
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// --- what the open says of the cycle numbers ---

// The number of levels the open made, as its notice gives it.
bool namesLevelCount(const QString& notice, std::size_t levels) {
    return notice.contains(QStringLiteral("分为 %1 级").arg(levels));
}

// The notice tells that the file holds no cycle numbers at all.
bool saysNoCycleNumbers(const QString& notice) {
    static const char16_t* const phrasings[] = {u"没有",   u"无循环", u"不含",   u"未记录", u"未填",
                                                u"均为 0", u"都是 0", u"全为 0", u"全是 0"};
    if (!notice.contains(u"循环数")) return false;
    for (const char16_t* phrase : phrasings)
        if (notice.contains(QString::fromUtf16(phrase))) return true;
    return false;
}

void expectNumberingNotice(const QString& notice, const Plan& plan) {
    const std::string text = notice.toStdString();
    switch (expectedNumbering(plan)) {
    case Numbering::Kept:
        EXPECT_EQ(text, "") << "numbers that tell the levels are the file's: nothing to say";
        break;
    case Numbering::ByLoads:
        EXPECT_EQ(notice.count(u'\n'), 0) << "one line: " << text;
        EXPECT_TRUE(namesLevelCount(notice, plan.levels.size())) << text;
        break;
    case Numbering::NoCycles:
        EXPECT_TRUE(saysNoCycleNumbers(notice)) << text;
        EXPECT_TRUE(namesLevelCount(notice, plan.levels.size())) << text;
        break;
    }
}

// --- what the opened test shows ---

// Loads as the summaries show them: with two decimals when a level's load has a fraction (every
// plan's maximum load is below 1000 kN), else whole.
QString shownLoad(const Plan& plan, double load) {
    const bool decimals = std::any_of(plan.levels.begin(), plan.levels.end(), [](const Level& l) {
        return float(l.load) != std::trunc(float(l.load));
    });
    return decimals ? QString::asprintf("%.2f", double(float(load)))
                    : QString::number(std::lround(load));
}

// Each level's load, hold time and displacements; the load as the summary table shows it, or
// with every digit it has.
std::vector<std::string> expectedSummaryLines(const Plan& plan, bool shown) {
    std::vector<std::string> out;
    for (const LevelEnd& end : expectedLevelEnds(plan))
        out.push_back(QStringList{shown ? shownLoad(plan, end.load) : QString::number(end.load),
                                  QString::number(end.holdMinutes), millimetres(end.lowerLoading),
                                  millimetres(end.lowerUnloading)}
                          .join(u' ')
                          .toStdString());
    return out;
}

std::vector<std::string> expectedCycleLines(const Plan& plan) {
    std::vector<std::string> out;
    for (const CycleRow& r : expectedCycleRows(plan))
        out.push_back(QStringList{shownLoad(plan, r.load), r.time, QString::number(r.cycle),
                                  millimetres(r.upperLoading), millimetres(r.lowerLoading),
                                  millimetres(r.upperUnloading), millimetres(r.lowerUnloading)}
                          .join(u' ')
                          .toStdString());
    return out;
}

void expectSummary(Session& s, const Plan& plan) {
    std::vector<std::string> levels;
    for (const HorizontalLevelRow& level : s.derived.LevelSummarySP)
        levels.push_back(
            QStringList{QString::number(double(level.Load)),
                        level.Duration ? QString::number(*level.Duration) : QStringLiteral("--"),
                        level.LowerLoading, level.LowerUnloading}
                .join(u' ')
                .toStdString());
    EXPECT_EQ(levels, expectedSummaryLines(plan, false)) << "level summary";

    GridModel grid;
    ToolStates tools;
    ASSERT_TRUE(showSummaryTable(s, {}, grid, tools).changed());
    EXPECT_EQ(gridLines(grid, {1, 2, 3, 4}), expectedSummaryLines(plan, true)) << "summary table";
    ASSERT_TRUE(showLoadSettlementTable(s, {}, grid, tools).changed());
    EXPECT_EQ(gridLines(grid, {1, 2, 3, 4, 5, 6, 7}), expectedCycleLines(plan)) << "cyclic table";
}

// The mm/kN a unit of height of the ΔY0/ΔH chart stands for, as its height labels read it: the
// labels left of the axis, the foot one (0) at the load axis (y = 50). None when the chart
// labels nothing.
std::optional<double> ratioPerUnit(const Session& s) {
    ChartCanvas canvas;
    drawHorizontalRatioChart(s, ChartPlace::Screen, canvas);
    std::vector<std::pair<double, double>> labels; // the text's height, its value
    for (const DrawCall& call : canvas.calls()) {
        bool number = false;
        const double value = call.text.toDouble(&number);
        if (call.kind == DrawCall::Kind::Text && call.a < 0 && number)
            labels.emplace_back(call.b, value);
    }
    if (labels.size() < 2) return std::nullopt;
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels.front().second, 0) << "the foot label";
    return (labels.back().second - labels.front().second) /
           (labels.back().first - labels.front().first);
}

// Each ΔY0/ΔH point read as the chart labels it, against the plan's ΔY0 over the level's own
// ΔH; a level the load leaves falling or unchanged keeps its place and is not read here.
void expectRatioPoints(const Session& s, const Plan& plan) {
    const HorizontalScales scales = horizontalScales(s);
    const std::vector<HorizontalRatioPoint> points = horizontalRatioPoints(s, scales);
    ASSERT_EQ(points.size(), plan.levels.size()) << "a ΔY0/ΔH point a level";
    const std::optional<double> perUnit = ratioPerUnit(s);
    ASSERT_TRUE(perUnit) << "the ΔY0/ΔH chart's height labels";
    const std::vector<std::optional<double>> ratios = expectedRatios(plan);
    double previous = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double load = plan.levels[k].load;
        const bool loading = load > previous;
        previous = load;
        if (!loading || !ratios[k]) continue;
        SCOPED_TRACE("ΔY0/ΔH point of level " + std::to_string(k + 1));
        EXPECT_NEAR(points[k].x, load * 1000.0 / (scales.levels * double(scales.loadStep)), 0.01);
        EXPECT_NEAR((points[k].y - 50) * *perUnit, *ratios[k], 1e-5) << "mm/kN";
        EXPECT_TRUE(points[k].drawn) << "the chart's height holds every loading level's ratio";
    }
}

void expectMarkLoads(const Session& s, const Plan& plan) {
    const std::array<QString, 4> loads = horizontalMarkLoads(s);
    const std::vector<LevelEnd> ends = expectedLevelEnds(plan);
    const std::optional<double> at6 = expectedLoadAt(ends, 6), at10 = expectedLoadAt(ends, 10);
    const auto quarters = [](std::optional<double> load) {
        return load ? std::optional(*load * 0.75) : std::nullopt;
    };
    expectMarkLoad(loads[0], at6, "load at 6 mm");
    expectMarkLoad(loads[1], at10, "load at 10 mm");
    expectMarkLoad(loads[2], quarters(at6), "0.75 of the load at 6 mm");
    expectMarkLoad(loads[3], quarters(at10), "0.75 of the load at 10 mm");
}

void expectTestOfPlan(Session& s, const Plan& plan) {
    expectSummary(s, plan);
    expectRatioPoints(s, plan);
    expectMarkLoads(s, plan);
}

// --- the plans ---

struct RealPlan {
    const char* name;
    std::vector<Level> levels;
    std::vector<FileLayout> layouts;
    int code = 62; // held by the 311-byte layouts only
};

// Levels of these loads read these many times, each numbered from 1, then made as `make` says.
std::vector<Level> levelsOf(const std::vector<int>& loads, const std::vector<int>& counts,
                            bool unloading, const std::function<void(std::vector<Level>&)>& make) {
    std::vector<Level> levels = plannedLevels(loads, counts, true, unloading);
    if (make) make(levels);
    return levels;
}

// A controller's loads, 2 to 3 % off the level's on every reading but the first.
std::function<void(std::vector<Level>&)>
controller(unsigned seed, std::function<void(std::vector<Level>&)> then = {}) {
    return [seed, then](std::vector<Level>& levels) {
        scatterLoads(levels, 2, 3, seed);
        if (then) then(levels);
    };
}

const auto residual = [](std::vector<Level>& levels) { withResidualAtZero(levels, 1.2, 0.3, 11); };
const auto residualReadAtZero = [](double residual) {
    return [residual](std::vector<Level>& levels) {
        withResidualReadAtZero(levels, residual, residual / 4, 13);
        withoutCycles(levels);
    };
};
const auto noCycles = [](std::vector<Level>& levels) { withoutCycles(levels); };

const std::vector<int> FiveFrom10 = loadsBy(10, 5, 60);
const std::vector<int> TwoStepFirst = joined({10}, loadsBy(15, 5, 60));
const std::vector<int> UpAndDown = {20, 40, 60, 80, 100, 80, 60, 40, 20, 0};
const std::vector<int> Instrument22 = joined(loadsBy(5, 5, 100), {50, 0});

// Files of rows and pairs that number each level's readings from 1.
std::vector<RealPlan> numberedPlans() {
    return {
        {"a cyclic test in 5 kN steps from 10 kN to 60 kN, loads as a controller holds them",
         levelsOf(FiveFrom10, times(11, 5), true, controller(1)), EveryLayout},
        {"maintained loads in 20 kN steps read five to seven times, loads as held",
         levelsOf(loadsBy(20, 20, 200), {5, 6, 7, 5, 6, 7, 5, 6, 7, 5}, false, controller(2)),
         EveryLayout},
        {"small steps: 2 kN from 4 kN to 30 kN, loads as held",
         levelsOf(loadsBy(4, 2, 30), times(14, 5), true, controller(3)), EveryLayout},
        {"up to 100 kN and back to 0 kN, a residual 1.2 kN at 0 kN, loads as held",
         levelsOf(UpAndDown, times(10, 5), true, controller(4, residual)), EveryLayout},
        {"a first level of two steps: 10 kN, then 15 ... 60 kN",
         levelsOf(TwoStepFirst, times(11, 5), true, {}), EveryLayout},
        {"22 levels from 5 kN to 100 kN and back numbered 1 to 5, loads as held",
         levelsOf(Instrument22, times(22, 5), true, controller(9)), RowsAndPairs},
        {"a single-cycle test with a pause of three hours inside its fourth level",
         levelsOf(loadsBy(40, 40, 320), times(8, 5), false,
                  [](std::vector<Level>& l) { withPause(l, 3, 3, 180); }),
         EveryLayout, 93},
        {"a single-cycle test resumed the next day between two levels",
         levelsOf(loadsBy(40, 40, 400), times(10, 5), false,
                  controller(6, [](std::vector<Level>& l) { withPause(l, 8, 0, 880); })),
         EveryLayout, 93},
    };
}

// Files whose cycle numbers tell nothing of the levels: none at all, or a count carried on.
std::vector<RealPlan> unnumberedPlans() {
    const auto residualWithoutCycles = [](std::vector<Level>& l) {
        residual(l);
        withoutCycles(l);
    };
    return {
        {"a cyclic test in 5 kN steps from 10 kN to 60 kN, loads as held, no cycle numbers",
         levelsOf(FiveFrom10, times(11, 5), true, controller(1, noCycles)), EveryLayout},
        {"small steps, loads as held, no cycle numbers",
         levelsOf(loadsBy(4, 2, 30), times(14, 4), false, controller(3, noCycles)), EveryLayout},
        {"up to 100 kN and back to 0 kN, a residual 1.2 kN, loads as held, no cycle numbers",
         levelsOf(UpAndDown, times(10, 5), true, controller(4, residualWithoutCycles)),
         EveryLayout},
        {"a first level of two steps, loads as held, no cycle numbers",
         levelsOf(TwoStepFirst, times(11, 4), false, controller(5, noCycles)), EveryLayout},
        {"a single-cycle test resumed the next day inside a level, no cycle numbers",
         levelsOf(loadsBy(40, 40, 400), times(10, 5), false,
                  [](std::vector<Level>& l) {
                      withPause(l, 7, 2, 900);
                      withoutCycles(l);
                  }),
         EveryLayout, 93},
        {"a controller that carried its count on at 120 kN (100 kN 1 to 5, 120 kN 6 to 10)",
         levelsOf(loadsBy(20, 20, 160), times(8, 5), true,
                  controller(10, [](std::vector<Level>& l) { countedOn(l, 5); })),
         RowsAndPairs},
        {"a cycle field counting the readings over the test, 1 to 60",
         levelsOf(loadsBy(10, 10, 120), times(12, 5), false,
                  controller(12, [](std::vector<Level>& l) { countedThroughout(l); })),
         RowsAndPairs},
    };
}

// An instrument's transfers: a level start before each level, no cycle numbers, every load as
// read.
std::vector<RealPlan> instrumentPlans() {
    return {
        {"22 cyclic levels from 5 kN to 100 kN and back, loads read 2 to 3 % off",
         levelsOf(Instrument22, times(22, 5), true, controller(7, noCycles)), InstrumentOnly},
        {"maintained levels from 5 kN to 100 kN read three to six times, single-cycle",
         levelsOf(loadsBy(5, 5, 100), {3, 4, 5, 6, 3, 4, 5, 6, 3, 4, 5, 6, 3, 4, 5, 6, 3, 4, 5, 6},
                  false, controller(8, noCycles)),
         InstrumentOnly, 93},
        {"levels from 0 kN started at 0 kN, the 0-kN readings holding a residual 0.3 kN",
         levelsOf(loadsBy(0, 20, 200), times(11, 5), true,
                  controller(13, residualReadAtZero(0.3))),
         InstrumentOnly},
        // Read once a level, each reading's two records hold one load: the jack's residual
        // at the start of no load.
        {"levels of 0, 40 and 80 kN read once, the 0-kN readings holding 0.3 kN",
         levelsOf({0, 40, 80}, times(3, 1), false, residualReadAtZero(0.3)), InstrumentOnly},
        {"levels of 0, 40 and 80 kN read once, the 0-kN readings holding 1.2 kN",
         levelsOf({0, 40, 80}, times(3, 1), true, residualReadAtZero(1.2)), InstrumentOnly},
        {"levels of 0, 40 and 80 kN read once, the 0-kN readings holding 3 kN",
         levelsOf({0, 40, 80}, times(3, 1), false, residualReadAtZero(3)), InstrumentOnly, 93},
    };
}

// Each plan in each of its layouts: written, opened, saved and opened again, the open's notice
// and what the test shows against the plan. A case that cannot be opened or saved ends there,
// and the next one runs.
void walkPlans(const std::vector<RealPlan>& plans) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    const auto walk = [&](const RealPlan& real, FileLayout layout) {
        Plan plan;
        plan.layout = layout;
        plan.standardCode = real.code;
        plan.levels = real.levels;
        const QString path = dir.filePath(QStringLiteral("real%1.vwy").arg(++n));
        ReadOutcome read = openDataFileByName(writeDataFileBytes(path, fileBytes(plan)));
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        ASSERT_TRUE(read.session);
        expectNumberingNotice(read.notice(), plan);
        {
            SCOPED_TRACE("as opened");
            expectTestOfPlan(*read.session, plan);
        }
        const QString saved = dir.filePath(QStringLiteral("real-saved%1.vwy").arg(n));
        ASSERT_EQ(saveTestAs(*read.session, saved), std::nullopt);
        ReadOutcome again = openDataFileByName(saved);
        ASSERT_EQ(again.outcome, OpenOutcome::Opened);
        ASSERT_TRUE(again.session);
        SCOPED_TRACE("saved and opened again");
        EXPECT_EQ(again.notice().toStdString(), ""); // the numbers are the program's own
        expectTestOfPlan(*again.session, plan);
    };
    for (const RealPlan& real : plans)
        for (const FileLayout layout : real.layouts) {
            SCOPED_TRACE(std::string(real.name) + ", " + layoutName(layout));
            walk(real, layout);
        }
}

} // namespace

TEST(HorizontalRealLevels, LevelsNumberedFromOneKeepThemWhateverTheLoadsAndTimesDo) {
    walkPlans(numberedPlans());
}

TEST(HorizontalRealLevels, CycleNumbersThatTellNothingGiveWayToTheLoadsAndTheOpenSaysSo) {
    walkPlans(unnumberedPlans());
}

TEST(HorizontalRealLevels, AnInstrumentsLevelStartsGiveItsLevelsAndTheirLoads) {
    walkPlans(instrumentPlans());
}

} // namespace horizontal_real_levels_tests
