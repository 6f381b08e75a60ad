// Shaping texts for the report painter: Qt's text layout, and numbers from their characters.
#include "render/ShapedTexts.h"

#include <QGlyphRun>
#include <QTextLayout>

namespace vrt {

namespace {

// Digits and the signs written around them; letters are left to the layout (a face may
// substitute a digit's glyph after a letter).
bool isNumberCharacter(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u':' ||
           c == u',' || c == u'/' || c == u'(' || c == u')' || c == u'%';
}

} // namespace

ShapedText layoutShape(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedText shaped;
    shaped.width = line.isValid() ? line.naturalTextWidth() : 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        shaped.runs.push_back({run.rawFont(), run.glyphIndexes(), run.positions()});
    return shaped;
}

const ShapedText& ShapedTexts::shape(const QString& text) {
    auto it = shaped_.find(text);
    if (it == shaped_.end()) {
        std::optional<ShapedText> made = fromCharacters(text);
        it = shaped_.insert(text, made ? std::move(*made) : layoutShape(font_, text));
    }
    return *it;
}

const ShapedTexts::Alone& ShapedTexts::alone(char16_t c) {
    Alone& a = alone_[c];
    if (a.shaped) return a;
    a.shaped = true;
    const ShapedText s = layoutShape(font_, QString(QChar(c)));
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

bool ShapedTexts::pairShapesAlike(char16_t first, char16_t second) {
    unsigned char& known = pairs_[first * Characters + second];
    if (known == 0) {
        const Alone &a = alone(first), &b = alone(second);
        const ShapedText s = layoutShape(font_, QString(QChar(first)) + QChar(second));
        const bool alike =
            s.runs.size() == 1 && s.runs[0].font == a.font && a.font == b.font &&
            s.runs[0].glyphs == QList<quint32>{a.glyph, b.glyph} &&
            s.runs[0].positions == QList<QPointF>{a.at, QPointF(a.advance + b.at.x(), b.at.y())} &&
            s.width == a.advance + b.advance;
        known = alike ? 1 : 2;
    }
    return known == 1;
}

std::optional<ShapedText> ShapedTexts::fromCharacters(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= Characters || !isNumberCharacter(c) || !alone(c).single) return std::nullopt;
        if (i > 0 && !pairShapesAlike(text[i - 1].unicode(), c)) return std::nullopt;
    }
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
