// The menu state table of the main window.
#include "core/app/MenuStates.h"

#include "core/app/MenuTools.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"

namespace vrt {

namespace {

void baseState(MenuTools& t) {
    t.showBoth(MenuCurve, {"miCQS", "miClgQ", "miClgt"}, true);
    t.showBoth(MenuCurve, {"miCh0t", "miCh0y", "miCsslgt", "miCap"}, false);
    t.show(
        MenuCurve,
        {"miCJxT1time", "miSepJxfs", "miCJxfsqb", "miCJxfs1", "miCJxfs2", "miCJxfs3", "miCJxfspj"},
        false);
    t.show(MenuTable, {"miTZJdataFile", "miThandZhuang"}, true);
    t.show(MenuTable, {"miCxhs"}, false);
    t.show(MenuCurve, {"miCfd", "miCsx", "miChsym"}, true);
    t.show(MenuCurve, {"miCclearBJ"}, false);
    t.show(MenuMain, {"mnuDxzh"}, false);
    t.show(MenuCurve, {"miCdxzhqx"}, false);
    t.show(MenuMain, {"mnuCurve"}, true);
    t.showBoth(MenuChart, {"miChzcjb"}, true);
}

void noDocument(MenuTools& t) {
    t.enable(MenuFile,
             {"miFSave", "miFSaveAs", "miFtoWord", "miFtoExcel", "miFPrint", "miFPrintPreview"},
             false);
    t.enable(MenuMain, {"mnuTable"}, false);
    t.enable(MenuMain, {"mnuChart", "mnuCurve"}, true);
    t.enable(MenuBar,
             {"miFSave", "miFPrint", "miFPrintPreview", "miEUndo", "miERedo", "miTinsertOne",
              "miTdeleteOne", "miChzb", "miChzcjb", "miCjlb", "miCQS", "miClgQ", "miClgt"},
             false);
    t.showBoth(MenuCurve, {"miCsslgt", "miCap"}, false);
    t.show(
        MenuCurve,
        {"miCJxT1time", "miSepJxfs", "miCJxfsqb", "miCJxfs1", "miCJxfs2", "miCJxfs3", "miCJxfspj"},
        false);
    t.enable(MenuChart, {"miCyssj"}, false);
    t.enable(MenuCurve, {"miCcurveDB", "miCcurveYSQX"}, false);
}

} // namespace

void updateMenuStates(const SessionParts& s, const MenuContext& context, ToolStates& tools) {
    MenuTools t(tools);
    baseState(t);
    if (!s.isOpen()) {
        noDocument(t);
    } else if (const Family* family = findFamily(s.test)) {
        family->menuStates(s, context, t);
    }
    // A typed value not yet taken modifies the test as soon as a command takes it: the save
    // that would take it is offered.
    if (s.isOpen() && context.EditPending) t.enableBoth(MenuFile, {"miFSave"}, true);
    t.enable(MenuEdit, {"miEPaste", "miEPasteCR"}, context.CopyPending);
    // These follow the comparison and the raw-reading view, which only their commands change.
    t.show(MenuCurve, {"miCcurveCloseDB"}, s.view.CompareCount > 1);
    t.check(MenuCurve, {"miCcurveYSQX"}, s.view.OriginalCurveShown);
}

} // namespace vrt
