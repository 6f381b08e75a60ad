// A view shows the whole drawing of each curve: the axis names and arrowheads drawn past the
// right and bottom edges of the s-lgQ and s-lgt windows included, at any shape of the view.
#include "core/charts/ChartContext.h"
#include "core/charts/CurveViews.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// The logical point as paintDisplayList places it with the window painted into `target`.
QPointF mapped(const QRectF& window, const QRectF& target, QPointF p) {
    return {target.left() + (p.x() - window.left()) * target.width() / window.width(),
            target.top() + (p.y() - window.top()) * target.height() / window.height()};
}

TEST(ChartFit, EveryCurveShowsWholeInViewsOfAnyShape) {
    const std::unique_ptr<Session> opened = openFixture("slow-test.vrt");
    ASSERT_TRUE(opened);
    Session& s = *opened;
    const QRectF areas[] = {
        {0, 0, 650, 650}, {0, 0, 900, 500}, {0, 0, 420, 800}, {10, 20, 300, 300}};
    for (const int curve : {QsCurve, SlgqCurve, SlgtCurve}) {
        ChartContext context;
        ChartCanvas canvas;
        ASSERT_TRUE(showCurve(s, curve, context, canvas).changed());
        const DisplayList& picture = canvas.displayList();
        ASSERT_TRUE(picture.window() && picture.extent());
        const QRectF window = *picture.window(), drawn = *picture.extent();
        if (curve != QsCurve) {
            // What the view must take in: the time or load axis name runs past the window.
            EXPECT_GT(drawn.right(), window.right()) << curve;
        }
        for (const QRectF& area : areas) {
            SCOPED_TRACE(testing::Message()
                         << "curve " << curve << " in " << area.width() << "x" << area.height());
            const QRectF target = fittedTarget(picture, area);
            EXPECT_DOUBLE_EQ(target.width(), target.height()); // the window stays a square
            double left = area.right(), top = area.bottom(), right = area.left(),
                   bottom = area.top();
            for (const QRectF& r : {window, drawn})
                for (const QPointF& corner : {r.topLeft(), r.bottomRight()}) {
                    const QPointF p = mapped(window, target, corner);
                    left = std::min(left, p.x());
                    right = std::max(right, p.x());
                    top = std::min(top, p.y());
                    bottom = std::max(bottom, p.y());
                }
            const QRectF shown(QPointF(left, top), QPointF(right, bottom));
            const double slack = 1e-6;
            EXPECT_GE(shown.left(), area.left() - slack);
            EXPECT_GE(shown.top(), area.top() - slack);
            EXPECT_LE(shown.right(), area.right() + slack);
            EXPECT_LE(shown.bottom(), area.bottom() + slack);
            // As large as the area allows: it touches the far edge along one side.
            EXPECT_TRUE(std::abs(shown.right() - area.right()) < 0.01 ||
                        std::abs(shown.bottom() - area.bottom()) < 0.01);
        }
    }
}

TEST(ChartFit, ADrawingFarPastTheWindowDoesNotShrinkTheChart) {
    ChartCanvas near, far;
    for (ChartCanvas* canvas : {&near, &far}) {
        canvas->setWindow(-150, 1200, 1300, -1300);
        canvas->line(0, 0, 1000, 1000);
    }
    far.line(0, 0, 9000, -7000); // a compared curve of ten times the loads
    const QRectF area(0, 0, 600, 600);
    EXPECT_GT(fittedTarget(far.displayList(), area).width(),
              0.6 * fittedTarget(near.displayList(), area).width());
}

TEST(ChartFit, APictureWithoutAWindowKeepsDeviceUnits) {
    ChartCanvas canvas;
    canvas.line(0, 0, 10, 10);
    EXPECT_EQ(fittedTarget(canvas.displayList(), QRectF(5, 5, 300, 200)), QRectF(5, 5, 200, 200));
}

} // namespace

// A redraw after a change draws the Q-s, s-lgQ, s-lgt, Δs-lgt or α-P curve on show, and nothing
// for any other drawing; horizontal data draw their own two charts in views 1 and 2.
TEST(RedrawCurve, DrawsOnlyTheCurveOnShowThatFollowsTheTest) {
    struct Case {
        int dataKind, curveView, drawn;
    };
    for (const Case& c :
         {Case{DataKindCode::Ordinary, 1, 1}, Case{DataKindCode::Ordinary, 2, 2},
          Case{DataKindCode::Ordinary, 3, 3}, Case{DataKindCode::Ordinary, 4, 4},
          Case{DataKindCode::Ordinary, 5, 5}, Case{DataKindCode::Ordinary, 0, 0},
          Case{DataKindCode::SelfBalanced, 1, 1}, Case{DataKindCode::Horizontal, 1, 1},
          Case{DataKindCode::Horizontal, 2, 2}, Case{DataKindCode::Horizontal, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.dataKind << " " << c.curveView);
        Session s;
        s.test.DataKind = c.dataKind;
        s.view.CurveView = c.curveView;
        EXPECT_EQ(curveToRedraw(s), c.drawn);
    }
}
