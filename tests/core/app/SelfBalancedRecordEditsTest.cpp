// Edits of a self-balanced test's record table on real files, through the command runner: the
// record table restored from the raw readings, whole rows cut, pasted and pasted before the
// current row with the level starts kept, and a level start deleted alone. Each is one undo step
// that undo and redo walk, a refused one changes nothing, and the result stays after the test is
// saved and opened again.
#include "core/app/CommandRegistry.h"
#include "support/AgreeingAsker.h"
#include "core/app/CommandRunner.h"
#include "core/app/CoreCommands.h"
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "core/family/Family.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/ClipboardRows.h"
#include "core/tables/DeleteRow.h"
#include "core/tables/TableViews.h"
#include "core/tables/UndoHistory.h"
#include "support/GridTexts.h"
#include "support/OpenedFixture.h"
#include "support/RecordDesk.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>


using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace selfbalanced_record_edits_tests {

namespace {

// The readings of the fixtures (r: record row, grid row r + 2): 800 kN start 0, readings 1-3;
// 1600 kN start 4, readings 5-7; 2400 kN start 8, readings 9-12 (10 taken by hand); 3200 kN
// start 13, readings 14-17; 1600 kN start 18, readings 19-20; 0 kN start 21, readings 22-24.
constexpr int Readings = 25;
constexpr int Grid = 2; // grid row of reading 0
const QString RestoreQuestion = QStringLiteral("确定要用原始数据恢复数据记录表吗?");

using ringrun::shownTable;

// Every cell of the record table and the level summary, row by row.
std::vector<QStringList> shownCells(Session& s) {
    std::vector<QStringList> out;
    for (int view : {1, 3}) {
        for (QStringList& row : gridTexts(shownTable(s, view))) out.push_back(std::move(row));
        out.push_back({QStringLiteral("--- end of table %1").arg(view)});
    }
    return out;
}

// An opened fixture on its record table, with the runner the window has and an undo history
// that starts at the opened test.
struct Desk : ringrun::RecordDesk {
    using RecordDesk::RecordDesk;
    GridModel grid(int row) const {
        GridModel g = shownTable(*s, 1);
        g.setCurrent(row, 1);
        return g;
    }
    // The stored test as its file holds it.
    QByteArray bytes() const {
        QString refusal;
        const QByteArray out = RecordDesk::bytes(&refusal);
        EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        return out;
    }
    float value(int row, int v) const { return s->test.RecordTable[row].Values[std::size_t(v)]; }
    QString time(int row) const { return s->test.RecordTable[row].Time.text().trimmed(); }

    // The command took one undo step: undo gives back the test as it was before, redo the test
    // as the command left it.
    void expectOneUndoStep(const QByteArray& before) {
        const QByteArray after = bytes();
        ASSERT_NE(after, before);
        EXPECT_TRUE(s->DataModified);
        run("miEUndo");
        EXPECT_EQ(bytes(), before);
        run("miERedo");
        EXPECT_EQ(bytes(), after);
    }
    // Saved and opened again, the test holds and shows the same.
    void expectKeptBySaveAndReopen(const QString& path) {
        const std::vector<QStringList> shown = shownCells(*s);
        const int readings = s->test.ReadingCount;
        const auto failure = saveTestAs(*s, path);
        ASSERT_EQ(failure, std::nullopt) << failure->toStdString();
        ReadOutcome read = openRecordFile(path, *s, OpenEntry::ByName);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened) << read.message.toStdString();
        EXPECT_EQ(read.session->test.ReadingCount, readings);
        read.session->view.TableView = 1;
        EXPECT_EQ(shownCells(*read.session), shown);
    }
};

// The texts of grid rows `first` to `last` as a copy puts them on the clipboard.
QString copied(const Desk& d, int first, int last) {
    return *EditCopy(d.grid(first), {first, last}, false).clipboardText;
}

enum class Paste { Over, Before };

CommandResult paste(Desk& d, Paste how, int gridRow, const QString& text) {
    return d.run([&, how, gridRow](Session& s, Asker&) {
        GridModel grid = d.grid(gridRow);
        return (how == Paste::Over ? EditPaste(s, grid, text, true)
                                   : EditPasteInsert(s, grid, text, true))
            .result;
    });
}

// Reading `row` holds the time, load, oil pressure and gauges 1# to 8# of reading `from` of the
// test as it was opened.
void expectReadingOf(const Desk& d, int row, const Session& opened, int from) {
    const RecordRow& a = d.s->test.RecordTable[row];
    const RecordRow& b = opened.test.RecordTable[from];
    EXPECT_EQ(a.Time.text(), b.Time.text()) << row;
    for (int v = Value::Load; v <= Value::Gauge1 + 7; ++v)
        EXPECT_EQ(a.Values[std::size_t(v)], b.Values[std::size_t(v)]) << row << ", value " << v;
}

// Reading `row` holds what the record table of the opened test shows of reading `from`: its
// time, load, oil pressure and gauges 1# to 8#, as numbers; where the table shows "--" (a level
// start, a gauge out of use) the field holds `underDash` of the field.
void expectPastedFrom(const Desk& d, int row, Session& opened, int from,
                      const std::function<float(int v)>& underDash) {
    const GridModel shown = shownTable(opened, 1);
    const SelfBalancedColumns& c = selfBalancedColumns(opened.test);
    const RecordRow& a = d.s->test.RecordTable[row];
    EXPECT_EQ(a.Time.text(), opened.test.RecordTable[from].Time.text()) << row;
    std::vector<std::pair<int, int>> fields{{c.load, Value::Load}};
    if (c.oil >= 0) fields.emplace_back(c.oil, Value::OilPressure);
    for (int k = 0; k < 8; ++k) fields.emplace_back(c.gauges[std::size_t(k)], Value::Gauge1 + k);
    for (const auto& [col, v] : fields) {
        const QString text = shown.text(Grid + from, col);
        const float expected = text == u"--" ? underDash(v) : float(text.toDouble());
        EXPECT_EQ(a.Values[std::size_t(v)], expected) << row << ", value " << v;
    }
}

} // namespace

