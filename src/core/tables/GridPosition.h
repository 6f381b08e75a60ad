// Where the main grid stands: a header of its own so that command results can name a position
// without the undo history's snapshots.
#pragma once

namespace vrt {

// The grid's first visible row, current row and current column. The grid belongs to the main
// window: it hands its position to a push and sets itself from what an undo or redo returns.
struct GridPosition {
    int TopRow = 0;
    int Row = 0;
    int Col = 0;
    bool operator==(const GridPosition&) const = default;
};

} // namespace vrt
