// The project information dialog without its window: long names, the split date, the last
// entries, the transfer question, the prestress of cyclic anchors, horizontal spacing checks,
// and that a confirmation without a change marks nothing.
#include "core/files/ProjectInfo.h"

#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/platform/Asker.h"
#include "core/standards/StandardFacts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// An open test of `readings` readings under a pile standard.
Session infoSession(int readings = 20) {
    // An empty path or a default Session stands for no open document elsewhere in these tests, and
    // a confirmation then stores nothing; so the path, the readings and the load unit are set
    // here. The path is only a name and no test creates that file.
    Session s;
    s.CurrentFilePath = QStringLiteral("/tmp/pile.vrt");
    s.test.ReadingCount = readings;
    // Loads in kN give the pile layout; the plate cases below set this back to false to get the
    // plate layout instead.
    s.test.LoadInKn = true;
    return s;
}

// The surroundings of one dialog: a folder of its own, so that v.dat does not exist until a
// confirmation writes it, the scripted answers, and a count of the jack dialogs asked for. Loops
// build a new one for each case, so neither settings nor expected questions carry over to the
// next.
struct InfoRun {
    QTemporaryDir dir;
    ScriptedAsker asker;
    int jackDialogs = 0;
    // Takes both the boxes as confirmed and the boxes as they opened, because the code under test
    // tells a change by comparing the two. The callback that stands for the jack dialog only
    // counts its calls.
    ProjectInfoOutcome confirm(Session& s, const ProjectInfoEntries& e,
                               const ProjectInfoEntries& loaded) {
        return confirmProjectInfo(s, e, loaded, asker, dir.filePath(QStringLiteral("v.dat")),
                                  [this](Session&) { ++jackDialogs; });
    }
    // Goes the way a user does: load the boxes, type into one, confirm. The load uses a fixed day,
    // so a session without a stored date gets 2026-03-01 in both sets of entries and the one typed
    // row is the only difference.
    ProjectInfoOutcome confirmWith(Session& s, InfoRow row, const QString& text) {
        const ProjectInfoEntries loaded = loadProjectInfo(s, QDate(2026, 3, 1)).entries;
        ProjectInfoEntries e = loaded;
        e.rows[row] = text;
        return confirm(s, e, loaded);
    }
};

// A name is cut into pieces of 30 characters. The first stays in row 0, field C, and the others go
// into field C of rows beyond the readings, with rows 23 to 25 of field E keeping the mark, the
// first and the last of those rows.
TEST(ProjectInfo, LongNamesGoIntoTheRowsAfterTheReadings) {
    struct Case {
        // A firstRow of 0 means that the name needs no further rows; row 0 itself holds the first
        // piece and can never be a continuation row.
        int length, readings;
        QString firstPiece;
        int firstRow, lastRow;
    };
    // The characters at 30 and 60, the first of the second and third pieces, differ from the rest,
    // so a cut that is off by one place shows up in the comparison.
    const QString name = QString(61, u'名').replace(30, 1, u'桩').replace(60, 1, u'尾');
    // 30 characters fill the first piece exactly, 31 need one more row and 61 = 30 + 30 + 1 need
    // two. With 20 readings the further pieces start at row 74; with 100 they must move on to row
    // 101, or they would lie among the readings.
    const Case cases[] = {
        {30, 20, name.left(30), 0, 0},
        {31, 20, name.left(30), 74, 74},
        {61, 20, name.left(30), 74, 75},
        {31, 100, name.left(30), 101, 101},
    };
    for (const Case& c : cases) {
        // Length and reading count in one number: 31 characters with 100 readings are traced as
        // 31100.
        SCOPED_TRACE(c.length * 1000 + c.readings);
        Session s = infoSession(c.readings);
        InfoRun run;
        const ProjectInfoOutcome out = run.confirmWith(s, NameRow, name.left(c.length));
        const RowTable& t = s.test.RecordTable;
        EXPECT_EQ(headerText(t, 0, Field::C), c.firstPiece);
        EXPECT_EQ(ProjectName(s), name.left(c.length));
        EXPECT_EQ(s.test.ReadingCount, c.readings); // the pieces are no readings
        EXPECT_EQ(out.result.undo, UndoStep::Push);
        EXPECT_TRUE(s.DataModified);
        // A name that fits leaves the three items about further rows empty, so a later load does
        // not look for pieces that are not there.
        if (c.firstRow == 0) {
            for (int row : {23, 24, 25}) EXPECT_EQ(headerText(t, row, Field::E), u"");
            EXPECT_EQ(s.test.ProjectNameRows, 0);
            continue;
        }
        EXPECT_EQ(headerText(t, 23, Field::E), u"1");
        EXPECT_EQ(headerInt(t, 24, Field::E), c.firstRow);
        EXPECT_EQ(headerInt(t, 25, Field::E), c.lastRow);
        EXPECT_EQ(s.test.ProjectNameRows, c.lastRow);
        const QString entered = name.left(c.length);
        EXPECT_EQ(headerText(t, c.firstRow, Field::C), entered.mid(30, 30));
        // For 61 characters the rows are 74 and 75, so the last one holds the text from 30 * 2 =
        // 60 on, a single character. With one further row this is the same piece as in the check
        // above.
        EXPECT_EQ(headerText(t, c.lastRow, Field::C),
                  entered.mid(30 * (c.lastRow - c.firstRow + 1)));
        // Reopened, the dialog shows the whole name.
        EXPECT_EQ(loadProjectInfo(s, {}).entries.rows[NameRow], name.left(c.length));
    }
}

