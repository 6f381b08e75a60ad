// A family's report: the pieces of the printed report, its print settings and its Word export
// that it plans, words or composes in its own way. The defaults are those of ordinary reading
// records, which the vertical families share.
#pragma once

#include "core/family/ExportSteps.h"

class QString;

namespace vrt {

struct StoredTest;
class SettingsRecords;
class PrintInfoState;
class ReportDocument;
struct SessionParts;
struct PageNumbering;
enum class ReportSection;

// The items at the head of the printed tables and pages that a family may keep in records of its
// own rather than in the header items.
enum class ReportHeadingItem { ProjectName, TestNumber, TestDate, Diameter, Length };

// A page per curve of a family's own in one of the curve places: the curve as the print settings
// name it and the step that places its chart. No caption: the page the report's curve variants
// choose.
struct OwnCurvePage {
    const char16_t* caption = nullptr;
    ExportStep chart = ExportStep::QsCurve;
    // The family has no curve in this place: its box prints nothing, whatever the settings say.
    bool none = false;
};

struct FamilyReport {
    // The record table of its report is the printed table of ordinary reading records.
    bool printsRecordTable = true;
    // Its load-settlement and summary tables print as those of ordinary reading records; without,
    // the report prints its own table there (composeOwnTable).
    bool printsLoadSettlementTable = true;
    bool printsSummaryTable = true;
    // It has a load-settlement table and a raw-data table at all; without, as for the anchor-pile
    // table below.
    bool offersLoadSettlementTable = true;
    bool offersRawDataTable = true;
    // The fifth table section: its caption, and whether it prints as the anchor-pile table
    // (without, the family's own table there, as for the places above).
    const char16_t* anchorPileCaption = u"锚桩数据表";
    bool printsAnchorPileTable = true;
    // Its pages are numbered as the summary's are (a self-balanced test's converted data), not as
    // a table's.
    bool anchorPileNumberedAsSummary = false;
    // It has the fifth table section at all; without, the print settings lock its box and the
    // report plan leaves it out of every output, whatever the settings file holds.
    bool offersAnchorPileTable = true;
    // Its curve pages may open with the level table (68 B); without, the print settings lock
    // that box and the plan gives its curve pages the plain heading in every output.
    bool curveLevelTable = true;
    // Its own pages per curve in the Q-s, s-lgQ and s-lgt places.
    OwnCurvePage qsCurvePage{};
    OwnCurvePage slgqCurvePage{};
    OwnCurvePage slgtCurvePage{};
    // The curve its s-t box stands for instead, as the print settings name it: a curve of its own
    // that brings no s-lgt curve, placed as a plain load curve on a page and as a fourth reduced
    // chart. Null: the box is the s-t curve.
    const char16_t* convertedCurve = nullptr;
    // Its page of reduced curves is the cyclic one.
    bool cyclicReducedCurves = false;
    // Its tests take the uplift and horizontal single-cycle curve variants that their standard,
    // category or the print settings call for; false: its own curves stand in every place.
    bool takesCurveVariants = true;
    // Why the batch export does not compose its tests (it skips their files and names them with
    // this); null: the batch composes them as the vertical tests' records.
    const char16_t* batchLeftOut = nullptr;
    // The heading items it keeps in records of its own; null: the header items.
    QString (*headingItem)(const StoredTest& test, ReportHeadingItem item) = nullptr;
    // The print settings dialog's captions and boxes of its tables and curves, in place of the
    // ordinary ones, once the boxes of the standard are set; null: the ordinary ones.
    void (*printChoices)(PrintInfoState& state) = nullptr;
    // The table boxes that fit the data of an open file, in place of those its readings decide;
    // null: by the readings.
    void (*printTableBoxes)(PrintInfoState& state) = nullptr;
    // Puts its own steps into the Word export's table steps, which hold the ordinary ones; null:
    // the ordinary steps stand.
    void (*exportTables)(const StoredTest& test, const SettingsRecords& settings,
                         ExportTableSteps& steps) = nullptr;
    // Its raw-data table's load of a row and, in place of the mean of gauges 1# to 4# and its
    // changes, the two means of a reading row (under "向下" and "向上"), for a family whose gauges
    // measure on both sides of its jack; null: the ordinary load and mean.
    QString (*rawDataLoad)(const SessionParts& s, float stored) = nullptr;
    void (*rawDataMeans)(const SessionParts& s, int row, QString& downward,
                         QString& upward) = nullptr;
    // With the two means: the gauges 1# to n# its raw-data table shows, those its means are
    // taken of (at least 4); null: gauges 1# to 4#.
    int (*rawDataGauges)(const SessionParts& s) = nullptr;

    // --- Table sections of its own ---
    // The preview's section of its own in the place of a record, load-settlement, summary or
    // anchor-pile table that it does not print as ordinary reading records: its pages and their
    // numbers, a new page first when `newPageFirst`. False, with nothing composed (no page break
    // either), when it has no rows for it. Null: the ordinary tables there.
    bool (*composeOwnTable)(ReportDocument& doc, const SessionParts& s, ReportSection section,
                            bool newPageFirst, PageNumbering& numbering) = nullptr;
    // The export's whole table of one of the steps it puts into the table steps, in one call;
    // false for a step that is not one of its own. Null: none of its own.
    bool (*printOwnExportTable)(ReportDocument& doc, const SessionParts& s,
                                ExportStep step) = nullptr;
};

} // namespace vrt
