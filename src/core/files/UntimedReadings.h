// Readings of an opened test whose time is no clock time ("99:99", "25:10", a text where a time is
// due): the list of them and the line the open's notice gives them, which names them and says
// what becomes of them as the test measures its durations.
#pragma once

#include "core/files/ReadDoubts.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace vrt {

class SettingsRecords;
struct StoredTest;

// What becomes of a reading without a clock time.
enum class UntimedReadingUse {
    OutOfDurations, // durations by the clock times: none is measured from it, its values count
    OutOfLevels,    // levels walked by the clock times: left out of the load-settlement rows
    Counted,        // durations by the reading schedule: it counts as every reading
};

class UntimedReadings {
public:
    // The reading of the record numbered `record` (from 1, as the record table numbers its rows)
    // whose time field holds `time`.
    void addRecord(int record, QStringView time);

    // The readings are named by the record table's rows, where a row is no record of the file.
    void nameTableRows() { tableRows_ = true; }

    int count() const { return count_; }
    // "文件 … 中有 N 个读数的时间不是有效时刻（第 12 条记录的“99:99”…），不计入历时。", naming a
    // few records whatever their number, and ending as `use` says; empty when every reading has a
    // clock time.
    QString notice(const QString& path,
                   UntimedReadingUse use = UntimedReadingUse::OutOfDurations) const;

private:
    struct Named {
        int record = 0;
        QString time;
    };
    std::vector<Named> named_; // the first few only
    int count_ = 0;
    bool tableRows_ = false;
};

// Lists the readings of ordinary reading records (up to the end mark, level starts apart) whose
// time is no clock time, but for those of the runs of blank or damaged records, which their own
// notice names.
void listOrdinaryUntimedReadings(const StoredTest& test, const std::vector<RecordRun>& blankRuns,
                                 UntimedReadings& out);

// The notice line for the readings of the opened test at `path` whose time is no clock time, as
// its family lists them (the ordinary records' list when the family keeps no records of its own)
// and as it measures durations under `settings`; empty when there are none.
QString untimedReadingsNotice(const QString& path, const StoredTest& test,
                              const std::vector<RecordRun>& blankRuns,
                              const SettingsRecords& settings);

} // namespace vrt
