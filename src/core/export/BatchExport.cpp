// The batch export's sequence: target checks, one working folder per export, the batch composed
// into the document writer, ".doc" through the office program with its announced fallback, and
// the messages.
#include "core/export/BatchExport.h"

#include "core/export/WordRunningTexts.h"

#include "core/export/ExcelExport.h"
#include "core/export/OfficePackage.h"
#include "core/export/WorkFolder.h"
#include "core/platform/Asker.h"
#include "core/report/PageSetup.h"
#include "core/report/ReportSession.h"

#include <QDir>
#include <QFileInfo>

namespace vrt {

namespace {

const QString Hint = QStringLiteral("提示！");
const QString Locked = QStringLiteral("该文件已被打开或无法写入！请关闭后继续操作！");
constexpr int PictureReportLines = 20;

bool endsWithNoCase(const QString& text, const QString& tail) {
    return text.endsWith(tail, Qt::CaseInsensitive);
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The picture report: the count, up to 20 lines, and how many more were left out.
QString pictureReport(const QStringList& failures) {
    QString text = QStringLiteral("批处理导出完成，但有 %1 张图没插进去，文档里会缺图：\n\n")
                       .arg(failures.size());
    for (int i = 0; i < failures.size() && i < PictureReportLines; ++i)
        text += QStringLiteral("  ") + failures[i] + QStringLiteral("\n");
    if (failures.size() > PictureReportLines)
        text += QStringLiteral("  ……（其余 %1 条略）\n").arg(failures.size() - PictureReportLines);
    return text;
}

// The page-number label of the batch document, as the single Word document has it: none of
// its own where the running header or footer holds "%d", "共 N 页" counting the pages written
// (the numbered ones where the range numbers only some), never one test's total of 48 C.
DocumentPageNumber batchPageNumber(const ReportDocument& doc, const SettingsRecords& settings,
                                   int numberedPages) {
    PageNumbering numbering;
    for (const ReportPage& page : doc.pages()) numbering.firstPassPages += page.blank ? 0 : 1;
    numbering.firstPassLabels = numberedPages;
    return DocumentPageNumber{
        runningTextNumbersPages(doc) ? QString() : batchPageNumberPattern(settings, numbering),
        pageNumberPosition(settings)};
}

} // namespace

QString batchDocumentPath(const QString& chosen, bool docxChosen, bool docOffered) {
    if (endsWithNoCase(chosen, QStringLiteral(".docx")) ||
        endsWithNoCase(chosen, QStringLiteral(".doc")))
        return chosen;
    return chosen + (docxChosen || !docOffered ? QStringLiteral(".docx") : QStringLiteral(".doc"));
}

std::optional<QString> writeBatchDocument(const SessionParts& callerSession,
                                          const QStringList& files, const QString& path,
                                          const WordExportTools& tools, ExportProgress* progress,
                                          BatchExportOutcome* outcome) {
    const ReportSession repaired(callerSession);
    const SessionParts& caller = repaired;
    BatchExportOutcome local;
    BatchExportOutcome& out = outcome ? *outcome : local;
    out = {};
    // Every export works in a folder of its own: no picture or document of an earlier batch
    // can be taken for this one's, and nothing is left behind.
    // Removed also when an ending signal ends the program (LibreOffice's profile is there).
    const WorkFolder work("batch");
    if (!work.isValid()) return workFolderFailureText(path, work.error(), {});
    out.workFolder = work.path();
    if (progress) progress->set(2);

    const bool wantDoc = endsWithNoCase(path, QStringLiteral(".doc"));
    const QString docx = wantDoc ? workDocxFor(work.path()) : path;

    // Charts that cannot be encoded are named after their picture names, which the
    // composition hands back with their drawings once their file is done.
    std::vector<DisplayList> unencoded;
    QStringList unencodedNames;
    DocxWriter writer([&](const DisplayList& chart) {
        EncodedPicture encoded = tools.encoder ? tools.encoder(chart) : EncodedPicture{};
        if (encoded.bytes.isEmpty()) unencoded.push_back(chart);
        return encoded;
    });
    ReportDocument doc;
    doc.keepCalls(false);
    doc.keepItems(false); // the writer takes the flow; no page is painted
    doc.setSink(&writer);
    // The pages are numbered as the single Word document numbers them, section by section
    // (the composition's), from 47 C on.
    const SettingsRecords& settings = caller.options.SettingsTable;
    doc.setBodyFloor(wordBodyFloor(settings));
    // The page setup is the batch's own, made before its first file; each file's part of the
    // document is written out when the file is done, so that nothing of it stays in memory.
    std::optional<DocumentPageSetup> setup;
    const ExportedBatch batch = composeBatchDocument(
        doc, caller, files, {}, [&](int done, int total, BatchFileComposed* file) {
            if (file) {
                std::vector<bool> named(file->charts.size());
                for (const DisplayList& chart : unencoded) {
                    QString name;
                    for (std::size_t k = 0; k < file->charts.size() && name.isEmpty(); ++k)
                        if (!named[k] && file->charts[k].chart == chart) {
                            named[k] = true;
                            name = file->charts[k].name;
                        }
                    unencodedNames << name;
                }
                unencoded.clear();
                std::vector<BatchPicture>().swap(file->charts);
            }
            if (!setup) {
                setup = documentPageSetupOf(doc);
                // The label's wording is settled at the end, when the pages are counted.
                setup->pageNumber = DocumentPageNumber{QString(), pageNumberPosition(settings)};
            }
            // A failure stays with the writer, and its save names it.
            writer.writeSettled(docx, *setup, work.path());
            doc.releaseEarlierPages();
            if (progress && total > 0) progress->set(2 + 84 * done / total);
        });
    doc.setSink(nullptr);
    out.skipped = batch.skipped;
    out.notices = batch.notices;
    out.failures << batch.notes;
    out.composed = static_cast<int>(batch.files.size());
    if (batch.files.empty())
        return QStringLiteral("没有能导出的试桩文件，%1 没有写。").arg(native(path));

    if (setup) setup->pageNumber = batchPageNumber(doc, settings, batch.numberedPages);
    std::optional<QString> failure = namingTheChosenFile(
        writer.save(docx, setup ? *setup : documentPageSetupOf(doc), work.path()), docx, path);
    if (progress) progress->set(88);
    if (!failure) {
        if (wantDoc) {
            failure = writeDocThroughOffice(docx, path, tools, work.path(), out.written,
                                            out.fallback, progress);
            if (progress) progress->set(94);
        } else {
            out.written = path;
        }
    }

    // The writer names a chart it could not take by its page; the batch by its picture name.
    int nextUnencoded = 0;
    for (const QString& line : writer.failures()) {
        QString name;
        if (line.startsWith(QStringLiteral("插图失败：第")) &&
            nextUnencoded < unencodedNames.size())
            name = unencodedNames[nextUnencoded++];
        out.failures << (name.isEmpty() ? line : QStringLiteral("插图失败：") + name);
    }
    out.tables = writer.tableCount();
    out.pictures = writer.pictureCount();
    return failure;
}

BatchExportEnd exportBatch(const SessionParts& caller, const QStringList& files,
                           const QString& target, Asker& asker, const WordExportTools& tools,
                           ExportProgress& progress, BatchExportOutcome* outcome) {
    const QFileInfo info(target);
    if (info.isDir()) {
        asker.tell(Hint, Locked, Icon::Exclamation);
        return BatchExportEnd::Locked;
    }
    if (info.exists()) {
        if (asker.ask(Hint, QStringLiteral("文件已存在！是否替换？"), Buttons::YesNo, Answer::Yes,
                      Icon::Information) != Answer::Yes)
            return BatchExportEnd::NotReplaced;
        if (!canWriteFile(target)) {
            asker.tell(Hint, Locked, Icon::Exclamation);
            return BatchExportEnd::Locked;
        }
    }

    progress.setLabel(BatchExportLabel);
    progress.begin();
    BatchExportOutcome local;
    BatchExportOutcome& out = outcome ? *outcome : local;
    const auto failure = writeBatchDocument(caller, files, target, tools, &progress, &out);
    QString skipped = out.skipped.isEmpty() ? QString()
                                            : QStringLiteral("\n\n以下文件没有导出：\n") +
                                                  out.skipped.join(QLatin1Char('\n'));
    if (!out.notices.isEmpty())
        skipped += QStringLiteral("\n\n以下文件已导出，读入时有提示：\n") +
                   out.notices.join(QLatin1Char('\n'));
    if (out.composed == 0) {
        progress.end(false);
        asker.tell(Hint, QStringLiteral("批处理导出：没有能导出的试桩文件，文档没有写。") + skipped,
                   Icon::Exclamation);
        return BatchExportEnd::NothingComposed;
    }
    if (failure) {
        progress.end(false);
        asker.tell(Hint,
                   QStringLiteral("批处理导出：另存失败，文档还没写到文件里。\n\n%1\n\n%2")
                       .arg(native(target), *failure),
                   Icon::Exclamation);
        return BatchExportEnd::Failed;
    }
    progress.end(true, out.written, int(out.failures.size()));
    QString text = QStringLiteral("批处理导出结束：\n%1").arg(native(out.written));
    if (!out.fallback.isEmpty()) text += QStringLiteral("\n\n") + out.fallback;
    text += skipped;
    asker.tell(Hint, text,
               out.fallback.isEmpty() && out.skipped.isEmpty() && out.notices.isEmpty()
                   ? Icon::Information
                   : Icon::Exclamation);
    if (!out.failures.isEmpty()) asker.tell(Hint, pictureReport(out.failures), Icon::Exclamation);
    return out.failures.isEmpty() ? BatchExportEnd::Written
                                  : BatchExportEnd::WrittenWithoutPictures;
}

} // namespace vrt
