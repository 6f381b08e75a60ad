// Where the reduced charts stand on the reduced-curve page and the summary-and-curves page, which
// chart fills each place, and that only charts drawn for the page are placed.
#include "core/report/ReducedCurves.h"

#include "core/model/Header.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// One override for a test session: the text goes into the given field of the given settings
// record. The value stays text, so a case can also hand over input that is no number, such as "x",
// an empty string or " 10 " with blanks around it.
struct ReducedSetting {
    int record;
    Field field;
    const char16_t* value;
};

// The order matters: validateSettings runs first, then the fixed base values, then the overrides
// of the case. An override therefore wins over the base, which is how {9, Field::B, u"0"} turns
// the reduced curves off again.
Session reducedSession(std::initializer_list<ReducedSetting> values, int dataKind = 0) {
    Session s;
    validateSettings(s.options.SettingsTable);
    // Zeroes the curve switches, the level table switches (68, 69) and the margin increases (41
    // top, 43 left), so that an expected position does not depend on what validateSettings leaves
    // in these records.
    for (int record : {2, 3, 4, 7, 11, 58, 68, 69, 41, 43})
        s.options.SettingsTable.setText(record, Field::B, u"0");
    // Record 9 switches the reduced curves on. With "0" here both layouts come out empty even when
    // a curve is chosen, as the "reduced curves off" cases show.
    s.options.SettingsTable.setText(9, Field::B, u"1");
    for (const ReducedSetting& v : values)
        s.options.SettingsTable.setText(v.record, v.field, v.value);
    s.test.DataKind = dataKind;
    return s;
}

// The part of a ReducedChart that differs from chart to chart within one layout. Width and height
// are the same for a whole page, so reducedSpotsOf checks them apart and they need not be repeated
// in each expected list.
struct ReducedSpot {
    CurvePlace place;
    double left, top;
    int picture;
    // Compares the doubles exactly, without tolerance. An expected top of 3512.5 is met by 3512.5
    // only, which is what lets the cases tell a rounded position from an unrounded one.
    bool operator==(const ReducedSpot&) const = default;
};

// Checks the common size on the way and returns the rest in layout order, so comparing the result
// with a list also checks the order and number of the charts. An empty layout makes no size check
// at all.
std::vector<ReducedSpot> reducedSpotsOf(const std::vector<ReducedChart>& layout, double w,
                                        double h) {
    std::vector<ReducedSpot> spots;
    for (const ReducedChart& c : layout) {
        // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and
        // cannot stand in a function that returns one.
        EXPECT_EQ(c.percentWidth, w);
        EXPECT_EQ(c.percentHeight, h);
        spots.push_back({c.place, c.left, c.top, c.picture});
    }
    return spots;
}

constexpr auto ReducedQs = CurvePlace::Qs;
constexpr auto ReducedSlgt = CurvePlace::Slgt;
constexpr auto ReducedSlgq = CurvePlace::Slgq;
constexpr auto ReducedConverted = CurvePlace::Converted;

} // namespace

