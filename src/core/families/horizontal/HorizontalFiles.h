// The horizontal family's data files: the ".vwy" file in its four record layouts, read into the
// horizontal record table and written back in the layout it was read in, and the recompute of
// the averages, the level summary and the load axis after every change.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QTextStream;

namespace vrt {

struct HeaderPanel;
struct ReadResult;
struct RecordRun;
struct RecordRow;
struct RecordRowOld;
struct RecordRowSP;
struct Session;
struct SessionParts;
struct StoredTest;
class RowTable;
class SettingsRecords;

// --- the open (HorizontalOpen.cpp) ---

// Opens a ".vwy" file into the fresh session `s`: the layout chooseHorizontalLayout gives, the
// rows, the header, the load step and the axes, then the recompute. Every row up to the empty-row
// mark is kept, and the cycle numbers as the file holds them where they tell the levels apart
// (else numbered by numberLevelsTheRowsLack, told in the result's note). Records that do not
// look like those of the layout read are told in the result.
ReadResult openHorizontalFile(Session& s, const QString& path, HeaderPanel& panel);

// --- the cycle numbers (HorizontalCycleNumbers.cpp) ---

// The most readings a level's cycle numbers count: a level read every half hour for two days
// stays below it, and the layout check takes no larger number for a cycle.
inline constexpr int MostReadingsOfALevel = 100;

// How the rows' cycles were settled: the file's kept, numbered from the levels the loads show
// (each level 1, 2, 3 ... up to its last reading) where the file's numbers contradict the loads or
// tell nothing, or where the file holds none, or 1 to 5 over and over where the loads make one
// level.
enum class LevelNumbering { Kept, ByLoads, NoNumbersByLoads, ByFives };
struct NumberedLevels {
    LevelNumbering how = LevelNumbering::Kept;
    int levels = 0; // the levels the loads made
    // The ΔY0/ΔH marks (first, second) cleared because their level became part of the first.
    std::array<bool, 2> marksCleared{};
};

// Keeps the rows' cycle numbers (an instrument's level starts among them) where they make levels
// (each level's numbers rising from 1, up to MostReadingsOfALevel, or within 1 to 5 with a level
// start) and the loads agree with them: no load moves to another level inside one and stays
// there, by more than half a step and beyond the scatter the test's own levels show. Otherwise
// numbers the rows by the levels the loads show, else 1 to 5 over and over; the ΔY0/ΔH marks
// stay on the loads they were set at.
NumberedLevels numberLevelsTheRowsLack(StoredTest& test);
// What the open and the restore say of a numbering: nothing for the file's own numbers; the
// count of levels the loads made otherwise.
QString levelNumberingNote(const NumberedLevels& numbered);
// What a numbering says of the marks it cleared; empty where it cleared none.
QString clearedMarksNote(const NumberedLevels& numbered);
// Whether a line of a notice is one of those notes, whatever count it names.
bool isLevelNumberingNote(const QString& line);

// The ΔY0/ΔH marks (first, second) a command cleared: their level went, or became part of the
// first, which carries no mark.
struct MarksFollowed {
    std::array<bool, 2> levelGone{};
    std::array<bool, 2> joinedTheFirst{};
    // "第一拐点所在的级已删除，该标记已清除。" and the like; empty where none was cleared.
    QString note() const;
};
// The levels the marks stand on, taken before a command moves, adds or takes out rows: after it,
// each mark stands on the level that holds the first reading of the level it was set on, at its
// load, as the open's numbering keeps them (a mark keeping its place moved to another load).
class MarkedLevels {
public:
    explicit MarkedLevels(const StoredTest& test);
    // After rows [at, at + removed) were taken out and `added` rows put in at `at`.
    MarksFollowed follow(StoredTest& test, int at = 0, int removed = 0, int added = 0) const;

private:
    std::vector<int> firsts_; // each level's first row, as the summary takes the levels
    int rows_ = 0;
};

// --- the layout of a file (HorizontalLayouts.cpp) ---

// The records of the four layouts: pairs of 311-byte or 267-byte records a row, one 112-byte
// (older) or 116-byte record a row.
enum class HorizontalRecords { Pairs, OldPairs, OldRows, Rows };

struct HorizontalLayout {
    HorizontalRecords records;
    int recordSize;
    int maxRecords;
    qint64 count = 0;        // the whole records of the file
    qint64 droppedBytes = 0; // the part of a record after them
    bool foreign = false;    // the records do not look like the layout's
};

// The layout of a file of `bytes`: the first record size of 311, 267, 112 and 116 bytes that
// divides its length (116 when none does: a file cut off inside a record), when its records look
// like that layout's. Otherwise a layout whose records do and fit better than the length's (a
// length it divides first, then the one they fit best), so that a file cut off inside a record,
// or one whose length a record of another layout divides, is read in the layout of its records.
// When none does, the layout of the length, `foreign`; a count of 0 or above `maxRecords` is
// refused by the open.
HorizontalLayout chooseHorizontalLayout(const QByteArray& bytes);

// The header panel of a horizontal test: its six captions with the header texts.
HeaderPanel horizontalHeaderPanel(const StoredTest& test);

// The load step a test's loads give when the file's own rule gives none above 0: the load of the
// first level that is above 0, else the first load above 0, else 1 kN.
float positiveLoadStep(const StoredTest& test);
// The load step the charts and the load axis count levels with: the test's own when it is above 0
// and of a drawn size, else the one its loads give (a damaged file's 7.8e-32 counted levels past
// the int range and labelled the ratio axis up to 1e30).
float levelLoadStep(const StoredTest& test);

// --- the load step (HorizontalLoadStep.cpp) ---

struct PairReading;

// The load step the level loads give, as opening the test's file gives it: a file of pairs from
// the loads of its first two levels (stepOfLevelLoads), the other
// layouts from the first level load above the load of row 0, less that load; a step of 0 or
// less gives way to positiveLoadStep. The open and every change of the rows take it from here.
float horizontalLoadStep(const StoredTest& test);
// The first level load above the load of the first row (the first that holds a reading), less
// that load (minus that load when there is none); it may be 0 or less.
float stepOfFirstLevels(const StoredTest& test);
// The loads of the first two levels into `levels`, the count of levels
// going on from `levels.levelsSeen` (the level starts an instrument's records gave count first):
// a row of cycle 1 is a level, as a row of cycle 0 is for the first and the sixth level.
void findLevelLoads(const StoredTest& test, PairReading& levels);

// The maximum load planned for the test (header item 7 B) when its readings end on a level start
// without a reading after it (the transfer ended as the next level began), which the load axis
// then reaches; 0 otherwise, or when the item holds no number above 0.
float plannedMaxLoad(const StoredTest& test, const PairReading& levels);

// --- the layouts of two records a row (HorizontalPairs.cpp) ---

// What reading the records of a vertical layout found besides the rows.
struct PairReading {
    float firstLevelLoad = 0;  // L1 and L2: the loads of the first two levels, as the rows
    float secondLevelLoad = 0; // or the level-start records give them
    int levelsSeen = 0;
    bool levelPending = false; // the records end on a level start without a reading after it
};

// Rows of a horizontal test from the 311-byte records of `test.RecordTable` (`records` of
// them): pairs of records when the file says so (HeaderItem place horizontalPairRowsItem "1"),
// else an instrument's readings, one a record (manual readings left out unless the settings keep
// them; a reading without a cycle counts on from its level start). Fills RecordTableSP and
// RowCountSP.
PairReading readRowsFromRecords(StoredTest& test, int records, const SettingsRecords& settings);
// The same, leaving out the readings `leftOut` marks (by record index; past its end none).
PairReading readRowsFromRecords(StoredTest& test, int records, const std::vector<bool>& leftOut);
// The load step from the loads of the first two levels: their difference when they rise, half
// the first when they fall, else the load of row 0 (half of it when the levels are at 0). It may
// be 0 or less; callers fall back to a positive step.
float stepOfLevelLoads(const StoredTest& test, float firstLevelLoad, float secondLevelLoad);
// With only upper gauges in use, the readings before `end` carry them as the lower gauges 3# and
// 4#, which the averages and charts read, and the header says so.
void carryUpperGaugesAsLower(StoredTest& test, int end);
// The readings the settings leave out: the manual ones when setting 60 A is 0, else none.
std::vector<bool> manualReadingsLeftOut(const StoredTest& test, int records,
                                        const SettingsRecords& settings);
// Rows from the 267-byte records of `test.RecordTableVmk`.
void readRowsFromOldRecords(StoredTest& test, int records);
// The runs of records that hold nothing (isBlankRecord) among the readings of the pair layouts,
// numbered from 1: of the first `records` of `rows`, 311-byte records read as pairs, before the
// readings' end mark; of a 267-byte file, the pairs read. A row's second record, its unloading
// readings, belongs to the reading of its first, whatever its time and however little it holds
// (a cyclic test unloaded to 0 kN reads zeros there): it is blank only beside a first record
// that is, and then by what it holds.
std::vector<RecordRun> blankRunsOfPairs(const RowTable& rows, int records);
std::vector<RecordRun> blankRunsOfOldPairs(const StoredTest& test);

// The file images: the 311-byte records of a test kept in pairs (at least the header rows),
// and the 3000 267-byte records; nothing, with the reason in `refusal`, when the test does not fit.
std::optional<QByteArray> pairRecordBytes(const StoredTest& test, QString& refusal);
std::optional<QByteArray> oldPairRecordBytes(const StoredTest& test, QString& refusal);

// What the pair layouts have no place for: times longer than a record's five characters, header
// texts longer than the field they are written in, and in 267-byte pairs the oil pressures;
// nothing for the files of rows.
QStringList horizontalFileLeavesOut(const StoredTest& test);

// The axis-step texts a save writes: the steps when the engineer fixed them, else empty.
QString savedAxisStepText(const StoredTest& test, bool loadAxis);

// --- the recompute and the listing (HorizontalRecompute.cpp) ---

// The averages and the level summary (CalcAverages), then the top of the load axis and its
// number of steps from the level loads and the load step.
void recomputeHorizontal(Session& s);
// The rows as read, the averaged rows and the levels, one line each.
void dumpHorizontalRecords(const SessionParts& s, QTextStream& out);

// The file's bytes of the test in the layout it was read in (HorizontalSave.cpp).
QByteArray horizontalFileBytes(const StoredTest& test, QString& refusal);

// --- the table views (HorizontalTables.cpp) ---

class GridModel;
struct TableContext;

// The record table (view 1): the rows as read, editable, coloured by level.
void buildHorizontalRecordTable(const SessionParts& s, const TableContext& context,
                                GridModel& grid);
// The cyclic summary (view 2): one row per cycle from the averaged rows, with the rotation angle.
void buildHorizontalCycleTable(const SessionParts& s, const TableContext& context, GridModel& grid);
// The maintained-load summary (view 3): one row per level.
void buildHorizontalLevelTable(const SessionParts& s, const TableContext& context, GridModel& grid);
// The view of number `view` (1, 2 or 3) of the three above.
void buildHorizontalTable(const SessionParts& s, const TableContext& context, int view,
                          GridModel& grid);
// A reading as the record table shows it: at the standard's precision with two decimals, "--"
// for no number.
QString horizontalReadingText(float value, int standardCode);

// --- the Excel sheets of the tables (HorizontalExcelSheets.cpp) ---

struct ExcelSheet;
enum class ExcelTable;

// The sheet of the data (Record), record (LoadSettlement) or summary table from its view, under
// one title row; false for the raw table, which is exported as ordinary records' is.
bool horizontalExcelSheet(const SessionParts& s, ExcelTable table, int screenWidthPx,
                          ExcelSheet& sheet);

// --- editing the record table (HorizontalEditing.cpp) ---

class Asker;
struct CommandResult;

// After the record grid took the text of cell (row, col): the cell in the form of its column (a
// typed first time of a level re-times the level by the time-edit mode), then the grid into
// the test, the load step, the recompute; the test is modified and the edit one undo step.
// Another table, or a cell outside the data, changes nothing; a number column that got no
// number, or a first time of a level under a time-edit mode that is no number, stores nothing
// and shows the table again.
// A cycle or load typed into a level's first row that would join the level to the one above, or
// count its later cycles under another load, asks `asker` first; No stores nothing.
CommandResult afterHorizontalCellEdit(Session& s, GridModel& grid, int row, int col,
                                      Asker& asker);
// Re-times the record grid after the first time of the level starting at grid row `row` was
// typed: mode 1 the level's rows six minutes apart, 2 the same and the later readings moved by
// the change of the level's last time, 3 the same for every later level from its own first
// time. From the eighth re-timed row on the step is `laterInterval` where the mode takes it.
// False when the row starts no level or the mode re-times nothing.
bool retimeHorizontalLevels(GridModel& grid, int row, int mode, int recordLayout,
                            int laterInterval);
// The row count after rows were inserted or deleted, and the end mark, holding no reading, in the
// row after the last.
void endHorizontalRowsAt(StoredTest& test, int rows);
// What every change of a horizontal test's rows ends in: the load step from the level loads
// (horizontalLoadStep), the recompute, the test modified, one undo step, the chart and the table
// shown again.
CommandResult horizontalRowsChanged(Session& s);
// The same after a command that changed the levels the marks stand on (MarkedLevels::follow):
// the marks follow their levels, and those cleared are told in the status bar.
CommandResult horizontalRowsChanged(Session& s, const MarkedLevels& marked, int at = 0,
                                    int removed = 0, int added = 0);
// The record grid into the rows of the test: times and cycles of every row, numbers only from
// the cells that were typed; the row count and the end mark after the last row.
void storeHorizontalGrid(StoredTest& test, const GridModel& grid);
// "删除本级": asks "确定要删除本级数据吗?" ("将要删除本级数据，确认要删除吗？" on the level's
// first row) and on Yes takes the level around the grid's current row out of the test, as one
// undo step.
CommandResult deleteHorizontalLevel(Session& s, GridModel& grid, Asker& asker);
// "自动修正循环数" while the record table is shown: a test whose numbers stand is left as it is
// and the status bar says so; otherwise its rows are numbered as the open numbers them
// (numberLevelsTheRowsLack), the test is modified and the renumbering is one undo step.
CommandResult numberHorizontalCycles(Session& s);

} // namespace vrt
