// What a metafile reader's SVG says: libwmf's wmf2svg writes a text that carries its advances
// one glyph a text element, so its texts are read back as the glyphs joined in order.
#pragma once

#include <QRegularExpression>
#include <QString>

namespace vrt::testsupport {

inline QString svgGlyphs(const QString& svg) {
    static const QRegularExpression glyph(QStringLiteral(">([^<>]*)</text>"));
    QString joined;
    for (const QRegularExpressionMatch& m : glyph.globalMatch(svg)) joined += m.captured(1);
    return joined;
}

} // namespace vrt::testsupport
