// The menu states of an open horizontal test.
#include "core/families/horizontal/HorizontalFamily.h"

#include "core/app/MenuTools.h"
#include "core/model/Recompute.h"
#include "core/model/SessionParts.h"

namespace vrt {

void horizontalMenuStates(const SessionParts& s, const MenuContext&, MenuTools& t) {
    saveRule(s, t);
    for (const char* key : OutputMenuItems) t.enable(MenuFile, {key}, true);
    t.enable(MenuMain, {"mnuChart", "mnuCurve"}, true);
    t.enable(MenuBar,
             {"miFPrint", "miFPrintPreview", "miChzb", "miChzcjb", "miCjlb", "miCQS", "miClgQ"},
             true);

    // Without an instrument's readings (a file of rows) the data-table and restore items keep
    // their states: the horizontal readings have a table of their own, which the record
    // table's end mark does not describe, and the restore then does nothing.
    const bool readings = holdsReadings(s);
    const bool raw = holdsRawReadings(s);
    if (readings) {
        t.enableBoth(MenuChart, {"miCjlb"}, true);
        t.enable(MenuTable, {"miThuifujlb"}, raw);
    }
    t.enable(MenuChart, {"miCyssj"}, readings && raw);

    tableWording(s, t);

    t.showBoth(MenuCurve, {"miCh0t", "miCh0y"}, true);
    t.enableBoth(MenuCurve, {"miCh0t", "miCh0y"}, true);
    t.showBoth(MenuCurve, {"miCQS", "miClgQ", "miClgt"}, false);
    t.show(MenuCurve, {"miCcurveDB", "miCcurveYSQX", "miCcurveslgt"}, false);
    t.show(MenuTable, {"miTZJdataFile", "miThandZhuang"}, false);
    t.show(MenuTable, {"miCxhs"}, true);
    t.show(MenuCurve, {"miCfd", "miCsx", "miChsym"}, false);
    t.show(MenuCurve, {"miCclearBJ"}, true);
    // The marks of the ΔY0/ΔH-H chart, the loads at 6 and 10 mm on the H0-t-Y0 chart.
    t.show(MenuCurve, {"miCBJ"}, true);
    t.enable(MenuCurve, {"miCBJ", "miCclearBJ"}, true);
}

} // namespace vrt
