// Typing into every column of a few rows of every table the window offers, for a test of each
// family and layout: a value taken after Enter is what the test holds (the table shown again and
// the file saved and opened again show it too); otherwise the cell opens no editor, or its value
// is refused with a note saying why. 撤销 and 保存 light only when the test changed.
#include "UiTestSupport.h"
#include "ui/files/NewTestDialog.h"

#include "core/base/ClockText.h"
#include "core/platform/Asker.h"
#include "core/tables/OriginalCurve.h"
#include "core/tables/ShutCells.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

using namespace vrt;
using namespace vrt::uitests;

namespace {

using Texts = std::vector<QStringList>;

Texts shownTexts(QTableView* grid) {
    Texts out;
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c) row << model->index(r, c).data().toString();
        out.push_back(row);
    }
    return out;
}

// The first cell two views show differently, or nothing when they agree.
std::string firstDifference(const Texts& shown, const Texts& expected) {
    if (shown.size() != expected.size())
        return "rows " + std::to_string(shown.size()) + " for " + std::to_string(expected.size());
    for (std::size_t r = 0; r < shown.size(); ++r)
        for (int c = 0; c < std::max(shown[r].size(), expected[r].size()); ++c) {
            const QString a = shown[r].value(c), b = expected[r].value(c);
            if (a != b)
                return QStringLiteral("row %1 col %2 shows \"%3\" for \"%4\"")
                    .arg(r)
                    .arg(c)
                    .arg(a, b)
                    .toStdString();
        }
    return {};
}

// Every message and question, answered Yes; the test keeps going whatever is asked.
struct LoggingAsker : ScriptedAsker {
    Answer ask(const QString&, const QString& text, Buttons, Answer, Icon) override {
        log << text;
        return Answer::Yes;
    }
    void tell(const QString&, const QString& text, Icon) override { log << text; }
    QStringList log;
};

constexpr int FirstDataRow = 2;

// The heading of a column, both heading rows joined.
QString headingOf(QTableView* grid, int col) {
    return cell(grid, 0, col) + u'|' + cell(grid, 1, col);
}

int timeColumnOf(QTableView* grid) {
    for (int c = 1; c < grid->model()->columnCount(); ++c)
        if (headingOf(grid, c).contains(u"时间")) return c;
    return -1;
}

bool hasLevelStarts(QTableView* grid) {
    const int time = timeColumnOf(grid);
    for (int r = FirstDataRow; time >= 0 && r < grid->model()->rowCount(); ++r)
        if (cell(grid, r, time) == u"--:--") return true;
    return false;
}

// A value the column would plausibly take that differs from what the cell shows by more than
// the column's rounding: a clock time for a level start and "--:--" for a reading (a clock time
// where no row starts a level), another cycle, a number one (a load ten) larger.
QString plausibleValue(QTableView* grid, int row, int col) {
    const QString shown = cell(grid, row, col);
    const QString heading = headingOf(grid, col);
    if (col == timeColumnOf(grid)) {
        if (shown != u"--:--" && hasLevelStarts(grid)) return QStringLiteral("--:--");
        return shown == u"08:20" ? QStringLiteral("08:21") : QStringLiteral("08:20");
    }
    if (heading.contains(u"循环")) return shown == u"2" ? QStringLiteral("3") : QStringLiteral("2");
    bool number = false;
    const double v = shown.toDouble(&number);
    if (col == 1) return number ? QString::number(v + 10, 'f', 0) : QStringLiteral("100");
    return number ? QString::number(v + 1, 'f', 2) : QStringLiteral("0.99");
}

// The rows typed into: the first data row (the first level's start), the first later level
// start, and the reading after it; without level starts the first rows and the last.
std::vector<int> rowsToType(QTableView* grid) {
    const int rows = grid->model()->rowCount();
    if (rows <= FirstDataRow) return {};
    std::vector<int> out{FirstDataRow};
    const int time = timeColumnOf(grid);
    int start = -1;
    for (int r = FirstDataRow + 1; time >= 0 && r < rows; ++r)
        if (cell(grid, r, time) == u"--:--") {
            start = r;
            break;
        }
    if (start > 0) {
        out.push_back(start);
        if (start + 1 < rows) out.push_back(start + 1);
    } else {
        if (FirstDataRow + 1 < rows) out.push_back(FirstDataRow + 1);
        if (rows - 1 > FirstDataRow + 1) out.push_back(rows - 1);
    }
    return out;
}

