// The vertical report charts of a recorded pile test painted into PNG images as a report page
// places them: right size, not blank. Set VRT_CHART_PNG_DIR to keep the images for a look.
#include "core/model/TimeCurves.h"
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

void ensureReportImagesApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// The chart painted as a report page places it, the whole drawing in an 800 x 800 square.
QImage paintedReportChart(const Session& s, const char* name) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, QString::fromUtf8(name), canvas));
    QImage image(800, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintDisplayList(painter, canvas.displayList(),
                     fittedTarget(canvas.displayList(), QRectF(0, 0, 800, 800)));
    return image;
}

int darkPixelsOf(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

TEST(ReportVerticalImages, EachVerticalChartOfARecordedTestPaintsIntoAPng) {
    ensureReportImagesApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    // The unloading levels on the s-lgt charts too, each level labelled with its settlement.
    Session unloading = s->duplicate();
    unloading.options.SettingsTable.setText(60, Field::C, u"1");
    unloading.options.SettingsTable.setText(80, Field::A, u"1");
    IndexLoadUnloadPoints(unloading); // the time marks of the unloading levels
    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_CHART_PNG_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    const std::pair<const char*, const Session*> charts[] = {{"qs", s.get()},
                                                             {"qs-levels", s.get()},
                                                             {"slgq", s.get()},
                                                             {"slgt", s.get()},
                                                             {"slgt-concise", s.get()},
                                                             {"slgt", &unloading},
                                                             {"slgt-concise", &unloading}};
    int n = 0;
    for (const auto& [name, test] : charts) {
        SCOPED_TRACE(name);
        const QImage image = paintedReportChart(*test, name);
        const QString path =
            QDir(dir).filePath(QStringLiteral("report-%1-%2.png").arg(++n).arg(name));
        ASSERT_TRUE(image.save(path));
        EXPECT_EQ(QImage(path).size(), QSize(800, 800));
        // More than the frame the same chart shows for a test without levels or readings: the
        // curves are there.
        Session empty = test->duplicate();
        empty.derived.LevelSummary.clear();
        empty.derived.ReadingPoints.clear();
        empty.test.LsRowCount = 0;
        const int frame = darkPixelsOf(paintedReportChart(empty, name));
        EXPECT_GT(frame, 3000);
        EXPECT_GT(darkPixelsOf(image), frame + 300);
        EXPECT_LT(darkPixelsOf(image), 800 * 800 / 4);
    }
}

} // namespace
