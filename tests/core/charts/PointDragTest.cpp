// Dragging a curve point: which rows move, by how much, and what the release leaves.
#include "core/charts/PointDrag.h"
#include "core/charts/CurveViews.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "support/ReadingsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace vrt;

namespace {

std::optional<PlotMapping> dragMappingOf(Session& s, int curve) {
    ChartContext context;
    ChartCanvas canvas;
    showCurve(s, curve, context, canvas);
    return canvas.displayList().mapping();
}

// Hovers the Q-s point of `level` and starts dragging it.
DragState grabLevel(Session& s, const std::optional<PlotMapping>& mapping, int level) {
    const LevelSummaryRow& row = s.derived.LevelSummary.at(std::size_t(level));
    HoverState hover;
    const QPointF at = mapping->place(row.Load, row.CumulativeSettlement);
    chartPointerMove(s, mapping, at.x(), at.y(), hover);
    DragState drag;
    EXPECT_TRUE(startPointDrag(s, mapping, hover, drag));
    return drag;
}

float gauge(const Session& s, int row, int g) {
    return s.test.RecordTable[row].Values[std::size_t(Value::Gauge1 + g)];
}

TEST(PointDrag, QsDragMovesTheLevelAndItsReadings) {
    auto s = readingsTest(3);
    const auto before = s->test.RecordTable;
    const float settled = float(s->derived.LevelSummary[1].CumulativeSettlement);
    const auto mapping = dragMappingOf(*s, QsCurve);
    DragState drag = grabLevel(*s, mapping, 1);
    EXPECT_EQ(drag.level, 1);
    const double target = settled + 0.5;
    dragPointTo(*s, *mapping, 500, mapping->y.toUnits(target), drag);
    EXPECT_TRUE(drag.moved);
    EXPECT_NEAR(s->derived.LevelSummary[1].CumulativeSettlement, target, 1e-4);
    // Level 1 is rows 5 to 9: its start row keeps its readings, the four readings move.
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(gauge(*s, 5, g), before[5].Values[std::size_t(Value::Gauge1 + g)]);
        for (int r = 6; r <= 9; ++r)
            EXPECT_NEAR(gauge(*s, r, g), before[r].Values[std::size_t(Value::Gauge1 + g)] + 0.5,
                        1e-4);
        for (int r : {1, 4, 11, 14})
            EXPECT_EQ(gauge(*s, r, g), before[r].Values[std::size_t(Value::Gauge1 + g)]);
    }
    // Further moves put the point where the pointer is, not further along.
    dragPointTo(*s, *mapping, 500, mapping->y.toUnits(target + 0.25), drag);
    dragPointTo(*s, *mapping, 500, mapping->y.toUnits(target - 0.1), drag);
    EXPECT_NEAR(s->derived.LevelSummary[1].CumulativeSettlement, target - 0.1, 1e-4);
}

TEST(PointDrag, EveryEnabledGaugeMoves) {
    auto s = readingsTest(2);
    s->test.ChannelEnabled[4] = 1; // gauge 5# reads 0 everywhere, and is averaged in
    for (int r = 0; r < s->test.ReadingCount; ++r)
        s->test.RecordTable[r].Values[std::size_t(Value::Gauge1 + 4)] = gauge(*s, r, 0);
    recompute(*s);
    const auto mapping = dragMappingOf(*s, QsCurve);
    DragState drag = grabLevel(*s, mapping, 1);
    const double target = s->derived.LevelSummary[1].CumulativeSettlement + 1.0;
    dragPointTo(*s, *mapping, 500, mapping->y.toUnits(target), drag);
    // With gauge 5# left behind the level would move by four fifths of the drag only.
    EXPECT_NEAR(s->derived.LevelSummary[1].CumulativeSettlement, target, 1e-4);
    EXPECT_EQ(gauge(*s, 6, 4), gauge(*s, 6, 0));
}

