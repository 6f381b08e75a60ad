// The captions of the per-gauge curve tools of three-gauge anchor tests.
#pragma once

namespace vrt {

struct SessionParts;
class ToolStates;

// Names the curve tool of the current curve set (1 to 3) after the gauge it shows.
void UpdateGaugeCurveMenu(const SessionParts& s, ToolStates& tools);

} // namespace vrt
