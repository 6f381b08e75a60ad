// The curve options dialog's logic on a real test: the step mode it opens in (the test's own), the
// preview of box edits, OK writing every option and marking only changed steps modified, and Cancel
// putting the steps, their mode and the modified mark back.
#include "core/charts/CurveOptions.h"
#include "support/OpenedFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

std::unique_ptr<Session> optionsTest(const char* automaticRecord) {
    auto s = openFixture("slow-test.vrt");
    if (s) s->options.SettingsTable.setText(70, Field::A, QString::fromLatin1(automaticRecord));
    return s;
}

TEST(CurveOptions, TheDialogOpensInTheTestsOwnStepModeWhateverTheOption) {
    for (const char* option : {"1", "0"}) {
        SCOPED_TRACE(option);
        // Steps fixed by the scale bars stay fixed: the box opens cleared, on their values.
        auto fixed = optionsTest(option);
        ASSERT_TRUE(fixed);
        fixed->test.ManualAxes = true;
        fixed->test.AxisStepLoad = 77;
        fixed->test.AxisStepSettlement = 3;
        {
            CurveOptionsForm dialog(*fixed);
            EXPECT_FALSE(dialog.automatic());
            EXPECT_TRUE(dialog.boxesEnabled());
            EXPECT_EQ(dialog.loadBox(), u"385");
            EXPECT_EQ(dialog.settlementBox(), u"15.00");
            EXPECT_TRUE(fixed->test.ManualAxes);
            EXPECT_EQ(fixed->test.AxisStepLoad, 77.0f);
            EXPECT_EQ(fixed->test.AxisStepSettlement, 3.0f);
        }
        // Automatic steps stay automatic: the box opens ticked.
        auto automatic = optionsTest(option);
        ASSERT_TRUE(automatic);
        const float load = automatic->test.AxisStepLoad;
        CurveOptionsForm dialog(*automatic);
        EXPECT_TRUE(dialog.automatic());
        EXPECT_FALSE(dialog.boxesEnabled());
        EXPECT_FALSE(automatic->test.ManualAxes);
        EXPECT_EQ(automatic->test.AxisStepLoad, load);
        EXPECT_FALSE(automatic->DataModified) << "opening is no edit";
    }
}

TEST(CurveOptions, BoxEditsPreviewTheirStepsAndCancelPutsEverythingBack) {
    auto s = optionsTest("0");
    ASSERT_TRUE(s);
    const float load = s->test.AxisStepLoad;
    const float settlement = s->test.AxisStepSettlement;
    CurveOptionsForm dialog(*s);
    dialog.setAutomatic(false); // the box cleared: the steps are the boxes'
    EXPECT_TRUE(s->test.ManualAxes);
    dialog.editLoadBox(QStringLiteral("3000"));
    EXPECT_EQ(s->test.AxisStepLoad, 600.0f);
    EXPECT_TRUE(s->DataModified);
    // Texts that cannot be steps leave the step as it was.
    for (const char* text : {"abc", "", "0", "-20", "1e400"}) {
        dialog.editSettlementBox(QString::fromLatin1(text));
        EXPECT_EQ(s->test.AxisStepSettlement, settlement) << text;
    }
    dialog.editSettlementBox(QStringLiteral("12.5"));
    EXPECT_EQ(s->test.AxisStepSettlement, 2.5f);
    dialog.cancel();
    EXPECT_EQ(s->test.AxisStepLoad, load);
    EXPECT_EQ(s->test.AxisStepSettlement, settlement);
    EXPECT_FALSE(s->test.ManualAxes);
    EXPECT_FALSE(s->DataModified);
}

