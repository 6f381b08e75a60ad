// The reference load-settlement table of a new pile, plate or uplift test: one row at the start
// of every level and one per reading time after it, loading levels first, then the unloading
// levels and the level at zero load, each row with its minutes, its level's load and no
// displacement.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>

namespace vrt {

struct StoredTest;

struct LoadSettlementPlan {
    int StandardCode = 0;
    float LoadStep = 0;
    std::array<int, 7> LoadReadIntervals{};
    std::array<int, 7> UnloadReadIntervals{};
    int StartLevel = 1;
    int LastLevel = 0;
    int LoadReadingCount = 1; // rows of a loading level, its first included
    int UnloadReadingCount = 1;
    int FinalReadingCount = 1;
    float MaxLoad = 0; // the load of the last loading level
    bool includeUnloading = false;
};

struct LoadSettlementRow {
    int minutes = 0;
    float load = 0;
    bool operator==(const LoadSettlementRow&) const = default;
};

// The rows of the table in order.
std::vector<LoadSettlementRow> loadSettlementRows(const LoadSettlementPlan& plan);

// Writes the rows into the load-settlement fields from row 0, the end mark "99999" after them,
// and sets LsRowCount. Refuses, writing nothing, when the rows and their end mark would not fit
// in the table; the refusal says so.
std::optional<QString> writeLoadSettlementRows(StoredTest& t,
                                               const std::vector<LoadSettlementRow>& rows);

} // namespace vrt
