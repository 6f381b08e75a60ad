// What an edit of a level start makes of the levels, said in the question put before the edit is
// taken: a level start given a clock time becomes a reading and its level joins the one above; a
// load typed there counts the level's readings under another load.
#pragma once

#include <QString>

#include <optional>

namespace vrt {

class Asker;
class RowTable;

// The readings of a record table whose level starts read "--:--", as a family's record grid
// shows their loads.
struct LevelStartTable {
    const RowTable& rows;
    int readings = 0;       // table rows in use, before the end mark
    double shownScale = 1;  // a stored load is the shown load times this
    QString unit = QStringLiteral("kN");
};

// The question before the clock time `typed` is taken into the level start at table row `row`:
// the level goes, its start and readings joining the level above. Nothing when the row starts no
// level, is the first row (the first level has none above it) or `typed` is the start mark.
std::optional<QString> timeIntoLevelStartQuestion(const LevelStartTable& t, int row,
                                                  const QString& typed);

// The question before the load `typedShown` (as the grid shows loads) is taken into the level
// start at table row `row`: nothing when the row starts no level or every reading of its level
// carries that load already.
std::optional<QString> loadIntoLevelStartQuestion(const LevelStartTable& t, int row,
                                                  double typedShown);

// The sentence of a level that would join the level above: "第 3 级（800 kN）的首行输入时间 10:33
// 后，……". `cause` says what the edit is ("输入时间 10:33", "循环数改为 2").
QString levelJoinsAboveText(int level, const QString& load, const QString& unit, int readings,
                            const QString& aboveLoad, const QString& cause);

// The sentence of a level whose load changes under readings of another load.
QString levelLoadChangeText(int level, const QString& from, const QString& to, const QString& unit,
                            int otherReadings, const QString& readingLoads,
                            const QString& directionNote);

// Puts the question (Yes or No, No preferred, as Enter must not change the levels); true when the
// edit goes on.
bool confirmLevelEdit(Asker& asker, const QString& question);

} // namespace vrt
