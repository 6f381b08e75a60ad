// The report document: what the report printers compose (paragraphs, text boxes, tables that
// flow over pages, lines, pictures and chart pictures), laid out into A4 pages in twips. Every
// operation is also kept as a line of text, so tests read the calls in order; the page painter
// (render) paints the laid-out pages for the preview, the printer and PDF alike.
#pragma once

#include "core/platform/ChartCanvas.h"
#include "core/platform/DocumentSink.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vrt {

struct FittedCellText;

// Paragraph, text-box and cell alignment codes.
namespace ReportAlign {
inline constexpr int Left = 6;
inline constexpr int Centre = 7;
inline constexpr int Right = 8;
} // namespace ReportAlign

// Table setting codes (rows and columns count from 1).
namespace TableSetting {
inline constexpr int Rows = 1;
inline constexpr int Cols = 2;
inline constexpr int RowHeight = 7;
inline constexpr int ColWidth = 13;
inline constexpr int ColSpan = 17;
inline constexpr int CellText = 18;
inline constexpr int Align = 19;
inline constexpr int RowSpan = 41;
// The first rows that are the table's heading: a table that runs onto further pages shows them
// again at the top of each, and the document writers mark them as repeated heading rows.
inline constexpr int HeadingRows = 90;
// A cell of fixed size, at row and column or every cell of the table (0, 0): a text that does not
// fit it is wrapped onto the lines it has room for, shrunk, and cut last (fitCellText), so that
// nothing is drawn outside it; the writers get the fitted text and its size. The value 2 fits a
// heading label (fitLabelText): one line made smaller, broken only between its words; the value 3
// a file's name (fitFileNameText): one line made smaller, broken only after a path separator.
inline constexpr int FitText = 91;
} // namespace TableSetting

// The size of the chart surface that percent sizes of chart pictures refer to: a chart at 60 %
// by 70 % spans the frame of a curve page under its heading, and reduced charts at 33 % by 38 %
// stand side by side 4300 apart and one above the other 5200 apart.
inline constexpr double ChartSurfaceWidth = 13000;
inline constexpr double ChartSurfaceHeight = 13650;

// One thing painted on a page, in twips from the sheet's top-left corner.
struct ReportItem {
    enum class Kind { Text, Line, Frame, Image, Chart };
    Kind kind = Kind::Text;
    QRectF box; // Line: from the top-left to the bottom-right corner; Frame: a ruled cell
    QString text;
    QString fontName;
    double fontSize = 10.5;
    bool bold = false;
    int align = ReportAlign::Left;
    bool middle = false; // a table cell's line (cells centre their lines vertically)
    QString imagePath;
    std::shared_ptr<const DisplayList> chart; // shared: items are moved often, charts are large
};

struct ReportPage {
    std::vector<ReportItem> items;
    // Nothing was placed on it (also when the document keeps no items).
    bool blank = true;
    // What a "%d" of the running header and footer shows on it, in a document whose pages are
    // numbered by the composition's labels (empty: the page carries no number).
    QString runningNumber;
};

// A picture file loaded for drawing at its natural size.
struct ReportPicture {
    QString path;
    QSizeF size; // twips
};

class ReportDocument {
public:
    // A4 portrait.
    static constexpr double PageWidth = 11906;
    static constexpr double PageHeight = 16838;
    static constexpr double BaseMargin = 1440;

    // How picture files are measured (natural size in twips; none when the file does not load).
    // The drawing layer installs a reader of image files; without one no picture loads.
    using PictureSizer = std::function<std::optional<QSizeF>(const QString& path)>;
    static void setPictureSizer(PictureSizer sizer);

    // A fresh document: no pages, the state as a new control has it; margins keep their values.
    void startDoc();
    void endDoc();

    void setFontName(const QString& name);
    void setFontSize(double points);
    void setBold(bool on);
    void setAlignment(int code);
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    bool bold() const { return bold_; }
    int alignment() const { return align_; }

