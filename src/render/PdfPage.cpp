// The content of a page of the program's PDF writer: pen and fill state set as it changes,
// rulings as rectangles and segments, circles as four Bézier arcs, texts as glyph strings with
// their positions where the face's advances do not already put them.
#include "render/PdfPage.h"

#include "render/ShapedTexts.h"

#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace vrt {

namespace {

// How far a glyph may stand from where the previous glyph's advance puts it before its place is
// written (device units: a fiftieth of a twip on report pages).
constexpr double PlaceTolerance = 0.02;

// A glyph's number in a string of two-byte codes: its two bytes, the string's delimiters, the
// escape and a carriage return (which a reader would take for a line end) escaped.
void appendGlyphCode(std::string& out, quint16 number) {
    for (const char byte : {char(number >> 8), char(number & 0xFF)}) {
        if (byte == '(' || byte == ')' || byte == '\\') {
            out.push_back('\\');
            out.push_back(byte);
        } else if (byte == '\r') {
            out.append("\\r", 2);
        } else {
            out.push_back(byte);
        }
    }
}

// The dashes of a pen's style in units of its width, as Qt's pens have them.
const QList<qreal>& dashesOf(PenStyle style) {
    static const QList<qreal> none;
    static const QList<qreal> dash = [] {
        QPen pen(Qt::DashLine);
        return pen.dashPattern();
    }();
    static const QList<qreal> dot = [] {
        QPen pen(Qt::DotLine);
        return pen.dashPattern();
    }();
    return style == PenStyle::Dash ? dash : style == PenStyle::Dot ? dot : none;
}

} // namespace

namespace {

// The thousandths a number is written in.
long long pdfThousandths(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 1e15) return 0;
    const double scaled = value * 1000;
    return (long long)(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

} // namespace

double roundedPdfNumber(double value) {
    return double(pdfThousandths(value)) / 1000;
}

void appendPdfNumber(std::string& out, double value) {
    long long thousandths = pdfThousandths(value);
    char text[32];
    char* end = text + sizeof text;
    char* at = end;
    const bool negative = thousandths < 0;
    if (negative) thousandths = -thousandths;
    const int fraction = int(thousandths % 1000);
    if (fraction != 0) {
        const char decimals[3] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                                  char('0' + fraction % 10)};
        int length = 3;
        while (decimals[length - 1] == '0') --length;
        for (int i = length; i > 0; --i) *--at = decimals[i - 1];
        *--at = '.';
    }
    long long whole = thousandths / 1000;
    do {
        *--at = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (negative) *--at = '-';
    out.append(at, std::size_t(end - at));
}

void appendPdfNumber(QByteArray& out, double value) {
    std::string text;
    appendPdfNumber(text, value);
    out.append(text.data(), qsizetype(text.size()));
}

namespace {

// A glyph's design advance in thousandths of an em.
double designWidth(const QRawFont& face, quint32 glyph) {
    QPointF advance;
    const double pixels = face.pixelSize();
    face.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics);
    return pixels > 0 ? advance.x() * 1000 / pixels : 0;
}

} // namespace

// The missing-glyph mark (a character no face has) moves the reader's pen by its own advance,
// as the layout placed the glyphs after it.
PdfFace::PdfFace(const QRawFont& face, QByteArray resourceName, bool embeddable)
    : face_(face), resourceName_(std::move(resourceName)), embeddable_(embeddable),
      widths_{designWidth(face, 0)} {}

quint16 PdfFace::number(quint32 glyph) {
    if (glyph >= numbers_.size()) {
        if (glyph > 0xFFFF) return 0;
        numbers_.resize(std::max<std::size_t>({glyph + 1u, 2 * numbers_.size(), 256}), 0);
    }
    quint16& n = numbers_[glyph];
    if (n == 0) {
        if (glyph == 0 || glyphs_.size() >= 0xFFFF) return 0;
        glyphs_.push_back(glyph);
        n = quint16(glyphs_.size());
        widths_.push_back(designWidth(face_, glyph));
    }
    return n;
}

