// The catalogue of test standards: the shipped data row by row against the codes' test types,
// the list selectors of both dialogs, and the reading of the data file.
#include "core/standards/StandardCatalogue.h"
#include "support/QtPrinters.h"

#include "core/family/FamilyKinds.h"
#include "core/standards/StandardFacts.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

// Readable failures: texts print as UTF-8.
using namespace vrt;

namespace {

// The expectation arrays below are indexed by the numeric value of FamilyId, not by the place in
// this list. A new or reordered enumerator therefore means changing those arrays as well.
constexpr FamilyId AllGroups[] = {FamilyId::CompressionPile, FamilyId::Plate,
                                  FamilyId::Anchor,          FamilyId::Horizontal,
                                  FamilyId::Uplift,          FamilyId::SelfBalanced};

const StandardCatalogue& shipped() {
    return StandardCatalogue::shipped();
}

// Names a row in failure messages. It reads the entry directly, so callers check the pointer for
// null first.
std::string describe(const StandardEntry& e) {
    return "group " + std::to_string(static_cast<int>(e.group)) + " position " +
           std::to_string(e.position) + " code " + std::to_string(e.StandardCode);
}

} // namespace

// The custom entry sits one past the last standard, so a group of n standards has positions 0 to n
// - 1 and custom position n, for which entry() returns null. Code that takes a position from a
// list must expect that null.
TEST(StandardCatalogueShipped, GroupsHoldTheirStandardsWithCodesUniqueAcrossTheCatalogue) {
    // Indexed by the group's numeric value. The sizes add up to the 298 checked below, so adding a
    // standard to the data changes one size here and the total.
    const int sizes[] = {51, 43, 154, 19, 16, 15};
    // Declared outside the loop on purpose: a code repeated in another group is dropped by the set
    // and leaves it smaller than the total.
    std::set<int> codes;
    std::size_t total = 0;
    for (FamilyId g : AllGroups) {
        const int n = sizes[static_cast<int>(g)];
        EXPECT_EQ(shipped().entries(g).size(), static_cast<std::size_t>(n));
        EXPECT_EQ(shipped().customPosition(g), n);
        EXPECT_EQ(shipped().entry(g, n), nullptr) << "the custom entry is no standard";
        EXPECT_EQ(shipped().entry(g, -1), nullptr);
        // List texts need to differ only within their own group, hence a fresh set for each group.
        std::set<QString> texts;
        for (const StandardEntry* e : shipped().entries(g)) {
            codes.insert(e->StandardCode);
            EXPECT_TRUE(texts.insert(e->listText).second)
                << "two entries read " << e->listText.toStdString();
            // Compares addresses, not contents: the lookup by code must lead to the very entry
            // that the group's list points to.
            EXPECT_EQ(shipped().findCode(e->StandardCode), e);
        }
        total += shipped().entries(g).size();
    }
    EXPECT_EQ(total, 298u);
    EXPECT_EQ(codes.size(), total);
    EXPECT_EQ(shipped().all().size(), total);
}

// One pass over every row: the list position and the code lead to each other, and the code's
// test type is one of the row's group.
TEST(StandardCatalogueShipped, EveryRowAgreesWithItsPositionAndGroup) {
    for (FamilyId g : AllGroups) {
        for (int p = 0; p < shipped().customPosition(g); ++p) {
            const StandardEntry* e = shipped().entry(g, p);
            // Must stay ahead of the trace line, which dereferences the entry. The assertion ends
            // the whole test, so rows after a missing one go unchecked.
            ASSERT_NE(e, nullptr);
            SCOPED_TRACE(describe(*e));
            EXPECT_EQ(e->group, g);
            EXPECT_EQ(e->position, p);
            EXPECT_EQ(shipped().positionOf(g, e->StandardCode), p);
            // Ties two sources together: the group comes from the catalogue's row, the test type
            // from the table behind TestTypeFromCode. A standard entered in one with the wrong
            // kind shows up here.
            EXPECT_EQ(familyOfCategory(TestTypeFromCode(e->StandardCode)), g);
        }
    }
}

