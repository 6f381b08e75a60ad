// Widening the columns of a table that its numbers, times and units would break in.
#include "core/platform/ValueColumns.h"

#include "core/platform/CellText.h"
#include "core/platform/LineBreaks.h"
#include "core/platform/ReportDocument.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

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

bool breaksAround(QChar c) {
    return c.unicode() >= 0x2E80 || c.isSpace();
}

// A unit or a mark a word processor must not break either: short, and never a word of text.
constexpr qsizetype LongestUnit = 6;

} // namespace

double substituteTextWidth(const QString& text, double points) {
    double ems = 0;
    for (const QChar c : text)
        if (!c.isLowSurrogate()) ems += substituteEms(c.unicode());
    return std::ceil(ems * points * 20);
}

namespace {

bool chinese(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3040 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0xAC00 && u <= 0xD7AF);
}

bool latinWord(QChar c) {
    return c.unicode() < 0x2E80 && c.isLetterOrNumber();
}

} // namespace

double substituteLineEms(const QString& line) {
    double ems = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!line[i].isLowSurrogate()) ems += substituteEms(line[i].unicode());
        if (i > 0 && ((chinese(line[i - 1]) && latinWord(line[i])) ||
                      (latinWord(line[i - 1]) && chinese(line[i]))))
            ems += WordAsianLatinSpace;
    }
    return ems;
}

double wordLineWidth(const QString& line, double points) {
    return std::ceil(substituteLineEms(line) * points * 20);
}

bool wordCellHolds(const QString& line, double cellWidth) {
    return wordLineWidth(line.trimmed(), MinimumCellPoints) + 2 * WordCellRule + WordCellSlack <=
           cellWidth;
}

