// The horizontal family's records: what its tables, editing and record commands can do, and how
// its record grid lays out and checks what is typed.
#include "core/families/horizontal/HorizontalFamily.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/families/horizontal/HorizontalRecordCommands.h"
#include "core/families/horizontal/HorizontalRowCommands.h"

#include "core/app/CommandResult.h"
#include "core/family/Family.h"
#include "core/model/DataKinds.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/GridEditing.h"

namespace vrt {

namespace {

int timeColumn(int recordLayout, int) {
    return recordLayout == Layout::VrtOil ? 3 : 2;
}

// The time, the cycle, then the readings.
ColumnContent recordColumn(const EditSheet& sheet, int col) {
    const int time = timeColumn(sheet.RecordLayout, sheet.StandardCode);
    if (time == 3 && col == 2) return ColumnContent::Oil;
    if (col == time) return ColumnContent::Time;
    if (col == time + 1) return ColumnContent::Cycle;
    return col > time + 1 ? ColumnContent::Reading : ColumnContent::Unruled;
}

KeyClass unruledKeys(const EditSheet&, int) {
    return KeyClass::Free;
}

// The loading readings, then the unloading ones, each of the four gauges in turn.
int gaugeOfColumn(const EditSheet& sheet, int col) {
    const int first = timeColumn(sheet.RecordLayout, sheet.StandardCode) + 2;
    return col >= first && col < first + 8 ? (col - first) % 4 : -1;
}

const RecordEditRules editRules{
    .timeColumn = timeColumn,
    .recordColumn = recordColumn,
    .unruledKeys = unruledKeys,
    .loadSettlementRules = false,
    .oil = {9, 199, 0.0},
    .oilDashForNoPressure = false,
    .widerReadingsWithOil = false,
    .averagesChecked = true,
    .mostCycles = MostReadingsOfALevel,
    .gaugeOfColumn = gaugeOfColumn,
};

} // namespace

const FamilyRecords& horizontalRecords() {
    static const FamilyRecords records{
        .ordinaryRecords = false,
        .gauges = 4,
        .recordCaption = u"数据表",
        .loadSettlementCaption = u"记录表",
        .summaryCaption = u"汇总表",
        .editRules = &editRules,
        .ownDataFile = DataFileKind::Horizontal,
        .categoryAlsoInVerticalFiles = TestType::HorizontalSingleCycle,
        .oilPressuresFromLoads = false,
        .rawReadingView = false,
        .openOwnFile = openHorizontalFile,
        .ownFileBytes = horizontalFileBytes,
        .ownFileLeavesOut = horizontalFileLeavesOut,
        .recompute = recomputeHorizontal,
        .dumpOwnRecords = dumpHorizontalRecords,
        .listOwnNonFiniteReadings = listHorizontalNonFiniteReadings,
        .listOwnUntimedReadings = listHorizontalUntimedReadings,
        .levelDurations = LevelDurations::ByClock,
        // Only an instrument's file of 311-byte records holds a reading a record.
        .listOwnSplicedRecords = listHorizontalSplicedRecords,
        .recordsNotOneReadingEach = horizontalRecordsNotOneReadingEach,
        // The settled test counts its rows; its record table holds the file's records.
        .recordsRead = [](const StoredTest& test) { return test.FileRowCount; },
        .unloadingReadingsAtNoLoad = true,
        .buildOwnTable = buildHorizontalTable,
        .afterOwnCellEdit = afterHorizontalCellEdit,
        .deleteOwnLevel = deleteHorizontalLevel,
        .numberOwnCycles = numberHorizontalCycles,
        .insertOwnLevel = insertHorizontalLevel,
        .restoreOwnRecords = restoreHorizontalRecords,
        .insertOwnRow = insertHorizontalRow,
        // A horizontal row goes alone, without a question.
        .deleteOwnRow = [](Session& s, const GridModel& grid,
                           Asker&) { return deleteHorizontalRow(s, grid); },
        .reverseOwnDisplacements = reverseHorizontalDisplacements,
        .correctOwnDisplacements = correctHorizontalDisplacements,
        .ownExcelSheet = horizontalExcelSheet,
    };
    return records;
}

} // namespace vrt
