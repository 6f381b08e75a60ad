// The text of the Word document's XML: escaped for XML and appended as UTF-8 straight onto the
// part being written, the whole numbers and the runs of a text with its line breaks.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <charconv>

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

} // namespace vrt::docxtext
