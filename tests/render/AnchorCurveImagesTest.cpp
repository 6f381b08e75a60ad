// The anchor charts of a small multi-cycle test painted into PNG images as the chart view paints
// them: right size, not blank.
// Set VRT_CHART_PNG_DIR to keep the images for a look.
#include "core/charts/NamedCurves.h"
#include "core/model/Session.h"
#include "render/ChartPainter.h"

#include <QDir>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
    Session s;
    validateSettings(s.options.SettingsTable);
    s.view.CurrentFilePath = QStringLiteral("/data/A1.vrt");
    s.test.StandardCode = 124;
    s.test.TestTypeCode = 3;
    s.test.RecordLayout = 2;
    s.test.LoadInKn = true;
    s.test.AxisStepLoad = 120;
    s.test.AxisStepSettlement = 4;
    const double levels[][2] = {{60, 0.4},   {120, 1.5},  {60, 0.8},  {180, 3.2},
                                {60, 1.3},   {240, 5.6},  {300, 8.4}, {60, 2.5},
                                {480, 14.8}, {600, 18.9}, {60, 4.1}};
    for (const auto& [load, settlement] : levels) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = settlement;
        s.derived.LevelSummary.push_back(row);
    }
    s.derived.MaxLoad = 600;
    // Creep levels of 60 minutes at 120, 300 and 600 kN, the coefficient rising past 2.
    const double minutes[] = {1, 2, 3, 5, 10, 15, 20, 30, 45, 60};
    const float loads[] = {120, 300, 600};
    const float creep[] = {0.4f, 0.9f, 1.6f};
    for (int level = 0; level < 3; ++level) {
        for (double t : minutes) {
            CreepRow row;
            row.Level = level;
            row.Load = loads[level];
            row.Minutes = t;
            row.T1 = 1;
            row.Displacement = 2.0f * float(level + 1) + creep[level] * float(std::log10(t));
            row.Alpha = t > 1 ? creep[level] * (1.5 + level * 0.6) : 0;
            row.S1 = 2.0f * float(level + 1);
            row.SinceT1 = double(row.Displacement - row.S1);
            s.derived.CreepTable.push_back(row);
            s.derived.CreepValue1 = std::max<double>(s.derived.CreepValue1, row.Displacement);
            s.derived.CreepValue2 = std::max(s.derived.CreepValue2, row.SinceT1);
            s.derived.CreepAxisMax[1] =
                std::max(s.derived.CreepAxisMax[1], static_cast<float>(row.Alpha));
        }
    }
    s.derived.CreepAxisMax[0] = 600;
    // Readings of the first three levels for the time charts.
    for (int level = 0; level < 3; ++level)
        for (float t : {1.0f, 5.0f, 15.0f, 30.0f, 60.0f, 120.0f})
            s.derived.ReadingPoints.push_back(
                {loads[level], 2.0f * float(level + 1) + 0.3f * std::log10(t), t, float(level), 0});
    s.derived.MaxLoadLevel = 2;
    s.derived.MaxElapsedMinutes = 60;
    s.derived.TimeTicks = {120, 60, 30, 15, 5, 1};
    s.test.LoadReadIntervals = {1, 5, 15, 15, 15, 15, 30};
    s.test.LsRowCount = 22;
    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_CHART_PNG_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    // A fatigue test: ten cycles of group 1, then one of each further group.
    Session fatigue;
    validateSettings(fatigue.options.SettingsTable);
    fatigue.view.CurrentFilePath = s.view.CurrentFilePath;
    fatigue.test.StandardCode = 133;
    fatigue.test.AxisStepSettlement = 1;
    auto level = [&fatigue](double load, double settlement) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = settlement;
        fatigue.derived.LevelSummary.push_back(row);
    };
    level(20, 0.2);
    const double limits[4][2] = {{100, 300}, {150, 350}, {200, 400}, {300, 450}};
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < (g == 0 ? 10 : 5); ++k) {
            level(limits[g][0], 1 + g + 0.1 * k);
            level(limits[g][1], 2 + g + 0.15 * k);
        }
    for (const QString& name : namedCurves()) {
        SCOPED_TRACE(name.toStdString());
        const Session& test = name == u"fatigue" ? fatigue : s;
        ChartCanvas canvas;
        ASSERT_TRUE(drawNamedCurve(test, name, canvas));
        const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
        // As the chart view shows it: the whole drawing, axis labels past the window included.
        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            paintDisplayList(painter, canvas.displayList(),
                             fittedTarget(canvas.displayList(), QRectF(0, 0, 1000, 1000)));
        }
        ASSERT_TRUE(image.save(path));
        EXPECT_EQ(image.size(), QSize(1000, 1000));
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (qGray(image.pixel(x, y)) < 128) ++dark;
        EXPECT_GT(dark, 2000);
        EXPECT_LT(dark, 250000 / 2);
    }
}

} // namespace
