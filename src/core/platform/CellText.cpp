// Breaking a cell's text into lines and fitting it into a cell of fixed size.
#include "core/platform/CellText.h"

#include "core/platform/ReportDocument.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vrt {

QString wrappedCellText(const QString& text, double width, double points) {
    QString source = text;
    source.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines;
    QString current;
    for (QChar ch : source) {
        if (ch == u'\n') {
            lines << current;
            current.clear();
            continue;
        }
        if (!current.isEmpty() && reportTextWidth(current + ch, points) > width - CellPadding) {
            qsizetype cut = std::max(current.lastIndexOf(u' ') + 1, current.lastIndexOf(u'('));
            if (ch == u'(' || ch == u' ' || cut <= 0) cut = current.size();
            lines << current.left(cut).trimmed();
            current = current.mid(cut);
        }
        current += ch;
    }
    lines << current;
    return lines.join(u'\n');
}

double cellLinePitch(double points) {
    return 290.0 * points / 10.5;
}

double cellLinesHeight(int lines, double points) {
    if (lines <= 0) return 0;
    return std::max(lines * cellLinePitch(points),
                    (lines - 1) * ReportDocument::lineHeight(points) + points * 20);
}

namespace {

int lineCount(const QString& lines) {
    return static_cast<int>(lines.count(u'\n')) + 1;
}

// The last line kept of a text cut short: as much of it as leaves room for "…", which is given
// a wide character's room (the report's fonts draw it that wide).
QString cutLine(QString line, double room, double points) {
    line = line.trimmed();
    while (!line.isEmpty() && reportTextWidth(line, points) + points * 20 > room) {
        line.chop(1);
        if (!line.isEmpty() && line.back().isHighSurrogate()) line.chop(1);
    }
    return line + QChar(0x2026);
}

} // namespace

FittedCellText fitCellText(const QString& text, double width, double height, double points) {
    if (text.trimmed().isEmpty() ||
        cellLinesHeight(lineCount(wrappedCellText(text, width, points)), points) <= height)
        return {text, points, false};
    // Half points down from the size given.
    for (double p = std::ceil(points * 2 - 1) / 2; p >= MinimumCellPoints; p -= 0.5) {
        const QString lines = wrappedCellText(text, width, p);
        if (cellLinesHeight(lineCount(lines), p) <= height) return {lines, p, true};
    }
    const double p = std::min(points, MinimumCellPoints);
    QStringList lines = wrappedCellText(text, width, p).split(u'\n');
    int kept = 0;
    while (kept < lines.size() && cellLinesHeight(kept + 1, p) <= height) ++kept;
    if (kept == 0) return {QString(), p, true};
    lines = lines.mid(0, kept);
    lines.back() = cutLine(lines.back(), width - CellPadding, p);
    return {lines.join(u'\n'), p, true};
}

} // namespace vrt