void ColumnValues::add(const QString& cellText, bool dateParts, bool codeParts) {
    if (cellText.isEmpty()) return;
    text = true;
    const bool inWords = codeParts && std::any_of(cellText.begin(), cellText.end(),
                                                  [](QChar c) { return c.unicode() >= 0x2E80; });
    const qsizetype n = cellText.size();
    const auto measure = [&](qsizetype from, qsizetype to) {
        bool digit = false;
        double report = 0, substitute = 0;
        for (qsizetype k = from; k < to; ++k) {
            const QChar c = cellText[k];
            digit = digit || c.isDigit();
            report += 0.5;
            if (!c.isLowSurrogate()) substitute += substituteEms(c.unicode());
        }
        if (digit || to - from <= LongestUnit) {
            reportEms = std::max(reportEms, report);
            faceEms = std::max(faceEms, substitute);
        }
    };
    for (qsizetype i = 0; i < n;) {
        if (breaksAround(cellText[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        // A break before "(" is a break the line breaker takes between words, not inside a
        // value.
        while (end < n && !breaksAround(cellText[end]) && !(end > i && cellText[end] == u'('))
            ++end;
        // A date is one value (a word processor broke "2026-" from "11-20"); only its parts
        // are when they are asked for, and only a date's, or where asked a code's in a text of
        // words ("GB50007-" over "2011 平板"): a code of its own ("GB50007-2011") is one value.
        static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}$")),
            code(QStringLiteral("^[A-Za-z]*\\d+(-\\d+)+$"));
        const QStringView run = QStringView(cellText).mid(i, end - i);
        // No pattern is tried on a run without a "-" after its first character.
        if (dateParts && dashAfterFirst(run) &&
            (date.match(run).hasMatch() || (inWords && code.match(run).hasMatch()))) {
            for (qsizetype from = i, k = i; k <= end; ++k)
                if (k == end || (k > from && cellText[k - 1] == u'-')) {
                    if (k > from) measure(from, k);
                    from = k;
                }
        } else {
            measure(i, end);
        }
        i = end;
    }
}

void ColumnValues::addWords(const QString& cellText) {
    if (cellText.isEmpty()) return;
    text = true;
    // Only a word with a Chinese character counts, and a text without one has none.
    if (std::none_of(cellText.begin(), cellText.end(),
                     [](QChar c) { return c.unicode() >= 0x2E80; }))
        return;
    QString source = cellText;
    source.replace(u'\r', u'\n');
    for (const QString& line : source.split(u'\n')) {
        const std::vector<BreakPlace> places = breakPlaces(line);
        qsizetype from = 0;
        for (qsizetype i = 1; i <= line.size(); ++i) {
            if (i < line.size() &&
                places[static_cast<std::size_t>(i)] != BreakPlace::BetweenWords &&
                !line[i].isSpace())
                continue;
            const QString word = line.mid(from, i - from).trimmed();
            from = i;
            // Only a word with a Chinese character: the others count as values or text.
            if (std::none_of(word.begin(), word.end(),
                             [](QChar c) { return c.unicode() >= 0x2E80; }))
                continue;
            reportEms = std::max(reportEms, reportTextWidth(word, 1) / 20);
            double face = 0;
            for (const QChar c : word)
                if (!c.isLowSurrogate()) face += substituteEms(c.unicode());
            faceEms = std::max(faceEms, face);
        }
    }
}

void ColumnValues::merge(const ColumnValues& other) {
    if (!other.text) return;
    text = true;
    reportEms = std::max(reportEms, other.reportEms);
    faceEms = std::max(faceEms, other.faceEms);
    floor = std::max(floor, other.floor);
}

void ColumnValues::addWhole(const QString& cellText) {
    if (cellText.isEmpty()) return;
    text = true;
    QString source = cellText;
    source.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& line : source.split(u'\n')) {
        const QString whole = line.trimmed();
        reportEms = std::max(reportEms, reportTextWidth(whole, 1) / 20);
        faceEms = std::max(faceEms, substituteLineEms(whole));
    }
}

double columnNeed(const ColumnValues& values, double points) {
    if (!values.text) return values.floor;
    // A Chinese character at least, which any text may break before.
    const double report = std::max(values.reportEms, 1.0) * points * 20 + CellPadding;
    // The writers narrow a cell's inner margins down to none for a line the face sets wider:
    // what is left is its rules and the word processor's rounding.
    const double substitute = values.faceEms * points * 20 + 2 * WordCellRule + WordCellSlack;
    return std::ceil(std::max({report, substitute, values.floor}));
}

namespace {

// The widths at `points` within `limit`, when the columns' slack and the room up to it cover
// what the columns short of their values lack.
std::optional<std::vector<double>> widened(const std::vector<double>& widths,
                                           const std::vector<ColumnValues>& values, double points,
                                           double limit) {
    std::vector<double> need(widths.size());
    double lack = 0, slack = 0, total = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        need[c] = columnNeed(values[c], points);
        total += widths[c];
        if (widths[c] < need[c])
            lack += need[c] - widths[c];
        else
            slack += widths[c] - need[c];
    }
    const double grow = std::max(0.0, limit - total);
    if (lack > slack + grow + 0.5) return std::nullopt;
    const double taken = std::min(lack, slack);
    std::vector<double> out(widths);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (widths[c] < need[c])
            out[c] = need[c];
        else if (slack > 0)
            out[c] = widths[c] - (widths[c] - need[c]) * taken / slack;
        out[c] = std::floor(out[c]);
    }
    return out;
}