TEST(ProjectInfo, ANameThatDoesNotFitIsRefusedAndChangesNothing) {
    Session s = infoSession();
    // The whole table is copied, since a name refused halfway through its pieces would leave some
    // of them in rows that a check of the name alone does not look at.
    const RowTable before = s.test.RecordTable;
    InfoRun run;
    run.asker.expect(QStringLiteral("工程名称太长，数据表中放不下，请缩短！"));
    // 99000 characters make 3300 pieces, more than the table has rows for.
    const ProjectInfoOutcome out = run.confirmWith(s, NameRow, QString(30 * 3300, u'x'));
    EXPECT_TRUE(out.stayOpen);
    EXPECT_EQ(out.focusRow, NameRow);
    EXPECT_TRUE(s.test.RecordTable == before);
    EXPECT_FALSE(s.DataModified);
    EXPECT_TRUE(run.asker.done());
}

TEST(ProjectInfo, ADateLongerThanItsItemGoesOnInTwoDAndComesBackWhole) {
    // Items are bytes of the code page: a Chinese character takes two of the twenty.
    struct Case {
        // The two stored parts of the date: row 9, field A takes the first twenty bytes and row 2,
        // field D the rest. In the first case "2026-03-01 to 03-05 " is exactly 20 bytes with its
        // last blank; in the second, 14 bytes up to 至 and 6 for 2026年 also make 20, so no
        // character is split.
        QString date, in9A, in2D;
    };
    const Case cases[] = {
        {QStringLiteral("2026-03-01 to 03-05 ABCDE"), QStringLiteral("2026-03-01 to 03-05 "),
         QStringLiteral("ABCDE")},
        {QStringLiteral("2026年3月1日至2026年3月5日"), QStringLiteral("2026年3月1日至2026年"),
         QStringLiteral("3月5日")},
    };
    for (const Case& c : cases) {
        Session s = infoSession();
        InfoRun run;
        run.confirmWith(s, DateRow, c.date);
        // The item reads back without blanks at its end, so the blank that was byte 20 of the
        // first case is gone and the joined date reads "03-05ABCDE".
        EXPECT_EQ(headerText(s.test.RecordTable, 9, Field::A), c.in9A.trimmed());
        EXPECT_EQ(headerText(s.test.RecordTable, 2, Field::D), c.in2D);
        EXPECT_EQ(loadProjectInfo(s, {}).entries.rows[DateRow],
                  c.in9A.trimmed() + c.in2D); // blanks at the cut are not kept by the items
    }
    // Text that its item cannot hold is refused rather than cut, naming the box and its room.
    Session s = infoSession();
    InfoRun run;
    run.asker.expect(QStringLiteral("试桩编号：输入内容太长，这一项最多 20 个字节（10 个汉字），请缩短！"));
    // Eleven Chinese characters are 22 bytes, one character over the room of 20. Unlike the date,
    // the pile number has no second item to run on into.
    const ProjectInfoOutcome out = run.confirmWith(s, NumberRow, QString(11, u'桩'));
    EXPECT_TRUE(out.stayOpen);
    EXPECT_EQ(out.focusRow, NumberRow);
    EXPECT_EQ(headerText(s.test.RecordTable, 8, Field::A), u"");
}

