// The composed report as a word processor's flow: paragraphs (text boxes of one row sharing a
// line), tables with the pictures drawn over their cells, pictures, page breaks and sections
// with their own top and bottom margins. Both document writers (DOCX, RTF) collect the sink's
// calls here and serialize the same blocks, so the two documents never differ in what goes
// where.
#pragma once

#include "core/platform/DocumentSink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace vrt {

class ReportDocument;

// A chart encoded for the document: the picture's bytes and its file kind ("emf", "wmf", "png").
struct EncodedPicture {
    QByteArray bytes;
    QString kind;
};
// Empty bytes: the chart could not be encoded and is left out (and named in the failures).
using ChartEncoder = std::function<EncodedPicture(const DisplayList& chart)>;

// The signature line of the footer: "试   验：" with the tester's picture, then the checker's
// label with its picture; a path that is empty or names no file leaves its picture out.
struct DocumentSignatureLine {
    QString testerPicture;
    QString checkerPicture; // empty: the label stands 62 blanks after the tester's
};

// The report's page number as the printed pages carry it, on the sections the flow numbers.
struct DocumentPageNumber {
    // The label, "%d" for the page-number field ("第 %d 页 共 10 页"); empty when the running
    // header or footer holds the number itself.
    QString label;
    // Where the label stands (46 C): 0 bottom right, 1 bottom left, 2 bottom centre, 3 to 5 the
    // same at the top; on a line of its own under the footer (over the header).
    int position = 2;
    bool atTop() const { return position < 0 || position > 2; }
    int align() const; // ReportAlign code
};

struct DocumentPageSetup {
    double left = 1440, top = 1440, right = 1440, bottom = 1440; // twips
    QString header, footer; // "left|centre|right", "%d" the page number
    double headerFooterSize = 11;
    int headerFooterCode = 0; // 0 neither, 1 footer, 2 header, 3 both
    std::optional<DocumentSignatureLine> signatures;
    // None (the batch): a "%d" of the header and footer is the word processor's page number on
    // every page. Set: the sections the flow numbers carry the label and the header's and
    // footer's "%d"; the other sections carry neither.
    std::optional<DocumentPageNumber> pageNumber;
    bool printsHeader() const { return headerFooterCode == 2 || headerFooterCode == 3; }
    bool printsFooter() const { return headerFooterCode == 1 || headerFooterCode == 3; }
    // The running text of a section as it shows: with "%d" when the section is numbered (or
    // the page number is the word processor's throughout), without it when not.
    QString runningText(const QString& text, bool numbered) const;
};

// The page setup the composition left on the document, for both writers.
DocumentPageSetup documentPageSetupOf(const ReportDocument& doc);

// A picture of the flow at the size it was placed with.
struct FlowPicture {
    QByteArray bytes;
    QString kind;                 // lower case file kind: "emf", "wmf", "png", "jpg"...
    double width = 0, height = 0; // twips
    QString source;               // the picture file; empty for a chart
};

// Where a part of a line of several parts stands: a tab stop at the place the composition gave
// it, sheet twips, aligned as the part is in its box (a label centred in its box: a centred stop
// at the box's middle, so the word processor's face, wider or narrower, keeps it there).
struct FlowStop {
    double at = 0;
    int align = 0; // ReportAlign code
};

// Part of a paragraph: a text in its style, or a picture placed on the text's row in its stead.
struct FlowRun {
    QString text;
    SinkTextStyle style;
    int picture = -1; // index into pictures(); the run's text is then empty
    FlowStop stop;
    // Stands right after the run before it, no tab between: a picture the composition put
    // beside its label's characters, wherever the word processor's face ends them (a stop of its
    // own, passed by a wider label, sent the tab on to the next stop).
    bool follows = false;
};

// What a section sets apart from the composed pages: its top and bottom margins (none:
// composed), and whether its pages carry the report's page number, with the number of its first
// page when the count starts again there (none: it runs on from the pages before).
struct FlowMargins {
    std::optional<double> top, bottom;
    bool numbered = false;
    std::optional<int> firstNumber;
    bool ownMargins() const { return top || bottom; }
    bool operator==(const FlowMargins&) const = default;
};

