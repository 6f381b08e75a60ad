// The test families: which kind of test an open test is, one name for every place that asks.
#pragma once

namespace vrt {

// In the order of the standard dialog's options, which lists the standards by family.
enum class FamilyId {
    CompressionPile = 0,
    Plate = 1,
    Anchor = 2, // with its variants: basic, single-cycle, creep and fatigue tests
    Horizontal = 3,
    Uplift = 4,
    SelfBalanced = 5
};
inline constexpr int FamilyCount = 6;

// The layouts of a test's header items on the screen and in the project-information dialog.
enum class HeaderLayout { Horizontal, Anchor, Pile, Plate };

} // namespace vrt
