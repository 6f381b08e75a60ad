// What the read of a data file found doubtful in it: a record cut off at its end, records that do
// not look like the kind they were read as, runs of blank or damaged records, readings that are
// no number. Every path that reads a data file receives them with the test and decides on them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vrt {

class RowTable;
struct StoredTest;

// Records numbered from 1, as the record table numbers its rows; `last` included.
struct RecordRun {
    int first = 0;
    int last = 0;
    bool operator==(const RecordRun&) const = default;
};

// A horizontal test's file of rows whose rows end at a row carrying the empty-row load mark while
// readings follow it: the marked row and the rows of those readings, numbered from 1, and how
// many readings they are. `markRow` 0: the rows ended where the readings did.
struct RowsEndedEarly {
    int markRow = 0;
    RecordRun unread;
    int readings = 0;
    bool operator==(const RowsEndedEarly&) const = default;
};

// A file that ends on a whole record without the end its writers give every file of its kind: cut
// between records, or cut and padded with zeros to its old size (a crashed copy). `records` 0
// and `zeroedTo` 0: the file has its end.
struct MissingEnd {
    qint64 records = 0;  // the whole records the file holds before it was cut
    qint64 zeroedTo = 0; // a crashed copy: the last of the records of zeros after them
    QStringList lacks;   // what of the end is not there, in the engineer's words: "读数的结尾"
    int headerRecords = 0;      // the records the header lies in, when the file lacks some of them
    int projectNameRecords = 0; // the records a long project name ran to, when it lacks its rest
    int readingsNamed = 0; // the readings the header says the file was saved with, when more
    int readingsRead = 0;  // than the readings read
    bool any() const { return records > 0 || zeroedTo > 0; }
    bool operator==(const MissingEnd&) const = default;
};

struct ReadDoubts {
    QString path; // the file the doubts are about, as the notices name it

    // The file ends inside a record: the bytes left out after the whole records read.
    qint64 droppedBytes = 0;
    int recordSize = 0;
    qint64 wholeRecords = 0;

    // The file ends on a whole record without its end, or in records of zeros in its place.
    MissingEnd missingEnd;

    // The records do not look like those of the kind they were read as: that kind (".vrt") and
    // its record size; empty when they do.
    QString foreignExtension;
    int foreignRecordSize = 0;

    // Runs of records that hold nothing a record of the kind holds (a zeroed or erased block).
    std::vector<RecordRun> blankRuns;

    // Lines that name readings the tables show as "--": values that are no number, times that are
    // no clock time. The file is as it was written; the engineer is told which they are.
    QStringList readingLines;

    // The rows ended at an empty-row mark before the file's last reading.
    RowsEndedEarly rowsEnded;
    // The axis steps the test opened with that no chart draws (of a size past any drawn step,
    // drawn as a step of 0 is): the line that names them, empty when there are none.
    QString stepsLine;
    // The header texts the open emptied as damaged: the line that names them, empty when none.
    QString headerTextsLine;

    // The file ends inside a record.
    bool cutShort() const { return droppedBytes > 0; }
    // The file ends before its end, inside a record or between two: what followed is missing, and
    // a save over the file asks first.
    bool cut() const { return cutShort() || missingEnd.any(); }
    bool foreign() const { return foreignRecordSize > 0; }
    // The records are not what a file of the kind holds: a path that cannot ask the engineer
    // leaves the file out, and a save over the file asks first.
    bool unlikeItsKind() const { return foreign() || !blankRuns.empty(); }

    // Every doubt, a line each, in the order the open has always named them; empty when none.
    QString notice() const;
    // The lines of the doubts that make the records unlike the kind (foreign, blank runs).
    QString unlikeItsKindNotice() const;
};

// The line of rows ended early: "文件 … 的读数在第 8 行中断（该行标为空行）：…".
QString rowsEndedEarlyText(const QString& path, const RowsEndedEarly& ended);

// The line of the load and settlement axis steps of `test` that are numbers of no drawn size:
// "文件 … 的沉降坐标步长 1.4e+15 mm超出曲线能绘制的大小…"; empty when both are drawn (or 0).
QString undrawnAxisStepsText(const QString& path, const StoredTest& test);

// The line of runs of blank or damaged records: "第 14 至 26 条记录为空白或损坏…".
QString blankRecordsText(const QString& path, const std::vector<RecordRun>& runs);

// The runs of the records 0 to `records` - 1 for which `blank` holds, numbered from 1.
std::vector<RecordRun> recordRuns(int records, const std::function<bool(int)>& blank);
// The runs of blank records (isBlankRecord) among the readings of `rows` as a reader left them:
// the records before the first end mark of the first `records`, or all of them when the mark is
// lost. The records after the mark hold nothing by design.
std::vector<RecordRun> blankReadingRuns(const RowTable& rows, int records);

} // namespace vrt
