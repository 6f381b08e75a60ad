// Whole-row clipboard commands of the record grid: the text format, the time test, paste,
// paste-insert and cut with the level starts kept, and the refusals that leave the test and the
// grid as they were.
#include "core/tables/ClipboardRows.h"
#include "support/QtPrinters.h"

#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/RecordTableView.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace vrt;

namespace {

constexpr int FirstData = 2; // grid row of the first reading

// An open ordinary test of `levels` levels at 100, 200, ... kN, each a level start and two
// readings whose gauges tell the readings apart, shown in its record grid.
struct OpenTest {
    explicit OpenTest(int levels = 3, int layout = Layout::Vrt,
                      int testType = TestType::Compression)
        : s(std::make_unique<Session>()) {
        s->CurrentFilePath = QStringLiteral("/data/S1.vrt");
        validateSettings(s->options.SettingsTable);
        s->test.TestTypeCode = testType;
        s->test.RecordLayout = layout;
        s->test.StandardCode = 5;
        s->test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        int n = 0, minute = 0;
        for (int l = 0; l < levels; ++l) {
            const float load = 100.0f * float(l + 1);
            add(n++, "--:--", load, 0);
            for (int k = 0; k < 2; ++k) {
                const QString time = QStringLiteral("%1:%2")
                                         .arg(8 + minute / 60, 2, 10, QChar(u'0'))
                                         .arg(minute % 60, 2, 10, QChar(u'0'));
                ++minute;
                add(n, time.toLatin1().constData(), load, 0.5f * float(n));
                ++n;
            }
        }
        s->test.ReadingCount = s->test.RawRowCount = n;
        // A header item stands beside the readings; row moves must leave it where it is.
        s->test.RecordTable[4].ItemC.setAscii("header four");
        walkLevels(*s);
        CalcLevelSummary(*s);
        rebuild();
    }
    void add(int r, const char* time, float load, float gauge) {
        RecordRow& row = s->test.RecordTable[r];
        row.Time.setAscii(time);
        row.RawTime.setAscii(time);
        row.Values[Value::Load] = row.Raw[0] = load;
        for (int i = 0; i < 4; ++i) row.Values[Value::Gauge1 + i] = gauge + 0.01f * float(i);
    }
    void rebuild() {
        if (s->test.RecordLayout == Layout::VrtOil)
            buildOilRecordTable(*s, {}, grid);
        else
            buildPlainRecordTable(*s, {}, grid);
    }
    QString copy(int first, int last) const {
        return *EditCopy(grid, {first, last}, false).clipboardText;
    }

    std::unique_ptr<Session> s;
    GridModel grid;
    ScriptedAsker asker; // fails on a question not expected
};

QStringList dataTexts(const GridModel& g, int row) {
    QStringList out;
    for (int c = 1; c < g.cols(); ++c) out << g.text(row, c);
    return out;
}

QStringList allTexts(const GridModel& g) {
    QStringList out;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) out << g.text(r, c);
    return out;
}

QStringList times(const Session& s) {
    QStringList out;
    for (int r = 0; r < s.test.ReadingCount; ++r) out << s.test.RecordTable[r].Time.text();
    return out;
}

// After an edit the grid is what a fresh build of the stored test shows, cell for cell: the
// grid and the record table agree.
void expectGridMatchesTable(const OpenTest& t) {
    GridModel fresh;
    buildPlainRecordTable(*t.s, {}, fresh);
    EXPECT_EQ(allTexts(fresh), allTexts(t.grid));
}

