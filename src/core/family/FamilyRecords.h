// A family's records: what its tables, editing and record commands can do with them. The
// defaults are those of ordinary reading records, which the vertical families share.
#pragma once

#include "core/family/DataFileKind.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextStream;

namespace vrt {

class Asker;
struct CommandResult;
struct DisplacementCorrection;
struct HeaderPanel;
struct ReadResult;
struct RecordEditRules;
struct RowClipboard;
struct Session;
struct SessionParts;
struct StoredTest;
struct TableContext;
class GridModel;
class NonFiniteReadings;
class UntimedReadings;
struct SplicedRecords;
struct ExcelSheet;
enum class ExcelTable;

// How a family measures the durations of its levels.
enum class LevelDurations {
    AsSettingsSay, // by the standard's reading schedule, or by the clock times (setting 65 A "1")
    ByClock,       // by the readings' clock times
    BySchedule,    // by the standard's reading schedule, whatever the settings
};

struct FamilyRecords {
    // The records are ordinary reading records: one row per reading with the load, the time and
    // the gauges, which the shared tables, edits, curves and printed tables read.
    bool ordinaryRecords = true;
    // The gauges its records hold; the channel dialog forces the boxes past them off.
    int gauges = 12;
    // It has a load-settlement table (the command does nothing for a family without one).
    bool loadSettlementTable = true;
    // Without a load-settlement table: it builds a table of its own in that place (view 2),
    // which a command of its own shows (the conversion table of a self-balanced test), never
    // the load-settlement command.
    bool ownTableInLoadSettlementPlace = false;
    // The captions of its record, load-settlement and summary tables.
    const char16_t* recordCaption = u"数据记录表";
    const char16_t* loadSettlementCaption = u"荷载沉降表";
    const char16_t* summaryCaption = u"数据汇总表";
    // Its tables can be exported to Excel; when not, the command is not offered.
    bool excelExport = true;
    // How its record grid lays out, takes and checks what is typed (core/tables/RecordEditRules.h);
    // null: as ordinary records do.
    const RecordEditRules* editRules = nullptr;
    // How whole rows of its record grid go through the clipboard into its records
    // (core/tables/ClipboardRows.h); null: as ordinary records do, or not at all when its
    // records are not ordinary.
    const RowClipboard* rowClipboard = nullptr;
    // The data file of its own that its tests are saved in; Other: the file of their record
    // layout.
    DataFileKind ownDataFile = DataFileKind::Other;
    // The category of its tests that are kept in the vertical data files as well (a test under
    // one of its standards recorded as vertical readings); -1: none.
    int categoryAlsoInVerticalFiles = -1;
    // The oil pressures of a new test's readings are worked out from their loads.
    bool oilPressuresFromLoads = true;
    // "显示原始曲线" applies: its readings and raw readings are the record table's rows, whose
    // raw time, load, oil pressure and gauges 1# to 4# the view shows in place of the working
    // ones (a family whose readings live elsewhere is not offered it).
    bool rawReadingView = true;

