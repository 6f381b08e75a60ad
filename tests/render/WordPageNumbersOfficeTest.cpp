// The Word export's page numbers and pages as LibreOffice lays the document out: the curve pages
// numbered as the printed report numbers them, every page of a fully numbered report carrying
// its own number and the document's page count, and no page empty. Set VRT_WORD_PDF_DIR to keep
// the PDFs for a look.
#include "core/export/BatchExport.h"
#include "core/export/WordExport.h"
#include "core/report/ReportComposition.h"
#include "render/ReportPainter.h"
#include "render/WordPictures.h"
#include "support/OfficeTests.h"
#include "support/OpenedFixture.h"
#include "support/PdfText.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// The page labels of each page ("第 3 页" gives 3; -1 for a page without one).
std::vector<int> pageLabels(const QStringList& pages) {
    static const QRegularExpression label(u"第\\s*(\\d+)\\s*[页⻚]"_s);
    std::vector<int> out;
    for (const QString& page : pages) {
        const QRegularExpressionMatch m = label.match(page);
        out.push_back(m.hasMatch() ? m.captured(1).toInt() : -1);
    }
    return out;
}

std::vector<int> numbered(std::vector<int> labels) {
    std::erase(labels, -1);
    return labels;
}

} // namespace

TEST(WordPageNumbersOffice, LibreOfficeShowsTheNumbersOfThePrintedReportAndNoEmptyPage) {
    officetests::officeTestApp();
    const OfficeProgram office = findOfficeProgram();
    if (!office.converts()) GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    const QString folder = officetests::keptFolder(dir);
    WordExportTools tools;
    tools.encoder = encodeChartForWord;
    tools.office = office;
    struct Case {
        const char* name;
        const char16_t* range;
        const char16_t* start;
        const char16_t* format;
    };
    const Case cases[] = {
        {"curve-pages-from-3", u"2", u"3", u"3"},
        {"every-page-of-all", u"0", u"1", u"4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Session> s = openFixture("plate-rebound.vrt");
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        // Every table (their ends fill their pages), and a page per curve.
        for (int record : {0, 1, 2, 3, 4, 5, 6, 8, 16}) settings.setText(record, Field::B, u"1");
        for (int record : {7, 9, 11, 58, 68}) settings.setText(record, Field::B, u"0");
        settings.setText(Setting::SignatureLines, u"0000000");
        settings.setText(Setting::PageNumberFormat, c.format);
        settings.setText(Setting::PageNumberPosition, u"2");
        settings.setText(Setting::FirstPageNumber, c.start);
        settings.setText(Setting::TotalPages, u"1");
        settings.setText(Setting::NumberedPages, c.range);

        ReportDocument printed;
        composeReport(printed, *s);
        const QString ours = QDir(folder).filePath(QString::fromLatin1(c.name) + u".pdf"_s);
        ASSERT_TRUE(writeReportPdf(printed, ours).isEmpty());
        const QString docx = QDir(folder).filePath(QString::fromLatin1(c.name) + u".docx"_s);
        ASSERT_FALSE(writeWordReport(*s, docx, tools, nullptr, nullptr));
        const ConversionResult pdf =
            convertDocument(office, docx, QStringLiteral("pdf"), QDir(folder).filePath(u"lo"_s),
                            dir.filePath(QStringLiteral("profile")));
        ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();

        const QStringList pages = pdftext::pdfPages(pdf.output);
        ASSERT_GE(pages.size(), 6);
        const std::vector<int> labels = pageLabels(pages);
        for (int i = 0; i < pages.size(); ++i) {
            // Something besides the number stands on every page.
            QString rest = pages[i];
            rest.remove(QRegularExpression(u"第\\s*\\d+\\s*[页⻚](\\s*共\\s*\\d+\\s*[页⻚])?"_s));
            EXPECT_FALSE(rest.trimmed().isEmpty()) << "page " << i + 1;
            if (c.range[0] == u'0') {
                EXPECT_EQ(labels[std::size_t(i)], i + 1) << "page " << i + 1;
                EXPECT_TRUE(pages[i].contains(
                    QRegularExpression(u"共\\s*%1\\s*[页⻚]"_s.arg(pages.size()))))
                    << "page " << i + 1;
            }
        }
        // The curve pages alone: the same numbers as the printed report's, on its last pages.
        if (c.range[0] == u'2') {
            const std::vector<int> printedLabels = numbered(pageLabels(pdftext::pdfPages(ours)));
            EXPECT_EQ(numbered(labels), printedLabels);
            EXPECT_EQ(printedLabels, (std::vector<int>{3, 4, 5}));
            EXPECT_EQ(labels.back(), 5);
        }
    }
}

TEST(WordPageNumbersOffice, TheBatchDocumentNumbersItsPagesThroughout) {
    // Two tests in one batch document: every page numbered from 1 to the last with the count of
    // all, or the curve pages alone numbered on from 3, as each test's own document numbers them.
    officetests::officeTestApp();
    const OfficeProgram office = findOfficeProgram();
    if (!office.converts()) GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    const QString folder = officetests::keptFolder(dir);
    WordExportTools tools;
    tools.encoder = encodeChartForWord;
    tools.office = office;
    const QStringList files{QStringLiteral(VRT_FIXTURES "/files/plate-rebound.vrt"),
                            QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt")};
    for (const char16_t* range : {u"0", u"2"}) {
        SCOPED_TRACE(QString::fromUtf16(range).toStdString());
        std::unique_ptr<Session> s = openFixture("slow-test.vrt");
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        for (int record : {0, 1, 2, 3, 4}) settings.setText(record, Field::B, u"1");
        for (int record : {5, 6, 7, 8, 9, 11, 16, 58, 68}) settings.setText(record, Field::B, u"0");
        settings.setText(Setting::BatchResultsSummary, u"0");
        settings.setText(Setting::SignatureLines, u"0000000");
        settings.setText(Setting::PageNumberFormat, range[0] == u'0' ? u"4" : u"3");
        settings.setText(Setting::PageNumberPosition, u"2");
        settings.setText(Setting::FirstPageNumber, range[0] == u'0' ? u"1" : u"3");
        settings.setText(Setting::TotalPages, u"1");
        settings.setText(Setting::NumberedPages, range);
        const QString docx =
            QDir(folder).filePath(u"batch-%1.docx"_s.arg(QString::fromUtf16(range)));
        ASSERT_FALSE(writeBatchDocument(*s, files, docx, tools, nullptr, nullptr));
        const ConversionResult pdf =
            convertDocument(office, docx, QStringLiteral("pdf"), QDir(folder).filePath(u"lo"_s),
                            dir.filePath(QStringLiteral("profile")));
        ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
        const QStringList pages = pdftext::pdfPages(pdf.output);
        ASSERT_GE(pages.size(), 6);
        const std::vector<int> labels = pageLabels(pages);
        if (range[0] == u'0') {
            for (int i = 0; i < pages.size(); ++i) {
                EXPECT_EQ(labels[std::size_t(i)], i + 1) << "page " << i + 1;
                EXPECT_TRUE(pages[i].contains(
                    QRegularExpression(u"共\\s*%1\\s*[页⻚]"_s.arg(pages.size()))))
                    << "page " << i + 1;
            }
            continue;
        }
        // Three curve pages for each test, numbered 3 to 8; the table pages carry none.
        EXPECT_EQ(numbered(labels), (std::vector<int>{3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(labels.front(), -1);
    }
}
