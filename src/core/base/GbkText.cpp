// GBK conversion through Qt's converters, with a fast path for plain ASCII fields.
#include "core/base/GbkText.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace vrt {

namespace {

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Length of the GBK character that starts at `i` (1 or 2 bytes).
int gbkCharLength(QByteArrayView bytes, qsizetype i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    return (lead >= 0x81 && lead <= 0xfe && i + 1 < bytes.size()) ? 2 : 1;
}

QString decodeStrict(QByteArrayView bytes, bool* error) {
    if (isAscii(bytes)) {
        if (error) *error = false;
        return QString::fromLatin1(bytes.data(), bytes.size());
    }
    // A fresh converter each time: a reused one keeps reporting an error it met before.
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    QString out = decoder.decode(bytes);
    if (error) *error = decoder.hasError();
    return out;
}

} // namespace

QByteArray encodeGbk(QStringView text) {
    bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) return text.toLatin1();
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

QString decodeGbk(QByteArrayView bytes) {
    return decodeStrict(bytes, nullptr);
}

std::optional<double> fieldNumber(QByteArrayView field) {
    if (const qsizetype nul = field.indexOf('\0'); nul >= 0) field = field.first(nul);
    return toNumber(std::string_view(field.data(), std::size_t(field.size())));
}

QString cleanText(QByteArrayView field) {
    const qsizetype nul = field.indexOf('\0');
    if (nul >= 0) field = field.first(nul);
    return decodeGbk(field).trimmed();
}

void cleanText(QByteArrayView field, ShortText& out) {
    // A field is a few bytes: looked through in place rather than by the library's search.
    field = field.first(std::find(field.begin(), field.end(), '\0') - field.begin());
    if (!isAscii(field)) return out.assign(cleanText(field));
    // The blanks QString::trimmed takes away, of the ASCII ones.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype b = 0, e = field.size();
    while (b < e && blank(field[b])) ++b;
    while (e > b && blank(field[e - 1])) --e;
    out.assignAscii(field.data() + b, e - b);
}

void writeFixed(QStringView text, char* field, int width) {
    const QByteArray encoded = encodeGbk(text);
    qsizetype used = 0;
    while (used < encoded.size()) {
        const int len = gbkCharLength(encoded, used);
        if (used + len > width) break;
        used += len;
    }
    std::copy_n(encoded.data(), used, field);
    std::fill(field + used, field + width, ' ');
}

bool HasBadChars(QStringView text) {
    // The code page's user-defined areas decode to private-use characters (the rare name
    // characters offices keep there), which no font of the system may draw but which are the
    // engineer's text all the same; a tab is text too.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.category() == QChar::Other_Control && c != u'\t') ||
               c == QChar::ReplacementCharacter;
    });
}

std::optional<QString> readableWithoutControls(QByteArrayView field) {
    const qsizetype nul = field.indexOf('\0');
    if (nul >= 0) field = field.first(nul);
    bool error = false;
    const QString text = decodeStrict(field, &error);
    if (error || text.contains(QChar::ReplacementCharacter)) return std::nullopt;
    const auto control = [](QChar c) { return c.category() == QChar::Other_Control && c != u'\t'; };
    if (std::none_of(text.begin(), text.end(), control)) return std::nullopt;
    QString readable;
    for (const QChar c : text)
        if (!control(c)) readable += c;
    return readable.trimmed();
}

bool HasBadChars(QByteArrayView bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) bytes = bytes.first(nul);
    bool error = false;
    const QString text = decodeStrict(bytes, &error);
    return error || HasBadChars(QStringView(text));
}

bool unreadableTime(QByteArrayView field) {
    // Nearly every time is plain ASCII ("hh:mm", the marks, blanks): nothing to decode.
    const bool plain = std::all_of(field.begin(), field.end(), [](char c) {
        return (c >= 0x20 && c < 0x7f) || c == '\0';
    });
    return !plain && HasBadChars(field);
}

} // namespace vrt
