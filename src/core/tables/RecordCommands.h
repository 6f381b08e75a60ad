// Two commands on the readings of the open test: restoring them from the raw readings kept
// beside them, and converting them into load-settlement rows again.
#pragma once

#include "core/app/CommandResult.h"

#include <QString>

namespace vrt {

struct Session;
class Asker;

inline constexpr const char16_t* RecordCommandTitle = u"提示";
// What a restore says where the record table is the raw readings' already: nothing changes, the
// test stays unmodified and no undo step is taken.
inline const QString UnchangedByRestoreNote =
    QStringLiteral("数据记录表与原始数据相同，未作改动。");

// Copies the raw readings (RawTime, Raw 0 to 13) over the working readings (Time, Values 0 to
// 13) of every row after the user confirms, sets ReadingCount to RawRowCount and recomputes
// the load-settlement rows, the level summary and the axis steps. The jack stroke, the spare
// value, the load-settlement fields, the header items and the status stay. A test without raw
// readings is left alone without a question; a family with records of its own restores them by
// its own rule (the horizontal test), or takes the same copy and then its own recompute (the
// self-balanced test). A restore changes the test, shows the table of TableView again keeping the
// grid where it stands and the curve of CurveView, and is one undo step; one that would change
// nothing says UnchangedByRestoreNote and changes nothing. Each recompute runs even
// when one before it failed; the message then says what failed. Messages carry the title
// RecordCommandTitle and no icon.
CommandResult restoreFromRawReadings(Session& s, Asker& asker);

// Rebuilds the load-settlement rows from the readings, shows the Q-s curve and carries the
// plate area (HeaderItem::PlateArea) into HeaderItem::LengthOrPlateArea. A test without readings is
// refused; a failure of a step ends the command with a message, keeping what the steps before it
// did. A conversion changes the test and shows the load-settlement table, then the record table.
CommandResult convertReadingsToLoadSettlement(Session& s);

} // namespace vrt
