// Cut, copy, paste and paste-insert of whole rows of the record grid through clipboard text:
// the data columns of each row, each followed by a TAB, rows separated by a single CR. The
// window owns the system clipboard and the copy-pending flag; these functions take and return
// them.
#pragma once

#include "core/app/CommandResult.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace vrt {

struct Session;
struct SessionParts;
class Asker;
class GridModel;

// Grid rows of a whole-row selection, either way round.
struct GridRows {
    int first = 0;
    int last = 0;
};

// What a clipboard command leaves for the window: besides the command's result (a change of
// the test: the record table and the curve shown again and one undo step; or a refusal, with
// the test and the grid unchanged), the clipboard text and the copy-pending flag, which only
// these commands carry.
struct ClipboardOutcome {
    CommandResult result;
    std::optional<QString> clipboardText; // put this on the clipboard
    // The column headings of the grid the rows came from (rowsLayout), put on the clipboard
    // beside the text, for the paste to check.
    QString clipboardLayout;
    bool CopyPending = false; // the window's flag afterwards; it enables the paste commands
};

// How whole rows of a family's own record grid go into its records through the clipboard
// (FamilyRecords::rowClipboard). The clipboard text, its checks and the grid edits are shared;
// the family says how wide its grid is, where the time stands (the load stands in column 1) and
// how the rows go into its records.
struct RowClipboard {
    // The grid's columns, the running number included, and its time column.
    int (*columnCount)(const SessionParts& s);
    int (*timeColumn)(const SessionParts& s);
    // The readings the record grid shows, one grid row each.
    int (*readings)(const SessionParts& s);
    // Takes `count` readings out at `first`.
    void (*removeRows)(Session& s, int first, int count);
    // Stores the `count` rows pasted into `grid` (their cells marked edited) from reading
    // `first` on; `inserted`: they stand before the readings that were there, which the grid has
    // moved down.
    void (*storePastedRows)(Session& s, const GridModel& grid, int first, int count, bool inserted);
    // A later level's start may be cut alone, its readings joining the level above, as the
    // family's row delete takes it; otherwise a cut asks before it leaves a level's readings
    // without their start.
    bool levelStartGoesAlone = false;
};

// A clock time as the record table holds it: "hh:mm" with hours 00 to 23 and minutes 00 to 59,
// or the level-start mark "--:--".
bool IsTimeStr(QStringView text);

// The clipboard text read into rows of fields, or why it cannot be pasted into the record grid
// of the open test. Every field of every line is checked.
struct PasteRows {
    std::vector<QStringList> lines;
    std::optional<QString> refusal;
};
PasteRows readPasteRows(QStringView text, const SessionParts& s);

// The clipboard text of grid rows `first` to `last` (data columns only).
QString rowsText(const GridModel& grid, int first, int last);

// What the data columns of the grid mean: their headings, a TAB after each. Grids of one width
// may hold other things in a column (the self-balanced layouts of code 61 and of the other codes,
// a load in kN or in kPa); rows copied from one go into another only where these agree.
QString rowsLayout(const GridModel& grid);

// Level starts stay level starts and readings stay readings: the recompute takes the first data
// row for the first level's start (a reading there would lose its time), and readings left
// without their level start would count under the load of the level above.

ClipboardOutcome EditCopy(const GridModel& grid, GridRows selection, bool copyPending);
// Copies the rows, then removes them from the grid and the test. A cut that takes a level's start
// and would leave readings of that level (from the first row always; further down unless the
// family lets a level start go alone) asks the row delete's question (confirmLevelRemoval): Yes
// cuts the rest of that level too, all of it on the clipboard; No changes nothing.
ClipboardOutcome EditCut(Session& s, GridModel& grid, GridRows selection, bool copyPending,
                         Asker& asker);
// Writes the rows of the text over the grid's rows from the current row on, from column 1. A
// line goes only where it starts a level exactly when the row under it does; otherwise the paste
// is refused. `layout`: the headings the clipboard carries beside the text (rowsLayout of the
// grid copied from); rows of other headings are refused. Text without them (from another
// program) is taken by its width.
ClipboardOutcome EditPaste(Session& s, GridModel& grid, QStringView clipboard, bool copyPending,
                           QStringView layout = {});
// Inserts the rows of the text before the current row; before the first row only rows whose first
// one starts a level. `layout` as for EditPaste.
ClipboardOutcome EditPasteInsert(Session& s, GridModel& grid, QStringView clipboard,
                                 bool copyPending, QStringView layout = {});

} // namespace vrt
