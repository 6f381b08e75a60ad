// The signature line of the Word and RTF documents with the signature pictures on: the tester's
// label and picture and the checker's label and picture in one paragraph, as the printed page has
// them on one line, the pictures at the size the composition gave them, in the single report and
// in the batch document, for every family that prints them.
#include "core/export/BatchExport.h"
#include "core/export/WordExport.h"
#include "core/model/Settings.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ReportComposition.h"
#include "core/report/TableBlocks.h"
#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// 240 x 90 pixels at the screen's 15 twips a pixel.
const QSizeF SignatureSize(3600, 1350);

// The two signature pictures in the folder the report reads them from, for the test's time;
// the core reads no image, so a sizer gives them their size.
class SignaturePictures {
public:
    SignaturePictures() {
        folder_ = signatureFolder();
        QDir().mkpath(folder_);
        // A JPEG's start and end markers: the documents carry the bytes as they are.
        for (const QString& name : {TesterPicture, CheckerPicture}) {
            QFile f(QDir(folder_).filePath(name));
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray("\xFF\xD8\xFF\xE0 jfif \xFF\xD9", 12));
        }
        ReportDocument::setPictureSizer([](const QString& path) -> std::optional<QSizeF> {
            if (!QFile::exists(path)) return std::nullopt;
            return SignatureSize;
        });
    }
    ~SignaturePictures() {
        ReportDocument::setPictureSizer({});
        for (const QString& name : {TesterPicture, CheckerPicture})
            QFile::remove(QDir(folder_).filePath(name));
    }

private:
    QString folder_;
};

void picturesOn(SettingsRecords& settings) {
    settings.setText(Setting::TesterSignature, u"1");
    settings.setText(Setting::CheckerSignature, u"1");
}

// The paragraphs of a DOCX body holding a signature picture (a ".jpg" medium: the charts the
// fake tools give are PNG).
QStringList pictureParagraphs(const QString& body) {
    QStringList found;
    static const QRegularExpression paragraph(uR"re(<w:p>.*?</w:p>)re"_s);
    for (auto m = paragraph.globalMatch(body); m.hasNext();) {
        const QString p = m.next().captured(0);
        if (p.contains(QRegularExpression(uR"re(name="image\d+\.jpg")re"_s))) found << p;
    }
    return found;
}

// The paragraphs of an RTF body holding a signature picture.
QStringList rtfPictureParagraphs(const QString& rtf) {
    QStringList found;
    for (const QString& p : rtf.split(u"\\par\n"_s))
        if (p.contains(u"\\jpegblip"_s)) found << p.mid(p.lastIndexOf(u"\\pard"_s));
    return found;
}

const QString TesterRtf = u"\\u-29739? { }{ }\\u-25972?"_s;
const QString CheckerRtf = u"\\u26657? { }{ }\\u26680?"_s;

// Every signature picture of the DOCX body stands in a line with both labels, two pictures a line.
void expectPicturesBesideTheirLabels(const QString& body) {
    const QStringList lines = pictureParagraphs(body);
    ASSERT_FALSE(lines.isEmpty()) << "no signature picture";
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(u"试   验:"_s) && line.contains(u"校   核:"_s))
            << line.left(600).toStdString();
        EXPECT_EQ(line.count(u"<w:drawing>"_s), 2);
        // A line as high as its pictures: an exact line height cut them off.
        EXPECT_FALSE(line.contains(u"w:lineRule=\"exact\""_s));
    }
}

void expectRtfPicturesBesideTheirLabels(const QString& rtf) {
    const QStringList lines = rtfPictureParagraphs(rtf);
    ASSERT_FALSE(lines.isEmpty()) << "no signature picture";
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(TesterRtf) && line.contains(CheckerRtf))
            << line.left(400).toStdString();
        EXPECT_EQ(line.count(u"\\jpegblip"_s), 2);
        EXPECT_FALSE(line.contains(u"\\sl-"_s));
    }
}

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

