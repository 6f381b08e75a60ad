// Restoring a horizontal test's record table from the readings as the instrument transferred
// them: the pairing and the readings left out, the cycles, the gauges in use, the load step,
// what stays, the refusals that change nothing, and the undo.
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ToolStates.h"
#include "core/tables/RecordCommands.h"
#include "core/tables/UndoHistory.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace vrt;

namespace horizontal_restore_tests {

namespace {

const QString Question = QStringLiteral("确定要用原始数据恢复数据记录表吗?");

// One record as the instrument transferred it; "--:--" starts a level.
struct Raw {
    const char* time;
    float load;
    float gauge = 1;   // gauges 1# to 4# read gauge, gauge + 0.1, ...
    float cycle12 = 0; // gauge 12#
    float spare = 0;   // the spare value
    std::uint8_t status = 0;
    float oil = 0;
};

Raw start(float load, float oil = 0) {
    return {"--:--", load, 0, 0, 0, 0, oil};
}

// An open horizontal test read from an instrument's records, its rows edited since; the settings
// leave flagged readings out.
std::unique_ptr<Session> transferred(const std::vector<Raw>& records, int view = 1) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/H2.vwy");
    s->test.DataKind = DataKindCode::Horizontal;
    // An instrument's records come in 311-byte files, which a save writes as pairs.
    s->test.HorizontalFileLayout = HorizontalFileLayout::Pairs;
    s->view.TableView = view;
    RowTable& t = s->test.RecordTable;
    int r = 0;
    for (const Raw& rec : records) {
        RecordRow& row = t[r++];
        row.RawTime.setAscii(rec.time);
        row.Time.setAscii("08:88"); // the working readings were edited since
        row.Raw[Value::Load] = rec.load;
        row.Raw[Value::OilPressure] = rec.oil;
        for (int g = 0; g < 4; ++g)
            row.Raw[std::size_t(Value::Gauge1 + g)] = rec.gauge + 0.1f * float(g);
        row.Raw[Value::Gauge1 + 11] = rec.cycle12;
        row.Values[Value::Spare] = rec.spare;
        row.Status.bytes[0] = char(rec.status);
    }
    t[r].RawTime.setAscii("11111");
    t[r].Time.setAscii("11111");
    s->test.RawRowCount = r;
    s->test.FileRowCount = r + 1;
    for (int g = 0; g < 4; ++g) setHeaderText(t, gaugeInUseItem(g), u"1");
    setHeaderText(t, HeaderItem::JackModel, u"QF320");
    s->options.SettingsTable.setText(60, Field::A, u"0");
    // The rows as edited since: none of their readings may survive the restore.
    for (std::size_t i = 0; i < 5; ++i) s->test.RecordTableSP[i].Gauges.fill(77);
    s->test.RowCountSP = 5;
    return s;
}

CommandResult restore(Session& s) {
    ScriptedAsker yes;
    yes.expect(Question, Answer::Yes);
    const CommandResult out = restoreFromRawReadings(s, yes);
    EXPECT_TRUE(yes.done());
    return out;
}

const RecordRowSP& rowOf(const Session& s, int r) {
    return s.test.RecordTableSP[std::size_t(r)];
}

} // namespace