TEST(SelfBalancedRestore, TheRawReadingsComeBackWithTheirMeansAsOneUndoStep) {
    QTemporaryDir dir;
    for (const char* file : {"selfbalanced-311.zph", "selfbalanced-oil.zph"}) {
        SCOPED_TRACE(file);
        Desk d(file);
        ASSERT_TRUE(d.s);
        const auto opened = openFixture(file);
        const int downward = selfBalancedColumns(d.s->test).downward;
        // A reading and a load typed wrong.
        const auto type = [&](int row, int col, const QString& text) {
            d.run([&, row, col](Session& s, Asker&) {
                GridModel grid = d.grid(Grid + row);
                grid.setEditedText(Grid + row, col, text);
                return afterCellEdit(s, grid, Grid + row, col, agreeingAsker());
            });
        };
        type(2, selfBalancedColumns(d.s->test).gauges[0], u"9.99"_s);
        type(6, selfBalancedColumns(d.s->test).load, u"1700"_s);
        ASSERT_EQ(d.value(2, Value::Gauge1), 9.99f);
        ASSERT_EQ(d.value(6, Value::Load), 1700.0f);
        const QByteArray edited = d.bytes();

        // No keeps everything.
        d.asker.expect(RestoreQuestion, Answer::No);
        d.run("miThuifujlb");
        EXPECT_TRUE(d.asker.done());
        EXPECT_EQ(d.bytes(), edited);

        d.asker.expect(RestoreQuestion, Answer::Yes);
        const CommandResult out = d.run("miThuifujlb");
        EXPECT_TRUE(d.asker.done());
        EXPECT_TRUE(out.message.isEmpty()) << out.message.text.toStdString();
        EXPECT_EQ(d.s->test.ReadingCount, Readings);
        EXPECT_EQ(d.s->test.ReadingCount, d.s->test.RawRowCount);
        for (int r = 0; r < Readings; ++r) {
            const RecordRow& row = d.s->test.RecordTable[r];
            EXPECT_EQ(row.Time.text(), row.RawTime.text()) << r;
            for (int v = Value::Load; v <= Value::Gauge1 + 7; ++v)
                EXPECT_EQ(row.Values[std::size_t(v)], row.Raw[std::size_t(v)]) << r << ", " << v;
        }
        EXPECT_EQ(d.value(2, Value::Load), 803.0f); // the instrument's load, 3 kN over
        // The means follow the raw gauges (0.533 and 0.573 for gauges 1# and 2#): the reading
        // typed wrong no longer shows in them. The level loads are the raw level starts', and the
        // raw gauges lie 0.003 over the readings, which the means' two decimals round away: the
        // level summary is the opened test's.
        EXPECT_EQ(shownTable(*d.s, 1).text(Grid + 2, downward), u"0.55"_s);
        const GridModel summary = shownTable(*d.s, 3), openedSummary = shownTable(*opened, 3);
        ASSERT_EQ(summary.rows(), openedSummary.rows());
        for (int r = 0; r < summary.rows(); ++r)
            for (int c = 0; c < summary.cols(); ++c)
                EXPECT_EQ(summary.text(r, c), openedSummary.text(r, c)) << r << ", " << c;

        d.expectOneUndoStep(edited);
        d.expectKeptBySaveAndReopen(dir.filePath(QString::fromLatin1(file)));
    }
}

