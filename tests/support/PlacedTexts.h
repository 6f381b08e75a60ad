// The texts of a written chart read back with where each one stands: the text records of an
// enhanced or a placeable Windows metafile (their advances as written), or the text runs poppler
// finds on the pages of a PDF; and the pieces of a title (a letter, its subscript, what follows)
// found among them.
#pragma once

#include "core/base/GbkText.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtEndian>
#include <cmath>
#include <map>
#include <vector>

namespace vrt::testsupport {

// A text as a reader places it, in the picture's or the page's units with y pointing down.
struct PlacedText {
    QString text;
    double left = 0, right = 0, top = 0, height = 0;
    double bottom() const { return top + height; }
};

namespace placedtexts {

inline QString unspaced(QString s) {
    return s.remove(u' ');
}

// Left edge of a text `width` wide written at reference x under the text alignment `align`.
inline double alignedLeft(uint32_t align, double x, double width) {
    if ((align & 6) == 6) return x - width / 2; // centred
    if (align & 2) return x - width;            // right
    return x;
}

} // namespace placedtexts

// Every EMR_EXTTEXTOUTW of an enhanced metafile, spanning the sum of its advances from where its
// alignment puts it; the height is the last font made (the writer selects each font it makes).
inline std::vector<PlacedText> emfTexts(const QByteArray& emf) {
    std::vector<PlacedText> texts;
    const auto word = [&](qsizetype at) {
        return qFromLittleEndian<uint32_t>(emf.constData() + at);
    };
    uint32_t align = 0;
    double height = 0;
    for (qsizetype at = 0; at + 8 <= emf.size();) {
        const uint32_t type = word(at), size = word(at + 4);
        if (size < 8 || at + qsizetype(size) > emf.size()) return {};
        if (type == 22) align = word(at + 8); // EMR_SETTEXTALIGN
        if (type == 82)                       // EMR_EXTCREATEFONTINDIRECTW: handle, LOGFONT
            height = std::fabs(double(int32_t(word(at + 12))));
        if (type == 84) { // EMR_EXTTEXTOUTW: bounds, mode, scales, then the EMRTEXT
            const int32_t x = int32_t(word(at + 36)), y = int32_t(word(at + 40));
            const uint32_t count = word(at + 44), offString = word(at + 48), offDx = word(at + 72);
            QString text;
            double width = 0;
            for (uint32_t i = 0; i < count; ++i) {
                text +=
                    QChar(qFromLittleEndian<uint16_t>(emf.constData() + at + offString + 2 * i));
                width += word(at + offDx + 4 * i);
            }
            const double left = placedtexts::alignedLeft(align, x, width);
            texts.push_back({text, left, left + width, double(y), height});
        }
        at += size;
    }
    return texts;
}

// Every META_EXTTEXTOUT of a placeable metafile (GBK texts), spanning the sum of its advances;
// a META_TEXTOUT, which leaves the advances to the reader's font, has no extent of its own and
// is read as nothing wide.
inline std::vector<PlacedText> wmfTexts(const QByteArray& wmf) {
    std::vector<PlacedText> texts;
    const auto half = [&](qsizetype at) {
        return qFromLittleEndian<int16_t>(wmf.constData() + at);
    };
    uint32_t align = 0;
    double height = 0;
    for (qsizetype at = 22 + 18; at + 6 <= wmf.size();) {
        const uint32_t words = qFromLittleEndian<uint32_t>(wmf.constData() + at);
        const uint16_t function = qFromLittleEndian<uint16_t>(wmf.constData() + at + 4);
        if (words < 3 || at + qsizetype(words) * 2 > wmf.size()) return {};
        const qsizetype p = at + 6;
        if (function == 0x012E) align = uint16_t(half(p));           // META_SETTEXTALIGN
        if (function == 0x02FB) height = std::fabs(double(half(p))); // META_CREATEFONTINDIRECT
        if (function == 0x0A32) {                                    // META_EXTTEXTOUT
            const int16_t y = half(p), x = half(p + 2), length = half(p + 4);
            const uint16_t options = uint16_t(half(p + 6));
            const qsizetype string = p + 8 + ((options & 0x0006) ? 8 : 0);
            const QString text = decodeGbk(wmf.mid(string, length));
            double width = 0;
            const qsizetype dx = string + length + (length % 2);
            for (int i = 0; i < length; ++i) width += half(dx + 2 * i);
            const double left = placedtexts::alignedLeft(align, x, width);
            texts.push_back({text, left, left + width, double(y), height});
        }
        if (function == 0x0521) { // META_TEXTOUT: length, string, y, x
            const int16_t length = half(p);
            const qsizetype after = p + 2 + length + (length % 2);
            texts.push_back({decodeGbk(wmf.mid(p + 2, length)), double(half(after + 2)),
                             double(half(after + 2)), double(half(after)), height});
        }
        at += words * 2;
        if (function == 0) break;
    }
    return texts;
}

// The text runs of each page of a PDF as poppler's pdftohtml reads them (a run ends where the
// font or the line changes), in its pixels; empty when it cannot read the file.
inline std::vector<std::vector<PlacedText>> pdfPageTexts(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftohtml"),
                  {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"),
                   QStringLiteral("-stdout"), QStringLiteral("-zoom"), QStringLiteral("4"), pdf});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    std::vector<std::vector<PlacedText>> pages;
    QXmlStreamReader r(process.readAllStandardOutput());
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == u"page") pages.emplace_back();
        if (r.name() != u"text" || pages.empty()) continue;
        const auto number = [&](const char* name) {
            return r.attributes().value(QLatin1String(name)).toDouble();
        };
        PlacedText t;
        t.left = number("left");
        t.right = t.left + number("width");
        t.top = number("top");
        t.height = number("height");
        t.text = r.readElementText(QXmlStreamReader::IncludeChildElements);
        pages.back().push_back(t);
    }
    return pages;
}

