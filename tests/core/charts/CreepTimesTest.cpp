// The T1/T2 times dialog's logic on a real test: one row per creep level numbered as the creep
// rates number them, times set for one level or all, T1 before T2 required, and OK writing the
// header rows that the creep rates then read.
#include "core/charts/CreepTimes.h"
#include "core/model/RecordTable.h"
#include "core/model/TimeCurves.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

std::unique_ptr<Session> creepTimesTest() {
    auto s = openFixture("slow-test.vrt");
    if (s) CalcCreepRates(*s);
    return s;
}

TEST(CreepTimes, EachCreepLevelIsARowAndOkWritesItsHeaderRow) {
    auto s = creepTimesTest();
    ASSERT_TRUE(s);
    ASSERT_GE(s->derived.CreepLevelIndex, 2);
    CreepTimesForm dialog(*s);
    ASSERT_EQ(int(dialog.levels().size()), s->derived.CreepLevelIndex);
    EXPECT_EQ(dialog.levels()[0].t1, u"1"_qs);
    EXPECT_EQ(dialog.levels()[0].t2, QString());
    for (const CreepRow& r : s->derived.CreepTable)
        EXPECT_EQ(dialog.levels()[std::size_t(r.Level)].load, r.Load) << "the level's own load";

    dialog.setT2(0, QStringLiteral(" 30 "), true); // every level
    dialog.setT1(1, QStringLiteral("5"), false);   // the second level only
    dialog.setCutoff(QStringLiteral("0.5"));
    ASSERT_EQ(dialog.refusal(), QString());
    const CommandResult out = dialog.accept(*s);
    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_TRUE(s->DataModified);
    EXPECT_EQ(headerText(s->test.RecordTable, 73, Field::B), u"30"_qs);
    EXPECT_EQ(headerText(s->test.RecordTable, 74, Field::A), u"5"_qs);
    EXPECT_EQ(headerText(s->test.RecordTable, 73, Field::A), u"1"_qs);
    EXPECT_EQ(s->derived.AlphaCutoff, 0.5);
    // The creep rates read the new times: level 1 starts its ratio at 5 minutes.
    CalcCreepRates(*s);
    for (const CreepRow& r : s->derived.CreepTable)
        if (r.Level == 1) {
            EXPECT_EQ(r.T1, 5.0);
        }
    EXPECT_EQ(CreepTimesForm(*s).cutoff(), u"0.5"_qs);

    CreepTimesForm defaults(*s);
    defaults.restoreDefaults();
    defaults.setCutoff(QString());
    defaults.accept(*s);
    EXPECT_EQ(headerText(s->test.RecordTable, 73, Field::B), QString());
    EXPECT_EQ(s->derived.AlphaCutoff, 1000.0);
    EXPECT_EQ(CreepTimesForm(*s).cutoff(), QString());
}

TEST(CreepTimes, TimesThatCannotBeUsedAreRefused) {
    auto s = creepTimesTest();
    ASSERT_TRUE(s);
    struct Case {
        const char* t1;
        const char* t2;
        bool refused;
    } cases[] = {{"1", "", false},   {"10", "60", false}, {"60", "60", true},
                 {"90", "60", true}, {"abc", "", true},   {"1", "-5", true}};
    for (const Case& c : cases) {
        CreepTimesForm dialog(*s);
        dialog.setT1(0, QString::fromLatin1(c.t1), false);
        dialog.setT2(0, QString::fromLatin1(c.t2), false);
        EXPECT_EQ(!dialog.refusal().isEmpty(), c.refused) << c.t1 << " " << c.t2;
    }
}

} // namespace
