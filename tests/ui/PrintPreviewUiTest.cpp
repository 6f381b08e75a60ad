// The print preview window offscreen: pages, page box, zoom and views over a report of a real
// data file, the same page count as its PDF, and printing without a printer. Set VRT_PREVIEW_PNG
// to a file name to keep a picture of the window.
#include "UiTestSupport.h"

#include "render/ReportPainter.h"
#include "support/OpenedFixture.h"
#include "support/SampleReport.h"
#include "ui/report/PrintPreviewWindow.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// The system's PDF writer on a machine without printers.
class PdfOnlyPrinter : public SystemReportPrinter {
public:
    PdfOnlyPrinter() : SystemReportPrinter(nullptr) {}
    bool available() override { return false; }
};

ComposedReport sampleReport(ReportDocument& doc, Session& s) {
    composeSampleReport(doc, s);
    return {doc.pageCount(), {}, {}};
}

} // namespace

TEST(PrintPreviewUi, PagesZoomsAndCountsAsThePdfDoes) {
    ensureApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ReportDocument doc;
    composeSampleReport(doc, *s);
    const int pages = doc.pageCount();
    ASSERT_GE(pages, 2);
    ScriptedAsker asker;
    PrintPreviewWindow preview(*s, asker, [&](ReportDocument& d) { return sampleReport(d, *s); });
    preview.resize(900, 700);
    preview.show();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("打印预览"));
    EXPECT_EQ(preview.pageCount(), pages);
    EXPECT_EQ(preview.pageBox()->count(), pages);
    EXPECT_EQ(preview.countLabel()->text(), QStringLiteral("页 共%1页").arg(pages));
    EXPECT_EQ(preview.viewButton()->text(), QStringLiteral("整页"));

    EXPECT_EQ(preview.currentPage(), 1);
    preview.click(QStringLiteral("上一页")); // before the first: stays
    EXPECT_EQ(preview.currentPage(), 1);
    preview.click(QStringLiteral("下一页"));
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(preview.pageBox()->currentIndex(), 1);
    preview.click(QStringLiteral("最后一页"));
    EXPECT_EQ(preview.currentPage(), pages);
    preview.click(QStringLiteral("下一页")); // past the last: stays
    EXPECT_EQ(preview.currentPage(), pages);
    preview.pageBox()->setCurrentIndex(0);
    EXPECT_EQ(preview.currentPage(), 1);
    preview.click(QStringLiteral("首页"));
    EXPECT_EQ(preview.pageBox()->currentIndex(), 0);

    preview.click(QStringLiteral("75"));
    EXPECT_NEAR(preview.zoom(), 75, 0.01);
    EXPECT_EQ(preview.viewButton()->text(), QStringLiteral("75%"));
    preview.click(QStringLiteral("150"));
    preview.click(QStringLiteral("放大"));
    EXPECT_NEAR(preview.zoom(), 150, 0.01);
    preview.click(QStringLiteral("25"));
    preview.click(QStringLiteral("缩小"));
    EXPECT_NEAR(preview.zoom(), 25, 0.01);
    preview.click(QStringLiteral("两页"));
    EXPECT_EQ(preview.viewButton()->text(), QStringLiteral("两页"));
    // Set VRT_PREVIEW_PNG to keep a picture of the window for a look.
    if (const QString keep = qEnvironmentVariable("VRT_PREVIEW_PNG"); !keep.isEmpty()) {
        QApplication::processEvents();
        preview.grab().save(keep);
    }

    // The PDF of the same document has as many pages as the preview shows.
    QTemporaryDir temp;
    const QString pdf = temp.filePath(QStringLiteral("preview.pdf"));
    ASSERT_EQ(writeReportPdf(doc, pdf), QString());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));
}

TEST(PrintPreviewUi, PrintingWithoutAPrinterWritesAPdfAndClosesThePreview) {
    ensureApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir temp;
    const QString pdf = temp.filePath(QStringLiteral("printed.pdf"));
    ScriptedAsker asker;
    asker.expect(NoPrinterText, Answer::Yes).expectFile(QStringLiteral("输出PDF文件"), pdf);
    PdfOnlyPrinter printer;
    PrintPreviewWindow preview(*s, asker, [&](ReportDocument& d) { return sampleReport(d, *s); });
    preview.setPrinter(&printer);
    preview.show();
    preview.click(QStringLiteral("打印"));
    EXPECT_TRUE(asker.done());
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(preview.result(), QDialog::Accepted);
    EXPECT_EQ(preview.printResult().message.text, printedToFileText(pdf));
}

TEST(PrintPreviewUi, ThePreviewOfAPileTestPrintsEverySectionItsSettingsAsk) {
    ensureApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    s->options.SettingsTable.setText(0, Field::B, u"1");
    s->options.SettingsTable.setText(16, Field::B, u"1");
    s->options.SettingsTable.setText(9, Field::B, u"1");
    ScriptedAsker asker;
    PrintPreviewWindow preview(*s, asker);
    // The record table, the equipment page and the reduced curves are all printed.
    EXPECT_GE(preview.pageCount(), 3);
    EXPECT_EQ(preview.pageCount(), preview.document().pageCount());
}

namespace {

// Answers the save dialog with a path and keeps what it is told.
class PreviewWordAsker : public Asker {
public:
    explicit PreviewWordAsker(QString path) : path_(std::move(path)) {}
    Answer ask(const QString&, const QString& text, Buttons, Answer preferred, Icon) override {
        told << text;
        return preferred;
    }
    void tell(const QString&, const QString& text, Icon) override { told << text; }
    QString openFileName(const QString&, const QString&, int) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, int,
                         int* chosen) override {
        if (chosen) *chosen = 1;
        return path_;
    }
    QStringList told;

private:
    QString path_;
};

} // namespace

TEST(PrintPreviewUi, TheWordToolExportsTheReportOfThePreview) {
    ensureApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S-12"));
    PreviewWordAsker asker(path);
    PrintPreviewWindow preview(*s, asker);
    preview.setWordTools([] {
        WordExportTools tools;
        tools.encoder = [](const DisplayList&) {
            return EncodedPicture{QByteArray("\x89PNG\r\n\x1a\n", 8), QStringLiteral("png")};
        };
        return tools;
    });
    ASSERT_TRUE(preview.tool(QStringLiteral("导出Word"))->isEnabled());
    preview.click(QStringLiteral("导出Word"));
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".docx")));
    ASSERT_FALSE(asker.told.isEmpty());
    EXPECT_TRUE(asker.told.back().startsWith(QStringLiteral("Word文档导出结束")))
        << asker.told.back().toStdString();
    EXPECT_TRUE(preview.tool(QStringLiteral("导出Word"))->isEnabled());
}
