// A family's curves: which of the shared curve commands apply to it and which charts of its own
// take their places on screen and in the report.
#pragma once

#include "core/family/ChartPlace.h"

#include <QString>

#include <array>
#include <cmath>
#include <span>

namespace vrt {

struct SessionParts;
struct ChartContext;
struct FamilyScaleControls;
class ChartCanvas;

// A chart a family draws itself, by the name the curve commands, the inspection tool, the image
// checks and the report plan ask for. The chart state (compared curves) comes with the context;
// the report passes an empty one.
struct FamilyChart {
    const char16_t* name;
    void (*draw)(const SessionParts& s, const ChartContext& context, ChartPlace place,
                 ChartCanvas& canvas);
    // The report plan's name for the chart where it has another one; null: the same name.
    const char16_t* reportName = nullptr;
    bool onScreen = true; // the curve commands show it
    bool inReport = true; // the report plan may ask for it
    // How the menu and the toolbar name the curve command that shows it, where the chart is
    // not the one the shared command is worded for ("P-s曲线" in place of "Q-s曲线"); null: the
    // shared wording.
    QString (*caption)(const SessionParts& s) = nullptr;
};

// A family chart whose drawing needs no chart state.
template <void (*Draw)(const SessionParts&, ChartPlace, ChartCanvas&)>
void drawWithoutContext(const SessionParts& s, const ChartContext&, ChartPlace place,
                        ChartCanvas& canvas) {
    Draw(s, place, canvas);
}

// A family chart the report prints as the screen shows it.
template <void (*Draw)(const SessionParts&, ChartCanvas&)>
void drawAlike(const SessionParts& s, const ChartContext&, ChartPlace, ChartCanvas& canvas) {
    Draw(s, canvas);
}

// A chart of a family's own that belongs to one of its tables (the converted curve of a
// self-balanced test and its conversion table): curve view `curveView` draws the chart `chart`,
// always beside table view `tableView` and beside no other table. The curve menu offers it
// while `available` says the open test has one.
struct TableChart {
    int curveView;
    int tableView;
    const char16_t* chart;
    bool (*available)(const SessionParts& s);
    // The table shown when another curve is chosen while `tableView` is on show.
    int tableOfOtherCurves;
};

// The load bar's first step after a file was read: a fifth of the maximum load, cut to whole
// units.
inline double fifthOfMaxLoad(double maxLoad) {
    return std::trunc(maxLoad / 5);
}

struct FamilyCurves {
    // The Q-s, s-lgQ and s-lgt commands and their scales, marks and options apply (a family with
    // curves of its own, such as the horizontal one, has none of them).
    bool verticalCurves = true;
    // Its own charts in the places of the Q-s, s-lgQ and s-lgt charts on screen, by the names
    // of its `charts`; null: the shared drawing (or the chart a standard asks for).
    const char16_t* qsChart = nullptr;
    const char16_t* slgqChart = nullptr;
    const char16_t* slgtChart = nullptr;
    // Its tests draw the uplift charts in the places of the vertical ones.
    bool upliftCharts = false;
    // Its tests draw the anchor charts (P-s, elastic-plastic) in the places of the vertical ones.
    bool anchorCharts = false;
    // The load bar sets the load step whatever curve is on show and whatever the standard (the
    // ordinary bar sets it on the Q-s chart only, and never for a standard whose load step is
    // fixed), starting from the automatic step of the maximum load.
    bool loadBarOnEveryCurve = false;
    double (*automaticLoadStep)(double maxLoad) = fifthOfMaxLoad;
    // The endings of the proposed name of a picture of curve 1, 2 or 3 in view (none for others).
    std::array<const char16_t*, 3> pictureNameEndings{u"QS", u"lgQ", u"lgt"};
    // The report charts of its own in the Q-s, s-lgQ and s-lgt places; null: the shared choice.
    const char16_t* reportQsChart = nullptr;
    const char16_t* reportSlgqChart = nullptr;
    const char16_t* reportSlgtChart = nullptr;
    // The charts it draws itself, by name: the shared commands and the report ask for them over
    // every family, since some standards of other families draw them too.
    std::span<const FamilyChart> charts = {};
    // A family without the vertical curves: the charts of its own that curve views 1, 2, ...
    // show (the curve commands, the redraw after every change), by name.
    std::span<const char16_t* const> curveViewCharts = {};
    // The index of the point of its own chart under the pointer at (x, y) in chart units, or -1
    // (the charts that publish a mapping with FamilyPointsChart).
    int (*pointUnderPointer)(const SessionParts& s, double x, double y) = nullptr;
    // A family without the vertical curves whose charts have scales of their own: what the scale
    // bars and the axis boxes of the curve options do to them (null: nothing).
    const FamilyScaleControls* ownScales = nullptr;
    // Its chart that belongs to one of its tables; null: none.
    const TableChart* tableChart = nullptr;
};

} // namespace vrt
