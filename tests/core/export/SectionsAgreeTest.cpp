// The report and the Word export of one test carry the same sections: every fixture, and the
// sample under a standard code of each other family, composed with every section on, gives the
// same section titles in the same order in the preview document and in the Word document.
#include "core/export/BatchComposition.h"
#include "core/export/WordExport.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportPlan.h"

#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

QString withoutBlanks(QString text) {
    return text.remove(QRegularExpression(u"\\s"_s));
}

// The titles of the preview in order: its bold texts of 18 points and more, a title repeated on
// the pages of one section counted once.
QStringList previewSectionTitles(const ReportDocument& doc) {
    QStringList titles;
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items) {
            const QString text = withoutBlanks(item.text);
            if (item.kind != ReportItem::Kind::Text || !item.bold || item.fontSize < 18 ||
                text.isEmpty())
                continue;
            if (titles.isEmpty() || titles.last() != text) titles << text;
        }
    return titles;
}

// The text of the Word document's main part, tags and blanks removed.
QString sectionsWordText(const SessionParts& s) {
    QString xml = ::testsupport::wordDocumentXml(s);
    xml.remove(QRegularExpression(u"<[^>]*>"_s));
    xml.replace(u"&amp;"_s, u"&"_s).replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s);
    return withoutBlanks(xml);
}

// The titles among `known` that `text` holds, in the order they stand there; where two overlap
// the longer one, a title repeated at once counted once.
QStringList wordSectionTitles(const QString& text, QStringList known) {
    std::sort(known.begin(), known.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    std::vector<std::pair<int, QString>> found;
    std::vector<bool> taken(std::size_t(text.size()), false);
    for (const QString& title : known)
        for (int at = text.indexOf(title); at >= 0; at = text.indexOf(title, at + 1)) {
            if (std::any_of(taken.begin() + at, taken.begin() + at + title.size(),
                            [](bool t) { return t; }))
                continue;
            std::fill(taken.begin() + at, taken.begin() + at + title.size(), true);
            found.emplace_back(at, title);
        }
    std::sort(found.begin(), found.end());
    QStringList titles;
    for (const auto& [at, title] : found)
        if (titles.isEmpty() || titles.last() != title) titles << title;
    return titles;
}

void everySectionOn(SettingsRecords& settings, bool reduced) {
    for (int record : {0, 1, 2, 3, 4, 5, 6, 8, 16, 76, 77})
        settings.setText(record, Field::B, u"1");
    for (int record : {7, 11, 58}) settings.setText(record, Field::B, u"0");
    settings.setText(9, Field::B, reduced ? u"1"_s : u"0"_s);
}

// A copy of a 311-byte record file under another standard code (header item 69 C holds it as
// text, padded with blanks to 60 bytes).
QString copyUnderCode(const QString& folder, const char* fixture, int code) {
    const QString name = QString::fromUtf8(fixture);
    const QString path =
        QDir(folder).filePath(QStringLiteral("code%1.").arg(code) + QFileInfo(name).suffix());
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(VRT_FIXTURES "/files/") + name, path)) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(69 * 311 + 122)) return {};
    file.write(QString::number(code).leftJustified(60, u' ').toLatin1());
    return path;
}

std::unique_ptr<Session> openPath(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << path.toStdString();
    return std::move(read.session);
}

// What names a chart: its texts that are not numbers (title, axis titles, legends), in order.
QString chartWords(const DisplayList& chart) {
    QStringList words;
    static const QRegularExpression number(u"^[-+0-9.\\s]*$"_s);
    for (const DrawCall& call : chart.calls())
        if (call.kind == DrawCall::Kind::Text && !number.match(call.text).hasMatch())
            words << call.text;
    return words.join(u'|');
}

// The charts of a document in order, each named by its words.
QStringList documentCharts(const ReportDocument& doc) {
    QStringList charts;
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items)
            if (item.kind == ReportItem::Kind::Chart && item.chart)
                charts << chartWords(*item.chart);
    return charts;
}

} // namespace

