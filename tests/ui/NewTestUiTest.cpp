// The new-test dialog shown from the main window: filled through its widgets, OK gives an
// untitled test in the grid and the chart, and Save As stores it so that it reopens the same.
#include "UiTestSupport.h"
#include "ui/charts/ChartView.h"
#include "ui/files/NewTestDialog.h"
#include "ui/info/EquipmentDialog.h"

#include "core/files/OpenFile.h"
#include "core/model/Header.h"
#include "core/model/RecordTable.h"
#include "core/platform/Asker.h"
#include "core/platform/ChartCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

bool newTestChartShows(MainWindow& window, const QString& text) {
    for (const DrawCall& c : window.chart()->calls())
        if (c.kind == DrawCall::Kind::Text && c.text == text) return true;
    return false;
}

void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    key(edit, Qt::Key_Backspace, QString(QChar(8)));
    for (QChar c : text) key(edit, c.unicode(), QString(c));
}

TEST(NewTestUi, ALoadSettlementTestIsMadeSavedAndReopened) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const QString path = w.home.filePath(QStringLiteral("new-pile.vrt"));
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("当前数据保存为"), path);
    window.setAsker(&asker);
    QStringList seen;
    window.setNewTestDialogHook([&](NewTestDialog& dialog) {
        seen << dialog.list()->currentText();
        dialog.tableOption(true)->click();
        typeInto(dialog.box(NewTestBox::MaxLoad), QStringLiteral("1000x"));
        typeInto(dialog.box(NewTestBox::LevelCount), QStringLiteral("10"));
        seen << dialog.box(NewTestBox::MaxLoad)->text();
        seen << QString::number(dialog.kindOption(FamilyId::Horizontal)->isEnabled());
        dialog.pressOk();
    });
    window.runCommand("miFNew");
    EXPECT_EQ(seen, (QStringList{"JGJ 106-2014 慢速", "1000", "0"}));

    const Session& s = window.session();
    EXPECT_TRUE(s.Untitled);
    EXPECT_TRUE(s.DataModified);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("新文件.vrt")));
    EXPECT_EQ(s.test.StandardCode, 5);
    EXPECT_GE(s.test.LsRowCount, 2);
    const int levels = s.derived.LevelCount();
    EXPECT_EQ(levels + 1, 9); // levels 2 to 10; the settings here leave out the unloading
    EXPECT_EQ(s.derived.MaxLoad, 1000);
    // The grid shows the load-settlement table; its rows carry the generated loads.
    EXPECT_EQ(s.view.TableView, 2);
    EXPECT_GT(window.grid()->model()->rowCount(), levels);
    EXPECT_TRUE(newTestChartShows(window, QStringLiteral("Q-s 曲线")));
    // The dialog's options are remembered in the settings file.
    EXPECT_TRUE(readSettingsFile(SettingsFilePath()) == s.options.SettingsTable);

    // The first save asks for a name; the file reopens to the same levels.
    window.runCommand("miFSave");
    EXPECT_TRUE(asker.done());
    EXPECT_FALSE(window.session().DataModified);
    EXPECT_FALSE(window.session().Untitled);
    EXPECT_EQ(window.session().CurrentFilePath, path);
    auto levelLoads = [&window] {
        std::vector<double> loads;
        for (const LevelSummaryRow& r : window.session().derived.LevelSummary)
            loads.push_back(r.Load);
        return loads;
    };
    const std::vector<double> loadsBefore = levelLoads();
    window.openFile(path);
    EXPECT_EQ(window.session().CurrentFilePath, path);
    EXPECT_EQ(levelLoads(), loadsBefore);
    EXPECT_EQ(window.session().test.StandardCode, 5);
    EXPECT_EQ(window.session().derived.MaxLoad, 1000);
}

TEST(NewTestUi, ARecordTableTestShowsItsGeneratedReadings) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.setNewTestDialogHook([&](NewTestDialog& dialog) {
        typeInto(dialog.box(NewTestBox::MaxLoad), QStringLiteral("1000"));
        dialog.pressOk();
    });
    window.runCommand("miFNew");
    const Session& s = window.session();
    EXPECT_TRUE(s.Untitled);
    EXPECT_EQ(s.view.TableView, 1);
    ASSERT_GT(s.test.ReadingCount, 0);
    EXPECT_EQ(s.test.RecordTable[s.test.ReadingCount].Time.text(), u"11111");
    EXPECT_EQ(s.derived.MaxLoad, 1000);
    // Every reading is a row of the grid, below its headings.
    EXPECT_GT(window.grid()->model()->rowCount(), s.test.ReadingCount);
    EXPECT_TRUE(newTestChartShows(window, QStringLiteral("Q-s 曲线")));
}

