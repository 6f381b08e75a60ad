// The menu states of an open self-balanced test.
#include "core/families/selfbalanced/SelfBalancedFamily.h"

#include "core/app/MenuTools.h"
#include "core/charts/CurveViews.h"
#include "core/families/selfbalanced/SelfBalancedConversion.h"
#include "core/model/Recompute.h"
#include "core/model/SessionParts.h"

namespace vrt {

void selfBalancedMenuStates(const SessionParts& s, const MenuContext&, MenuTools& t) {
    curveWording(s, t);
    saveRule(s, t);
    outputRule(t);
    t.enable(MenuFile, {"miFtoExcel"}, false); // no Excel export for this kind
    compareItems(t);
    tableWording(s, t);
    readingsRule(s, t);
    t.show(MenuMain, {"mnuDxzh", "mnuCurve"}, true);
    // The converted curve of a test whose parameters form one.
    t.show(MenuCurve, {"miCdxzhqx"}, true);
    t.enable(MenuCurve, {"miCdxzhqx"}, hasConvertedCurve(s));
    t.check(MenuCurve, {"miCdxzhqx"}, s.view.CurveView == ConvertedCurve);
    t.showBoth(MenuChart, {"miChzcjb"}, false);
    t.show(MenuTable, {"miTZJdataFile", "miThandZhuang"}, false);
    // Its charts carry neither marks nor compared curves: the commands would change nothing.
    t.enable(MenuCurve, {"miCBJ", "miCclearBJ", "miCcurveDB"}, false);
}

} // namespace vrt
