// Table commands: grid-line colour, dispatch by the kind of data, and the common view step.
#include "core/tables/TableViews.h"

#include "core/family/Family.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/RecordTableView.h"
#include "core/tables/SummaryTable.h"
#include "core/tables/TableSettings.h"

namespace vrt {

namespace {

void setGridLineColour(const SessionParts& s, GridModel& grid) {
    grid.setGridLineColour(gridLineColour(s.options.SettingsTable));
}

void enableTableEditing(ToolStates& tools, bool editing) {
    tools.setEnabled("mnuMain", "mnuTable", editing);
    tools.setEnabled("barStandard", "miTinsertOne", editing);
    tools.setEnabled("barStandard", "miTdeleteOne", editing);
}

// Marks the command of the table on screen and switches the row and level commands.
void commonStep(Session& s, ToolStates& tools, int view, bool editing) {
    s.view.TableView = view;
    for (const char* band : {"mnuChart", "barStandard"}) {
        tools.setChecked(band, "miChzb", view == 3);
        tools.setChecked(band, "miChzcjb", view == 2);
        tools.setChecked(band, "miCjlb", view == 1);
    }
    enableTableEditing(tools, editing);
}

// The family's own table of that number, when it has tables of its own.
bool builtOwnTable(Session& s, const FamilyRecords& records, const TableContext& context,
                   GridModel& grid, ToolStates& tools, int view, bool editing) {
    if (!records.buildOwnTable) return false;
    commonStep(s, tools, view, editing);
    records.buildOwnTable(s, context, view, grid);
    return true;
}

} // namespace

CommandResult showRecordTable(Session& s, const TableContext& context, GridModel& grid,
                              ToolStates& tools) {
    setGridLineColour(s, grid);
    const FamilyRecords& records = familyOf(s.test).records;
    if (builtOwnTable(s, records, context, grid, tools, 1, true)) return CommandResult::viewShown();
    commonStep(s, tools, 1, true);
    if (s.test.RecordLayout == Layout::VrtOil)
        buildOilRecordTable(s, context, grid);
    else
        buildPlainRecordTable(s, context, grid);
    return CommandResult::viewShown();
}

CommandResult showLoadSettlementTable(Session& s, const TableContext& context, GridModel& grid,
                                      ToolStates& tools) {
    setGridLineColour(s, grid);
    const FamilyRecords& records = familyOf(s.test).records;
    // No such table: nothing changes.
    if (!records.loadSettlementTable && !records.ownTableInLoadSettlementPlace) return {};
    if (builtOwnTable(s, records, context, grid, tools, 2, false))
        return CommandResult::viewShown();
    // A test with readings shows its load-settlement rows read-only; without readings they are
    // the test itself and are edited here.
    const bool editing = s.test.RecordTable[0].Time.is(ReadingEndMark);
    commonStep(s, tools, 2, editing);
    buildLoadSettlementTable(s, context, grid);
    return CommandResult::viewShown();
}

CommandResult showSummaryTable(Session& s, const TableContext& context, GridModel& grid,
                               ToolStates& tools) {
    setGridLineColour(s, grid);
    const FamilyRecords& records = familyOf(s.test).records;
    if (builtOwnTable(s, records, context, grid, tools, 3, false))
        return CommandResult::viewShown();
    commonStep(s, tools, 3, false);
    buildSummaryTable(s, context, grid);
    return CommandResult::viewShown();
}

CommandResult showCurrentTable(Session& s, const TableContext& context, GridModel& grid,
                               ToolStates& tools) {
    switch (s.view.TableView) {
    case 1:
        return showRecordTable(s, context, grid, tools);
    case 2:
        return showLoadSettlementTable(s, context, grid, tools);
    case 3:
        return showSummaryTable(s, context, grid, tools);
    default:
        return {};
    }
}

} // namespace vrt
