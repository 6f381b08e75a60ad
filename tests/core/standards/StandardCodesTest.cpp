// Standard code of a stored name, and the test category of a code.
#include "core/standards/StandardFacts.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>

using namespace vrt;

namespace {

struct Entry {
    int code;
    int type;
    QString name;
};

// Returns an empty list if the file cannot be opened and skips lines that do not have three
// fields. Neither is reported here; the caller's check of the entry count brings both to light.
std::vector<Entry> fixtureEntries() {
    std::vector<Entry> entries;
    QFile f(QStringLiteral(VRT_FIXTURES "/standard-names.tsv"));
    if (!f.open(QIODevice::ReadOnly)) return entries;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(u'\t');
        if (parts.size() == 3) entries.push_back({parts[0].toInt(), parts[1].toInt(), parts[2]});
    }
    return entries;
}

TEST(StandardCodes, EveryStoredNameGivesItsCodeAndEveryCodeItsCategory) {
    const auto entries = fixtureEntries();
    // Without this the loop would pass on an empty list. The shipped table must also hold 204
    // facts with a file name, so a new stored name needs a fixture row too.
    ASSERT_EQ(entries.size(), 204u);
    const auto& all = StandardFactsTable::shipped().all();
    ASSERT_EQ(std::count_if(all.begin(), all.end(),
                            [](const StandardFacts& f) { return !f.fileName.isEmpty(); }),
              204);
    for (const Entry& e : entries) {
        EXPECT_EQ(StandardCodeFromName(e.name), e.code) << e.name.toStdString();
        EXPECT_EQ(TestTypeFromCode(e.code), e.type) << e.code;
    }
}

// Blanks around a name are dropped, but a blank inside, letter case and bracket width all count.
// An unknown or empty name gives -1.
TEST(StandardCodes, NamesMatchExactlyButForBlanksAround) {
    const std::pair<const char16_t*, int> cases[] = {
        {u"JGJ106-2014慢速", 5},
        {u"  JGJ106-2014慢速   ", 5},
        {u"JGJ106-2014 慢速", -1},
        {u"jgj106-2014慢速", -1},
        {u"", -1},
        {u"    ", -1},
        {u"DBJ/T 15-60-2019平板", 10},
        {u"DBJ/T15-60-2019平板", -1},
        {u"DBJ/T15-103-2014广东自平衡快速", 50},
        {u"美国抗拔维持试验ASTM D3689M", 409},
        {u"SJG73-2020蠕变单循环(Pp=2.0Nk,α≤5.0)", 233},
        {u"SJG73-2020蠕变单循环（Pp=2.0Nk,α≤5.0）", -1}, // full-width brackets are another name
    };
    for (auto [name, code] : cases)
        EXPECT_EQ(StandardCodeFromName(QString::fromUtf16(name)), code)
            << QString::fromUtf16(name).toStdString();
}

// The text argument sets the type only for custom codes: code 5 stays 1 despite "3", while 9 takes
// it. Text that is no number falls back to 1, and a number is not limited to the known types, as
// 12 shows.
TEST(StandardCodes, CategoriesOfCodesAndOfCustomStandards) {
    const std::pair<int, int> cases[] = {
        {5, 1},   {2, 0},   {262, 0}, {263, 1}, {402, 4},   {403, 7},
        {404, 6}, {409, 5}, {410, 1}, {-1, 1},  {89999, 1}, {14, 1},
    };
    for (auto [code, type] : cases) EXPECT_EQ(TestTypeFromCode(code, u"3"), type) << code;

    EXPECT_EQ(TestTypeFromCode(9, u"3"), 3);
    EXPECT_EQ(TestTypeFromCode(9, u" 12 "), 12);
    EXPECT_EQ(TestTypeFromCode(9, u""), 1);
    EXPECT_EQ(TestTypeFromCode(9, u"abc"), 1);
    EXPECT_EQ(TestTypeFromCode(90000, u"5"), 5);
    EXPECT_EQ(TestTypeFromCode(90000, u"0.4"), 0);
}

} // namespace
