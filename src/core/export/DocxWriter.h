// The report as a Word document (.docx) of our own making: the composed flow's paragraphs and
// tables become Word paragraphs and tables, charts become pictures in the cells they were drawn
// over, and the parts are zipped into the document. Fonts keep the composition's names
// ("宋体" as the East Asian font).
#pragma once

#include "core/export/SinkFlow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace vrt {

class ReportDocument;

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

class DocxWriter : public SinkFlow {
public:
    explicit DocxWriter(ChartEncoder encoder) : SinkFlow(std::move(encoder)) {}

    // The document's parts zipped: nothing on success, else why it failed (naming the path).
    // `workFolder` holds the zip while it is made; the target is then replaced safely.
    std::optional<QString> save(const QString& path, const DocxPageSetup& setup,
                                const QString& workFolder);

    // The flow's pictures, and the footer's once the document is saved.
    int pictureCount() const {
        return static_cast<int>(std::max(media_.size(), pictures().size()));
    }

    // The main part as it stands (tests read it).
    QByteArray documentXml(const DocxPageSetup& setup);

private:
    struct Media {
        QString name; // "image3.wmf"
        QByteArray bytes;
        double width = 0, height = 0; // twips
    };
    int addMedia(QByteArray bytes, const QString& kind, double width, double height);
    // The flow's pictures become the first media, in the order they were placed.
    void addFlowMedia();
    QString drawingXml(int media) const;
    void tableXml(QByteArray& x, const FlowTable& table) const;
    QString sectionXml(const DocxPageSetup& setup, const FlowMargins& margins) const;
    QString headerFooterXml(const QString& text, double size, const char* root,
                            const QString& extra) const;

    std::vector<Media> media_;
    std::size_t flowMedia_ = 0;
};

} // namespace vrt