TEST(SelfBalancedClipboard, RowsPastedBeforeTheCurrentRowBecomeReadingsOfTheirOwn) {
    QTemporaryDir dir;
    for (const char* file :
         {"selfbalanced-311.zph", "selfbalanced-oil.zph", "selfbalanced-code61.zph"}) {
        SCOPED_TRACE(file);
        Desk d(file);
        ASSERT_TRUE(d.s);
        const auto opened = openFixture(file);
        const QByteArray before = d.bytes();
        const int levels = d.s->derived.LevelCount();
        // The 1600 kN level (its start and three readings) again before the 2400 kN level.
        const QString level = copied(d, Grid + 4, Grid + 7);
        const CommandResult out = paste(d, Paste::Before, Grid + 8, level);
        ASSERT_EQ(out.change, Change::Test) << out.message.text.toStdString();
        EXPECT_EQ(d.s->test.ReadingCount, Readings + 4);
        // New readings: a cell copied as "--" holds no reading.
        for (int k = 0; k < 4; ++k) {
            expectReadingOf(d, 4 + k, *opened, 4 + k);
            expectPastedFrom(d, 8 + k, *opened, 4 + k, [](int) { return 0.0f; });
        }
        // The readings after it moved down whole, the reading taken by hand with its status.
        for (int r = 8; r < Readings; ++r) expectReadingOf(d, r + 4, *opened, r);
        EXPECT_EQ(d.s->test.RecordTable[14].Status.bytes,
                  opened->test.RecordTable[10].Status.bytes);
        EXPECT_EQ(d.s->derived.LevelCount(), levels + 1);
        // A pasted row is a reading of its own: restored, it comes back as it was pasted.
        EXPECT_EQ(d.s->test.RawRowCount, Readings + 4);
        EXPECT_EQ(d.s->test.RecordTable[9].RawTime.text(), d.s->test.RecordTable[9].Time.text());

        d.expectOneUndoStep(before);
        d.expectKeptBySaveAndReopen(dir.filePath(QStringLiteral("insert-") + file));
    }
}

// A test without raw readings (typed in, not transferred) gets none from a paste.
TEST(SelfBalancedClipboard, RowsPastedIntoATestWithoutRawReadingsGetNone) {
    Desk d("selfbalanced-311.zph");
    ASSERT_TRUE(d.s);
    StoredTest& t = d.s->test;
    for (int r = 0; r <= Readings; ++r) {
        t.RecordTable[r].RawTime.fillBlank();
        t.RecordTable[r].Raw.fill(0);
    }
    t.RecordTable[0].RawTime.setAscii(ReadingEndMark);
    t.RawRowCount = 0;
    ResetHistory(d.undo, *d.s, {}, d.tools);
    const QByteArray before = d.bytes();
    const CommandResult out = paste(d, Paste::Before, Grid, copied(d, Grid + 4, Grid + 5));
    ASSERT_EQ(out.change, Change::Test) << out.message.text.toStdString();
    EXPECT_EQ(t.ReadingCount, Readings + 2);
    EXPECT_EQ(t.RawRowCount, 0);
    EXPECT_TRUE(t.RecordTable[0].RawTime.is(ReadingEndMark));
    EXPECT_EQ(t.RecordTable[1].Raw, decltype(t.RecordTable[1].Raw){});
    EXPECT_EQ(d.time(1), u"09:35"_s);
    d.expectOneUndoStep(before);
}

