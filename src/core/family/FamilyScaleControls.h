// What the scale bars on the chart and the axis boxes of the curve options do for a family whose
// charts have scales of their own (the horizontal one): the family says how its scales follow.
#pragma once

#include <QString>

namespace vrt {

struct CommandResult;
struct ScaleBars;
struct Session;
struct SessionParts;

struct FamilyScaleControls {
    // The axis boxes hold this many steps: the load box the top of the load axis, the
    // displacement box the height of the displacement axis.
    float boxFactor = 10;
    // The boxes as the charts are drawn now.
    QString (*loadBox)(const SessionParts& s) = nullptr;
    QString (*displacementBox)(const SessionParts& s) = nullptr;
    // "系统自动调整" ticked (the scales follow the readings again) or cleared (the scales drawn
    // now become the engineer's own).
    void (*setAutomatic)(Session& s, bool automatic) = nullptr;
    // A box's step (its number over the factor), taken while the scales are the engineer's.
    void (*setLoadStep)(Session& s, float step) = nullptr;
    void (*setDisplacementStep)(Session& s, float step) = nullptr;
    // Why a top of the load axis typed in the load box cannot be drawn as typed (the message
    // that says so), or empty when it can; none: every positive top can.
    QString (*loadBoxRefusal)(const SessionParts& s, double maximum) = nullptr;
    // Where the bars stand when a test has just been opened.
    void (*placeBars)(const SessionParts& s, ScaleBars& bars) = nullptr;
    // A bar moved to `position` (already within its range): the scale it sets is fixed by hand
    // and the test modified.
    CommandResult (*displacementBarMoved)(Session& s, ScaleBars& bars, int position) = nullptr;
    CommandResult (*loadBarMoved)(Session& s, ScaleBars& bars, int position) = nullptr;
};

} // namespace vrt
