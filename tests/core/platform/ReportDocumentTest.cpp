// The report document's layout: flow, text boxes, tables over pages, spans and margins.
#include "core/platform/ReportDocument.h"

#include "support/CollectedTables.h"
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

int reportItemsOfKind(const ReportPage& page, ReportItem::Kind kind) {
    int n = 0;
    for (const ReportItem& item : page.items) n += item.kind == kind;
    return n;
}

void reportTable(ReportDocument& doc, int rows, int cols, double height) {
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QString::number(cols));
    doc.tableSet(TableSetting::Rows, QString::number(rows));
    doc.tableSet(TableSetting::ColWidth, QStringLiteral("1000"));
    doc.tableSet(TableSetting::RowHeight, QString::number(height));
    for (int r = 1; r <= rows; ++r) doc.tableSet(TableSetting::CellText, r, 1, QString::number(r));
}

} // namespace

TEST(ReportDocument, TableFlowsOverPagesRowByRow) {
    ReportDocument doc;
    doc.startDoc();
    // 13958 twips of flow a page: 27 rows of 500 fit, the 28th starts page two.
    reportTable(doc, 60, 3, 500);
    doc.endTable();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(reportItemsOfKind(doc.pages()[0], ReportItem::Kind::Frame), 27 * 3);
    EXPECT_EQ(reportItemsOfKind(doc.pages()[1], ReportItem::Kind::Frame), 27 * 3);
    EXPECT_EQ(reportItemsOfKind(doc.pages()[2], ReportItem::Kind::Frame), 6 * 3);
    EXPECT_EQ(doc.pages()[1].items.front().box.top(), doc.marginTop());
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items)
            EXPECT_LE(item.box.bottom(), doc.pageHeight() - doc.marginBottom() + 0.001);
}

QStringList pageTexts(const ReportPage& page) {
    QStringList texts;
    for (const ReportItem& item : page.items)
        if (item.kind == ReportItem::Kind::Text) texts << item.text;
    return texts;
}

TEST(ReportDocument, ARunningTableShowsItsHeadingAndAMergedCellsTextOnEveryPage) {
    ReportDocument doc;
    CollectedTables sink;
    doc.setSink(&sink);
    doc.startDoc();
    reportTable(doc, 60, 2, 500);
    doc.tableSet(TableSetting::HeadingRows, QStringLiteral("2"));
    doc.tableSet(TableSetting::CellText, 1, 2, QStringLiteral("头一"));
    doc.tableSet(TableSetting::CellText, 2, 2, QStringLiteral("头二"));
    // Rows 20 to 39 share one load cell: 27 rows fit on the first page, so it runs over.
    doc.tableSet(TableSetting::RowSpan, 20, 2, QStringLiteral("20"));
    doc.tableSet(TableSetting::CellText, 20, 2, QStringLiteral("荷载"));
    doc.endTable();
    // Page two: the two heading rows, then rows 28 to 52; page three: the heading, 53 to 60.
    ASSERT_EQ(doc.pageCount(), 3);
    // Its frames: four heading cells, 25 numbers, the load cell over 12 rows and 13 single cells.
    EXPECT_EQ(reportItemsOfKind(doc.pages()[1], ReportItem::Kind::Frame), 4 + 25 + 1 + 13);
    for (int p : {1, 2}) {
        const QStringList texts = pageTexts(doc.pages()[static_cast<std::size_t>(p)]);
        EXPECT_TRUE(texts.contains(QStringLiteral("头一"))) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("头二"))) << p;
    }
    for (const ReportItem& item : doc.pages()[1].items)
        if (item.text == QStringLiteral("头一")) {
            EXPECT_LT(item.box.top(), doc.marginTop() + 500);
        }
    EXPECT_TRUE(pageTexts(doc.pages()[0]).contains(QStringLiteral("荷载")));
    EXPECT_TRUE(pageTexts(doc.pages()[1]).contains(QStringLiteral("荷载")));
    EXPECT_FALSE(pageTexts(doc.pages()[2]).contains(QStringLiteral("荷载")));

    // The writer gets the heading rows to repeat and the merge cut where the page begins.
    ASSERT_EQ(sink.tables.size(), 1u);
    const SinkTable& t = sink.tables.front();
    EXPECT_EQ(t.headingRows, 2);
    EXPECT_EQ(t.rowSpan[t.index(19, 1)], 8);
    EXPECT_EQ(t.rowSpan[t.index(27, 1)], 12);
    EXPECT_EQ(t.text[t.index(27, 1)], QStringLiteral("荷载"));
    EXPECT_EQ(t.cellPage[t.index(27, 1)], 1);
}

