// Clock texts "hh:mm" of the record table, minute counts and the date text of the header.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>

class QDate;

namespace vrt {

// Minutes since midnight of "hh:mm"; 0 for a level-start mark "--:--", an empty field, a text
// without ":" (such as the end mark "11111") or a sum outside the 32-bit range.
std::int32_t TimeToMinutes(QStringView clock);

// The minutes of a field whose bytes are exactly "hh:mm" (two digits, a colon, two digits), as
// TimeToMinutes reads them; nothing for any other bytes, which take the general reading. Nearly
// every reading's time is so: it is read in place, without a text made of it.
inline std::optional<std::int32_t> plainClockMinutes(std::string_view bytes) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (bytes.size() != 5 || !digit(bytes[0]) || !digit(bytes[1]) || bytes[2] != ':' ||
        !digit(bytes[3]) || !digit(bytes[4]))
        return std::nullopt;
    return ((bytes[0] - '0') * 10 + (bytes[1] - '0')) * 60 + (bytes[3] - '0') * 10 +
           (bytes[4] - '0');
}

// The minutes since midnight of a time of the day, "hh:mm" or "h:mm" with hours 0 to 23 and
// minutes 0 to 59 (blanks around it allowed); nothing for any other text: the level-start mark
// "--:--", the end mark "11111", an empty field, "99:99", "12:", "8:5". A reading whose time is
// none has no time, and no duration is measured from it. TimeToMinutes reads any text as minutes.
std::optional<std::int32_t> clockMinutes(std::string_view text);
std::optional<std::int32_t> clockMinutes(QStringView text);

// Minutes from one time of the day to a later one, across midnight once where the later reads
// earlier in the day (23:58 to 00:03 is 5); nothing when either text is no clock time.
std::optional<std::int32_t> minutesBetween(QStringView from, QStringView to);
std::optional<std::int32_t> minutesBetween(std::string_view from, std::string_view to);
// The same of two minute counts of clock times (0 to 1439).
std::int32_t minutesBetween(std::int32_t from, std::int32_t to);

// "hh:mm" of a minute count taken modulo one day, so that counts past midnight and negative
// counts both give the clock time (1530 -> "01:30", -75 -> "22:45"). Empty text for a count of
// more than 32767 hours either way.
QString MinutesToTime(std::int32_t minutes);

// A date as the instruments and the data files write it, "2026-12-17", whatever the locale the
// program runs under: the header keeps the text, and a locale's form ("17 Dec 2026",
// "2026/12/17") would differ from test to test and machine to machine.
QString DateText(const QDate& date);

} // namespace vrt
