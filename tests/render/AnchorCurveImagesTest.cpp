// The anchor charts of a small multi-cycle test painted into PNG images as the chart view paints
// them: right size, not blank.
// Set VRT_CHART_PNG_DIR to keep the images for a look.
#include "core/charts/NamedCurves.h"
#include "core/model/Session.h"
#include "render/ChartPainter.h"
#include "support/AnchorCreepSessions.h"
#include "support/ChartPng.h"

#include <QDir>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

void ensureAnchorImagesApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

TEST(AnchorCurveImages, EachAnchorChartPaintsIntoAPng) {
    ensureAnchorImagesApp();
    const Session s = testsessions::anchorCreepTest();
    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_CHART_PNG_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    const Session fatigue = testsessions::fatigueCyclesTest();
    for (const QString& name : namedCurves()) {
        SCOPED_TRACE(name.toStdString());
        const Session& test = name == u"fatigue" ? fatigue : s;
        ChartCanvas canvas;
        ASSERT_TRUE(drawNamedCurve(test, name, canvas));
        // As the chart view shows it: the whole drawing, axis labels past the window included.
        const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
        const int dark = testsessions::paintChartPng(canvas.displayList(), path);
        EXPECT_EQ(QImage(path).size(), QSize(1000, 1000));
        EXPECT_GT(dark, 2000);
        EXPECT_LT(dark, 250000 / 2);
    }
}

} // namespace