    void setMargins(double left, double top, double right, double bottom);
    double marginLeft() const { return left_; }
    double marginTop() const { return top_; }
    double marginRight() const { return right_; }
    double marginBottom() const { return bottom_; }
    double pageWidth() const { return PageWidth; }
    // The smallest top and bottom margins the body keeps whatever margins are set, taken again
    // whenever the margins or the running texts change: a word processor sets the running
    // header and footer from 1 cm of the paper's edges and moves the body off them, so the Word
    // export composes its pages within what that leaves.
    using BodyFloor = std::function<std::pair<double, double>(const ReportDocument&)>;
    void setBodyFloor(BodyFloor floor);
    double pageHeight() const { return PageHeight; }

    // "left|centre|right"; "%d" stands for the page number.
    void setHeader(const QString& text);
    void setFooter(const QString& text);
    void setHeaderFooterSize(double points);
    // 0 neither, 1 footer only, 2 header only, 3 both.
    void setHeaderFooterCode(int code);
    QString header() const { return header_; }
    QString footer() const { return footer_; }
    double headerFooterSize() const { return headerFooterSize_; }
    int headerFooterCode() const { return headerFooterCode_; }
    // Where the running header and footer lines stand on every page (their tops, twips): in
    // the top and bottom margins, a line of the header and footer size high.
    double headerTop() const;
    double footerTop() const { return PageHeight - bottom_ + RunningTextGap; }
    // The nearest the running texts' lines come to the paper's top and bottom edges, and what
    // they keep from the body.
    static constexpr double RunningTextEdge = 567;
    static constexpr double RunningTextGap = 100;
    bool printsHeader() const { return headerFooterCode_ == 2 || headerFooterCode_ == 3; }
    bool printsFooter() const { return headerFooterCode_ == 1 || headerFooterCode_ == 3; }
    // The three parts of a header or footer text with the page number put in.
    static QStringList headerParts(const QString& text, const QString& pageNumber);
    // A line of the running header or footer: its text, aligned in its box as `align` says.
    struct RunningLine {
        QString text;
        int align = 0;
        QRectF box;
    };
    // Where the parts of a running text stand with `pageNumber` put in: on one line between the
    // margins when they fit there beside each other, else each part wrapped to the text width,
    // the left part's lines first. The header's lines end where its one line does (at the top of
    // the paper at the most); the footer's begin at footerTop. Every line lies between the
    // margins.
    std::vector<RunningLine> runningLines(bool footer, const QString& pageNumber) const;
    // The lines the printed header or footer covers on a page, the whole page wide (empty when it
    // is not printed), for a number of up to four digits.
    QRectF runningBand(bool footer) const;
    // A label the composition sets at the foot of its pages beside the running footer (the page
    // number at a bottom place): `height` high, meant at `top`, 0 high for none. Kept over
    // startDoc, as the running texts are.
    void setFootLabel(double top, double height);
    // Where a foot label meant at `top` stands: there when it does not cross the footer's lines,
    // else under them, or over them where the paper ends first.
    double footLabelTop(double top, double height) const;
    // What the body keeps clear of at the foot: the footer's lines and the foot label's.
    QRectF footBand() const;
    // Where a line `height` high meant to stand at `top`, and not above `floor` (what the page
    // holds over it), stands clear of the running footer's lines: at `top` when it does not
    // cross them, else over them; none when that leaves it no room (it then goes on the next
    // page). Nothing of the body stands under the footer's lines.
    std::optional<double> clearOfFooter(double top, double height, double floor = 0) const;
    // The composition numbers the pages itself (the report): a "%d" of the running texts shows
    // the number it gives a page (runningPageNumber), and nothing on a page it does not number.
    // Otherwise (a sample page) "%d" is the sheet's number counted from 1. Kept over startDoc.
    void numberPagesByLabels(bool on);
    bool numbersPagesByLabels() const { return labelNumbers_; }
    // The number a "%d" of the running texts shows on the page being composed.
    void runningPageNumber(const QString& number);
    // What a "%d" of the running texts shows on page `index` (from 0).
    QString runningNumberOf(int index) const;

