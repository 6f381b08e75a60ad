// The texts of a chart's marks, placed so that no two of them overlap.
#pragma once

#include <QString>
#include <vector>

namespace vrt {

class ChartCanvas;

// Gathers the texts of the marks (each centred on x with its top at y, as the canvas writes
// texts) and writes them in the canvas's font and window: a text that would overlap one placed
// before it moves down the page, below it, as far as needed. Texts of marks far apart keep
// their places; two marks close together no longer write their labels over each other. They are
// written as the canvas's mark labels: keepLabelsClear then moves one off the axis labels, other
// texts and the curves' lines it would cover.
class MarkLabels {
public:
    void add(double x, double y, const QString& text);
    void draw(ChartCanvas& canvas) const;

private:
    struct Label {
        double x, y;
        QString text;
    };
    std::vector<Label> labels_;
};

} // namespace vrt
