// The text of the Word document's XML, escaped and appended as UTF-8.
#include "core/export/DocxXmlText.h"

#include "core/base/XmlText.h"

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

} // namespace vrt::docxtext