TEST(SelfBalancedClipboard, RowsPastedOverOthersTakeTheirPlace) {
    QTemporaryDir dir;
    Desk d("selfbalanced-oil.zph");
    ASSERT_TRUE(d.s);
    const auto opened = openFixture("selfbalanced-oil.zph");
    const QByteArray before = d.bytes();
    // Two readings of the 3200 kN level over the last two readings of the 0 kN level.
    const CommandResult out = paste(d, Paste::Over, Grid + 23, copied(d, Grid + 14, Grid + 15));
    ASSERT_EQ(out.change, Change::Test) << out.message.text.toStdString();
    EXPECT_EQ(d.s->test.ReadingCount, Readings);
    // A cell copied as "--" leaves the reading pasted over as it was, as a typed "--" does.
    for (int k = 0; k < 2; ++k)
        expectPastedFrom(d, 23 + k, *opened, 14 + k,
                         [&](int v) { return opened->test.RecordTable[23 + k].Values[v]; });
    for (int r = 0; r < 23; ++r) expectReadingOf(d, r, *opened, r);
    // More rows than the table has from the current row on: refused.
    const CommandResult tooMany = paste(d, Paste::Over, Grid + 24, copied(d, Grid + 14, Grid + 15));
    EXPECT_EQ(tooMany.change, Change::Nothing);
    d.expectOneUndoStep(before);
    d.expectKeptBySaveAndReopen(dir.filePath(QStringLiteral("over.zph")));
}

TEST(SelfBalancedClipboard, CutTakesWholeReadingsOutAndPutsThemOnTheClipboard) {
    QTemporaryDir dir;
    Desk d("selfbalanced-311.zph");
    ASSERT_TRUE(d.s);
    const auto opened = openFixture("selfbalanced-311.zph");
    const QByteArray before = d.bytes();
    const QString text = copied(d, Grid + 4, Grid + 7);
    std::optional<QString> clipboard;
    const CommandResult out = d.run([&](Session& s, Asker& a) {
        GridModel grid = d.grid(Grid + 4);
        ClipboardOutcome cut = EditCut(s, grid, {Grid + 7, Grid + 4}, false, a);
        clipboard = cut.clipboardText;
        EXPECT_TRUE(cut.CopyPending);
        return cut.result;
    });
    ASSERT_EQ(out.change, Change::Test) << out.message.text.toStdString();
    EXPECT_EQ(clipboard, text);
    EXPECT_EQ(d.s->test.ReadingCount, Readings - 4);
    EXPECT_EQ(d.s->test.RawRowCount, Readings - 4);
    for (int r = 0; r < 4; ++r) expectReadingOf(d, r, *opened, r);
    for (int r = 8; r < Readings; ++r) {
        expectReadingOf(d, r - 4, *opened, r);
        EXPECT_EQ(d.s->test.RecordTable[r - 4].Raw, opened->test.RecordTable[r].Raw) << r;
    }
    EXPECT_EQ(d.s->test.RecordTable[6].Status.bytes, opened->test.RecordTable[10].Status.bytes);
    EXPECT_EQ(d.s->derived.LevelCount(), opened->derived.LevelCount() - 1);
    d.expectOneUndoStep(before);
    d.expectKeptBySaveAndReopen(dir.filePath(QStringLiteral("cut.zph")));
}

// The readings with a clock time: a level start has none.
int timedReadings(const StoredTest& t) {
    int n = 0;
    for (int r = 0; r < t.ReadingCount; ++r)
        if (const QString time = t.RecordTable[r].Time.text().trimmed();
            time.contains(u':') && time != u"--:--")
            ++n;
    return n;
}

// The rows on the clipboard that hold a clock time in the time column of `test`'s table.
int timedLines(const QString& text, const StoredTest& test) {
    const int field = selfBalancedColumns(test).time - 1;
    int n = 0;
    for (const QString& line : text.split(u'\r'))
        if (const QString time = line.split(u'\t').value(field);
            time.contains(u':') && time != u"--:--")
            ++n;
    return n;
}

