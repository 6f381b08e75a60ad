// The status line of a level insert.
#include "core/tables/InsertedLevelNote.h"

#include "core/base/ClockText.h"

namespace vrt {

// Load and unit go in through one arg call, so a percent sign in the load text cannot be taken for
// a later place marker.
QString insertedLevelNote(const InsertedLevel& level) {
    QString note = QStringLiteral("已在本级之后插入一级：%1 %2，%3 行")
                       .arg(level.load, level.unit)
                       .arg(level.rows);
    // Both times must be present; equal ones, as with a single timed reading, are shown once
    // instead of as a span.
    if (level.firstTime && level.lastTime)
        note += *level.firstTime == *level.lastTime
                    ? QStringLiteral("，时间 %1").arg(*level.firstTime)
                    : QStringLiteral("，时间 %1 至 %2").arg(*level.firstTime, *level.lastTime);
    else
        note += QStringLiteral("，无时间");
    // A shift of zero minutes counts as no move even when both times are given.
    if (level.laterWas && level.laterIs && level.laterMinutes != 0)
        note += QStringLiteral("；其后的读数推后 %1 分钟（原 %2 的读数现为 %3）")
                    .arg(level.laterMinutes)
                    .arg(*level.laterWas, *level.laterIs);
    else
        note += QStringLiteral("；其后的读数时间未变");
    if (!level.more.isEmpty()) note += u'；' + level.more;
    return note + u'。';
}

int minutesMoved(const QString& was, const QString& is) {
    // The remainder of a negative difference is negative in C++, hence the added day; the second
    // remainder brings positive differences back under 1440. A difference of -1420 becomes 20, and
    // one of 30 stays 30.
    constexpr int Day = 1440;
    return ((TimeToMinutes(is) - TimeToMinutes(was)) % Day + Day) % Day;
}

} // namespace vrt
