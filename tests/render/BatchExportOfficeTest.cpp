// The batch export's document as LibreOffice reads it (skipped when LibreOffice is missing):
// two files, each with its sections and three chart pages, converted to PDF; every file's
// headings read back in order and the pages are rendered; and the same batch as ".doc". Set
// VRT_WORD_PDF_DIR to keep the document, the PDF and the page images for a look.
#include "core/export/BatchExport.h"
#include "render/WordPictures.h"
#include "support/PdfText.h"

#include "support/OfficeTests.h"
#include "support/OpenedFixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

TEST(BatchExportOffice, LibreOfficeReadsTheBatchDocumentFileByFile) {
    officetests::officeTestApp();
    const OfficeProgram office = findOfficeProgram();
    if (!office.converts()) GTEST_SKIP() << "LibreOffice is not installed";

    QTemporaryDir dir;
    const QString folder = officetests::keptFolder(dir);
    const QString a = dir.filePath(QStringLiteral("ZH-1.vrt"));
    const QString b = dir.filePath(QStringLiteral("ZH-2.vmk"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), a));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/old-format.vmk"), b));
    std::unique_ptr<Session> caller = openFixture("slow-test.vrt");
    ASSERT_TRUE(caller);
    SettingsRecords& settings = caller->options.SettingsTable;
    for (int record : {6, 1, 2, 3, 4}) settings.setText(record, Field::B, u"1");
    for (int record : {0, 5, 7, 8, 9, 11, 16, 58, 68, 75}) settings.setText(record, Field::B, u"0");
    settings.setText(73, Field::A, u"1");

    WordExportTools tools = programWordExportTools();
    const QString docx = QDir(folder).filePath(QStringLiteral("batch.docx"));
    BatchExportOutcome outcome;
    const auto failure = writeBatchDocument(*caller, {a, b}, docx, tools, nullptr, &outcome);
    ASSERT_FALSE(failure) << failure->toStdString();
    EXPECT_EQ(outcome.pictures, 6);
    EXPECT_TRUE(outcome.failures.isEmpty()) << outcome.failures.join(u'\n').toStdString();

    const ConversionResult pdf = convertDocument(office, docx, QStringLiteral("pdf"), folder,
                                                 dir.filePath(QStringLiteral("profile")));
    ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
    const QStringList pages = pdftext::pdfPages(pdf.output);
    // Per file: load-settlement table, summary (on the first file's first page, the record
    // table being off), three curve pages; then the results table.
    const QString ls = QStringLiteral("荷载沉降表"), summary = QStringLiteral("数据汇总表"),
                  curves = QStringLiteral("曲线图");
    const QStringList titles = {ls,      curves, curves, curves, ls,
                                summary, curves, curves, curves, QStringLiteral("试验结果汇总表")};
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(QString(pages[0]).remove(u' ').contains(summary));
    int at = 0;
    for (const QString& title : titles) {
        int page = -1;
        for (int p = at; p < pages.size() && page < 0; ++p)
            if (QString(pages[p]).remove(u' ').contains(title)) page = p;
        ASSERT_GE(page, at) << title.toStdString() << " after page " << at;
        at = page + 1;
    }
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf.output,
                  QDir(folder).filePath(QStringLiteral("batch-page"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    EXPECT_FALSE(QDir(folder).entryList({QStringLiteral("batch-page*.png")}).isEmpty());

    // ".doc" through the same program: a Word 97-2003 (OLE) file under the name asked for.
    tools.office = office;
    const QString doc = QDir(folder).filePath(QStringLiteral("batch.doc"));
    ASSERT_FALSE(writeBatchDocument(*caller, {a, b}, doc, tools, nullptr, &outcome));
    EXPECT_EQ(outcome.written, doc);
    EXPECT_TRUE(outcome.fallback.isEmpty()) << outcome.fallback.toStdString();
    QFile written(doc);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(4), QByteArray("\xD0\xCF\x11\xE0", 4));
}
