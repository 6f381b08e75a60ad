// The main window and the commands it carries out.
#include "MainWindow.h"

#include "app/Associations.h"
#include "app/CommandTable.h"
#include "app/MainLayout.h"
#include "app/MenuInfo.h"
#include "app/StartupState.h"
#include "charts/ChartView.h"
#include "charts/CurveViews.h"
#include "platform/ChartCanvas.h"
#include "files/HeaderPanel.h"
#include "files/AppendFile.h"
#include "files/ExcelImport.h"
#include "files/SaveFile.h"
#include "files/SplitRecords.h"
#include "files/frmHZhuang.h"
#include "standards/frmgfxz.h"
#include "tables/AfterEdit.h"
#include "tables/ClipboardRows.h"
#include "tables/RecordCommands.h"
#include "tables/GridEditDelegate.h"
#include "tables/GridEditing.h"
#include "tables/GridMouse.h"
#include "tables/TableViews.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <set>

namespace vrt {

namespace {

const QString Title = QStringLiteral("VRT 静力载荷数据处理软件 3.8.0");

// The commands this version carries out; every other command is shown disabled.
const std::set<QString>& builtCommands() {
    static const std::set<QString> keys{
        QStringLiteral("miFOpen"),     QStringLiteral("miFMRU1"),  QStringLiteral("miFMRU2"),
        QStringLiteral("miFMRU3"),     QStringLiteral("miFMRU4"),  QStringLiteral("miFExit"),
        QStringLiteral("miChzb"),      QStringLiteral("miChzcjb"), QStringLiteral("miCjlb"),
        QStringLiteral("miCQS"),       QStringLiteral("miClgQ"),   QStringLiteral("miClgt"),
        QStringLiteral("miHContents"), QStringLiteral("miHzxsj"),  QStringLiteral("miECut"),
        QStringLiteral("miECopy"),     QStringLiteral("miEPaste"), QStringLiteral("miEPasteCR"),
        QStringLiteral("miEUndo"),     QStringLiteral("miERedo"),  QStringLiteral("miThuifujlb"),
        QStringLiteral("miPgfxz"),     QStringLiteral("miFSave"),  QStringLiteral("miFSaveAs"),
        QStringLiteral("miThandZhuang"), QStringLiteral("miTZJdataFile"), QStringLiteral("miFExcelto"),
    };
    return keys;
}

int twipsToPx(int twips, double dpi) {
    return static_cast<int>(twips * dpi / 1440.0 + 0.5);
}

} // namespace

MainWindow::MainWindow(std::unique_ptr<Session> session, QWidget* parent)
    : QMainWindow(parent), session_(std::move(session)), messageAsker_(this),
      asker_(&messageAsker_), store_(QStringLiteral("VRT"), QStringLiteral("VRT 3.8.0")),
      recent_(store_) {
    setWindowTitle(Title);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    grid_ = new QTableView(central);
    grid_->setModel(&gridModel_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Presses on the grid choose the selection mode and the popup menus.
    grid_->viewport()->installEventFilter(this);
    splitter_ = new QWidget(central);
    splitter_->setAutoFillBackground(true);
    headerPanel_ = new QWidget(central);
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(headerPanel_);
        label->setFrameShape(QFrame::Box);
        label->setFont(QFont(QStringLiteral("宋体"), 10));
        labels_[static_cast<std::size_t>(i)] = label;
    }
    chart_ = new ChartView(central);
    statusBar()->showMessage(QStringLiteral("状态"));
    buildMenus();
    const int screenWidth = screen() ? screen()->size().width() : 1280;
    tableContext_.ScreenWidthPx = screenWidth;
    GridModel grid;
    InitMainWindow(*session_, grid, tools_, screenWidth);
    gridModel_.setGrid(std::move(grid));
    applyGridLayout(*grid_, gridModel_.grid());
    for (int i = 0; i < 6; ++i)
        labels_[static_cast<std::size_t>(i)]->setText(
            startupHeaderCaptions()[static_cast<std::size_t>(i)]);
    showCurve(QsCurve); // the empty Q-s chart
    setUpEditing();
    ResetHistory(undo_, *session_, gridPosition(), tools_);
    applyToolStates();
}

void MainWindow::setUpEditing() {
    GridEditDelegate::Rules rules;
    rules.canEdit = [this](int, int col) {
        return gridEditingBuilt(*session_) && gridModel_.grid().editable() &&
               !fg_BeforeEdit(editSheetOf(*session_), col);
    };
    rules.takesKey = [this](int col, QChar key) {
        return fg_KeyPressEdit(editSheetOf(*session_), col, key.unicode(), 0, 0).accepted;
    };
    rules.accepts = [this](int col, const QString& text) {
        const EditVerdict verdict = fg_ValidateEdit(editSheetOf(*session_), col, text);
        for (int i = 0; i < verdict.beeps; ++i) QApplication::beep();
        return verdict.accepted;
    };
    rules.commit = [this](int row, int col, const QString& text) { gridEdited(row, col, text); };
    rules.enterPressed = [this] {
        const QModelIndex current = grid_->currentIndex();
        if (!current.isValid()) return;
        const KeyOutcome moved = fg_KeyPressEdit(editSheetOf(*session_), current.column(),
                                                 KeyEnter, current.row(), gridModel_.rowCount());
        grid_->setCurrentIndex(gridModel_.index(moved.currentRow, current.column()));
    };
    grid_->setItemDelegate(new GridEditDelegate(std::move(rules), grid_));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grid_->viewport() || event->type() != QEvent::MouseButtonPress)
        return QMainWindow::eventFilter(watched, event);
    const auto* press = static_cast<QMouseEvent*>(event);
    const int button = press->button() == Qt::LeftButton    ? MouseLeft
                       : press->button() == Qt::RightButton ? MouseRight
                                                            : 4;
    const QPoint at = press->position().toPoint();
    GridSelection selection;
    const QModelIndex current = grid_->currentIndex();
    selection.firstRow = selection.lastRow = current.row();
    selection.firstCol = selection.lastCol = current.column();
    const QModelIndexList selected = grid_->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        selection = {selected.front().row(), selected.front().column(), selected.front().row(),
                     selected.front().column()};
        for (const QModelIndex& i : selected) {
            selection.firstRow = std::min(selection.firstRow, i.row());
            selection.lastRow = std::max(selection.lastRow, i.row());
            selection.firstCol = std::min(selection.firstCol, i.column());
            selection.lastCol = std::max(selection.lastCol, i.column());
        }
    }
    grid_->setFocus();
    const MouseDownOutcome outcome =
        fg_MouseDown(*session_, mouse_, tools_, button, grid_->rowAt(at.y()),
                     grid_->columnAt(at.x()), gridModel_.rowCount(), selection);
    if (outcome.selectionModeSet)
        grid_->setSelectionBehavior(outcome.wholeRows ? QAbstractItemView::SelectRows
                                                      : QAbstractItemView::SelectItems);
    if (outcome.updateMenus) applyToolStates();
    if (outcome.contextMenu.isEmpty()) return button == MouseRight; // the selection stays
    if (outcome.selectCell)
        grid_->setCurrentIndex(
            gridModel_.index(outcome.selectCell->first, outcome.selectCell->second));
    applyToolStates();
    if (QMenu* menu = menus_[outcome.contextMenu]) menu->popup(press->globalPosition().toPoint());
    return true;
}

