// The main window: its widgets, its menus, and how it shows what a command's result names.
#include "ui/app/MainWindow.h"
#include "core/charts/ChartScales.h"
#include "core/family/Family.h"

#include "core/app/CommandTable.h"
#include "core/app/CoreCommands.h"
#include "core/app/MainLayout.h"
#include "core/app/ProgramTitle.h"
#include "core/app/StartupState.h"
#include "core/charts/CurveCompare.h"
#include "core/charts/CurveViews.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/GridEditing.h"
#include "core/tables/ShutCells.h"
#include "core/tables/TableViews.h"
#include "ui/app/MainCommands.h"
#include "ui/charts/ChartView.h"
#include "ui/tables/GridEditDelegate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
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
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vrt {

namespace {

int twipsToPx(int twips, double dpi) {
    return static_cast<int>(twips * dpi / 1440.0 + 0.5);
}

// The platform's standard keys of the editing commands; Ctrl+Y redoes as well wherever the
// platform's redo is another key, as Chinese desktop programs have it.
QList<QKeySequence> standardKeysOf(const QString& key) {
    const auto keys = [](QKeySequence::StandardKey k) { return QKeySequence::keyBindings(k); };
    if (key == u"miEUndo") return keys(QKeySequence::Undo);
    if (key == u"miERedo") {
        QList<QKeySequence> redo = keys(QKeySequence::Redo);
        const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
        if (!redo.contains(ctrlY)) redo << ctrlY;
        return redo;
    }
    if (key == u"miECut") return keys(QKeySequence::Cut);
    if (key == u"miECopy") return keys(QKeySequence::Copy);
    if (key == u"miEPaste") return keys(QKeySequence::Paste);
    return {};
}

} // namespace

MainWindow::MainWindow(std::unique_ptr<Session> session, QWidget* parent)
    : QMainWindow(parent), session_(std::move(session)), messageAsker_(this),
      asker_(&messageAsker_),
      storeFile_(chooseUserStoreFile(
          QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
          QStringLiteral("VRT"), settingsApplicationName())),
      store_(storeFile_.path, QSettings::IniFormat), recent_(store_) {
    messageAsker_.setFolderStore(&store_); // the file dialogs' last folders, per kind of file
    messageAsker_.setTestFolder([this] {
        return session_->isOpen() ? QFileInfo(session_->CurrentFilePath).absolutePath() : QString();
    });
    setWindowTitle(programTitle());
    auto* central = new QWidget(this);
    setCentralWidget(central);
    grid_ = new GridView(central);
    grid_->setModel(&gridModel_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Presses on the grid choose the selection mode and the popup menus; the keyboard's menu key
    // and Shift+F10 open the popup of the current cell.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    splitter_ = new QWidget(central);
    splitter_->setAutoFillBackground(true);
    headerPanel_ = new QWidget(central);
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(headerPanel_);
        label->setFrameShape(QFrame::Box);
        label->setFont(QFont(QStringLiteral("宋体"), 10));
        labels_[static_cast<std::size_t>(i)] = label;
        label->installEventFilter(this); // a click opens the project information
    }
    chart_ = new ChartView(central);
    statusBar()->showMessage(QStringLiteral("状态"));
    setUpChartPointer();
    buildMenus();
    const int screenWidth = screen() ? screen()->size().width() : 1280;
    tableContext_.ScreenWidthPx = screenWidth;
    GridModel grid;
    InitMainWindow(*session_, grid, tools_, screenWidth);
    gridModel_.setGrid(std::move(grid));
    applyGridLayout(*grid_, gridModel_.grid());
    for (int i = 0; i < 6; ++i)
        headerTexts_[static_cast<std::size_t>(i)] =
            startupHeaderCaptions()[static_cast<std::size_t>(i)];
    fitHeaderLabels();
    showCurve(QsCurve); // the empty Q-s chart
    setUpEditing();
    ResetHistory(undo_, *session_, gridPosition(), tools_);
    registerCoreCommands(commands_, undo_, tools_);
    registerMainCommands(*this, commands_);
    registerChartCommands();
    registerCurveCommands();
    CommandNotifier& notifier = *this;
    runner_ =
        std::make_unique<CommandRunner>(*session_, undo_, tools_, commands_, notifier, *asker_);
    applyToolStates();
    centralWidget()->installEventFilter(this); // the panes follow the central area from now on
}

MainWindow::~MainWindow() {
    // An editor still open must not report to the window's parts as they go.
    grid_->setItemDelegate(nullptr);
}

void MainWindow::setAsker(Asker& asker) {
    asker_ = &asker;
    runner_->setAsker(asker);
}

void MainWindow::setUpEditing() {
    refusedNote_ = new QLabel(grid_->viewport());
    refusedNote_->setObjectName(QStringLiteral("refusedValueNote"));
    refusedNote_->setWordWrap(true);
    refusedNote_->setFrameShape(QFrame::Box);
    refusedNote_->setMargin(3);
    refusedNote_->setAutoFillBackground(true);
    refusedNote_->setForegroundRole(QPalette::ToolTipText);
    refusedNote_->setBackgroundRole(QPalette::ToolTipBase);
    refusedNote_->hide();
    GridEditDelegate::Rules rules;
    rules.canEdit = [this](int row, int col) {
        const std::optional<QString> shut = shutCellReason(*session_, gridModel_.grid(), row, col);
        if (shut && !shut->isEmpty()) statusBar()->showMessage(*shut);
        return !shut;
    };
    rules.takesKey = [this](int col, QChar key) {
        return keyTypedWhileEditing(editSheetOf(*session_), col, key.unicode(), 0, 0).accepted;
    };
    rules.accepts = [this](int col, const QString& text) {
        const EditVerdict verdict = validateEditedText(editSheetOf(*session_), col, text);
        for (int i = 0; i < verdict.beeps; ++i) QApplication::beep();
        if (!verdict.message.isEmpty()) statusBar()->showMessage(verdict.message);
        if (!verdict.accepted && !verdict.message.isEmpty()) showRefusedValueNote(verdict.message);
        return verdict.accepted;
    };
    rules.keyPressed = [this] { refusedNote_->hide(); };
    // A typed value modifies the test once a command takes it: it can be saved meanwhile.
    rules.textPending = [this](bool pending) {
        if (menuContext_.EditPending == pending) return;
        menuContext_.EditPending = pending;
        applyToolStates();
    };
    rules.commit = [this](int row, int col, const QString& text) {
        refusedNote_->hide();
        runner_->run(*gridEditCommand(*this, row, col, text));
    };
    rules.enterPressed = [this] {
        const QModelIndex current = grid_->currentIndex();
        if (!current.isValid()) return;
        const KeyOutcome moved =
            keyTypedWhileEditing(editSheetOf(*session_), current.column(), KeyEnter, current.row(),
                                 gridModel_.rowCount());
        grid_->setCurrentIndex(gridModel_.index(moved.currentRow, current.column()));
    };
    // A table worked out from the readings opens no editor: a double click says where the
    // readings are typed, as a shut cell of the record table says why.
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        const GridModel& grid = gridModel_.grid();
        if (grid.editable() || at.row() < grid.fixedRows() || at.column() < grid.fixedCols())
            return;
        const std::optional<QString> shut = shutCellReason(*session_, grid, at.row(), at.column());
        if (shut && !shut->isEmpty()) statusBar()->showMessage(*shut);
    });
    auto* delegate = new GridEditDelegate(std::move(rules), grid_);
    connect(delegate, &QAbstractItemDelegate::closeEditor, refusedNote_, &QWidget::hide);
    grid_->setItemDelegate(delegate);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The panes follow the central area, which a second toolbar row makes shorter after the
    // window's own resize.
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        layOutPanes();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        std::find(labels_.begin(), labels_.end(), watched) != labels_.end()) {
        QTimer::singleShot(0, this, [this] { runCommand(QStringLiteral("miPprojectInfo")); });
        return true;
    }
    if (watched == grid_ && popupKey(event)) {
        const QModelIndex current = grid_->currentIndex();
        if (current.isValid() && grid_->finishEditing()) {
            const QRect cell = grid_->visualRect(current);
            openGridMenu(MouseRight, current.row(), current.column(),
                         grid_->viewport()->mapToGlobal(cell.isValid() ? cell.center()
                                                                       : QPoint(0, 0)));
        }
        return true;
    }
    if (watched != grid_->viewport() || event->type() != QEvent::MouseButtonPress)
        return QMainWindow::eventFilter(watched, event);
    // A press anywhere in the grid leaves the cell being edited, or stays with its refused text.
    if (!grid_->finishEditing()) return true;
    const auto* press = static_cast<QMouseEvent*>(event);
    const int button = press->button() == Qt::LeftButton    ? MouseLeft
                       : press->button() == Qt::RightButton ? MouseRight
                                                            : 4;
    const QPoint at = press->position().toPoint();
    return openGridMenu(button, grid_->gridRowAt(at.y()), grid_->gridColumnAt(at.x()),
                        press->globalPosition().toPoint());
}

