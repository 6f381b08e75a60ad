// Two commands on the readings of the open test: restoring them from the raw readings kept
// beside them, and converting them into load-settlement rows again.
#pragma once

#include <QString>

namespace vrt {

struct Session;
class Asker;

// What a command leaves for the window to do. When `message` is set it is shown with the
// title "提示", an OK button and no icon.
struct RecordCommandOutcome {
    bool changed = false; // the test changed and DataModified is set: enable saving
    // Rebuild the table of TableView keeping the grid's current row, first visible row and
    // saved column; redraw the curve of CurveView (1 to 3; any other view stays as drawn).
    bool refreshShown = false;
    // Build the load-settlement table, then the record table: the grid ends on the record view.
    bool showConvertedTables = false;
    bool takeUndoStep = false; // the state after the command becomes the newest undo step
    QString message;
};

inline constexpr const char16_t* RecordCommandTitle = u"提示";

// Copies the raw readings (RawTime, Raw 0 to 13) over the working readings (Time, Values 0 to
// 13) of every row after the user confirms, sets ReadingCount to RawRowCount and recomputes
// the load-settlement rows, the level summary and the axis steps. The jack stroke, the spare
// value, the load-settlement fields, the header items and the status stay. A test without raw
// readings is left alone without a question; horizontal and self-balanced tests are refused
// with a message before the question.
RecordCommandOutcome huifujlb(Session& s, Asker& asker);

// Rebuilds the load-settlement rows from the readings, shows the Q-s curve and carries the
// plate area (header item 3 B) into header item 11 A. A test without readings is refused;
// a failure of a step ends the command with a message, keeping what the steps before it did.
RecordCommandOutcome datTrans_Click(Session& s);

} // namespace vrt