TEST(PointDrag, SlgtDragMovesOneReading) {
    auto s = readingsTest(3);
    const auto before = s->test.RecordTable;
    const auto mapping = dragMappingOf(*s, SlgtCurve);
    const std::vector<ReadingPoint>& points = s->derived.ReadingPoints;
    std::size_t index = 0;
    while (points[index].Level != 1) ++index;
    index += 2; // the third reading point of level 1, 30 minutes into it
    const ReadingPoint p = points[index];
    HoverState hover;
    chartPointerMove(*s, mapping, mapping->x.toUnits(p.ElapsedMinutes),
                     mapping->y.toUnits(p.Displacement), hover);
    DragState drag;
    ASSERT_TRUE(startPointDrag(*s, mapping, hover, drag));
    dragPointTo(*s, *mapping, 500, mapping->y.toUnits(p.Displacement + 0.3), drag);
    // Its load-settlement row is the level's fourth (from the reading at 0 minutes), its
    // reading the fourth after the level's start row 5.
    std::vector<int> changedReadings, changedLsRows;
    for (int r = 0; r < s->test.ReadingCount; ++r) {
        if (gauge(*s, r, 0) != before[r].Values[Value::Gauge1]) changedReadings.push_back(r);
        if (s->test.RecordTable[r].Values[Value::LsDisplacement] !=
            before[r].Values[Value::LsDisplacement])
            changedLsRows.push_back(r);
    }
    EXPECT_EQ(changedReadings, std::vector<int>{9});
    EXPECT_EQ(changedLsRows, std::vector<int>{7});
    EXPECT_NEAR(gauge(*s, 9, 3), before[9].Values[Value::Gauge1 + 3] + 0.3, 1e-4);
    EXPECT_NEAR(s->derived.ReadingPoints[index].Displacement, p.Displacement + 0.3, 1e-4);
}

TEST(PointDrag, BeyondTheBoxTheEdgeCounts) {
    auto s = readingsTest(2);
    const auto mapping = dragMappingOf(*s, QsCurve);
    DragState drag = grabLevel(*s, mapping, 1);
    dragPointTo(*s, *mapping, 500, -500, drag); // far below the box: its bottom edge
    EXPECT_NEAR(s->derived.LevelSummary[1].CumulativeSettlement, mapping->y.toValue(0), 1e-3);
}

TEST(PointDrag, ReleaseIsOneStepOnlyAfterAChange) {
    auto s = readingsTest(2);
    const auto mapping = dragMappingOf(*s, QsCurve);
    DragState drag = grabLevel(*s, mapping, 1);
    const auto before = s->test.RecordTable;
    // Press and release, and a move to where the point already is: nothing changes.
    dragPointTo(*s, *mapping, 500,
                mapping->y.toUnits(s->derived.LevelSummary[1].CumulativeSettlement), drag);
    CommandResult out = endPointDrag(*s, drag);
    EXPECT_FALSE(out.changed());
    EXPECT_EQ(out.undo, UndoStep::None);
    EXPECT_FALSE(s->DataModified);
    EXPECT_TRUE(s->test.RecordTable == before);
    EXPECT_FALSE(drag.active);

    drag = grabLevel(*s, mapping, 1);
    dragPointTo(*s, *mapping, 500, 500, drag);
    out = endPointDrag(*s, drag);
    EXPECT_EQ(out.change, Change::Test);
    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_TRUE(out.refresh.testFlag(Refresh::Table));
    EXPECT_TRUE(s->DataModified);
}

