// The shapes a page draws: where their points fall in the device's pixels, and which gradient,
// pen and brush they take.
#include "DrawingTools.h"
#include "PageFixture.h"
#include "ShapeSpans.h"

#include <cmath>

using namespace leafcast;

namespace {

using Kind = Shape::Kind;

const Shape& lastShape(const OpenPage& page) {
    return page.canvas.drawn().back().shape;
}

} // namespace

TEST(RoundShapes, ArcChordAndPieRunClockwiseFromStartToEndAngle) {
    OpenPage page; // 600 dots an inch
    ASSERT_TRUE(page.draw.L_Arc(1000, 1000, 100, 0, 90).ok());
    const Shape arc = lastShape(page);
    EXPECT_EQ(arc.kind, Kind::Arc);
    EXPECT_EQ(arc.box, (Rect{2126, 2126, 2598, 2598}));
    // The primitive runs counter-clockwise: it starts at the end angle's point.
    EXPECT_EQ(arc.start, (Point{2362, 2598}));
    EXPECT_EQ(arc.end, (Point{2598, 2362}));
    EXPECT_EQ(page.canvas.drawn().back().brush.kind, Brush::Kind::Hollow);

    page.draw.L_Pie(1000, 1000, 100, 90, 0);
    EXPECT_EQ(lastShape(page).kind, Kind::Pie);
    EXPECT_EQ(lastShape(page).start, (Point{2598, 2362}));
    EXPECT_EQ(lastShape(page).end, (Point{2362, 2598}));
    // Fractions of a degree count: 22.5 is not 22 or 23.
    page.draw.F_Chord(1000, 1000, 100, 0, 22.5f, 0xFF);
    EXPECT_EQ(lastShape(page).start, (Point{2362 + 218, 2362 + 90}));
    EXPECT_EQ(page.canvas.drawn().back().pen.style, LT_None);
    EXPECT_EQ(page.canvas.drawn().back().brush.colour, 0xFFu);
}

TEST(RoundShapes, RadiiFollowTheVerticalResolutionSoCirclesStretchOnUnevenPixels) {
    OpenPage page(600, 1200);
    page.draw.L_Circle(1000, 1000, 100);
    // 472 pixels each way: 2 cm wide at 600 dots an inch, 1 cm high at 1200.
    EXPECT_EQ(lastShape(page), Shape::ellipse({2362 - 472, 4724 - 472, 2362 + 472, 4724 + 472}));
    page.draw.LF_Ellipse(1000, 1000, 1000, 1000, 100, 0, 0, 0, 0xFF00);
    EXPECT_EQ(lastShape(page), Shape::ellipse({2362 - 472, 4724 - 472, 2362 + 472, 4724 + 472}));
    EXPECT_EQ(page.canvas.drawn().back().brush.colour, 0xFF00u);
    page.draw.F_Ellipse(100, 200, 300, 400, 10);
    EXPECT_EQ(lastShape(page), Shape::ellipse({236 - 47, 945 - 47, 709 + 47, 1890 + 47}));
}

TEST(RoundShapes, OutlineCirclesCarryTheGradientInsideAndFilledOnesNever) {
    OpenPage page(254, 254);
    page.draw.setGradientFill(true);
    page.draw.setGradientType(GR_Ver);
    page.draw.setEndColor(0xFF0000);
    size_t from = page.canvas.drawn().size();
    page.draw.L_Circle(100, 100, 20);
    auto drawn = page.drawnFrom(from);
    ASSERT_EQ(drawn.size(), 42u);                             // 41 rows and the circle
    EXPECT_EQ(drawn.front().pen.colour, 0u);                  // black at the top
    EXPECT_EQ(drawn[drawn.size() - 2].pen.colour, 0xFF0000u); // blue at the bottom
    for (size_t i = 0; i + 1 < drawn.size(); ++i)
        for (const Point& p : drawn[i].shape.points)
            EXPECT_LE(std::hypot(p.x - 100, p.y - 100), 20.0) << i;
    from = page.canvas.drawn().size();
    page.draw.F_Circle(100, 100, 20);
    page.draw.LF_Circle(100, 100, 20);
    EXPECT_EQ(page.drawnFrom(from).size(), 2u);
}

