// The record table: columns and headings, load, oil, time, gauge, average and stroke cells,
// level-start rows, row colours, manual readings, the dragged point, and a file opened whole.
#include "core/tables/RecordTableView.h"
#include "support/QtPrinters.h"

#include "core/files/OpenFile.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>

// Readable failures: texts print as UTF-8.
using namespace vrt;

namespace {

const Colour RecordGrey = Colour::fromValue(15987699);
const Colour RecordRed = Colour::fromValue(255);
const Colour RecordBlue = Colour::fromValue(0xFF0000);
const Colour RecordGreen = Colour::fromValue(0x00FF00);

// A test laid out row by row and computed as the program computes it before showing it.
class Readings {
public:
    explicit Readings(int layout = Layout::Vrt, int standardCode = 5)
        : s(std::make_unique<Session>()) {
        s->CurrentFilePath = QStringLiteral("/data/S1.vrt");
        validateSettings(s->options.SettingsTable);
        s->test.RecordLayout = layout;
        s->test.StandardCode = standardCode;
        s->test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    Readings& level(float load) { return row("--:--", load); }
    Readings& row(const char* time, float load, std::array<float, 4> gauges = {1, 1, 1, 1}) {
        RecordRow& r = s->test.RecordTable[n++];
        r.Time.setAscii(time);
        r.RawTime.setAscii(time);
        r.Values[Value::Load] = r.Raw[0] = load;
        for (int i = 0; i < 4; ++i) r.Values[Value::Gauge1 + i] = gauges[i];
        s->test.ReadingCount = s->test.RawRowCount = n;
        return *this;
    }
    // Levels of two readings each at the given loads.
    Readings& levels(std::initializer_list<float> loads) {
        int minute = 0;
        for (float load : loads) {
            level(load);
            for (int k = 0; k < 2; ++k) {
                const QString time = QStringLiteral("08:%1").arg(minute++, 2, 10, QChar(u'0'));
                row(time.toLatin1().constData(), load);
            }
        }
        return *this;
    }
    RecordRow& at(int r) { return s->test.RecordTable[r]; }
    // Level results, flagged lists and load decimals, as after every change of the test.
    Session& ready() {
        walkLevels(*s);
        CalcLevelSummary(*s);
        return *s;
    }
    GridModel build(const TableContext& context = {}) {
        GridModel g;
        result = s->test.RecordLayout == Layout::VrtOil ? buildOilRecordTable(*s, context, g)
                                                        : buildPlainRecordTable(*s, context, g);
        return g;
    }

    std::unique_ptr<Session> s;
    RecordTableResult result;
    int n = 0;
};

QStringList recordRowTexts(const GridModel& g, int row, int from = 0) {
    QStringList out;
    for (int c = from; c < g.cols(); ++c) out << g.text(row, c);
    return out;
}

// Every data cell of columns 1 to the last has the colour; column 0 has none.
void expectRowColour(const GridModel& g, int row, std::optional<Colour> colour) {
    SCOPED_TRACE(row);
    EXPECT_EQ(g.cell(row, 0).background, std::nullopt);
    for (int c = 1; c < g.cols(); ++c) EXPECT_EQ(g.cell(row, c).background, colour) << c;
}

TEST(RecordTable, ColumnsFollowTheGaugesInUseTheStrokeAndTheOilColumn) {
    struct Case {
        int layout;
        int extraGauge; // a gauge among 5# to 12# in use, 0 for none
        bool stroke;
        int columns;
        int strokeColumn;
    } cases[] = {
        {Layout::Vrt, 0, false, 8, -1},     {Layout::Vrt, 0, true, 9, 8},
        {Layout::Vrt, 9, false, 16, -1},    {Layout::Vrt, 9, true, 17, 16},
        {Layout::VrtOil, 0, false, 9, -1},  {Layout::VrtOil, 0, true, 10, 9},
        {Layout::VrtOil, 9, false, 17, -1}, {Layout::VrtOil, 9, true, 18, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.extraGauge << " " << c.stroke);
        Readings t(c.layout);
        t.level(100).row("08:00", 100);
        t.ready();
        if (c.extraGauge) t.s->test.ChannelEnabled[c.extraGauge - 1] = 1;
        t.s->test.StrokeColumnOn = c.stroke;
        const GridModel g = t.build();
        EXPECT_EQ(g.cols(), c.columns);
        EXPECT_EQ(t.result.ExtraGaugeColumns, c.extraGauge ? 1 : 0);
        if (c.strokeColumn >= 0) {
            EXPECT_EQ(g.text(0, c.strokeColumn), u"千斤顶\r\n实际行程(mm)");
            EXPECT_EQ(g.text(1, c.strokeColumn), g.text(0, c.strokeColumn));
            EXPECT_EQ(g.text(3, c.strokeColumn), u"0.0");
        }
    }
}

TEST(RecordTable, HeadingsAndTheirMergedCells) {
    Readings t(Layout::VrtOil);
    t.level(100).row("08:00", 100);
    t.ready();
    t.s->test.ChannelEnabled = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}; // 12# alone: all twelve shown
    t.s->test.StrokeColumnOn = true;
    t.s->test.InitialStrokeMissing = true;
    t.s->test.LoadInKn = false;
    const GridModel g = t.build();
    EXPECT_EQ(recordRowTexts(g, 0, 0).mid(0, 10),
              (QStringList{"序号", "荷载(kPa)", "油压", "时间", "位移(mm)", "位移(mm)", "位移(mm)",
                           "位移(mm)", "平均(mm)", "位移(mm)"}));
    EXPECT_EQ(recordRowTexts(g, 1, 4),
              (QStringList{"1#", "2#", "3#", "4#", "平均(mm)", "5#", "6#", "7#", "8#", "9#", "10#",
                           "11#", "12#", "千斤顶\r\n工作行程(mm)"}));
    const std::vector<GridSpan> expected{{0, 0, 2, 1}, {0, 1, 2, 1}, {0, 2, 2, 1}, {0, 3, 2, 1},
                                         {0, 4, 1, 4}, {0, 8, 2, 1}, {0, 9, 1, 8}, {0, 17, 2, 1}};
    EXPECT_EQ(g.spans(), expected);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_TRUE(g.editable());
    EXPECT_TRUE(g.enabled());
}

TEST(RecordTable, ColumnWidthsFollowTheScreenAndTheFirstColumnKeepsItsOwn) {
    const std::pair<int, int> cases[] = {{800, 950},   {801, 1150},  {1024, 1150}, {1025, 1300},
                                         {1280, 1300}, {1281, 1450}, {1440, 1450}, {1441, 1500},
                                         {1920, 1500}, {1921, 1600}};
    for (const auto& [pixels, twips] : cases) EXPECT_EQ(recordColumnWidth(pixels), twips) << pixels;

    Readings t;
    t.level(100).row("08:00", 100);
    t.ready();
    GridModel g;
    g.setCols(3);
    g.setColWidth(0, 700);
    g.setColAlign(0, Align::Left);
    TableContext context;
    context.ScreenWidthPx = 1025;
    buildPlainRecordTable(*t.s, context, g);
    EXPECT_EQ(g.colWidth(0), 700);
    EXPECT_EQ(g.colAlign(0), Align::Left);
    for (int c = 1; c < g.cols(); ++c) {
        EXPECT_EQ(g.colWidth(c), 1300);
        EXPECT_EQ(g.colAlign(c), Align::Centre);
    }
}

TEST(RecordTable, LoadsShowDecimalsByLayoutAndMaximumLoad) {
    struct Case {
        int layout;
        std::vector<float> loads;
        float maxLoad;
        QStringList shown;
    } cases[] = {
        {Layout::Vrt, {100.5f, 200}, 200, {"100.50", "200.00"}},
        {Layout::Vhn, {100.5f, 200}, 200, {"100", "200"}}, // 100.5 to the even 100
        {Layout::Vrt, {100, 200}, 500, {"100", "200"}},    // no fractions: whole numbers
        {Layout::Vmk, {500.25f, 101.5f}, 999.9f, {"500.25", "101.50"}},
        {Layout::Vmk, {500.25f, 101.5f}, 1000, {"500.3", "101.5"}},
        {Layout::VrtOil, {500.25f, 101.5f}, 10000, {"500", "102"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.maxLoad);
        Readings t(c.layout);
        for (float load : c.loads) t.level(load).row("08:00", load);
        t.ready();
        t.s->derived.MaxLoad = c.maxLoad;
        const GridModel g = t.build();
        QStringList shown;
        for (int i = 0; i < int(c.loads.size()); ++i) {
            EXPECT_EQ(g.text(2 + 2 * i, 1), g.text(3 + 2 * i, 1)); // level start like its readings
            shown << g.text(2 + 2 * i, 1);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(RecordTable, InstrumentLoadsInKpaAreDividedByThePlateArea) {
    struct Case {
        bool kn;
        const char* mark;
        float plateArea;
        QString shown;
        std::optional<QString> instrumentMark;
    } cases[] = {
        {false, "gg", 0.5f, "500", "gg"}, {false, " 7K2A ", 0.5f, "500", "7K2A"},
        {false, "GG", 0.5f, "250", "GG"}, // another mark: shown as stored
        {true, "gg", 0.5f, "250", {}},    // kN: as stored, the mark left alone
        {false, "gg", 0.0f, "--", "gg"},  // no plate area: no pressure to show
        {false, "gg", -1.0f, "--", "gg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mark << " " << c.plateArea);
        Readings t(Layout::Vhn);
        t.level(250).row("08:00", 250);
        setHeaderText(t.s->test.RecordTable, 7, Field::A, QString::fromLatin1(c.mark));
        t.s->test.LoadInKn = c.kn;
        t.s->test.PlateArea = c.plateArea;
        t.ready();
        const GridModel g = t.build();
        EXPECT_EQ(g.text(2, 1), c.shown);
        EXPECT_EQ(g.text(3, 1), c.shown);
        EXPECT_EQ(t.result.InstrumentMark, c.instrumentMark);
        EXPECT_EQ(g.text(3, 3), u"1.00"); // the rest of the row is built
    }
}

TEST(RecordTable, LoadsThatAreNoWholeNumberShowDashes) {
    Readings t(Layout::Vhn);
    t.level(3e9f).row("08:00", std::numeric_limits<float>::quiet_NaN());
    t.ready();
    const GridModel g = t.build();
    EXPECT_EQ(g.text(2, 1), u"--");
    EXPECT_EQ(g.text(3, 1), u"--");
}

TEST(RecordTable, GaugeReadingsAndTheirAverageRoundToTheStandard) {
    struct Case {
        int code;
        std::array<float, 4> gauges;
        std::array<int, 4> inUse;
        QStringList shown; // gauges 1# to 4#, average
    } cases[] = {
        {5, {1.23f, 1.24f, 9, 9}, {1, 1, 0, 0}, {"1.23", "1.24", "--", "--", "1.24"}},
        {5, {1.24f, 1.25f, 9, 9}, {1, 1, 0, 0}, {"1.24", "1.25", "--", "--", "1.24"}},
        {3, {1.233f, 1.234f, 0, 0}, {1, 1, 0, 0}, {"1.233", "1.234", "--", "--", "1.234"}},
        {3, {1.234f, 1.235f, 0, 0}, {1, 1, 0, 0}, {"1.234", "1.235", "--", "--", "1.234"}},
        {5, {1.2451f, 1.245f, 0, 0}, {1, 1, 0, 0}, {"1.25", "1.24", "--", "--", "1.24"}},
        {3, {1.2335f, 1.2345f, 0, 0}, {1, 1, 0, 0}, {"1.234", "1.234", "--", "--", "1.234"}},
        {5, {1, 2, 3, 4}, {0, 0, 0, 0}, {"--", "--", "--", "--", "--"}}, // no average to show
        {5, {0.5f, 1, 1, 1}, {1, 1, 1, 1}, {"0.50", "1.00", "1.00", "1.00", "0.88"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.gauges[0] << " " << c.gauges[1]);
        Readings t(Layout::Vrt, c.code);
        t.level(100).row("08:00", 100, c.gauges);
        t.ready();
        for (int k = 0; k < 4; ++k) t.s->test.ChannelEnabled[k] = c.inUse[k];
        const GridModel g = t.build();
        EXPECT_EQ(recordRowTexts(g, 3, 3), c.shown);
        EXPECT_EQ(t.at(1).Values[Value::Gauge1],
                  c.gauges[0]); // the stored reading keeps its digits
    }
}

// NaN or infinity stored in a file is a missing reading: "--" like a gauge out of use, and out
// of the average; the stored values stay as they are.
TEST(RecordTable, ReadingsThatAreNoFiniteNumberShowDashesAndStayOutOfTheAverage) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float Inf = std::numeric_limits<float>::infinity();
    Readings t(Layout::VrtOil);
    t.level(100)
        .row("08:00", 100, {NaN, 1, Inf, 2})
        .row("08:05", 100, {NaN, -Inf, NaN, NaN})
        .row("08:10", Inf, {3, 3, 3, 3});
    t.at(1).Values[Value::OilPressure] = NaN;
    t.at(2).Values[Value::OilPressure] = Inf;
    t.at(3).Values[Value::OilPressure] = 2;
    t.at(1).Values[Value::Gauge1 + 8] = NaN; // gauge 9#
    t.ready();
    t.s->test.ChannelEnabled[8] = 1;
    const GridModel g = t.build();
    EXPECT_EQ(recordRowTexts(g, 3, 1),
              (QStringList{"100", "--", "08:00", "--", "1.00", "--", "2.00", "1.50", "--", "--",
                           "--", "--", "--", "--", "--", "--"}));
    EXPECT_EQ(recordRowTexts(g, 4, 1).mid(0, 8),
              (QStringList{"100", "--", "08:05", "--", "--", "--", "--", "--"}));
    EXPECT_EQ(recordRowTexts(g, 5, 1).mid(0, 8),
              (QStringList{"--", "2.00", "08:10", "3.00", "3.00", "3.00", "3.00", "3.00"}));
    EXPECT_TRUE(std::isnan(t.at(1).Values[Value::Gauge1]));
    EXPECT_TRUE(std::isinf(t.at(2).Values[Value::Gauge1 + 1]));
}

TEST(RecordTable, TwelveGaugesStrokeAndOilPressure) {
    Readings t(Layout::VrtOil);
    t.level(100).row("08:00", 100).row("08:05", 100).row("08:10", 100).row("08:15", 100);
    for (int r = 1; r <= 4; ++r) t.at(r).Values[Value::Gauge1 + 8] = 2.5f; // gauge 9#
    const float strokes[] = {12.34f, 100000, 99999, 0};
    const float oil[] = {-100, 0, 12.3f, 1};
    for (int r = 1; r <= 4; ++r) {
        t.at(r).Values[Value::Stroke] = strokes[r - 1];
        t.at(r).Values[Value::OilPressure] = oil[r - 1];
    }
    t.ready();
    t.s->test.ChannelEnabled[8] = 1;
    t.s->test.StrokeColumnOn = true;
    const GridModel g = t.build();
    EXPECT_EQ(recordRowTexts(g, 3),
              (QStringList{"2", "100", "--", "08:00", "1.00", "1.00", "1.00", "1.00", "1.00", "--",
                           "--", "--", "--", "2.50", "--", "--", "--", "12.3"}));
    // A stroke above 99999 is none.
    EXPECT_EQ(g.text(4, 17), u"--");
    EXPECT_EQ(g.text(5, 17), u"99999.0");
    EXPECT_EQ(g.text(4, 2), u"0.00");
    EXPECT_EQ(g.text(5, 2), u"12.30");
}

TEST(RecordTable, LevelStartRowsShowDashesInEveryReadingColumn) {
    struct Case {
        int layout;
        bool twelve;
        bool stroke;
        QStringList shown;
    } cases[] = {
        {Layout::Vrt, false, true, {"1", "100", "--:--", "--", "--", "--", "--", "--", "--"}},
        {Layout::Vhn, false, false, {"1", "100", "--:--", "--", "--", "--", "--", "--"}},
        {Layout::VrtOil, true, true,
         QStringList{"1", "100", "--", "--:--"} + QStringList(14, "--")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Readings t(c.layout);
        t.level(100).row("08:00", 100);
        t.at(0).Values[Value::OilPressure] = 5; // a level start never shows an oil pressure
        t.ready();
        if (c.twelve) t.s->test.ChannelEnabled[5] = 1;
        t.s->test.StrokeColumnOn = c.stroke;
        const GridModel g = t.build();
        EXPECT_EQ(recordRowTexts(g, 2), c.shown);
    }
}

TEST(RecordTable, RowsEndAtTheEndMarkAndAnEmptyTestShowsItsHeadingsOnly) {
    Readings t;
    t.levels({100, 200, 300});
    t.ready();
    t.at(4).Time.setAscii("11111");
    t.s->test.ReadingCount = 10;
    GridModel g = t.build();
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(g.text(5, 0), u"4");
    EXPECT_EQ(g.topRow(), 5); // the end of the table in view

    Readings empty;
    g = empty.build();
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.text(0, 0), u"序号");

    // An end mark before the count: no empty rows are left below the headings.
    Readings early;
    early.level(100).row("08:00", 100);
    early.ready();
    early.at(0).Time.setAscii("11111");
    g = early.build();
    EXPECT_EQ(g.rows(), 2);
}

class RowColours : public testing::Test {
protected:
    RowColours() {
        t.s->options.SettingsTable.setText(61, Field::B, u"255");
        t.s->options.SettingsTable.setText(61, Field::C, u"16711680");
    }
    // The first (level 0) or second colour of every row, top to bottom.
    std::vector<int> colours(const GridModel& g) {
        std::vector<int> out;
        for (int r = 2; r < g.rows(); ++r) {
            expectRowColour(g, r, g.cell(r, 1).background);
            out.push_back(g.cell(r, 1).background == RecordRed    ? 1
                          : g.cell(r, 1).background == RecordBlue ? 2
                                                                  : 0);
        }
        return out;
    }
    Readings t;
};

TEST_F(RowColours, LoadingRowsEndWithTheLevelOfTheMaximumLoad) {
    t.levels({100, 200, 300, 200, 100}).ready();
    const GridModel g = t.build();
    EXPECT_EQ(colours(g), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(g.currentRow(), 16); // the last cell coloured
    EXPECT_EQ(g.currentCol(), 7);
}

TEST_F(RowColours, TheMaximumLoadIsFoundByItsLevelNotByItsShownText) {
    // 1234.56 shows as 1234.6: the level is still the maximum, and unloading follows it.
    t.levels({1000, 1234.56f, 1000}).ready();
    ASSERT_EQ(t.s->derived.MaxLoad, 1234.56f);
    const GridModel g = t.build();
    EXPECT_EQ(g.text(5, 1), u"1234.6");
    EXPECT_EQ(colours(g), (std::vector<int>{1, 1, 1, 1, 1, 1, 2, 2, 2}));
}

TEST_F(RowColours, WithoutUnloadingEveryRowIsALoadingRow) {
    t.levels({100, 200, 300}).ready();
    EXPECT_EQ(colours(t.build()), std::vector<int>(9, 1));

    Readings unsummarised; // no level results yet: nothing is told apart
    unsummarised.s->options.SettingsTable = t.s->options.SettingsTable;
    unsummarised.levels({300, 100});
    walkLevels(*unsummarised.s);
    EXPECT_EQ(colours(unsummarised.build()), std::vector<int>(6, 1));
}

TEST_F(RowColours, OddAndEvenLevelsAlternateFromTheFirstLevel) {
    t.s->options.SettingsTable.setText(61, Field::A, u"1");
    t.levels({100, 200, 300, 200}).ready();
    EXPECT_EQ(colours(t.build()), (std::vector<int>{1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2}));
}

TEST_F(RowColours, AColourThatIsNoNumberLeavesItsRowsUncoloured) {
    t.s->options.SettingsTable.setText(61, Field::C, u"grey");
    t.levels({200, 100}).ready();
    const GridModel g = t.build();
    expectRowColour(g, 2, RecordRed);
    expectRowColour(g, 5, std::nullopt);
    EXPECT_EQ(g.currentRow(), 4); // the last row coloured
}

TEST(RecordTable, DefaultSettingsColourEveryDataRowLightGrey) {
    Readings t;
    t.levels({100, 200, 100}).ready();
    const GridModel g = t.build();
    for (int r = 2; r < g.rows(); ++r) expectRowColour(g, r, RecordGrey);
    for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(g.cell(1, c).background, std::nullopt);
}

TEST(RecordTable, ManualReadingsAreMarkedWhileTheirTimeAndWholeLoadAreAsTransferred) {
    Readings t(Layout::Vrt);
    t.s->options.SettingsTable.setText(62, Field::A, u"1");
    t.s->options.SettingsTable.setText(62, Field::B, u"65280");
    t.level(1000).row("10:25", 1000).row("10:30", 1000).row("10:35", 1000.4f);
    t.level(100).row("11:00", 100).row("11:05", 101).row("11:10", 100);
    // Raw loads 1000.4 and 100.5, marked by hand.
    t.at(1).Raw[0] = 1000.4f;
    t.at(3).RawTime.setAscii("10:40");
    t.at(3).Raw[0] = 1000.4f;
    t.at(5).Raw[0] = t.at(6).Raw[0] = t.at(7).Raw[0] = 100.5f;
    t.at(7).RawTime.setAscii("11:00");
    for (int r : {1, 3, 5, 6, 7}) t.at(r).Status.bytes[0] = 0x40;
    t.ready();
    GridModel g = t.build();
    expectRowColour(g, 3, RecordGreen); // 1000 against 1000.4
    expectRowColour(g, 4, RecordGrey);  // not marked
    expectRowColour(g, 5, RecordGrey);  // its time was edited from 10:40
    expectRowColour(g, 7, RecordGreen); // 100 against 100.5
    expectRowColour(g, 8, RecordGrey);  // 101 is not 100.5 as a whole number
    expectRowColour(g, 9, RecordGrey);  // raw time 11:00 but shown at 11:10
    EXPECT_EQ(g.currentRow(), 7);

    t.at(1).Time.setAscii("10:26");
    t.ready();
    g = t.build();
    expectRowColour(g, 3, RecordGrey);
}

class DraggedPoint : public testing::Test {
protected:
    DraggedPoint() {
        // Rows 2 to 5: a level and three readings; rows 6 to 9 the same.
        t.level(100).row("08:00", 100).row("08:05", 100).row("08:15", 100);
        t.level(200).row("08:20", 200).row("08:25", 200).row("08:35", 200);
        t.s->options.SettingsTable.setText(61, Field::B, u"255");
        t.ready();
        context.PointDragging = true;
    }
    void expectMarked(const GridModel& g, int row) {
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c) {
                const bool marked = r == row && c == 7;
                EXPECT_EQ(g.cell(r, c).bold, marked) << r << " " << c;
                EXPECT_EQ(g.cell(r, c).foreground,
                          marked ? std::optional(RecordRed) : std::nullopt);
            }
        EXPECT_EQ(g.currentRow(), row);
        EXPECT_EQ(g.currentCol(), 7);
    }
    Readings t;
    TableContext context;
};

TEST_F(DraggedPoint, OnTheTimeCurveTheLevelAndThePointAreFoundApart) {
    t.s->view.CurveView = 3;
    context.DragLevel = 1;
    context.HoverPointIndex = 2; // counted: rows 4, 5, 8, 9
    const GridModel g = t.build(context);
    EXPECT_EQ(g.topRow(), 6);
    expectMarked(g, 8);
    EXPECT_EQ(g.cell(8, 7).background, RecordRed); // the row keeps its colour
    EXPECT_TRUE(t.result.FocusGrid);
}

TEST_F(DraggedPoint, OnOtherCurvesThePointIsTheLastReadingOfTheLevel) {
    t.s->view.CurveView = 1;
    context.DragLevelSaved = 0;
    const GridModel g = t.build(context);
    EXPECT_EQ(g.topRow(), 2);
    expectMarked(g, 5);
}

TEST_F(DraggedPoint, APointWithoutARowMarksNothing) {
    t.s->view.CurveView = 1;
    context.DragLevelSaved = 5;
    GridModel g = t.build(context);
    EXPECT_EQ(g.topRow(), 9); // the end of the table stays in view
    for (int r = 0; r < g.rows(); ++r) EXPECT_FALSE(g.cell(r, 7).bold);

    context.PointDragging = false;
    context.DragLevelSaved = 0;
    g = t.build(context);
    EXPECT_FALSE(g.cell(5, 7).bold);
    EXPECT_FALSE(t.result.FocusGrid);
}

TEST(RecordTable, AnOpenedFileWithOilPressureShowsItsReadings) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    previous.options.SettingsTable.setText(61, Field::B, u"255");
    previous.options.SettingsTable.setText(61, Field::C, u"16711680");
    previous.options.SettingsTable.setText(62, Field::A, u"1");
    previous.options.SettingsTable.setText(62, Field::B, u"65280");
    ReadOutcome opened = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"),
                                        previous, OpenEntry::ByName);
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
    const Session& s = *opened.session;
    ASSERT_EQ(s.test.RecordLayout, Layout::VrtOil);
    GridModel g;
    const RecordTableResult result = buildOilRecordTable(s, TableContext{}, g);
    // The file's header has gauges 5# to 12# in use: they get their columns, after the average.
    EXPECT_EQ(result.ExtraGaugeColumns, 8);
    EXPECT_EQ(g.cols(), 17);
    EXPECT_EQ(g.rows(), 17);
    EXPECT_EQ(recordRowTexts(g, 2),
              (QStringList{"1", "400", "--", "--:--"} + QStringList(13, "--")));
    EXPECT_EQ(
        recordRowTexts(g, 3).mid(0, 10),
        (QStringList{"2", "400", "4.00", "08:00", "0.51", "0.53", "0.55", "0.57", "0.54", "0.00"}));
    EXPECT_EQ(recordRowTexts(g, 16).mid(0, 9),
              (QStringList{"15", "400", "4.00", "10:10", "1.17", "1.19", "1.21", "1.23", "1.20"}));
    // Loading to the 800 level, unloading after it; the reading taken by hand stands out.
    for (int r = 2; r <= 11; ++r)
        if (r != 9) expectRowColour(g, r, RecordRed);
    expectRowColour(g, 9, RecordGreen);
    for (int r = 12; r <= 16; ++r) expectRowColour(g, r, RecordBlue);
}

} // namespace
