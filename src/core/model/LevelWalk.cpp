// The level walk over a record table: flagged readings, then the load-settlement rows level by
// level, timed by the standard's reading schedule or by the readings' clock times.
#include "core/model/LevelWalk.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/model/BlankRecords.h"
#include "core/model/GaugeAverage.h"
#include "core/model/Header.h"
#include "core/model/Schedule.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

namespace vrt {

namespace {

constexpr const char16_t* ByHand = u"手动";
constexpr const char16_t* UnderPressure = u"欠压";
constexpr const char16_t* Interrupted = u"中断";
constexpr int MaxElapsed = LongestStoredElapsed;

// A flagged list with a fast match on (time, whole load).
class FlaggedSet {
public:
    explicit FlaggedSet(std::vector<FlaggedReading>& list) : list_(list) { list_.clear(); }
    void add(const RecordRow& raw) {
        list_.push_back({raw.RawTime, raw.Raw[0]});
        keys_.insert(key(raw.RawTime.trimmedBytes(), raw.Raw[0]));
    }
    // By the time the reading is looked up under, which a command that moved its clock time
    // left at the time it had.
    bool matches(const RecordRow& reading) const {
        return !keys_.empty() && keys_.count(key(statusLookupTime(reading), reading.Values[0]));
    }

private:
    struct Key {
        std::uint64_t time = 0;
        std::int64_t load = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>{}(k.time * 0x9e3779b97f4a7c15ull ^
                                              std::uint64_t(k.load));
        }
    };
    static Key key(std::string_view time, float load) {
        Key k;
        for (char c : time) k.time = (k.time << 8) | static_cast<unsigned char>(c); // five bytes
        const double whole = roundHalfEven(load);
        k.load = std::isfinite(whole) && std::fabs(whole) < 9e18 ? std::int64_t(whole) : INT64_MIN;
        return k;
    }
    std::vector<FlaggedReading>& list_;
    std::unordered_set<Key, KeyHash> keys_;
};

// Everything that differs between the open test's walk and a compared file's walk.
struct WalkSetup {
    RowTable& table;
    int readingLimit;
    int rawLimit;
    std::array<int, 12>* channels12; // the open test's flags
    std::array<int, 4>* channels4;   // a compared file's flags
    bool statusAsBits;
    bool instrumentFile;
    bool compared;
    bool clock;
    std::vector<FlaggedReading>& list1;
    std::vector<FlaggedReading>& list2;
};

bool endsWithBitsKind(const QString& path) {
    const QString last = path.right(3);
    return last == u"vmk" || last == u"VMK" || last == u"vrt" || last == u"VRT";
}

int& channel(WalkSetup& w, int i) {
    return w.channels12 ? (*w.channels12)[i] : (*w.channels4)[i];
}

// The settlement into `out`, false when there is none: a float and a flag given back apart, as
// the walk takes one a reading (an optional came back through memory). Kept out of the walk, whose
// mark tests the compiler then keeps inline.
[[gnu::noinline]] bool settlementWithDecimals(const RecordRow& row,
                                              const std::array<int, 4>& enabled, int decimals,
                                              float& out) {
    using Quick = GaugeAverage::QuickMean;
    if (const Quick quick =
            GaugeAverage::quickRoundedMean(&row.Values[Value::Gauge1], enabled, decimals, out);
        quick != Quick::Other)
        return quick == Quick::Taken;
    GaugeAverage average = GaugeAverage::withDecimals(decimals);
    for (int i = 0; i < 4; ++i)
        if (enabled[i]) average.add(row.Values[Value::Gauge1 + i]);
    const std::optional<float> rounded = average.rounded();
    if (rounded) out = *rounded;
    return rounded.has_value();
}

// `decimals`: the standard's precision, looked up once a walk.
bool settlementOf(WalkSetup& w, const RecordRow& row, int decimals, float& out) {
    const std::array<int, 4> enabled{channel(w, 0), channel(w, 1), channel(w, 2), channel(w, 3)};
    return settlementWithDecimals(row, enabled, decimals, out);
}

// Stores elapsed minutes as text, as many as the field holds, and returns the minutes (the next
// reading of the level counts on from them); minutes past what the field holds are counted in
// `cut` (none for a compared file).
int setMinutes(RecordRow& row, int minutes, ElapsedCut* cut, int level) {
    const int stored = std::clamp(minutes, 0, MaxElapsed);
    if (cut && minutes > MaxElapsed) cut->add(level, minutes);
    // The digits written into the field on blanks (MaxElapsed has five).
    row.LsTime.fillBlank();
    std::to_chars(row.LsTime.bytes.data(), row.LsTime.bytes.data() + row.LsTime.width, stored);
    return std::max(minutes, 0);
}

void buildFlaggedLists(WalkSetup& w, FlaggedSet& list1, FlaggedSet& list2) {
    const int end = std::min(w.rawLimit, RowTable::RowCount);
    const char16_t* pressureWord = (w.clock || w.compared) ? Interrupted : UnderPressure;
    for (int r = 0; r < end; ++r) {
        const RecordRow& raw = w.table[r];
        if (raw.RawTime.is(ReadingEndMark)) break;
        if (raw.RawTime.is(LevelStartMark)) continue;
        bool manual = false, second = false;
        if (w.statusAsBits) {
            manual = raw.Status.byteAt(1) & 0x40;
            second = w.instrumentFile && (raw.Status.byteAt(6) & 0x01);
        } else {
            const QString status = decodeGbk(raw.Status.view());
            manual = status.contains(QStringView(ByHand));
            second = manual || status.contains(QStringView(pressureWord));
        }
        if (manual) list1.add(raw);
        if (second) list2.add(raw);
    }
}

// The standard's families that time the readings, looked up once a walk (not once a reading).
struct ScheduleFamilies {
    explicit ScheduleFamilies(int code)
        : staged(inFamily(code, StandardFamily::StagedSchedule)),
          tenMinuteFinal(inFamily(code, StandardFamily::TenMinuteFinalUnloading)),
          longFinal(inFamily(code, StandardFamily::LongFinalUnloading)) {}
    bool staged, tenMinuteFinal, longFinal;
};

// Elapsed minutes of a later reading of a level by the standard's schedule; k counts the
// readings after the level's first one.
int scheduledMinutes(const StoredTest& test, const ScheduleFamilies& family, bool compared,
                     bool unloading, float levelLoad, int k, int prev, bool zeroLoadSeen) {
    const auto& L = test.LoadReadIntervals;
    const auto& U = test.UnloadReadIntervals;
    const int kk = std::min(k, 7);
    if (!unloading) {
        if (family.staged && !compared) {
            if (k == 1) return L[0];
            if (k <= 7) return prev + L[k - 1];
            return prev + (k <= 10 ? 15 : 30);
        }
        return kk == 1 ? L[0] : prev + L[kk - 1];
    }
    if (levelLoad == 0 && !compared) {
        if (family.tenMinuteFinal) return kk == 1 ? 10 : prev + 10;
        if (family.staged) {
            if (kk == 1) return 10;
            return prev + (kk == 2 ? 20 : kk == 3 ? 30 : 60);
        }
    }
    if (kk == 1) return U[0];
    if (family.longFinal && kk == 3 && zeroLoadSeen) return prev + 120;
    return prev + U[kk - 1];
}

// Returns the number of load-settlement rows written.
int walk(Session& s, WalkSetup& w) {
    RowTable& t = w.table;
    const int end = std::min(w.readingLimit, RowTable::RowCount);
    // A table without readings has no first level (markFirstLevelStart marks none): a level
    // start over its end mark, a save wrote and the next open read as a level at 0 kN.
    markFirstLevelStart(t, end);
    for (int r = 0; r < RowTable::RowCount; ++r) t[r].LsTime.setAscii(LsEndMark);
    setReadingSchedule(s);

    FlaggedSet list1(w.list1), list2(w.list2);
    buildFlaggedLists(w, list1, list2);
    const bool countFlagged = s.options.SettingsTable.number(Setting::DrawManualReadings, 1) == 1;
    const QString mark = headerText(t, HeaderItem::ReadingOrigin);
    const bool instrumentLoads = !s.test.LoadInKn && (mark == u"7K2A" || mark == u"gg");
    const int testType =
        toInt32(headerNumber(s.test.RecordTable, HeaderItem::TestCategory).value_or(1)).value_or(1);
    const bool keepGauge12 = !w.compared && !w.clock && (testType == 3 || testType == 4);
    const int decimals = displacementDecimals(s.test.StandardCode);
    const ScheduleFamilies family(s.test.StandardCode);
    const bool multiCycleAnchor =
        inFamily(s.test.StandardCode, StandardFamily::BasicMultiCycleAnchor);
    if (!w.compared) {
        s.derived.LsGauge12.assign(RowTable::RowCount, 0);
        s.derived.PlateAreaMissing = false;
        s.derived.ElapsedCutOff = {};
    }
    ElapsedCut* cut = w.compared ? nullptr : &s.derived.ElapsedCutOff;
    int levelNumber = 0; // of the level being walked, from 1

    int idx = 0, k = 0;
    float levelLoad = -10;
    bool unloading = false, pending = false, zeroLoadSeen = false;
    // A level whose load is missing (no finite number at its start nor in its readings) is left
    // out with its readings: missing values never enter the levels as 0. A reading without a
    // single gauge reading keeps its place and its time with no displacement.
    bool levelMissing = false;
    std::optional<float> lastSettlement; // of the last reading that counted
    int prevMinutes = 0;
    std::int32_t prevClock = 0; // the clock minutes of the reading before, timed by the clock
    for (int r = 0; r < end; ++r) {
        const RecordRow& row = t[r];
        if (row.Time.is(ReadingEndMark)) break;
        // A record that holds nothing (a zeroed or erased block) is no reading.
        if (isBlankRecord(row)) continue;
        const bool levelStart = row.Time.is(LevelStartMark);
        if (!levelStart && !countFlagged &&
            (list1.matches(row) || (w.instrumentFile && list2.matches(row))))
            continue;

        if (levelStart) {
            const float startLoad = levelStartLoad(t, r, end);
            float load = startLoad;
            if (instrumentLoads) {
                if (s.test.PlateArea > 0 && std::isfinite(s.test.PlateArea))
                    load = static_cast<float>(roundHalfEven(double(load) / s.test.PlateArea));
                else if (!w.compared)
                    s.derived.PlateAreaMissing = true; // shown as read, and reported by the caller
            }
            if (!channel(w, 0) && !channel(w, 1) && !channel(w, 2) && !channel(w, 3))
                channel(w, 1) = 1;
            // The level before ends where it would end without this level.
            levelMissing = !std::isfinite(load);
            if (levelMissing) continue;
            ++levelNumber;
            const bool lower = levelLoad > load;
            unloading = w.compared ? (unloading || lower) : lower;
            levelLoad = load;
            if (multiCycleAnchor) unloading = levelLoad > startLoad;
            RecordRow& ls = t[idx];
            ls.Values[Value::LsLoad] = levelLoad;
            ls.LsTime.setAscii("0");
            prevMinutes = 0; // the minutes of the row before the next one written
            pending = true;
            if (startLoad == 0) zeroLoadSeen = true;
            if (!channel(w, 0) && !channel(w, 1) && !channel(w, 2) && !channel(w, 3))
                channel(w, 1) = 1;
            float before = 0;
            const int above = heldRowBefore(t, r);
            if (above >= 0 && settlementOf(w, t[above], decimals, before))
                ls.Values[Value::LsDisplacement] = before;
            else if (above >= 0 && lastSettlement)
                ls.Values[Value::LsDisplacement] = *lastSettlement;
            k = 0;
            ++idx;
            continue;
        }

        if (levelMissing) continue;
        // Timed by the clock, a reading without a clock time has no place in its level: the level
        // is timed by its other readings.
        std::int32_t clock = 0;
        if (w.clock) {
            const std::optional<std::int32_t> minutes = clockMinutes(row.Time.trimmedBytes());
            if (!minutes) continue;
            clock = *minutes;
        }
        // No gauge reading: the reading was taken at its time all the same, so it keeps its row
        // and its minutes, which the level's duration and the times of the readings after it
        // count; its displacement is none (it had taken the next reading's place, and a level
        // held 30 minutes whose last reading had none was held 15, or 0).
        float settlement = std::numeric_limits<float>::quiet_NaN();
        if (settlementOf(w, row, decimals, settlement))
            lastSettlement = settlement;
        else
            settlement = std::numeric_limits<float>::quiet_NaN();

        if (pending) {
            --idx;
            pending = false;
            if (!channel(w, 0) && !channel(w, 1) && !channel(w, 2) && !channel(w, 3))
                channel(w, 1) = 1;
            RecordRow& ls = t[idx];
            ls.Values[Value::LsDisplacement] = settlement;
            if (w.clock) {
                ls.Values[Value::LsLoad] = levelLoad;
                ls.LsTime.setAscii("0");
                prevClock = clock;
            } else if (keepGauge12) {
                s.derived.LsGauge12[idx] = row.Values[13];
            }
            ++k;
            ++idx;
            continue;
        }

        if (!RowTable::isRow(idx)) break;
        RecordRow& ls = t[idx];
        const int prev = prevMinutes;
        if (w.clock) {
            prevMinutes =
                setMinutes(ls, prev + minutesBetween(prevClock, clock), cut, levelNumber);
            prevClock = clock;
        } else {
            prevMinutes = setMinutes(ls,
                                     scheduledMinutes(s.test, family, w.compared, unloading,
                                                      levelLoad, k, prev, zeroLoadSeen),
                                     cut, levelNumber);
        }
        ls.Values[Value::LsLoad] = levelLoad;
        ls.Values[Value::LsDisplacement] = settlement;
        ++k;
        ++idx;
    }
    if (RowTable::isRow(idx)) t[idx].LsTime.setAscii(LsEndMark);
    return idx;
}

} // namespace

