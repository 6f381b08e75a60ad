// The Word export's sequence: naming, working folder, composition into the document writer,
// ".doc" conversion and the messages.
#include "core/export/WordExport.h"

#include "core/export/WordRunningTexts.h"

#include "core/base/SafeWrite.h"
#include "core/export/ExcelExport.h"
#include "core/export/OfficePackage.h"
#include "core/export/RtfWriter.h"
#include "core/export/WordChartPages.h"
#include "core/export/WorkFolder.h"
#include "core/model/SessionParts.h"
#include "core/platform/Asker.h"
#include "core/report/AnchorPileReport.h"
#include "core/report/EquipmentPage.h"
#include "core/report/LoadSettlementReport.h"
#include "core/report/PageSetup.h"
#include "core/report/PrintReport.h"
#include "core/report/RecordTablePrinters.h"
#include "core/report/ReportSession.h"
#include "core/report/SummaryTablePrint.h"
#include "core/report/TableBlocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vrt {

namespace {

const QString Hint = QStringLiteral("提示！");

bool endsWithNoCase(const QString& text, const QString& tail) {
    return text.endsWith(tail, Qt::CaseInsensitive);
}

} // namespace

QString wordExportFilter(bool docOffered) {
    return docOffered ? QStringLiteral("Word 文档(*.docx)|*.docx|Word 97-2003 文档(*.doc)|*.doc|"
                                       "所有文件(*.*)|*.*")
                      : QStringLiteral("Word 文档(*.docx)|*.docx|所有文件(*.*)|*.*");
}

QString wordDocumentPath(const QString& chosen, bool docChosen) {
    if (endsWithNoCase(chosen, QStringLiteral(".docx")) ||
        endsWithNoCase(chosen, QStringLiteral(".doc")) ||
        endsWithNoCase(chosen, QStringLiteral(".rtf")))
        return chosen;
    return chosen + (docChosen ? QStringLiteral(".doc") : QStringLiteral(".docx"));
}

ExportPrinters wordExportPrinters(const SessionParts& s) {
    ExportPrinters printers;
    const auto chartPages = std::make_shared<WordChartPageState>();
    printers.notes = [chartPages] { return chartPages->notes; };
    printers.printerFor = [s, chartPages](ExportStep step) -> ExportStepPrinter {
        if (ExportStepPrinter record = recordExportPrinter(s, step)) return record;
        if (ExportStepPrinter equipment = equipmentExportPrinter(s, step)) return equipment;
        if (ExportStepPrinter page = wordChartPagePrinter(s, step, chartPages)) return page;
        switch (step) {
        case ExportStep::SummaryTable:
            return [s](ReportDocument& doc, ChartCanvas&, const ExportRequest&) {
                PrintSummaryTable(doc, s);
            };
        case ExportStep::LoadSettlementTable:
            return [s](ReportDocument& doc, ChartCanvas&, const ExportRequest&) {
                const LoadSettlementReportRows rows = GetLoadSettlementRows(s);
                PrintLoadSettlementTable(doc, s, 0, static_cast<int>(rows.size()), rows, true);
            };
        case ExportStep::AnchorPileTable:
            return [s](ReportDocument& doc, ChartCanvas&, const ExportRequest&) {
                const AnchorPileRows rows = GetAnchorPileRows(s);
                PrintAnchorPileTable(doc, s, 0, static_cast<int>(rows.size()), rows, true);
            };
        default:
            return {};
        }
    };
    return printers;
}

QString workDocxFor(const QString& work) {
    return QDir(work).filePath(QStringLiteral("report.docx"));
}

std::optional<QString> namingTheChosenFile(std::optional<QString> failure, const QString& workDocx,
                                           const QString& chosen) {
    if (failure)
        failure->replace(QDir::toNativeSeparators(workDocx), QDir::toNativeSeparators(chosen));
    return failure;
}