    // Its data file of its own, read and written through these two (null: it has none). The open
    // reads the file at `path` into the fresh session `s` (its path set, the user's options),
    // settles and computes the test and fills the header panel; a failure leaves `s` to be thrown
    // away. The save gives the file's bytes of the test, or says in `refusal` why it cannot.
    ReadResult (*openOwnFile)(Session& s, const QString& path, HeaderPanel& panel) = nullptr;
    QByteArray (*ownFileBytes)(const StoredTest& test, QString& refusal) = nullptr;
    // What the engineer is told once that file is written (the save's note in the status bar);
    // null or empty: nothing.
    QString (*ownSaveNote)(const StoredTest& test) = nullptr;
    // What that file, in the layout the test is written in, has no place for of the test, each
    // part named with how much of it the test holds (null or empty: it keeps everything).
    QStringList (*ownFileLeavesOut)(const StoredTest& test) = nullptr;
    // The recompute of records of its own, in place of the level walk and its steps (null: the
    // records are ordinary readings).
    void (*recompute)(Session& s) = nullptr;
    // The inspection tool's listing of records of its own (null: the ordinary listing).
    void (*dumpOwnRecords)(const SessionParts& s, QTextStream& out) = nullptr;
    // Lists the readings of its own records that are no finite number, as its tables show them,
    // for the open's notice (null: as ordinary records are listed).
    void (*listOwnNonFiniteReadings)(const StoredTest& test, NonFiniteReadings& out) = nullptr;
    // Lists the readings of its own records whose time is no clock time, for the open's notice
    // (null: as ordinary records are listed).
    void (*listOwnUntimedReadings)(const StoredTest& test, UntimedReadings& out) = nullptr;
    // How its level durations are measured: what that notice says becomes of such a reading.
    LevelDurations levelDurations = LevelDurations::AsSettingsSay;
    // Lists the records of its own that look spliced in from another test (a clock out of step
    // with its level's, loads far beyond the test's maximum), for the open's notice (null: as
    // ordinary records are listed, where its records hold a reading each).
    void (*listOwnSplicedRecords)(const StoredTest& test, SplicedRecords& out) = nullptr;
    // Whether the test's record table holds its readings other than one a record, level starts
    // and readings in their order (two records a row, or rows of their own): the open then does
    // not judge a first level start by the readings after it (null: one a record).
    bool (*recordsNotOneReadingEach)(const StoredTest& test) = nullptr;
    // How many records of its file the test's record table holds, where the settled test counts
    // its readings otherwise (null: ReadingCount).
    int (*recordsRead)(const StoredTest& test) = nullptr;
    // Its readings one a record alternate loading and unloading, the unloading ones at no load.
    bool unloadingReadingsAtNoLoad = false;
    // Builds its own table of number `view` (1 the record table, editable; 2 the table in the
    // load-settlement table's place; 3 the summary) in place of the ordinary ones (null: the
    // ordinary tables).
    void (*buildOwnTable)(const SessionParts& s, const TableContext& context, int view,
                          GridModel& grid) = nullptr;
    // The after-edit step of its own record table, and its own level delete (null: the
    // ordinary ones, which only ordinary records take).
    CommandResult (*afterOwnCellEdit)(Session& s, GridModel& grid, int row, int col,
                                      Asker& asker) = nullptr;
    CommandResult (*deleteOwnLevel)(Session& s, GridModel& grid, Asker& asker) = nullptr;
    // "自动修正循环数": numbers the cycles of its record table afresh (null: its records have
    // no cycles to number).
    CommandResult (*numberOwnCycles)(Session& s) = nullptr;
    // "在本级之后插入一级" in its own record table (null: the ordinary insertion).
    CommandResult (*insertOwnLevel)(Session& s, GridModel& grid, Asker& asker) = nullptr;
    // "恢复数据记录表": rebuilds its own records from the raw readings (null: the ordinary
    // restore, then the family's recompute).
    CommandResult (*restoreOwnRecords)(Session& s, Asker& asker) = nullptr;
    // Its own row insert and row delete of the record table, displacement reversal and
    // displacement correction (null: the ordinary ones, which only ordinary records take). The
    // row delete may ask before it takes more than the current row.
    CommandResult (*insertOwnRow)(Session& s, const GridModel& grid) = nullptr;
    CommandResult (*deleteOwnRow)(Session& s, const GridModel& grid, Asker& asker) = nullptr;
    CommandResult (*reverseOwnDisplacements)(Session& s, const GridModel& grid) = nullptr;
    CommandResult (*correctOwnDisplacements)(Session& s, GridModel& grid, int mouseColumn,
                                             const DisplacementCorrection& correction) = nullptr;

    // --- Excel sheets of its own tables ---
    // Fills `sheet` with one of its own tables as the Excel export writes it (named by its
    // caption, its one title row, its rows, time column and frame) and returns true; false for
    // a table it exports as ordinary records do. Null: every table as ordinary records.
    bool (*ownExcelSheet)(const SessionParts& s, ExcelTable table, int screenWidthPx,
                          ExcelSheet& sheet) = nullptr;
};

} // namespace vrt