// A cut that starts at the first row and leaves readings of the level it starts in asks as the
// row delete does, and on Yes takes that level whole; No leaves everything as it was. A later
// level's start goes alone, its readings joining the level above, as the row delete takes it.
// No reading loses its time: the readings saved and opened again and those on the clipboard are
// all the readings of the test.
TEST(SelfBalancedClipboard, ACutLeavesNoReadingToBeTakenForTheFirstLevelsStart) {
    QTemporaryDir dir;
    const QString question = QStringLiteral("删除本行将要删除本级数据，确认要删除吗？");
    const struct {
        const char* name;
        int first, last; // record rows selected
        bool asks;
        int cutLast; // the last record row cut
    } cases[] = {
        {"the first level's start", 0, 0, true, 3},
        {"the first level's start and a reading", 0, 1, true, 3},
        {"the first level and the next one's start", 0, 4, true, 7},
        {"a later level's start", 4, 4, false, 4},
    };
    for (const char* file : {"selfbalanced-311.zph", "selfbalanced-oil.zph"})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << file << ", " << c.name);
            Desk d(file);
            ASSERT_TRUE(d.s);
            const auto opened = openFixture(file);
            const int timed = timedReadings(opened->test);
            const QByteArray before = d.bytes();
            const auto cut = [&] {
                std::optional<QString> clipboard;
                const CommandResult out = d.run([&](Session& s, Asker& a) {
                    GridModel grid = d.grid(Grid + c.first);
                    ClipboardOutcome outcome =
                        EditCut(s, grid, {Grid + c.first, Grid + c.last}, false, a);
                    clipboard = outcome.clipboardText;
                    return outcome.result;
                });
                return std::make_pair(out, clipboard);
            };
            if (c.asks) {
                d.asker.expect(question, Answer::No);
                const auto [no, clipboard] = cut();
                EXPECT_TRUE(d.asker.done());
                EXPECT_EQ(no.change, Change::Nothing);
                EXPECT_EQ(no.undo, UndoStep::None);
                EXPECT_FALSE(clipboard);
                EXPECT_EQ(d.bytes(), before);
                EXPECT_FALSE(d.s->DataModified);
                EXPECT_FALSE(d.run("miEUndo").changed()); // no step was taken
                d.asker.expect(question, Answer::Yes);
            }
            const QString text = copied(d, Grid + c.first, Grid + c.cutLast);
            const auto [out, clipboard] = cut();
            EXPECT_TRUE(d.asker.done());
            ASSERT_EQ(out.change, Change::Test) << out.message.text.toStdString();
            EXPECT_EQ(clipboard, text);
            const int count = c.cutLast - c.first + 1;
            EXPECT_EQ(d.s->test.ReadingCount, Readings - count);
            for (int r = 0; r < c.first; ++r) expectReadingOf(d, r, *opened, r);
            for (int r = c.cutLast + 1; r < Readings; ++r)
                expectReadingOf(d, r - count, *opened, r);
            d.expectOneUndoStep(before);

            const QString path = dir.filePath(QStringLiteral("cut.zph"));
            ASSERT_EQ(saveTestAs(*d.s, path), std::nullopt);
            ReadOutcome read = openRecordFile(path, *d.s, OpenEntry::ByName);
            ASSERT_EQ(read.outcome, OpenOutcome::Opened) << read.message.toStdString();
            EXPECT_EQ(timedReadings(read.session->test) + timedLines(*clipboard, opened->test),
                      timed);
        }
}

// A paste keeps the level starts where they were: a reading is not pasted before or over the
// first level's start, where it would be taken for a level start with its load (a level of no
// minutes, and the next level read as unloading), nor over a later level's start, nor a level
// start over a reading. It is refused; the test, its levels and the undo history stay as they
// were.
TEST(SelfBalancedClipboard, APasteKeepsTheLevelStartsWhereTheyWere) {
    const struct {
        const char* name;
        Paste how;
        int at;          // record row
        int first, last; // record rows copied
    } cases[] = {
        {"a 1600 kN reading before the first row", Paste::Before, 0, 5, 5},
        {"a 1600 kN reading over the first row", Paste::Over, 0, 5, 5},
        {"a reading over a later level's start", Paste::Over, 4, 1, 1},
        {"a level start over a reading", Paste::Over, 5, 8, 8},
        {"readings whose second falls on a level start", Paste::Over, 3, 1, 2},
    };
    for (const char* file : {"selfbalanced-311.zph", "selfbalanced-code61.zph"})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << file << ", " << c.name);
            Desk d(file);
            ASSERT_TRUE(d.s);
            const auto opened = openFixture(file);
            const QByteArray before = d.bytes();
            const CommandResult out =
                paste(d, c.how, Grid + c.at, copied(d, Grid + c.first, Grid + c.last));
            EXPECT_EQ(out.change, Change::Nothing);
            EXPECT_EQ(out.undo, UndoStep::None);
            EXPECT_TRUE(out.message.text.endsWith(u"未粘贴。")) << out.message.text.toStdString();
            EXPECT_EQ(d.bytes(), before);
            EXPECT_FALSE(d.s->DataModified);
            const auto& levels = d.s->derived.LevelSummary;
            const auto& openedLevels = opened->derived.LevelSummary;
            ASSERT_EQ(levels.size(), openedLevels.size());
            for (std::size_t k = 0; k < levels.size(); ++k) {
                EXPECT_EQ(levels[k].Load, openedLevels[k].Load) << k;
                EXPECT_EQ(levels[k].Duration, openedLevels[k].Duration) << k;
            }
            EXPECT_FALSE(d.run("miEUndo").changed());
        }
}

