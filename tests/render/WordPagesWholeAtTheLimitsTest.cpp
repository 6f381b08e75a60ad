// The Word and RTF documents at the side margins' limit as LibreOffice lays them out, read back
// with pdftotext: every number and time of the tables whole on its line, no heading cut, every
// page of the composition one page of the document (no row spilled onto a page of its own), and
// the batch's file names whole. Labelled long: each document is a LibreOffice conversion. Set
// VRT_WORD_PDF_DIR to keep the PDFs for a look.
#include "core/export/BatchExport.h"
#include "core/export/WordExport.h"
#include "core/model/Header.h"
#include "core/platform/CellText.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "render/WordPictures.h"

#include "support/LeveledTest.h"
#include "support/LimitTexts.h"
#include "support/OfficeDocumentTest.h"
#include "support/OfficeTests.h"
#include "support/OpenedFixture.h"
#include "support/PageChecks.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

class WordPagesWholeAtTheLimits : public officetests::OfficeDocumentTest {};

// Both side margins at their shared limit (43 B = 44 B = 90), every table, the curves on pages
// of their own, the running texts of their full length.
void sidesAtTheLimit(SettingsRecords& settings) {
    limittexts::setCurvePagesAtTheLimits(settings, 43, limittexts::FullText);
    settings.setText(43, Field::B, QString::number(MaxLeftRightIncrease / 2));
    settings.setText(44, Field::B, QString::number(MaxLeftRightIncrease / 2));
}

// Every cell text of the report's tables as its composition gives them.
QSet<QString> cellTexts(const SessionParts& s) {
    ReportDocument doc;
    composeReport(doc, s);
    QSet<QString> cells;
    for (const QString& cell : pagechecks::cellTextsOf(doc).split(u'\x01'))
        if (!cell.trimmed().isEmpty()) cells.insert(cell.trimmed());
    return cells;
}

using Word = pdftext::PdfWord;
using pdftext::pdfWords;

// The values LibreOffice broke over two lines of their cell: a word ending inside a number or a
// time ("160", "09:3") with the word right under it going on with it ("0", "5"), together a cell
// text of the composition, and not both cells of their own (the numbers of two rows, "2" over
// "3").
QStringList brokenValues(const std::vector<std::vector<Word>>& pages, const QSet<QString>& cells) {
    QStringList broken;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const Word& upper : pages[p]) {
            if (pagechecks::endingValue(upper.text).isEmpty()) continue;
            for (const Word& lower : pages[p]) {
                const double gap = lower.box.top() - upper.box.bottom();
                const bool under =
                    gap > -0.5 * upper.box.height() && gap < 0.6 * upper.box.height() &&
                    lower.box.left() < upper.box.right() && lower.box.right() > upper.box.left();
                if (under && !lower.text.isEmpty() && pagechecks::valueCharacter(lower.text[0]) &&
                    cells.contains(upper.text + lower.text) &&
                    !(cells.contains(upper.text) && cells.contains(lower.text)))
                    broken << u"page %1: %2 / %3"_s.arg(p + 1).arg(upper.text, lower.text);
            }
        }
    return broken;
}

