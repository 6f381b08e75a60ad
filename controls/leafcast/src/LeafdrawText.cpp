// Leafdraw's text: a line at a point, and text wrapped and aligned in a box.
#include "leafcast/Leafdraw.h"

#include "DrawingTools.h"
#include "ReportJournal.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <cmath>
#include <optional>
#include <vector>

namespace leafcast {

namespace {

using J = ReportJournal;

// The flags of the text box's j that it honours.
constexpr int Centre = 1, Right = 2, VerticalCentre = 4, Bottom = 8, SingleLine = 32;

// Measures text in the font a canvas draws it with; an average of half the height a character
// where there are no fonts to ask (no application with a display).
class TextMeasure {
public:
    explicit TextMeasure(const TextStyle& style) : height_(style.height), font_(style.family) {
        font_.setPixelSize(std::max(1, style.height));
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) metrics_.emplace(font_);
    }
    double width(const QString& text) const {
        return metrics_ ? metrics_->horizontalAdvance(text) : text.size() * height_ / 2.0;
    }
    // A line's height and the distance from one line to the next (with the font's leading).
    double lineHeight() const { return metrics_ ? metrics_->height() : height_; }
    double lineSpacing() const { return metrics_ ? metrics_->lineSpacing() : height_; }

private:
    int32_t height_;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
};

// The text up to its trailing blanks, and the blanks: a line ends before the blanks it broke at.
std::pair<QStringView, QStringView> withoutTrailingBlanks(QStringView segment) {
    qsizetype end = segment.size();
    while (end > 0 && segment[end - 1].isSpace()) --end;
    return {segment.left(end), segment.mid(end)};
}

// Lines of the text as word wrapping at `width` breaks them: where the line-breaking rules of
// Unicode allow a break (at blanks, between ideographs, never before a closing mark nor after an
// opening one), a word wider than the width broken between its characters; line breaks in the
// text end lines as well. Each piece is measured once and a line's width is the sum of its
// pieces, so the time grows with the text, not with the square of a line's length.
class LineWrapper {
public:
    LineWrapper(double width, const TextMeasure& measure) : width_(width), measure_(measure) {}

    QStringList wrap(const QString& text) {
        QString normalised = text;
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
            qsizetype from = 0;
            while (breaks.toNextBoundary() != -1) {
                if (!(breaks.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity) &&
                    breaks.position() != paragraph.size())
                    continue;
                addSegment(QStringView(paragraph).mid(from, breaks.position() - from));
                from = breaks.position();
            }
            line_ += blanks_; // the paragraph's own last blanks stay, as the text has them
            endLine();
        }
        return lines_;
    }

private:
    void addSegment(QStringView segment) {
        const auto [word, blanks] = withoutTrailingBlanks(segment);
        const double wordWidth = measure_.width(word.toString());
        if (!line_.isEmpty() && lineWidth_ + blanksWidth_ + wordWidth > width_) endLine();
        if (line_.isEmpty() && wordWidth > width_) {
            addBrokenWord(word);
        } else {
            line_ += blanks_;
            line_ += word;
            lineWidth_ += blanksWidth_ + wordWidth;
        }
        blanks_ = blanks.toString();
        blanksWidth_ = blanks.isEmpty() ? 0 : measure_.width(blanks_);
    }

    // A word wider than the box: as many characters a line as it holds, at least one.
    void addBrokenWord(QStringView word) {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word.data(),
                                       int(word.size()));
        qsizetype from = 0;
        while (characters.toNextBoundary() != -1) {
            const QString character = word.mid(from, characters.position() - from).toString();
            from = characters.position();
            const double characterWidth = measure_.width(character);
            if (!line_.isEmpty() && lineWidth_ + characterWidth > width_) endLine();
            line_ += character;
            lineWidth_ += characterWidth;
        }
    }

    void endLine() {
        lines_ << line_;
        line_.clear();
        lineWidth_ = 0;
        blanks_.clear();
        blanksWidth_ = 0;
    }

    double width_;
    const TextMeasure& measure_;
    QStringList lines_;
    QString line_, blanks_;
    double lineWidth_ = 0, blanksWidth_ = 0;
};

} // namespace

