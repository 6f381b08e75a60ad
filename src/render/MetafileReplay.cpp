// The display list mapped onto the chart surface for the metafile writers.
#include "render/MetafileReplay.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// Both formats draw with 16-bit coordinates somewhere (WMF always, EMF's 16-bit polylines).
int16_t clampCoordinate(double v) {
    return int16_t(std::lround(std::clamp(v, -32000.0, 32000.0)));
}

// The logical rectangle a window's picture shows, upright: the window, and what the drawing
// reaches past it within a quarter of its size on each side (a curve that runs far past the
// axes does not shrink the chart), as the chart view takes it in.
QRectF shownRect(const DisplayList& picture, const QRectF& window) {
    QRectF shown = window.normalized();
    const QRectF reach = shown.adjusted(-shown.width() / 4, -shown.height() / 4,
                                        shown.width() / 4, shown.height() / 4);
    if (const std::optional<QRectF> drawn = picture.extent()) shown |= (*drawn & reach);
    return shown;
}

} // namespace

void replayForMetafile(const DisplayList& picture, MetafileRecords& out) {
    const double w = MetafileWidthTwips, h = MetafileHeightTwips;
    double left = 0, top = 0, sx = 1, sy = 1;
    const auto map = [&](double x, double y) {
        return MetaPoint{clampCoordinate((x - left) * sx), clampCoordinate((y - top) * sy)};
    };
    Colour penColour, fillColour, textColour;
    double penWidth = 0;
    PenStyle penStyle = PenStyle::Solid;
    QString family = QStringLiteral("Tahoma");
    double fontSize = 30;
    bool penDirty = true, brushDirty = true, fontDirty = true, textColourDirty = true;
    for (const DrawCall& c : picture.calls()) {
        using Kind = DrawCall::Kind;
        switch (c.kind) {
        case Kind::Window:
            if (c.c != 0 && c.d != 0) {
                // The chart's window, with what is drawn a little past it taken in (axis names
                // and arrowheads: a picture shows nothing beyond its frame), fills the surface.
                const QRectF shown = shownRect(picture, QRectF(c.a, c.b, c.c, c.d));
                left = c.c > 0 ? shown.left() : shown.right();
                top = c.d > 0 ? shown.top() : shown.bottom();
                sx = w / (c.c > 0 ? shown.width() : -shown.width());
                sy = h / (c.d > 0 ? shown.height() : -shown.height());
                penDirty = fontDirty = true;
            }
            break;
        case Kind::PenColour:
            penColour = c.colour, penDirty = true;
            break;
        case Kind::PenWidth:
            penWidth = c.a, penDirty = true;
            break;
        case Kind::PenStyle:
            penStyle = c.style, penDirty = true;
            break;
        case Kind::FillColour:
            fillColour = c.colour, brushDirty = true;
            break;
        case Kind::TextColour:
            textColour = c.colour, textColourDirty = true;
            break;
        case Kind::Font:
            family = c.text, fontSize = c.a, fontDirty = true;
            break;
        case Kind::Text:
            if (fontDirty)
                out.font(family, std::max(1, int(std::lround(fontSize * std::fabs(sy)))));
            if (textColourDirty) out.textColour(textColour);
            fontDirty = textColourDirty = false;
            out.text(map(c.a, c.b), c.text);
            break;
        case Kind::Line:
        case Kind::MoveTo:
        case Kind::LineTo:
        case Kind::Circle:
            if (penDirty)
                out.pen(penStyle, int(std::min(1000L, std::lround(penWidth * std::fabs(sx)))),
                        penColour);
            penDirty = false;
            if (c.kind == Kind::Line) {
                out.moveTo(map(c.a, c.b));
                out.lineTo(map(c.c, c.d));
            } else if (c.kind == Kind::MoveTo) {
                out.moveTo(map(c.a, c.b));
            } else if (c.kind == Kind::LineTo) {
                out.lineTo(map(c.a, c.b));
            } else {
                if (brushDirty) out.brush(fillColour);
                brushDirty = false;
                // The radius is in units of x, as the painters draw circles round.
                const double r = c.c * std::fabs(sx);
                const double cx = (c.a - left) * sx, cy = (c.b - top) * sy;
                out.ellipse({clampCoordinate(cx - r), clampCoordinate(cy - r)},
                            {clampCoordinate(cx + r), clampCoordinate(cy + r)});
            }
            break;
        }
    }
}

} // namespace vrt
