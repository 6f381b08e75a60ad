// The facts of the standard codes: the shipped data against the code sets of the fixture, the
// catalogue's part in them, the reading of the data file and the precision of the standards.
#include "core/standards/StandardFacts.h"

#include "core/standards/StandardCatalogue.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vrt;

namespace {

// Two kinds of check live here. The shipped facts, fetched by code through factsOf, are compared
// field by field with the fixture file, which fixtureSets turns into maps from code to expected
// value; a code missing from a map must show the default. The parser is instead fed short
// tab-separated texts on top of a six-line catalogue, and either the resulting table or a part of
// the error message is compared. The enum counts bound the loops that cast plain integers to
// families and print lists, so the enumerators have to run from 0 without gaps.
constexpr int FamilyCount = static_cast<int>(StandardFamily::Count);
constexpr int PrintListCount = static_cast<int>(PrintList::Count);

// Reads blank-separated codes and ranges, both ends included: "3 10-12" gives 3, 10, 11 and 12.
// The hyphen is the separator, so a negative code cannot be written, and a range whose end is
// below its start adds nothing.
std::set<int> codesOf(const QString& ranges) {
    std::set<int> codes;
    for (const QString& range : ranges.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList ends = range.split(u'-');
        // A single number splits into one part, so front and back are the same and the loop runs
        // once.
        for (int c = ends.front().toInt(); c <= ends.back().toInt(); ++c) codes.insert(c);
    }
    return codes;
}

// tests/fixtures/standard-sets.tsv: what (type, family, printList, testName, methodName), its
// value, the codes it holds.
struct CodeSets {
    // Keyed by test type, with the codes of that type as the value. The maps below that are keyed
    // by int go the other way, from code to value.
    std::map<int, std::set<int>> types;
    std::map<QString, std::set<int>> families;
    std::map<QString, std::set<int>> printLists; // those the fixture has a line for
    std::map<int, QString> testNames;
    std::map<int, QString> methodNames;
    std::map<int, QString> newLevelReadings; // "loaded,unloaded"
    // The outer key is the code, the inner one the category, the value its count: "3:4" for code
    // 20 becomes levelReadings[20][3] = 4.
    std::map<int, std::map<int, int>> levelReadings;
    std::map<int, std::map<int, QString>> newTestReadings;  // by kind: "load/unload/final"
    // The outer key is the column's name in the fixture, the inner one the code. The value stays
    // as text, so columns of different shapes can share one comparison.
    std::map<QString, std::map<int, QString>> tenthColumns; // loadTenths, unloadTenths, ...
};

// A file that cannot be opened gives empty sets, not an error; the size assertions at the head of
// the test that uses them turn that into a failure.
CodeSets fixtureSets() {
    CodeSets sets;
    // VRT_FIXTURES has to be a string literal, because it is joined to the file name by literal
    // concatenation at compile time.
    QFile f(QStringLiteral(VRT_FIXTURES "/standard-sets.tsv"));
    if (!f.open(QIODevice::ReadOnly)) return sets;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(u'\t');
        // Anything without exactly three tab-separated fields is skipped silently, blank lines
        // included. A line with an empty third field still counts, and holds no codes.
        if (parts.size() != 3) continue;
        const std::set<int> codes = codesOf(parts[2]);
        // These three assign the whole set, so a second line with the same key would replace the
        // first, not add to it. The entry is made even when the line holds no codes, which lets an
        // empty family still count as present.
        if (parts[0] == u"type") sets.types[parts[1].toInt()] = codes;
        if (parts[0] == u"family") sets.families[parts[1]] = codes;
        if (parts[0] == u"printList") sets.printLists[parts[1]] = codes;
        // Here the value is spread over the codes of the line. Several lines may name the same
        // code: for the names the last one wins, while the readings by category or kind add up,
        // one pair a line.
        for (int c : codes) {
            if (parts[0] == u"testName") sets.testNames[c] = parts[1];
            if (parts[0] == u"methodName") sets.methodNames[c] = parts[1];
            if (parts[0] == u"newLevelReadings") sets.newLevelReadings[c] = parts[1];
            if (parts[0] == u"levelReadings") {
                const QStringList pair = parts[1].split(u':');
                sets.levelReadings[c][pair.front().toInt()] = pair.back().toInt();
            }
            if (parts[0] == u"newTestReadings") {
                const QStringList pair = parts[1].split(u':');
                // Only the kind becomes a number; the counts stay as text, so "1:12/4/4" is kept
                // as "12/4/4" under 1.
                sets.newTestReadings[c][pair.front().toInt()] = pair.back();
            }
            if (parts[0] == u"loadTenths" || parts[0] == u"unloadTenths" ||
                parts[0] == u"stagedReadings" || parts[0] == u"lastLevelReadings" ||
                parts[0] == u"peakReadingMinutes")
                sets.tenthColumns[parts[0]][c] = parts[1];
        }
    }
    return sets;
}

