// The level walk: load-settlement rows, flagged readings, decimal flags, the compared file.
#include "core/model/LevelWalk.h"
#include "core/base/ClockText.h"
#include "core/base/GbkText.h"
#include "core/model/Header.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// A test being laid out row by row.
class Table {
public:
    explicit Table(int standardCode = 5, QString path = QStringLiteral("/data/S1.vrt"))
        : s(std::make_unique<Session>()) {
        s->CurrentFilePath = path;
        validateSettings(s->options.SettingsTable);
        s->options.SettingsTable.setText(60, Field::A, u"0");
        s->test.StandardCode = standardCode;
        s->test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    Table& level(float load) { return row("--:--", load, {}); }
    Table& row(const char* time, float load, std::array<float, 4> gauges) {
        RecordRow& r = s->test.RecordTable[n++];
        r.Time.setAscii(time);
        r.RawTime.setAscii(time);
        r.Values[Value::Load] = r.Raw[0] = load;
        for (int i = 0; i < 4; ++i) r.Values[Value::Gauge1 + i] = gauges[i];
        s->test.ReadingCount = s->test.RawRowCount = n;
        return *this;
    }
    // Readings of one level at the given clock times, gauges all equal to d.
    Table& readings(float load, std::initializer_list<const char*> times, float d = 1) {
        for (const char* t : times) row(t, load, {d, d, d, d});
        return *this;
    }
    Session& walk() {
        walkLevels(*s);
        return *s;
    }
    std::vector<QString> minutes() const {
        std::vector<QString> out;
        for (int r = 0; r < s->test.LsRowCount; ++r)
            out.push_back(s->test.RecordTable[r].LsTime.text());
        return out;
    }
    std::unique_ptr<Session> s;
    int n = 0;
};

using Minutes = std::vector<QString>;

TEST(LevelWalk, LoadingLevelsFollowTheStandardsSchedule) {
    Table t(5); // loading 5, 10, 15, 15, 15, 30, 30
    t.level(400).readings(400, {"08:00", "08:05", "08:15", "08:30", "08:45", "09:00", "09:30",
                                "10:00", "10:30", "11:00"});
    t.walk();
    EXPECT_EQ(t.minutes(), (Minutes{"0", "5", "15", "30", "45", "60", "90", "120", "150", "180"}));
    EXPECT_EQ(t.s->test.LsRowCount, 10);
    EXPECT_TRUE(t.s->test.RecordTable[10].LsTime.is("99999"));
    EXPECT_EQ(t.s->test.RecordTable[3].Values[Value::LsLoad], 400);
}

TEST(LevelWalk, UnloadingLevelsAndTheStandardsWithRulesOfTheirOwn) {
    struct Case {
        int code;
        Minutes unloadToZero;
    } cases[] = {
        {5, {"0", "15", "30", "60", "90"}},  // unloading 15, 15, 30, 30 ...
        {77, {"0", "10", "20", "30", "40"}}, // unloaded to 0: every 10 minutes
        {155, {"0", "10", "30", "60", "120"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Table t(c.code);
        t.level(400)
            .readings(400, {"08:00", "08:05"})
            .level(0)
            .readings(0, {"09:00", "09:15", "09:30", "10:00", "10:30"});
        t.walk();
        const Minutes all = t.minutes();
        EXPECT_EQ(Minutes(all.begin() + 2, all.end()), c.unloadToZero);
    }
}

TEST(LevelWalk, LongLevelsUseTheLastIntervalAndCode155ItsOwnSteps) {
    Table plain(5);
    plain.level(100).readings(100, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    plain.walk();
    EXPECT_EQ(plain.minutes(),
              (Minutes{"0", "5", "15", "30", "45", "60", "90", "120", "150", "180", "210", "240"}));

    // Code 155 loads by 1, 2, 2, 5, 5, 10, 10 minutes, then adds 15 three times and 30 after.
    Table special(155);
    special.level(100).readings(
        100, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"});
    special.walk();
    EXPECT_EQ(special.minutes(), (Minutes{"0", "1", "3", "5", "10", "15", "25", "35", "50", "65",
                                          "80", "110", "140"}));
}

// A level held past 99998 minutes (the load-settlement row's five characters below the end mark)
// keeps 99998 in its rows, and the walk says how many readings that took and from which level,
// with the longest time as it was: the engineer is told, where the rows alone read 99998.
TEST(LevelWalk, ElapsedMinutesPastWhatTheRowsHoldAreTold) {
    Table t(5);
    t.level(100).readings(100, {"08:00", "08:05"});
    t.level(200);
    // Timed by the clock, each reading a minute before the last on the clock: 1439 minutes on.
    t.s->options.SettingsTable.setText(65, Field::A, u"1");
    static std::vector<std::string> times;
    times.clear();
    for (int k = 0; k < 71; ++k) times.push_back(MinutesToTime(10 * 60 - k).toStdString());
    for (const std::string& time : times) t.row(time.c_str(), 200, {1, 1, 1, 1});
    const Session& s = t.walk();
    const Minutes all = t.minutes();
    EXPECT_EQ(all[all.size() - 3], u"97852"); // 68 * 1439
    EXPECT_EQ(all[all.size() - 2], u"99291");
    EXPECT_EQ(all.back(), u"99998");          // 100730 kept as the row holds it
    EXPECT_EQ(s.derived.ElapsedCutOff, (ElapsedCut{1, 2, 100730}));
    EXPECT_EQ(elapsedCutNote(s.derived.ElapsedCutOff),
              u"第 2 级起有 1 个读数的历时超过荷载沉降表能记下的 99998 分钟（最长 100730 分钟，约 "
              u"69 天），这些读数的历时按 99998 分钟记，汇总表和曲线中它们的历时不准。");

    // Within what the rows hold, nothing is told.
    Table plain(5);
    plain.level(100).readings(100, {"08:00", "08:05"});
    EXPECT_EQ(plain.walk().derived.ElapsedCutOff, ElapsedCut{});
    EXPECT_TRUE(elapsedCutNote(ElapsedCut{}).isEmpty());
}

TEST(LevelWalk, Code59WaitsTwoHoursAfterAZeroLoad) {
    Table t(59); // unloading every 30 minutes
    t.level(0).readings(0, {"07:00"}).level(400).readings(400, {"08:00", "08:30"});
    t.level(200).readings(200, {"09:00", "09:30", "10:00", "10:30", "11:00"});
    t.walk();
    const Minutes all = t.minutes();
    EXPECT_EQ(Minutes(all.end() - 5, all.end()), (Minutes{"0", "30", "60", "180", "210"}));
}

TEST(LevelWalk, LevelStartsAndEmptyTables) {
    Table empty; // its end mark stays: a level start there would be saved as a level at 0 kN
    empty.walk();
    EXPECT_TRUE(empty.s->test.RecordTable[0].Time.is("11111"));
    EXPECT_TRUE(empty.s->test.RecordTable[0].LsTime.is("99999"));
    EXPECT_EQ(empty.s->test.LsRowCount, 0);

    Table clock; // row 0 held a clock time: it becomes the first level start
    clock.row("08:00", 300, {2, 2, 2, 2}).readings(300, {"08:05"}, 3);
    clock.walk();
    EXPECT_TRUE(clock.s->test.RecordTable[0].Time.is("--:--"));
    EXPECT_EQ(clock.minutes(), (Minutes{"0"}));
    EXPECT_EQ(clock.s->test.RecordTable[0].Values[Value::LsLoad], 300);

    Table twice; // a level start followed by another level start
    twice.level(100)
        .readings(100, {"08:00"}, 1.5f)
        .level(200)
        .level(300)
        .readings(300, {"09:00"}, 4);
    twice.walk();
    EXPECT_EQ(twice.minutes(), (Minutes{"0", "0", "0"}));
    EXPECT_EQ(twice.s->test.RecordTable[1].Values[Value::LsLoad], 200);
    EXPECT_EQ(twice.s->test.RecordTable[1].Values[Value::LsDisplacement],
              1.5f); // the row before it
}

TEST(LevelWalk, SettlementIsTheMeanOfTheRoundedEnabledGauges) {
    Table t(21);
    t.s->test.ChannelEnabled = {1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    t.level(100).row("08:00", 100, {1.125f, 1.136f, 9, 9});
    t.walk();
    EXPECT_EQ(t.s->test.RecordTable[0].Values[Value::LsDisplacement], 1.13f);

    Table none(5);
    none.s->test.ChannelEnabled = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    none.level(100).row("08:00", 100, {1, 2.5f, 3, 4});
    none.walk();
    EXPECT_EQ(none.s->test.ChannelEnabled[1], 1);
    EXPECT_EQ(none.s->test.RecordTable[0].Values[Value::LsDisplacement], 2.5f);

    Table rock(58);
    rock.level(100).row("08:00", 100, {1.2345f, 1.2345f, 1.2345f, 1.2355f});
    rock.walk();
    // 1.234, 1.234, 1.234, 1.236: the mean 1.2345 is an exact half and goes to the even 1.234.
    EXPECT_EQ(rock.s->test.RecordTable[0].Values[Value::LsDisplacement], 1.234f);
}

TEST(LevelWalk, PlateLoadsFromTheInstrumentAreDividedByThePlateArea) {
    struct Case {
        const char16_t* mark;
        float area;
        float rowLoad;
        float levelLoad;
        bool missing;
    } cases[] = {
        {u"gg", 0.5f, 100, 200, false},
        {u"7K2A", 2, 101, 50, false}, // halves to even
        {u"", 2, 101, 101, false},
        {u"gg", 0, 100, 100, true}, // no plate area: the load as read, and the caller is told
    };
    for (const auto& c : cases) {
        Table t(2);
        t.s->test.LoadInKn = false;
        t.s->test.PlateArea = c.area;
        setHeaderText(t.s->test.RecordTable, 7, Field::A, c.mark);
        t.level(c.rowLoad).readings(c.rowLoad, {"08:00", "08:10"});
        t.walk();
        EXPECT_EQ(t.s->test.RecordTable[1].Values[Value::LsLoad], c.levelLoad) << c.area;
        EXPECT_EQ(t.s->derived.PlateAreaMissing, c.missing);
    }
}

TEST(LevelWalk, FlaggedReadingsAreLeftOutUnlessTheyShouldCount) {
    for (const bool vrt : {true, false}) {
        SCOPED_TRACE(vrt ? "status bits" : "status words");
        Table t(5, vrt ? QStringLiteral("/d/a.vrt") : QStringLiteral("/d/a.vhn"));
        setHeaderText(t.s->test.RecordTable, 12, Field::E, u"VRT7K2CS 2.3.0");
        t.level(100).readings(100, {"08:00", "08:05", "08:15", "08:30"});
        RecordRow& manual = t.s->test.RecordTable[2];
        RecordRow& pressure = t.s->test.RecordTable[3];
        if (vrt) {
            manual.Status.bytes[0] = 0x40;
            pressure.Status.bytes[5] = 0x01;
        } else {
            manual.Status.setText(u"手动");
            pressure.Status.setText(u"欠压");
        }
        t.walk();
        EXPECT_EQ(t.s->derived.FlaggedReadings1.size(), 1u);
        EXPECT_EQ(t.s->derived.FlaggedReadings2.size(), vrt ? 1u : 2u);
        EXPECT_EQ(t.minutes(), (Minutes{"0", "5"})); // the two flagged readings write nothing

        t.s->options.SettingsTable.setText(60, Field::A, u"1");
        t.walk();
        EXPECT_EQ(t.minutes(), (Minutes{"0", "5", "15", "30"}));
    }
}

// Status byte n is byte n of the field as the instrument wrote it. Read as text in the code
// page, a flag byte of 0x81 or more followed by one that can end a GBK character would be one
// character, and every later position would fall one byte further on.
TEST(LevelWalk, StatusBitsAreTheFieldsOwnBytesAcrossADoubleBytePair) {
    struct Case {
        const char* name;
        std::uint8_t byte6, byte7;
        std::size_t underPressure; // read as text, the other of the two
    } cases[] = {
        {"bit in byte 6", 0x01, 0x20, 1},
        {"bit in byte 7", 0x20, 0x01, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(5, QStringLiteral("/d/a.vrt"));
        setHeaderText(t.s->test.RecordTable, 12, Field::E, u"VRT7K2CS 2.3.0");
        t.level(100).readings(100, {"08:00", "08:05", "08:15"});
        FixedText<20>& status = t.s->test.RecordTable[2].Status;
        status.bytes[1] = static_cast<char>(0xB0); // with byte 3 one GBK character
        status.bytes[2] = static_cast<char>(0xA1);
        status.bytes[5] = static_cast<char>(c.byte6);
        status.bytes[6] = static_cast<char>(c.byte7);
        ASSERT_EQ(decodeGbk(status.view()).size(), 19);

        t.walk();
        EXPECT_TRUE(t.s->derived.FlaggedReadings1.empty());
        EXPECT_EQ(t.s->derived.FlaggedReadings2.size(), c.underPressure);
        EXPECT_EQ(t.minutes().size(), 3u - c.underPressure);

        // A compared file's status is read the same way.
        t.s->view.CompareTable = t.s->test.RecordTable;
        t.s->view.CompareState = 4;
        walkComparedLevels(*t.s, QStringLiteral("/d/other.vrt"));
        EXPECT_EQ(t.s->view.CompareFlaggedReadings2.size(), c.underPressure);
    }
}

TEST(LevelWalk, ReadingsEditedAwayFromTheirRawFormNoLongerMatch) {
    Table t(5);
    t.level(100).readings(100, {"08:00", "08:05", "08:15"});
    t.s->test.RecordTable[2].Status.bytes[0] = 0x40;
    t.s->test.RecordTable[2].Values[Value::Load] = 100.4f; // still 100 as a whole number
    t.walk();
    EXPECT_EQ(t.minutes().size(), 2u);
    t.s->test.RecordTable[2].Values[Value::Load] = 101;
    t.walk();
    EXPECT_EQ(t.minutes().size(), 3u);
}

TEST(LevelWalk, ClockWalkAddsTheClockIncrements) {
    Table t(5);
    t.s->options.SettingsTable.setText(65, Field::A, u"1");
    t.level(100).readings(100, {"23:40", "23:50", "00:10", "00:05"});
    t.walk();
    EXPECT_EQ(t.minutes(), (Minutes{"0", "10", "30", "1465"}));
}

TEST(LevelWalk, ReadingCountIsTheFirstEndMarkWhateverTheLoads) {
    for (const float load : {100.0f, 100.5f}) {
        Table t(5);
        t.level(load).readings(load, {"08:00", "08:05"});
        t.s->test.RecordLayout = Layout::Vrt;
        t.s->test.ReadingCount = 60; // more than the rows before the end mark
        t.walk();
        EXPECT_EQ(t.s->test.ReadingCount, 3);
        EXPECT_EQ(t.s->derived.LoadHasDecimals, load != 100);
        EXPECT_EQ(t.s->derived.LoadDecimalsEdited, load != 100);
    }
    Table edited(5);
    edited.level(100).readings(100, {"08:00"}).readings(100.25f, {"08:05"});
    edited.walk();
    EXPECT_FALSE(edited.s->derived.LoadHasDecimals);
    EXPECT_TRUE(edited.s->derived.LoadDecimalsEdited);
    Table vhn(5);
    vhn.s->test.RecordLayout = Layout::Vhn;
    vhn.level(100.5f).readings(100.5f, {"08:00"});
    vhn.walk();
    EXPECT_FALSE(vhn.s->derived.LoadHasDecimals);
}

TEST(LevelWalk, RawReadingsStayAsTransferred) {
    Table t(20);
    setHeaderText(t.s->test.RecordTable, 36, Field::A, u"3");
    t.level(100).readings(100, {"08:00", "08:05"}).level(200).readings(200, {"09:00"});
    t.s->test.RecordTable[1].Values[13] = 7.5f;
    t.s->test.RecordTable[4].Values[13] = 8.5f;
    const RowTable before = t.s->test.RecordTable;
    t.walk();
    for (int r = 0; r < 6; ++r) EXPECT_EQ(t.s->test.RecordTable[r].Raw, before[r].Raw) << r;
    EXPECT_EQ(t.s->derived.LsGauge12[0], 7.5f);
    EXPECT_EQ(t.s->derived.LsGauge12[2], 8.5f);
}

TEST(LevelWalk, WalkingTwiceGivesTheSameRows) {
    Table t(5);
    t.level(100)
        .readings(100, {"08:00", "08:05", "08:15"}, 0.7f)
        .level(0)
        .readings(0, {"09:00", "09:15"}, 0.2f);
    const Session& first = t.walk();
    const RowTable once = first.test.RecordTable;
    const int count = first.test.LsRowCount;
    t.walk();
    EXPECT_EQ(t.s->test.RecordTable, once);
    EXPECT_EQ(t.s->test.LsRowCount, count);
}

TEST(ComparedWalk, FillsItsOwnRowsAndListsOnly) {
    Table t(5, QStringLiteral("/d/open.vhn"));
    t.level(100).readings(100, {"08:00", "08:05"});
    t.walk();
    t.s->derived.FlaggedReadings1.push_back({});
    const RowTable openTable = t.s->test.RecordTable;
    const int lsRows = t.s->test.LsRowCount;

    RowTable& c = t.s->view.CompareTable;
    auto put = [&](int row, const char* time, float load, std::uint8_t status1,
                   std::uint8_t status6) {
        c[row].Time.setAscii(time);
        c[row].RawTime.setAscii(time);
        c[row].Values[Value::Load] = c[row].Raw[0] = load;
        c[row].Status.bytes[0] = static_cast<char>(status1);
        c[row].Status.bytes[5] = static_cast<char>(status6);
        for (int g = 0; g < 4; ++g) c[row].Values[Value::Gauge1 + g] = 2;
    };
    put(0, "--:--", 400, 0, 0);
    put(1, "08:00", 400, 0, 0);
    put(2, "08:05", 400, 0x40, 0); // recorded by hand
    put(3, "08:15", 400, 0, 0x01); // under pressure
    put(4, "08:30", 400, 0, 0);
    setHeaderText(c, 12, Field::E, u"VRT7K2CS 2.3.0");
    t.s->view.CompareState = 5;
    // The compared file's status is read by its own path (bits), the open test being a ".vhn".
    walkComparedLevels(*t.s, QStringLiteral("/d/other.vrt"));
    EXPECT_EQ(t.s->view.CompareFlaggedReadings1.size(), 1u);
    EXPECT_EQ(t.s->view.CompareFlaggedReadings2.size(), 1u);
    EXPECT_TRUE(c[2].LsTime.is("99999"));
    EXPECT_TRUE(c[1].LsTime.is("5"));
    EXPECT_EQ(t.s->test.RecordTable, openTable);
    EXPECT_EQ(t.s->test.LsRowCount, lsRows);
    EXPECT_EQ(t.s->derived.FlaggedReadings1.size(), 1u); // the open test's list as it was

    // Status words of a compared ".vhn": "中断" counts as pressure, "欠压" alone does not.
    c[2].Status.setText(u"中断");
    c[3].Status.setText(u"欠压");
    walkComparedLevels(*t.s, QStringLiteral("/d/other.vhn"));
    EXPECT_EQ(t.s->view.CompareFlaggedReadings1.size(), 0u);
    EXPECT_EQ(t.s->view.CompareFlaggedReadings2.size(), 1u);
}

TEST(ComparedWalk, OnceUnloadedLaterLevelsKeepTheUnloadingSchedule) {
    Table t(5);
    RowTable& c = t.s->view.CompareTable;
    const char* rows[][2] = {{"--:--", "400"}, {"08:00", "400"}, {"--:--", "200"},
                             {"09:00", "200"}, {"09:15", "200"}, {"--:--", "600"},
                             {"10:00", "600"}, {"10:15", "600"}};
    for (int r = 0; r < 8; ++r) {
        c[r].Time.setAscii(rows[r][0]);
        c[r].Values[Value::Load] = std::stof(rows[r][1]);
    }
    t.s->view.CompareState = 8;
    walkComparedLevels(*t.s, QStringLiteral("/d/other.vrt"));
    EXPECT_TRUE(c[2].LsTime.is("15")); // unloading: 15 minutes
    EXPECT_TRUE(c[4].LsTime.is("15")); // loaded again, still timed as unloading
}

} // namespace
