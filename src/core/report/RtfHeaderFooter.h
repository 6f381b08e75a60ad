// The page header and footer of the exported RTF file: RTF header and footer groups with their
// own font, a centred and a right tab stop across the text area and a live page-number field,
// so that the word processor shows them as real page headers and footers.
#pragma once

#include "core/platform/ReportDocument.h"

#include <QString>
#include <QStringList>

namespace vrt {

struct RtfPageFacts {
    QString exportFile;                 // empty when the document is not being exported
    int exportFormat = 0;               // the RTF forms are above 3
    double textLeft = 0, textRight = 0; // x bounds of the text area, twips from the sheet edge
    QString header, footer;             // "left|centre|right", "%d" for the page number
    QString fontName;
    double fontSize = 11;
    bool bold = false, italic = false, underline = false;
};

// The facts of a composed report document about to be written to `exportFile`.
RtfPageFacts rtfPageFacts(const ReportDocument& doc, const QString& exportFile, int exportFormat);

// Text for an RTF stream: "\", "{" and "}" escaped, a tab as \tab, characters outside ASCII as
// \uN with "?" for readers without Unicode; other control characters (line breaks included)
// are left out.
QString rtfEscaped(const QString& text);

// The groups to put into the RTF stream, in order: footer, header, footer, header, each left
// out when its text is empty. None when not exporting to RTF, or when the tab stops or the font
// size do not fit RTF's 16-bit numbers.
QStringList rtfHeaderFooterGroups(const RtfPageFacts& facts);

} // namespace vrt
