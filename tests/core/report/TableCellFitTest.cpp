// Cells of the printed tables: at every margin the print settings accept, each cell's text stays
// within its ruled cell and clear of the texts beside it, and the heading labels of the summary
// tables keep their words whole (a label breaks only before its unit or at a blank).
#include "core/export/WordExport.h"
#include "core/model/Header.h"
#include "core/model/Recompute.h"
#include "core/platform/CellText.h"
#include "core/report/ExportComposition.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "support/CollectedTables.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace table_cell_fit_tests {

namespace {

// Where a cell's line puts its characters: as wide as the layout measures them, one em high
// about the middle of the line.
QRectF inkOf(const ReportItem& item) {
    const double width = reportTextWidth(item.text, item.fontSize), em = item.fontSize * 20;
    const double left = item.align == ReportAlign::Centre  ? item.box.center().x() - width / 2
                        : item.align == ReportAlign::Right ? item.box.right() - width
                                                           : item.box.left();
    return QRectF(left, item.box.center().y() - em / 2, width, em);
}

// Every cell line of the document outside its ruled cell (a little clear of the ruling), or over
// another line, and every cell past the margins; each named with its page.
QStringList cellMisfits(const ReportDocument& doc) {
    constexpr double clear = 10; // twips kept off the ruling
    QStringList out;
    for (std::size_t p = 0; p < doc.pages().size(); ++p) {
        const std::vector<ReportItem>& items = doc.pages()[p].items;
        for (const ReportItem& frame : items)
            if (frame.kind == ReportItem::Kind::Frame &&
                (frame.box.left() < doc.marginLeft() - 1 ||
                 frame.box.right() > doc.pageWidth() - doc.marginRight() + 1))
                out << QStringLiteral("page %1: a cell past the margins at %2 to %3")
                           .arg(p + 1)
                           .arg(frame.box.left())
                           .arg(frame.box.right());
        std::vector<QRectF> inks;
        for (const ReportItem& line : items) {
            if (line.kind != ReportItem::Kind::Text || !line.middle) continue;
            const QRectF ink = inkOf(line);
            const auto cell = std::find_if(items.begin(), items.end(), [&](const ReportItem& i) {
                return i.kind == ReportItem::Kind::Frame && i.box.contains(ink.center());
            });
            const QString where = QStringLiteral("page %1 \"%2\" %3pt: ")
                                      .arg(p + 1)
                                      .arg(line.text.left(14))
                                      .arg(line.fontSize);
            if (cell == items.end() ||
                !cell->box.adjusted(clear, 0, -clear, 0).contains(ink.adjusted(0.01, 0.01, 0, 0)))
                out << where + QStringLiteral("outside its cell");
            for (const QRectF& other : inks)
                if (other.intersects(ink)) out << where + QStringLiteral("over another text");
            inks.push_back(ink);
        }
    }
    return out;
}

bool wide(QChar ch) {
    return ch.unicode() >= 0x2E80;
}

// A label drawn whole on one line, or broken only between its words (at a blank, before "(",
// after a date's "-", between the two words of four Chinese characters) into lines drawn whole.
bool drawnWhole(const QStringList& lines, const QString& label) {
    if (lines.contains(label)) return true;
    for (qsizetype cut = 1; cut < label.size(); ++cut) {
        const bool fourWide = cut == 2 && label.size() >= 4 && wide(label[0]) && wide(label[1]) &&
                              wide(label[2]) && wide(label[3]) &&
                              (label.size() == 4 || !wide(label[4]));
        const bool between = label[cut] == u'(' || label[cut] == u' ' || label[cut - 1] == u' ' ||
                             label[cut - 1] == u'-' || fourWide;
        if (between && lines.contains(label.left(cut).trimmed()) &&
            drawnWhole(lines, label.mid(cut).trimmed()))
            return true;
    }
    return false;
}

QStringList drawnLines(const ReportDocument& doc) {
    QStringList lines;
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items)
            if (item.kind == ReportItem::Kind::Text && item.middle) lines << item.text;
    return lines;
}

bool drawnWhole(const ReportDocument& doc, const QString& label) {
    return drawnWhole(drawnLines(doc), label);
}