    // At the composing position, which moves below it; "" prints an empty line.
    void paragraph(const QString& text);
    // Sheet coordinates, aligned as set; the flow goes on at the box's bottom.
    void textBox(const QString& text, double left, double top, double width, double height);
    void line(double x1, double y1, double x2, double y2);
    // Nothing when the file does not load.
    std::optional<ReportPicture> loadPicture(const QString& path);
    // The size a picture of `path` keeps through the document: `size` the first time it is
    // asked for, what was asked first ever after (until startDoc). A signature is sized by the
    // page it first stands on, and keeps that size where a later page's room allows.
    QSizeF keptPictureSize(const QString& path, QSizeF size);
    // `roomRight` is where the picture's room ends on the right (the right margin at most).
    void drawPicture(const ReportPicture& picture, double left, double top,
                     double roomRight = std::numeric_limits<double>::infinity());
    // A chart picture at the chart surface's size, or at percent of it.
    void drawChart(const DisplayList& chart, double left, double top, double percentWidth = 100,
                   double percentHeight = 100);
    void newPage();

    // 7 rules every cell, 0 none; the value in force when the table ends counts.
    void setTableBorder(int code);
    void startTable();
    // A table setting: row and column 0 mean "every" where the code allows it.
    void tableSet(int code, int row, int col, const QString& value);
    void tableSet(int code, const QString& value) { tableSet(code, 0, 0, value); }
    // Lays the table out at the composing position, continued on the next pages.
    void endTable();
    // The next table's end belongs with what follows it (a maxima line, signature labels): when
    // its last row would end below `bottom` on its page, its last `rows` rows start the next
    // page instead, so that what follows is not left on a page of its own.
    void keepTableEndAbove(double bottom, int rows = 2);
    // The height a paragraph of `text` takes at `points` between the margins.
    double paragraphHeight(const QString& text, double points) const;
    // Accepted and recorded; has no effect on the layout.
    void namedStyle(const QString& name, int mask);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The number of the page being composed (from 1; 0 before anything is on a page).
    int currentPage() const { return current_ + 1; }
    // The composing position: page and height on it, read and set back.
    struct Position {
        int page = -1;
        double y = 0;
        bool operator==(const Position&) const = default;
    };
    Position position() const { return {current_, y_}; }
    void setPosition(Position p);

    const std::vector<ReportPage>& pages() const { return pages_; }
    // A writer that receives the flow as it is composed as well (none: pages only); the
    // document does not own it.
    void setSink(DocumentSink* sink) { sink_ = sink; }
    // For the writers only: the page being composed has these top and bottom margins in the
    // word processor's document. The laid-out pages keep the composed margins.
    void documentPageMargins(double top, double bottom);
    // For the writers only: the pages begun here carry the page number or none; a first number
    // restarts the count there (none: the count runs on from the pages before).
    void documentPageNumbers(bool numbered, std::optional<int> firstNumber);
    // Every operation in order, one line each, numbers as given ("textBox 4800 15600 3000 1000
    // \"第 1 页\"").
    const QStringList& calls() const;
    // Whether the calls are kept (they are unless told otherwise). A document composed for a
    // writer alone (the Word and batch exports) keeps none: the lines of every cell of long
    // tables took a third of the composing.
    void keepCalls(bool keep) { keepCalls_ = keep; }
    bool keepsCalls() const { return keepCalls_; }
    // Whether the laid-out pages keep their items (they do unless told otherwise). A document
    // composed for a writer alone, or only to count its pages, keeps none: the layout is the
    // same, a page only knows whether anything was placed on it, and the texts of every cell
    // are not broken into lines nor copied into items.
    void keepItems(bool keep) { keepItems_ = keep; }
    bool keepsItems() const { return keepItems_; }
    // Gives back what the pages before the one being composed hold, and the calls recorded so
    // far; page numbers stay. A batch writes each file's part of its document out as it is
    // composed, and the laid-out pages of a hundred tests would take gigabytes.
    void releaseEarlierPages();
    // A writer that takes each laid-out page's items once the composition is done with it (none:
    // the pages are held, as the preview shows them); the page keeps the rest (its running
    // number). A PDF is painted page by page as it is composed, and a long test's pages are never
    // held together.
    using PageWriter =
        std::function<void(const ReportDocument& doc, int index, std::vector<ReportItem> items)>;
    void setPageWriter(PageWriter writer) { pageWriter_ = std::move(writer); }
    PageWriter takePageWriter() { return std::exchange(pageWriter_, nullptr); }
    // The composition does not come back to the pages before the one being composed: each goes
    // to the page writer, once, and gives back its items. Nothing without a writer.
    void finishEarlierPages();
    // Hands every page not handed yet to the writer. False when something was placed on a page
    // after it was handed, which its writer never received.
    bool finishAllPages();

