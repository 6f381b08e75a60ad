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

// Calls `visit` with each line of a cell that must stay on one line: all of a text fitted to its
// cell (its lines are drawn as they stand), else those the composition did not leave to break.
// A text of one line, as nearly every cell's, is looked at as it stands.
template <typename Visit>
void keptLines(const SinkTable& t, std::size_t cell, double width, double points, Visit&& visit) {
    const bool fitted = t.ownFontSize(cell) > 0;
    const auto keep = [&](const QString& line) {
        if (fitted || reportTextWidth(line, points) <= width - CellPadding) visit(line);
    };
    const QString& text = t.text[cell];
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c == u'\n' || c == u'\r'; })) {
        keep(text.trimmed());
        return;
    }
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
    for (const QString& line : lines.split(QLatin1Char('\n'))) keep(line.trimmed());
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
    // The cells that do not fit at the full margins, all their lines on one (few of a table's),
    // with the widest of their kept lines at their size.
    std::vector<std::pair<std::size_t, double>> tight;
    for (std::size_t o = 0; o < owner.size(); ++o) {
        if (owner[o] != static_cast<int>(o) || t.text[o].isEmpty()) continue;
        const double width = cellWidth(t, o), points = cellPoints(t, o);
        if (wordLineWidth(t.text[o], points) <= width - 2 * WordCellMargin) continue;
        double widest = 0;
        keptLines(t, o, width, points, [&](const QString& line) {
            const double lineWidth = wordLineWidth(line, points);
            widest = std::max(widest, lineWidth);
            const double room = width - lineWidth - WordCellSlack;
            fit.margin = std::min(fit.margin, std::max(0, static_cast<int>(std::floor(room / 2))));
        });
        tight.emplace_back(o, widest);
    }
    // A line wider than its cell at the margin left goes into smaller type, down to the
    // smallest the composition fits with.
    for (const auto& [o, widest] : tight) {
        const double room =
            cellWidth(t, o) - 2 * std::max(fit.margin, t.ruled ? WordCellRule : 0) - WordCellSlack;
        if (widest <= room) continue;
        const double points = cellPoints(t, o);
        QStringList lines;
        keptLines(t, o, cellWidth(t, o), points, [&](const QString& line) { lines << line; });
        const auto fits = [&](double p) {
            return std::all_of(lines.begin(), lines.end(),
                               [&](const QString& line) { return wordLineWidth(line, p) <= room; });
        };
        double p = points;
        while (p - 0.5 >= MinimumCellPoints && !fits(p)) p -= 0.5;
        fit.smaller.emplace(o, p);
    }
    return fit;
}

} // namespace vrt
