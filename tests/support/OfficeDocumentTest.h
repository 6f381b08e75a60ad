// A test of documents as LibreOffice lays them out: LibreOffice found (the test skips where it is
// not installed), the program's Word export tools without the office conversion, and a folder
// for the documents and their PDFs (VRT_WORD_PDF_DIR keeps them for a look).
#pragma once

#include "core/export/WordExport.h"
#include "render/WordPictures.h"

#include "support/OfficeTests.h"
#include "support/PdfText.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vrt::officetests {

class OfficeDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        officeTestApp();
        office = findOfficeProgram();
        if (!office.converts()) GTEST_SKIP() << "LibreOffice is not installed";
        folder = keptFolder(dir);
        tools = programWordExportTools();
        tools.office = {};
    }
    // The PDF LibreOffice makes of the document; empty after a failure (reported).
    QString officePdf(const QString& document) const {
        const ConversionResult pdf = convertDocument(office, document, QStringLiteral("pdf"),
                                                     folder, dir.filePath(QStringLiteral("profile")));
        EXPECT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
        return pdf.failure.isEmpty() ? pdf.output : QString();
    }
    // The text of the document's pages as LibreOffice lays them out; empty after a failure.
    QStringList officePages(const QString& document) const {
        const QString pdf = officePdf(document);
        return pdf.isEmpty() ? QStringList{} : pdftext::pdfPages(pdf);
    }

    OfficeProgram office;
    QTemporaryDir dir;
    QString folder;
    WordExportTools tools;
};

} // namespace vrt::officetests
