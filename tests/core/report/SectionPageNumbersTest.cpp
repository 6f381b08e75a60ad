// Page numbers section by section under every page-number range, with the counted total: the
// printed labels run on without a gap and end at the total they state, for a test of every
// family with every section on; the converted data of a self-balanced test are numbered as its
// summary is, in the printed report and in the Word document alike.
#include "core/export/WordExport.h"
#include "core/model/Settings.h"
#include "core/report/ExportComposition.h"
#include "core/report/ReportComposition.h"
#include "support/OpenedFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace section_page_numbers_tests {

namespace {

// Every section and the Q-s page on, each page numbered "第 N 页 共 M 页" from 5 under `range`.
void numberEverySection(SettingsRecords& settings, int range) {
    for (int record : {0, 1, 2, 5, 6, 8, 16}) settings.setText(record, Field::B, u"1");
    for (int record : {3, 4, 7, 9, 11, 58, 68, 76, 77, 78})
        settings.setText(record, Field::B, u"0");
    settings.setText(Setting::PageNumberFormat, u"4");
    settings.setText(Setting::FirstPageNumber, u"5");
    settings.setText(Setting::TotalPages, u"1");
    settings.setText(Setting::NumberedPages, QString::number(range));
}

struct Label {
    int number = 0, total = 0;
};

// The label of each page ("第 N 页 共 M 页"; 0 where the page carries none), and whether the page
// holds a text with `title` in it.
std::vector<Label> pageLabels(const ReportDocument& doc) {
    static const QRegularExpression label(u"^第 (\\d+) 页 共 (\\d+) 页$"_s);
    std::vector<Label> out;
    for (const ReportPage& page : doc.pages()) {
        Label l;
        for (const ReportItem& item : page.items)
            if (const auto m = label.match(item.text.trimmed()); m.hasMatch())
                l = {m.captured(1).toInt(), m.captured(2).toInt()};
        out.push_back(l);
    }
    return out;
}

int pageHolding(const ReportDocument& doc, const QString& title) {
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const ReportItem& item : doc.pages()[std::size_t(p)].items)
            if (item.text.contains(title)) return p;
    return -1;
}

} // namespace

TEST(SectionPageNumbers, LabelsRunOnToTheTotalTheyStateInEveryFamily) {
    for (const char* fixture : {"slow-test.vrt", "selfbalanced-311.zph", "horizontal-rows.vwy",
                                "anchor-cycles.vrt", "plate-rebound.vrt"}) {
        std::unique_ptr<Session> s = openFixture(fixture);
        ASSERT_TRUE(s) << fixture;
        for (int range = 0; range <= 4; ++range) {
            SCOPED_TRACE(
                u"%1, range %2"_s.arg(QString::fromUtf8(fixture)).arg(range).toStdString());
            numberEverySection(s->options.SettingsTable, range);
            ReportDocument doc;
            composeReport(doc, *s);
            int next = 5, last = 0;
            for (const Label& l : pageLabels(doc)) {
                if (l.number == 0) continue;
                EXPECT_EQ(l.number, next);
                next = l.number + 1;
                last = l.number;
                EXPECT_GT(l.total, 0);
            }
            if (range == 4) {
                EXPECT_EQ(last, 0);
                continue;
            }
            ASSERT_GT(last, 0);
            for (const Label& l : pageLabels(doc)) {
                if (l.number > 0) {
                    EXPECT_EQ(l.total, last);
                }
            }
        }
    }
}

TEST(SectionPageNumbers, ConvertedDataAreNumberedAsTheSummary) {
    std::unique_ptr<Session> s = openFixture("selfbalanced-311.zph");
    ASSERT_TRUE(s);
    for (int range = 0; range <= 4; ++range) {
        SCOPED_TRACE(range);
        numberEverySection(s->options.SettingsTable, range);
        const bool numbered = range == 0 || range == 1;
        ReportDocument printed;
        composeReport(printed, *s);
        const int page = pageHolding(printed, u"转换数据"_s);
        ASSERT_GE(page, 0);
        EXPECT_EQ(pageLabels(printed)[std::size_t(page)].number > 0, numbered);
        // The Word document's section of the converted data.
        ReportDocument exported;
        composeExportDocument(exported, *s, {}, wordExportPrinters(*s));
        bool sectionNumbered = false, found = false;
        for (const QString& call : exported.calls()) {
            if (call.startsWith(u"documentPageNumbers "_s))
                sectionNumbered = call.startsWith(u"documentPageNumbers 1"_s);
            if (call.startsWith(u"paragraph "_s) && call.contains(u"转换数据"_s)) {
                found = true;
                break;
            }
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(sectionNumbered, numbered);
    }
}

} // namespace section_page_numbers_tests
