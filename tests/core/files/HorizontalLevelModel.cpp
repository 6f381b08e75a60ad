// The planned horizontal test, its ".vwy" bytes in the five ways the record layouts allow, and
// what opening it must give, each from the plan and the layouts alone.
#include "HorizontalLevelModel.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <random>

namespace horizontal_level_model {

namespace {

// --- the plan ---

QString clockText(int minutes) {
    // Minutes are counted from midnight of the first day and may run past 1440, so the day is
    // dropped here: 1445 gives "00:05". The count must not be negative, since % would keep its
    // sign.
    minutes %= 24 * 60;
    return QString::asprintf("%02d:%02d", minutes / 60, minutes % 60);
}

// The inverse of clockText within one day: "13:05" gives 785. The day is lost, so the result suits
// only sums that go back through clockText.
int minutesOf(const QString& clock) {
    return clock.left(2).toInt() * 60 + clock.mid(3, 2).toInt();
}

// Minutes into a maintained level at which its readings are taken.
constexpr int MaintainedMinutes[] = {5, 15, 30, 45, 60, 75, 90, 105, 120};

// --- bytes ---

void putText(QByteArray& bytes, qsizetype at, const QString& text, int width) {
    // Exactly `width` bytes come out, cut or filled with blanks, so the copy can't spill into the
    // next field. An empty text therefore blanks the field.
    const QByteArray latin = text.toLatin1().left(width).leftJustified(width, ' ');
    std::memcpy(bytes.data() + at, latin.constData(), std::size_t(width));
}

// Fields stand at offsets such as 10 or 77, which aren't multiples of 4. The Qt call writes byte
// by byte in file order, whatever the host's alignment or byte order.
void putFloat(QByteArray& bytes, qsizetype at, float value) {
    qToLittleEndian(value, bytes.data() + at);
}

void putShort(QByteArray& bytes, qsizetype at, qint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}

// The eight gauge readings of a reading in mm: each pair reads its mean plus and minus a little
// (where it reads anything), gauges 1# to 4# at loading, then the same at unloading.
std::array<float, 8> gaugesOf(const Reading& r) {
    // Both arguments are in hundredths: a mean of 500 with spread 1 gives 5.01 and 4.99, which
    // average back to 5.00. A mean of 0 stays 0 on both gauges, so a test without unloading
    // readings shows no displacement there.
    const auto pair = [](int mean, int spread) {
        return mean == 0
                   ? std::array<float, 2>{0, 0}
                   : std::array<float, 2>{float(mean + spread) / 100, float(mean - spread) / 100};
    };
    const auto ul = pair(r.upperLoading, 1), ll = pair(r.lowerLoading, 3);
    const auto uu = pair(r.upperUnloading, 1), lu = pair(r.lowerUnloading, 3);
    // Entries 0 to 3 are the loading half and 4 to 7 the unloading half. The writers of paired
    // records split the array at 4, so this order must hold.
    return {ul[0], ul[1], ll[0], ll[1], uu[0], uu[1], lu[0], lu[1]};
}

// Callers pass the level's own load, not the load as read, so the pressure stays the same through
// a level however its readings scatter.
float oilOf(double load) {
    return float(load / 20);
}

// The load a row or pair carries at reading j of the level: the level's on the first, as read
// on the later ones (by the plan's scatter, above and below by turns, where the level has no
// loads as read).
float readingLoad(const Plan& plan, const Level& level, std::size_t j) {
    // The first reading ignores loadsAsRead[0]. When that list isn't empty it needs an entry for
    // each reading, as it is indexed by j unchecked.
    if (j == 0) return float(level.load);
    if (!level.loadsAsRead.empty()) return float(level.loadsAsRead[j]);
    // With a load of 100 and a scatter of 2, the readings carry 100, 102, 98, 102 and so on.
    return float(level.load) + (j % 2 == 1 ? plan.loadScatter : -plan.loadScatter);
}

// The load an instrument's record of reading j carries: as read, the first reading's too (its
// level start holds the level's).
float instrumentLoad(const Plan& plan, const Level& level, std::size_t j) {
    // Without loads as read, j + 1 steps past the special case for the first reading, so reading 0
    // already gets the load plus the scatter. Running one past the last reading is harmless,
    // because the list is empty on that path and nothing is indexed.
    if (!level.loadsAsRead.empty()) return float(level.loadsAsRead[j]);
    return readingLoad(plan, level, j + 1);
}

// A draw from [0, 1) by the generator's own numbers, the same wherever the tests run.
double unitDraw(std::mt19937& draw) {
    // The C++ standard fixes the numbers mt19937 yields but not those of its distributions, so the
    // scaling is done by hand. Dividing by 2^32 keeps the result below 1.
    return double(draw()) / 4294967296.0;
}

// Header texts of a horizontal test: project, pile, date, diameter, length, gauge spacing.
const char* const HeaderTexts[] = {"MODEL", "S1", "2024-05-06", "800", "20", "500"};

// --- 116- and 112-byte rows ---

QByteArray rowBytes(const Plan& plan, bool withOil) {
    const int size = withOil ? 116 : 112;
    const int shift = withOil ? 0 : 4; // the fields after the oil pressure stand 4 bytes earlier
    QByteArray bytes(qsizetype(size) * 3000, '\0');
    int row = 0;
    const auto at = [&](int r, int offset) { return qsizetype(r) * size + offset; };
    // Each row is first laid out as an empty one, with blank texts and 99999 as its load. The
    // readings then overwrite the leading rows, and the rest stay empty.
    for (int r = 0; r < 3000; ++r) {
        putText(bytes, at(r, 0), QString(), 10);
        putFloat(bytes, at(r, 10), 99999);
        putText(bytes, at(r, 52 - shift), QString(), 20);
        putText(bytes, at(r, 76 - shift), QString(), 40);
    }
    for (const Level& level : plan.levels)
        for (std::size_t j = 0; j < level.readings.size(); ++j) {
            const Reading& reading = level.readings[j];
            putText(bytes, at(row, 0), reading.time, 10);
            putFloat(bytes, at(row, 10), readingLoad(plan, level, j));
            if (withOil) putFloat(bytes, at(row, 14), oilOf(level.load));
            putShort(bytes, at(row, 18 - shift), qint16(reading.cycle));
            const auto gauges = gaugesOf(reading);
            // The eight floats fill 32 bytes from offset 20 to 52, or 16 to 48 without oil, and
            // end where the 20-character text begins.
            for (int g = 0; g < 8; ++g) putFloat(bytes, at(row, 20 - shift + 4 * g), gauges[g]);
            ++row;
        }
    // The end mark goes in the row after the last reading, whose load stays 99999. The plan must
    // therefore hold fewer than 3000 readings.
    putText(bytes, at(row, 0), QStringLiteral("11111"), 10);
    // The header texts share the first six rows with the readings but lie in the last 40 bytes, so
    // neither overwrites the other.
    for (int h = 0; h < 6; ++h)
        putText(bytes, at(h, 76 - shift), QString::fromLatin1(HeaderTexts[h]), 40);
    return bytes;
}

// --- 311-byte records ---

namespace big {
// The fields adjoin without gaps: 18 floats from 5 end at 77, the 16 raw floats from 207 end at
// 271, and Status ends at 311. Moving one offset makes neighbours overlap.
constexpr int Size = 311, Time = 0, Values = 5, LsTime = 77, ItemA = 82, ItemB = 102, ItemC = 122,
              ItemD = 182, RawTime = 202, Raw = 207, ItemE = 271, Status = 291;
} // namespace big

// A record left at its defaults is an unused one, which is how bigRecordBytes fills the tail of
// the file.
struct BigRecord {
    QString time = QStringLiteral("11111");
    std::array<float, 18> values{};
    bool raw = false; // carries the reading as transferred
};

QByteArray bigRecordBytes(const std::vector<BigRecord>& records, bool pairs, int standardCode) {
    // At least ten unused records follow the readings, and the count never falls below 73 because
    // header texts go as far as record 69. So 12 records give a file of 73, and 100 give 110.
    const int count = std::max<int>(int(records.size()) + 10, 73);
    QByteArray bytes(qsizetype(count) * big::Size, '\0');
    for (int r = 0; r < count; ++r) {
        const qsizetype at = qsizetype(r) * big::Size;
        const BigRecord record = r < int(records.size()) ? records[std::size_t(r)] : BigRecord{};
        putText(bytes, at + big::Time, record.time, 5);
        for (int v = 0; v < 18; ++v) putFloat(bytes, at + big::Values + 4 * v, record.values[v]);
        putText(bytes, at + big::LsTime, QStringLiteral("99999"), 5);
        for (int item : {big::ItemA, big::ItemB, big::ItemD, big::ItemE, big::Status})
            putText(bytes, at + item, QString(), 20);
        putText(bytes, at + big::ItemC, QString(), 60);
        putText(bytes, at + big::RawTime, record.raw ? record.time : QStringLiteral("11111"), 5);
        // Only the first 16 of the 18 values are copied: a 17th would run into ItemE at 271.
        if (record.raw)
            for (int v = 0; v < 16; ++v) putFloat(bytes, at + big::Raw + 4 * v, record.values[v]);
    }
    // Header texts must be written after the loop above, which blanks the same item fields in each
    // record.
    const auto header = [&](int row, int field, int width, const QString& text) {
        putText(bytes, qsizetype(row) * big::Size + field, text, width);
    };
    // This mark and the one in record 12 both follow `pairs`, so the two kinds of 311-byte file
    // differ in them as well as in their records.
    header(0, big::ItemA, 20, pairs ? QStringLiteral("1") : QString());
    header(1, big::ItemA, 20, QString::fromLatin1(HeaderTexts[5]));
    header(7, big::ItemC, 60, QString::fromLatin1(HeaderTexts[0]));
    for (int h = 1; h <= 4; ++h) header(7 + h, big::ItemA, 20, QString::fromLatin1(HeaderTexts[h]));
    header(12, big::ItemC, 60, pairs ? QStringLiteral("0") : QStringLiteral("1"));
    for (int g = 31; g <= 34; ++g) header(g, big::ItemA, 20, QStringLiteral("1"));
    // The standard code has a place only in this layout, which is why singleCycle looks at the
    // layout before the code.
    header(69, big::ItemC, 60, QString::number(standardCode));
    return bytes;
}

QByteArray programPairBytes(const Plan& plan) {
    std::vector<BigRecord> records;
    for (const Level& level : plan.levels)
        for (std::size_t j = 0; j < level.readings.size(); ++j) {
            const Reading& reading = level.readings[j];
            const auto gauges = gaugesOf(reading);
            BigRecord first, second;
            first.time = second.time = reading.time;
            // Load, time and cycle go into both records of the pair, the oil pressure only into
            // the first.
            first.values[0] = second.values[0] = readingLoad(plan, level, j);
            first.values[1] = oilOf(level.load);
            // Values 2 to 5 hold the gauges in both records: loading in the first, unloading in
            // the second.
            for (int g = 0; g < 4; ++g) {
                first.values[2 + g] = gauges[g];
                second.values[2 + g] = gauges[4 + g];
            }
            first.values[13] = second.values[13] = float(reading.cycle);
            records.push_back(first);
            records.push_back(second);
        }
    return bigRecordBytes(records, true, plan.standardCode);
}

// An instrument's transfer: a "--:--" record opening each level with its load and oil pressure,
// then each reading's loading record and its unloading record, taken two minutes later.
QByteArray instrumentBytes(const Plan& plan) {
    std::vector<BigRecord> records;
    for (const Level& level : plan.levels) {
        // A level of n readings takes 1 + 2n records, so five readings give eleven. The opening
        // record leaves its gauges and cycle at 0.
        BigRecord start;
        start.time = QStringLiteral("--:--");
        start.values[0] = float(level.load);
        start.values[1] = oilOf(level.load);
        start.raw = true;
        records.push_back(start);
        for (std::size_t j = 0; j < level.readings.size(); ++j) {
            const Reading& reading = level.readings[j];
            const auto gauges = gaugesOf(reading);
            for (int half = 0; half < 2; ++half) {
                BigRecord record;
                record.raw = true;
                // Going through the clock wraps at midnight: a reading at "23:59" has its
                // unloading record at "00:01".
                record.time = half == 0 ? reading.time : clockText(minutesOf(reading.time) + 2);
                // Even the first reading's record carries the load as read: the level start
                // holds the level's.
                record.values[0] = instrumentLoad(plan, level, j);
                record.values[1] = oilOf(level.load);
                for (int g = 0; g < 4; ++g) record.values[2 + g] = gauges[4 * half + g];
                record.values[13] = float(reading.cycle);
                records.push_back(record);
            }
        }
    }
    return bigRecordBytes(records, false, plan.standardCode);
}

// --- 267-byte records ---

namespace old {
// Here there is room for 15 values from 5 to 65 and 13 raw ones from 175 to 227. The raw ones are
// left at zero.
constexpr int Size = 267, Time = 0, Values = 5, LsTime = 65, ItemA = 70, ItemB = 90, ItemC = 110,
              RawTime = 170, Raw = 175, ItemE = 227, Status = 247;
} // namespace old

QByteArray oldPairBytes(const Plan& plan) {
    QByteArray bytes(qsizetype(3000) * old::Size, '\0');
    const auto at = [](int r, int offset) { return qsizetype(r) * old::Size + offset; };
    // All 3000 records start as unused ones, and the plan then fills them two at a time from the
    // top, so there is room for 1500 readings.
    for (int r = 0; r < 3000; ++r) {
        putText(bytes, at(r, old::Time), QStringLiteral("11111"), 5);
        putText(bytes, at(r, old::LsTime), QStringLiteral("99999"), 5);
        for (int item : {old::ItemA, old::ItemB, old::ItemE, old::Status})
            putText(bytes, at(r, item), QString(), 20);
        putText(bytes, at(r, old::ItemC), QString(), 60);
        putText(bytes, at(r, old::RawTime), QStringLiteral("11111"), 5);
    }
    int r = 0;
    for (const Level& level : plan.levels)
        for (std::size_t j = 0; j < level.readings.size(); ++j) {
            const Reading& reading = level.readings[j];
            const auto gauges = gaugesOf(reading);
            putText(bytes, at(r, old::Time), reading.time, 5);
            putText(bytes, at(r + 1, old::Time), plan.blankSecondTimes ? QString() : reading.time,
                    5);
            putFloat(bytes, at(r, old::Values), readingLoad(plan, level, j));
            putFloat(bytes, at(r + 1, old::Values), readingLoad(plan, level, j));
            for (int g = 0; g < 4; ++g) {
                // The gauges follow the load directly, from value 1, as this layout is written
                // without an oil pressure.
                putFloat(bytes, at(r, old::Values + 4 * (1 + g)), gauges[g]);
                putFloat(bytes, at(r + 1, old::Values + 4 * (1 + g)), gauges[4 + g]);
            }
            // A file without cycles holds nothing there, which reads as cycle 1.
            putFloat(bytes, at(r, old::Values + 4 * 12),
                     reading.cycle == 0 ? 0.0f : float(reading.cycle - 1));
            // The cycle goes into the first record only and one lower, so cycle 3 is stored as 2,
            // while cycles 0 and 1 both store 0.
            r += 2;
        }
    const auto header = [&](int row, int field, int width, const QString& text) {
        putText(bytes, at(row, field), text, width);
    };
    header(1, old::ItemA, 20, QString::fromLatin1(HeaderTexts[5]));
    header(7, old::ItemC, 60, QString::fromLatin1(HeaderTexts[0]));
    for (int h = 1; h <= 4; ++h) header(7 + h, old::ItemA, 20, QString::fromLatin1(HeaderTexts[h]));
    for (int g = 31; g <= 34; ++g) header(g, old::ItemA, 20, QStringLiteral("1"));
    return bytes;
}

} // namespace

// `counts` needs an entry of at least 1 for each load, since the last reading is used below.
// Without `unloading` it may be at most 9, the length of MaintainedMinutes.
std::vector<Level> plannedLevels(const std::vector<int>& loads, const std::vector<int>& counts,
                                 bool cycleNumbers, bool unloading) {
    std::vector<Level> levels;
    int previousLast = 0, largestLoad = 0, minute = 8 * 60;
    for (std::size_t k = 0; k < loads.size(); ++k) {
        Level level;
        const int load = loads[k];
        level.load = load;
        // Rising loads push the pile further, a little more at each reading; a lower load lets
        // it come back.
        const bool rising = load >= largestLoad;
        // Rising is judged against the largest load so far, not the previous one: after 200 and
        // 100, a load of 150 still counts as lower, while a repeat of 200 counts as rising.
        largestLoad = std::max(largestLoad, load);
        // In hundredths, five readings at 100 kN start at 0 + 50 + 75 = 125 and end at 137. At 200
        // kN they run from 337 to 349, and a drop to 0 kN then starts at 209 and ends at 201.
        const int first = rising ? previousLast + 50 + load * 3 / 4 : previousLast * 6 / 10;
        for (int j = 0; j < counts[k]; ++j) {
            Reading r;
            r.minute = minute + (unloading ? 6 * j : MaintainedMinutes[j]);
            r.time = clockText(r.minute);
            r.cycle = cycleNumbers ? j + 1 : 0;
            // The clamp matters on a falling level with many readings, where taking 2 off each
            // time could pass below zero.
            r.lowerLoading = std::max(0, rising ? first + 3 * j : first - 2 * j);
            r.upperLoading = r.lowerLoading + 20 + r.lowerLoading / 5;
            if (unloading) {
                r.lowerUnloading = r.lowerLoading * 3 / 10;
                r.upperUnloading = r.upperLoading * 3 / 10;
            }
            level.readings.push_back(r);
        }
        previousLast = level.readings.back().lowerLoading;
        // The next level's base is ten minutes on from the last maintained reading, or from the
        // end of the last 6-minute cycle. Maintained levels thus wait 15 minutes between last and
        // first reading, cyclic ones 16.
        minute += (unloading ? 6 * counts[k] : MaintainedMinutes[counts[k] - 1]) + 10;
        levels.push_back(level);
    }
    return levels;
}

void scatterLoads(std::vector<Level>& levels, double leastPercent, double mostPercent,
                  unsigned seed) {
    std::mt19937 draw(seed);
    for (Level& level : levels) {
        level.loadsAsRead.clear();
        for (std::size_t j = 0; j < level.readings.size(); ++j) {
            // Size and sign are drawn in two statements to fix their order, since one expression
            // could evaluate them either way and change the loads a seed gives. At 200 kN, 1.5
            // percent gives 197 or 203.
            const double percent = leastPercent + (mostPercent - leastPercent) * unitDraw(draw);
            const double sign = unitDraw(draw) < 0.5 ? -1 : 1;
            level.loadsAsRead.push_back(level.load * (1 + sign * percent / 100));
        }
    }
}

void withResidualAtZero(std::vector<Level>& levels, double residual, double spread, unsigned seed) {
    std::mt19937 draw(seed);
    for (Level& level : levels) {
        // The test must come before the load is replaced. Afterwards the level is no longer at 0,
        // so a second call, or withResidualReadAtZero, passes it by.
        if (level.load != 0) continue;
        level.load = residual;
        level.loadsAsRead.clear();
        for (std::size_t j = 0; j < level.readings.size(); ++j)
            level.loadsAsRead.push_back(residual + spread * (2 * unitDraw(draw) - 1));
    }
}

void withResidualReadAtZero(std::vector<Level>& levels, double residual, double spread,
                            unsigned seed) {
    std::mt19937 draw(seed);
    for (Level& level : levels) {
        if (level.load != 0) continue;
        // The level's load stays 0, so rows and pairs still show 0 on the first reading. A later
        // scatterLoads would replace these loads with zeros, so it has to run first.
        level.loadsAsRead.clear();
        for (std::size_t j = 0; j < level.readings.size(); ++j)
            level.loadsAsRead.push_back(residual + spread * (2 * unitDraw(draw) - 1));
    }
}

void withPause(std::vector<Level>& levels, std::size_t level, std::size_t from, int minutes) {
    // `from` applies to the named level alone, and later levels move whole. With `from` 0 the
    // pause lengthens the wait before the level, otherwise the level's own hold.
    for (std::size_t k = level; k < levels.size(); ++k)
        for (std::size_t j = k == level ? from : 0; j < levels[k].readings.size(); ++j) {
            Reading& r = levels[k].readings[j];
            r.minute += minutes;
            r.time = clockText(r.minute);
        }
}

void withoutCycles(std::vector<Level>& levels) {
    for (Level& level : levels)
        for (Reading& r : level.readings) r.cycle = 0;
}

void countedOn(std::vector<Level>& levels, std::size_t level) {
    // `level` must be 1 or more: for 0 the index wraps round and at() throws. After a level
    // numbered 1 to 5 this one gets 6, 7, 8, and the levels after it keep their numbers.
    int cycle = levels.at(level - 1).readings.back().cycle;
    for (Reading& r : levels.at(level).readings) r.cycle = ++cycle;
}

void countedThroughout(std::vector<Level>& levels) {
    int cycle = 0;
    for (Level& level : levels)
        for (Reading& r : level.readings) r.cycle = ++cycle;
}

QByteArray fileBytes(const Plan& plan) {
    switch (plan.layout) {
    case FileLayout::ProgramPairs:
        return programPairBytes(plan);
    case FileLayout::InstrumentRecords:
        return instrumentBytes(plan);
    case FileLayout::OldPairs:
        return oldPairBytes(plan);
    case FileLayout::OldRows:
        return rowBytes(plan, false);
    case FileLayout::Rows:
        return rowBytes(plan, true);
    }
    // Reached only by a value outside the enumeration, as each layout returns above.
    return {};
}

std::vector<CycleRow> expectedCycleRows(const Plan& plan) {
    std::vector<CycleRow> rows;
    for (const Level& level : plan.levels)
        for (std::size_t j = 0; j < level.readings.size(); ++j) {
            const Reading& r = level.readings[j];
            // The row carries the level's load and the reading's place, not the load as read or
            // the file's own cycle number, so scatter and odd numbering must not show in the
            // table.
            rows.push_back({level.load, r.time, int(j) + 1, r.upperLoading, r.lowerLoading,
                            r.upperUnloading, r.lowerUnloading});
        }
    return rows;
}

bool singleCycle(const Plan& plan) {
    const bool holdsCode =
        plan.layout == FileLayout::ProgramPairs || plan.layout == FileLayout::InstrumentRecords;
    return holdsCode && plan.standardCode == 93;
}

std::vector<LevelEnd> expectedLevelEnds(const Plan& plan) {
    // A multi-cycle level's last cycle takes 6 minutes; a single-cycle level's load went on
    // the test's usual wait before its first reading.
    int added = 6;
    if (singleCycle(plan)) {
        std::vector<int> waits;
        for (std::size_t k = 1; k < plan.levels.size(); ++k)
            waits.push_back(plan.levels[k].readings.front().minute -
                            plan.levels[k - 1].readings.back().minute);
        // The lower median is a wait that really occurs and isn't moved by one long pause: 15, 15,
        // 75 gives 15. A single level has no waits and adds 0.
        std::sort(waits.begin(), waits.end());
        added = waits.empty() ? 0 : waits[(waits.size() - 1) / 2];
    }
    std::vector<LevelEnd> ends;
    for (const Level& level : plan.levels) {
        const Reading &first = level.readings.front(), &last = level.readings.back();
        // Five cycles 6 minutes apart span 24 and give 30 minutes. Five maintained readings from
        // minute 5 to 60 span 55 and, with the usual wait of 15, give 70.
        ends.push_back({level.load, last.lowerLoading, last.lowerUnloading,
                        last.minute - first.minute + added});
    }
    return ends;
}

std::vector<double> expectedIncrements(const Plan& plan) {
    std::vector<double> out;
    int previous = 0;
    for (const LevelEnd& end : expectedLevelEnds(plan)) {
        // Last displacements of 137, 349 and 201 give 1.37, 2.12 and -1.48: a level that comes
        // back has a negative increment.
        out.push_back(double(end.lowerLoading - previous) / 100);
        previous = end.lowerLoading;
    }
    return out;
}

std::vector<std::optional<double>> expectedRatios(const Plan& plan) {
    std::vector<std::optional<double>> out;
    const std::vector<double> increments = expectedIncrements(plan);
    double previous = 0;
    for (std::size_t k = 0; k < plan.levels.size(); ++k) {
        const double load = plan.levels[k].load;
        // With those increments at 100, 200 and 0 kN the ratios are 0.0137, 0.0212 and 0.0074, the
        // last positive because both differences are negative. A first level at 0 kN has no ratio.
        out.push_back(load != previous ? std::optional(increments[k] / (load - previous))
                                       : std::nullopt);
        previous = load;
    }
    return out;
}

Numbering expectedNumbering(const Plan& plan) {
    bool none = true, agree = true;
    for (const Level& level : plan.levels)
        for (std::size_t j = 0; j < level.readings.size(); ++j) {
            const int cycle = level.readings[j].cycle;
            none = none && cycle == 0;
            // Gaps are allowed, so 1, 3, 4 agrees, but a level that starts at 6 or goes past 100
            // doesn't. Testing j == 0 first keeps readings[j - 1] in range.
            agree = agree &&
                    (j == 0 ? cycle == 1 : cycle > level.readings[j - 1].cycle && cycle <= 100);
        }
    // An instrument's file is excused only when it has no cycle at all. Numbers that run on across
    // its levels still give ByLoads.
    if (agree || (none && plan.layout == FileLayout::InstrumentRecords)) return Numbering::Kept;
    return none ? Numbering::NoCycles : Numbering::ByLoads;
}

std::optional<double> expectedLoadAt(const std::vector<LevelEnd>& levels, double mm) {
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const double d = double(levels[k].lowerLoading) / 100, q = levels[k].load;
        if (d == mm) return q;
        // A first level of 1.25 mm at 100 kN gives 40 kN at 0.5 mm.
        if (k == 0 && mm <= d) return mm * q / d;
        if (k + 1 < levels.size()) {
            const double dn = double(levels[k + 1].lowerLoading) / 100, qn = levels[k + 1].load;
            // Only a rising pair can match, so falling stretches are skipped and the earliest
            // crossing wins. Between 1.37 mm at 100 kN and 3.49 mm at 200 kN, 2.43 mm gives 150
            // kN.
            if (d < mm && mm < dn) return q + (mm - d) * (qn - q) / (dn - d);
        }
    }
    return std::nullopt;
}

// Dividing by 100.0 rather than 100 keeps the decimals: 137 gives "1.37" and 5 gives "0.05".
QString millimetres(int hundredths) {
    return QString::asprintf("%.2f", hundredths / 100.0);
}

} // namespace horizontal_level_model
