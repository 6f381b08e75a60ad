// The self-balanced family's records: what its tables, editing and record commands can do, and
// how its record grid lays out, checks what is typed and takes whole rows from the clipboard.
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "core/families/selfbalanced/SelfBalancedFamily.h"
#include "core/families/selfbalanced/SelfBalancedFiles.h"
#include "core/families/selfbalanced/SelfBalancedRecordParts.h"

#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/tables/ClipboardRows.h"
#include "core/tables/GridEditing.h"

namespace vrt {

namespace {

// Takes the record layout before the standard code, while selfBalancedTableLayout wants the code
// first. Both are plain ints, so a swapped pair would compile and pick a column from the wrong
// layout.
int timeColumn(int recordLayout, int standardCode) {
    return selfBalancedColumns(selfBalancedTableLayout(standardCode, recordLayout)).time;
}

// The time, the interval, then the readings, among which the two means.
ColumnContent recordColumn(const EditSheet& sheet, int col) {
    // Looked up afresh from the sheet's code and layout, since the positions shift between
    // layouts: one with an oil column has its readings further right.
    const SelfBalancedColumns& c =
        selfBalancedColumns(selfBalancedTableLayout(sheet.StandardCode, sheet.RecordLayout));
    if (col == c.oil) return ColumnContent::Oil;
    if (col == c.time) return ColumnContent::Time;
    if (col == c.interval) return ColumnContent::Interval;
    // Has to come before the position test below, which would class a mean standing right of the
    // interval as an ordinary reading.
    if (col == c.downward || col == c.upward) return ColumnContent::Average;
    // What is left over on the near side of the interval, such as the load, gets no rule of its
    // own.
    return col > c.interval ? ColumnContent::Reading : ColumnContent::Unruled;
}

// The column after the time in the views without rules is free text.
KeyClass unruledKeys(const EditSheet& sheet, int col) {
    const SelfBalancedColumns& c =
        selfBalancedColumns(selfBalancedTableLayout(sheet.StandardCode, sheet.RecordLayout));
    return col == c.interval ? KeyClass::Free : KeyClass::SignedNumber;
}

// The reverse of the layout's gauge list, counted from zero: the column of gauge 4# gives 3. A
// column without a gauge, such as the load or a mean, gives -1, so test the result before indexing
// with it.
int gaugeOfColumn(const EditSheet& sheet, int col) {
    const SelfBalancedColumns& c =
        selfBalancedColumns(selfBalancedTableLayout(sheet.StandardCode, sheet.RecordLayout));
    for (int k = 0; k < 8; ++k)
        if (c.gauges[std::size_t(k)] == col) return k;
    return -1;
}

// One constant set serves every layout, because the callbacks work out their columns from the code
// and layout they are handed.
const RecordEditRules editRules{
    .timeColumn = timeColumn,
    .recordColumn = recordColumn,
    .unruledKeys = unruledKeys,
    .loadSettlementRules = false,
    .oil = {5, 199, {}},
    .oilDashForNoPressure = false,
    .widerReadingsWithOil = false,
    .averagesChecked = false,
    .gaugeOfColumn = gaugeOfColumn,
};

// The edit callbacks know only a code and a layout; the clipboard's get the whole session, so the
// test itself picks the layout here.
const SelfBalancedColumns& columnsOf(const SessionParts& s) {
    return selfBalancedColumns(s.test);
}

// Columns and reading count are asked of the session at each call, so nothing here goes stale when
// the test changes. The last flag agrees with deleteSelfBalancedRow, where a level start between
// other readings is taken out alone and its readings join the level above.
const RowClipboard rowClipboard{
    .columnCount = [](const SessionParts& s) { return columnsOf(s).columnCount; },
    .timeColumn = [](const SessionParts& s) { return columnsOf(s).time; },
    .readings = [](const SessionParts& s) { return selfBalancedReadingCount(s.test); },
    .removeRows = removeSelfBalancedRows,
    .storePastedRows = storePastedSelfBalancedRows,
    .levelStartGoesAlone = true,
};

} // namespace

const FamilyRecords& selfBalancedRecords() {
    // Built on the first call and shared by all later ones. It keeps the addresses of the two rule
    // sets above, which therefore must stay at namespace scope. The gauge count matches the loop
    // bound in gaugeOfColumn and the range reverseSelfBalancedDisplacements negates.
    static const FamilyRecords records{
        .ordinaryRecords = false,
        .gauges = 8,
        .loadSettlementTable = false,
        .ownTableInLoadSettlementPlace = true,
        .excelExport = false,
        .editRules = &editRules,
        .rowClipboard = &rowClipboard,
        .ownDataFile = DataFileKind::SelfBalanced,
        .openOwnFile = openSelfBalancedFile,
        .ownFileBytes = selfBalancedFileBytes,
        .ownSaveNote = selfBalancedSaveNote,
        .ownFileLeavesOut = selfBalancedFileLeavesOut,
        .recompute = recomputeSelfBalanced,
        .dumpOwnRecords = dumpSelfBalancedRecords,
        .listOwnNonFiniteReadings = listSelfBalancedNonFiniteReadings,
        .levelDurations = LevelDurations::BySchedule,
        .buildOwnTable = buildSelfBalancedTable,
        .afterOwnCellEdit = afterSelfBalancedCellEdit,
        .deleteOwnLevel = deleteSelfBalancedLevel,
        .insertOwnLevel = insertSelfBalancedLevel,
        .insertOwnRow = insertSelfBalancedRow,
        .deleteOwnRow = deleteSelfBalancedRow,
        .reverseOwnDisplacements = reverseSelfBalancedDisplacements,
        .correctOwnDisplacements = correctSelfBalancedDisplacements,
    };
    return records;
}

} // namespace vrt
