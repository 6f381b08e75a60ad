// Naming an opened test: stored names kept or discarded, names by standard and by category.
#include "core/files/TestName.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// A session as the header normalisation leaves it: the standard, the stored category (header
// item 36 A) and the category derived from both, the load unit.
std::unique_ptr<Session> opened(int code, QStringView storedType = u"1", bool loadInKn = true) {
    auto s = std::make_unique<Session>();
    setHeaderText(s->test.RecordTable, 36, Field::A, storedType);
    s->test.StandardCode = code;
    s->test.TestTypeCode = TestTypeFromCode(code, storedType);
    s->test.LoadInKn = loadInKn;
    return s;
}

struct NameCase {
    const char* what;
    const char16_t* stored;
    int code;
    const char16_t* storedType;
    bool loadInKn;
    const char16_t* named; // nullptr: the stored name stays as it is
};

TEST(TestName, StoredNamesStayOrGiveWayToTheStandardsName) {
    const NameCase cases[] = {
        {"the standard's own name", u"锚杆基本试验", 20, u"1", true, nullptr},
        {"a Chinese name of a standard without a rule", u"桩基检测", 5, u"1", true, nullptr},
        {"a full-width bracket at the end", u"静载试验（1）", 5, u"1", true, nullptr},
        {"a full-width space at the end", u"ABC　", 5, u"1", true, nullptr},
        {"an anchor name on an anchor test", u"锚杆试验", 21, u"1", true, nullptr},
        {"a pile name on a custom anchor test", u"单桩竖向抗压静载试验", 9, u"3", true, nullptr},
        {"an ASCII digit at the end", u"静载试验1", 5, u"1", true, u"单桩竖向抗压静载试验"},
        {"an ASCII bracket at the end", u"静载试验(1)", 5, u"1", true, u"单桩竖向抗压静载试验"},
        {"a letter at the end", u"静载试验A", 2, u"1", true, u"平板载荷试验"},
        {"a tab after the name", u"静载试验\t", 5, u"1", true, u"单桩竖向抗压静载试验"},
        {"a character the code page lacks", u"静载试验😀", 5, u"1", true, u"单桩竖向抗压静载试验"},
        {"a pile name on an anchor test", u"单桩竖向抗压静载试验", 20, u"1", true, u"锚杆基本试验"},
        {"a plate name on an anchor test", u"现场平板试验", 21, u"1", true, u"锚杆验收试验"},
        {"a foundation name on an anchor test", u"复合地基检测", 95, u"1", true, u"锚杆试验"},
        {"blank, plate standard", u"", 2, u"1", true, u"平板载荷试验"},
        {"blank, plate standard of a later list", u"", 122, u"1", true, u"平板载荷试验"},
        {"blank, rock foundation", u"", 3, u"1", true, u"复合地基载荷试验"},
        {"blank, rock foundation by rule", u"", 119, u"1", true, u"岩石地基载荷试验"},
        {"blank, anchor by rule", u"", 20, u"1", true, u"锚杆基本试验"},
        {"blank, anchor without a rule", u"", 95, u"1", true, u"锚杆试验"},
        {"blank, compression pile", u"", 5, u"1", true, u"单桩竖向抗压静载试验"},
        {"blank, uplift by code", u"", 13, u"1", true, u"单桩竖向抗拔静载试验"},
        {"blank, uplift by category", u"", 287, u"1", true, u"单桩竖向抗拔静载试验"},
        {"blank, self-balanced", u"", 15, u"1", true, u"自平衡试验"},
        {"blank, horizontal multi-cycle", u"", 62, u"1", true, u"水平静载试验"},
        {"blank, horizontal single-cycle", u"", 77, u"1", true, u"单桩水平静载试验"},
        {"blank, custom horizontal", u"", 9, u"4", true, u"水平静载试验"},
        {"blank, custom horizontal single", u"", 90000, u"7", true, u"单桩水平静载试验"},
        {"blank, custom plate", u"", 9, u"0", false, u"复合地基载荷试验"},
        {"blank, custom category 8 in kN", u"", 90000, u"8", true, u"单桩竖向抗压静载试验"},
        {"blank, custom category 8 in kPa", u"", 90000, u"8", false, u"复合地基载荷试验"},
        // The field holds 20 bytes: the longest name keeps its first ten characters.
        {"blank, soil nail limit test", u"", 30, u"1", true, u"土钉抗拔极限承载力试"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = opened(c.code, c.storedType, c.loadInKn);
        setHeaderText(s->test.RecordTable, 13, Field::A, c.stored);
        const RowTable before = s->test.RecordTable;
        NameTestFromStandard(*s);
        RowTable after = s->test.RecordTable;
        if (c.named) {
            EXPECT_EQ(headerText(after, 13, Field::A), QString::fromUtf16(c.named));
            after[13].ItemA = before[13].ItemA;
        }
        EXPECT_TRUE(after == before); // nothing but the name changes
    }
}

TEST(TestName, TheNameEndsAtTheFirstNul) {
    // Never written: all NULs count as no name.
    auto s = opened(122);
    s->test.RecordTable[13].ItemA.fillZero();
    NameTestFromStandard(*s);
    EXPECT_EQ(headerText(s->test.RecordTable, 13, Field::A), u"平板载荷试验");

    // Two Chinese characters, a NUL and bytes after it: the name is usable and every byte stays.
    s = opened(5);
    auto& field = s->test.RecordTable[13].ItemA;
    setHeaderText(s->test.RecordTable, 13, Field::A, u"静载");
    field.bytes[4] = '\0';
    field.bytes[5] = 'x';
    field.bytes[6] = '9';
    const auto stored = field;
    NameTestFromStandard(*s);
    EXPECT_EQ(field, stored);

    // A stray ASCII byte after the NUL does not make a name of nothing.
    s = opened(20);
    s->test.RecordTable[13].ItemA.fillZero();
    s->test.RecordTable[13].ItemA.bytes[3] = 'A';
    NameTestFromStandard(*s);
    EXPECT_EQ(headerText(s->test.RecordTable, 13, Field::A), u"锚杆基本试验");
}

} // namespace