// Every cell text of the writers' tables in the lines its cell holds: a fitted one at its own
// size and line pitch, any other as it wraps at the table's size.
QStringList writerMisfits(const std::vector<SinkTable>& tables) {
    QStringList out;
    for (const SinkTable& t : tables) {
        for (std::size_t i = 0; i < t.text.size(); ++i) {
            // A cell under another's span has no box of its own and is not written.
            if (t.text[i].isEmpty() || i >= t.cellBox.size() || t.cellBox[i].isEmpty()) continue;
            const double own = t.ownFontSize(i), size = own > 0 ? own : t.style.size;
            const QRectF box = t.cellBox[i];
            const QStringList lines =
                (own > 0 ? t.text[i] : wrappedCellText(t.text[i], box.width(), size)).split(u'\n');
            bool fits = cellLinesHeight(int(lines.size()), size) <= box.height() + 0.01;
            for (const QString& line : lines)
                fits = fits && reportTextWidth(line, size) <= box.width() - CellPadding + 0.01;
            if (!fits)
                out << QStringLiteral("\"%1\" %2pt in %3 by %4")
                           .arg(t.text[i].left(14))
                           .arg(size)
                           .arg(box.width())
                           .arg(box.height());
        }
    }
    return out;
}

// Only the tables of `sections` (records of field B) on, signatures and numbers as shipped,
// the margin increases top, bottom, left, right.
void tableSettings(SettingsRecords& settings, std::initializer_list<int> sections,
                   std::array<int, 4> increases, bool formatTwo) {
    for (int record = 0; record <= 16; ++record) settings.setText(record, Field::B, u"0");
    for (int record : sections) settings.setText(record, Field::B, u"1");
    settings.setText(Setting::OilPressureFormat, formatTwo ? u"1" : u"0");
    for (int i = 0; i < 4; ++i)
        settings.setText(41 + i, Field::B, QString::number(increases[std::size_t(i)]));
}

const std::array<int, 4> marginCases[] = {
    {0, 0, 20, 20},
    {0, 0, 0, 0},
    {MaxTopBottomIncrease, 0, 0, 0},
    {0, 0, MaxLeftRightIncrease, 0},
    {0, 0, 0, MaxLeftRightIncrease},
    {27, 27, 90, 90},
    {0, MaxTopBottomIncrease, 120, 60},
};

QString marginText(const std::array<int, 4>& m) {
    return QStringLiteral("margins %1 %2 %3 %4").arg(m[0]).arg(m[1]).arg(m[2]).arg(m[3]);
}

// Composes the report of `s` and expects every cell text of it inside its cell.
void expectReportCellsFit(const Session& s) {
    ReportDocument doc;
    composeReport(doc, s);
    ASSERT_GT(doc.pageCount(), 0);
    const QStringList misfits = cellMisfits(doc);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.size() << " misfits\n"
                                   << misfits.mid(0, 12).join(u'\n').toStdString();
}

struct TableFitCase {
    const char* file;
    std::initializer_list<int> sections;
};

// Each case's test with its sections on, in both record formats and at every margin case.
template <class Check>
void forEachTableFitCase(std::initializer_list<TableFitCase> cases, Check check) {
    for (const TableFitCase& c : cases) {
        const std::unique_ptr<Session> s = openFixture(c.file);
        ASSERT_TRUE(s);
        for (bool formatTwo : {false, true})
            for (const auto& m : marginCases) {
                SCOPED_TRACE(testing::Message() << c.file << " format two " << formatTwo << ' '
                                                << marginText(m).toStdString());
                tableSettings(s->options.SettingsTable, c.sections, m, formatTwo);
                check(*s);
            }
    }
}

} // namespace

