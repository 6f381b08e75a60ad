// Clock texts "hh:mm" of the record table, minute counts and the date text of the header.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

class QDate;

namespace vrt {

// Minutes since midnight of "hh:mm"; 0 for a level-start mark "--:--", an empty field, a text
// without ":" (such as the end mark "11111") or a sum outside the 32-bit range.
std::int32_t TimeToMinutes(QStringView clock);

// "hh:mm" of a minute count taken modulo one day, so that counts past midnight and negative
// counts both give the clock time (1530 -> "01:30", -75 -> "22:45"). Empty text for a count of
// more than 32767 hours either way.
QString MinutesToTime(std::int32_t minutes);

// A date as the instruments and the data files write it, "2026-12-17", whatever the locale the
// program runs under: the header keeps the text, and a locale's form ("17 Dec 2026",
// "2026/12/17") would differ from test to test and machine to machine.
QString DateText(const QDate& date);

} // namespace vrt