// The columns typed into, in order, the time last: a level start keeps its role while its other
// cells are typed into.
std::vector<int> columnsToType(QTableView* grid) {
    std::vector<int> out;
    const int time = timeColumnOf(grid);
    for (int c = 1; c < grid->model()->columnCount(); ++c)
        if (c != time && !grid->isColumnHidden(c) && grid->columnWidth(c) > 0) out.push_back(c);
    if (time >= 0) out.push_back(time);
    return out;
}

const char* const Tables[] = {"miCjlb", "miChzcjb", "miChzb"};

class TypedCells {
public:
    // The window on a copy of the file (a fixture's name, or a path).
    explicit TypedCells(const QString& file) {
        source_ = file.contains(u'/') ? file : QStringLiteral(VRT_FIXTURES "/files/") + file;
        fixture_ = QFileInfo(source_).fileName();
        path_ = dir_.filePath(fixture_);
        EXPECT_TRUE(QFile::copy(source_, path_));
        window().setAsker(asker_);
        window().openFile(path_);
    }
    MainWindow& window() { return *open_.window; }
    bool lit() {
        return window().action("barStandard", "miEUndo")->isEnabled() ||
               window().action("barStandard", "miFSave")->isEnabled();
    }

    void typeEverywhere() {
        for (const char* table : Tables) {
            QAction* show = window().action("mnuChart", table);
            if (!show || !show->isEnabled()) continue;
            window().runCommand(table);
            QTableView* grid = window().grid();
            for (const int row : rowsToType(grid))
                for (const int col : columnsToType(grid)) typeInto(table, row, col);
        }
    }

    // The raw readings in the record table's place (显示原始曲线): no cell opens, and each says
    // why; nothing lights.
    void typeIntoRawView() {
        QAction* raw = window().action("mnuCurve", "miCcurveYSQX");
        if (!raw || !raw->isEnabled()) return;
        window().runCommand("miCjlb");
        window().runCommand("miCcurveYSQX");
        ASSERT_TRUE(window().session().view.OriginalCurveShown);
        QTableView* grid = window().grid();
        for (const int row : rowsToType(grid))
            for (const int col : columnsToType(grid)) {
                SCOPED_TRACE(QStringLiteral("%1 raw view row %2 col %3")
                                 .arg(fixture_)
                                 .arg(row)
                                 .arg(col)
                                 .toStdString());
                window().statusBar()->clearMessage();
                EXPECT_EQ(typeIntoCell(grid, row, col, plausibleValue(grid, row, col)), nullptr);
                EXPECT_FALSE(lit());
                EXPECT_FALSE(window().statusBar()->currentMessage().isEmpty());
                ++shut;
            }
        window().runCommand("miCcurveYSQX");
        EXPECT_FALSE(lit());
    }

    // What became of the values typed: taken and stored, refused in the editor, or the editor
    // never opened.
    int stored = 0, refused = 0, shut = 0;

private:
    void restart(const char* table) {
        QFile::remove(path_);
        QFile::copy(source_, path_);
        window().session().DataModified = false;
        window().openFile(path_);
        window().runCommand(table);
    }

