// What the tests of the pages at the settings' limits find wrong with a laid-out report: anything
// off the paper, a text over another, over a chart or over the running lines, a picture or chart
// under the running lines, signatures alone, charts under no heading, and cells whose text is not
// whole (cut with "…", wider than its cell, or broken inside a number or a time).
#pragma once

#include "core/platform/ReportDocument.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace vrt::pagechecks {

using namespace Qt::Literals::StringLiterals;

inline bool signatureText(const QString& text) {
    return text == u"试   验:" || text == u"校   核:" || text == u"审   核:" || text == u"批   准:";
}

// A little overlap is the touching of neighbours, not a text over another.
inline bool overlaps(const QRectF& a, const QRectF& b) {
    const QRectF common = a.normalized().intersected(b.normalized());
    return common.width() > 20 && common.height() > 20;
}

// The box a text item's characters take: as wide as its characters and as high as its size,
// in the middle of its line (a line's box is higher than a table row's pitch).
inline QRectF inkOf(const ReportItem& item) {
    const double width = reportTextWidth(item.text.trimmed(), item.fontSize);
    const double height = item.fontSize * 20;
    double left = item.box.left();
    if (item.align == ReportAlign::Centre) left = item.box.center().x() - width / 2;
    if (item.align == ReportAlign::Right) left = item.box.right() - width;
    return QRectF(left, item.box.center().y() - height / 2, width, height);
}

// A line's ends, a box's corners, on the paper.
inline bool onPaper(const ReportItem& item, const QRectF& paper) {
    const QRectF box = item.box.normalized();
    const QRectF within = paper.adjusted(-0.5, -0.5, 0.5, 0.5);
    return within.contains(box.topLeft()) && within.contains(box.bottomRight());
}

inline QString describe(const QRectF& r) {
    return u" [%1 %2 %3 %4]"_s.arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// What is wrong with the pages of `doc`, one line a fault.
inline QStringList pageFaults(const ReportDocument& doc) {
    QStringList faults;
    const QRectF paper(0, 0, doc.pageWidth(), doc.pageHeight());
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage& page = doc.pages()[std::size_t(p)];
        if (page.blank) continue;
        const QString at = u"page %1: "_s.arg(p + 1);
        std::vector<std::pair<QRectF, QString>> texts, running;
        std::vector<QRectF> charts, pictures;
        int signatures = 0, others = 0, headings = 0;
        for (const ReportItem& item : page.items) {
            if (!onPaper(item, paper))
                faults << at + u"off the paper: "_s + item.text + describe(item.box) +
                              u" kind %1"_s.arg(int(item.kind));
            if (item.kind == ReportItem::Kind::Chart) charts.push_back(item.box);
            if (item.kind == ReportItem::Kind::Image) pictures.push_back(item.box);
            if (item.kind == ReportItem::Kind::Text && !item.text.trimmed().isEmpty()) {
                texts.emplace_back(inkOf(item), item.text);
                if (signatureText(item.text.trimmed()))
                    ++signatures;
                else if (!item.text.startsWith(u"第 "))
                    ++headings;
            }
            if (item.kind != ReportItem::Kind::Text || !signatureText(item.text.trimmed()))
                if (item.kind != ReportItem::Kind::Image &&
                    !(item.kind == ReportItem::Kind::Text && item.text.startsWith(u"第 ")))
                    ++others;
        }
        for (const bool footer : {false, true})
            for (const auto& line : doc.runningLines(footer, page.runningNumber))
                if (!line.text.trimmed().isEmpty()) {
                    if (!paper.contains(line.box))
                        faults << at + u"running line off the paper: "_s + line.text;
                    running.emplace_back(line.box, line.text);
                }
        if (signatures > 0 && others == 0) faults << at + u"signatures alone"_s;
        if (!charts.empty() && headings == 0) faults << at + u"charts under no heading"_s;
        // A signature picture beside its label: over no text and no other picture.
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            for (const auto& text : texts)
                if (overlaps(pictures[i], text.first))
                    faults << at + u"a picture over "_s + text.second + describe(pictures[i]) +
                                  describe(text.first);
            for (std::size_t k = i + 1; k < pictures.size(); ++k)
                if (overlaps(pictures[i], pictures[k]))
                    faults << at + u"a picture over a picture"_s + describe(pictures[i]) +
                                  describe(pictures[k]);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t k = i + 1; k < texts.size(); ++k)
                if (overlaps(texts[i].first, texts[k].first))
                    faults << at + texts[i].second + u" over "_s + texts[k].second +
                                  describe(texts[i].first) + describe(texts[k].first);
            for (const auto& line : running)
                if (overlaps(texts[i].first, line.first))
                    faults << at + texts[i].second + u" over the running line "_s + line.second;
            for (const QRectF& chart : charts)
                if (overlaps(texts[i].first, chart))
                    faults << at + texts[i].second + u" over a chart"_s + describe(texts[i].first) +
                                  describe(chart);
        }
        // Nothing of the body stands in or under the footer's lines (the page number aside, which
        // keeps a line of its own beside them).
        const QRectF footer = doc.runningBand(true);
        if (!footer.isEmpty())
            for (const ReportItem& item : page.items) {
                const bool text = item.kind == ReportItem::Kind::Text;
                if (text && (item.text.trimmed().isEmpty() || item.text.startsWith(u"第 ")))
                    continue;
                const QRectF box = text ? inkOf(item) : item.box.normalized();
                if (box.bottom() > footer.top() + 20)
                    faults << at + u"under the footer: "_s + item.text + describe(box) +
                                  u" kind %1"_s.arg(int(item.kind));
            }
        // A running line's box is its line's height; a picture touching it by a twip is beside it.
        for (const auto& line : running) {
            for (const QRectF& chart : charts)
                if (overlaps(line.first, chart))
                    faults << at + u"a chart over the running line "_s + line.second;
            for (const QRectF& picture : pictures)
                if (picture.intersected(line.first).height() > 1)
                    faults << at + u"a picture over the running line "_s + line.second +
                                  describe(picture) + describe(line.first);
        }
    }
    return faults;
}

