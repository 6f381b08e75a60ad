// The report's anchor, creep and fatigue charts of small tests painted into PNG images as a
// report page places them: not blank, not a blot. Set VRT_CHART_PNG_DIR to keep the images.
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/AnchorCreepSessions.h"
#include "support/ChartPng.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

using namespace vrt;

namespace {

// QGuiApplication keeps references to argc and argv, so they are static and outlive the call. Only
// one application object may exist in a process, hence the check for an instance.
void ensureReportAnchorImagesApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

TEST(ReportAnchorCreepImages, EachChartPaintsIntoAPng) {
    ensureReportAnchorImagesApp();
    const Session anchor = testsessions::anchorCreepTest();
    Session threeGauges = testsessions::anchorCreepTest();
    // The same test data as `anchor`, so the two elastic-plastic images differ only through this
    // mode.
    threeGauges.view.ThreeGaugeMode = true;
    Session fatigue = testsessions::fatigueCyclesTest();
    fatigue.test.LoadInKn = true;
    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_CHART_PNG_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    // The array holds pointers, so the three sessions must stay alive through the loop.
    const std::pair<const char*, const Session*> charts[] = {
        {"elastic-plastic", &anchor}, {"elastic-plastic-3", &threeGauges},
        {"fatigue", &fatigue},        {"creep-slgt", &anchor},
        {"delta-s-lgt", &anchor},     {"alpha-p", &anchor},
        {"creep-rb", &anchor},        {"creep-rbst", &anchor}};
    for (const auto& [name, test] : charts) {
        SCOPED_TRACE(name);
        ChartCanvas canvas;
        ASSERT_TRUE(drawReportChart(*test, QString::fromUtf8(name), canvas));
        // Without VRT_CHART_PNG_DIR the image goes into the temporary folder and disappears with
        // it at the end of the test.
        const QString path = QDir(dir).filePath(QString::fromUtf8(name) + QStringLiteral(".png"));
        const int dark = testsessions::paintChartPng(canvas.displayList(), path);
        // Reads the file back from disk. A missing or broken PNG loads as a null image of size 0
        // by 0 and fails here.
        EXPECT_EQ(QImage(path).size(), QSize(1000, 1000));
        EXPECT_GT(dark, 2000);
        // Together the bounds accept counts from 2001 to 124999: fewer is taken as blank, more as
        // a blot.
        EXPECT_LT(dark, 250000 / 2);
    }
}

} // namespace
