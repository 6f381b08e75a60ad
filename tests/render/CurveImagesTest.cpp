// Each curve of an opened test painted into a PNG image: right size, not blank. Set
// VRT_CHART_PNG_DIR to keep the images for a look.
#include "core/charts/CurveViews.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "render/ChartPainter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

void ensureApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

TEST(CurveImages, EachCurveOfTheSlowTestPaintsIntoAPng) {
    ensureApp();
    Session previous;
    validateSettings(previous.options.SettingsTable);
    auto opened = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), previous,
                                 OpenEntry::ByName);
    ASSERT_TRUE(opened.session);
    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_CHART_PNG_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    for (const auto& [view, name] :
         {std::pair{QsCurve, "qs"}, {SlgqCurve, "slgq"}, {SlgtCurve, "slgt"}}) {
        SCOPED_TRACE(name);
        ChartContext context;
        ChartCanvas canvas;
        ASSERT_TRUE(showCurve(*opened.session, view, context, canvas).changed());
        const QString path =
            QDir(dir).filePath(QStringLiteral("%1.png").arg(QString::fromLatin1(name)));
        ASSERT_TRUE(saveChartImage(canvas.calls(), QSize(1000, 1000), path));
        const QImage image(path);
        EXPECT_EQ(image.size(), QSize(1000, 1000));
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (qGray(image.pixel(x, y)) < 128) ++dark;
        EXPECT_GT(dark, 2000); // frame, labels and curve, not a blank page
        EXPECT_LT(dark, 250000 / 2);
    }
}

} // namespace
