// The signature pictures in the Word and RTF documents as LibreOffice lays them out: with both
// pictures on, the documents take as many pages as without them, and each page's tester and
// checker labels stand on one line (a picture that was a paragraph of its own stood under its
// label, and the checker's often went alone onto a page of its own). Labelled long: each document
// is a LibreOffice conversion. Set VRT_WORD_PDF_DIR to keep the PDFs for a look.
#include "core/export/WordExport.h"
#include "core/model/Settings.h"
#include "core/report/TableBlocks.h"
#include "render/ReportPainter.h"

#include "support/OfficeDocumentTest.h"
#include "support/OpenedFixture.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

class WordSignatureLineOffice : public officetests::OfficeDocumentTest {
protected:
    void SetUp() override {
        OfficeDocumentTest::SetUp();
        if (IsSkipped()) return;
        installReportPictureSizer();
        // Signatures of the size laboratories scan them at, where the report reads them.
        pictureFolder = signatureFolder();
        QDir().mkpath(pictureFolder);
        for (const QString& name : {TesterPicture, CheckerPicture}) {
            QImage image(240, 90, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.drawLine(10, 80, 230, 10);
            painter.end();
            ASSERT_TRUE(image.save(QDir(pictureFolder).filePath(name), "JPG"));
        }
    }
    void TearDown() override {
        for (const QString& name : {TesterPicture, CheckerPicture})
            QFile::remove(QDir(pictureFolder).filePath(name));
    }
    QString pictureFolder;
};

// The pages where a checker's label stands, and whether each page's tester label is on its line.
struct LabelLines {
    int pages = 0;
    int labelled = 0;
    QStringList apart;
};

LabelLines labelLines(const QString& pdf) {
    LabelLines out;
    const std::vector<std::vector<pdftext::PdfWord>> pages = pdftext::pdfWords(pdf);
    out.pages = static_cast<int>(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<QRectF> testers, checkers;
        for (const pdftext::PdfWord& w : pages[p]) {
            if (w.text == u"试"_s) testers.push_back(w.box);
            if (w.text == u"校"_s) checkers.push_back(w.box);
        }
        for (const QRectF& checker : checkers) {
            ++out.labelled;
            const bool beside = std::any_of(testers.begin(), testers.end(), [&](const QRectF& t) {
                return std::abs(t.center().y() - checker.center().y()) < checker.height() / 2 &&
                       t.right() < checker.left();
            });
            if (!beside) out.apart << u"page %1"_s.arg(p + 1);
        }
    }
    return out;
}

} // namespace

// Plain tests with every section on, every table signed, at the shipped margins: a short one and
// one of many signed pages.
TEST_F(WordSignatureLineOffice, PicturesTakeNoPagesOfTheirOwnAndStayOnTheLabelsLine) {
    for (const char* fixture : {"slow-test.vrt", "../../../samples/slow-maintained-load.vrt"})
        for (const QString& kind : {u"docx"_s, u"rtf"_s}) {
            SCOPED_TRACE(fixture + (u" "_s + kind).toStdString());
            int pagesWithout = 0;
            for (const bool pictures : {false, true}) {
                std::unique_ptr<Session> s = openFixture(fixture);
                ASSERT_TRUE(s);
                SettingsRecords& settings = s->options.SettingsTable;
                for (int record = 0; record <= 16; ++record)
                    settings.setText(record, Field::B, u"1");
                settings.setText(Setting::SignatureLines, u"1111111");
                settings.setText(Setting::TesterSignature, pictures ? u"1" : u"0");
                settings.setText(Setting::CheckerSignature, pictures ? u"1" : u"0");
                const QString document =
                    QDir(folder).filePath(QFileInfo(QString::fromUtf8(fixture)).completeBaseName() +
                                          (pictures ? u"-pictures."_s : u"-labels."_s) + kind);
                WordReportOutcome outcome;
                ASSERT_FALSE(writeWordReport(*s, document, tools, nullptr, &outcome));
                const QString pdf = officePdf(document);
                ASSERT_FALSE(pdf.isEmpty());
                const LabelLines lines = labelLines(pdf);
                EXPECT_GT(lines.labelled, 0);
                EXPECT_TRUE(lines.apart.isEmpty()) << lines.apart.join(u", "_s).toStdString();
                if (!pictures) {
                    pagesWithout = lines.pages;
                    continue;
                }
                EXPECT_EQ(lines.pages, pagesWithout);
                EXPECT_EQ(lines.pages, outcome.pages);
            }
        }
}
