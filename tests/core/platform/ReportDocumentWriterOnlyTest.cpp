// A report document composed for a writer alone: without the calls or the page items kept it
// lays out and hands over the same, and the pages it has left behind can be let go while it goes
// on composing.
#include "core/platform/ReportDocument.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// What the writer is handed: texts, and of every table its cells' texts and own sizes and each
// cell's page.
class FlowSink : public DocumentSink {
public:
    void paragraph(const QString& text, const SinkTextStyle&, double) override { texts << text; }
    void textBox(const QString& text, int, const QRectF&, const SinkTextStyle&, double) override {
        texts << text;
    }
    void table(SinkTable t) override {
        for (const QString& cell : t.text) texts << cell;
        texts << QStringLiteral("rows %1").arg(t.rows);
        for (double size : t.fontSize) texts << QString::number(size);
        for (int page : t.cellPage) texts << QString::number(page);
    }
    void chart(const DisplayList&, int, const QRectF&) override {}
    void picture(const QString&, int, const QRectF&) override {}
    void line(int, const QLineF&) override {}
    void pageBreak() override { texts << QStringLiteral("break"); }
    void pageMargins(double, double) override {}
    QStringList texts;
};

// One composition on a document that keeps everything and on one told to keep less.
struct KeptAndUnkept {
    ReportDocument kept, unkept;
    FlowSink keptSink, unkeptSink;
    KeptAndUnkept(void (ReportDocument::*keepLess)(bool), void (*compose)(ReportDocument&)) {
        kept.setSink(&keptSink);
        unkept.setSink(&unkeptSink);
        (unkept.*keepLess)(false);
        compose(kept);
        compose(unkept);
    }
};

// Two tables of 40 rows of 500 twips, the second after a page break: three pages.
void composeWriterOnly(ReportDocument& doc) {
    doc.startDoc();
    for (int table = 0; table < 2; ++table) {
        if (table > 0) doc.newPage();
        doc.startTable();
        doc.tableSet(TableSetting::Cols, QStringLiteral("2"));
        doc.tableSet(TableSetting::Rows, QStringLiteral("40"));
        doc.tableSet(TableSetting::ColWidth, QStringLiteral("1500"));
        doc.tableSet(TableSetting::RowHeight, QStringLiteral("500"));
        for (int r = 1; r <= 40; ++r)
            doc.tableSet(TableSetting::CellText, r, 2, QStringLiteral("%1.%2").arg(table).arg(r));
        doc.endTable();
    }
    doc.paragraph(QStringLiteral("end"));
    doc.endDoc();
}

// Pages of which only some have anything to see: an unruled table whose cells are blank on its
// second page, a ruled one of fitted cells, pictures and lines that land on pages of their own.
void composeSparsely(ReportDocument& doc) {
    doc.startDoc();
    doc.paragraph(QStringLiteral("标题"));
    doc.setTableBorder(0);
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QStringLiteral("2"));
    doc.tableSet(TableSetting::Rows, QStringLiteral("40"));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("500"));
    for (int r = 1; r <= 20; ++r) doc.tableSet(TableSetting::CellText, r, 1, QString::number(r));
    doc.tableSet(TableSetting::CellText, 35, 2, QStringLiteral("  \n "));
    doc.endTable();
    doc.newPage();
    doc.setTableBorder(7);
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QStringLiteral("1"));
    doc.tableSet(TableSetting::Rows, QStringLiteral("2"));
    doc.tableSet(TableSetting::ColWidth, QStringLiteral("600"));
    doc.tableSet(TableSetting::FitText, QStringLiteral("1"));
    doc.tableSet(TableSetting::CellText, 1, 1, QStringLiteral("工程名称很长的一格"));
    doc.endTable();
    doc.newPage();
    doc.line(1000, 1000, 5000, 1000);
    doc.newPage();
    doc.textBox(QString(), 1000, 1000, 2000, 500);
    doc.newPage();
    doc.drawChart(DisplayList{}, 1000, 2000, 50, 50);
    doc.endDoc();
}

QStringList itemTexts(const ReportDocument& doc) {
    QStringList texts;
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items) texts << item.text;
    return texts;
}

} // namespace

TEST(ReportDocumentWriterOnly, WithoutTheCallsKeptTheLayoutAndTheFlowAreTheSame) {
    KeptAndUnkept twins(&ReportDocument::keepCalls, composeWriterOnly);
    const auto& [kept, unkept, keptSink, unkeptSink] = twins;
    EXPECT_FALSE(kept.calls().isEmpty());
    EXPECT_TRUE(unkept.calls().isEmpty());
    EXPECT_EQ(unkept.pageCount(), kept.pageCount());
    EXPECT_EQ(itemTexts(unkept), itemTexts(kept));
    EXPECT_EQ(unkeptSink.texts, keptSink.texts);
    EXPECT_TRUE(unkeptSink.texts.contains(QStringLiteral("1.40")));
}

TEST(ReportDocumentWriterOnly, EarlierPagesAreLetGoAndCompositionGoesOn) {
    ReportDocument doc, whole;
    doc.startDoc();
    whole.startDoc();
    for (ReportDocument* d : {&doc, &whole}) {
        d->paragraph(QStringLiteral("one"));
        d->newPage();
        d->paragraph(QStringLiteral("two"));
        d->newPage();
        d->paragraph(QStringLiteral("three"));
    }
    doc.releaseEarlierPages();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_TRUE(doc.pages()[0].items.empty());
    EXPECT_TRUE(doc.pages()[1].items.empty());
    // The page being composed keeps what is on it, and the flow goes on below it.
    EXPECT_EQ(doc.pages()[2].items.size(), whole.pages()[2].items.size());
    EXPECT_TRUE(doc.calls().isEmpty());
    for (ReportDocument* d : {&doc, &whole}) d->paragraph(QStringLiteral("four"));
    EXPECT_EQ(doc.position(), whole.position());
    ASSERT_EQ(doc.pages()[2].items.size(), whole.pages()[2].items.size());
    EXPECT_EQ(doc.pages()[2].items.back().box, whole.pages()[2].items.back().box);
}

TEST(ReportDocumentWriterOnly, WithoutItemsThePagesAreLaidOutAlikeAndKnowWhatIsOnThem) {
    KeptAndUnkept twins(&ReportDocument::keepItems, composeSparsely);
    const auto& [kept, unkept, keptSink, unkeptSink] = twins;
    ASSERT_EQ(kept.pageCount(), 6);
    ASSERT_EQ(unkept.pageCount(), kept.pageCount());
    EXPECT_EQ(unkept.position(), kept.position());
    EXPECT_EQ(unkeptSink.texts, keptSink.texts);
    // The narrow cell's text was fitted to it: broken into lines.
    EXPECT_FALSE(keptSink.texts.contains(QStringLiteral("工程名称很长的一格")));
    // The unruled table's second page has only blank cells; the empty text box draws nothing.
    const std::vector<bool> blank{false, true, false, false, true, false};
    for (int p = 0; p < kept.pageCount(); ++p) {
        const auto page = static_cast<std::size_t>(p);
        EXPECT_TRUE(unkept.pages()[page].items.empty()) << p;
        EXPECT_EQ(kept.pages()[page].items.empty(), blank[page]) << p;
        EXPECT_EQ(kept.pages()[page].blank, blank[page]) << p;
        EXPECT_EQ(unkept.pages()[page].blank, blank[page]) << p;
    }
}
