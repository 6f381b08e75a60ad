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
    // Nearly every text is whole: it is copied once, without a look at each character again.
    qsizetype at = 0;
    while (at < text.size()) {
        const auto [length, character] = characterAt(text, at);
        if (!isXmlCharacter(character)) break;
        at += length;
    }
    if (at == text.size()) return text.toString();
    QString kept = text.first(at).toString();
    while (at < text.size()) {
        const auto [length, character] = characterAt(text, at);
        if (isXmlCharacter(character)) kept += text.sliced(at, length);
        at += length;
    }
    return kept;
}

} // namespace vrt