TEST(ClipboardRows, TimeTextsAcceptOnlyClockTimesOfADayAndTheLevelStartMark) {
    struct Case {
        const char16_t* text;
        bool ok;
    } cases[] = {
        {u"00:00", true},  {u"23:59", true},  {u"09:30", true},   {u"--:--", true},
        {u"24:00", false}, {u"12:60", false}, {u"9:30", false},   {u"12.30", false},
        {u"-1:30", false}, {u" 9:30", false}, {u"+1:30", false},  {u"12:5 ", false},
        {u"ab:cd", false}, {u"", false},      {u"23:59 ", false}, {u"--:-0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTimeStr(QStringView(c.text)), c.ok) << QString::fromUtf16(c.text).toStdString();
}

TEST(ClipboardRows, CopyWritesWholeDataRowsWithATabAfterEveryFieldAndCrBetweenRows) {
    OpenTest t;
    const Session before = (*t.s).duplicate();
    const int width = t.grid.cols() - 1;
    ASSERT_EQ(width, 7); // load, time, four gauges, average

    const ClipboardOutcome out = EditCopy(t.grid, {7, 5}, false); // selected either way round
    ASSERT_TRUE(out.clipboardText);
    const QString& text = *out.clipboardText;
    EXPECT_TRUE(out.CopyPending);
    EXPECT_EQ(text.count(u'\t'), 3 * width);
    EXPECT_EQ(text.count(u'\r'), 2);
    EXPECT_FALSE(text.contains(u'\n'));
    EXPECT_TRUE(text.endsWith(u'\t'));
    const QStringList lines = text.split(u'\r');
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i], dataTexts(t.grid, 5 + i).join(u'\t') + u'\t');
    EXPECT_EQ(lines[1], u"200\t08:02\t2.00\t2.01\t2.02\t2.03\t2.02\t"); // no number column

    EXPECT_EQ(t.s->test.RecordTable, before.test.RecordTable);
    EXPECT_FALSE(t.s->DataModified);

    // A selection reaching into the headings copies nothing and keeps the flag.
    const ClipboardOutcome heading = EditCopy(t.grid, {1, 3}, false);
    EXPECT_FALSE(heading.clipboardText);
    EXPECT_FALSE(heading.CopyPending);
}

TEST(ClipboardRows, PasteWritesTheRowsFromColumnOneOfTheCurrentRowAndRecomputes) {
    OpenTest t;
    const QString block = t.copy(2, 4); // the whole first level: start and two readings
    const QStringList numbers = [&] {
        QStringList n;
        for (int r = 0; r < t.grid.rows(); ++r) n << t.grid.text(r, 0);
        return n;
    }();
    t.grid.setCurrent(8, 4); // the third level's start, current cell in a gauge column

    const ClipboardOutcome out = EditPaste(*t.s, t.grid, block, true);
    EXPECT_TRUE(out.result.changed());
    EXPECT_TRUE(out.result.message.isEmpty());
    EXPECT_TRUE(out.CopyPending);
    EXPECT_EQ(t.grid.rows(), FirstData + 9);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dataTexts(t.grid, 8 + i), dataTexts(t.grid, 2 + i));
    for (int r = 0; r < t.grid.rows(); ++r) EXPECT_EQ(t.grid.text(r, 0), numbers[r]);

    EXPECT_EQ(t.s->test.ReadingCount, 9);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.s->test.RecordTable[6 + i].Time, t.s->test.RecordTable[i].Time);
        EXPECT_EQ(t.s->test.RecordTable[6 + i].Values[Value::Load], 100.0f);
    }
    EXPECT_FLOAT_EQ(t.s->test.RecordTable[7].Values[Value::Gauge1 + 3], 0.53f);
    EXPECT_TRUE(t.s->DataModified);
    // The level walk and the summary see the pasted loads: the last level is at 100 kN now.
    ASSERT_EQ(t.s->derived.LevelCount(), 2);
    EXPECT_EQ(t.s->derived.LevelSummary[2].Load, 100.0);
    expectGridMatchesTable(t);

    // The same block pastes again: the flag stays set.
    t.grid.setCurrent(5, 1);
    EXPECT_TRUE(EditPaste(*t.s, t.grid, block, out.CopyPending).result.changed());
    EXPECT_EQ(dataTexts(t.grid, 5), dataTexts(t.grid, 2));
}

