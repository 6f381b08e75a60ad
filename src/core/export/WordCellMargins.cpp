// The inner margins the document writers give a table's cells.
#include "core/export/WordCellMargins.h"

#include "core/platform/CellText.h"
#include "core/platform/ReportDocument.h"
#include "core/platform/ValueColumns.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace vrt {

int wordCellMargin(const SinkTable& t, const std::vector<int>& owner) {
    int margin = WordCellMargin;
    for (std::size_t o = 0; o < owner.size() && margin > 0; ++o) {
        if (owner[o] != static_cast<int>(o) || t.text[o].isEmpty()) continue;
        const int col = static_cast<int>(o) % t.cols;
        const int span = std::clamp(o < t.colSpan.size() ? t.colSpan[o] : 1, 1, t.cols - col);
        double width = 0;
        for (int c = col; c < col + span; ++c) width += t.colWidths[static_cast<std::size_t>(c)];
        const double points = t.ownFontSize(o) > 0 ? t.ownFontSize(o) : t.style.size;
        // A quick way past the cells whose text, all its lines on one, fits the present margins.
        if (substituteTextWidth(t.text[o], points) <= width - 2 * margin) continue;
        QString text = t.text[o];
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            // A line the composition let the word processor break is left to break.
            if (reportTextWidth(line.trimmed(), points) > width - CellPadding) continue;
            const double room = width - substituteTextWidth(line.trimmed(), points);
            margin = std::min(margin, std::max(0, static_cast<int>(std::floor(room / 2))));
        }
    }
    return margin;
}

} // namespace vrt