std::optional<QString> writeDocThroughOffice(const QString& docx, const QString& path,
                                             const WordExportTools& tools, const QString& work,
                                             QString& written, QString& fallback,
                                             ExportProgress* progress) {
    const int timeoutMs = tools.conversionTimeoutMs > 0
                              ? tools.conversionTimeoutMs
                              : conversionTimeLimitMs(documentTextBytes(docx));
    // The conversion ends everything it started before it returns: the caller's removal of the
    // working folder is final.
    const ConversionResult converted = convertDocument(
        tools.office, docx, QStringLiteral("doc"), QDir(work).filePath(QStringLiteral("out")),
        QDir(work).filePath(QStringLiteral("profile")), timeoutMs, [progress](int seconds) {
            if (progress) progress->converting(seconds);
        });
    QFile made(converted.output);
    if (converted.failure.isEmpty() && made.open(QIODevice::ReadOnly)) {
        made.close();
        if (const auto w = copyFileSafely(path, converted.output)) return w->text();
        written = path;
        return std::nullopt;
    }
    // The document is kept in the format we write ourselves, beside the name asked for, and
    // never over a file that is there already.
    const QString why =
        converted.failure.isEmpty()
            ? QStringLiteral("无法读取 %1").arg(QDir::toNativeSeparators(converted.output))
            : *namingTheChosenFile(converted.failure, docx, path);
    const QString docxBeside = path.chopped(4) + QStringLiteral(".docx");
    if (QFileInfo::exists(docxBeside))
        return why + QStringLiteral("\n%1 已存在，没有改存为 .docx。")
                         .arg(QDir::toNativeSeparators(docxBeside));
    QFile source(docx);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取工作文件 %1").arg(QDir::toNativeSeparators(docx));
    source.close();
    if (const auto w = copyFileSafely(docxBeside, docx)) return why + QLatin1Char('\n') + w->text();
    written = docxBeside;
    fallback = QStringLiteral("未能存为 .doc 文档（%1），已改存为：%2")
                   .arg(why, QDir::toNativeSeparators(docxBeside));
    return std::nullopt;
}

std::optional<QString> writeWordReport(const SessionParts& session, const QString& path,
                                       const WordExportTools& tools, ExportProgress* progress,
                                       WordReportOutcome* outcome) {
    const ReportSession repaired(session);
    const SessionParts& s = repaired;
    WordReportOutcome local;
    WordReportOutcome& out = outcome ? *outcome : local;
    const auto advance = [progress](int percent) {
        if (progress) progress->set(percent);
    };
    // The DOCX is zipped in a folder of the export's own (a ".doc" is converted there too), so
    // nothing of an earlier export is taken for this one's and nothing is left behind; removed
    // also when an ending signal ends the program (LibreOffice's profile is there). The RTF is
    // written straight through the safe write and needs none: the charts go into the document
    // as their drawings are encoded, so a full temporary folder does not stop it.
    const bool wantRtf = endsWithNoCase(path, QStringLiteral(".rtf"));
    std::optional<WorkFolder> work;
    if (!wantRtf) {
        work.emplace("word");
        if (!work->isValid()) return workFolderFailureText(path, work->error(), {});
        out.workFolder = work->path();
    }
    advance(3);

    ReportDocument doc;
    doc.keepCalls(false);
    doc.keepItems(false); // the writer takes the flow; no page is painted
    doc.setBodyFloor(wordBodyFloor(s.options.SettingsTable));
    DocxWriter writer(tools.encoder);
    RtfWriter rtf(tools.encoder);
    SinkFlow& flow = wantRtf ? static_cast<SinkFlow&>(rtf) : writer;
    doc.setSink(&flow);
    const ExportPrinters printers = wordExportPrinters(s);
    const ExportedReport report = composeExportDocument(doc, s, {}, printers);
    doc.setSink(nullptr);
    advance(16);
    // Nothing composed, nothing written: an empty document is no report.
    if (doc.pageCount() == 0) {
        out.nothingToPrint = true;
        return NothingToPrintText;
    }
    out.failures << report.notes;
    if (printers.notes) out.failures << printers.notes();

    DocumentPageSetup setup = documentPageSetupOf(doc);
    // The pages carry the number the printed report gives them, where it gives it.
    const SettingsRecords& settings = s.options.SettingsTable;
    setup.pageNumber = DocumentPageNumber{runningTextNumbersPages(doc)
                                              ? QString()
                                              : wordPageNumberPattern(settings, report.numbering),
                                          pageNumberPosition(settings)};
    // The signature labels and pictures stand where the composition put them, under each
    // table and on the chart pages, with each kind of page's own switch, as on the printed
    // pages; a footer line of them as well printed them on every page and twice under a table.
    advance(24);

    const bool wantDoc = endsWithNoCase(path, QStringLiteral(".doc"));
    std::optional<QString> failure;
    if (wantRtf) {
        failure = rtf.save(path, setup);
        if (!failure) out.written = path;
    } else if (!wantDoc) {
        failure = writer.save(path, setup, work->path());
        if (!failure) out.written = path;
    } else {
        const QString docx = workDocxFor(work->path());
        failure = namingTheChosenFile(writer.save(docx, setup, work->path()), docx, path);
        if (!failure) {
            advance(26);
            failure = writeDocThroughOffice(docx, path, tools, work->path(), out.written,
                                            out.fallback, progress);
        }
    }
    out.tables = flow.tableCount();
    out.pages = doc.pageCount();
    out.pictures = wantRtf ? rtf.pictureCount() : writer.pictureCount();
    out.failures << flow.failures();
    if (failure) return failure;
    advance(92);
    advance(96);
    return std::nullopt;
}

