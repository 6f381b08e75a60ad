// Conversions between clock texts and minutes.
#include "core/base/ClockText.h"

#include "core/base/VbNumber.h"

#include <QDate>

#include <cstdlib>

namespace vrt {

std::int32_t TimeToMinutes(QStringView clock) {
    if (clock.trimmed().isEmpty() || clock == u"--:--") return 0;
    const qsizetype colon = clock.indexOf(u':');
    if (colon < 0) return 0;
    const double hours = leadingNumber(clock.left(colon));
    const double minutes = leadingNumber(clock.mid(colon + 1));
    return toInt32(hours * 60 + minutes).value_or(0);
}

QString MinutesToTime(std::int32_t minutes) {
    if (std::abs(static_cast<std::int64_t>(minutes) / 60) > 32767) return {};
    const std::int32_t wrapped = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2")
        .arg(wrapped / 60, 2, 10, QLatin1Char('0'))
        .arg(wrapped % 60, 2, 10, QLatin1Char('0'));
}

QString DateText(const QDate& date) {
    if (!date.isValid()) return {};
    const QChar zero(u'0');
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, zero)
        .arg(date.month(), 2, 10, zero)
        .arg(date.day(), 2, 10, zero);
}

} // namespace vrt