TEST(SelfBalancedClipboard, ABadCellRefusesThePasteBeforeAnythingChanges) {
    Desk d("selfbalanced-311.zph");
    ASSERT_TRUE(d.s);
    const QByteArray before = d.bytes();
    const QString good = copied(d, Grid + 5, Grid + 6);
    QStringList lines = good.split(u'\r');
    QStringList fields = lines[1].split(u'\t');
    const struct {
        int field; // 0 is the load column
        const char* text;
    } cells[] = {{0, "abc"}, {1, "25:00"}, {4, "x1"}, {12, "1e39"}};
    for (const auto& cell : cells)
        for (const Paste how : {Paste::Over, Paste::Before}) {
            SCOPED_TRACE(cell.text);
            QStringList bad = fields;
            bad[cell.field] = QString::fromLatin1(cell.text);
            const QString text = lines[0] + u'\r' + bad.join(u'\t');
            const CommandResult out = paste(d, how, Grid + 10, text);
            EXPECT_EQ(out.change, Change::Nothing);
            EXPECT_EQ(out.undo, UndoStep::None);
            EXPECT_EQ(out.message.text,
                      QStringLiteral("剪贴板第2行第%1列的“%2”不是有效数据，未粘贴。")
                          .arg(cell.field + 1)
                          .arg(QString::fromLatin1(cell.text)));
            EXPECT_EQ(d.bytes(), before);
            EXPECT_FALSE(d.s->DataModified);
        }
    // A row of another table's width is refused too.
    const CommandResult narrow = paste(d, Paste::Before, Grid + 10, u"800\t08:30\t0.40"_s);
    EXPECT_EQ(narrow.change, Change::Nothing);
    EXPECT_EQ(narrow.message.text, QStringLiteral("剪贴板第1行有3列数据，记录表有13列，未粘贴。"));
    EXPECT_EQ(d.bytes(), before);
    EXPECT_FALSE(d.run("miEUndo").changed()); // no step was taken
}

TEST(SelfBalancedDeleteRow, ALevelStartInTheMiddleGoesAloneWithoutAQuestion) {
    QTemporaryDir dir;
    Desk d("selfbalanced-311.zph");
    ASSERT_TRUE(d.s);
    const auto opened = openFixture("selfbalanced-311.zph");
    const QByteArray before = d.bytes();
    const int levels = d.s->derived.LevelCount();
    // The start of the 1600 kN level: its readings join the 800 kN level.
    const CommandResult out = d.run([&](Session& s, Asker& a) {
        GridModel grid = d.grid(Grid + 4);
        return deleteRowCommand(s, grid, a);
    });
    ASSERT_EQ(out.change, Change::Test) << out.message.text.toStdString();
    EXPECT_TRUE(d.asker.log.isEmpty());
    EXPECT_EQ(d.s->test.ReadingCount, Readings - 1);
    for (int r = 0; r < 4; ++r) expectReadingOf(d, r, *opened, r);
    for (int r = 5; r < Readings; ++r) expectReadingOf(d, r - 1, *opened, r);
    EXPECT_EQ(d.time(4), u"09:35"_s);
    EXPECT_EQ(d.s->derived.LevelCount(), levels - 1);
    d.expectOneUndoStep(before);
    d.expectKeptBySaveAndReopen(dir.filePath(QStringLiteral("merged.zph")));
}

} // namespace selfbalanced_record_edits_tests
