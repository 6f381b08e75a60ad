// Reading the vertical-test record files into the open test: ".vrt" (311-byte records), ".vmk"
// and ".vhn" (267-byte records), one record per table row.
#pragma once

#include "core/files/DataFileFormats.h"

#include <QString>

namespace vrt {

struct TestDocument;

// How many whole records a file of `bytes` bytes holds; a trailing part of a record is no record.
qint64 recordCountOf(qint64 bytes, int recordLength);

// Reads the file's whole records into rows 0 on of the session's record table (at least 73 rows;
// rows past the last record read as zeros, the rows after them blank) and sets RecordLayout,
// ReadingCount (the number of records), FileRowCount and, for ".vrt" files, the oil-pressure layout
// and FirmwareExtras. The bytes of a record the file ends inside are left out and counted in
// `droppedBytes`. A file of more records than the kind holds is not read (TooLong); one that cannot
// be read says why. `kind` is one of the three vertical layouts; the table of formats reads through
// this.
ReadResult readRecordFile(TestDocument& s, const QString& path, DataFileKind kind);

} // namespace vrt
