// The Word export's tools for tests that read the document rather than its pictures: every chart
// a few bytes of a PNG; and a test's document.xml written with them.
#pragma once

#include "core/export/WordExport.h"
#include "support/DocxEntries.h"

#include <QTemporaryDir>

namespace vrt::testsupport {

inline EncodedPicture fakeChartPicture(const DisplayList&) {
    return {QByteArray("\x89PNG\r\n\x1a\n fake", 14), QStringLiteral("png")};
}

inline WordExportTools fakeWordTools() {
    WordExportTools tools;
    tools.encoder = fakeChartPicture;
    return tools;
}

// The main part of the Word export of `s`; empty when the export failed.
inline QString wordDocumentXml(const SessionParts& s) {
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("report.docx"));
    WordReportOutcome outcome;
    if (writeWordReport(s, docx, fakeWordTools(), nullptr, &outcome)) return {};
    return QString::fromUtf8(readDocxEntries(docx)[QStringLiteral("word/document.xml")]);
}

} // namespace vrt::testsupport