// The horizontal rules of a page of a PDF as mutool traces them: y and length, points.
std::vector<std::pair<double, double>> horizontalRules(const QString& pdf, int page) {
    const QString trace =
        officetests::toolOutput(u"mutool"_s, {u"trace"_s, u"-p"_s, QString::number(page), pdf});
    std::vector<std::pair<double, double>> rules;
    const QRegularExpression path(
        uR"re(<stroke_path[^>]*transform="([^"]+)">(.*?)</stroke_path>)re"_s,
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression point(uR"re(x="([-\d.]+)" y="([-\d.]+)")re"_s);
    for (auto m = path.globalMatch(trace); m.hasNext();) {
        const auto p = m.next();
        const QStringList t = p.captured(1).split(u' ', Qt::SkipEmptyParts);
        if (t.size() != 6) continue;
        std::vector<QPointF> points;
        for (auto q = point.globalMatch(p.captured(2)); q.hasNext();) {
            const auto xy = q.next();
            const double x = xy.captured(1).toDouble(), y = xy.captured(2).toDouble();
            points.emplace_back(t[0].toDouble() * x + t[2].toDouble() * y + t[4].toDouble(),
                                t[1].toDouble() * x + t[3].toDouble() * y + t[5].toDouble());
        }
        for (std::size_t i = 1; i < points.size(); ++i)
            if (std::abs(points[i].y() - points[i - 1].y()) < 0.1)
                rules.emplace_back(points[i].y(), std::abs(points[i].x() - points[i - 1].x()));
    }
    return rules;
}

// The lines of the running texts on each page of a PDF, top down: where each stands (points)
// and its text, each a word of at least eight characters out of `text`.
std::vector<std::vector<std::pair<double, QString>>> runningLines(const QString& pdf,
                                                                  const QString& text) {
    std::vector<std::vector<std::pair<double, QString>>> pages;
    for (const std::vector<Word>& page : pdfWords(pdf)) {
        pages.emplace_back();
        for (const Word& w : page)
            if (w.text.size() >= 8 && text.contains(w.text))
                pages.back().emplace_back(w.box.top(), w.text);
    }
    return pages;
}

// Each label of the composed pages' lines with the word after it ("检测日期:" and "2026-11-20",
// "回弹率:" and "40.0%", "工程名称:" and the project's name): words the composition kept on one
// line. A value of three characters or fewer is left out: "32" of a table's rows read "3" over
// "2" across two cells.
QSet<QString> labelledWords(const ReportDocument& doc) {
    static const QRegularExpression labelled(
        uR"re(([\x{4E00}-\x{9FFF}]{2,}[:：])\s*([^\s:：]*))re"_s);
    QSet<QString> words;
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items) {
            if (item.kind != ReportItem::Kind::Text) continue;
            for (auto m = labelled.globalMatch(item.text); m.hasNext();) {
                const auto found = m.next();
                words.insert(found.captured(1));
                if (found.captured(2).size() > 3) words.insert(found.captured(2));
            }
        }
    return words;
}

// The words of `words` a page of `pages` has split over two lines: whole with the page's line
// ends taken out, not whole in any of its lines.
QStringList splitWords(const QStringList& pages, const QSet<QString>& words) {
    QStringList split;
    static const QRegularExpression blanks(uR"re([ \t\x{3000}]+)re"_s), spaces(uR"re(\s+)re"_s);
    for (int p = 0; p < pages.size(); ++p) {
        const QString lines = QString(pages[p]).remove(blanks);
        const QString joined = QString(pages[p]).remove(spaces);
        for (const QString& w : words)
            if (joined.count(w) > lines.count(w)) split << u"page %1: %2"_s.arg(p + 1).arg(w);
    }
    return split;
}

} // namespace

// The heading's lines and the level table's closing line as LibreOffice lays out the DOCX and the
// RTF, at side margins of 75 and 75 and at a left one of 90 with the summary-and-curves page: no
// label or value split inside ("检测 / 日期:", "…桩基础工 / 程", "回弹 / 率: 40.0%"). LibreOffice
// broke the texts again by its own measure; it now takes the lines as composed.
TEST_F(WordPagesWholeAtTheLimits, LabelsAndValuesStayWholeOnTheirLines) {
    struct Margins {
        const char* name;
        int left, right;
        bool summaryCurves;
    };
    const Margins margins[] = {{"sides", 75, 75, false}, {"left", 90, 0, true}};
    for (const char* fixture : {"slow-test.vrt", "long-test.vrt"})
        for (const Margins& m : margins)
            for (const QString& kind : {u"docx"_s, u"rtf"_s}) {
                const QString name = QFileInfo(QString::fromUtf8(fixture)).completeBaseName() +
                                     u'-' + QString::fromUtf8(m.name) + u'.' + kind;
                SCOPED_TRACE(name.toStdString());
                std::unique_ptr<Session> s = openFixture(fixture);
                ASSERT_TRUE(s);
                ASSERT_TRUE(
                    storeProjectName(*s, u"某某市第一人民医院新院区门诊综合楼桩基础工程"_s));
                SettingsRecords& settings = s->options.SettingsTable;
                limittexts::setCurvePagesAtTheLimits(settings, 43, limittexts::FullText);
                settings.setText(43, Field::B, QString::number(m.left));
                settings.setText(44, Field::B, QString::number(m.right));
                settings.setText(Setting::PrintReducedCurves, m.summaryCurves ? u"1" : u"0");
                settings.setText(Setting::SummaryWithReducedCurves, m.summaryCurves ? u"1" : u"0");
                ReportDocument composed;
                composeReport(composed, *s);
                const QSet<QString> words = labelledWords(composed);
                ASSERT_TRUE(words.contains(u"检测日期:"_s));
                const QString document = QDir(folder).filePath(name);
                ASSERT_FALSE(writeWordReport(*s, document, tools, nullptr, nullptr));
                const QStringList pages = officePages(document);
                ASSERT_FALSE(pages.isEmpty());
                const QStringList split = splitWords(pages, words);
                EXPECT_TRUE(split.isEmpty())
                    << split.size() << " split: " << split.mid(0, 12).join(u", "_s).toStdString();
            }
}

