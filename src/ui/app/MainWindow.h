// The main window: menus and toolbar from the command table, the grid on the left, the header
// panel and the chart on the right. It runs its commands through the command runner and shows
// what their results name; the commands themselves live in the registry.
#pragma once

#include "core/app/CommandRegistry.h"
#include "core/app/CommandRunner.h"
#include "core/app/MenuStates.h"
#include "core/app/UserStore.h"
#include "core/charts/ChartContext.h"
#include "core/files/HeaderPanel.h"
#include "core/files/RecentFiles.h"
#include "core/platform/ToolStates.h"
#include "core/tables/GridMouse.h"
#include "core/tables/TableContext.h"
#include "core/tables/TablePlaces.h"
#include "core/tables/UndoHistory.h"
#include "ui/app/MessageAsker.h"
#include "ui/tables/GridTableModel.h"
#include "ui/tables/GridView.h"

#include <QMainWindow>
#include <QSettings>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QScrollBar;
class QTableView;
class QToolBar;

namespace vrt {

struct Session;

class ChartView;
class StandardSelectionDialog;
class DisplacementCorrectionDialog;
class NewTestDialog;
class ConversionDialog;

class MainWindow : public QMainWindow, private CommandNotifier {
public:
    explicit MainWindow(std::unique_ptr<Session> session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens a data file as the recent files and the command line do.
    void openFile(const QString& path);
    // Runs the command of a menu or toolbar key ("miFOpen", "miCQS", ...).
    void runCommand(const QString& key);

    Session& session() { return *session_; }
    const ToolStates& tools() const { return tools_; }
    QAction* action(const QString& band, const QString& key) const;
    // Whether the window carries out the command of a key (it is shown disabled otherwise).
    bool carriesOut(const QString& key) const { return commands_.contains(key); }
    QTableView* grid() const { return grid_; }
    // What to tell once the window is up about the store of recent files; empty when all is well.
    const QString& storeNotice() const { return storeFile_.notice; }
    const GridMouseState& mouseState() const { return mouse_; }
    ChartView* chart() const { return chart_; }
    // The status bar's readout of the chart pointer.
    QLabel* pointerReadout() const { return readout_; }
    // The note under the cell whose typed value was refused; hidden when none is.
    QLabel* refusedValueNote() const { return refusedNote_; }
    QScrollBar* displacementBar() const { return displacementBar_; }
    QScrollBar* loadBar() const { return loadBar_; }
    float chartZoom() const { return menuContext_.ChartZoom; }
    const ChartContext& chartContext() const { return chartContext_; }
    QLabel* headerLabel(int index) const { return labels_.at(static_cast<std::size_t>(index)); }
    // Replaces the asker (tests answer questions with a script). The window keeps asking it until
    // another one is set, so it must outlive the window or its replacement.
    void setAsker(Asker& asker);
    // Tests act on the standard dialog once it is shown, and close it.
    void setStandardDialogHook(std::function<void(StandardSelectionDialog&)> hook) {
        standardDialogHook_ = std::move(hook);
    }
    // Tests act on the new-test dialog once it is shown, and close it.
    void setNewTestDialogHook(std::function<void(NewTestDialog&)> hook) {
        newTestDialogHook_ = std::move(hook);
    }
    // Tests act on the conversion dialog once it is shown, and close it.
    void setConversionDialogHook(std::function<void(ConversionDialog&)> hook) {
        conversionDialogHook_ = std::move(hook);
    }
    // Tests act on the displacement correction dialog once it is shown, and close it.
    void setCorrectionDialogHook(std::function<void(DisplacementCorrectionDialog&)> hook) {
        correctionDialogHook_ = std::move(hook);
    }

    // Tests act on a dialog of the curve menu once it is shown, and close it.
    void setCurveDialogHook(std::function<void(QDialog&)> hook) {
        curveDialogHook_ = std::move(hook);
    }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The keyboard's way to the popup of the current cell: the menu key or Shift+F10.
    static bool popupKey(QEvent* event);
    // A press of `button` on grid cell (row, col), as the mouse or the keyboard gives it: the
    // selection mode and the popup at `global`. True when the press was taken.
    bool openGridMenu(int button, int row, int col, const QPoint& global);

private:
    friend class MainCommand; // the base of the window's commands (MainCommands.cpp)

    // What the runner tells the window.
    void showViews(const CommandResult& result) override;
    void showMenus() override { applyToolStates(); }
    void showMessage(const CommandMessage& message) override;
    GridPosition gridPosition() const override;
    bool endOpenEdit() override { return grid_->finishEditing(); }

    void buildMenus();
    void applyToolStates();
    void refreshRecentMenu();
    void showTable(int view);
    void showCurve(int view);
    void showHeader(const HeaderPanel& panel);
    // The labels of each header row share its width by what their texts need (shareByNeed);
    // each shows as much of its text as it holds, elided with "…", and then the whole text in
    // its tooltip.
    void fitHeaderLabels();
    // The two parts of the standard bar stand in one row where the window is wide enough for
    // both, else in two.
    void arrangeToolBars();
    void layOutPanes();
    void setUpEditing();
    // Shows why a typed value was refused under its cell, until the next key or the editor ends.
    void showRefusedValueNote(const QString& text);
    // Save, as the questions before leaving a modified test call it; true when it was saved.
    bool saveFirst();
    void setGridPosition(const GridPosition& position);
    void redrawCurrentCurve();
    // Back to selecting single cells, as after opening a test or cutting rows.
    void endRowSelection();
    // The chart pointer (MainWindowChart.cpp): readout and hover, dragging a point, the popup.
    void setUpChartPointer();
    void chartMoved(QPointF at);
    void chartPressed(Qt::MouseButton button, QPointF at, QPoint global);
    void chartReleased();
    // The chart was drawn anew (another chart, new values, another zoom): what the last move read
    // under the pointer, the readout and the hovered point, belonged to the drawing before.
    void forgetPointerReading();
    // The zoom commands and the two scale bars on the chart.
    void registerChartCommands();
    void placeScaleBars();
    void scaleBarMoved(bool loadBar, int position);
    void showScaleBars();
    // The dialogs of the curve menu (MainWindowCurves.cpp).
    void registerCurveCommands();
    void showCurveDialog(QDialog& dialog);

    std::unique_ptr<Session> session_;
    ToolStates tools_;
    std::map<std::pair<QString, QString>, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    MessageAsker messageAsker_;
    Asker* asker_;
    UserStoreFile storeFile_;
    QSettings store_;
    RecentFiles recent_;
    MenuContext menuContext_;
    TableContext tableContext_;
    ChartContext chartContext_;
    // The status-bar note of the last curve that could not be drawn: it goes when a curve is
    // drawn again, so the bar never speaks of a test the window no longer shows.
    QString chartNote_;
    GridTableModel gridModel_;
    TablePlaces tablePlaces_;
    int tableShown_ = 0; // the table on show (TableView), 0 before the first
    GridView* grid_ = nullptr;
    QWidget* splitter_ = nullptr;
    QWidget* headerPanel_ = nullptr;
    std::array<QLabel*, 6> labels_{};
    std::array<QRect, 6> labelBoxes_{}; // where the layout puts the labels, before the sharing
    std::array<QToolBar*, 2> toolBars_{};
    bool toolBarsInOneRow_ = true;
    std::array<QString, 6> headerTexts_;
    QString headerNameTip_; // the project name's tooltip, kept when its label is not elided
    ChartView* chart_ = nullptr;
    QLabel* readout_ = nullptr;
    QLabel* refusedNote_ = nullptr;
    QScrollBar* displacementBar_ = nullptr; // displacement step, near the chart's left edge
    QScrollBar* loadBar_ = nullptr;         // load step, at seven eighths of its width
    UndoRing undo_;
    GridMouseState mouse_;
    std::function<void(StandardSelectionDialog&)> standardDialogHook_;
    std::function<void(DisplacementCorrectionDialog&)> correctionDialogHook_;
    std::function<void(NewTestDialog&)> newTestDialogHook_;
    std::function<void(ConversionDialog&)> conversionDialogHook_;
    std::function<void(QDialog&)> curveDialogHook_;
    CommandRegistry commands_;
    std::unique_ptr<CommandRunner> runner_;
};

} // namespace vrt