QString elapsedCutNote(const ElapsedCut& cut) {
    if (cut.readings == 0) return {};
    return QStringLiteral("第 %1 级起有 %2 个读数的历时超过荷载沉降表能记下的 %3 分钟（最长 %4 分钟，约 %5 "
                          "天），这些读数的历时按 %3 分钟记，汇总表和曲线中它们的历时不准。")
        .arg(cut.firstLevel)
        .arg(cut.readings)
        .arg(LongestStoredElapsed)
        .arg(cut.longest)
        .arg(cut.longest / 1440);
}

bool listedAmong(const std::vector<FlaggedReading>& list, std::string_view time, float load) {
    const double whole = roundHalfEven(load);
    for (const FlaggedReading& f : list)
        if (f.RawTime.trimmedBytes() == time && roundHalfEven(f.RawLoad) == whole) return true;
    return false;
}

float levelStartLoad(const RowTable& t, int start, int end) {
    const float load = t[start].Values[Value::Load];
    if (std::isfinite(load)) return load;
    for (int r = start + 1; r < end; ++r) {
        if (t[r].Time.is(ReadingEndMark) || t[r].Time.is(LevelStartMark)) break;
        if (std::isfinite(t[r].Values[Value::Load])) return t[r].Values[Value::Load];
    }
    return load;
}

