// The channel dialog without its window: what it loads by test kind and layout, and that only a
// changed choice is written and recomputed, as one undo step.
#include "core/files/ChannelChoice.h"

#include "core/model/Header.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Builds a session with a file path, since applyChannelChoice does nothing without one, and with
// gauges 1# to 5#, 11# and 12# in use. With 11# and 12# on, a test kind that forces them off makes
// a visible difference.
Session channelSession(int kind = DataKindCode::Ordinary, int layout = Layout::Vrt) {
    Session s;
    s.CurrentFilePath = QStringLiteral("/tmp/t.vrt");
    s.test.DataKind = kind;
    s.test.RecordLayout = layout;
    s.test.ChannelEnabled = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1};
    storeChannelFlags(s);
    return s;
}

// Item 35 A is read as a number, so " 1" and "1.0" both check the box while "2" and "abc" do not.
// Whether the box can be edited depends here on the layout, not on the text: in Vhn and Vmk it is
// locked and unchecked although the item holds 1.
TEST(ChannelChoice, TheWireBoxLoadsCheckedOnlyForTheNumberOneOfAVrtTest) {
    struct Case {
        int layout;
        const char16_t* item;
        bool checked, editable;
    };
    const Case cases[] = {
        {Layout::Vrt, u" 1", true, true},  {Layout::VrtOil, u"1.0", true, true},
        {Layout::Vrt, u"", false, true},   {Layout::Vrt, u"abc", false, true},
        {Layout::Vrt, u"2", false, true},  {Layout::Vhn, u"1", false, false},
        {Layout::Vmk, u"1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.item).toStdString());
        Session s = channelSession(DataKindCode::Ordinary, c.layout);
        setHeaderText(s.test.RecordTable, 35, Field::A, c.item);
        const ChannelForm form = loadChannelChoice(s);
        EXPECT_EQ(form.choice.wire, c.checked);
        EXPECT_EQ(form.wireEditable, c.editable);
    }
}

TEST(ChannelChoice, TestKindsForceTheirGaugesOffAndTheEightChannelLayoutKeepsThem) {
    struct Case {
        int kind;
        bool raw8;
        // Index of the first gauge that cannot be edited; 12 means that none is locked.
        int firstLocked;
        bool lockedOn; // 11# and 12# keep their use
    };
    const Case cases[] = {
        {DataKindCode::Ordinary, false, 12, true},
        {DataKindCode::Ordinary, true, 8, true},
        {DataKindCode::SelfBalanced, false, 8, false},
        {DataKindCode::Horizontal, false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.raw8);
        Session s = channelSession(c.kind);
        s.test.RawLayout8 = c.raw8;
        const ChannelForm form = loadChannelChoice(s);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(form.gaugeEditable[std::size_t(k)], k < c.firstLocked);
        // Index 10 is 11#, which the stored flags have on, so false means that loading turned it
        // off. Locked does not imply off: the eight channel layout locks this gauge and keeps its
        // use.
        EXPECT_EQ(form.choice.gauges[10], c.lockedOn);
        EXPECT_EQ(form.wireEditable, c.kind == DataKindCode::Ordinary);
    }
}

TEST(ChannelChoice, AnUnchangedChoiceChangesNothing) {
    Session s = channelSession();
    // "1.0" already means that the wire is on, so an unchanged choice must not rewrite it as "1";
    // the table comparison below would catch that.
    setHeaderText(s.test.RecordTable, 35, Field::A, u"1.0");
    s.test.StrokeColumnOn = true;
    const RowTable before = s.test.RecordTable;
    EXPECT_EQ(applyChannelChoice(s, loadChannelChoice(s).choice), CommandResult{});
    EXPECT_TRUE(s.test.RecordTable == before);
    EXPECT_FALSE(s.DataModified);

    // This choice does differ from the stored one, but without a file path it is dropped and 1#
    // stays on.
    Session none = channelSession();
    none.CurrentFilePath.clear();
    ChannelChoice off = loadChannelChoice(none).choice;
    off.gauges[0] = false;
    EXPECT_EQ(applyChannelChoice(none, off), CommandResult{});
    EXPECT_EQ(none.test.ChannelEnabled[0], 1);
}

TEST(ChannelChoice, AChangedChoiceIsWrittenAndRecomputedAsOneStep) {
    Session s = channelSession();
    ChannelChoice c = loadChannelChoice(s).choice;
    c.gauges.fill(false); // no gauge at all is taken as it is
    c.gauges[5] = true;
    c.wire = true;
    const CommandResult result = applyChannelChoice(s, c);
    EXPECT_EQ(result.change, Change::Test);
    EXPECT_EQ(result.undo, UndoStep::Push);
    EXPECT_TRUE(result.refresh.testFlag(Refresh::Table));
    EXPECT_TRUE(result.refresh.testFlag(Refresh::Curve));
    EXPECT_TRUE(s.DataModified);
    const RowTable& t = s.test.RecordTable;
    EXPECT_EQ(headerText(t, 31, Field::A), u"0");
    EXPECT_EQ(headerText(t, 22, Field::B), u"1"); // 6#
    EXPECT_EQ(headerText(t, 28, Field::B), u"0"); // 12#
    EXPECT_EQ(headerText(t, 35, Field::A), u"1");
    EXPECT_EQ(s.test.ChannelEnabled, (std::array<int, 12>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(s.test.StrokeColumnOn);
    EXPECT_TRUE(s.test.InitialStrokeMissing); // 37 A holds no initial stroke

    // With an initial stroke the column shows the actual stroke; turning the wire off keeps that.
    setHeaderText(s.test.RecordTable, 35, Field::A, u"0");
    setHeaderText(s.test.RecordTable, 37, Field::A, u"12.5");
    s.test.StrokeColumnOn = false;
    c.wire = true;
    applyChannelChoice(s, c);
    EXPECT_FALSE(s.test.InitialStrokeMissing);
    c.wire = false;
    applyChannelChoice(s, c);
    EXPECT_FALSE(s.test.StrokeColumnOn);
    EXPECT_FALSE(s.test.InitialStrokeMissing);
    EXPECT_EQ(headerText(s.test.RecordTable, 35, Field::A), u"0");
}

// Applying enforces the locks itself and does not rely on the form: 8# and the wire are passed as
// on and both end up off. There is a change to write because 5#, 11#, 12# and the wire were stored
// as on.
TEST(ChannelChoice, AHorizontalTestWritesItsForcedGaugesOff) {
    Session s = channelSession(DataKindCode::Horizontal);
    setHeaderText(s.test.RecordTable, 35, Field::A, u"1");
    s.test.StrokeColumnOn = true;
    ChannelChoice c = loadChannelChoice(s).choice;
    c.gauges[7] = true; // a caller that passes a locked gauge
    c.wire = true;
    EXPECT_EQ(applyChannelChoice(s, c).change, Change::Test);
    for (int k = 4; k < 12; ++k) EXPECT_EQ(s.test.ChannelEnabled[std::size_t(k)], 0);
    EXPECT_EQ(headerText(s.test.RecordTable, 35, Field::A), u"0");
    EXPECT_FALSE(s.test.StrokeColumnOn);
}

} // namespace
