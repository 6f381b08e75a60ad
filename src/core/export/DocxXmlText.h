// The text of the Word document's XML: escaped for XML and appended as UTF-8 straight onto the
// part being written, the whole numbers and the runs of a text with its line breaks, and the
// paragraphs of the flow's texts.
#pragma once

#include "core/export/SinkFlow.h"
#include "core/platform/DocumentSink.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <charconv>
#include <functional>

namespace vrt::docxtext {

// A whole number written onto x without a temporary array.
inline void appendNumber(QByteArray& x, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    x.append(digits, end - digits);
}

// Text escaped for XML as QString::toHtmlEscaped does it, appended as UTF-8, with the characters
// XML cannot carry left out.
void appendEscaped(QByteArray& x, QStringView text);
// A text element: blanks are kept as typed, and a text without any needs no word on it.
void appendTextElement(QByteArray& x, QStringView text);
// The runs of a text, a line break between its lines, each opened by `runStart` (the run's
// opening and properties, made once by the caller).
void appendTextRuns(QByteArray& x, const QString& text, const QByteArray& runStart);

// A text escaped for XML.
QString esc(const QString& text);
// A paragraph's alignment word ("left", "center", "right") for a ReportAlign code.
QString jc(int align);
// A run's properties: only what differs from the document's defaults ("宋体", 10.5 points, not
// bold), so that the cells of long tables stay small.
QString runProps(const SinkTextStyle& style);
// Lines of a text as runs with breaks between them; blanks are kept as typed.
QString textRuns(const QString& text, const SinkTextStyle& style);
// A paragraph of `content` aligned as `align` says, of the exact line height of `exactLine`'s
// size when given, with `spaceBefore` twips above it.
QString paragraphXml(const QString& content, int align, const SinkTextStyle* exactLine,
                     double spaceBefore = 0);
// A paragraph of the parts of one composed row (placedRuns), from the left margin `left`: each
// part after a tab to its stop, a picture as `picture` writes it; a line with pictures is as high
// as they are, at least its exact height (an exact line cut them off).
QString placedParagraphXml(const FlowBlock& block, double left,
                           const std::function<QString(int)>& picture);

} // namespace vrt::docxtext