TEST(HorizontalRestore, PairsTheReadingsAndLeavesOutTheFlaggedOnesInTheirPlace) {
    struct Row {
        float load;
        float loading;   // gauge 1# at loading
        float unloading; // gauge 1# at unloading, 0 when left out
    };
    struct Case {
        const char* what;
        std::vector<Raw> records;
        std::vector<Row> rows;
    } cases[] = {
        {"two pairs: the first takes the level's load",
         {start(100, 9), {"08:00", 95, 1}, {"08:03", 0, 2}, {"08:06", 98, 3}, {"08:09", 0, 4}},
         {{100, 1, 2}, {98, 3, 4}}},
        {"a loading reading without its unloading one is read over by the next level",
         {start(100),
          {"08:00", 100, 1},
          {"08:03", 0, 2},
          {"08:06", 100, 3},
          start(200),
          {"08:12", 200, 5},
          {"08:15", 0, 6},
          {"08:18", 200, 7}},
         {{100, 1, 2}, {200, 5, 6}}},
        {"a flagged loading reading goes with its unloading partner",
         {start(100),
          {"08:00", 100, 1, 0, 0, 0x40},
          {"08:03", 0, 2},
          {"08:06", 100, 3},
          {"08:09", 0, 4}},
         {{100, 3, 4}}},
        {"a flagged unloading reading leaves its row without unloading values",
         {start(100),
          {"08:00", 100, 1},
          {"08:03", 0, 2, 0, 0, 0x60},
          {"08:06", 100, 3},
          {"08:09", 0, 4}},
         {{100, 1, 0}, {100, 3, 4}}},
        {"a load flagged near a neighbour's is left out, one far from both is kept",
         {start(100),
          {"08:00", 100, 1},
          {"08:03", 90, 2, 0, 0, 0x20},
          {"08:06", 100, 3},
          {"08:09", 20, 4, 0, 0, 0x20},
          {"08:12", 100, 5}},
         {{100, 1, 0}, {100, 3, 4}}},
    };
    for (const Case& c : cases) {
        auto s = transferred(c.records);
        const CommandResult out = restore(*s);
        EXPECT_EQ(out.change, Change::Test) << c.what;
        EXPECT_EQ(out.undo, UndoStep::Push);
        EXPECT_TRUE(s->DataModified);
        ASSERT_EQ(s->test.RowCountSP, int(c.rows.size())) << c.what;
        EXPECT_EQ(s->test.ReadingCount, s->test.RowCountSP);
        EXPECT_TRUE(rowOf(*s, s->test.RowCountSP).isEmpty()) << c.what;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const RecordRowSP& row = rowOf(*s, int(i));
            EXPECT_FLOAT_EQ(row.Load, c.rows[i].load) << c.what << ' ' << i;
            EXPECT_FLOAT_EQ(row.Gauges[0], c.rows[i].loading) << c.what << ' ' << i;
            EXPECT_FLOAT_EQ(row.Gauges[4], c.rows[i].unloading) << c.what << ' ' << i;
        }
        // The item that marks a reading left out holds the jack model, which stays.
        EXPECT_EQ(headerText(s->test.RecordTable, HeaderItem::JackModel), QStringLiteral("QF320"));
    }

    // The level's oil pressure goes with its load; a setting other than 0 keeps every reading.
    auto s = transferred({start(100, 9), {"08:00", 100, 1, 0, 0, 0x40, 7}, {"08:03", 0, 2}});
    s->options.SettingsTable.setText(60, Field::A, u"1");
    restore(*s);
    ASSERT_EQ(s->test.RowCountSP, 1);
    EXPECT_FLOAT_EQ(rowOf(*s, 0).OilPressure, 9);
    EXPECT_EQ(rowOf(*s, 0).Time.text().trimmed(), QStringLiteral("08:00"));
}

