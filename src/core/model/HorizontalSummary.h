// Gauge-pair averages and the per-level summary of a horizontal load test.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vrt {

struct StoredTest;
struct TestDocument;

// One load level of a horizontal test.
struct HorizontalLevelRow {
    float Load = 0; // kN: the averaged load of the level's last row
    // Minutes the level was held, from the first and last rows that have a clock time, none when
    // no row has one: a multi-cycle level from its first cycle to its last, plus the 6 minutes
    // the last cycle takes; a single-cycle level from its first reading to its last, plus the
    // test's usual wait from a load change to the first reading.
    std::optional<std::int64_t> Duration;
    // Lower displacements of the level's last row at loading and unloading, kept as shown
    // ("#0.00") because the tables and reports print exactly this text.
    QString LowerLoading;
    QString LowerUnloading;

    bool operator==(const HorizontalLevelRow&) const = default;
};

// The load of the level whose first cycle is row `first` of the rows as read: that row's load, or,
// where it is no number, the load of the first of the level's later cycles that has one (they are
// reloaded to it); no number when none has one.
float horizontalLevelLoad(const StoredTest& test, int first);

// Rebuilds the averaged rows (one displacement per gauge pair, the level's load on every
// cycle) from the rows as read, then the level summary, then the load-decimal flags.
void CalcAverages(TestDocument& s);

// Rebuilds the horizontal level summary from the averaged rows. Does nothing while no
// document is open.
void BuildLevelSummary(TestDocument& s);

} // namespace vrt
