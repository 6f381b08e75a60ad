// The chart surface as a recording canvas: drawers set the logical window, pens, fonts and
// colours and draw texts, lines and circles; every call is kept in order in a display list
// that tests read and that the screen, image and print painters replay. Zoom is the viewer's
// business and never part of the drawing.
#pragma once

#include "core/platform/GridModel.h" // Colour
#include "core/platform/PlotMapping.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <vector>

namespace vrt {

enum class PenStyle { Solid, Dash, Dot };

struct DrawCall {
    enum class Kind {
        Window,     // left, top, width, height (a negative height points y up)
        PenColour,  // colour
        PenWidth,   // a: width in logical units (0: the thinnest line)
        PenStyle,   // style
        FillColour, // colour
        TextColour, // colour
        Font,       // text: family, a: size in logical units
        Text,       // a, b: x, y (centred on x, top at y); text; follows
        Line,       // a, b to c, d
        MoveTo,     // a, b
        LineTo,     // a, b: from the current position; it moves there
        Circle,     // a, b: centre, c: radius; outlined with the pen, filled with the fill colour
    };
    Kind kind;
    double a = 0, b = 0, c = 0, d = 0;
    QString text{};
    Colour colour{};
    PenStyle style = PenStyle::Solid;
    // A later piece of a joined title: painted from where the text before it ends as the
    // painter sets it, so that no estimate of a width opens a gap or an overlap between a
    // letter, its subscript and what follows; x is where the drawer estimated it.
    bool follows = false;

    bool operator==(const DrawCall&) const = default;
};

// A finished picture: the calls in order, the logical window they were drawn in and the extent
// of what they drew, so that a page can place it without replaying it. The bounds follow from
// the calls alone, so two lists of the same calls are the same picture.
class DisplayList {
public:
    DisplayList() = default;
    // Implicit: a list of calls is a picture (the bounds are worked out from the calls).
    DisplayList(std::vector<DrawCall> calls);

    void append(DrawCall call);

    const std::vector<DrawCall>& calls() const { return calls_; }
    bool empty() const { return calls_.empty(); }
    std::size_t size() const { return calls_.size(); }

    // The logical window the drawing was made in, as the window call gave it (left, top, width,
    // height; a negative height points y up): the last one set, none before one is set. A
    // window of no width or height is no window, as the painters ignore it.
    std::optional<QRectF> window() const { return window_; }
    // The smallest upright rectangle, in logical units, holding every line, every circle with
    // its radius and every text's box: its font height below the anchor and its estimated width
    // (textWidthInEms) centred on it, as painted with the window filling a square; none when
    // nothing was drawn.
    std::optional<QRectF> extent() const;

    // The mapping the drawer drew its plot with, when it published one (charts with points
    // the pointer can find); not part of the picture's identity.
    const std::optional<PlotMapping>& mapping() const { return mapping_; }
    void setMapping(const PlotMapping& mapping) { mapping_ = mapping; }

    bool operator==(const DisplayList& other) const { return calls_ == other.calls_; }

private:
    void include(double x, double y);

