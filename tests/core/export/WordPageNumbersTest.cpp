// The page number of the Word and RTF documents: the printed report's label, under the same
// settings, as a page-number field on a line of its own under the footer, on the sections whose
// pages the range numbers, counted from the same first number; once where the footer holds "%d".
#include "core/export/BatchExport.h"
#include "core/export/WordExport.h"
#include "core/model/Settings.h"
#include "core/report/ReportComposition.h"
#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/NumberedReport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

struct NumberedExport {
    std::map<QString, QByteArray> docx;
    QString rtf;
};

// The record table and the Q-s page of the slow test, the footer and the page numbers as given.
NumberedExport exportNumbered(const QString& footer, const QString& range, const QString& start) {
    NumberedExport out;
    std::unique_ptr<Session> s = tableAndQsReport(footer, range, start);
    if (!s) return out;
    s->options.SettingsTable.setText(Setting::PageFooterCentred, u"1");
    QTemporaryDir dir;
    const QString docx = dir.filePath(u"numbered.docx"_s);
    if (writeWordReport(*s, docx, ::testsupport::fakeWordTools(), nullptr, nullptr)) return out;
    out.docx = ::testsupport::readDocxEntries(docx);
    const QString rtf = dir.filePath(u"numbered.rtf"_s);
    if (writeWordReport(*s, rtf, ::testsupport::fakeWordTools(), nullptr, nullptr)) return out;
    QFile f(rtf);
    if (f.open(QIODevice::ReadOnly)) out.rtf = QString::fromLatin1(f.readAll());
    return out;
}

// The sections of the main part in order: the footer each names and the first number it
// restarts with ("Footer2@3", "Footer").
QStringList docxSections(const QString& xml) {
    QStringList out;
    static const QRegularExpression sect(u"<w:sectPr>.*?</w:sectPr>"_s);
    static const QRegularExpression footer(
        u"footerReference w:type=\"default\" r:id=\"rId(\\w+)\""_s);
    static const QRegularExpression start(u"<w:pgNumType w:start=\"(-?\\d+)\"/>"_s);
    for (auto it = sect.globalMatch(xml); it.hasNext();) {
        const QString s = it.next().captured();
        QString entry = footer.match(s).captured(1);
        if (const auto m = start.match(s); m.hasMatch()) entry += u"@"_s + m.captured(1);
        out << entry;
    }
    return out;
}

// The RTF sections likewise, by the page fields their footer holds ("Footer2" one) and their
// restart.
QStringList rtfSections(const QString& rtf) {
    QStringList out;
    const QStringList parts = rtf.split(u"\\sectd"_s).mid(1);
    static const QRegularExpression start(u"\\\\pgnstarts(-?\\d+)"_s);
    for (const QString& part : parts) {
        const qsizetype fields = part.count(u"fldinst PAGE"_s);
        QString entry = fields == 0 ? u"Footer"_s : fields == 1 ? u"Footer2"_s : u"Footer2x2"_s;
        if (const auto m = start.match(part); m.hasMatch()) entry += u"@"_s + m.captured(1);
        out << entry;
    }
    return out;
}

// Runs of equal neighbours as one: a page of its own margins is a section of its own.
QStringList collapsed(QStringList list) {
    for (qsizetype i = list.size() - 1; i > 0; --i)
        if (list[i] == list[i - 1]) list.removeAt(i);
    return list;
}

int pageFields(const QByteArray& part) {
    return int(QString::fromUtf8(part).count(u"> PAGE <"_s));
}

} // namespace

