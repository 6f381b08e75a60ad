// A report document composed for a writer alone: without the calls kept it lays out and hands
// over the same, and the pages it has left behind can be let go while it goes on composing.
#include "core/platform/ReportDocument.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

class CellTextSink : public DocumentSink {
public:
    void paragraph(const QString& text, const SinkTextStyle&) override { texts << text; }
    void textBox(const QString& text, int, const QRectF&, const SinkTextStyle&) override {
        texts << text;
    }
    void table(const SinkTable& t) override {
        for (const QString& cell : t.text) texts << cell;
        texts << QStringLiteral("rows %1").arg(t.rows);
    }
    void chart(const DisplayList&, int, const QRectF&) override {}
    void picture(const QString&, int, const QRectF&) override {}
    void line(int, const QLineF&) override {}
    void pageBreak() override { texts << QStringLiteral("break"); }
    void pageMargins(double, double) override {}
    QStringList texts;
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

QStringList itemTexts(const ReportDocument& doc) {
    QStringList texts;
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items) texts << item.text;
    return texts;
}

} // namespace

TEST(ReportDocumentWriterOnly, WithoutTheCallsKeptTheLayoutAndTheFlowAreTheSame) {
    ReportDocument kept, unkept;
    CellTextSink keptSink, unkeptSink;
    kept.setSink(&keptSink);
    unkept.setSink(&unkeptSink);
    unkept.keepCalls(false);
    composeWriterOnly(kept);
    composeWriterOnly(unkept);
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
