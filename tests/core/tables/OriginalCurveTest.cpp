// The raw-reading view: it shows the instrument's readings in place of the working ones, gives
// the working test back whole, blocks edits and saves while on, and ends on undo; the s-lgt
// unloading switch alternates its option and caption.
#include "core/tables/OriginalCurve.h"
#include "core/app/CommandRegistry.h"
#include "core/app/CommandRunner.h"
#include "core/app/CoreCommands.h"
#include "core/app/MenuStates.h"
#include "core/files/SaveFile.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ToolStates.h"
#include "core/tables/UndoHistory.h"
#include "support/OpenedFixture.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// The fixture's readings as the instrument sent them: a minute earlier, 0.5 mm more on every
// gauge, 10 kN less.
std::unique_ptr<Session> testWithRawReadings() {
    auto s = openFixture("slow-test.vrt");
    if (!s) return s;
    // The loop covers the whole table and skips mark rows instead of stopping at the end mark, so
    // rows behind it are filled too and the later row-by-row comparisons cover them.
    for (int r = 0; r < RowTable::RowCount; ++r) {
        RecordRow& row = s->test.RecordTable[r];
        // Copied before the marks are skipped, so the raw times carry the same level starts and
        // end mark as the working ones.
        row.RawTime = row.Time;
        if (row.Time.is(ReadingEndMark) || row.Time.is(LevelStartMark)) continue;
        // The first reading's working load of 400 becomes 390 here, the figure the first test
        // looks for in row 1.
        row.Raw[Value::Load] = row.Values[Value::Load] - 10;
        // Gauges 1# to 6# all get a raw value, 5# among them, although the view takes only some of
        // them. Without a raw value of its own, 5# could not show that the view passes it over.
        for (int g = 0; g < 6; ++g)
            row.Raw[std::size_t(Value::Gauge1 + g)] =
                row.Values[std::size_t(Value::Gauge1 + g)] + 0.5f;
        // Set after the loop, so the raw value of 5# comes from the earlier reading and not from
        // 7. A view that wrongly took 5# from the instrument would then show something other than
        // 7.
        row.Values[Value::Gauge1 + 4] = 7.0f; // gauge 5# keeps its working value
    }
    return s;
}

// Stands in for the windows a CommandRunner reports to: view and menu updates do nothing, the grid
// position is a default one, and messages are kept in order.
struct QuietNotifier : CommandNotifier {
    void showViews(const CommandResult&) override {}
    void showMenus() override {}
    void showMessage(const CommandMessage& m) override { messages.push_back(m); }
    GridPosition gridPosition() const override { return {}; }
    std::vector<CommandMessage> messages;
};

// Toggles twice and compares with copies taken beforehand. The table copy is a full value, so it
// stays as it was while the session's own rows are swapped.
TEST(OriginalCurve, TheViewShowsTheRawReadingsAndGivesTheWorkingTestBackWhole) {
    auto s = testWithRawReadings();
    ASSERT_TRUE(s);
    const RowTable working = s->test.RecordTable;
    const int readings = s->test.ReadingCount;
    const double workingSettlement = s->derived.LevelSummary.back().CumulativeSettlement;

    // Switching the view on counts as a change of view only: it asks for no undo step, and
    // DataModified is still false after the second toggle.
    const CommandResult on = ToggleOriginalCurve(*s);
    EXPECT_EQ(on.change, Change::View);
    EXPECT_EQ(on.undo, UndoStep::None);
    EXPECT_TRUE(s->view.OriginalCurveShown);
    const RecordRow& row = s->test.RecordTable[1];
    EXPECT_EQ(row.Values[Value::Load], 390.0f);
    EXPECT_FLOAT_EQ(row.Values[Value::Gauge1], working[1].Values[Value::Gauge1] + 0.5f);
    // Gauge 4# is the last one checked against its raw reading; the next one, 5#, must keep its
    // working 7.
    EXPECT_FLOAT_EQ(row.Values[Value::Gauge1 + 3], working[1].Values[Value::Gauge1 + 3] + 0.5f);
    EXPECT_EQ(row.Values[Value::Gauge1 + 4], 7.0f);
    // The results follow the raw readings.
    EXPECT_NEAR(s->derived.LevelSummary.back().CumulativeSettlement, workingSettlement + 0.5, 1e-4);

    ToggleOriginalCurve(*s);
    EXPECT_FALSE(s->view.OriginalCurveShown);
    // ASSERT stops at the first row that differs and prints its index, instead of reporting every
    // later row as well.
    for (int r = 0; r < RowTable::RowCount; ++r) ASSERT_EQ(s->test.RecordTable[r], working[r]) << r;
    EXPECT_EQ(s->test.ReadingCount, readings);
    EXPECT_NEAR(s->derived.LevelSummary.back().CumulativeSettlement, workingSettlement, 1e-6);
    EXPECT_FALSE(s->DataModified);
}