TEST(ReducedCurves, SmallCurvePagePositions) {
    // Expected spots are listed in the order of the layout, and their picture numbers count up
    // from 1 in that order. The order differs from the record numbers: with three curves s-lgQ
    // (record 4) is picture 2 and s-lgt (record 3) is picture 3.
    struct Case {
        const char* name;
        Session s;
        std::vector<ReducedSpot> spots;
    };
    // A margin increase moves a chart by 5 per unit: 20 in record 43 takes left from 1700 to 1800,
    // and 10 in record 41 takes top from 3500 to 3550. With 2.5 the shift is 12.5, kept in the
    // upper row as 3512.5, while the lower row gives 8712 instead of 8712.5. Record 68 moves two
    // stacked charts down by 400, to 3700 and 9100; record 69 has an effect only together with 68.
    const Case cases[] = {
        {"reduced curves off", reducedSession({{9, Field::B, u"0"}, {2, Field::B, u"1"}}), {}},
        {"no curve chosen", reducedSession({}), {}},
        {"Q-s alone", reducedSession({{2, Field::B, u"1"}}), {{ReducedQs, 4000, 5000, 1}}},
        {"s-lgt and s-lgQ",
         reducedSession({{3, Field::B, u"1"}, {4, Field::B, u"1"}}),
         {{ReducedSlgt, 4000, 3300, 1}, {ReducedSlgq, 4000, 8700, 2}}},
        {"all three",
         reducedSession({{2, Field::B, u"1"}, {3, Field::B, u"1"}, {4, Field::B, u"1"}}),
         {{ReducedQs, 1700, 3500, 1}, {ReducedSlgq, 6000, 3500, 2}, {ReducedSlgt, 1700, 8700, 3}}},
        {"self-balanced with the converted curve",
         reducedSession(
             {{2, Field::B, u"1"}, {3, Field::B, u"1"}, {4, Field::B, u"1"}, {7, Field::B, u"1"}},
             DataKindCode::SelfBalanced),
         {{ReducedQs, 1700, 3500, 1},
          {ReducedSlgq, 6000, 3500, 2},
          {ReducedSlgt, 1700, 8700, 3},
          {ReducedConverted, 6000, 8700, 4}}},
        {"self-balanced, one curve: no converted curve",
         reducedSession({{2, Field::B, u"1"}, {7, Field::B, u"1"}}, DataKindCode::SelfBalanced),
         {{ReducedQs, 4000, 5000, 1}}},
        {"level table with its extra row",
         reducedSession({{2, Field::B, u"1"},
                         {3, Field::B, u"1"},
                         {68, Field::B, u"1"},
                         {69, Field::B, u"1"}}),
         {{ReducedQs, 4000, 4100, 1}, {ReducedSlgt, 4000, 9400, 2}}},
        {"level table alone",
         reducedSession({{2, Field::B, u"1"}, {4, Field::B, u"1"}, {68, Field::B, u"1"}}),
         {{ReducedQs, 4000, 3700, 1}, {ReducedSlgq, 4000, 9100, 2}}},
        {"extra row without the level table",
         reducedSession({{2, Field::B, u"1"}, {4, Field::B, u"1"}, {69, Field::B, u"1"}}),
         {{ReducedQs, 4000, 3300, 1}, {ReducedSlgq, 4000, 8700, 2}}},
        {"margin increases 20 and 10",
         reducedSession({{2, Field::B, u"1"},
                         {3, Field::B, u"1"},
                         {4, Field::B, u"1"},
                         {43, Field::B, u"20"},
                         {41, Field::B, u" 10 "}}),
         {{ReducedQs, 1800, 3550, 1}, {ReducedSlgq, 6100, 3550, 2}, {ReducedSlgt, 1800, 8750, 3}}},
        {"top margin increase 2.5: the lower row rounds",
         reducedSession({{2, Field::B, u"1"},
                         {3, Field::B, u"1"},
                         {4, Field::B, u"1"},
                         {41, Field::B, u"2.5"}}),
         {{ReducedQs, 1700, 3512.5, 1},
          {ReducedSlgq, 6000, 3512.5, 2},
          {ReducedSlgt, 1700, 8712, 3}}},
        {"margin increases that are no number count as 0",
         reducedSession({{2, Field::B, u"1"}, {43, Field::B, u"x"}, {41, Field::B, u""}}),
         {{ReducedQs, 4000, 5000, 1}}},
    };
    // On this page the size is 33 by 38 percent however many charts there are; only the positions
    // depend on the number of charts.
    for (const Case& c : cases)
        EXPECT_EQ(reducedSpotsOf(smallCurvesLayout(c.s), 33, 38), c.spots) << c.name;
}

