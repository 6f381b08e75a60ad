// The main grid's view: the data cells scroll in the view itself, while the grid's fixed rows
// (headings) and fixed columns (row numbers) stay in place above and beside them, merged cells
// and colours included.
#pragma once

#include "core/platform/GridModel.h"

#include <QTableView>

#include <utility>

namespace vrt {

class GridView : public QTableView {
public:
    explicit GridView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    // A fixed cell is always in sight: only the data scroll, in the direction that brings the
    // cell's data row or column into view.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // Lays out the fixed parts as the grid says (applyGridLayout calls it): which rows and
    // columns are fixed, their spans, sizes and look.
    void layOutFixedParts(const GridModel& grid);

    // The grid row and column at a point of the view's viewport; a point above or left of it
    // (negative) lies in the fixed rows or columns. -1 outside the grid.
    int gridRowAt(int y) const;
    int gridColumnAt(int x) const;
    // The widget that draws a cell and the cell's rectangle in it (the data viewport, or the
    // viewport of the fixed part that shows it); an empty rectangle for a cell out of sight.
    std::pair<QWidget*, QRect> cellArea(int row, int col) const;

    // Ends the cell editor open in the grid as leaving its cell does, before anything else
    // happens (a command, a press elsewhere): the typed text checked, then taken and the editor
    // closed, or refused with its message and left in the editor. True when no editor is open.
    bool finishEditing();
    bool isEditing() const { return state() == EditingState; }

    int fixedRowCount() const { return fixedRows_; }
    int fixedColCount() const { return fixedCols_; }

protected:
    void updateGeometries() override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* partOf(const QObject* viewport) const;
    QTableView* partOf(int row, int col) const;
    // Hands a press on a fixed part to the grid's own viewport, in its coordinates, so whoever
    // watches the grid's presses sees it; true when a watcher took it.
    bool forwardPress(QTableView* part, const QMouseEvent& press);
    // A press, drag or release on the number column, carried out by the data view.
    void selectFromNumbers(const QMouseEvent& mouse);
    void placeParts();

    QTableView* headings_; // the fixed rows over the data columns
    QTableView* numbers_;  // the fixed columns beside the data rows
    QTableView* corner_;   // where fixed rows and fixed columns meet
    int fixedRows_ = 0, fixedCols_ = 0;
    int hiddenRows_ = 0, hiddenCols_ = 0; // the leading rows and columns hidden at the last layout
    bool forwarding_ = false, forwardReached_ = false;
    bool pressTaken_ = false; // the last press on a fixed part went to a watcher
};

} // namespace vrt
