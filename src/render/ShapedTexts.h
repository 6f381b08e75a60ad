// The glyphs and positions of texts in one font, each text shaped once: a report repeats a few
// cell texts thousands of times, and numbers are put together from their characters.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <vector>

namespace vrt {

// Glyphs of one face at their places, from the line's left end and top.
struct PlacedGlyphs {
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

struct ShapedText {
    std::vector<PlacedGlyphs> runs;
    double width = 0; // the line's natural width
};

// A text laid out by Qt as one line in `font`; a tab moves on to the next stop of every
// `tabStop` in the font's units (Qt's own stops when 0).
ShapedText layoutShape(const QFont& font, const QString& text, double tabStop = 0);

class ShapedTexts {
public:
    explicit ShapedTexts(const QFont& font, double tabStop = 0) : font_(font), tabStop_(tabStop) {}
    // The text as layoutShape gives it. A number (digits and the signs numbers, times and ranges
    // are written with) is put together from its characters, each shaped alone, when every
    // pair of neighbours in it was found to shape as the two alone do (in a number laid out
    // before, or alone): the cells of long tables are mostly numbers that differ from each
    // other, and shaping each took most of a page.
    const ShapedText& shape(const QString& text);

private:
    // A character of numbers shaped alone: one glyph of the font at `at`, then `advance` on.
    struct Alone {
        bool shaped = false;
        bool single = false; // one glyph of a face, none missing
        quint32 glyph = 0;
        QPointF at;
        double advance = 0;
        QRawFont font;
    };
    static constexpr int Characters = 128;
    enum : unsigned char { Untried, Alike, Unlike };
    // Every character a number's, each one glyph of a face when shaped alone.
    bool fromNumberCharacters(const QString& text);
    bool pairsShapeAlike(const QString& text) const;
    // Whether the pairs of neighbours of `text` shape alike, from its layout `laid`.
    void learnPairs(const QString& text, const ShapedText& laid);
    void tryPair(char16_t first, char16_t second);
    ShapedText fromCharacters(const QString& text) const;
    const Alone& alone(char16_t c);

    QFont font_;
    double tabStop_ = 0;
    QHash<QString, ShapedText> shaped_;
    std::array<Alone, Characters> alone_{};
    // Whether two characters next to each other shape as they do alone (not kerned, nor
    // substituted in context).
    std::array<unsigned char, Characters * Characters> pairs_{};
};

} // namespace vrt
