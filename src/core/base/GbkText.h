// Text in the data files' code page (GBK): encoding, decoding and fixed-width fields.
#pragma once

#include "core/base/VbNumber.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vrt {

// Encodes to GBK; a character the code page lacks becomes "?".
QByteArray encodeGbk(QStringView text);
// Decodes GBK bytes; an incomplete last character is dropped.
QString decodeGbk(QByteArrayView bytes);
// The clean text of a field: the bytes before the first NUL, decoded, blanks trimmed.
QString cleanText(QByteArrayView field);
// The same text made in place.
void cleanText(QByteArrayView field, ShortText& out);

// The number a field of a record holds: its bytes before the first NUL, blanks around them
// allowed. Some writers pad a number with NULs where the program pads with blanks.
std::optional<double> fieldNumber(QByteArrayView field);

// Writes text into a field of `width` bytes: cut on a whole character, padded with blanks.
void writeFixed(QStringView text, char* field, int width);

// True when the text is damaged: a control character other than the tab, a character that
// stands for bytes that did not decode (U+FFFD), or (for bytes) a sequence
// that does not decode. Every other text is good: Chinese or not, a tab inside it, the
// private-use characters of the code page's user-defined areas (0xAAA1-0xAFFE, 0xF8A1-0xFEFE,
// 0xA140-0xA7A0).
bool HasBadChars(QStringView text);
bool HasBadChars(QByteArrayView bytes);

// The readable part of a field whose only fault is control characters (it decodes whole, and
// holds a control character other than the tab): its clean text without them. None for a field
// without a control character, or one that does not decode (its bytes say nothing readable).
std::optional<QString> readableWithoutControls(QByteArrayView field);

// A fixed-width text field kept as the bytes of the file.
template <int N> struct FixedText {
    std::array<char, N> bytes;

    FixedText() { bytes.fill(' '); }
    static constexpr int width = N;

    QByteArrayView view() const { return QByteArrayView(bytes.data(), N); }
    // Clean text: up to the first NUL, decoded, trimmed.
    QString text() const { return cleanText(view()); }
    void text(ShortText& out) const { cleanText(view(), out); }
    void setText(QStringView value) { writeFixed(value, bytes.data(), N); }
    // The text, unless the field holds it already but for its padding: a number or text nobody
    // changed keeps the bytes it was read with ("93" followed by NULs, and what follows them).
    void setTextKeepingPadding(QStringView value) {
        FixedText wanted;
        wanted.setText(value);
        if (wanted.trimmedBytes() != trimmedBytes()) *this = wanted;
    }
    // Plain ASCII (marks, numbers) without a trip through the code page.
    void setAscii(std::string_view ascii) {
        const std::size_t n = std::min<std::size_t>(ascii.size(), N);
        std::copy_n(ascii.data(), n, bytes.data());
        std::fill(bytes.begin() + n, bytes.end(), ' ');
    }
    void fillBlank() { bytes.fill(' '); }
    // The field as given bytes: cut at its width, padded with blanks.
    void setBytes(QByteArrayView given) {
        fillBlank();
        std::copy_n(given.data(), std::min<qsizetype>(given.size(), N), bytes.begin());
    }
    void fillZero() { bytes.fill('\0'); }
    // The bytes before the first NUL without the blanks around them.
    std::string_view trimmedBytes() const {
        int b = 0, e = N;
        for (int i = 0; i < N; ++i)
            if (bytes[i] == '\0') {
                e = i;
                break;
            }
        while (b < e && bytes[b] == ' ') ++b;
        while (e > b && bytes[e - 1] == ' ') --e;
        return std::string_view(bytes.data() + b, e - b);
    }
    // True when the clean text equals the given ASCII text (used for marks such as "11111").
    bool is(std::string_view ascii) const {
        // A mark as wide as the field, without blanks at its ends, is the field's bytes: a
        // compare of N bytes, for the marks of every row.
        if (ascii.size() == N && ascii.front() != ' ' && ascii.back() != ' ' &&
            ascii.find('\0') == std::string_view::npos)
            return std::memcmp(bytes.data(), ascii.data(), N) == 0;
        return trimmedBytes() == ascii;
    }
    // The value of the field when the whole of it reads as a number (blanks around allowed).
    std::optional<double> number() const { return toNumber(std::string_view(bytes.data(), N)); }
    // The byte at a position counted from 1, as the instrument's flag fields are addressed.
    std::uint8_t byteAt(int position) const {
        return position >= 1 && position <= N ? static_cast<std::uint8_t>(bytes[position - 1]) : 0;
    }
    bool operator==(const FixedText&) const = default;
};

// The text a time field is shown as: its clean text, or "--" where the field holds no readable
// text (bytes that do not decode, control characters), which the open's notice of times that are
// no clock time names "无法识别的时间": a table would show mojibake. The field keeps its bytes.
inline constexpr char16_t UnreadableTimeText[] = u"--";
bool unreadableTime(QByteArrayView field);
template <int N> QString shownTimeText(const FixedText<N>& field) {
    return unreadableTime(field.view()) ? QString::fromUtf16(UnreadableTimeText) : field.text();
}
template <int N> void shownTimeText(const FixedText<N>& field, ShortText& out) {
    if (unreadableTime(field.view()))
        out.assignAscii("--", 2);
    else
        field.text(out);
}

} // namespace vrt
