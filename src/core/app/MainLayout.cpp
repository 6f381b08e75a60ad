// The main window's layout formulas.
#include "core/app/MainLayout.h"

namespace vrt {

MainLayout layOutMainWindow(int W, int H, int T, int labelHeight, int splitterWidth) {
    MainLayout m;
    const int L0 = labelHeight;
    // The splitter always sits at W / 2 - 100: the grid takes the left half less 100.
    const int S = W / 2 - 100;
    const int s = splitterWidth;
    m.grid = {0, T, S, H - T - T / 3 - 20};
    m.splitter = {S, T, s, m.grid.height};
    m.headerPanel = {S + s, m.grid.top, W - S - s - 30, m.grid.height};
    m.chart = {S + s + 30, m.grid.top + 2 * L0 + 35, W - S - s - 60, m.grid.height - 2 * L0 - 65};
    const int w = m.chart.width;
    m.labels[0] = {3, 0, w * 3 / 4, L0};
    m.labels[1] = {m.labels[0].width + 3, 0, w / 4, L0};
    m.labels[2] = {m.labels[0].left, L0 + 6, w / 4, L0};
    for (int i = 3; i < 6; ++i)
        m.labels[i] = {m.labels[i - 1].left + m.labels[i - 1].width + 2, m.labels[2].top,
                       m.labels[2].width, L0};
    return m;
}

} // namespace vrt
