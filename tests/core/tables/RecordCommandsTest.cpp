// Restoring the readings from the raw readings and converting the readings into
// load-settlement rows again: the refusals that change nothing, the copy, the counts and the
// recomputed results.
#include "core/tables/RecordCommands.h"
#include "support/QtPrinters.h"

#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>

using namespace vrt;

namespace {

const QString kQuestion = QStringLiteral("确定要用原始数据恢复数据记录表吗?");

// An open ordinary test of three levels at 100, 200 and 300 kN, each a level start and two
// readings, as transferred (raw readings equal to the readings). Edits then change only the
// working readings.
struct Transferred {
    Transferred() : s(std::make_unique<Session>()) {
        s->CurrentFilePath = QStringLiteral("/data/S1.vrt");
        validateSettings(s->options.SettingsTable);
        RowTable& t = s->test.RecordTable;
        setHeaderText(t, 69, Field::C, u"5");
        for (int row = 31; row <= 34; ++row) setHeaderText(t, row, Field::A, u"1");
        for (int row = 21; row <= 28; ++row) setHeaderText(t, row, Field::B, u"0");
        s->test.StandardCode = 5;
        loadChannelFlags(*s);
        int n = 0;
        for (int level = 0; level < 3; ++level) {
            const float load = 100.0f * float(level + 1);
            add(n++, "--:--", load, 0);
            add(n++, "08:00", load, 1.0f * float(level + 1));
            add(n++, "08:30", load, 1.5f * float(level + 1));
        }
        s->test.ReadingCount = s->test.RawRowCount = n;
    }
    void add(int r, const char* time, float load, float gauge) {
        RecordRow& row = s->test.RecordTable[r];
        row.Time.setAscii(time);
        row.RawTime.setAscii(time);
        row.Values[Value::Load] = row.Raw[0] = load;
        row.Values[Value::OilPressure] = row.Raw[1] = load / 10;
        for (int i = 0; i < 4; ++i)
            row.Values[Value::Gauge1 + i] = row.Raw[2 + i] = gauge + 0.01f * float(i);
    }
    // The edits a user makes after the transfer: a gauge reading changed, the last level's
    // readings deleted, and the jack stroke filled in by hand.
    void edit() {
        RowTable& t = s->test.RecordTable;
        t[1].Values[Value::Gauge1] = 9.99f;
        for (int r = 6; r < 9; ++r) t[r].Time.setAscii(ReadingEndMark);
        s->test.ReadingCount = 6;
        t[1].Values[Value::Stroke] = 42.5f;
        t[1].Raw[15] = 40.0f;
        t[1].Values[Value::Spare] = 7.0f;
        t[1].Raw[14] = 1.0f;
        t[1].Status.setAscii("status");
        t[3].ItemB.setAscii("1.50");
    }
    std::unique_ptr<Session> s;
};

} // namespace

TEST(RestoreRaw, WithoutRawReadingsAsksNothingAndChangesNothing) {
    Transferred t;
    for (int r = 0; r < RowTable::RowCount; ++r) t.s->test.RecordTable[r].RawTime.setAscii("11111");
    t.s->test.RawRowCount = 0;
    t.edit();
    const RowTable before = t.s->test.RecordTable;
    ScriptedAsker asker; // fails on any question

    const CommandResult out = restoreFromRawReadings(*t.s, asker);

    EXPECT_TRUE(asker.log.isEmpty());
    EXPECT_EQ(out.change, Change::Nothing);
    EXPECT_EQ(out.undo, UndoStep::None);
    EXPECT_EQ(out.refresh, Refreshes{});
    EXPECT_TRUE(out.message.isEmpty());
    EXPECT_EQ(t.s->test.RecordTable, before);
    EXPECT_EQ(t.s->test.ReadingCount, 6);
    EXPECT_FALSE(t.s->DataModified);
}

TEST(RestoreRaw, AnsweringNoChangesNothing) {
    Transferred t;
    t.edit();
    const RowTable before = t.s->test.RecordTable;
    ScriptedAsker asker;
    asker.expect(kQuestion, Answer::No);

    const CommandResult out = restoreFromRawReadings(*t.s, asker);

    ASSERT_TRUE(asker.done());
    EXPECT_EQ(asker.log.front(), QStringLiteral("提示: ") + kQuestion);
    EXPECT_EQ(asker.lastButtons, Buttons::YesNo);
    EXPECT_EQ(asker.lastIcon, Icon::Exclamation);
    EXPECT_EQ(out.change, Change::Nothing);
    EXPECT_EQ(out.undo, UndoStep::None);
    EXPECT_EQ(out.refresh, Refreshes{});
    EXPECT_TRUE(out.message.isEmpty());
    EXPECT_EQ(t.s->test.RecordTable, before);
    EXPECT_EQ(t.s->test.ReadingCount, 6);
    EXPECT_EQ(t.s->test.LsRowCount, 0);
    EXPECT_FALSE(t.s->DataModified);
}

TEST(RestoreRaw, ATableThatIsTheRawReadingsAlreadyIsLeftAsItIs) {
    Transferred t;
    const StoredTest before = t.s->test;
    ScriptedAsker asker;
    asker.expect(kQuestion, Answer::Yes);

    const CommandResult out = restoreFromRawReadings(*t.s, asker);

    ASSERT_TRUE(asker.done());
    EXPECT_EQ(out.change, Change::Nothing);
    EXPECT_EQ(out.undo, UndoStep::None);
    EXPECT_EQ(out.message.text, QStringLiteral("数据记录表与原始数据相同，未作改动。"));
    EXPECT_EQ(t.s->test, before);
    EXPECT_FALSE(t.s->DataModified);
}