// List texts are compared blank for blank, so neither trimming nor collapsing blanks in the reader
// is allowed: one text ends in a blank, others hold two to four in a row. Full-width brackets also
// differ from plain ones.
TEST(StandardCatalogueShipped, TextsKeepEveryBlankAndTheExactStabilityForm) {
    const struct {
        FamilyId group;
        int position;
        const char16_t* listText;
    } texts[] = {
        {FamilyId::Plate, 41, u"GB/T 50123-2019 土工试验方法慢速 "},
        {FamilyId::SelfBalanced, 8, u"DB 45/T 564-2009   广西自平衡"},
        {FamilyId::SelfBalanced, 10, u"DB J/T 13-183-2014  福建自平衡"},
        {FamilyId::SelfBalanced, 11, u"DB 34/T 648-2006    安徽自平衡慢速"},
        {FamilyId::SelfBalanced, 12, u"DBJ 33/T 1087-2023  浙江自平衡"},
        {FamilyId::Anchor, 31, u"JGJ 145-2013\uFF08非破坏\uFF09"},
        {FamilyId::Anchor, 104, u"SJG73-2020蠕变多循环(Pp=2.0Nk,\u03B1\u22645.0)"},
        {FamilyId::CompressionPile, 3, u"JGJ 106-2014 慢速"},
    };
    for (const auto& t : texts) {
        const StandardEntry* e = shipped().entry(t.group, t.position);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->listText, QString::fromUtf16(t.listText)) << t.position;
    }

    // Box 16 receives these texts as they stand: two or three decimals, a bare "0.1", words.
    const struct {
        FamilyId group;
        int position;
        const char16_t* stability;
    } criteria[] = {
        {FamilyId::CompressionPile, 0, u"收敛"},
        {FamilyId::CompressionPile, 5, u"不判稳"},
        {FamilyId::CompressionPile, 22, u"0.50"},
        {FamilyId::Plate, 1, u"0.01"},
        {FamilyId::Plate, 38, u"0.1"},
        {FamilyId::Anchor, 2, u"0.010"},
        {FamilyId::Anchor, 25, u"0.100"},
        {FamilyId::Anchor, 148, u"1.0"},
        {FamilyId::SelfBalanced, 10, u"0.1"},
        {FamilyId::Uplift, 15, u"0.25"},
    };
    for (const auto& c : criteria) {
        const StandardEntry* e = shipped().entry(c.group, c.position);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->boxes[StandardBox::Stability], QString::fromUtf16(c.stability))
            << describe(*e);
    }

    const StandardEntry* slow = shipped().entry(FamilyId::CompressionPile, 3);
    // Joins the eighteen boxes into one string, so a missing, extra or swapped value shows in a
    // single comparison. The first four are hold time, check interval, check count and stability;
    // the reading intervals follow.
    const QStringList boxes(slow->boxes.begin(), slow->boxes.end());
    EXPECT_EQ(boxes.join(u' '), u"120 60 2 0.10 5 10 15 15 15 30 15 15 30 30 30 30 30 30"_qs);
}

