// The inner margins and type sizes the document writers give a table's cells.
#include "core/export/WordCellMargins.h"

#include "core/platform/CellText.h"
#include "core/platform/ReportDocument.h"
#include "core/platform/ValueColumns.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// The lines of a cell that must each stay on one line: all of a text fitted to its cell (its
// lines are drawn as they stand), else those the composition did not leave to break.
QStringList keptLines(const SinkTable& t, std::size_t cell, double width, double points) {
    QString text = t.text[cell];
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
    QStringList kept;
    const bool fitted = t.ownFontSize(cell) > 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (fitted || reportTextWidth(line.trimmed(), points) <= width - CellPadding)
            kept << line.trimmed();
    return kept;
}

double cellWidth(const SinkTable& t, std::size_t cell) {
    const int col = static_cast<int>(cell) % t.cols;
    const int span = std::clamp(cell < t.colSpan.size() ? t.colSpan[cell] : 1, 1, t.cols - col);
    double width = 0;
    for (int c = col; c < col + span; ++c) width += t.colWidths[static_cast<std::size_t>(c)];
    return width;
}

double cellPoints(const SinkTable& t, std::size_t cell) {
    return t.ownFontSize(cell) > 0 ? t.ownFontSize(cell) : t.style.size;
}

} // namespace

double wordLinePoints(const QString& text, double room, double points) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
    const QStringList lines = t.split(QLatin1Char('\n'));
    // Blanks a line ends with stand past the margin, as the word processor sets them.
    const auto fits = [&](double p) {
        return std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
            QStringView l(line);
            while (l.endsWith(u' ')) l.chop(1);
            return wordLineWidth(l.toString(), p) <= room;
        });
    };
    double p = points;
    while (p - 0.5 >= MinimumCellPoints && !fits(p)) p -= 0.5;
    return p;
}

WordCellFit wordCellFit(const SinkTable& t, const std::vector<int>& owner) {
    WordCellFit fit;
    // The cells that do not fit at the full margins, all their lines on one: few of a table's.
    std::vector<std::size_t> tight;
    for (std::size_t o = 0; o < owner.size(); ++o) {
        if (owner[o] != static_cast<int>(o) || t.text[o].isEmpty()) continue;
        const double width = cellWidth(t, o), points = cellPoints(t, o);
        if (wordLineWidth(t.text[o], points) <= width - 2 * WordCellMargin) continue;
        tight.push_back(o);
        for (const QString& line : keptLines(t, o, width, points)) {
            const double room = width - wordLineWidth(line, points) - WordCellSlack;
            fit.margin = std::min(fit.margin, std::max(0, static_cast<int>(std::floor(room / 2))));
        }
    }
    // A line wider than its cell at the margin left goes into smaller type, down to the
    // smallest the composition fits with.
    for (const std::size_t o : tight) {
        const double room =
            cellWidth(t, o) - 2 * std::max(fit.margin, t.ruled ? WordCellRule : 0) - WordCellSlack;
        const double points = cellPoints(t, o);
        const QStringList lines = keptLines(t, o, cellWidth(t, o), points);
        const auto fits = [&](double p) {
            return std::all_of(lines.begin(), lines.end(),
                               [&](const QString& line) { return wordLineWidth(line, p) <= room; });
        };
        if (fits(points)) continue;
        double p = points;
        while (p - 0.5 >= MinimumCellPoints && !fits(p)) p -= 0.5;
        fit.smaller.emplace(o, p);
    }
    return fit;
}

} // namespace vrt
