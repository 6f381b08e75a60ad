// The average cells the editing commands of an ordinary test write take the settlement's mean:
// readings whose mean is an exact decimal half give the even digit, as the record table shows it
// again from the test.
#include "RecordTestFixture.h"
#include "support/AgreeingAsker.h"
#include "support/QtPrinters.h"
#include "support/ScriptedRandom.h"

#include "core/platform/Asker.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/InsertLevel.h"
#include "core/tables/InsertRow.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableColumns.h"

#include <gtest/gtest.h>


using namespace vrt;
using vrt::testsupport::ConstantUniform;

namespace average_halves_tests {

namespace {

constexpr int G = 2; // grid row of table row 0

struct Half {
    float a, b;         // gauges 1# and 2#
    const char* mean;   // of a and b, as the record table shows it
    const char* before; // gauges 1# and 2# of the level's last reading, a new level's base
};

const Half Halves[] = {
    {9.45f, 9.68f, "9.56", "9.44"}, {0.70f, 1.19f, "0.94", "0.69"}, {8.05f, 8.08f, "8.06", "8.04"},
    {8.42f, 8.45f, "8.44", "8.41"}, // the singles' mean lies just below the half: up to 4
    {1.01f, 1.02f, "1.02", "1.00"},
};

// One level of two readings, gauges 1# and 2# in use; the second reading holds a and b.
recordtests::RecordTest halfTest(const Half& h, float gaugeOneBefore, float gaugeTwoBefore) {
    recordtests::RecordTest t({{"--:--", 100, {}},
                               {"09:00", 100, {gaugeOneBefore, gaugeTwoBefore, 0, 0}},
                               {"09:15", 100, {h.a, h.b, 0, 0}}});
    t.s->test.ChannelEnabled = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    t.s->test.LoadStep = 100;
    t.recompute();
    t.show();
    return t;
}

// Yes to the question whether to insert a level.
class YesAsker : public ScriptedAsker {
public:
    Answer ask(const QString&, const QString&, Buttons, Answer, Icon) override {
        return Answer::Yes;
    }
};

// The average cell of grid row `row` as the table shows it from the test.
QString shownAverage(recordtests::RecordTest& t, int row) {
    t.recompute();
    t.show();
    return t.grid.text(row, recordtable::recordColumnsOf(*t.s).average());
}

} // namespace

TEST(AverageHalves, EveryEditingCommandWritesTheAverageTheTableShows) {
    for (const Half& h : Halves) {
        SCOPED_TRACE(h.mean);
        const QString mean = QString::fromLatin1(h.mean);
        const auto cols = recordtable::recordColumnsOf(*halfTest(h, 0, 0).s);

        // Gauge 1# typed.
        recordtests::RecordTest typed = halfTest(h, 0, 0);
        typed.grid.setEditedText(G + 2, cols.gauge(1), QString::number(double(h.a), 'f', 2));
        afterCellEdit(*typed.s, typed.grid, G + 2, cols.gauge(1), agreeingAsker());
        EXPECT_EQ(typed.grid.text(G + 2, cols.average()), mean) << "typed";
        EXPECT_EQ(shownAverage(typed, G + 2), mean) << "typed, shown again";

        // A level start that becomes a reading again shows the readings the test holds.
        recordtests::RecordTest back = halfTest(h, 0, 0);
        back.s->test.RecordTable[2].Time.setAscii(LevelStartMark);
        back.show();
        back.grid.setEditedText(G + 2, cols.time(), u"09:15");
        afterCellEdit(*back.s, back.grid, G + 2, cols.time(), agreeingAsker());
        EXPECT_EQ(back.grid.text(G + 2, cols.average()), mean) << "level start back";

        // A row inserted after the reading shows the reading's average until the table is
        // shown again.
        recordtests::RecordTest inserted = halfTest(h, 0, 0);
        inserted.grid.setCurrent(G + 2, 1);
        ConstantUniform zero(0);
        insertRowCommand(*inserted.s, inserted.grid, zero);
        EXPECT_EQ(inserted.grid.text(G + 3, cols.average()), mean) << "inserted row";

        // A level after the last one: its readings step up from the last reading's by 0.01.
        recordtests::RecordTest level =
            halfTest(h, float(*toNumber(QString::fromLatin1(h.before))),
                     float(*toNumber(QString::fromLatin1(h.before))) + (h.b - h.a));
        level.grid.setCurrent(G + 2, 1);
        YesAsker yes;
        ConstantUniform step(0.3);
        insertLevelCommand(*level.s, level.grid, yes, step);
        ASSERT_GT(level.grid.rows(), G + 4);
        EXPECT_EQ(level.grid.text(G + 4, cols.gauge(1)), QString::number(double(h.a), 'f', 2));
        EXPECT_EQ(level.grid.text(G + 4, cols.average()), mean) << "new level";
    }
}

} // namespace average_halves_tests
