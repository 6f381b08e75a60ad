// Axis steps of a damaged file (a step next to nothing, no number, infinite, negative, huge): the
// axis functions and every chart of a vertical, anchor, horizontal and self-balanced test keep
// their counts and labels within bounds, and a step too small or too large to draw is drawn as a
// step of 0 is.
#include "core/base/VbNumber.h"
#include "core/charts/ChartContext.h"
#include "core/charts/NamedCurves.h"
#include "core/charts/QsChart.h"
#include "core/charts/SlgqChart.h"
#include "core/charts/SlgtChart.h"
#include "core/charts/ValueAxis.h"
#include "core/family/Family.h"
#include "core/model/HeaderItems.h"
#include "core/model/Recompute.h"
#include "core/model/RecordRowSP.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>

using namespace vrt;

namespace {

// A step of a damaged file, and whether it is one too small or too large to draw (drawn as 0 is).
struct DamagedStep {
    const char* name;
    float value;
    bool likeZero;
};
const DamagedStep DamagedSteps[] = {
    {"7.8e-32", 7.8e-32f, true},
    {"denormal", std::numeric_limits<float>::denorm_min() * 1000, true},
    {"-7.8e-32", -7.8e-32f, true},
    {"1e30", 1e30f, true},
    {"largest float", std::numeric_limits<float>::max(), true},
    // A step that is no number, or infinite, places nothing and leaves the axes alone; a negative
    // step of a sane size keeps its labels and places no points.
    {"NaN", std::numeric_limits<float>::quiet_NaN(), false},
    {"infinity", std::numeric_limits<float>::infinity(), false},
    {"minus infinity", -std::numeric_limits<float>::infinity(), false},
    {"-5", -5.0f, false},
};

// No label a chart writes stands for a value past this.
constexpr double SaneLabel = 1e9;

TEST(DamagedAxisSteps, AxisFunctionsKeepTheirCountsWithinBounds) {
    const double huge = 1e30;
    ValueSpan wide;
    wide.include(-huge);
    wide.include(huge);
    ValueSpan levels;
    levels.include(-2.94);
    levels.include(8.4);
    for (const DamagedStep& step : DamagedSteps)
        for (const bool fixed : {false, true})
            for (const ValueSpan& span : {levels, wide}) {
                SCOPED_TRACE(testing::Message() << step.name << (fixed ? ", fixed" : ""));
                const ValueAxis axis = holdingAxis(step.value, fixed, span);
                EXPECT_GE(axis.stepsBelowZero, 0);
                EXPECT_LE(axis.stepsBelowZero, 1 << 24);
            }
    // A span past any step: the counts stay bounded for a sane step too.
    for (const float step : {0.6f, 1.0f, 72.0f}) {
        const ValueAxis axis = holdingAxis(step, false, wide);
        EXPECT_GE(axis.stepsBelowZero, 0);
        EXPECT_LE(axis.stepsBelowZero, 5);
    }

    for (const DamagedStep& step : DamagedSteps)
        for (const bool fixed : {false, true}) {
            SCOPED_TRACE(testing::Message() << step.name << (fixed ? ", fixed" : ""));
            Session damaged, zero;
            damaged.CurrentFilePath = zero.CurrentFilePath = QStringLiteral("/data/D.vrt");
            damaged.test.ManualAxes = zero.test.ManualAxes = fixed;
            damaged.test.AxisStepLoad = damaged.test.AxisStepSettlement = step.value;
            zero.test.AxisStepLoad = zero.test.AxisStepSettlement = 0;
            const ValueAxis axis = settlementAxisHolding(damaged, levels);
            const float load = loadStepHolding(damaged, 600);
            EXPECT_GE(axis.stepsBelowZero, 0);
            EXPECT_LE(axis.stepsBelowZero, 5);
            // What a number of a step gives is a sane number.
            if (std::isfinite(step.value))
                for (int i = 0; i <= 5; ++i) {
                    EXPECT_LE(std::abs(axis.valueAt(200.0 * i, 200)), SaneLabel);
                    EXPECT_LE(std::abs(double(load) * i), SaneLabel);
                }
            if (!step.likeZero) continue;
            const ValueAxis zeroAxis = settlementAxisHolding(zero, levels);
            EXPECT_EQ(axis.step, zeroAxis.step);
            EXPECT_EQ(axis.stepsBelowZero, zeroAxis.stepsBelowZero);
            EXPECT_EQ(load, loadStepHolding(zero, 600));
        }
}

struct StepCheckedChart {
    QString name;
    std::function<void(const Session&, ChartCanvas&)> draw;
};

// Every chart the test's family draws on the screen and in the report.
std::vector<StepCheckedChart> everyChartOf(const Session& s) {
    std::vector<StepCheckedChart> charts{
        {"screen qs", [](const Session& t, ChartCanvas& c) { drawQsCurve(t, ChartContext{}, c); }},
        {"screen slgq",
         [](const Session& t, ChartCanvas& c) { drawSlgqCurve(t, ChartContext{}, c); }},
        {"screen slgt",
         [](const Session& t, ChartCanvas& c) { drawSlgtCurve(t, ChartContext{}, c); }},
    };
    QStringList report{"qs", "qs-levels", "slgq", "slgt", "slgt-concise"};
    for (const FamilyChart& chart : familyOf(s.test).curves.charts) {
        const QString name = QString::fromUtf16(chart.name);
        if (chart.onScreen)
            charts.push_back({"screen " + name, [name](const Session& t, ChartCanvas& c) {
                                  drawNamedCurve(t, name, c);
                              }});
        if (chart.inReport)
            report << QString::fromUtf16(chart.reportName ? chart.reportName : chart.name);
    }
    for (const QString& name : report)
        charts.push_back({"report " + name, [name](const Session& t, ChartCanvas& c) {
                              drawReportChart(t, name, c);
                          }});
    return charts;
}

enum class StepField { LoadStep, AxisStepLoad, AxisStepSettlement };

void setStepField(Session& s, StepField field, float value) {
    switch (field) {
    case StepField::LoadStep:
        // The level step is read from the test and from its header item, whose text holds a
        // number (a text that is none is no step at all).
        s.test.LoadStep = value;
        setHeaderText(s.test.RecordTable, HeaderItem::LoadStep,
                      std::isfinite(value) ? QString::number(value, 'g', 9) : QStringLiteral("0"));
        recompute(s);
        break;
    case StepField::AxisStepLoad:
        s.test.AxisStepLoad = value;
        break;
    case StepField::AxisStepSettlement:
        s.test.AxisStepSettlement = value;
        break;
    }
}

// The first text that stands for a value past the sane bound, or (`placed`: a step that is a
// number) a line or text whose place is no number.
QString insaneCall(const ChartCanvas& canvas, bool placed) {
    const QStringList text = displayListText(canvas.displayList());
    for (std::size_t i = 0; i < canvas.calls().size(); ++i) {
        const DrawCall& call = canvas.calls()[i];
        if (call.kind == DrawCall::Kind::Text) {
            if (const auto value = toNumber(call.text.trimmed());
                value && !(std::abs(*value) <= SaneLabel))
                return text.value(qsizetype(i));
        }
        if (placed && (call.kind == DrawCall::Kind::Line || call.kind == DrawCall::Kind::Text) &&
            !(std::isfinite(call.a) && std::isfinite(call.b)))
            return text.value(qsizetype(i));
    }
    return {};
}

// Where two drawings part, as "call: drawn / expected"; empty when they are the same.
QString firstDifference(const QStringList& drawn, const QStringList& expected) {
    for (qsizetype i = 0; i < std::max(drawn.size(), expected.size()); ++i)
        if (drawn.value(i) != expected.value(i))
            return QString::number(i) + ": " + drawn.value(i) + " / " + expected.value(i);
    return {};
}

TEST(DamagedAxisSteps, ChartsDrawADamagedStepAsAZeroStep) {
    const char* const fixtures[] = {"slow-test.vrt",
                                    "plate-rebound.vrt",
                                    "anchor-cycles.vrt",
                                    "horizontal-rows.vwy",
                                    "horizontal-pairs.vwy",
                                    "selfbalanced-311.zph",
                                    "selfbalanced-converted.zph"};
    const std::pair<StepField, const char*> fields[] = {
        {StepField::LoadStep, "LoadStep"},
        {StepField::AxisStepLoad, "AxisStepLoad"},
        {StepField::AxisStepSettlement, "AxisStepSettlement"}};
    for (const char* fixture : fixtures) {
        const auto opened = openFixture(fixture);
        ASSERT_TRUE(opened) << fixture;
        for (const bool fixed : {false, true})
            for (const auto& [field, fieldName] : fields) {
                Session zero = opened->duplicate();
                zero.test.ManualAxes = fixed;
                setStepField(zero, field, 0);
                const std::vector<StepCheckedChart> charts = everyChartOf(zero);
                std::vector<QStringList> zeroDrawings;
                for (const StepCheckedChart& chart : charts) {
                    ChartCanvas canvas;
                    chart.draw(zero, canvas);
                    zeroDrawings.push_back(displayListText(canvas.displayList()));
                }
                for (const DamagedStep& step : DamagedSteps) {
                    Session damaged = opened->duplicate();
                    damaged.test.ManualAxes = fixed;
                    setStepField(damaged, field, step.value);
                    for (std::size_t c = 0; c < charts.size(); ++c) {
                        SCOPED_TRACE(testing::Message()
                                     << fixture << ", " << charts[c].name.toStdString() << ", "
                                     << fieldName << " " << step.name
                                     << (fixed ? ", fixed by hand" : ""));
                        ChartCanvas canvas;
                        charts[c].draw(damaged, canvas);
                        EXPECT_EQ(insaneCall(canvas, std::isfinite(step.value)), QString());
                        if (step.likeZero) {
                            EXPECT_EQ(firstDifference(displayListText(canvas.displayList()),
                                                      zeroDrawings[c]),
                                      QString());
                        }
                    }
                }
            }
    }
}

// Readings of a damaged file of sizes no test measures (a kilometre and more): the steps chosen
// for them, and the axes that would hold them, are past any drawn size, and every chart draws
// its axes as for a step of 0 instead of labels of 1e15.
TEST(DamagedAxisSteps, ChartsOfReadingsPastAnyDrawnSizeKeepSaneLabels) {
    const char* const fixtures[] = {"slow-test.vrt",        "plate-rebound.vrt",
                                    "anchor-cycles.vrt",    "horizontal-rows.vwy",
                                    "horizontal-pairs.vwy", "selfbalanced-311.zph"};
    for (const char* fixture : fixtures) {
        const auto opened = openFixture(fixture);
        ASSERT_TRUE(opened) << fixture;
        for (const float scale : {1e13f, -1e13f, 3e20f}) {
            Session huge = opened->duplicate();
            for (int r = 0; r < RowTable::RowCount; ++r) {
                for (int g = 0; g < 12; ++g)
                    huge.test.RecordTable[r].Values[Value::Gauge1 + g] *= scale;
                huge.test.RecordTable[r].Values[Value::LsDisplacement] *= scale;
            }
            for (RecordRowSP& row : huge.test.RecordTableSP)
                for (float& gauge : row.Gauges) gauge *= scale;
            for (RecordRowSP& row : huge.test.AvgRecordTableSP)
                for (float& gauge : row.Gauges) gauge *= scale;
            recompute(huge);
            for (const StepCheckedChart& chart : everyChartOf(huge)) {
                SCOPED_TRACE(testing::Message()
                             << fixture << ", " << chart.name.toStdString() << ", x" << scale);
                ChartCanvas canvas;
                chart.draw(huge, canvas);
                EXPECT_EQ(insaneCall(canvas, true), QString());
            }
        }
    }
}

// A level step of a drawn size but tiny (tens of micronewtons) under long readings (metres): each
// is drawn alone, but the ΔY0/ΔH axis, millimetres a kilonewton of step, would be labelled in
// hundreds of billions; the chart keeps its axes alone as for a step it cannot draw.
TEST(DamagedAxisSteps, ATinyLevelStepUnderLongReadingsKeepsTheRatioLabelsSane) {
    for (const char* fixture : {"horizontal-rows.vwy", "horizontal-pairs.vwy"}) {
        const auto opened = openFixture(fixture);
        ASSERT_TRUE(opened) << fixture;
        Session tiny = opened->duplicate();
        // Loads in micronewtons keep the levels the chart counts.
        for (auto* table : {&tiny.test.RecordTableSP, &tiny.test.AvgRecordTableSP})
            for (RecordRowSP& row : *table) {
                if (!row.isEmpty()) row.Load *= 1e-6f;
                for (float& gauge : row.Gauges) gauge *= 1e5f;
            }
        setStepField(tiny, StepField::LoadStep, opened->test.LoadStep * 1e-6f);
        for (const StepCheckedChart& chart : everyChartOf(tiny)) {
            SCOPED_TRACE(testing::Message() << fixture << ", " << chart.name.toStdString());
            ChartCanvas canvas;
            chart.draw(tiny, canvas);
            EXPECT_EQ(insaneCall(canvas, true), QString());
        }
    }
}

} // namespace
