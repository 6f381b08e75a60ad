// Long project names in the headings of the report's pages: every text of a heading cell stays
// within its cell, clear of the title and of the charts, on the page and in the tables the
// document writers get; a name that fits is drawn as it always was.
#include "core/report/BatchSummaryPage.h"
#include "core/report/ChartPageHeading.h"
#include "core/report/CurvePageHeading.h"
#include "core/report/EquipmentPage.h"
#include "core/report/LevelTable.h"
#include "core/report/SummaryCurvesPage.h"
#include "core/report/SummaryTablePrint.h"

#include "core/model/Header.h"
#include "core/platform/CellText.h"

#include "support/CollectedTables.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vrt;

namespace {

// Where a line of text puts its characters: as wide as the layout estimates them, one em high
// about the middle of the line.
QRectF characters(const ReportItem& item) {
    const double width = reportTextWidth(item.text, item.fontSize), em = item.fontSize * 20;
    const double left = item.align == ReportAlign::Centre  ? item.box.center().x() - width / 2
                        : item.align == ReportAlign::Right ? item.box.right() - width
                                                           : item.box.left();
    return QRectF(left, item.box.center().y() - em / 2, width, em);
}

bool inside(const QRectF& inner, const QRectF& outer) {
    constexpr double slack = 0.01;
    return inner.left() >= outer.left() - slack && inner.right() <= outer.right() + slack &&
           inner.top() >= outer.top() - slack && inner.bottom() <= outer.bottom() + slack;
}

// Every line of a cell within the ruled cell it stands in and clear of the titles (18 points)
// and the charts of its page; each misfit named.
QStringList misfits(const ReportDocument& doc) {
    QStringList out;
    for (const ReportPage& page : doc.pages()) {
        for (const ReportItem& line : page.items) {
            if (line.kind != ReportItem::Kind::Text || !line.middle) continue;
            const QRectF chars = characters(line);
            const auto cell =
                std::find_if(page.items.begin(), page.items.end(), [&](const auto& i) {
                    return i.kind == ReportItem::Kind::Frame && i.box.contains(chars.center());
                });
            if (cell == page.items.end() || !inside(chars, cell->box))
                out << QStringLiteral("outside its cell: ") + line.text.left(12);
            for (const ReportItem& other : page.items) {
                const bool title =
                    other.kind == ReportItem::Kind::Text && !other.middle && other.fontSize >= 18;
                if ((title || other.kind == ReportItem::Kind::Chart) &&
                    chars.intersects(title ? characters(other) : other.box))
                    out << QStringLiteral("over the title or a chart: ") + line.text.left(12);
            }
        }
    }
    return out;
}

// Every cell text of the writers' tables in the lines its cell holds: a fitted one at its own
// size and its line pitch, any other as it wraps at the table's size.
QStringList writerMisfits(const std::vector<SinkTable>& tables) {
    QStringList out;
    for (const SinkTable& t : tables) {
        for (std::size_t i = 0; i < t.text.size(); ++i) {
            if (t.text[i].isEmpty()) continue;
            const double own = t.ownFontSize(i), size = own > 0 ? own : t.style.size;
            const QRectF box = t.cellBox[i];
            const QStringList lines =
                (own > 0 ? t.text[i] : wrappedCellText(t.text[i], box.width(), size)).split(u'\n');
            bool fits = lines.size() * cellLinePitch(size) <= box.height() + 0.01;
            for (const QString& line : lines)
                fits = fits && reportTextWidth(line, size) <= box.width() - CellPadding;
            if (!fits) out << QStringLiteral("too long for its cell: ") + t.text[i].left(12);
        }
    }
    return out;
}

QString projectName(int length) {
    const QString piece = QStringLiteral("滨江路综合楼桩基检测工程一期二标段");
    QString name;
    while (name.size() < length) name += piece;
    return name.left(length);
}

std::unique_ptr<Session> longNameSession(int length) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    if (!s) return s;
    EXPECT_TRUE(storeProjectName(*s, projectName(length)));
    s->options.SettingsTable.setText(10, Field::B, u"0"); // ruled headings
    return s;
}

struct HeadingPage {
    const char* name;
    // Composes the page; the chart frame of a curve heading when it has one.
    std::function<std::optional<CurveFrame>(ReportDocument&, const Session&)> print;
};

