// The inner margins the document writers give a table's cells.
#include "core/export/WordCellMargins.h"

#include "core/platform/CellText.h"
#include "core/platform/ReportDocument.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// Advance widths in ems of the substitute's characters, by kind, a little above DejaVu Sans.
double substituteEms(char16_t c) {
    if (c >= 0x2E80) return 1.0;
    if (c >= '0' && c <= '9') return 0.64;
    switch (c) {
    case ' ':
    case '.':
    case ',':
    case ':':
    case ';':
    case '\'':
    case '!':
    case '|':
    case 'i':
    case 'j':
    case 'l':
    case 'I':
    case 'J':
        return 0.34;
    case '-':
    case '(':
    case ')':
    case '[':
    case ']':
    case '/':
    case 'f':
    case 't':
    case 'r':
        return 0.42;
    case 'm':
    case 'w':
    case 'M':
    case 'W':
    case '%':
        return 1.0;
    default:
        break;
    }
    if (c >= 'a' && c <= 'z') return 0.64;
    if (c >= 'A' && c <= 'Z') return 0.78;
    return 0.84;
}

} // namespace

double substituteTextWidth(const QString& text, double points) {
    double ems = 0;
    for (const QChar c : text)
        if (!c.isLowSurrogate()) ems += substituteEms(c.unicode());
    return std::ceil(ems * points * 20);
}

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