// While the steps are fixed by hand, an axis box without a maximum above 0 is refused by name
// before "确定" takes anything; automatic steps leave the boxes unread.
TEST(CurveOptions, AnAxisBoxWithoutAMaximumIsRefusedByName) {
    auto s = optionsTest("0");
    ASSERT_TRUE(s);
    CurveOptionsForm dialog(*s);
    // The boxes count only for steps fixed by hand.
    dialog.setAutomatic(false);
    EXPECT_EQ(dialog.refusedBox(), std::nullopt);
    const struct {
        const char* load;
        const char* settlement;
        int box;
        const char16_t* message;
    } cases[] = {
        {"1000", "abc", 1, u"Y轴位移最大值：请输入大于 0 的数字！（现为“abc”）"},
        {"1000", " 0 ", 1, u"Y轴位移最大值：请输入大于 0 的数字！（现为“0”）"},
        {"", "25", 0, u"X轴荷载最大值：请输入大于 0 的数字！（现为“”）"},
        {"-500", "abc", 0, u"X轴荷载最大值：请输入大于 0 的数字！（现为“-500”）"},
    };
    for (const auto& c : cases) {
        dialog.editLoadBox(QString::fromLatin1(c.load));
        dialog.editSettlementBox(QString::fromLatin1(c.settlement));
        const auto refused = dialog.refusedBox();
        ASSERT_TRUE(refused) << c.load << " " << c.settlement;
        EXPECT_EQ(refused->box, c.box);
        EXPECT_EQ(refused->message, QString::fromUtf16(c.message));
    }
    dialog.setAutomatic(true);
    EXPECT_EQ(dialog.refusedBox(), std::nullopt);
}

TEST(CurveOptions, OkWritesEveryOptionAndMarksOnlyChangedStepsModified) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vrtfxcl2.dat"));
    auto s = optionsTest("1");
    ASSERT_TRUE(s);
    {
        CurveOptionsForm dialog(*s);
        dialog.setOption(0, true);  // Q-s abscissa by levels
        dialog.setOption(6, true);  // unloading curves on s-lgt (record 60 C)
        dialog.setOption(7, false); // hand readings left off the curves
        const CommandResult out = dialog.accept(path);
        EXPECT_EQ(out.change, Change::View);
        EXPECT_EQ(out.undo, UndoStep::None);
        EXPECT_TRUE(out.message.isEmpty());
        EXPECT_FALSE(s->DataModified);
    }
    EXPECT_EQ(QFile(path).size(), qint64(SettingsRecords::RecordCount) * SettingsRecord::DiskSize);
    const SettingsRecords written = readSettingsFile(path);
    EXPECT_EQ(written.text(71, Field::A), u"1"_qs);
    EXPECT_EQ(written.text(60, Field::C), u"1"_qs);
    EXPECT_EQ(written.text(60, Field::A), u"0"_qs);
    EXPECT_EQ(written.text(84, Field::A), u"0"_qs);
    EXPECT_EQ(written.text(70, Field::A), u"1"_qs);

    // Fixing the steps by hand at OK changes the test.
    CurveOptionsForm again(*s);
    again.setAutomatic(false);
    again.editLoadBox(QStringLiteral("2500"));
    const CommandResult out = again.accept(path);
    EXPECT_EQ(out.change, Change::Test);
    EXPECT_TRUE(s->test.ManualAxes);
    EXPECT_EQ(s->test.AxisStepLoad, 500.0f);
    EXPECT_TRUE(s->DataModified);
    EXPECT_EQ(readSettingsFile(path).text(70, Field::A), u"0"_qs);
}

TEST(CurveOptions, ASettingsFileThatCannotBeWrittenIsToldAndTheOptionsHold) {
    QTemporaryDir dir;
    auto s = optionsTest("1");
    ASSERT_TRUE(s);
    CurveOptionsForm dialog(*s);
    dialog.setOption(3, true);
    // A folder in the place of the file is never replaced.
    const CommandResult out = dialog.accept(dir.path());
    EXPECT_FALSE(out.message.isEmpty());
    EXPECT_TRUE(out.message.text.contains(u"曲线设置未能保存到设置文件"));
    EXPECT_TRUE(s->options.SettingsTable.flag(85, Field::A));
}

TEST(CurveOptions, WithoutATestOnlyTheOptionsChange) {
    QTemporaryDir dir;
    Session s;
    validateSettings(s.options.SettingsTable);
    s.options.SettingsTable.setText(70, Field::A, u"0");
    CurveOptionsForm dialog(s);
    EXPECT_FALSE(dialog.boxesEnabled());
    dialog.editLoadBox(QStringLiteral("500"));
    const CommandResult out = dialog.accept(dir.filePath(QStringLiteral("vrtfxcl2.dat")));
    EXPECT_FALSE(out.changed());
    EXPECT_FALSE(s.DataModified);
    EXPECT_EQ(s.test.AxisStepLoad, 0.0f);
}

} // namespace
