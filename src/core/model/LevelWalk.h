// The level walk: from the readings of a test to its load-settlement rows and the lists of
// readings recorded by hand or under pressure; also run over a compared file.
#pragma once

#include "core/model/RecordRow.h"

#include <QString>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace vrt {

class RowTable;
struct Session;

// One flagged raw reading, keyed by its raw time and raw load.
struct FlaggedReading {
    FixedText<5> RawTime;
    float RawLoad = 0;
    bool operator==(const FlaggedReading&) const = default;
};

// The elapsed minutes a load-settlement row holds: its five-character field keeps them up to
// 99998, below the end mark "99999".
inline constexpr int LongestStoredElapsed = 99998;

// The readings whose elapsed minutes passed what a load-settlement row holds, kept there as
// LongestStoredElapsed: how many, the first level they are in (from 1) and the longest.
struct ElapsedCut {
    int readings = 0;
    int firstLevel = 0;
    long long longest = 0;
    void add(int level, long long minutes) {
        if (readings++ == 0) firstLevel = level;
        longest = std::max(longest, minutes);
    }
    bool operator==(const ElapsedCut&) const = default;
};

// What the engineer is told of such readings; empty when there are none.
QString elapsedCutNote(const ElapsedCut& cut);

// The settlement of a reading: the mean of the enabled gauges among 1# to 4#, each reading
// rounded to the standard's precision first, the mean rounded again (GaugeAverage). A gauge whose
// stored reading the mean cannot hold (NaN or infinity in a file, or beyond
// LargestAveragedReading) is missing and stays out of the sum and the count; nothing when no
// enabled gauge has a reading.
std::optional<float> readingSettlement(const RecordRow& row, const std::array<int, 4>& enabled,
                                       int standardCode);

// The load of the level that starts at row `start` of `t` (rows before `end`): the level start's,
// or, where that is no number, the load of the first of the level's readings that has one (the
// readings carry their level's load); no number when none of them has one.
float levelStartLoad(const RowTable& t, int start, int end);

// Rebuilds the load-settlement rows of the open test and its two lists of flagged readings;
// by the reading schedule of the standard, or by the readings' clock times when the table
// settings ask for actual durations.
void walkLevels(Session& s);

// The open test's readings recorded by hand (`byHand`), and by hand or under pressure
// (`flagged`), from its raw rows, as the level walk lists them: for a family whose own recompute
// takes the place of the walk.
void listFlaggedReadings(Session& s, std::vector<FlaggedReading>& byHand,
                         std::vector<FlaggedReading>& flagged);

// Whether a reading looked up under `time` with `load` is in `list`: the same time, and the same
// load as a whole number (halves to even), as the level walk matches them.
bool listedAmong(const std::vector<FlaggedReading>& list, std::string_view time, float load);

// The same walk over the compared file in CompareTable (rows before CompareState, gauges by
// CompareChannelEnabled). It fills the compared file's own lists and never touches the open
// test's rows, counts or lists. The compared file's status is read by its own path and header.
void walkComparedLevels(Session& s, const QString& comparedPath);

} // namespace vrt
