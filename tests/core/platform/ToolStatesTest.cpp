// Menu and toolbar tool states by band and key.
#include "core/platform/ToolStates.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Exercises the store of menu and toolbar tool states through its setters and getters alone. A
// setter changes one property of the entry for its band and key, making the entry if there is
// none, and the getters read back either that entry or the defaults: visible, enabled, unchecked,
// no texts. Each test starts from a fresh store, so the sizes of all() count only its own entries.
TEST(ToolStates, TheSameKeyOnTwoBandsIsTwoTools) {
    ToolStates tools;
    tools.setCaption("mnuCurve", "miCap", "A");
    tools.setChecked("mnuCurve", "miCap", true);
    tools.setVisible("barStandard", "miCap", false);

    EXPECT_EQ(tools.caption("mnuCurve", "miCap"), "A");
    EXPECT_TRUE(tools.checked("mnuCurve", "miCap"));
    EXPECT_TRUE(tools.visible("mnuCurve", "miCap"));

    EXPECT_EQ(tools.caption("barStandard", "miCap"), "");
    EXPECT_FALSE(tools.checked("barStandard", "miCap"));
    EXPECT_FALSE(tools.visible("barStandard", "miCap"));
    // Three setter calls leave two entries, as the first two share a band and key.
    EXPECT_EQ(tools.all().size(), 2u);
}

TEST(ToolStates, EachPropertyIsKeptOnItsOwnAndAnUnsetToolReadsAsDefault) {
    ToolStates tools;
    EXPECT_FALSE(tools.contains("mnuEdit", "miEUndo"));
    EXPECT_EQ(tools.state("mnuEdit", "miEUndo"), ToolState{});
    EXPECT_TRUE(tools.visible("mnuEdit", "miEUndo"));
    EXPECT_TRUE(tools.enabled("mnuEdit", "miEUndo"));

    tools.setEnabled("mnuEdit", "miEUndo", false);
    tools.setTooltip("mnuEdit", "miEUndo", QStringLiteral("撤销"));
    tools.setCaption("mnuEdit", "miEUndo", "Undo");
    tools.setCaption("mnuEdit", "miEUndo", "Undo again");

    const ToolState& st = tools.state("mnuEdit", "miEUndo");
    EXPECT_TRUE(tools.contains("mnuEdit", "miEUndo"));
    EXPECT_TRUE(st.visible);
    EXPECT_FALSE(st.enabled);
    EXPECT_FALSE(st.checked);
    EXPECT_EQ(st.caption, "Undo again");
    EXPECT_EQ(st.tooltip, QStringLiteral("撤销"));
    // Lookups of unset tools must not create them.
    EXPECT_FALSE(tools.contains("mnuEdit", "miERedo"));
    EXPECT_EQ(tools.all().size(), 1u);
}

} // namespace
