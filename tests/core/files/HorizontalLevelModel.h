// A horizontal test planned level by level, its ".vwy" file written byte by byte in each record
// layout, and what opening it must give, worked out from the plan alone: the levels with their
// loads and last displacements, one cyclic row per reading, the ΔY0/ΔH increments and the loads at
// a displacement.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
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
    QString time;  // "hh:mm"
    int cycle = 0; // the file's cycle number (0 where the file carries none)
    // Upper and lower displacement at loading and at unloading, the means the tables show; each
    // pair of gauges reads the mean plus and minus a little.
    int upperLoading = 0;
    int lowerLoading = 0;
    int upperUnloading = 0;
    int lowerUnloading = 0;
};

struct Level {
    int load = 0; // kN, carried by every reading of the level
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

// The whole file in the plan's layout.
QByteArray fileBytes(const Plan& plan);

// One row of the cyclic table: the level's load, the reading's time and its place in the level
// from 1, and the four averaged displacements.
struct CycleRow {
    int load = 0;
    QString time;
    int cycle = 0;
    int upperLoading = 0;
    int lowerLoading = 0;
    int upperUnloading = 0;
    int lowerUnloading = 0;
};
std::vector<CycleRow> expectedCycleRows(const Plan& plan);

// The lower displacement at loading and unloading of each level's last reading.
struct LevelEnd {
    int load = 0;
    int lowerLoading = 0;
    int lowerUnloading = 0;
};
std::vector<LevelEnd> expectedLevelEnds(const Plan& plan);

// ΔY0 of each level in mm: its last loading displacement less the previous level's (the first
// level's own displacement for the first).
std::vector<double> expectedIncrements(const Plan& plan);

// The load at which the levels' displacements reach `mm`: a level showing it, the line from the
// origin through the first level when it lies below that level, or the line between the two
// levels around it, scanning from the first level; nothing when no level or pair of levels does.
std::optional<double> expectedLoadAt(const std::vector<LevelEnd>& levels, double mm);

// "#0.00" of a displacement in hundredths.
QString millimetres(int hundredths);

} // namespace horizontal_level_model