TEST(SectionsAgree, PreviewAndWordCarryTheSameSectionTitlesInOrder) {
    QStringList paths;
    const QDir fixtures(QStringLiteral(VRT_FIXTURES "/files"));
    for (const QString& name : fixtures.entryList(
             {u"*.vrt"_s, u"*.vmk"_s, u"*.vhn"_s, u"*.vwy"_s, u"*.zph"_s}, QDir::Files, QDir::Name))
        paths << fixtures.filePath(name);
    QTemporaryDir dir;
    // Rock, plate with bearing capacity, uplift pile and variant, multi- and single-cycle anchor,
    // creep with three gauges, creep rates, fatigue, P-W anchor, creep s-lgt time up, a
    // horizontal single-cycle code.
    for (int code : {3, 10, 13, 55, 20, 21, 124, 130, 133, 284, 289, 99, 93})
        paths << copyUnderCode(dir.path(), "slow-test.vrt", code);

    struct Composed {
        QString path;
        QStringList preview;
        QString word;
    };
    std::vector<Composed> composed;
    QStringList known;
    for (const QString& path : paths)
        for (bool reduced : {false, true}) {
            SCOPED_TRACE(path.toStdString());
            ASSERT_FALSE(path.isEmpty());
            std::unique_ptr<Session> s = openPath(path);
            ASSERT_TRUE(s);
            everySectionOn(s->options.SettingsTable, reduced);
            ReportDocument doc;
            composeReport(doc, *s);
            Composed c{QFileInfo(path).fileName() + (reduced ? u" reduced"_s : QString()),
                       previewSectionTitles(doc), sectionsWordText(*s)};
            ASSERT_FALSE(c.word.isEmpty());
            for (const QString& title : c.preview)
                if (!known.contains(title)) known << title;
            composed.push_back(std::move(c));
        }
    // Every title any preview prints is looked for in every Word document: a section the
    // Word export adds is found as well as one it leaves out.
    for (const Composed& c : composed) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_FALSE(c.preview.isEmpty());
        const QStringList word = wordSectionTitles(c.word, known);
        EXPECT_TRUE(word == c.preview) << "Word:    " << word.join(u" | "_s).toStdString()
                                       << "\npreview: " << c.preview.join(u" | "_s).toStdString();
    }
}

// The batch composes the curve pages of each file's own report: the same charts in the same
// order, for a creep, a fatigue and a horizontal single-cycle test, with the settings as opened
// and with the three vertical curve boxes on.
TEST(SectionsAgree, BatchCurvePagesAreTheFilesOwnReportsPages) {
    QTemporaryDir dir;
    for (int code : {124, 133, 93})
        for (bool boxesOn : {false, true}) {
            const QString path = copyUnderCode(dir.path(), "slow-test.vrt", code);
            SCOPED_TRACE(path.toStdString() + (boxesOn ? " boxes on" : " as opened"));
            std::unique_ptr<Session> s = openPath(path);
            ASSERT_TRUE(s);
            SettingsRecords& settings = s->options.SettingsTable;
            // Tables off: the documents hold the curve pages alone.
            for (Setting table : {Setting::PrintRecordTable, Setting::PrintSummaryTable,
                                  Setting::PrintAnchorPileTable, Setting::PrintLoadSettlementTable,
                                  Setting::PrintRawDataTable, Setting::PrintEquipmentTable})
                settings.setText(table, u"0"_s);
            settings.setText(9, Field::B, u"0"_s);
            if (boxesOn)
                for (int record : {2, 3, 4}) settings.setText(record, Field::B, u"1"_s);
            ReportDocument single;
            composeReport(single, *s);
            ReportDocument batch;
            composeBatchDocument(batch, *s, {path});
            const QStringList own = documentCharts(single), batched = documentCharts(batch);
            EXPECT_FALSE(own.isEmpty());
            EXPECT_TRUE(batched == own) << "batch:  " << batched.join(u" / "_s).toStdString()
                                        << "\nreport: " << own.join(u" / "_s).toStdString();
        }
}

// A horizontal file under a single-cycle standard draws its own curves (H0-t-Y0, H0-ΔY0/ΔH0) on
// the reduced page as on the full-size pages, never the vertical records' single-cycle charts,
// which have nothing to draw for it (the pairs file and an instrument's file).
TEST(SectionsAgree, HorizontalFileUnderSingleCycleCodeDrawsItsOwnCurvesAtEverySize) {
    QTemporaryDir dir;
    for (const char* fixture : {"horizontal-single-cycle-pairs.vwy", "horizontal-instrument.vwy"}) {
        const QString path = copyUnderCode(dir.path(), fixture, 93);
        SCOPED_TRACE(path.toStdString());
        QStringList charts[2];
        for (bool reduced : {false, true}) {
            std::unique_ptr<Session> s = openPath(path);
            ASSERT_TRUE(s);
            everySectionOn(s->options.SettingsTable, reduced);
            ReportDocument doc;
            composeReport(doc, *s);
            charts[reduced] = documentCharts(doc);
        }
        EXPECT_EQ(charts[0].size(), 2) << charts[0].join(u" / "_s).toStdString();
        EXPECT_TRUE(charts[1] == charts[0])
            << "reduced: " << charts[1].join(u" / "_s).toStdString()
            << "\nfull:    " << charts[0].join(u" / "_s).toStdString();
    }
}
