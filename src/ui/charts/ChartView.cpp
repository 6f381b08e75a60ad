// Painting the chart in the window.
#include "ui/charts/ChartView.h"

#include "render/ChartPainter.h"

#include <QPainter>

namespace vrt {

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

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintDisplayList(painter, picture_, windowTarget());
}

} // namespace vrt
