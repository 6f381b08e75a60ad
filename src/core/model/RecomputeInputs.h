// What the recompute reads of a session besides its stored test. The results it leaves are a
// function of the test and of these, so results kept beside a copy of the test stand for a
// recompute of that copy for as long as these are the same (an undo step restores them so).
// A step of the recompute that comes to read another part of the session adds it here.
#pragma once

#include "core/model/Settings.h"

#include <QString>

namespace vrt {

struct SessionParts;

struct RecomputeInputs {
    SettingsRecords settings; // the walk's clock and flags, the summary's and time marks' options
    QString filePath;         // whether a test is open, and the kind of its file
    // The gauges chosen for the three-gauge curves.
    bool threeGaugeMode = false;
    int gaugeMask = 0;
    // The engineer's α cutoff of the creep axis, which the results carry from one run to the next.
    double alphaCutoff = 0;

    // Takes the inputs of `s`, in the storage held.
    void takeFrom(const SessionParts& s);
    // Whether `s` has these inputs now.
    bool sameAs(const SessionParts& s) const;
};

} // namespace vrt