TEST(ClipboardRows, PasteInsertPutsTheRowsBeforeTheCurrentRowAndMovesTheRestDown) {
    OpenTest t;
    const QString block = t.copy(2, 4);
    const QStringList oldTimes = times(*t.s);
    const QStringList oldRow5 = dataTexts(t.grid, 5);
    t.grid.setCurrent(5, 1); // the second level's start

    const ClipboardOutcome out = EditPasteInsert(*t.s, t.grid, block, true);
    EXPECT_TRUE(out.result.changed());
    EXPECT_TRUE(out.result.message.isEmpty());
    ASSERT_EQ(t.grid.rows(), FirstData + 12);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dataTexts(t.grid, 5 + i), dataTexts(t.grid, 2 + i));
    EXPECT_EQ(dataTexts(t.grid, 8), oldRow5);
    for (int r = FirstData; r < t.grid.rows(); ++r)
        EXPECT_EQ(t.grid.text(r, 0), QString::number(r - 1)); // numbered without a gap

    EXPECT_EQ(t.s->test.ReadingCount, 12);
    const QStringList expected = oldTimes.mid(0, 3) + oldTimes.mid(0, 3) + oldTimes.mid(3);
    EXPECT_EQ(times(*t.s), expected);
    EXPECT_TRUE(t.s->test.RecordTable[12].Time.is(ReadingEndMark));
    EXPECT_EQ(t.s->test.RecordTable[4].ItemC.text(), u"header four");
    EXPECT_EQ(t.s->derived.LevelCount(), 3); // four levels: 0 to 3
    EXPECT_TRUE(t.s->DataModified);
    expectGridMatchesTable(t);
}

TEST(ClipboardRows, CutRemovesTheRowsFromGridAndTableAndReturnsTheirText) {
    OpenTest t;
    const QString text = t.copy(5, 7);
    const QStringList oldTimes = times(*t.s);
    t.grid.setCurrent(7, 3);

    const ClipboardOutcome out = EditCut(*t.s, t.grid, {5, 7}, false, t.asker);
    EXPECT_EQ(out.clipboardText, text);
    EXPECT_TRUE(out.CopyPending);
    EXPECT_TRUE(out.result.changed());
    ASSERT_EQ(t.grid.rows(), FirstData + 6);
    for (int r = FirstData; r < t.grid.rows(); ++r)
        EXPECT_EQ(t.grid.text(r, 0), QString::number(r - 1));
    EXPECT_EQ(t.grid.currentRow(), 7);
    EXPECT_EQ(t.grid.currentCol(), 1);

    EXPECT_EQ(times(*t.s), oldTimes.mid(0, 3) + oldTimes.mid(6));
    EXPECT_TRUE(t.s->test.RecordTable[6].Time.is(ReadingEndMark));
    EXPECT_EQ(t.s->test.RecordTable[4].ItemC.text(), u"header four");
    EXPECT_EQ(t.s->derived.LevelCount(), 1);
    EXPECT_EQ(t.s->derived.LevelSummary[1].Load, 300.0);
    expectGridMatchesTable(t);

    // Cutting every remaining reading empties the test.
    EditCut(*t.s, t.grid, {FirstData, t.grid.rows() - 1}, true, t.asker);
    EXPECT_EQ(t.grid.rows(), FirstData);
    EXPECT_EQ(t.s->test.ReadingCount, 0);
    EXPECT_EQ(t.s->test.LsRowCount, 0);
    EXPECT_TRUE(t.s->test.RecordTable[0].Time.is(ReadingEndMark));
    EXPECT_TRUE(t.s->test.RecordTable[0].LsTime.is(LsEndMark));
    EXPECT_EQ(t.s->derived.ReadingPointCount(), -1);
}

// The ordinary families all take whole rows the same way.
constexpr int VerticalFamilies[] = {TestType::Compression, TestType::Uplift, TestType::Plate,
                                    TestType::AnchorSingleCycle};

