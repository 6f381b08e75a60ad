// A self-balanced test laid out level by level in its own records, with a grid standing on its
// record table, for the tests of its row and level commands. Every row's reading, raw reading
// and status differ (gauges with a fourth decimal the table does not show), and the fixed rows
// carry header items, so that a row moved, lost, rounded or an item carried along shows.
#pragma once

#include "core/app/CommandResult.h"
#include "core/model/DataKinds.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/UndoHistory.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace vrt::selfbalancedtests {

struct Level {
    float load;
    std::vector<const char*> times; // the readings after the level's start row
};

inline std::unique_ptr<Session> levelsTest(const std::vector<Level>& levels,
                                           int layout = Layout::Vrt, int code = 60) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/Z1.zph");
    validateSettings(s->options.SettingsTable);
    StoredTest& t = s->test;
    t.DataKind = DataKindCode::SelfBalanced;
    t.RecordLayout = layout;
    t.StandardCode = code;
    t.ChannelEnabled = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    t.LoadStep = 100;
    s->view.TableView = 1;
    int r = 0;
    const auto addRow = [&](const char* time, float load) {
        RecordRow& row = t.RecordTable[r];
        row.Time.setAscii(time);
        row.Values[Value::Load] = load;
        row.Values[Value::OilPressure] = 1.25f + float(r);
        for (int k = 0; k < 8; ++k)
            row.Values[std::size_t(Value::Gauge1 + k)] = float(r) + 0.1f * float(k) + 0.0012f;
        row.Values[Value::Stroke] = 50.5f + float(r);
        row.RawTime.setText(QStringLiteral("R%1").arg(r));
        row.Raw[0] = load + 0.25f;
        for (int k = 0; k < 8; ++k) row.Raw[std::size_t(2 + k)] = float(r) * 10 + float(k);
        row.Status.setText(QStringLiteral("S%1").arg(r));
        ++r;
    };
    for (const Level& level : levels) {
        addRow(LevelStartMark, level.load);
        for (const char* time : level.times) addRow(time, level.load);
    }
    t.ReadingCount = t.RawRowCount = r;
    t.RecordTable[r].Time.setAscii(ReadingEndMark);
    t.RecordTable[r].RawTime.setAscii(ReadingEndMark);
    // Header items on the rows of the readings and past them, which stay where they are.
    for (int row = 0; row < std::min(r + 4, RowTable::RowCount); ++row)
        t.RecordTable[row].ItemD.setText(QStringLiteral("D%1").arg(row));
    t.RecordTable[8].ItemA.setText(QStringLiteral("P-8"));
    recompute(*s);
    return s;
}

// The grid standing on the record table: one row per reading below the two headings.
inline GridModel recordGrid(const Session& s, int currentRow, int currentCol = 5, int topRow = 2) {
    GridModel grid;
    grid.setRows(2 + s.test.ReadingCount);
    grid.setCols(14);
    grid.setTopRow(topRow);
    grid.setCurrent(currentRow, currentCol);
    return grid;
}

// The rows of the table as a data file holds them.
inline QByteArray packedRows(const Session& s) {
    QByteArray out(RowTable::RowCount * RecordRow::DiskSize, '\0');
    for (int r = 0; r < RowTable::RowCount; ++r)
        s.test.RecordTable[r].pack(out.data() + r * RecordRow::DiskSize);
    return out;
}

// The undo history of the test from before a command, as the window keeps it.
class History {
public:
    explicit History(Session& s) : s_(s), before_(packedRows(s)) {
        ResetHistory(ring_, s, {}, tools_);
    }
    // The command changed the test as one undo step: modified, the record table shown afresh,
    // and the undo of that one step gives back every byte of the rows.
    void expectOneStepUndone(const CommandResult& out) {
        EXPECT_EQ(out.change, Change::Test);
        EXPECT_EQ(out.undo, UndoStep::Push);
        EXPECT_TRUE(out.refresh.testFlag(Refresh::Table));
        EXPECT_EQ(out.table, 1);
        EXPECT_TRUE(s_.DataModified);
        ASSERT_TRUE(out.gridPosition);
        PushSnapshot(ring_, s_, *out.gridPosition, tools_);
        ASSERT_TRUE(Undo(ring_, s_, tools_));
        expectRowsAsBefore();
        EXPECT_FALSE(Undo(ring_, s_, tools_)); // that step was the only one
    }
    // The command changed nothing and took no step.
    void expectNothingChanged(const CommandResult& out) {
        EXPECT_FALSE(out.changed());
        EXPECT_EQ(out.undo, UndoStep::None);
        EXPECT_FALSE(s_.DataModified);
        expectRowsAsBefore();
    }

private:
    // Every byte of every row; the first row that differs is named.
    void expectRowsAsBefore() {
        const QByteArray now = packedRows(s_);
        for (int r = 0; r < RowTable::RowCount; ++r) {
            const qsizetype at = qsizetype(r) * RecordRow::DiskSize;
            if (now.mid(at, RecordRow::DiskSize) != before_.mid(at, RecordRow::DiskSize)) {
                ADD_FAILURE() << "row " << r << " differs";
                return;
            }
        }
    }

    Session& s_;
    QByteArray before_;
    UndoRing ring_;
    ToolStates tools_;
};

// What a row command moves: the reading with its raw reading and status.
struct Reading {
    QString time;
    std::array<float, 16> values{};
    QString rawTime;
    std::array<float, 16> raw{};
    QString status;
    bool operator==(const Reading&) const = default;
};

// The reading of a row; the three group means (values 10 to 12) are left out: the recompute
// works them out from each row's place in its level.
inline Reading readingOf(const Session& s, int row) {
    const RecordRow& r = s.test.RecordTable[row];
    Reading out{r.Time.text(), {}, r.RawTime.text(), r.Raw, r.Status.text()};
    std::copy_n(r.Values.begin(), 16, out.values.begin());
    std::fill_n(out.values.begin() + 10, 3, 0.0f);
    return out;
}

inline void PrintTo(const Reading& r, std::ostream* os) {
    *os << r.time.toStdString() << " load " << r.values[0] << " gauge 1# " << r.values[2] << " raw "
        << r.rawTime.toStdString() << " status " << r.status.toStdString();
}

inline std::vector<Reading> readingsOf(const Session& s) {
    std::vector<Reading> out;
    for (int r = 0; r < s.test.ReadingCount; ++r) out.push_back(readingOf(s, r));
    return out;
}

// The same reading at another time.
inline Reading at(Reading r, const char* time) {
    r.time = QString::fromLatin1(time);
    return r;
}

} // namespace vrt::selfbalancedtests
