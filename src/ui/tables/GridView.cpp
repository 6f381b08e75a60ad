// The main grid's view with its fixed rows and columns kept in place. The fixed parts are three
// read-only views over the same model and selection, laid over the view's own header frames, so
// Qt sizes the data area and its scroll bars around them; the data view hides the fixed rows
// and columns and the parts follow its scrolling.
#include "ui/tables/GridView.h"

#include "ui/tables/GridEditDelegate.h"
#include "ui/tables/GridTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <array>

namespace vrt {

namespace {

QTableView* makePart(QWidget* parent, QObject* watcher) {
    auto* part = new QTableView(parent);
    part->setFrameShape(QFrame::NoFrame);
    part->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    part->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    part->horizontalHeader()->hide();
    part->verticalHeader()->hide();
    // The keyboard stays with the data view; the parts never scroll by themselves.
    part->setFocusPolicy(Qt::NoFocus);
    part->setEditTriggers(QAbstractItemView::NoEditTriggers);
    part->setAutoScroll(false);
    part->setTabKeyNavigation(false);
    part->viewport()->installEventFilter(watcher);
    return part;
}

// Keeps `part`'s scroll bar at the data view's value, also when its range changes later.
void follow(QScrollBar* data, QScrollBar* part) {
    QObject::connect(data, &QScrollBar::valueChanged, part, &QScrollBar::setValue);
    QObject::connect(part, &QScrollBar::rangeChanged, part,
                     [data, part] { part->setValue(data->value()); });
}

bool isMouseButtonEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

} // namespace

GridView::GridView(QWidget* parent) : QTableView(parent) {
    // The header frames are kept as the places of the fixed parts; they draw nothing of their own.
    headings_ = makePart(horizontalHeader(), this);
    numbers_ = makePart(verticalHeader(), this);
    corner_ = makePart(this, this);
    corner_->hide();
    follow(horizontalScrollBar(), headings_->horizontalScrollBar());
    follow(verticalScrollBar(), numbers_->verticalScrollBar());
    horizontalHeader()->hide();
    verticalHeader()->hide();
}

void GridView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    for (QTableView* part : {headings_, numbers_, corner_}) {
        part->setModel(model);
        part->setSelectionModel(selectionModel());
    }
}

void GridView::setSelectionModel(QItemSelectionModel* selectionModel) {
    QTableView::setSelectionModel(selectionModel);
    // During setModel the parts still show the old model; setModel hands them the selection.
    if (!selectionModel) return;
    for (QTableView* part : {headings_, numbers_, corner_})
        if (part->model() == selectionModel->model()) part->setSelectionModel(selectionModel);
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || !model()) return;
    int row = index.row(), col = index.column();
    if (row < fixedRows_) row = hint == EnsureVisible ? rowAt(0) : fixedRows_;
    if (col < fixedCols_) col = columnAt(0); // keep the data columns where they are
    if (row < 0 || col < 0) return;
    QTableView::scrollTo(model()->index(row, col), hint);
}

void GridView::layOutFixedParts(const GridModel& grid) {
    fixedRows_ = std::clamp(grid.fixedRows(), 0, grid.rows());
    fixedCols_ = std::clamp(grid.fixedCols(), 0, grid.cols());

    struct Part {
        QTableView* view;
        int firstRow, endRow, firstCol, endCol;
    };
    const std::array<Part, 4> parts{{
        {this, fixedRows_, grid.rows(), fixedCols_, grid.cols()},
        {headings_, 0, fixedRows_, fixedCols_, grid.cols()},
        {numbers_, fixedRows_, grid.rows(), 0, fixedCols_},
        {corner_, 0, fixedRows_, 0, fixedCols_},
    }};
    // A merged area is drawn by each part it reaches; its cells hold equal texts.
    const std::vector<GridSpan> spans = grid.spans();
    for (const Part& p : parts) {
        if (p.view != this) {
            applyGridSizes(*p.view, grid);
            p.view->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        }
        p.view->clearSpans();
        for (const GridSpan& s : spans) {
            const int top = std::max(s.row, p.firstRow);
            const int bottom = std::min(s.row + s.rowSpan, p.endRow);
            const int left = std::max(s.col, p.firstCol);
            const int right = std::min(s.col + s.colSpan, p.endCol);
            if (bottom > top && right > left && (bottom - top) * (right - left) > 1)
                p.view->setSpan(top, left, bottom - top, right - left);
        }
    }

    for (int r = 0; r < std::max(fixedRows_, hiddenRows_); ++r) {
        setRowHidden(r, r < fixedRows_);
        numbers_->setRowHidden(r, r < fixedRows_);
    }
    for (int c = 0; c < std::max(fixedCols_, hiddenCols_); ++c) {
        setColumnHidden(c, c < fixedCols_);
        headings_->setColumnHidden(c, c < fixedCols_);
    }
    hiddenRows_ = fixedRows_;
    hiddenCols_ = fixedCols_;

    int headingHeight = 0, numberWidth = 0;
    for (int r = 0; r < fixedRows_; ++r) headingHeight += headings_->rowHeight(r);
    for (int c = 0; c < fixedCols_; ++c) numberWidth += numbers_->columnWidth(c);
    horizontalHeader()->setFixedHeight(headingHeight);
    verticalHeader()->setFixedWidth(numberWidth);
    horizontalHeader()->setVisible(headingHeight > 0);
    verticalHeader()->setVisible(numberWidth > 0);
    corner_->setVisible(headingHeight > 0 && numberWidth > 0);
    updateGeometries();
}

