// The displacement correction of the tests whose records are their own (horizontal tests in each
// of their file layouts, self-balanced tests in each of their table layouts), through the command
// runner on real files: the rows each scope reaches, the values and their rounding, one undo step
// that gives the test back, and derived results that follow the corrected readings.
#include "core/app/CommandRegistry.h"
#include "core/app/CommandRunner.h"
#include "core/app/CoreCommands.h"
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "core/family/Family.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/DisplacementCorrection.h"
#include "core/tables/TableViews.h"
#include "core/tables/UndoHistory.h"
#include "support/GridTexts.h"
#include "support/OpenedFixture.h"
#include "support/RecordDesk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace family_correction_tests {

namespace {

constexpr int FirstGridRow = 2;

using ringrun::shownTable;

// An opened fixture on its record table, corrected through the window's runner.
struct CorrectionDesk : ringrun::RecordDesk {
    using RecordDesk::RecordDesk;
    CommandResult correct(int gridRow, int col, const DisplacementCorrection& c) {
        return run([&, gridRow, col](Session& session, Asker&) {
            GridModel grid = shownTable(session, 1);
            grid.setCurrent(gridRow, col);
            return correctDisplacements(session, grid, col, c);
        });
    }
};

// A cell of two decimals in hundredths; none for "--" and empty cells.
std::optional<long long> hundredths(const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return std::llround(v * 100);
}

QString fromHundredths(long long h) {
    const QString sign = h < 0 ? u"-"_s : QString();
    h = std::llabs(h);
    return sign + QString::number(h / 100) + u'.' +
           QString::number(h % 100).rightJustified(2, u'0');
}

struct ScopeCase {
    CorrectionScope scope;
    bool multiply;
    double value; // 0.1 added (10 hundredths) or a factor of 2 or -1
};

const ScopeCase ScopeCases[] = {
    {CorrectionScope::Following, false, 0.1}, {CorrectionScope::Preceding, true, 2},
    {CorrectionScope::Whole, true, -1},       {CorrectionScope::Level, false, 0.1},
    {CorrectionScope::Following, true, 2},    {CorrectionScope::Level, true, -1},
};

// The grid rows a scope reaches from `current`; `levelStart(row)` says whether a row begins a
// level and `levelEnd(row)` whether one ends on it.
std::vector<bool> reached(CorrectionScope scope, int current, int rows,
                          const std::function<bool(int)>& levelStart,
                          const std::function<bool(int)>& levelEnd) {
    std::vector<bool> in(std::size_t(rows), false);
    for (int r = FirstGridRow; r < rows; ++r) {
        switch (scope) {
        case CorrectionScope::Following:
            in[std::size_t(r)] = r >= current;
            break;
        case CorrectionScope::Preceding:
            in[std::size_t(r)] = r <= current;
            break;
        case CorrectionScope::Whole:
            in[std::size_t(r)] = true;
            break;
        default:
            break;
        }
    }
    if (scope == CorrectionScope::Level) {
        in[std::size_t(current)] = true;
        for (int r = current + 1; r < rows && !levelStart(r); ++r) in[std::size_t(r)] = true;
        if (!levelStart(current))
            for (int r = current - 1; r >= FirstGridRow && !levelEnd(r); --r) {
                in[std::size_t(r)] = true;
                if (levelStart(r)) break;
            }
    }
    return in;
}

// Runs every scope case on `file` at grid row `current` in column `col` and checks the cells of
// the record table afterwards: the reached numeric cells of the column corrected exactly, every
// other cell as it was but those of `following` (means of the corrected gauge); one undo step;
// derived results those of a fresh recompute.
void checkScopes(const char* file, int current, int col, const std::vector<int>& following,
                 const std::function<bool(const GridModel&, int)>& levelStart,
                 const std::function<bool(const GridModel&, int)>& levelEnd) {
    for (const ScopeCase& c : ScopeCases) {
        SCOPED_TRACE(testing::Message() << file << " scope " << int(c.scope) << " multiply "
                                        << c.multiply << " by " << c.value);
        CorrectionDesk d(file);
        ASSERT_TRUE(d.s);
        const QByteArray before = d.bytes();
        const GridModel shown = shownTable(*d.s, 1);
        ASSERT_LT(current, shown.rows());
        const std::vector<bool> in = reached(
            c.scope, current, shown.rows(), [&](int r) { return levelStart(shown, r); },
            [&](int r) { return levelEnd(shown, r); });

        const CommandResult out = d.correct(current, col, {c.multiply, c.value, c.scope});
        ASSERT_EQ(out.change, Change::Test) << out.message.text.toStdString();
        EXPECT_TRUE(d.s->DataModified);
        const GridModel after = shownTable(*d.s, 1);
        ASSERT_EQ(after.rows(), shown.rows());
        int changed = 0;
        for (int r = FirstGridRow; r < shown.rows(); ++r)
            for (int k = 0; k < shown.cols(); ++k) {
                const QString old = shown.text(r, k);
                const std::optional<long long> h = hundredths(old);
                if (std::find(following.begin(), following.end(), k) != following.end()) continue;
                if (k != col || !in[std::size_t(r)] || !h) {
                    EXPECT_EQ(after.text(r, k), old) << "row " << r << " col " << k;
                    continue;
                }
                const long long expected =
                    c.multiply ? *h * std::llround(c.value) : *h + std::llround(c.value * 100);
                EXPECT_EQ(after.text(r, k), fromHundredths(expected)) << "row " << r;
                ++changed;
            }
        EXPECT_GT(changed, 0);

        // The derived results are those the corrected test computes.
        Session fresh = d.s->duplicate();
        recompute(fresh);
        for (int view : {1, 3})
            EXPECT_EQ(gridTexts(shownTable(*d.s, view)), gridTexts(shownTable(fresh, view)));

        const QByteArray corrected = d.bytes();
        ASSERT_NE(corrected, before);
        d.runner->run(u"miEUndo"_s);
        EXPECT_EQ(d.bytes(), before);
        EXPECT_EQ(gridTexts(shownTable(*d.s, 1)), gridTexts(shown));
        d.runner->run(u"miERedo"_s);
        EXPECT_EQ(d.bytes(), corrected);
    }
}

bool cycleIs(const GridModel& grid, int row, int col, const char* cycle) {
    return grid.text(row, col) == QLatin1String(cycle);
}

} // namespace

