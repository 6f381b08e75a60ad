// Replay of the chart display list on a surface: QPainter or a PDF page.
#include "render/ChartPainter.h"

#include "core/base/SafeWrite.h"
#include "render/Fonts.h"
#include "render/PainterSurface.h"
#include "render/PdfDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <optional>

namespace vrt {

namespace {

QColor toQColor(Colour c) {
    return QColor(c.r, c.g, c.b);
}

// Logical window to device coordinates.
struct Mapping {
    double left = 0, top = 0, width = 1, height = 1;
    QRectF target;
    double sx() const { return target.width() / width; }
    double sy() const { return target.height() / height; } // negative when y points up
    QPointF map(double x, double y) const {
        return {target.left() + (x - left) * sx(), target.top() + (y - top) * sy()};
    }
};

// The replay: lines and circles between two changes of state are gathered, each connected run
// of lines into one polyline, and drawn together (the lines, then the circles over them); the
// pen and brush are set only when they change, and a font is made only when the text size or
// family changes. A full s-lgt chart
// holds thousands of segments and markers, and a QPainter call for each was most of its cost.
class Replay {
public:
    Replay(PageSurface& surface, const QRectF& target) : surface_(surface) { m_.target = target; }

    void run(const std::vector<DrawCall>& calls) {
        if (!calls.empty() && calls.front().kind != DrawCall::Kind::Window) {
            m_.width = m_.target.width();
            m_.height = m_.target.height();
        }
        current_ = m_.map(0, 0);
        applyPen(true);
        for (const DrawCall& c : calls) step(c);
        flush();
    }

private:
    void step(const DrawCall& c) {
        using Kind = DrawCall::Kind;
        switch (c.kind) {
        case Kind::Window:
            flush();
            if (c.c != 0 && c.d != 0) m_ = Mapping{c.a, c.b, c.c, c.d, m_.target};
            textEnd_.reset();
            break;
        case Kind::PenColour:
            penColour_ = toQColor(c.colour);
            applyPen();
            break;
        case Kind::PenWidth:
            penWidth_ = c.a;
            applyPen();
            break;
        case Kind::PenStyle:
            penStyle_ = c.style;
            applyPen();
            break;
        case Kind::FillColour:
            if (toQColor(c.colour) != fillColour_) {
                flush();
                fillColour_ = toQColor(c.colour);
            }
            break;
        case Kind::TextColour:
            textColour_ = toQColor(c.colour);
            break;
        case Kind::Font:
            family_ = c.text;
            fontSize_ = c.a;
            break;
        case Kind::Text:
            flush();
            text(c);
            break;
        case Kind::Line: {
            const QPointF a = m_.map(c.a, c.b), b = m_.map(c.c, c.d);
            lines_.push_back({a, b});
            current_ = b;
            break;
        }
        case Kind::MoveTo:
            current_ = m_.map(c.a, c.b);
            break;
        case Kind::LineTo: {
            const QPointF b = m_.map(c.a, c.b);
            if (lines_.empty() || lines_.back().back() != current_) lines_.push_back({current_});
            lines_.back().append(b);
            current_ = b;
            break;
        }
        case Kind::Circle: {
            const double r = c.c * std::fabs(m_.sx());
            circles_.push_back({m_.map(c.a, c.b), r});
            break;
        }
        }
    }

    // Draws what was gathered with the pen and fill of its run.
    void flush() {
        for (const QPolygonF& line : lines_) {
            segments_.clear();
            for (qsizetype i = 1; i < line.size(); ++i) segments_.push_back({line[i - 1], line[i]});
            surface_.strokeLines(segments_);
        }
        lines_.clear();
        if (circles_.empty()) return;
        surface_.circles(circles_, fillColour_);
        circles_.clear();
    }

    void applyPen(bool first = false) {
        const SurfacePen pen{penColour_, std::max(1.0, penWidth_ * std::fabs(m_.sx())), penStyle_};
        if (!first && pen == pen_) return;
        flush();
        pen_ = pen;
        surface_.setPen(pen_);
    }

    void text(const DrawCall& c) {
        // Sizes are logical units of height; the text is drawn upright in device space. A
        // picture stretched to its box scales texts by the smaller of its two scales, so that a
        // text never takes more of either axis than the drawing laid it out for.
        const double scale = std::min(std::fabs(m_.sx()), std::fabs(m_.sy()));
        const int pixels = std::max(1, int(std::lround(fontSize_ * scale)));
        if (!font_ || font_->family() != family_ || font_->pixelSize() != pixels) {
            font_.emplace(family_);
            font_->setPixelSize(pixels);
            metrics_.emplace(*font_);
        }
        const QPointF at = m_.map(c.a, c.b);
        const double w = metrics_->horizontalAdvance(c.text);
        // A later piece of a title starts where this surface ended the piece before it.
        const double left = c.follows && textEnd_ ? *textEnd_ : at.x() - w / 2;
        surface_.text(QPointF(left, at.y()), metrics_->ascent(), c.text, *font_, textColour_);
        textEnd_ = left + w;
    }

    PageSurface& surface_;
    Mapping m_;
    QColor penColour_{Qt::black}, fillColour_{Qt::black}, textColour_{Qt::black};
    double penWidth_ = 0;
    PenStyle penStyle_ = PenStyle::Solid;
    SurfacePen pen_;
    QString family_ = QStringLiteral("Tahoma");
    double fontSize_ = 30;
    QPointF current_;
    std::vector<QPolygonF> lines_;
    std::vector<QLineF> segments_;
    std::vector<SurfaceCircle> circles_;
    std::optional<QFont> font_;
    std::optional<QFontMetricsF> metrics_;
    std::optional<double> textEnd_; // where the last text painted ends, in device units
};

} // namespace

void paintDisplayList(PageSurface& surface, const DisplayList& picture, const QRectF& target) {
    Replay(surface, target).run(picture.calls());
}

void paintDisplayList(QPainter& painter, const DisplayList& picture, const QRectF& target) {
    PainterSurface surface(painter);
    paintDisplayList(surface, picture, target);
}

QImage renderChartImage(const DisplayList& picture, QSize size) {
    installFontSubstitutions();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // As the chart view shows it: axis names drawn past the window's edge stay in the picture.
    paintDisplayList(painter, picture, fittedTarget(picture, QRectF(QPointF(0, 0), QSizeF(size))));
    painter.end();
    return image;
}

bool saveChartImage(const DisplayList& picture, QSize size, const QString& path) {
    return renderChartImage(picture, size).save(path);
}

bool saveChartPdf(const DisplayList& picture, const QString& path) {
    useSearchableFaces();
    // A4 drawn at 300 units an inch, the chart in the square at the top of the sheet.
    constexpr double unitsPerPoint = 300.0 / 72;
    const QSizeF sheet(210 / 25.4 * 72, 297 / 25.4 * 72);
    PdfDocument pdf(QStringLiteral("VRT"));
    const double side = sheet.width() * unitsPerPoint;
    paintDisplayList(pdf.beginPage(sheet, unitsPerPoint), picture, QRectF(0, 0, side, side));
    const std::optional<QByteArray> bytes = pdf.finish();
    return bytes && !writeFileSafely(path, *bytes);
}

} // namespace vrt
