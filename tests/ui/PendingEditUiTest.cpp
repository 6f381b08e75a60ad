// A value typed into a cell and not yet taken (no Enter, no other cell): every command of the
// window ends the editor first as leaving the cell does, so a save, an exit or an open sees the
// value; a value the cell's check refuses stays in the editor and the command does not run.
#include "UiTestSupport.h"

#include "core/charts/CurveViews.h"
#include "core/files/OpenFile.h"
#include "core/platform/Asker.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// Grid row 6 is the last reading of the first level (table row 4); column 4 is gauge 1#.
constexpr int Row = 6, TableRow = 4, Gauge1 = 4;

float gauge1(MainWindow& window) {
    return window.session().test.RecordTable[TableRow].Values[Value::Gauge1];
}

// The window on a copy of the slow maintained load test, so that a save writes the copy.
struct CopiedTest {
    CopiedTest() {
        path = dir.filePath(QStringLiteral("pile.vrt"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), path));
        open.window->openFile(path);
        open.window->setAsker(asker);
    }
    MainWindow& window() { return *open.window; }
    CancellingAsker asker; // outlives the window that asks through it
    OpenWindow open;
    QTemporaryDir dir;
    QString path;
};

// A dialog a command opens is closed at once; what the test held then is written down.
struct DialogWatch {
    explicit DialogWatch(MainWindow& window) {
        QObject::connect(&timer, &QTimer::timeout, &window, [this, &window] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown << dialog->windowTitle();
            gaugeWhenShown = gauge1(window);
            dialog->reject();
        });
        timer.start(0);
    }
    QTimer timer;
    QStringList shown;
    float gaugeWhenShown = 0;
};

float savedGauge1(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    const ReadOutcome reread = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(reread.outcome, OpenOutcome::Opened);
    return reread.session ? reread.session->test.RecordTable[TableRow].Values[Value::Gauge1] : 0;
}

const QString SaveQuestion = QStringLiteral("文件没有保存！保存否？");

struct PendingCommand {
    const char* name;
    std::function<void(MainWindow&)> run;
};

const PendingCommand Commands[] = {
    {"保存", [](MainWindow& w) { w.runCommand(QStringLiteral("miFSave")); }},
    {"退出", [](MainWindow& w) { w.runCommand(QStringLiteral("miFExit")); }},
    {"the window's close button", [](MainWindow& w) { w.close(); }},
    {"打开", [](MainWindow& w) { w.runCommand(QStringLiteral("miFOpen")); }},
    {"导出数据到Excel文档", [](MainWindow& w) { w.runCommand(QStringLiteral("miFtoExcel")); }},
    {"撤销", [](MainWindow& w) { w.runCommand(QStringLiteral("miEUndo")); }},
    {"汇总表", [](MainWindow& w) { w.runCommand(QStringLiteral("miChzb")); }},
    {"s-lgQ曲线", [](MainWindow& w) { w.runCommand(QStringLiteral("miClgQ")); }},
};

