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

} // namespace

void replayForMetafile(const DisplayList& picture, MetafileRecords& out) {
    const double w = MetafileWidthTwips, h = MetafileHeightTwips;
    // Device point = origin + (logical point - window corner) × scale.
    double left = 0, top = 0, sx = 1, sy = 1, originX = 0, originY = 0;
    const auto map = [&](double x, double y) {
        return MetaPoint{clampCoordinate(originX + (x - left) * sx),
                         clampCoordinate(originY + (y - top) * sy)};
    };
    Colour penColour, fillColour, textColour;
    double penWidth = 0;
    PenStyle penStyle = PenStyle::Solid;
    QString family = QStringLiteral("Tahoma");
    double fontSize = 30;
    bool penDirty = true, brushDirty = true, fontDirty = true, textColourDirty = true;
    // Where the last text written ends, in twips, once one is written in the window.
    double textEnd = 0;
    bool textWritten = false;
    for (const DrawCall& c : picture.calls()) {
        using Kind = DrawCall::Kind;
        switch (c.kind) {
        case Kind::Window:
            if (c.c != 0 && c.d != 0) {
                // What the picture shows (the drawing within a quarter of the window past
                // it: axis names and arrowheads) fills the surface, as on a report page.
                const QRectF target = placedTarget(picture, QRectF(0, 0, w, h));
                left = c.a, top = c.b;
                originX = target.left(), originY = target.top();
                sx = target.width() / c.c;
                sy = target.height() / c.d;
                penDirty = fontDirty = true;
            }
            textWritten = false;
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
                // By the smaller scale, as the painters size texts.
                out.font(family, std::max(1, int(std::lround(fontSize * std::min(std::fabs(sx),
                                                                                 std::fabs(sy))))));
            if (textColourDirty) out.textColour(textColour);
            fontDirty = textColourDirty = false;
            if (!c.text.isEmpty()) {
                MetaPoint at = map(c.a, c.b);
                const double width = out.textWidth(c.text);
                if (c.follows && textWritten) at.x = clampCoordinate(textEnd + width / 2);
                out.text(at, c.text);
                textEnd = at.x + width / 2;
                textWritten = true;
            }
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
                const double cx = originX + (c.a - left) * sx, cy = originY + (c.b - top) * sy;
                out.ellipse({clampCoordinate(cx - r), clampCoordinate(cy - r)},
                            {clampCoordinate(cx + r), clampCoordinate(cy + r)});
            }
            break;
        }
    }
}

} // namespace vrt
