// Records of another test spliced into a file of level starts and readings: runs of readings whose
// clock leaves their level's by hours and comes back, and loads far beyond the test's maximum. The
// open names them, as it names a first level start at a load none of its readings carries; the
// records are read as they stand.
#pragma once

#include "core/files/ReadDoubts.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace vrt {

struct StoredTest;

// A run of readings whose clock is out of step with the readings around it: it lies hours before
// the reading before it (or after the reading after it) in their level, and the reading after the
// run (before it) takes the clock up again from that reading. Records numbered from 1.
struct ClockJump {
    RecordRun run;
    bool behind = true; // the run's clock lies before the readings around it; false: after them
    int from = 0;       // the reading the run leaves the clock of (before it; after it when ahead)
    int to = 0;         // the reading that takes that clock up again (after it; before it)
    int minutes = 0;    // how far the run's first (last, when ahead) reading lies from `from`
    QString runTimes, fromTime, toTime; // "07:50 至 08:30", "10:50", "10:55"
};

// Records whose load lies far beyond the largest load the test's levels reach.
struct FarLoads {
    float maximum = 0;        // the test's largest level load, levels of such records apart
    std::vector<int> records; // the first few, numbered from 1
    std::vector<float> loads; // their loads
    int count = 0;            // all of them
};

struct SplicedRecords {
    std::vector<ClockJump> jumps;
    FarLoads farLoads;
    // The numbers are the record table's rows, where a row is no record of the file (a
    // horizontal test's rows): "数据表第 12 行".
    bool tableRows = false;
    bool any() const { return !jumps.empty() || farLoads.count > 0; }
};

// What separates a spliced record from a sound test's, which no sound test meets (see the
// decisions on opening a file). A clock runs back by at least `LeastClockJump` minutes and at most
// half a day (more reads as forward: a clock without a date wraps at midnight), and the reading
// that takes the clock up again jumps by at least as much and by more than twice the run's own
// span; a load is far beyond the test's maximum at more than `FarLoadFactor` times it.
constexpr int LeastClockJump = 120;
constexpr int LongestClockJump = 720;
constexpr double FarLoadFactor = 3.0;

// The runs and loads of ordinary reading records (a level start "--:--", then its readings, one a
// record), into `out`.
void listOrdinarySplicedRecords(const StoredTest& test, SplicedRecords& out);

// A reading as a family lists it for the same judgement: its number (from 0), its clock minutes
// (none without a clock time), its level, its load, and whether it starts the level and carries
// its load (a level start, or a level's first row where no record of its own starts it).
struct LevelReading {
    int record = 0;
    std::optional<std::int32_t> clock;
    int level = 0;
    float load = 0;
    bool startsLevel = false;
};
void listSplicedReadings(const std::vector<LevelReading>& readings, SplicedRecords& out);

// The notice lines of the records `found` of the file at `path`: "文件 … 中有 1
// 段读数的时间与所在级的 前后读数不相接（…）…", "文件 … 的第 17、18
// 条记录的荷载（…）超过此试验各级最大荷载 300 的 3 倍…".
QStringList splicedRecordsLines(const QString& path, const SplicedRecords& found);

// The notice lines for the records of the opened test at `path` that look spliced in from another
// test, as its family lists them; empty when there are none.
QStringList splicedRecordsNotice(const QString& path, const StoredTest& test);

} // namespace vrt