TEST(RestoreRaw, YesBringsBackEveryReadingAndRecomputes) {
    Transferred t;
    t.edit();
    RowTable& table = t.s->test.RecordTable;
    // A row past the end marks and a raw value whose bits a numeric copy could lose.
    table[3000].RawTime.setAscii("12:34");
    table[3000].Raw[13] = -0.0f;
    table[3000].Values[13] = 5.0f;
    ScriptedAsker asker;
    asker.expect(kQuestion, Answer::Yes);

    const CommandResult out = restoreFromRawReadings(*t.s, asker);

    ASSERT_TRUE(asker.done());
    EXPECT_EQ(out.change, Change::Test);
    EXPECT_EQ(out.refresh, Refresh::Table | Refresh::Curve);
    EXPECT_TRUE(out.keepGridPosition);
    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_TRUE(out.message.isEmpty());
    EXPECT_TRUE(t.s->DataModified);
    EXPECT_EQ(t.s->test.ReadingCount, t.s->test.RawRowCount);
    EXPECT_EQ(t.s->test.ReadingCount, 9);

    for (int r : {0, 1, 8, 9, 3000}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(table[r].Time, table[r].RawTime);
        EXPECT_EQ(std::memcmp(table[r].Values.data(), table[r].Raw.data(), 14 * sizeof(float)), 0);
    }
    EXPECT_TRUE(std::signbit(table[3000].Values[13]));
    EXPECT_FLOAT_EQ(table[1].Values[Value::Gauge1], 1.0f);

    // What the raw readings do not hold stays as edited.
    EXPECT_FLOAT_EQ(table[1].Values[Value::Stroke], 42.5f);
    EXPECT_FLOAT_EQ(table[1].Values[Value::Spare], 7.0f);
    EXPECT_TRUE(table[1].Status.is("status"));
    EXPECT_TRUE(table[3].ItemB.is("1.50"));

    // The results follow the restored readings: three levels again, up to 300 kN (a level
    // start and its first reading make one load-settlement row).
    EXPECT_EQ(t.s->test.LsRowCount, 6);
    EXPECT_FLOAT_EQ(table[5].Values[Value::LsLoad], 300.0f);
    EXPECT_EQ(t.s->derived.LevelCount(), 2);
    EXPECT_FLOAT_EQ(t.s->derived.MaxLoad, 300.0f);
    EXPECT_FLOAT_EQ(t.s->test.AxisStepLoad, 60.0f);
}

TEST(ConvertRecords, WithoutReadingsIsRefusedAndChangesNothing) {
    Transferred t;
    RowTable& table = t.s->test.RecordTable;
    for (int r = 0; r < 9; ++r) table[r].Time.setAscii(ReadingEndMark);
    t.s->test.ReadingCount = 0;
    table[0].LsTime.setAscii("0");
    table[0].Values[Value::LsLoad] = 100;
    table[1].LsTime.setAscii(LsEndMark);
    t.s->test.LsRowCount = 1;
    t.s->view.CurveView = 2;
    table[3].ItemB.setAscii("2.00");
    const RowTable before = table;

    const CommandResult out = convertReadingsToLoadSettlement(*t.s);

    EXPECT_EQ(out.message.text, QStringLiteral("无数据记录表！"));
    EXPECT_FALSE(out.changed() || out.convertedFirst);
    EXPECT_EQ(table, before);
    EXPECT_EQ(t.s->test.LsRowCount, 1);
    EXPECT_EQ(t.s->view.CurveView, 2);
    EXPECT_FALSE(t.s->DataModified);
}

TEST(ConvertRecords, RebuildsTheRowsAndCarriesThePlateAreaByteForByte) {
    Transferred t;
    RowTable& table = t.s->test.RecordTable;
    t.s->view.CurveView = 3;
    t.s->test.LsRowCount = 0; // stale: no load-settlement rows built yet
    // Blanks, a NUL and a GBK character inside the field all travel unchanged.
    const char area[20] = {'2', '.', '2', '5', ' ', ' ', '\0', 'x', char(0xC3), char(0xD7),
                           ' ', ' ', ' ', ' ', ' ', ' ', ' ',  ' ', ' ',        'y'};
    std::memcpy(table[3].ItemB.bytes.data(), area, 20);
    table[11].ItemA.setAscii("ABCDEFGHIJKLMNOPQRST");

    const CommandResult out = convertReadingsToLoadSettlement(*t.s);

    EXPECT_TRUE(out.message.isEmpty());
    EXPECT_TRUE(out.changed());
    EXPECT_TRUE(out.convertedFirst);
    EXPECT_EQ(out.table, 1);
    EXPECT_EQ(out.undo, UndoStep::None);
    EXPECT_EQ(std::memcmp(table[11].ItemA.bytes.data(), area, 20), 0);
    EXPECT_EQ(t.s->view.CurveView, 1);
    EXPECT_EQ(t.s->test.LsRowCount, 6);
    EXPECT_TRUE(table[6].LsTime.is(LsEndMark));
    EXPECT_FLOAT_EQ(table[5].Values[Value::LsLoad], 300.0f);
    EXPECT_TRUE(t.s->DataModified);
}
