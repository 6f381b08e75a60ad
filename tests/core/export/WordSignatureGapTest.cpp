// The room the Word and RTF documents leave between a summary's maxima line and the signature
// labels under it: a line of the labels' size, as the printed page keeps above them, in the
// single report of every family and in the batch document.
#include "core/export/BatchExport.h"
#include "core/export/WordExport.h"
#include "core/model/Settings.h"
#include "core/platform/ReportDocument.h"
#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// A paragraph of the body outside the tables: its text, the room above it and its exact line.
struct BodyParagraph {
    QString text;
    int before = 0, line = 0;
};

std::vector<BodyParagraph> bodyParagraphs(const QByteArray& documentXml) {
    std::vector<BodyParagraph> paragraphs;
    QXmlStreamReader r(documentXml);
    int tables = 0;
    bool inParagraph = false;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        if (r.isStartElement()) {
            if (name == u"w:tbl") ++tables;
            if (tables > 0) continue;
            if (name == u"w:p") paragraphs.emplace_back(), inParagraph = true;
            if (inParagraph && name == u"w:spacing") {
                paragraphs.back().before = r.attributes().value(u"w:before"_s).toInt();
                paragraphs.back().line = r.attributes().value(u"w:line"_s).toInt();
            }
            if (inParagraph && name == u"w:t") paragraphs.back().text += r.readElementText();
            if (inParagraph && name == u"w:tab") paragraphs.back().text += u'\t';
        } else if (r.isEndElement()) {
            if (name == u"w:tbl") --tables;
            if (name == u"w:p" && tables == 0) inParagraph = false;
        }
    }
    return paragraphs;
}

// For each maxima line of the body, the room between it and the labels after it: the room
// above the labels' paragraph and the empty paragraphs' lines between; with the labels' line.
std::vector<std::pair<int, int>> docxGaps(const QString& path) {
    const std::vector<BodyParagraph> ps =
        bodyParagraphs(::testsupport::readDocxEntries(path)["word/document.xml"]);
    std::vector<std::pair<int, int>> gaps;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        if (!ps[i].text.contains(u"最大加载量")) continue;
        int room = 0;
        std::size_t k = i + 1;
        for (; k < ps.size() && ps[k].text.trimmed().isEmpty(); ++k) room += ps[k].line;
        if (k < ps.size() && ps[k].text.contains(u"试   验"))
            gaps.emplace_back(room + ps[k].before, ps[k].line);
    }
    return gaps;
}

// The RTF form of a text: every character outside ASCII as \uN? in signed 16 bits.
QString rtfEscaped(const QString& text) {
    QString out;
    for (const QChar c : text)
        out += c.unicode() < 128 ? QString(c) : u"\\u%1?"_s.arg(static_cast<int16_t>(c.unicode()));
    return out;
}

// The same read from an RTF body: its paragraphs, each from a \pard to its \par.
std::vector<std::pair<int, int>> rtfGaps(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(f.readAll());
    const QStringList paragraphs = text.split(u"\\pard"_s);
    // The label's blanks after the first stand in groups of their own ("试 { }{ }验").
    const QString maxima = rtfEscaped(u"最大加载量"_s), label = rtfEscaped(u"试 "_s);
    const QRegularExpression before(u"\\\\sb(\\d+)"_s), line(u"\\\\sl-(\\d+)"_s);
    std::vector<std::pair<int, int>> gaps;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (!paragraphs[i].contains(maxima) || paragraphs[i].contains(u"\\cell"_s)) continue;
        int room = 0;
        qsizetype k = i + 1;
        // An empty paragraph holds no run of text.
        for (; k < paragraphs.size() && !paragraphs[k].contains(u"{\\f"_s); ++k)
            room += line.match(paragraphs[k]).captured(1).toInt();
        if (k < paragraphs.size() && paragraphs[k].contains(label))
            gaps.emplace_back(room + before.match(paragraphs[k]).captured(1).toInt(),
                              line.match(paragraphs[k]).captured(1).toInt());
    }
    return gaps;
}

// Only the summary table on, its labels on.
std::unique_ptr<Session> signedSummary(const char* file) {
    std::unique_ptr<Session> s = openFixture(file);
    if (!s) return s;
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 2, 3, 4, 5, 6, 7, 8, 9, 16, 58, 75})
        settings.setText(record, Field::B, u"0");
    settings.setText(1, Field::B, u"1");
    settings.setText(Setting::SignatureLines, u"1111111");
    return s;
}

} // namespace

TEST(WordSignatureGap, TheLabelsUnderTheMaximaLineKeepALineOfRoom) {
    for (const char* file : {"slow-test.vrt", "plate-rebound.vrt", "anchor-cycles.vrt",
                             "selfbalanced-311.zph", "old-format.vmk"}) {
        SCOPED_TRACE(file);
        std::unique_ptr<Session> s = signedSummary(file);
        ASSERT_TRUE(s);
        QTemporaryDir dir;
        for (const char* ending : {"docx", "rtf"}) {
            SCOPED_TRACE(ending);
            const QString path = dir.filePath(u"summary."_s + QLatin1String(ending));
            ASSERT_FALSE(
                writeWordReport(*s, path, ::testsupport::fakeWordTools(), nullptr, nullptr));
            const auto gaps = QLatin1String(ending) == u"docx" ? docxGaps(path) : rtfGaps(path);
            ASSERT_EQ(gaps.size(), 1u);
            // The labels' own line, as the printed page leaves it above them.
            EXPECT_GT(gaps[0].second, 0);
            EXPECT_EQ(gaps[0].first, gaps[0].second);
        }
    }
}

TEST(WordSignatureGap, TheBatchDocumentKeepsTheSameRoom) {
    QTemporaryDir dir;
    const QStringList files{dir.filePath(u"A-01.vrt"_s), dir.filePath(u"B-02.vmk"_s)};
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), files[0]));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/old-format.vmk"), files[1]));
    std::unique_ptr<Session> caller = signedSummary("slow-test.vrt");
    ASSERT_TRUE(caller);
    for (int record : {73, 78}) caller->options.SettingsTable.setText(record, Field::A, u"0");
    const QString path = dir.filePath(u"batch.docx"_s);
    ASSERT_FALSE(
        writeBatchDocument(*caller, files, path, ::testsupport::fakeWordTools(), nullptr, nullptr));
    const auto gaps = docxGaps(path);
    ASSERT_EQ(gaps.size(), 2u);
    for (const auto& [room, line] : gaps) {
        EXPECT_GT(line, 0);
        EXPECT_EQ(room, line);
    }
}
