// Shaping texts for the report painter: Qt's text layout, and numbers from their characters.
#include "render/ShapedTexts.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>

namespace vrt {

namespace {

bool sameShape(const ShapedText& a, const ShapedText& b) {
    if (a.width != b.width || a.runs.size() != b.runs.size()) return false;
    for (std::size_t r = 0; r < a.runs.size(); ++r)
        if (!(a.runs[r].font == b.runs[r].font) || a.runs[r].glyphs != b.runs[r].glyphs ||
            a.runs[r].positions != b.runs[r].positions)
            return false;
    return true;
}

// Digits and the signs written around them; letters are left to the layout (a face may
// substitute a digit's glyph after a letter).
bool isNumberCharacter(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u':' ||
           c == u',' || c == u'/' || c == u'(' || c == u')' || c == u'%';
}

} // namespace

ShapedText layoutShape(const QFont& font, const QString& text, double tabStop) {
    QTextLayout layout(text, font);
    if (tabStop > 0) {
        QTextOption option = layout.textOption();
        option.setTabStopDistance(tabStop);
        layout.setTextOption(option);
    }
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedText shaped;
    shaped.width = line.isValid() ? line.naturalTextWidth() : 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        shaped.runs.push_back({run.rawFont(), run.glyphIndexes(), run.positions()});
    // Qt gives the runs of a line in the order of a hash of their font engines, which are made
    // afresh on each thread: in the order they stand, the same text draws the same everywhere.
    std::stable_sort(shaped.runs.begin(), shaped.runs.end(),
                     [](const PlacedGlyphs& a, const PlacedGlyphs& b) {
                         const double ax = a.positions.isEmpty() ? 0 : a.positions.front().x();
                         const double bx = b.positions.isEmpty() ? 0 : b.positions.front().x();
                         return ax < bx;
                     });
    return shaped;
}

const ShapedText& ShapedTexts::shape(const QString& text) {
    auto it = shaped_.find(text);
    if (it != shaped_.end()) return *it;
    ShapedText made;
    if (!fromNumberCharacters(text)) {
        made = layoutShape(font_, text, tabStop_);
    } else if (pairsShapeAlike(text)) {
        made = fromCharacters(text);
    } else {
        // The first number with a pair of neighbours not seen yet is laid out, and tells
        // whether its pairs shape as their characters alone do: a pair costs nothing more.
        made = layoutShape(font_, text, tabStop_);
        learnPairs(text, made);
    }
    return *shaped_.emplace(text, std::move(made));
}

bool ShapedTexts::fromNumberCharacters(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= Characters || !isNumberCharacter(c) || !alone(c).single) return false;
    }
    return true;
}

bool ShapedTexts::pairsShapeAlike(const QString& text) const {
    for (qsizetype i = 1; i < text.size(); ++i)
        if (pairs_[text[i - 1].unicode() * Characters + text[i].unicode()] != Alike) return false;
    return true;
}

void ShapedTexts::learnPairs(const QString& text, const ShapedText& laid) {
    const auto pair = [&](qsizetype i) -> unsigned char& {
        return pairs_[text[i - 1].unicode() * Characters + text[i].unicode()];
    };
    bool unlike = false;
    for (qsizetype i = 1; i < text.size(); ++i) unlike = unlike || pair(i) == Unlike;
    if (!unlike && sameShape(fromCharacters(text), laid)) {
        for (qsizetype i = 1; i < text.size(); ++i) pair(i) = Alike;
        return;
    }
    // Some pair does not: each is tried alone.
    for (qsizetype i = 1; i < text.size(); ++i) tryPair(text[i - 1].unicode(), text[i].unicode());
}

const ShapedTexts::Alone& ShapedTexts::alone(char16_t c) {
    Alone& a = alone_[c];
    if (a.shaped) return a;
    a.shaped = true;
    const ShapedText s = layoutShape(font_, QString(QChar(c)), tabStop_);
    if (s.runs.size() != 1 || s.runs[0].glyphs.size() != 1 || s.runs[0].positions.size() != 1 ||
        s.runs[0].glyphs[0] == 0)
        return a;
    a.single = true;
    a.glyph = s.runs[0].glyphs[0];
    a.at = s.runs[0].positions[0];
    a.advance = s.width;
    a.font = s.runs[0].font;
    return a;
}

void ShapedTexts::tryPair(char16_t first, char16_t second) {
    unsigned char& known = pairs_[first * Characters + second];
    if (known != Untried) return;
    const Alone &a = alone(first), &b = alone(second);
    const ShapedText laid = layoutShape(font_, QString(QChar(first)) + QChar(second), tabStop_);
    ShapedText alone;
    alone.runs.push_back(
        {a.font, {a.glyph, b.glyph}, {a.at, QPointF(a.advance + b.at.x(), b.at.y())}});
    alone.width = a.advance + b.advance;
    known = a.font == b.font && sameShape(alone, laid) ? Alike : Unlike;
}

ShapedText ShapedTexts::fromCharacters(const QString& text) const {
    ShapedText shaped;
    PlacedGlyphs run;
    run.font = alone_[text[0].unicode()].font;
    run.glyphs.reserve(text.size());
    run.positions.reserve(text.size());
    double x = 0;
    for (QChar ch : text) {
        const Alone& a = alone_[ch.unicode()];
        run.glyphs.append(a.glyph);
        run.positions.append(QPointF(x + a.at.x(), a.at.y()));
        x += a.advance;
    }
    shaped.runs.push_back(std::move(run));
    shaped.width = x;
    return shaped;
}

} // namespace vrt