TEST(Boxes, TurnedRectanglesTurnTheirCornersAboutAWholePixelCentre) {
    OpenPage page(254, 254); // a tenth of a millimetre a pixel
    page.draw.L_Rectangle(0, 0, 200, 100, 90);
    EXPECT_EQ(lastShape(page),
              Shape::polyline({{150, -50}, {150, 150}, {50, 150}, {50, -50}, {150, -50}}));
    page.draw.F_Rectangle(0, 0, 200, 100, 0);
    EXPECT_EQ(lastShape(page), Shape::polygon({{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}}));
    // Half of 5 is 2 and half of 7 is 4 (halves to even): the centre is (2, 4).
    page.draw.LF_Rectangle(0, 0, 5, 7, 180);
    EXPECT_EQ(lastShape(page), Shape::polygon({{4, 8}, {-1, 8}, {-1, 1}, {4, 1}, {4, 8}}));
    page.draw.L_Rectangle(0, 0, 200, 100, 22.5f);
    EXPECT_EQ(lastShape(page).points[0], (Point{27, -34}));
}

TEST(Boxes, OutlineBoxesPaintTheGradientCutToTheirShapeUnderTheOutline) {
    OpenPage page(254, 254);
    page.draw.setGradientFill(true);
    page.draw.setGradientType(GR_Hor);
    size_t from = page.canvas.drawn().size();
    page.draw.L_Box(10, 10, 30, 20, 2, 0xFF, 0);
    auto drawn = page.drawnFrom(from);
    ASSERT_EQ(drawn.size(), 22u); // 21 columns, then the outline over them
    EXPECT_EQ(drawn.front().shape.points, (std::vector<Point>{{10, 10}, {10, 20}}));
    EXPECT_EQ(drawn.back().shape.kind, Kind::Polyline);
    EXPECT_EQ(drawn.back().pen, (Pen{LT_Solid, 2, 0xFF}));

    from = page.canvas.drawn().size();
    page.draw.L_RoundBox(0, 0, 100, 60, 40, 40);
    drawn = page.drawnFrom(from);
    ASSERT_EQ(drawn.back().shape, Shape::roundRect({0, 0, 100, 60}, 40, 40));
    // The first column touches the rounded side only in its middle.
    const std::vector<Point>& first = drawn.front().shape.points;
    EXPECT_EQ(first.front().x, 0);
    EXPECT_GT(first.front().y, 10);
    EXPECT_LT(first.back().y, 50);

    from = page.canvas.drawn().size();
    page.draw.LF_Box(0, 0, 10, 10);
    page.draw.F_RoundBox(0, 0, 10, 10, 4, 4);
    page.draw.L_Rectangle(0, 0, 10, 10);
    EXPECT_EQ(page.drawnFrom(from).size(), 3u); // no gradient for any of them
}

TEST(DecoratedBoxes, CornersTakeTheirShapeAndSizeInPixels) {
    OpenPage page; // 600 dots an inch: 50 tenths are 118 pixels
    page.draw.L_DecoBox(100, 100, 1000, 600, QStringLiteral("1111"), QStringLiteral("1111"), 50,
                        50);
    const Shape rounded = lastShape(page);
    ASSERT_EQ(rounded.kind, Kind::Bezier);
    ASSERT_EQ(rounded.points.size(), 25u);
    const int32_t L = 236, T = 236, R = 2362, B = 1417;
    EXPECT_EQ(rounded.points[0], (Point{L + 118, T}));
    EXPECT_EQ(rounded.points[6], (Point{R, T + 118}));
    // Corner 2 rounded: controls halfway along the edges towards the box's corner.
    EXPECT_EQ(rounded.points[4], (Point{R - 59, T}));
    EXPECT_EQ(rounded.points[5], (Point{R, T + 59}));
    EXPECT_EQ(rounded.points[24], rounded.points[0]);

    // Corners 1 and 3 bevelled, 2 and 4 square.
    page.draw.LF_DecoBox(100, 100, 1000, 600, QStringLiteral("1010"), QStringLiteral("2222"), 50,
                         50);
    const Shape bevelled = lastShape(page);
    EXPECT_EQ(bevelled.kind, Kind::ClosedBezier);
    EXPECT_EQ(bevelled.points[22], (Point{L + 59, T + 59}));
    EXPECT_EQ(bevelled.points[6], (Point{R, T}));
    EXPECT_EQ(bevelled.points[4], (Point{R, T}));

    // No corner shaped: a plain box whatever the shapes say.
    page.draw.F_DecoBox(100, 100, 1000, 600, QStringLiteral("0000"), QStringLiteral("3434"), 50,
                        50);
    for (const Point& p : lastShape(page).points)
        EXPECT_TRUE((p.x == L || p.x == R) && (p.y == T || p.y == B)) << p.x << "," << p.y;
    EXPECT_EQ(page.canvas.drawn().back().pen.style, LT_None);

    // Codes shorter than four characters draw nothing.
    const size_t before = page.canvas.calls().size();
    page.draw.L_DecoBox(100, 100, 1000, 600, QStringLiteral("111"), QStringLiteral("1111"), 50, 50);
    EXPECT_EQ(page.canvas.calls().size(), before);
}

