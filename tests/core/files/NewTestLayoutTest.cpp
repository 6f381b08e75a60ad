// The reading counts, data kind and header captions a new test takes from its kind and standard.
#include "core/files/NewTestLayout.h"

#include "core/files/NewTestForm.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

TEST(NewTestLayout, CountsByKindAndStandard) {
    struct Case {
        int kind, code, load, unload, final;
    };
    const Case cases[] = {
        {NewTestKind::Pile, 5, 7, 3, 7},         {NewTestKind::Pile, 14, 5, 3, 36},
        {NewTestKind::Pile, 0, 12, 4, 4},        {NewTestKind::Pile, 149, 12, 4, 4},
        {NewTestKind::Pile, 104, 8, 4, 8},       {NewTestKind::Plate, 104, 8, 4, 8},
        {NewTestKind::Plate, 155, 12, 6, 5},     {NewTestKind::Plate, 5, 6, 3, 6},
        {NewTestKind::Uplift, 287, 5, 3, 7},     {NewTestKind::SelfBalanced, 286, 7, 3, 7},
        {NewTestKind::Anchor, 25, 3, 0, 0},      {NewTestKind::Anchor, 246, 0, 0, 0},
        {NewTestKind::Anchor, 204, 2, 4, 2},     {NewTestKind::Horizontal, 62, 0, 0, 0},
        {NewTestKind::Horizontal, 288, 4, 2, 3}, {NewTestKind::Pile, 9, 6, 3, 6},
        {NewTestKind::Pile, 90001, 6, 3, 6},     {NewTestKind::Horizontal, 9, 6, 3, 6},
    };
    for (const Case& c : cases) {
        const NewTestLayout l = newTestLayout(c.kind, c.code, QStringLiteral("1.0"));
        EXPECT_EQ(l.loadReadings, c.load) << c.kind << " " << c.code;
        EXPECT_EQ(l.unloadReadings, c.unload) << c.kind << " " << c.code;
        EXPECT_EQ(l.finalReadings, c.final) << c.kind << " " << c.code;
    }
}

TEST(NewTestLayout, HorizontalCyclesDataKindAndCaptions) {
    // A code no single-cycle row lists, the custom one included, is a multi-cycle test.
    const NewTestLayout cyclic = newTestLayout(NewTestKind::Horizontal, 9, {});
    EXPECT_TRUE(cyclic.cyclicHorizontal);
    EXPECT_EQ(cyclic.dataKind, 4);
    EXPECT_EQ(cyclic.gaugeSpacing, u"500");
    EXPECT_EQ(cyclic.captions[2], u"上下表距: 500");

    const NewTestLayout single = newTestLayout(NewTestKind::Horizontal, 77, {});
    EXPECT_FALSE(single.cyclicHorizontal);
    EXPECT_EQ(single.dataKind, 0);
    EXPECT_EQ(single.captions[2], u"流水号: ");
    EXPECT_EQ(single.captions[4], u"桩 径(mm): ");

    EXPECT_EQ(newTestLayout(NewTestKind::SelfBalanced, 15, {}).dataKind, 2);
    const NewTestLayout anchor = newTestLayout(NewTestKind::Anchor, 20, {});
    EXPECT_EQ(anchor.captions[1], u"试验日期:");
    EXPECT_EQ(anchor.captions[5], u"锚固段长度:");

    // The plate area is shown as typed, only trimmed.
    EXPECT_EQ(newTestLayout(NewTestKind::Plate, 2, QStringLiteral(" 1.0 ")).captions[5],
              QStringLiteral("压板面积(\u33A1): 1.0"));
    EXPECT_EQ(newTestLayout(NewTestKind::Plate, 2, QStringLiteral("  ")).captions[5],
              QStringLiteral("压板面积(\u33A1): "));
}

} // namespace
