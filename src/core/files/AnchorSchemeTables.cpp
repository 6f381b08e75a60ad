// Reading the anchor level plans compiled in from resources/anchor-plans.tsv, with checks.
#include "core/files/AnchorSchemeTables.h"

#include "core/standards/TsvRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>

namespace vrt {

namespace detail {
// Written at configure time from resources/anchor-plans.tsv (see src/core/CMakeLists.txt).
extern const unsigned char anchorPlansTsvData[];
extern const std::size_t anchorPlansTsvSize;
} // namespace detail

namespace {

enum Column { CodeColumn, SingleCycleColumn, CycleSchemeColumn, CycleReadingsColumn };

const QStringList& planColumns() {
    static const QStringList names{u"code"_qs, u"singleCycle"_qs, u"cycleScheme"_qs,
                                   u"cycleReadings"_qs};
    return names;
}

[[noreturn]] void failPlan(int line, const QString& what) {
    failTsvLine(u"anchor plans data"_qs, line, what);
}

// Plain decimal digits, as everywhere in the program's data files.
bool plainDigits(QStringView text) {
    bool digits = !text.isEmpty() && text.size() <= 9;
    for (QChar c : text) digits = digits && c >= u'0' && c <= u'9';
    return digits;
}

// Level values: decimals such as 7.5 or 3.75, never below 0; "" is no level.
std::vector<float> levelValues(QStringView text, int line, QStringView column) {
    std::vector<float> values;
    if (text.isEmpty()) return values;
    for (QStringView item : text.split(u',')) {
        const QList<QStringView> parts = item.split(u'.');
        const bool number = parts.size() <= 2 && plainDigits(parts[0]) &&
                            (parts.size() == 1 || plainDigits(parts[1]));
        if (!number)
            failPlan(line, u"%1: the level \"%2\" is not a number"_qs.arg(column).arg(item));
        values.push_back(static_cast<float>(item.toDouble()));
    }
    return values;
}

std::vector<int> readingCounts(QStringView text, int line, QStringView column) {
    std::vector<int> counts;
    if (text.isEmpty()) return counts;
    for (QStringView item : text.split(u',')) {
        if (!plainDigits(item))
            failPlan(line, u"%1: the reading count \"%2\" is not a whole number"_qs.arg(column).arg(
                               item));
        counts.push_back(item.toInt());
    }
    return counts;
}

SingleCycleSchemeRow singleCycleField(QStringView text, int line) {
    const QList<QStringView> parts = text.split(u'/');
    if (parts.size() != 4)
        failPlan(line, u"singleCycle must be \"loads/readings/unloads/readings\""_qs);
    SingleCycleSchemeRow row{
        levelValues(parts[0], line, u"singleCycle"), readingCounts(parts[1], line, u"singleCycle"),
        levelValues(parts[2], line, u"singleCycle"), readingCounts(parts[3], line, u"singleCycle")};
    if (row.loading.empty()) failPlan(line, u"singleCycle has no loading level"_qs);
    return row;
}

void readPlanLine(const QList<QStringView>& fields, int line, AnchorPlanRow& row) {
    if (!fields[SingleCycleColumn].isEmpty())
        row.single = singleCycleField(fields[SingleCycleColumn], line);
    if (!fields[CycleSchemeColumn].isEmpty()) {
        if (row.single) failPlan(line, u"a code has a single-cycle plan or a cycle scheme"_qs);
        for (QStringView cycle : fields[CycleSchemeColumn].split(u'@')) {
            row.cycles.push_back(levelValues(cycle, line, u"cycleScheme"));
            if (row.cycles.back().empty()) failPlan(line, u"cycleScheme has an empty cycle"_qs);
        }
    }
    if (fields[CycleReadingsColumn].isEmpty()) return;
    const QList<QStringView> halves = fields[CycleReadingsColumn].split(u'/');
    if (halves.size() != 2) failPlan(line, u"cycleReadings must be \"loading/unloading\""_qs);
    const QList<QStringView> loading = halves[0].split(u';');
    const QList<QStringView> unloading = halves[1].split(u';');
    // A cycle read without its unloading list, or a list for no cycle, would misplace readings.
    if (row.cycles.empty() || qsizetype(row.cycles.size()) != loading.size() ||
        loading.size() != unloading.size())
        failPlan(
            line,
            u"cycleReadings must name as many cycles as cycleScheme, loading and unloading"_qs);
    for (qsizetype c = 0; c < loading.size(); ++c) {
        row.cycleLoadingReadings.push_back(readingCounts(loading[c], line, u"cycleReadings"));
        row.cycleUnloadingReadings.push_back(readingCounts(unloading[c], line, u"cycleReadings"));
    }
}

} // namespace

AnchorPlanTable parseAnchorPlans(QStringView tsv) {
    AnchorPlanTable table;
    std::map<int, int> lineOfCode;
    forEachTsvRow(
        tsv, planColumns(), u"anchor plans data"_qs,
        [&](const QList<QStringView>& fields, int line) {
            if (!plainDigits(fields[CodeColumn]))
                failPlan(line, u"code \"%1\" is not a whole number"_qs.arg(fields[CodeColumn]));
            const int code = fields[CodeColumn].toInt();
            if (const auto [seen, added] = lineOfCode.emplace(code, line); !added)
                failPlan(line,
                         u"code %1 is already listed on line %2"_qs.arg(code).arg(seen->second));
            readPlanLine(fields, line, table[code]);
        });
    return table;
}

const AnchorPlanRow* anchorPlanRow(int code) {
    static const AnchorPlanTable table = parseAnchorPlans(
        QString::fromUtf8(reinterpret_cast<const char*>(detail::anchorPlansTsvData),
                          static_cast<qsizetype>(detail::anchorPlansTsvSize)));
    const auto it = table.find(code);
    return it == table.end() ? nullptr : &it->second;
}

} // namespace vrt