TEST(DecoratedBoxes, TheGradientFollowsTheCurvedOutlineAndNegativeSizesWidenIt) {
    OpenPage page(254, 254);
    page.draw.setGradientFill(true);
    page.draw.setGradientType(GR_Ver);
    const size_t from = page.canvas.drawn().size();
    page.draw.L_DecoBox(0, 0, 100, 100, QStringLiteral("1111"), QStringLiteral("1111"), 30, 30);
    const auto drawn = page.drawnFrom(from);
    // The top row runs between the two rounded corners only.
    const std::vector<Point>& top = drawn.front().shape.points;
    EXPECT_EQ(top.front().y, 0);
    EXPECT_GE(top.front().x, 25);
    EXPECT_LE(top.back().x, 75);
    EXPECT_EQ(drawn.back().shape.kind, Kind::Bezier);
}

TEST(Polygons, CornersStandOnWholeDegreeStepsAndOutOfRangeCountsDoNothing) {
    OpenPage page(254, 254);
    page.draw.L_Polygon(1000, 1000, 3, 100);
    // 30, 150 and 270 degrees: a flat bottom edge and the apex straight above.
    EXPECT_EQ(lastShape(page),
              Shape::polyline({{1087, 1050}, {913, 1050}, {1000, 900}, {1087, 1050}}));
    page.draw.F_Polygon(1000, 1000, 4, 100, 0, 0xFF);
    EXPECT_EQ(lastShape(page),
              Shape::polygon({{1071, 1071}, {929, 1071}, {929, 929}, {1071, 929}, {1071, 1071}}));
    // Eight corners: a step of 45 and the first at 68 (67.5 to even).
    page.draw.LF_Polygon(0, 0, 8, 1000);
    EXPECT_EQ(lastShape(page).points[0],
              (Point{int32_t(std::lround(1000 * std::cos(68 * M_PI / 180))),
                     int32_t(std::lround(1000 * std::sin(68 * M_PI / 180)))}));

    page.draw.L_Star(1000, 1000, 5, 100, 40);
    const std::vector<Point> star = lastShape(page).points;
    ASSERT_EQ(star.size(), 11u);
    EXPECT_EQ(star[0], (Point{1059, 1081})); // a point at 54 degrees
    EXPECT_EQ(star[1], (Point{1000, 1040})); // a notch at 90
    EXPECT_EQ(star[2], (Point{941, 1081}));  // the next point at 126
    EXPECT_EQ(star[3], (Point{962, 1012}));  // the next notch at 162
    EXPECT_EQ(star[10], star[0]);

    const size_t before = page.canvas.calls().size();
    page.draw.L_Polygon(0, 0, 2, 100);
    page.draw.F_Polygon(0, 0, 31, 100);
    page.draw.LF_Star(0, 0, 21, 100, 50);
    page.draw.F_Star(0, 0, 2, 100, 50);
    EXPECT_EQ(page.canvas.calls().size(), before);
}

