// A page of the program's own PDF writer as the painters' surface: its drawing written as the
// page's content, texts as runs of glyphs (one string a line, not one operator a glyph).
#pragma once

#include "render/PageSurface.h"

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QPainterPath;

namespace vrt {

class ShapedTexts;

// A face as a PDF file uses it: the glyphs its pages drew, numbered in the order first drawn
// from 1 (0 is the face's missing-glyph mark), with their design advances.
class PdfFace {
public:
    PdfFace(const QRawFont& face, QByteArray resourceName, bool embeddable);

    // The file's number of `glyph`, given one the first time it is asked for.
    quint16 number(quint32 glyph);
    // The advance of the glyph numbered `number`, in thousandths of an em.
    double width(quint16 number) const { return widths_[number]; }

    const QRawFont& face() const { return face_; }
    const QByteArray& resourceName() const { return resourceName_; }
    // Whether the face's outlines can go into the file; when not, its glyphs are drawn as shapes.
    bool embeddable() const { return embeddable_; }
    // The face's glyphs by their numbers in the file: glyphs()[n - 1] is numbered n.
    const std::vector<quint32>& glyphs() const { return glyphs_; }
    const std::vector<double>& widths() const { return widths_; }

private:
    QRawFont face_;
    QByteArray resourceName_;
    bool embeddable_;
    std::vector<quint16> numbers_; // by the face's glyph, 0 until drawn
    std::vector<quint32> glyphs_;
    std::vector<double> widths_; // by number, from 0
};

// What a page's content refers to, kept by the file: faces and pictures by resource name.
class PdfResources {
public:
    virtual ~PdfResources() = default;
    virtual PdfFace& face(const QRawFont& font) = 0;
    // The resource name of the picture file at `path`, read and stored the first time; empty
    // when it does not load.
    virtual QByteArray image(const QString& path) = 0;
};

class PdfPage : public PageSurface {
public:
    // A page of `resources` drawn in device units with y down from the top left; `base` opens
    // the content (the mapping of device units to the page's points).
    PdfPage(PdfResources& resources, const QByteArray& base);
    ~PdfPage() override;

    // The content written so far.
    const std::string& content() const { return content_; }

    void setPen(const SurfacePen& pen) override;
    void strokeRects(const std::vector<QRectF>& rects) override;
    void strokeLines(const std::vector<QLineF>& lines) override;
    void circles(const std::vector<SurfaceCircle>& circles, const QColor& fill) override;
    void glyphs(const QRawFont& font, const QList<quint32>& glyphs, const QList<QPointF>& positions,
                const QColor& colour) override;
    void text(const QPointF& topLeft, double ascent, const QString& text, const QFont& font,
              const QColor& colour) override;
    void image(const QRectF& box, const QString& path) override;

private:
    void usePen();
    void useFill(const QColor& colour);
    void number(double value);
    void point(const QPointF& p);
    void path(const QPainterPath& path, const QPointF& at);
    void glyphShapes(const QRawFont& font, const QList<quint32>& glyphs,
                     const QList<QPointF>& positions, const QColor& colour);

    PdfResources& resources_;
    std::string content_;
    SurfacePen pen_;
    // What the content has set, so that it is set again only when it changes.
    struct Written {
        double width = 1;
        PenStyle style = PenStyle::Solid;
        bool capsAndJoins = false;
        QColor stroke = Qt::black, fill = Qt::black;
    } written_;
    std::unordered_map<QString, std::unique_ptr<ShapedTexts>> texts_; // by font key
};

// A number as PDF content writes it: at most three decimals, no trailing zeros.
void appendPdfNumber(std::string& out, double value);
void appendPdfNumber(QByteArray& out, double value);
// The number as appendPdfNumber writes it, read back.
double roundedPdfNumber(double value);

} // namespace vrt