TEST_F(WordPagesWholeAtTheLimits, TablesKeepTheirValuesAndPagesInLibreOfficesLayout) {
    // A self-balanced test of its own layout (15 columns), a horizontal test's data table, the
    // summary and level tables of a plain test.
    const char* fixtures[] = {"selfbalanced-code61.zph", "horizontal-rows.vwy",
                              "../../../samples/slow-maintained-load.vrt"};
    for (const char* fixture : fixtures)
        for (const QString& kind : {u"docx"_s, u"rtf"_s}) {
            const QString name = QFileInfo(QString::fromUtf8(fixture)).completeBaseName();
            SCOPED_TRACE((name + u'.' + kind).toStdString());
            std::unique_ptr<Session> s = openFixture(fixture);
            ASSERT_TRUE(s);
            sidesAtTheLimit(s->options.SettingsTable);
            const QString document = QDir(folder).filePath(name + u"-sides."_s + kind);
            WordReportOutcome outcome;
            ASSERT_FALSE(writeWordReport(*s, document, tools, nullptr, &outcome));
            const QString pdf = officePdf(document);
            ASSERT_FALSE(pdf.isEmpty());
            const QStringList pages = pdftext::pdfPages(pdf);
            // No row spilled onto a page of its own, leaving its labels and title apart.
            EXPECT_EQ(pages.size(), outcome.pages);
            const QStringList broken = brokenValues(pdfWords(pdf), cellTexts(*s));
            EXPECT_TRUE(broken.isEmpty())
                << broken.size() << " broken, " << broken.mid(0, 10).join(u", "_s).toStdString();
            for (int i = 0; i < pages.size(); ++i)
                EXPECT_FALSE(pages[i].contains(QChar(0x2026))) << "cut on page " << i + 1;
        }
}

