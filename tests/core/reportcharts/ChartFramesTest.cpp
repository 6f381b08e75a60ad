// Every chart of every fixture file, on the screen and in the report, keeps what it draws inside
// its picture, and with automatic axis steps its data inside its axes.
#include "core/charts/ChartContext.h"
#include "core/charts/NamedCurves.h"
#include "core/charts/QsChart.h"
#include "core/charts/SlgqChart.h"
#include "core/charts/SlgtChart.h"
#include "core/family/Family.h"
#include "core/files/OpenFile.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/FixtureFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using namespace vrt;

namespace {

// Standard codes the fixtures are also read under, one of each kind of chart set: rock, plate,
// uplift pile, uplift variant, multi-cycle and single-cycle anchor, three-gauge creep, creep
// rates, fatigue, P-W anchor, creep s-lgt with time up.
constexpr int OtherCodes[] = {3, 10, 13, 55, 20, 21, 124, 130, 133, 284, 289};

// A copy of the .vrt file `source` with the standard code `code` in header item 69 C (row 69 of
// the 311-byte records, field C at byte 122, 60 bytes padded with blanks).
QString withCode(const QString& source, int code, const QTemporaryDir& dir) {
    const QString path =
        dir.filePath(QStringLiteral("code%1-").arg(code) + QFileInfo(source).fileName());
    QFile::copy(source, path);
    QFile file(path);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (file.open(QIODevice::ReadWrite) && file.seek(69 * 311 + 122))
        file.write(QByteArray::number(code).leftJustified(60, ' '));
    return path;
}

// The fixture data files, each as it is and (the .vrt ones) under the other codes.
QStringList fixtureTests(const QTemporaryDir& dir) {
    QStringList paths;
    const QDir folder(Fixtures);
    for (const QString& name : folder.entryList({"*.vrt", "*.vmk", "*.vhn"}, QDir::Files)) {
        paths << folder.filePath(name);
        if (name.endsWith(QStringLiteral(".vrt")))
            for (int code : OtherCodes) paths << withCode(folder.filePath(name), code, dir);
    }
    return paths;
}

std::unique_ptr<Session> openTest(const QString& path) {
    static const Session previous = [] {
        Session start;
        validateSettings(start.options.SettingsTable);
        return start;
    }();
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << path.toStdString();
    return std::move(read.session);
}

// The curve options that change what a chart draws or where: the s-lgt chart of the unloading
// levels, the Q-s abscissa by levels and the concise s-lgQ and s-lgt axes.
struct Variant {
    const char* name;
    std::optional<Setting> setting; // switched on; none: the settings as shipped
};
constexpr Variant Variants[] = {{"as shipped", std::nullopt},
                                {"s-lgt unloading", Setting::SlgtDrawsUnloading},
                                {"Q-s by levels", Setting::QsAxisByLevels},
                                {"concise s-lgQ", Setting::SlgqAxisConcise},
                                {"concise s-lgt", Setting::SlgtAxisConcise}};

struct Chart {
    QString name;
    std::function<void(const Session&, ChartCanvas&)> draw;
};

// The charts the open test's family draws, on the screen (the curve commands and the family's
// named charts) and in the report (the vertical places, which hand the test over, their variants
// and the family's charts).
std::vector<Chart> chartsOf(const Session& s) {
    std::vector<Chart> charts{
        {"screen qs", [](const Session& t, ChartCanvas& c) { drawQsCurve(t, ChartContext{}, c); }},
        {"screen slgq",
         [](const Session& t, ChartCanvas& c) { drawSlgqCurve(t, ChartContext{}, c); }},
        {"screen slgt",
         [](const Session& t, ChartCanvas& c) { drawSlgtCurve(t, ChartContext{}, c); }},
    };
    QStringList report{"qs", "qs-levels", "slgq", "slgt", "slgt-concise", "uplift-slgq"};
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

// The first call that draws outside `reach`, in the inspection tool's words; empty when none.
QString firstCallOutside(const DisplayList& list, const QRectF& reach) {
    const QStringList text = displayListText(list);
    std::vector<DrawCall> calls;
    for (std::size_t i = 0; i < list.calls().size(); ++i) {
        calls.push_back(list.calls()[i]);
        const std::optional<QRectF> drawn = DisplayList(calls).extent();
        if (drawn && !reach.contains(*drawn)) return text[qsizetype(i)];
    }
    return {};
}

// What is wrong with the drawings of every chart of every fixture, under every variant, with the
// test's own steps (automatic) and with steps fixed at a fifth of them.
struct Faults {
    QStringList outsideAutomatic; // drawn outside the picture, automatic steps
    QStringList outsideFixed;     // the same with steps fixed by hand
    QStringList cutAutomatic;     // lines or markers cut at the plot frame, automatic steps
};

QString outsideThePicture(const ChartCanvas& canvas) {
    const DisplayList& list = canvas.displayList();
    if (!list.window() || !list.extent()) return {};
    const QRectF reach = pictureReach(*list.window());
    return reach.contains(*list.extent()) ? QString() : firstCallOutside(list, reach);
}

void checkCharts(const Session& s, const QString& name, bool fixedSteps, Faults& faults) {
    for (const Chart& chart : chartsOf(s)) {
        ChartCanvas canvas;
        chart.draw(s, canvas);
        const QString where = name + ", " + chart.name + ": ";
        if (const QString call = outsideThePicture(canvas); !call.isEmpty())
            (fixedSteps ? faults.outsideFixed : faults.outsideAutomatic) << where + call;
        if (!fixedSteps && canvas.clippedCount() > 0)
            faults.cutAutomatic << where + QString::number(canvas.clippedCount()) + " cut";
    }
}

const Faults& faultsOfEveryChart() {
    static const Faults faults = [] {
        Faults found;
        QTemporaryDir dir;
        for (const QString& path : fixtureTests(dir)) {
            const std::unique_ptr<Session> s = openTest(path);
            if (!s) continue;
            for (const Variant& variant : Variants) {
                const QString name = QFileInfo(path).fileName() + " (" + variant.name + ")";
                const QString before =
                    variant.setting ? s->options.SettingsTable.text(*variant.setting) : QString();
                if (variant.setting) {
                    s->options.SettingsTable.setText(*variant.setting, u"1");
                    recompute(*s);
                }
                checkCharts(*s, name, false, found);
                const float load = s->test.AxisStepLoad, settlement = s->test.AxisStepSettlement;
                s->test.ManualAxes = true;
                s->test.AxisStepLoad = load / 5;
                s->test.AxisStepSettlement = settlement / 5;
                checkCharts(*s, name, true, found);
                s->test.ManualAxes = false;
                s->test.AxisStepLoad = load;
                s->test.AxisStepSettlement = settlement;
                if (variant.setting) {
                    s->options.SettingsTable.setText(*variant.setting, before);
                    recompute(*s);
                }
            }
        }
        return found;
    }();
    return faults;
}

QString firstOf(const QStringList& faults) {
    return QString::number(faults.size()) + " charts, the first: " + faults.mid(0, 5).join(u'\n');
}

TEST(ChartFrames, NoChartOfAnyFixtureDrawsOutsideItsPicture) {
    const Faults& faults = faultsOfEveryChart();
    EXPECT_TRUE(faults.outsideAutomatic.isEmpty())
        << "automatic steps: " << firstOf(faults.outsideAutomatic).toStdString();
    EXPECT_TRUE(faults.outsideFixed.isEmpty())
        << "steps fixed by hand: " << firstOf(faults.outsideFixed).toStdString();
}

TEST(ChartFrames, AutomaticStepsHoldEveryPointDrawn) {
    const Faults& faults = faultsOfEveryChart();
    EXPECT_TRUE(faults.cutAutomatic.isEmpty()) << firstOf(faults.cutAutomatic).toStdString();
}

// The texts drawn at x, in the order drawn.
QStringList textsAt(const ChartCanvas& canvas, double x) {
    QStringList texts;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Text && call.a == x) texts << call.text;
    return texts;
}

std::vector<DrawCall> callsOf(const ChartCanvas& canvas, DrawCall::Kind kind) {
    std::vector<DrawCall> calls;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == kind) calls.push_back(call);
    return calls;
}

