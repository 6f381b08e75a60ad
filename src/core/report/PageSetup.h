// The frame of every report page from the print settings: running header and footer, margins
// and the page-number label of a page just composed.
#pragma once

#include "core/model/Settings.h"
#include "core/platform/ReportDocument.h"

#include <functional>
#include <optional>

namespace vrt {

struct StoredTest;
enum class ReportSection;

// Page-number bookkeeping of one composition: labels printed so far in this pass, and the page
// count and label count of the first preview pass (the totals of "共 N 页").
struct PageNumbering {
    int index = 0;
    int firstPassPages = 0;
    int firstPassLabels = 0;
};

// Each unit of a margin increase in the settings adds this many twips, in the preview, the
// print and the export alike.
inline constexpr double MarginIncreaseTwips = 20;

// The page-number range of the settings (49 C) and which pages it numbers.
enum class NumberedPages { TablePages, SummaryPages, CurvePages, EquipmentPage };
bool pageNumbered(const SettingsRecords& settings, NumberedPages pages);
// Which of them the pages of a table section of the report of `test` are.
NumberedPages sectionNumbering(const StoredTest& test, ReportSection section);

void SetHeaderFooter(ReportDocument& doc, const SettingsRecords& settings);
void SetMargins(ReportDocument& doc, const SettingsRecords& settings, double baseTop,
                double baseBottom, double baseLeft, double baseRight);
// The increase, twips, that SetMargins gives side `side` (0 top, 1 bottom, 2 left, 3 right):
// 0 when the settings ask for one the print settings would not take.
double acceptedMarginIncrease(const SettingsRecords& settings, int side);
// `x`, a place across a page composed at the base margins, moved with the text between the
// margins the settings widen: shifted by the left increase and narrowed in proportion to the
// text's width. Unchanged at the base margins.
double placeAcrossMargins(const ReportDocument& doc, const SettingsRecords& settings, double x);
// The label for the page just composed, `pageIndex` labels having been printed before it.
// The top of the signature labels' line (`points` high) meant for `row` of the page, whose
// content ends at `contentEnd`: moved clear of the running footer's lines; right under the
// content when that reaches below `row` but leaves the line its room above the bottom margin;
// on the next page (whose row is then returned) only when the page leaves no room for it.
double signatureLabelRow(ReportDocument& doc, double row, double points, double contentEnd);
// The end of what the current page holds: the composing position, 0 before the first page.
double contentEndOfPage(const ReportDocument& doc);

void PrintPageNumber(ReportDocument& doc, const SettingsRecords& settings, int pageIndex,
                     const PageNumbering& numbering);
// The label text alone ("第 1 页 共 10 页").
QString pageNumberText(const SettingsRecords& settings, int pageIndex,
                       const PageNumbering& numbering);
// The label's wording with "%d" for the page's number ("第 %d 页 共 10 页"), for a word
// processor's page-number field; without "%d" when the first number (47 C) is no number.
QString pageNumberPattern(const SettingsRecords& settings, const PageNumbering& numbering);
// The label's wording for a word processor's fields: as pageNumberPattern, with "%n" for the
// total where that is the document's page count (every page numbered, from 1, 48 C not above
// 1), which the word processor counts as it lays the document out: it may need more pages than
// the composition, and a fixed "共 25 页" then stood on its 29 pages.
QString wordPageNumberPattern(const SettingsRecords& settings, const PageNumbering& numbering);
// The same for a document of many tests (the batch), whose total is its own count whatever
// total 48 C gives one test's report.
QString batchPageNumberPattern(const SettingsRecords& settings, const PageNumbering& numbering);
// The number of the first numbered page (47 C), whole; none when it is no number.
std::optional<int> firstPageNumber(const SettingsRecords& settings);
// Where the label stands (46 C): 0 to 5, any other code as the printed label takes it.
int pageNumberPosition(const SettingsRecords& settings);
// The printed running header or footer holds "%d": the page's number stands there, and the
// page carries no label of its own.
bool runningTextNumbersPages(const ReportDocument& doc);

// The two passes of a numbered report: `compose(counting)` composes the whole document from its
// start each time. The first pass counts the pages and labels whose totals the second prints;
// nothing of it is kept, so it lays the pages out without calls or items.
void composeTwoPasses(ReportDocument& doc, PageNumbering& numbering,
                      const std::function<void(bool counting)>& compose);

} // namespace vrt
