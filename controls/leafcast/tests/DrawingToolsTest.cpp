// The drawing state's rules: which pen and brush a call draws with, colour parts, the
// gradient's lines and colours, and what an outline-only shape leaves on the page.
#include "DrawingTools.h"
#include "PainterCanvas.h"
#include "RecordingCanvas.h"
#include "leafcast/Colours.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace leafcast;

namespace {

constexpr int32_t Red = 0x0000FF, Blue = 0xFF0000, White = 0xFFFFFF;

// One tenth of a millimetre is one pixel at 254 dots an inch: boxes in pixels.
struct Page {
    RecordingCanvas canvas;
    DrawingState state;
    DrawingTools tools{canvas, state, PixelScale{254, 254}};

    std::vector<RecordingCanvas::Drawn> lines() const { return canvas.drawn(); }
};

std::vector<int32_t> columnsOf(const std::vector<RecordingCanvas::Drawn>& lines) {
    std::vector<int32_t> xs;
    for (const auto& l : lines) xs.push_back(l.shape.points.at(0).x);
    return xs;
}

} // namespace

TEST(PixelScale, TenthsOfAMillimetreRoundToTheNearestPixelHalvesToEven) {
    const PixelScale fine{600, 600};
    EXPECT_EQ(fine.x(254), 600);
    EXPECT_EQ(fine.y(254), 600);
    EXPECT_EQ(fine.x(1), 2); // 2.36
    EXPECT_EQ(fine.x(-254), -600);
    const PixelScale half{127, 127}; // half a pixel a tenth
    EXPECT_EQ(half.x(1), 0);
    EXPECT_EQ(half.x(3), 2);
    EXPECT_EQ(half.x(5), 2);
    EXPECT_EQ(half.y(7), 4);
}

TEST(ColourParts, ComeFromTheLowThreeBytesEvenWithTheTopByteSet) {
    EXPECT_EQ(RedOf(0x336699), 0x99);
    EXPECT_EQ(GreenOf(0x336699), 0x66);
    EXPECT_EQ(BlueOf(0x336699), 0x33);
    // A system-colour reference is masked to its plain colour, not taken whole.
    const auto systemColour = int32_t(0x80FF8040u);
    EXPECT_EQ(RedOf(systemColour), 0x40);
    EXPECT_EQ(GreenOf(systemColour), 0x80);
    EXPECT_EQ(BlueOf(systemColour), 0xFF);
    EXPECT_EQ(RedOf(-1), 0xFF);
}

TEST(PenChoice, ZerosMeanThePropertiesOtherwiseTheArgumentsStandAsGiven) {
    Page page;
    page.state.LineWidth = 4, page.state.LineStyle = LT_Dash, page.state.LineColor = Red;
    struct Case {
        int32_t width, style, colour;
        Pen pen;
    } cases[] = {
        {0, 0, 0, {LT_Dash, 4, uint32_t(Red)}},    // all left out: the properties
        {3, 0, 0, {LT_Solid, 3, 0}},               // width only: solid black
        {0, LT_Dot, 0, {LT_Dot, 0, 0}},            // style only: one pixel black
        {-1, -1, Blue, {-1, -1, uint32_t(Blue)}},  // colour only, the rest unchanged
        {2, 0, int32_t(0x80000005u), {0, 2, 5}},   // a system colour masked to 24 bits
        {-2, -3, -4, {LT_Dash, 4, uint32_t(Red)}}, // all below 1: the properties
    };
    for (const Case& c : cases) {
        page.tools.selectPen(c.width, c.style, c.colour);
        EXPECT_EQ(page.canvas.pen(), c.pen) << c.width << " " << c.style << " " << c.colour;
        page.tools.restorePen();
        EXPECT_EQ(page.canvas.pen(), Pen{}); // the page's own pen again
    }
}

TEST(BrushChoice, ColourZeroIsFillColorAndStylesAboveFiveAreSolid) {
    Page page;
    page.state.FillColor = Blue;
    for (int32_t style : {6, 7, 8, 100}) {
        page.state.FillStyle = style;
        page.tools.selectBrush(0);
        EXPECT_EQ(page.canvas.brush(), (Brush{Brush::Kind::Solid, 0, uint32_t(Blue)})) << style;
        page.tools.restoreBrush();
    }
    for (int32_t style : {0, 3, 5}) {
        page.state.FillStyle = style;
        page.tools.selectBrush(Red);
        EXPECT_EQ(page.canvas.brush(), (Brush{Brush::Kind::Hatched, style, uint32_t(Red)}));
        page.tools.restoreBrush();
    }
    EXPECT_EQ(page.canvas.brush(), Brush{});
}