TEST(ReducedCurves, SummaryPagePositions) {
    // The two names lie on either side of a length limit. With two charts, 25 characters leave the
    // top at 3200 and 26 push it down to 3400. A single chart stays at 3200 even with 26.
    const QString name25(25, QChar(0x6D4B)), name26(26, QChar(0x6D4B));
    struct Case {
        const char* name;
        // The array behind an initializer_list lives only as long as the object it initialised in
        // place. These lists are valid because cases is brace-initialised directly and used in the
        // same scope; a Case copied out of it would point at a dead array.
        std::initializer_list<ReducedSetting> settings;
        QString project;
        std::vector<ReducedSpot> spots;
        // The size depends on the number of charts here: 19 by 22 for one, 19 by 21 for two, 18 by
        // 22 for three. The case without charts carries 0 and 0, which are compared with nothing.
        double w, h;
    };
    // Margin increases count 5 per unit as on the reduced-curve page, so 20 and 10 move 1500, 3200
    // to 1600, 3250. The last case has the letter O in "1O": the whole text counts as 0, not as 1,
    // and the chart stays at 3750.
    const Case cases[] = {
        {"reduced curves off", {{9, Field::B, u"0"}, {2, Field::B, u"1"}}, {}, {}, 0, 0},
        {"s-lgt alone", {{3, Field::B, u"1"}}, {}, {{ReducedSlgt, 3750, 3200, 1}}, 19, 22},
        // Side by side in one row, leaving the frame below them to the level table.
        {"all three",
         {{2, Field::B, u"1"}, {3, Field::B, u"1"}, {4, Field::B, u"1"}},
         name26,
         {{ReducedQs, 1800, 3500, 1}, {ReducedSlgq, 4800, 3500, 2}, {ReducedSlgt, 7800, 3500, 3}},
         18,
         22},
        {"s-lgt and s-lgQ",
         {{3, Field::B, u"1"}, {4, Field::B, u"1"}},
         name25,
         {{ReducedSlgt, 1500, 3200, 1}, {ReducedSlgq, 6000, 3200, 2}},
         19,
         21},
        {"two charts under a long project name",
         {{2, Field::B, u"1"}, {3, Field::B, u"1"}},
         name26,
         {{ReducedQs, 1500, 3400, 1}, {ReducedSlgt, 6000, 3400, 2}},
         19,
         21},
        {"one chart under a long project name",
         {{2, Field::B, u"1"}},
         name26,
         {{ReducedQs, 3750, 3200, 1}},
         19,
         22},
        {"margin increases 20 and 10",
         {{2, Field::B, u"1"}, {4, Field::B, u"1"}, {43, Field::B, u"20"}, {41, Field::B, u"10"}},
         {},
         {{ReducedQs, 1600, 3250, 1}, {ReducedSlgq, 6100, 3250, 2}},
         19,
         21},
        {"three charts under a top margin of 2.5",
         {{2, Field::B, u"1"}, {3, Field::B, u"1"}, {4, Field::B, u"1"}, {41, Field::B, u"2.5"}},
         {},
         {{ReducedQs, 1800, 3512.5, 1},
          {ReducedSlgq, 4800, 3512.5, 2},
          {ReducedSlgt, 7800, 3512.5, 3}},
         18,
         22},
        {"a left margin that is no number",
         {{4, Field::B, u"1"}, {43, Field::B, u"1O"}},
         {},
         {{ReducedSlgq, 3750, 3200, 1}},
         19,
         22},
    };
    for (const Case& c : cases) {
        Session s = reducedSession(c.settings);
        // The session is not const because the project name has to be stored before the layout is
        // asked for, as its length can move the charts. A name that cannot be stored ends the
        // test, since the positions after it would mean nothing.
        ASSERT_TRUE(storeProjectName(s, c.project));
        EXPECT_EQ(reducedSpotsOf(summaryCurvesLayout(s), c.w, c.h), c.spots) << c.name;
    }
}

