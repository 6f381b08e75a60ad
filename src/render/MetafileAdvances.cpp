// Character advances for the metafile writers, asked of the fonts once per character and size.
#include "render/MetafileAdvances.h"

#include "core/platform/ChartCanvas.h" // textWidthInEms
#include "render/Fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace vrt {

TextAdvances::TextAdvances()
    : measured_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    // A picture is measured in the face its font's name stands for here ("Tahoma" in DejaVu
    // Sans), whatever the desktop's language: fontconfig offers a Chinese desktop Noto Sans CJK
    // for a name it does not have, narrower than the face a word processor sets it in.
    if (measured_) installFontSubstitutions();
}

void TextAdvances::setFont(const QString& family, int height) {
    // Charts set the same font again with every window: its metrics are kept.
    if (metrics_ && family == family_ && height == height_) return;
    family_ = family;
    height_ = height;
    known_.clear();
    metrics_.reset();
    if (!measured_) return;
    QFont f(family);
    f.setPixelSize(std::max(1, height));
    metrics_.emplace(f);
}

std::vector<int> TextAdvances::of(const QString& text) {
    std::vector<int> dx(static_cast<std::size_t>(text.size()), 0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const double advance = pair ? measure(text.mid(i, 2)) : measure(text[i]);
        dx[static_cast<std::size_t>(i)] = int(std::max(0L, std::lround(advance)));
        if (pair) ++i;
    }
    return dx;
}

int TextAdvances::width(const QString& text) {
    int total = 0;
    for (int advance : of(text)) total += advance;
    return total;
}

// The axes' labels repeat the same few digits, so each character is asked of the font once.
double TextAdvances::measure(QChar c) {
    if (!metrics_) return textWidthInEms(QString(c)) * height_;
    auto known = known_.constFind(c.unicode());
    if (known == known_.constEnd())
        known = known_.insert(c.unicode(), metrics_->horizontalAdvance(c));
    return *known;
}

double TextAdvances::measure(const QString& pair) {
    return metrics_ ? metrics_->horizontalAdvance(pair) : textWidthInEms(pair) * height_;
}

} // namespace vrt
