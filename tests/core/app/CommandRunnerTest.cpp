// The command layer: a command that fails leaves the open test as it was and says why, a key
// without a command does nothing and is disabled, and a result's undo step and refreshes are
// applied once each.
#include "core/app/CommandRunner.h"
#include "core/app/CommandRegistry.h"
#include "core/app/CoreCommands.h"
#include "core/app/MenuStates.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ToolStates.h"
#include "core/tables/UndoHistory.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace vrt;

namespace {

// What the window is told, in order.
struct Recorder : CommandNotifier {
    // The result is recorded before the throw, so a failed refresh counts in views as well. With
    // failViews at 1 the first call throws and the next one succeeds, which lets the runner show
    // the restored test.
    void showViews(const CommandResult& result) override {
        views.push_back(result);
        if (failViews > 0) {
            --failViews;
            throw std::runtime_error("the table could not be built");
        }
    }
    void showMenus() override { ++menus; }
    void showMessage(const CommandMessage& message) override { messages.push_back(message); }
    // A fixed position; its second number, 7, is what the undo test expects to find in the stored
    // step.
    GridPosition gridPosition() const override { return {4, 7, 3}; }

    std::vector<CommandResult> views;
    int menus = 0;
    std::vector<CommandMessage> messages;
    int failViews = 0; // showViews throws on this many calls
};

// Lets a test give a command's body in place. The asker is not passed on, so such a body cannot
// ask questions.
struct Lambda : Command {
    explicit Lambda(std::function<CommandResult(Session&)> body) : body(std::move(body)) {}
    CommandResult run(Session& s, Asker&) override { return body(s); }
    std::function<CommandResult(Session&)> body;
};

// Every row of the record table as the file would hold it.
QByteArray packed(const Session& s) {
    // Row r starts at byte r * DiskSize, and unused rows are packed too, so a stray write anywhere
    // in the table shows in the comparison.
    QByteArray bytes(RowTable::RowCount * RecordRow::DiskSize, '\0');
    for (int r = 0; r < RowTable::RowCount; ++r)
        s.test.RecordTable[r].pack(bytes.data() + r * RecordRow::DiskSize);
    return bytes;
}

// Opens a real test file for each test and keeps in its members what outlives a single command:
// the session, the undo history, the tool states and the registry.
class CommandRunnerTest : public testing::Test {
protected:
    CommandRunnerTest() {
        Session previous;
        validateSettings(previous.options.SettingsTable);
        ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"),
                                          previous, OpenEntry::ByName);
        // A constructor cannot use the fatal ASSERT macros, which return from the function, so a
        // failed open is only recorded here.
        EXPECT_EQ(read.outcome, OpenOutcome::Opened);
        s = std::move(read.session);
        // The history must start from the opened test, so this comes after the session is moved
        // in. It leaves one state, with nothing to undo.
        ResetHistory(undo, *s, {}, tools);
    }

    // Each call builds a new runner on the same members. Whatever one command leaves for the next
    // must therefore lie in the session, the history or the tool states, not in the runner.
    CommandResult run(const QString& key) {
        CommandRunner runner(*s, undo, tools, registry, window, asker);
        return runner.run(key);
    }
    void add(const QString& key, std::function<CommandResult(Session&)> body) {
        registry.add(key, std::make_unique<Lambda>(std::move(body)));
    }

    std::unique_ptr<Session> s;
    UndoRing undo;
    ToolStates tools;
    CommandRegistry registry;
    Recorder window;
    ScriptedAsker asker; // fails on any question
};

// Changes readings, counts, the modified flag and the document, as a command would.
void changeEverything(Session& s) {
    // Two of these changes lie in the record rows, which packed() covers. The counts, the flag and
    // the path lie outside them and have to be compared one by one.
    s.test.RecordTable[3].Values[Value::Gauge1] = 99.5f;
    s.test.RecordTable[5].Time.setAscii("23:59");
    s.test.ReadingCount += 2;
    s.test.LsRowCount = 0;
    s.DataModified = true;
    s.CurrentFilePath = QStringLiteral("/elsewhere.vrt");
}