// Besides 0 to 1000 this takes negative values, both ends of int and numbers around 90000, so that
// a lookup is also tried far outside the dense range. Codes the fixture does not mention are
// wanted too: they check the defaults.
std::vector<int> codesToCheck() {
    std::vector<int> codes{INT_MIN, -1, 89999, 90000, 90001, 123456, INT_MAX};
    for (int c = 0; c <= 1000; ++c) codes.push_back(c);
    return codes;
}

TEST(StandardFactsShipped, EveryCodeHasTheTypeFamiliesAndNamesOfTheCodeSets) {
    const CodeSets sets = fixtureSets();
    // The sizes are asserted before the loop because an empty fixture would otherwise just mean
    // "defaults expected" for each code. A fatal assertion ends the test here.
    ASSERT_EQ(sets.types.size(), 7u);
    ASSERT_EQ(sets.families.size(), static_cast<std::size_t>(FamilyCount))
        << "every family has its line in the fixture";
    ASSERT_FALSE(sets.printLists.empty());
    // The loop over codes further down starts from the enum and skips lists without a fixture
    // line, so a misspelt key in the fixture would never be noticed there. This checks the other
    // direction, from fixture key to enum.
    for (const auto& [key, codes] : sets.printLists) {
        bool known = false;
        for (int l = 0; l < PrintListCount; ++l)
            known = known || StandardFactsTable::printListKey(PrintList(l)) == key;
        EXPECT_TRUE(known) << "no print list " << key.toStdString();
    }
    ASSERT_FALSE(sets.testNames.empty());
    ASSERT_FALSE(sets.methodNames.empty());
    ASSERT_FALSE(sets.newLevelReadings.empty());
    ASSERT_FALSE(sets.levelReadings.empty());
    ASSERT_FALSE(sets.newTestReadings.empty());
    // fixtureSets accepts five column names only, so a size of five means that each of them is
    // present. The lookup with at() near the end of this test relies on it, as it throws for a
    // missing key.
    ASSERT_EQ(sets.tenthColumns.size(), 5u);

    for (int code : codesToCheck()) {
        SCOPED_TRACE(code);
        const StandardFacts& facts = factsOf(code);
        // A code in none of the sets is expected to be Compression. The sets should not overlap:
        // with a code in two of them the higher type number would win, as the map is walked in
        // ascending order.
        int type = TestType::Compression;
        for (const auto& [t, codes] : sets.types)
            if (codes.count(code)) type = t;
        EXPECT_EQ(facts.testType, type);
        // The free function has to give the same type as the facts, since callers can ask either.
        EXPECT_EQ(TestTypeFromCode(code), type);
        for (int f = 0; f < FamilyCount; ++f) {
            const QString key = StandardFactsTable::familyKey(StandardFamily(f)).toString();
            // Fatal, so that a missing family is reported by its key before at() below could
            // throw. Together with the size check above it also shows that the fixture has no
            // family the enum lacks.
            ASSERT_TRUE(sets.families.count(key)) << key.toStdString();
            EXPECT_EQ(facts.in(StandardFamily(f)), sets.families.at(key).count(code) == 1)
                << key.toStdString();
        }
        for (int l = 0; l < PrintListCount; ++l) {
            const QString key = StandardFactsTable::printListKey(PrintList(l)).toString();
            const auto listed = sets.printLists.find(key);
            if (listed == sets.printLists.end()) continue;
            EXPECT_EQ(facts.in(PrintList(l)), listed->second.count(code) == 1) << key.toStdString();
        }
        const auto name = sets.testNames.find(code);
        // A null QString equals an empty one in Qt, so a code without a name passes whichever of
        // the two the facts hold.
        EXPECT_EQ(facts.testName, name == sets.testNames.end() ? QString() : name->second);
        const auto method = sets.methodNames.find(code);
        EXPECT_EQ(facts.methodName, method == sets.methodNames.end() ? QString() : method->second);
        const auto newLevel = sets.newLevelReadings.find(code);
        // The pair is put into the fixture's own "loaded,unloaded" form and compared as text. A
        // code without a line must show 4 and 6.
        EXPECT_EQ(
            u"%1,%2"_qs.arg(facts.newLevelReadings.loaded).arg(facts.newLevelReadings.unloaded),
            newLevel == sets.newLevelReadings.end() ? u"4,6"_qs : newLevel->second);
        const auto loading = sets.levelReadings.find(code);
        // The extra parentheses are needed: the preprocessor does not treat angle brackets as
        // grouping, so the comma in std::map<int, int> would otherwise split the macro's argument.
        EXPECT_EQ(facts.levelReadings,
                  (loading == sets.levelReadings.end() ? std::map<int, int>{} : loading->second));
        // The structs are written back as "load/unload/final" text by kind, so whole maps are
        // compared and a kind too many fails just as a missing one does.
        std::map<int, QString> newTest;
        for (const auto& [kind, r] : facts.newTestReadings)
            newTest[kind] = u"%1/%2/%3"_qs.arg(r.load).arg(r.unload).arg(r.final);
        const auto counted = sets.newTestReadings.find(code);
        EXPECT_EQ(newTest, (counted == sets.newTestReadings.end() ? std::map<int, QString>{}
                                                                  : counted->second));
        // An empty vector joins to an empty string, the same as what is expected for a code
        // without a line; {3, 5, 10} gives "3,5,10".
        const auto joined = [](const std::vector<int>& v) {
            QStringList parts;
            for (int x : v) parts << QString::number(x);
            return parts.join(u',');
        };
        // The keys must match the fixture's column names exactly. An optional that is not set
        // becomes an empty string, so a value present in the facts but absent from the fixture
        // shows up as a difference.
        const std::map<QString, QString> columns{
            {u"loadTenths"_qs, joined(facts.loadTenths)},
            {u"unloadTenths"_qs, joined(facts.unloadTenths)},
            {u"stagedReadings"_qs,
             facts.stagedReadings
                 ? u"%1,%2"_qs.arg(facts.stagedReadings->level).arg(facts.stagedReadings->last)
                 : QString()},
            {u"lastLevelReadings"_qs,
             facts.lastLevelReadings ? QString::number(*facts.lastLevelReadings) : QString()},
            {u"peakReadingMinutes"_qs, facts.peakReadingMinutes
                                           ? u"%1,%2"_qs.arg(facts.peakReadingMinutes->second)
                                                 .arg(facts.peakReadingMinutes->third)
                                           : QString()}};
        for (const auto& [column, value] : columns) {
            const std::map<int, QString>& listed = sets.tenthColumns.at(column);
            const auto it = listed.find(code);
            EXPECT_EQ(value, it == listed.end() ? QString() : it->second) << column.toStdString();
        }
    }
}