void GridView::updateGeometries() {
    QTableView::updateGeometries();
    placeParts();
}

void GridView::placeParts() {
    const QHeaderView* top = horizontalHeader();
    const QHeaderView* side = verticalHeader();
    headings_->setGeometry(0, 0, top->width(), top->height());
    numbers_->setGeometry(0, 0, side->width(), side->height());
    const QRect data = viewport()->geometry();
    corner_->setGeometry(data.left() - side->width(), data.top() - top->height(), side->width(),
                         top->height());
    corner_->raise();
}

bool GridView::finishEditing() {
    auto* editing = dynamic_cast<GridEditDelegate*>(itemDelegate());
    return !editing || editing->finishEditing();
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // A key the editor leaves to the view (an arrow up or down, a page key) moves the current
    // cell away from the edited one: the editor ends first, and a refused text keeps the cell.
    // A modifier's own press (Ctrl before its letter, Shift before ":") moves nothing: it ended
    // the editor, storing what was typed.
    const bool modifierAlone = event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift ||
                               event->key() == Qt::Key_Alt || event->key() == Qt::Key_Meta ||
                               event->key() == Qt::Key_AltGr || event->key() == Qt::Key_CapsLock;
    if (state() == EditingState && !modifierAlone && !finishEditing()) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

int GridView::gridRowAt(int y) const {
    if (y >= 0) return rowAt(y);
    if (fixedRows_ == 0) return -1;
    return headings_->rowAt(y + horizontalHeader()->height());
}

int GridView::gridColumnAt(int x) const {
    if (x >= 0) return columnAt(x);
    if (fixedCols_ == 0) return -1;
    return numbers_->columnAt(x + verticalHeader()->width());
}

QTableView* GridView::partOf(const QObject* viewport) const {
    for (QTableView* part : {headings_, numbers_, corner_})
        if (part->viewport() == viewport) return part;
    return nullptr;
}

QTableView* GridView::partOf(int row, int col) const {
    const bool fixedRow = row < fixedRows_, fixedCol = col < fixedCols_;
    if (fixedRow && fixedCol) return corner_;
    if (fixedRow) return headings_;
    if (fixedCol) return numbers_;
    return const_cast<GridView*>(this);
}

std::pair<QWidget*, QRect> GridView::cellArea(int row, int col) const {
    QTableView* part = partOf(row, col);
    if (!model()) return {part->viewport(), {}};
    return {part->viewport(), part->visualRect(model()->index(row, col))};
}

bool GridView::forwardPress(QTableView* part, const QMouseEvent& press) {
    const QPoint at = part->viewport()->mapTo(this, press.position().toPoint()) -
                      viewport()->geometry().topLeft();
    QMouseEvent copy(QEvent::MouseButtonPress, QPointF(at), press.globalPosition(), press.button(),
                     press.buttons(), press.modifiers());
    forwarding_ = true;
    forwardReached_ = false;
    QApplication::sendEvent(viewport(), &copy);
    forwarding_ = false;
    return !forwardReached_;
}

bool GridView::viewportEvent(QEvent* event) {
    // A press forwarded from a fixed part that no watcher took: the part handles it itself.
    if (forwarding_ && event->type() == QEvent::MouseButtonPress) {
        forwardReached_ = true;
        return true;
    }
    return QTableView::viewportEvent(event);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    QTableView* part = partOf(watched);
    if (!part) return QTableView::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Wheel) {
        // The fixed parts do not scroll: the wheel over them scrolls the data.
        QApplication::sendEvent(viewport(), event);
        return true;
    }
    if (!isMouseButtonEvent(type)) return QTableView::eventFilter(watched, event);
    const auto& mouse = *static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) pressTaken_ = forwardPress(part, mouse);
    // Headings are never picked up; a press a watcher took ends there.
    if (part != numbers_ || pressTaken_ || (type == QEvent::MouseMove && mouse.buttons() == 0))
        return true;
    selectFromNumbers(mouse);
    return true;
}

void GridView::selectFromNumbers(const QMouseEvent& mouse) {
    // The number cells are fixed and take no selection themselves: the row is picked up through
    // its first data cell in sight, as the view's own press, drag and release would do it (whole
    // rows in whole-row selection). A double click opens no editor there: it is one more press.
    const int firstCol = columnAt(0);
    if (firstCol < 0) return;
    const QPoint inNumbers = mouse.position().toPoint();
    const QPoint at(columnViewportPosition(firstCol),
                    viewport()->mapFrom(this, numbers_->viewport()->mapTo(this, inNumbers)).y());
    const QEvent::Type type =
        mouse.type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : mouse.type();
    QMouseEvent moved(type, QPointF(at), mouse.globalPosition(), mouse.button(), mouse.buttons(),
                      mouse.modifiers());
    if (type == QEvent::MouseButtonPress)
        mousePressEvent(&moved);
    else if (type == QEvent::MouseMove)
        mouseMoveEvent(&moved);
    else
        mouseReleaseEvent(&moved);
}

} // namespace vrt