TEST(PointDrag, NotOfferedWithoutAHoverOrForSelfBalancedTests) {
    auto s = readingsTest(2);
    const auto mapping = dragMappingOf(*s, QsCurve);
    HoverState hover; // nothing hovered
    DragState drag;
    EXPECT_FALSE(startPointDrag(*s, mapping, hover, drag));
    hover.PointHovered = true;
    hover.DragLevelSaved = 1;
    EXPECT_TRUE(startPointDrag(*s, mapping, hover, drag));
    s->test.DataKind = DataKindCode::SelfBalanced;
    EXPECT_FALSE(startPointDrag(*s, mapping, hover, drag));
    EXPECT_FALSE(drag.active);
    s->test.DataKind = DataKindCode::Ordinary;
    s->CurrentFilePath.clear();
    EXPECT_FALSE(startPointDrag(*s, mapping, hover, drag));
}

// The test of readingsTest under another standard, recomputed as after an open.
std::unique_ptr<Session> anchorReadings(int code) {
    auto s = readingsTest(3);
    s->test.StandardCode = code;
    s->test.TestTypeCode = TestType::AnchorMultiCycle;
    recompute(*s);
    return s;
}

TEST(PointDrag, AnchorLevelsMoveAcrossTheLoadDisplacementChart) {
    auto s = anchorReadings(20);
    const auto before = s->test.RecordTable;
    const auto mapping = dragMappingOf(*s, QsCurve);
    ASSERT_TRUE(mapping);
    const LevelSummaryRow level = s->derived.LevelSummary[1];
    DragState drag = grabLevel(*s, mapping, 1);
    const QPointF at = mapping->place(level.Load, level.CumulativeSettlement);
    // Up and down the chart is along the load: the displacement stays.
    dragPointTo(*s, *mapping, at.x(), at.y() + 150, drag);
    EXPECT_FALSE(drag.moved);
    EXPECT_TRUE(s->test.RecordTable == before);
    // Across it the level follows the pointer, its readings with it.
    const double target = level.CumulativeSettlement + 0.5;
    dragPointTo(*s, *mapping, mapping->place(level.Load, target).x(), at.y() - 150, drag);
    EXPECT_TRUE(drag.moved);
    EXPECT_NEAR(s->derived.LevelSummary[1].CumulativeSettlement, target, 1e-4);
    for (int r = 6; r <= 9; ++r)
        EXPECT_NEAR(gauge(*s, r, 0), before[r].Values[Value::Gauge1] + 0.5, 1e-4);
    // Beyond the right of the box its edge counts.
    dragPointTo(*s, *mapping, 5000, at.y(), drag);
    EXPECT_NEAR(s->derived.LevelSummary[1].CumulativeSettlement,
                mapping->displacementAxis().toValue(mapping->box.right()), 1e-3);
}

TEST(PointDrag, ReadingsMoveAcrossTheCreepChartWithTimeUp) {
    auto s = anchorReadings(289);
    const auto before = s->test.RecordTable;
    const auto mapping = dragMappingOf(*s, SlgtCurve);
    ASSERT_TRUE(mapping);
    const std::vector<ReadingPoint>& points = s->derived.ReadingPoints;
    std::size_t index = 0;
    while (index < points.size() && points[index].Level != 1) ++index;
    ++index; // the second reading of level 1
    ASSERT_LT(index, points.size());
    const ReadingPoint p = points[index];
    const QPointF at = mapping->place(p.ElapsedMinutes, p.Displacement);
    HoverState hover;
    chartPointerMove(*s, mapping, at.x(), at.y(), hover);
    DragState drag;
    ASSERT_TRUE(startPointDrag(*s, mapping, hover, drag));
    dragPointTo(*s, *mapping, mapping->place(p.ElapsedMinutes, p.Displacement + 0.3).x(), at.y(),
                drag);
    EXPECT_NEAR(s->derived.ReadingPoints[index].Displacement, p.Displacement + 0.3, 1e-4);
    int changedReadings = 0;
    for (int r = 0; r < s->test.ReadingCount; ++r)
        changedReadings += gauge(*s, r, 0) != before[r].Values[Value::Gauge1];
    EXPECT_EQ(changedReadings, 1);
}