// A cut that would leave readings of a level without its start asks as the row delete does and
// on Yes takes the rest of that level as well; No leaves everything as it was. Every reading
// left keeps its time: the first one left would otherwise be taken for the first level's start,
// and a later level's readings would count under the load of the level above.
TEST(ClipboardRows, ACutLeavesNoReadingWithoutItsLevelStart) {
    const QString question = u"删除本行将要删除本级数据，确认要删除吗？"_qs;
    // Level starts in grid rows 2, 5 and 8, two readings after each.
    struct Case {
        const char* name;
        int first, last;
        bool asks;
        int cutLast; // the last row cut on Yes
    } cases[] = {
        {"the first level's start", 2, 2, true, 4},
        {"the first level's start and a reading", 2, 3, true, 4},
        {"from the first row into the second level", 2, 6, true, 7},
        {"a later level's start", 5, 5, true, 7},
        {"a reading and the next level's start", 4, 5, true, 7},
        {"a whole level", 5, 7, false, 7},
        {"readings of a level", 3, 4, false, 4},
        {"the last level", 8, 10, false, 10},
        {"the last reading", 10, 10, false, 10},
    };
    for (const int family : VerticalFamilies)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", test type " << family);
            if (c.asks) {
                OpenTest t(3, Layout::Vrt, family);
                t.grid.setCurrent(c.first, 1);
                const RowTable table = t.s->test.RecordTable;
                const QStringList texts = allTexts(t.grid);
                t.asker.expect(question, Answer::No);
                const ClipboardOutcome no =
                    EditCut(*t.s, t.grid, {c.last, c.first}, false, t.asker);
                EXPECT_TRUE(t.asker.done());
                EXPECT_FALSE(no.result.changed());
                EXPECT_EQ(no.result.undo, UndoStep::None);
                EXPECT_FALSE(no.clipboardText);
                EXPECT_FALSE(no.CopyPending);
                EXPECT_EQ(t.s->test.RecordTable, table);
                EXPECT_EQ(allTexts(t.grid), texts);
                EXPECT_FALSE(t.s->DataModified);
            }
            OpenTest t(3, Layout::Vrt, family);
            t.grid.setCurrent(c.first, 1);
            const QString text = t.copy(c.first, c.cutLast);
            QStringList expected = times(*t.s);
            expected.remove(c.first - FirstData, c.cutLast - c.first + 1);
            if (c.asks) t.asker.expect(question, Answer::Yes);
            const ClipboardOutcome out = EditCut(*t.s, t.grid, {c.last, c.first}, false, t.asker);
            EXPECT_TRUE(t.asker.done());
            EXPECT_TRUE(out.result.changed());
            EXPECT_EQ(out.clipboardText, text);
            EXPECT_TRUE(out.CopyPending);
            EXPECT_EQ(times(*t.s), expected);
            expectGridMatchesTable(t);
        }
}

