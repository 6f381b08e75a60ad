// The Qt item model and view layout of a GridModel.
#include "ui/tables/GridTableModel.h"

#include "ui/tables/GridView.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vrt {

namespace {

QColor toQColor(Colour c) {
    return QColor(c.r, c.g, c.b);
}

Qt::Alignment toQt(Align a) {
    switch (a) {
    case Align::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Centre:
        return Qt::AlignCenter;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// Rounds to the nearest pixel: at 96 dpi 1440 twips give 96 and 100 twips give 7 (6.67 rounded).
int twipsToPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

void GridTableModel::setGrid(GridModel grid) {
    // The grid is swapped between the two reset calls, so attached views drop their old indexes
    // before the row and column counts can change.
    beginResetModel();
    grid_ = std::move(grid);
    endResetModel();
}

void GridTableModel::update(GridModel grid) {
    // The sizes are compared before the move, while both grids are still whole. A differing row or
    // column count needs the full reset, as dataChanged cannot announce it.
    if (grid.rows() != grid_.rows() || grid.cols() != grid_.cols()) {
        setGrid(std::move(grid));
        return;
    }
    grid_ = std::move(grid);
    // An empty grid has no corner cells to name. No roles are listed, so views reread texts,
    // colours, fonts and alignment alike.
    if (grid_.rows() > 0 && grid_.cols() > 0)
        emit dataChanged(index(0, 0), index(grid_.rows() - 1, grid_.cols() - 1));
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : grid_.rows();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.cols();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int r = index.row(), c = index.column();
    const GridCell& cell = grid_.cell(r, c);
    const bool fixed = r < grid_.fixedRows() || c < grid_.fixedCols();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell.text.toString();
    case Qt::BackgroundRole:
        // A cell's own colour wins over the button shade of the headings; with neither, the empty
        // value leaves the view's default.
        if (cell.background) return QBrush(toQColor(*cell.background));
        if (fixed) return QBrush(QPalette().color(QPalette::Button));
        return {};
    case Qt::ForegroundRole:
        if (cell.foreground) return QBrush(toQColor(*cell.foreground));
        return {};
    case Qt::FontRole:
        if (cell.bold) {
            // Only bold is set here, so the standard delegate fills in family and size from the
            // view's font.
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(toQt(cell.align.value_or(grid_.colAlign(c))));
    default:
        return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !grid_.enabled()) return Qt::NoItemFlags;
    // Headings are not picked up by a selection: they show as headings, never highlighted.
    const bool fixed = index.row() < grid_.fixedRows() || index.column() < grid_.fixedCols();
    // Fixed cells return before the editable flag is added, so they stay closed to editing even in
    // an editable grid.
    if (fixed) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_.editable()) f |= Qt::ItemIsEditable;
    return f;
}

namespace {

// The width a heading needs: its longest line in the view's font (bold where the cell is), and
// room for the cell's margins and grid line.
int headingWidth(const QTableView& view, const GridCell& cell) {
    QFont font = view.font();
    font.setBold(cell.bold);
    const QFontMetrics metrics(font);
    int widest = 0;
    // horizontalAdvance measures a text as a single line, so each line of the heading is measured
    // by itself.
    for (const QString& line : cell.text.toString().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // An empty heading asks for nothing, not even the margin, and so never widens its column.
    return widest == 0 ? 0 : widest + 10;
}

// Columns are widened where a heading of the fixed rows would be cut at the font the view
// shows ("平均(mm)" in a column sized for another font); a heading over several columns widens
// them evenly. Sized columns only: a column of width 0 stays hidden.
void fitColumnsToHeadings(QTableView& view, const GridModel& grid) {
    // The list is held for the whole function because spanAt returns pointers into it.
    const std::vector<GridSpan> spans = grid.spans();
    const auto spanAt = [&](int r, int c) -> const GridSpan* {
        for (const GridSpan& s : spans)
            if (r >= s.row && r < s.row + s.rowSpan && c >= s.col && c < s.col + s.colSpan)
                return &s;
        return nullptr;
    };
    for (int r = 0; r < grid.fixedRows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            const GridSpan* span = spanAt(r, c);
            // A merged heading is measured once, at its top-left cell; the other cells it covers
            // are skipped.
            if (span && (span->row != r || span->col != c)) continue;
            const int first = c, count = span ? span->colSpan : 1;
            int sized = 0, width = 0;
            for (int k = first; k < first + count && k < grid.cols(); ++k) {
                if (grid.colWidth(k) <= 0) continue;
                ++sized;
                // The view's present width is read, so widening done for an earlier heading row
                // already counts.
                width += view.columnWidth(k);
            }
            const int needed = headingWidth(view, grid.cell(r, c));
            // With no sized column there is nothing to widen, and the division below would be by
            // zero.
            if (sized == 0 || needed <= width) continue;
            // Rounded up so that the shares cover the shortfall: 100 needed, 75 present and 3
            // columns give (25 + 2) / 3 = 9 each, 102 in all.
            const int more = (needed - width + sized - 1) / sized;
            for (int k = first; k < first + count && k < grid.cols(); ++k)
                if (grid.colWidth(k) > 0) view.setColumnWidth(k, view.columnWidth(k) + more);
        }
    }
}

} // namespace

void applyGridSizes(QTableView& view, const GridModel& grid) {
    const double dpi = view.logicalDpiX();
    for (int c = 0; c < grid.cols(); ++c)
        if (grid.colWidth(c) > 0) view.setColumnWidth(c, twipsToPixels(grid.colWidth(c), dpi));
    // Needs the widths set just above. As those are set from twips again on every call, repeated
    // layouts do not widen the columns further and further.
    fitColumnsToHeadings(view, grid);
    const double dpiY = view.logicalDpiY();
    // The default goes first because setting it also resizes the visible rows already there, which
    // would undo the single heights set below.
    if (grid.defaultRowHeight() > 0)
        view.verticalHeader()->setDefaultSectionSize(twipsToPixels(grid.defaultRowHeight(), dpiY));
    for (int r = 0; r < grid.rows(); ++r)
        if (grid.rowHeight(r) > 0) view.setRowHeight(r, twipsToPixels(grid.rowHeight(r), dpiY));
    // A grid without a line colour clears the style sheet, or the colour of the grid shown before
    // would stay.
    if (const auto colour = grid.gridLineColour())
        view.setStyleSheet(
            QStringLiteral("QTableView { gridline-color: %1; }").arg(toQColor(*colour).name()));
    else
        view.setStyleSheet({});
}

void applyGridLayout(QTableView& view, const GridModel& grid) {
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    // Comes before layOutFixedParts, which copies this view's default row height to the fixed
    // parts.
    applyGridSizes(view, grid);
    // These triggers only let the view try; the cell must also carry the editable flag from the
    // model.
    view.setEditTriggers(grid.editable() ? QAbstractItemView::DoubleClicked |
                                               QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
    view.setEnabled(grid.enabled());
    // A GridView cuts merged areas at the border of its fixed parts and shows its header frames
    // again where they are needed. A plain table takes the spans whole, after the old ones are
    // cleared.
    if (auto* frozen = dynamic_cast<GridView*>(&view)) {
        frozen->layOutFixedParts(grid);
    } else {
        view.clearSpans();
        for (const GridSpan& s : grid.spans()) view.setSpan(s.row, s.col, s.rowSpan, s.colSpan);
    }
    if (auto* model = view.model()) {
        // The current cell is moved out of the headings: row 0 with one fixed row becomes row 1.
        // If all rows or columns are fixed, the index falls outside the grid and the current cell
        // is left alone.
        const QModelIndex current = model->index(std::max(grid.currentRow(), grid.fixedRows()),
                                                 std::max(grid.currentCol(), grid.fixedCols()));
        // Set before the scrolling below, since making a cell current can itself scroll the view
        // to it.
        if (current.isValid()) view.setCurrentIndex(current);
        // The builders leave the current cell where their colouring ended, often the last
        // column; a table still opens on its first columns, as it opens on its top row.
        view.horizontalScrollBar()->setValue(0);
        const QModelIndex top = model->index(grid.topRow(), 0);
        if (top.isValid()) view.scrollTo(top, QAbstractItemView::PositionAtTop);
    }
}

} // namespace vrt
