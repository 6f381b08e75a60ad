// The chart widget paints a drawing, and its zoom enlarges the picture, not the drawing.
#include "ui/charts/ChartView.h"
#include "support/WidgetTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// A thick line along the bottom edge of the Q-s box, from (0, 0) to (1000, 0).
std::vector<DrawCall> bottomEdge() {
    ChartCanvas c;
    c.setWindow(-150, 1200, 1300, -1300);
    c.setPenWidth(6);
    c.line(0, 0, 1000, 0);
    return c.calls();
}

bool darkAt(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

TEST(ChartView, PaintsTheDrawingAndZoomsThePicture) {
    ensureApp();
    ChartView view;
    view.resize(650, 650);
    view.setCalls(bottomEdge());
    QImage image = view.grab().toImage();
    EXPECT_TRUE(darkAt(image, 300, 600)); // y = 0 at 600 pixels down at 100 per cent
    view.setZoom(2);
    image = view.grab().toImage();
    EXPECT_FALSE(darkAt(image, 300, 600));
    EXPECT_EQ(view.zoom(), 2);
    view.setZoom(0); // no zoom of nothing
    EXPECT_EQ(view.zoom(), 2);
}

} // namespace