TEST(StandardFactsShipped, TheCustomAndUnknownCodesHaveNoFacts) {
    // 410 sits among the ordinary numbers, the others outside them. All must get usable default
    // facts from factsOf, not an error.
    for (int code : {CustomStandardCode, NamedCustomStandardBase, 90001, -1, 410, INT_MAX}) {
        const StandardFacts& facts = factsOf(code);
        EXPECT_EQ(facts.testType, TestType::Compression) << code;
        EXPECT_FALSE(facts.schedule.has_value()) << code;
        // The families are a bit mask, one bit a family, so 0 means a member of none.
        EXPECT_EQ(facts.families, 0u) << code;
        EXPECT_TRUE(facts.fileName.isEmpty() && facts.testName.isEmpty()) << code;
    }
}

TEST(StandardFactsShipped, PrecisionIsThreeDecimalsOnRockTwoOtherwise) {
    // Several samples are neighbours across a boundary: 21 and 22, 58 and 59, 173 and 174. A range
    // that is off by one at these places fails here.
    for (int code : {3, 22, 38, 58, 88, 90, 102, 119, 168, 173}) EXPECT_TRUE(isRockStandard(code));
    for (int code : {0, 2, 5, 21, 59, 174, 409}) EXPECT_FALSE(isRockStandard(code));
    // The expected values follow halves to even: 1.2345 goes down to 1.234, 1.2355 up to 1.236. At
    // two decimals 1.2355 is no tie and gives 1.24. 1.125 is exact in binary and so a true tie;
    // rounding halves up would give 1.13 where 1.12 is expected.
    EXPECT_EQ(RoundForStandard(1.2345f, 58), 1.234f);
    EXPECT_EQ(RoundForStandard(1.2355f, 3), 1.236f);
    EXPECT_EQ(RoundForStandard(1.2355f, 5), 1.24f);
    EXPECT_EQ(RoundForStandard(1.125f, CustomStandardCode), 1.12f);
}