// Every page of the DOCX and the RTF holds what the composed page holds, at one side margin of
// 90 and with the bottom margin at its limit too, a footer of full length with the page's label
// under it: the RTF's heading line aligned by blanks went onto two lines, the anchor-pile table's
// fitted "位移10" and the single-cycle table's "上表1" each took two lines, and the page's last
// row then stood on a page of its own. Not centred, the full header and footer are lines of
// their own the printed page breaks: the RTF's, of heights of LibreOffice's choosing, left the
// body shorter than the DOCX's, and each curve page's heading and chart took two pages.
TEST_F(WordPagesWholeAtTheLimits, EveryPageHoldsItsComposedRowsAtEachMarginLimit) {
    struct Case {
        const char* fixture;
        bool bottomAtTheLimit;
        bool centred = true; // the header and footer texts (12 B, 13 B)
    };
    const Case cases[] = {
        {"slow-test.vrt", false},                    // record and summary tables
        {"long-test.vrt", false},                    // the anchor-pile table
        {"horizontal-single-cycle-pairs.vwy", true}, // the single-cycle table
        {"slow-test.vrt", false, false},             // the curve pages under long running texts
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::pair<double, QString>>> docxLines;
        for (const QString& kind : {u"docx"_s, u"rtf"_s}) {
            const QString name = QFileInfo(QString::fromUtf8(c.fixture)).completeBaseName();
            SCOPED_TRACE(
                (name + (c.centred ? u""_s : u" not centred"_s) + u'.' + kind).toStdString());
            std::unique_ptr<Session> s = openFixture(c.fixture);
            ASSERT_TRUE(s);
            // A project name that leaves the heading's second line its pile number and date
            // apart by blanks.
            ASSERT_TRUE(storeProjectName(*s, u"某某市第一人民医院新院区门诊综合楼桩基础工程"_s));
            SettingsRecords& settings = s->options.SettingsTable;
            limittexts::setCurvePagesAtTheLimits(settings, 43, limittexts::FullText);
            settings.setText(43, Field::B, QString::number(MaxLeftRightIncrease / 2));
            if (c.bottomAtTheLimit)
                settings.setText(42, Field::B, QString::number(MaxTopBottomIncrease));
            settings.setText(Setting::PageNumberFormat, u"4"); // "第 N 页 共 M 页"
            settings.setText(Setting::PageHeaderCentred, c.centred ? u"1" : u"0");
            settings.setText(Setting::PageFooterCentred, c.centred ? u"1" : u"0");
            const QString document = QDir(folder).filePath(
                name + (c.centred ? u"-left."_s : u"-left-uncentred."_s) + kind);
            WordReportOutcome outcome;
            ASSERT_FALSE(writeWordReport(*s, document, tools, nullptr, &outcome));
            const QString pdf = officePdf(document);
            ASSERT_FALSE(pdf.isEmpty());
            EXPECT_EQ(pdftext::pdfPages(pdf).size(), outcome.pages);
            // The RTF's header and footer lines are the DOCX's, where the DOCX has them: the
            // body between them is as high in both.
            const auto lines = runningLines(pdf, limittexts::FullText);
            if (kind == u"docx"_s) {
                ASSERT_FALSE(lines.empty() || lines.front().empty()) << "no running text read";
                docxLines = lines;
                continue;
            }
            ASSERT_EQ(lines.size(), docxLines.size());
            for (std::size_t p = 0; p < lines.size(); ++p) {
                SCOPED_TRACE(testing::Message() << "page " << p + 1);
                ASSERT_EQ(lines[p].size(), docxLines[p].size());
                for (std::size_t i = 0; i < lines[p].size(); ++i) {
                    EXPECT_EQ(lines[p][i].second, docxLines[p][i].second);
                    EXPECT_NEAR(lines[p][i].first, docxLines[p][i].first, 1.0);
                }
            }
        }
    }
}

// The summary-and-curves page (78 A) at a side margin of 90: the frame closes below the level
// table and its closing line "最大加载量: …" as LibreOffice lays them out, above the signature
// labels (its foot stood at fixed points of the page and ran through that line).
TEST_F(WordPagesWholeAtTheLimits, SummaryCurvesFrameClosesBelowTheLevelTable) {
    for (const QString& kind : {u"docx"_s, u"rtf"_s}) {
        SCOPED_TRACE(kind.toStdString());
        std::unique_ptr<Session> s = openFixture("slow-test.vrt");
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        limittexts::setCurvePagesAtTheLimits(settings, 43, limittexts::FullText);
        settings.setText(43, Field::B, QString::number(MaxLeftRightIncrease / 2));
        settings.setText(Setting::PrintReducedCurves, u"1");
        settings.setText(Setting::SummaryWithReducedCurves, u"1");
        const QString document = QDir(folder).filePath(u"summary-curves."_s + kind);
        ASSERT_FALSE(writeWordReport(*s, document, tools, nullptr, nullptr));
        const QString pdf = officePdf(document);
        ASSERT_FALSE(pdf.isEmpty());
        const std::vector<std::vector<Word>> pages = pdfWords(pdf);
        int page = -1;
        QRectF closing, labels;
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const Word& w : pages[p]) {
                if (w.text.startsWith(u"最大加载量"_s)) {
                    page = static_cast<int>(p);
                    closing = w.box;
                }
                if (page == static_cast<int>(p) && w.text == u"试"_s && w.box.top() > closing.top())
                    labels = w.box;
            }
        ASSERT_GE(page, 0) << "no closing line";
        // The frame's foot: the longest rule from a little above the closing line down.
        double foot = -1, longest = 0;
        for (const auto& [y, length] : horizontalRules(pdf, page + 1))
            if (y > closing.top() - 30 && length > longest) {
                longest = length;
                foot = y;
            }
        EXPECT_GE(foot, closing.bottom() - 1) << "the frame's foot runs through the closing line";
        if (!labels.isEmpty()) {
            EXPECT_LE(foot, labels.top() + 1) << "through the labels";
        }
    }
}

