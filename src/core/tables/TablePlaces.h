// The place the engineer had in each table of the open test, so that a switch to another table
// and back finds him where he was rather than at the table's end.
#pragma once

#include "core/tables/GridPosition.h"

#include <map>
#include <optional>

namespace vrt {

class TablePlaces {
public:
    // The table `leaving` is left with the grid at `at`; `entering` is shown next. Returns the
    // place to show `entering` at: where the engineer left it, when he has been there since the
    // test was opened and it is another table than the one left; none otherwise (a table shown
    // afresh in place keeps what its command decides).
    std::optional<GridPosition> switchTo(int leaving, const GridPosition& at, int entering);
    // Another test: no table has a place yet.
    void forget() { places_.clear(); }

private:
    std::map<int, GridPosition> places_;
};

} // namespace vrt
