// Settling the header of a just-read record file: counts and end marks, version stamp,
// standard code, numeric items, schedule, axes, channels and the load unit.
#pragma once

#include <QString>

namespace vrt {

struct Session;

// Runs on a session whose record table holds the file's records (ReadingCount = records read).
// `setCurrentPath` makes the path the document's path (not for the batch export).
void NormaliseHeader(Session& s, const QString& path, bool setCurrentPath);

} // namespace vrt
