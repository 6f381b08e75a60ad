// The main window: menus and toolbar from the command table, the grid on the left, the header
// panel and the chart on the right, and the commands that this version carries out.
#pragma once

#include "app/MenuInfo.h"
#include "app/MessageAsker.h"
#include "charts/ChartContext.h"
#include "files/OpenFile.h"
#include "files/RecentFiles.h"
#include "model/Session.h"
#include "platform/ToolStates.h"
#include "tables/GridMouse.h"
#include "tables/GridTableModel.h"
#include "tables/TableContext.h"
#include "tables/UndoHistory.h"

#include <QMainWindow>
#include <QSettings>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTableView;

namespace vrt {

class ChartView;
class frmgfxz;

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(std::unique_ptr<Session> session, QWidget* parent = nullptr);

    // Opens a data file as the recent files and the command line do.
    void openFile(const QString& path);
    // Runs the command of a menu or toolbar key ("miFOpen", "miCQS", ...).
    void runCommand(const QString& key);

    Session& session() { return *session_; }
    const ToolStates& tools() const { return tools_; }
    QAction* action(const QString& band, const QString& key) const;
    QTableView* grid() const { return grid_; }
    const GridMouseState& mouseState() const { return mouse_; }
    ChartView* chart() const { return chart_; }
    QLabel* headerLabel(int index) const { return labels_.at(static_cast<std::size_t>(index)); }
    // Replaces the asker (tests answer questions with a script).
    void setAsker(Asker* asker) { asker_ = asker; }
    // Tests act on the standard dialog once it is shown, and close it.
    void setStandardDialogHook(std::function<void(frmgfxz&)> hook) {
        standardDialogHook_ = std::move(hook);
    }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void applyToolStates();
    void refreshRecentMenu();
    void showTable(int view);
    void showCurve(int view);
    void showHeader(const HeaderPanel& panel);
    void layOutPanes();
    void afterOpen(const OpenReport& report);
    void clipboardCommand(const QString& key);
    void setUpEditing();
    // The engineer finished editing a cell with an accepted text.
    void gridEdited(int row, int col, const QString& text);
    void undoCommand(const QString& key);
    void restoreRawReadings();
    void chooseStandard();
    void appendDataFile();
    void importWorkbook();
    // Save or Save As; true when the file was written.
    bool saveCommand(bool saveAs);
    // What the questions before discarding a modified test call on Yes.
    std::function<bool(Session&)> saveFirst();
    GridPosition gridPosition() const;
    void setGridPosition(const GridPosition& position);
    // A completed change of the test: one undo step.
    void pushUndoStep();
    void redrawCurrentCurve();
    // Back to selecting single cells, as after opening a test or cutting rows.
    void endRowSelection();

    std::unique_ptr<Session> session_;
    ToolStates tools_;
    std::map<std::pair<QString, QString>, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    MessageAsker messageAsker_;
    Asker* asker_;
    QSettings store_;
    RecentFiles recent_;
    MenuContext menuContext_;
    TableContext tableContext_;
    ChartContext chartContext_;
    GridTableModel gridModel_;
    QTableView* grid_ = nullptr;
    QWidget* splitter_ = nullptr;
    QWidget* headerPanel_ = nullptr;
    std::array<QLabel*, 6> labels_{};
    ChartView* chart_ = nullptr;
    UndoRing undo_;
    GridMouseState mouse_;
    std::function<void(frmgfxz&)> standardDialogHook_;
};

} // namespace vrt