// A code maps to its position in the group's list, to the custom position for 9 and for 90000 and
// above, and otherwise to 0. Position 0 is thus ambiguous: code 5 gives 0 under Plate because it
// is not listed there, just as the first plate standard does.
TEST(StandardCatalogueSelectors, CodeToPositionInBothDialogs) {
    using G = FamilyId;
    const struct {
        G group;
        int code;
        // False asks for the selection dialog's list, true for the shorter new-test list.
        // Positions from the two must not be mixed: for piles, 49 is code 407 in the first and the
        // custom entry in the second.
        bool newTestList;
        int position;
    } cases[] = {
        {G::CompressionPile, 5, false, 3},
        {G::Plate, 5, false, 0},
        {G::CompressionPile, 9, false, 51},
        {G::Plate, 9, false, 43},
        {G::Anchor, 90000, false, 154},
        {G::Horizontal, 90001, false, 19},
        {G::Uplift, INT_MAX, false, 16},
        {G::SelfBalanced, 89999, false, 0},
        {G::CompressionPile, -1, false, 0},
        {G::Uplift, INT_MIN, false, 0},
        {G::CompressionPile, 0, false, 0},
        {G::Horizontal, 203, false, 14},
        // Anchor codes that do not rise with the position, and codes between the runs.
        {G::Anchor, 42, false, 19},
        {G::Anchor, 43, false, 17},
        {G::Anchor, 44, false, 18},
        {G::Anchor, 203, false, 0},
        {G::Anchor, 5, false, 0},
        {G::Anchor, 404, false, 153},
        {G::Anchor, 264, false, 125},
        {G::Anchor, 283, false, 144},
        {G::Anchor, 284, false, 0},
        {G::Anchor, 285, false, 145},
        {G::Anchor, 291, false, 0},
        {G::Anchor, 296, false, 152},
        // The newest standards are in the selection dialog only.
        {G::CompressionPile, 407, false, 49},
        {G::CompressionPile, 408, false, 50},
        {G::Uplift, 409, false, 15},
        {G::SelfBalanced, 405, false, 13},
        {G::SelfBalanced, 406, false, 14},
        {G::CompressionPile, 407, true, 0},
        {G::CompressionPile, 408, true, 0},
        {G::Uplift, 409, true, 0},
        {G::SelfBalanced, 405, true, 0},
        {G::SelfBalanced, 406, true, 0},
        {G::CompressionPile, 9, true, 49},
        {G::Uplift, 90000, true, 15},
        {G::SelfBalanced, 9, true, 13},
        {G::Plate, 9, true, 43},
        {G::Horizontal, 9, true, 19},
        {G::Anchor, 9, true, 154},
        {G::CompressionPile, 49 /* no such standard */, true, 0},
        {G::CompressionPile, 263, true, 48},
        {G::Anchor, 283, true, 144},
        {G::SelfBalanced, 89999, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shipped().positionOf(c.group, c.code, c.newTestList), c.position)
            << "group " << static_cast<int>(c.group) << " code " << c.code << " new test "
            << c.newTestList;
}

TEST(StandardCatalogueSelectors, NewTestListLeavesOutTheNewestAndRenamesThreeAnchorEntries) {
    // Custom positions of the new-test list, by group value. They fall short of the full sizes by
    // the entries left out: piles 51 - 2 = 49, uplift 16 - 1 = 15, self-balanced 15 - 2 = 13.
    const int custom[] = {49, 43, 154, 19, 15, 13};
    for (FamilyId g : AllGroups) {
        EXPECT_EQ(shipped().customPosition(g, true), custom[static_cast<int>(g)]);
        const auto all = shipped().entries(g);
        const auto shown = shipped().entries(g, true);
        // Position expected in the shorter list. It advances only for entries that are shown, so
        // the entries behind a left-out one move up.
        std::size_t next = 0;
        for (const StandardEntry* e : all) {
            const bool newest = e->StandardCode >= 405 && e->StandardCode <= 409;
            EXPECT_EQ(e->inNewTestList, !newest) << describe(*e);
            if (newest) continue;
            // Guards the index on the next line, as a shorter list than expected would otherwise
            // be read past its end.
            ASSERT_LT(next, shown.size());
            EXPECT_EQ(shown[next], e) << "the new-test list keeps the order";
            EXPECT_EQ(shipped().entry(g, static_cast<int>(next), true), e);
            ++next;
        }
        // Catches surplus entries at the end of the shorter list, which the loop itself would not
        // notice.
        EXPECT_EQ(next, shown.size());
    }

    // No anchor entry is left out of the new-test list, so one index names the same standard in
    // both lists and only the wording differs, here by the blank after "JGJ" or "JGJ/T".
    const QStringList anchors = shipped().listTexts(FamilyId::Anchor, true);
    const QStringList selection = shipped().listTexts(FamilyId::Anchor);
    EXPECT_EQ(anchors[142], u"JGJ 120-2012 蠕变单循环"_qs);
    EXPECT_EQ(anchors[143], u"JGJ/T 401-2017 蠕变单循环(临时锚杆)"_qs);
    EXPECT_EQ(anchors[144], u"JGJ/T 401-2017 蠕变单循环(永久锚杆)"_qs);
    EXPECT_EQ(selection[142], u"JGJ120-2012 蠕变单循环"_qs);
    EXPECT_EQ(selection[144], u"JGJ/T401-2017 蠕变单循环(永久锚杆)"_qs);
    int renamed = 0;
    int levelCounts = 0;
    for (const StandardEntry& e : shipped().all()) {
        // Adds the comparison result as 0 or 1. An entry without its own new-test text carries a
        // copy of the list text and so counts 0.
        renamed += e.newTestListText != e.listText;
        // Just one row, that of code 11, presets a level count for a new test; in the others the
        // field is empty.
        if (!e.newTestLevelCount.isEmpty()) {
            ++levelCounts;
            EXPECT_EQ(e.StandardCode, 11);
            EXPECT_EQ(e.newTestLevelCount, u"8"_qs);
        }
    }
    EXPECT_EQ(renamed, 3);
    EXPECT_EQ(levelCounts, 1);
}

// Eight test types fall into six groups, so the way back loses detail: type 6 belongs to Anchor,
// but Anchor gives type 3; type 7 belongs to Horizontal, which gives type 4.
TEST(StandardCatalogueSelectors, TestTypesAndGroups) {
    const FamilyId groupOfType[] = {FamilyId::Plate,        FamilyId::CompressionPile,
                                    FamilyId::SelfBalanced, FamilyId::Anchor,
                                    FamilyId::Horizontal,   FamilyId::Uplift,
                                    FamilyId::Anchor,       FamilyId::Horizontal};
    for (int type = 0; type < 8; ++type)
        EXPECT_EQ(familyOfCategory(type), groupOfType[type]) << type;
    // Types outside 0 to 7 do not fail but fall back to the pile group.
    EXPECT_EQ(familyOfCategory(12), FamilyId::CompressionPile);
    EXPECT_EQ(familyOfCategory(-1), FamilyId::CompressionPile);

    // The type a group stands for, by group value. Going from group to type and back must return
    // the same group, though the opposite round trip need not.
    const int customType[] = {1, 0, 3, 4, 5, 2};
    for (FamilyId g : AllGroups) {
        const int type = categoryOfFamily(g);
        EXPECT_EQ(type, customType[static_cast<int>(g)]);
        EXPECT_EQ(familyOfCategory(type), g);
    }
}

namespace {

// Names the 26 tab-separated columns in order. The rows built below must yield the same number of
// fields.
const QString Header =
    u"group\tposition\tlistText\tnewTestListText\tinNewTestList\tStandardCode\tTestTypeCode\t"
    "hold\tcheckInterval\tcheckCount\tstability\tload1\tload2\tload3\tload4\tload5\tload6\t"
    "load7\tunload1\tunload2\tunload3\tunload4\tunload5\tunload6\tunload7\tnewTestLevelCount"_qs;

// Builds one data line with an empty newTestListText and inNewTestList set to 1. The tail supplies
// the last 19 fields; its closing tab makes the empty newTestLevelCount, and without it the line
// would be a field short.
QString row(QStringView group, int position, QStringView text, int code, int type,
            QStringView tail = u"60\t10\t2\t0.10\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t") {
    // The arguments are filled in one after another, so a group or text holding a percent sign and
    // a digit would be taken for a later placeholder.
    return u"%1\t%2\t%3\t\t1\t%4\t%5\t%6"_qs.arg(group)
        .arg(position)
        .arg(text)
        .arg(code)
        .arg(type)
        .arg(tail);
}

// A small catalogue: a comment on line 1, the header on line 2, standards on lines 3 to 9.
QStringList smallCatalogue() {
    // Positions count within each group, so the two pile rows are 0 and 1 although a plate row
    // stands between them. The error cases refer to these lines by number, so inserting one here
    // shifts them.
    return {u"# a small catalogue"_qs,
            Header,
            row(u"pile", 0, u"first pile ", 5, 1),
            row(u"plate", 0, u"plate", 2, 0),
            row(u"pile", 1, u"second  pile", 4, 1),
            row(u"anchor", 0, u"anchor", 20, 3),
            row(u"horizontal", 0, u"horizontal", 62, 4),
            row(u"uplift", 0, u"uplift", 13, 5),
            row(u"selfbalanced", 0, u"self-balanced", 80, 2)};
}

// Returns a text that matches none of the searched reasons when parsing succeeds, so an error that
// fails to appear makes the calling test fail. Other exception types are not caught.
std::string parseError(const QStringList& lines) {
    try {
        StandardCatalogue::parse(lines.join(u'\n'));
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(StandardCatalogueParse, ReadsRowsOfAnyGroupOrderWithCommentsBlanksAndWindowsLineEnds) {
    // Puts a byte order mark before the comment line, ends lines with CR LF and adds an empty line
    // at the end. None of these may end up in a field or count as a row.
    const QString text = QChar(0xFEFF) + smallCatalogue().join(u"\r\n") + u"\r\n\r\n"_qs;
    const StandardCatalogue c = StandardCatalogue::parse(text);
    // Stops the test before the entries below are dereferenced.
    ASSERT_EQ(c.customPosition(FamilyId::CompressionPile), 2);
    EXPECT_EQ(c.entry(FamilyId::CompressionPile, 0)->listText, u"first pile "_qs);
    EXPECT_EQ(c.entry(FamilyId::CompressionPile, 1)->listText, u"second  pile"_qs);
    // The row leaves newTestListText empty, and the reader fills it from listText, blanks
    // included.
    EXPECT_EQ(c.entry(FamilyId::CompressionPile, 1)->newTestListText, u"second  pile"_qs);
    EXPECT_EQ(c.positionOf(FamilyId::CompressionPile, 4), 1);
    EXPECT_EQ(c.entry(FamilyId::Plate, 0)->boxes[StandardBox::Stability], u"0.10"_qs);
    EXPECT_TRUE(c.entry(FamilyId::Plate, 0)->newTestLevelCount.isEmpty());
}

TEST(StandardCatalogueParse, ReportsTheFirstBadLineByNumber) {
    const struct {
        int line;
        QString replacement;
        const char* reason;
    } cases[] = {
        {2, u"group\tposition"_qs, "header"},
        {3, u"pile\t0\tshort"_qs, "fields"},
        {4, row(u"plates", 0, u"plate", 2, 0), "unknown group"},
        {5, row(u"pile", 2, u"gap", 4, 1), "next position is 1"},
        {5, row(u"pile", 1, u"repeated code", 5, 1), "already listed on line 3"},
        {6, row(u"anchor", 0, u"custom", 9, 3), "custom"},
        {6, row(u"anchor", 0, u"custom", 90000, 3), "custom"},
        {6, row(u"anchor", 0, u"anchor", -20, 3), "whole number"},
        {7, row(u"horizontal", 0, u"h", 62, 8), "test type"},
        {7, row(u"horizontal", 0, u" ", 62, 4), "list text"},
        {8,
         row(u"uplift", 0, u"u", 13, 5,
             u"60\t10\t2\t0.10\t5\t5\t5a\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t"),
         "\"5a\" is not a whole number"},
        {8,
         row(u"uplift", 0, u"u", 13, 5, u"60\t10\t2\t\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t5\t"),
         "stability"},
        {9, row(u"selfbalanced", 0, u"s", 80, 2).replace(u"\t\t1\t"_qs, u"\t\t2\t"_qs),
         "inNewTestList"},
    };
    for (const auto& c : cases) {
        QStringList lines = smallCatalogue();
        // Line numbers start at 1 and list indexes at 0.
        lines[c.line - 1] = c.replacement;
        const std::string error = parseError(lines);
        // The colon matters: the message for a repeated code names two lines, 5 as the faulty one
        // and 3 as the first use, and only the faulty one is followed by a colon.
        EXPECT_NE(error.find("line " + std::to_string(c.line) + ":"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(StandardCatalogueParse, RefusesDataThatWouldLeaveAListEmpty) {
    QStringList withoutUplift = smallCatalogue();
    withoutUplift.removeAt(7);
    EXPECT_NE(parseError(withoutUplift).find("\"uplift\" lists no standards"), std::string::npos);
    EXPECT_NE(parseError({u"# only a comment"_qs}).find("no header"), std::string::npos);
    EXPECT_NE(parseError({}).find("no header"), std::string::npos);
}
