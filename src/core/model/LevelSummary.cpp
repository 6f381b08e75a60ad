// Level summary of a vertical test from its load-settlement rows.
#include "core/model/LevelSummary.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/model/BlankRecords.h"
#include "core/model/Settings.h"
#include "core/model/TestDocument.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vrt {

namespace {

// The load-change minutes go into every level that has a level start of its own.
void BuildElapsedTimes(TestDocument& s, const std::vector<std::optional<int>>& minutes) {
    const std::size_t n = std::min(minutes.size(), s.derived.LevelSummary.size());
    for (std::size_t i = 0; i < n; ++i)
        s.derived.LevelSummary[i].LoadChangeMinutes = minutes[i].value_or(0);
}

// Standards whose column 5 keeps the stored value instead of the load-change minutes.
bool keepsColumnFive(int code) {
    return inFamily(code, StandardFamily::StoredLevelMinutes);
}

// The minutes of a load-settlement row whose text is the walk's digits, padded with blanks, as
// nearly every row's is; -1 for any other text, which the general reading takes.
int plainMinutes(const FixedText<5>& time) {
    int whole = 0;
    bool digits = false, after = false; // digits read; blanks after them
    for (const char c : time.bytes) {
        if (c >= '0' && c <= '9' && !after) {
            whole = whole * 10 + (c - '0');
            digits = true;
        } else if (c == ' ' || c == '\t') {
            after = digits;
        } else {
            return -1;
        }
    }
    return digits ? whole : -1;
}

// The minutes of every load-settlement row up to the end mark, read from their texts once.
void readLsMinutes(TestDocument& s, int lastRow) {
    std::vector<std::optional<double>>& minutes = s.derived.LsMinutes;
    minutes.clear();
    // Room for every row at once: a new session's list grew a dozen times an open.
    minutes.reserve(std::size_t(std::max(lastRow + 1, 0)));
    const RowTable& t = s.test.RecordTable;
    for (int r = 0; r <= lastRow; ++r) {
        if (t[r].LsTime.is(LsEndMark)) break;
        // Made in the list from the number (an optional made first came back through memory).
        if (const int whole = plainMinutes(t[r].LsTime); whole >= 0)
            minutes.emplace_back(double(whole));
        else
            minutes.push_back(t[r].LsTime.number());
    }
}

} // namespace

std::vector<std::optional<int>> levelLoadingMinutes(const TestDocument& s) {
    std::vector<std::optional<int>> minutes;
    const RowTable& t = s.test.RecordTable;
    const int end = std::min(s.test.ReadingCount, RowTable::RowCount);
    for (int n = 0; n < end; ++n) {
        if (t[n].Time.is(ReadingEndMark)) break;
        if (!t[n].Time.is(LevelStartMark)) continue;
        if (minutes.empty()) {
            minutes.push_back(0);
            continue;
        }
        // None where either reading around the level start has no clock time; a record that
        // holds nothing (a zeroed or erased block) is none.
        const int previous = heldRowBefore(t, n), next = heldRowAfter(t, n, end);
        minutes.push_back(previous >= 0 && RowTable::isRow(next)
                              ? minutesBetween(t[previous].Time.trimmedBytes(),
                                               t[next].Time.trimmedBytes())
                              : std::nullopt);
    }
    return minutes;
}

