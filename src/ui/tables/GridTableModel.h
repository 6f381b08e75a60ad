// Shows a GridModel in a QTableView: cell texts, colours, bold and alignment through a Qt item
// model, merged areas, widths and heights (twips at the screen's logical dpi), grid lines.
#pragma once

#include "core/platform/GridModel.h"

#include <QAbstractTableModel>

class QTableView;

namespace vrt {

class GridTableModel : public QAbstractTableModel {
public:
    explicit GridTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Takes a new grid; views attached to this model show it at once.
    void setGrid(GridModel grid);
    // Takes a grid of the same size in place of the shown one without resetting the views, so
    // an open editor, the selection and the scroll position stay; any other grid is a new one.
    void update(GridModel grid);
    const GridModel& grid() const { return grid_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    GridModel grid_;
};

// Sizes the view's columns and rows as the grid says (twips at the view's logical dpi) and gives
// it the grid's line colour.
void applyGridSizes(QTableView& view, const GridModel& grid);

// Lays the view out as the grid says: merged areas (and the fixed parts of a GridView), column
// widths and row heights converted from twips at the view's logical dpi, grid-line colour, the
// current cell and the top row.
void applyGridLayout(QTableView& view, const GridModel& grid);

// Twips (1/1440 inch) to pixels at the given logical dots per inch.
int twipsToPixels(int twips, double dpi);

} // namespace vrt