WordExportEnd exportWordReport(const SessionParts& s, Asker& asker, const WordExportTools& tools,
                               ExportProgress& progress, WordReportOutcome* outcome) {
    if (s.CurrentFilePath.size() < 4) return WordExportEnd::NotAvailable;
    const bool docOffered = tools.office.converts();
    QString suggested = s.CurrentFilePath;
    const QFileInfo data(suggested);
    if (!data.suffix().isEmpty()) suggested.chop(data.suffix().size() + 1);
    int chosenFilter = 1;
    const QString chosen =
        asker.saveFileName(QStringLiteral("导出 Word 文档"), wordExportFilter(docOffered),
                           suggested, 1, &chosenFilter);
    if (chosen.isEmpty()) return WordExportEnd::Cancelled;
    const QString path = wordDocumentPath(chosen, docOffered && chosenFilter == 2);

    const QFileInfo target(path);
    if (target.isDir()) {
        asker.tell(Hint, QStringLiteral("该文件已被打开或无法写入！请关闭后继续操作！"),
                   Icon::Exclamation);
        return WordExportEnd::Locked;
    }
    if (target.exists()) {
        if (asker.ask(Hint, QStringLiteral("文件已存在！是否替换？"), Buttons::YesNo, Answer::Yes,
                      Icon::Information) != Answer::Yes)
            return WordExportEnd::NotReplaced;
        if (!canWriteFile(path)) {
            asker.tell(Hint, QStringLiteral("该文件已被打开或无法写入！请关闭后继续操作！"),
                       Icon::Exclamation);
            return WordExportEnd::Locked;
        }
    }

    progress.setLabel(WordExportLabel);
    progress.begin();
    WordReportOutcome local;
    WordReportOutcome& out = outcome ? *outcome : local;
    if (const auto failure = writeWordReport(s, path, tools, &progress, &out)) {
        progress.end(false);
        if (out.nothingToPrint) {
            asker.tell(QStringLiteral("提示"), NothingToPrintText, Icon::Stop);
            return WordExportEnd::NothingToPrint;
        }
        asker.tell(Hint, QStringLiteral("Word文档导出失败！\n%1").arg(*failure), Icon::Exclamation);
        return WordExportEnd::Failed;
    }
    progress.end(true, out.written, int(out.failures.size()));
    QString text =
        QStringLiteral("Word文档导出结束：\n%1").arg(QDir::toNativeSeparators(out.written));
    if (!out.fallback.isEmpty()) text += QStringLiteral("\n\n") + out.fallback;
    if (!out.failures.isEmpty())
        text +=
            QStringLiteral("\n\n以下图片没有放入文档：\n") + out.failures.join(QLatin1Char('\n'));
    asker.tell(Hint, text,
               out.fallback.isEmpty() && out.failures.isEmpty() ? Icon::Information
                                                                : Icon::Exclamation);
    return out.failures.isEmpty() ? WordExportEnd::Written : WordExportEnd::WrittenWithoutPictures;
}

} // namespace vrt