// A catalogue of one standard a group, in the catalogue's own format.
const StandardCatalogue& smallFactsCatalogue() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for every test that uses it.
    static const StandardCatalogue catalogue = [] {
        QStringList header{u"group"_qs,           u"position"_qs,      u"listText"_qs,
                           u"newTestListText"_qs, u"inNewTestList"_qs, u"StandardCode"_qs,
                           u"TestTypeCode"_qs,    u"hold"_qs,          u"checkInterval"_qs,
                           u"checkCount"_qs,      u"stability"_qs};
        // Eleven leading columns, seven load, seven unload and the closing level count make 26;
        // the template in row must yield as many fields in the same order.
        for (int k = 1; k <= 7; ++k) header << u"load%1"_qs.arg(k);
        for (int k = 1; k <= 7; ++k) header << u"unload%1"_qs.arg(k);
        header << u"newTestLevelCount"_qs;
        // arg replaces every occurrence of a marker, so the code lands in both listText and
        // StandardCode, and the intervals fill load and unload alike. The intervals carry their
        // own tabs and must hold seven values, or the columns after them shift. The final tab
        // leaves newTestLevelCount empty.
        const auto row = [](const char* group, int code, int type, const char* intervals) {
            return u"%1\t0\tS%2\t\t1\t%2\t%3\t60\t10\t2\t0.1\t%4\t%4\t"_qs.arg(QLatin1String(group))
                .arg(code)
                .arg(type)
                .arg(QLatin1String(intervals));
        };
        // The tests below depend on these codes, types and intervals: 102 is given type 1 here so
        // that a facts line can override it, and 62 gets no facts line in the first parse test.
        const QString tsv = QStringList{header.join(u'\t'),
                                        row("pile", 5, 1, "5\t10\t15\t15\t15\t30\t30"),
                                        row("plate", 102, 1, "10\t10\t10\t10\t10\t10\t10"),
                                        row("anchor", 20, 3, "1\t1\t1\t1\t1\t1\t1"),
                                        row("horizontal", 62, 4, "4\t4\t4\t4\t4\t4\t4"),
                                        row("uplift", 13, 5, "5\t10\t15\t15\t15\t30\t30"),
                                        row("selfbalanced", 15, 2, "5\t5\t5\t15\t15\t15\t30")}
                                .join(u'\n');
        return StandardCatalogue::parse(tsv);
    }();
    return catalogue;
}

// Eleven columns. This is the shortest header the tests parse successfully; the newer columns are
// appended to it where a test needs them.
const QString FactsHeader =
    u"code\tfamilies\tfileName\ttestName\tmethodName\ttestType\tload\tunload\tnewLevelReadings\t"
    u"levelReadings\tprintSettings"_qs;

StandardFactsTable parseFacts(const QStringList& lines) {
    return StandardFactsTable::parse((QStringList{FactsHeader} + lines).join(u'\n'),
                                     smallFactsCatalogue());
}

