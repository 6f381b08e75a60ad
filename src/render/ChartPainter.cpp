// QPainter replay of the chart display list.
#include "render/ChartPainter.h"

#include "render/Fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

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

Qt::PenStyle toQt(PenStyle style) {
    switch (style) {
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

// The replay: lines and circles between two changes of state are gathered, each connected run
// of lines into one polyline, and drawn together (the lines, then the circles over them); the
// pen and brush are set only when they change, and a font is made only when the text size or
// family changes. A full s-lgt chart
// holds thousands of segments and markers, and a QPainter call for each was most of its cost.
class Replay {
public:
    Replay(QPainter& painter, const QRectF& target) : painter_(painter) { m_.target = target; }

    void run(const std::vector<DrawCall>& calls) {
        if (!calls.empty() && calls.front().kind != DrawCall::Kind::Window) {
            m_.width = m_.target.width();
            m_.height = m_.target.height();
        }
        current_ = m_.map(0, 0);
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setBrush(Qt::NoBrush);
        applyPen();
        for (const DrawCall& c : calls) step(c);
        flush();
        painter_.restore();
    }

private:
    void step(const DrawCall& c) {
        using Kind = DrawCall::Kind;
        switch (c.kind) {
        case Kind::Window:
            flush();
            if (c.c != 0 && c.d != 0) m_ = Mapping{c.a, c.b, c.c, c.d, m_.target};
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
            penStyle_ = toQt(c.style);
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
            painter_.drawLines(segments_.data(), int(segments_.size()));
        }
        lines_.clear();
        if (circles_.empty()) return;
        painter_.setBrush(fillColour_);
        const bool raster = painter_.paintEngine() &&
                            painter_.paintEngine()->type() == QPaintEngine::Raster &&
                            painter_.transform().isIdentity();
        for (const auto& [centre, r] : circles_) {
            if (raster)
                stampCircle(centre, r);
            else
                painter_.drawEllipse(centre, r, r);
        }
        painter_.setBrush(Qt::NoBrush);
        circles_.clear();
    }

    // A marker on a raster device: the same circle, pen and fill drawn once into a small image
    // for each quarter-pixel offset and stamped wherever it stands. Thousands of antialiased
    // ellipses were most of the cost of a full s-lgt chart; vector devices (PDF) draw them.
    void stampCircle(QPointF centre, double r) {
        const double fx = std::floor(centre.x()), fy = std::floor(centre.y());
        const int qx = int((centre.x() - fx) * 4), qy = int((centre.y() - fy) * 4);
        const QPen& pen = painter_.pen();
        const int half = int(std::ceil(r + pen.widthF())) + 2;
        const SpriteKey key{
            r, pen.color().rgba(), pen.widthF(), int(pen.style()), fillColour_.rgba(), qx, qy};
        auto it = sprites_.find(key);
        if (it == sprites_.end()) {
            QImage sprite(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
            sprite.fill(Qt::transparent);
            QPainter p(&sprite);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(pen);
            p.setBrush(fillColour_);
            p.drawEllipse(QPointF(half + qx / 4.0 + 0.125, half + qy / 4.0 + 0.125), r, r);
            p.end();
            it = sprites_.emplace(key, std::move(sprite)).first;
        }
        painter_.drawImage(QPointF(fx - half, fy - half), it->second);
    }

    struct SpriteKey {
        double r;
        QRgb pen;
        double penWidth;
        int penStyle;
        QRgb fill;
        int qx, qy;
        bool operator<(const SpriteKey& o) const {
            return std::tie(r, pen, penWidth, penStyle, fill, qx, qy) <
                   std::tie(o.r, o.pen, o.penWidth, o.penStyle, o.fill, o.qx, o.qy);
        }
    };

    void applyPen() {
        QPen pen(penColour_);
        pen.setStyle(penStyle_);
        pen.setWidthF(std::max(1.0, penWidth_ * std::fabs(m_.sx())));
        if (pen == painter_.pen()) return;
        flush();
        painter_.setPen(pen);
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
            painter_.setFont(*font_);
        }
        const QPointF at = m_.map(c.a, c.b);
        const double w = metrics_->horizontalAdvance(c.text);
        const QPen pen = painter_.pen();
        painter_.setPen(textColour_);
        painter_.drawText(QPointF(at.x() - w / 2, at.y() + metrics_->ascent()), c.text);
        painter_.setPen(pen);
    }

    QPainter& painter_;
    Mapping m_;
    QColor penColour_{Qt::black}, fillColour_{Qt::black}, textColour_{Qt::black};
    double penWidth_ = 0;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    QString family_ = QStringLiteral("Tahoma");
    double fontSize_ = 30;
    QPointF current_;
    std::vector<QPolygonF> lines_;
    std::vector<QLineF> segments_;
    std::vector<std::pair<QPointF, double>> circles_;
    std::optional<QFont> font_;
    std::optional<QFontMetricsF> metrics_;
    std::map<SpriteKey, QImage> sprites_;
};

} // namespace

void paintDisplayList(QPainter& painter, const DisplayList& picture, const QRectF& target) {
    Replay(painter, target).run(picture.calls());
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
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const QRect page = painter.viewport();
    const double side = std::min(page.width(), page.height());
    paintDisplayList(painter, picture, QRectF(page.left(), page.top(), side, side));
    return painter.end();
}

} // namespace vrt