TEST(ReportDocument, SpansAreClippedAtTheTableEndAndRulingIsReadAtTheEnd) {
    ReportDocument doc;
    doc.startDoc();
    doc.setTableBorder(7);
    reportTable(doc, 2, 3, 400);
    doc.tableSet(TableSetting::ColSpan, 1, 2, QStringLiteral("9"));
    doc.tableSet(TableSetting::RowSpan, 2, 1, QStringLiteral("5"));
    doc.tableSet(TableSetting::CellText, 1, 1, QStringLiteral("上\n下"));
    doc.setTableBorder(0);
    doc.endTable();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(reportItemsOfKind(doc.pages()[0], ReportItem::Kind::Frame), 0);
    // A cell's line break gives two lines, both inside the cell.
    EXPECT_EQ(reportItemsOfKind(doc.pages()[0], ReportItem::Kind::Text), 3);

    doc.startDoc();
    doc.setTableBorder(7);
    reportTable(doc, 2, 3, 400);
    doc.tableSet(TableSetting::ColSpan, 1, 2, QStringLiteral("9"));
    doc.tableSet(TableSetting::RowSpan, 2, 1, QStringLiteral("5"));
    doc.endTable();
    // Row 1: cells 1 and 2 (spanning 2 to 3); row 2: 1 (clipped to one row), 2, 3.
    std::vector<QRectF> frames;
    for (const ReportItem& item : doc.pages()[0].items)
        if (item.kind == ReportItem::Kind::Frame) frames.push_back(item.box);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_DOUBLE_EQ(frames[1].width(), 2000);
    EXPECT_DOUBLE_EQ(frames[2].height(), 400);
}

TEST(ReportDocument, FlowContinuesAtTheBottomOfATextBox) {
    ReportDocument doc;
    doc.startDoc();
    doc.paragraph(QStringLiteral("一"));
    doc.textBox(QString(), 2000, 15000, 7000, 1000);
    EXPECT_EQ(doc.pageCount(), 1);
    doc.paragraph(QStringLiteral("二"));
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.currentPage(), 2);
    doc.textBox(QStringLiteral("框"), 1000, 3000, 2000, 1000);
    doc.paragraph(QStringLiteral("三"));
    EXPECT_DOUBLE_EQ(doc.pages()[1].items.back().box.top(), 4000);
}

TEST(ReportDocument, MarginsAlwaysLeaveAPrintableArea) {
    ReportDocument doc;
    doc.setMargins(-5, 20000, 20000, 20000);
    EXPECT_EQ(doc.marginLeft(), 0);
    EXPECT_GE(doc.pageHeight() - doc.marginTop() - doc.marginBottom(), 1440);
    EXPECT_GE(doc.pageWidth() - doc.marginLeft() - doc.marginRight(), 1440);
    doc.startDoc();
    for (int i = 0; i < 100; ++i) doc.paragraph(QStringLiteral("行"));
    EXPECT_GT(doc.pageCount(), 1);
    EXPECT_LT(doc.pageCount(), 101);
}