TEST(HorizontalFileCorrection, EachScopeCorrectsItsRowsInEveryFileLayout) {
    // The cycle number stands in column 3 and the gauges from column 4, one column further right
    // with an oil-pressure column; a level runs from cycle 1 to cycle 5.
    for (const char* file : {"horizontal-rows.vwy", "horizontal-old-rows.vwy",
                             "horizontal-pairs.vwy", "horizontal-old-pairs.vwy"}) {
        const auto probe = openFixture(file);
        ASSERT_TRUE(probe);
        const int cycle = probe->test.RecordLayout == Layout::VrtOil ? 4 : 3;
        const GridModel grid = shownTable(*probe, 1);
        // The third row of the second level, and the first gauge column holding readings.
        int current = FirstGridRow;
        while (current < grid.rows() && !cycleIs(grid, current, cycle, "1")) ++current;
        current += 1;
        while (current < grid.rows() && !cycleIs(grid, current, cycle, "1")) ++current;
        current += 2;
        int col = cycle + 1;
        while (col < grid.cols() && !hundredths(grid.text(current, col))) ++col;
        ASSERT_LT(col, grid.cols()) << file;
        checkScopes(
            file, current, col, {},
            [cycle](const GridModel& g, int r) { return cycleIs(g, r, cycle, "1"); },
            [cycle](const GridModel& g, int r) { return cycleIs(g, r, cycle, "5"); });
    }
}

TEST(SelfBalancedFileCorrection, EachScopeCorrectsItsRowsInEveryTableLayout) {
    for (const char* file :
         {"selfbalanced-311.zph", "selfbalanced-oil.zph", "selfbalanced-code61.zph"}) {
        const auto probe = openFixture(file);
        ASSERT_TRUE(probe);
        const SelfBalancedColumns& cols = selfBalancedColumns(probe->test);
        const int time = cols.time;
        // A reading in the middle of the 1600 kN level, on the last gauge of the downward group
        // of every layout (gauge 2#) and on gauge 5#.
        for (const int col : {cols.gauges[1], cols.gauges[4]}) {
            const auto start = [time](const GridModel& g, int r) {
                return g.text(r, time) == u"--:--"_s;
            };
            checkScopes(file, FirstGridRow + 6, col, {cols.downward, cols.upward}, start,
                        [](const GridModel&, int) { return false; });
        }
    }
}

// The value is a single, as the dialog's box gives it; a horizontal result is rounded to the
// standard's precision with a half going to the even digit, a self-balanced one formatted with
// two decimals from the cell's number and that single.
TEST(FamilyCorrectionValues, ResultsAreRoundedAsEachFamilyRoundsThem) {
    struct Case {
        const char* file;
        int gridRow, col;
        const char* typed; // the cell before the correction
        double value;
        const char* shown; // after
    } cases[] = {
        // Horizontal: the single sum 1.2250000 lies on the half and goes to the even digit.
        {"horizontal-rows.vwy", 3, 5, "1.21", 0.015, "1.22"},
        {"horizontal-rows.vwy", 3, 5, "1.23", 0.005, "1.24"},
        // Self-balanced: 1.21 + 0.015f is 1.2249999996..., which shows as 1.22.
        {"selfbalanced-311.zph", 3, 4, "1.21", 0.015, "1.22"},
        {"selfbalanced-311.zph", 3, 4, "1.22", 0.0051, "1.23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.typed << " + " << c.value);
        CorrectionDesk d(c.file);
        ASSERT_TRUE(d.s);
        const QString typed = QString::fromLatin1(c.typed);
        const CommandResult out = d.run([&](Session& s, Asker&) {
            GridModel grid = shownTable(s, 1);
            grid.setCurrent(c.gridRow, c.col);
            grid.setEditedText(c.gridRow, c.col, typed);
            return correctDisplacements(s, grid, c.col, {false, c.value, CorrectionScope::Level});
        });
        ASSERT_EQ(out.change, Change::Test) << out.message.text.toStdString();
        EXPECT_EQ(shownTable(*d.s, 1).text(c.gridRow, c.col), QString::fromLatin1(c.shown));
    }
}

} // namespace family_correction_tests
