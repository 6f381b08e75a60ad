// A self-balanced level without a value (no load, no reading, no number read) on every output
// of the test: the level table, the Q-s chart, the conversion table, the screen's and the
// report's converted curves, the converted-data page and the summary's maxima line; and the
// equivalent load of levels whose load does not reach the weight of the pile above the box.
// Each case is a file of its own, written record by record from a converted test.
#include "core/families/selfbalanced/SelfBalancedCharts.h"
#include "core/families/selfbalanced/SelfBalancedConversion.h"
#include "core/families/selfbalanced/SelfBalancedReportTables.h"
#include "core/families/selfbalanced/SelfBalancedSummaryPrint.h"
#include "core/families/selfbalanced/SelfBalancedTables.h"
#include "core/model/RecordRow.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/platform/GridModel.h"
#include "core/platform/ReportDocument.h"
#include "core/reportcharts/ReportCharts.h"
#include "core/tables/TableContext.h"
#include "support/DataFileBytes.h"
#include "support/GridTexts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace vrt::selfbalancedwithoutvaluetests {
namespace {

using namespace vrt::testsupport;

constexpr float NoNumber = std::numeric_limits<float>::quiet_NaN();

// The records of the converted test (code 80; levels of 800, 1600, 2400, 3200, 1600 and 0 kN
// starting at records 0, 4, 8, 13, 18 and 21; L 20 m, Ep 3E+07, Ap 0.785, W 350 kN, γ 0.8).
std::vector<RecordRow> convertedRecords() {
    const QByteArray bytes =
        dataFileBytes(QStringLiteral(VRT_FIXTURES "/files/selfbalanced-converted.zph"));
    std::vector<RecordRow> rows;
    for (qsizetype at = 0; at + RecordRow::DiskSize <= bytes.size(); at += RecordRow::DiskSize)
        rows.push_back(RecordRow::unpack(bytes.constData() + at));
    EXPECT_EQ(rows.size(), 74u);
    return rows;
}

// A reading put in before record `at`: the readings from there on (end marks included) move
// down a record, the header items stay in their records.
void insertReading(std::vector<RecordRow>& rows, std::size_t at, const RecordRow& reading) {
    const auto moveReading = [](RecordRow& to, const RecordRow& from) {
        to.Time = from.Time;
        to.Values = from.Values;
        to.LsTime = from.LsTime;
        to.RawTime = from.RawTime;
        to.Raw = from.Raw;
        to.Status = from.Status;
    };
    for (std::size_t r = rows.size() - 1; r > at; --r) moveReading(rows[r], rows[r - 1]);
    moveReading(rows[at], reading);
}

RecordRow reading(const char* time, float load, float gauge) {
    RecordRow row;
    row.Time.setAscii(time);
    row.RawTime.setAscii(time);
    row.Values[Value::Load] = row.Raw[0] = load;
    for (int k = 0; k < 5; ++k)
        row.Values[std::size_t(Value::Gauge1 + k)] = row.Raw[std::size_t(2 + k)] = gauge;
    return row;
}

struct Opened {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

// The records written to a file of their own and opened as the engineer opens it.
std::unique_ptr<Opened> openRecords(const std::vector<RecordRow>& rows) {
    auto opened = std::make_unique<Opened>();
    QByteArray bytes(qsizetype(rows.size()) * RecordRow::DiskSize, '\0');
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r].pack(bytes.data() + qsizetype(r) * RecordRow::DiskSize);
    ReadOutcome read = openDataFileByName(
        writeDataFileBytes(opened->dir.filePath(QStringLiteral("Z1.zph")), bytes));
    EXPECT_EQ(read.outcome, OpenOutcome::Opened);
    opened->session = std::move(read.session);
    return opened;
}

std::unique_ptr<Opened> openChanged(const std::function<void(std::vector<RecordRow>&)>& change) {
    std::vector<RecordRow> rows = convertedRecords();
    change(rows);
    return openRecords(rows);
}

std::vector<QPointF> circles(const ChartCanvas& canvas) {
    std::vector<QPointF> points;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Circle) points.emplace_back(call.a, call.b);
    return points;
}

ChartCanvas screenConverted(const Session& s) {
    ChartCanvas canvas;
    drawSelfBalancedConvertedChart(s, ChartPlace::Screen, canvas);
    return canvas;
}

ChartCanvas reportConverted(const Session& s) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, QStringLiteral("qs-converted"), canvas));
    return canvas;
}

