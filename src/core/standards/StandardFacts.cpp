// Reading the facts of the standard codes over the catalogue, and the queries of the table.
#include "core/standards/StandardFacts.h"
#include "core/standards/TsvRows.h"

#include "core/base/VbNumber.h"
#include "core/family/FamilyKinds.h"
#include "core/standards/StandardCatalogue.h"

#include <QByteArrayView>
#include <QList>
#include <QStringDecoder>
#include <QStringList>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string_view>

namespace vrt {

namespace detail {
// Written at configure time from resources/standard-facts.tsv (see src/core/CMakeLists.txt).
extern const unsigned char standardFactsTsvData[];
// The array above is declared without a bound, so its length has to come from here; shipped()
// builds its byte view from the two together.
extern const std::size_t standardFactsTsvSize;
} // namespace detail

namespace {

constexpr int StandardFamilyCount = static_cast<int>(StandardFamily::Count);
// familiesOf() sets bit f for the family numbered f, so 63 is the highest number that fits; a 65th
// family would need a shift by 64, which is undefined for a 64-bit value.
static_assert(StandardFamilyCount <= 64, "the families of a code are kept in 64 bits");

// The family keys as the data file writes them, in the order of StandardFamily.
constexpr std::array<std::u16string_view, StandardFamilyCount> FamilyKeys{
    u"rock",
    u"upliftPile",
    u"upliftCurves",
    u"anchor",
    u"anchorHeading",
    u"anchorCurveMenu",
    u"anchorNoLogCurves",
    u"anchorPsCurve",
    u"anchorSlgtCurve",
    u"t1t2Times",
    u"threeGauge",
    u"deltaSlgtCurve",
    u"storedLevelMinutes",
    u"levelCreepRates",
    u"qsUpliftChart",
    u"qsAnchorChart",
    u"slgqAnchorChart",
    u"slgtAnchorLater",
    u"slgtStandardLater",
    u"slgtCreepLater",
    u"dialogTestName",
    u"basicMultiCycleAnchor",
    u"tenMinuteFinalUnloading",
    u"stagedSchedule",
    u"longFinalUnloading",
    u"selfBalancedOwnLayout",
    u"loadSettlementGenerator",
    u"automaticAxes",
    u"bearingCapacity",
    u"earlyUnloadingQuestion",
    u"shortNewLevelUnloading",
    u"anchorQsTitle",
    u"anchorPwTitle",
    u"anchorNdeltaTitle",
    u"elasticPlasticQCaption",
    u"singleCycleSplit",
    u"multiCycleSplit",
    u"twoBaseLevelCycles",
    u"slgtCreepCoefficients",
    u"ownLevelCount",
    u"tenthLevelsOnly",
    u"plateLoadSettlement",
    u"optionalUnloading",
    u"noUnloading",
    u"standardAnchorRecords",
    u"anchorRecords",
    u"tenMinuteZeroLoadRecords",
    u"upliftPsTitle",
    u"upliftQsTitle",
    u"convertedUpliftDeltaTitle",
    u"creepSlgtTimeUp",
    u"anchorResetToEnds",
    u"anchorRetreat",
    u"anchorResidual",
    u"fineLoadingReadings",
    u"narrowLowerLoads",
    u"zeroFirstLevel",
    u"fixedLoadBar",
};

// The columns of the data file, in file order.
enum Column {
    // The enumerators index the fields of a row, so their order must match columnNames(); a column
    // added to one must go to the same place in the other.
    CodeColumn,
    FamiliesColumn,
    FileNameColumn,
    TestNameColumn,
    MethodNameColumn,
    TestTypeColumn,
    LoadColumn,
    UnloadColumn,
    NewLevelReadingsColumn,
    LevelReadingsColumn,
    // The first column a data file may leave out. RequiredColumns takes this number, 10, so
    // columns 0 to 9 can be indexed directly, while readLine() reads this one and those after it
    // through its bounds-checked helper. A column inserted above this line becomes a required one.
    PrintSettingsColumn,
    NewTestReadingsColumn,
    LoadTenthsColumn,
    UnloadTenthsColumn,
    StagedReadingsColumn,
    LastLevelReadingsColumn,
    PeakReadingMinutesColumn,
    ColumnCount
};
// Data written before the print-settings and new-test columns may leave them out.
constexpr qsizetype RequiredColumns = PrintSettingsColumn;

// The header names that parse() hands to the row reader. The list is built on the first call and
// kept, so no Qt strings are constructed during static initialisation.
const QStringList& columnNames() {
    static const QStringList names{u"code"_qs,
                                   u"families"_qs,
                                   u"fileName"_qs,
                                   u"testName"_qs,
                                   u"methodName"_qs,
                                   u"testType"_qs,
                                   u"load"_qs,
                                   u"unload"_qs,
                                   u"newLevelReadings"_qs,
                                   u"levelReadings"_qs,
                                   u"printSettings"_qs,
                                   u"newTestReadings"_qs,
                                   u"loadTenths"_qs,
                                   u"unloadTenths"_qs,
                                   u"stagedReadings"_qs,
                                   u"lastLevelReadings"_qs,
                                   u"peakReadingMinutes"_qs};
    return names;
}

// Callers count on control not coming back: parse() uses its iterator right after the branch that
// fails for an unknown code, and the field readers index the split parts right after checking
// their number.
[[noreturn]] void fail(int line, const QString& what) {
    failTsvLine(u"standard facts data"_qs, line, what);
}

// Plain decimal digits only, as in the catalogue: anything else is a slip in the file.
int wholeNumber(QStringView text, int line, QStringView what) {
    // Nine digits are the limit because 999999999 still fits an int while ten digits may not, so
    // toInt() below cannot overflow. Empty text fails here too.
    bool digits = !text.isEmpty() && text.size() <= 9;
    // Compares with '0' to '9' instead of calling isDigit(), which also accepts the digits of
    // other scripts. A sign, a blank or a decimal point fails, so the result is 0 or more and
    // callers need no test for negative numbers; leading zeros pass, "007" giving 7.
    for (QChar c : text) digits = digits && c >= u'0' && c <= u'9';
    if (!digits) fail(line, u"%1 \"%2\" is not a whole number"_qs.arg(what).arg(text));
    return text.toInt();
}

// Reads the intervals 0 to 6 of one direction, loading or unloading; `column` only names the field
// in the message. An interval of 0 is accepted.
std::array<int, 7> intervals(QStringView text, int line, QStringView column) {
    const QList<QStringView> parts = text.split(u',');
    // split() keeps empty parts, so a trailing comma counts as an eighth part and is refused here,
    // while a gap as in "5,,5" gets as far as wholeNumber() and fails there.
    if (parts.size() != 7)
        fail(line,
             u"%1 must be seven comma-separated intervals, not \"%2\""_qs.arg(column).arg(text));
    std::array<int, 7> result{};
    for (std::size_t k = 0; k < result.size(); ++k)
        result[k] = wholeNumber(parts[static_cast<qsizetype>(k)], line, column);
    return result;
}

// A reading count: at least one row, as a level never has none.
int readingCount(QStringView text, int line, QStringView column) {
    const int count = wholeNumber(text, line, column);
    // Only 0 can be caught here, as wholeNumber() has already refused a minus sign.
    if (count < 1)
        fail(line, u"%1 must give at least one reading, not \"%2\""_qs.arg(column).arg(text));
    return count;
}

NewLevelReadings newLevelReadingsField(QStringView text, int line) {
    const QList<QStringView> parts = text.split(u',');
    if (parts.size() != 2)
        fail(line, u"newLevelReadings must be \"loaded,unloaded\", not \"%1\""_qs.arg(text));
    // A braced list is evaluated from left to right, so a line with two bad counts is reported for
    // the loaded one. Equal counts pass the check below: "6,6" is accepted and "6,5" is refused.
    const NewLevelReadings r{readingCount(parts[0], line, u"newLevelReadings"),
                             readingCount(parts[1], line, u"newLevelReadings")};
    // A level unloaded to 0 waits for the rebound: it never has fewer readings than a loaded one.
    if (r.unloaded < r.loaded)
        fail(line, u"newLevelReadings \"%1\" gives an unloaded level fewer readings"_qs.arg(text));
    return r;
}

// Turns a text such as "1:5,3:4" into the counts 5 for test type 1 and 4 for test type 3. Test
// types the text does not name get no entry in the map.
std::map<int, int> levelReadingsField(QStringView text, int line) {
    std::map<int, int> counts;
    for (QStringView pair : text.split(u',')) {
        const QList<QStringView> parts = pair.split(u':');
        if (parts.size() != 2)
            fail(line, u"levelReadings must be \"category:count\" pairs, not \"%1\""_qs.arg(text));
        const int category = wholeNumber(parts[0], line, u"levelReadings");
        // The upper bound is enough, since wholeNumber() gives nothing below 0. The bound relies
        // on HorizontalSingleCycle being the highest test type number; a type added after it would
        // be refused here and in readLine().
        if (category > TestType::HorizontalSingleCycle)
            fail(line, u"unknown test type %1"_qs.arg(category));
        // emplace() leaves an existing entry alone and returns false in `second`, which is how a
        // repeated test type is noticed without a separate lookup.
        if (!counts.emplace(category, readingCount(parts[1], line, u"levelReadings")).second)
            fail(line, u"levelReadings names test type %1 twice"_qs.arg(category));
    }
    return counts;
}

// The new-test dialog's kinds are the families, numbered by their own categories (0 plate to
// 5 uplift); a single-cycle category names no kind.
bool isNewTestKind(int kind) {
    // A number is a kind only if going to its family and back to that family's own category
    // returns the same number. A single-cycle category shares the family of another category, so
    // it comes back as that one and fails.
    return categoryOfFamily(familyOfCategory(kind)) == kind;
}

// Each pair gives a kind its three counts: "1:12/5/8" stores 12 for loading, 5 for unloading and 8
// for the final level under kind 1.
std::map<int, NewTestReadings> newTestReadingsField(QStringView text, int line) {
    std::map<int, NewTestReadings> counts;
    for (QStringView pair : text.split(u',')) {
        const QList<QStringView> parts = pair.split(u':');
        // Without exactly one colon there may be no parts[1] to split. The empty list stands in
        // for it, so a missing colon and a wrong number of slashes both end at the same size
        // check.
        const QList<QStringView> numbers =
            parts.size() == 2 ? parts[1].split(u'/') : QList<QStringView>{};
        if (numbers.size() != 3)
            fail(line,
                 u"newTestReadings must be \"kind:load/unload/final\" pairs, not \"%1\""_qs.arg(
                     text));
        const int kind = wholeNumber(parts[0], line, u"newTestReadings");
        if (!isNewTestKind(kind)) fail(line, u"unknown new-test kind %1"_qs.arg(kind));
        // These go through wholeNumber() and not readingCount(), so 0 is a valid count here,
        // unlike in the other reading columns.
        const NewTestReadings r{wholeNumber(numbers[0], line, u"newTestReadings"),
                                wholeNumber(numbers[1], line, u"newTestReadings"),
                                wholeNumber(numbers[2], line, u"newTestReadings")};
        if (!counts.emplace(kind, r).second)
            fail(line, u"newTestReadings names kind %1 twice"_qs.arg(kind));
    }
    return counts;
}

// Tenths of the maximum load: 1 to 10 each.
std::vector<int> tenthsField(QStringView text, int line, QStringView column) {
    // The values keep the order of the file, and neither order nor repeats are checked: "2,4,10"
    // means 20, 40 and 100 percent of the maximum load, and a falling list such as "8,4,2" is just
    // as valid.
    std::vector<int> tenths;
    for (QStringView part : text.split(u',')) {
        const int t = wholeNumber(part, line, column);
        if (t < 1 || t > 10)
            fail(line, u"%1 must be tenths from 1 to 10, not \"%2\""_qs.arg(column).arg(text));
        tenths.push_back(t);
    }
    return tenths;
}

StagedReadings stagedReadingsField(QStringView text, int line) {
    const QList<QStringView> parts = text.split(u',');
    // Both counts must be written, even when they are equal; there is no short form with one
    // number.
    if (parts.size() != 2)
        fail(line, u"stagedReadings must be \"level,last\", not \"%1\""_qs.arg(text));
    return {readingCount(parts[0], line, u"stagedReadings"),
            readingCount(parts[1], line, u"stagedReadings")};
}

// Minutes after the reading before: 0 would put two readings at one time.
PeakReadingMinutes peakReadingMinutesField(QStringView text, int line) {
    const QList<QStringView> parts = text.split(u',');
    if (parts.size() != 2)
        fail(line, u"peakReadingMinutes must be \"second,third\", not \"%1\""_qs.arg(text));
    const PeakReadingMinutes m{wholeNumber(parts[0], line, u"peakReadingMinutes"),
                               wholeNumber(parts[1], line, u"peakReadingMinutes")};
    if (m.second < 1 || m.third < 1)
        fail(line, u"peakReadingMinutes must be minutes above 0, not \"%1\""_qs.arg(text));
    return m;
}

// Packs the family keys of a line into one bit set. With rock as number 0 and anchor as number 3,
// "rock anchor" gives 1 + 8 = 9. Empty text gives 0, a code in no family.
std::uint64_t familiesOf(QStringView text, int line) {
    std::uint64_t families = 0;
    for (QStringView key : text.split(u' ', Qt::SkipEmptyParts)) {
        // The position of the key in FamilyKeys is taken as the StandardFamily value, so a key out
        // of order there would put codes into the wrong family without any error.
        int f = 0;
        while (f < StandardFamilyCount &&
               key != QStringView(FamilyKeys[static_cast<std::size_t>(f)]))
            ++f;
        if (f == StandardFamilyCount) fail(line, u"unknown family \"%1\""_qs.arg(key));
        // The 1 must be 64 bits wide before the shift: there are more than 32 families, and
        // shifting a plain int that far is undefined.
        const std::uint64_t bit = std::uint64_t{1} << f;
        if (families & bit) fail(line, u"family \"%1\" is given twice"_qs.arg(key));
        families |= bit;
    }
    return families;
}

// Sizes the key table below. Too many keys do not compile; too few leave empty keys at the end,
// which no word of the data can match because the split drops empty parts.
constexpr int PrintListCount = static_cast<int>(PrintList::Count);

// The print-settings list keys as the data file writes them, in the order of PrintList.
constexpr std::array<std::u16string_view, PrintListCount> PrintListKeys{
    u"uplift",
    u"upliftTitle",
    u"horizontalSingleCycle",
    u"anchorCurves",
    u"noSecondLoadCurve",
    u"anchorSlgt",
    u"forcedSlgt",
    u"psCurveBox",
    u"plateTitle",
    u"anchorTitle",
    u"rockTitle",
    u"horizontalMultiCycleTitle",
    u"basicAnchorTitle",
    u"rockAnchorTitle",
    u"acceptanceAnchorTitle",
    u"upliftAnchorTitle",
    u"floatAnchorTitle",
    u"soilAnchorTitle",
    u"holdingLoadTitle",
    u"summaryAnchorCycles",
    u"summaryNoRebound",
    u"summaryProcessLabels",
    u"summaryUnloadProcess",
    u"summaryFixedLoading",
    u"summaryLevelCount",
    u"summaryNextTenth",
    u"summaryThirtyPercent",
    u"summaryFirstLoadPercent",
    u"summaryBase75",
    u"summaryBase125",
    u"summaryBase150",
    u"summaryUpliftCharts",
};

// Works as familiesOf() does, with the bit numbers taken from PrintList: "uplift anchorCurves"
// gives bits 0 and 3, so 9. Empty text, or a column the header leaves out, gives 0.
std::uint64_t printListsOf(QStringView text, int line) {
    std::uint64_t lists = 0;
    for (QStringView key : text.split(u' ', Qt::SkipEmptyParts)) {
        int k = 0;
        while (k < PrintListCount && key != QStringView(PrintListKeys[static_cast<std::size_t>(k)]))
            ++k;
        if (k == PrintListCount) fail(line, u"unknown print-settings list \"%1\""_qs.arg(key));
        // Naming a list again sets the same bit again, so a repeated key is accepted here, while
        // familiesOf() refuses one.
        lists |= std::uint64_t{1} << k;
    }
    return lists;
}

// What the catalogue line of a code gives it: the test type and the intervals of its boxes.
StandardFacts catalogued(const StandardEntry& e) {
    StandardFacts f;
    f.code = e.StandardCode;
    f.testType = e.TestTypeCode;
    ReadSchedule schedule{};
    for (int k = 0; k < 7; ++k) {
        // The boxes hold texts; toInt() gives 0 for one that is not a whole number, such as an
        // empty box.
        schedule.load[static_cast<std::size_t>(k)] = e.loadInterval(k).toInt();
        schedule.unload[static_cast<std::size_t>(k)] = e.unloadInterval(k).toInt();
    }
    // Set for every catalogued code, even when all its intervals are 0. readLine() depends on
    // this, as it writes through f.schedule without testing it.
    f.schedule = schedule;
    return f;
}

// Fills the facts of a code from its line; the catalogue's type and schedule stay where the
// line leaves them empty.
void readLine(const QList<QStringView>& fields, int line, StandardFacts& f) {
    f.families = familiesOf(fields[FamiliesColumn], line);
    f.fileName = fields[FileNameColumn].toString();
    // StandardCodeFromName() trims the name it is given before the lookup, so a name stored with
    // blanks around it could not be found.
    if (f.fileName != f.fileName.trimmed())
        fail(line, u"the file name \"%1\" has blanks around it"_qs.arg(f.fileName));
    f.testName = fields[TestNameColumn].toString();
    f.methodName = fields[MethodNameColumn].toString();
    if (!fields[TestTypeColumn].isEmpty()) {
        // Replaces the catalogue's test type, so TestTypeFromCode() reports this one for the code.
        f.testType = wholeNumber(fields[TestTypeColumn], line, u"testType");
        if (f.testType > TestType::HorizontalSingleCycle)
            fail(line, u"unknown test type %1"_qs.arg(f.testType));
    }
    // Load and unload are replaced independently: a line that gives only one of them keeps the
    // catalogue's seven intervals for the other.
    if (!fields[LoadColumn].isEmpty())
        f.schedule->load = intervals(fields[LoadColumn], line, u"load");
    if (!fields[UnloadColumn].isEmpty())
        f.schedule->unload = intervals(fields[UnloadColumn], line, u"unload");
    if (!fields[NewLevelReadingsColumn].isEmpty())
        f.newLevelReadings = newLevelReadingsField(fields[NewLevelReadingsColumn], line);
    if (!fields[LevelReadingsColumn].isEmpty())
        f.levelReadings = levelReadingsField(fields[LevelReadingsColumn], line);
    // The columns a shorter header leaves out are empty.
    const auto field = [&fields](Column c) {
        // A null view counts as empty, so the isEmpty() tests below treat a column that is absent
        // and one left blank alike.
        return c < fields.size() ? fields[c] : QStringView();
    };
    if (!field(NewTestReadingsColumn).isEmpty())
        f.newTestReadings = newTestReadingsField(field(NewTestReadingsColumn), line);
    if (!field(LoadTenthsColumn).isEmpty())
        f.loadTenths = tenthsField(field(LoadTenthsColumn), line, u"loadTenths");
    if (!field(UnloadTenthsColumn).isEmpty())
        f.unloadTenths = tenthsField(field(UnloadTenthsColumn), line, u"unloadTenths");
    if (!field(StagedReadingsColumn).isEmpty())
        f.stagedReadings = stagedReadingsField(field(StagedReadingsColumn), line);
    if (!field(LastLevelReadingsColumn).isEmpty())
        f.lastLevelReadings =
            readingCount(field(LastLevelReadingsColumn), line, u"lastLevelReadings");
    if (!field(PeakReadingMinutesColumn).isEmpty())
        f.peakReadingMinutes = peakReadingMinutesField(field(PeakReadingMinutesColumn), line);
    f.printLists = printListsOf(field(PrintSettingsColumn), line);
}

QString decodeUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The QString type matters here: the decoder's call returns a proxy that decodes only when
    // converted to a string. With `auto` the error check on the next line would run before any
    // byte had been decoded.
    QString text = decoder(bytes);
    if (decoder.hasError()) throw std::runtime_error("standard facts data: not valid UTF-8");
    return text;
}

} // namespace

