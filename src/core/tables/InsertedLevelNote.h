// What the status bar says after 在本级之后插入一级, in every family: the new level's load, rows
// and times, and how far the readings after it moved, named by the first of them.
#pragma once

#include <QString>

#include <optional>

namespace vrt {

struct InsertedLevel {
    QString load; // as the table shows it
    QString unit; // "kN", "kPa"
    int rows = 0;
    std::optional<QString> firstTime, lastTime; // of the new level's timed readings
    // The first later reading's time before and after the insert, when it moved.
    std::optional<QString> laterWas, laterIs;
    int laterMinutes = 0;
    QString more = {}; // a further clause ("新荷载的油压…"), or nothing
};

// "已在本级之后插入一级：150 kN，4 行，时间 10:31 至 11:01；其后的读数推后 32 分钟（原 10:31
// 的读数现为 11:03）。"
QString insertedLevelNote(const InsertedLevel& level);

// The minutes from `was` to `is` on the 24-hour clock, 0 to 1439.
int minutesMoved(const QString& was, const QString& is);

} // namespace vrt