    // Height of one line of text in the given size, twips.
    static double lineHeight(double points) { return points * 20 * 1.5; }

private:
    struct Table {
        int rows = 0, cols = 0;
        double allRowHeight = 300, allColWidth = 1000;
        std::vector<double> rowHeight, colWidth; // 0: the table's value
        std::vector<QString> text;
        std::vector<int> colSpan, rowSpan, align;
        std::vector<char> fit;
        char fitAll = 0; // 0 none, 1 any text, 2 a label, 3 a file name (TableSetting::FitText)
        int tableAlign = ReportAlign::Left;
        int headingRows = 0;
    };
    void record(const QString& call);
    // Something is placed on `p`; `make` builds its item when the items are kept.
    template <typename Make> void place(ReportPage& p, Make&& make) {
        p.blank = false;
        if (keepItems_) p.items.push_back(make());
    }
    FittedCellText paintCell(int page, const QRectF& box, const QString& text, int align, int fit);
    ReportPage& page();        // the page being composed, made when there is none
    void ensureRoom(double h); // a new page when h does not fit below the position
    double flowBottom() const { return PageHeight - bottom_; }
    void resizeTable(int oldRows, int oldCols);
    void holdValues(Table& t);
    QRectF pictureBox(QRectF box, double roomRight) const;
    ReportItem textItem(const QString& text, const QRectF& box, int align) const;
    ReportItem textItem(const QString& text, const QRectF& box, int align, double points) const;
    SinkTextStyle sinkStyle(int align) const { return {fontName_, fontSize_, bold_, align}; }

    std::vector<ReportPage> pages_;
    int current_ = -1;
    double y_ = 0;
    // The calls as lines; a table setting (most of the calls, one a cell) is kept as it came and
    // made a line only when the calls are read.
    struct TableCall {
        int code, row, col;
        QString value;
    };
    struct PendingCall {
        QString line; // when no table setting
        std::optional<TableCall> table;
    };
    mutable QStringList calls_;
    mutable std::vector<PendingCall> pending_;
    QString fontName_ = QStringLiteral("宋体");
    double fontSize_ = 10.5;
    bool bold_ = false;
    int align_ = ReportAlign::Left;
    double left_ = BaseMargin, top_ = BaseMargin, right_ = BaseMargin, bottom_ = BaseMargin;
    double askedTop_ = BaseMargin, askedBottom_ = BaseMargin; // as set, before the body floor
    BodyFloor bodyFloor_;
    void applyBodyFloor();
    // The lines the running header or footer takes, for a number of up to four digits.
    int runningRows(bool footer) const;
    QString header_, footer_;
    double headerFooterSize_ = 11;
    int headerFooterCode_ = 0;
    bool labelNumbers_ = false;
    double footLabelTop_ = 0, footLabelHeight_ = 0;
    int border_ = 7;
    std::optional<Table> table_;
    struct KeptEnd {
        double bottom;
        int rows;
    };
    std::optional<KeptEnd> keptEnd_;
    std::vector<std::pair<QString, QSizeF>> keptPictureSizes_;
    DocumentSink* sink_ = nullptr;
    bool keepCalls_ = true;
    bool keepItems_ = true;
    PageWriter pageWriter_;
    int finished_ = 0;        // pages handed to the page writer
    bool placedLate_ = false; // the composition went back to a page handed already
    void handPages(int end);
};

// The page a report item list belongs to is laid out with this estimate of a text's width in
// twips (the painter uses the real font; the estimate errs on the wide side).
double reportTextWidth(const QString& text, double points);

} // namespace vrt
