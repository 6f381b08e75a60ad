// QPainter replay of the chart display list.
#include "render/ChartPainter.h"

#include "render/Fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <cmath>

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

} // namespace

void paintDisplayList(QPainter& painter, const DisplayList& picture, const QRectF& target) {
    const std::vector<DrawCall>& calls = picture.calls();
    Mapping m;
    m.target = target;
    if (!calls.empty() && calls.front().kind != DrawCall::Kind::Window) {
        m.width = target.width();
        m.height = target.height();
    }
    QColor penColour(Qt::black), fillColour(Qt::black), textColour(Qt::black);
    double penWidth = 0;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QString family = QStringLiteral("Tahoma");
    double fontSize = 30;
    QPointF current = m.map(0, 0);

    auto applyPen = [&] {
        QPen pen(penColour);
        pen.setStyle(penStyle);
        pen.setWidthF(std::max(1.0, penWidth * std::fabs(m.sx())));
        painter.setPen(pen);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    applyPen();
    for (const DrawCall& c : calls) {
        using Kind = DrawCall::Kind;
        switch (c.kind) {
        case Kind::Window:
            if (c.c != 0 && c.d != 0) m = Mapping{c.a, c.b, c.c, c.d, target};
            break;
        case Kind::PenColour:
            penColour = toQColor(c.colour);
            applyPen();
            break;
        case Kind::PenWidth:
            penWidth = c.a;
            applyPen();
            break;
        case Kind::PenStyle:
            penStyle = toQt(c.style);
            applyPen();
            break;
        case Kind::FillColour:
            fillColour = toQColor(c.colour);
            break;
        case Kind::TextColour:
            textColour = toQColor(c.colour);
            break;
        case Kind::Font:
            family = c.text;
            fontSize = c.a;
            break;
        case Kind::Text: {
            // Sizes are logical units of height; the text is drawn upright in device space.
            QFont font(family);
            font.setPixelSize(std::max(1, int(std::lround(fontSize * std::fabs(m.sy())))));
            painter.setFont(font);
            const QFontMetricsF metrics(font);
            const QPointF at = m.map(c.a, c.b);
            const double w = metrics.horizontalAdvance(c.text);
            painter.save();
            painter.setPen(textColour);
            painter.drawText(QPointF(at.x() - w / 2, at.y() + metrics.ascent()), c.text);
            painter.restore();
            break;
        }
        case Kind::Line: {
            const QPointF a = m.map(c.a, c.b), b = m.map(c.c, c.d);
            painter.drawLine(a, b);
            current = b;
            break;
        }
        case Kind::MoveTo:
            current = m.map(c.a, c.b);
            break;
        case Kind::LineTo: {
            const QPointF b = m.map(c.a, c.b);
            painter.drawLine(current, b);
            current = b;
            break;
        }
        case Kind::Circle: {
            const QPointF centre = m.map(c.a, c.b);
            const double r = c.c * std::fabs(m.sx());
            painter.save();
            painter.setBrush(fillColour);
            painter.drawEllipse(centre, r, r);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

QImage renderChartImage(const DisplayList& picture, QSize size) {
    installFontSubstitutions();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintDisplayList(painter, picture, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

bool saveChartImage(const DisplayList& picture, QSize size, const QString& path) {
    return renderChartImage(picture, size).save(path);
}

bool saveChartPdf(const DisplayList& picture, const QString& path) {
    installFontSubstitutions();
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
