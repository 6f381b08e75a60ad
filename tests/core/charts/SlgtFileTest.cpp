// The s-lgt chart of a data file opened as the program opens it: a slow maintained-load test
// of two loading levels (400 and 800 kN, read at 5, 15 and 30 minutes) and one unloading level
// (400 kN, read at 15, 30 and 60 minutes), drawn with a displacement step of 0.6 mm.
#include "SlgtTestSupport.h"

#include "core/files/OpenFile.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;
using namespace vrt::slgttests;

namespace {

std::unique_ptr<Session> openSlowTest() {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), previous,
                                      OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened);
    return std::move(read.session);
}

// x of 5, 15, 30 and 60 minutes on three decades of 1000/3.
constexpr double At5 = 232.990, At15 = 392.030, At30 = 492.374, At60 = 592.717;

TEST(SlgtChartOfAFile, TheSlowMaintainedLoadTest) {
    const std::unique_ptr<Session> opened = openSlowTest();
    ASSERT_TRUE(opened);
    Session s = (*opened).duplicate();
    ASSERT_EQ(s.test.AxisStepSettlement, 0.6f);
    ASSERT_EQ(s.derived.MaxElapsedMinutes, 60);

    ChartCanvas canvas;
    ASSERT_TRUE(drawSlgtCurve(s, {}, canvas).changed());
    const std::vector<DrawCall> labels = callsOf(canvas, Kind::Text);
    std::vector<QString> axisLabels;
    for (const DrawCall& c : labels)
        if (c.a == -60) axisLabels.push_back(c.text);
    EXPECT_EQ(axisLabels, (std::vector<QString>{"3.00", "2.40", "1.80", "1.20", "0.60", "0.00"}));

    expectCalls(curveCalls(s), {
                                   moveTo(At5, 786.667),
                                   circle(At5, 786.667),
                                   lineTo(At15, 770),
                                   circle(At15, 770),
                                   lineTo(At30, 756.667),
                                   circle(At30, 756.667),
                                   text(At30 + 120, 746.667, "  (1) 400(kN)"),
                                   moveTo(At5, 556.667),
                                   circle(At5, 556.667),
                                   lineTo(At15, 540),
                                   circle(At15, 540),
                                   lineTo(At30, 530),
                                   circle(At30, 530),
                                   text(At30 + 120, 520, "  (2) 800(kN)"),
                               });

    // The unloading level, its label with the cumulative displacement.
    s.options.SettingsTable.setText(60, Field::C, u"1");
    s.options.SettingsTable.setText(80, Field::A, u"1");
    expectCalls(curveCalls(s), {
                                   moveTo(At15, 590),
                                   circle(At15, 590),
                                   lineTo(At30, 596.667),
                                   circle(At30, 596.667),
                                   lineTo(At60, 600),
                                   circle(At60, 600),
                                   text(At60 + 120, 590, "  (3) 400(kN), 1.20(mm)"),
                               });

    // The concise axis: twice the 30 minutes of the longest loading level, the first reading
    // 5 minutes after the start of a level.
    s = opened->duplicate();
    s.options.SettingsTable.setText(72, Field::A, u"1");
    const double x15 = 574.593, x30 = 803.246;
    const std::vector<DrawCall> concise = curveCalls(s);
    ASSERT_GE(concise.size(), 9u);
    expectCalls({concise.begin(), concise.begin() + 9}, {
                                                            line(0, 990, 0, 1000),
                                                            line(0, 990, 0, 1000),
                                                            text(0, 1042, "5"),
                                                            line(x15, 990, x15, 1000),
                                                            text(x15, 1042, "15"),
                                                            line(x30, 990, x30, 1000),
                                                            text(x30, 1042, "30"),
                                                            moveTo(0, 786.667),
                                                            circle(0, 786.667),
                                                        });
    EXPECT_TRUE(near(concise.back(), text(x30 + 120, 520, "  (2) 800(kN)"), 0.01));
    ChartCanvas conciseCanvas;
    drawSlgtCurve(s, {}, conciseCanvas);
    const std::vector<QString> texts = textsOf(conciseCanvas.calls());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("60")), 1); // the axis end
}

} // namespace