// Runs the commands through a real runner, because the refusal of edits and the undo belong to the
// command path, while the two save functions are called directly and must refuse by themselves.
TEST(OriginalCurve, EditsAndSavesAreRefusedWhileTheViewIsOnAndUndoEndsIt) {
    auto s = testWithRawReadings();
    ASSERT_TRUE(s);
    const RowTable working = s->test.RecordTable;
    UndoRing undo;
    ToolStates tools;
    // The history starts from the working test, before the view is switched on.
    ResetHistory(undo, *s, {}, tools);
    CommandRegistry registry;
    registerCoreCommands(registry, undo, tools);
    // A minimal edit that would leave 42 in gauge 1# of row 2 if it took effect. Any change to
    // that row after the run therefore means the edit got through.
    struct Edit : Command {
        CommandResult run(Session& s, Asker&) override {
            s.test.RecordTable[2].Values[Value::Gauge1] = 42;
            return recomputeChangedTest(s);
        }
    };
    registry.add(QStringLiteral("edit"), std::make_unique<Edit>());
    QuietNotifier notifier;
    ScriptedAsker asker;
    CommandRunner runner(*s, undo, tools, registry, notifier, asker);

    runner.run(QStringLiteral("miCcurveYSQX"));
    ASSERT_TRUE(s->view.OriginalCurveShown);
    // Taken with the view on, so the refused edit is compared with the raw rows and not with the
    // working ones.
    const RowTable raw = s->test.RecordTable;
    const CommandResult edit = runner.run(QStringLiteral("edit"));
    EXPECT_EQ(edit.message.text, RawViewEditText);
    EXPECT_EQ(s->test.RecordTable[2], raw[2]);
    EXPECT_TRUE(s->view.OriginalCurveShown);

    QTemporaryDir dir;
    // The path lies in a new, empty directory, so a file found there afterwards could only come
    // from one of the two refused saves.
    s->CurrentFilePath = dir.filePath(QStringLiteral("raw.vrt"));
    EXPECT_EQ(FileSave(*s, asker).message.text, RawViewSaveText);
    EXPECT_EQ(FileSaveAs(*s, asker).message.text, RawViewSaveText);
    EXPECT_FALSE(QFileInfo::exists(s->CurrentFilePath));

    // One undo leaves the view and brings back the working rows, with no trace of the refused
    // edit.
    runner.run(QStringLiteral("miEUndo"));
    EXPECT_FALSE(s->view.OriginalCurveShown);
    for (int r = 0; r < RowTable::RowCount; ++r) ASSERT_EQ(s->test.RecordTable[r], working[r]) << r;
}