// Covers three places a failure can come from: a standard exception in the command, a thrown value
// of another type, and a refresh that throws after the command has succeeded. The same restored
// state is expected from each.
TEST_F(CommandRunnerTest, AFailingCommandLeavesTheTestByteIdenticalAndSaysWhy) {
    const struct {
        const char* name;
        std::function<CommandResult(Session&)> body;
        int failViews;
        const char* told;
    } cases[] = {
        {"a row outside the table",
         [](Session& t) {
             changeEverything(t);
             // RowCount is one past the last valid index, so the return below is not reached. The
             // changes made before it are what the runner has to take back.
             t.test.RecordTable[RowTable::RowCount].Values[0] = 1; // throws std::out_of_range
             return CommandResult{};
         },
         0, nullptr},
        {"no standard exception",
         [](Session& t) -> CommandResult {
             changeEverything(t);
             // An int does not derive from std::exception and carries no text, so the message has
             // to fall back to a general wording.
             throw 42;
         },
         0, "未知错误"},
        {"the refresh after it",
         [](Session& t) {
             // Here the command itself succeeds and asks for an undo step. The first showViews
             // call then throws, and both the change and the step must be gone afterwards.
             changeEverything(t);
             CommandResult changed;
             changed.change = Change::Test;
             changed.undo = UndoStep::Push;
             changed.refresh = Refresh::Table;
             return changed;
         },
         1, "the table could not be built"},
    };
    const Session before = (*s).duplicate();
    const QByteArray records = packed(*s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the registry and the recorder start afresh. The session and the history carry over
        // between cases, so anything a failure left behind would also show in the next case.
        registry = CommandRegistry();
        window = Recorder();
        window.failViews = c.failViews;
        add("miFSave", c.body);
        const int newest = undo.UndoNewest, index = undo.UndoIndex;

        const CommandResult result = run("miFSave");

        EXPECT_EQ(packed(*s), records);
        EXPECT_EQ(s->test.RecordTable, before.test.RecordTable);
        EXPECT_EQ(s->test.ReadingCount, before.test.ReadingCount);
        EXPECT_EQ(s->test.LsRowCount, before.test.LsRowCount);
        EXPECT_EQ(s->DataModified, before.DataModified);
        EXPECT_EQ(s->CurrentFilePath, before.CurrentFilePath);
        EXPECT_EQ(result.change, Change::Nothing);
        // No undo step; the views show the test as it is again; one message says why.
        EXPECT_EQ(undo.UndoNewest, newest);
        EXPECT_EQ(undo.UndoIndex, index);
        EXPECT_FALSE(tools.enabled("barStandard", "miEUndo"));
        // The refresh case records two calls, the one that threw and the one after the test was
        // restored, so the last entry is checked rather than the count. Calling back() needs a
        // vector that is not empty.
        ASSERT_FALSE(window.views.empty());
        EXPECT_EQ(window.views.back().refresh,
                  Refresh::Table | Refresh::Curve | Refresh::HeaderPanel | Refresh::Caption);
        EXPECT_EQ(window.menus, 1);
        ASSERT_EQ(window.messages.size(), 1u);
        // The caller gets the same message the window was told, so either can be used to see why
        // the command failed.
        EXPECT_EQ(window.messages[0], result.message);
        EXPECT_EQ(result.message.place, CommandMessage::Place::Box);
        EXPECT_TRUE(result.message.text.startsWith(u"命令未能完成"))
            << result.message.text.toStdString();
        if (c.told) {
            EXPECT_TRUE(result.message.text.contains(QString::fromUtf8(c.told)));
        }
    }
}

