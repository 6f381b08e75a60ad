// The RTF document of the Word export as LibreOffice reads it: the pile fixture's whole report
// written as ".rtf" with its real chart pictures, converted to PDF without error, its title,
// Chinese captions and charts' texts read back from the pages. Set VRT_WORD_PDF_DIR to keep the
// PDF and its page pictures for a look.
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

TEST(RtfOffice, LibreOfficeConvertsTheFixtureReportWrittenAsRtf) {
    officetests::officeTestApp();
    const OfficeProgram office = findOfficeProgram();
    if (!office.converts()) GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    const QString folder = officetests::keptFolder(dir);

    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    // The summary table and the reduced-curve page of Q-s, s-lgQ and s-lgt.
    for (int record : {0, 5, 6, 7, 8, 16, 58, 68, 69}) settings.setText(record, Field::B, u"0");
    for (int record : {1, 2, 3, 4, 9}) settings.setText(record, Field::B, u"1");
    settings.setText(78, Field::A, u"0");
    settings.setText(50, Field::C, u"1111111");
    WordExportTools tools = programWordExportTools();
    tools.office = {};
    const QString rtf = QDir(folder).filePath(QStringLiteral("report.rtf"));
    WordReportOutcome outcome;
    ASSERT_FALSE(writeWordReport(*s, rtf, tools, nullptr, &outcome));
    EXPECT_EQ(outcome.written, rtf);
    EXPECT_EQ(outcome.pictures, 3);
    EXPECT_TRUE(outcome.failures.isEmpty()) << outcome.failures.join('\n').toStdString();

    const ConversionResult pdf = convertDocument(office, rtf, QStringLiteral("pdf"), folder,
                                                 dir.filePath(QStringLiteral("profile")));
    ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
    // The summary table's page and the chart page, which its 1 cm margins keep whole.
    const QString info = officetests::toolOutput(QStringLiteral("pdfinfo"), {pdf.output});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
        << info.toStdString();
    const QString text = officetests::toolOutput(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf.output, QStringLiteral("-")});
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("单桩竖向抗压静载试验数据汇总表")))
        << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("曲线图"))) << pages[1].toStdString();
    for (const char16_t* title : {u"Q-s 曲线", u"s-lgQ 曲线", u"s-lgt 曲线"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf16(title))) << pages[1].toStdString();
    // The signature line of the footer (its blanks as wide as a blank: poppler may read fewer).
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("校 +核")))) << text.toStdString();
    const QString png = QDir(folder).filePath(QStringLiteral("report-rtf"));
    officetests::toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"),
                                                         QStringLiteral("-png"), pdf.output, png});
    EXPECT_TRUE(QFile::exists(png + QStringLiteral("-1.png")));
}