TEST(TableCellFit, SummaryHeadingLabelsStayWholeAndInsideTheirCells) {
    const QStringList selfBalanced = {
        QStringLiteral("荷载编号"),      QStringLiteral("荷载值(kN)"),
        QStringLiteral("加载历时(min)"), QStringLiteral("向下位移(mm)"),
        QStringLiteral("向上位移(mm)"),  QStringLiteral("本级"),
        QStringLiteral("累计")};
    const QStringList pileHeading = {
        QStringLiteral("试桩名称"), QStringLiteral("工程地点"),    QStringLiteral("建设单位"),
        QStringLiteral("施工单位"), QStringLiteral("桩型"),        QStringLiteral("桩径(mm)"),
        QStringLiteral("桩长(m)"),  QStringLiteral("桩顶高程(m)"), QStringLiteral("工程名称"),
        QStringLiteral("测试日期"), QStringLiteral("加载方法")};
    const QStringList levels = {QStringLiteral("级 数"), QStringLiteral("本级位移(mm)"),
                                QStringLiteral("累计位移(mm)"), QStringLiteral("本级历时(min)"),
                                QStringLiteral("累计历时(min)")};
    struct Case {
        const char* file;
        bool pileHeading; // settings 96 A: the self-balanced pile heading table
        QStringList labels;
        bool date; // the heading's date is drawn whole, or its day and time each whole
    } cases[] = {
        {"selfbalanced-311.zph", true, selfBalanced + pileHeading, true},
        {"selfbalanced-311.zph", false, selfBalanced, false},
        {"selfbalanced-code61.zph", true,
         selfBalanced + pileHeading + QStringList{QStringLiteral("桩顶位移(mm)")}, true},
        {"selfbalanced-old.zph", true, selfBalanced + pileHeading, true},
        {"selfbalanced-oil.zph", true, selfBalanced + pileHeading, true},
        {"slow-test.vrt", false, levels, false},
        {"plate-rebound.vrt", false, levels, false},
        {"anchor-cycles.vrt", false, {QStringLiteral("初始荷载")}, false},
        {"integer-loads.vhn", false, levels, false},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Session> s = openFixture(c.file);
        ASSERT_TRUE(s);
        for (const auto& m : marginCases) {
            SCOPED_TRACE(testing::Message() << c.file << " heading " << c.pileHeading << ' '
                                            << marginText(m).toStdString());
            tableSettings(s->options.SettingsTable, {1}, m, false);
            s->options.SettingsTable.setText(96, Field::A, c.pileHeading ? u"1" : u"0");
            ReportDocument doc;
            composeReport(doc, *s);
            ASSERT_GT(doc.pageCount(), 0);
            const QStringList misfits = cellMisfits(doc);
            EXPECT_TRUE(misfits.isEmpty()) << misfits.join(u'\n').toStdString();
            for (const QString& label : c.labels)
                EXPECT_TRUE(drawnWhole(doc, label)) << label.toStdString();
            if (!c.date) continue;
            const QString day = headerText(s->test.RecordTable, HeaderItem::TestDate).trimmed(),
                          time = headerText(s->test.RecordTable, HeaderItem::TestDateContinued)
                                     .trimmed();
            // At the margins the settings ship with, the date keeps one line; only where the
            // columns are narrowed it may break between its fields.
            if (m[2] + m[3] <= 40)
                EXPECT_TRUE(drawnLines(doc).contains(day + time)) << (day + time).toStdString();
            else
                EXPECT_TRUE(drawnWhole(doc, day + time) ||
                            (drawnWhole(doc, day) && (time.isEmpty() || drawnWhole(doc, time))))
                    << (day + time).toStdString();
        }
    }
}

TEST(TableCellFit, EveryTablePageKeepsItsTextsInTheirCellsAtEveryAcceptedMargin) {
    // Sections by record of field B: 0 record table, 1 summary, 5 anchor piles, 6 load
    // settlement, 8 raw data, 16 equipment.
    forEachTableFitCase({{"../../../samples/slow-maintained-load.vrt", {0, 5, 6, 8, 16}},
                         {"slow-test.vrt", {0, 1, 5, 6, 8}},
                         {"plate-rebound.vrt", {0, 1, 6, 16}},
                         {"selfbalanced-code61.zph", {0, 1, 6, 8}},
                         {"selfbalanced-old.zph", {0, 1, 6}},
                         {"horizontal-rows.vwy", {0, 1, 6}}},
                        [](Session& s) { expectReportCellsFit(s); });
}

