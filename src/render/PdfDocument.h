// The program's own PDF file writer: each page written and let go as soon as it is drawn, the
// faces drawn with embedded with just the glyphs drawn, each picture stored once.
#pragma once

#include "render/PdfPage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct libdeflate_compressor;

namespace vrt {

class PdfDocument : private PdfResources {
public:
    // `creator` is the file's creator as its properties show it.
    explicit PdfDocument(const QString& creator);
    ~PdfDocument() override;
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Ends the page begun, if any, and begins one `points` wide and high, drawn in
    // `unitsPerPoint` device units a point from its top left, y pointing down. Its surface lives
    // until the page ends.
    PageSurface& beginPage(const QSizeF& points, double unitsPerPoint);
    // Writes the page begun (its content deflated) and lets it go.
    void endPage();
    int pageCount() const { return int(pages_.size()); }

    // Ends the page begun and writes the faces, pictures, page tree and cross-references: the
    // whole file. Nothing, and the reason in `error`, when a face drawn with cannot be embedded.
    std::optional<QByteArray> finish(QString* error = nullptr);

private:
    PdfFace& face(const QRawFont& font) override;
    QByteArray image(const QString& path) override;

    int reserveObject();
    void beginObject(int number);
    void writeStream(int number, const QByteArray& dictionary, QByteArrayView data);
    bool writeFace(const PdfFace& face, int fontObject, int index, QString* error);

    // Pages are mostly glyph strings and rulings: libdeflate's fastest level deflates them four
    // times as fast as zlib's, and smaller; one compressor serves every stream of the file.
    struct Deflater {
        static constexpr int DeflateLevel = 1;
        Deflater();
        ~Deflater();
        Deflater(const Deflater&) = delete;
        Deflater& operator=(const Deflater&) = delete;
        QByteArray deflated(QByteArrayView data) const;
        libdeflate_compressor* compressor;
    };

    struct FaceEntry {
        std::unique_ptr<PdfFace> face;
        int object = 0;
    };

    Deflater deflater_;
    bool deflateFailed_ = false;
    QByteArray out_;
    std::vector<qint64> offsets_; // by object number; -1 until written
    QString creator_;
    std::unique_ptr<PdfPage> page_;
    QSizeF pagePoints_;
    std::vector<int> pages_;
    std::vector<FaceEntry> faces_;
    QHash<QString, int> faceIndex_;     // by the face's identity
    QHash<QString, QByteArray> images_; // resource names by path, empty for one that did not load
    std::vector<std::pair<QByteArray, int>> imageObjects_;
    static constexpr int Catalog = 1, PageTree = 2, Resources = 3, Info = 4;
};

} // namespace vrt
