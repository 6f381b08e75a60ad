// A family's curves: which of the shared curve commands apply to it and which charts of its own
// take their places on screen and in the report.
#pragma once

namespace vrt {

struct FamilyCurves {
    // The Q-s, s-lgQ and s-lgt commands and their scales, marks and options apply (a family with
    // curves of its own, such as the horizontal one, has none of them).
    bool verticalCurves = true;
    // Why this version cannot draw its curves yet; null: it draws them.
    const char16_t* curvesLater = nullptr;
    // Its tests draw the uplift charts in the places of the vertical ones.
    bool upliftCharts = false;
    // Its tests draw the anchor charts (P-s, elastic-plastic) in the places of the vertical ones.
    bool anchorCharts = false;
    // The report charts of its own in the Q-s, s-lgQ and s-lgt places; null: the shared choice.
    const char16_t* reportQsChart = nullptr;
    const char16_t* reportSlgqChart = nullptr;
    const char16_t* reportSlgtChart = nullptr;
};

} // namespace vrt