namespace {

TextStyle styleOf(const ReferenceDevice& device, int32_t dotsPerInchY, int32_t rot, int32_t fs,
                  const QString& fnt, int32_t ul) {
    TextStyle style;
    style.family = fnt.isEmpty() ? device.fontName() : fnt;
    const int32_t points = fs == 0 ? device.fontPoints() : fs;
    // The character's height without its internal leading, in the device's pixels.
    style.height = clampedRound(dotsPerInchY * double(points) / 72);
    style.escapement = rot;
    style.underline = ul != 0;
    return style;
}

} // namespace

Outcome Leafdraw::SetText(const QString& t, int32_t x, int32_t y, int32_t rot, int32_t fs,
                          const QString& fnt, int32_t ul) {
    if (Outcome logged =
            journal("SetText", {JournalField::text(t), J::number(x), J::number(y), J::number(rot),
                                J::number(fs), JournalField::text(fnt), J::number(ul)});
        !logged.ok())
        return logged;
    if (!tools_) return {};
    const PixelScale& s = tools_->scale();
    tools_->canvas().text({s.x(x), s.y(y)}, t, styleOf(*device_, dotsPerInchY_, rot, fs, fnt, ul));
    return {};
}

Outcome Leafdraw::TextBox(const QString& ts, int32_t l, int32_t t, int32_t r, int32_t b,
                          int32_t rot, int32_t fs, const QString& fnt, int32_t ul, int16_t j,
                          int16_t k) {
    if (Outcome logged = journal("TextBox", {JournalField::text(ts), J::number(l), J::number(t),
                                             J::number(r), J::number(b), J::number(rot),
                                             J::number(fs), JournalField::text(fnt), J::number(ul),
                                             J::number(j), J::number(k)});
        !logged.ok())
        return logged;
    if (!tools_) return {};
    // A filled frame covers the box: no gradient below it.
    if (k != 2) tools_->gradientBehind({l, t, r, b}, nullptr);
    const Rect box = tools_->scale().box(l, t, r, b);
    Canvas& canvas = tools_->canvas();
    // The frame takes the pen and brush in force: the page's own unless a call left others.
    if (k == 1)
        canvas.draw(Shape::polyline({{box.left, box.top},
                                     {box.right, box.top},
                                     {box.right, box.bottom},
                                     {box.left, box.bottom},
                                     {box.left, box.top}}));
    else if (k == 2)
        canvas.draw(Shape::rectangle(box));

    const TextStyle style = styleOf(*device_, dotsPerInchY_, rot, fs, fnt, ul);
    const TextMeasure measure(style);
    const int flags = j;
    const double width = double(box.right) - box.left;
    const QStringList lines = flags & SingleLine
                                  ? QStringList{QString(ts)
                                                    .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                                    .remove(QLatin1Char('\r'))}
                                  : LineWrapper(width, measure).wrap(ts);
    double top = box.top;
    if (flags & SingleLine) {
        if (flags & Bottom)
            top = box.bottom - measure.lineHeight();
        else if (flags & VerticalCentre)
            top = box.top + (double(box.bottom) - box.top - measure.lineHeight()) / 2;
    }
    // The text stays in its box, as a word-breaking DrawText keeps it: lines below the box are
    // left out, and a clip is set only where a line reaches past an edge, so the metafile of a
    // text that fits holds no clip for its readers.
    struct Placed {
        Point origin;
        const QString* text;
    };
    std::vector<Placed> placed;
    bool passesEdge = false;
    for (const QString& line : lines) {
        if (top >= box.bottom) break;
        if (!line.isEmpty()) {
            const double lineWidth = measure.width(line);
            double left = box.left;
            if (flags & Right)
                left = box.right - lineWidth;
            else if (flags & Centre)
                left = box.left + (width - lineWidth) / 2;
            passesEdge = passesEdge || left < box.left || left + lineWidth > box.right ||
                         top < box.top || top + measure.lineHeight() > box.bottom;
            placed.push_back(
                {{clampedRound(std::round(left)), clampedRound(std::round(top))}, &line});
        }
        top += measure.lineSpacing();
    }
    passesEdge = passesEdge || (rot != 0 && !placed.empty());
    if (passesEdge) canvas.clipTo(Shape::rectangle(box));
    for (const Placed& line : placed) canvas.text(line.origin, *line.text, style);
    if (passesEdge) canvas.clearClip();
    return {};
}

} // namespace leafcast
