// The logic of the T1/T2 times dialog "极限规范T1、T2时刻设定" of the anchor standards with creep
// rates: T1 and T2 of each creep level (header rows 73 on, fields A and B), edited level by
// level or for all levels at once, and the cut-off of the creep ratio α.
#pragma once

#include "core/app/CommandResult.h"

#include <QString>
#include <vector>

namespace vrt {

struct Session;
struct SessionParts;

class CreepTimesForm {
public:
    struct Level {
        float load = 0;
        QString t1;
        QString t2;
    };

    // One row per creep level of the creep table (worked out afresh), numbered as the creep rates
    // number them: the n-th row is creep level n - 1, whose times stand in header row 72 + n.
    explicit CreepTimesForm(const Session& s);

    const std::vector<Level>& levels() const { return levels_; }
    // "修改": the time into the level `row` (from 0), or into every level when `allLevels`.
    void setT1(int row, const QString& text, bool allLevels);
    void setT2(int row, const QString& text, bool allLevels);
    // "恢复T1、T2默认时刻": T1 1 minute, T2 the level's last reading, for every level.
    void restoreDefaults();
    // The cut-off box: empty when there is none (1000).
    const QString& cutoff() const { return cutoff_; }
    void setCutoff(const QString& text) { cutoff_ = text; }

    // The first level whose times cannot be used (a time that is no positive number of
    // minutes, or a T1 not before its T2), as the message that says so; empty when all can.
    QString refusal() const;
    // "确定" after refusal() came back empty: the times into the header rows, the cut-off, the
    // recompute; the test is modified, one undo step.
    CommandResult accept(Session& s) const;

private:
    std::vector<Level> levels_;
    QString cutoff_;
};

} // namespace vrt