TEST(StandardFactsParse, TheCatalogueGivesTypeAndScheduleUnlessTheLineSaysOtherwise) {
    // Empty fields leave the catalogue's value or the default in place. The last line ends in a
    // carriage return, as in a file with Windows line ends, which must not be read as a
    // print-settings name.
    const StandardFactsTable table = parseFacts({
        u"# a comment, then a blank line"_qs,
        u""_qs,
        u"20\tanchor basicMultiCycleAnchor\tCECS22-2024基本多循环\t锚杆基本试验\t\t\t\t\t3,5\t3:4,1:2\t"_qs,
        u"102\trock\t\t\t\t0\t\t10,10,10,10,10,10,30\t\t\t"_qs,
        u"5\t\tJGJ106-2014 慢速\t\t慢速维持荷载法\t\t\t\t\t\t\r"_qs,
    });
    // The intervals the catalogue gives code 102, both ways; only the load half should survive the
    // line above.
    const ReadSchedule ten{{10, 10, 10, 10, 10, 10, 10}, {10, 10, 10, 10, 10, 10, 10}};

    // A code without a line of its own keeps what its catalogue line gives.
    EXPECT_EQ(table.of(62).testType, TestType::HorizontalMultiCycle);
    EXPECT_EQ(table.of(62).schedule, (ReadSchedule{{4, 4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4, 4}}));
    EXPECT_EQ(table.of(62).families, 0u);

    const StandardFacts& anchor = table.of(20);
    EXPECT_EQ(anchor.testType, TestType::AnchorMultiCycle);
    EXPECT_TRUE(anchor.in(StandardFamily::Anchor));
    EXPECT_TRUE(anchor.in(StandardFamily::BasicMultiCycleAnchor));
    EXPECT_FALSE(anchor.in(StandardFamily::Rock));
    EXPECT_EQ(anchor.testName, u"锚杆基本试验"_qs);
    EXPECT_EQ(anchor.newLevelReadings, (NewLevelReadings{3, 5}));
    // The line gives "3:4,1:2"; the order does not matter, as the map sorts by category.
    EXPECT_EQ(anchor.levelReadings, (std::map<int, int>{{1, 2}, {3, 4}}));
    // Empty reading columns: the defaults, and no count of the code's own.
    EXPECT_EQ(table.of(102).newLevelReadings, DefaultNewLevelReadings);
    EXPECT_TRUE(table.of(102).levelReadings.empty());

    // The overrides: only what the line gives.
    const StandardFacts& rock = table.of(102);
    // The field holds 0, which counts as a given value and replaces the catalogue's 1; only an
    // empty field would keep it.
    EXPECT_EQ(rock.testType, TestType::Plate);
    EXPECT_EQ(rock.schedule->load, ten.load);
    // The unload field replaces the catalogue's seven tens as a whole, while the empty load field
    // next to it leaves load alone.
    EXPECT_EQ(rock.schedule->unload, (std::array<int, 7>{10, 10, 10, 10, 10, 10, 30}));
    EXPECT_EQ(rock.families, 1u << static_cast<int>(StandardFamily::Rock));

    // File names are exact, blanks inside included.
    EXPECT_EQ(table.codeOfFileName(u"JGJ106-2014 慢速"), 5);
    // Without the blank there is no such name, and -1 says so.
    EXPECT_EQ(table.codeOfFileName(u"JGJ106-2014慢速"), -1);
    EXPECT_EQ(table.codeOfFileName(u"CECS22-2024基本多循环"), 20);
    EXPECT_EQ(table.of(5).methodName, u"慢速维持荷载法"_qs);

    // One entry for each catalogue line, those without a facts line (62, 13 and 15) included. A
    // code in neither, such as 7, gets facts whose own code is -1.
    EXPECT_EQ(table.all().size(), 6u);
    EXPECT_EQ(table.of(7).code, -1);
    EXPECT_FALSE(table.of(7).schedule.has_value());
}