TEST(Polygons, AnOutlinePolygonKeepsItsGradientInsideByAlternateFilling) {
    OpenPage page(254, 254);
    page.draw.setGradientFill(true);
    const size_t from = page.canvas.drawn().size();
    page.draw.L_Star(100, 100, 5, 50, 20);
    const auto drawn = page.drawnFrom(from);
    const Shape star = drawn.back().shape;
    ASSERT_GT(drawn.size(), 2u);
    for (size_t i = 0; i + 1 < drawn.size(); ++i) {
        const Point a = drawn[i].shape.points[0];
        // Every piece of a column lies within the star's rows at that column.
        bool inside = false;
        for (const auto& [low, high] : spansInside(star, true, a.x))
            inside = inside || (a.y >= low && drawn[i].shape.points[1].y <= high);
        EXPECT_TRUE(inside) << i;
    }
}

TEST(Lines, VectorsGridsAndTablesInWholePixels) {
    OpenPage page; // 600 dots an inch
    page.draw.Vector(100, 100, 100, 90);
    EXPECT_EQ(lastShape(page), Shape::polyline({{236, 236}, {236, 472}}));
    page.draw.L_Line(0, 0, 254, 127, 3);
    EXPECT_EQ(lastShape(page), Shape::polyline({{0, 0}, {600, 300}}));
    EXPECT_EQ(page.canvas.drawn().back().pen, (Pen{LT_Solid, 3, 0}));

    // 236 pixels in three columns of 78: the right edge falls at 234.
    size_t from = page.canvas.drawn().size();
    page.draw.L_Grid(0, 0, 100, 100, 3, 1);
    auto drawn = page.drawnFrom(from);
    ASSERT_EQ(drawn.size(), 2u + 4u);
    std::vector<int32_t> columns;
    for (size_t i = 2; i < drawn.size(); ++i) columns.push_back(drawn[i].shape.points[0].x);
    EXPECT_EQ(columns, (std::vector<int32_t>{0, 78, 156, 234}));
    EXPECT_EQ(drawn[0].shape.points[1].x, 234);
    from = page.canvas.drawn().size();
    page.draw.L_Grid(0, 0, 100, 100, 0, 0);
    EXPECT_EQ(page.drawnFrom(from).size(), 4u); // one cell

    // A table on its FillColor background, its first row and column shaded grey.
    from = page.canvas.drawn().size();
    page.draw.Table(0, 0, 100, 50, 3, 2, 3);
    drawn = page.drawnFrom(from);
    ASSERT_EQ(drawn.size(), 3u + 3u + 4u);
    EXPECT_EQ(drawn[0].shape, Shape::rectangle({0, 0, 708, 236}));
    EXPECT_EQ(drawn[0].brush.colour, 0xFFFFFFu);
    EXPECT_EQ(drawn[1].shape, Shape::rectangle({0, 0, 708, 118}));
    EXPECT_EQ(drawn[2].shape, Shape::rectangle({0, 0, 236, 236}));
    EXPECT_EQ(drawn[2].brush.colour, uint32_t(0xDCDCDC));
    // With the gradient on, no background: the gradient, the shading and the lines.
    page.draw.setGradientFill(true);
    from = page.canvas.drawn().size();
    page.draw.Table(0, 0, 100, 50, 3, 2, 1);
    drawn = page.drawnFrom(from);
    EXPECT_EQ(drawn.size(), 710u + 1u + 3u + 4u); // columns 0 to 709
}