PdfPage::PdfPage(PdfResources& resources, const QByteArray& base) : resources_(resources) {
    content_.reserve(64 * 1024);
    content_.append(base.constData(), std::size_t(base.size()));
}

PdfPage::~PdfPage() = default;

void PdfPage::number(double value) {
    appendPdfNumber(content_, value);
    content_.push_back(' ');
}

void PdfPage::point(const QPointF& p) {
    number(p.x());
    number(p.y());
}

void PdfPage::setPen(const SurfacePen& pen) {
    pen_ = pen;
}

void PdfPage::usePen() {
    if (!written_.capsAndJoins) {
        content_.append("2 J 2 j\n"); // square ends, bevelled joins: Qt's pens
        written_.capsAndJoins = true;
    }
    const bool widthChanged = pen_.width != written_.width;
    if (widthChanged) {
        number(pen_.width);
        content_.append("w\n");
        written_.width = pen_.width;
    }
    if (pen_.style != written_.style || (widthChanged && pen_.style != PenStyle::Solid)) {
        content_.push_back('[');
        for (qreal d : dashesOf(pen_.style)) number(d * pen_.width);
        content_.append("] 0 d\n");
        written_.style = pen_.style;
    }
    if (pen_.colour != written_.stroke) {
        number(pen_.colour.redF());
        number(pen_.colour.greenF());
        number(pen_.colour.blueF());
        content_.append("RG\n");
        written_.stroke = pen_.colour;
    }
}

void PdfPage::useFill(const QColor& colour) {
    if (colour == written_.fill) return;
    number(colour.redF());
    number(colour.greenF());
    number(colour.blueF());
    content_.append("rg\n");
    written_.fill = colour;
}

void PdfPage::strokeRects(const std::vector<QRectF>& rects) {
    if (rects.empty()) return;
    usePen();
    for (const QRectF& r : rects) {
        point(r.topLeft());
        number(r.width());
        number(r.height());
        content_.append("re\n");
    }
    content_.append("S\n");
}

void PdfPage::strokeLines(const std::vector<QLineF>& lines) {
    if (lines.empty()) return;
    usePen();
    for (const QLineF& l : lines) {
        point(l.p1());
        content_.append("m ");
        point(l.p2());
        content_.append("l\n");
    }
    content_.append("S\n");
}

void PdfPage::circles(const std::vector<SurfaceCircle>& circles, const QColor& fill) {
    if (circles.empty()) return;
    usePen();
    useFill(fill);
    constexpr double k = 0.5522847498; // a quarter circle's Bézier handles, by its radius
    for (const auto& [c, r] : circles) {
        const double x = c.x(), y = c.y(), h = k * r;
        point({x + r, y});
        content_.append("m ");
        const QPointF arcs[4][3] = {{{x + r, y + h}, {x + h, y + r}, {x, y + r}},
                                    {{x - h, y + r}, {x - r, y + h}, {x - r, y}},
                                    {{x - r, y - h}, {x - h, y - r}, {x, y - r}},
                                    {{x + h, y - r}, {x + r, y - h}, {x + r, y}}};
        for (const auto& arc : arcs) {
            for (const QPointF& p : arc) point(p);
            content_.append("c ");
        }
        content_.append("h B\n");
    }
}