TEST_F(WordPagesWholeAtTheLimits, BatchFileNamesBreakOnlyAfterTheirSeparators) {
    // Names of several hyphens, as laboratories number their piles. At the base margins each is
    // whole; at the side margins' limit thirteen columns cannot hold them beside their values,
    // and a name goes on a line after its "-", never inside a word ("plate-reb / ound.vrt").
    const QStringList names = {u"slow-test.vrt"_s, u"plate-rebound.vrt"_s,
                               u"S-12-plate-rebound.vrt"_s, u"north-block-anchor-cycles.vrt"_s};
    const QStringList sources = {u"slow-test.vrt"_s, u"plate-rebound.vrt"_s, u"plate-rebound.vrt"_s,
                                 u"anchor-cycles.vrt"_s};
    QStringList paths;
    for (int i = 0; i < names.size(); ++i) {
        paths << dir.filePath(names[i]);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/") + sources[i], paths.back()));
    }
    for (const bool limit : {false, true}) {
        SCOPED_TRACE(limit ? "sides at their limit" : "base margins");
        std::unique_ptr<Session> caller = openFixture("slow-test.vrt");
        ASSERT_TRUE(caller);
        SettingsRecords& settings = caller->options.SettingsTable;
        if (limit) sidesAtTheLimit(settings);
        settings.setText(Setting::BatchResultsSummary, u"1");
        const QString docx =
            QDir(folder).filePath(limit ? u"batch-names-sides.docx"_s : u"batch-names.docx"_s);
        ASSERT_FALSE(writeBatchDocument(*caller, paths, docx, tools, nullptr, nullptr));
        const std::vector<std::vector<Word>> pages = pdfWords(officePdf(docx));
        ASSERT_FALSE(pages.empty());
        QStringList words;
        // Read back as the page shows it: a non-breaking hyphen is a hyphen to the reader.
        for (const Word& w : pages.back()) words << QString(w.text).replace(QChar(0x2011), u'-');
        // The plate files' standard code in the remarks is one value, and no heading is cut
        // ("GB50007-2 / 011", "单桩竖向抗压承载…" at the limit).
        EXPECT_TRUE(words.contains(u"GB50007-2011"_s)) << words.join(u' ').toStdString();
        for (const QString& w : words) EXPECT_FALSE(w.contains(QChar(0x2026))) << w.toStdString();
        for (const QString& name : names) {
            if (!limit) {
                EXPECT_TRUE(words.contains(name)) << name.toStdString();
                continue;
            }
            // The piece of the name on each line, in reading order: a run of its parts ending
            // after a separator, together the name.
            QStringList ends;
            QString end;
            for (const FileNamePiece& piece : fileNamePieces(name)) ends << (end += piece.text);
            QString found;
            for (const QString& w : words)
                if (ends.contains(found + w)) found += w;
            EXPECT_EQ(found, name) << "its lines: broken inside a word";
        }
    }
}

TEST_F(WordPagesWholeAtTheLimits, EveryPageStatesTheCountOfPagesLibreOfficeLaysOut) {
    // The left margin at its limit and a wide bottom margin, where LibreOffice lays the long
    // test out on more pages than the composition: "共 N 页" is its own count of them on every
    // page, DOCX and RTF; counted from another first number, the number of its last page (a
    // fixed total was the composition's count). LibreOffice's RTF import numbers every RTF from
    // 1 whatever its section's start (\pgnstarts), so from 5 only the DOCX is read back.
    for (const int first : {1, 5})
        for (const QString& kind : {u"docx"_s, u"rtf"_s}) {
            if (first != 1 && kind == u"rtf"_s) continue;
            SCOPED_TRACE(kind.toStdString() + " from " + std::to_string(first));
            std::unique_ptr<Session> s = openFixture("long-test.vrt");
            ASSERT_TRUE(s);
            SettingsRecords& settings = s->options.SettingsTable;
            limittexts::setCurvePagesAtTheLimits(settings, 43, limittexts::FullText);
            settings.setText(42, Field::B, u"54"_s);
            settings.setText(Setting::PageNumberFormat, u"4"_s);
            settings.setText(Setting::PageNumberPosition, u"0"_s);
            settings.setText(Setting::FirstPageNumber, QString::number(first));
            settings.setText(Setting::TotalPages, u"1"_s);
            settings.setText(Setting::NumberedPages, u"0"_s);
            const QString document = QDir(folder).filePath(u"count-left-%1."_s.arg(first) + kind);
            ASSERT_FALSE(writeWordReport(*s, document, tools, nullptr, nullptr));
            const QStringList pages = officePages(document);
            ASSERT_GE(pages.size(), 2);
            static const QRegularExpression label(
                u"第\\s*(\\d+)\\s*[页⻚]\\s*共\\s*(\\d+)\\s*[页⻚]"_s);
            for (int i = 0; i < pages.size(); ++i) {
                const QRegularExpressionMatch m = label.match(pages[i]);
                ASSERT_TRUE(m.hasMatch()) << "page " << i + 1;
                EXPECT_EQ(m.captured(1).toInt(), first + i) << "page " << i + 1;
                EXPECT_EQ(m.captured(2).toInt(), first + pages.size() - 1) << "page " << i + 1;
            }
        }
}

