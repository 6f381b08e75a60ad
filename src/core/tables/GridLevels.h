// Load levels of a grid view: where the level around a row starts and ends, and whether it is a
// loading or an unloading level. The record view marks a level's first row with "--:--" in its
// time column, the load-settlement view with "0" in its elapsed-minutes column.
#pragma once

#include <QString>
#include <optional>

namespace vrt {

class GridModel;

class LevelColumn {
public:
    // Level starts are the data rows whose text in `col` is exactly `mark`; column 1 holds the
    // loads.
    LevelColumn(GridModel& grid, int col, QString mark);

    GridModel& grid() const { return grid_; }
    int col() const { return col_; }
    int last() const;
    bool isData(int row) const;
    bool isStart(int row) const;
    QString text(int row) const;
    QString load(int row) const;

    // The nearest level start at or above `row`. The walk ends at the first data row: the heading
    // rows never count, and a view whose first data row starts no level has no level there.
    std::optional<int> startAtOrAbove(int row) const;
    // The next level's start below `row`, or the last row when none lies above it: the walk
    // starts at row + 1 and never tests the last row itself.
    int nextStartOrLast(int row) const;

private:
    GridModel& grid_;
    int col_;
    QString mark_;
};

// How a level's load is compared with the maximum load where the rules differ between callers:
// also as the maximum rounded to a whole number, in the comparison with the previous level, with
// the next level, or at the end of the table.
struct DirectionRules {
    bool roundedMaxBeforePrevious = false;
    bool roundedMaxBeforeNext = false;
    bool roundedMaxAtEnd = false;
};

struct GridLevel {
    int start = 0; // the level-start row
    int next = 0;  // the next level's start row, or the last row of the grid
    int end = 0;   // the level's last row
    QString load;
    bool loading = true;
    bool hasReadings() const { return end > start; }
};

// The level around data row `r`, or nothing when no level starts at or above it. The direction:
// against the previous level (only with two data rows above the level), replaced by the one
// against the next level (only with two rows below `r`; at the end of the table, against
// `maxLoad`); a level at `maxLoad`, and a lone level, load. A comparison with a load that is no
// number counts as a rise. Loads are compared as whole numbers, halves to even.
std::optional<GridLevel> levelAround(const LevelColumn& rows, int r, double maxLoad,
                                     DirectionRules rules = {});

} // namespace vrt
