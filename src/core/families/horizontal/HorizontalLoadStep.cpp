// The load step of a horizontal test from its level loads, worked out by one rule for the open
// and for every command that changes the rows, so that a test shows the step while it stays
// open that its file gives when it is opened again.
#include "core/families/horizontal/HorizontalFiles.h"

#include "core/model/AxisSteps.h"
#include "core/model/BlankRecords.h"
#include "core/model/Header.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vrt {

namespace {

// The load of the level row `r` starts (its later cycles' where its own is no number); none for
// a row that starts no level, a row that holds nothing (a zeroed or erased record) whatever cycle
// it reads, or a level without a load.
std::optional<float> levelLoadAt(const StoredTest& test, int r) {
    const RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
    if (row.Cycle != 1 || row.isEmpty() || isBlankRecord(row)) return std::nullopt;
    const float load = horizontalLevelLoad(test, r);
    return std::isfinite(load) ? std::optional<float>(load) : std::nullopt;
}

} // namespace

float stepOfFirstLevels(const StoredTest& test) {
    const int rows = std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()));
    // The load of the first row that holds a reading.
    int firstRow = 0;
    while (firstRow + 1 < rows && isBlankRecord(test.RecordTableSP[std::size_t(firstRow)]))
        ++firstRow;
    const float first = horizontalLevelLoad(test, firstRow);
    for (int r = 0; r < rows; ++r)
        if (const std::optional<float> load = levelLoadAt(test, r); load && *load > first)
            return *load - first;
    return -first;
}

void findLevelLoads(const StoredTest& test, PairReading& levels) {
    int& n = levels.levelsSeen;
    // Wherever the second level starts: a first level read thirty times or more puts it past
    // row 29.
    const int rows = std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()));
    for (int r = 0; r < rows && n <= 6; ++r) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
        if (isBlankRecord(row)) continue;
        if (row.Cycle == 1) {
            if (n > 2) break;
            if (n == 0) levels.firstLevelLoad = horizontalLevelLoad(test, r);
            if (n == 1) levels.secondLevelLoad = horizontalLevelLoad(test, r);
            ++n;
        } else if (row.Cycle == 0) {
            if (n == 0) levels.firstLevelLoad = row.Load;
            if (n == 5) levels.secondLevelLoad = row.Load;
            ++n;
        }
    }
}

float plannedMaxLoad(const StoredTest& test, const PairReading& levels) {
    if (!levels.levelPending) return 0;
    const double planned = headerNumber(test.RecordTable, HeaderItem::MaxTestLoad).value_or(0);
    return std::isfinite(planned) && planned > 0 && isDrawnStep(float(planned)) ? float(planned)
                                                                                : 0;
}

float horizontalLoadStep(const StoredTest& test) {
    float step = 0;
    if (test.HorizontalFileLayout == HorizontalFileLayout::Pairs) {
        // A save writes the rows as pairs, which the open reads back from the rows alone.
        PairReading levels;
        findLevelLoads(test, levels);
        step = stepOfLevelLoads(test, levels.firstLevelLoad, levels.secondLevelLoad);
    } else {
        step = stepOfFirstLevels(test);
    }
    return step > 0 && std::isfinite(step) ? step : positiveLoadStep(test);
}

float positiveLoadStep(const StoredTest& test) {
    const auto firstAbove = [&](bool levelsOnly) -> std::optional<float> {
        for (int r = 0; r < test.RowCountSP; ++r) {
            const RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
            const std::optional<float> load =
                levelsOnly ? levelLoadAt(test, r)
                           : (row.isEmpty() ? std::nullopt : std::optional<float>(row.Load));
            if (load && *load > 0 && isDrawnStep(*load)) return *load;
        }
        return std::nullopt;
    };
    return firstAbove(true).value_or(firstAbove(false).value_or(1.0f));
}

float levelLoadStep(const StoredTest& test) {
    return test.LoadStep > 0 && isDrawnStep(test.LoadStep) ? test.LoadStep : positiveLoadStep(test);
}

} // namespace vrt
