// The row colours of the record table, for its build and for re-colouring it in place.
#include "core/tables/RowColours.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableColumns.h"
#include "core/tables/TableSettings.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace vrt {

using recordtable::FirstDataRow;

namespace {

// A reading keeps its manual mark while its time and its load as a whole number are those the
// instrument transferred; the decimals a load is shown with do not matter.
std::string manualKey(std::string_view time, float load) {
    const auto whole = toInt32(load);
    return whole ? std::string(time) + '|' + std::to_string(*whole) : std::string();
}

std::unordered_set<std::string> manualKeys(const std::vector<FlaggedReading>& manual) {
    std::unordered_set<std::string> keys;
    for (const FlaggedReading& f : manual) {
        if (f.RawTime.is(ReadingEndMark)) break;
        if (std::string key = manualKey(f.RawTime.trimmedBytes(), f.RawLoad); !key.empty())
            keys.insert(std::move(key));
    }
    return keys;
}

// The readings the record view shows: up to the reading count or the end mark.
int shownReadings(const SessionParts& s) {
    const int readings = std::clamp(s.test.ReadingCount, 0, RowTable::RowCount);
    for (int r = 0; r < readings; ++r)
        if (s.test.RecordTable[r].Time.is(ReadingEndMark)) return r;
    return readings;
}

bool gridShowsReadings(const SessionParts& s, const GridModel& grid, int shown) {
    if (!familyOf(s.test).records.ordinaryRecords || grid.rows() != FirstDataRow + shown)
        return false;
    const int timeCol = recordtable::recordColumnsOf(s).time();
    for (int r = 0; r < shown; ++r)
        if (grid.text(FirstDataRow + r, timeCol) != s.test.RecordTable[r].Time.text()) return false;
    return true;
}

} // namespace

RowColourPlan recordRowColourPlan(const SessionParts& s, int shown) {
    // The list of readings recorded by hand: the colour is the manual-record colour, and
    // readings taken under pressure are not readings taken by hand.
    return recordRowColourPlan(s, shown, s.derived.FlaggedReadings1);
}

RowColourPlan recordRowColourPlan(const SessionParts& s, int shown,
                                  const std::vector<FlaggedReading>& manual) {
    RowColourPlan plan;
    shown = std::clamp(shown, 0, RowTable::RowCount);
    plan.rows.resize(static_cast<std::size_t>(shown));
    const std::unordered_set<std::string> keys = manualKeys(manual);
    for (int r = 0; r < shown; ++r) {
        const RecordRow& row = s.test.RecordTable[r];
        RowColourFacts& facts = plan.rows[static_cast<std::size_t>(r)];
        facts.levelStart = row.Time.is(LevelStartMark);
        // The first row of the table is never marked: it opens the first level.
        facts.manual = r > 0 && !keys.empty() &&
                       keys.count(manualKey(statusLookupTime(row), row.Values[Value::Load]));
    }
    // By the level's index in the level results, so that a load shown rounded still finds it.
    if (s.derived.MaxLoadLevel >= 0 && s.derived.MaxLoadLevel <= s.derived.LevelCount())
        plan.maxLoadLevel = s.derived.MaxLoadLevel;
    return plan;
}

std::optional<int> paintRowColours(const SettingsRecords& settings, const RowColourPlan& plan,
                                   GridModel& grid) {
    const std::optional<Colour> first = settingsColour(settings, Setting::FirstBackgroundColour);
    const std::optional<Colour> second = settingsColour(settings, Setting::SecondBackgroundColour);
    const bool byLevel = settings.number(Setting::ColourByOddEvenLevels, 0) != 0;
    const bool markManual = settings.flag(Setting::ColourManualReadings);
    const std::optional<Colour> manual = settingsColour(settings, Setting::ManualReadingColour);

    const int lastCol = std::min(plan.lastColumn.value_or(grid.cols() - 1), grid.cols() - 1);
    std::optional<int> last;
    auto paint = [&](int r, const std::optional<Colour>& colour) {
        if (!colour) return;
        const int g = FirstDataRow + r;
        for (int c = 1; c <= lastCol; ++c) grid.setBackground(g, c, colour);
        last = g;
    };

    const int count = std::min(static_cast<int>(plan.rows.size()), grid.rows() - FirstDataRow);
    int level = -1; // rows above the first level start belong to no level
    for (int r = 0; r < count; ++r) {
        if (plan.rows[static_cast<std::size_t>(r)].levelStart) ++level;
        // Odd and even are told as people count levels: the first level is odd. Loading ends
        // with the level of the maximum load; the first level at it counts, not a later one.
        const bool useFirst = byLevel ? level >= 0 && level % 2 == 0
                                      : !plan.maxLoadLevel || level <= *plan.maxLoadLevel;
        paint(r, useFirst ? first : second);
    }
    // After the level colours, so the manual colour wins.
    if (markManual)
        for (int r = 0; r < count; ++r)
            if (plan.rows[static_cast<std::size_t>(r)].manual) paint(r, manual);
    return last;
}

bool colourRecordRows(const SessionParts& s, GridModel& grid) {
    const int shown = shownReadings(s);
    if (!gridShowsReadings(s, grid, shown)) return false;
    paintRowColours(s.options.SettingsTable, recordRowColourPlan(s, shown), grid);
    return true;
}

} // namespace vrt