TEST(GradientBox, LineCountsAndEndColoursByType) {
    struct Case {
        const char* name;
        int32_t type;
        Rect box;
        size_t lines;
        int32_t first, last; // colours of the first and last line drawn
    } cases[] = {
        {"across one pixel", GR_Hor, {0, 0, 1, 10}, 2, 0, White},
        {"across", GR_Hor, {10, 0, 20, 10}, 11, 0, White},
        {"down", GR_Ver, {0, 0, 10, 4}, 5, 0, White},
        {"from both sides, even", GR_HorMid, {0, 0, 4, 9}, 6, 0, White},
        {"from both sides, odd", GR_HorMid, {0, 0, 5, 9}, 6, 0, rgbColour(204, 204, 204)},
        {"down from both sides", GR_VerMid, {0, 0, 9, 6}, 8, 0, White},
        {"reversed", GR_HorMidRev, {0, 0, 4, 9}, 6, White, 0},
        {"reversed down", GR_VerMidRev, {0, 0, 9, 4}, 6, White, 0},
        {"no such type", 7, {0, 0, 10, 10}, 0, 0, 0},
        {"negative type", -1, {0, 0, 10, 10}, 0, 0, 0},
        {"right of left", GR_Hor, {10, 0, 5, 10}, 0, 0, 0},
        {"bottom above top", GR_Ver, {0, 10, 10, 5}, 0, 0, 0},
        // No extent: one line in the begin colour, for the reversed kinds too.
        {"no width", GR_Hor, {5, 0, 5, 10}, 1, 0, 0},
        {"no height, reversed", GR_VerMidRev, {0, 5, 10, 5}, 1, 0, 0},
        // More steps than a 16-bit count holds.
        {"forty thousand columns", GR_Hor, {0, 0, 40000, 3}, 40001, 0, White},
    };
    for (const Case& c : cases) {
        Page page;
        page.tools.gradientBox(c.box.left, c.box.top, c.box.right, c.box.bottom, 0, White, c.type);
        const auto lines = page.lines();
        ASSERT_EQ(lines.size(), c.lines) << c.name;
        if (lines.empty()) continue;
        EXPECT_EQ(lines.front().pen, (Pen{LT_Solid, 1, uint32_t(c.first)})) << c.name;
        EXPECT_EQ(lines.back().pen, (Pen{LT_Solid, 1, uint32_t(c.last)})) << c.name;
        EXPECT_EQ(page.canvas.pen(), Pen{}) << c.name; // every step's pen is given back
    }
}

TEST(GradientBox, FromBothSidesMeetsInTheMiddle) {
    // An even width draws its centre column twice, in the end colour.
    Page even;
    even.tools.gradientBox(0, 0, 4, 9, 0, White, GR_HorMid);
    const auto evenLines = even.lines();
    EXPECT_EQ(columnsOf(evenLines), (std::vector<int32_t>{0, 4, 1, 3, 2, 2}));
    EXPECT_EQ(evenLines[4].pen.colour, uint32_t(White));
    EXPECT_EQ(evenLines[5].pen.colour, uint32_t(White));
    EXPECT_EQ(evenLines[0].shape.points, (std::vector<Point>{{0, 0}, {0, 9}}));
    // An odd width ends on two neighbouring columns.
    Page odd;
    odd.tools.gradientBox(0, 0, 5, 9, 0, White, GR_HorMid);
    EXPECT_EQ(columnsOf(odd.lines()), (std::vector<int32_t>{0, 5, 1, 4, 2, 3}));
}

TEST(GradientBox, ColourPartsStepInSinglePrecisionAndRoundHalfToEven) {
    // Red from 0 to 3 over 2 steps: 0, 1.5 -> 2, 3; blue from 10 down to 0: 10, 5, 0.
    Page page;
    page.tools.gradientBox(0, 0, 2, 5, rgbColour(0, 0, 10), rgbColour(3, 0, 0), GR_Hor);
    const auto lines = page.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].pen.colour, uint32_t(rgbColour(0, 0, 10)));
    EXPECT_EQ(lines[1].pen.colour, uint32_t(rgbColour(2, 0, 5)));
    EXPECT_EQ(lines[2].pen.colour, uint32_t(rgbColour(3, 0, 0)));
}

