// Settling the header of a just-read record file: counts and end marks, version stamp,
// standard code, numeric items, schedule, axes, channels and the load unit.
#pragma once

#include <QString>

namespace vrt {

struct Session;

// Runs on a session whose record table holds the file's records (ReadingCount = records read).
// `setCurrentPath` makes the path the document's path (not for the batch export).
void NormaliseHeader(Session& s, const QString& path, bool setCurrentPath);

// An anchor test whose header names no maximum test load takes five load steps of the load step
// item (6 B); nothing while that item holds no number above 0. The open runs it again once the
// item has its default, so that a file opened again after a save, whose item the save kept,
// shows the same load percentages as when it was first opened.
void settleAnchorMaxTestLoad(Session& s);

} // namespace vrt
