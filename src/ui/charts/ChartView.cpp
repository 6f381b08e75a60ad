// Painting the chart in the window.
#include "ui/charts/ChartView.h"

#include "render/ChartPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// Pixels one notch of the wheel (120 eighths of a degree) moves the drawing.
constexpr int WheelNotchPixels = 60;

} // namespace

// The bars are children of the view, so Qt deletes them with it. Neither bar moves anything by
// itself: its value is the scroll position, which windowTarget() reads afresh for painting and for
// the pointer alike.
ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true); // the readout follows the pointer without a button held
    across_ = new QScrollBar(Qt::Horizontal, this);
    down_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {across_, down_}) {
        // The view may carry another cursor, which its children would inherit; over a bar the
        // arrow stays.
        bar->setCursor(Qt::ArrowCursor);
        bar->setSingleStep(20);
        // Hidden explicitly, since a child that was never hidden would appear together with its
        // parent.
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] { update(); });
    }
}

// The scroll position is kept across drawings, cut back only where the new ranges end earlier.
void ChartView::setCalls(DisplayList picture) {
    picture_ = std::move(picture);
    layOutPanBars(); // another drawing reaches elsewhere
    update();
}

// Zero, a negative number or NaN leaves the old zoom in place; a zoom below 1 is taken and shrinks
// the drawing, without bars.
void ChartView::setZoom(double zoom) {
    if (zoom > 0) zoom_ = zoom;
    layOutPanBars();
    update();
}

// isVisibleTo() answers for the bars even before the window itself is shown. QRect's right and
// bottom edges are inclusive, hence the - 1: with the vertical bar starting at 784 the area ends
// at pixel 783 and is 784 wide.
QRect ChartView::viewArea() const {
    QRect area = rect();
    if (down_->isVisibleTo(this)) area.setRight(down_->geometry().left() - 1);
    if (across_->isVisibleTo(this)) area.setBottom(across_->geometry().top() - 1);
    return area;
}

// Must run after each change of the picture, the zoom or the widget's size, since bar places and
// ranges derive from all three. Visibility and geometry are set first, because viewArea() reads
// them.
void ChartView::layOutPanBars() {
    // At 100 per cent the whole drawing fits the widget; enlarged, it spans the zoom times the
    // widget from the top left corner, and the bars reach its far edges.
    const bool panned = zoom_ > 1;
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    across_->setVisible(panned);
    down_->setVisible(panned);
    if (!panned) {
        // windowTarget() subtracts the values even while the bars are hidden, so an old scroll
        // position would shift the unpanned drawing.
        across_->setValue(0);
        down_->setValue(0);
        return;
    }
    // Each bar stops one thickness short of the corner, so that they don't overlap; the max keeps
    // a tiny widget from giving a negative length.
    across_->setGeometry(0, height() - thickness, std::max(0, width() - thickness), thickness);
    down_->setGeometry(width() - thickness, 0, thickness, std::max(0, height() - thickness));
    const QRect view = viewArea();
    // The far edges of the enlarged drawing (everything drawn, axis names included), or of the
    // enlarged widget when nothing is drawn.
    QPointF far(width(), height());
    const std::optional<QRectF> window = picture_.window();
    const std::optional<QRectF> extent = picture_.extent();
    const QRectF fitted = fittedTarget(picture_, QRectF(rect()));
    if (window && extent && window->width() != 0 && window->height() != 0) {
        const auto at = [&](double x, double y) {
            return QPointF(fitted.left() + (x - window->left()) * fitted.width() / window->width(),
                           fitted.top() + (y - window->top()) * fitted.height() / window->height());
        };
        // The corners are mapped at zoom 1. A window of negative width or height would swap them,
        // so the rectangle is normalized before its far corner is taken.
        const QRectF drawn =
            QRectF(at(extent->left(), extent->top()), at(extent->right(), extent->bottom()))
                .normalized();
        far = drawn.bottomRight();
    }
    // Pixels of the enlarged drawing left beyond the view. An 800 wide widget with nothing drawn,
    // at zoom 2 with a 16 pixel bar, gives 1600 - 784 = 816; a drawing that ends inside the view
    // gives 0.
    const auto reach = [this](double edge, int shown) {
        return std::max(0, static_cast<int>(std::ceil(edge * zoom_)) - shown);
    };
    across_->setRange(0, reach(far.x(), view.width()));
    down_->setRange(0, reach(far.y(), view.height()));
    across_->setPageStep(std::max(1, view.width()));
    down_->setPageStep(std::max(1, view.height()));
}

