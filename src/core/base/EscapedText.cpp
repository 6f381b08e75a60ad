// Control characters of a listed text written as escapes.
#include "core/base/EscapedText.h"

#include <algorithm>

namespace vrt {

namespace {

bool needsEscape(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == u'\\';
}

bool anyNeedsEscape(QStringView text) {
    return std::any_of(text.utf16(), text.utf16() + text.size(), needsEscape);
}

// Clears `out` before reading, so `text` must not be a view into `out` itself.
void writeEscaped(QStringView text, QString& out) {
    out.clear();
    out.reserve(text.size() + 8);
    for (const QChar q : text) {
        const char16_t c = q.unicode();
        if (!needsEscape(c)) {
            out += q;
            continue;
        }
        switch (c) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        default:
            // Only codes below 0x20 or from 0x7f to 0x9f get here, so two digits hold each one;
            // the zero padding keeps the width fixed: 0x07 gives "\x07", 0x9b gives "\x9b".
            out += QStringLiteral("\\x%1").arg(unsigned(c), 2, 16, QLatin1Char('0'));
        }
    }
}

} // namespace

QString escapedControlCharacters(const QString& text) {
    if (!anyNeedsEscape(text)) return text;
    QString out;
    writeEscaped(text, out);
    return out;
}

// Read the returned view, not `escaped`: when nothing needs an escape, `escaped` is left untouched
// and may still hold the text of an earlier call.
QStringView escapedControlCharacters(QStringView text, QString& escaped) {
    if (!anyNeedsEscape(text)) return text;
    writeEscaped(text, escaped);
    return escaped;
}

} // namespace vrt
