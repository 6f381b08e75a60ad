// The text of the Word document's XML, escaped and appended as UTF-8.
#include "core/export/DocxXmlText.h"

#include "core/base/XmlText.h"
#include "core/platform/ReportDocument.h"

#include <QStringList>

namespace vrt::docxtext {

namespace {

// One byte of UTF-8 text, escaped as QString::toHtmlEscaped escapes it.
void appendEscapedByte(QByteArray& x, char ch) {
    switch (ch) {
    case '<':
        x += "&lt;";
        break;
    case '>':
        x += "&gt;";
        break;
    case '&':
        x += "&amp;";
        break;
    case '"':
        x += "&quot;";
        break;
    default:
        x += ch;
    }
}

} // namespace

// A text element: blanks are kept as typed, and a text without any needs no word on it.
void appendTextElement(QByteArray& x, QStringView text) {
    const bool blanks = text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\t'));
    x += blanks ? "<w:t xml:space=\"preserve\">" : "<w:t>";
    appendEscaped(x, text);
    x += "</w:t>";
}

// Text escaped for XML as QString::toHtmlEscaped does it, appended as UTF-8, with the characters
// XML cannot carry left out. Every text of the document goes through here, so a control
// character of a header item (typed, or read from a damaged file) never makes a document the
// word processors refuse to open.
void appendEscaped(QByteArray& x, QStringView text) {
    // Most texts are plain ASCII (numbers, times): written straight, without a copy. Control
    // characters are the only ASCII XML cannot carry (all but tab and the line breaks).
    bool ascii = true;
    for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        for (const QChar c : text) {
            const auto ch = static_cast<unsigned char>(c.unicode());
            if (ch >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r')
                appendEscapedByte(x, static_cast<char>(ch));
        }
        return;
    }
    for (const char ch : xmlCharactersOnly(text).toUtf8()) appendEscapedByte(x, ch);
}

// textRuns with the run's opening (and properties) made once by the caller.
void appendTextRuns(QByteArray& x, const QString& text, const QByteArray& runStart) {
    const bool plain = !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
    if (plain) {
        x += runStart;
        if (!text.isEmpty()) appendTextElement(x, text);
        x += "</w:r>";
        return;
    }
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        x += runStart;
        if (i > 0) x += "<w:br/>";
        if (!lines[i].isEmpty()) appendTextElement(x, lines[i]);
        x += "</w:r>";
    }
}

QString esc(const QString& text) {
    QByteArray x;
    appendEscaped(x, text);
    return QString::fromUtf8(x);
}

QString jc(int align) {
    if (align == ReportAlign::Centre) return QStringLiteral("center");
    if (align == ReportAlign::Right) return QStringLiteral("right");
    return QStringLiteral("left");
}

QString runProps(const SinkTextStyle& style) {
    QString props;
    if (!style.fontName.isEmpty() && style.fontName != QStringLiteral("宋体"))
        props += QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:eastAsia=\"%1\" "
                                "w:cs=\"%1\"/>")
                     .arg(esc(style.fontName));
    if (style.bold) props += QStringLiteral("<w:b/>");
    const int halfPoints = std::max(2, qRound(style.size * 2));
    if (halfPoints != 21)
        props += QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(halfPoints);
    return props.isEmpty() ? props : QStringLiteral("<w:rPr>") + props + QStringLiteral("</w:rPr>");
}

QString textRuns(const QString& text, const SinkTextStyle& style) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
    QString out;
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        out += QStringLiteral("<w:r>") + runProps(style);
        if (i > 0) out += QStringLiteral("<w:br/>");
        if (!lines[i].isEmpty())
            out += QStringLiteral("<w:t xml:space=\"preserve\">") + esc(lines[i]) +
                   QStringLiteral("</w:t>");
        out += QStringLiteral("</w:r>");
    }
    return out;
}

QString paragraphXml(const QString& content, int align, const SinkTextStyle* exactLine,
                     double spaceBefore) {
    QString props;
    const QString before =
        spaceBefore > 0 ? QStringLiteral(" w:before=\"%1\"").arg(qRound(spaceBefore)) : QString();
    if (exactLine)
        props = QStringLiteral("<w:spacing%1 w:line=\"%2\" w:lineRule=\"exact\"/>")
                    .arg(before)
                    .arg(qRound(ReportDocument::lineHeight(exactLine->size)));
    if (align == ReportAlign::Centre || align == ReportAlign::Right)
        props += QStringLiteral("<w:jc w:val=\"%1\"/>").arg(jc(align));
    if (props.isEmpty()) return QStringLiteral("<w:p>") + content + QStringLiteral("</w:p>");
    return QStringLiteral("<w:p><w:pPr>") + props + QStringLiteral("</w:pPr>") + content +
           QStringLiteral("</w:p>");
}

QString placedParagraphXml(const FlowBlock& block, double left,
                           const std::function<QString(int)>& picture) {
    QString x = QStringLiteral("<w:p><w:pPr><w:tabs>");
    for (const FlowStop& stop : tabStops(block, left))
        x += QStringLiteral("<w:tab w:val=\"%1\" w:pos=\"%2\"/>")
                 .arg(jc(stop.align))
                 .arg(qRound(stop.at));
    x += QStringLiteral("</w:tabs><w:spacing%1 w:line=\"%2\" w:lineRule=\"%3\"/></w:pPr>")
             .arg(block.spaceBefore > 0
                      ? QStringLiteral(" w:before=\"%1\"").arg(qRound(block.spaceBefore))
                      : QString())
             .arg(qRound(ReportDocument::lineHeight(block.pitchPoints())))
             .arg(block.holdsPictures() ? QStringLiteral("atLeast") : QStringLiteral("exact"));
    for (const FlowRun& run : block.runs) {
        if (tabbed(run, left)) x += QStringLiteral("<w:r><w:tab/></w:r>");
        x += run.picture >= 0 ? picture(run.picture) : textRuns(run.text, run.style);
    }
    return x + QStringLiteral("</w:p>");
}

} // namespace vrt::docxtext