struct FlowBlock {
    enum class Kind { Paragraph, Picture, Table, PageBreak, SectionEnd, Lines };
    Kind kind = Kind::Paragraph;
    // Paragraph: its runs; alignment and exact line height are the first run's.
    std::vector<FlowRun> runs;
    // Paragraph: the room above it, twips (a label row under a line of text keeps the room the
    // printed page leaves there).
    double spaceBefore = 0;
    // Paragraph: the size of its exact line height when its runs were made smaller (0: the
    // first run's), so that its lines stand as high as composed.
    double linePoints = 0;
    double pitchPoints() const { return linePoints > 0 ? linePoints : runs.front().style.size; }
    // Paragraph: boxes and pictures of one composed row, each at its stop; a paragraph of one
    // text stands as its alignment says.
    bool placedRuns() const { return runs.size() > 1; }
    // Paragraph: pictures on its line, whose height the line takes (an exact line cut them).
    bool holdsPictures() const {
        return std::any_of(runs.begin(), runs.end(),
                           [](const FlowRun& r) { return r.picture >= 0; });
    }
    int picture = -1; // Picture: index into pictures()
    int table = -1;   // Table: index into tables()
    // Lines: lines of one page in twips from the sheet's edges, anchored to that page, and the
    // top margin of the section they stand in when it has its own (the page's content then
    // stands higher or lower than composed, and the lines move with it).
    std::vector<QLineF> lines;
    std::optional<double> sectionTop;
    // Lines: where the composition has the block's paragraph begin on its page, twips, when it
    // follows a table of that page with only paragraphs between; the writers then place the
    // lines from that paragraph, so that a frame drawn to a little below the table closes below
    // the table as the word processor lays it out (at fixed points of the page its rule ran
    // through the table's last line wherever the table ended lower than composed).
    std::optional<double> flowTop;
    // SectionEnd: the margins of the section that ends here and of the one that starts after it
    // (a new page).
    FlowMargins ending, next;
};

// How far the lines of a block with flowTop move to stand from their paragraph: by where the
// paragraph begins, and no lower than its top for the lowest of them, so that a frame's foot
// never runs through what follows the paragraph (the signature labels).
inline double linesFlowShift(const FlowBlock& block) {
    double lowest = 0;
    for (const QLineF& l : block.lines) lowest = std::max({lowest, l.y1(), l.y2()});
    return -std::max(block.flowTop.value_or(0), lowest);
}

// Where a run of a placed paragraph stands from the left margin `left`, twips: a tab takes it
// to its stop when that lies right of the margin (a run at the margin or left of it stands
// there), unless it follows the run before it.
inline int tabStopAt(const FlowRun& run, double left) {
    return qRound(run.stop.at - left);
}
inline bool tabbed(const FlowRun& run, double left) {
    return !run.follows && tabStopAt(run, left) > 0;
}
// The tab stops of a placed paragraph from the left margin, in order (ReportAlign codes).
std::vector<FlowStop> tabStops(const FlowBlock& block, double left);

struct FlowTable {
    SinkTable table;
    // The last page the table's cells stand on and the bottom of its cells there, twips.
    int endPage = -1;
    double endBottom = 0;
    // Per cell: indexes into pictures(); none at all until a picture is placed (few tables
    // have one, and long tables have tens of thousands of cells).
    std::vector<std::vector<int>> cellPictures;
    const std::vector<int>& picturesIn(std::size_t cell) const {
        static const std::vector<int> none;
        return cell < cellPictures.size() ? cellPictures[cell] : none;
    }
};

// Each cell's owner: the index of the cell whose span covers it (spans end at the table's
// edge), row by row.
std::vector<int> cellOwners(const SinkTable& t);

// The rows in the order a flowing writer writes them: the table ends where a composed page ends
// and starts again on the next page under its heading rows, so that the written pages are the
// composed ones (the rows the composition kept with what follows the table among them). A word
// processor laying out one table of thousands of rows takes minutes where the same rows as one
// table a page take seconds. `breaks` are the places in the order where the writer ends the
// table and breaks the page, in order. `owner` is cellOwners(t).
struct WrittenRows {
    std::vector<int> order;
    std::vector<int> breaks;
};
WrittenRows writtenRows(const SinkTable& t, const std::vector<int>& owner);

