// The two on-screen charts of a horizontal test (H0-t-Y0 and ΔY0/ΔH-H), the scales they share,
// and the marks of the ΔY0/ΔH-H chart with the loads at 6 mm and 10 mm.
#pragma once

#include "core/app/CommandResult.h"
#include "core/charts/RoundSteps.h"
#include "core/family/ChartPlace.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace vrt {

struct ChartContext;
struct HorizontalLevelRow;
struct HoverState;
struct Session;
struct SessionParts;
class Asker;
class ChartCanvas;

// The scales both charts read, worked out from the rows (or the engineer's fixed steps).
struct HorizontalScales {
    int levels = 10;    // load levels the 1000 units of the load axis hold
    float loadStep = 0; // kN a level
    float y0Step = 1;   // mm of Y0 a major division (100 units) of the H0-t-Y0 chart
    // The full height (1000 units) of the ΔY0/ΔH-H chart in mm of ΔY0 a load step: the ratio at
    // its top (mm/kN) is this over `loadStep`, as the engineer's ΔY0 height is typed.
    float ratioFullScale = 1;

    // Every step finite and above 0 and no more levels than the load axis has units: the charts
    // draw their ticks, labels, cells and curves only by such scales, their axes by any.
    bool drawable() const;
    // The ΔY0/ΔH-H chart's scales as drawable() takes them, and its full height a ratio of a
    // drawn size (mm a kN of level step): a tiny step of a damaged file under long readings
    // labelled its axis in hundreds of billions.
    bool ratioDrawable() const;
};
HorizontalScales horizontalScales(const SessionParts& s);
// The least fine round step that holds a step the engineer's height divides into (a single a
// hair above a round step is that step): the fixed Y0 step and ΔY0 label step are drawn so.
double roundTypedStep(double step);

// Each level's gain of displacement over its own gain of load, in mm/kN: `gains[k]` over
// `loads[k]` less `loads[k - 1]` (the first level's over its load less 0), whatever the load
// step. A level that takes load off has its gain over the load taken off, so that a fall of
// displacement stands below the axis as a fall. A level whose load did not change, or whose
// gain of load or of displacement is no number (its load or the level before's is none), has
// none (NaN): no point. Both ΔY0/ΔH charts, their scales, marks and pointer take their ratios
// from here.
// A gain of load below a quarter of the levels' typical gain is none either: a first level read
// at a 0-kN level's residual load (0.8 kN before 40 kN steps) stood at its Y0 over that
// residual, a spike that set the chart's height.
std::vector<double> levelGainRatios(const std::vector<double>& loads,
                                    const std::vector<double>& gains);

// Each level of the summary with the averaged row it ends with, the gain of Y0 at the end of
// loading there over the level before (the first level's Y0 itself) in mm, and that gain over
// the level's own gain of load (levelGainRatios) in mm/kN, NaN where the level has no point:
// what the ΔY0/ΔH-H chart plots, and what its full height is scaled to.
struct HorizontalLevelGain {
    int row = 0;
    double gain = 0;
    double ratio = 0;
};
std::vector<HorizontalLevelGain> horizontalLevelGains(const SessionParts& s);

// A pause of a single-cycle test (a night between two readings, say) that the time axis leaves
// out, in the axis's minutes: drawn at scale, it sloped the Y0 line across it like creep and
// squeezed every level into a sliver of the axis.
struct HorizontalTimeCut {
    double from = 0;    // where the cut starts: the reading before the pause (0: the test's start)
    double minutes = 0; // what the axis keeps of the pause: the gap the test usually leaves there
    double leftOut = 0; // the pause's minutes the axis does not show
};

// Where the H0-t-Y0 chart puts the test along its time axis: a slot for each level in the
// order the test holds them. A multi-cycle level's cycles follow one another 6 minutes apart
// (loaded 4, unloaded 2), each slot standing for the same minutes. A single-cycle test's
// readings stand at their times since the test began, one point each, and each level's slot
// spans the time it was held (from the level before's last reading to its own last); where a
// reading has no clock time, its level's readings spread evenly over a slot of the same minutes
// as the others. The minutes are the axis's: a single-cycle test's pauses are cut out of them.
struct HorizontalTimeLayout {
    int slotCount = 10;            // slots across the 1000 units of the time axis
    double slotMinutes = 30;       // minutes a slot of equal slots stands for: whole half hours
    double axisMinutes = 300;      // minutes the 1000 units of the time axis stand for
    std::vector<double> slotEdges; // each slot's left end, then the last one's right end
    // The load each slot is labelled with, in kN: its level's, or past the test's levels the
    // load step's multiple where the test keeps to them; none where a slot has no load.
    std::vector<std::optional<double>> slotLoads;
    int levelCount = 0; // the first slots, one a level of the test
    // A single-cycle test holds each level's load across its slot; a multi-cycle test loads and
    // unloads it in cycles.
    bool singleCycle = false;
    std::vector<std::pair<double, double>> points; // the polyline after the origin (0, 1000)
    std::vector<HorizontalTimeCut> cuts;           // the pauses left out, in the axis's order
    std::vector<std::size_t> resumes; // the points the polyline starts afresh at, after a cut
};
HorizontalTimeLayout horizontalTimeLayout(const SessionParts& s, const HorizontalScales& scales);