// The screen's compression curve as (load, displacement) pairs, read back through its steps.
std::vector<QPointF> screenValues(const Session& s) {
    const ConvertedCurveSteps steps = convertedCurveSteps(convertSelfBalanced(s.test, s.derived));
    std::vector<QPointF> values;
    for (const QPointF& p : circles(screenConverted(s)))
        values.emplace_back(p.x() * double(steps.load) / 200,
                            (1000 - p.y()) * double(steps.displacement) / 200);
    return values;
}

// The conversion table's rows: number, equivalent load, Q, Q, (Q − W)/γ, S1, S2, total.
std::vector<QStringList> conversionRows(const Session& s) {
    GridModel grid;
    buildSelfBalancedConversionTable(s, TableContext{}, grid);
    std::vector<QStringList> rows = gridTexts(grid);
    rows.erase(rows.begin(), rows.begin() + std::min<std::size_t>(2, rows.size())); // headings
    return rows;
}

QString maximaLineOf(const Session& s) {
    ReportDocument doc;
    printSelfBalancedSummaryTable(doc, s, QStringLiteral("/nonexistent"));
    for (const QString& call : doc.calls())
        if (call.startsWith(QStringLiteral("paragraph \"最大加载量")))
            return call.mid(11, call.size() - 12);
    return {};
}

void expectNear(const std::vector<QPointF>& got, const std::vector<QPointF>& want, double within) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k].x(), want[k].x(), within) << k;
        EXPECT_NEAR(got[k].y(), want[k].y(), within) << k;
    }
}

} // namespace

// Level 3 read no downward gauge and level 4 no load: both are left out of the converted curve on
// the screen and in the report alike, never drawn at a displacement or a load of 0.
TEST(SelfBalancedLevelWithoutValue, TheConvertedCurvesLeaveItOutAlike) {
    const auto opened = openChanged([](std::vector<RecordRow>& rows) {
        for (std::size_t r = 9; r <= 12; ++r)
            rows[r].Values[Value::Gauge1] = rows[r].Values[Value::Gauge1 + 1] = NoNumber;
        for (std::size_t r = 13; r <= 17; ++r) rows[r].Values[Value::Load] = NoNumber;
    });
    const Session& s = *opened->session;
    const std::vector<QStringList> table = conversionRows(s);
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[2][7], QString()) << "level 3 has no total";
    EXPECT_EQ(table[3][1], QString()) << "level 4 has no equivalent load";

    // The levels with both values: 1, 2, 5 and 6 (the last at 0 kN, 2.45 mm).
    const std::vector<QPointF> want{{1362, 1.50}, {3162, 3.38}, {3162, 5.37}, {0, 2.45}};
    expectNear(screenValues(s), want, 0.01);
    EXPECT_EQ(circles(reportConverted(s)).size(), want.size());

    Session uplift = s.duplicate();
    uplift.test.SelfBalancedUplift = true;
    EXPECT_EQ(circles(screenConverted(uplift)).size(), 5u) << "the uplift curve lacks level 4";
}

// A level of its start record alone has no settlement in any series: "--" in the level table,
// no Q-s point and no converted displacement, as a level whose gauges read no number.
TEST(SelfBalancedLevelWithoutValue, ALevelStartWithoutReadingsHasNoSettlement) {
    const auto opened = openChanged([](std::vector<RecordRow>& rows) {
        insertReading(rows, 13, reading("--:--", 2800, 2.7f));
    });
    const Session& s = *opened->session;
    ASSERT_EQ(s.derived.LevelSummary.size(), 7u);
    for (const auto* series :
         {&s.derived.LevelSummary, &s.derived.UpwardLevelSummary, &s.derived.PileTopLevelSummary})
        EXPECT_TRUE(std::isnan((*series)[3].CumulativeSettlement));

    GridModel levels;
    buildSelfBalancedSummaryTable(s, TableContext{}, levels);
    bool shown = false;
    for (int r = 0; r < levels.rows(); ++r) {
        if (levels.text(r, 1) != QStringLiteral("2800")) continue;
        shown = true;
        for (int c = 4; c < levels.cols(); ++c)
            EXPECT_EQ(levels.text(r, c), QStringLiteral("--")) << c;
    }
    EXPECT_TRUE(shown);

    // The Q-s chart has the other six levels of each series, none at the level before's place.
    ChartCanvas qs;
    drawSelfBalancedQsChart(s, ChartPlace::Screen, qs);
    EXPECT_EQ(circles(qs).size(), 12u);

    const std::vector<QStringList> table = conversionRows(s);
    ASSERT_EQ(table.size(), 7u);
    EXPECT_EQ(table[3][5], QString());
    EXPECT_EQ(table[3][7], QString());
    EXPECT_EQ(circles(screenConverted(s)).size(), 6u);
    EXPECT_EQ(circles(reportConverted(s)).size(), 6u);
}

