// The blocks the printed tables share: the heading (title, empty line, project, number and date)
// that opens a record or raw-data page, and the tester's and checker's signature block that
// closes a page.
#pragma once

#include <functional>

#include "core/model/Settings.h"
#include "core/platform/ReportDocument.h"

namespace vrt {

struct SessionParts;
struct StoredTest;

// "试验编号: ", "试桩编号: " or "试点编号: " for the open test.
QString NumberLabel(const StoredTest& test);

// The heading paragraph (project, label and number, date), on one line or two; the filler of
// the two-line form differs between the export and the preview.
QString tableHeadingText(const SessionParts& s, bool composingExport);
// The same with the number's label given.
QString tableHeadingText(const SessionParts& s, bool composingExport, const QString& label);

void PrintTableHeading(ReportDocument& doc, const SessionParts& s, bool recordTable,
                       bool composingExport);

// CycleSummary: the data summary in its cycle layout, whose empty boxes stand higher.
// SelfBalancedRecord: the self-balanced record table's captions without pictures, in one row
// with a third empty box between them when they are not printed; SelfBalancedConverted the same
// captions under the converted data, printed by the summary tables' flag.
enum class SignedTable {
    Record,
    SelfBalancedRecord,
    SelfBalancedConverted,
    RawData,
    Summary,
    SelfBalancedSummary,
    AnchorPile,
    LoadSettlement,
    CycleSummary,
    Equipment
};
enum class RecordFormat { One, Two };

// Where the signature pictures live: the user's data folder.
QString signatureFolder();
inline const QString TesterPicture = QStringLiteral("试验签名.jpg");
inline const QString CheckerPicture = QStringLiteral("校核签名.jpg");

// The tester's and the checker's labels on the row `y`, at their places of the base margins
// moved by `at`, each with its signature picture where `pictureOn` says the settings ask for
// it. A picture keeps its place and shrinks to the room it has: the tester's ends where the
// checker's label begins, the checker's at the right margin (they covered the checker's label
// and each other where a picture moved in from the margin).
// A picture takes one size through the report (signaturePictureSize), smaller only on a page
// that has less room.
void printSignaturePeople(ReportDocument& doc, const SettingsRecords& settings, double y,
                          const QString& folder, const std::function<bool(Setting)>& pictureOn,
                          const std::function<double(double)>& at);

// The size a signature picture of `natural` size takes through a report: made smaller, its
// proportions kept, to the height a table page's signature line leaves it under its labels'
// row above the page's foot. A page whose labels stand lower gave it less (a curve page's half
// a centimetre), and one report printed one signature at three sizes.
QSizeF signaturePictureSize(ReportDocument& doc, const SettingsRecords& settings,
                            const ReportPicture& picture);
// How far below their labels' row the pictures that `pictureOn` chooses reach at that size
// (0 where neither is drawn): what a page that places its labels itself leaves them.
double signaturePicturesReach(ReportDocument& doc, const SettingsRecords& settings,
                              const QString& folder, const std::function<bool(Setting)>& pictureOn);

// How far down the page the flow may stand for the signature block to keep its row there: half
// a line of the labels above their row (or above the row of the empty boxes when the settings
// print no labels), so that a table that fills its page leaves the labels a line of their own.
// The rows stand above the bottom margin and move up with it, so that the page keeps its
// table, its labels and, below them, its number at every margin the print settings accept.
double signatureBlockTop(const ReportDocument& doc, const SettingsRecords& settings,
                         SignedTable table, RecordFormat format);

// The row heights of a table page: as given when its `headingRows` and `bodyRows` fit between
// the composing position and `blockTop` (the signature block's), else all made lower together,
// not below the tables' line pitch at `font`, so that the page keeps its rows, its labels and its
// number at every margin the print settings accept.
struct PageRowHeights {
    double heading, body;
};
PageRowHeights pageRowHeights(const ReportDocument& doc, double blockTop, int headingRows,
                              int bodyRows, PageRowHeights natural, double font);

// A row of a page's signature line as the page of base margins has it, on this page: moved up
// by what the bottom margin takes beyond the base.
double signatureRowOnPage(const ReportDocument& doc, double row);

// The block after the table of the page; `folder` holds the signature pictures, `labelAlign`
// places the labels in their boxes.
void PrintSignatureBlock(ReportDocument& doc, const SettingsRecords& settings, SignedTable table,
                         RecordFormat format, const QString& folder = signatureFolder(),
                         int labelAlign = ReportAlign::Centre);

} // namespace vrt