TEST(StandardFactsParse, AMalformedLineStopsWithItsNumber) {
    const struct {
        const char* what;
        QStringList lines;
        const char* message; // a part of the error
    } cases[] = {
        {"too few fields", {u"20\tanchor\t\t\t\t\t\t\t\t"_qs}, "line 2: 10 fields where 11"},
        {"a code that is no number", {u"2O\t\t\t\t\t\t\t\t\t\t"_qs}, "line 2: code \"2O\""},
        {"a code the catalogue lacks",
         {u"#\n21\t\t\t\t\t\t\t\t\t\t"_qs},
         "line 3: code 21 is not in"},
        {"a code twice",
         {u"20\t\t\t\t\t\t\t\t\t\t"_qs, u"20\t\t\t\t\t\t\t\t\t\t"_qs},
         "line 3: code 20 is already listed on line 2"},
        {"an unknown family",
         {u"20\tanchor ancor\t\t\t\t\t\t\t\t\t"_qs},
         "line 2: unknown family \"ancor\""},
        {"a family twice",
         {u"20\trock  rock\t\t\t\t\t\t\t\t\t"_qs},
         "line 2: family \"rock\" is given twice"},
        {"an unknown print-settings list",
         {u"20\t\t\t\t\t\t\t\t\t\tuplift upleft"_qs},
         "line 2: unknown print-settings list \"upleft\""},
        {"an unknown test type", {u"20\t\t\t\t\t8\t\t\t\t\t"_qs}, "line 2: unknown test type 8"},
        {"a signed test type", {u"20\t\t\t\t\t-1\t\t\t\t\t"_qs}, "line 2: testType \"-1\""},
        {"six intervals", {u"20\t\t\t\t\t\t1,1,1,1,1,1\t\t\t\t"_qs}, "line 2: load must be seven"},
        {"an interval that is no number",
         {u"20\t\t\t\t\t\t\t1,1,1,1,1,1,x\t\t\t"_qs},
         "line 2: unload \"x\""},
        {"a file name with blanks around",
         {u"20\t\t CECS22\t\t\t\t\t\t\t\t"_qs},
         "line 2: the file name \" CECS22\" has blanks"},
        {"a file name twice",
         {u"20\t\tCECS22\t\t\t\t\t\t\t\t"_qs, u"13\t\tCECS22\t\t\t\t\t\t\t\t"_qs},
         "line 3: the file name \"CECS22\" is already given on line 2"},
        {"one new-level count",
         {u"20\t\t\t\t\t\t\t\t4\t\t"_qs},
         "line 2: newLevelReadings must be"},
        {"fewer readings unloaded",
         {u"20\t\t\t\t\t\t\t\t5,4\t\t"_qs},
         "line 2: newLevelReadings \"5,4\" gives an unloaded level fewer"},
        {"no readings", {u"20\t\t\t\t\t\t\t\t0,4\t\t"_qs}, "at least one reading, not \"0\""},
        {"a count without its category",
         {u"20\t\t\t\t\t\t\t\t\t3:4,5\t"_qs},
         "line 2: levelReadings must be \"category:count\""},
        {"an unknown category", {u"20\t\t\t\t\t\t\t\t\t8:4\t"_qs}, "line 2: unknown test type 8"},
        {"a category twice",
         {u"20\t\t\t\t\t\t\t\t\t3:4,3:5\t"_qs},
         "line 2: levelReadings names test type 3 twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Reaching the next statement means the bad line was accepted, which is itself a
            // failure. Only runtime_error is caught, so an exception of an unrelated type is not
            // mistaken for the expected refusal.
            parseFacts(c.lines);
            ADD_FAILURE() << "parsed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    // Takes the whole text, because parseFacts always puts a good header in front and so cannot
    // produce these two errors.
    const auto fails = [](const QString& tsv, const char* message) {
        try {
            StandardFactsTable::parse(tsv, smallFactsCatalogue());
            ADD_FAILURE() << "parsed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    };
    fails(u"# only comments\n\n"_qs, "no header line");
    // A header cut off after load lacks columns that are required, unlike the later ones, which
    // may be left out.
    fails(u"code\tfamilies\tfileName\ttestName\tmethodName\ttestType\tload"_qs,
          "line 1: the header must name the columns");
}

// The new-test columns come after the older ones; data that leaves them out reads them empty
// (the parse tests above), data that names them reads them and checks them.
TEST(StandardFactsParse, TheNewTestColumnsAreReadAndChecked) {
    const QString header =
        FactsHeader + u"\tnewTestReadings\tloadTenths\tunloadTenths\tstagedReadings"_qs;
    const auto parseFull = [&header](const QString& line) {
        return StandardFactsTable::parse(header + u'\n' + line, smallFactsCatalogue());
    };
    // Eleven tabs after the code skip the remaining older columns and land on newTestReadings, the
    // twelfth field.
    const StandardFactsTable table =
        parseFull(u"20\t\t\t\t\t\t\t\t\t\t\t3:3/0/0,1:12/4/4\t3,5,10\t5,2\t13,25"_qs);
    const StandardFacts& f = table.of(20);
    // Zero counts are accepted here, as 3/0/0 shows, whereas a staged level of 0 is refused below.
    EXPECT_EQ(f.newTestReadings, (std::map<int, NewTestReadings>{{1, {12, 4, 4}}, {3, {3, 0, 0}}}));
    // The tenths keep the order of the line: loading rises to 10, unloading falls from 5 to 2.
    EXPECT_EQ(f.loadTenths, (std::vector<int>{3, 5, 10}));
    EXPECT_EQ(f.unloadTenths, (std::vector<int>{5, 2}));
    EXPECT_EQ(f.stagedReadings, (StagedReadings{13, 25}));

    const struct {
        const char* what;
        // Written with three tabs, so that the row has the full 15 fields and fails for its
        // content, not for its field count.
        QString columns; // the four new-test fields
        const char* message;
    } cases[] = {
        {"counts without a kind", u"3/0/0\t\t\t"_qs, "newTestReadings must be"},
        {"two counts", u"3:3/0\t\t\t"_qs, "newTestReadings must be"},
        {"an unknown kind", u"6:3/0/0\t\t\t"_qs, "unknown new-test kind 6"},
        {"a kind twice", u"3:3/0/0,3:1/1/1\t\t\t"_qs, "names kind 3 twice"},
        {"a tenth of 0", u"\t0,5\t\t"_qs, "loadTenths must be tenths from 1 to 10"},
        {"eleven tenths", u"\t\t11\t"_qs, "unloadTenths must be tenths"},
        {"one staged count", u"\t\t\t13"_qs, "stagedReadings must be \"level,last\""},
        {"a staged level without rows", u"\t\t\t0,25"_qs, "at least one reading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            parseFull(u"20\t\t\t\t\t\t\t\t\t\t\t"_qs + c.columns);
            ADD_FAILURE() << "parsed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The timing of an anchor record's peak readings is the last column: read and checked.
TEST(StandardFactsParse, ThePeakReadingMinutesAreReadAndChecked) {
    const QString header = FactsHeader +
                           u"\tnewTestReadings\tloadTenths\tunloadTenths\tstagedReadings"
                           u"\tlastLevelReadings\tpeakReadingMinutes"_qs;
    const auto parsePeak = [&header](const QString& field) {
        // Sixteen tabs after the code reach the seventeenth and last column; the count has to
        // follow the header if columns are added.
        return StandardFactsTable::parse(header + u"\n20"_qs + QString(u'\t').repeated(16) + field,
                                         smallFactsCatalogue());
    };
    EXPECT_EQ(parsePeak(u"1,9"_qs).of(20).peakReadingMinutes, (PeakReadingMinutes{1, 9}));
    // An empty field leaves the value unset, which differs from a pair of zeros: zero minutes are
    // an error.
    EXPECT_FALSE(parsePeak(QString()).of(20).peakReadingMinutes);
    const struct {
        const char* field;
        const char* message;
    } cases[] = {
        {"5", "line 2: peakReadingMinutes must be \"second,third\""},
        {"5,5,5", "peakReadingMinutes must be \"second,third\""},
        {"0,9", "peakReadingMinutes must be minutes above 0, not \"0,9\""},
        {"1,x", "peakReadingMinutes \"x\" is not a whole number"},
    };
    // A wrong number of values is told by the expected form, a zero by quoting the whole field,
    // and a part that is no number by quoting that part alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        try {
            parsePeak(QString::fromUtf8(c.field));
            ADD_FAILURE() << "parsed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
