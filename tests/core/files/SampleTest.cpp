// The sample test shipped with the program opens and computes as described.
#include "core/files/OpenFile.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

using namespace vrt;

TEST(SampleTest, TheShippedSlowMaintainedLoadTestOpens) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    auto read =
        openRecordFile(QStringLiteral(VRT_FIXTURES "/../../samples/slow-maintained-load.vrt"),
                       previous, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    const Session& s = *read.session;
    EXPECT_EQ(s.test.StandardCode, 5);
    EXPECT_EQ(s.derived.LevelCount(), 14);
    EXPECT_EQ(s.derived.MaxLoad, 4000);
    EXPECT_FLOAT_EQ(s.derived.MaxDisplacement, 13.08f);
    EXPECT_FLOAT_EQ(s.derived.ResidualDisplacement, 8.37f);
    EXPECT_EQ(s.test.RecordLayout, Layout::Vrt); // force sensor: no oil-pressure column
}
