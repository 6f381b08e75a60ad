// What a table view needs besides the open test: the screen it is shown on and the state of
// the chart interaction that marks a dragged point in the table.
#pragma once

namespace vrt {

struct TableContext {
    int ScreenWidthPx = 1280; // the screen's width, which chooses the column widths

    // --- load-settlement and summary tables ---

    // --- record table ---
};

} // namespace vrt
