// The titles over a horizontal test's report charts: a title run of pieces (a subscript "0"
// among them) and the chart's and the displacement axis's titles kept clear of each other and
// of the axis at every size a chart is drawn at.
#pragma once

#include <initializer_list>
#include <utility>

namespace vrt {

class ChartCanvas;

// x units a text's height takes across the canvas's window, as the canvas lays texts out.
double xUnitsPerY(const ChartCanvas& canvas);

// A piece of a title: its text, size and how far below the title's line it stands (a
// subscript "0").
struct TitlePiece {
    const char16_t* text;
    double size;
    double drop = 0;
};

// A title whose first piece is centred on x, each later piece following the one before it by
// its estimated width, so that a subscript never runs into the text around it. Laid out at the
// drawer's size; the canvas keeps the pieces together at a larger text scale. Leaves the canvas
// at `restoreSize`.
void titleRun(ChartCanvas& canvas, double x, double y, std::initializer_list<TitlePiece> pieces,
              double restoreSize);

// Where the chart's title and the displacement axis's stand by default: the chart's centred at
// (chartX, chartY), the axis's first piece at (axisX, 1140) above the axis (x = 0, up to 1090).
struct HeadTitlePlaces {
    double chartX = 420, chartY = 1080, axisX = -60;
};

// The two titles at their places. Where texts drawn larger than laid out reach down to the
// axis's top, the axis's title stands beside the axis line, left of it where the window has the
// room, and the chart's moves right as far as it must to stand clear of it, or above it where
// the two do not go side by side: the layout pass moved the axis's title off the line onto the
// chart's and left one of them out, and the chart its unit.
void headTitles(ChartCanvas& canvas, std::initializer_list<TitlePiece> chart,
                std::initializer_list<TitlePiece> axis, HeadTitlePlaces places, double restoreSize);

} // namespace vrt
