// Every command that moves clock times keeps each reading's status: readings recorded by hand,
// under pressure or interrupted, which the settings leave out of the load-settlement rows, stay
// out after a time edit of each mode, a row insert, a level insert and a level delete, and every
// other reading stays in. The rows are checked against a model of the level walk written here
// from its rules: levels from the "--:--" starts, a level's first counted reading at 0 minutes,
// later ones by the reading schedule (or by their clock times), the settlement the mean of the
// gauges.
#include "RecordTestFixture.h"
#include "SelfBalancedRowsFixture.h"
#include "support/AgreeingAsker.h"
#include "support/ScriptedRandom.h"

#include "core/base/ClockText.h"
#include "core/files/SaveLosses.h"
#include "core/model/Header.h"
#include "core/model/Recompute.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/DeleteLevel.h"
#include "core/tables/InsertLevel.h"
#include "core/tables/InsertRow.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableColumns.h"
#include "core/tables/RowColours.h"
#include "core/tables/TableViews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace vrt;

namespace {

constexpr int G = 2; // grid row of table row 0

// How the status is written: the instrument's flag bits (".vrt"), or words (".vhn").
enum class Marks { Bits, Words };
enum class Walk { BySchedule, ByClock };

// Four rising levels of five readings 10 minutes apart (off the reading schedule, so that the
// re-timings move them). Reading n (from 1) reads n * 0.11 mm on
// every gauge, so its settlement names it.
constexpr float Loads[] = {400, 800, 1200, 1600};
constexpr int PerLevel = 5;
float settlementOf(int id) {
    return float(id) * 0.11f;
}
// The flagged readings: recorded by hand, under pressure, interrupted.
const std::set<int> ByHand{7, 19};
const std::set<int> UnderPressure{12};
const std::set<int> Interrupted{16};

struct StatusTest {
    recordtests::RecordTest t;
    std::map<int, int> rowOfId; // table row of each reading as the test was made
};

std::vector<recordtests::Reading> readings() {
    static std::vector<std::string> times;
    times.clear();
    for (int k = 0; k < 4 * PerLevel; ++k) times.push_back(MinutesToTime(8 * 60 + 10 * k).toStdString());
    std::vector<recordtests::Reading> out;
    int id = 0;
    for (const float load : Loads) {
        out.push_back({"--:--", load, {}});
        for (int k = 0; k < PerLevel; ++k, ++id) {
            const float v = settlementOf(id + 1);
            out.push_back({times[std::size_t(id)].c_str(), load, {v, v, v, v}});
        }
    }
    return out;
}

StatusTest statusTest(Marks marks, Walk walk) {
    StatusTest out{recordtests::RecordTest(readings(),
                                           marks == Marks::Bits ? Layout::Vrt : Layout::Vhn),
                   {}};
    Session& s = *out.t.s;
    s.CurrentFilePath = marks == Marks::Bits ? QStringLiteral("/data/S1.vrt")
                                             : QStringLiteral("/data/S1.vhn");
    setHeaderText(s.test.RecordTable, HeaderItem::InstrumentId, u"VRT-7K2A");
    setHeaderText(s.test.RecordTable, HeaderItem::TestCategory, u"1");
    s.test.TestTypeCode = 1;
    s.test.LoadStep = 400;
    s.options.SettingsTable.setText(60, Field::A, u"0"); // readings flagged are left out
    s.options.SettingsTable.setText(65, Field::A, walk == Walk::ByClock ? u"1" : u"0");
    for (int r = 0, id = 0; r < s.test.ReadingCount; ++r) {
        RecordRow& row = s.test.RecordTable[r];
        if (row.Time.is(LevelStartMark)) continue;
        out.rowOfId[++id] = r;
        QByteArray status(20, ' ');
        if (marks == Marks::Bits) {
            if (ByHand.count(id)) status[0] = char(0x40);
            if (UnderPressure.count(id) || Interrupted.count(id)) status[5] = char(0x01);
        } else {
            if (ByHand.count(id)) status = QStringLiteral("手动").toLocal8Bit();
            if (UnderPressure.count(id)) status = QStringLiteral("欠压").toLocal8Bit();
            if (Interrupted.count(id)) status = QStringLiteral("中断").toLocal8Bit();
            row.Status.setText(QString::fromLocal8Bit(status));
            continue;
        }
        row.Status.setBytes(status);
    }
    recompute(s);
    out.t.show();
    return out;
}

// The readings the walk leaves out: those recorded by hand always; with flag bits those under
// pressure too (both kinds of the instrument's flag of position 6 alike); with words those under
// pressure by the schedule, those interrupted by the clock.
std::set<int> leftOut(Marks marks, Walk walk) {
    std::set<int> out = ByHand;
    if (marks == Marks::Bits || walk == Walk::BySchedule) out.insert(UnderPressure.begin(), UnderPressure.end());
    if (marks == Marks::Bits || walk == Walk::ByClock) out.insert(Interrupted.begin(), Interrupted.end());
    return out;
}

// The reading a table row holds: its number, or 0 for a reading the commands made up.
int idOf(const RecordRow& row) {
    const float v = row.Values[Value::Gauge1];
    for (int id = 1; id <= 4 * PerLevel; ++id)
        if (v == settlementOf(id) && row.Values[Value::Gauge1 + 3] == v) return id;
    return 0;
}

struct LsRow {
    double minutes;
    float load;
    double settlement;
};

// The load-settlement rows of the model.
std::vector<LsRow> modelRows(const Session& s, const std::set<int>& out, Walk walk) {
    const auto& L = s.test.LoadReadIntervals;
    std::vector<LsRow> rows;
    const RowTable& t = s.test.RecordTable;
    float load = 0;
    int k = 0;
    double minutes = 0;
    int lastClock = 0;
    for (int r = 0; r < s.test.ReadingCount; ++r) {
        const RecordRow& row = t[r];
        if (row.Time.is(LevelStartMark)) {
            load = row.Values[Value::Load];
            k = 0;
            continue;
        }
        if (out.count(idOf(row))) continue;
        double sum = 0;
        for (int g = 0; g < 4; ++g) sum += std::round(double(row.Values[Value::Gauge1 + g]) * 100) / 100;
        const double settlement = std::round(sum / 4 * 100) / 100;
        const int clock = TimeToMinutes(row.Time.text());
        if (k == 0)
            minutes = 0;
        else if (walk == Walk::ByClock)
            minutes += ((clock - lastClock) % 1440 + 1440) % 1440;
        else
            minutes += L[std::size_t(std::min(k, 7) - 1)];
        lastClock = clock;
        rows.push_back({minutes, load, settlement});
        ++k;
    }
    return rows;
}

void expectRowsOfTheModel(const StatusTest& f, Marks marks, Walk walk) {
    const Session& s = *f.t.s;
    const std::vector<LsRow> model = modelRows(s, leftOut(marks, walk), walk);
    ASSERT_EQ(s.test.LsRowCount, int(model.size()));
    for (int r = 0; r < s.test.LsRowCount; ++r) {
        SCOPED_TRACE(r);
        const RecordRow& row = s.test.RecordTable[r];
        EXPECT_EQ(row.LsTime.number(), model[std::size_t(r)].minutes);
        EXPECT_EQ(row.Values[Value::LsLoad], model[std::size_t(r)].load);
        EXPECT_NEAR(row.Values[Value::LsDisplacement], model[std::size_t(r)].settlement, 1e-4);
    }
    // Each level settles at its last counted reading.
    std::vector<double> levelSettlements;
    for (std::size_t r = 0; r < model.size(); ++r)
        if (r + 1 == model.size() || model[r + 1].minutes == 0)
            levelSettlements.push_back(model[r].settlement);
    ASSERT_EQ(s.derived.LevelSummary.size(), levelSettlements.size());
    for (std::size_t l = 0; l < levelSettlements.size(); ++l)
        EXPECT_NEAR(s.derived.LevelSummary[l].CumulativeSettlement, levelSettlements[l], 1e-4) << l;
    // The record table marks the readings recorded by hand, wherever their times went.
    const RowColourPlan plan = recordRowColourPlan(s, s.test.ReadingCount);
    for (int r = 0; r < s.test.ReadingCount; ++r)
        EXPECT_EQ(plan.rows[std::size_t(r)].manual, ByHand.count(idOf(s.test.RecordTable[r])) == 1)
            << "row " << r;
}

// Every command that moves clock times, run on the grid of the record table.
struct Retiming {
    const char* name;
    std::function<CommandResult(StatusTest&)> run;
    bool movesClockTimedTest = true;
};

CommandResult typeFirstTime(StatusTest& f, const char* mode) {
    Session& s = *f.t.s;
    s.options.SettingsTable.setText(60, Field::B, QString::fromLatin1(mode));
    const int g = G + f.rowOfId.at(6); // the first reading of level 800
    const int col = recordtable::recordColumnsOf(s).time();
    f.t.grid.setEditedText(g, col, u"09:20");
    return afterCellEdit(s, f.t.grid, g, col, agreeingAsker());
}

CommandResult onRow(StatusTest& f, int id, const std::function<CommandResult(Session&, GridModel&)>& command) {
    f.t.grid.setCurrent(G + f.rowOfId.at(id), 2);
    return command(*f.t.s, f.t.grid);
}

std::vector<Retiming> retimings() {
    static testsupport::ConstantUniform random(0.5);
    return {
        {"time edit, mode 1", [](StatusTest& f) { return typeFirstTime(f, "1"); }},
        {"time edit, mode 2", [](StatusTest& f) { return typeFirstTime(f, "2"); }},
        {"time edit, mode 3", [](StatusTest& f) { return typeFirstTime(f, "3"); }},
        {"row insert", [](StatusTest& f) {
             return onRow(f, 6, [](Session& s, GridModel& g) { return insertRowCommand(s, g, random); });
         },
         false},
        {"level insert", [](StatusTest& f) {
             return onRow(f, 3, [](Session& s, GridModel& g) {
                 return insertLevelCommand(s, g, agreeingAsker(), random);
             });
         }},
        {"level delete, mode 2", [](StatusTest& f) {
             f.t.s->options.SettingsTable.setText(60, Field::B, u"2");
             return onRow(f, 8, [](Session& s, GridModel& g) { return deleteLevelCommand(s, g, agreeingAsker()); });
         }},
        {"level delete, mode 3", [](StatusTest& f) {
             f.t.s->options.SettingsTable.setText(60, Field::B, u"3");
             return onRow(f, 8, [](Session& s, GridModel& g) { return deleteLevelCommand(s, g, agreeingAsker()); });
         }},
    };
}

TEST(ReadingStatus, EveryCommandThatMovesClockTimesKeepsEachReadingsStatus) {
    for (const Marks marks : {Marks::Bits, Marks::Words})
        for (const Walk walk : {Walk::BySchedule, Walk::ByClock}) {
            SCOPED_TRACE(marks == Marks::Bits ? "flag bits" : "status words");
            SCOPED_TRACE(walk == Walk::BySchedule ? "by the schedule" : "by the clock");
            StatusTest fresh = statusTest(marks, walk);
            expectRowsOfTheModel(fresh, marks, walk);
            for (const Retiming& command : retimings()) {
                SCOPED_TRACE(command.name);
                StatusTest f = statusTest(marks, walk);
                const QStringList before = [&] {
                    QStringList times;
                    for (int r = 0; r < f.t.s->test.ReadingCount; ++r)
                        times << f.t.s->test.RecordTable[r].Time.text();
                    return times;
                }();
                const CommandResult out = command.run(f);
                ASSERT_TRUE(out.changed()) << out.message.text.toStdString();
                // The command moved the clock times of flagged readings.
                int movedFlagged = 0;
                for (int r = 0; r < f.t.s->test.ReadingCount; ++r) {
                    const RecordRow& row = f.t.s->test.RecordTable[r];
                    const int id = idOf(row);
                    if (id && leftOut(marks, walk).count(id) &&
                        row.Time.text() != before[f.rowOfId.at(id)])
                        ++movedFlagged;
                }
                // (A row insert keeps the clock times of a test timed by them.)
                if (walk == Walk::BySchedule || command.movesClockTimedTest) {
                    EXPECT_GT(movedFlagged, 0);
                }

                expectRowsOfTheModel(f, marks, walk);
            }
        }
}

// A data file matches a reading to its raw reading by its time: a save of a test whose flagged
// readings a command moved says that their status does not come back with the file.
TEST(ReadingStatus, ASaveNamesTheStatusesTheFileCannotKeep) {
    StatusTest fresh = statusTest(Marks::Bits, Walk::BySchedule);
    EXPECT_TRUE(partsLeftOutBySave(*fresh.t.s, QStringLiteral("/data/S2.vrt")).isEmpty());
    StatusTest moved = statusTest(Marks::Bits, Walk::BySchedule);
    ASSERT_TRUE(retimings()[4].run(moved).changed()); // a level insert
    const QStringList parts = partsLeftOutBySave(*moved.t.s, QStringLiteral("/data/S2.vrt"));
    ASSERT_EQ(parts.size(), 1);
    EXPECT_TRUE(parts[0].startsWith(u"4 条读数的记录状态")) << parts[0].toStdString();
}

// A self-balanced test marks a reading recorded by hand in its record table (its rows move whole
// with their raw readings and status); the re-timings of a row insert and a time edit keep the mark
// on it.
TEST(ReadingStatus, SelfBalancedReadingsKeepTheirMarkThroughTheReTimings) {
    const auto make = [] {
        auto s = selfbalancedtests::levelsTest({{100, {"08:00", "08:10", "08:20"}},
                                                {200, {"08:30", "08:40", "08:50"}},
                                                {300, {"09:00", "09:10", "09:20"}}});
        for (int r = 0; r < s->test.ReadingCount; ++r) {
            RecordRow& row = s->test.RecordTable[r];
            row.RawTime = row.Time;
            row.Raw[0] = row.Values[Value::Load];
            row.Status.setText(r == 6 ? QStringLiteral("手动") : QString());
        }
        s->options.SettingsTable.setText(60, Field::A, u"0");
        recompute(*s);
        return s;
    };
    // The reading recorded by hand, told by its gauge 1# (row r reads r + 0.0012 mm).
    const auto markedRows = [](const Session& s) {
        std::vector<int> marked;
        const RowColourPlan plan = recordRowColourPlan(s, s.test.ReadingCount, s.derived.FlaggedReadings2);
        for (int r = 0; r < s.test.ReadingCount; ++r)
            if (plan.rows[std::size_t(r)].manual)
                marked.push_back(int(std::lround(s.test.RecordTable[r].Values[Value::Gauge1])));
        return marked;
    };
    const std::vector<int> byHand{6};
    ASSERT_EQ(markedRows(*make()), byHand);

    auto inserted = make();
    GridModel grid = selfbalancedtests::recordGrid(*inserted, G + 5);
    testsupport::ConstantUniform random(0.5);
    ASSERT_TRUE(insertRowCommand(*inserted, grid, random).changed());
    EXPECT_NE(inserted->test.RecordTable[7].Time.text(), u"08:40"); // moved
    EXPECT_EQ(markedRows(*inserted), byHand);

    auto typed = make();
    typed->options.SettingsTable.setText(60, Field::B, u"2");
    GridModel shown;
    ToolStates tools;
    showRecordTable(*typed, {}, shown, tools);
    shown.setEditedText(G + 1, 2, u"08:07");
    ASSERT_TRUE(afterCellEdit(*typed, shown, G + 1, 2, agreeingAsker()).changed());
    EXPECT_NE(typed->test.RecordTable[6].Time.text(), u"08:40");
    EXPECT_EQ(markedRows(*typed), byHand);
}

} // namespace