// Each place where the pieces of a title stand in `texts`: for every piece its extent, read from
// the text that begins with it and those that continue it on its line (a reader splits a run
// where the font changes). Each piece is looked for nearest to where the one before it ends.
// A reader that joins two pieces into one run finds no title here.
inline std::vector<std::vector<PlacedText>> findTitles(const std::vector<PlacedText>& texts,
                                                       const QStringList& pieces) {
    using placedtexts::unspaced;
    std::vector<std::vector<PlacedText>> found;
    const auto startsPiece = [](const PlacedText& t, const QString& rest) {
        const QString s = unspaced(t.text);
        return !s.isEmpty() && rest.startsWith(s);
    };
    for (std::size_t start = 0; start < texts.size(); ++start) {
        if (!startsPiece(texts[start], unspaced(pieces[0]))) continue;
        std::vector<PlacedText> title;
        std::vector<bool> used(texts.size(), false);
        const PlacedText* last = nullptr;
        bool whole = true;
        for (qsizetype k = 0; k < pieces.size() && whole; ++k) {
            QString rest = unspaced(pieces[k]);
            PlacedText piece;
            bool begun = false;
            while (!rest.isEmpty()) {
                std::size_t best = texts.size();
                if (!last) {
                    best = start;
                } else {
                    double nearest = 0;
                    for (std::size_t i = 0; i < texts.size(); ++i) {
                        const PlacedText& t = texts[i];
                        if (used[i] || !startsPiece(t, rest)) continue;
                        // On its line and within a letter's width or two of it: a piece
                        // farther off is no part of this title.
                        const double line = std::max(t.height, last->height);
                        const double d = std::fabs(t.left - last->right);
                        if (std::fabs(t.top - last->top) > line || d > 1.5 * line) continue;
                        if (best == texts.size() || d < nearest) best = i, nearest = d;
                    }
                }
                if (best == texts.size()) {
                    whole = false;
                    break;
                }
                used[best] = true;
                const PlacedText& t = texts[best];
                if (!begun) piece = t;
                piece.right = t.right;
                begun = true;
                rest = rest.mid(unspaced(t.text).size());
                last = &texts[best];
            }
            if (whole) title.push_back(piece);
        }
        if (whole) found.push_back(title);
    }
    return found;
}

} // namespace vrt::testsupport
