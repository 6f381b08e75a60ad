// Painting the chart in the window.
#include "ui/charts/ChartView.h"

#include "render/ChartPainter.h"

#include <QMouseEvent>
#include <QPainter>

namespace vrt {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true); // the readout follows the pointer without a button held
}

void ChartView::setCalls(DisplayList picture) {
    picture_ = std::move(picture);
    update();
}

void ChartView::setZoom(double zoom) {
    if (zoom > 0) zoom_ = zoom;
    update();
}

QRectF ChartView::windowTarget() const {
    const QRectF fitted = fittedTarget(picture_, QRectF(rect()));
    return {fitted.left() * zoom_, fitted.top() * zoom_, fitted.width() * zoom_,
            fitted.height() * zoom_};
}

std::optional<QPointF> ChartView::toChartUnits(QPointF at) const {
    const std::optional<QRectF> window = picture_.window();
    const QRectF target = windowTarget();
    if (!window || target.width() == 0 || target.height() == 0) return std::nullopt;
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

void ChartView::mouseReleaseEvent(QMouseEvent*) {
    if (onRelease) onRelease();
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintDisplayList(painter, picture_, windowTarget());
}

} // namespace vrt
