// The chart of the main window: paints a curve's display list, zoomed as the user chose.
#pragma once

#include "core/platform/ChartCanvas.h"

#include <QWidget>
#include <vector>

namespace vrt {

class ChartView : public QWidget {
public:
    explicit ChartView(QWidget* parent = nullptr) : QWidget(parent) {}

    void setCalls(DisplayList picture);
    const DisplayList& displayList() const { return picture_; }
    const std::vector<DrawCall>& calls() const { return picture_.calls(); }
    // 1 is 100 per cent: the whole drawing, axis names and arrowheads beyond its window
    // included, fits the widget; zoom enlarges it about its top left corner. The drawing
    // itself never changes with the zoom.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // Where the drawing's window is painted now, in the widget's pixels.
    QRectF windowTarget() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DisplayList picture_;
    double zoom_ = 1;
};

} // namespace vrt