const HeadingPage headingPages[] = {
    {"curve page", [](auto& d, auto& s) { return std::optional(PrintCurvePageHeader(d, s)); }},
    {"curve page with levels",
     [](auto& d, auto& s) { return std::optional(PrintCurvePageHeaderTable(d, s)); }},
    {"exported curve page",
     [](auto& d, auto& s) { return std::optional(PrintCurvePageHeaderExport(d, s, 1)); }},
    {"exported page of four curves",
     [](auto& d, auto& s) { return std::optional(PrintCurvePageHeaderExport(d, s, 4)); }},
    {"exported curve page with levels",
     [](auto& d, auto& s) { return std::optional(PrintCurvePageHeaderTableExport(d, s, 2)); }},
    {"two-chart page",
     [](auto& d, auto& s) {
         PrintChartPageHeader(d, s);
         return std::optional<CurveFrame>();
     }},
    {"summary and curves page",
     [](auto& d, auto& s) {
         PrintSummaryAndCurvesPage(d, s, [&](ReportDocument& t) { PrintLevelTable(t, s); });
         return std::optional<CurveFrame>();
     }},
    {"equipment page",
     [](auto& d, auto& s) {
         PrintDeviceInfo(d, s);
         return std::optional<CurveFrame>();
     }},
    {"summary table",
     [](auto& d, auto& s) {
         PrintSummaryTable(d, s);
         return std::optional<CurveFrame>();
     }},
    {"batch summary page",
     [](auto& d, auto& s) {
         PrintSummaryAndCurvesBatch(d, s, {});
         return std::optional<CurveFrame>();
     }},
};

} // namespace

TEST(HeadingFit, LongProjectNamesStayInTheirCellsOnThePageAndInTheDocuments) {
    for (const int length : {100, 400}) {
        const std::unique_ptr<Session> s = longNameSession(length);
        ASSERT_TRUE(s);
        for (const HeadingPage& page : headingPages) {
            ReportDocument doc;
            CollectedTables sink;
            doc.setSink(&sink);
            doc.startDoc();
            const std::optional<CurveFrame> frame = page.print(doc, *s);
            const QStringList drawn = misfits(doc), written = writerMisfits(sink.tables);
            EXPECT_TRUE(drawn.isEmpty())
                << page.name << ' ' << length << ": " << drawn.join(u'\n').toStdString();
            EXPECT_TRUE(written.isEmpty())
                << page.name << ' ' << length << ": " << written.join(u'\n').toStdString();
            // No text of the heading reaches into the chart frame below it.
            if (!frame || frame->page < 0) continue;
            for (const ReportItem& item : doc.pages()[frame->page].items) {
                if (item.kind == ReportItem::Kind::Text && item.middle) {
                    EXPECT_LE(characters(item).bottom(), frame->top + 0.01)
                        << page.name << ' ' << length;
                }
            }
        }
    }
}

TEST(HeadingFit, TheNameIsWrappedShrunkAndCutOnlyAsFarAsItsCellNeeds) {
    // The curve page's project cell: 6000 by 580 twips at 10.5 points.
    struct Case {
        int length;
        double points; // of the name's lines
        int lines;
        bool cut;
    } cases[] = {
        {40, 10.5, 2, false}, // drawn as always: two lines in the taller row
        {100, 7, 3, false},
        {400, MinimumCellPoints, 3, true},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Session> s = longNameSession(c.length);
        ASSERT_TRUE(s);
        ReportDocument doc;
        doc.startDoc();
        PrintCurvePageHeader(doc, *s);
        // The lines from the name's first to the next cell's ruling.
        QStringList lines;
        for (const ReportItem& item : doc.pages().front().items) {
            if (item.kind == ReportItem::Kind::Frame && !lines.isEmpty()) break;
            if (item.kind == ReportItem::Kind::Text && item.middle &&
                (item.text.startsWith(QStringLiteral("工程名称")) || !lines.isEmpty())) {
                EXPECT_EQ(item.fontSize, c.points) << c.length;
                lines << item.text;
            }
        }
        ASSERT_EQ(lines.size(), c.lines) << c.length;
        const QString shown = lines.join(QString());
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.cut) << c.length;
        const QString whole = QStringLiteral("工程名称:") + projectName(c.length);
        if (c.cut) {
            EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << c.length;
            EXPECT_GT(shown.size(), 100) << c.length;
        } else {
            EXPECT_EQ(shown, whole);
        }
    }
}