TEST(ReportDocument, PositionIsReadAndSetBackAndCallsAreRecorded) {
    ReportDocument doc;
    doc.startDoc();
    doc.paragraph(QStringLiteral("甲"));
    const ReportDocument::Position kept = doc.position();
    doc.textBox(QStringLiteral("第 1 页"), 4800, 15600, 3000, 1000);
    doc.setPosition(kept);
    doc.paragraph(QStringLiteral("乙"));
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.calls(), (QStringList{
                               QStringLiteral("startDoc"),
                               QStringLiteral("paragraph \"甲\""),
                               QStringLiteral("textBox 4800 15600 3000 1000 \"第 1 页\""),
                               QStringLiteral("setPosition 1 1755"),
                               QStringLiteral("paragraph \"乙\""),
                           }));
    EXPECT_EQ(ReportDocument::headerParts(QStringLiteral("|第%d页|"), QStringLiteral("3")),
              (QStringList{QString(), QStringLiteral("第3页"), QString()}));
}

TEST(ReportDocument, ARunningTextOfThreePartsTheUserSeparatedKeepsNoSeparatorOfItsOwn) {
    // The settings put a text at the left as text + "||": a text the user parted with "|" into
    // three keeps its parts, and the separators the placing added print nowhere.
    const std::pair<QString, QStringList> cases[] = {
        {u"甲|乙|丙||"_s, {u"甲"_s, u"乙"_s, u"丙"_s}},
        {u"|甲|乙|丙|"_s, {QString(), u"甲"_s, u"乙|丙"_s}},
        {u"甲|乙|丙|丁||"_s, {u"甲"_s, u"乙"_s, u"丙|丁"_s}},
        {u"甲||"_s, {u"甲"_s, QString(), QString()}},
        {u"||"_s, {QString(), QString(), QString()}},
    };
    for (const auto& [text, parts] : cases)
        EXPECT_EQ(ReportDocument::headerParts(text, u"1"_s), parts) << text.toStdString();
}

TEST(ReportDocument, ARunningTextOfManyLinesStaysOnThePaperAndClearOfTheBody) {
    // Header and footer of 120 wide letters, or of 60 Chinese characters, wrap onto up to five
    // lines between wide side margins: they begin a centimetre from the paper's edge at the
    // nearest, as a word processor sets them, and the body keeps clear of them (the header's
    // first line stood 1.2 mm from the top, its fifth over the page's title).
    constexpr double Edge = 567;
    for (const QString& text :
         {u"W"_s.repeated(120), u"检测单位：某某建设工程质量检测有限公司"_s.repeated(3)})
        for (const double side : {1440.0, 2040.0, 2340.0, 2940.0, 3240.0})
            for (const double end : {1440.0, 2520.0}) {
                SCOPED_TRACE(u"%1 wide, end margin %2, %3"_s.arg(side)
                                 .arg(end)
                                 .arg(text.left(4))
                                 .toStdString());
                ReportDocument doc;
                doc.startDoc();
                doc.setMargins(side, end, side, end);
                doc.setHeader(text);
                doc.setFooter(text);
                doc.setHeaderFooterCode(3);
                doc.paragraph(u"标题"_s);
                const auto header = doc.runningLines(false, u"1"_s);
                const auto footer = doc.runningLines(true, u"1"_s);
                ASSERT_GE(header.size(), 2u);
                EXPECT_GE(header.front().box.top(), Edge - 0.5);
                EXPECT_LE(footer.back().box.bottom(), doc.pageHeight() - Edge + 0.5);
                // The body between them, at least as wide a margin as was asked.
                EXPECT_GE(doc.marginTop(), end);
                EXPECT_GE(doc.marginTop(), header.back().box.bottom());
                EXPECT_LE(doc.pageHeight() - doc.marginBottom(), footer.front().box.top());
                ASSERT_FALSE(doc.pages().empty());
                for (const ReportItem& item : doc.pages().front().items)
                    if (item.text == u"标题"_s) {
                        EXPECT_GE(item.box.top(), header.back().box.bottom());
                    }
            }
}