TEST(ProjectInfo, TypedDatesAndDimensionsAreCheckedAndTheDialogStaysOnTheBox) {
    struct Case {
        InfoRow row;
        // An empty refusal, whether {} or "", marks a text that has to be accepted; the loop then
        // expects no message and checks the stored text instead.
        QString typed, refusal; // no refusal: stored as typed
    };
    const Case cases[] = {
        {DateRow, QStringLiteral("2026-13-45"),
         QStringLiteral(
             "检测日期：日期输入错误，请重新输入！（检测日期应为实有的日期，如 2026-03-01）")},
        {DateRow, QStringLiteral("2026年2月30日至3月2日"),
         QStringLiteral(
             "检测日期：日期输入错误，请重新输入！（检测日期应为实有的日期，如 2026-03-01）")},
        {DateRow, QStringLiteral("2026.2.28"), {}},
        {DateRow, QStringLiteral("2026年3月1日至2026年3月5日"), {}},
        {DateRow,
         QStringLiteral("三月上旬"),
         {}}, // free text that reads as no date is the engineer's
        {SizeRow, QStringLiteral("abc"),
         QStringLiteral("桩径(mm)：数值输入错误，请重新输入！（桩径(mm)应为数字）")},
        {LengthRow, QStringLiteral("12m"),
         QStringLiteral("桩长(m)：数值输入错误，请重新输入！（桩长(m)应为数字）")},
        {SizeRow, QStringLiteral(" 800 "), QStringLiteral("")},
        {LengthRow, QStringLiteral("1.2E+1"), QStringLiteral("")},
        // A dimension is never below zero; zero stands for one not given.
        {SizeRow, QStringLiteral("-5"),
         QStringLiteral("桩径(mm)：数值输入错误，请重新输入！（桩径(mm)不能为负数）")},
        {LengthRow, QStringLiteral("-0.5"),
         QStringLiteral("桩长(m)：数值输入错误，请重新输入！（桩长(m)不能为负数）")},
        {SizeRow, QStringLiteral("0"), QStringLiteral("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Session s = infoSession();
        InfoRun run;
        // The message is scripted before the confirmation, and done() afterwards proves that it
        // was really shown.
        if (!c.refusal.isEmpty()) run.asker.expect(c.refusal);
        const RowTable before = s.test.RecordTable;
        const ProjectInfoOutcome out = run.confirmWith(s, c.row, c.typed);
        EXPECT_TRUE(run.asker.done());
        EXPECT_EQ(out.stayOpen, !c.refusal.isEmpty());
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(out.focusRow, c.row);
            // A refusal comes before anything is written: the table equals its copy and the
            // document is not marked as modified.
            EXPECT_TRUE(s.test.RecordTable == before);
            EXPECT_FALSE(s.DataModified);
        } else {
            // Accepted text is kept as typed apart from blanks around it: " 800 " comes back as
            // "800", while "1.2E+1" is not rewritten as 12.
            EXPECT_EQ(loadProjectInfo(s, {}).entries.rows[c.row], c.typed.trimmed());
        }
    }
    // What the file holds is not judged again when the box is left as it opened.
    Session s = infoSession();
    // Put straight into the item, as a file could hold it. Typed into the box, 约800 would be
    // refused as no number; here only the name changes, so the confirmation must pass and leave
    // the item as it is.
    setHeaderText(s.test.RecordTable, 10, Field::A, u"约800");
    InfoRun run;
    EXPECT_FALSE(run.confirmWith(s, NameRow, QStringLiteral("某工程")).stayOpen);
    EXPECT_EQ(headerText(s.test.RecordTable, 10, Field::A), u"约800");
}

// Run by ctest under the C and the Chinese locale as well (ProjectInfoDateUnder*): the proposal
// and what a confirmation stores are the files' own form, never the locale's short date.
// The same for the dimensions of every layout: an anchor's bore and bonded length, a plate's
// maximum load, a horizontal test's pile.
TEST(ProjectInfo, NoLayoutTakesANegativeDimension) {
    // Each layout puts other quantities into the same two rows, so the refusal has to carry the
    // caption of the layout in use: SizeRow is an anchor's bore, a plate's maximum load or a
    // pile's diameter.
    struct Case {
        const char* layout;
        InfoRow row;
        QString refusal;
    };
    const Case cases[] = {
        {"anchor", SizeRow,
         QStringLiteral("锚孔直径：数值输入错误，请重新输入！（锚孔直径不能为负数）")},
        {"anchor", LengthRow,
         QStringLiteral("锚固段长度：数值输入错误，请重新输入！（锚固段长度不能为负数）")},
        {"plate", SizeRow,
         QStringLiteral(
             "最大试验荷载(kPa)：数值输入错误，请重新输入！（最大试验荷载(kPa)不能为负数）")},
        {"horizontal", SizeRow,
         QStringLiteral("桩径(mm)：数值输入错误，请重新输入！（桩径(mm)不能为负数）")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Session s = infoSession();
        const std::string layout = c.layout;
        // The layout is not stored but follows from the test itself: one field is changed per
        // case, starting from the pile session, which has none of these three layouts.
        if (layout == "anchor") s.test.TestTypeCode = TestType::AnchorMultiCycle;
        if (layout == "plate") s.test.LoadInKn = false;
        if (layout == "horizontal") s.test.DataKind = DataKindCode::Horizontal;
        // Stops here if the layout is another one, because the captions expected below would then
        // mean nothing.
        ASSERT_EQ(loadProjectInfo(s, {}).layout, layout == "anchor"  ? HeaderLayout::Anchor
                                                 : layout == "plate" ? HeaderLayout::Plate
                                                                     : HeaderLayout::Horizontal);
        // The whole test is copied and not just RecordTable, as a horizontal test also keeps data
        // in RecordTableSP and a refusal must leave both alone.
        const StoredTest before = s.test;
        InfoRun run;
        run.asker.expect(c.refusal);
        const ProjectInfoOutcome out = run.confirmWith(s, c.row, QStringLiteral("-1"));
        EXPECT_TRUE(run.asker.done());
        EXPECT_TRUE(out.stayOpen);
        EXPECT_EQ(out.focusRow, c.row);
        EXPECT_TRUE(s.test.RecordTable == before.RecordTable);
        EXPECT_TRUE(s.test.RecordTableSP == before.RecordTableSP);
    }
}

TEST(ProjectInfo, TodaysDateIsProposedAndStoredInTheFilesOwnForm) {
    Session s = infoSession();
    InfoRun run;
    // The day is handed in and not read from the clock, so the proposal can be compared with a
    // fixed text.
    const ProjectInfoEntries loaded = loadProjectInfo(s, QDate(2026, 12, 17)).entries;
    EXPECT_EQ(loaded.rows[DateRow], u"2026-12-17");
    ProjectInfoEntries e = loaded;
    e.rows[NumberRow] = QStringLiteral("S-1");
    // The date box is the same in both sets, yet the proposed date is stored along with the new
    // number. A proposal becomes part of the test as soon as something else is confirmed with it.
    run.confirm(s, e, loaded);
    EXPECT_EQ(headerText(s.test.RecordTable, 9, Field::A), u"2026-12-17");
    // A stored date wins over the day of the load; otherwise reopening the dialog later would
    // redate the test.
    EXPECT_EQ(loadProjectInfo(s, QDate(2027, 1, 2)).entries.rows[DateRow], u"2026-12-17");
    // The year is filled up to four digits, so 987 gives 0987.
    EXPECT_EQ(loadProjectInfo(infoSession(), QDate(987, 3, 4)).entries.rows[DateRow],
              u"0987-03-04");
}

TEST(ProjectInfo, AnUnchangedConfirmationMarksNothingAndWritesNoSettings) {
    Session s = infoSession();
    const RowTable before = s.test.RecordTable;
    InfoRun run;
    const ProjectInfoEntries loaded = loadProjectInfo(s, QDate(2026, 3, 1)).entries;
    EXPECT_FALSE(loaded.rows[DateRow].isEmpty()); // today's date is proposed
    // The proposed date stands in both sets, so it does not count as a change although the item in
    // the table is still empty. Otherwise just looking at the dialog and confirming would mark the
    // document as modified.
    const ProjectInfoOutcome out = run.confirm(s, loaded, loaded);
    EXPECT_EQ(out.result, CommandResult{});
    EXPECT_TRUE(s.test.RecordTable == before);
    EXPECT_FALSE(s.DataModified);
    EXPECT_FALSE(QFile::exists(run.dir.filePath(QStringLiteral("v.dat"))));

    // Without an open document nothing is stored either.
    Session none;
    // Here a box does differ from what was loaded, so it is the lack of an open document alone
    // that stops the store.
    EXPECT_EQ(run.confirmWith(none, NumberRow, QStringLiteral("S1")).result, CommandResult{});
    EXPECT_EQ(headerText(none.test.RecordTable, 8, Field::A), u"");
}

TEST(ProjectInfo, AConfirmedChangeStoresTheItemsAndTheLastEntries) {
    Session s = infoSession();
    InfoRun run;
    const ProjectInfoEntries loaded = loadProjectInfo(s, QDate(2026, 3, 1)).entries;
    ProjectInfoEntries e = loaded;
    // The boxes in the order of their rows: name, date, serial, number, size, length. The blanks
    // around the name must be gone both from the table and from the last entries.
    e.rows = {QStringLiteral(" 大桥 "), QStringLiteral("2026-03-01"), QStringLiteral("A17"),
              QStringLiteral("S-3"),    QStringLiteral("800"),        QStringLiteral("32.5")};
    const ProjectInfoOutcome out = run.confirm(s, e, loaded);
    EXPECT_EQ(out.result.change, Change::Test);
    EXPECT_TRUE(out.result.refresh.testFlag(Refresh::HeaderPanel));
    const RowTable& t = s.test.RecordTable;
    EXPECT_EQ(headerText(t, 0, Field::C), u"大桥");
    EXPECT_EQ(headerText(t, 8, Field::A), u"S-3");
    EXPECT_EQ(headerText(t, 10, Field::A), u"800");
    EXPECT_EQ(headerText(t, 11, Field::A), u"32.5");
    EXPECT_EQ(headerText(t, 7, Field::C), u"A17");
    // The caption is written next to the values, so the header in the table can be read without
    // the dialog.
    EXPECT_EQ(headerText(t, 1, Field::A), u"试桩编号:");
    const SettingsRecords written = readSettingsFile(run.dir.filePath(QStringLiteral("v.dat")));
    // The settings keep the last entries in an order of their own: number before date, and the
    // serial last, in record 56. A mix-up with the order of the boxes would bring values back into
    // the wrong ones.
    const std::pair<int, const char16_t*> last[] = {{51, u"大桥"},       {52, u"S-3"},
                                                    {53, u"2026-03-01"}, {54, u"800"},
                                                    {55, u"32.5"},       {56, u"A17"}};
    for (const auto& [record, text] : last) EXPECT_EQ(written.text(record, Field::A), text);
    // "上次信息" brings them back into the boxes.
    EXPECT_EQ(lastProjectInfo(s, loaded).rows,
              (std::array<QString, InfoRowCount>{QStringLiteral("大桥"), e.rows[1], e.rows[2],
                                                 e.rows[3], e.rows[4], e.rows[5]}));
}

TEST(ProjectInfo, PlateTestsShowTheAreaWithTwoDecimalsAndKeepTheMaximumLoadIn7B) {
    Session s = infoSession();
    s.test.LoadInKn = false;
    // Stored with one decimal on purpose: the dialog shows 0.50, and the confirmation writes 0.50
    // back although nobody touched that box.
    setHeaderText(s.test.RecordTable, 11, Field::A, u"0.5");
    InfoRun run;
    const ProjectInfoForm form = loadProjectInfo(s, {});
    ASSERT_EQ(form.layout, HeaderLayout::Plate);
    EXPECT_FALSE(form.lengthEditable);
    EXPECT_EQ(form.entries.rows[LengthRow], u"0.50");
    EXPECT_EQ(form.captions[LengthRow], QStringLiteral("压板面积(\u33A1):"));
    ProjectInfoEntries e = form.entries;
    // For a plate this row is the maximum load, which goes to row 7, field B and not to the item
    // for a pile's diameter.
    e.rows[SizeRow] = QStringLiteral("400");
    run.confirm(s, e, form.entries);
    EXPECT_EQ(headerText(s.test.RecordTable, 11, Field::A), u"0.50");
    EXPECT_EQ(headerText(s.test.RecordTable, 7, Field::B), u"400");
}

TEST(ProjectInfo, TransferredReadingsTakeTheirJackDataOnceWhenTheEngineerAgrees) {
    const QString question = QStringLiteral(
        "当前数据为VRT7K2A传入数据，千斤顶及传感器参数只能写入原始数据一次！确定输入吗？");
    Session s = infoSession();
    // The text gg in row 7, field A marks the readings as transferred and their jack data as not
    // yet written. The question depends on it, and answering Yes replaces it by 7K2A.
    setHeaderText(s.test.RecordTable, 7, Field::A, u"gg");
    setHeaderText(s.test.RecordTable, 12, Field::A, u"J-9");
    InfoRun run;
    run.asker.expect(question, Answer::No);
    // No, with nothing typed: nothing changed.
    const ProjectInfoEntries loaded = loadProjectInfo(s, {}).entries;
    // After No the mark stays, so the next confirmation asks again. With no box changed either,
    // the result is that of a command that did nothing.
    EXPECT_EQ(run.confirm(s, loaded, loaded).result, CommandResult{});
    EXPECT_EQ(headerText(s.test.RecordTable, 7, Field::A), u"gg");

    run.asker.expect(question, Answer::Yes);
    // The number typed in this same confirmation is what goes into row 2, field E, so the entries
    // are stored before the jack data are taken over. The jack number J-9 is copied from row 12,
    // field A to row 3.
    const ProjectInfoOutcome out = run.confirmWith(s, NumberRow, QStringLiteral("T2"));
    EXPECT_EQ(out.result.undo, UndoStep::Push);
    EXPECT_EQ(headerText(s.test.RecordTable, 7, Field::A), u"7K2A");
    EXPECT_EQ(headerText(s.test.RecordTable, 2, Field::E), u"T2");
    EXPECT_EQ(headerText(s.test.RecordTable, 3, Field::E), u"J-9");
    EXPECT_EQ(run.jackDialogs, 1);
    // Asked once only.
    run.confirmWith(s, NumberRow, QStringLiteral("T3"));
    EXPECT_TRUE(run.asker.done());
    EXPECT_EQ(run.jackDialogs, 1);
}

TEST(ProjectInfo, CyclicAnchorPrestressIsShownAndCheckedBeforeItIsStored) {
    Session s = infoSession();
    // This standard brings the anchor layout and the three prestress boxes. Rows 68 to 70 of field
    // A hold, in order, the free length L, the modulus E and the area A of the tendon.
    s.test.StandardCode = 20;
    setHeaderText(s.test.RecordTable, 68, Field::A, u"0");
    setHeaderText(s.test.RecordTable, 69, Field::A, u"1");
    setHeaderText(s.test.RecordTable, 70, Field::A, u"1");
    const ProjectInfoForm form = loadProjectInfo(s, {});
    ASSERT_TRUE(form.prestressShown);
    EXPECT_EQ(form.layout, HeaderLayout::Anchor);
    EXPECT_EQ(form.entries.prestress[0], u"0");
    EXPECT_EQ(form.entries.prestress[2], u"1");
    struct Case {
        std::array<const char16_t*, 3> boxes;
        // The index of the box that gets the focus. L may be zero but neither empty nor negative,
        // while E and A must be above zero: {5000, 0, 140} stops at box 1, {5000, 2e5, x} at box
        // 2.
        int refusedBox; // -1: stored
    };
    const Case cases[] = {
        {{u"5000", u"0", u"140"}, 1},      {{u"5000", u"2e5", u"x"}, 2},
        {{u"-1", u"2e5", u"140"}, 0},      {{u"", u"2e5", u"140"}, 0},
        {{u"5000", u"2.0e5", u"140"}, -1},
    };
    // The cases share one session, which works because a refused case leaves the table as it was;
    // the one that is stored comes last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusedBox);
        InfoRun run;
        ProjectInfoEntries e = form.entries;
        for (std::size_t k = 0; k < 3; ++k) e.prestress[k] = QString::fromUtf16(c.boxes[k]);
        if (c.refusedBox >= 0)
            run.asker.expect(
                c.refusedBox == 0
                    ? QStringLiteral("预应力筋自由段长度L必须是不小于零的数字！")
                    : QStringLiteral("预应力筋弹性模量E和截面面积A必须是大于零的数字！"));
        const RowTable before = s.test.RecordTable;
        const ProjectInfoOutcome out = run.confirm(s, e, form.entries);
        EXPECT_TRUE(run.asker.done());
        if (c.refusedBox >= 0) {
            EXPECT_TRUE(out.stayOpen);
            EXPECT_EQ(out.focusPrestress, c.refusedBox);
            EXPECT_TRUE(s.test.RecordTable == before);
            continue;
        }
        // The texts are stored as typed: 2.0e5 is not turned into 200000.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(headerText(s.test.RecordTable, 68 + k, Field::A),
                      QString::fromUtf16(c.boxes[std::size_t(k)]));
    }
}

