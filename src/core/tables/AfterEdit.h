// What an accepted edit of the main grid does in an ordinary test: the edited cell and the cells
// of its row that follow from it, the copy into the test and the recompute of levels and axes.
#pragma once

#include <QString>

namespace vrt {

struct Session;
class GridModel;

struct AfterEditOutcome {
    // The test took the edit: the window redraws the curve shown, enables saving and takes one
    // undo step.
    bool changed = false;
    // The grid could not be stored: the window shows the table again from the test.
    bool rebuildTable = false;
    QString message; // what the engineer should know, e.g. a value that could not be worked out
};

// True when the grid of the open test is edited here: the record and load-settlement views of
// ordinary tests. Self-balanced and horizontal tests are edited by their own families.
bool gridEditingBuilt(const Session& s);

// After the grid took the text of cell (row, col), set with GridModel::setEditedText.
AfterEditOutcome fg_AfterEdit(Session& s, GridModel& grid, int row, int col);

// The increment columns of the load-settlement view ("本次", "本级") from the displacements it
// shows, then the levels and axes of the test. Returns true when it recomputed, so the window
// redraws the curve shown; outside the load-settlement view it does nothing.
bool refreshAv(Session& s, GridModel& grid);

} // namespace vrt