void MainWindow::endRowSelection() {
    mouse_.RowSelectMode = false;
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void MainWindow::gridEdited(int row, int col, const QString& text) {
    GridModel grid = gridModel_.grid();
    grid.setEditedText(row, col, text);
    const AfterEditOutcome outcome = fg_AfterEdit(*session_, grid, row, col);
    grid.setCurrent(row, col);
    gridModel_.update(std::move(grid));
    if (outcome.rebuildTable) showTable(session_->view.TableView);
    if (outcome.changed) {
        redrawCurrentCurve();
        pushUndoStep();
    }
    applyToolStates();
    if (!outcome.message.isEmpty()) {
        // Shown once the grid has finished with its editor.
        const QString message = outcome.message;
        QTimer::singleShot(0, this, [this, message] {
            asker_->tell(QStringLiteral("提示"), message, Icon::Exclamation);
        });
    }
}

GridPosition MainWindow::gridPosition() const {
    GridPosition p;
    p.TopRow = std::max(grid_->rowAt(0), 0);
    const QModelIndex current = grid_->currentIndex();
    p.Row = current.isValid() ? current.row() : 0;
    p.Col = current.isValid() ? current.column() : 0;
    return p;
}

void MainWindow::setGridPosition(const GridPosition& position) {
    const QModelIndex top = gridModel_.index(position.TopRow, 0);
    if (top.isValid()) grid_->scrollTo(top, QAbstractItemView::PositionAtTop);
    const QModelIndex current = gridModel_.index(position.Row, position.Col);
    if (current.isValid()) grid_->setCurrentIndex(current);
}

void MainWindow::redrawCurrentCurve() {
    // Only the Q-s, s-lgQ and s-lgt curves follow the test; any other drawing stays as it is.
    const int view = session_->view.CurveView;
    if (view == QsCurve || view == SlgqCurve || view == SlgtCurve) showCurve(view);
}

void MainWindow::pushUndoStep() {
    PushSnapshot(undo_, *session_, gridPosition(), tools_);
}

bool MainWindow::saveCommand(bool saveAs) {
    const SaveOutcome outcome =
        saveAs ? FileSaveAs(*session_, *asker_) : FileSave(*session_, *asker_);
    if (!outcome.message.isEmpty())
        asker_->tell(QStringLiteral("提示"), outcome.message, Icon::Exclamation);
    if (outcome.saved) setWindowTitle(Title + QStringLiteral(" -  ") + session_->view.CurrentFilePath);
    applyToolStates();
    return outcome.saved;
}

std::function<bool(Session&)> MainWindow::saveFirst() {
    return [this](Session&) { return saveCommand(false); };
}

void MainWindow::importWorkbook() {
    const ImportOutcome outcome =
        Exceltodata_Click(*session_, *asker_, [this] { return saveCommand(false); });
    if (!outcome.imported) return; // a refusal was told already
    setWindowTitle(outcome.caption);
    showHeader(headerPanelOf(*session_));
    showTable(1);
    redrawCurrentCurve();
    // A new test: the steps of the one before are no longer its history.
    ResetHistory(undo_, *session_, gridPosition(), tools_);
    endRowSelection();
    grid_->setFocus();
}

void MainWindow::appendDataFile() {
    const AppendOutcome outcome = AppendDataFile(*session_, *asker_, gridModel_.rowCount());
    if (!outcome.message.isEmpty()) asker_->tell(outcome.title, outcome.message, outcome.icon);
    if (!outcome.changed) return;
    showTable(session_->view.TableView);
    redrawCurrentCurve();
    pushUndoStep();
}

void MainWindow::chooseStandard() {
    frmgfxz dialog(*session_, StandardCatalogue::shipped(), *asker_, this);
    if (standardDialogHook_)
        QTimer::singleShot(0, &dialog, [this, &dialog] { standardDialogHook_(dialog); });
    if (dialog.exec() != QDialog::Accepted || !dialog.logic().changed()) return;
    // The dialog worked on a copy of the test: it becomes the open test as a whole.
    session_ = dialog.logic().takeTest();
    if (dialog.logic().converted()) showTable(2);
    showTable(session_->view.TableView);
    redrawCurrentCurve();
    showHeader(headerPanelOf(*session_));
    pushUndoStep();
}

void MainWindow::restoreRawReadings() {
    const RecordCommandOutcome outcome = huifujlb(*session_, *asker_);
    if (!outcome.message.isEmpty())
        asker_->tell(QString::fromUtf16(RecordCommandTitle), outcome.message, Icon::None);
    if (!outcome.refreshShown) return;
    const GridPosition position = gridPosition();
    showTable(session_->view.TableView);
    setGridPosition(position);
    redrawCurrentCurve();
    if (outcome.takeUndoStep) pushUndoStep();
}

void MainWindow::undoCommand(const QString& key) {
    const std::optional<GridPosition> position = key == u"miEUndo"
                                                     ? Undo(undo_, *session_, tools_)
                                                     : Redo(undo_, *session_, tools_);
    if (!position) return;
    showTable(session_->view.TableView);
    showCurve(session_->view.CurveView);
    setGridPosition(*position);
}

QAction* MainWindow::action(const QString& band, const QString& key) const {
    const auto it = actions_.find({band, key});
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::buildMenus() {
    std::map<QString, QMenu*> menus;
    for (const MenuEntry& m : menuBarMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf16(m.caption));
        menus[QString::fromLatin1(m.band)] = menu;
        menus_[QString::fromLatin1(m.band)] = menu;
        actions_[{QStringLiteral("mnuMain"), QString::fromLatin1(m.band)}] = menu->menuAction();
    }
    for (const CommandEntry& c : commandTable()) {
        const QString band = QString::fromLatin1(c.band), key = QString::fromLatin1(c.key);
        auto* a = menus[band]->addAction(QString::fromUtf16(c.caption));
        a->setToolTip(QString::fromUtf16(c.description));
        connect(a, &QAction::triggered, this, [this, key] { runCommand(key); });
        actions_[{band, key}] = a;
    }
    QToolBar* bar = addToolBar(QStringLiteral("barStandard"));
    for (const ToolbarEntry& t : toolbarLayout()) {
        const QString key = QString::fromLatin1(t.key);
        if (key == u"|") {
            bar->addSeparator();
            continue;
        }
        QString caption;
        for (const CommandEntry& c : commandTable())
            if (key == QString::fromLatin1(c.key))
                caption = QString::fromUtf16(c.caption).remove(
                    QRegularExpression(QStringLiteral("\\(&.\\)")));
        auto* a = bar->addAction(caption);
        a->setToolTip(QString::fromUtf16(t.toolTip).isEmpty() ? caption
                                                              : QString::fromUtf16(t.toolTip));
        connect(a, &QAction::triggered, this, [this, key] { runCommand(key); });
        actions_[{QStringLiteral("barStandard"), key}] = a;
    }
}

// The menu states of the open test, then every command this version does not carry out
// disabled; every action follows the state of its tool (the same key on two bands is two tools).
void MainWindow::applyToolStates() {
    menuinfo(*session_, menuContext_, tools_);
    for (const CommandEntry& c : commandTable())
        if (!builtCommands().count(QString::fromLatin1(c.key)))
            tools_.setEnabled(QString::fromLatin1(c.band), QString::fromLatin1(c.key), false);
    for (const ToolbarEntry& t : toolbarLayout())
        if (QString::fromLatin1(t.key) != u"|" &&
            !builtCommands().count(QString::fromLatin1(t.key)))
            tools_.setEnabled(QStringLiteral("barStandard"), QString::fromLatin1(t.key), false);
    // The edit menu's undo and redo follow the toolbar's, which the history sets.
    for (const char* key : {"miEUndo", "miERedo"})
        tools_.setEnabled(QStringLiteral("mnuEdit"), QString::fromLatin1(key),
                          tools_.state(QStringLiteral("barStandard"), QString::fromLatin1(key)).enabled);
    // The edit menu opens only as the grid's popup menu.
    tools_.setVisible(QStringLiteral("mnuMain"), QStringLiteral("mnuEdit"), false);
    refreshRecentMenu();
    for (const auto& [id, a] : actions_) {
        const ToolState state = tools_.state(id.first, id.second);
        a->setVisible(state.visible);
        a->setEnabled(state.enabled);
        a->setCheckable(state.checked || a->isCheckable());
        a->setChecked(state.checked);
        if (!state.caption.isEmpty()) a->setText(state.caption);
    }
}

void MainWindow::refreshRecentMenu() {
    const QStringList entries = recent_.entries();
    for (int i = 0; i < RecentFiles::Size; ++i) {
        const QString key = QStringLiteral("miFMRU%1").arg(i + 1);
        const bool shown = i < entries.size();
        tools_.setVisible(QStringLiteral("mnuFile"), key, shown);
        if (shown)
            tools_.setCaption(QStringLiteral("mnuFile"), key,
                              QStringLiteral("&%1 %2").arg(i + 1).arg(entries[i]));
    }
}

void MainWindow::runCommand(const QString& key) {
    if (!builtCommands().count(key)) return; // shown disabled; nothing to run
    if (key == u"miFOpen") {
        OpenContext context{*session_, *asker_, &recent_, saveFirst()};
        afterOpen(FileOpenDialog(context));
    } else if (key.startsWith(u"miFMRU")) {
        const int position = key.right(1).toInt() - 1;
        const QStringList entries = recent_.entries();
        if (position >= 0 && position < entries.size()) openFile(entries[position]);
    } else if (key == u"miHContents" || key == u"miHzxsj") {
        // The help page the program ships; the version news is its section on this version.
        const QString page =
            installHelpPage(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        if (page.isEmpty()) return;
        QUrl url = QUrl::fromLocalFile(page);
        if (key == u"miHzxsj") url.setFragment(QStringLiteral("version"));
        QDesktopServices::openUrl(url);
    } else if (key == u"miECut" || key == u"miECopy" || key == u"miEPaste" ||
               key == u"miEPasteCR") {
        clipboardCommand(key);
    } else if (key == u"miFSave" || key == u"miFSaveAs") {
        saveCommand(key == u"miFSaveAs");
    } else if (key == u"miThandZhuang") {
        const SplitCommandOutcome outcome = ManualPileSplit(*session_, gridModel_.rowCount());
        if (!outcome.message.isEmpty()) asker_->tell(outcome.title, outcome.message, outcome.icon);
        if (outcome.showDialog) {
            frmHZhuang dialog(*session_, *asker_, this);
            dialog.exec();
        }
    } else if (key == u"miFExcelto") {
        importWorkbook();
    } else if (key == u"miTZJdataFile") {
        appendDataFile();
    } else if (key == u"miPgfxz") {
        chooseStandard();
    } else if (key == u"miThuifujlb") {
        restoreRawReadings();
    } else if (key == u"miEUndo" || key == u"miERedo") {
        undoCommand(key);
    } else if (key == u"miFExit") {
        close();
    } else if (key == u"miCjlb") {
        showTable(1);
    } else if (key == u"miChzcjb") {
        showTable(2);
    } else if (key == u"miChzb") {
        showTable(3);
    } else if (key == u"miCQS") {
        showCurve(QsCurve);
    } else if (key == u"miClgQ") {
        showCurve(SlgqCurve);
    } else if (key == u"miClgt") {
        showCurve(SlgtCurve);
    }
    applyToolStates();
}

// Whole record rows through the system clipboard; the record table only.
void MainWindow::clipboardCommand(const QString& key) {
    if (session_->view.TableView != 1) return;
    GridModel grid = gridModel_.grid();
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid()) grid.setCurrent(current.row(), current.column());
    GridRows rows{grid.currentRow(), grid.currentRow()};
    const QModelIndexList selected = grid_->selectionModel()->selectedIndexes();
    for (const QModelIndex& i : selected) {
        rows.first = std::min(rows.first, i.row());
        rows.last = std::max(rows.last, i.row());
    }
    const bool pending = menuContext_.CopyPending;
    const QString clipboard = QGuiApplication::clipboard()->text();
    ClipboardOutcome outcome;
    if (key == u"miECopy")
        outcome = EditCopy(grid, rows, pending);
    else if (key == u"miECut")
        outcome = EditCut(*session_, grid, rows, pending);
    else if (key == u"miEPaste")
        outcome = EditPaste(*session_, grid, clipboard, pending);
    else
        outcome = EditPasteInsert(*session_, grid, clipboard, pending);
    menuContext_.CopyPending = outcome.CopyPending;
    if (key == u"miECut") endRowSelection();
    if (outcome.clipboardText) QGuiApplication::clipboard()->setText(*outcome.clipboardText);
    if (outcome.message) asker_->tell(QStringLiteral("提示"), *outcome.message, Icon::Exclamation);
    if (!outcome.changed) return;
    // The test changed: its tables and curve are shown afresh from it.
    showTable(1);
    showCurve(session_->view.CurveView);
    pushUndoStep();
}

void MainWindow::openFile(const QString& path) {
    OpenContext context{*session_, *asker_, &recent_, saveFirst()};
    afterOpen(FileOpenByName(context, path));
    applyToolStates();
}

void MainWindow::afterOpen(const OpenReport& report) {
    if (report.outcome != OpenOutcome::Opened) return;
    setWindowTitle(report.caption);
    showHeader(report.panel);
    showTable(session_->view.TableView == 1 ? 1 : 2);
    showCurve(QsCurve);
    ResetHistory(undo_, *session_, gridPosition(), tools_);
    endRowSelection();
    if (report.askProjectInformation)
        asker_->tell(QStringLiteral("提示"), QStringLiteral("此版本暂不能输入工程信息。"),
                     Icon::Information);
}

void MainWindow::showTable(int view) {
    GridModel grid = gridModel_.grid();
    const TableOutcome outcome = view == 1 ? ChartJlb_Click(*session_, tableContext_, grid, tools_)
                                 : view == 2
                                     ? ChartHzcjB_Click(*session_, tableContext_, grid, tools_)
                                     : ChartHzb_Click(*session_, tableContext_, grid, tools_);
    if (!outcome.message.isEmpty()) statusBar()->showMessage(outcome.message);
    if (!outcome.built) return;
    gridModel_.setGrid(std::move(grid));
    applyGridLayout(*grid_, gridModel_.grid());
}

void MainWindow::showCurve(int view) {
    ChartCanvas canvas;
    const CurveOutcome outcome = vrt::showCurve(*session_, view, chartContext_, canvas);
    if (!outcome.message.isEmpty()) statusBar()->showMessage(outcome.message);
    for (const char* band : {"mnuCurve", "barStandard"}) {
        tools_.setChecked(QString::fromLatin1(band), QStringLiteral("miCQS"),
                          session_->view.CurveView == QsCurve);
        tools_.setChecked(QString::fromLatin1(band), QStringLiteral("miClgQ"),
                          session_->view.CurveView == SlgqCurve);
        tools_.setChecked(QString::fromLatin1(band), QStringLiteral("miClgt"),
                          session_->view.CurveView == SlgtCurve);
    }
    chart_->setCalls(canvas.calls());
}

void MainWindow::showHeader(const HeaderPanel& panel) {
    for (int i = 0; i < 6; ++i)
        labels_[static_cast<std::size_t>(i)]->setText(panel.captions[static_cast<std::size_t>(i)]);
    labels_[0]->setToolTip(panel.toolTip);
}

void MainWindow::layOutPanes() {
    const double dpi = logicalDpiX();
    const auto px = [dpi](int twips) { return twipsToPx(twips, dpi); };
    const auto tw = [dpi](int pixels) { return static_cast<int>(pixels * 1440.0 / dpi); };
    QWidget* area = centralWidget();
    const MainLayout m = layOutMainWindow(tw(area->width()), tw(area->height()) + tw(20), 0);
    const auto place = [&](QWidget* w, const Box& b) {
        w->setGeometry(px(b.left), px(b.top), px(b.width), px(b.height));
    };
    place(grid_, m.grid);
    place(splitter_, m.splitter);
    place(headerPanel_, m.headerPanel);
    place(chart_, m.chart);
    for (int i = 0; i < 6; ++i)
        place(labels_[static_cast<std::size_t>(i)], m.labels[static_cast<std::size_t>(i)]);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layOutPanes();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A test is left only after a save that succeeded, or by choice.
    if (saveBeforeLeaving(*session_, *asker_, [this] { return saveCommand(false); }))
        event->accept();
    else
        event->ignore();
}

} // namespace vrt
