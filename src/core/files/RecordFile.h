// Reading the vertical-test record files into the open test: ".vrt" (311-byte records), ".vmk"
// and ".vhn" (267-byte records), one record per table row.
#pragma once

#include "core/files/DataFileFormats.h"

#include <QString>

namespace vrt {

struct Session;

// How many records a file of `bytes` bytes holds: a trailing part counts when it holds at least
// half a record.
qint64 recordCountOf(qint64 bytes, int recordLength);

// Reads the file's records into rows 0 on of the session's record table (at least 73 rows;
// bytes past the end of the file read as zeros) and sets RecordLayout, ReadingCount (the
// number of records), FileRowCount and, for ".vrt" files, the oil-pressure layout and
// FirmwareExtras. A file of more records than the table holds is not read (TooLong). `kind` is
// one of the three vertical layouts; the table of formats reads through this.
ReadStatus readRecordFile(Session& s, const QString& path, DataFileKind kind);

} // namespace vrt
