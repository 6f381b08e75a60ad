// Conversions between clock texts and minutes.
#include "core/base/ClockText.h"

#include "core/base/VbNumber.h"

#include <QDate>

#include <cstdlib>

namespace vrt {

// The lenient reading: an empty text, the placeholder, a missing colon or a result beyond 32 bits
// all give 0, which callers cannot tell from midnight. Hours and minutes are not range-checked, so
// 25:70 gives 25 * 60 + 70 = 1570.
std::int32_t TimeToMinutes(QStringView clock) {
    if (clock.trimmed().isEmpty() || clock == u"--:--") return 0;
    const qsizetype colon = clock.indexOf(u':');
    if (colon < 0) return 0;
    const double hours = leadingNumber(clock.left(colon));
    const double minutes = leadingNumber(clock.mid(colon + 1));
    return toInt32(hours * 60 + minutes).value_or(0);
}

namespace {

constexpr std::int32_t MinutesPerDay = 1440;

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// "h:mm" or "hh:mm" without blanks around it; any character type of the text.
template <typename Char> std::optional<std::int32_t> dayMinutesOf(const Char* text, qsizetype n) {
    while (n > 0 && isBlank(char16_t(text[0]))) ++text, --n;
    while (n > 0 && isBlank(char16_t(text[n - 1]))) --n;
    // With the outer blanks gone, only the lengths of h:mm and hh:mm remain possible.
    if (n != 4 && n != 5) return std::nullopt;
    // Only ASCII digits count; -1 marks anything else.
    const auto digit = [&](qsizetype i) -> int {
        const char16_t c = char16_t(text[i]);
        return c >= u'0' && c <= u'9' ? c - u'0' : -1;
    };
    // The minutes always take two digits, so the colon is third from the end: index 1 in 8:05,
    // index 2 in 12:30.
    const qsizetype colon = n - 3;
    if (char16_t(text[colon]) != u':') return std::nullopt;
    int hours = 0;
    for (qsizetype i = 0; i < colon; ++i) {
        if (digit(i) < 0) return std::nullopt;
        hours = hours * 10 + digit(i);
    }
    const int tens = digit(colon + 1), ones = digit(colon + 2);
    if (tens < 0 || ones < 0) return std::nullopt;
    const int minutes = tens * 10 + ones;
    // Keeps results within 0 to 1439; 24:00 is refused.
    if (hours > 23 || minutes > 59) return std::nullopt;
    return hours * 60 + minutes;
}

} // namespace

std::optional<std::int32_t> clockMinutes(std::string_view text) {
    return dayMinutesOf(text.data(), qsizetype(text.size()));
}

std::optional<std::int32_t> clockMinutes(QStringView text) {
    return dayMinutesOf(text.utf16(), text.size());
}

// Expects two times within one day. A negative difference means midnight was passed once: from
// 1430 (23:50) to 10 (00:10) is -1420 + 1440 = 20. Equal times give 0, not a whole day.
std::int32_t minutesBetween(std::int32_t from, std::int32_t to) {
    const std::int32_t m = to - from;
    return m < 0 ? m + MinutesPerDay : m;
}

// Uses the strict reading, so one malformed time gives no result instead of counting as midnight.
std::optional<std::int32_t> minutesBetween(QStringView from, QStringView to) {
    const auto a = clockMinutes(from), b = clockMinutes(to);
    if (!a || !b) return std::nullopt;
    return minutesBetween(*a, *b);
}

std::optional<std::int32_t> minutesBetween(std::string_view from, std::string_view to) {
    const auto a = clockMinutes(from), b = clockMinutes(to);
    if (!a || !b) return std::nullopt;
    return minutesBetween(*a, *b);
}

QString MinutesToTime(std::int32_t minutes) {
    // More than 32767 whole hours either way gives an empty text; 1966079 minutes is the last
    // value accepted.
    if (std::abs(static_cast<std::int64_t>(minutes) / 60) > 32767) return {};
    // The remainder of a negative number is negative in C++, hence the second step: -10 becomes
    // 1430, shown as 23:50. Whole days are dropped, so 1500 shows as 01:00.
    const std::int32_t wrapped = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2")
        .arg(wrapped / 60, 2, 10, QLatin1Char('0'))
        .arg(wrapped % 60, 2, 10, QLatin1Char('0'));
}

// An invalid date gives an empty text; the parts are zero-padded, as in 2024-03-07.
QString DateText(const QDate& date) {
    if (!date.isValid()) return {};
    const QChar zero(u'0');
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, zero)
        .arg(date.month(), 2, 10, zero)
        .arg(date.day(), 2, 10, zero);
}

} // namespace vrt
