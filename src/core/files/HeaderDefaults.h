// The numeric header items of an opened record file made usable, with the load step, the
// load-settlement rows of a file that carries none and the raw-data layout flag.
#pragma once

namespace vrt {

struct Session;

// After the test has been named: an empty load step item (HeaderItem::LoadStep) takes the first
// reading's raw load (half of it for loads in kN) and LoadStep its whole-number value; the number
// of jacks, the tendon, sensor and jack items, the pressure computation and the raw-data load
// coefficients take their defaults when they hold no number (some also when they hold zero);
// the load-settlement rows are built when row 0 holds the end mark; RawLayout8 is set from the
// load coefficients. Nothing here marks the test as modified.
void ApplyHeaderDefaults(Session& s);

} // namespace vrt