void dropClosedEditors() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PendingEditUi, EveryCommandFirstTakesTheValueTypedIntoTheOpenCell) {
    struct Expected {
        const char* command;
        QStringList asked;   // the questions, messages and file choices, in order
        QStringList dialogs; // the dialogs the command opened
        bool modifiedAfter;  // the test still modified afterwards
        float gaugeAfter;    // gauge 1# of the test afterwards (0.70 as opened)
        float savedGauge;    // gauge 1# of the file afterwards
    } expected[] = {
        {"保存", {}, {}, false, 0.77f, 0.77f},
        {"退出", {SaveQuestion}, {}, true, 0.77f, 0.70f},
        {"the window's close button", {SaveQuestion}, {}, true, 0.77f, 0.70f},
        {"打开", {SaveQuestion}, {}, true, 0.77f, 0.70f},
        {"导出数据到Excel文档", {}, {QStringLiteral("导出Excel文档")}, true, 0.77f, 0.70f},
        // The typed value became an edit of its own, which the undo took back (an undo leaves
        // the test modified).
        {"撤销", {}, {}, true, 0.70f, 0.70f},
        {"汇总表", {}, {}, true, 0.77f, 0.70f},
        {"s-lgQ曲线", {}, {}, true, 0.77f, 0.70f},
    };
    static_assert(std::size(expected) == std::size(Commands));
    for (std::size_t i = 0; i < std::size(Commands); ++i) {
        const PendingCommand& command = Commands[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(command.name);
        ASSERT_STREQ(e.command, command.name);
        CopiedTest test;
        MainWindow& window = test.window();
        ASSERT_EQ(gauge1(window), 0.70f);
        QLineEdit* editor = typeIntoCell(window.grid(), Row, Gauge1, QStringLiteral("0.77"));
        ASSERT_NE(editor, nullptr);
        // The typed value will modify the test: it can be saved from the menu and the bar.
        EXPECT_TRUE(window.action("mnuFile", "miFSave")->isEnabled());
        EXPECT_TRUE(window.action("barStandard", "miFSave")->isEnabled());

        DialogWatch dialogs(window);
        command.run(window);
        dropClosedEditors();

        EXPECT_TRUE(window.grid()->findChildren<QLineEdit*>().isEmpty());
        EXPECT_EQ(test.asker.log.join('|').toStdString(), e.asked.join('|').toStdString());
        EXPECT_EQ(dialogs.shown.join('|').toStdString(), e.dialogs.join('|').toStdString());
        if (!e.dialogs.isEmpty()) {
            EXPECT_EQ(dialogs.gaugeWhenShown, 0.77f);
        }
        EXPECT_EQ(window.session().DataModified, e.modifiedAfter);
        EXPECT_EQ(gauge1(window), e.gaugeAfter);
        EXPECT_EQ(savedGauge1(test.path), e.savedGauge);
        EXPECT_TRUE(window.isVisible()); // every question was cancelled
    }
}

TEST(PendingEditUi, TheUndoneValueComesBackWithRedo) {
    CopiedTest test;
    MainWindow& window = test.window();
    ASSERT_NE(typeIntoCell(window.grid(), Row, Gauge1, QStringLiteral("0.77")), nullptr);
    window.runCommand(QStringLiteral("miEUndo"));
    EXPECT_EQ(gauge1(window), 0.70f);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
    window.runCommand(QStringLiteral("miERedo"));
    EXPECT_EQ(gauge1(window), 0.77f);
}

// Leaving the window with a value typed into a reading of any kind of test: the question is
// asked about the test with the value, and Yes saves it into the file.
TEST(PendingEditUi, TheCloseButtonSavesATypedReadingOfEachKindOfTest) {
    struct Kind {
        const char* fixture;
        int row, col;
        const char* typed;
        std::function<float(const Session&)> reading;
    } kinds[] = {
        {"slow-test.vrt", Row, Gauge1, "0.77",
         [](const Session& s) { return s.test.RecordTable[TableRow].Values[Value::Gauge1]; }},
        {"selfbalanced-oil.zph", 5, 5, "1.23",
         [](const Session& s) { return s.test.RecordTable[3].Values[Value::Gauge1]; }},
        {"horizontal-rows.vwy", 2, 4, "0.5",
         [](const Session& s) { return s.test.RecordTableSP[0].Gauges[0]; }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.fixture);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(kind.fixture));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/") + kind.fixture, path));
        struct YesAsker : CancellingAsker {
            Answer ask(const QString&, const QString& text, Buttons, Answer, Icon) override {
                log << text;
                return Answer::Yes;
            }
        } asker;
        OpenWindow open(kind.fixture);
        MainWindow& window = *open.window;
        window.openFile(path);
        window.setAsker(asker);
        const float opened = kind.reading(window.session());
        ASSERT_NE(typeIntoCell(window.grid(), kind.row, kind.col, QString::fromLatin1(kind.typed)),
                  nullptr);
        EXPECT_TRUE(window.close());
        dropClosedEditors();
        EXPECT_EQ(asker.log.join('|').toStdString(), SaveQuestion.toStdString());
        EXPECT_FALSE(window.session().DataModified);

        window.openFile(path);
        EXPECT_NE(kind.reading(window.session()), opened);
        EXPECT_FLOAT_EQ(kind.reading(window.session()), QString::fromLatin1(kind.typed).toFloat());
    }
}