// Scales the fitted rectangle about the widget's origin, then shifts it by the scroll. Fitted left
// 50 and width 700 at zoom 2, scrolled by 30, give left 70 and width 1400.
QRectF ChartView::windowTarget() const {
    const QRectF fitted = fittedTarget(picture_, QRectF(rect()));
    return {fitted.left() * zoom_ - across_->value(), fitted.top() * zoom_ - down_->value(),
            fitted.width() * zoom_, fitted.height() * zoom_};
}

std::optional<QPointF> ChartView::toChartUnits(QPointF at) const {
    const std::optional<QRectF> window = picture_.window();
    const QRectF target = windowTarget();
    if (!window || target.width() == 0 || target.height() == 0) return std::nullopt;
    // Not clamped: a position outside the window gives units beyond its edges. With a window from
    // 0 to 100 painted at left 70, width 1400, the pointer at 770 is at 50.
    return QPointF(window->left() + (at.x() - target.left()) * window->width() / target.width(),
                   window->top() + (at.y() - target.top()) * window->height() / target.height());
}

std::optional<QPointF> ChartView::toWidget(QPointF units) const {
    const std::optional<QRectF> window = picture_.window();
    const QRectF target = windowTarget();
    if (!window) return std::nullopt;
    return QPointF(target.left() + (units.x() - window->left()) * target.width() / window->width(),
                   target.top() + (units.y() - window->top()) * target.height() / window->height());
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<QPointF> at = toChartUnits(event->position());
    if (at && onMove) onMove(*at);
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    const std::optional<QPointF> at = toChartUnits(event->position());
    if (at && onPress) onPress(event->button(), *at, event->globalPosition().toPoint());
}

// Passed on even when the press was dropped for want of a window, so a handler can get a release
// without its press.
void ChartView::mouseReleaseEvent(QMouseEvent*) {
    if (onRelease) onRelease();
}

// Qt sends this in place of the second press. The base class, which would treat it as a press, is
// not called, so onPress stays silent here, though the release that follows still reaches
// onRelease.
void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onDoubleClick) onDoubleClick();
}

void ChartView::wheelEvent(QWheelEvent* event) {
    if (zoom_ <= 1) {
        // Ignored, the event goes on to the parent widget.
        event->ignore();
        return;
    }
    QPoint delta = event->angleDelta();
    // Shift (or Alt, which some systems take for it) turns the wheel's roll sideways.
    if (delta.x() == 0 && event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier))
        delta = QPoint(delta.y(), 0);
    // One notch is 120, thus 60 pixels; multiplying first lets a part of a notch count, 30 giving
    // 15. The bar itself holds the value within its range.
    across_->setValue(across_->value() - delta.x() * WheelNotchPixels / 120);
    down_->setValue(down_->value() - delta.y() * WheelNotchPixels / 120);
    event->accept();
}

// The fitted rectangle follows the widget's size, so the ranges change along with the places of
// the bars.
void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutPanBars();
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole widget is whitened before the clip is set, so the corner between the bars is
    // painted too, while the drawing stays out of it.
    painter.fillRect(rect(), Qt::white);
    painter.setClipRect(viewArea());
    paintDisplayList(painter, picture_, windowTarget());
}

} // namespace vrt