// The level table under the charts of the summary-and-curves page, whose columns the side
// margins narrow: its heading labels and its maxima line keep inside their rows.
TEST(TableCellFit, TheLevelTableUnderTheChartsKeepsItsTextsInTheirCells) {
    const std::unique_ptr<Session> s = openFixture("../../../samples/slow-maintained-load.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (const auto& m : marginCases) {
        SCOPED_TRACE(marginText(m).toStdString());
        tableSettings(settings, {2, 3, 4, 9}, m, false);
        settings.setText(Setting::SummaryWithReducedCurves, u"1");
        recompute(*s);
        expectReportCellsFit(*s);
    }
}

TEST(TableCellFit, TheExportDocumentsTablesKeepTheirTextsInTheirCells) {
    forEachTableFitCase(
        {{"../../../samples/slow-maintained-load.vrt", {0, 5, 6, 8}},
         {"slow-test.vrt", {0, 1, 5, 6, 8}},
         {"anchor-cycles.vrt", {0, 1}},
         {"selfbalanced-code61.zph", {0, 1, 6, 8}},
         {"selfbalanced-old.zph", {0, 1, 6}},
         {"horizontal-rows.vwy", {0, 1, 6}}},
        [](Session& s) {
            s.options.SettingsTable.setText(96, Field::A, u"1");
            ReportDocument doc;
            CollectedTables sink;
            doc.setSink(&sink);
            const ExportPrinters printers = wordExportPrinters(s);
            composeExportDocument(doc, s, {}, printers);
            ASSERT_FALSE(sink.tables.empty());
            const QStringList drawn = cellMisfits(doc), written = writerMisfits(sink.tables);
            EXPECT_TRUE(drawn.isEmpty()) << drawn.size() << " misfits\n"
                                         << drawn.mid(0, 12).join(u'\n').toStdString();
            EXPECT_TRUE(written.isEmpty()) << written.size() << " misfits\n"
                                           << written.mid(0, 12).join(u'\n').toStdString();
        });
}

TEST(TableCellFit, ASummaryThatFillsItsPageLeavesTheSignatureLineItsHeight) {
    // Level summaries lengthened to fill the page and run onto the next, at the margins of the
    // shipped settings and at the top and bottom limits: the signature labels keep a line of
    // their size free above them, below the table's end and its maxima line.
    for (const char* file : {"slow-test.vrt", "anchor-cycles.vrt", "selfbalanced-311.zph",
                             "selfbalanced-code61.zph"}) {
        const std::unique_ptr<Session> s = openFixture(file);
        ASSERT_TRUE(s);
        DerivedResults& d = s->derived;
        ASSERT_FALSE(d.LevelSummary.empty());
        for (int levels = 14; levels <= 34; ++levels) {
            for (std::vector<LevelSummaryRow>* series :
                 {&d.LevelSummary, &d.UpwardLevelSummary, &d.PileTopLevelSummary})
                while (!series->empty() && int(series->size()) < levels)
                    series->push_back(series->back());
            for (const auto& m : {marginCases[0], marginCases[2], marginCases[6]}) {
                SCOPED_TRACE(testing::Message()
                             << file << ' ' << levels << " levels " << marginText(m).toStdString());
                tableSettings(s->options.SettingsTable, {1}, m, false);
                s->options.SettingsTable.setText(Setting::SignatureLines, u"1111111");
                ReportDocument doc;
                composeReport(doc, *s);
                int labelled = 0;
                for (const ReportPage& page : doc.pages()) {
                    const auto label =
                        std::find_if(page.items.begin(), page.items.end(), [](const auto& i) {
                            return i.kind == ReportItem::Kind::Text && i.text == u"试   验:";
                        });
                    if (label == page.items.end()) continue;
                    ++labelled;
                    double above = 0; // the lowest ink or ruling above the labels
                    for (const ReportItem& item : page.items) {
                        const bool ink =
                            item.kind == ReportItem::Kind::Frame ||
                            (item.kind == ReportItem::Kind::Text && !item.text.trimmed().isEmpty());
                        if (ink && item.box.bottom() <= label->box.top() + 1)
                            above = std::max(above, item.box.bottom());
                    }
                    EXPECT_GE(label->box.top() - above, ReportDocument::lineHeight(14));
                }
                EXPECT_EQ(labelled, 1);
            }
        }
    }
}

} // namespace table_cell_fit_tests
