// The batch export "多文件处理": the reports of several data files composed into one Word document
// of our own (or a ".doc" converted by LibreOffice), from the target checks to the closing
// message. Every file is read into a session of its own; the caller's test is only read.
#pragma once

#include "core/export/BatchComposition.h"
#include "core/export/WordExport.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vrt {

class Asker;

inline const QString BatchExportLabel = QStringLiteral("批处理导出");

// The file dialog of the data files and of the target document.
inline const QString BatchFilesFilter = QStringLiteral("试桩文件(VRT,VHN,VMK)|*.vrt;*.vhn;*.vmk");
inline const QString BatchTargetFilter = QStringLiteral("All files(*.*)|*.*|doc|*.doc|docx|*.docx");
inline constexpr int BatchTargetDocxEntry = 3;

// The target with the extension of its format: a name ending in ".docx" or ".doc" (any case)
// stays; any other gets ".docx" when that entry was chosen or no ".doc" can be made, else
// ".doc".
QString batchDocumentPath(const QString& chosen, bool docxChosen, bool docOffered);

struct BatchExportOutcome {
    QString written;     // the document actually written
    QString fallback;    // the announcement when another format than the one asked was written
    QStringList skipped; // files not composed: "path：reason"
    QStringList notices; // files composed with what the open says of them: "path：notice"
    // Pictures left out ("插图失败：" + the picture's name or place) and charts that could not
    // be drawn, per file.
    QStringList failures;
    int composed = 0; // files whose reports are in the document
    int tables = 0, pictures = 0;
    QString workFolder; // the export's own working folder (gone once it ends)
};

// Composes the batch of `files` with `caller`'s settings and writes it at `path`: ".doc" (any
// case) through the office program, with the ".docx" beside it as the announced fallback; any
// other name as ".docx". Nothing on success, else why it failed, naming the path; an older
// document at `path` is replaced only by a whole file. No composed file: nothing is written.
std::optional<QString> writeBatchDocument(const SessionParts& caller, const QStringList& files,
                                          const QString& path, const WordExportTools& tools,
                                          ExportProgress* progress, BatchExportOutcome* outcome);

enum class BatchExportEnd {
    Written,
    WrittenWithoutPictures, // written, but some pictures are not in it (the message names them)
    NotReplaced,
    Locked,
    NothingComposed,
    Failed
};

// The whole sequence after "开始": the replace question and the writability check for an
// existing target, the writing with progress per file, and the closing message (skipped files,
// fallback, missing pictures, up to 20 lines).
BatchExportEnd exportBatch(const SessionParts& caller, const QStringList& files,
                           const QString& target, Asker& asker, const WordExportTools& tools,
                           ExportProgress& progress, BatchExportOutcome* outcome = nullptr);

} // namespace vrt
