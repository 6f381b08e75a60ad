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

class DocxWriter : public SinkFlow {
public:
    explicit DocxWriter(ChartEncoder encoder) : SinkFlow(std::move(encoder)) {}

    // The document's parts zipped: nothing on success, else why it failed (naming the path).
    // `workFolder` holds the zip while it is made; the target is then replaced safely.
    std::optional<QString> save(const QString& path, const DocumentPageSetup& setup,
                                const QString& workFolder);

    // The flow's pictures, and the footer's once the document is saved.
    int pictureCount() const {
        return static_cast<int>(std::max(media_.size(), pictures().size()));
    }

    // The main part as it stands (tests read it).
    QByteArray documentXml(const DocumentPageSetup& setup);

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
    QString sectionXml(const DocumentPageSetup& setup, const FlowMargins& margins) const;
    QString headerFooterXml(const QString& text, double size, const char* root,
                            const QString& extra) const;

    std::vector<Media> media_;
    std::size_t flowMedia_ = 0;
};

} // namespace vrt