TEST(ProjectInfo, HorizontalSpacingIsCheckedOnlyWhileAnUpperGaugeIsInUse) {
    struct Case {
        bool gaugesInUse;
        QString spacing, refusal, stored;
    };
    // A negative spacing is refused in both states. Without gauges in use, 0 is stored as it is
    // and a text that is no number falls back to 500; with them, empty and zero are refused, each
    // with its own message.
    const Case cases[] = {
        {true, QStringLiteral(""), QStringLiteral("上下表距不能为空！"), {}},
        {true, QStringLiteral(" 0 "), QStringLiteral("上下表距不能为零！"), {}},
        {true, QStringLiteral("350"), {}, QStringLiteral("350")},
        {false, QStringLiteral("0"), {}, QStringLiteral("0")},
        {false, QStringLiteral("abc"), {}, QStringLiteral("500")},
        {true, QStringLiteral("-350"), QStringLiteral("上下表距不能为负数！"), {}},
        {false, QStringLiteral("-350"), QStringLiteral("上下表距不能为负数！"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing.toStdString());
        Session s = infoSession();
        s.test.DataKind = DataKindCode::Horizontal;
        s.test.ChannelEnabled[0] = s.test.ChannelEnabled[1] = c.gaugesInUse ? 1 : 0;
        // A start value that no case enters, so that an untouched item can be told from a stored
        // one.
        s.test.RecordTableSP[5].Text2.setText(u"1");
        InfoRun run;
        if (!c.refusal.isEmpty()) run.asker.expect(c.refusal);
        // In the horizontal layout the serial row's box takes the spacing.
        const ProjectInfoOutcome out = run.confirmWith(s, SerialRow, c.spacing);
        EXPECT_TRUE(run.asker.done());
        EXPECT_EQ(out.stayOpen, !c.refusal.isEmpty());
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(s.test.RecordTableSP[5].Text2.text(), u"1");
            continue;
        }
        EXPECT_EQ(s.test.RecordTableSP[5].Text2.text(), c.stored);
        // The spacing also bears on the data table, so the result asks for that to be refreshed.
        EXPECT_TRUE(out.result.refresh.testFlag(Refresh::Table));
    }
}

} // namespace