ChartCanvas reportChart(const Session& s, const char* name) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, QString::fromUtf8(name), canvas)) << name;
    return canvas;
}

TEST(ChartFrames, APlateLiftedAboveItsStartGetsSettlementStepsAboveZero) {
    // Loaded to 7.41 mm and unloaded to -5.19 mm: the automatic 1.8 mm steps reach 9 mm but
    // nothing above 0; steps of 3 mm from -6 to 9 mm hold the whole curve.
    const auto s = openTest(Fixtures + "plate-rebound.vrt");
    ASSERT_TRUE(s);
    const ChartCanvas canvas = reportChart(*s, "qs");
    EXPECT_EQ(textsAt(canvas, -60),
              (QStringList{"9.00", "6.00", "3.00", "0.00", "-3.00", "-6.00"}));
    const std::vector<DrawCall> points = callsOf(canvas, DrawCall::Kind::Circle);
    ASSERT_EQ(points.size(), 12u);
    for (const DrawCall& point : points) EXPECT_TRUE(point.b >= 80 && point.b <= 1080) << point.b;
    // The curve starts at the 0 of the settlement axis, two steps below the load axis.
    EXPECT_EQ(callsOf(canvas, DrawCall::Kind::Line).back().b, 1080 - 400);
    EXPECT_NEAR(points.back().b, 1080 - 0.81 * 200 / 3, 1e-3);
}

