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
#include "tables/ClipboardRows.h"
#include "tables/TableViews.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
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
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Rows of the record table are cut, copied and pasted from the edit menu; the other
        // tables offer the row and level menu.
        QMenu* menu = menus_[session_->TableView == 1 ? QStringLiteral("mnuEdit")
                                                      : QStringLiteral("mnuTable")];
        if (menu) menu->popup(grid_->viewport()->mapToGlobal(at));
    });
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
    applyToolStates();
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
        OpenContext context{*session_, *asker_, &recent_, nullptr};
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
    if (session_->TableView != 1) return;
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
    if (outcome.clipboardText) QGuiApplication::clipboard()->setText(*outcome.clipboardText);
    if (outcome.message) asker_->tell(QStringLiteral("提示"), *outcome.message, Icon::Exclamation);
    if (!outcome.changed) return;
    // The test changed: its tables and curve are shown afresh from it.
    showTable(1);
    showCurve(session_->CurveView);
}

void MainWindow::openFile(const QString& path) {
    OpenContext context{*session_, *asker_, &recent_, nullptr};
    afterOpen(FileOpenByName(context, path));
    applyToolStates();
}

void MainWindow::afterOpen(const OpenReport& report) {
    if (report.outcome != OpenOutcome::Opened) return;
    setWindowTitle(report.caption);
    showHeader(report.panel);
    showTable(session_->TableView == 1 ? 1 : 2);
    showCurve(QsCurve);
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
                          session_->CurveView == QsCurve);
        tools_.setChecked(QString::fromLatin1(band), QStringLiteral("miClgQ"),
                          session_->CurveView == SlgqCurve);
        tools_.setChecked(QString::fromLatin1(band), QStringLiteral("miClgt"),
                          session_->CurveView == SlgtCurve);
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
    if (!session_->DataModified) {
        event->accept();
        return;
    }
    const Answer answer =
        asker_->ask(QStringLiteral("提示"), QStringLiteral("文件没有保存！保存否？"),
                    Buttons::YesNoCancel, Answer::Yes, Icon::Exclamation);
    if (answer == Answer::No) {
        event->accept();
        return;
    }
    if (answer == Answer::Yes)
        asker_->tell(QStringLiteral("提示"), QStringLiteral("此版本暂不能保存文件，程序不退出。"),
                     Icon::Exclamation);
    event->ignore(); // a test is left only after a save that succeeded, or by choice
}

} // namespace vrt