// A value the gauge cannot take stays in its editor with the check's message: no command runs
// and no way of leaving the cell stores it.
TEST(PendingEditUi, ARefusedValueStaysInTheEditorAndNoCommandRuns) {
    CopiedTest test;
    MainWindow& window = test.window();
    QTableView* grid = window.grid();
    QLineEdit* editor = typeIntoCell(grid, Row, Gauge1, QStringLiteral("12345678"));
    ASSERT_NE(editor, nullptr);
    const QString refusal =
        QStringLiteral("位移 1#：请输入 -99999 至 99999 之间的数字（最多 7 个字符）。");
    std::vector<PendingCommand> ways(std::begin(Commands), std::end(Commands));
    ways.push_back({"a click on another cell",
                    [](MainWindow& w) { press(w.grid(), Qt::LeftButton, Row + 2, Gauge1 + 1); }});
    ways.push_back({"the down arrow", [editor](MainWindow&) { key(editor, Qt::Key_Down); }});
    for (const PendingCommand& way : ways) {
        SCOPED_TRACE(way.name);
        window.statusBar()->clearMessage();
        DialogWatch dialogs(window);
        way.run(window);
        dropClosedEditors();

        ASSERT_EQ(grid->findChildren<QLineEdit*>(), QList<QLineEdit*>{editor});
        EXPECT_EQ(editor->text(), u"12345678");
        EXPECT_TRUE(editor->hasFocus() || !window.isActiveWindow());
        EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), refusal.toStdString());
        EXPECT_TRUE(window.refusedValueNote()->isVisible());
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(Row, Gauge1));
        // Nothing ran: nothing was asked, no dialog opened, the window stayed as it was.
        EXPECT_EQ(test.asker.log.join('|').toStdString(), "");
        EXPECT_EQ(dialogs.shown.join('|').toStdString(), "");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.session().view.TableView, 1);
        EXPECT_EQ(window.session().view.CurveView, QsCurve);
        EXPECT_EQ(gauge1(window), 0.70f);
        EXPECT_FALSE(window.session().DataModified);
    }
    EXPECT_EQ(savedGauge1(test.path), 0.70f);

    // Corrected, the value goes in with the next command.
    editor->setText(QStringLiteral("1.5"));
    window.runCommand(QStringLiteral("miFSave"));
    dropClosedEditors();
    EXPECT_EQ(savedGauge1(test.path), 1.5f);
    EXPECT_FALSE(window.refusedValueNote()->isVisible());

    // Should the current cell move on without the editor ending first, the refused value is
    // still not stored.
    editor = typeIntoCell(grid, Row, Gauge1, QStringLiteral("12345678"));
    ASSERT_NE(editor, nullptr);
    window.statusBar()->clearMessage();
    grid->setCurrentIndex(grid->model()->index(Row + 2, Gauge1));
    dropClosedEditors();
    EXPECT_EQ(gauge1(window), 1.5f);
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), refusal.toStdString());
}

// A cell opened and left as it shows is no edit, even when it shows a value its check would not
// take (one stored before the check): it holds back neither a command nor the window.
TEST(PendingEditUi, AnUnchangedCellHoldsNoCommandBack) {
    CopiedTest test;
    MainWindow& window = test.window();
    QTableView* grid = window.grid();
    window.session().test.RecordTable[TableRow].Values[Value::Gauge1] = 123456.0f;
    window.runCommand(QStringLiteral("miCjlb"));
    ASSERT_EQ(cell(grid, Row, Gauge1), u"123456.00");
    const QModelIndex shown = grid->model()->index(Row, Gauge1);
    grid->setCurrentIndex(shown);
    grid->edit(shown);
    ASSERT_EQ(grid->findChildren<QLineEdit*>().size(), 1);

    window.runCommand(QStringLiteral("miChzb"));
    dropClosedEditors();
    EXPECT_EQ(window.session().view.TableView, 3);
    EXPECT_TRUE(grid->findChildren<QLineEdit*>().isEmpty());
    EXPECT_FALSE(window.refusedValueNote()->isVisible());
    EXPECT_EQ(test.asker.log.join('|').toStdString(), "");
}

} // namespace