TEST(ShapeSpans, RowsInsideEachKindOfShape) {
    struct Case {
        Shape shape;
        int32_t row;
        std::vector<std::pair<int32_t, int32_t>> spans;
    } cases[] = {
        {Shape::rectangle({10, 10, 20, 20}), 15, {{10, 20}}},
        {Shape::rectangle({10, 10, 20, 20}), 21, {}},
        {Shape::ellipse({0, 0, 20, 20}), 10, {{0, 20}}},
        {Shape::ellipse({0, 0, 20, 20}), 2, {{4, 16}}},
        {Shape::roundRect({0, 0, 40, 40}, 20, 20), 20, {{0, 40}}},
        {Shape::roundRect({0, 0, 40, 40}, 20, 20), 0, {{10, 30}}},
        // A U: the row through its arms has two pieces.
        {Shape::polygon({{0, 0}, {10, 0}, {10, 20}, {20, 20}, {20, 0}, {30, 0}, {30, 30}, {0, 30}}),
         10,
         {{0, 10}, {20, 30}}},
        {Shape::bezier({{0, 0},
                        {0, 0},
                        {20, 0},
                        {20, 0},
                        {20, 0},
                        {20, 20},
                        {20, 20},
                        {20, 20},
                        {0, 20},
                        {0, 20},
                        {0, 20},
                        {0, 0},
                        {0, 0}},
                       true),
         10,
         {{0, 20}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spansInside(c.shape, false, c.row), c.spans)
            << int(c.shape.kind) << " row " << c.row;
    // Columns are rows of the shape turned over.
    EXPECT_EQ(spansInside(Shape::rectangle({10, 0, 20, 50}), true, 15),
              (std::vector<std::pair<int32_t, int32_t>>{{0, 50}}));
}

TEST(OffThePage, StepsWithinARangeOfPositions) {
    struct Case {
        int64_t origin, step, count, low, high, first, last;
    } cases[] = {
        {0, 78, 3, 0, 234, 0, 3},         {0, 78, 3, 100, 200, 2, 2},
        {0, 78, 3, 235, 900, 4, 3},       {100, -1, 50, 0, 30, 70, 50},
        {100, -1, 50, 60, 80, 20, 40},    {5, 0, 2000000000, 0, 10, 0, 0},
        {5, 0, 9, 6, 10, 0, -1},          {0, 10, -1, 0, 100, 0, -1},
        {-1000, 7, 1000, 0, 6, 143, 143},
    };
    for (const Case& c : cases) {
        const StepRange r = stepsWithin(c.origin, c.step, c.count, c.low, c.high);
        if (c.first > c.last)
            EXPECT_GT(r.first, r.last) << c.origin << " " << c.step;
        else
            EXPECT_EQ(std::make_pair(r.first, r.last), std::make_pair(c.first, c.last))
                << c.origin << " " << c.step;
    }
}

TEST(OffThePage, LinesBeyondThePageAreLeftOutSoHugeCountsCostNothing) {
    // A gradient limited to a visible strip draws exactly the lines of the whole that fall in it.
    RecordingCanvas whole, strip;
    DrawingState state;
    DrawingTools all(whole, state, PixelScale{254, 254});
    DrawingTools part(strip, state, PixelScale{254, 254});
    part.setVisibleArea({20, -1000, 85, 1000});
    all.gradientBox(0, 0, 100, 10, 0, 0xFFFFFF, GR_HorMid);
    part.gradientBox(0, 0, 100, 10, 0, 0xFFFFFF, GR_HorMid);
    std::vector<RecordingCanvas::Drawn> expected;
    for (const auto& d : whole.drawn())
        if (d.shape.points[0].x >= 20 && d.shape.points[0].x <= 85) expected.push_back(d);
    ASSERT_EQ(strip.drawn().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(strip.drawn()[i].shape, expected[i].shape) << i;
        EXPECT_EQ(strip.drawn()[i].pen, expected[i].pen) << i;
    }

    OpenPage page; // A4 at 600 dots an inch, and a margin of 1024 pixels round it
    page.draw.setGradientFill(true);
    size_t from = page.canvas.drawn().size();
    page.draw.L_Box(0, 0, 2000000000, 100);
    // The page ends at pixel 4960 (21000 hundredths of a millimetre): columns 0 to 5984.
    EXPECT_EQ(page.drawnFrom(from).size(), 4960u + 1024u + 1u + 1u); // and the outline
    page.draw.setGradientFill(false);
    from = page.canvas.drawn().size();
    page.draw.L_Grid(0, 0, 1000, 1000, 2000000000, 2000000000);
    EXPECT_EQ(page.drawnFrom(from).size(), 2u); // cells of no size: one line each way
    from = page.canvas.drawn().size();
    page.draw.Table(0, 0, 100, 100, 2000000000, 2000000000);
    // The background, and lines every 236 pixels from 0 to 8039 down and 0 to 5984 across.
    EXPECT_EQ(page.drawnFrom(from).size(), 1u + (8039 / 236 + 1) + (5984 / 236 + 1));
}
