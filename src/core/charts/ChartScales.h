// The zoom of the on-screen chart and its two scale bars: the displacement bar sets the
// displacement axis step, the load bar the load axis step; a bar change fixes the test's axes
// by hand and marks it modified, so the steps are saved with it.
#pragma once

#include "core/app/CommandResult.h"

namespace vrt {

struct Session;
struct SessionParts;

inline constexpr float MinChartZoom = 0.25f;
inline constexpr float MaxChartZoom = 6.0f;
inline constexpr float ChartZoomStep = 0.25f;

// The zoom commands ("放大", "缩小", "合适页面"): nothing without an open test; otherwise the
// factor moves by a quarter within 0.25 to 6, or back to 1, and the curve is shown afresh.
CommandResult chartZoomIn(const SessionParts& s, float& zoom);
CommandResult chartZoomOut(const SessionParts& s, float& zoom);
CommandResult chartZoomReset(const SessionParts& s, float& zoom);

// The bars as the window shows them: their ranges, where they stand, the load bar's arrow step,
// and whether the program has placed them on the open test's steps yet (the first change after
// a file was read places a bar, so that it starts from the test's own step).
struct ScaleBars {
    static constexpr int DisplacementMin = 1;
    static constexpr int DisplacementMax = 600;
    static constexpr int LoadMin = 1;
    static constexpr int LoadMax = 10000;

    int displacementPosition = 1;
    int loadPosition = 10;
    int loadArrowStep = 1;
    bool displacementPlaced = false;
    bool loadPlaced = false;
};

// The bars when a test has just been opened, imported or created: placed anew by the first
// change (the vertical charts), or where the family's own scales put them.
void placeBarsForNewTest(const SessionParts& s, ScaleBars& bars);

// The displacement bar moved to `position`: the step becomes position / 10 + 0.1 mm (0.2 to
// 60.1), except at the first change after a file was read, which places the bar at the test's
// step (clamped to the bar) and keeps that step. Nothing without an open test.
CommandResult displacementBarChanged(Session& s, ScaleBars& bars, int position);

// The load bar moved to `position`: on the Q-s chart of an ordinary test (the self-balanced
// test's on any chart) the load step becomes the position, the first change after a file was
// read placing the bar at the automatic step (the maximum load over 5, over 4 for self-balanced
// tests); the arrow step follows the step's decade. Standards 20 and 21 keep their load step.
// Nothing without an open test. A family whose charts have scales of their own (horizontal
// tests) takes both bars' moves itself (FamilyScaleControls).
CommandResult loadBarChanged(Session& s, ScaleBars& bars, int position);

} // namespace vrt