// A self-balanced test shows its instrument's readings the same way, its three series computed
// from them; a horizontal test, whose menu does not offer the view, is left as it is.
TEST(OriginalCurve, SelfBalancedTestsShowTheirRawReadingsAndHorizontalOnesAreLeftAlone) {
    // Both files run through the same steps; SCOPED_TRACE names the one that failed.
    for (const char* file : {"selfbalanced-311.zph", "selfbalanced-code61.zph"}) {
        SCOPED_TRACE(file);
        auto s = openFixture(file);
        ASSERT_TRUE(s);
        // The instrument's gauge 1# reads 1 mm more than the working one all along.
        for (int r = 0; r < s->test.RawRowCount; ++r)
            if (!s->test.RecordTable[r].RawTime.is(LevelStartMark))
                s->test.RecordTable[r].Raw[Value::Gauge1] += 1;
        s->test.RecordTable[2].Values[Value::Gauge1 + 4] = 7.0f; // gauge 5# keeps its working value
        // Results are computed again after the rows were changed, so the settlement kept below
        // belongs to the same rows as the table copy.
        recompute(*s);
        const RowTable working = s->test.RecordTable;
        const RowTable& edited = working;
        const double settlement = s->derived.LevelSummary.back().CumulativeSettlement;

        const CommandResult on = ToggleOriginalCurve(*s);
        EXPECT_EQ(on.change, Change::View);
        EXPECT_TRUE(on.message.isEmpty()) << on.message.text.toStdString();
        ASSERT_TRUE(s->view.OriginalCurveShown);
        const RecordRow& row = s->test.RecordTable[2];
        // Each row holds its raw readings beside the working ones, so the copy taken before the
        // toggle also supplies the expected raw figures.
        EXPECT_EQ(row.Values[Value::Load], working[2].Raw[Value::Load]);
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(row.Values[std::size_t(Value::Gauge1 + g)],
                      working[2].Raw[std::size_t(Value::Gauge1 + g)])
                << g;
        EXPECT_EQ(row.Values[Value::Gauge1 + 4], 7.0f);
        // The downward series follows the instrument's gauges.
        EXPECT_GT(s->derived.LevelSummary.back().CumulativeSettlement, settlement + 0.2);

        ToggleOriginalCurve(*s);
        EXPECT_FALSE(s->view.OriginalCurveShown);
        for (int r = 0; r < RowTable::RowCount; ++r)
            ASSERT_EQ(s->test.RecordTable[r], edited[r]) << r;
        // Compared exactly: the same rows computed again must give the same settlement to the last
        // bit.
        EXPECT_EQ(s->derived.LevelSummary.back().CumulativeSettlement, settlement);
    }
    auto h = openFixture("horizontal-pairs.vwy");
    ASSERT_TRUE(h);
    const StoredTest before = h->test;
    // An empty result means no change, no undo step and no message; the rows are then compared to
    // show that nothing was swapped either.
    EXPECT_EQ(ToggleOriginalCurve(*h), CommandResult{});
    EXPECT_FALSE(h->view.OriginalCurveShown);
    for (int r = 0; r < RowTable::RowCount; ++r)
        ASSERT_EQ(h->test.RecordTable[r], before.RecordTable[r]) << r;
}

TEST(OriginalCurve, TheUnloadingSwitchAlternatesTheOptionAndTheCaption) {
    auto s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ToolStates tools;
    // The caption is worked out from the stored option when the menu states are updated, so each
    // look updates them first; otherwise it would return the text from before the toggle.
    const auto caption = [&] {
        updateMenuStates(*s, MenuContext{}, tools);
        return tools.caption(QStringLiteral("mnuCurve"), QStringLiteral("miCcurveslgt"));
    };
    // Gives the option a known start, whatever the fixture file holds. "0" goes with the caption
    // for the unloading curve, "1" with the one for the loading curve.
    s->options.SettingsTable.setText(60, Field::C, u"0");
    EXPECT_EQ(caption(), QStringLiteral("绘制s-lgt卸载曲线"));
    ToggleUnloadSlgt(*s);
    EXPECT_EQ(s->options.SettingsTable.text(60, Field::C), QStringLiteral("1"));
    EXPECT_EQ(caption(), QStringLiteral("绘制s-lgt加载曲线"));
    // Unlike the raw-reading view, this switch changes a stored setting, so the test counts as
    // modified.
    EXPECT_TRUE(s->DataModified);
    ToggleUnloadSlgt(*s);
    EXPECT_EQ(s->options.SettingsTable.text(60, Field::C), QStringLiteral("0"));
    EXPECT_EQ(caption(), QStringLiteral("绘制s-lgt卸载曲线"));
}

} // namespace
