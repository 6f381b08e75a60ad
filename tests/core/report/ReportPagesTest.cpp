// The report's pages composed again on demand: the pages shown are held with a few more and no
// others, a page shown again is the page composed first, and streaming hands every page once.
#include "core/report/ReportPages.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

constexpr int Pages = 40;

// Forty pages, each with its own line and a running number of its own; the tenth page gets a
// second line only after the composition moved on, as a late label would.
ComposedReport fortyPages(ReportDocument& doc) {
    doc.startDoc();
    doc.numberPagesByLabels(true);
    for (int p = 0; p < Pages; ++p) {
        if (p > 0) doc.newPage();
        doc.finishEarlierPages();
        doc.runningPageNumber(QString::number(p + 101));
        doc.paragraph(QStringLiteral("第%1页").arg(p + 1));
    }
    const ReportDocument::Position end = doc.position();
    doc.setPosition({9, 5000});
    doc.paragraph(QStringLiteral("补记"));
    doc.setPosition(end);
    return {Pages, {QStringLiteral("note")}, {}};
}

QStringList textsOf(const std::vector<ReportItem>& items) {
    QStringList texts;
    for (const ReportItem& item : items) texts << item.text;
    return texts;
}

QStringList heldTexts(int page) {
    ReportDocument held;
    fortyPages(held);
    return textsOf(held.pages()[std::size_t(page)].items);
}

} // namespace

TEST(ReportPages, HoldsThePagesShownAndComposesOthersAgain) {
    ReportPages pages(fortyPages);
    EXPECT_EQ(pages.pageCount(), Pages);
    EXPECT_EQ(pages.composed().notes, QStringList{QStringLiteral("note")});
    EXPECT_EQ(pages.compositions(), 1);
    EXPECT_LE(pages.heldCount(), ReportPages::SparePages + 1);
    EXPECT_TRUE(pages.holds(0));
    EXPECT_EQ(textsOf(pages.items(0)), heldTexts(0));
    EXPECT_EQ(pages.compositions(), 1); // held from the first composition
    for (int p = 0; p < Pages; ++p)
        EXPECT_EQ(pages.document().runningNumberOf(p), QString::number(p + 101));

    // Forward, back and forward again: each page shown is the page as first composed, its late
    // line included; no more are held than those shown and the few spare ones.
    for (const auto& [first, last] :
         {std::pair{30, 31}, {9, 9}, {39, 39}, {0, 0}, {20, 35}, {9, 10}}) {
        SCOPED_TRACE(first);
        const int before = pages.compositions();
        pages.show(first, last);
        EXPECT_EQ(pages.compositions(), before + 1); // none of them was held
        for (int p = first; p <= last; ++p) {
            EXPECT_TRUE(pages.holds(p));
            EXPECT_EQ(textsOf(pages.items(p)), heldTexts(p));
        }
        EXPECT_LE(pages.heldCount(), last - first + 1 + ReportPages::SparePages);
        EXPECT_EQ(pages.compositions(), before + 1);
    }
    EXPECT_EQ(heldTexts(9).size(), 2);
    // The next page on is held already: paging forward does not compose at every step.
    const int before = pages.compositions();
    pages.show(11, 11);
    EXPECT_EQ(pages.compositions(), before);
    EXPECT_TRUE(pages.items(Pages).empty());
}

TEST(ReportPages, StreamingHandsEveryPageOnceInOrder) {
    const ReportPages pages(fortyPages);
    std::vector<int> handed;
    const bool whole =
        pages.stream([&](const ReportDocument& doc, int index, std::vector<ReportItem> items) {
            handed.push_back(index);
            EXPECT_EQ(doc.runningNumberOf(index), QString::number(index + 101));
            if (index != 9) {
                EXPECT_EQ(textsOf(items), heldTexts(index));
            }
        });
    // The late line of the tenth page came after the page was handed: the stream says so.
    EXPECT_FALSE(whole);
    ASSERT_EQ(int(handed.size()), Pages);
    for (int p = 0; p < Pages; ++p) EXPECT_EQ(handed[std::size_t(p)], p);
}
