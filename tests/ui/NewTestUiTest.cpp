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
#include "core/standards/StandardCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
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
    window.setAsker(asker);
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
    window.setAsker(asker);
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

// A new multi-cycle horizontal test stands as an opened ".vwy" file does: its record table, its
// header and its H0-t-Y0 chart; an edit is one undo step, and Save As writes a file that opens
// to the same rows.
TEST(NewTestUi, AHorizontalTestIsShownEditedSavedAndReopened) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.setNewTestDialogHook([&](NewTestDialog& dialog) {
        dialog.kindOption(FamilyId::Horizontal)->click();
        dialog.list()->setCurrentIndex(
            StandardCatalogue::shipped().positionOf(FamilyId::Horizontal, 62, true));
        typeInto(dialog.box(NewTestBox::MaxLoad), QStringLiteral("150"));
        typeInto(dialog.box(NewTestBox::LevelCount), QStringLiteral("3"));
        typeInto(dialog.box(NewTestBox::StartLevel), QStringLiteral("1"));
        if (dialog.includeOilOption()->isChecked()) dialog.includeOilOption()->click();
        dialog.pressOk();
    });
    window.runCommand("miFNew");
    const Session& s = window.session();
    ASSERT_EQ(s.test.DataKind, DataKindCode::Horizontal);
    ASSERT_EQ(s.test.RowCountSP, 15);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("新文件.vwy")));
    EXPECT_EQ(window.headerLabel(2)->text(), u"上下表距: 500");
    EXPECT_TRUE(newTestChartShows(window, QStringLiteral("时间 t(h)")));
    EXPECT_EQ(window.displacementBar()->value(), 50); // where a horizontal test's bar starts
    // The record table: two heading rows, then a row a cycle (the cycle in column 3).
    QTableView* grid = window.grid();
    ASSERT_EQ(grid->model()->rowCount(), 2 + 15);
    for (int r = 0; r < 15; ++r) EXPECT_EQ(cell(grid, 2 + r, 3), QString::number(r % 5 + 1)) << r;
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());

    grid->setCurrentIndex(grid->model()->index(2, 4));
    key(grid, u'0', QStringLiteral("0"));
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    for (QChar c : QStringLiteral(".5")) key(editor, c.unicode(), QString(c));
    key(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(s.test.RecordTableSP[0].Gauges[0], 0.5f);
    EXPECT_TRUE(window.action("barStandard", "miEUndo")->isEnabled());

    const QString path = w.home.filePath(QStringLiteral("new-horizontal.vwy"));
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("当前数据保存为"), path);
    window.setAsker(asker);
    window.runCommand("miFSave");
    EXPECT_TRUE(asker.done());
    EXPECT_FALSE(window.session().DataModified);
    EXPECT_EQ(window.session().CurrentFilePath, path);
    std::vector<RecordRowSP> rows;
    for (int r = 0; r < 15; ++r) rows.push_back(s.test.RecordTableSP[std::size_t(r)]);
    window.openFile(path);
    const Session& again = window.session();
    ASSERT_EQ(again.test.RowCountSP, 15);
    for (int r = 0; r < 15; ++r) {
        const RecordRowSP& row = again.test.RecordTableSP[std::size_t(r)];
        EXPECT_EQ(row.Time.text(), rows[std::size_t(r)].Time.text()) << r;
        EXPECT_EQ(row.Load, rows[std::size_t(r)].Load) << r;
        EXPECT_EQ(row.Cycle, rows[std::size_t(r)].Cycle) << r;
        EXPECT_EQ(row.Gauges, rows[std::size_t(r)].Gauges) << r;
    }
    EXPECT_EQ(again.derived.MaxLoad, 150);
    EXPECT_EQ(again.derived.LoadAxisTopSP, 500);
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

// A stored displacement with more digits than the box's designed five characters is shown whole:
// taking it back gives the stored value, not one cut to the box.
TEST(NewTestUi, AStoredDisplacementIsShownWhole) {
    OpenWindow w;
    MainWindow& window = *w.window;
    SettingsRecords& settings = window.session().options.SettingsTable;
    settings.setText(Setting::NewTestMaxLoadingDisplacement, u"12.345");
    QString shown;
    window.setNewTestDialogHook([&](NewTestDialog& dialog) {
        shown = dialog.box(NewTestBox::MaxDisplacement)->text();
        dialog.reject();
    });
    window.runCommand("miFNew");
    EXPECT_EQ(shown, QStringLiteral("12.345"));
}

} // namespace
