// The workbooks as LibreOffice lays them out (skipped without LibreOffice's spreadsheet): one
// table of each family turned into a PDF, where every heading reads back whole, apart from the
// next, and no number shows as "###". A heading cut by its column runs into the next one there.
// Set VRT_WORD_PDF_DIR to keep the workbooks and PDFs for a look.
#include "core/export/ExcelSheets.h"
#include "core/export/OfficeConverter.h"
#include "core/model/Recompute.h"
#include "core/standards/StandardFacts.h"
#include "support/OfficeTests.h"
#include "support/OpenedFixture.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

TEST(ExcelWidthsOffice, EveryFamilysHeadingsShowWholeInLibreOffice) {
    const OfficeProgram office = findOfficeProgram();
    if (!office.converts()) GTEST_SKIP() << "LibreOffice is not installed";
    const QDir program = QFileInfo(QFileInfo(office.path).canonicalFilePath()).dir();
    if (!program.exists(QStringLiteral("libsclo.so")))
        GTEST_SKIP() << "LibreOffice has no spreadsheet (libreoffice-calc)";

    struct Case {
        const char* name;
        const char* file;
        ExcelTable table;
        int code = 0, testType = 0; // 0: as the file has them
    };
    const Case cases[] = {
        {"pile-record", "slow-test.vrt", ExcelTable::Record},
        {"pile-summary", "slow-test.vrt", ExcelTable::Summary},
        {"plate", "plate-rebound.vrt", ExcelTable::LoadSettlement},
        {"anchor", "anchor-cycles.vrt", ExcelTable::Record},
        {"horizontal", "horizontal-rows.vwy", ExcelTable::Record},
        {"uplift", "slow-test.vrt", ExcelTable::Summary, 13, TestType::Uplift},
    };
    QTemporaryDir dir;
    const QString folder = officetests::keptFolder(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Session> s = openFixtureAs(c.file, c.code, c.testType);
        ASSERT_TRUE(s);
        const ExcelSheet sheet = buildExcelSheet(*s, c.table, 1280);
        const QString book =
            QDir(folder).filePath(QString::fromUtf8(c.name) + QStringLiteral(".xlsx"));
        ASSERT_FALSE(writeExcelWorkbook(book, sheet));
        const ConversionResult pdf = convertDocument(office, book, QStringLiteral("pdf"), folder,
                                                     dir.filePath(QStringLiteral("profile")));
        ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
        const QString text = pdftext::pdfText(pdf.output);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(QStringLiteral("###"))) << text.toStdString();
        for (const QString& heading : sheet.rows.front()) {
            if (heading.isEmpty()) continue;
            const QRegularExpression whole(QRegularExpression::escape(heading) +
                                               QStringLiteral("(\\s|$)"),
                                           QRegularExpression::MultilineOption);
            EXPECT_TRUE(text.contains(whole))
                << "\"" << heading.toStdString() << "\" cut or run into the next:\n"
                << text.left(400).toStdString();
        }
    }
}
