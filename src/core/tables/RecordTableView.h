// The record table of ordinary (vertical) tests: one grid row per reading under two heading
// rows, with loads, times, gauge readings, their average and the jack stroke.
#pragma once

#include "core/tables/TableContext.h"

#include <QString>
#include <optional>

namespace vrt {

struct SessionParts;
class GridModel;

// What a build of the record table finds out besides the grid. The open test is never changed
// by a build; whoever keeps these values takes them from here.
struct RecordTableResult {
    int ExtraGaugeColumns = 0;             // gauges among 5# to 12# in use (twelve-gauge layout)
    std::optional<QString> InstrumentMark; // set when loads were shown in kPa
    bool FocusGrid = false;                // a dragged point was marked: the grid takes focus
};

// Record layouts 0 to 2: no oil-pressure column.
RecordTableResult buildPlainRecordTable(const SessionParts& s, const TableContext& context,
                                        GridModel& grid);
// Record layout 3: an oil-pressure column follows the load.
RecordTableResult buildOilRecordTable(const SessionParts& s, const TableContext& context,
                                      GridModel& grid);

// Width in twips of the record table's columns 1 to the last, by the screen's width in pixels.
int recordColumnWidth(int screenWidthPx);

} // namespace vrt
