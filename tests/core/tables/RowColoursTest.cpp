// Row colours of the record table: the painting by scheme, the facts taken from the test, and
// the re-colouring in place after rows were inserted or removed.
#include "core/tables/RowColours.h"

#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vrt;

namespace {

const Colour Red = Colour::fromValue(255);            // 61 B: loading, or odd levels
const Colour Blue = Colour::fromValue(0xFF0000);      // 61 C: unloading, or even levels
const Colour Green = Colour::fromValue(0x00FF00);     // 62 B: readings taken by hand
const Colour Yellow = Colour::fromValue(0x00FFFF);    // a colour the grid had before
const Colour NumberCol = Colour::fromValue(0x808080); // the number column's own look

SettingsRecords colourSettings(const char* scheme, const char* manual = "0") {
    SettingsRecords settings;
    validateSettings(settings);
    settings.setText(61, Field::A, QString::fromLatin1(scheme));
    settings.setText(61, Field::B, u"255");
    settings.setText(61, Field::C, u"16711680");
    settings.setText(62, Field::A, QString::fromLatin1(manual));
    settings.setText(62, Field::B, u"65280");
    return settings;
}

// Rows written as 'L' a level start, '.' a reading, 'm' a reading taken by hand.
RowColourPlan planOf(std::string_view rows, std::optional<int> maxLoadLevel) {
    RowColourPlan plan;
    for (char c : rows) plan.rows.push_back({c == 'L', c == 'm'});
    plan.maxLoadLevel = maxLoadLevel;
    return plan;
}

// A grid of the plan's data rows under two headings, every cell in `before`, column 0 in its
// own colour.
GridModel gridOf(std::size_t dataRows, int cols, std::optional<Colour> before = std::nullopt) {
    GridModel g;
    g.setCols(cols);
    g.setRows(2 + static_cast<int>(dataRows));
    for (int r = 0; r < g.rows(); ++r) {
        g.setBackground(r, 0, NumberCol);
        for (int c = 1; c < cols; ++c) g.setBackground(r, c, before);
    }
    return g;
}

// The colour of every data row as '1' (61 B), '2' (61 C), 'm' (62 B) or '-' (as before), after
// checking that columns 1 to the last share it and column 0 kept its own.
std::string coloursOf(const GridModel& g) {
    std::string out;
    for (int r = 2; r < g.rows(); ++r) {
        const std::optional<Colour> bg = g.cell(r, 1).background;
        EXPECT_EQ(g.cell(r, 0).background, NumberCol) << r;
        for (int c = 2; c < g.cols(); ++c) EXPECT_EQ(g.cell(r, c).background, bg) << r << " " << c;
        out += bg == Red ? '1' : bg == Blue ? '2' : bg == Green ? 'm' : '-';
    }
    return out;
}

TEST(RowColoursPaint, SchemesLevelsAndManualReadings) {
    struct Case {
        const char* scheme;
        const char* manual;
        std::string_view rows;
        std::optional<int> maxLoadLevel;
        std::string expected;
    } cases[] = {
        // Loading ends with the last row of the maximum-load level.
        {"0", "0", "L..L..L..L..", 1, "111111222222"},
        {"0", "0", "L..L..L..", 2, "111111111"},  // the maximum is the last level
        {"0", "0", "L..L..L..", {}, "111111111"}, // no level results name one
        {"0", "0", "..L..L..", 0, "11111222"},    // rows before the first level load
        {" 0 ", "0", "L.L.", 0, "1122"},          // blanks around the scheme
        {"zero", "0", "L.L.", 0, "1122"},         // no number: by loading and unloading
        // Odd and even levels, the first level odd; rows before the first level are even.
        {"1", "0", "L..L..L..", {}, "111222111"},
        {"2", "0", "..L.L.", 0, "221122"},
        // The manual colour wins over either level colour, and only while asked for.
        {"0", "1", "L.m.L.m.", 0, "11m122m2"},
        {"1", " 1 ", "L.m.L.m.", 0, "11m122m2"},
        {"0", "0", "L.m.L.m.", 0, "11112222"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scheme << " " << c.manual << " " << c.rows);
        const RowColourPlan plan = planOf(c.rows, c.maxLoadLevel);
        GridModel g = gridOf(c.rows.size(), 8);
        paintRowColours(colourSettings(c.scheme, c.manual), plan, g);
        EXPECT_EQ(coloursOf(g), c.expected);
        for (int col = 1; col < g.cols(); ++col) EXPECT_EQ(g.cell(1, col).background, std::nullopt);
    }
}

TEST(RowColoursPaint, EveryColumnAfterTheNumberIsPaintedAndMissingColoursPaintNothing) {
    // Twelve gauges, the stroke and the oil pressure: all seventeen data columns are painted.
    GridModel g = gridOf(6, 18, Yellow);
    EXPECT_EQ(paintRowColours(colourSettings("0"), planOf("L..L..", 0), g), 7);
    EXPECT_EQ(coloursOf(g), "111222");

    // A colour that is no number leaves its rows as they were; the last row painted is the
    // last one that had a colour.
    SettingsRecords settings = colourSettings("0", "1");
    settings.setText(61, Field::C, u"grey");
    g = gridOf(6, 8, Yellow);
    EXPECT_EQ(paintRowColours(settings, planOf("L.mL..", 0), g), 4);
    EXPECT_EQ(coloursOf(g), "11m---");

    settings = colourSettings("0", "1");
    settings.setText(62, Field::B, u"-1"); // no colour either
    g = gridOf(4, 8, Yellow);
    paintRowColours(settings, planOf("L.m.", 0), g);
    EXPECT_EQ(coloursOf(g), "1111");

    g = gridOf(0, 8, Yellow);
    EXPECT_EQ(paintRowColours(colourSettings("0"), planOf("", 0), g), std::nullopt);
}

// A test whose rows are set by hand, for the facts the colouring takes from it.
class RowColoursFromTest : public testing::Test {
protected:
    void row(int r, const char* time, float load) {
        s.test.RecordTable[r].Time.setAscii(time);
        s.test.RecordTable[r].Values[Value::Load] = load;
    }
    void flag(std::vector<FlaggedReading>& list, const char* rawTime, float rawLoad) {
        FlaggedReading f;
        f.RawTime.setAscii(rawTime);
        f.RawLoad = rawLoad;
        list.push_back(f);
    }
    std::vector<bool> manual(int shown) {
        std::vector<bool> out;
        for (const RowColourFacts& f : recordRowColourPlan(s, shown).rows) out.push_back(f.manual);
        return out;
    }
    Session s;
};

TEST_F(RowColoursFromTest, AHandReadingMatchesByTimeAndWholeLoad) {
    struct Case {
        float rawLoad;
        float load;
        const char* time;
        bool marked;
    } cases[] = {
        {200.4f, 200, "10:25", true}, // shown "200.00" or "200": the same whole number
        {200.5f, 200, "10:25", true}, // halves to even
        {201.5f, 202, "10:25", true},    {201.5f, 201, "10:25", false},
        {200.4f, 200, "10:26", false},   // its time was edited
        {200.4f, 200.4f, "10:25", true}, // the full load against the full raw load
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rawLoad << " " << c.load << " " << c.time);
        s.derived.FlaggedReadings1.clear();
        row(0, "--:--", c.load);
        row(1, c.time, c.load);
        flag(s.derived.FlaggedReadings1, "10:25", c.rawLoad);
        EXPECT_EQ(manual(2), (std::vector<bool>{false, c.marked}));
    }
}

