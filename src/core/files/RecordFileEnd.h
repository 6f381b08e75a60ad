// Whether a data file ends as its writers end every file of its kind: a file that stops on a whole
// record without that end was cut between records, and what followed the cut is missing.
#pragma once

#include "core/files/ReadDoubts.h"

#include <QtGlobal>

namespace vrt {

class RowTable;
struct StoredTest;

// The records a file of the vertical layouts (and the self-balanced and horizontal files kept in
// them) always holds: the header lies in them, and the writers write no fewer.
inline constexpr int RecordsOfTheHeader = 73;
// The rows of a horizontal file of rows, and the records of one of 267-byte pairs, that its
// header lies in (its inflection marks in rows 20 and 21, its gauge flags in records 31 to 34, its
// axis steps in 38 and 39); the writers write 3000.
inline constexpr int RowsOfAHorizontalHeader = 40;

// What rows 0 to `records` - 1 of `rows`, as a reader of the 311- or 267-byte layouts left them,
// lack of a file's end: the readings' end mark "11111" (and the raw readings'), the records of the
// header, the rows of a long project name; nothing when the file has its end. Records that are all
// readings, as many as the header's reading count (HeaderItem::SavedReadingCount) says, have it
// without an end mark. `blankRuns` are the runs of blank or damaged records the open names: one
// that reaches the last record took the end mark with it, and names it.
MissingEnd missingEndOfRecords(const RowTable& rows, qint64 records,
                               const std::vector<RecordRun>& blankRuns);

// The same of a file of horizontal rows, whose rows end at the empty-row mark: `marked` whether
// one was found among its `records` rows, which hold the header's rows too.
MissingEnd missingEndOfRows(qint64 records, bool marked);
// The same of a file of 267-byte horizontal pairs, whose readings end at the end mark in the
// second record of a pair: `marked` whether one was found among its `records` records.
MissingEnd missingEndOfOldPairs(qint64 records, bool marked);

// The sensor kind of the header of a file of `records` records, set in its item: what the item
// holds, `fallback` where it holds no number; in a file cut before the item's record, the kind its
// readings show: an oil-pressure sensor ("1") where one holds an oil pressure, `withoutOil` where
// none does (a default would add an oil column of zeros, or take the file's own away).
double settleSensorKind(RowTable& rows, qint64 records, QStringView fallback,
                        QStringView withoutOil);

// A crashed copy: a file cut short and padded with zeros to its old size, as a copy interrupted
// by a power cut or a pulled stick leaves it. No writer ends a file on a record of zeros (its last
// record holds an end mark, a header item or a piece of the project name, in text of blanks where
// it holds nothing else), so the records of zeros at the end of a file of `records` records of
// `recordSize` bytes are where its end was lost: the first of them, `records` when there are none.
qint64 zeroPaddedFrom(const QString& path, int recordSize, qint64 records);

// What a crashed copy of `records` records lost to the zeros from record `zeroedFrom` (from 0)
// on, for the test `test` read from it: what a file cut there lacks of its end (the readings' end
// where a run of `blankRuns` reaches the zeros, a part of the header, the rest of a long project
// name), the end of the file where nothing else; and the readings its header counts. The run that
// reaches the zeros is named with them and leaves `blankRuns`.
MissingEnd zeroPaddedEnd(const StoredTest& test, qint64 zeroedFrom, qint64 records,
                         std::vector<RecordRun>& blankRuns);

// The line of a file cut between records, or of a crashed copy, in the engineer's words first:
// "文件 … 不完整，缺少读数的结尾、表头的一部分（…）。文件在第 40 条记录之后就结束了…".
QString missingEndText(const QString& path, const MissingEnd& missing);

} // namespace vrt
