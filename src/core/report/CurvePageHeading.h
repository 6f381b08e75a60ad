// The opening and the close of a curve page: the title, the ruled table of the test's
// identification with the tall chart frame under it (or, with the simple summary chosen, a small
// table of the levels ending in the frame), and the tester's and checker's signature block.
#pragma once

#include "core/model/Settings.h"
#include "core/platform/ReportDocument.h"
#include "core/report/TableBlocks.h"

namespace vrt {

struct SessionParts;

// The document being composed, as far as the curve pages tell the documents apart.
struct CurvePageContext {
    bool exporting = false; // the word processor's document
    bool batchRun = false;  // a batch export is running
    bool batchOpen = false; // the test was opened by the batch
    QString pictureFolder = signatureFolder();
};

// The five heading items of the open test, each a label and its value, and the title.
struct CurveHeadingItems {
    QString title; // the test name and "曲线图"
    QString project, number, date, size, length;
};
CurveHeadingItems curveHeadingItems(const SessionParts& s);

// A margin increase of the settings (TopMargin to RightMargin) in millimetres as typed; 0 when
// the field holds no number.
double curveMargin(const SettingsRecords& settings, Setting margin);

// The width of a heading table `base` twips wide at no margin increase, narrowed as the
// identification table is, 19.5 twips for each unit of the left and right increases: at the
// widest margins the print settings accept it stays on the paper, and its frame holds its charts.
double narrowedHeadingWidth(const SettingsRecords& settings, double base);

// The signature pictures are wanted (TesterSignature or CheckerSignature, a flag of
// SignatureLines, no batch), or the flags of SignatureLines are not all digits.
bool signaturePictureCondition(const SettingsRecords& settings, bool batchOpen);

// Height of the chart frame row of the plain heading.
double curveFrameHeight(const SettingsRecords& settings, bool batchOpen);
// Height of the chart frame row that closes the level table.
double levelTableFrameHeight(const SettingsRecords& settings, const CurvePageContext& context);

// Where a heading put its page: where it began and the chart frame row. The charts and the
// signature block stand where the heading landed, so a heading that begins below the page's
// top margin takes them down with it.
struct CurveFrame {
    ReportDocument::Position start;
    int page = -1;
    double top = 0, height = 0;
    // The frame's left edge and width on the page (width 0: not known); the charts keep inside.
    double left = 0, width = 0;
    // How far below the page's top margin the heading began.
    double shift = 0;
    // The heading holds the level table, which moves the chart down.
    bool levelTable = false;
};

// The plain heading (simple summary off): title, gap line, identification and chart frame,
// then the signature block. Begins a page only when the whole heading does not fit below the
// composing position.
CurveFrame PrintCurvePageHeader(ReportDocument& doc, const SessionParts& s,
                                const CurvePageContext& context = {});
// The heading with the level table (simple summary on), the frame as the table's last row.
CurveFrame PrintCurvePageHeaderTable(ReportDocument& doc, const SessionParts& s,
                                     const CurvePageContext& context = {});

// The export's headings of a page of reduced curves, their chart frames shaped by `layout`: 1
// one frame across the page, 2 two frames one above the other, 3 or 4 two rows of two; any
// other layout gives the title and the signature labels alone. The frame returned spans all
// the frame rows. The plain form frames the charts in its identification table; the form with
// the level table prints them as a table of their own below it.
CurveFrame PrintCurvePageHeaderExport(ReportDocument& doc, const SessionParts& s, int layout,
                                      const CurvePageContext& context = {});
CurveFrame PrintCurvePageHeaderTableExport(ReportDocument& doc, const SessionParts& s, int layout,
                                           const CurvePageContext& context = {});

} // namespace vrt
