// The numeric header items of an opened record file made usable, with the load step and the
// raw-data layout flag; the load-settlement rows of a file that carries none.
#pragma once

namespace vrt {

struct Session;

// After the test has been named: an empty load step item (HeaderItem::LoadStep) takes the first
// reading's raw load (half of it for loads in kN) and LoadStep its whole-number value; the number
// of jacks, the tendon, sensor and jack items, the pressure computation and the raw-data load
// coefficients take their defaults when they hold no number (some also when they hold zero);
// RawLayout8 is set from the load coefficients. Nothing here marks the test as modified.
void ApplyHeaderDefaults(Session& s);

// The load-settlement rows of a file that carries none (row 0 holds their end mark) are built
// from its readings; rows as read stay. True when they were built. The walk reads none of the
// items the defaults give, so it may come after them.
bool buildMissingLoadSettlementRows(Session& s);

} // namespace vrt