TEST(ReducedCurves, PlacesAreFilledByTheChartsTheSettingsChoose) {
    struct Case {
        std::initializer_list<ReducedSetting> settings;
        const char* qs;
        const char* slgt;
        const char* slgq;
    };
    // No case switches on records 2, 3 or 4, so the chart of a place is settled whether or not its
    // curve is chosen. Record 72 is not among the base values of reducedSession; cases that do not
    // set it use what validateSettings leaves there.
    const Case cases[] = {
        {{}, "qs", "slgt", "slgq"},
        {{{11, Field::B, u"1"}}, "uplift-qs", "delta-lgt", "delta-lgu"},
        {{{11, Field::B, u"1"}, {72, Field::A, u"1.0"}},
         "uplift-qs",
         "delta-lgt-ticks",
         "delta-lgu"},
        // The single-cycle set's load curve is the H-Y0 chart, as on its page.
        {{{58, Field::B, u"1"}, {72, Field::A, u"0"}}, "uplift-qs", "delta-lgt", "slgq"},
        // The s-t chart takes the s-lgt place, uplift or not, unless the single-cycle curves do.
        {{{7, Field::B, u"1"}, {11, Field::B, u"1"}}, "uplift-qs", "s-t", "delta-lgu"},
        {{{7, Field::B, u"1"}, {58, Field::B, u"1"}}, "uplift-qs", "delta-lgt", "slgq"},
    };
    for (const Case& c : cases) {
        const Session s = reducedSession(c.settings);
        const SettingsRecords& settings = s.options.SettingsTable;
        EXPECT_EQ(reducedPlaceChart(settings, ReducedQs), QString::fromLatin1(c.qs));
        EXPECT_EQ(reducedPlaceChart(settings, ReducedSlgt), QString::fromLatin1(c.slgt));
        EXPECT_EQ(reducedPlaceChart(settings, ReducedSlgq), QString::fromLatin1(c.slgq));
    }
}

TEST(ReducedCurves, OnlyChartsDrawnForThePageArePlaced) {
    // A vertical test: all three charts drawn and placed at their places, in order.
    Session s = reducedSession({{2, Field::B, u"1"}, {3, Field::B, u"1"}, {4, Field::B, u"1"}});
    ReportDocument doc;
    doc.startDoc();
    // Called without an anchor, so the charts stand at the very positions of the layout.
    PlacedCharts placed = PlaceSmallCurves(doc, s);
    EXPECT_TRUE(placed.notes.isEmpty());
    // Must be fatal, as the comparison below reads the first two pictures by index.
    ASSERT_EQ(placed.pictures.size(), 3u);
    // The layout asks for 38 percent height for all three. The two charts of the upper row are
    // drawn at about 37.36 percent to make room for the row at 8700, and s-lgt, with nothing below
    // it, keeps 38.
    EXPECT_EQ(doc.calls().filter(QStringLiteral("drawChart")),
              QStringList({QStringLiteral("drawChart 1700 3500 33% 37.36263736%"),
                           QStringLiteral("drawChart 6000 3500 33% 37.36263736%"),
                           QStringLiteral("drawChart 1700 8700 33% 38%")}));
    for (const auto& [number, picture] : placed.pictures) EXPECT_FALSE(picture.empty()) << number;
    // Pictures that are merely not empty could still be the same drawing twice; Q-s and s-lgQ have
    // to differ.
    EXPECT_NE(placed.pictures[0].second, placed.pictures[1].second);

    // A self-balanced test: its Q-s, s-lgQ and s-lgt charts and its converted curve are placed.
    Session zph = reducedSession(
        {{2, Field::B, u"1"}, {3, Field::B, u"1"}, {4, Field::B, u"1"}, {7, Field::B, u"1"}},
        DataKindCode::SelfBalanced);
    // A new document starts with an empty call list, so the count of drawChart calls below covers
    // this page alone.
    ReportDocument other;
    other.startDoc();
    placed = PlaceSmallCurves(other, zph);
    EXPECT_TRUE(placed.notes.isEmpty()) << placed.notes.join(u' ').toStdString();
    EXPECT_EQ(placed.pictures.size(), 4u);
    EXPECT_EQ(other.calls().filter(QStringLiteral("drawChart")).size(), 4);

    // A chart no family draws is left out and named by its place, its cell left empty.
    ReportDocument third;
    third.startDoc();
    ReducedChart unknown;
    unknown.place = CurvePlace::Converted;
    unknown.chart = QStringLiteral("no-such-chart");
    // Goes straight to placeReducedCharts with a hand-made list, because the chart name has to be
    // one that no settings lead to. The note is built from the place, so it names the converted
    // curve and not "no-such-chart".
    placed = placeReducedCharts(third, zph, {unknown}, ChartAnchor{});
    EXPECT_EQ(placed.notes, QStringList{QStringLiteral("缩小曲线：转换曲线无法绘制")});
    EXPECT_TRUE(placed.pictures.empty());
    EXPECT_TRUE(third.calls().filter(QStringLiteral("drawChart")).isEmpty());
    for (const auto& [number, picture] : placed.pictures) EXPECT_FALSE(picture.empty()) << number;
}