const StandardFactsTable& StandardFactsTable::shipped() {
    // A local static is initialised once, even with several threads calling. The catalogue is
    // parsed first, as it is an argument of parse(). If either parse throws, the table stays
    // uninitialised and the next call tries again.
    static const StandardFactsTable table =
        parse(decodeUtf8(QByteArrayView(detail::standardFactsTsvData,
                                        static_cast<qsizetype>(detail::standardFactsTsvSize))),
              StandardCatalogue::shipped());
    return table;
}

// Starts with facts for every catalogued code, lets the lines refine them, then lays the result
// out for lookup by code and by file name. A code without a line therefore still has its test type
// and schedule from the catalogue. The first bad line throws, so no half-filled table is returned.
StandardFactsTable StandardFactsTable::parse(QStringView tsv, const StandardCatalogue& catalogue) {
    std::map<int, StandardFacts> byCode;
    // emplace() keeps the first entry if the catalogue lists a code more than once.
    for (const StandardEntry& e : catalogue.all()) byCode.emplace(e.StandardCode, catalogued(e));

    // These two maps serve the duplicate checks only; they hold line numbers so that the message
    // can point to the earlier line.
    std::map<int, int> lineOfCode;
    QHash<QString, int> lineOfName;
    forEachTsvRow(
        tsv, columnNames(), u"standard facts data"_qs,
        [&](const QList<QStringView>& fields, int lineNumber) {
            const int code = wholeNumber(fields[CodeColumn], lineNumber, u"code");
            const auto it = byCode.find(code);
            // The catalogue decides which codes exist, so a new standard must be added there
            // before it can have a line here.
            if (it == byCode.end())
                fail(lineNumber, u"code %1 is not in the catalogue"_qs.arg(code));
            if (const auto [seen, added] = lineOfCode.emplace(code, lineNumber); !added)
                fail(lineNumber,
                     u"code %1 is already listed on line %2"_qs.arg(code).arg(seen->second));
            readLine(fields, lineNumber, it->second);
            const QString& name = it->second.fileName;
            // Several codes may leave the name empty. A given name must be unique because
            // codeOfFileName_ holds one code for each name, and a second insert would silently
            // replace the first.
            if (!name.isEmpty()) {
                if (lineOfName.contains(name))
                    fail(lineNumber,
                         u"the file name \"%1\" is already given on line %2"_qs.arg(name).arg(
                             lineOfName.value(name)));
                lineOfName.insert(name, lineNumber);
            }
        },
        RequiredColumns);

    StandardFactsTable table;
    for (auto& [code, facts] : byCode) {
        // Grows the index to reach this code and fills the gap with -1, meaning no facts. The map
        // runs in ascending code order, so for codes 3 and 7 the index ends as -1, -1, -1, 0, -1,
        // -1, -1, 1. Its length follows the highest code, not the number of standards.
        if (code >= static_cast<int>(table.indexOfCode_.size()))
            table.indexOfCode_.resize(static_cast<std::size_t>(code) + 1, -1);
        // Must come before the push_back below: the present size of facts_ is the position these
        // facts are about to take.
        table.indexOfCode_[static_cast<std::size_t>(code)] = static_cast<int>(table.facts_.size());
        // The name has to be copied out before the facts are moved away on the next line.
        if (!facts.fileName.isEmpty()) table.codeOfFileName_.insert(facts.fileName, code);
        table.facts_.push_back(std::move(facts));
    }
    return table;
}

