// The three level summaries of a self-balanced test (downward, upward, pile top), the reading
// points of the downward and upward series and the results that go with them, from the
// load-settlement rows; and its two load-decimal flags.
#include "core/families/selfbalanced/SelfBalancedRecompute.h"

#include "core/base/VbNumber.h"
#include "core/model/DerivedResults.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vrt {

namespace {

// The series by the field of the load-settlement row that holds their means.
constexpr std::array<int, 3> SeriesFields{10, 11, 12}; // downward, upward, pile top
constexpr float LeastMaxDisplacement = 0.1f;
constexpr double NoSettlement = std::numeric_limits<double>::quiet_NaN();

int elapsedMinutesOf(const RecordRow& row) {
    return toInt32(row.LsTime.number().value_or(0)).value_or(0);
}

// Closes level `level` of `levels` at its last load-settlement row `last`, whose mean of the
// series is `mean`.
void closeSeriesLevel(std::vector<LevelSummaryRow>& levels, std::size_t level,
                      const RecordRow& last, float mean) {
    LevelSummaryRow& row = levels[level];
    row.Load = last.Values[Value::LsLoad];
    row.CumulativeSettlement = mean;
    row.Duration = elapsedMinutesOf(last);
    if (level == 0) {
        row.LevelSettlement = mean;
        row.CumulativeDuration = row.Duration;
    } else {
        const LevelSummaryRow& before = levels[level - 1];
        row.LevelSettlement = mean - static_cast<float>(before.CumulativeSettlement);
        row.CumulativeDuration = before.CumulativeDuration + row.Duration;
    }
}

} // namespace

void sumSelfBalancedLevels(const StoredTest& test, DerivedResults& out) {
    std::array<std::vector<LevelSummaryRow>*, 3> summaries{
        &out.LevelSummary, &out.UpwardLevelSummary, &out.PileTopLevelSummary};
    const std::array<std::vector<ReadingPoint>*, 2> points{&out.ReadingPoints,
                                                           &out.UpwardReadingPoints};
    for (auto* summary : summaries) summary->assign(1, LevelSummaryRow{});
    for (auto* list : points) list->clear();
    out.MaxLoad = 0;
    out.MaxLoadLevel = 0;
    out.MaxElapsedMinutes = 0;
    out.ResidualDisplacement = 0;
    out.MaxDisplacement = LeastMaxDisplacement;
    // Without load-settlement rows the one level is empty: what the first row holds then is
    // left from an earlier table. Nothing was read, so no series has settled (its zeros drew a
    // point at the origin and converted to one).
    if (test.LsRowCount <= 0) {
        for (auto* summary : summaries)
            summary->front().LevelSettlement = summary->front().CumulativeSettlement = NoSettlement;
        return;
    }

    const RowTable& t = test.RecordTable;
    // Each series settles at the last row of the level whose mean is a number: a mean that is
    // none (no gauge of the group read) neither counts as 0 nor moves the level.
    std::array<float, 3> settled{};
    auto openLevel = [&](int first) {
        for (std::size_t series = 0; series < settled.size(); ++series)
            settled[series] = t[first].Values[SeriesFields[series]];
    };
    auto takeRow = [&](int r) {
        for (std::size_t series = 0; series < settled.size(); ++series)
            if (std::isfinite(t[r].Values[SeriesFields[series]]))
                settled[series] = t[r].Values[SeriesFields[series]];
    };
    auto closeLevel = [&](int last) {
        const std::size_t level = out.LevelSummary.size() - 1;
        for (std::size_t series = 0; series < summaries.size(); ++series)
            closeSeriesLevel(*summaries[series], level, t[last], settled[series]);
        // The earliest level of the largest load keeps it.
        if (out.LevelSummary[level].Load > out.MaxLoad) {
            out.MaxLoad = static_cast<float>(out.LevelSummary[level].Load);
            out.MaxLoadLevel = static_cast<int>(level);
        }
    };
    // Row 0 starts the first level; a row at minute 0 starts the next one.
    const int end = std::min(test.LsRowCount, RowTable::RowCount - 1);
    int last = end;
    openLevel(0);
    for (int r = 1; r <= end; ++r) {
        const RecordRow& row = t[r];
        if (row.LsTime.is(LsEndMark)) {
            last = r - 1;
            break;
        }
        const int minutes = elapsedMinutesOf(row);
        if (minutes != 0) {
            const float level = static_cast<float>(out.LevelSummary.size() - 1);
            for (std::size_t series = 0; series < points.size(); ++series) {
                const float mean = row.Values[SeriesFields[series]];
                points[series]->push_back(
                    {row.Values[Value::LsLoad], mean, static_cast<float>(minutes), level, mean});
            }
            out.MaxElapsedMinutes = std::max(out.MaxElapsedMinutes, minutes);
            takeRow(r);
            continue;
        }
        closeLevel(r - 1);
        for (auto* summary : summaries) summary->emplace_back();
        openLevel(r);
    }
    closeLevel(last);
    out.ResidualDisplacement = settled[0];
    for (const LevelSummaryRow& level : out.LevelSummary)
        out.MaxDisplacement =
            std::max(out.MaxDisplacement, static_cast<float>(level.CumulativeSettlement));
}

void findSelfBalancedLoadDecimals(StoredTest& test, DerivedResults& out) {
    // The reading count is the first end mark, whatever the loads hold.
    test.ReadingCount =
        test.RecordTable.findReadingEnd(std::clamp(test.ReadingCount, 0, RowTable::RowCount));
    out.LoadHasDecimals = false;
    out.LoadDecimalsEdited = false;
    if (test.RecordLayout < Layout::Vmk || test.RecordLayout > Layout::VrtOil) return;
    for (int r = 0; r < test.ReadingCount; ++r) {
        const RecordRow& row = test.RecordTable[r];
        if (!hasFraction(row.Values[Value::Load])) continue;
        out.LoadDecimalsEdited = true;
        if (row.Time.is(LevelStartMark)) out.LoadHasDecimals = true;
    }
}

} // namespace vrt
