// The batch document's files as sections: each ends with a break to a new page, which no page
// break follows (a word processor would show an empty page after every file).
#include "core/export/BatchExport.h"
#include "render/WordPictures.h"

#include "support/DocxEntries.h"
#include "support/OfficeTests.h"
#include "support/OpenedFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

TEST(BatchSectionBreaks, NoPageBreakFollowsTheEndOfAFilesSection) {
    officetests::officeTestApp();
    QTemporaryDir dir;
    std::unique_ptr<Session> caller = openFixture("slow-test.vrt");
    ASSERT_TRUE(caller);
    SettingsRecords& settings = caller->options.SettingsTable;
    // Every table and the reduced curve page, the page that ends each file.
    for (int record : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 16})
        settings.setText(record, Field::B, u"1");
    WordExportTools tools = programWordExportTools();
    tools.office = {}; // the document itself, no conversion
    const QString docx = dir.filePath(QStringLiteral("batch.docx"));
    BatchExportOutcome outcome;
    const QStringList files{QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"),
                            QStringLiteral(VRT_FIXTURES "/files/plate-rebound.vrt")};
    const auto failure = writeBatchDocument(*caller, files, docx, tools, nullptr, &outcome);
    ASSERT_FALSE(failure) << failure->toStdString();
    const QByteArray body = ::testsupport::readDocxEntries(docx)[QStringLiteral("word/document.xml")];
    ASSERT_GE(body.count("<w:sectPr>"), 2);
    EXPECT_FALSE(body.contains("</w:sectPr></w:pPr></w:p><w:p><w:pPr><w:pageBreakBefore/>"));
}
