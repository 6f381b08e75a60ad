// The self-balanced family's records: its ".zph" file, the recompute of its three displacement
// series, its tables and the edits and record commands on its record table. The family's entry
// (SelfBalancedRecords.cpp) hands these to the shared commands.
#pragma once

#include <QByteArray>
#include <QString>

class QTextStream;

namespace vrt {

class Asker;
class GridModel;
struct CommandResult;
struct DisplacementCorrection;
struct HeaderPanel;
struct ReadResult;
struct Session;
struct SessionParts;
struct StoredTest;
struct TableContext;

// --- the ".zph" file (SelfBalancedOpen.cpp, SelfBalancedSave.cpp) ---
ReadResult openSelfBalancedFile(Session& s, const QString& path, HeaderPanel& panel);
QByteArray selfBalancedFileBytes(const StoredTest& test, QString& refusal);
void dumpSelfBalancedRecords(const SessionParts& s, QTextStream& out);

// --- the recompute (SelfBalancedRecompute.cpp, SelfBalancedLevels.cpp) ---
// The gauge-group means and the load-settlement rows from the readings, the three level
// summaries, then the axis steps unless the engineer fixed them.
void recomputeSelfBalanced(Session& s);

// --- the tables (SelfBalancedTables.cpp) ---
// View 1 the record table (editable), view 2 the conversion table, view 3 the level summary.
void buildSelfBalancedTable(const SessionParts& s, const TableContext& context, int view,
                            GridModel& grid);

// --- edits of the record table (SelfBalancedEditing.cpp) ---
CommandResult afterSelfBalancedCellEdit(Session& s, GridModel& grid, int row, int col,
                                        Asker& asker);
CommandResult correctSelfBalancedDisplacements(Session& s, GridModel& grid, int mouseColumn,
                                               const DisplacementCorrection& correction);

// --- row and level commands (SelfBalancedRowCommands.cpp, SelfBalancedLevelCommands.cpp) ---
CommandResult insertSelfBalancedRow(Session& s, const GridModel& grid);
CommandResult deleteSelfBalancedRow(Session& s, const GridModel& grid, Asker& asker);
CommandResult insertSelfBalancedLevel(Session& s, GridModel& grid, Asker& asker);
CommandResult deleteSelfBalancedLevel(Session& s, GridModel& grid, Asker& asker);
CommandResult reverseSelfBalancedDisplacements(Session& s, const GridModel& grid);

// --- whole rows through the clipboard (SelfBalancedClipboard.cpp) ---
void removeSelfBalancedRows(Session& s, int first, int count);
void storePastedSelfBalancedRows(Session& s, const GridModel& grid, int first, int count,
                                 bool inserted);

} // namespace vrt
