// The export "导出数据到Word文档": the report of the open test composed once more for a word
// processor and written as a .docx of our own (or a ".doc" converted by LibreOffice), from the
// save dialog to the closing message. The test is only read.
#pragma once

#include "core/export/DocxWriter.h"
#include "core/export/ExportProgress.h"
#include "core/export/OfficeConverter.h"
#include "core/report/ExportComposition.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vrt {

class Asker;

inline const QString WordExportLabel = QStringLiteral("导出Word");

// The save dialog's filter: Word documents, ".doc" only when it can be converted, all files.
QString wordExportFilter(bool docOffered);

// The chosen name with its suffix completed: a name ending in ".docx", ".doc" or ".rtf" (any
// case) stays; any other gets ".doc" when the ".doc" entry was chosen, else ".docx".
QString wordDocumentPath(const QString& chosen, bool docChosen);

// The printers of the export document: every table, each whole in one call, the equipment page
// and the chart pages.
ExportPrinters wordExportPrinters(const SessionParts& s);

struct WordExportTools {
    ChartEncoder encoder;    // charts into the document
    OfficeProgram office;    // for ".doc"
    QString signatureFolder; // "试验签名.jpg", "校核签名.jpg"
    // The ".doc" conversion's time limit; 0 scales it to the document (conversionTimeLimitMs).
    int conversionTimeoutMs = 0;
};

// The ".docx" a ".doc" is converted from, in the working folder `work`: a short name of its own,
// so that the longest name the system allows for the ".doc" still leaves room for it.
QString workDocxFor(const QString& work);
// `failure` of writing the working ".docx" for `chosen`, naming the file the engineer chose
// where it named the working file.
std::optional<QString> namingTheChosenFile(std::optional<QString> failure, const QString& workDocx,
                                           const QString& chosen);

// The written ".docx" `docx` made into the ".doc" at `path` by the office program, in the
// working folder `work`; when that fails, the ".docx" is written beside `path` instead (never
// over a file that is there) and `fallback` announces it. `written` names the document made.
// Nothing on success, else why nothing was written. `progress`, when given, shows the
// conversion's seconds while it runs.
std::optional<QString> writeDocThroughOffice(const QString& docx, const QString& path,
                                             const WordExportTools& tools, const QString& work,
                                             QString& written, QString& fallback,
                                             ExportProgress* progress = nullptr);

struct WordReportOutcome {
    QString written;  // the document actually written
    QString fallback; // the announcement when another format than the one asked was written
    bool nothingToPrint = false; // the report has no page: nothing was written
    // What the document lacks: pictures its writer could not put in (with their page or path)
    // and charts that could not be drawn or placed. Any of them makes a written document one
    // without some of its pictures.
    QStringList failures;
    int tables = 0, pictures = 0;
    int pages = 0;      // the pages the composition laid the document out in
    QString workFolder; // the export's own working folder (gone once it ends); none for ".rtf"
};

// Composes the report and writes it at `path` (".doc" through the office program, ".rtf" as an
// RTF document, which needs no working folder); nothing on success, else why it failed, naming
// the path. A document written without some of its pictures is written: `outcome` names them. The
// target is replaced only by a whole file. A report without pages writes nothing and fails with the
// print command's "没有需要打印的文件！".
std::optional<QString> writeWordReport(const SessionParts& s, const QString& path,
                                       const WordExportTools& tools, ExportProgress* progress,
                                       WordReportOutcome* outcome);

enum class WordExportEnd {
    Written,
    WrittenWithoutPictures, // written, but some pictures are not in it (the message names them)
    Cancelled,
    NotReplaced,
    Locked,
    Failed,
    NotAvailable,
    NothingToPrint
};

// The whole command: save dialog, replace question, writing, progress and the closing message.
WordExportEnd exportWordReport(const SessionParts& s, Asker& asker, const WordExportTools& tools,
                               ExportProgress& progress, WordReportOutcome* outcome = nullptr);

} // namespace vrt