// Gives default facts for a code outside the index or in one of its gaps, so callers can read the
// result without a test.
const StandardFacts& StandardFactsTable::of(int code) const {
    // Static, because a reference to it is returned and must outlive the call.
    static const StandardFacts none;
    if (code < 0 || code >= static_cast<int>(indexOfCode_.size())) return none;
    const int index = indexOfCode_[static_cast<std::size_t>(code)];
    return index < 0 ? none : facts_[static_cast<std::size_t>(index)];
}

// Matches the exact text, case and blanks included, and gives -1 for a name no standard has;
// trimming is left to the caller.
int StandardFactsTable::codeOfFileName(QStringView name) const {
    return codeOfFileName_.value(name.toString(), -1);
}

// Does not check its argument: the enumerator Count is no family and would index past the table.
// The view points to a string literal, so it stays valid for the whole run.
QStringView StandardFactsTable::familyKey(StandardFamily f) {
    return FamilyKeys[static_cast<std::size_t>(f)];
}

QStringView StandardFactsTable::printListKey(PrintList l) {
    return PrintListKeys[static_cast<std::size_t>(l)];
}

// The first call in the program parses the facts and, if not done yet, the catalogue, so it may
// throw; later calls are only an index lookup.
const StandardFacts& factsOf(int standardCode) {
    return StandardFactsTable::shipped().of(standardCode);
}

