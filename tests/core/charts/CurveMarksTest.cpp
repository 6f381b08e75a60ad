// Marks on the Q-s curve: locating a load or a displacement given alone on the level curve (the
// origin line, rising crossings only, the last level winning, values never reached), the mark
// command's question, and the dialog storing its boxes into header rows 50 to 61 C.
#include "core/charts/CurveMarks.h"
#include "core/charts/ChartPointer.h"
#include "core/charts/CurveViews.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <gtest/gtest.h>

#include <array>

using namespace vrt;

namespace {

std::vector<LevelSummaryRow> markLevels(std::initializer_list<std::pair<double, double>> points) {
    std::vector<LevelSummaryRow> rows;
    for (const auto& [load, settlement] : points) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = settlement;
        rows.push_back(row);
    }
    return rows;
}

TEST(CurveMarks, ALoadIsLocatedOnRisingPartsOfTheLevelCurve) {
    // Loading to 400 kN, unloading back to 0 with the settlement falling, then the last level.
    const auto levels = markLevels({{100, 1}, {200, 3}, {300, 6}, {400, 10}, {200, 8}, {0, 6}});
    struct Case {
        float displacement;
        std::optional<float> load;
    } cases[] = {
        {0.5f, 50.0f},        // the line from the origin to the first level
        {2.0f, 150.0f},       // between levels 0 and 1
        {3.0f, 200.0f},       // exactly a level's settlement
        {9.0f, 375.0f},       // the rising segment, not the unloading one below it
        {12.0f, std::nullopt} // never reached
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadAtDisplacement(levels, c.displacement), c.load) << c.displacement;
    // The last level wins over an earlier level of the same settlement.
    EXPECT_EQ(loadAtDisplacement(markLevels({{100, 2}, {200, 6}, {300, 8}, {150, 6}}), 6.0f),
              150.0f);
    EXPECT_EQ(displacementAtLoad(levels, 250.0f), 4.5f);
    EXPECT_EQ(displacementAtLoad(levels, 500.0f), std::nullopt);
}

TEST(CurveMarks, ASingleLevelIsReachedFromTheOrigin) {
    const auto single = markLevels({{500, 4}});
    EXPECT_EQ(loadAtDisplacement(single, 2.0f), 250.0f);
    EXPECT_EQ(loadAtDisplacement(single, 4.0f), 500.0f);
    EXPECT_EQ(loadAtDisplacement(single, 5.0f), std::nullopt);
    EXPECT_EQ(displacementAtLoad(single, 100.0f), 0.8f);
    EXPECT_EQ(loadAtDisplacement({}, 1.0f), std::nullopt);
}

// Marks placed by the actual load read the readings' averages: a gauge reading the average
// cannot hold stays out of the reading's average instead of counting as 0.
TEST(CurveMarks, TheActualLoadReadsAveragesWithoutReadingsTheyCannotHold) {
    Session s;
    s.test.StandardCode = 5;
    s.test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    const struct {
        const char* time;
        float load;
        std::array<float, 4> gauges;
    } rows[] = {{"08:00", 100, {1, 1, 1, 1}}, {"08:15", 200, {3, 1000011, 3, 3}}};
    int r = 0;
    for (const auto& row : rows) {
        RecordRow& out = s.test.RecordTable[r++];
        out.Time.setAscii(row.time);
        out.Values[Value::Load] = row.load;
        for (int g = 0; g < 4; ++g) out.Values[Value::Gauge1 + g] = row.gauges[g];
    }
    s.test.ReadingCount = r;
    EXPECT_EQ(loadAtDisplacementActual(s, 3.0f), 200.0f);
    EXPECT_EQ(loadAtDisplacementActual(s, 2.0f), 150.0f);
}

Session markSession() {
    Session s;
    validateSettings(s.options.SettingsTable);
    s.CurrentFilePath = QStringLiteral("/data/P1.vrt");
    s.view.CurveView = QsCurve;
    s.test.StandardCode = 5;
    s.derived.LevelSummary = markLevels({{100, 1}, {200, 3}, {300, 6}});
    s.derived.MaxLoad = 300;
    return s;
}