// The summary table's signature line of the plain test: its labels and pictures one paragraph,
// each picture at its composed size and each part at its composed place from the left margin.
TEST(WordSignatureLine, LabelsAndPicturesShareTheLabelsLineAtTheirComposedPlaces) {
    SignaturePictures pictures;
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    picturesOn(s->options.SettingsTable);
    ReportDocument composed;
    composeReport(composed, *s);
    std::vector<QRectF> boxes;
    QRectF checkerLabel;
    for (const ReportItem& item : composed.pages().front().items) {
        if (item.kind == ReportItem::Kind::Image) boxes.push_back(item.box);
        if (item.kind == ReportItem::Kind::Text && item.text == u"校   核:"_s)
            checkerLabel = item.box;
    }
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_FALSE(checkerLabel.isEmpty());

    QTemporaryDir dir;
    const QString docx = dir.filePath(u"pile.docx"_s);
    ASSERT_FALSE(writeWordReport(*s, docx, ::testsupport::fakeWordTools(), nullptr, nullptr));
    const QString body =
        QString::fromUtf8(::testsupport::readDocxEntries(docx)["word/document.xml"]);
    expectPicturesBesideTheirLabels(body);
    const QString line = pictureParagraphs(body).front();
    // The pictures as the composition shrank them (the checker's to the right margin).
    static const QRegularExpression extent(uR"re(<wp:extent cx="(\d+)" cy="(\d+)"/>)re"_s);
    int i = 0;
    for (auto m = extent.globalMatch(line); m.hasNext() && i < 2; ++i) {
        const auto e = m.next();
        EXPECT_NEAR(e.captured(1).toDouble() / 635, boxes[std::size_t(i)].width(), 1);
        EXPECT_NEAR(e.captured(2).toDouble() / 635, boxes[std::size_t(i)].height(), 1);
    }
    EXPECT_LT(boxes[1].width(), SignatureSize.width());
    // The checker's label centred at the middle of its box, as printed.
    const int middle = qRound(checkerLabel.center().x() - composed.marginLeft());
    EXPECT_TRUE(line.contains(u"<w:tab w:val=\"center\" w:pos=\"%1\"/>"_s.arg(middle)))
        << line.left(400).toStdString();
    // The labels and pictures in the order of the printed line.
    const qsizetype tester = line.indexOf(u"试   验:"_s), checker = line.indexOf(u"校   核:"_s);
    const qsizetype first = line.indexOf(u"<w:drawing>"_s);
    const qsizetype second = line.indexOf(u"<w:drawing>"_s, first + 1);
    EXPECT_TRUE(tester < first && first < checker && checker < second);

    const QString rtf = dir.filePath(u"pile.rtf"_s);
    ASSERT_FALSE(writeWordReport(*s, rtf, ::testsupport::fakeWordTools(), nullptr, nullptr));
    const QString text = readAll(rtf);
    expectRtfPicturesBesideTheirLabels(text);
    const QString rtfLine = rtfPictureParagraphs(text).front();
    EXPECT_TRUE(rtfLine.contains(u"\\tqc\\tx%1"_s.arg(middle))) << rtfLine.left(300).toStdString();
    EXPECT_TRUE(rtfLine.contains(u"\\picwgoal%1\\pichgoal%2"_s.arg(qRound(boxes[1].width()))
                                     .arg(qRound(boxes[1].height()))));
}

// Every family whose pages print the signature pictures, every table signed and every section
// on, in the DOCX and the RTF of the single report and in the batch document.
TEST(WordSignatureLine, EveryFamilysSignedPagesKeepThePicturesOnTheLabelsLine) {
    SignaturePictures pictures;
    const char* files[] = {"plate-rebound.vrt", "anchor-cycles.vrt", "slow-test.vrt",
                           "horizontal-rows.vwy"};
    QTemporaryDir dir;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        std::unique_ptr<Session> s = openFixture(file);
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        for (int record = 0; record <= 16; ++record) settings.setText(record, Field::B, u"1");
        settings.setText(Setting::SignatureLines, u"1111111");
        picturesOn(settings);
        const QString docx = dir.filePath(u"all.docx"_s);
        ASSERT_FALSE(writeWordReport(*s, docx, ::testsupport::fakeWordTools(), nullptr, nullptr));
        expectPicturesBesideTheirLabels(
            QString::fromUtf8(::testsupport::readDocxEntries(docx)["word/document.xml"]));
        const QString rtf = dir.filePath(u"all.rtf"_s);
        ASSERT_FALSE(writeWordReport(*s, rtf, ::testsupport::fakeWordTools(), nullptr, nullptr));
        expectRtfPicturesBesideTheirLabels(readAll(rtf));
    }

    std::unique_ptr<Session> caller = openFixture("slow-test.vrt");
    ASSERT_TRUE(caller);
    picturesOn(caller->options.SettingsTable);
    QStringList paths;
    for (const char* file : {"slow-test.vrt", "plate-rebound.vrt", "anchor-cycles.vrt"}) {
        paths << dir.filePath(QString::fromLatin1(file));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(file),
                                paths.back()));
    }
    const QString batch = dir.filePath(u"batch.docx"_s);
    ASSERT_FALSE(writeBatchDocument(*caller, paths, batch, ::testsupport::fakeWordTools(), nullptr,
                                    nullptr));
    expectPicturesBesideTheirLabels(
        QString::fromUtf8(::testsupport::readDocxEntries(batch)["word/document.xml"]));
}
