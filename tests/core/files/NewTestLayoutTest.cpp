// The reading counts, data kind and header captions a new test takes from its kind and standard.
#include "core/files/NewTestLayout.h"

#include "core/files/NewTestForm.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Calls newTestLayout directly, without a form or a session, and checks what it derives from the
// kind, the standard code and the text of the plate area. Kind and code count together: code 5
// gives 7, 3 and 7 readings for a pile but 6, 3 and 6 for a plate, while code 104 gives 8, 4 and 8
// for both. Codes such as 9 and 90001 get 6, 3 and 6, and zero is a valid count.
TEST(NewTestLayout, CountsByKindAndStandard) {
    struct Case {
        FamilyId kind;
        int code, load, unload, final;
    };
    const Case cases[] = {
        {FamilyId::CompressionPile, 5, 7, 3, 7},
        {FamilyId::CompressionPile, 14, 5, 3, 36},
        {FamilyId::CompressionPile, 0, 12, 4, 4},
        {FamilyId::CompressionPile, 149, 12, 4, 4},
        {FamilyId::CompressionPile, 104, 8, 4, 8},
        {FamilyId::Plate, 104, 8, 4, 8},
        {FamilyId::Plate, 155, 12, 6, 5},
        {FamilyId::Plate, 5, 6, 3, 6},
        {FamilyId::Uplift, 287, 5, 3, 7},
        {FamilyId::SelfBalanced, 286, 7, 3, 7},
        {FamilyId::Anchor, 25, 3, 0, 0},
        {FamilyId::Anchor, 246, 0, 0, 0},
        {FamilyId::Anchor, 204, 2, 4, 2},
        {FamilyId::Horizontal, 62, 0, 0, 0},
        {FamilyId::Horizontal, 288, 4, 2, 3},
        {FamilyId::CompressionPile, 9, 6, 3, 6},
        {FamilyId::CompressionPile, 90001, 6, 3, 6},
        {FamilyId::Horizontal, 9, 6, 3, 6},
    };
    for (const Case& c : cases) {
        const NewTestLayout l = newTestLayout(c.kind, c.code, QStringLiteral("1.0"));
        EXPECT_EQ(l.loadReadings, c.load) << static_cast<int>(c.kind) << " " << c.code;
        EXPECT_EQ(l.unloadReadings, c.unload) << static_cast<int>(c.kind) << " " << c.code;
        EXPECT_EQ(l.finalReadings, c.final) << static_cast<int>(c.kind) << " " << c.code;
    }
}

TEST(NewTestLayout, HorizontalCyclesDataKindAndCaptions) {
    // A code no single-cycle row lists, the custom one included, is a multi-cycle test.
    const NewTestLayout cyclic = newTestLayout(FamilyId::Horizontal, 9, {});
    EXPECT_TRUE(cyclic.cyclicHorizontal);
    EXPECT_EQ(cyclic.dataKind, 4);
    EXPECT_EQ(cyclic.gaugeSpacing, u"500");
    // The spacing of the gauges is also built into the caption, so the two must change together.
    EXPECT_EQ(cyclic.captions[2], u"上下表距: 500");

    const NewTestLayout single = newTestLayout(FamilyId::Horizontal, 77, {});
    EXPECT_FALSE(single.cyclicHorizontal);
    EXPECT_EQ(single.dataKind, 0);
    // A single-cycle test has no gauge spacing to show, so the same place holds the serial number.
    EXPECT_EQ(single.captions[2], u"流水号: ");
    EXPECT_EQ(single.captions[4], u"桩 径(mm): ");

    EXPECT_EQ(newTestLayout(FamilyId::SelfBalanced, 15, {}).dataKind, 2);
    const NewTestLayout anchor = newTestLayout(FamilyId::Anchor, 20, {});
    EXPECT_EQ(anchor.captions[1], u"试验日期: ");
    EXPECT_EQ(anchor.captions[5], u"锚固段长度: ");

    // The plate area is shown as typed, only trimmed.
    EXPECT_EQ(newTestLayout(FamilyId::Plate, 2, QStringLiteral(" 1.0 ")).captions[5],
              QStringLiteral("压板面积(\u33A1): 1.0"));
    // An area of blanks leaves the caption without a number; no default such as 1.0 is filled in
    // here.
    EXPECT_EQ(newTestLayout(FamilyId::Plate, 2, QStringLiteral("  ")).captions[5],
              QStringLiteral("压板面积(\u33A1): "));
}

} // namespace
