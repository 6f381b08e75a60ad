// What a document writer receives while a report is composed: the flow of paragraphs, tables,
// pictures and page breaks in order, as the word-processor writers (DOCX, RTF) turn them into
// their own paragraphs and tables rather than into painted pages.
#pragma once

#include "core/platform/ChartCanvas.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

namespace vrt {

struct SinkTextStyle {
    QString fontName;
    double size = 10.5; // points
    bool bold = false;
    int align = 6; // ReportAlign code
};

// A finished table as it was laid out: sizes resolved to twips, every cell's span, alignment
// and box (page index and twips on that page), so that a picture drawn over a cell can be put
// into it. A merged cell ends where the layout started a page; its part on that page is a cell
// of its own with the same text.
struct SinkTable {
    int rows = 0, cols = 0;
    // The first rows: the heading, repeated at the top of every page the table runs onto.
    int headingRows = 0;
    std::vector<double> rowHeights, colWidths;
    std::vector<QString> text; // row by row
    std::vector<int> colSpan, rowSpan, align;
    // A cell's own size, points: its text was fitted to the cell (the lines as they are, none
    // wrapped again, a line pitch of cellLinePitch); 0, or none at all, the table's style.
    std::vector<double> fontSize;
    std::vector<int> cellPage;
    std::vector<QRectF> cellBox;
    // The row the composition moved onto a new page with the rows after it, to keep the table's
    // end with what follows it; -1 for none. Writers that flow their text break the table there.
    int keptEndRow = -1;
    bool ruled = true;
    int position = 6; // the table's place between the margins (ReportAlign code)
    SinkTextStyle style;

    std::size_t index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
               static_cast<std::size_t>(col);
    }
    double ownFontSize(std::size_t cell) const {
        return cell < fontSize.size() ? fontSize[cell] : 0;
    }
};

class DocumentSink {
public:
    virtual ~DocumentSink() = default;
    // `width`: what its lines were broken to, twips (a line break of the text ends each).
    virtual void paragraph(const QString& text, const SinkTextStyle& style, double width) = 0;
    // Text placed at a position of the page; writers that flow their text take it in order.
    // `flowTop` is where the page's flow stood when the box was placed (twips from the sheet's
    // top), so that a writer can leave the room the page leaves between the two.
    virtual void textBox(const QString& text, int page, const QRectF& box,
                         const SinkTextStyle& style, double flowTop) = 0;
    // Handed over: a long table has tens of thousands of cells.
    virtual void table(SinkTable table) = 0;
    // A chart picture of `box` twips at its place on page `page`.
    virtual void chart(const DisplayList& chart, int page, const QRectF& box) = 0;
    // A picture file of `box` twips.
    virtual void picture(const QString& path, int page, const QRectF& box) = 0;
    // A straight line of the page, twips from the sheet's edges (a frame drawn around a page's
    // tables): writers that flow their text anchor it to the page it was drawn on.
    virtual void line(int page, const QLineF& twips) = 0;
    // A page break the composition asked for (not the breaks of the layout's own flow).
    virtual void pageBreak() = 0;
    // The page begun here has top and bottom margins of its own, twips (the left and right stay);
    // the pages after its next break have the composed margins again.
    virtual void pageMargins(double top, double bottom) = 0;
    // The pages begun here carry the report's page number (or none) until told otherwise; a
    // first number restarts the count there, none lets it run on. Writers that were never told
    // number no page of their own. Does nothing by default.
    virtual void pageNumbers(bool numbered, std::optional<int> firstNumber) {
        (void)numbered;
        (void)firstNumber;
    }
};

} // namespace vrt