bool MainWindow::popupKey(QEvent* event) {
    if (event->type() == QEvent::ContextMenu)
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_Menu ||
           (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

bool MainWindow::openGridMenu(int button, int row, int col, const QPoint& global) {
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
    const MouseDownOutcome outcome = pressOnGrid(*session_, mouse_, tools_, button, row, col,
                                                 gridModel_.rowCount(), selection);
    if (outcome.selectionModeSet)
        grid_->setSelectionBehavior(outcome.wholeRows ? QAbstractItemView::SelectRows
                                                      : QAbstractItemView::SelectItems);
    if (outcome.refresh.testFlag(Refresh::Menus)) applyToolStates();
    if (outcome.contextMenu.isEmpty()) return button == MouseRight; // the selection stays
    if (outcome.selectCell)
        grid_->setCurrentIndex(
            gridModel_.index(outcome.selectCell->first, outcome.selectCell->second));
    applyToolStates();
    if (QMenu* menu = menus_[outcome.contextMenu]) menu->popup(global);
    return true;
}

void MainWindow::endRowSelection() {
    mouse_.RowSelectMode = false;
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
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
    // A table that lost rows (an undone insert, a cut) keeps the place nearest to the old one.
    const int last = gridModel_.rowCount() - 1;
    const QModelIndex top = gridModel_.index(std::min(position.TopRow, last), 0);
    if (top.isValid()) grid_->scrollTo(top, QAbstractItemView::PositionAtTop);
    const QModelIndex current = gridModel_.index(std::min(position.Row, last), position.Col);
    if (current.isValid()) grid_->setCurrentIndex(current);
}

void MainWindow::redrawCurrentCurve() {
    if (const int view = curveToRedraw(*session_))
        showCurve(view);
    else // no curve view on show: no chart of another test stays behind
        chart_->setCalls(ChartCanvas().displayList());
    forgetPointerReading();
}

bool MainWindow::saveFirst() {
    return runner_->run(QStringLiteral("miFSave")).changed();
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
        // The standard keys go to the bar's "编辑" menu alone: a key on two actions runs neither.
        if (band == u"mnuTable") {
            a->setShortcuts(standardKeysOf(key));
            if (key == QLatin1String(editingKeys().back())) menus[band]->addSeparator();
        }
    }
    // The standard bar in two parts: the file, settings and undo buttons, and the row, table and
    // curve buttons from "在本行之后插入一行" on, which go onto a second row where the window
    // is too narrow for one (arrangeToolBars).
    toolBars_[0] = addToolBar(QStringLiteral("barStandard"));
    toolBars_[1] = addToolBar(QStringLiteral("barStandard2"));
    QToolBar* bar = toolBars_[0];
    for (const ToolbarEntry& t : toolbarLayout()) {
        const QString key = QString::fromLatin1(t.key);
        if (key == u"miTinsertOne" && bar == toolBars_[0]) {
            if (!bar->actions().isEmpty() && bar->actions().back()->isSeparator())
                bar->removeAction(bar->actions().back());
            bar = toolBars_[1];
        }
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

// The menu states of the open test and of the registry; every action follows the state of its
// tool (the same key on two bands is two tools).
void MainWindow::applyToolStates() {
    setMenuStates(*session_, menuContext_, commands_, tools_);
    refreshRecentMenu();
    for (const auto& [id, a] : actions_) {
        const ToolState state = tools_.state(id.first, id.second);
        a->setVisible(state.visible);
        a->setEnabled(state.enabled);
        a->setCheckable(state.checked || a->isCheckable());
        a->setChecked(state.checked);
        if (!state.caption.isEmpty()) a->setText(state.caption);
        // A tip the menu states never set keeps the one the toolbar was built with.
        if (!state.tooltip.isNull()) a->setToolTip(state.tooltip);
    }
    arrangeToolBars();
}

void MainWindow::arrangeToolBars() {
    if (!toolBars_[0] || !toolBars_[1]) return;
    const bool fits =
        toolBars_[0]->sizeHint().width() + toolBars_[1]->sizeHint().width() <= width();
    if (fits == toolBarsInOneRow_) return;
    if (fits)
        removeToolBarBreak(toolBars_[1]);
    else
        insertToolBarBreak(toolBars_[1]);
    toolBarsInOneRow_ = fits;
    // The panes take the central area's new height now, not after the next table is shown in
    // the old one (a table that opens on its end would lose its last rows under the edge).
    if (layout()) layout()->activate();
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
    runner_->run(key);
}

void MainWindow::openFile(const QString& path) {
    runner_->run(*openFileCommand(*this, path));
}

void MainWindow::showViews(const CommandResult& result) {
    // A status text spoke of the table or chart on show (a refused value, a note of the chart);
    // once they change it would speak of something gone. Their own notes and the command's
    // message follow.
    if (result.refresh.testFlag(Refresh::Table) || result.refresh.testFlag(Refresh::Curve)) {
        statusBar()->clearMessage();
        refusedNote_->hide();
    }
    // The pointer's readout read values the test no longer holds (an undo, another file, an
    // edit, new axis steps); the next move reads them afresh. A drag writes its own.
    if ((result.change == Change::Test || result.change == Change::NewTest) && readout_ &&
        !chartContext_.Drag.active)
        readout_->clear();
    if (result.change == Change::NewTest) {
        endRowSelection();
        // The bars start again from the steps of the test now open, and the curves compared
        // with the test that left go with it.
        placeBarsForNewTest(*session_, chartContext_.Bars);
        showScaleBars();
        chartContext_.Hover = {}; // no point of the new test has been under the pointer
        closeComparison(session_->view, chartContext_, session_->isOpen());
    }
    if (result.refresh.testFlag(Refresh::Caption)) setWindowTitle(windowCaption(*session_));
    if (result.refresh.testFlag(Refresh::HeaderPanel)) showHeader(headerPanelOf(*session_));
    if (result.change == Change::NewTest) {
        tablePlaces_.forget();
        tableShown_ = 0;
    }
    if (result.refresh.testFlag(Refresh::Table)) {
        const GridPosition kept = gridPosition();
        const int leaving = tableShown_;
        if (result.convertedFirst) showTable(2);
        showTable(result.table != 0 ? result.table : session_->view.TableView);
        tableShown_ = session_->view.TableView;
        // Back on a table the engineer has been on: where he left it, as undo keeps the place.
        if (const auto back = tablePlaces_.switchTo(leaving, kept, tableShown_))
            setGridPosition(*back);
        else if (result.keepGridPosition)
            setGridPosition(kept);
    }
    if (result.refresh.testFlag(Refresh::Curve)) {
        if (result.curve != 0)
            showCurve(result.curve);
        else
            redrawCurrentCurve();
    }
    if (result.gridPosition) setGridPosition(*result.gridPosition);
}

void MainWindow::showRefusedValueNote(const QString& text) {
    QWidget* area = grid_->viewport();
    const QRect cell = grid_->visualRect(grid_->currentIndex());
    refusedNote_->setText(text);
    refusedNote_->setMaximumWidth(std::max(area->width() - 4, 80));
    refusedNote_->adjustSize();
    // Under the cell, or above it where the grid ends below; never past the grid's sides.
    QPoint at(cell.left(), cell.bottom() + 2);
    if (at.y() + refusedNote_->height() > area->height())
        at.setY(std::max(0, cell.top() - refusedNote_->height() - 2));
    at.setX(std::clamp(at.x(), 0, std::max(0, area->width() - refusedNote_->width())));
    refusedNote_->move(at);
    refusedNote_->show();
    refusedNote_->raise();
}

void MainWindow::showMessage(const CommandMessage& message) {
    switch (message.place) {
    case CommandMessage::Place::StatusBar:
        statusBar()->showMessage(message.text);
        break;
    case CommandMessage::Place::BoxLater:
        QTimer::singleShot(
            0, this, [this, message] { asker_->tell(message.title, message.text, message.icon); });
        break;
    case CommandMessage::Place::Box:
        asker_->tell(message.title, message.text, message.icon);
        break;
    }
}

void MainWindow::showTable(int view) {
    GridModel grid = gridModel_.grid();
    const CommandResult shown =
        view == 1   ? showRecordTable(*session_, tableContext_, grid, tools_)
        : view == 2 ? showLoadSettlementTable(*session_, tableContext_, grid, tools_)
                    : showSummaryTable(*session_, tableContext_, grid, tools_);
    if (!shown.message.isEmpty()) showMessage(shown.message);
    if (!shown.changed()) return;
    gridModel_.setGrid(std::move(grid));
    applyGridLayout(*grid_, gridModel_.grid());
}

void MainWindow::showCurve(int view) {
    ChartCanvas canvas;
    const CommandResult shown = vrt::showCurve(*session_, view, chartContext_, canvas);
    if (!shown.message.isEmpty()) showMessage(shown.message);
    if (shown.changed() && !chartNote_.isEmpty() && statusBar()->currentMessage() == chartNote_)
        statusBar()->clearMessage();
    chartNote_ =
        shown.message.place == CommandMessage::Place::StatusBar ? shown.message.text : QString();
    for (const char* band : {"mnuCurve", "barStandard"}) {
        tools_.setChecked(QString::fromLatin1(band), QStringLiteral("miCQS"),
                          session_->view.CurveView == QsCurve);
        tools_.setChecked(QString::fromLatin1(band), QStringLiteral("miClgQ"),
                          session_->view.CurveView == SlgqCurve);
        tools_.setChecked(QString::fromLatin1(band), QStringLiteral("miClgt"),
                          session_->view.CurveView == SlgtCurve);
        const bool ownViews = !familyOf(session_->test).curves.curveViewCharts.empty();
        tools_.setChecked(QString::fromLatin1(band), QStringLiteral("miCh0t"),
                          ownViews && session_->view.CurveView == 1);
        tools_.setChecked(QString::fromLatin1(band), QStringLiteral("miCh0y"),
                          ownViews && session_->view.CurveView == 2);
    }
    chart_->setCalls(canvas.displayList());
    forgetPointerReading();
}

void MainWindow::showHeader(const HeaderPanel& panel) {
    headerTexts_ = panel.captions;
    headerNameTip_ = panel.toolTip;
    fitHeaderLabels();
}

namespace {

// What a header label takes beyond its text: its frame, a margin, and the indent QLabel keeps
// inside a frame.
int labelChrome(const QLabel& label) {
    const QMargins m = label.contentsMargins();
    const int indent = label.indent() >= 0      ? label.indent()
                       : label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(u'x') / 2
                                                : 0;
    return m.left() + m.right() + 2 + indent;
}

} // namespace

void MainWindow::fitHeaderLabels() {
    // The row of the project name and date, and the row of the four numbers.
    for (const auto& [first, last] : {std::pair{0, 1}, std::pair{2, 5}}) {
        std::vector<int> defaults, needs;
        for (int i = first; i <= last; ++i) {
            const QLabel& label = *labels_[std::size_t(i)];
            defaults.push_back(labelBoxes_[std::size_t(i)].width());
            // The text's width up to the next whole pixel: a box of its rounded width elides it.
            const qreal text =
                QFontMetricsF(label.font()).horizontalAdvance(headerTexts_[std::size_t(i)]);
            needs.push_back(int(std::ceil(text)) + 1 + labelChrome(label));
        }
        const std::vector<int> widths = shareByNeed(defaults, needs);
        int left = labelBoxes_[std::size_t(first)].left();
        for (int i = first; i <= last; ++i) {
            const QRect& box = labelBoxes_[std::size_t(i)];
            if (i > first) {
                const QRect& before = labelBoxes_[std::size_t(i - 1)];
                left += widths[std::size_t(i - 1 - first)] + box.left() - before.left() -
                        before.width();
            }
            labels_[std::size_t(i)]->setGeometry(left, box.top(), widths[std::size_t(i - first)],
                                                 box.height());
        }
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QLabel* label = labels_[i];
        const QString& text = headerTexts_[i];
        const int room = label->width() - labelChrome(*label);
        const QString shown =
            room > 0 ? label->fontMetrics().elidedText(text, Qt::ElideRight, room) : text;
        label->setText(shown);
        label->setToolTip(shown != text ? text : i == 0 ? headerNameTip_ : QString());
    }
}

void MainWindow::layOutPanes() {
    const double dpi = logicalDpiX();
    const auto px = [dpi](int twips) { return twipsToPx(twips, dpi); };
    const auto tw = [dpi](int pixels) { return static_cast<int>(pixels * 1440.0 / dpi); };
    QWidget* area = centralWidget();
    const MainLayout m = layOutMainWindow(tw(area->width()), tw(area->height()), 0);
    const auto place = [&](QWidget* w, const Box& b) {
        w->setGeometry(px(b.left), px(b.top), px(b.width), px(b.height));
    };
    place(grid_, m.grid);
    place(splitter_, m.splitter);
    place(headerPanel_, m.headerPanel);
    place(chart_, m.chart);
    placeScaleBars();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const Box& b = m.labels[i];
        labelBoxes_[i] = QRect(px(b.left), px(b.top), px(b.width), px(b.height));
    }
    fitHeaderLabels();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    arrangeToolBars();
    layOutPanes();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The value typed into a cell is part of the test the questions ask about; a refused one
    // keeps the window open with it. A test is left only after a save that succeeded, or by choice.
    if (!grid_->finishEditing())
        event->ignore();
    else if (saveBeforeLeaving(*session_, *asker_, [this] { return saveFirst(); }))
        event->accept();
    else
        event->ignore();
}

} // namespace vrt
