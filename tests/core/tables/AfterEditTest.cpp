// What an accepted grid edit does in an ordinary test: the edited cell and its row, oil pressure
// from the jack data, level-start rows, time edits, the recompute, and the increment columns of
// the load-settlement view.
#include "core/tables/AfterEdit.h"
#include "support/AgreeingAsker.h"
#include "support/QtPrinters.h"

#include "RecordTestFixture.h"
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableColumns.h"

#include <gtest/gtest.h>


using namespace vrt;
using namespace vrt::recordtests;

namespace {

constexpr int G = 2; // grid row of table row 0

CommandResult edit(RecordTest& t, int row, int col, QStringView text) {
    t.grid.setEditedText(row, col, text);
    return afterCellEdit(*t.s, t.grid, row, col, agreeingAsker());
}

TEST(AfterEditLoad, TheLoadKeepsTheDecimalsTheTestShows) {
    struct Case {
        int layout;
        bool decimals;
        float maxLoad;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {Layout::Vrt, true, 999.9f, "500.456", "500.46"},
        {Layout::Vrt, true, 1000, "500.456", "500.5"},
        {Layout::Vrt, true, 10000, "500.456", "500"},
        {Layout::Vrt, false, 999.9f, "1234.5", "1234"}, // whole loads: halves to even
        {Layout::Vrt, false, 999.9f, "1235.5", "1236"},
        {Layout::Vhn, true, 999.9f, "500.456", "500"},
    };
    for (const Case& c : cases) {
        RecordTest t(threeLevels(), c.layout);
        t.s->derived.LoadDecimalsEdited = c.decimals;
        t.s->derived.MaxLoad = c.maxLoad;
        const CommandResult out =
            edit(t, G + 1, recordtable::RecordColumns::Load, QString::fromLatin1(c.typed));
        EXPECT_TRUE(out.changed());
        EXPECT_EQ(t.grid.text(G + 1, recordtable::RecordColumns::Load),
                  QString::fromLatin1(c.shown))
            << c.typed;
        EXPECT_EQ(t.s->test.RecordTable[1].Values[Value::Load],
                  float(*toNumber(QString::fromLatin1(c.shown))));
    }
}

// A reading's load is taken as typed; one unlike its level's load is told on the status line,
// with no question and no refusal. A level start's load is the level's own.
TEST(AfterEditLoad, AReadingLoadUnlikeItsLevelsIsToldOnTheStatusLine) {
    struct Case {
        int row;
        const char* typed;
        const char* note; // empty: none
    };
    const Case cases[] = {
        {G + 4, "12", "本行荷载 12 与本级荷载 200 不同，已按输入保存。"},
        {G + 8, "200", "本行荷载 200 与本级荷载 100 不同，已按输入保存。"},
        {G + 5, "200", ""},
        {G + 3, "300", ""}, // the level start itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RecordTest t(threeLevels(), Layout::Vhn);
        const CommandResult out =
            edit(t, c.row, recordtable::RecordColumns::Load, QString::fromLatin1(c.typed));
        EXPECT_TRUE(out.changed());
        EXPECT_EQ(t.s->test.RecordTable[c.row - G].Values[Value::Load],
                  float(*toNumber(QString::fromLatin1(c.typed))));
        EXPECT_EQ(out.message.text, QString::fromUtf8(c.note));
        EXPECT_TRUE(out.message.isEmpty() ||
                    out.message.place == CommandMessage::Place::StatusBar);
    }
}

struct Jack {
    const char* mode;
    const char* rated;     // 14 A
    const char* output;    // 15 A
    const char* jacks;     // 6 A
    const char* intercept; // 15 C
    const char* slope;     // 16 C
};

RecordTest oilTest(const Jack& j) {
    RecordTest t(threeLevels(), Layout::VrtOil);
    RowTable& h = t.s->test.RecordTable;
    setHeaderText(h, 13, Field::C, QString::fromLatin1(j.mode));
    setHeaderText(h, 14, Field::A, QString::fromLatin1(j.rated));
    setHeaderText(h, 15, Field::A, QString::fromLatin1(j.output));
    setHeaderText(h, 6, Field::A, QString::fromLatin1(j.jacks));
    setHeaderText(h, 15, Field::C, QString::fromLatin1(j.intercept));
    setHeaderText(h, 16, Field::C, QString::fromLatin1(j.slope));
    t.s->derived.MaxLoad = 20000; // whole loads
    return t;
}

TEST(AfterEditOil, TheOilPressureFollowsTheLoadByTheJackData) {
    struct Case {
        Jack jack;
        const char* load;
        const char* oil;
        bool plate;
    };
    const Jack formula{"1", "60", "5000", "1", "", ""};
    const Jack regression{"3", "", "", "", "0.5", "0.01"};
    const Case cases[] = {
        {formula, "2500", "30.00", false},
        {regression, "1000", "10.50", false},
        {regression, "0", "0.00", false}, // no load, no pressure
        {formula, "5000", "30.00", true}, // 5000 kPa on 0.5 m²
    };
    for (const Case& c : cases) {
        RecordTest t = oilTest(c.jack);
        if (c.plate) {
            t.s->test.LoadInKn = false;
            t.s->test.PlateArea = 0.5f;
        }
        const CommandResult out =
            edit(t, G + 1, recordtable::RecordColumns::Load, QString::fromLatin1(c.load));
        EXPECT_EQ(t.grid.text(G + 1, 2), QString::fromLatin1(c.oil)) << c.load;
        // No warning box: at most the status-line note that the load is not its level's.
        EXPECT_TRUE(out.message.isEmpty() ||
                    out.message.place == CommandMessage::Place::StatusBar);
        EXPECT_EQ(t.s->test.RecordTable[1].Values[Value::OilPressure],
                  float(*toNumber(QString::fromLatin1(c.oil))));
    }
}

TEST(AfterEditOil, OilThatCannotBeWorkedOutShowsDashesSaysWhyAndTheEditStillCompletes) {
    struct Case {
        Jack jack;
        const char* load;
        const char* named;
    };
    const Case cases[] = {
        {{"1", "60", "", "1", "", ""}, "2500", "额定出力"},
        {{"1", "60", "5000", "0", "", ""}, "2500", "并联千斤顶数"},
        {{"3", "", "", "", "0.5", "x"}, "1000", "回归斜率"},
        {{"1", "60", "5000", "1", "", ""}, "10000", "120.00"}, // beyond 100 MPa
    };
    for (const Case& c : cases) {
        RecordTest t = oilTest(c.jack);
        const CommandResult out =
            edit(t, G + 1, recordtable::RecordColumns::Load, QString::fromLatin1(c.load));
        EXPECT_EQ(t.grid.text(G + 1, 2), u"--");
        EXPECT_TRUE(out.message.text.contains(QString::fromUtf8(c.named)))
            << out.message.text.toStdString();
        EXPECT_TRUE(out.changed());
        EXPECT_TRUE(t.s->DataModified);
        EXPECT_EQ(t.s->test.RecordTable[1].Values[Value::OilPressure], recordtable::NoOilPressure);
        EXPECT_EQ(t.s->test.RecordTable[1].Values[Value::Load],
                  float(*toNumber(QString::fromLatin1(c.load))));
    }
    // A level start has no oil pressure at all.
    RecordTest t = oilTest({"1", "60", "5000", "1", "", ""});
    const float stored = t.s->test.RecordTable[3].Values[Value::OilPressure];
    edit(t, G + 3, recordtable::RecordColumns::Load, u"300");
    EXPECT_EQ(t.grid.text(G + 3, 2), u"--");
    EXPECT_EQ(t.s->test.RecordTable[3].Values[Value::OilPressure], stored);
}

TEST(AfterEditGauges, TheEditedGaugeIsRoundedAndTheAverageTakesTheGaugesInUse) {
    RecordTest t(threeLevels());
    t.s->test.ChannelEnabled = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    t.show();
    const auto cols = recordtable::recordColumnsOf(*t.s);
    edit(t, G + 1, cols.gauge(1), u"0.5");
    EXPECT_EQ(t.grid.text(G + 1, cols.gauge(1)), u"0.50");
    EXPECT_EQ(t.grid.text(G + 1, cols.average()), u"0.37"); // (0.50 + 0.24) / 2
    edit(t, G + 1, cols.gauge(3), u"--");
    edit(t, G + 1, cols.gauge(1), u"0.5");
    EXPECT_EQ(t.grid.text(G + 1, cols.average()), u"0.50"); // 3# holds no reading
    // The other readings of the row are stored as the test held them.
    EXPECT_EQ(t.s->test.RecordTable[1].Values[Value::Gauge1 + 2], 0.241f);
    EXPECT_EQ(t.s->test.RecordTable[1].Values[Value::Gauge1], 0.5f);

    RecordTest rock(threeLevels(), Layout::Vrt, 22);
    edit(rock, G + 1, cols.gauge(2), u"1.2");
    EXPECT_EQ(rock.grid.text(G + 1, cols.gauge(2)), u"1.200");

    // Gauge 7# keeps its text and the average; the edit is still stored and recomputed.
    RecordTest twelve(threeLevels());
    twelve.s->test.ChannelEnabled = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    twelve.show();
    const auto wide = recordtable::recordColumnsOf(*twelve.s);
    const QString average = twelve.grid.text(G + 1, wide.average());
    const CommandResult out = edit(twelve, G + 1, wide.gauge(7), u"3.14159");
    EXPECT_TRUE(out.changed());
    EXPECT_EQ(twelve.grid.text(G + 1, wide.gauge(7)), u"3.14159");
    EXPECT_EQ(twelve.grid.text(G + 1, wide.average()), average);
    EXPECT_EQ(twelve.s->test.RecordTable[1].Values[Value::Gauge1 + 6], 3.14159f);
}

// A gauge whose reading the average cannot hold (a file's 1000011 mm) stays out of the row's
// average after an edit of another gauge, and after a level start becomes a reading again.
TEST(AfterEditGauges, TheAverageLeavesOutAReadingItCannotHold) {
    std::vector<Reading> readings = threeLevels();
    readings[1].gauges = {11.45f, 1000011.0f, 11.49f, 11.51f};
    RecordTest t(readings);
    const auto cols = recordtable::recordColumnsOf(*t.s);
    ASSERT_EQ(t.grid.text(G + 1, cols.gauge(2)), u"--");
    edit(t, G + 1, cols.gauge(1), u"11.46");
    EXPECT_EQ(t.grid.text(G + 1, cols.average()), u"11.49"); // (11.46 + 11.49 + 11.51) / 3

    RecordTest back(threeLevels());
    back.s->test.RecordTable[3].Values[Value::Gauge1] = -300000.0f;
    edit(back, G + 3, cols.time(), u"08:50");
    EXPECT_EQ(back.grid.text(G + 3, cols.average()), u"0.00"); // the three other gauges hold 0
    back.s->test.RecordTable[4].Time.setAscii(LevelStartMark);
    back.s->test.RecordTable[4].Values[Value::Gauge1 + 3] = 5e5f;
    back.show();
    edit(back, G + 4, cols.time(), u"09:00");
    EXPECT_EQ(back.grid.text(G + 4, cols.average()), u"0.62"); // (0.611 + 0.615 + 0.619) / 3
}

TEST(AfterEditGauges, AGaugeOfALevelStartRowBlanksTheRowAndStoresNothing) {
    RecordTest t(threeLevels(), Layout::VrtOil);
    const auto cols = recordtable::recordColumnsOf(*t.s);
    const RowTable before = t.s->test.RecordTable;
    t.grid.setText(G + 3, cols.oil(), u"12.00");
    const CommandResult out = edit(t, G + 3, cols.gauge(2), u"1.5");
    EXPECT_TRUE(out.changed());
    for (int c : {cols.oil(), cols.gauge(1), cols.gauge(2), cols.gauge(4), cols.average()})
        EXPECT_EQ(t.grid.text(G + 3, c), u"--") << c;
    EXPECT_EQ(t.grid.text(G + 3, recordtable::RecordColumns::Load), u"200");
    EXPECT_EQ(t.s->test.RecordTable[3].Values, before[3].Values);
}

TEST(AfterEditTime, ALevelStartMarkDashesTheReadingsAndAClockTimeBringsThemBack) {
    RecordTest t(threeLevels(), Layout::VrtOil);
    const auto cols = recordtable::recordColumnsOf(*t.s);
    const QString load = t.grid.text(G + 4, recordtable::RecordColumns::Load);
    edit(t, G + 4, cols.time(), u"--:--");
    for (int c : {cols.oil(), cols.gauge(1), cols.gauge(4), cols.average()})
        EXPECT_EQ(t.grid.text(G + 4, c), u"--") << c;
    EXPECT_EQ(t.grid.text(G + 4, recordtable::RecordColumns::Load), load);
    EXPECT_TRUE(t.s->test.RecordTable[4].Time.is(LevelStartMark));
    EXPECT_EQ(t.s->test.RecordTable[4].Values[Value::Gauge1], 0.611f); // the reading is kept

    // A level start that becomes a reading shows what the test holds for it.
    RecordTest back(threeLevels());
    back.s->test.ChannelEnabled = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    back.show();
    RecordRow& row = back.s->test.RecordTable[3];
    row.Values[Value::Gauge1] = 1.004f;
    row.Values[Value::Gauge1 + 1] = 1.004f;
    row.Values[Value::Gauge1 + 2] = 1.009f;
    const auto c0 = recordtable::recordColumnsOf(*back.s);
    edit(back, G + 3, c0.time(), u"08:50");
    EXPECT_EQ(back.grid.text(G + 3, c0.gauge(1)), u"1.00");
    EXPECT_EQ(back.grid.text(G + 3, c0.gauge(3)), u"1.01");
    EXPECT_EQ(back.grid.text(G + 3, c0.gauge(4)), u"--");
    // The settlement as the table shows it from the test: the readings rounded first (1.00,
    // 1.00, 1.01), not 1.01 of their unrounded mean, which showing the table again undid.
    EXPECT_EQ(back.grid.text(G + 3, c0.average()), u"1.00");
    back.show();
    EXPECT_EQ(back.grid.text(G + 3, c0.average()), u"1.00");
    EXPECT_EQ(back.s->test.RecordTable[3].Values[Value::Gauge1], 1.004f);
    EXPECT_TRUE(back.s->test.RecordTable[3].Time.is("08:50"));
}

TEST(AfterEditTime, TheFirstReadingOfALevelRetimesByTheTimeEditMode) {
    struct Case {
        const char* mode;
        const char* secondReading; // of the edited level
        const char* nextLevel;     // first reading of the next level
    };
    const Case cases[] = {
        {"0", "09:15", "10:00"},
        {"abc", "09:15", "10:00"}, // no number: the default, no re-timing
        {"1", "09:25", "10:00"},
        {"2", "09:25", "10:10"},
    };
    for (const Case& c : cases) {
        RecordTest t(threeLevels());
        t.s->test.LoadReadIntervals = {15, 15, 15, 15, 15, 15, 30};
        t.s->test.UnloadReadIntervals = {15, 15, 15, 15, 15, 15, 30};
        t.s->options.SettingsTable.setText(60, Field::B, QString::fromLatin1(c.mode));
        const auto cols = recordtable::recordColumnsOf(*t.s);
        edit(t, G + 4, cols.time(), u"09:10");
        EXPECT_TRUE(t.s->test.RecordTable[5].Time.is(c.secondReading)) << c.mode;
        EXPECT_TRUE(t.s->test.RecordTable[7].Time.is(c.nextLevel)) << c.mode;
    }
    // A reading in the middle of a level changes only itself; so does the first data row.
    RecordTest t(threeLevels());
    t.s->options.SettingsTable.setText(60, Field::B, u"2");
    const auto cols = recordtable::recordColumnsOf(*t.s);
    edit(t, G + 5, cols.time(), u"09:20");
    EXPECT_TRUE(t.s->test.RecordTable[7].Time.is("10:00"));
}

TEST(AfterEditRecompute, EveryEditRecomputesLevelsAndMarksTheTestModified) {
    RecordTest t(threeLevels());
    ASSERT_FALSE(t.s->DataModified);
    const auto cols = recordtable::recordColumnsOf(*t.s);
    const CommandResult out = edit(t, G + 5, cols.gauge(1), u"0.9");
    EXPECT_TRUE(out.changed());
    EXPECT_TRUE(t.s->DataModified);
    // The level's last reading is its settlement: the average of 0.90, 0.705, 0.709, 0.713.
    ASSERT_EQ(t.s->derived.LevelCount(), 2);
    EXPECT_NEAR(t.s->derived.LevelSummary[1].CumulativeSettlement, 0.76, 0.005);
}

// A value no single holds that reaches the grid all the same is stored nowhere: the test keeps
// its value, the table is shown again from it, and the message names the value.
TEST(AfterEditRecompute, AValueNoSingleHoldsIsRefusedAndTheTestKeepsItsValue) {
    const auto cols = recordtable::recordColumnsOf(*RecordTest(threeLevels()).s);
    const struct {
        int view;
        int col;
        const char16_t* text;
    } cases[] = {
        {1, recordtable::RecordColumns::Load, u"1e39"},
        {1, cols.gauge(2), u"-1e39"},
        {1, cols.gauge(1), u"nan"},
        {2, 3, u"inf"},
    };
    for (const auto& c : cases) {
        RecordTest t(threeLevels());
        t.s->view.TableView = c.view;
        const RowTable before = t.s->test.RecordTable;
        const CommandResult out = edit(t, G + 1, c.col, c.text);
        EXPECT_FALSE(out.changed());
        EXPECT_EQ(out.undo, UndoStep::None);
        EXPECT_TRUE(out.refresh.testFlag(Refresh::Table));
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(out.message.text,
                  text == u"nan" ? QStringLiteral("“nan”不是数值，不能作为数据。")
                                 : QStringLiteral("“%1”超出数值范围（最大约3.4E+38），不能作为数据。")
                                       .arg(text));
        EXPECT_TRUE(t.s->test.RecordTable == before);
        EXPECT_FALSE(t.s->DataModified);
    }
}

TEST(LoadSettlementEdit, AnEditedRowIsStoredAndTheLevelsFollowWithoutTheReadings) {
    RecordTest t({});
    t.s->view.TableView = 2;
    const float d[] = {1.0f, 1.5f, 2.25f};
    const char* minutes[] = {"0", "5", "0"};
    for (int k = 0; k < 3; ++k) {
        RecordRow& row = t.s->test.RecordTable[k];
        row.LsTime.setAscii(minutes[k]);
        row.Values[Value::LsLoad] = k < 2 ? 100 : 200;
        row.Values[Value::LsDisplacement] = d[k];
    }
    t.s->test.LsRowCount = 3;
    t.s->test.RecordTable[3].LsTime.setAscii(LsEndMark);
    buildLoadSettlementTable(*t.s, {}, t.grid);
    ASSERT_TRUE(t.grid.editable());
    const CommandResult out = edit(t, G + 2, 1, u"250.5");
    EXPECT_TRUE(out.changed());
    EXPECT_EQ(t.grid.text(G + 2, 1), u"250"); // whole numbers, halves to even
    EXPECT_EQ(t.s->test.RecordTable[2].Values[Value::LsLoad], 250.0f);
    EXPECT_EQ(t.s->derived.MaxLoad, 250.0f);
    EXPECT_TRUE(t.s->test.RecordTable[0].Time.is(ReadingEndMark)); // still no readings
}

TEST(IncrementColumns, EachRowAndEachLevelTakesItsChange) {
    struct Case {
        std::vector<const char*> minutes;
        std::vector<const char*> displacements;
        std::vector<const char*> row, level;
    };
    const Case cases[] = {
        {{"0", "5", "0"},
         {"1.00", "1.50", "2.25"},
         {"1.00", "0.50", "0.75"},
         {"1.00", "1.50", "0.75"}},
        {{"0", "5", "10"},
         {"1.00", "1.50", "2.25"},
         {"1.00", "0.50", "0.75"},
         {"1.00", "1.50", "2.25"}},
        {{"0", "", "0"},
         {"1.00", "1.50", "2.25"},
         {"1.00", "0.50", "0.75"},
         {"1.00", "1.50", "0.75"}},
        // A row without a displacement has no change, nor has the row after it since it; the
        // level's change goes on past it, and a level starting at such a row counts from the
        // displacement before it.
        {{"0", "5", "10"}, {"1.00", "--", "2.25"}, {"1.00", "--", "--"}, {"1.00", "--", "2.25"}},
        {{"0", "5", "0", "5"},
         {"1.00", "1.50", "--", "2.00"},
         {"1.00", "0.50", "--", "--"},
         {"1.00", "1.50", "--", "0.50"}},
        {{"0"}, {"0.50"}, {"0.50"}, {"0.50"}},
    };
    for (const Case& c : cases) {
        Session s;
        s.view.TableView = 2;
        s.test.RecordTable[0].Time.setAscii(ReadingEndMark);
        GridModel g;
        g.setCols(6);
        g.setRows(G + int(c.minutes.size()));
        for (std::size_t k = 0; k < c.minutes.size(); ++k) {
            g.setText(G + int(k), 2, QString::fromLatin1(c.minutes[k]));
            g.setText(G + int(k), 3, QString::fromLatin1(c.displacements[k]));
        }
        EXPECT_TRUE(refreshLoadSettlementIncrements(s, g));
        for (std::size_t k = 0; k < c.minutes.size(); ++k) {
            EXPECT_EQ(g.text(G + int(k), 4), QString::fromLatin1(c.row[k])) << k;
            EXPECT_EQ(g.text(G + int(k), 5), QString::fromLatin1(c.level[k])) << k;
        }
    }
    Session record;
    record.view.TableView = 1;
    GridModel g;
    g.setRows(4);
    g.setCols(6);
    EXPECT_FALSE(refreshLoadSettlementIncrements(record, g));
    EXPECT_EQ(g.text(3, 4), u"");
}

} // namespace
