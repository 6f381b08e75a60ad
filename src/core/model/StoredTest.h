// The stored test: the record tables, header-derived values, counts and layout that a data file
// and an undo step hold. Everything else of the open test is derived from it or is view state.
#pragma once

#include "core/model/DataKinds.h"
#include "core/model/LazyRows.h"
#include "core/model/RecordRowSP.h"
#include "core/model/RecordTable.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vrt {

// The rows of an older-layout file as read, one for each row of the record table.
using StagingRows = LazyRows<RecordRowOld, RowTable::RowCount>;

// Empties every staging row and gives it the end marks a reader looks for, before an older-layout
// file is read into them.
void resetStagingRows(StagingRows& rows);

// A header text the open found damaged (core/model/DamagedHeaderTexts.h): the item, emptied in
// the record table, and the bytes of its field as the file held them.
struct DamagedHeaderText {
    HeaderItem item;
    QByteArray bytes;
    bool operator==(const DamagedHeaderText&) const = default;
};

// A text of a horizontal test's rows (RecordTableSP[row].Text2) whose field the row cannot show as
// the file holds it: damaged (emptied there), or longer than the row's 40 bytes (cut there). The
// bytes of the field, and the text the row was given for them.
struct KeptRowText {
    int row;
    QByteArray bytes;
    QString shown; // empty for a damaged text
    bool operator==(const KeptRowText&) const = default;
};

struct StoredTest {
    RowTable RecordTable;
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
    bool InstrumentFile = false; // made by the instrument (HeaderItem::InstrumentId)
    bool FirmwareExtras = false; // the instrument's firmware reports the extra status bits

    // The header texts the open emptied as damaged, which a save writes back as they were
    // while the engineer leaves their items empty.
    std::vector<DamagedHeaderText> DamagedHeaderTexts;
    // The same for the texts of a horizontal test's rows, and those cut to fit them.
    std::vector<KeptRowText> KeptRowTexts;
    // The header items and horizontal rows whose texts held control characters, which the open
    // took out, keeping the rest: named in its notice; a save writes the texts as they stand.
    std::vector<HeaderItem> CleanedHeaderTexts;
    std::vector<int> CleanedRowTexts;

    // Rows of an opened ".vmk" or ".vhn" file as read; also where the equipment items of the
    // open test wait for the next new test.
    StagingRows RecordTableVmk;
    StagingRows RecordTableVhn;
    float MaxTestLoad = 0;       // anchor tests: the maximum test load (HeaderItem::MaxTestLoad)
    int LsGeneratorMode = 1;     // standard 21: how the new-test generator builds its rows
    bool StrokeColumnOn = false; // the record table shows the jack stroke column
    bool InitialStrokeMissing =
        false; // no initial jack stroke known: the column shows the working stroke
    bool AnchorTableMode = false; // the summary table shows each level's creep rate

    // Reading schedule of the standard.
    std::array<int, 7> LoadReadIntervals{};
    std::array<int, 7> UnloadReadIntervals{};

    // Horizontal test.
    LazyRows<RecordRowSP, 3001> RecordTableSP;
    LazyRows<RecordRowSP, 3001> AvgRecordTableSP;
    int RowCountSP = 0;
    int HorizontalFileLayout = 0; // the records its file holds, which a save writes again
    int GaugeSpacingSP = 500;     // mm between the upper and the lower gauges
    // The maximum load planned for a test whose instrument's readings end on a level start (the
    // transfer ended as the next level began), which the load axis reaches; 0: none.
    float PlannedMaxLoadSP = 0;

    // Self-balanced test: its ".zph" file was read in 311-byte records (else in 267-byte ones);
    // a save writes the records in the length they were read in.
    bool SelfBalancedFile311 = true;
    // Self-balanced test: its equivalent pile-top conversion takes it for an uplift pile, else a
    // compression pile. The conversion dialog chooses it; no file keeps it (a test opens as a
    // compression pile).
    bool SelfBalancedUplift = false;

    float LoadStep = 0; // load increment per level (HeaderItem::LoadStep)

    // Chart axis steps: worked out from the levels unless the engineer set them (ManualAxes);
    // saved into the header's axis-step items, so they are part of what a file holds.
    float AxisStepLoad = 0;
    float AxisStepSettlement = 0;
    int TimeAxisStep = 0;
    bool ManualAxes = false;
    // The horizontal charts' own scales while the axes are fixed, not kept in the file (0: from
    // the readings): the ΔY0 height of the ΔY0/ΔH-H chart in mm, the load levels across.
    float RatioScaleSP = 0;
    int LoadLevelsSP = 0;

    // Report choices that follow from the open test. Unset, the user's print settings hold
    // (Setting::PageHeaderCentred, PrintUpliftCurves and PrintHorizontalSingleCycleCurves); opening
    // a file never changes those settings.
    std::optional<bool> PageHeaderCentred;
    std::optional<bool> ReportUpliftCurves;
    std::optional<bool> ReportSingleCycleHorizontalCurves;

    // Field by field, a table never written equal to one whose rows are all blank.
    bool operator==(const StoredTest&) const = default;
};

} // namespace vrt