std::optional<float> readingSettlement(const RecordRow& row, const std::array<int, 4>& enabled,
                                       int standardCode) {
    float settlement = 0;
    if (!settlementWithDecimals(row, enabled, displacementDecimals(standardCode), settlement))
        return std::nullopt;
    return settlement;
}

void walkLevels(Session& s) {
    s.test.InstrumentFile = isInstrumentFile(s.test.RecordTable);
    WalkSetup w{s.test.RecordTable,
                s.test.ReadingCount,
                s.test.RawRowCount,
                &s.test.ChannelEnabled,
                nullptr,
                endsWithBitsKind(s.CurrentFilePath),
                s.test.InstrumentFile,
                false,
                s.options.SettingsTable.number(Setting::ClockWalk, 0) == 1,
                s.derived.FlaggedReadings1,
                s.derived.FlaggedReadings2};
    s.test.LsRowCount = walk(s, w);

    // The reading count is the first end mark, whatever the loads hold.
    s.test.ReadingCount =
        s.test.RecordTable.findReadingEnd(std::min(s.test.ReadingCount, RowTable::RowCount));
    s.derived.LoadHasDecimals = false;
    s.derived.LoadDecimalsEdited = false;
    if (s.test.RecordLayout >= Layout::Vmk && s.test.RecordLayout <= Layout::VrtOil) {
        for (int r = 0; r < s.test.ReadingCount; ++r) {
            const RecordRow& row = s.test.RecordTable[r];
            if (!hasFraction(row.Values[Value::Load])) continue;
            s.derived.LoadDecimalsEdited = true;
            if (row.Time.is(LevelStartMark)) s.derived.LoadHasDecimals = true;
        }
    }
}

void listFlaggedReadings(Session& s, std::vector<FlaggedReading>& byHand,
                         std::vector<FlaggedReading>& flagged) {
    WalkSetup w{s.test.RecordTable,
                s.test.ReadingCount,
                s.test.RawRowCount,
                &s.test.ChannelEnabled,
                nullptr,
                endsWithBitsKind(s.CurrentFilePath),
                isInstrumentFile(s.test.RecordTable),
                false,
                false,
                byHand,
                flagged};
    FlaggedSet list1(byHand), list2(flagged);
    buildFlaggedLists(w, list1, list2);
}

void walkComparedLevels(Session& s, const QString& comparedPath) {
    WalkSetup w{s.view.CompareTable,
                s.view.CompareState,
                RowTable::RowCount,
                nullptr,
                &s.view.CompareChannelEnabled,
                endsWithBitsKind(comparedPath),
                isInstrumentFile(s.view.CompareTable),
                true,
                false,
                s.view.CompareFlaggedReadings1,
                s.view.CompareFlaggedReadings2};
    walk(s, w);
}

} // namespace vrt
