// Where the grid, the splitter strip, the header panel with its six labels and the chart go in
// the main window, in twips, from the window's inner size and the top of the working area.
#pragma once

#include <array>
#include <vector>

namespace vrt {

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

struct MainLayout {
    Box grid, splitter, headerPanel, chart;
    std::array<Box, 6> labels; // inside the header panel
};

// W and H: the window's inner width and height; T: the top of the working area below the bars;
// labelHeight: the height of a header label; splitterWidth: the width of the strip.
MainLayout layOutMainWindow(int W, int H, int T, int labelHeight = 300, int splitterWidth = 45);

// The widths of the boxes of one row of the header panel, which share the sum of `defaults`: the
// defaults while every text fits in its box (`needs`: each text's width); else a box whose text
// needs more takes it from the room the others leave beyond their texts; when the row cannot
// hold every text, the shorter texts are shown whole and the longer ones share what is left
// alike.
std::vector<int> shareByNeed(const std::vector<int>& defaults, const std::vector<int>& needs);

} // namespace vrt