// The points of the ΔY0/ΔH-H chart in chart units, one a level (horizontalLevelGains): across
// its load, up its ratio. A level without a ratio keeps its place in the list, not drawn.
struct HorizontalRatioPoint {
    double x = 0;
    double y = 0;
    // A point at numbers inside the chart's frame, the same on the screen and in the report: the
    // curve joins these only, and only these carry a mark.
    bool drawn = false;
    // A level of the loading run, up to the first at the test's largest load.
    bool loading = false;
};
std::vector<HorizontalRatioPoint> horizontalRatioPoints(const SessionParts& s,
                                                        const HorizontalScales& scales);

// The charts' surface, black pens: on the screen the window -150 to 1150 across and -100 to 1200
// upward, in the report -150 to 1050 across and 0 to 1300 upward.
void prepareHorizontalSurface(ChartCanvas& canvas, ChartPlace place, double fontSize);
void drawHorizontalTimeChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
void drawHorizontalRatioChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);

// The report's charts of a single-cycle test, from the level summary's loading branch (levels up
// to the first at the maximum load). H-△Y0/△H: each level's displacement gain over its load
// gain against its load, the largest ratio at the top tick.
void drawLevelRatioChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
// lgH-lgY0: lg of the load against lg of the cumulative displacement, on steps from 1 mm to five
// displacement steps, or on two or three decades from 0.1 mm when a level lies below 1 mm.
struct LevelLogLayout {
    bool decades = false; // the decades from 0.1 mm rather than the steps from 1 mm
    int decadeCount = 2;  // three when five displacement steps reach 10 mm
};
LevelLogLayout levelLogLayout(const SessionParts& s);
void drawLevelLogChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
void drawLevelLogStepsChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
void drawLevelLogDecadesChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);

// The two marks (rows 20 and 21): the index of the marked point (0: none) and its label.
struct HorizontalMark {
    int point = 0;
    QString label;
};
HorizontalMark horizontalMark(const SessionParts& s, int which);
// The points of the ΔY0/ΔH-H chart a mark can stand on, levels 1 to this (level 1, the first
// point, stands for no mark).
int horizontalMarkablePoints(const SessionParts& s);
// Whether a mark on the point of this index is drawn: one of the markable points, drawn.
bool horizontalPointMarkable(const SessionParts& s, int point);

// The load at which the averaged displacement of the levels reaches `displacement` mm: a level
// that shows it exactly, a straight line from the origin through the first level below it, or
// the line between the two levels around it; nothing when the levels never reach it. A level
// whose displacement or load is no number is passed over.
std::optional<float> horizontalLoadAt(const std::vector<HorizontalLevelRow>& levels,
                                      float displacement);

// --- the marks' dialogs and commands (HorizontalMarks.cpp) ---

// The dialog "标记编辑" of the ΔY0/ΔH-H chart: the level numbers (point + 1) and labels of the
// two marks. Boxes 0 and 1 the level numbers, 2 and 3 the labels.
class HorizontalMarkForm {
public:
    // Loads the boxes from rows 20 and 21; `proposal`, the index of a point to mark, goes into
    // the first mark when that is free or when the point lies at or before the first or before
    // the second, whichever of the two stands further on; else into the second.
    explicit HorizontalMarkForm(const SessionParts& s, std::optional<int> proposal = {});
    const QString& box(int index) const { return boxes_.at(std::size_t(index)); }
    void setBox(int index, const QString& text) { boxes_.at(std::size_t(index)) = text; }
    // A level box loses the focus: the first with six characters or more (trimmed) and the second
    // with no number (empty too) show "0", so that OK removes that mark. Other boxes stay.
    void leaveLevelBox(int index);
    // "清除标记": both level boxes "0", so that OK removes both marks; the labels stay.
    void clearLevels();
    // "确定": a level number above 0 marks its point (level - 1), anything else removes the mark;
    // the labels trimmed, at most 40 characters. Marks the test modified: one undo step. A level
    // past the chart's points is refused with the levels it has, and nothing changes.
    CommandResult accept(Session& s) const;

private:
    std::array<QString, 4> boxes_;
};

// "清除标记" while the ΔY0/ΔH-H chart is shown: both marks removed, their labels kept.
CommandResult clearHorizontalMarks(Session& s);

// The dialog "标记荷载" of the H0-t-Y0 chart: the loads at 6 mm and at 10 mm and three
// quarters of each, as it shows them (0: load at 6 mm, 1: at 10 mm, 2 and 3 the quarters); a
// displacement the test never reaches shows "未达到" for its load and its quarter.
std::array<QString, 4> horizontalMarkLoads(const SessionParts& s);

// The index of the ΔY0/ΔH-H chart's point under the pointer at (x, y), or -1.
int horizontalPointUnderPointer(const SessionParts& s, double x, double y);
// A double-click on a point of the ΔY0/ΔH-H chart (`point`, its index): the first mark when it
// is free (labelled "Hcr" when it has no label), else the second. One undo step.
CommandResult markHorizontalPoint(Session& s, int point);

// The mark command on the ΔY0/ΔH-H chart with a point under the pointer asks "在当前位置标记？":
// Yes proposes that point (its index), No proposes nothing, Cancel ends the command (false).
bool askHorizontalMarkProposal(const HoverState& hover, Asker& asker, std::optional<int>& proposal);

} // namespace vrt