TEST(WordPageNumbers, NumberedSectionsCarryTheLabelFromTheSameFirstNumber) {
    struct Case {
        const char* range;
        const char* start;
        QStringList sections; // footer part of each section, "@n" a restart at n
    };
    // Curve pages only: the table pages carry no number and the Q-s page starts at 3, as the
    // printed label does; every page: one count from 3; none: no section is numbered.
    const Case cases[] = {
        {"2", "3", {u"Footer"_s, u"Footer2@3"_s}},
        {"0", "3", {u"Footer2@3"_s, u"Footer2"_s}},
        {"3", "1", {u"Footer2@1"_s, u"Footer"_s}},
        {"4", "1", {u"Footer"_s}},
    };
    for (const Case& c : cases) {
        const NumberedExport out = exportNumbered(u"检测单位"_s, QString::fromLatin1(c.range),
                                                  QString::fromLatin1(c.start));
        ASSERT_FALSE(out.docx.empty()) << c.range;
        const QString xml = QString::fromUtf8(out.docx.at(u"word/document.xml"_s));
        EXPECT_EQ(collapsed(docxSections(xml)), c.sections) << c.range;
        EXPECT_EQ(collapsed(rtfSections(out.rtf)), c.sections) << c.range;
    }

    // The numbered footer: the footer's text, then the label centred on a line of its own.
    const NumberedExport out = exportNumbered(u"检测单位"_s, u"2"_s, u"3"_s);
    ASSERT_TRUE(out.docx.count(u"word/footer2.xml"_s));
    const QString footer = QString::fromUtf8(out.docx.at(u"word/footer2.xml"_s));
    const qsizetype text = footer.indexOf(u"检测单位"_s);
    const qsizetype label = footer.indexOf(u"<w:jc w:val=\"center\"/></w:pPr>"_s, text);
    ASSERT_GE(text, 0);
    ASSERT_GT(label, text) << footer.toStdString();
    EXPECT_TRUE(
        footer.mid(label).contains(QRegularExpression(u"第 </w:t>.*> PAGE <.*> 页</w:t>"_s)))
        << footer.toStdString();
    EXPECT_EQ(pageFields(out.docx.at(u"word/footer1.xml"_s)), 0);
    EXPECT_EQ(pageFields(out.docx.at(u"word/footer2.xml"_s)), 1);
    // RTF: the label's paragraph after the footer's text, centred, a line of 12 points.
    EXPECT_TRUE(out.rtf.contains(QRegularExpression(
        u"\\{\\\\footer .*\\\\par\n\\\\pard\\\\plain\\\\qc\\\\sl-360\\\\slmult0 .*\\\\fs24\\{\\\\field\\{\\\\\\*\\\\fldinst PAGE\\}\\}"_s)))
        << out.rtf.left(2000).toStdString();
}

TEST(WordPageNumbers, FooterHoldingTheNumberPrintsItOnce) {
    // The footer's "%d" is the page's number on the numbered pages and nothing elsewhere, and no
    // label stands beside it, as in the printed report.
    const NumberedExport out = exportNumbered(u"第%d页"_s, u"2"_s, u"3"_s);
    ASSERT_FALSE(out.docx.empty());
    EXPECT_EQ(pageFields(out.docx.at(u"word/footer1.xml"_s)), 0);
    EXPECT_EQ(pageFields(out.docx.at(u"word/footer2.xml"_s)), 1);
    EXPECT_FALSE(QString::fromUtf8(out.docx.at(u"word/footer1.xml"_s)).contains(u"%d"_s));
    EXPECT_EQ(collapsed(rtfSections(out.rtf)), (QStringList{u"Footer"_s, u"Footer2@3"_s}));
    EXPECT_FALSE(out.rtf.contains(u"%d"_s));
}

namespace {

// The sections of the batch document of `copies` copies of the slow test under the settings of
// tableAndQsReport.
QStringList batchSections(const QString& range, const QString& start, int copies) {
    std::unique_ptr<Session> s = tableAndQsReport(u"检测单位"_s, range, start);
    if (!s) return {};
    s->options.SettingsTable.setText(Setting::BatchResultsSummary, u"0");
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < copies; ++i) {
        files << dir.filePath(u"T-%1.vrt"_s.arg(i + 1));
        QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), files.back());
    }
    const QString docx = dir.filePath(u"batch.docx"_s);
    if (writeBatchDocument(*s, files, docx, ::testsupport::fakeWordTools(), nullptr, nullptr))
        return {};
    return collapsed(docxSections(
        QString::fromUtf8(::testsupport::readDocxEntries(docx).at(u"word/document.xml"_s))));
}

} // namespace

