// The open test and everything derived from it, the views shown and the settings: the state
// every command works on. The main window owns the one the user sees; a reader fills a fresh
// one and it is swapped in only when the open succeeded.
#pragma once

#include "BatchResultRow.h"
#include "HorizontalSummary.h"
#include "LevelSummary.h"
#include "LevelWalk.h"
#include "RecordRowSP.h"
#include "RecordTable.h"
#include "Settings.h"
#include "TimeCurves.h"
#include "files/DataFileFormats.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vrt {

struct Session {
    // --- the test ---
    RowTable RecordTable;
    RowTable CompareTable; // a compared file, or the image built before saving
    int ReadingCount = 0;
    int LsRowCount = 0;
    int RawRowCount = 0;
    int FileRowCount = 0;
    std::array<int, 12> ChannelEnabled{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int StandardCode = 0;
    int TestTypeCode = 1;
    bool LoadInKn = true; // false: loads are pressures in kPa (plate and foundation tests)
    float PlateArea = 1.0f;
    int DataKind = DataKindCode::Ordinary;
    int RecordLayout = Layout::Vrt;

    // Long project name: the whole name, and the rows of the table that hold its pieces.
    bool LongProjectName = false;
    QString ProjectNameFull;
    int ProjectNameRows = 0; // last row holding a piece of the name, 0 when none
    int ProjectNameFirstRow = 0;
    int ProjectNameLastRow = 0;

    bool RawInfoPresent = false; // header of version 2.0.7 or later
    bool RawLayout8 = false;     // eight-channel raw layout
    bool InstrumentFile = false; // made by the instrument (header item 12 E)
    bool FirmwareExtras = false; // the instrument's firmware reports the extra status bits

    // Rows of an opened ".vmk" or ".vhn" file as read; also where the equipment items of the
    // open test wait for the next new test.
    std::vector<RecordRowOld> RecordTableVmk = std::vector<RecordRowOld>(RowTable::RowCount);
    std::vector<RecordRowOld> RecordTableVhn = std::vector<RecordRowOld>(RowTable::RowCount);
    float MaxTestLoad = 0;       // anchor tests: the maximum test load (header item 7 B)
    int LsGeneratorMode = 1;     // standard 21: how the new-test generator builds its rows
    bool StrokeColumnOn = false; // the record table shows the jack stroke column
    bool InitialStrokeMissing =
        false; // no initial jack stroke known: the column shows the working stroke
    bool AnchorTableMode = false; // the summary table shows each level's creep rate

    // --- level walk ---
    std::vector<FlaggedReading> FlaggedReadings1; // recorded by hand
    std::vector<FlaggedReading> FlaggedReadings2; // under pressure (or by hand, with status words)
    // Gauge 12# of the first reading of each level, by load-settlement row, for anchor and
    // horizontal multi-cycle tests (kept apart so the raw readings stay as transferred).
    std::vector<float> LsGauge12;
    bool PlateAreaMissing =
        false; // loads in kPa from the instrument but no plate area to divide by

    // --- compared file ---
    int CompareState = 0; // rows of CompareTable before its first "11111"
    std::array<int, 4> CompareChannelEnabled{1, 1, 1, 1};
    std::vector<FlaggedReading> CompareFlaggedReadings1;
    std::vector<FlaggedReading> CompareFlaggedReadings2;

    // --- reading schedule of the standard ---
    std::array<int, 7> LoadReadIntervals{};
    std::array<int, 7> UnloadReadIntervals{};

    // --- derived from the test: level summary of a vertical test ---
    std::vector<LevelSummaryRow> LevelSummary; // rows 0 to LevelCount()
    std::vector<ReadingPoint> ReadingPoints;   // rows 0 to ReadingPointCount()
    int LevelCount() const { return static_cast<int>(LevelSummary.size()) - 1; }
    int ReadingPointCount() const { return static_cast<int>(ReadingPoints.size()) - 1; }
    float MaxLoad = 0;
    int MaxLoadLevel = 0;
    int LoadingLevelCount = 0;
    int MaxElapsedMinutes = 0;
    float MaxDisplacement = 0;
    float ResidualDisplacement = 0;
    bool LoadHasDecimals = false;    // a level-start load has a fraction
    bool LoadDecimalsEdited = false; // a reading's load has a fraction

    // --- horizontal test ---
    std::vector<RecordRowSP> RecordTableSP = std::vector<RecordRowSP>(3001);
    std::vector<RecordRowSP> AvgRecordTableSP = std::vector<RecordRowSP>(3001);
    int RowCountSP = 0;
    // Level summary of the horizontal test: its own table, one row per level, so that the
    // number of levels is its size and never a counter shared with the vertical summary.
    std::vector<HorizontalLevelRow> LevelSummarySP;

    // --- chart axes ---
    float AxisStepLoad = 0;
    float AxisStepSettlement = 0;
    int TimeAxisStep = 0;
    bool ManualAxes = false;

    // --- three-gauge anchor curves ---
    int GaugeCurveSet = 0;
    bool ThreeGaugeMode = false;
    int GaugeMask = 0;
    std::array<int, 4> ChannelEnabledSaved{};

    // --- time and creep curves, level slopes, per-gauge level summaries of anchor tests ---
    // Rebuilt whole by each computation; a list holds exactly the entries of its last run.
    std::vector<int> TimeTicks;       // minutes of the longest level, its last reading first
    std::vector<int> UnloadTimeTicks; // the same for the longest level after the maximum load
    int TimeTickCount() const { return static_cast<int>(TimeTicks.size()); }
    int UnloadTimeTickCount() const { return static_cast<int>(UnloadTimeTicks.size()); }
    int UnloadMaxElapsedMinutes = 0;
    std::vector<CreepRow> CreepTable;
    int CreepTableRowCount() const { return static_cast<int>(CreepTable.size()); }
    int CreepLevelIndex = 0;             // creep levels taken so far
    double CreepValue1 = 0;              // largest creep displacement
    double CreepValue2 = 0;              // largest displacement since T1
    std::array<float, 2> CreepAxisMax{}; // largest creep load, largest ratio below AlphaCutoff
    double AlphaCutoff = 1000;           // creep ratios from here on are left off the axis
    std::vector<float> LevelCreepRates;  // slope of each level 0 to LevelCount()
    // The level summary with only the first, second or third selected gauge (load to
    // cumulative duration; no load-change minutes).
    std::vector<LevelSummaryRow> GaugeCurvePoints1;
    std::vector<LevelSummaryRow> GaugeCurvePoints2;
    std::vector<LevelSummaryRow> GaugeCurvePoints3;

    // --- opening a file: test name and header defaults ---
    float LoadStep = 0; // load increment per level (header item 6 B)

    // --- opening a file: header panel and batch results ---
    std::array<QString, 21> CompareSlotNames; // curve names of a comparison, 0 the open test
    int CompareCount = 1;                     // curves compared, the open test's own included
    // Report choices that follow from the open test. Unset, the user's print settings hold
    // (records 12 B, 11 B and 58 B); opening a file never changes those settings.
    std::optional<bool> PageHeaderCentred;
    std::optional<bool> ReportUpliftCurves;
    std::optional<bool> ReportSingleCycleHorizontalCurves;
    // Batch export: one row per file of the batch list (and one spare), the row of the file
    // being opened, its path, and the number of files (0: no batch export running).
    std::vector<BatchResultRow> BatchResults;
    int BatchIndex = 0;
    QString BatchFilePath;
    int BatchMode = 0;

    // --- the views and the document ---
    QString CurrentFilePath; // empty: no document
    bool DataModified = false;
    bool Untitled = false; // a new or imported test: its first save goes through Save As
    int TableView = 0;     // 1 record, 2 load-settlement, 3 summary
    int CurveView = 0;     // 1 Q-s, 2 s-lgQ, 3 s-lgt

    // --- options ---
    SettingsRecords SettingsTable;
};

} // namespace vrt