// A paste keeps the level starts where they were: over rows, a line starts a level exactly
// where the row under it does; before rows, the first row stays a level start. Otherwise it is
// refused and nothing changes.
TEST(ClipboardRows, APasteKeepsTheLevelStartsWhereTheyWere) {
    struct Case {
        const char* name;
        bool insert;
        int at;
        int first, last;         // the rows copied
        const char16_t* refusal; // none: pasted
    } cases[] = {
        {"a reading before the first row", true, 2, 3, 3,
         u"记录表第1行是第一级的起始行，剪贴板第1行是读数，不能插入到它之前，未粘贴。"},
        {"a reading over the first row", false, 2, 3, 3,
         u"剪贴板第1行是读数，不能粘贴到荷载级的起始行（第1行）上，未粘贴。"},
        {"a reading over a later level's start", false, 5, 6, 6,
         u"剪贴板第1行是读数，不能粘贴到荷载级的起始行（第4行）上，未粘贴。"},
        {"a level start over a reading", false, 6, 5, 5,
         u"剪贴板第1行是荷载级的起始行，不能粘贴到读数（第5行）上，未粘贴。"},
        {"readings whose second falls on a level start", false, 4, 6, 7,
         u"剪贴板第2行是读数，不能粘贴到荷载级的起始行（第4行）上，未粘贴。"},
        {"rows that line up with the rows under them", false, 7, 4, 6, nullptr},
        {"readings before a later level's start", true, 5, 3, 4, nullptr},
        {"a level before the first row", true, 2, 5, 7, nullptr},
    };
    for (const int family : VerticalFamilies)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", test type " << family);
            OpenTest t(3, Layout::Vrt, family);
            const QString block = t.copy(c.first, c.last);
            const QStringList copied = times(*t.s).mid(c.first - FirstData, c.last - c.first + 1);
            QStringList expected = times(*t.s);
            t.grid.setCurrent(c.at, 1);
            const RowTable table = t.s->test.RecordTable;
            const QStringList texts = allTexts(t.grid);
            const ClipboardOutcome out = c.insert ? EditPasteInsert(*t.s, t.grid, block, true)
                                                  : EditPaste(*t.s, t.grid, block, true);
            EXPECT_TRUE(out.CopyPending);
            if (c.refusal) {
                EXPECT_FALSE(out.result.changed());
                EXPECT_EQ(out.result.message.text, QString::fromUtf16(c.refusal));
                EXPECT_EQ(t.s->test.RecordTable, table);
                EXPECT_EQ(allTexts(t.grid), texts);
                EXPECT_FALSE(t.s->DataModified);
                continue;
            }
            EXPECT_TRUE(out.result.changed());
            const int at = c.at - FirstData;
            if (c.insert) {
                for (int i = 0; i < copied.size(); ++i) expected.insert(at + i, copied[i]);
            } else {
                for (int i = 0; i < copied.size(); ++i) expected[at + i] = copied[i];
            }
            EXPECT_EQ(times(*t.s), expected);
            expectGridMatchesTable(t);
        }
}

TEST(ClipboardRows, RefusedPastesChangeNeitherTheTestNorTheGrid) {
    const QString good = u"100\t08:00\t1\t1\t1\t1\t1\t"_qs;
    struct Case {
        const char* name;
        QString text;
        int layout = Layout::Vrt;
        int currentRow = 3;
        bool keepsCopyPending = false;
    } cases[] = {
        {"empty clipboard", u""_qs},
        {"hour 24 on a later line", good + u"\r100\t24:00\t1\t1\t1\t1\t1\t"_qs},
        {"letters in the last line's load",
         good + u"\r"_qs + good + u"\rabc\t08:00\t1\t1\t1\t1\t1\t"_qs},
        {"gauge 1# that is no number", u"100\t08:00\t1x\t1\t1\t1\t1\t"_qs},
        {"the last field is checked too", u"100\t08:00\t1\t1\t1\t1\tzz\t"_qs},
        // It would keep the stored value and pass for pasted.
        {"a reading no single holds", u"100\t08:00\t1\t1e39\t1\t1\t1\t"_qs},
        {"a line wider than the grid", u"100\t08:00\t1\t1\t1\t1\t1\t1\t"_qs},
        {"a line narrower than the grid", u"100\t08:00\t1\t"_qs},
        {"oil pressure that is no number", u"100\tabc\t08:00\t1\t1\t1\t1\t1\t"_qs, Layout::VrtOil},
        {"time in the oil column's place", u"100\t08:00\t1\t1\t1\t1\t1\t1\t"_qs, Layout::VrtOil},
        {"lines running past the last row", good + u"\r"_qs + good + u"\r"_qs + good, Layout::Vrt,
         9, true},
        {"current row in the headings", good, Layout::Vrt, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool insert : {false, true}) {
            if (insert && c.currentRow == 9) continue; // an insert there fits
            OpenTest t(3, c.layout);
            t.grid.setCurrent(c.currentRow, 1);
            const RowTable table = t.s->test.RecordTable;
            const QStringList texts = allTexts(t.grid);
            const ClipboardOutcome out = insert ? EditPasteInsert(*t.s, t.grid, c.text, true)
                                                : EditPaste(*t.s, t.grid, c.text, true);
            EXPECT_FALSE(out.result.changed());
            EXPECT_TRUE(out.result.message.text.endsWith(u"。"))
                << out.result.message.text.toStdString();
            EXPECT_EQ(out.CopyPending, c.keepsCopyPending);
            EXPECT_FALSE(out.clipboardText);
            EXPECT_EQ(t.s->test.RecordTable, table);
            EXPECT_EQ(allTexts(t.grid), texts);
            EXPECT_EQ(t.s->test.ReadingCount, 9);
            EXPECT_FALSE(t.s->DataModified);
        }
    }
}