TEST(HorizontalRestore, CyclesFromTheReadingsStayWhereTheyTellTheLevelsApartInEveryView) {
    // Gauge 12# and the spare value give the cycle; where neither rule does, the reading counts
    // on from the one before it, whatever the row held. The first reading's gauge 12# decides
    // whether a level starts at cycle 1.
    const auto records = [](float firstCycle) {
        return std::vector<Raw>{
            start(100),      {"08:00", 100, 1, firstCycle, 1000},
            {"08:03", 0, 1}, {"08:06", 100, 1, 0, 3},
            {"08:09", 0, 1}, {"08:12", 100, 1, 2, 3},
            {"08:15", 0, 1}, {"08:18", 100, 1, 2.5f, 0},
            {"08:21", 0, 1}, {"08:24", 100, 1, 4, 0},
            {"08:27", 0, 1}, {"08:30", 100, 1, 4, 0},
            {"08:33", 0, 1},
        };
    };
    const struct {
        float firstCycle;
        std::vector<int> cycles;
        bool told;
    } cases[] = {
        {1, {1, 3, 4, 2, 4, 4}, false},
        // No reading starts a level, and one load tells nothing either: 1 to 5 over and over.
        {2, {1, 2, 3, 4, 5, 1}, true},
    };
    for (const auto& c : cases)
        for (const int view : {3, 2}) {
            SCOPED_TRACE(testing::Message() << c.firstCycle << " view " << view);
            auto s = transferred(records(c.firstCycle), view);
            s->test.RecordTableSP[2].Cycle = 9; // what the row held before
            const CommandResult out = restore(*s);
            EXPECT_EQ(out.table, view == 3 ? 3 : 1);
            EXPECT_EQ(s->view.TableView, view == 3 ? 3 : 1);
            for (int r = 0; r < 6; ++r)
                EXPECT_EQ(rowOf(*s, r).Cycle, c.cycles[std::size_t(r)]) << r;
            EXPECT_EQ(out.message.text.contains(u"循环数"), c.told)
                << out.message.text.toStdString();
        }
}

TEST(HorizontalRestore, ReadingsWithoutCyclesCountFromTheirLevelStartWhateverTheirLoads) {
    // Levels read six, seven and six times, no reading numbered, the loads as the instrument
    // read them; the rows held other numbers before.
    const std::vector<int> counts = {6, 7, 6};
    std::vector<QByteArray> times;
    for (int k = 0; k < 2 * 19; ++k)
        times.push_back(QString::asprintf("%02d:%02d", 8 + k / 20, k % 20 * 3).toLatin1());
    std::vector<Raw> records;
    std::vector<int> cycles;
    int reading = 0;
    for (std::size_t level = 0; level < counts.size(); ++level) {
        const float load = 30 * float(level + 1);
        records.push_back(start(load));
        for (int j = 0; j < counts[level]; ++j, ++reading) {
            const float scatter = reading % 2 == 0 ? 0.3f : -0.3f;
            records.push_back({times[std::size_t(2 * reading)].constData(), load + scatter});
            records.push_back({times[std::size_t(2 * reading + 1)].constData(), 0});
            cycles.push_back(j + 1);
        }
    }
    for (const int view : {1, 3}) {
        SCOPED_TRACE(view);
        auto s = transferred(records, view);
        for (std::size_t r = 0; r < 30; ++r)
            s->test.RecordTableSP[r].Cycle = std::int16_t(r % 4 + 2);
        const CommandResult out = restore(*s);
        std::vector<int> restored;
        for (int r = 0; r < s->test.RowCountSP; ++r) restored.push_back(rowOf(*s, r).Cycle);
        EXPECT_EQ(restored, cycles);
        std::vector<float> loads;
        for (const HorizontalLevelRow& level : s->derived.LevelSummarySP)
            loads.push_back(level.Load);
        EXPECT_EQ(loads, (std::vector<float>{30, 60, 90}));
        EXPECT_FALSE(out.message.text.contains(u"循环数")) << out.message.text.toStdString();
    }
}

TEST(HorizontalRestore, UpperGaugesOnlyBecomeTheLowerOnes) {
    auto s = transferred({start(100), {"08:00", 100, 1}, {"08:03", 0, 2}});
    RowTable& t = s->test.RecordTable;
    for (int r = 0; r < 3; ++r) t[r].Raw[Value::Gauge1 + 2] = t[r].Raw[Value::Gauge1 + 3] = 0;
    restore(*s);
    const std::array<const char*, 4> items = {"0", "0", "1", "1"};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(headerText(t, gaugeInUseItem(g)), QString::fromLatin1(items[std::size_t(g)]));
        EXPECT_EQ(s->test.ChannelEnabled[std::size_t(g)], g < 2 ? 0 : 1) << g;
    }
    EXPECT_FLOAT_EQ(rowOf(*s, 0).Gauges[2], 1);
    EXPECT_FLOAT_EQ(rowOf(*s, 0).Gauges[3], 1.1f);
    EXPECT_FLOAT_EQ(rowOf(*s, 0).Gauges[6], 2);
}

