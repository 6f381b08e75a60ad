// Each curve of an opened test painted into a PNG image: right size, not blank. Set
// VRT_CHART_PNG_DIR to keep the images for a look.
#include "core/charts/CurveViews.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "render/ChartPainter.h"
#include "render/Metafile.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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
        // The same chart as the export's metafile.
        EXPECT_EQ(saveChartMetafile(
                      canvas.displayList(),
                      QDir(dir).filePath(QStringLiteral("%1.wmf").arg(QString::fromLatin1(name)))),
                  QString());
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

namespace {

// The image the replay paints, and the same drawing painted shape by shape: through a painter
// that is moved by whole pixels, on which every marker is drawn as an ellipse rather than as a
// stamped copy.
TEST(CurveImages, TheRasterReplayPaintsWhatTheShapesPaint) {
    ensureApp();
    Session previous;
    validateSettings(previous.options.SettingsTable);
    auto opened = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), previous,
                                 OpenEntry::ByName);
    ASSERT_TRUE(opened.session);
    for (int view : {QsCurve, SlgqCurve, SlgtCurve}) {
        ChartContext context;
        ChartCanvas canvas;
        showCurve(*opened.session, view, context, canvas);
        const QSize size(1000, 1000);
        const QImage stamped = renderChartImage(canvas.displayList(), size);
        QImage shapes(size, QImage::Format_RGB32);
        shapes.fill(Qt::white);
        QPainter painter(&shapes);
        painter.translate(100, 0);
        paintDisplayList(painter, canvas.displayList(),
                         fittedTarget(canvas.displayList(), QRectF(QPointF(-100, 0), QSizeF(size))));
        painter.end();
        int dark = 0, differing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const int a = qGray(stamped.pixel(x, y)), b = qGray(shapes.pixel(x, y));
                if (b < 128) ++dark;
                if (std::abs(a - b) > 64) ++differing;
            }
        EXPECT_GT(dark, 1000) << view;
        EXPECT_LT(differing, dark / 100) << view << ": " << differing << " of " << dark;
    }
}

} // namespace
