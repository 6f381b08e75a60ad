// Records of another test spliced into a file: the clock runs and the loads that give them away,
// and the open's notice of them.
#include "core/files/SplicedRecords.h"

#include "core/base/ClockText.h"
#include "core/family/Family.h"
#include "core/model/BlankRecords.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vrt {

namespace {

constexpr int MinutesOfADay = 24 * 60;
// A file may hold many: the notice names this many and counts the rest.
constexpr std::size_t NamedRuns = 3;
constexpr std::size_t NamedLoads = 3;

// A reading with a clock time: its record (from 0), its minutes of the day and its level.
struct Timed {
    int record;
    std::int32_t clock;
    int level;
};

// A record's load: its record (from 0) and the load, a finite number.
struct Load {
    int record;
    float load;
};

// Calls `f(r, load, clock, level, levelStart)` for each level start and reading of the test up
// to its end mark (blank records passed over), with its clock minutes (none for a level start or
// a reading without a clock time) and its level.
template <typename F> void eachRecord(const StoredTest& test, F&& f) {
    const RowTable& t = test.RecordTable;
    const int end = std::clamp(test.ReadingCount, 0, RowTable::RowCount);
    int level = 0;
    for (int r = 0; r < end; ++r) {
        const RecordRow& row = t[r];
        // Nearly every time is a plain "hh:mm", read in place; it is neither mark.
        const std::string_view bytes(row.Time.bytes.data(), row.Time.bytes.size());
        std::optional<std::int32_t> clock = plainClockMinutes(bytes);
        bool levelStart = false;
        if (!clock || *clock >= MinutesOfADay || bytes[3] > '5') {
            if (row.Time.is(ReadingEndMark)) break;
            levelStart = row.Time.is(LevelStartMark);
            clock = levelStart ? std::nullopt : clockMinutes(row.Time.trimmedBytes());
            if (levelStart) ++level;
        }
        if (!isBlankRecord(row)) f(r, row.Values[Value::Load], clock, level, levelStart);
    }
}

// The same over readings listed by a family, each level's first one starting it.
template <typename F> void eachListed(const std::vector<LevelReading>& readings, F&& f) {
    for (const LevelReading& r : readings)
        f(r.record, r.load, r.clock, r.level, r.startsLevel);
}

// How far the clock `x` lies before the clock `a`: the minutes from x on to a, under a day.
std::int32_t lyingBefore(std::int32_t x, std::int32_t a) {
    return minutesBetween(x, a);
}

// Whether a clock that read `from` reads `to` next having gone back by LeastClockJump to
// LongestClockJump minutes: what every run the clock judgement names begins or ends with.
bool goesBackByHours(std::int32_t from, std::int32_t to) {
    const std::int32_t back = lyingBefore(to, from);
    return back >= LeastClockJump && back <= LongestClockJump;
}

// What one pass over the records tells: whether a reading's clock goes back by hours from the
// reading's before it in their level, the largest load of the records, and the level starts'
// loads above 0. A sound test's clock goes back so only where it was resumed the next day, and
// its loads lie near its levels': the searches are made only where this pass finds their start.
struct Scan {
    bool clockGoesBack = false;
    float largestLoad = 0;
    std::vector<float> levelLoads;
};

template <typename Each> Scan scanRecords(Each&& each) {
    Scan scan;
    std::optional<std::int32_t> before; // the clock of the level's reading before
    each([&](int, float load, std::optional<std::int32_t> clock, int, bool levelStart) {
        if (std::isfinite(load)) {
            scan.largestLoad = std::max(scan.largestLoad, load);
            if (levelStart && load > 0) scan.levelLoads.push_back(load);
        }
        if (levelStart) before.reset();
        if (clock) {
            if (before && goesBackByHours(*before, *clock)) scan.clockGoesBack = true;
            before = clock;
        }
    });
    return scan;
}

template <typename Each> std::vector<Timed> timedReadings(Each&& each) {
    std::vector<Timed> out;
    each([&](int r, float, std::optional<std::int32_t> clock, int level, bool) {
        if (clock) out.push_back({r, *clock, level});
    });
    return out;
}

template <typename Each> std::vector<Load> loadsOf(Each&& each) {
    std::vector<Load> out;
    each([&](int r, float load, std::optional<std::int32_t>, int, bool) {
        if (std::isfinite(load)) out.push_back({r, load});
    });
    return out;
}

// The runs seq[first..last] (indices into `seq`) whose clock lies before the reading before them
// in their level by LeastClockJump to LongestClockJump minutes, every reading of the run lying
// before it, and whose next reading takes that reading's clock up again: its clock lies at or
// after it (within half a day), reached by a jump of LeastClockJump or more that is more than
// twice what the run spans. A sound clock that goes back so (a test resumed the next day, earlier
// in the day than it stopped) goes on from there at its usual intervals until it passes the time
// it stopped at, which no jump that large brings it to.
std::vector<std::pair<std::size_t, std::size_t>> runsBehind(const std::vector<Timed>& seq) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    const std::size_t n = seq.size();
    std::size_t i = 1;
    while (i < n) {
        const Timed& left = seq[i - 1];
        if (seq[i].level != left.level || !goesBackByHours(left.clock, seq[i].clock)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n) {
            const std::int32_t b = lyingBefore(seq[j].clock, left.clock);
            if (b < 1 || b > LongestClockJump) break;
            ++j;
        }
        if (j == n) { // the clock never comes back: no run of another test's to tell
            ++i;
            continue;
        }
        const std::int32_t span = minutesBetween(seq[i].clock, seq[j - 1].clock);
        const std::int32_t jump = minutesBetween(seq[j - 1].clock, seq[j].clock);
        if (jump >= LeastClockJump && jump > 2 * span) {
            runs.emplace_back(i, j - 1);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return runs;
}

QString clockText(std::int32_t minutes) {
    return MinutesToTime(minutes);
}

QString hoursText(int minutes) {
    const int hours = minutes / 60, rest = minutes % 60;
    return rest == 0 ? QStringLiteral("%1 小时").arg(hours)
                     : QStringLiteral("%1 小时 %2 分").arg(hours).arg(rest);
}

ClockJump jumpOf(const std::vector<Timed>& seq, std::size_t first, std::size_t last, bool behind) {
    ClockJump jump;
    jump.behind = behind;
    jump.run = {seq[first].record + 1, seq[last].record + 1};
    const Timed& from = behind ? seq[first - 1] : seq[last + 1];
    const Timed& to = behind ? seq[last + 1] : seq[first - 1];
    jump.from = from.record + 1;
    jump.to = to.record + 1;
    jump.minutes = behind ? lyingBefore(seq[first].clock, from.clock)
                          : lyingBefore(from.clock, seq[last].clock);
    jump.runTimes = first == last
                        ? clockText(seq[first].clock)
                        : QStringLiteral("%1 至 %2")
                              .arg(clockText(seq[first].clock), clockText(seq[last].clock));
    jump.fromTime = clockText(from.clock);
    jump.toTime = clockText(to.clock);
    return jump;
}

void listClockJumps(const std::vector<Timed>& seq, SplicedRecords& out) {
    if (seq.size() < 3) return;
    for (const auto& [first, last] : runsBehind(seq))
        out.jumps.push_back(jumpOf(seq, first, last, true));
    // A run whose clock lies after the readings around it is a run lying before them on the clock
    // read backwards: the same search over the readings in reverse, their clocks mirrored.
    std::vector<Timed> mirrored(seq.rbegin(), seq.rend());
    for (Timed& t : mirrored) t.clock = (MinutesOfADay - t.clock) % MinutesOfADay;
    const std::size_t n = seq.size();
    for (const auto& [first, last] : runsBehind(mirrored)) {
        const std::size_t a = n - 1 - last, b = n - 1 - first;
        const RecordRun run{seq[a].record + 1, seq[b].record + 1};
        const bool named = std::any_of(out.jumps.begin(), out.jumps.end(), [&](const ClockJump& j) {
            return j.run.first <= run.last && run.first <= j.run.last;
        });
        if (!named) out.jumps.push_back(jumpOf(seq, a, b, false));
    }
    std::sort(out.jumps.begin(), out.jumps.end(),
              [](const ClockJump& x, const ClockJump& y) { return x.run.first < y.run.first; });
}

// The test's maximum: the largest load of its level starts, but a few records cannot make it. A
// level load more than FarLoadFactor times the next lower one, carried with the loads above that
// by fewer than a quarter of the records, is no level of the test's: the maximum is the next lower
// one. A test of one long level after a small initial load keeps that level (most records carry
// it), and levels of a sound test step up by far less.
template <typename Each> void listFarLoads(Each&& each, const Scan& scan, SplicedRecords& out) {
    if (scan.levelLoads.empty()) return;
    std::vector<float> levelLoads = scan.levelLoads;
    std::sort(levelLoads.begin(), levelLoads.end(), std::greater<>());
    levelLoads.erase(std::unique(levelLoads.begin(), levelLoads.end()), levelLoads.end());
    const auto farBeyond = [](float load, float maximum) {
        return double(load) > FarLoadFactor * double(maximum);
    };
    // Without such a gap between the levels the maximum is the largest level's, and nothing lies
    // beyond it unless the largest load does.
    const bool gap =
        std::adjacent_find(levelLoads.begin(), levelLoads.end(), farBeyond) != levelLoads.end();
    if (!gap && !farBeyond(scan.largestLoad, levelLoads.front())) return;
    const std::vector<Load> loads = loadsOf(each);
    float maximum = levelLoads.front();
    for (std::size_t k = 0; k + 1 < levelLoads.size(); ++k) {
        if (!farBeyond(levelLoads[k], levelLoads[k + 1])) continue;
        const auto above = std::count_if(loads.begin(), loads.end(), [&](const Load& l) {
            return farBeyond(l.load, levelLoads[k + 1]);
        });
        if (above * 4 < std::ptrdiff_t(loads.size())) maximum = levelLoads[k + 1];
    }
    FarLoads& far = out.farLoads;
    far.maximum = maximum;
    for (const Load& l : loads) {
        if (!farBeyond(l.load, maximum)) continue;
        ++far.count;
        if (far.records.size() < NamedLoads) {
            far.records.push_back(l.record + 1);
            far.loads.push_back(l.load);
        }
    }
}

QString loadText(float load) {
    return QString::number(double(load), 'g', 7);
}

QString runText(const RecordRun& run) {
    return run.first == run.last ? QString::number(run.first)
                                 : QStringLiteral("%1 至 %2").arg(run.first).arg(run.last);
}

// Where a record or row stands, as the notices of its family name it: "第 12 条记录", or the
// record table's rows ("数据表第 12 行") where a row is no record of the file.
QString placeText(const QString& numbers, bool tableRows, bool first = true) {
    if (!tableRows) return QStringLiteral("第 %1 条记录").arg(numbers);
    return (first ? QStringLiteral("数据表第 %1 行") : QStringLiteral("第 %1 行")).arg(numbers);
}

QString clockJumpsText(const QString& path, const SplicedRecords& found) {
    const std::vector<ClockJump>& jumps = found.jumps;
    const bool rows = found.tableRows;
    QStringList named;
    for (std::size_t k = 0; k < std::min(jumps.size(), NamedRuns); ++k) {
        const ClockJump& j = jumps[k];
        const QString run = placeText(runText(j.run), rows);
        const QString from = placeText(QString::number(j.from), rows, false);
        const QString to = placeText(QString::number(j.to), rows, false);
        named << (j.behind
                      ? QStringLiteral("%1的时间 %2 比其前的%3（%4）早 %5，其后的%6（%7）又接着%3")
                      : QStringLiteral("%1的时间 %2 比其后的%3（%4）晚 %5，而%3接着其前的%6（%7）"))
                     .arg(run, j.runTimes, from, j.fromTime, hoursText(j.minutes), to, j.toTime);
    }
    QString list = named.join(u'；');
    if (jumps.size() > NamedRuns) list += QStringLiteral("；…");
    return QStringLiteral("文件 %1 中有 %2 段读数的时间与所在级的前后读数不相接（%3；这些记录可能是"
                          "另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。")
        .arg(path, QString::number(jumps.size()), list);
}

QString farLoadsText(const QString& path, const SplicedRecords& found) {
    const FarLoads& far = found.farLoads;
    QStringList records, loads;
    for (const int r : far.records) records << QString::number(r);
    for (const float l : far.loads) loads << loadText(l);
    QString which = records.join(u'、');
    if (far.count > int(far.records.size())) {
        which += QStringLiteral(" 等 %1").arg(far.count);
        loads << QStringLiteral("…");
    }
    return QStringLiteral(
               "文件 %1 的%2的荷载（%3）超过此试验各级最大荷载 %4 的 %5 倍（这些记录可能是"
               "另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。")
        .arg(path, placeText(which, found.tableRows), loads.join(u'、'), loadText(far.maximum),
             QString::number(FarLoadFactor));
}

template <typename Each> void listSpliced(Each&& each, SplicedRecords& out) {
    const Scan scan = scanRecords(each);
    if (scan.clockGoesBack) listClockJumps(timedReadings(each), out);
    listFarLoads(each, scan, out);
}

} // namespace

void listOrdinarySplicedRecords(const StoredTest& test, SplicedRecords& out) {
    listSpliced([&test](auto&& f) { eachRecord(test, f); }, out);
}

void listSplicedReadings(const std::vector<LevelReading>& readings, SplicedRecords& out) {
    listSpliced([&readings](auto&& f) { eachListed(readings, f); }, out);
}

QStringList splicedRecordsLines(const QString& path, const SplicedRecords& found) {
    QStringList lines;
    if (!found.jumps.empty()) lines << clockJumpsText(path, found);
    if (found.farLoads.count > 0) lines << farLoadsText(path, found);
    return lines;
}

QStringList splicedRecordsNotice(const QString& path, const StoredTest& test) {
    const FamilyRecords& family = familyOf(test).records;
    SplicedRecords found;
    if (family.listOwnSplicedRecords)
        family.listOwnSplicedRecords(test, found);
    else if (!family.recordsNotOneReadingEach || !family.recordsNotOneReadingEach(test))
        listOrdinarySplicedRecords(test, found);
    return splicedRecordsLines(path, found);
}

} // namespace vrt
