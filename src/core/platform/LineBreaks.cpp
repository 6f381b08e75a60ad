// Line breaking of the report's texts: Unicode's break opportunities, ranked by the words of the
// text (ICU's dictionary for Chinese, with the trade's compound terms kept whole).
#include "core/platform/LineBreaks.h"

#include "core/platform/ReportDocument.h"
#include "core/platform/ValueColumns.h"

#include <QHash>
#include <QTextBoundaryFinder>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <memory>

namespace vrt {

namespace {

// Compound terms of load testing that the general dictionary splits ("荷/载", "试/桩",
// "千斤/顶", "水/平静/载"): each is one word wherever the text has it.
constexpr std::array TradeTerms{
    u"荷载",   u"加载", u"卸载",   u"静载",   u"载荷",   u"加荷",   u"荷载箱", u"试桩",   u"单桩",
    u"锚桩",   u"锚杆", u"锚固",   u"锚孔",   u"桩顶",   u"桩身",   u"桩端",   u"桩号",   u"千斤顶",
    u"自平衡", u"汇总", u"回弹",   u"回弹率", u"回弹量", u"压板",   u"水平",   u"竖向",   u"抗拔",
    u"抗压",   u"抗浮", u"承载力", u"持力层", u"摩阻力", u"蠕变",   u"蠕变率", u"位移量", u"沉降量",
    u"读数",   u"表头", u"边距",   u"表距",   u"额定",   u"测控器", u"试点",   u"校核",   u"测力",
    u"油压",   u"拉线", u"慢速",   u"快速",   u"维持",   u"地基",   u"岩基",   u"基岩",   u"出力",
    u"台数",   u"并联", u"堆载",
};

bool wide(QChar ch) {
    return ch.unicode() >= 0x2E80;
}

// The dictionary's word boundaries, one flag for each position of `text`.
std::vector<bool> dictionaryBoundaries(const QString& text) {
    std::vector<bool> edges(static_cast<std::size_t>(text.size()) + 1, false);
    // Making a word iterator loads its dictionaries: one for each thread, reused.
    thread_local std::unique_ptr<icu::BreakIterator> words = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createWordInstance(icu::Locale::getChinese(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    if (!words) {
        // Without the dictionary each character is a word, as Unicode's own rules have it.
        std::fill(edges.begin(), edges.end(), true);
        return edges;
    }
    const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(text.utf16()),
                                    static_cast<int32_t>(text.size()));
    words->setText(source);
    for (int32_t p = words->first(); p != icu::BreakIterator::DONE; p = words->next())
        if (p >= 0 && p <= text.size()) edges[static_cast<std::size_t>(p)] = true;
    // setText aliases `source`: leave the iterator on a text of its own.
    words->setText(icu::UnicodeString());
    return edges;
}

// The dictionary's boundaries with each trade term whole: none inside it, one at each end. The
// longest term at a place is taken, from the text's start on.
std::vector<bool> wordBoundaries(const QString& text) {
    std::vector<bool> edges = dictionaryBoundaries(text);
    for (qsizetype i = 0; i < text.size();) {
        qsizetype longest = 0;
        if (wide(text[i]))
            for (const char16_t* term : TradeTerms) {
                const QStringView t(term);
                if (t.size() > longest && QStringView(text).mid(i).startsWith(t))
                    longest = t.size();
            }
        if (longest == 0) {
            ++i;
            continue;
        }
        edges[static_cast<std::size_t>(i)] = true;
        for (qsizetype k = i + 1; k < i + longest; ++k) edges[static_cast<std::size_t>(k)] = false;
        edges[static_cast<std::size_t>(i + longest)] = true;
        i += longest;
    }
    return edges;
}

bool opening(QChar ch) {
    return ch == u'(' || ch == u'（';
}

bool colon(QChar ch) {
    return ch == u':' || ch == u'：';
}

} // namespace

namespace {

std::vector<BreakPlace> placesOf(const QString& text) {
    const auto n = static_cast<std::size_t>(text.size());
    std::vector<BreakPlace> places(n + 1, BreakPlace::AnyCharacter);
    places[0] = BreakPlace::None;
    if (n == 0) return places;
    places[n] = BreakPlace::BetweenWords;
    std::vector<bool> allowed(n + 1, false);
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    for (qsizetype p = lines.toNextBoundary(); p > 0; p = lines.toNextBoundary())
        if (lines.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity)
            allowed[static_cast<std::size_t>(p)] = true;
    const std::vector<bool> edges = wordBoundaries(text);
    for (std::size_t p = 1; p < n; ++p) {
        const auto at = static_cast<qsizetype>(p);
        const QChar before = text[at - 1], after = text[at];
        if (after.isLowSurrogate()) {
            places[p] = BreakPlace::None;
        } else if (after == u' ') {
            places[p] = BreakPlace::AnyCharacter; // the blank ends the line before
        } else if (before == u' ' || (opening(after) && !opening(before)) ||
                   (colon(before) && !after.isDigit())) {
            places[p] = BreakPlace::BetweenWords;
        } else if (allowed[p]) {
            const bool inWord = wide(before) && wide(after) && !edges[p];
            places[p] = inWord ? BreakPlace::WithinWord : BreakPlace::BetweenWords;
        } else if (before == u'-' && after.isDigit() && at >= 2 && text[at - 2].isDigit()) {
            // A date's fields ("2026-11-20"): the line breakers keep "-20" whole as a negative
            // number, and a narrow cell broke "2026-11" from "-20" or "2026-1" from "1-20".
            places[p] = BreakPlace::WithinWord;
        }
    }
    // A label names its value as one word: "检测日期: 2026-11-20" broke after "检测" where the
    // pair before it left a little room on the line.
    for (std::size_t k = 1; k < n; ++k) {
        if (!colon(text[static_cast<qsizetype>(k)])) continue;
        std::size_t start = k;
        while (start > 0 && wide(text[static_cast<qsizetype>(start) - 1]) &&
               !colon(text[static_cast<qsizetype>(start) - 1]))
            --start;
        for (std::size_t p = start + 1; p < k; ++p)
            if (places[p] == BreakPlace::BetweenWords) places[p] = BreakPlace::WithinLabel;
    }
    return places;
}

} // namespace

std::vector<BreakPlace> breakPlaces(const QString& text) {
    // A label is fitted at every size and width a cell is tried at, and a table's heading on each
    // of its pages: the places of the texts met last are kept (the boundary finders took a tenth
    // of a long report's composing).
    thread_local QHash<QString, std::vector<BreakPlace>> known;
    if (const auto found = known.constFind(text); found != known.constEnd()) return *found;
    if (known.size() >= 2048) known.clear();
    return *known.insert(text, placesOf(text));
}

QStringList breakLine(const QString& line, double room, double points) {
    if (reportTextWidth(line, points) <= room) return {line};
    const std::vector<BreakPlace> places = breakPlaces(line);
    const qsizetype n = line.size();
    QStringList out;
    qsizetype start = 0;
    while (start < n) {
        // The furthest end whose line, without its trailing blanks, fits.
        qsizetype fitEnd = start;
        double width = 0, blanks = 0;
        for (qsizetype k = start; k < n; ++k) {
            const double w = reportTextWidth(QString(line[k]), points);
            if (line[k] == u' ') {
                blanks += w;
            } else {
                if (width + blanks + w > room && fitEnd > start) break;
                width += blanks + w;
                blanks = 0;
            }
            if (places[static_cast<std::size_t>(k + 1)] != BreakPlace::None) fitEnd = k + 1;
            // One character wider than the room: a line of its own (both halves of a pair).
            if (width > room && fitEnd > start) break;
        }
        qsizetype cut = fitEnd;
        for (const BreakPlace wanted :
             {BreakPlace::BetweenWords, BreakPlace::WithinLabel, BreakPlace::WithinWord}) {
            if (fitEnd >= n) break;
            qsizetype k = fitEnd;
            while (k > start && places[static_cast<std::size_t>(k)] != wanted) --k;
            if (k > start) {
                cut = k;
                break;
            }
        }
        cut = std::min(cut, n);
        // A line holding part of a word broken between its characters is one a word processor
        // without the report's face breaks again where it is wider in its substitute face
        // ("GB5" over "000" set as "GB" over "5"): it ends where the substitute holds it too,
        // at the best place that does.
        const auto faceFits = [&](qsizetype end) {
            QStringView l = QStringView(line).mid(start, end - start);
            while (l.endsWith(u' ')) l.chop(1);
            return wordLineWidth(l.toString(), points) <= room;
        };
        const bool partOfWord =
            (cut < n && places[static_cast<std::size_t>(cut)] == BreakPlace::AnyCharacter) ||
            (start > 0 && places[static_cast<std::size_t>(start)] == BreakPlace::AnyCharacter);
        if (partOfWord && !faceFits(cut)) {
            for (const BreakPlace wanted : {BreakPlace::BetweenWords, BreakPlace::WithinLabel,
                                            BreakPlace::WithinWord, BreakPlace::AnyCharacter}) {
                qsizetype k = cut - 1;
                while (k > start && (places[static_cast<std::size_t>(k)] != wanted || !faceFits(k)))
                    --k;
                if (k > start) {
                    cut = k;
                    break;
                }
            }
        }
        // Blanks after the end stay on the line they follow.
        while (cut < n && line[cut] == u' ') ++cut;
        out << line.mid(start, cut - start);
        if (cut >= n) break;
        start = cut;
    }
    return out;
}

} // namespace vrt