// Whether a table followed by `next` keeps its last row on the page of what follows: a
// paragraph right after it (the signature labels under a table) would otherwise stand alone on
// the next page when the table ends at a page's foot.
inline bool tableKeepsWithNext(const FlowBlock* next) {
    return next && next->kind == FlowBlock::Kind::Paragraph;
}

class SinkFlow : public DocumentSink {
public:
    explicit SinkFlow(ChartEncoder encoder) : encoder_(std::move(encoder)) {}

    // A line wider in the word processor's substitute face than `width` goes into smaller type
    // (wordLinePoints), its lines as high as composed; 0 fits nothing.
    void paragraph(const QString& text, const SinkTextStyle& style, double width) override;
    void paragraph(const QString& text, const SinkTextStyle& style) { paragraph(text, style, 0); }
    void textBox(const QString& text, int page, const QRectF& box, const SinkTextStyle& style,
                 double flowTop) override;
    void table(SinkTable table) override;
    void chart(const DisplayList& chart, int page, const QRectF& box) override;
    void picture(const QString& path, int page, const QRectF& box) override;
    void line(int page, const QLineF& twips) override;
    void pageBreak() override;
    void pageMargins(double top, double bottom) override;
    void pageNumbers(bool numbered, std::optional<int> firstNumber) override;

    const std::vector<FlowBlock>& blocks() const { return blocks_; }
    // The block after block `i`; none after the last.
    const FlowBlock* nextBlock(std::size_t i) const {
        return i + 1 < blocks_.size() ? &blocks_[i + 1] : nullptr;
    }
    const std::vector<FlowTable>& tables() const { return tables_; }
    // In the order they were placed.
    const std::vector<FlowPicture>& pictures() const { return pictures_; }
    // The margins of the section the document ends with.
    const FlowMargins& lastSection() const { return section_; }

    int tableCount() const { return static_cast<int>(tables_.size()); }
    // Pictures that could not go into the document, one line each with the path or chart.
    const QStringList& failures() const { return failures_; }
    // Called after each chart is placed (the export's progress counts them).
    std::function<void()> onChartPlaced;

protected:
    // How many blocks from the first on no later call can change: all but the last (a text box
    // beside it, a line or a section's margins still join it) and none from the table still
    // open for the charts drawn over its cells.
    std::size_t settledBlocks() const;
    // Gives back the memory of a block a writer has written out: its runs, its lines, its
    // table's cells. Indexes of blocks, tables and pictures stay as they were.
    void releaseBlock(std::size_t block);
    // The same for a picture's bytes.
    void releasePicture(std::size_t picture);

    // A picture a writer could not put into its document (each line once).
    void noteFailure(const QString& line) {
        if (!failures_.contains(line)) failures_ << line;
    }

private:
    void closeTable() { openTable_.reset(); }
    // The page begun here starts a section of `wanted` (only a page's start can).
    void beginSection(FlowMargins wanted);
    void place(int page, const QRectF& box, FlowPicture picture);
    // A picture drawn over a cell of the table just composed goes into that cell.
    bool placeInCell(int page, const QRectF& box, int picture);
    // A picture drawn on the row of the text box just placed, right of it (a signature beside
    // its label), goes onto that box's line.
    bool placeOnRow(int page, const QRectF& box, int picture);

    ChartEncoder encoder_;
    std::vector<FlowBlock> blocks_;
    std::vector<FlowTable> tables_;
    std::vector<FlowPicture> pictures_;
    QStringList failures_;
    // The table still open for the charts drawn over its cells: text boxes and pictures placed
    // after it on the page do not close it.
    std::optional<int> openTable_;
    FlowMargins section_;
    int lastLinePage_ = -1;
    std::size_t sectionStart_ = 0; // the first block of the current section
    // The last text box's row and the block of its paragraph, for a box beside it on that row.
    struct BoxRow {
        int page = -1;
        double top = 0, bottom = 0, left = 0;
        bool inTable = false;
        std::size_t block = 0;
    };
    std::optional<BoxRow> lastBox_;
};

} // namespace vrt