TEST(OutlineShape, GradientCutToTheShapeBehindAHollowOutlineThenThePenAndBrushComeBack) {
    Page page;
    page.state.GradientFill = true;
    page.state.GradientType = GR_Ver;
    page.tools.selectPen(2, LT_Solid, Blue); // a caller's pen in force before the shape
    const Pen before = page.canvas.pen();
    const Shape circle = Shape::ellipse({10, 10, 30, 30});
    page.tools.outlineShape(circle, {10, 10, 30, 30}, PenArgs{3, Red, 0}, true);

    const auto drawn = page.lines();
    ASSERT_EQ(drawn.size(), 22u); // 21 gradient rows and the outline
    // Each row is cut to the circle by its geometry, not by a clip a canvas may ignore.
    for (size_t i = 0; i + 1 < drawn.size(); ++i) {
        ASSERT_FALSE(drawn[i].clip.has_value());
        for (const Point& p : drawn[i].shape.points)
            EXPECT_LE((p.x - 20) * (p.x - 20) + (p.y - 20) * (p.y - 20), 100) << i;
    }
    EXPECT_EQ(drawn[10].shape.points, (std::vector<Point>{{10, 20}, {30, 20}}));
    EXPECT_EQ(drawn[0].shape.points, (std::vector<Point>{{20, 10}, {20, 10}}));
    const auto& outline = drawn.back();
    EXPECT_EQ(outline.shape, circle);
    EXPECT_FALSE(outline.clip.has_value());
    EXPECT_EQ(outline.pen, (Pen{LT_Solid, 3, uint32_t(Red)}));
    EXPECT_EQ(outline.brush.kind, Brush::Kind::Hollow);
    EXPECT_EQ(page.canvas.pen(), before);
    EXPECT_EQ(page.canvas.brush(), Brush{});
    EXPECT_FALSE(page.canvas.clipped());
}

TEST(OutlineShape, NoGradientWhenSwitchedOffUnknownOrNotTaken) {
    struct Case {
        bool fill;
        int32_t type;
        bool behind;
    } cases[] = {{false, GR_Hor, true}, {true, 7, true}, {true, GR_Hor, false}};
    for (const Case& c : cases) {
        Page page;
        page.state.GradientFill = c.fill;
        page.state.GradientType = c.type;
        page.tools.outlineShape(Shape::rectangle({0, 0, 10, 10}), {0, 0, 10, 10}, {}, c.behind);
        ASSERT_EQ(page.lines().size(), 1u) << c.fill << c.type << c.behind;
        EXPECT_EQ(page.lines()[0].shape.kind, Shape::Kind::Rectangle);
    }
}

TEST(FillShapes, FillOnlyHasNoPenAndOutlineAndFillHasBoth) {
    Page page;
    page.state.FillColor = Blue;
    page.tools.fillShape(Shape::ellipse({0, 0, 10, 10}), 0);
    page.tools.outlineAndFillShape(Shape::ellipse({0, 0, 10, 10}), {2, 0, 0}, Red);
    const auto drawn = page.lines();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].pen.style, LT_None);
    EXPECT_EQ(drawn[0].brush, (Brush{Brush::Kind::Solid, 0, uint32_t(Blue)}));
    EXPECT_EQ(drawn[1].pen, (Pen{LT_Solid, 2, 0}));
    EXPECT_EQ(drawn[1].brush, (Brush{Brush::Kind::Solid, 0, uint32_t(Red)}));
    EXPECT_EQ(page.canvas.pen(), Pen{});
    EXPECT_EQ(page.canvas.brush(), Brush{});
}

TEST(OutlineShape, ARedOutlineOverBlueStaysRedAndTheInsideStaysBlue) {
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        PainterCanvas canvas(painter);
        DrawingState state;
        DrawingTools tools(canvas, state, PixelScale{254, 254});
        tools.fillShape(Shape::rectangle({0, 0, 60, 60}), Blue);
        tools.outlineShape(Shape::ellipse({10, 10, 50, 50}), {10, 10, 50, 50}, {3, Red, 0}, false);
    }
    painter.end();
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::blue)); // the inside, untouched
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::red)); // the outline at the top
    EXPECT_EQ(image.pixelColor(10, 30), QColor(Qt::red)); // and at the left
}

TEST(PainterCanvas, ArcsRunCounterClockwiseFromTheStartPointToTheEndPoint) {
    // A pie from three o'clock to twelve is the upper right quarter; the other way round, the
    // other three quarters.
    struct Case {
        Point start, end;
        bool upperRight, lowerLeft;
    } cases[] = {{{60, 30}, {30, 0}, true, false}, {{30, 0}, {60, 30}, false, true}};
    for (const Case& c : cases) {
        QImage image(61, 61, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            PainterCanvas canvas(painter);
            canvas.setPen(Pen{PenNone, 0, 0});
            canvas.setBrush(Brush{Brush::Kind::Solid, 0, uint32_t(Red)});
            canvas.draw(Shape::arc(Shape::Kind::Pie, {0, 0, 60, 60}, c.start, c.end));
        }
        painter.end();
        EXPECT_EQ(image.pixelColor(40, 20) == QColor(Qt::red), c.upperRight);
        EXPECT_EQ(image.pixelColor(20, 40) == QColor(Qt::red), c.lowerLeft);
        EXPECT_EQ(image.pixelColor(20, 20) == QColor(Qt::red), c.lowerLeft);
    }
}
