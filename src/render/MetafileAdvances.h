// The advances the metafile writers give each character of their texts, so that a word
// processor sets a text as wide as the chart's replay placed it, whatever font it finds.
#pragma once

#include <QChar>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace vrt {

class TextAdvances {
public:
    TextAdvances();

    // The font the next texts are written in; its character height in twips.
    void setFont(const QString& family, int height);
    // One advance in whole twips for each UTF-16 unit of `text`, the second half of a pair
    // advancing nothing: from the fonts the painters use when there is a GUI application to ask,
    // else from the display list's estimate.
    std::vector<int> of(const QString& text);
    // The sum of those advances: how wide a reader sets the text.
    int width(const QString& text);

private:
    double measure(QChar c);
    double measure(const QString& pair);

    bool measured_ = false;
    int height_ = 0;
    std::optional<QFontMetricsF> metrics_;
    QString family_;
    QHash<char16_t, double> known_;
};

} // namespace vrt