TEST(ChartFrames, AnAnchorBackPastItsStartGetsDisplacementStepsLeftOfZero) {
    // The third cycle returns to -2.94 mm: steps of 2.4 mm from -4.8 to 7.2 mm.
    const auto s = openTest(Fixtures + "anchor-cycles.vrt");
    ASSERT_TRUE(s);
    const ChartCanvas canvas = reportChart(*s, "anchor-ps");
    QStringList labels;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Text && call.b == -20) labels << call.text;
    EXPECT_EQ(labels, (QStringList{"-4.80", "-2.40", "0", "2.40", "4.80", "7.20"}));
    for (const DrawCall& point : callsOf(canvas, DrawCall::Kind::Circle))
        EXPECT_TRUE(point.a >= 50 && point.a <= 1050) << point.a;
}

// Lines of the elastic and plastic chart start at a point drawn (a marker's centre or the start
// on the load axis) and stay on the axes.
void expectLinesBetweenDrawnPoints(const ChartCanvas& canvas, const std::vector<QPointF>& drawn) {
    bool curves = false;
    for (const DrawCall& call : canvas.calls()) {
        // The curves follow the load labels at the right margin.
        if (call.kind == DrawCall::Kind::Text) curves = call.a == 1035;
        if (!curves || call.kind != DrawCall::Kind::Line) continue;
        EXPECT_TRUE(call.a >= 0 && call.a <= 1000 && call.c >= 0 && call.c <= 1000)
            << call.a << " to " << call.c;
        const bool fromDrawn = std::any_of(drawn.begin(), drawn.end(), [&](const QPointF& p) {
            return std::abs(p.x() - call.a) < 1e-6 && std::abs(p.y() - call.b) < 1e-6;
        });
        EXPECT_TRUE(fromDrawn) << "a line from " << call.a << ", " << call.b;
    }
}

TEST(ChartFrames, ElasticAndPlasticPartsStayOnTheirSidesAndOnTheAxes) {
    // One pair: the cycle back to -2.94 mm stays out of both curves, and the next cycle's lines
    // start at the cycle before it.
    auto s = openTest(Fixtures + "anchor-cycles.vrt");
    ASSERT_TRUE(s);
    ChartCanvas canvas = reportChart(*s, "elastic-plastic");
    std::vector<QPointF> drawn{{500, 1000.0 * 50 / 300}};
    for (const DrawCall& point : callsOf(canvas, DrawCall::Kind::Circle))
        drawn.emplace_back(point.a, point.b);
    EXPECT_EQ(drawn.size(), 1u + 2 * 5); // the base twice, four cycles a side
    expectLinesBetweenDrawnPoints(canvas, drawn);

    // Three gauges: each gauge's parts of that cycle are drawn, its elastic part of 8.8 mm and its
    // negative plastic part of -2.94 mm across the load axis, the step growing from 1.2 mm (five
    // steps of 6 mm) to 3 mm so that five steps on each side hold them.
    QTemporaryDir dir;
    s = openTest(withCode(Fixtures + "anchor-cycles.vrt", 124, dir));
    ASSERT_TRUE(s);
    canvas = reportChart(*s, "elastic-plastic-3");
    QStringList labels;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Text && call.b == -20) labels << call.text;
    EXPECT_EQ(labels, (QStringList{"0", "15.00", "9.00", "3.00", "3.00", "9.00", "15.00"}));
    std::vector<QPointF> marks{{500, 1000.0 * 50 / 300}};
    for (const DrawCall& point : callsOf(canvas, DrawCall::Kind::Circle))
        marks.emplace_back(point.a, point.b);
    // The triangles of the second and third gauges stand on their points: each one's first line
    // is its base, centred on the point's x.
    const std::vector<DrawCall> lines = callsOf(canvas, DrawCall::Kind::Line);
    for (std::size_t i = 0; i + 3 < lines.size(); ++i)
        if (lines[i].b == lines[i].d && std::abs(lines[i].c - lines[i].a - 9) < 1e-9 &&
            lines[i + 1].a == lines[i].a)
            marks.emplace_back((lines[i].a + lines[i].c) / 2, (lines[i].b + lines[i + 1].d) / 2);
    for (const QPointF& mark : marks) EXPECT_TRUE(mark.x() >= 0 && mark.x() <= 1000) << mark.x();
}

} // namespace
