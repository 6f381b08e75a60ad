// Leafdraw's text: a line at a point, and text wrapped and aligned in a box.
#include "leafcast/Leafdraw.h"

#include "DrawingTools.h"
#include "ReportJournal.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>
#include <cmath>
#include <optional>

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

// Lines of the text as word wrapping at `width` breaks them: at blanks, a word longer than
// the width standing alone on its line; line breaks in the text end lines as well. Each word is
// measured once and a line's width is the sum of its words and blanks, so the time grows with
// the text, not with the square of a line's length.
QStringList wrapped(const QString& text, double width, const TextMeasure& measure) {
    QStringList lines;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const double blank = measure.width(QStringLiteral(" "));
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
        QString line;
        double lineWidth = 0;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const double wordWidth = measure.width(word);
            if (line.isEmpty()) {
                line = word;
                lineWidth = wordWidth;
            } else if (lineWidth + blank + wordWidth > width) {
                lines << line;
                line = word;
                lineWidth = wordWidth;
            } else {
                line += QLatin1Char(' ');
                line += word;
                lineWidth += blank + wordWidth;
            }
        }
        lines << line;
    }
    return lines;
}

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
    if (Outcome logged = journal("SetText", {J::text(t), J::number(x), J::number(y), J::number(rot),
                                             J::number(fs), J::text(fnt), J::number(ul)});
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
    if (Outcome logged =
            journal("TextBox", {J::text(ts), J::number(l), J::number(t), J::number(r), J::number(b),
                                J::number(rot), J::number(fs), J::text(fnt), J::number(ul),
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
                                  : wrapped(ts, width, measure);
    double top = box.top;
    if (flags & SingleLine) {
        if (flags & Bottom)
            top = box.bottom - measure.lineHeight();
        else if (flags & VerticalCentre)
            top = box.top + (double(box.bottom) - box.top - measure.lineHeight()) / 2;
    }
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            const double lineWidth = measure.width(line);
            double left = box.left;
            if (flags & Right)
                left = box.right - lineWidth;
            else if (flags & Centre)
                left = box.left + (width - lineWidth) / 2;
            canvas.text({clampedRound(std::round(left)), clampedRound(std::round(top))}, line,
                        style);
        }
        top += measure.lineSpacing();
    }
    return {};
}

} // namespace leafcast