    std::vector<DrawCall> calls_;
    std::optional<QRectF> window_;
    std::optional<PlotMapping> mapping_;
    bool drawn_ = false;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    // The replay state the extent depends on, as the painters start it.
    double currentX_ = 0, currentY_ = 0;
    double fontSize_ = 30;
};

// A text's width in units of its font size, estimated from above for the fonts the painters
// use: a wide (Chinese, full-width, or a symbol such as △) character one unit, any other 0.7.
double textWidthInEms(const QString& text);

// The text broken into lines that keep within `ems` (textWidthInEms): after a "，" or a "、", and
// a clause too wide for a line at its blanks (left out), never before a number; a piece between
// them wider than `ems` stands on a line of its own.
QStringList textLinesWithin(const QString& text, double ems);

// Where a view paints the window of `picture` (the target of paintDisplayList) so that the whole
// drawing shows inside `area`: the window and everything drawn beyond its edges (axis names and
// arrowheads), the window painted as a square as large as that allows, the drawing at the area's
// top left. Without a window the drawing is painted in device units into the area's square.
QRectF fittedTarget(const DisplayList& picture, const QRectF& area);
// What the picture of a drawing made in `window` can hold: the window and a quarter of its size
// on each side (axis names and arrowheads drawn past it). Views, pages and metafiles show what
// is drawn there; whatever lies farther out is lost from the picture.
QRectF pictureReach(const QRectF& window);
// What a picture placed in a box `aspect` times as high as wide shows, upright: what it draws
// within pictureReach of its window (texts sized by the smaller of the box's two scales, as the
// painters size them), so that
// the drawing spans the box; the window when nothing is drawn there.
QRectF placedShown(const DisplayList& picture, double aspect);
// Where a report page or a metafile paints the window of `picture` placed in `box`: what the
// picture shows (placedShown) stretched to the box's width and height.
QRectF placedTarget(const DisplayList& picture, const QRectF& box);

// The smallest size, in points, a text of `picture` prints at when placed in `box` (twips), as
// the painters size texts (by the smaller of the box's two scales); none without a text.
std::optional<double> smallestTextPoints(const DisplayList& picture, const QRectF& box);

class ChartCanvas {
public:
    // Forgets every call and the state: an empty drawing. The text scale stays.
    void clear();

    // Texts for a picture printed smaller than the drawers lay their charts out for: every font
    // size set from here on is `scale` times the size asked for, and keepLabelsClear lays the
    // larger texts out (a text across an axis line moves off it, one that would cover a text
    // written before it is left out, so that a small chart has fewer tick labels).
    void setTextScale(double scale) { textScale_ = scale > 0 ? scale : 1; }
    double textScale() const { return textScale_; }

    void setWindow(double left, double top, double width, double height);
    void setPenColour(Colour colour);
    void setPenWidth(double width);
    void setPenStyle(PenStyle style);
    void setFillColour(Colour colour);
    void setTextColour(Colour colour);
    void setFont(const QString& family, double size);
    void setFontSize(double size) { setFont(fontFamily_, size); }

    // Text centred on x with its top edge at y.
    void text(double x, double y, const QString& text);
    // A text beside a point that may move to keep clear (a level's label): written as text()
    // writes it, moved by keepLabelsClear.
    void label(double x, double y, const QString& text);
    // The text of a mark the engineer set on a curve: a label that also keeps off the curves'
    // own lines (a text written across the curve hid it and read as nothing), where a place
    // within the picture clears it; where none does it stays where it was written.
    void markLabel(double x, double y, const QString& text);
    // A label of an axis at a data value or a time (a level's load, a reading's minutes): written
    // as text() writes it, and left out by keepLabelsClear where it would cover a text written
    // before it, so that values close together do not print over each other.
    void tickLabel(double x, double y, const QString& text);
    // The texts written from beginJoinedText to endJoinedText are the pieces of one title ("H-Y",
    // the subscript "0", " 曲线"): each after the first follows the one before it where it is
    // painted (DrawCall::follows); with the texts scaled up they keep their places to the first
    // piece (their distances grow with their size), and keepLabelsClear never leaves a piece out
    // for standing close to another piece of its title, and leaves a title out whole where it
    // must leave out one of its pieces.
    void beginJoinedText();
    void endJoinedText() { joining_ = false; }
    // Leaves out the tick labels that would cover an earlier one or another text, then moves
    // each label written since the canvas was cleared, in the order written, off the
    // texts, the labels placed before it and the axis lines (long solid lines along x or y drawn
    // before the first curve or marker) it would cover: up or down the page by a line at a
    // time, then right, as little as clears it and inside the window; a label nothing clears
    // stays where it was written. With the texts scaled up, a text moved sideways off an
    // upright line keeps a space's width from the texts beside it (the later one is left out,
    // so that the first values of two axes do not run together at the corner), and a label
    // goes to the nearest place within two lines of where it was written that keeps off the
    // texts, the axes, the curves and their marks, and reads as naming the mark nearest where
    // it was written (no mark of another curve nearer, no axis between); one that finds none
    // is left out. The chart entry points call it once a drawing is done.
    void keepLabelsClear();
    void line(double x1, double y1, double x2, double y2);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void circle(double x, double y, double radius);
    // A marker drawn of lines around its centre (a triangle): whole when the centre lies inside
    // the clip, as a circle is, and left out otherwise.
    void marker(double x, double y, std::initializer_list<QLineF> lines);
    // The drawer tells how its plot maps values to units (the pointer reads the chart with it).
    void publishMapping(const PlotMapping& mapping) { list_.setMapping(mapping); }

