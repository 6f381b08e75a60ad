// Appending the readings of a second vertical-test data file behind the last reading of the
// open test ("追加数据文件").
#pragma once

#include "platform/Asker.h"

#include <QString>

namespace vrt {

struct Session;

// What the append leaves for the window.
struct AppendOutcome {
    // Readings were appended and the load-settlement rows, level summary and axis steps
    // recomputed; DataModified is set. The window rebuilds the table of TableView, redraws the
    // curve of CurveView (1 to 3), enables saving and takes one undo step.
    bool changed = false;
    QString title;
    QString message; // shown with an OK button and `icon` when set; the test is then unchanged
    Icon icon = Icon::None;
};

// The command: nothing when the main grid shows no data row (`gridRows` of two or fewer);
// else the user chooses the file through `asker` and its readings are appended.
AppendOutcome AppendDataFile(Session& s, Asker& asker, int gridRows);

// Appends the readings of the file at `path`: of each only the time, the load, the oil
// pressure (0 from ".vmk" and ".vhn" files) and gauges 1# to 12#; the header, load-settlement
// rows, raw readings and status of that file are not taken. An empty or unreadable file, a
// file of no data-file kind, one without readings and one whose readings would not fit the
// record table are refused with a message, and the test stays as it was.
AppendOutcome appendReadings(Session& s, const QString& path);

} // namespace vrt
