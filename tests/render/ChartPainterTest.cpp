// The chart display list painted into images and a PDF page.
#include "render/ChartPainter.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

void app() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// A frame in the Q-s window: a box from (0, 0) to (1000, 1000), y up, a title above it and a
// filled marker in its lower left quarter.
ChartCanvas frame() {
    ChartCanvas c;
    c.setWindow(-150, 1200, 1300, -1300);
    c.setPenColour(paletteColour(0));
    c.setPenWidth(3);
    c.line(0, 0, 1000, 0);
    c.lineTo(1000, 1000);
    c.lineTo(0, 1000);
    c.lineTo(0, 0);
    c.setFont(QStringLiteral("Tahoma"), 45);
    c.text(500, 1150, QStringLiteral("Q-s 曲线"));
    c.setFillColour(paletteColour(12));
    c.circle(250, 250, 20);
    return c;
}

int darkPixelsIn(const QImage& image, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160) ++n;
    return n;
}

TEST(ChartPainter, PaintsTheWindowWithYUpAndUprightText) {
    app();
    const QImage image = renderChartImage(frame().calls(), QSize(650, 650));
    ASSERT_EQ(image.size(), QSize(650, 650));
    // 650 pixels for 1300 units: x = 0 lies at 75, y = 0 at 600 and y = 1000 at 100.
    EXPECT_GT(darkPixelsIn(image, QRect(70, 300, 10, 100)), 0);   // the left side of the box
    EXPECT_GT(darkPixelsIn(image, QRect(200, 596, 200, 8)), 0);   // its bottom edge at y = 0
    EXPECT_EQ(darkPixelsIn(image, QRect(200, 300, 200, 100)), 0); // nothing inside
    // The title's top is at y = 1150 (25 pixels down), its glyphs below that, not above.
    EXPECT_GT(darkPixelsIn(image, QRect(250, 25, 150, 25)), 0);
    EXPECT_EQ(darkPixelsIn(image, QRect(250, 0, 150, 20)), 0);
    // The marker is filled with red at (250, 250): pixel (200, 475).
    const QColor centre = image.pixelColor(200, 475);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 80);
}

TEST(ChartPainter, WritesImagesAndAPdfPage) {
    app();
    QTemporaryDir dir;
    for (const char* name : {"qs.png", "qs.jpg", "qs.bmp"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(saveChartImage(frame().calls(), QSize(400, 400), path)) << name;
        QImage back(path);
        EXPECT_EQ(back.size(), QSize(400, 400)) << name;
    }
    const QString pdf = dir.filePath(QStringLiteral("qs.pdf"));
    ASSERT_TRUE(saveChartPdf(frame().calls(), pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_FALSE(
        saveChartImage(frame().calls(), QSize(400, 400), dir.filePath("missing/dir/x.png")));
}

} // namespace
