// A glyph's outline as a TrueType simple glyph of quadratic contours, for the fonts PDFs embed.
#include "render/TrueTypeGlyph.h"

#include "render/FontTables.h"

#include <QPainterPath>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vrt {

namespace {

struct QuadraticPoint {
    int x, y;
    bool onCurve;
    bool operator==(const QuadraticPoint& o) const {
        return x == o.x && y == o.y && onCurve == o.onCurve;
    }
};
using QuadraticContour = std::vector<QuadraticPoint>;

// The largest distance allowed between a cubic curve and its quadratic pieces, in font units.
constexpr double QuadraticTolerance = 0.5;
// Pieces at most for one cubic, so that a damaged outline cannot blow the glyph up.
constexpr int MostQuadraticPieces = 64;

QuadraticPoint roundedOutlinePoint(QPointF p, bool onCurve) {
    // Qt's paths run y down, TrueType's up.
    const auto clamp = [](double v) { return int(std::clamp(std::lround(v), -32768L, 32767L)); };
    return {clamp(p.x()), clamp(-p.y()), onCurve};
}

// Appends the quadratic pieces of the cubic from `p0` over `c1`, `c2` to `p3` (not `p0`). One
// quadratic strays from the cubic by at most √3/36 of its third difference, which shrinks with
// the cube of the parameter's span: so many equal spans keep each within the tolerance.
void appendCubic(QuadraticContour& contour, QPointF p0, QPointF c1, QPointF c2, QPointF p3) {
    const QPointF third = p3 - 3 * c2 + 3 * c1 - p0;
    const double error = std::sqrt(3.0) / 36 * std::sqrt(QPointF::dotProduct(third, third));
    int pieces = 1;
    while (pieces < MostQuadraticPieces && error > QuadraticTolerance * pieces * pieces * pieces)
        ++pieces;
    const auto at = [&](double t) {
        const double u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
    };
    const auto tangent = [&](double t) { // the derivative
        const double u = 1 - t;
        return 3 * u * u * (c1 - p0) + 6 * u * t * (c2 - c1) + 3 * t * t * (p3 - c2);
    };
    const double span = 1.0 / pieces;
    for (int k = 0; k < pieces; ++k) {
        const double t0 = k * span, t1 = (k + 1) * span;
        const QPointF a = at(t0), b = k + 1 == pieces ? p3 : at(t1);
        // The piece's cubic controls, and the quadratic control that best matches them.
        const QPointF ca = a + tangent(t0) * (span / 3), cb = b - tangent(t1) * (span / 3);
        contour.push_back(roundedOutlinePoint((3 * (ca + cb) - a - b) / 4, false));
        contour.push_back(roundedOutlinePoint(b, true));
    }
}

// The contour without repeated points, its closing point and the on-curve points that lie
// halfway between off-curve neighbours (TrueType implies those); fewer than three points
// enclose nothing and leave it empty.
void tidyContour(QuadraticContour& contour, bool reverse) {
    QuadraticContour kept;
    kept.reserve(contour.size());
    for (const QuadraticPoint& p : contour)
        if (kept.empty() || !(p == kept.back())) kept.push_back(p);
    while (kept.size() > 1 && kept.back() == kept.front()) kept.pop_back();
    if (reverse && kept.size() > 2) std::reverse(kept.begin() + 1, kept.end());
    contour.clear();
    const std::size_t n = kept.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QuadraticPoint& p = kept[i];
        const QuadraticPoint& before = kept[(i + n - 1) % n];
        const QuadraticPoint& after = kept[(i + 1) % n];
        const bool implied = i != 0 && p.onCurve && !before.onCurve && !after.onCurve &&
                             2 * p.x == before.x + after.x && 2 * p.y == before.y + after.y;
        if (!implied) contour.push_back(p);
    }
    if (contour.size() < 3) contour.clear();
}

