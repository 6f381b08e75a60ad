// The chart of the main window: paints a curve's display list, zoomed as the user chose and
// panned with its scroll bars and the wheel above 100 per cent, and hands the pointer's presses,
// moves and releases on in the drawing's own units.
#pragma once

#include "core/platform/ChartCanvas.h"

#include <QWidget>

class QScrollBar;
#include <functional>
#include <optional>
#include <vector>

namespace vrt {

class ChartView : public QWidget {
public:
    explicit ChartView(QWidget* parent = nullptr);

    void setCalls(DisplayList picture);
    const DisplayList& displayList() const { return picture_; }
    const std::vector<DrawCall>& calls() const { return picture_.calls(); }
    // 1 is 100 per cent: the whole drawing, axis names and arrowheads beyond its window
    // included, fits the widget; zoom enlarges it about its top left corner. The drawing
    // itself never changes with the zoom.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // Above 100 per cent the enlarged drawing is larger than the view: these bars (shown then
    // only, along the bottom and the right edge) and the wheel move it, so that every part of
    // it can be brought into view. Their values are the pixels scrolled.
    QScrollBar* panBar(Qt::Orientation orientation) const {
        return orientation == Qt::Horizontal ? across_ : down_;
    }
    // The part of the widget the drawing shows in, the bars left out.
    QRect viewArea() const;
    // Where the drawing's window is painted now, in the widget's pixels.
    QRectF windowTarget() const;
    // The widget position in the drawing's logical units; nothing without a window.
    std::optional<QPointF> toChartUnits(QPointF widgetPosition) const;
    // Where a point in logical units lies in the widget (the inverse of toChartUnits).
    std::optional<QPointF> toWidget(QPointF units) const;

    // The pointer's events in logical units; a press also tells its button.
    std::function<void(QPointF)> onMove;
    std::function<void(Qt::MouseButton, QPointF, QPoint)> onPress; // with the global position
    std::function<void()> onRelease;
    std::function<void()> onDoubleClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows or hides the bars by the zoom and sets their ranges to the enlarged drawing.
    void layOutPanBars();

    DisplayList picture_;
    double zoom_ = 1;
    QScrollBar* across_ = nullptr;
    QScrollBar* down_ = nullptr;
};

} // namespace vrt