// A character of a number or a clock time: nothing may break between two of them.
inline bool valueCharacter(QChar c) {
    return c.isDigit() || c == u'.' || c == u':' || c == u'-';
}

// The number or time a line ends in: its last value characters, when they are more than the
// colon after a label ("检测日期:").
inline QString endingValue(const QString& line) {
    qsizetype start = line.size();
    while (start > 0 && valueCharacter(line[start - 1])) --start;
    const QString run = line.mid(start);
    return run.size() >= 2 || (run.size() == 1 && run[0].isDigit()) ? run : QString();
}

// Every cell text the composition gave its tables, each between two separators.
inline QString cellTextsOf(const ReportDocument& doc) {
    const QString cellCall = u"table %1 "_s.arg(TableSetting::CellText);
    QString all(u'\x01');
    for (const QString& call : doc.calls()) {
        if (!call.startsWith(cellCall)) continue;
        const qsizetype quote = call.indexOf(u'"');
        if (quote < 0) continue;
        all += call.mid(quote + 1).chopped(1).remove(u'\r').remove(u'\n') + u'\x01';
    }
    return all;
}

// What is not whole in the cells and texts of `doc`, one line a fault: a text cut with "…", a
// cell's line wider than its cell's room, and a line of a cell ending inside a number or a time
// of its cell's text that its next line goes on with ("09:3" over "5", "160" over "0"; "103"
// over "104" of "103 104" broke at a blank). The document keeps its calls.
inline QStringList cellFaults(const ReportDocument& doc) {
    QStringList faults;
    const QString cells = cellTextsOf(doc);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage& page = doc.pages()[std::size_t(p)];
        const QString at = u"page %1: "_s.arg(p + 1);
        // A cell's lines stand in boxes of one left edge and width, a line height apart.
        std::map<std::tuple<long, long, long>, std::vector<const ReportItem*>> columns;
        for (const ReportItem& item : page.items) {
            if (item.kind != ReportItem::Kind::Text) continue;
            if (item.text.contains(QChar(0x2026)))
                faults << at + u"cut: "_s + item.text + describe(item.box);
            if (!item.middle) continue;
            if (reportTextWidth(item.text.trimmed(), item.fontSize) > item.box.width() + 1)
                faults << at + u"wider than its cell: "_s + item.text + describe(item.box);
            columns[{std::lround(item.box.left()), std::lround(item.box.width()),
                     std::lround(item.fontSize * 10)}]
                .push_back(&item);
        }
        for (auto& [key, items] : columns) {
            std::sort(items.begin(), items.end(),
                      [](auto* a, auto* b) { return a->box.top() < b->box.top(); });
            for (std::size_t i = 1; i < items.size(); ++i) {
                const ReportItem& upper = *items[i - 1];
                const ReportItem& lower = *items[i];
                const double pitch = ReportDocument::lineHeight(upper.fontSize);
                if (std::abs(lower.box.top() - upper.box.top() - pitch) > 0.5) continue;
                const QString a = upper.text.trimmed(), b = lower.text.trimmed();
                if (!endingValue(a).isEmpty() && !b.isEmpty() && valueCharacter(b.front()) &&
                    cells.contains(a + b))
                    faults << at + u"broken inside a value: "_s + a + u" / "_s + b +
                                  describe(upper.box);
            }
        }
    }
    return faults;
}

// How many faults of each kind `faults` holds, the first of each kind after its count.
inline QString faultSummary(const QStringList& faults) {
    std::map<QString, std::pair<int, QString>> kinds;
    for (const QString& f : faults) {
        QString kind = f.section(u": "_s, 1, 1);
        kind = kind.left(24);
        auto& k = kinds[kind];
        if (k.first++ == 0) k.second = f;
    }
    QString out;
    for (const auto& [kind, k] : kinds) out += u"%1 x %2\n"_s.arg(k.first).arg(k.second);
    return out;
}

} // namespace vrt::pagechecks
