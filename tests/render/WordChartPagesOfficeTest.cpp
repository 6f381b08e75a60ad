// The Word export's chart pages as LibreOffice reads them: the pile fixture's per-curve pages and
// its reduced-curve page converted to PDF, one page per chart page with the charts' own texts
// on it. Set VRT_WORD_PDF_DIR to keep the PDFs and their page pictures for a look.
#include "core/export/WordExport.h"
#include "render/WordPictures.h"

#include "support/OfficeTests.h"
#include "support/OpenedFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

TEST(WordChartPagesOffice, LibreOfficeShowsTheChartPagesOfThePileFixture) {
    officetests::officeTestApp();
    const OfficeProgram office = findOfficeProgram();
    if (!office.converts()) GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    const QString folder = officetests::keptFolder(dir);

    struct Case {
        const char* file;
        const char16_t* reduced;
        int pages;
    };
    // Per curve: Q-s, s-lgQ and s-lgt a page each. The reduced-curve page's three charts and
    // its signature labels stand on one page, in its 1 cm top and bottom margins.
    for (const Case& c : {Case{"per-curve", u"0", 3}, Case{"reduced", u"1", 1}}) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<Session> s = openFixture("slow-test.vrt");
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        for (int record : {0, 1, 5, 6, 7, 8, 16, 58, 68, 69})
            settings.setText(record, Field::B, u"0");
        for (int record : {2, 3, 4}) settings.setText(record, Field::B, u"1");
        settings.setText(9, Field::B, c.reduced);
        settings.setText(78, Field::A, u"0");
        WordExportTools tools = programWordExportTools();
        tools.office = {};
        const QString docx = QDir(folder).filePath(QString::fromLatin1(c.file) + ".docx");
        WordReportOutcome outcome;
        ASSERT_FALSE(writeWordReport(*s, docx, tools, nullptr, &outcome));
        EXPECT_EQ(outcome.pictures, 3); // Q-s, s-lgQ and s-lgt
        EXPECT_TRUE(outcome.failures.isEmpty()) << outcome.failures.join('\n').toStdString();

        const ConversionResult pdf = convertDocument(office, docx, QStringLiteral("pdf"), folder,
                                                     dir.filePath(QStringLiteral("profile")));
        ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
        const QString info = officetests::toolOutput(QStringLiteral("pdfinfo"), {pdf.output});
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << info.toStdString();
        const QString text =
            officetests::toolOutput(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), pdf.output, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("曲线图"))) << text.toStdString();
        // Every chart's own title on the first page's charts or on its own page.
        const QString first = text.section(QLatin1Char('\f'), 0, 0);
        if (c.pages == 1)
            for (const char16_t* title : {u"Q-s 曲线", u"s-lgQ 曲线", u"s-lgt 曲线"})
                EXPECT_TRUE(first.contains(QString::fromUtf16(title))) << first.toStdString();
        else
            EXPECT_TRUE(text.contains(QStringLiteral("lgt 曲线"))) << text.toStdString();
        const QString png = QDir(folder).filePath(QString::fromLatin1(c.file));
        officetests::toolOutput(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf.output, png});
        EXPECT_TRUE(QFile::exists(png + QStringLiteral("-1.png")));
    }
}