TEST_F(RowColoursFromTest, OnlyReadingsTakenByHandAndBeforeTheListsEndAreMarked) {
    row(0, "10:25", 100); // the first row is never marked, even a reading
    row(1, "10:30", 100);
    row(2, "10:35", 100);
    row(3, "10:40", 100);
    flag(s.derived.FlaggedReadings1, "10:25", 100);
    flag(s.derived.FlaggedReadings1, "10:30", 100);
    flag(s.derived.FlaggedReadings1, "11111", 0);
    flag(s.derived.FlaggedReadings1, "10:35", 100); // after the end of the list
    flag(s.derived.FlaggedReadings2, "10:40", 100); // under pressure, not by hand
    EXPECT_EQ(manual(4), (std::vector<bool>{false, true, false, false}));
}

TEST_F(RowColoursFromTest, TheMaximumLoadLevelComesFromTheLevelResults) {
    row(0, "--:--", 100);
    s.derived.LevelSummary.resize(3);
    s.derived.MaxLoadLevel = 1;
    EXPECT_EQ(recordRowColourPlan(s, 1).maxLoadLevel, 1);
    s.derived.MaxLoadLevel = 3; // results older than the table: no level is told apart
    EXPECT_EQ(recordRowColourPlan(s, 1).maxLoadLevel, std::nullopt);
    s.derived.LevelSummary.clear();
    s.derived.MaxLoadLevel = 0;
    EXPECT_EQ(recordRowColourPlan(s, 1).maxLoadLevel, std::nullopt);
}

