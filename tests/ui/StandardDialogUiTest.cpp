// The standard selection dialog shown from the main window: a standard of another group chosen
// through the dialog's widgets, applied by OK, and the test recomputed in the window.
#include "UiTestSupport.h"
#include "ui/standards/StandardSelectionDialog.h"

#include "core/model/RecordTable.h"
#include "core/platform/Asker.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

TEST(StandardDialogUi, AStandardOfAnotherGroupIsAppliedAndTheTestRecomputed) {
    OpenWindow w;
    MainWindow& window = *w.window;
    ScriptedAsker asker;
    asker.expect(QStringLiteral("规范确定需要改变吗？"), Answer::Ok);
    window.setAsker(asker);
    const float maxLoadBefore = window.session().derived.MaxLoad;
    QStringList seen;
    window.setStandardDialogHook([&](StandardSelectionDialog& dialog) {
        seen << dialog.list()->currentText();
        dialog.option(FamilyId::Uplift)->click();
        seen << dialog.list()->currentText();
        dialog.list()->setCurrentIndex(1); // DBJ/T 15-60-2019 慢速抗拔
        seen << dialog.box(17)->text() << QString::number(dialog.box(17)->isEnabled());
        dialog.pressOk();
    });
    window.runCommand("miPgfxz");

    EXPECT_EQ(seen, (QStringList{"JGJ 106-2014 慢速", "JGJ 106-2014 抗拔", "5", "0"}));
    EXPECT_TRUE(asker.done());
    const Session& s = window.session();
    EXPECT_EQ(s.test.StandardCode, 81);
    EXPECT_EQ(s.test.TestTypeCode, 5);
    EXPECT_EQ(headerText(s.test.RecordTable, 69, Field::C), u"81");
    EXPECT_EQ(headerText(s.test.RecordTable, 13, Field::A), u"单桩竖向抗拔静载试验");
    // The reading schedule of the new standard is in the header and in use.
    QStringList intervals;
    for (int row = 16; row <= 21; ++row) intervals << headerText(s.test.RecordTable, row, Field::A);
    QStringList expected;
    for (int k = 0; k < 6; ++k)
        expected << QString::number(s.test.LoadReadIntervals[std::size_t(k)]);
    EXPECT_EQ(intervals, expected);
    EXPECT_TRUE(s.DataModified);
    EXPECT_EQ(s.derived.MaxLoad,
              maxLoadBefore); // the levels were recomputed from the same readings
    EXPECT_GE(s.derived.LevelCount(), 1);
    EXPECT_TRUE(window.action("barStandard", "miEUndo")->isEnabled());

    // The summary table shows the recomputed levels of the test now open.
    window.runCommand("miChzb");
    EXPECT_EQ(window.grid()->model()->index(2, 1).data().toString(), u"400");
}

TEST(StandardDialogUi, LeavingTheDialogChangesNothing) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const RowTable before = window.session().test.RecordTable;
    window.setStandardDialogHook([](StandardSelectionDialog& dialog) {
        dialog.option(FamilyId::CompressionPile)->click();
        dialog.list()->setCurrentIndex(dialog.list()->count() - 1); // the custom entry
        dialog.box(13)->setText(QStringLiteral("999"));
        dialog.reject();
    });
    window.runCommand("miPgfxz");
    EXPECT_FALSE(window.session().DataModified);
    for (int r = 0; r < 100; ++r) EXPECT_EQ(window.session().test.RecordTable[r], before[r]) << r;
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

} // namespace