TEST(ClipboardRows, ABadCellNamesItsLineAndColumn) {
    OpenTest t;
    t.grid.setCurrent(3, 1);
    const QString text = u"100\t08:00\t1\t1\t1\t1\t1\t\r100\t08:01\t1\t1\t1\t1.2.3\t1\t"_qs;
    EXPECT_EQ(EditPaste(*t.s, t.grid, text, true).result.message.text,
              u"剪贴板第2行第6列的“1.2.3”不是有效数据，未粘贴。");
}

TEST(ClipboardRows, PasteInsertFillsTheTableToTheLastReadingRowAndNoFurther) {
    // 3297 readings: three more fill rows 0 to 3299, and row 3300 keeps the end mark.
    OpenTest t(1099);
    ASSERT_EQ(t.s->test.ReadingCount, 3297);
    const QString three = t.copy(2, 4);
    const QString four = t.copy(2, 5);
    t.grid.setCurrent(5, 1);
    const RowTable table = t.s->test.RecordTable;

    const ClipboardOutcome tooMany = EditPasteInsert(*t.s, t.grid, four, true);
    EXPECT_EQ(tooMany.result.message.text, u"记录表最多3300行，插入4行后将有3301行，未粘贴。");
    EXPECT_TRUE(tooMany.CopyPending);
    EXPECT_EQ(t.s->test.RecordTable, table);
    EXPECT_EQ(t.grid.rows(), FirstData + 3297);

    EXPECT_TRUE(EditPasteInsert(*t.s, t.grid, three, true).result.changed());
    EXPECT_EQ(t.s->test.ReadingCount, 3300);
    EXPECT_EQ(t.grid.rows(), FirstData + 3300);
    EXPECT_TRUE(t.s->test.RecordTable[3300].Time.is(ReadingEndMark));
    EXPECT_EQ(t.s->test.RecordTable[3299].Time, table[3296].Time);
}

TEST(ClipboardRows, LoadsShownAsPressuresAreStoredAsTheForcesTheyStandFor) {
    OpenTest t;
    t.s->test.LoadInKn = false;
    t.s->test.PlateArea = 2;
    setHeaderText(t.s->test.RecordTable, 7, Field::A, u"7K2A");
    t.rebuild();
    ASSERT_EQ(t.grid.text(3, 1), u"50");
    t.grid.setCurrent(9, 1);
    EXPECT_TRUE(EditPaste(*t.s, t.grid, t.copy(3, 3), true).result.changed());
    EXPECT_EQ(t.s->test.RecordTable[7].Values[Value::Load], 100.0f);
}

TEST(ClipboardRows, WithoutADocumentThePastesDoNothingNotEvenTheCheck) {
    Session s;
    GridModel grid;
    grid.setRows(1);
    grid.setCols(8);
    for (bool insert : {false, true}) {
        const ClipboardOutcome out =
            insert ? EditPasteInsert(s, grid, u"bad", true) : EditPaste(s, grid, u"bad", true);
        EXPECT_FALSE(out.result.changed());
        EXPECT_TRUE(out.result.message.isEmpty());
        EXPECT_TRUE(out.CopyPending);
        EXPECT_EQ(grid.rows(), 1);
    }
}

} // namespace