TEST(CurveMarks, TheCommandProposesThePointOfTheCurveLastUnderThePointer) {
    Session s = markSession();
    HoverState hover;
    ScriptedAsker none;
    EXPECT_EQ(startMarkCommand(s, hover, none), MarkCommandStart::Dialog);
    // The pointer resting on the plot away from the curve proposes nothing.
    hover.HoverLoad = 150;
    hover.HoverSettlement = 2;
    EXPECT_EQ(startMarkCommand(s, hover, none), MarkCommandStart::Dialog);
    EXPECT_EQ(markProposal(s, hover), std::nullopt);
    // A level was under it: its point, wherever the pointer went afterwards.
    hover.DragLevelSaved = 1;
    hover.HoverLoad = 0;
    hover.HoverSettlement = 0;
    EXPECT_EQ(markProposal(s, hover), std::make_pair(200.0f, 3.0f));
    ScriptedAsker yes;
    yes.expect(QStringLiteral("在当前位置标记？"), Answer::Yes);
    EXPECT_EQ(startMarkCommand(s, hover, yes), MarkCommandStart::DialogWithProposal);
    ScriptedAsker cancel;
    cancel.expect(QStringLiteral("在当前位置标记？"), Answer::Cancel);
    EXPECT_EQ(startMarkCommand(s, hover, cancel), MarkCommandStart::Nothing);
    // A level the test no longer has proposes nothing.
    hover.DragLevelSaved = 3;
    EXPECT_EQ(markProposal(s, hover), std::nullopt);
    hover.DragLevelSaved = 1;
    s.view.CurveView = SlgtCurve;
    EXPECT_EQ(startMarkCommand(s, hover, none), MarkCommandStart::Nothing);
    s.CurrentFilePath.clear();
    EXPECT_EQ(startMarkCommand(s, hover, none), MarkCommandStart::Nothing);
}

TEST(CurveMarks, OkLocatesStoresAndMarksModified) {
    Session s = markSession();
    setHeaderText(s.test.RecordTable, 52, Field::C, u"?old");
    setHeaderText(s.test.RecordTable, 53, Field::C, u"abc");
    CurveMarkForm dialog(s);
    EXPECT_EQ(dialog.box(2), QString()) << "a text beginning with ? shows empty";
    EXPECT_EQ(dialog.box(3), u"0"_qs) << "a load that is no number shows 0";
    dialog.setBox(1, QStringLiteral("2"));   // mark 1: displacement alone
    dialog.setBox(2, QString(70, u'x'));     // a text longer than a field
    dialog.setBox(3, QStringLiteral("250")); // mark 2: load alone
    dialog.setBox(7, QStringLiteral("9"));   // mark 3: never reached
    dialog.setBox(9, QStringLiteral("120")); // mark 4: both typed, kept as typed
    dialog.setBox(10, QStringLiteral("50"));
    dialog.leaveBox(1);
    EXPECT_EQ(dialog.box(1), u"2.00"_qs);
    const CommandResult out = dialog.accept(s);
    EXPECT_EQ(out.change, Change::Test);
    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_TRUE(s.DataModified);
    const auto stored = [&](int row) { return headerText(s.test.RecordTable, row, Field::C); };
    EXPECT_EQ(stored(50), u"150.00"_qs);
    EXPECT_EQ(stored(52), QString(60, u'x'));
    EXPECT_EQ(stored(54), u"4.50"_qs);
    EXPECT_EQ(stored(56), QString()) << "not reached is not 0.00";
    EXPECT_EQ(stored(59), u"120"_qs);
    EXPECT_EQ(stored(60), u"50"_qs);
    EXPECT_TRUE(out.message.text.contains(u"标记3的位移"));
}

TEST(CurveMarks, AProposalTakesTheFirstFreeMarkAndClearEmptiesEverything) {
    Session s = markSession();
    setHeaderText(s.test.RecordTable, 50, Field::C, u"100");
    setHeaderText(s.test.RecordTable, 55, Field::C, u"second");
    setHeaderText(s.test.RecordTable, 58, Field::C, u"third");
    CurveMarkForm dialog(s);
    EXPECT_EQ(dialog.propose(1234.5f, 7.125f), 2);
    EXPECT_EQ(dialog.box(3), u"1234.50"_qs);
    EXPECT_EQ(dialog.box(4), u"7.13"_qs);
    EXPECT_EQ(dialog.box(5), u"second"_qs) << "the second mark keeps its text";
    EXPECT_EQ(dialog.box(8), QString());

    dialog.setClearAll(true);
    dialog.setBox(0, QStringLiteral("300"));
    dialog.accept(s);
    for (int row = 50; row <= 61; ++row)
        EXPECT_EQ(headerText(s.test.RecordTable, row, Field::C), QString()) << row;
}

} // namespace