TEST_F(CommandRunnerTest, AKeyWithoutACommandIsDisabledAndDoesNothing) {
    // This command would set the modified flag. The flag staying false below shows that an unknown
    // key does not fall through to a command that is registered.
    add("miFOpen", [](Session& t) {
        t.DataModified = true;
        return CommandResult{};
    });
    const QByteArray records = packed(*s);

    EXPECT_EQ(run("miFPrint"), CommandResult{});
    EXPECT_EQ(packed(*s), records);
    EXPECT_FALSE(s->DataModified);
    EXPECT_TRUE(window.views.empty());
    EXPECT_EQ(window.menus, 0);
    EXPECT_TRUE(window.messages.empty());

    // The menu-state table offers printing the open test; without a command it is off.
    ToolStates byTable;
    // A separate set of tool states, filled without the registry, shows that printing would be on
    // for this test. The missing command is thus the reason it is off below.
    updateMenuStates(*s, MenuContext{}, byTable);
    ASSERT_TRUE(byTable.enabled("mnuFile", "miFPrint"));
    setMenuStates(*s, MenuContext{}, registry, tools);
    for (const char* band : {"mnuFile", "barStandard"}) {
        EXPECT_FALSE(tools.enabled(band, "miFPrint")) << band;
        EXPECT_TRUE(tools.enabled(band, "miFOpen")) << band;
    }
    // Only miFOpen is registered, and the edit menu is expected to be hidden, not merely disabled.
    EXPECT_FALSE(tools.visible("mnuMain", "mnuEdit"));
}

// Each case starts from a history of one state. None leaves that one, Push adds the state after
// the command and makes two, and Reset starts again with the new state alone.
TEST_F(CommandRunnerTest, TheUndoStepAndTheRefreshesOfAResultAreAppliedOnce) {
    const struct {
        UndoStep undo;
        int steps; // undo steps in the history afterwards, the state before included
    } cases[] = {{UndoStep::None, 1}, {UndoStep::Push, 2}, {UndoStep::Reset, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.undo));
        registry = CommandRegistry();
        window = Recorder();
        // Earlier cases have already raised the gauge, so the history is restarted from the
        // session as it is now.
        ResetHistory(undo, *s, {}, tools);
        CommandResult changed;
        changed.change = Change::Test;
        changed.undo = c.undo;
        changed.refresh = Refresh::Table | Refresh::Curve;
        changed.message = {QStringLiteral("提示"), QStringLiteral("done"), Icon::None,
                           CommandMessage::Place::Box};
        // The body refers to the local result, so it may only run within this pass of the loop;
        // the next pass replaces the registry before it runs anything.
        add("miTZJdataFile", [&](Session& t) {
            t.test.RecordTable[3].Values[Value::Gauge1] += 1;
            return changed;
        });
        const float gauge = s->test.RecordTable[3].Values[Value::Gauge1];

        const CommandResult result = run("miTZJdataFile");

        // One added exactly once; a body that ran twice would give gauge + 2.
        EXPECT_EQ(s->test.RecordTable[3].Values[Value::Gauge1], gauge + 1);
        ASSERT_EQ(window.views.size(), 1u);
        // The window gets the refreshes just as the command asked for them. The menus are
        // refreshed through showMenus, and the returned result has Menus added.
        EXPECT_EQ(window.views[0], changed);
        EXPECT_EQ(window.menus, 1);
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0].text, u"done");
        EXPECT_EQ(result.refresh, Refresh::Table | Refresh::Curve | Refresh::Menus);
        // Counts the states in a ring. Adding SlotCount keeps the difference from going negative
        // once the newest slot has wrapped past the end: with 10 slots, oldest 8 and newest 1, (1
        // - 8 + 10) % 10 + 1 = 4.
        EXPECT_EQ((undo.UndoNewest - undo.UndoOldest + UndoRing::SlotCount) % UndoRing::SlotCount +
                      1,
                  c.steps);
        EXPECT_EQ(tools.enabled("barStandard", "miEUndo"), c.undo == UndoStep::Push);
        // With None the current slot still holds the test from before the command, so its table
        // would differ from the session's.
        if (c.undo != UndoStep::None) {
            // The step holds the test after the command, and the grid where the window says.
            const UndoSnapshot& step = undo.Slots[std::size_t(undo.UndoIndex)];
            EXPECT_EQ(step.Test.RecordTable, s->test.RecordTable);
            EXPECT_EQ(step.RowText, 7);
        }
    }
}

