// The readings of a horizontal test's record table that are no finite number, for the open's
// notice: each row's load, its oil pressure in the layout with that column, and the loading and
// unloading readings of the gauges in use (and those past any reading a gauge gives); and the
// rows whose time is no clock time, and those that look spliced in from another test.
#include "core/families/horizontal/HorizontalFamily.h"

#include "core/base/ClockText.h"
#include "core/files/NonFiniteReadings.h"
#include "core/files/SplicedRecords.h"
#include "core/files/UntimedReadings.h"
#include "core/model/BlankRecords.h"
#include "core/model/DataKinds.h"
#include "core/model/GaugeAverage.h"
#include "core/model/HeaderItems.h"
#include "core/model/RecordTable.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vrt {

namespace {

// A row of pairs lies in two records of the file: the notice names the row the table shows.
bool rowsArePairsOfRecords(const StoredTest& test) {
    return test.HorizontalFileLayout == HorizontalFileLayout::Pairs ||
           test.HorizontalFileLayout == HorizontalFileLayout::OldPairs;
}

} // namespace

void listHorizontalNonFiniteReadings(const StoredTest& test, NonFiniteReadings& out) {
    if (rowsArePairsOfRecords(test)) out.nameTableRows();
    const int rows = std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()));
    // Displacements are also named where they lie past any reading a gauge gives.
    const auto column = [&](auto valueOf, QStringView name, bool displacements = false) {
        for (int n = 0; n < rows; ++n) {
            const RecordRowSP& row = test.RecordTableSP[std::size_t(n)];
            // The rows that hold nothing are named as such by the open, not as readings.
            if (row.isEmpty() || isBlankRecord(row)) continue;
            if (displacements)
                out.checkReading(valueOf(row), n + 1, name, test.StandardCode);
            else if (!std::isfinite(valueOf(row)))
                out.addRecord(n + 1, name);
        }
    };
    column([](const RecordRowSP& row) { return row.Load; }, u"荷载");
    if (test.RecordLayout == Layout::VrtOil)
        column([](const RecordRowSP& row) { return row.OilPressure; }, u"油压");
    static constexpr std::array<const char16_t*, 4> gauges = {u"上表1", u"上表2", u"下表1",
                                                              u"下表2"};
    for (int k = 0; k < 8; ++k) {
        if (test.ChannelEnabled[std::size_t(k % 4)] != 1) continue;
        column([k](const RecordRowSP& row) { return row.Gauges[std::size_t(k)]; },
               QString::fromUtf16(gauges[std::size_t(k % 4)]) +
                   (k < 4 ? QStringLiteral("加载位移") : QStringLiteral("卸载位移")),
               true);
    }
    // The rows none of whose gauges in use, loading or unloading, has a reading the means hold:
    // each keeps its time and its place in its level, without a displacement.
    for (int n = 0; n < rows; ++n) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(n)];
        if (row.isEmpty() || isBlankRecord(row)) continue;
        bool inUse = false, held = false;
        for (int k = 0; k < 8; ++k) {
            if (test.ChannelEnabled[std::size_t(k % 4)] != 1) continue;
            inUse = true;
            const float v = row.Gauges[std::size_t(k)];
            held = held || (std::isfinite(v) && !isPastAnyReading(v, test.StandardCode));
        }
        if (inUse && !held) out.addGaugelessRecord(n + 1);
    }
}

void listHorizontalUntimedReadings(const StoredTest& test, UntimedReadings& out) {
    if (rowsArePairsOfRecords(test)) out.nameTableRows();
    const int rows = std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()));
    for (int n = 0; n < rows; ++n) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(n)];
        // The rows that hold nothing are named as such by the open, not as readings.
        if (!row.isEmpty() && !isBlankRecord(row) && !clockMinutes(row.Time.trimmedBytes()))
            out.addRecord(n + 1, row.Time.text());
    }
}

bool horizontalRecordsNotOneReadingEach(const StoredTest& test) {
    return test.HorizontalFileLayout != HorizontalFileLayout::Pairs ||
           headerText(test.RecordTable, horizontalPairRowsItem()) == u"1";
}

void listHorizontalSplicedRecords(const StoredTest& test, SplicedRecords& out) {
    if (!horizontalRecordsNotOneReadingEach(test)) {
        listOrdinarySplicedRecords(test, out);
        return;
    }
    out.tableRows = rowsArePairsOfRecords(test);
    const int rows = std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()));
    std::vector<LevelReading> readings;
    readings.reserve(std::size_t(rows));
    int level = 0;
    for (int n = 0; n < rows; ++n) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(n)];
        if (row.isEmpty() || isBlankRecord(row)) continue;
        // A level begins at its cycle 1 and carries its load there; it has no record of its own.
        const bool starts = row.Cycle == 1 || readings.empty();
        if (starts) ++level;
        readings.push_back({n, clockMinutes(row.Time.trimmedBytes()), level, row.Load, starts});
    }
    listSplicedReadings(readings, out);
}

} // namespace vrt