void CalcLevelSummary(TestDocument& s, const SettingsRecords& settings) {
    if (!s.isOpen()) return;
    const std::vector<std::optional<int>> changeMinutes = levelLoadingMinutes(s);
    const bool withChangeTime = settings.flag(Setting::DurationsIncludeLoadChange);
    const bool fromInitialLoad = settings.flag(Setting::AnchorLessInitialDisplacement) &&
                                 isAnchorCategory(s.test.TestTypeCode);
    const bool maxDisplacementToMaxLoad =
        settings.number(Setting::MaxDisplacementAtMaxLoad, 1) == 1;

    s.derived.ReadingPoints.clear();
    s.derived.ReadingPoints.reserve(
        std::size_t(std::clamp(s.test.LsRowCount, 0, RowTable::RowCount)));
    s.derived.MaxLoad = 0;
    s.derived.MaxLoadLevel = 0;
    s.derived.LoadingLevelCount = 0;
    s.derived.MaxElapsedMinutes = 0;
    s.derived.LevelSummary.assign(1, LevelSummaryRow{});
    int levelStarts = 0;
    float d0 = 0;

    const RowTable& t = s.test.RecordTable;
    const int end = std::min(s.test.LsRowCount, RowTable::RowCount - 1);
    readLsMinutes(s, end);
    const std::vector<std::optional<double>>& minutes = s.derived.LsMinutes;
    auto duration = [&](int p, std::size_t level) {
        double d = minutes[std::size_t(p)].value_or(0);
        if (withChangeTime && level < changeMinutes.size()) d += changeMinutes[level].value_or(0);
        return d;
    };
    auto fillDurations = [&](std::size_t k, int p) {
        LevelSummaryRow& row = s.derived.LevelSummary[k];
        row.Duration = duration(p, k);
        row.LoadChangeMinutes = t[p].Values[13];
        const double whole = roundHalfEven(row.Duration);
        if (k == 0) {
            row.CumulativeDuration = whole;
        } else {
            const LevelSummaryRow& prev = s.derived.LevelSummary[k - 1];
            row.LevelSettlement = static_cast<float>(row.CumulativeSettlement) -
                                  static_cast<float>(prev.CumulativeSettlement);
            row.CumulativeDuration = prev.CumulativeDuration + whole;
        }
    };

    // A row whose displacement is none (a reading without a gauge reading) was read at its time:
    // it starts its level or holds it, and the level keeps the duration its readings give; the
    // level settles at its last row that has a displacement, and has none when no row has one.
    int last = -1;    // the last load-settlement row that counts: its level's load and minutes
    int settled = -1; // the last row of that level with a displacement
    const auto reachedAt = [&](int row) {
        return row >= 0 ? t[row].Values[16] : std::numeric_limits<float>::quiet_NaN();
    };
    for (int r = 0; r < int(minutes.size()); ++r) {
        const RecordRow& row = t[r];
        const std::optional<int> elapsed =
            minutes[std::size_t(r)] ? toInt32(*minutes[std::size_t(r)]) : std::nullopt;
        if (!elapsed) { // a damaged row ends the computation with what it has
            BuildElapsedTimes(s, changeMinutes);
            return;
        }
        // A load that is no finite number is missing: the row neither starts a level nor is a
        // reading, and never enters a level as 0.
        if (!std::isfinite(row.Values[17])) continue;
        const bool measured = std::isfinite(row.Values[16]);
        const int before = last, settledBefore = settled;
        last = r;
        if (*elapsed != 0) {
            if (measured) {
                s.derived.ReadingPoints.push_back(
                    {row.Values[17], row.Values[16], static_cast<float>(*elapsed),
                     static_cast<float>(s.derived.LevelCount()), row.Values[16]});
                settled = r;
            }
            s.derived.MaxElapsedMinutes = std::max(s.derived.MaxElapsedMinutes, *elapsed);
            continue;
        }
        settled = measured ? r : -1;
        if (before >= 0) {
            // Close the level that ended at the row before that counts.
            const float reached = reachedAt(settledBefore);
            s.derived.LevelSummary.emplace_back();
            const std::size_t k = s.derived.LevelSummary.size() - 2;
            LevelSummaryRow& level = s.derived.LevelSummary[k];
            level.Load = t[before].Values[17];
            level.CumulativeSettlement = reached;
            if (fromInitialLoad && levelStarts == 1) {
                d0 = reached;
                level.CumulativeSettlement = std::isfinite(reached) ? 0 : reached;
            } else if (levelStarts >= 1) {
                level.CumulativeSettlement = reached - d0;
            }
            if (k == 0) level.LevelSettlement = reached;
            fillDurations(k, before);
            if (level.Load > s.derived.MaxLoad) {
                s.derived.MaxLoad = static_cast<float>(level.Load);
                s.derived.MaxLoadLevel = static_cast<int>(k);
            }
            if (level.Load >= s.derived.MaxLoad) ++s.derived.LoadingLevelCount;
        }
        ++levelStarts;
    }
    if (last < 0) { // no load-settlement rows: no level, as a file without any opens
        s.derived.LevelSummary.clear();
        BuildElapsedTimes(s, changeMinutes);
        return;
    }

    const RecordRow& c = t[last];
    const float reached = reachedAt(settled);
    const std::size_t L = s.derived.LevelSummary.size() - 1;
    if (c.Values[17] > s.derived.MaxLoad) {
        s.derived.MaxLoad = c.Values[17];
        s.derived.MaxLoadLevel = static_cast<int>(L);
    }
    if (c.Values[17] < s.derived.MaxLoad) --s.derived.LoadingLevelCount;
    LevelSummaryRow& lastLevel = s.derived.LevelSummary[L];
    lastLevel.Load = c.Values[17];
    lastLevel.LevelSettlement = reached;
    lastLevel.CumulativeSettlement = reached - d0;
    fillDurations(L, last);

    s.derived.ResidualDisplacement = reached;
    if (levelStarts > 1 && fromInitialLoad) s.derived.ResidualDisplacement = reached - d0;

    s.derived.MaxDisplacement = 0;
    for (const LevelSummaryRow& level : s.derived.LevelSummary) {
        if (level.CumulativeSettlement > s.derived.MaxDisplacement)
            s.derived.MaxDisplacement = static_cast<float>(level.CumulativeSettlement);
        if (maxDisplacementToMaxLoad && level.Load == s.derived.MaxLoad) break;
    }

    if (!keepsColumnFive(s.test.StandardCode)) BuildElapsedTimes(s, changeMinutes);
}

} // namespace vrt
