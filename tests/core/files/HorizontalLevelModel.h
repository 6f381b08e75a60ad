// A horizontal test planned level by level, its ".vwy" file written byte by byte in each record
// layout, and what opening it must give, worked out from the plan alone: the levels with their
// loads and last displacements, one cyclic row per reading, the ΔY0/ΔH increments and the loads at
// a displacement. Plans may hold what real files hold: loads as a controller or an instrument
// reads them, a residual load at the 0-kN level, pauses, and cycle numbers that tell the levels
// apart or do not.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace horizontal_level_model {

// The ways a ".vwy" file holds the rows.
enum class FileLayout {
    ProgramPairs,      // 311-byte records, two a row, as the program saves them
    InstrumentRecords, // 311-byte records, one a reading, each level opened by a "--:--" record
    OldPairs,          // 267-byte records, two a row
    OldRows,           // 112-byte rows
    Rows,              // 116-byte rows
};

// Displacements are kept in hundredths of a millimetre, so that every mean of a gauge pair is a
// whole number of hundredths and no rounding stands between the plan and what is shown.
struct Reading {
    QString time;   // "hh:mm"
    int minute = 0; // minutes from midnight of the test's first day; `time` is its clock
    int cycle = 0;  // the file's cycle number (0 where the file carries none)
    // Upper and lower displacement at loading and at unloading, the means the tables show; each
    // pair of gauges reads the mean plus and minus a little.
    int upperLoading = 0;
    int lowerLoading = 0;
    int upperUnloading = 0;
    int lowerUnloading = 0;
};

struct Level {
    // kN: the level's load as its first reading carries it (a level held at 0 kN carries the
    // residual its controller shows, 1.2 kN say).
    double load = 0;
    // The load read at each reading, where the readings do not carry the level's load. Files
    // of rows and pairs carry `load` on the first reading (what a level start holds) and these
    // on the later ones; an instrument's records carry these on every reading, its level start
    // `load`.
    std::vector<double> loadsAsRead;
    std::vector<Reading> readings;
};

struct Plan {
    FileLayout layout = FileLayout::Rows;
    int standardCode = 62; // written only where the layout has a place for it (311 bytes)
    // 267-byte pairs whose second records carry a blank time, which the layout leaves unread.
    bool blankSecondTimes = false;
    // Each level's later readings carry its load as an instrument reads it, this much above and
    // below by turns; the first reading carries the level's load, as the reader gives it.
    float loadScatter = 0;
    std::vector<Level> levels;
};

// Levels of these loads read these many times each; with `cycleNumbers` each level's readings
// are numbered from 1, else every cycle is 0. `unloading` gives each reading an unloading
// reading (a cyclic test), else the unloading displacements are 0 (a maintained-load test).
std::vector<Level> plannedLevels(const std::vector<int>& loads, const std::vector<int>& counts,
                                 bool cycleNumbers, bool unloading);

// Each reading of the levels read off its level's load by between `leastPercent` and
// `mostPercent` of it, above or below as a generator seeded with `seed` draws: a controller
// holding its loads.
void scatterLoads(std::vector<Level>& levels, double leastPercent, double mostPercent,
                  unsigned seed);
// Each level planned at 0 kN held at `residual` kN as the controller shows it, its readings
// within `spread` kN of that either way.
void withResidualAtZero(std::vector<Level>& levels, double residual, double spread, unsigned seed);
// Each level planned at 0 kN started at 0 kN, its readings holding `residual` kN within `spread`
// either way: an instrument's level start before the jack takes up the slack.
void withResidualReadAtZero(std::vector<Level>& levels, double residual, double spread,
                            unsigned seed);
// A pause: the readings from reading `from` of level `level` on, and every later level's, are
// taken `minutes` later.
void withPause(std::vector<Level>& levels, std::size_t level, std::size_t from, int minutes);

// How a file numbers its cycles.
void withoutCycles(std::vector<Level>& levels); // every cycle 0
// A controller that carried its count on at `level`: its readings go on from the level before's
// last number.
void countedOn(std::vector<Level>& levels, std::size_t level);
// One count over the whole test: 1, 2, 3 ... from the first reading to the last.
void countedThroughout(std::vector<Level>& levels);

// The whole file in the plan's layout.
QByteArray fileBytes(const Plan& plan);

// One row of the cyclic table: the level's load, the reading's time and its place in the level
// from 1, and the four averaged displacements.
struct CycleRow {
    double load = 0;
    QString time;
    int cycle = 0;
    int upperLoading = 0;
    int lowerLoading = 0;
    int upperUnloading = 0;
    int lowerUnloading = 0;
};
std::vector<CycleRow> expectedCycleRows(const Plan& plan);

// Whether the plan's file opens as a single-cycle test (a 311-byte file naming code 93); every
// other opens as a multi-cycle one.
bool singleCycle(const Plan& plan);

// The lower displacement at loading and unloading of each level's last reading, and the minutes
// the level was held: a multi-cycle level from its first reading to its last plus the 6 minutes
// of a cycle, a single-cycle level from its first reading to its last plus the test's usual wait
// from a load change to a level's first reading (the lower median of the waits from a level's
// last reading to the next level's first).
struct LevelEnd {
    double load = 0;
    int lowerLoading = 0;
    int lowerUnloading = 0;
    int holdMinutes = 0;
};
std::vector<LevelEnd> expectedLevelEnds(const Plan& plan);

// ΔY0 of each level in mm: its last loading displacement less the previous level's (the first
// level's own displacement for the first).
std::vector<double> expectedIncrements(const Plan& plan);

// ΔY0/ΔH of each level in mm/kN: its ΔY0 over its own ΔH, its load less the previous level's
// (the first level's load less 0); none for a level whose ΔH is 0.
std::vector<std::optional<double>> expectedRatios(const Plan& plan);

// What the open must say of the file's cycle numbers.
enum class Numbering {
    Kept,     // they tell the levels apart (each level from 1, rising), or an instrument's
              // level starts do: nothing is said
    NoCycles, // the file holds none: the loads give the levels, and the open says so
    ByLoads,  // they cannot tell the levels: the loads give them, and the open says so
};
Numbering expectedNumbering(const Plan& plan);

// The load at which the levels' displacements reach `mm`: a level showing it, the line from the
// origin through the first level when it lies below that level, or the line between the two
// levels around it, scanning from the first level; nothing when no level or pair of levels does.
std::optional<double> expectedLoadAt(const std::vector<LevelEnd>& levels, double mm);

// "#0.00" of a displacement in hundredths.
QString millimetres(int hundredths);

} // namespace horizontal_level_model