// A level of 0 kN carries no load of the upper pile wherever it stands, and a level below the
// weight of the pile above the box carries none either: its equivalent load is its own load.
TEST(SelfBalancedLevelWithoutValue, ALoadBelowTheWeightAddsNoUpperPileLoad) {
    const auto opened = openChanged([](std::vector<RecordRow>& rows) {
        // A first level at 0 kN, and an unloading level of 100 kN before the last.
        insertReading(rows, 21, reading("--:--", 100, 2.6f));
        insertReading(rows, 22, reading("14:22", 100, 2.62f));
        insertReading(rows, 0, reading("--:--", 0, 0));
        insertReading(rows, 1, reading("08:20", 0, 0.01f));
    });
    const Session& s = *opened->session;
    const std::vector<QStringList> table = conversionRows(s);
    ASSERT_EQ(table.size(), 8u);
    struct Case {
        std::size_t level;
        const char *load, *reduced, *compression;
    };
    const Case cases[] = {{0, "0", "0", "0.00"},
                          {1, "1362", "562", "0.92"},
                          {6, "100", "0", "0.08"},
                          {7, "0", "0", "0.00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(table[c.level][1], QString::fromLatin1(c.load)) << c.level;
        EXPECT_EQ(table[c.level][4], QString::fromLatin1(c.reduced)) << c.level;
        EXPECT_EQ(table[c.level][6], QString::fromLatin1(c.compression)) << c.level;
    }
    // The converted-data page prints the same loads.
    const SelfBalancedConvertedRows printed = selfBalancedConvertedRows(s);
    ASSERT_EQ(printed.rows.size(), 8u);
    for (const Case& c : cases)
        EXPECT_EQ(printed.rows[c.level][1], QString::fromLatin1(c.load)) << c.level;
}

// The top level without a load: the maximum load is not known, and the line does not put the
// next lower load beside the top level's displacement.
TEST(SelfBalancedLevelWithoutValue, TheMaximaLineStatesNoMaximumLoadItDoesNotKnow) {
    const auto opened = openChanged([](std::vector<RecordRow>& rows) {
        for (std::size_t r = 13; r <= 17; ++r) rows[r].Values[Value::Load] = NoNumber;
    });
    EXPECT_EQ(
        maximaLineOf(*opened->session),
        QStringLiteral(
            "最大加载量: -- kN   最大位移量: 3.83 mm  最大回弹量: 1.38 mm   回弹率: 36.03%  "));
    // With every load known the line states the maximum.
    const auto whole = openChanged([](std::vector<RecordRow>&) {});
    EXPECT_TRUE(maximaLineOf(*whole->session).startsWith(QStringLiteral("最大加载量: 3200 kN")));

    // A top level of its start record alone was never measured: its load was the largest, but
    // the displacement it reached is not known, so no maximum displacement, rebound or ratio
    // stands beside it (the level before's 3.83 mm is no displacement of 4000 kN).
    const auto unread = openChanged([](std::vector<RecordRow>& rows) {
        insertReading(rows, 18, reading("--:--", 4000, 2.7f));
    });
    EXPECT_EQ(maximaLineOf(*unread->session),
              QStringLiteral(
                  "最大加载量: 4000 kN   最大位移量: -- mm  最大回弹量: -- mm   回弹率: --  "));
}

// A test without readings has no converted point; its frame is labelled as the report's is, in
// steps of 200 kN, not with the repeated whole numbers of a step of 0.2 kN.
TEST(SelfBalancedLevelWithoutValue, ACurveWithoutPointsIsLabelledInWholeSteps) {
    const auto opened = openChanged(
        [](std::vector<RecordRow>& rows) { insertReading(rows, 0, reading("11111", 0, 0)); });
    const Session& s = *opened->session;
    ASSERT_EQ(s.test.ReadingCount, 0);
    const ChartCanvas canvas = screenConverted(s);
    QStringList labels;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Text && std::abs(call.b - 1042) < 0.01)
            labels << call.text;
    EXPECT_EQ(labels, (QStringList{"0", "200", "400", "600", "800", "1000"}));
    EXPECT_TRUE(circles(canvas).empty());

    Session uplift = s.duplicate();
    uplift.test.SelfBalancedUplift = true;
    const ChartCanvas upward = screenConverted(uplift);
    QStringList upwardLabels;
    for (const DrawCall& call : upward.calls())
        if (call.kind == DrawCall::Kind::Text && std::abs(call.b + 14) < 0.01)
            upwardLabels << call.text;
    EXPECT_EQ(upwardLabels, labels);
    EXPECT_TRUE(circles(upward).empty()) << "no point at the origin";
}

} // namespace vrt::selfbalancedwithoutvaluetests
