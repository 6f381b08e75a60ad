// RTF header and footer groups of the exported report.
#include "core/report/RtfHeaderFooter.h"

#include "core/base/VbNumber.h"

namespace vrt {

namespace {

const QString PageField = QStringLiteral("{\\field{\\*\\fldinst PAGE}}");

QString placed(const QString& text, const QString& format, const QString& group) {
    // Escaped first, so a brace or a placeholder typed by the user stays text; the page field
    // is RTF of our own and goes in afterwards.
    QString escaped = rtfEscaped(text);
    escaped.replace(QStringLiteral("%d"), PageField);
    const QStringList parts = escaped.split(QLatin1Char('|'));
    QString block = QStringLiteral("{\\") + group + QStringLiteral("{") + format +
                    QStringLiteral(" {{left}} \\tab {{center}} \\tab {{right}}\\par }}");
    // Each place is filled once, left to right, so a part never lands in another's place.
    const QString places[] = {QStringLiteral("{{left}}"), QStringLiteral("{{center}}"),
                              QStringLiteral("{{right}}")};
    for (int k = 0; k < 3; ++k) {
        const qsizetype at = block.indexOf(places[k]);
        if (at >= 0) block.replace(at, places[k].size(), k < parts.size() ? parts[k] : QString());
    }
    return block;
}

} // namespace

RtfPageFacts rtfPageFacts(const ReportDocument& doc, const QString& exportFile, int exportFormat) {
    RtfPageFacts f;
    f.exportFile = exportFile;
    f.exportFormat = exportFormat;
    f.textLeft = doc.marginLeft();
    f.textRight = doc.pageWidth() - doc.marginRight();
    const int code = doc.headerFooterCode();
    if (code == 2 || code == 3) f.header = doc.header();
    if (code == 1 || code == 3) f.footer = doc.footer();
    f.fontName = doc.fontName();
    f.fontSize = doc.headerFooterSize();
    return f;
}

QString rtfEscaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == u'\t') {
            out += QStringLiteral("\\tab ");
        } else if (u < 0x20) {
            // Other control characters are no text (a damaged header item holds them): left
            // out, as readers would otherwise show them as garbage or stop reading.
        } else if (u < 0x80) {
            out += c;
        } else {
            // RTF reads \u as a signed 16-bit number; a character beyond the BMP goes as its two
            // surrogates, which is what readers expect.
            out += QStringLiteral("\\u%1?").arg(static_cast<int>(static_cast<std::int16_t>(u)));
        }
    }
    return out;
}

QStringList rtfHeaderFooterGroups(const RtfPageFacts& facts) {
    if (facts.exportFile.isEmpty() || facts.exportFormat <= 3) return {};
    const std::optional<std::int16_t> centre = toInt16((facts.textLeft + facts.textRight) / 2);
    const std::optional<std::int16_t> width = toInt16(facts.textRight - facts.textLeft);
    const std::optional<std::int16_t> size = toInt16(facts.fontSize * 2);
    if (!centre || !width || !size) return {};
    QString format =
        QStringLiteral("\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033 "
                       "{\\fonttbl{\\f999 %1;}}\\li0\\tqc\\tx%2\\tqr\\tx%3\\f999\\fs%4")
            .arg(rtfEscaped(facts.fontName),
                 QString::number(double(*centre) - facts.textLeft, 'g', 15),
                 QString::number(*width), QString::number(*size));
    if (facts.bold) format += QStringLiteral("\\b");
    if (facts.italic) format += QStringLiteral("\\i");
    if (facts.underline) format += QStringLiteral("\\ul");
    QStringList groups;
    for (int pass = 0; pass < 2; ++pass) {
        if (!facts.footer.isEmpty())
            groups << placed(facts.footer, format, QStringLiteral("footer"));
        if (!facts.header.isEmpty())
            groups << placed(facts.header, format, QStringLiteral("header"));
    }
    return groups;
}

} // namespace vrt