// Widths fitted to tier `held` given back, column by column, what the tiers before it ask of
// each, what was given up last first, from what the others hold beyond tier `held`'s needs and
// the room up to `limit`: a table that let its dates break kept a wide names' column, and one whose
// names broke anywhere left part of its room unused.
void regained(std::vector<double>& widths,
              const std::vector<const std::vector<ColumnValues>*>& tiers, std::size_t held,
              double points, double limit) {
    std::vector<double> floorNeed(widths.size());
    for (std::size_t c = 0; c < widths.size(); ++c)
        floorNeed[c] = columnNeed((*tiers[held])[c], points);
    for (std::size_t j = held; j-- > 0;)
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const double want = std::ceil(columnNeed((*tiers[j])[c], points));
            if (want <= widths[c]) continue;
            // A column broken anywhere that was given up last and cannot be given back whole takes
            // what is spare, before the others take back what they gave up before it: a name
            // stood two characters a line beside a remark given back its code whole. It takes
            // nothing the others hold of that tier, and a column that gains no line for less
            // than its whole want takes nothing (a remark's code after its "-" took the headings'
            // words).
            const bool partly = j + 1 == held && (*tiers[held])[c].anyWidth;
            std::vector<double> keep(floorNeed);
            if (partly)
                for (std::size_t d = 0; d < widths.size(); ++d)
                    keep[d] = std::max(keep[d], columnNeed((*tiers[j])[d], points));
            double slack =
                std::max(0.0, limit - std::accumulate(widths.begin(), widths.end(), 0.0));
            double others = 0;
            for (std::size_t d = 0; d < widths.size(); ++d)
                if (d != c) others += std::max(0.0, widths[d] - keep[d]);
            const double lack = std::min(want - widths[c], partly ? slack + others : want);
            if (lack <= 0.5 || lack > slack + others + 0.5) continue;
            const double fromRoom = std::min(lack, slack), fromOthers = lack - fromRoom;
            for (std::size_t d = 0; d < widths.size() && fromOthers > 0; ++d)
                if (d != c && widths[d] > keep[d])
                    widths[d] = std::floor(widths[d] - (widths[d] - keep[d]) * fromOthers / others);
            widths[c] += lack;
            // What the others gave up rounded down: take back any overshoot of the limit.
            const double over = std::accumulate(widths.begin(), widths.end(), 0.0) - limit;
            if (over > 0) widths[c] -= over;
            floorNeed[c] = std::max(floorNeed[c], widths[c]);
        }
    // The room left, to the texts that still break for less than the earlier tiers ask, what
    // was given up last first: a table at 90 + 90 left a twentieth of its room unused while its
    // remark stood a character a line.
    double spare = std::floor(limit - std::accumulate(widths.begin(), widths.end(), 0.0));
    // A column broken anywhere first: it gains a line for every few twips, where a remark given
    // part of its code's width gained none ("GB50007-2011" over "平板" beside "GB50" over "007-"
    // over "201" over "1.vrt").
    const auto giveUpTo = [&](std::size_t c, double want) {
        const double give = std::min(spare, want - widths[c]);
        if (give <= 0) return;
        widths[c] += give;
        spare -= give;
    };
    for (std::size_t c = 0; c < widths.size() && spare >= 1; ++c) {
        if (!(*tiers[held])[c].anyWidth) continue;
        double want = 0;
        for (std::size_t j = 0; j < held; ++j)
            want = std::max(want, std::ceil(columnNeed((*tiers[j])[c], points)));
        giveUpTo(c, want);
    }
    for (std::size_t j = held; j-- > 0 && spare >= 1;)
        for (std::size_t c = 0; c < widths.size() && spare >= 1; ++c)
            if ((*tiers[held])[c].widens)
                giveUpTo(c, std::ceil(columnNeed((*tiers[j])[c], points)));
}

} // namespace

bool holdsValues(const std::vector<double>& widths, const std::vector<ColumnValues>& values,
                 double points) {
    for (std::size_t c = 0; c < widths.size() && c < values.size(); ++c)
        if (widths[c] + 0.5 < columnNeed(values[c], points)) return false;
    return true;
}

ValueColumnFit fitValueColumns(const std::vector<double>& widths,
                               const std::vector<const std::vector<ColumnValues>*>& tiers,
                               double points, double room) {
    ValueColumnFit fit{widths, points, false};
    if (widths.empty() || tiers.empty()) return fit;
    for (const auto* tier : tiers)
        if (tier->size() != widths.size()) return fit;
    const std::vector<ColumnValues>& values = *tiers.front();
    if (holdsValues(widths, values, points)) return fit;
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double lowest = std::min(points, MinimumCellPoints);
    // Narrower text columns before smaller type, smaller type before a wider table.
    for (std::size_t k = 0; k < tiers.size(); ++k)
        for (const double limit : {total, std::max(total, room)})
            for (double size = points; size >= lowest - 1e-9; size -= 0.5)
                if (std::optional<std::vector<double>> w =
                        widened(widths, *tiers[k], size, limit)) {
                    fit.widths = std::move(*w);
                    fit.points = size;
                    fit.changed = true;
                    fit.tier = k;
                    if (k > 0) regained(fit.widths, tiers, k, size, std::max(total, room));
                    return fit;
                }
    // Nothing holds them: their needs at the smallest size, narrowed to the room.
    std::vector<double> need(widths.size());
    for (std::size_t c = 0; c < widths.size(); ++c)
        need[c] = std::max(columnNeed((*tiers.back())[c], lowest), 1.0);
    const double sum = std::accumulate(need.begin(), need.end(), 0.0);
    const double limit = std::max(total, room);
    for (double& w : need) w = std::floor(sum > limit ? w * limit / sum : w);
    fit.widths = std::move(need);
    fit.points = lowest;
    fit.changed = true;
    fit.tier = tiers.size();
    return fit;
}

} // namespace vrt