// Readings whose elapsed minutes the load-settlement rows cannot hold are told when a command
// brings them: after its own message, or on the status line; a command that leaves them as they
// were tells nothing again.
TEST_F(CommandRunnerTest, ElapsedMinutesPastWhatTheRowsHoldAreToldWhenTheyAppear) {
    // The first number is the count of readings and the second the level they start from, as the
    // text expected at the end of this test shows.
    const ElapsedCut cut{3, 2, 120000};
    add("miTZJdataFile", [&](Session& t) {
        t.derived.ElapsedCutOff = cut;
        CommandResult changed;
        changed.change = Change::Test;
        return changed;
    });
    run("miTZJdataFile");
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].text, elapsedCutNote(cut));
    EXPECT_EQ(window.messages[0].place, CommandMessage::Place::StatusBar);
    // The command sets the same cut again. Nothing new has appeared, so the count of messages
    // stays at one.
    run("miTZJdataFile");
    EXPECT_EQ(window.messages.size(), 1u);

    // With a message of its own, after it.
    registry = CommandRegistry();
    // The count goes from 3 to 4, which makes the cut a new one that is told again. The recorder
    // is not cleared, so this message is the second, and the note is joined to the command's own
    // text after a blank line.
    add("miTZJdataFile", [&](Session& t) {
        t.derived.ElapsedCutOff = ElapsedCut{4, 2, 130000};
        CommandResult changed = CommandResult::told(QStringLiteral("提示"), QStringLiteral("done"),
                                                    Icon::None);
        changed.change = Change::Test;
        return changed;
    });
    run("miTZJdataFile");
    ASSERT_EQ(window.messages.size(), 2u);
    EXPECT_TRUE(window.messages[1].text.startsWith(u"done\n\n第 2 级起有 4 个读数"))
        << window.messages[1].text.toStdString();
}

TEST(StepFailures, EveryStepRunsAndTheFailuresAreTold) {
    StepFailures steps;
    std::vector<int> ran;
    steps.run([&] { ran.push_back(1); });
    // The exception must stay inside run(), or the third step would be skipped and the test would
    // end here.
    steps.run([&]() -> void {
        ran.push_back(2);
        throw std::out_of_range("row 3301");
    });
    steps.run([&] { ran.push_back(3); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    CommandResult result;
    result.change = Change::Test;
    // Reporting sets the message but keeps the change, since the steps that succeeded have taken
    // effect.
    steps.report(result);
    EXPECT_EQ(result.change, Change::Test);
    EXPECT_EQ(result.message.icon, Icon::Exclamation);
    EXPECT_TRUE(result.message.text.contains(u"row 3301")) << result.message.text.toStdString();

    CommandResult untouched;
    // Without a failure the result stays as it was, so report() can be called whether or not a
    // step failed.
    StepFailures().report(untouched);
    EXPECT_EQ(untouched, CommandResult{});
}

TEST(OpenResult, AnOpenedFileIsANewTestAndAnyOtherOutcomeChangesNothing) {
    OpenReport report;
    report.outcome = OpenOutcome::Opened;
    const CommandResult opened = openResult(report);
    EXPECT_EQ(opened.change, Change::NewTest);
    // The undo steps of the test open before must not be applied to the new one, so the history
    // starts again.
    EXPECT_EQ(opened.undo, UndoStep::Reset);
    EXPECT_EQ(opened.refresh,
              Refresh::Caption | Refresh::HeaderPanel | Refresh::Table | Refresh::Curve);
    EXPECT_EQ(opened.curve, 1);
    EXPECT_TRUE(opened.message.isEmpty());

    // The project dialog that transferred readings ask for is the window's to open.
    report.askProjectInformation = true;
    EXPECT_TRUE(openResult(report).message.isEmpty());
    // The report still asks for the project dialog; only the notice turns into a message.
    report.notice = QStringLiteral("末尾不完整");
    EXPECT_EQ(openResult(report).message.text, u"末尾不完整");

    // The default result changes nothing, adds no undo step and carries no message, so the open
    // test stays as it is.
    for (OpenOutcome other : {OpenOutcome::Cancelled, OpenOutcome::NotFound, OpenOutcome::TooLong})
        EXPECT_EQ(openResult(OpenReport{other, {}, {}, true, {}}), CommandResult{});
}

} // namespace
