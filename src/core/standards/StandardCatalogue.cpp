// Reading the catalogue of test standards and the lookups of the standard lists.
#include "core/standards/StandardCatalogue.h"
#include "core/standards/TsvRows.h"

#include "core/standards/StandardFacts.h"

#include <QByteArrayView>
#include <QList>
#include <QStringDecoder>
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vrt {

namespace detail {
// Written at configure time from resources/standards.tsv (see src/core/CMakeLists.txt).
extern const unsigned char standardsTsvData[];
// The size comes as its own symbol because the array is declared without a bound, so sizeof cannot
// be applied to it here.
extern const std::size_t standardsTsvSize;
} // namespace detail

namespace {

constexpr int IntervalCount = 7;

// The columns of the data file, in file order.
enum Column {
    GroupColumn,
    PositionColumn,
    ListTextColumn,
    NewTestListTextColumn,
    InNewTestListColumn,
    CodeColumn,
    TypeColumn,
    HoldColumn,
    CheckIntervalColumn,
    CheckCountColumn,
    StabilityColumn,
    FirstLoadColumn,
    // Seven columns are reserved for each interval run by arithmetic: loading takes 11 to 17,
    // unloading 18 to 24, the level count is 25 and ColumnCount comes to 26.
    FirstUnloadColumn = FirstLoadColumn + IntervalCount,
    NewTestLevelCountColumn = FirstUnloadColumn + IntervalCount,
    ColumnCount
};

// These names must stay in the order of the Column enum: the row reader is given them as the
// header, and parseEntry looks up a column's name by its enum value for its messages.
const QStringList& columnNames() {
    static const QStringList names = [] {
        QStringList n{u"group"_qs,           u"position"_qs,      u"listText"_qs,
                      u"newTestListText"_qs, u"inNewTestList"_qs, u"StandardCode"_qs,
                      u"TestTypeCode"_qs,    u"hold"_qs,          u"checkInterval"_qs,
                      u"checkCount"_qs,      u"stability"_qs};
        for (int k = 1; k <= IntervalCount; ++k) n << u"load%1"_qs.arg(k);
        for (int k = 1; k <= IntervalCount; ++k) n << u"unload%1"_qs.arg(k);
        n << u"newTestLevelCount"_qs;
        return n;
    }();
    return names;
}

// The group names as the data file writes them, in FamilyId order.
constexpr std::array<std::u16string_view, FamilyCount> GroupKeys{
    u"pile", u"plate", u"anchor", u"horizontal", u"uplift", u"selfbalanced"};

// Being noreturn lets groupOfKey end in a call to it without returning a value.
[[noreturn]] void fail(int line, const QString& what) {
    failTsvLine(u"standards data"_qs, line, what);
}

// Plain decimal digits only: the data never needs a sign, blanks or a fraction there, so
// anything else is a slip in the file.
bool isWholeNumberText(QStringView text) {
    // Nine digits at most keep the value at 999999999 or below, which fits a 32-bit int, so the
    // toInt in wholeNumber cannot overflow.
    if (text.isEmpty() || text.size() > 9) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

int wholeNumber(QStringView text, int line, QStringView column) {
    if (!isWholeNumberText(text))
        fail(line, u"%1 \"%2\" is not a whole number"_qs.arg(column).arg(text));
    return text.toInt();
}

FamilyId groupOfKey(QStringView key, int line) {
    for (int g = 0; g < FamilyCount; ++g)
        if (key == QStringView(GroupKeys[static_cast<std::size_t>(g)]))
            return static_cast<FamilyId>(g);
    fail(line, u"unknown group \"%1\""_qs.arg(key));
}

// Checks what one row can show by itself and fails at the first bad cell. The rules that span
// rows, the running position and the unique code, are left to parse.
StandardEntry parseEntry(const QList<QStringView>& f, int line) {
    StandardEntry e;
    e.group = groupOfKey(f[GroupColumn], line);
    e.position = wholeNumber(f[PositionColumn], line, u"position");
    e.listText = f[ListTextColumn].toString();
    if (e.listText.trimmed().isEmpty()) fail(line, u"the list text is empty"_qs);
    e.newTestListText =
        f[NewTestListTextColumn].isEmpty() ? e.listText : f[NewTestListTextColumn].toString();
    const QStringView inNewTest = f[InNewTestListColumn];
    if (inNewTest != u"0" && inNewTest != u"1")
        fail(line, u"inNewTestList must be 0 or 1, not \"%1\""_qs.arg(inNewTest));
    e.inNewTestList = inNewTest == u"1";
    e.StandardCode = wholeNumber(f[CodeColumn], line, u"StandardCode");
    // A custom code is recognised by not being in the lists: positionOf searches the listed codes
    // first, so a listed custom code would hide the custom position.
    if (isCustomStandard(e.StandardCode))
        fail(line, u"code %1 is a custom standard's code"_qs.arg(e.StandardCode));
    e.TestTypeCode = wholeNumber(f[TypeColumn], line, u"TestTypeCode");
    // An upper bound is enough, since wholeNumber has already refused a minus sign.
    if (e.TestTypeCode > TestType::HorizontalSingleCycle)
        fail(line, u"unknown test type %1"_qs.arg(e.TestTypeCode));

    // Validates the cell as a number but keeps its text as written, so "05" stays "05" in the box.
    const auto number = [&](int column) {
        wholeNumber(f[column], line, columnNames()[column]);
        return f[column].toString();
    };
    e.boxes[StandardBox::Hold] = number(HoldColumn);
    e.boxes[StandardBox::CheckInterval] = number(CheckIntervalColumn);
    e.boxes[StandardBox::CheckCount] = number(CheckCountColumn);
    e.boxes[StandardBox::Stability] = f[StabilityColumn].toString();
    if (e.boxes[StandardBox::Stability].trimmed().isEmpty())
        fail(line, u"the stability criterion is empty"_qs);
    // The boxes hold the first six intervals of each kind in a run and the seventh apart, while
    // the file keeps all seven side by side. For k = 5 the columns are 16 and 23; the sevenths, 17
    // and 24, follow below.
    for (int k = 0; k < 6; ++k) {
        e.boxes[static_cast<std::size_t>(StandardBox::FirstLoad + k)] = number(FirstLoadColumn + k);
        e.boxes[static_cast<std::size_t>(StandardBox::FirstUnload + k)] =
            number(FirstUnloadColumn + k);
    }
    e.boxes[StandardBox::Load7] = number(FirstLoadColumn + 6);
    e.boxes[StandardBox::Unload7] = number(FirstUnloadColumn + 6);
    if (!f[NewTestLevelCountColumn].isEmpty())
        e.newTestLevelCount = number(NewTestLevelCountColumn);
    return e;
}

QString decodeUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder does its work when the result is converted to QString, so hasError means
    // something only after this line. Declaring the variable with auto would put the decoding off
    // past the check.
    QString text = decoder(bytes);
    if (decoder.hasError()) throw std::runtime_error("standards data: not valid UTF-8");
    return text;
}

} // namespace

// `k` counts from 0, so 6 is the seventh interval. Q_ASSERT is gone in release builds, so the
// caller has to keep the range.
const QString& StandardEntry::loadInterval(int k) const {
    Q_ASSERT(k >= 0 && k < IntervalCount);
    return boxes[static_cast<std::size_t>(k < 6 ? StandardBox::FirstLoad + k : StandardBox::Load7)];
}

const QString& StandardEntry::unloadInterval(int k) const {
    Q_ASSERT(k >= 0 && k < IntervalCount);
    return boxes[static_cast<std::size_t>(k < 6 ? StandardBox::FirstUnload + k
                                                : StandardBox::Unload7)];
}

const StandardCatalogue& StandardCatalogue::shipped() {
    // Parsed once, on the first call, and shared from then on. If parsing throws, the static stays
    // uninitialised and the next call tries again. The decoded text is a temporary that dies after
    // this statement, which is fine because the entries hold their own copies of the strings.
    static const StandardCatalogue catalogue = parse(decodeUtf8(QByteArrayView(
        detail::standardsTsvData, static_cast<qsizetype>(detail::standardsTsvSize))));
    return catalogue;
}

StandardCatalogue StandardCatalogue::parse(QStringView tsv) {
    std::array<std::vector<StandardEntry>, FamilyCount> groups;
    std::unordered_map<int, int> lineOfCode;
    forEachTsvRow(
        tsv, columnNames(), u"standards data"_qs,
        [&](const QList<QStringView>& fields, int lineNumber) {
            StandardEntry e = parseEntry(fields, lineNumber);
            auto& list = groups[static_cast<std::size_t>(e.group)];
            // The position must equal the number of rows the group already has: 0 for its first
            // row, then 1, and so on. Gaps, repeats and swapped rows are refused, while rows of
            // different groups may be mixed.
            if (e.position != static_cast<int>(list.size()))
                fail(lineNumber,
                     u"position %1 where the group's next position is %2"_qs.arg(e.position)
                         .arg(static_cast<int>(list.size())));
            // One map serves all groups, so a code is unique in the whole catalogue and findCode
            // has at most one match. When the code is already there, emplace leaves the old
            // element alone and `it` gives the earlier line.
            if (const auto [it, added] = lineOfCode.emplace(e.StandardCode, lineNumber); !added)
                fail(
                    lineNumber,
                    u"code %1 is already listed on line %2"_qs.arg(e.StandardCode).arg(it->second));
            list.push_back(std::move(e));
        });

    StandardCatalogue c;
    for (int g = 0; g < FamilyCount; ++g) {
        auto& list = groups[static_cast<std::size_t>(g)];
        // Every selector falls back on position 0, so a group without standards cannot work.
        if (list.empty())
            throw std::runtime_error(u"standards data: the group \"%1\" lists no standards"_qs
                                         .arg(QStringView(GroupKeys[static_cast<std::size_t>(g)]))
                                         .toStdString());
        for (StandardEntry& e : list) {
            // The lists hold indexes rather than pointers, because entries_ may reallocate as it
            // grows. The index must be taken before the push_back below.
            const int index = static_cast<int>(c.entries_.size());
            c.lists_[static_cast<std::size_t>(g)].push_back(index);
            // Positions in the new-test list close up over omitted entries: if the second of three
            // is left out, positions 0 and 1 stand for the first and third.
            if (e.inNewTestList) c.newTestLists_[static_cast<std::size_t>(g)].push_back(index);
            c.entries_.push_back(std::move(e));
        }
    }
    return c;
}

const std::vector<int>& StandardCatalogue::list(FamilyId g, bool newTestList) const {
    const auto i = static_cast<std::size_t>(g);
    return newTestList ? newTestLists_[i] : lists_[i];
}

std::vector<const StandardEntry*> StandardCatalogue::entries(FamilyId g, bool newTestList) const {
    std::vector<const StandardEntry*> result;
    // The pointers lead into entries_, so they are good only while this catalogue lives.
    for (int i : list(g, newTestList)) result.push_back(&entries_[static_cast<std::size_t>(i)]);
    return result;
}

QStringList StandardCatalogue::listTexts(FamilyId g, bool newTestList) const {
    QStringList texts;
    for (int i : list(g, newTestList)) {
        const StandardEntry& e = entries_[static_cast<std::size_t>(i)];
        texts << (newTestList ? e.newTestListText : e.listText);
    }
    return texts;
}

int StandardCatalogue::customPosition(FamilyId g, bool newTestList) const {
    // One past the last listed standard, a position for which entry() returns null.
    return static_cast<int>(list(g, newTestList).size());
}

const StandardEntry* StandardCatalogue::entry(FamilyId g, int position, bool newTestList) const {
    const auto& l = list(g, newTestList);
    if (position < 0 || position >= static_cast<int>(l.size())) return nullptr;
    return &entries_[static_cast<std::size_t>(l[static_cast<std::size_t>(position)])];
}

int StandardCatalogue::positionOf(FamilyId g, int code, bool newTestList) const {
    const auto& l = list(g, newTestList);
    for (std::size_t p = 0; p < l.size(); ++p)
        if (entries_[static_cast<std::size_t>(l[p])].StandardCode == code)
            return static_cast<int>(p);
    // Reached only when the list does not hold the code. With five standards listed, a custom code
    // gives 5 and an unknown one gives 0, the same answer as for the first standard.
    if (isCustomStandard(code)) return customPosition(g, newTestList);
    return 0;
}

// Searches all groups and returns null for a custom code, since parseEntry lets none in.
const StandardEntry* StandardCatalogue::findCode(int code) const {
    for (const StandardEntry& e : entries_)
        if (e.StandardCode == code) return &e;
    return nullptr;
}

} // namespace vrt