TEST(ReducedCurves, ChartsGoOnTheirAnchorPageShiftedWithTheFlow) {
    Session s = reducedSession({{2, Field::B, u"1"}});
    ReportDocument doc;
    doc.startDoc();
    doc.paragraph(QStringLiteral("一"));
    doc.newPage();
    doc.paragraph(QStringLiteral("二"));
    // Taken after the second page has begun, so that the check after placing proves two things:
    // drawing on an earlier page neither moves the text position nor changes the current page.
    const ReportDocument::Position flow = doc.position();
    // The anchor is page index 0 and a shift of 300 downwards. Q-s alone stands at 4000, 5000 in
    // the layout, so its box has to start at 4000, 5300.
    PlaceSmallCurves(doc, s, {0, 300});
    EXPECT_EQ(doc.position(), flow);
    ASSERT_EQ(doc.pages().size(), 2u);
    // Takes a page index from 0 without checking it, which is why the number of pages is asserted
    // before the first call.
    const auto chartsOn = [&](int page) {
        std::vector<QRectF> boxes;
        for (const ReportItem& item : doc.pages()[static_cast<std::size_t>(page)].items)
            if (item.kind == ReportItem::Kind::Chart) boxes.push_back(item.box);
        return boxes;
    };
    EXPECT_TRUE(chartsOn(1).empty());
    ASSERT_EQ(chartsOn(0).size(), 1u);
    EXPECT_EQ(chartsOn(0)[0].topLeft(), QPointF(4000, 5300));
}

// Two places one above the other nearer than a picture's height (the level table and its
// increment row move the upper picture 800 down and the lower one 400): the upper picture ends
// where the lower one begins, so that neither draws over the other.
TEST(ReducedCurves, PicturesOneAboveTheOtherStandApart) {
    Session s = reducedSession({{2, Field::B, u"1"}, {3, Field::B, u"1"}});
    // Written by hand to fix the gap at 9100 - 4100 = 5000, less than the 38 percent height both
    // entries ask for. The order top to bottom is also the order in which the boxes are read back
    // below.
    const std::vector<ReducedChart> layout = {
        {CurvePlace::Qs, QStringLiteral("qs"), 4000, 4100, 33, 38, 1},
        {CurvePlace::Slgt, QStringLiteral("slgt"), 4000, 9100, 33, 38, 2},
    };
    ReportDocument doc;
    doc.startDoc();
    const PlacedCharts placed = placeReducedCharts(doc, s, layout, ChartAnchor{});
    ASSERT_EQ(placed.pictures.size(), 2u);
    std::vector<QRectF> boxes;
    for (const ReportItem& item : doc.pages().at(0).items)
        if (item.kind == ReportItem::Kind::Chart) boxes.push_back(item.box);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].topLeft(), QPointF(4000, 4100));
    EXPECT_EQ(boxes[1].topLeft(), QPointF(4000, 9100));
    EXPECT_LE(boxes[0].bottom(), boxes[1].top());
    // Only the upper picture gives way. The lower one keeps its full 38 percent of the surface
    // height, so a change that shrank both would fail here.
    EXPECT_EQ(boxes[1].height(), ChartSurfaceHeight * 0.38);
}