// The curve page's level table as LibreOffice lays out the DOCX and the RTF, at level counts
// that take one band and three, whole loads and loads with a fraction, between the widest and
// the narrowest margins: every value whole on its line, no label cut, no word of the table over
// another (the heading's included), and the pages as composed.
TEST_F(WordPagesWholeAtTheLimits, TheLevelTableKeepsItsLabelsAndValuesInLibreOfficesLayout) {
    struct Case {
        int levels;
        bool half;
        int side; // 43 B = 44 B
    };
    // 80 levels of half loads between the widest margins: the chart goes on the next page under
    // the title.
    const Case cases[] = {
        {18, true, 45}, {40, false, 0}, {60, true, MaxLeftRightIncrease / 2}, {80, true, 90}};
    for (const Case& c : cases)
        for (const QString& kind : {u"docx"_s, u"rtf"_s}) {
            const QString name = u"levels-%1%2-%3.%4"_s.arg(c.levels)
                                     .arg(c.half ? u"-half"_s : QString())
                                     .arg(c.side)
                                     .arg(kind);
            SCOPED_TRACE(name.toStdString());
            std::unique_ptr<Session> s = leveledTest(c.levels, c.half);
            ASSERT_TRUE(s);
            SettingsRecords& settings = s->options.SettingsTable;
            settings.setText(Setting::SettlementIncrementPerLevel, u"1");
            settings.setText(43, Field::B, QString::number(c.side));
            settings.setText(44, Field::B, QString::number(c.side));
            const QString document = QDir(folder).filePath(name);
            WordReportOutcome outcome;
            ASSERT_FALSE(writeWordReport(*s, document, tools, nullptr, &outcome));
            const QString pdf = officePdf(document);
            ASSERT_FALSE(pdf.isEmpty());
            const QStringList pages = pdftext::pdfPages(pdf);
            EXPECT_EQ(pages.size(), outcome.pages);
            const std::vector<std::vector<Word>> words = pdfWords(pdf);
            const QStringList broken = brokenValues(words, cellTexts(*s));
            EXPECT_TRUE(broken.isEmpty())
                << broken.size() << " broken, " << broken.mid(0, 10).join(u", "_s).toStdString();
            for (int i = 0; i < pages.size(); ++i) {
                EXPECT_FALSE(pages[i].contains(QChar(0x2026))) << "cut on page " << i + 1;
                // The label's word and its unit, each whole on its line, on each page of the
                // table (a chart past its bands has a page of its own).
                if (!pages[i].contains(u"荷载(kN)"_s)) continue;
                for (const QString& word : {u"累计位移"_s, u"(mm)"_s})
                    EXPECT_TRUE(pages[i].contains(word))
                        << word.toStdString() << " on page " << i + 1;
            }
            int over = 0;
            for (const std::vector<Word>& page : words)
                for (std::size_t i = 0; i < page.size(); ++i)
                    for (std::size_t k = i + 1; k < page.size(); ++k) {
                        const QRectF common = page[i].box.intersected(page[k].box);
                        over += common.width() > 1 && common.height() > 1;
                    }
            EXPECT_EQ(over, 0);
        }
}
