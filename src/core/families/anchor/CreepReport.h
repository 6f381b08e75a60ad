// The report's charts of anchor creep and fatigue tests: the s-lgt chart with creep
// coefficients, Δs-lgt (the cycle chart for the fatigue standards), α-P, the creep s-lgt
// charts in either orientation and the fatigue cycle chart. Each draws what the screen's chart
// of the family computes, with the report's label placing and scales.
#pragma once

namespace vrt {

struct SessionParts;
class ChartCanvas;

void drawCreepSlgtReport(const SessionParts& s, ChartCanvas& canvas);
void drawDeltaSlgtReport(const SessionParts& s, ChartCanvas& canvas);
void drawAlphaLoadReport(const SessionParts& s, ChartCanvas& canvas);
// Time up the vertical axis, or along the horizontal one.
void drawCreepRbReport(const SessionParts& s, ChartCanvas& canvas);
void drawCreepRbstReport(const SessionParts& s, ChartCanvas& canvas);
void drawFatigueReport(const SessionParts& s, ChartCanvas& canvas);

} // namespace vrt