TEST(PointDrag, WithoutReadingsTheLoadSettlementRowsMove) {
    auto s = readingsTest(2);
    // The load-settlement rows stay as the level walk left them; the readings are dropped.
    s->test.RecordTable[0].Time.setAscii("11111");
    s->test.ReadingCount = 0;
    recompute(*s);
    const auto mapping = dragMappingOf(*s, QsCurve);
    DragState drag = grabLevel(*s, mapping, 1);
    const double target = s->derived.LevelSummary[1].CumulativeSettlement + 0.5;
    dragPointTo(*s, *mapping, 500, mapping->y.toUnits(target), drag);
    EXPECT_NEAR(s->derived.LevelSummary[1].CumulativeSettlement, target, 1e-4);
}

// A value of the level that is no reading (none kept, or past any a gauge gives) stays as the file
// holds it: the drag moves the values it can, and writes no 0 in place of one it cannot.
TEST(PointDrag, ValuesThatAreNoReadingStayAsTheyAre) {
    auto s = readingsTest(3);
    s->test.RecordTable[0].Time.setAscii("11111");
    s->test.ReadingCount = 0;
    recompute(*s);
    const auto mapping = dragMappingOf(*s, QsCurve);
    DragState drag = grabLevel(*s, mapping, 1);
    // Level 1's rows: those of the load after the first.
    std::vector<int> level;
    const auto lsLoad = [&s](int r) { return s->test.RecordTable[r].Values[Value::LsLoad]; };
    int r = 0;
    while (r < s->test.LsRowCount && lsLoad(r) == lsLoad(0)) ++r;
    for (const float load = lsLoad(r); r < s->test.LsRowCount && lsLoad(r) == load; ++r)
        level.push_back(r);
    ASSERT_GE(level.size(), 3u);
    const float kept[] = {std::numeric_limits<float>::quiet_NaN(), 1e30f};
    for (int k = 0; k < 2; ++k)
        s->test.RecordTable[level[std::size_t(k)]].Values[Value::LsDisplacement] = kept[k];
    const double target = s->derived.LevelSummary[1].CumulativeSettlement + 0.5;
    dragPointTo(*s, *mapping, 500, mapping->y.toUnits(target), drag);
    EXPECT_TRUE(drag.moved);
    EXPECT_TRUE(std::isnan(s->test.RecordTable[level[0]].Values[Value::LsDisplacement]));
    EXPECT_EQ(s->test.RecordTable[level[1]].Values[Value::LsDisplacement], 1e30f);
}

} // namespace

// A level whose last reading has no gauge reading: its Q-s point is that of its reading before,
// and dragging it moves that point where the pointer is; the reading without one keeps its
// values as stored (a shift by what is no number would have made every value of the level none,
// or 0).
TEST(PointDrag, AReadingWithoutAGaugeReadingStaysAsItIs) {
    auto s = readingsTest(3);
    for (int g = 0; g < 4; ++g)
        s->test.RecordTable[9].Values[std::size_t(Value::Gauge1 + g)] =
            std::numeric_limits<float>::quiet_NaN();
    recompute(*s);
    const auto before = s->test.RecordTable;
    const auto mapping = dragMappingOf(*s, QsCurve);
    DragState drag = grabLevel(*s, mapping, 1);
    const double target = s->derived.LevelSummary[1].CumulativeSettlement + 0.5;
    dragPointTo(*s, *mapping, 500, mapping->y.toUnits(target), drag);
    EXPECT_TRUE(drag.moved);
    EXPECT_NEAR(s->derived.LevelSummary[1].CumulativeSettlement, target, 1e-4);
    for (int g = 0; g < 4; ++g) {
        EXPECT_TRUE(std::isnan(gauge(*s, 9, g))) << g;
        for (int r = 6; r <= 8; ++r)
            EXPECT_NEAR(gauge(*s, r, g), before[r].Values[std::size_t(Value::Gauge1 + g)] + 0.5,
                        1e-4);
    }
}
