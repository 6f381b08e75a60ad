// Mark texts placed clear of one another.
#include "core/charts/MarkLabels.h"

#include "core/platform/ChartCanvas.h"

#include <algorithm>
#include <cmath>

namespace vrt {

void MarkLabels::add(double x, double y, const QString& text) {
    labels_.push_back({x, y, text});
}

void MarkLabels::draw(ChartCanvas& canvas) const {
    // The texts' boxes as the display list measures them: the font's height down the page, which
    // is down the y axis unless the window points y up, and the estimated width across it.
    const std::optional<QRectF> window = canvas.displayList().window();
    const double down = window && window->height() < 0 ? -1.0 : 1.0;
    const double xPerY = window ? std::fabs(window->width() / window->height()) : 1.0;
    const double height = canvas.fontSize();
    const double gap = height / 5;
    const auto halfWidth = [&](const Label& l) {
        return textWidthInEms(l.text) * height * xPerY / 2;
    };

    // From the top of the page down, each text below any placed one it would overlap.
    std::vector<std::size_t> order(labels_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return labels_[a].y * down < labels_[b].y * down;
    });
    // A text only ever moves down, each time to just below one of the texts placed before it, so
    // it moves at most once for each of them; the rounding of a place just below another (which
    // may read as a hair inside it) never moves it again. The passes are bounded all the same:
    // texts that cannot be pulled apart (no number for a place) are written where they stand.
    std::vector<Label> placed = labels_;
    std::vector<std::size_t> done;
    for (std::size_t i : order) {
        Label& label = placed[i];
        if (label.text.trimmed().isEmpty()) continue; // written, but takes no room
        bool moved = true;
        for (std::size_t pass = 0; moved && pass <= done.size(); ++pass) {
            moved = false;
            for (std::size_t j : done) {
                const Label& other = placed[j];
                const bool across =
                    std::fabs(label.x - other.x) < halfWidth(label) + halfWidth(other);
                const double below = (label.y - other.y) * down; // how far down from the other
                if (!across || !(below > -height && below < height + gap)) continue;
                const double clear = other.y + down * (height + gap);
                if ((clear - label.y) * down > 0) {
                    label.y = clear;
                    moved = true;
                }
            }
        }
        done.push_back(i);
    }
    // Written in the order they were given, so a drawing without a clash is as before; as mark
    // labels, which the chart's keepLabelsClear moves off the axis labels and other texts they
    // would cover, as it moves the level labels, and off the curves' lines.
    for (const Label& label : placed) canvas.markLabel(label.x, label.y, label.text);
}

} // namespace vrt