void PdfPage::glyphs(const QRawFont& font, const QList<quint32>& glyphs,
                     const QList<QPointF>& positions, const QColor& colour) {
    const qsizetype count = std::min(glyphs.size(), positions.size());
    if (count == 0) return;
    PdfFace& face = resources_.face(font);
    if (!face.embeddable()) {
        glyphShapes(font, glyphs, positions, colour);
        return;
    }
    useFill(colour);
    const double size = font.pixelSize();
    if (size <= 0) return;
    content_.append("BT ");
    content_.append(face.resourceName().constData(), std::size_t(face.resourceName().size()));
    content_.push_back(' ');
    number(size);
    content_.append("Tf\n");
    bool open = false;
    double expected = 0, lineY = 0;
    // Where the string begun last starts, as the reader has it from the numbers written: each
    // string after the first is moved from there, so that rounding never adds up.
    double startX = 0, startY = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF& p = positions[i];
        const quint16 n = face.number(glyphs[i]);
        const double off = p.x() - expected;
        // A glyph on another line, back past the one before it or far beyond it starts a string
        // of its own at its place; one a little off where the advance leaves the pen is moved.
        if (!open || p.y() != lineY || off < -size / 2 || off > 2 * size) {
            if (!open) {
                startX = roundedPdfNumber(p.x());
                startY = roundedPdfNumber(p.y());
                content_.append("1 0 0 -1 ");
                point({startX, startY});
                content_.append("Tm[(");
            } else {
                // The text space's y points up the page: a move down is negative there.
                const double dx = roundedPdfNumber(p.x() - startX);
                const double dy = roundedPdfNumber(startY - p.y());
                content_.append(")]TJ\n");
                number(dx);
                number(dy);
                content_.append("Td[(");
                startX += dx;
                startY -= dy;
            }
            open = true;
            lineY = p.y();
        } else if (std::fabs(off) > PlaceTolerance) {
            content_.push_back(')');
            appendPdfNumber(content_, -off * 1000 / size);
            content_.push_back('(');
        }
        appendGlyphCode(content_, n);
        expected = p.x() + face.width(n) * size / 1000;
    }
    content_.append(")]TJ ET\n");
}

void PdfPage::path(const QPainterPath& shape, const QPointF& at) {
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element& e = shape.elementAt(i);
        const QPointF p = QPointF(e.x, e.y) + at;
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i > 0) content_.append("h ");
            point(p);
            content_.append("m ");
            break;
        case QPainterPath::LineToElement:
            point(p);
            content_.append("l ");
            break;
        case QPainterPath::CurveToElement:
            point(p);
            break;
        case QPainterPath::CurveToDataElement:
            point(p);
            if (i + 1 >= shape.elementCount() ||
                shape.elementAt(i + 1).type != QPainterPath::CurveToDataElement)
                content_.append("c ");
            break;
        }
    }
    if (shape.elementCount() > 0) content_.append("h\n");
}

// A face whose outlines cannot go into the file: each glyph filled as its shape.
void PdfPage::glyphShapes(const QRawFont& font, const QList<quint32>& glyphs,
                          const QList<QPointF>& positions, const QColor& colour) {
    useFill(colour);
    bool any = false;
    for (qsizetype i = 0; i < std::min(glyphs.size(), positions.size()); ++i) {
        const QPainterPath shape = font.pathForGlyph(glyphs[i]);
        if (shape.isEmpty()) continue;
        path(shape, positions[i]);
        any = true;
    }
    if (any) content_.append("f\n");
}

void PdfPage::text(const QPointF& topLeft, double ascent, const QString& text, const QFont& font,
                   const QColor& colour) {
    std::unique_ptr<ShapedTexts>& texts = texts_[font.key()];
    if (!texts) texts = std::make_unique<ShapedTexts>(font);
    // On the baseline the font's ascent gives, as a painter's text stands: the layout's own line
    // is as high as the tallest face it took (a Chinese fallback sets it lower).
    const double baseline = topLeft.y() + ascent;
    for (const PlacedGlyphs& run : texts->shape(text).runs) {
        QList<QPointF> at = run.positions;
        for (QPointF& p : at) p = QPointF(p.x() + topLeft.x(), baseline);
        glyphs(run.font, run.glyphs, at, colour);
    }
}

void PdfPage::image(const QRectF& box, const QString& path) {
    const QByteArray name = resources_.image(path);
    if (name.isEmpty()) return;
    content_.append("q ");
    number(box.width());
    content_.append("0 0 ");
    number(-box.height());
    point(box.bottomLeft());
    content_.append("cm ");
    content_.append(name.constData(), std::size_t(name.size()));
    content_.append(" Do Q\n");
}

} // namespace vrt
