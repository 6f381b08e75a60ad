// The report charts of uplift, variant and anchor tests painted into PNG images from a data
// file of the fixtures: right size, not blank. Set VRT_CHART_PNG_DIR to keep them for a look.
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"
#include "render/ChartPainter.h"
#include "support/OpenedFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

void ensureUpliftReportImagesApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

TEST(UpliftReportImages, EachChartPaintsIntoAPng) {
    ensureUpliftReportImagesApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ASSERT_FALSE(s->derived.LevelSummary.empty());
    // Three gauges a little apart, for the three-gauge chart.
    s->derived.GaugeCurvePoints1 = s->derived.LevelSummary;
    s->derived.GaugeCurvePoints2 = s->derived.LevelSummary;
    s->derived.GaugeCurvePoints3 = s->derived.LevelSummary;
    for (auto& row : s->derived.GaugeCurvePoints2) row.CumulativeSettlement *= 1.2;
    for (auto& row : s->derived.GaugeCurvePoints3) row.CumulativeSettlement *= 0.8;

    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_CHART_PNG_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    for (const char* name : {"uplift-qs", "delta-lgu", "uplift-slgq", "anchor-ps", "anchor-ps-3",
                             "delta-lgt", "delta-lgt-ticks", "s-t"}) {
        SCOPED_TRACE(name);
        ChartCanvas canvas;
        ASSERT_TRUE(drawReportChart(*s, QString::fromUtf8(name), canvas));
        // The whole drawing, axis labels past the window included.
        QImage image(800, 800, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            paintDisplayList(painter, canvas.displayList(),
                             fittedTarget(canvas.displayList(), QRectF(0, 0, 800, 800)));
        }
        ASSERT_TRUE(
            image.save(QDir(dir).filePath(QString::fromUtf8(name) + QStringLiteral(".png"))));
        EXPECT_EQ(image.size(), QSize(800, 800));
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (qGray(image.pixel(x, y)) < 128) ++dark;
        EXPECT_GT(dark, 1000);
        EXPECT_LT(dark, 160000 / 2);
    }
}

} // namespace
