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

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const double side = std::min(width(), height()) * zoom_;
    paintDisplayList(painter, picture_, QRectF(0, 0, side, side));
}

} // namespace vrt
