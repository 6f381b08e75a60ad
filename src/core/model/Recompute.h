// The one step that brings the results derived from the test up to date after a change.
#pragma once

#include <functional>

namespace vrt {

struct Session;
struct SessionParts;

// True when the record table holds readings (its first row is not the end mark).
bool holdsReadings(const SessionParts& s);

// After every change of the stored test: the level walk when the test holds readings (it
// rewrites the load-settlement rows and counts from the readings), then the level summary, the
// axis steps (unless set by hand), the level slopes, the time marks, the
// creep table of anchor creep tests and the levels of each gauge of a three-gauge test. Views,
// reports and exports read what this leaves and never recompute it themselves. A step that throws
// stops it. What it reads of the session besides the test is listed in RecomputeInputs.
void recompute(Session& s);

// The same steps, each handed to `runStep`, which may keep one step's failure from stopping the
// steps after it (the restore and append commands bring as much up to date as they can).
using StepRunner = std::function<void(const std::function<void()>& step)>;
void recompute(Session& s, const StepRunner& runStep);

// The steps after the level walk, for a caller that has just walked the levels of a test
// nothing has changed since (opening a file without load-settlement rows).
void recomputeAfterWalk(Session& s);

} // namespace vrt
