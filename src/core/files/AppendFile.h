// Appending the readings of a second vertical-test data file behind the last reading of the
// open test ("追加数据文件").
#pragma once

#include "core/app/CommandResult.h"

#include <QString>

namespace vrt {

struct Session;

// The command: nothing when the main grid shows no data row (`gridRows` of two or fewer);
// else the user chooses the file through `asker` and its readings are appended.
CommandResult AppendDataFile(Session& s, Asker& asker, int gridRows);

// Appends the readings of the file at `path`: of each only the time, the load, the oil
// pressure (0 from ".vmk" and ".vhn" files) and gauges 1# to 12#; the header, load-settlement
// rows, raw readings and status of that file are not taken. The file is read as the open reads
// it: an empty or unreadable file, a file of no data-file kind, one whose records do not look like
// its kind's (the open's doubt, named with its notice), one without readings and one whose readings
// would not fit the record table are refused with a message titled "提示", and the test stays as
// it was; what else the open says of the file (cut short, readings that are no number) is said.
// Appended readings change the test: the load-settlement rows, level summary and axis steps
// are recomputed (each step even when one before it failed, the message then saying what
// failed), DataModified is set, the table of TableView and the curve of CurveView are shown
// again, and it is one undo step.
CommandResult appendReadings(Session& s, const QString& path);

} // namespace vrt