// Runs `command` and hands the equipment dialog that follows it to `use`; false when none was
// shown within `wait` milliseconds.
bool withEquipmentDialogAfter(MainWindow& window, const char* command, int wait,
                              const std::function<void(EquipmentDialog&)>& use) {
    bool shown = false;
    QTimer poll; // belongs to this call: no timer outlives it
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (shown) return;
        if (auto* dialog = dynamic_cast<EquipmentDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            poll.stop();
            use(*dialog);
        }
    });
    poll.start();
    window.runCommand(QString::fromLatin1(command));
    QElapsedTimer waited;
    waited.start();
    while (!shown && waited.elapsed() < wait)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    poll.stop();
    return shown;
}

// A new record table with the oil-pressure column: the equipment dialog follows the new test,
// and its confirmation works every reading's oil pressure out from its load (rated pressure
// over the rated output of the jacks), which a save keeps. Without the column no dialog comes.
TEST(NewTestUi, WithOilPressuresTheEquipmentDialogFollowsAndFillsThem) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const QString path = w.home.filePath(QStringLiteral("oil.vrt"));
    bool withOil = true;
    window.setNewTestDialogHook([&](NewTestDialog& dialog) {
        typeInto(dialog.box(NewTestBox::MaxLoad), QStringLiteral("1000"));
        if (dialog.includeOilOption()->isChecked() != withOil) dialog.includeOilOption()->click();
        dialog.pressOk();
    });
    ASSERT_TRUE(
        withEquipmentDialogAfter(window, "miFNew", 10000, [](EquipmentDialog& d) { d.pressOk(); }));
    const Session& s = window.session();
    ASSERT_EQ(s.test.RecordLayout, Layout::VrtOil);
    const RowTable& t = s.test.RecordTable;
    ASSERT_NE(headerNumber(t, HeaderItem::PressureMode).value_or(1), 3);
    const double perKn =
        *headerNumber(t, HeaderItem::RatedJackPressure) /
        (*headerNumber(t, HeaderItem::RatedJackOutput) * *headerNumber(t, HeaderItem::JackCount));
    int filled = 0;
    for (int r = 0; r < s.test.ReadingCount; ++r) {
        if (t[r].Time.is("--:--")) continue;
        EXPECT_NEAR(t[r].Values[Value::OilPressure], t[r].Values[Value::Load] * perKn, 0.01) << r;
        filled += t[r].Values[Value::OilPressure] > 0;
    }
    EXPECT_GT(filled, 20);

    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("当前数据保存为"), path);
    window.setAsker(&asker);
    window.runCommand("miFSave");
    EXPECT_TRUE(asker.done());
    Session before;
    validateSettings(before.options.SettingsTable);
    ReadOutcome read = openRecordFile(path, before, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    for (int r = 0; r < s.test.ReadingCount; ++r)
        EXPECT_EQ(read.session->test.RecordTable[r].Values[Value::OilPressure],
                  t[r].Values[Value::OilPressure])
            << r;

    withOil = false;
    EXPECT_FALSE(withEquipmentDialogAfter(window, "miFNew", 300, [](EquipmentDialog& d) {
        ADD_FAILURE() << "an equipment dialog without oil pressures";
        d.reject();
    }));
    EXPECT_NE(window.session().test.RecordLayout, Layout::VrtOil);
}

TEST(NewTestUi, LeavingTheDialogChangesNothing) {
    OpenWindow w;
    MainWindow& window = *w.window;
    const QString pathBefore = window.session().CurrentFilePath;
    const int codeBefore = window.session().test.StandardCode;
    window.setNewTestDialogHook([](NewTestDialog& dialog) {
        dialog.kindOption(FamilyId::Anchor)->click();
        dialog.reject();
    });
    window.runCommand("miFNew");
    EXPECT_EQ(window.session().CurrentFilePath, pathBefore);
    EXPECT_EQ(window.session().test.StandardCode, codeBefore);
    EXPECT_FALSE(window.session().DataModified);
}

} // namespace