    // One value into one cell, then Enter; the window is left on the same table as a file
    // just opened (or as it was, where nothing changed).
    void typeInto(const char* table, int row, int col) {
        QTableView* grid = window().grid();
        const QString where = QStringLiteral("%1 %2 row %3 col %4 (%5)")
                                  .arg(fixture_, table)
                                  .arg(row)
                                  .arg(col)
                                  .arg(headingOf(grid, col));
        SCOPED_TRACE(where.toStdString());
        if (lit()) restart(table); // a failure before left the test changed
        grid = window().grid();
        const Texts before = shownTexts(grid);
        const StoredTest held = window().session().test;
        const QString typed = plausibleValue(grid, row, col);
        const qsizetype told = asker_.log.size();
        window().statusBar()->clearMessage();
        QPointer<QLineEdit> editor = typeIntoCell(grid, row, col, typed);
        if (!editor) {
            ++shut;
            EXPECT_EQ(firstDifference(shownTexts(window().grid()), before), "");
            EXPECT_TRUE(window().session().test == held);
            EXPECT_FALSE(lit());
            return;
        }
        const QString entered = editor->text();
        key(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        if (editor && editor->isVisible()) { // refused: the editor keeps the text, and says why
            EXPECT_FALSE(window().statusBar()->currentMessage().isEmpty()) << entered.toStdString();
            key(editor, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_TRUE(window().session().test == held);
            EXPECT_FALSE(lit());
            ++refused;
            return;
        }
        grid = window().grid();
        const Texts after = shownTexts(grid);
        const bool changed = !(window().session().test == held);
        EXPECT_EQ(lit(), changed) << "typed " << entered.toStdString();
        if (!changed) {
            // Nothing was taken: the grid shows the test again, and the engineer is told why.
            EXPECT_EQ(firstDifference(after, before), "") << "typed " << entered.toStdString();
            const bool tip =
                asker_.log.size() > told || !window().statusBar()->currentMessage().isEmpty();
            EXPECT_TRUE(tip) << "typed " << entered.toStdString() << " and nothing was said";
            return;
        }
        ++stored;
        window().runCommand(table); // shown again from the test
        EXPECT_EQ(firstDifference(shownTexts(window().grid()), after), "")
            << "typed " << entered.toStdString();
        window().runCommand("miFSave");
        EXPECT_FALSE(window().session().DataModified);
        window().openFile(path_);
        window().runCommand(table);
        EXPECT_EQ(firstDifference(shownTexts(window().grid()), after), "")
            << "typed " << entered.toStdString() << ", saved and opened again";
    }

    QTemporaryDir dir_;
    LoggingAsker asker_; // outlives the window that asks through it
    OpenWindow open_;
    QString source_;
    QString path_;
    QString fixture_;
};

class GridCellsStored : public ::testing::TestWithParam<const char*> {};

TEST_P(GridCellsStored, EveryTypedCellIsStoredOrRefused) {
    TypedCells cells(QString::fromLatin1(GetParam()));
    cells.typeEverywhere();
    cells.typeIntoRawView();
    // Each test takes typed values and shuts cells of its level starts or computed columns.
    EXPECT_GT(cells.stored, 5);
    EXPECT_GT(cells.shut, 0);
    std::cout << GetParam() << ": " << cells.stored << " stored, " << cells.refused << " refused, "
              << cells.shut << " shut\n";
}

INSTANTIATE_TEST_SUITE_P(Families, GridCellsStored,
                         ::testing::Values("slow-test.vrt", "half-loads.vrt", "long-test.vrt",
                                           "old-format.vmk", "integer-loads.vhn",
                                           "anchor-cycles.vrt", "plate-rebound.vrt",
                                           "horizontal-rows.vwy", "horizontal-instrument.vwy",
                                           "horizontal-pairs.vwy", "horizontal-old-pairs.vwy",
                                           "selfbalanced-311.zph", "selfbalanced-oil.zph",
                                           "selfbalanced-code61.zph", "selfbalanced-old.zph"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             QString name = QString::fromLatin1(info.param);
                             name.replace(u'-', u'_').replace(u'.', u'_');
                             return name.toStdString();
                         });

// What a cell that opens no editor says, on the sample of each family.
TEST(GridCellsUi, ACellThatOpensNoEditorSaysWhy) {
    struct Case {
        const char* fixture;
        bool rawView;
        int row, col;
        QString told;
        const char* table = nullptr; // the table's command, when not the record table
    };
    const Case cases[] = {
        // The first level's start: its time and its 1# cell; the next level's start, its oil.
        {"slow-test.vrt", false, 2, 3, FirstLevelStartTimeText},
        {"slow-test.vrt", false, 2, 4, LevelStartCellText},
        {"slow-test.vrt", false, 7, 2, LevelStartCellText},
        {"slow-test.vrt", false, 3, 8, ComputedColumnText}, // the average
        {"slow-test.vrt", true, 3, 4, RawViewEditText},
        {"selfbalanced-311.zph", false, 2, 2, FirstLevelStartTimeText},
        {"selfbalanced-311.zph", false, 6, 4, LevelStartCellText},
        {"selfbalanced-311.zph", false, 7, 12,
         QStringLiteral("位移7 未启用，不能输入读数；请先在“通道设置”中启用。")},
        // 上表1 of the loading and of the unloading readings, out of use.
        {"horizontal-instrument.vwy", false, 3, 5,
         QStringLiteral("上表1 未启用，不能输入读数；请先在“通道设置”中启用。")},
        {"horizontal-instrument.vwy", false, 3, 9,
         QStringLiteral("上表1 未启用，不能输入读数；请先在“通道设置”中启用。")},
        // Tables worked out from the readings say where the readings are typed.
        {"slow-test.vrt", false, 3, 3,
         QStringLiteral("荷载沉降表由数据记录表算出，不能在其中输入；请在数据记录表中修改读数。"),
         "miChzcjb"},
        {"slow-test.vrt", false, 3, 2,
         QStringLiteral("汇总表由数据记录表算出，不能在其中输入；请在数据记录表中修改读数。"),
         "miChzb"},
        {"horizontal-rows.vwy", false, 3, 3,
         QStringLiteral("记录表由数据表算出，不能在其中输入；请在数据表中修改读数。"), "miChzcjb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 row %2 col %3").arg(c.fixture).arg(c.row).arg(c.col).toStdString());
        OpenWindow w(c.fixture);
        MainWindow& window = *w.window;
        if (c.rawView) window.runCommand("miCcurveYSQX");
        if (c.table) window.runCommand(c.table);
        const StoredTest held = window.session().test;
        if (c.table) {
            // A table that is never typed into answers a double click (a press, then the
            // second press).
            press(window.grid(), Qt::LeftButton, c.row, c.col);
            const auto [widget, r] = dynamic_cast<GridView*>(window.grid())->cellArea(c.row, c.col);
            QMouseEvent twice(QEvent::MouseButtonDblClick, r.center(),
                              widget->mapToGlobal(r.center()), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(widget, &twice);
            EXPECT_EQ(window.grid()->findChild<QLineEdit*>(), nullptr);
        } else {
            EXPECT_EQ(typeIntoCell(window.grid(), c.row, c.col, QStringLiteral("1")), nullptr);
        }
        EXPECT_EQ(window.statusBar()->currentMessage(), c.told);
        EXPECT_TRUE(window.session().test == held);
        EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
        EXPECT_FALSE(window.action("barStandard", "miFSave")->isEnabled());
    }
}

// A test made as a load-settlement table has no readings: that table is typed into.
TEST(GridCellsUi, ALoadSettlementTestTakesOrRefusesEveryTypedCell) {
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("new-pile.vrt"));
    {
        OpenWindow w;
        ScriptedAsker asker;
        asker.expectFile(QStringLiteral("当前数据保存为"), made);
        w.window->setAsker(asker);
        w.window->setNewTestDialogHook([](NewTestDialog& dialog) {
            dialog.tableOption(true)->click();
            QLineEdit* maxLoad = dialog.box(NewTestBox::MaxLoad);
            maxLoad->selectAll();
            maxLoad->insert(QStringLiteral("1000"));
            dialog.pressOk();
        });
        w.window->runCommand("miFNew");
        ASSERT_EQ(w.window->session().view.TableView, 2);
        w.window->runCommand("miFSave");
        ASSERT_TRUE(QFile::exists(made));
    }
    TypedCells cells(made);
    cells.typeEverywhere();
    EXPECT_GT(cells.stored, 2);
    EXPECT_GT(cells.shut, 0);
}

// A value typed again in another form ("410.0" after "410"): the test holds what it held, and
// nothing is there to save or undo.
TEST(GridCellsUi, AValueTypedAsItStandsIsNoChange) {
    struct Case {
        const char* fixture;
        int row, col;
        const char *first, *again;
    };
    // A load and a reading of a vertical and of a horizontal test.
    const Case cases[] = {
        {"slow-test.vrt", 4, 1, "410", "410.0"},
        {"slow-test.vrt", 4, 4, "2.5", "2.500"},
        {"horizontal-rows.vwy", 3, 1, "40", "40.0"},
        {"horizontal-rows.vwy", 3, 4, "0.41", "0.410"},
        // A load typed as it stood leaves its row's pressure as it stands, every family.
        {"horizontal-instrument.vwy", 3, 1, "50", "50.0"},
        {"anchor-cycles.vrt", 4, 1, "50", "50.0"},
        {"plate-rebound.vrt", 4, 1, "100", "100.0"},
        {"selfbalanced-oil.zph", 4, 1, "800", "800.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.fixture, c.again).toStdString());
        OpenWindow w;
        MainWindow& window = *w.window;
        QTemporaryDir dir;
        const QString name = QString::fromLatin1(c.fixture);
        const QString path = dir.filePath(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/") + name, path));
        window.openFile(path);
        auto enter = [&](const char* text) {
            QLineEdit* editor =
                typeIntoCell(window.grid(), c.row, c.col, QString::fromLatin1(text));
            ASSERT_NE(editor, nullptr);
            key(editor, Qt::Key_Return);
            QApplication::processEvents();
            QApplication::processEvents();
        };
        enter(c.first);
        window.runCommand("miFSave");
        ASSERT_FALSE(window.session().DataModified);
        window.openFile(path); // the history starts afresh
        const QString shown = cell(window.grid(), c.row, c.col);
        const StoredTest held = window.session().test;
        enter(c.again);
        EXPECT_EQ(cell(window.grid(), c.row, c.col), shown);
        EXPECT_TRUE(window.session().test == held);
        EXPECT_FALSE(window.session().DataModified);
        EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
        EXPECT_FALSE(window.action("barStandard", "miFSave")->isEnabled());
    }
}

// A cycle number the levels could not be told by is refused: the next open would number the
// level afresh. One that continues its level's count is stored as typed.
TEST(GridCellsUi, AHorizontalCycleNumberIsKeptOnlyWhereTheLevelsStayApart) {
    struct Case {
        int row;
        const char* typed;
        bool kept;
    };
    // horizontal-rows.vwy: levels of 40, 80 and 120 kN, cycles 1 to 5, 1 to 3, 1 to 5.
    const Case cases[] = {{8, "6", false}, {12, "1", true}, {4, "2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("row %1 typed %2").arg(c.row).arg(QLatin1String(c.typed)).toStdString());
        OpenWindow w;
        MainWindow& window = *w.window;
        NoticesLogged told;
        window.setAsker(told);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("h.vwy"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"), path));
        window.openFile(path);
        constexpr int CycleColumn = 3;
        const StoredTest held = window.session().test;
        QLineEdit* editor =
            typeIntoCell(window.grid(), c.row, CycleColumn, QString::fromLatin1(c.typed));
        ASSERT_NE(editor, nullptr);
        key(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        const QString shown = cell(window.grid(), c.row, CycleColumn);
        if (!c.kept) {
            EXPECT_TRUE(window.session().test == held);
            EXPECT_FALSE(window.action("barStandard", "miFSave")->isEnabled());
            EXPECT_EQ(shown, QString::number(held.RecordTableSP[std::size_t(c.row - 2)].Cycle));
            ASSERT_FALSE(told.log.isEmpty());
            EXPECT_TRUE(told.log.back().contains(QStringLiteral("循环数")))
                << told.log.back().toStdString();
            continue;
        }
        EXPECT_EQ(shown, QString::fromLatin1(c.typed));
        window.runCommand("miFSave");
        told.log.clear();
        window.openFile(path);
        EXPECT_EQ(cell(window.grid(), c.row, CycleColumn), QString::fromLatin1(c.typed));
        EXPECT_TRUE(told.log.isEmpty()) << told.log.join(u'\n').toStdString();
    }
}

// Ctrl+Z in a cell's editor takes back the typing and Ctrl+A selects the editor's text: neither
// stores what was typed nor reaches the grid.
TEST(GridCellsUi, TheEditorsOwnKeysStayInTheEditor) {
    OpenWindow w;
    MainWindow& window = *w.window;
    constexpr int Reading = 4, Gauge1 = 4;
    const QString shown = cell(window.grid(), Reading, Gauge1);
    const StoredTest held = window.session().test;
    QLineEdit* editor = typeIntoCell(window.grid(), Reading, Gauge1, QStringLiteral("7.77"));
    ASSERT_NE(editor, nullptr);
    const auto chord = [&](int code) {
        // The keyboard sends the Ctrl key's own press first.
        QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QApplication::sendEvent(editor, &control);
        ASSERT_EQ(window.grid()->findChild<QLineEdit*>(), editor);
        QKeyEvent press(QEvent::KeyPress, code, Qt::ControlModifier,
                        QString(QChar(code - Qt::Key_A + 1)));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::ControlModifier);
        QApplication::sendEvent(editor, &release);
        QApplication::processEvents();
    };
    // Alt alone hands the focus to the menu bar, as a menu's opening does.
    QFocusEvent toMenuBar(QEvent::FocusOut, Qt::MenuBarFocusReason);
    QApplication::sendEvent(editor, &toMenuBar);
    QApplication::processEvents();
    ASSERT_EQ(window.grid()->findChild<QLineEdit*>(), editor);
    EXPECT_TRUE(window.session().test == held);
    chord(Qt::Key_A);
    ASSERT_EQ(window.grid()->findChild<QLineEdit*>(), editor);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("7.77"));
    EXPECT_EQ(window.grid()->selectionModel()->selectedIndexes().size(), 1);
    chord(Qt::Key_Z);
    ASSERT_EQ(window.grid()->findChild<QLineEdit*>(), editor);
    EXPECT_EQ(editor->text(), shown);
    key(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cell(window.grid(), Reading, Gauge1), shown);
    EXPECT_TRUE(window.session().test == held);
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

} // namespace
