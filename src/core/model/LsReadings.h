// The load-settlement rows of the open test read as numbers, each with the level it belongs to.
#pragma once

#include <optional>
#include <vector>

namespace vrt {

class RowTable;

struct LsReading {
    int Row = 0;
    int Level = 0; // numbered as the level summary numbers its rows
    double Minutes = 0;
    int WholeMinutes = 0; // 0 marks the first row of a level
    float Displacement = 0;
    float Load = 0;
};

// Rows 0 to lastRow (never past the table's last row), up to the first "99999" mark. A row
// whose elapsed time is no number, or whose load is no finite number, is passed over: it neither
// starts a level nor is a reading. A row whose displacement is no finite number (a reading
// without a gauge reading) is no reading either, but starts its level as any row at 0 minutes.
// Every row of elapsed 0 after the first row read begins the next level, as in the level
// summary.
std::vector<LsReading> lsReadings(const RowTable& table, int lastRow);
// The same with the minutes of the rows read before (DerivedResults::LsMinutes, from row 0);
// the rows past them are read from their texts.
std::vector<LsReading> lsReadings(const RowTable& table, int lastRow,
                                  const std::vector<std::optional<double>>& minutesRead);

} // namespace vrt
