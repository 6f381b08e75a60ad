// The report as a Word document (.docx) of our own making: the composed flow's paragraphs and
// tables become Word paragraphs and tables, charts become pictures in the cells they were drawn
// over, and the parts are zipped into the document. Fonts keep the composition's names
// ("宋体" as the East Asian font). What every cell of a table shares (borders, margins, vertical
// centring, alignment, font) is a table style of styles.xml; a cell says only what differs.
#pragma once

#include "core/export/SinkFlow.h"
#include "core/export/WordCellMargins.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vrt {

class ReportDocument;
struct DocxBodyPart;

class DocxWriter : public SinkFlow {
public:
    explicit DocxWriter(ChartEncoder encoder);
    ~DocxWriter() override;

    // The document's parts zipped: nothing on success, else why it failed (naming the path).
    // `workFolder` holds the zip while it is made; the target is then replaced safely. Once: it
    // finishes the body.
    std::optional<QString> save(const QString& path, const DocumentPageSetup& setup,
                                const QString& workFolder);

    // Writes out into `workFolder` what the flow can no longer change, for the document `save`
    // will write at `path` with the same `setup` and folder: the body's XML deflated into a work
    // file, the pictures placed so far as files; the flow gives their memory back. A long
    // document (a batch of many tests) written so as it is composed never holds more than its
    // last part. Nothing on success, else why it failed, naming `path`; a failure stays, and
    // `save` returns it.
    std::optional<QString> writeSettled(const QString& path, const DocumentPageSetup& setup,
                                        const QString& workFolder);

    // The flow's pictures, and the footer's once the document is saved.
    int pictureCount() const {
        return static_cast<int>(std::max(media_.size(), pictures().size()));
    }

    // The main part as it stands, of a writer that has written nothing out (tests read it).
    QByteArray documentXml(const DocumentPageSetup& setup);
    // The styles part, with the table styles of the tables written so far.
    QByteArray stylesXml() const;

    // What the cells of a table share, kept once as a table style ("VrtTable<n>").
    struct TableLook {
        bool ruled = true;
        QString font; // "宋体" when the composition named none
        int halfPoints = 21;
        bool bold = false;
        int align = 0; // left, centre or right as ReportAlign codes
        bool operator==(const TableLook&) const = default;
    };

private:
    struct Media {
        QString name; // "image3.wmf"
        QByteArray bytes;
        QString file;                 // the work file holding the bytes, once written out
        double width = 0, height = 0; // twips
    };
    int addMedia(QByteArray bytes, const QString& kind, double width, double height);
    // The flow's pictures become the first media, in the order they were placed.
    void addFlowMedia();
    QString drawingXml(int media) const;
    // A block's XML onto `x`; a long table hands its rows to `body` as it goes (none: all onto x).
    // `next` is the block after it (none: the body ends).
    void blockXml(QByteArray& x, const FlowBlock& block, const FlowBlock* next,
                  const DocumentPageSetup& setup, DocxBodyPart* body);
    // `spacer`: a paragraph follows the table (before another table, or at the body's end).
    void tableXml(QByteArray& x, const FlowTable& table, DocxBodyPart* body, bool spacer,
                  bool keepWithNext);
    // The table style of a look, added at its first use: its number.
    int tableStyle(const TableLook& look);
    // Row `r` of a table written the quick way when its cells allow it; false when they do not.
    bool plainRowXml(QByteArray& x, const FlowTable& table, const std::vector<int>& owner,
                     const WordCellFit& fit, int r, int align) const;
    QString sectionXml(const DocumentPageSetup& setup, const FlowMargins& margins) const;
    // The header or footer part of the sections numbered or not; `extra` follows its text.
    QString headerFooterXml(const DocumentPageSetup& setup, bool footer, bool numbered,
                            const QString& extra) const;
    // The body's work file, begun with the document's opening; false after a failure.
    bool openBody(const QString& path, const QString& workFolder);
    bool bodyFailed(const QString& path);

    std::vector<Media> media_;
    std::vector<TableLook> tableLooks_;
    std::size_t flowMedia_ = 0;
    // The main part as it is written out: its XML checked and deflated into its work file.
    std::unique_ptr<DocxBodyPart> body_;
    QByteArray bodyXml_;            // XML not yet handed to the body's work file
    std::size_t writtenBlocks_ = 0; // blocks written out into the body
    std::optional<QString> failure_;
};

} // namespace vrt