TEST(HorizontalRestore, TheLoadStepFromTheLevelLoadsAndTheTestsOwnHeaderTexts) {
    struct Case {
        float first, second, step;
    } cases[] = {{200, 300, 100}, {200, 100, 100}};
    for (const Case& c : cases) {
        auto s = transferred({start(c.first),
                              {"08:00", c.first},
                              {"08:03", 0},
                              start(c.second),
                              {"09:00", c.second},
                              {"09:03", 0}});
        s->test.RecordTableSP[0].Text2.setText(QStringLiteral("Project typed by the engineer"));
        s->test.RecordTableSP[3].Text2.setText(QStringLiteral("D800"));
        setHeaderText(s->test.RecordTable, horizontalMarkPointItem(0), u"2");
        setHeaderText(s->test.RecordTable, horizontalMarkPointItem(1), u"7"); // past the rows
        restore(*s);
        EXPECT_FLOAT_EQ(s->test.LoadStep, c.step) << c.first << ' ' << c.second;
        EXPECT_EQ(rowOf(*s, 0).Text2.text(), QStringLiteral("Project typed by the engineer"));
        EXPECT_EQ(rowOf(*s, 3).Text2.text(), QStringLiteral("D800"));
        EXPECT_FLOAT_EQ(rowOf(*s, 20).Number, 2);
        EXPECT_FLOAT_EQ(rowOf(*s, 21).Number, 0);
    }
}

TEST(HorizontalRestore, ChangesNothingWithoutRawReadingsOrWhenDeclinedAndUndoesInOneStep) {
    auto s = transferred({start(100), {"08:00", 100, 1}, {"08:03", 0, 2}});
    RecordRowSP& kept = s->test.RecordTableSP[0];
    kept.Time.setText(QStringLiteral("07:00"));
    kept.Load = 55;
    s->test.RowCountSP = 1;
    s->test.RecordTableSP[1].Load = RecordRowSP::EmptyLoad;
    recomputeHorizontal(*s);
    const StoredTest before = s->test;

    ScriptedAsker no;
    no.expect(Question, Answer::No);
    EXPECT_EQ(restoreFromRawReadings(*s, no), CommandResult{});
    EXPECT_TRUE(no.done());
    EXPECT_EQ(s->test.RecordTableSP, before.RecordTableSP);
    EXPECT_FALSE(s->DataModified);

    UndoRing ring;
    ToolStates tools;
    ResetHistory(ring, *s, {}, tools);
    restore(*s);
    EXPECT_FLOAT_EQ(rowOf(*s, 0).Load, 100);
    PushSnapshot(ring, *s, {}, tools);
    ASSERT_TRUE(Undo(ring, *s, tools));
    EXPECT_EQ(s->test.RowCountSP, 1);
    EXPECT_EQ(rowOf(*s, 0), before.RecordTableSP[0]);

    auto none = transferred({});
    none->test.RecordTable[0].RawTime.setAscii("11111");
    ScriptedAsker silent; // fails on any question
    EXPECT_EQ(restoreFromRawReadings(*none, silent), CommandResult{});

    // Restored once, the table is the raw readings': again, nothing changes, the test stays as
    // saved and no undo step is taken.
    EXPECT_EQ(restore(*s).undo, UndoStep::Push);
    s->DataModified = false;
    const StoredTest restored = s->test;
    const CommandResult again = restore(*s);
    EXPECT_EQ(again.undo, UndoStep::None);
    EXPECT_EQ(again.change, Change::Nothing);
    EXPECT_FALSE(s->DataModified);
    EXPECT_EQ(s->test, restored);
    EXPECT_EQ(again.message.text, QStringLiteral("数据记录表与原始数据相同，未作改动。"));
}

} // namespace horizontal_restore_tests
