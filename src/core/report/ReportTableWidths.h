// Column widths of the printed tables fitted to the page: a table never reaches past the
// printable width between the margins.
#pragma once

#include "core/platform/ReportDocument.h"

#include <cmath>
#include <numeric>
#include <vector>

namespace vrt {

inline double printableWidth(const ReportDocument& doc) {
    return doc.pageWidth() - doc.marginLeft() - doc.marginRight();
}

// The widths as given when they fit, else all narrowed in proportion to fit the printable
// width, each a whole number of twips.
inline std::vector<double> fittedColumnWidths(const ReportDocument& doc,
                                              std::vector<double> widths) {
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double room = printableWidth(doc);
    if (total <= room || total <= 0) return widths;
    for (double& w : widths) w = std::floor(w * room / total);
    return widths;
}

} // namespace vrt