    // Lines and markers drawn from here on stay inside `frame` (logical units, either corner
    // first): a line is cut at the frame's edges, a marker whose centre lies outside is left
    // out. Texts are placed by the drawers and not cut. The drawing records the cut lines, so
    // every painter shows the same picture.
    void clipTo(const QRectF& frame);
    void unclip();
    // The lines cut and the markers left out by the clip since the canvas was cleared.
    int clippedCount() const { return clipped_; }

    const DisplayList& displayList() const { return list_; }
    const std::vector<DrawCall>& calls() const { return list_.calls(); }

    // The state as the calls so far have left it.
    Colour penColour() const { return penColour_; }
    double penWidth() const { return penWidth_; }
    PenStyle penStyle() const { return penStyle_; }
    Colour fillColour() const { return fillColour_; }
    Colour textColour() const { return textColour_; }
    QString fontFamily() const { return fontFamily_; }
    double fontSize() const { return fontSize_; }
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }

private:
    DisplayList list_;
    Colour penColour_, fillColour_, textColour_;
    double penWidth_ = 0;
    PenStyle penStyle_ = PenStyle::Solid;
    QString fontFamily_ = QStringLiteral("Tahoma");
    double fontSize_ = 30;
    double textScale_ = 1;
    double currentX_ = 0, currentY_ = 0;
    // Where the recorded calls leave the pen, which differs from the current position after a
    // clipped line.
    double recordedX_ = 0, recordedY_ = 0;
    std::optional<QRectF> clip_;
    int clipped_ = 0;
    std::vector<std::size_t> labels_;              // the calls that are labels
    std::vector<std::size_t> ticks_;               // the calls that are tick labels
    std::vector<std::size_t> markLabels_;          // the labels that are marks' texts
    std::vector<std::vector<std::size_t>> joined_; // the calls of each joined title
    bool joining_ = false;

    void segment(double x1, double y1, double x2, double y2, bool continues);
};

// Whether the point lies in the frame (logical units, either corner first), its edges included
// with a thousandth of a unit to spare for the single-precision steps the points are placed by.
bool frameHolds(const QRectF& frame, double x, double y);

// The part of the segment inside the frame, none when it misses; a segment whose ends both lie
// in the frame is kept whole. A segment to a point that is no number (a damaged reading) has no
// part anywhere: the edges' comparisons would keep it whole.
std::optional<QLineF> clipSegment(const QRectF& frame, const QLineF& segment);

// Keeps a canvas clipped to a frame while it lives: a chart's data stage draws inside it.
class FrameClip {
public:
    FrameClip(ChartCanvas& canvas, const QRectF& frame) : canvas_(canvas) { canvas_.clipTo(frame); }
    ~FrameClip() { canvas_.unclip(); }
    FrameClip(const FrameClip&) = delete;
    FrameClip& operator=(const FrameClip&) = delete;

private:
    ChartCanvas& canvas_;
};

// One line a call, as the inspection tool prints a drawing: the call's name and arguments,
// numbers with two decimals, colours as #rrggbb, texts in double quotes
// ("line 0.00 1000.00 1000.00 1000.00", "text 500.00 1150.00 \"Q-s 曲线\""), a later piece of
// a joined title with " after" ("text 520.00 1130.00 \"0\" after").
QStringList displayListText(const DisplayList& list);

} // namespace vrt
