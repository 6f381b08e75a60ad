// Restoring the readings from the raw readings, and converting the readings into
// load-settlement rows again.
#include "core/tables/RecordCommands.h"

#include "core/family/Family.h"
#include "core/model/AxisSteps.h"
#include "core/model/Header.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <cstring>
#include <exception>

namespace vrt {

namespace {

const QString kTitle = QString::fromUtf16(RecordCommandTitle);

CommandResult withMessage(const QString& text) {
    return CommandResult::told(kTitle, text, Icon::None);
}

} // namespace

CommandResult restoreFromRawReadings(Session& s, Asker& asker) {
    if (s.test.RecordTable[0].RawTime.is(ReadingEndMark)) return {};
    if (const auto own = familyOf(s.test).records.restoreOwnRecords) return own(s, asker);

    if (asker.ask(kTitle, QStringLiteral("确定要用原始数据恢复数据记录表吗?"), Buttons::YesNo,
                  Answer::No, Icon::Exclamation) != Answer::Yes)
        return {};

    // Every row, whatever the counts say, so that the raw end mark and level-start marks
    // become those of the readings. The numbers are copied as bits: a raw value is never
    // reinterpreted on the way back.
    constexpr int copied = Value::Gauge1 + 12; // load, oil pressure, gauges 1# to 12#
    // A table that is the raw readings' already is left as it is, unmodified, without an undo
    // step.
    bool changed = s.test.ReadingCount != s.test.RawRowCount;
    for (int i = 0; i < RowTable::RowCount; ++i) {
        RecordRow& row = s.test.RecordTable[i];
        changed = changed || !(row.Time == row.RawTime) ||
                  !row.StatusTime.trimmedBytes().empty() ||
                  std::memcmp(row.Values.data(), row.Raw.data(), copied * sizeof(float)) != 0;
        row.Time = row.RawTime;
        row.StatusTime.fillBlank(); // each reading is its raw reading again
        std::memcpy(row.Values.data(), row.Raw.data(), copied * sizeof(float));
    }
    if (!changed) return CommandResult::note(UnchangedByRestoreNote);
    s.test.ReadingCount = s.test.RawRowCount;

    // Each recompute after a restore stands on its own: one that fails must not keep the
    // others from bringing the test up to date with the restored readings. A family with
    // records of its own recomputes them its own way (the group means of a self-balanced test).
    CommandResult out = recomputeChangedTest(s);
    out.keepGridPosition = true;
    return out;
}

CommandResult convertReadingsToLoadSettlement(Session& s) {
    if (s.test.RecordTable[0].Time.is(ReadingEndMark))
        return withMessage(QStringLiteral("无数据记录表！"));

    s.view.CurveView = 1;
    try {
        walkLevels(s);
        // The tables and reports read the plate area from where a pile keeps its length.
        copyPlateAreaBytes(s.test.RecordTable);
    } catch (const std::exception&) {
        return withMessage(QStringLiteral("数据转换发现问题！请检查原始数据"));
    }
    s.DataModified = true;

    CommandResult out;
    out.change = Change::Test;
    out.refresh = Refresh::Table;
    out.convertedFirst = true;
    out.table = 1;
    return out;
}

} // namespace vrt