// A record view built from a test, then changed in place as the row commands change it.
class RowColoursInPlace : public testing::TestWithParam<int> {
protected:
    RowColoursInPlace() : s(std::make_unique<Session>()) {
        s->CurrentFilePath = QStringLiteral("/data/S1.vrt");
        s->options.SettingsTable = colourSettings("0", "1");
        s->test.RecordLayout = GetParam();
        s->test.StandardCode = 5;
        s->test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0}; // twelve-gauge columns
        s->test.StrokeColumnOn = true;
        // Levels 100, 200, 100 of two readings each; the second reading taken by hand.
        int minute = 0;
        for (float load : {100.f, 200.f, 100.f}) {
            level(n, load);
            for (int k = 0; k < 2; ++k) reading(n, minute++, load);
        }
        s->test.RecordTable[2].Status.bytes[0] = 0x40;
        recompute();
    }
    void level(int r, float load) { set(r, "--:--", load); }
    void reading(int r, int minute, float load) {
        set(r, QStringLiteral("08:%1").arg(minute, 2, 10, QChar(u'0')).toLatin1().constData(),
            load);
    }
    void set(int r, const char* time, float load) {
        RecordRow& row = s->test.RecordTable[r];
        row.Time.setAscii(time);
        row.RawTime.setAscii(time);
        row.Values[Value::Load] = row.Raw[0] = load;
        n = std::max(n, r + 1);
        s->test.ReadingCount = s->test.RawRowCount = n;
    }
    void recompute() {
        walkLevels(*s);
        CalcLevelSummary(*s);
    }
    GridModel build() {
        GridModel g;
        if (s->test.RecordLayout == Layout::VrtOil)
            buildOilRecordTable(*s, TableContext{}, g);
        else
            buildPlainRecordTable(*s, TableContext{}, g);
        return g;
    }
    static void expectSameBackgrounds(const GridModel& a, const GridModel& b) {
        ASSERT_EQ(a.rows(), b.rows());
        ASSERT_EQ(a.cols(), b.cols());
        for (int r = 0; r < a.rows(); ++r)
            for (int c = 0; c < a.cols(); ++c)
                EXPECT_EQ(a.cell(r, c).background, b.cell(r, c).background) << r << " " << c;
    }
    std::unique_ptr<Session> s;
    int n = 0;
};

TEST_P(RowColoursInPlace, AfterInsertingALevelTheColoursAreThoseOfAFreshTable) {
    GridModel g = build();
    const int time = s->test.RecordLayout == Layout::VrtOil ? 3 : 2;
    EXPECT_EQ(g.cell(7, 1).background, Red); // the 200 level is the maximum
    EXPECT_EQ(g.cell(4, 1).background, Green);

    // A 300 level of two readings after the first level: the 200 level becomes unloading.
    const int readings = n;
    for (int i = 0; i < 3; ++i) g.insertRow(5);
    recordtable::openReadings(*s, 3, 3, readings);
    n = readings + 3;
    level(3, 300);
    reading(4, 40, 300);
    reading(5, 41, 300);
    for (int r = 3; r <= 5; ++r) g.setText(2 + r, time, s->test.RecordTable[r].Time.text());
    recompute();
    g.setCurrent(6, 4);

    ASSERT_TRUE(colourRecordRows(*s, g));
    EXPECT_EQ(g.cell(6, 1).background, Red);   // the new rows
    EXPECT_EQ(g.cell(10, 1).background, Blue); // the 200 level, now unloading
    EXPECT_EQ(g.cell(4, 1).background, Green); // still taken by hand
    expectSameBackgrounds(g, build());
    EXPECT_EQ(g.currentRow(), 6); // where the command put it
    EXPECT_EQ(g.currentCol(), 4);
}

TEST_P(RowColoursInPlace, AfterRemovingRowsTheColoursAreThoseOfAFreshTable) {
    GridModel g = build();
    // The 200 level goes: the test has one level of 100 loaded twice, the first counting.
    const int readings = n;
    for (int i = 0; i < 3; ++i) g.removeRow(5);
    recordtable::removeReadings(*s, 3, 3, readings);
    recompute();
    ASSERT_TRUE(colourRecordRows(*s, g));
    expectSameBackgrounds(g, build());
    EXPECT_EQ(g.cell(5, 1).background, Blue);
}

TEST_P(RowColoursInPlace, AGridThatDoesNotShowTheTestIsLeftAlone) {
    GridModel g = build();
    g.removeRow(5); // not yet stored back
    GridModel before = g;
    s->options.SettingsTable.setText(61, Field::B, u"0");
    EXPECT_FALSE(colourRecordRows(*s, g));
    expectSameBackgrounds(g, before);

    g = build();
    g.setText(4, s->test.RecordLayout == Layout::VrtOil ? 3 : 2,
              u"09:00"); // a time not stored back
    before = g;
    EXPECT_FALSE(colourRecordRows(*s, g));
    expectSameBackgrounds(g, before);

    g = build();
    before = g;
    s->test.DataKind = DataKindCode::Horizontal; // its rows are another table's
    EXPECT_FALSE(colourRecordRows(*s, g));
    expectSameBackgrounds(g, before);
}

INSTANTIATE_TEST_SUITE_P(RowColoursLayouts, RowColoursInPlace,
                         testing::Values(Layout::Vrt, Layout::VrtOil));

} // namespace