TEST(WordPageNumbers, BatchNumbersEachTestsSectionsAsItsOwnDocumentDoes) {
    // One test: the sections of its own document. Two: the second's numbered sections go on
    // from the numbers the first printed (its Q-s page is page 3 + 1; after its table pages,
    // numbered from 1, the second's table page is page 1 + 1).
    struct Case {
        const char* range;
        const char* start;
        QStringList one, two;
    };
    const Case cases[] = {
        {"2",
         "3",
         {u"Footer"_s, u"Footer2@3"_s},
         {u"Footer"_s, u"Footer2@3"_s, u"Footer"_s, u"Footer2@4"_s}},
        {"0", "3", {u"Footer2@3"_s, u"Footer2"_s}, {u"Footer2@3"_s, u"Footer2"_s}},
        {"3",
         "1",
         {u"Footer2@1"_s, u"Footer"_s},
         {u"Footer2@1"_s, u"Footer"_s, u"Footer2@2"_s, u"Footer"_s}},
        {"4", "1", {u"Footer"_s}, {u"Footer"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        const NumberedExport single = exportNumbered(u"检测单位"_s, QString::fromLatin1(c.range),
                                                     QString::fromLatin1(c.start));
        ASSERT_FALSE(single.docx.empty());
        EXPECT_EQ(
            collapsed(docxSections(QString::fromUtf8(single.docx.at(u"word/document.xml"_s)))),
            c.one);
        EXPECT_EQ(batchSections(QString::fromLatin1(c.range), QString::fromLatin1(c.start), 1),
                  c.one);
        EXPECT_EQ(batchSections(QString::fromLatin1(c.range), QString::fromLatin1(c.start), 2),
                  c.two);
    }
}

TEST(WordPageNumbers, TheTotalOfEveryPageNumberedFromOneIsTheWordProcessorsCount) {
    // Every page numbered with the total counted: the word processor's count of the pages as it
    // lays them out from 1, the number it gives the last page from another first number, in the
    // single document (DOCX, RTF) and the batch. A range numbering some pages or a total of
    // 48 C: the printed report's total; the batch, whose pages are many tests', counts its own
    // pages whatever 48 C says (it printed "第 159 页 共 40 页").
    struct Case {
        const char* what;
        const char16_t *range, *start, *total;
        const char16_t* field;      // none: the printed total
        const char16_t* batchField; // none: the batch's pages as composed
    };
    const Case cases[] = {
        {"every page from 1", u"0", u"1", u"1", u"NUMPAGES", u"NUMPAGES"},
        {"total below 1", u"0", u"1", u"-3", u"NUMPAGES", u"NUMPAGES"},
        {"every page from 3", u"0", u"3", u"1", u"PAGEREF ReportLastPage",
         u"PAGEREF ReportLastPage"},
        {"curve pages", u"2", u"1", u"1", nullptr, nullptr},
        {"total given", u"0", u"1", u"40", nullptr, u"NUMPAGES"},
        {"total given from 3", u"0", u"3", u"40", nullptr, u"PAGEREF ReportLastPage"},
        {"total given, curve pages", u"2", u"1", u"40", nullptr, nullptr},
    };
    static const QRegularExpression fixedTotal(u"共 (\\d+) 页"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Session> s = tableAndQsReport(u"检测单位 %n"_s, QString::fromUtf16(c.range),
                                                      QString::fromUtf16(c.start));
        ASSERT_TRUE(s);
        s->options.SettingsTable.setText(Setting::PageNumberFormat, u"4"_s);
        s->options.SettingsTable.setText(Setting::TotalPages, QString::fromUtf16(c.total));
        s->options.SettingsTable.setText(Setting::BatchResultsSummary, u"0");
        ReportDocument printed;
        composeReport(printed, *s);
        const QString printedTotal = fixedTotal.match(printed.calls().join(u'\n')).captured();
        ASSERT_FALSE(printedTotal.isEmpty());

        QTemporaryDir dir;
        const WordExportTools tools = ::testsupport::fakeWordTools();
        const QString docx = dir.filePath(u"report.docx"_s), rtf = dir.filePath(u"report.rtf"_s),
                      batch = dir.filePath(u"batch.docx"_s);
        ASSERT_FALSE(writeWordReport(*s, docx, tools, nullptr, nullptr));
        ASSERT_FALSE(writeWordReport(*s, rtf, tools, nullptr, nullptr));
        ASSERT_FALSE(writeBatchDocument(*s, {QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt")},
                                        batch, tools, nullptr, nullptr));
        QFile rtfFile(rtf);
        ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
        const QString rtfText = QString::fromLatin1(rtfFile.readAll());
        for (const QString& document : {docx, batch}) {
            SCOPED_TRACE(document.toStdString());
            const char16_t* field = document == batch ? c.batchField : c.field;
            const QString footer = QString::fromUtf8(
                ::testsupport::readDocxEntries(document).at(u"word/footer2.xml"_s));
            EXPECT_TRUE(footer.contains(u"检测单位 %n"_s));
            const QString body = QString::fromUtf8(
                ::testsupport::readDocxEntries(document).at(u"word/document.xml"_s));
            // The mark the last page's number is read from stands at the body's end.
            EXPECT_EQ(
                body.contains(QRegularExpression(
                    u"<w:bookmarkStart w:id=\"1\" w:name=\"ReportLastPage\"/>"
                    "<w:bookmarkEnd w:id=\"1\"/><w:sectPr>.*</w:sectPr></w:body></w:document>$"_s)),
                field && QStringView(field).startsWith(u"PAGEREF"));
            if (field) {
                EXPECT_TRUE(footer.contains(QRegularExpression(
                    u"> 页 共 </w:t>.*> "_s + QString::fromUtf16(field) + u" <.*> 页</w:t>"_s)))
                    << footer.toStdString();
                EXPECT_FALSE(footer.contains(fixedTotal));
            } else if (document == batch) {
                // The numbered pages composed, never 48 C's.
                EXPECT_TRUE(footer.contains(fixedTotal)) << footer.toStdString();
                EXPECT_FALSE(footer.contains(u"共 40 页"_s)) << footer.toStdString();
                EXPECT_FALSE(footer.contains(u"NUMPAGES"_s) || footer.contains(u"PAGEREF"_s));
            } else {
                EXPECT_TRUE(footer.contains(printedTotal)) << footer.toStdString();
                EXPECT_FALSE(footer.contains(u"NUMPAGES"_s) || footer.contains(u"PAGEREF"_s));
            }
        }
        // The RTF's label: "共 " (\u20849?) and the count field, or the printed number.
        const QRegularExpression rtfCount(
            u"\\\\u20849\\? \\}\\{\\\\f\\d+\\\\fs24\\{\\\\field\\{\\\\\\*\\\\fldinst "_s +
            (c.field ? QRegularExpression::escape(QString::fromUtf16(c.field)) : u"[A-Z]+"_s) +
            u"\\}"_s);
        EXPECT_EQ(rtfText.contains(rtfCount), c.field != nullptr)
            << rtfText.left(3000).toStdString();
        EXPECT_EQ(rtfText.contains(QRegularExpression(
                      u"\\{\\\\\\*\\\\bkmkstart ReportLastPage\\}\\{\\\\\\*\\\\bkmkend "
                      "ReportLastPage\\}\\\\par\\n\\}\\n$"_s)),
                  c.field && QStringView(c.field).startsWith(u"PAGEREF"));
        if (!c.field) {
            EXPECT_TRUE(rtfText.contains(
                u"\\u20849? "_s + fixedTotal.match(printedTotal).captured(1) + u" \\u-26507?"_s));
        }
        // A "%n" of the engineer's footer stays as it stands.
        EXPECT_TRUE(rtfText.contains(u" %n"_s));
    }
}
