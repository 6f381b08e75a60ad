// Text for the XML of the documents the program writes (Word and Excel packages): the
// characters XML 1.0 cannot carry are left out, so that no text of a test can make a document
// that a word processor or spreadsheet refuses to open.
#pragma once

#include <QString>
#include <QStringView>

namespace vrt {

// Whether an XML 1.0 document may hold the character: tab, line feed, carriage return and
// everything from a blank on, but for unpaired surrogates, U+FFFE and U+FFFF.
constexpr bool isXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The text without the characters XML cannot carry (control characters other than tab and the
// line breaks, unpaired surrogates, U+FFFE and U+FFFF).
QString xmlCharactersOnly(QStringView text);

} // namespace vrt
