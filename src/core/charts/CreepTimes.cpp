// The T1/T2 times dialog's logic.
#include "core/charts/CreepTimes.h"

#include "core/base/VbNumber.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/model/TimeCurves.h"

#include <cmath>

namespace vrt {

namespace {

// The stored cut-off that stands for none: the form shows it as an empty box, and accept() turns
// an empty box back into it.
constexpr double NoCutoff = 1000;

// A time the creep rates can use: empty (the default) or a positive number of minutes.
bool usableTime(const QString& text) {
    if (text.trimmed().isEmpty()) return true;
    const std::optional<double> minutes = toNumber(text.trimmed());
    return minutes && *minutes > 0 && std::isfinite(*minutes);
}

} // namespace

CreepTimesForm::CreepTimesForm(const Session& s) {
    // The creep table as the stored times give it now, worked out on a copy: the creep rates
    // fill in default T1 texts, which is no change of the engineer's.
    Session current = s.duplicate();
    // These calls write into the session they are given, so they work on the duplicate and the
    // open test stays unmodified if the dialog is cancelled.
    IndexLoadUnloadPoints(current);
    CalcCreepRates(current);
    for (const CreepRow& row : current.derived.CreepTable) {
        // The level is used as an index below, so a negative one must be skipped.
        if (row.Level < 0) continue;
        // Rows need not come in order of level; a level that is passed over gets an entry with
        // load 0.
        if (std::size_t(row.Level) >= levels_.size()) levels_.resize(std::size_t(row.Level) + 1);
        Level& level = levels_[std::size_t(row.Level)];
        level.load = row.Load; // the level's last reading's load
    }
    // The list is cut at the first level whose T1 has no header row, so accept() writes only to
    // rows that exist.
    for (std::size_t j = 0; j < levels_.size(); ++j) {
        const int level = int(j) + 1;
        if (!RowTable::isRow(creepT1Item(level).row)) {
            levels_.resize(j);
            break;
        }
        // Read from the session itself, not from the copy, whose texts the calculation may have
        // filled in.
        levels_[j].t1 = headerText(s.test.RecordTable, creepT1Item(level)).trimmed();
        if (levels_[j].t1.isEmpty()) levels_[j].t1 = QStringLiteral("1");
        levels_[j].t2 = headerText(s.test.RecordTable, creepT2Item(level)).trimmed();
    }
    if (s.derived.AlphaCutoff != NoCutoff) cutoff_ = doubleText(s.derived.AlphaCutoff);
}

// Without `allLevels`, a row outside the list changes nothing.
void CreepTimesForm::setT1(int row, const QString& text, bool allLevels) {
    for (int r = 0; r < int(levels_.size()); ++r)
        if (allLevels || r == row) levels_[std::size_t(r)].t1 = text.trimmed();
}

void CreepTimesForm::setT2(int row, const QString& text, bool allLevels) {
    for (int r = 0; r < int(levels_.size()); ++r)
        if (allLevels || r == row) levels_[std::size_t(r)].t2 = text.trimmed();
}

// An empty T2 stands for the default; the cut-off is left alone.
void CreepTimesForm::restoreDefaults() {
    for (Level& level : levels_) {
        level.t1 = QStringLiteral("1");
        level.t2.clear();
    }
}

QString CreepTimesForm::refusal() const {
    for (std::size_t j = 0; j < levels_.size(); ++j) {
        const Level& level = levels_[j];
        if (!usableTime(level.t1) || !usableTime(level.t2))
            return QStringLiteral("第%1级的T1、T2时刻应为大于0的分钟数。").arg(j + 1);
        // An empty T2 has no number and is not compared. Equal times are refused: a T1 of 5 needs
        // a T2 above 5.
        const auto t1 = toNumber(level.t1.trimmed()), t2 = toNumber(level.t2.trimmed());
        if (t1 && t2 && !(*t1 < *t2))
            return QStringLiteral("第%1级的T1时刻应小于T2时刻。").arg(j + 1);
    }
    return {};
}

CommandResult CreepTimesForm::accept(Session& s) const {
    // An empty box removes the cut-off. A text that is no finite number leaves the stored one
    // unchanged, without a message, since refusal() looks only at the times.
    const QString cut = cutoff_.trimmed();
    if (cut.isEmpty())
        s.derived.AlphaCutoff = NoCutoff;
    else if (const auto value = toNumber(cut); value && std::isfinite(*value))
        s.derived.AlphaCutoff = static_cast<float>(*value);
    // Entry j belongs to creep level j + 1, as in the constructor. Texts are cut to 20 characters.
    for (std::size_t j = 0; j < levels_.size(); ++j) {
        setHeaderText(s.test.RecordTable, creepT1Item(int(j) + 1), levels_[j].t1.left(20));
        setHeaderText(s.test.RecordTable, creepT2Item(int(j) + 1), levels_[j].t2.left(20));
    }
    // Comes last, so that the recompute works with the new times and cut-off.
    return recomputeChangedTest(s);
}

} // namespace vrt
