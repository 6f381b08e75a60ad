// The menu rules that the families' menu states are made of, and the menu states of tests of
// ordinary reading records.
#include "core/app/MenuTools.h"

#include "core/app/MenuCodeGroups.h"
#include "core/app/MenuStates.h"
#include "core/base/VbNumber.h"
#include "core/charts/CurveViews.h"
#include "core/family/Family.h"
#include "core/model/Recompute.h"
#include "core/model/SessionParts.h"

namespace vrt {

QString withCurveAccessKey(const char* key, const QString& caption) {
    static const std::pair<const char*, const char*> keys[] = {
        {"miCQS", "(&Q)"}, {"miClgQ", "(&S)"}, {"miClgt", "(&T)"},
        {"miCfd", "(&I)"}, {"miCsx", "(&U)"},  {"miChsym", "(&P)"}};
    if (caption.isEmpty() || caption.contains(u'&')) return caption;
    for (const auto& [item, accessKey] : keys)
        if (qstrcmp(item, key) == 0) return caption + QLatin1String(accessKey);
    return caption;
}

bool holdsRawReadings(const SessionParts& s) {
    return !s.test.RecordTable[0].RawTime.is(ReadingEndMark);
}

void saveRule(const SessionParts& s, MenuTools& t) {
    t.enableBoth(MenuFile, {"miFSave"}, s.DataModified);
}

void curveWording(const SessionParts& s, MenuTools& t) {
    if (s.test.LoadInKn) {
        const QString texts[] = {QStringLiteral("Q-s曲线"), QStringLiteral("s-lgQ曲线"),
                                 QStringLiteral("s-lgt曲线")};
        const char* keys[] = {"miCQS", "miClgQ", "miClgt"};
        for (int i = 0; i < 3; ++i) {
            t.tooltip(keys[i], texts[i]);
            t.caption(MenuCurve, keys[i], texts[i]);
            t.caption(MenuBar, keys[i], texts[i]);
        }
    } else {
        // The time curve is s-lgt for pressures too: its item keeps its text.
        t.tooltip("miCQS", QStringLiteral("p-s曲线"));
        t.tooltip("miClgQ", QStringLiteral("s-lgp曲线"));
        for (const QString& band : {MenuCurve, MenuBar}) {
            t.caption(band, "miCQS", QStringLiteral("p-s曲线"));
            t.caption(band, "miClgQ", QStringLiteral("s-lgp曲线"));
            t.caption(band, "miClgt", QStringLiteral("s-lgt曲线"));
        }
    }
}

void outputRule(MenuTools& t) {
    for (const char* key : OutputMenuItems) t.enable(MenuFile, {key}, true);
    t.enable(MenuMain, {"mnuChart", "mnuCurve"}, true);
    t.enable(MenuCurve, {"miClgt"}, true);
    t.enable(MenuBar,
             {"miFPrint", "miFPrintPreview", "miChzb", "miChzcjb", "miCjlb", "miCQS", "miClgQ",
              "miClgt"},
             true);
}

void readingsRule(const SessionParts& s, MenuTools& t) {
    const bool readings = holdsReadings(s);
    t.show(MenuTable, {"miTZJdataFile", "miThandZhuang"}, readings);
    t.enableBoth(MenuChart, {"miCjlb"}, readings);
    const bool raw = holdsRawReadings(s);
    t.enable(MenuChart, {"miCyssj"}, readings && raw);
    // Restoring the record table and the original curve need only the raw readings; they
    // follow them even when the record table is empty, so no state of an earlier test stays.
    t.enable(MenuTable, {"miThuifujlb"}, raw);
    t.enable(MenuCurve, {"miCcurveYSQX"}, raw);
}

void tableWording(const SessionParts& s, MenuTools& t) {
    // The family names its tables once; the menu items, the buttons and their tips all read it.
    const FamilyRecords& records = familyOf(s.test).records;
    const struct {
        const char* key;
        const char16_t* name;
        const char* accessKey;
    } items[] = {{"miChzcjb", records.loadSettlementCaption, "(&C)"},
                 {"miCjlb", records.recordCaption, "(&J)"}};
    for (const auto& item : items) {
        const QString name = QString::fromUtf16(item.name);
        t.caption(MenuChart, item.key, name + QLatin1String(item.accessKey));
        t.caption(MenuBar, item.key, name);
        t.tooltip(item.key, name);
    }
}

void compareItems(MenuTools& t) {
    t.show(MenuCurve, {"miCcurveDB", "miCcurveYSQX"}, true);
    t.show(MenuCurve, {"miCcurveslgt"}, false);
}

namespace {

void anchorCurves(const SessionParts& s, MenuTools& t) {
    using namespace menucodes;
    const int code = s.test.StandardCode;
    const auto psCurve = [&t] {
        t.enableBoth(MenuCurve, {"miClgQ"}, true);
        t.enableBoth(MenuCurve, {"miClgt"}, false);
        t.caption(MenuCurve, "miClgQ", QStringLiteral("P-s曲线"));
        t.tooltip("miClgQ", QStringLiteral("P-s曲线"));
    };
    if (isAnchorNoLogCode(code) || isSingleCycleAnchorCategory(s.test.TestTypeCode)) {
        t.enableBoth(MenuCurve, {"miClgQ", "miClgt"}, false);
        t.tooltip("miClgQ", QString());
    } else {
        psCurve();
    }
    if (isAnchorPsCode(code)) psCurve();
    if (isAnchorSlgtCode(code)) t.enableBoth(MenuCurve, {"miClgt"}, true);
    t.tooltip("miClgt", QString());
}

void curvesByStandard(const SessionParts& s, MenuTools& t) {
    if (!menucodes::isAnchorCurveCode(s.test.StandardCode)) {
        t.enableBoth(MenuCurve, {"miClgQ", "miClgt"}, true);
        t.tooltip("miCQS", s.test.LoadInKn ? QStringLiteral("Q-s曲线") : QStringLiteral("p-s曲线"));
        t.tooltip("miClgQ",
                  s.test.LoadInKn ? QStringLiteral("s-lgQ曲线") : QStringLiteral("s-lgp曲线"));
        t.show(MenuCurve, {"miCBJ", "miCcurveDB", "miCcurveYSQX"}, true);
        t.tooltip("miClgt", QStringLiteral("s-lgt曲线"));
    } else {
        anchorCurves(s, t);
    }
}

// A curve command that draws a chart of a family of its own (the anchor and uplift charts) is
// named for that chart in the menu and on the toolbar, and in the tooltip of a button that is on.
void familyChartNames(const SessionParts& s, MenuTools& t) {
    const std::pair<int, const char*> commands[] = {
        {QsCurve, "miCQS"}, {SlgqCurve, "miClgQ"}, {SlgtCurve, "miClgt"}};
    for (const auto& [view, key] : commands) {
        const QString name = curveCommandCaption(s, view);
        if (name.isEmpty()) continue;
        t.caption(MenuCurve, key, name);
        t.caption(MenuBar, key, name);
        if (t.states().state(MenuBar, QString::fromLatin1(key)).enabled) t.tooltip(key, name);
    }
}

void gaugeCurves(const SessionParts& s, MenuTools& t) {
    using namespace menucodes;
    const int code = s.test.StandardCode;
    if (isT1T2Code(code)) t.show(MenuCurve, {"miCJxT1time"}, true);
    if (isThreeGaugeCode(code)) {
        if (!s.view.ThreeGaugeMode) {
            t.showBoth(MenuCurve, {"miCsslgt", "miCap"}, true);
            t.show(MenuCurve, {"miCJxT1time"}, true);
            t.showBoth(MenuCurve, {"miClgt"}, false);
        } else {
            t.show(MenuCurve,
                   {"miSepJxfs", "miCJxfsqb", "miCJxfs1", "miCJxfs2", "miCJxfs3", "miCJxfspj"},
                   true);
            const char* sets[] = {"miCJxfsqb", "miCJxfs1", "miCJxfs2", "miCJxfs3", "miCJxfspj"};
            for (int set = 0; set < 5; ++set)
                t.check(MenuCurve, {sets[set]}, set == s.view.GaugeCurveSet);
        }
    }
    if (isDeltaSlgtCode(code)) t.showBoth(MenuCurve, {"miCsslgt"}, true);
}

// "放大" or "缩小" followed by the zoom in per cent on the side the chart is zoomed to.
void zoomCaptions(float zoom, MenuTools& t) {
    const QString percent = singleText(zoom * 100.0f) + QLatin1Char('%');
    t.caption(MenuCurve, "miCfd", QStringLiteral("放大") + (zoom > 1.0f ? percent : QString()));
    t.caption(MenuCurve, "miCsx", QStringLiteral("缩小") + (zoom < 1.0f ? percent : QString()));
}

} // namespace

void ordinaryRecordsMenuStates(const SessionParts& s, const MenuContext& context, MenuTools& t) {
    curveWording(s, t);
    saveRule(s, t);
    outputRule(t);
    compareItems(t);
    tableWording(s, t);
    readingsRule(s, t);
    curvesByStandard(s, t);
    gaugeCurves(s, t);
    familyChartNames(s, t);
    t.enable(MenuCurve, {"miCBJ", "miCcurveDB"}, s.view.CurveView == 1);
    t.show(MenuCurve, {"miCcurveslgt"}, false);
    const bool loadingShown = s.options.SettingsTable.number(Setting::SlgtDrawsUnloading, 0) == 0;
    t.caption(MenuCurve, "miCcurveslgt",
              loadingShown ? QStringLiteral("绘制s-lgt卸载曲线")
                           : QStringLiteral("绘制s-lgt加载曲线"));
    zoomCaptions(context.ChartZoom, t);
}

} // namespace vrt
