// The questions before an edit of a level start changes the levels of a test.
#include "core/tables/LevelStartEdits.h"

#include "core/base/VbNumber.h"
#include "core/model/RecordTable.h"
#include "core/platform/Asker.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

bool isStart(const RecordRow& row) {
    return row.Time.is(LevelStartMark);
}

// The clamp keeps every walk inside the table, whatever reading count the caller passes.
int usedRows(const LevelStartTable& t) {
    return std::clamp(t.readings, 0, RowTable::RowCount);
}

// The bounds are tested before the row is read, so any row number may be passed. Both questions
// call this first, and the helpers that index the table without a check rely on it.
bool startsLevel(const LevelStartTable& t, int row) {
    return row >= 0 && row < usedRows(t) && isStart(t.rows[row]);
}

// The level number of the start at `row`, counted as people count levels (the first is 1).
int levelNumber(const LevelStartTable& t, int row) {
    // The start at `row` itself is counted, so with starts at rows 0, 4 and 8 row 8 gives 3.
    int level = 0;
    for (int r = 0; r <= row; ++r)
        if (isStart(t.rows[r])) ++level;
    return level;
}

// The readings of the level that starts at `row`: the rows up to the next start.
int levelEndRow(const LevelStartTable& t, int row) {
    // The result is one past the level's last reading: the next start, or the end of the used rows
    // for the last level.
    int r = row + 1;
    while (r < usedRows(t) && !isStart(t.rows[r])) ++r;
    return r;
}

// Divides the stored load back to the grid's unit, the reverse of the multiplication applied to a
// typed load.
QString shownLoad(const LevelStartTable& t, float stored) {
    if (!std::isfinite(stored)) return QStringLiteral("--");
    return singleText(static_cast<float>(double(stored) / t.shownScale));
}

} // namespace

QString levelJoinsAboveText(int level, const QString& load, const QString& unit, int readings,
                            const QString& aboveLoad, const QString& cause) {
    // Each arg call fills the lowest markers still open, so the calls must follow the marker
    // numbers and not the order in the sentence: level, then load, unit and cause, then the count,
    // then the load above. A repeated marker such as %3 is filled everywhere at once.
    return QStringLiteral("第 %1 级（%2 %3）的首行%4后，这一级将不再单独成级：本行和本级的 %5 "
                          "条读数都将并入上一级（%6 %3）计算，汇总表、曲线和保存的文件中不再有 "
                          "%2 %3 这一级。")
        .arg(level)
        .arg(load, unit, cause)
        .arg(readings)
        .arg(aboveLoad);
}

QString levelLoadChangeText(int level, const QString& from, const QString& to, const QString& unit,
                            int otherReadings, const QString& readingLoads,
                            const QString& directionNote) {
    // The same filling order applies here; `directionNote` lands right before the full stop and
    // may be empty, so it has to bring its own leading comma.
    return QStringLiteral("第 %1 级首行的荷载由 %2 改为 %3 %4：本级有 %5 条读数记录的荷载为 %6 "
                          "%4，改后这些读数都按 %3 %4 这一级计算%7。")
        .arg(level)
        .arg(from, to, unit)
        .arg(otherReadings)
        .arg(readingLoads, directionNote);
}

std::optional<QString> timeIntoLevelStartQuestion(const LevelStartTable& t, int row,
                                                  const QString& typed) {
    if (row <= 0 || !startsLevel(t, row) || typed.trimmed() == QLatin1String(LevelStartMark))
        return std::nullopt;
    // The walk stops at row 0 even if that row carries no start mark, so `above` is always a valid
    // row.
    int above = row - 1;
    while (above > 0 && !isStart(t.rows[above])) --above;
    // The start row is left out because the sentence names it separately: a start at row 4 with
    // the next at row 8 gives 3 readings.
    const int readings = levelEndRow(t, row) - row - 1;
    return levelJoinsAboveText(levelNumber(t, row), shownLoad(t, t.rows[row].Values[Value::Load]),
                               t.unit, readings,
                               shownLoad(t, t.rows[above].Values[Value::Load]),
                               QStringLiteral("输入时间 %1").arg(typed.trimmed())) +
           QStringLiteral("\n\n要这样修改吗？");
}

std::optional<QString> loadIntoLevelStartQuestion(const LevelStartTable& t, int row,
                                                  double typedShown) {
    // The first row is accepted here, unlike in the time question, since changing its load removes
    // no level.
    if (!startsLevel(t, row) || !std::isfinite(typedShown)) return std::nullopt;
    // Narrowed to float like the table's loads, so that the equality test below can match; 0.1 as
    // a double would differ from a stored 0.1.
    const float stored = static_cast<float>(typedShown * t.shownScale);
    const int end = levelEndRow(t, row);
    int other = 0;
    float low = 0, high = 0;
    // Only readings whose load differs from the new one are counted, and the range covers just
    // those. With 400, 400 and 600 stored and 600 typed, the count is 2 and the range is 400
    // alone.
    for (int r = row + 1; r < end; ++r) {
        const float load = t.rows[r].Values[Value::Load];
        if (load == stored) continue;
        // The count doubles as the first-time flag, so it must be raised only after both bounds
        // are set.
        if (other == 0 || load < low) low = load;
        if (other == 0 || load > high) high = load;
        ++other;
    }
    // No reading would change its load, so the edit needs no question.
    if (other == 0) return std::nullopt;
    const QString loads = low == high ? shownLoad(t, low)
                                      : QStringLiteral("%1 至 %2").arg(shownLoad(t, low),
                                                                       shownLoad(t, high));
    // The level above decides whether the level is loaded or unloaded.
    QString direction;
    if (row > 0) {
        int above = row - 1;
        while (above > 0 && !isStart(t.rows[above])) --above;
        const float before = t.rows[above].Values[Value::Load];
        const float was = t.rows[row].Values[Value::Load];
        // The note appears only when the direction flips, and a load equal to the one above counts
        // as loading. Above 400, a change from 600 to 300 turns the level into an unloading one,
        // while 600 to 400 adds no note. The first level has nothing to compare with.
        if (std::isfinite(before) && std::isfinite(was)) {
            if (was >= before && stored < before)
                direction = QStringLiteral("，并且低于上一级的 %1 %2，本级将成为卸载级")
                                .arg(shownLoad(t, before), t.unit);
            else if (was < before && stored >= before)
                direction = QStringLiteral("，并且不低于上一级的 %1 %2，本级将成为加载级")
                                .arg(shownLoad(t, before), t.unit);
        }
    }
    // The new load is shown as typed, not converted to the stored unit and back.
    return levelLoadChangeText(levelNumber(t, row), shownLoad(t, t.rows[row].Values[Value::Load]),
                               singleText(static_cast<float>(typedShown)), t.unit, other, loads,
                               direction) +
           QStringLiteral("\n\n要这样修改吗？");
}

bool confirmLevelEdit(Asker& asker, const QString& question) {
    // Every answer other than Yes stops the edit.
    return asker.ask(QStringLiteral("提示"), question, Buttons::YesNo, Answer::No,
                     Icon::Question) == Answer::Yes;
}

} // namespace vrt