// Returns a copy, with the intervals of the facts data where a line gives them and those of the
// catalogue's boxes otherwise.
std::optional<ReadSchedule> fixedReadSchedule(int standardCode) {
    return factsOf(standardCode).schedule;
}

int StandardCodeFromName(QStringView name) {
    const QStringView key = name.trimmed();
    // Empty names are not entered in the table, so this gives the answer a lookup would, without
    // parsing the data for it.
    if (key.isEmpty()) return -1;
    return StandardFactsTable::shipped().codeOfFileName(key);
}

// Only a custom code uses the stored text; for other codes the facts decide and whatever the
// header holds is ignored.
int TestTypeFromCode(int standardCode, QStringView storedTestType) {
    if (isCustomStandard(standardCode)) {
        if (const auto v = toNumber(storedTestType))
            if (const auto whole = toInt32(*v)) return *whole;
        // Reached when the stored text is no number or toInt32() gives no value for it, as with a
        // header whose test type was left empty.
        return TestType::Compression;
    }
    return factsOf(standardCode).testType;
}

// The number of decimals depends on the code, so one reading can round differently under two
// standards: 1.256 becomes 1.26 with two decimals and 1.3 with one.
float RoundForStandard(float value, int standardCode) {
    return roundToDecimals(value, displacementDecimals(standardCode));
}

} // namespace vrt
