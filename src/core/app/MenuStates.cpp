// The menu state table of the main window.
#include "core/app/MenuStates.h"

#include "core/app/MenuCodeGroups.h"
#include "core/base/VbNumber.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/ToolStates.h"

#include <initializer_list>

namespace vrt {

namespace {

using Keys = std::initializer_list<const char*>;

const QString kMain = QStringLiteral("mnuMain");
const QString kFile = QStringLiteral("mnuFile");
const QString kEdit = QStringLiteral("mnuEdit");
const QString kTable = QStringLiteral("mnuTable");
const QString kChart = QStringLiteral("mnuChart");
const QString kCurve = QStringLiteral("mnuCurve");
const QString kBar = QStringLiteral("barStandard");

// Writes properties of several tools of one band, or of the same keys on a menu band and on
// the toolbar at once.
class Tools {
public:
    explicit Tools(ToolStates& tools) : tools_(tools) {}

    void show(const QString& band, Keys keys, bool on) {
        for (const char* key : keys) tools_.setVisible(band, key, on);
    }
    void enable(const QString& band, Keys keys, bool on) {
        for (const char* key : keys) tools_.setEnabled(band, key, on);
    }
    void check(const QString& band, Keys keys, bool on) {
        for (const char* key : keys) tools_.setChecked(band, key, on);
    }
    void showBoth(const QString& menu, Keys keys, bool on) {
        show(menu, keys, on);
        show(kBar, keys, on);
    }
    void enableBoth(const QString& menu, Keys keys, bool on) {
        enable(menu, keys, on);
        enable(kBar, keys, on);
    }
    void caption(const QString& band, const char* key, const QString& text) {
        tools_.setCaption(band, key, text);
    }
    void tooltip(const char* key, const QString& text) { tools_.setTooltip(kBar, key, text); }

private:
    ToolStates& tools_;
};

const char* const kOutputItems[] = {"miFSaveAs", "miFtoWord", "miFtoExcel", "miFPrint",
                                    "miFPrintPreview"};

bool holdsRawReadings(const Session& s) {
    return !s.test.RecordTable[0].RawTime.is(ReadingEndMark);
}

void baseState(Tools& t) {
    t.showBoth(kCurve, {"miCQS", "miClgQ", "miClgt"}, true);
    t.showBoth(kCurve, {"miCh0t", "miCh0y", "miCsslgt", "miCap"}, false);
    t.show(
        kCurve,
        {"miCJxT1time", "miSepJxfs", "miCJxfsqb", "miCJxfs1", "miCJxfs2", "miCJxfs3", "miCJxfspj"},
        false);
    t.show(kTable, {"miTZJdataFile", "miThandZhuang"}, true);
    t.show(kTable, {"miCxhs"}, false);
    t.show(kCurve, {"miCfd", "miCsx", "miChsym"}, true);
    t.show(kCurve, {"miCclearBJ"}, false);
    t.show(kMain, {"mnuDxzh"}, false);
    t.show(kMain, {"mnuCurve"}, true);
    t.showBoth(kChart, {"miChzcjb"}, true);
}

void noDocument(Tools& t) {
    t.enable(kFile,
             {"miFSave", "miFSaveAs", "miFtoWord", "miFtoExcel", "miFPrint", "miFPrintPreview"},
             false);
    t.enable(kMain, {"mnuTable"}, false);
    t.enable(kMain, {"mnuChart", "mnuCurve"}, true);
    t.enable(kBar,
             {"miFSave", "miFPrint", "miFPrintPreview", "miEUndo", "miERedo", "miTinsertOne",
              "miTdeleteOne", "miChzb", "miChzcjb", "miCjlb", "miCQS", "miClgQ", "miClgt"},
             false);
    t.showBoth(kCurve, {"miCsslgt", "miCap"}, false);
    t.show(
        kCurve,
        {"miCJxT1time", "miSepJxfs", "miCJxfsqb", "miCJxfs1", "miCJxfs2", "miCJxfs3", "miCJxfspj"},
        false);
    t.enable(kChart, {"miCyssj"}, false);
    t.enable(kCurve, {"miCcurveDB", "miCcurveYSQX"}, false);
}

void saveRule(const Session& s, Tools& t) {
    t.enableBoth(kFile, {"miFSave"}, s.DataModified);
}

void curveWording(const Session& s, Tools& t) {
    if (s.test.LoadInKn) {
        const QString texts[] = {QStringLiteral("Q-s曲线"), QStringLiteral("s-lgQ曲线"),
                                 QStringLiteral("s-lgt曲线")};
        const char* keys[] = {"miCQS", "miClgQ", "miClgt"};
        for (int i = 0; i < 3; ++i) {
            t.tooltip(keys[i], texts[i]);
            t.caption(kCurve, keys[i], texts[i]);
        }
    } else {
        // The time curve is s-lgt for pressures too: its item keeps its text.
        t.tooltip("miCQS", QStringLiteral("p-s曲线"));
        t.tooltip("miClgQ", QStringLiteral("s-lgp曲线"));
        t.caption(kCurve, "miCQS", QStringLiteral("p-s曲线"));
        t.caption(kCurve, "miClgQ", QStringLiteral("s-lgp曲线"));
    }
}

void outputRule(Tools& t) {
    for (const char* key : kOutputItems) t.enable(kFile, {key}, true);
    t.enable(kMain, {"mnuChart", "mnuCurve"}, true);
    t.enable(kCurve, {"miClgt"}, true);
    t.enable(kBar,
             {"miFPrint", "miFPrintPreview", "miChzb", "miChzcjb", "miCjlb", "miCQS", "miClgQ",
              "miClgt"},
             true);
}

void readingsRule(const Session& s, Tools& t) {
    const bool readings = holdsReadings(s);
    t.show(kTable, {"miTZJdataFile", "miThandZhuang"}, readings);
    t.enableBoth(kChart, {"miCjlb"}, readings);
    const bool raw = holdsRawReadings(s);
    t.enable(kChart, {"miCyssj"}, readings && raw);
    // Restoring the record table and the original curve need only the raw readings; they
    // follow them even when the record table is empty, so no state of an earlier test stays.
    t.enable(kTable, {"miThuifujlb"}, raw);
    t.enable(kCurve, {"miCcurveYSQX"}, raw);
}

void verticalTableWording(Tools& t) {
    t.caption(kChart, "miChzcjb", QStringLiteral("荷载沉降表(&C)"));
    t.caption(kChart, "miCjlb", QStringLiteral("数据记录表(&J)"));
    t.tooltip("miChzcjb", QStringLiteral("荷载沉降表"));
    t.tooltip("miCjlb", QStringLiteral("数据记录表"));
}

void compareItems(Tools& t) {
    t.show(kCurve, {"miCcurveDB", "miCcurveYSQX"}, true);
    t.show(kCurve, {"miCcurveslgt"}, false);
}

void anchorCurves(const Session& s, Tools& t) {
    using namespace menucodes;
    const int code = s.test.StandardCode;
    const auto psCurve = [&t] {
        t.enableBoth(kCurve, {"miClgQ"}, true);
        t.enableBoth(kCurve, {"miClgt"}, false);
        t.caption(kCurve, "miClgQ", QStringLiteral("P-s曲线"));
        t.tooltip("miClgQ", QStringLiteral("P-s曲线"));
    };
    if (isAnchorNoLogCode(code) || s.test.TestTypeCode == TestType::AnchorSingleCycle) {
        t.enableBoth(kCurve, {"miClgQ", "miClgt"}, false);
        t.tooltip("miClgQ", QString());
    } else {
        psCurve();
    }
    if (isAnchorPsCode(code)) psCurve();
    if (isAnchorSlgtCode(code)) t.enableBoth(kCurve, {"miClgt"}, true);
    t.tooltip("miClgt", QString());
}

void curvesByStandard(const Session& s, Tools& t) {
    if (!menucodes::isAnchorCurveCode(s.test.StandardCode)) {
        t.enableBoth(kCurve, {"miClgQ", "miClgt"}, true);
        t.tooltip("miCQS", s.test.LoadInKn ? QStringLiteral("Q-s曲线") : QStringLiteral("p-s曲线"));
        t.tooltip("miClgQ",
                  s.test.LoadInKn ? QStringLiteral("s-lgQ曲线") : QStringLiteral("s-lgp曲线"));
        t.show(kCurve, {"miCBJ", "miCcurveDB", "miCcurveYSQX"}, true);
        t.tooltip("miClgt", QStringLiteral("s-lgt曲线"));
    } else {
        anchorCurves(s, t);
    }
}

void gaugeCurves(const Session& s, Tools& t) {
    using namespace menucodes;
    const int code = s.test.StandardCode;
    if (isT1T2Code(code)) t.show(kCurve, {"miCJxT1time"}, true);
    if (isThreeGaugeCode(code)) {
        if (!s.view.ThreeGaugeMode) {
            t.showBoth(kCurve, {"miCsslgt", "miCap"}, true);
            t.show(kCurve, {"miCJxT1time"}, true);
            t.showBoth(kCurve, {"miClgt"}, false);
        } else {
            t.show(kCurve,
                   {"miSepJxfs", "miCJxfsqb", "miCJxfs1", "miCJxfs2", "miCJxfs3", "miCJxfspj"},
                   true);
            const char* sets[] = {"miCJxfsqb", "miCJxfs1", "miCJxfs2", "miCJxfs3", "miCJxfspj"};
            for (int set = 0; set < 5; ++set)
                t.check(kCurve, {sets[set]}, set == s.view.GaugeCurveSet);
        }
    }
    if (isDeltaSlgtCode(code)) t.showBoth(kCurve, {"miCsslgt"}, true);
}

// "放大" or "缩小" followed by the zoom in per cent on the side the chart is zoomed to.
void zoomCaptions(float zoom, Tools& t) {
    const QString percent = singleText(zoom * 100.0f) + QLatin1Char('%');
    t.caption(kCurve, "miCfd", QStringLiteral("放大") + (zoom > 1.0f ? percent : QString()));
    t.caption(kCurve, "miCsx", QStringLiteral("缩小") + (zoom < 1.0f ? percent : QString()));
}

void ordinaryTest(const Session& s, const MenuContext& context, Tools& t) {
    curveWording(s, t);
    saveRule(s, t);
    outputRule(t);
    compareItems(t);
    verticalTableWording(t);
    readingsRule(s, t);
    curvesByStandard(s, t);
    gaugeCurves(s, t);
    t.enable(kCurve, {"miCBJ", "miCcurveDB"}, s.view.CurveView == 1);
    t.show(kCurve, {"miCcurveslgt"}, false);
    const bool loadingShown = s.options.SettingsTable.number(Setting::SlgtDrawsUnloading, 0) == 0;
    t.caption(kCurve, "miCcurveslgt",
              loadingShown ? QStringLiteral("绘制s-lgt卸载曲线")
                           : QStringLiteral("绘制s-lgt加载曲线"));
    zoomCaptions(context.ChartZoom, t);
}

void selfBalancedTest(const Session& s, Tools& t) {
    curveWording(s, t);
    saveRule(s, t);
    outputRule(t);
    t.enable(kFile, {"miFtoExcel"}, false); // no Excel export for this kind
    compareItems(t);
    verticalTableWording(t);
    readingsRule(s, t);
    t.show(kMain, {"mnuDxzh", "mnuCurve"}, true);
    t.showBoth(kChart, {"miChzcjb"}, false);
    t.show(kTable, {"miTZJdataFile", "miThandZhuang"}, false);
}

void horizontalTest(const Session& s, Tools& t) {
    saveRule(s, t);
    for (const char* key : kOutputItems) t.enable(kFile, {key}, true);
    t.enable(kMain, {"mnuChart", "mnuCurve"}, true);
    t.enable(kBar,
             {"miFPrint", "miFPrintPreview", "miChzb", "miChzcjb", "miCjlb", "miCQS", "miClgQ"},
             true);

    // The record-table item of an empty table keeps its state: the horizontal readings have a
    // table of their own, which the record table's end mark does not describe.
    const bool readings = holdsReadings(s);
    if (readings) t.enableBoth(kChart, {"miCjlb"}, true);
    const bool raw = holdsRawReadings(s);
    t.enable(kChart, {"miCyssj"}, readings && raw);
    t.enable(kTable, {"miThuifujlb"}, raw);

    t.caption(kChart, "miChzcjb", QStringLiteral("记录表(&C)"));
    t.caption(kChart, "miCjlb", QStringLiteral("数据表(&J)"));
    t.tooltip("miChzcjb", QStringLiteral("记录表"));
    t.tooltip("miCjlb", QStringLiteral("数据表"));

    t.showBoth(kCurve, {"miCh0t", "miCh0y"}, true);
    t.showBoth(kCurve, {"miCQS", "miClgQ", "miClgt"}, false);
    t.show(kCurve, {"miCcurveDB", "miCcurveYSQX", "miCcurveslgt"}, false);
    t.show(kTable, {"miTZJdataFile", "miThandZhuang"}, false);
    t.show(kTable, {"miCxhs"}, true);
    t.show(kCurve, {"miCfd", "miCsx", "miChsym"}, false);
    t.show(kCurve, {"miCclearBJ"}, true);
}

} // namespace

void updateMenuStates(const Session& s, const MenuContext& context, ToolStates& tools) {
    Tools t(tools);
    baseState(t);
    if (!s.isOpen()) {
        noDocument(t);
    } else if (s.test.DataKind == DataKindCode::Ordinary) {
        ordinaryTest(s, context, t);
    } else if (s.test.DataKind == DataKindCode::SelfBalanced) {
        selfBalancedTest(s, t);
    } else if (s.test.DataKind == DataKindCode::Horizontal) {
        horizontalTest(s, t);
    }
    t.enable(kEdit, {"miEPaste", "miEPasteCR"}, context.CopyPending);
    // These follow the comparison and the raw-reading view, which only their commands change.
    t.show(kCurve, {"miCcurveCloseDB"}, s.view.CompareCount > 1);
    t.check(kCurve, {"miCcurveYSQX"}, s.view.OriginalCurveShown);
}

} // namespace vrt
