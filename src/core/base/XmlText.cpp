// Leaving out what XML cannot carry.
#include "core/base/XmlText.h"

namespace vrt {

namespace {

// The length of the run of code units from `at` that makes one character (2 for a surrogate
// pair), and the character; an unpaired surrogate gives itself, which XML cannot carry.
std::pair<qsizetype, char32_t> characterAt(QStringView text, qsizetype at) {
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return {2, QChar::surrogateToUcs4(c, text[at + 1])};
    return {1, c.unicode()};
}

} // namespace

QString xmlCharactersOnly(QStringView text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const auto [length, character] = characterAt(text, at);
        if (isXmlCharacter(character)) kept += text.mid(at, length);
        at += length;
    }
    return kept;
}

} // namespace vrt
