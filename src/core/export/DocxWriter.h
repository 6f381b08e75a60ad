// The report as a Word document (.docx) of our own making: the composed flow's paragraphs and
// tables become Word paragraphs and tables, charts become pictures in the cells they were drawn
// over, and the parts are zipped into the document. Fonts keep the composition's names
// ("宋体" as the East Asian font).
#pragma once

#include "core/platform/DocumentSink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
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
struct DocxSignatureLine {
    QString testerPicture;
    QString checkerPicture; // empty: the label stands 62 blanks after the tester's
};

struct DocxPageSetup {
    double left = 1440, top = 1440, right = 1440, bottom = 1440; // twips
    QString header, footer; // "left|centre|right", "%d" the page number
    double headerFooterSize = 11;
    int headerFooterCode = 0; // 0 neither, 1 footer, 2 header, 3 both
    std::optional<DocxSignatureLine> signatures;
};

// The page setup the composition left on the document.
DocxPageSetup docxPageSetupOf(const ReportDocument& doc);

class DocxWriter : public DocumentSink {
public:
    explicit DocxWriter(ChartEncoder encoder) : encoder_(std::move(encoder)) {}

    void paragraph(const QString& text, const SinkTextStyle& style) override;
    void textBox(const QString& text, int page, const QRectF& box,
                 const SinkTextStyle& style) override;
    void table(const SinkTable& table) override;
    void chart(const DisplayList& chart, int page, const QRectF& box) override;
    void picture(const QString& path, int page, const QRectF& box) override;
    void pageBreak() override;

    // The document's parts zipped: nothing on success, else why it failed (naming the path).
    // `workFolder` holds the zip while it is made; the target is then replaced safely.
    std::optional<QString> save(const QString& path, const DocxPageSetup& setup,
                                const QString& workFolder);

    int tableCount() const { return tables_; }
    int pictureCount() const { return static_cast<int>(media_.size()); }
    // Pictures that could not go into the document, one line each with the path or chart.
    const QStringList& failures() const { return failures_; }
    // Called after each chart is placed (the export's progress counts them).
    std::function<void()> onChartPlaced;

    // The main part as it stands (tests read it).
    QByteArray documentXml(const DocxPageSetup& setup);

private:
    struct Media {
        QString name; // "image3.wmf"
        QByteArray bytes;
        double width = 0, height = 0; // twips
    };
    struct PendingTable {
        SinkTable table;
        std::vector<QStringList> cellPictures; // drawing XML per cell
        // Text boxes and pictures placed on the page after the table: written after it, while
        // the table stays open for the charts drawn over its cells.
        QString after;
    };
    int addMedia(QByteArray bytes, const QString& kind, double width, double height);
    QString drawingXml(int media) const;
    void flushTable();
    // A picture drawn over a cell of the table just composed goes into that cell.
    bool placeInCell(int page, const QRectF& box, const QString& drawing);
    void placePicture(int page, const QRectF& box, const QString& drawing);
    QString headerFooterXml(const QString& text, double size, const char* root,
                            const QString& extra) const;

    // Moves the body written so far onto the document's UTF-8.
    void spill();

    ChartEncoder encoder_;
    QByteArray written_;        // the document's XML so far, in UTF-8
    qsizetype sectionTail_ = 0; // the section properties at its end, while they are there
    QString body_;              // what follows it
    std::optional<PendingTable> pending_;
    std::vector<Media> media_;
    QStringList failures_;
    int tables_ = 0;
    // The last text box's row and where its paragraph ends, for a box beside it on that row.
    struct BoxRow {
        int page = -1;
        double top = 0, left = 0;
        bool inTable = false;
        qsizetype end = 0;
    };
    std::optional<BoxRow> lastBox_;
};

} // namespace vrt