std::vector<QuadraticContour> quadraticContoursOf(const QPainterPath& outline, bool reverse) {
    std::vector<QuadraticContour> contours;
    const auto finish = [&] {
        if (contours.empty()) return;
        tidyContour(contours.back(), reverse);
        if (contours.back().empty()) contours.pop_back();
    };
    QPointF current;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        const QPointF p(e.x, e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            finish();
            contours.push_back({roundedOutlinePoint(p, true)});
            break;
        case QPainterPath::LineToElement:
            if (contours.empty()) contours.push_back({roundedOutlinePoint(current, true)});
            contours.back().push_back(roundedOutlinePoint(p, true));
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 >= outline.elementCount()) break;
            if (contours.empty()) contours.push_back({roundedOutlinePoint(current, true)});
            {
                const QPainterPath::Element c2 = outline.elementAt(i + 1);
                const QPainterPath::Element end = outline.elementAt(i + 2);
                appendCubic(contours.back(), current, p, QPointF(c2.x, c2.y),
                            QPointF(end.x, end.y));
                current = QPointF(end.x, end.y);
                i += 2;
            }
            continue;
        case QPainterPath::CurveToDataElement:
            break;
        }
        current = p;
    }
    finish();
    return contours;
}

// A coordinate's delta in the fewest bytes: a short one (flag `shortBit`, its sign in
// `sameOrPositiveBit`), none for no change (`sameOrPositiveBit` alone), else a word.
void encodeCoordinateDelta(int delta, quint8& flag, QByteArray& bytes, quint8 shortBit,
                           quint8 sameOrPositiveBit) {
    if (delta == 0) {
        flag |= sameOrPositiveBit;
    } else if (std::abs(delta) <= 255) {
        flag |= shortBit;
        if (delta > 0) flag |= sameOrPositiveBit;
        bytes.append(char(std::abs(delta)));
    } else {
        sfnt::append16(bytes, quint32(quint16(qint16(delta))));
    }
}

} // namespace

TrueTypeGlyph trueTypeGlyph(const QPainterPath& outline, bool reverse) {
    TrueTypeGlyph glyph;
    const std::vector<QuadraticContour> contours = quadraticContoursOf(outline, reverse);
    if (contours.empty()) return glyph;
    glyph.xMin = glyph.yMin = 32767;
    glyph.xMax = glyph.yMax = -32768;
    QByteArray ends, flags, xs, ys;
    std::size_t points = 0;
    for (const QuadraticContour& contour : contours) points += contour.size();
    flags.reserve(qsizetype(points));
    xs.reserve(qsizetype(2 * points));
    ys.reserve(qsizetype(2 * points));
    int x = 0, y = 0;
    quint8 lastFlag = 0;
    int repeats = 0;
    for (const QuadraticContour& contour : contours) {
        for (const QuadraticPoint& p : contour) {
            glyph.xMin = std::min(glyph.xMin, p.x), glyph.xMax = std::max(glyph.xMax, p.x);
            glyph.yMin = std::min(glyph.yMin, p.y), glyph.yMax = std::max(glyph.yMax, p.y);
            quint8 flag = p.onCurve ? 0x01 : 0x00;
            encodeCoordinateDelta(p.x - x, flag, xs, 0x02, 0x10);
            encodeCoordinateDelta(p.y - y, flag, ys, 0x04, 0x20);
            x = p.x, y = p.y;
            // A flag repeated follows its first copy as a count (the repeat bit set on it).
            if (!flags.isEmpty() && flag == lastFlag && repeats < 255) {
                if (repeats == 0) {
                    flags.back() = char(lastFlag | 0x08);
                    flags.append(char(0));
                }
                flags.back() = char(++repeats);
                continue;
            }
            flags.append(char(flag));
            lastFlag = flag;
            repeats = 0;
        }
        glyph.points += int(contour.size());
        sfnt::append16(ends, quint32(glyph.points - 1));
    }
    glyph.contours = int(contours.size());
    QByteArray& data = glyph.data;
    sfnt::append16(data, quint32(glyph.contours));
    for (int v : {glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax})
        sfnt::append16(data, quint32(quint16(qint16(v))));
    data += ends;
    sfnt::append16(data, 0); // no instructions
    data += flags + xs + ys;
    data.append((4 - data.size() % 4) % 4, '\0');
    return glyph;
}

} // namespace vrt
