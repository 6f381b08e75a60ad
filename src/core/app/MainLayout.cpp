// The main window's layout formulas.
#include "core/app/MainLayout.h"

#include <algorithm>
#include <numeric>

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

std::vector<int> shareByNeed(const std::vector<int>& defaults, const std::vector<int>& needs) {
    const std::size_t n = std::min(defaults.size(), needs.size());
    std::vector<int> widths(defaults.begin(), defaults.begin() + std::ptrdiff_t(n));
    bool allFit = true;
    for (std::size_t i = 0; i < n; ++i) allFit = allFit && needs[i] <= defaults[i];
    if (allFit) return widths;
    const long long total = std::accumulate(widths.begin(), widths.end(), 0LL);
    const long long needed = std::accumulate(needs.begin(), needs.begin() + std::ptrdiff_t(n), 0LL);
    if (needed <= total) {
        // Every text whole; what is left goes back to the boxes that had room beyond their text,
        // in proportion to that room.
        long long slack = 0;
        for (std::size_t i = 0; i < n; ++i) slack += std::max(defaults[i] - needs[i], 0);
        long long spare = total - needed, given = 0;
        std::size_t last = n;
        for (std::size_t i = 0; i < n; ++i) {
            const long long room = std::max(defaults[i] - needs[i], 0);
            const long long share = slack > 0 ? spare * room / slack : 0;
            widths[i] = needs[i] + int(share);
            given += share;
            if (room > 0) last = i;
        }
        if (last < n) widths[last] += int(spare - given);
        return widths;
    }
    // The row is too narrow: the shortest texts whole, as many as leave each longer one at least
    // as much; the longer ones share the rest alike (a pixel more for the first ones of them).
    std::vector<int> sorted(needs.begin(), needs.begin() + std::ptrdiff_t(n));
    std::sort(sorted.begin(), sorted.end());
    long long left = total;
    std::size_t whole = 0;
    while (whole < n && (long long)sorted[whole] * (long long)(n - whole) <= left)
        left -= sorted[whole++];
    const int longest = whole > 0 ? sorted[whole - 1] : -1; // texts up to this one are whole
    const long long cut = (long long)(n - whole);
    long long extra = left % cut;
    for (std::size_t i = 0; i < n; ++i) {
        if (needs[i] <= longest) {
            widths[i] = needs[i];
        } else {
            widths[i] = int(left / cut) + (extra > 0 ? 1 : 0);
            if (extra > 0) --extra;
        }
    }
    return widths;
}

} // namespace vrt
