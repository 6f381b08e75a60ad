// The levels, loads and reading minutes of a new test's reference load-settlement table.
#include "core/files/LoadSettlementGenerator.h"

#include "core/model/RecordRow.h"
#include "core/model/StoredTest.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

enum class Schedule { Loading, PlateLoading, Unloading, Final, PlateFinal };

// Minutes that row j (from 1) of a level adds to the one before it.
int interval(const LoadSettlementPlan& p, Schedule schedule, int j) {
    const int k = j - 1;
    switch (schedule) {
    case Schedule::Loading:
        return p.LoadReadIntervals[std::size_t(std::min(k, 6))];
    case Schedule::PlateLoading:
        if (k <= 6) return p.LoadReadIntervals[std::size_t(k)];
        return j <= 10 ? 15 : 30;
    case Schedule::Unloading:
        return p.UnloadReadIntervals[std::size_t(std::min(k, 5))];
    case Schedule::Final:
        if (k == 2 && inFamily(p.StandardCode, StandardFamily::LongFinalUnloading)) return 120;
        return p.UnloadReadIntervals[std::size_t(std::min(k, 5))];
    case Schedule::PlateFinal:
        return j <= 3 ? 10 * j : 60;
    }
    return 0;
}

void addLevel(std::vector<LoadSettlementRow>& rows, const LoadSettlementPlan& p, Schedule schedule,
              int count, float load) {
    int minutes = 0;
    // Past a full table the rows are refused anyway: a huge level count stops here.
    for (int j = 0; j < count && rows.size() < std::size_t(RowTable::RowCount); ++j) {
        if (j > 0) minutes += interval(p, schedule, j);
        rows.push_back({minutes, load});
    }
}

float times(int factor, float step) {
    return static_cast<float>(factor * double(step));
}

} // namespace

std::vector<LoadSettlementRow> loadSettlementRows(const LoadSettlementPlan& p) {
    std::vector<LoadSettlementRow> rows;
    const StandardFacts& facts = factsOf(p.StandardCode);
    if (facts.in(StandardFamily::PlateLoadSettlement)) {
        for (int L = p.StartLevel; L <= p.LastLevel; ++L)
            addLevel(rows, p, Schedule::PlateLoading, p.LoadReadingCount,
                     L == p.LastLevel ? p.MaxLoad : times(L, p.LoadStep));
        if (p.includeUnloading)
            for (int L = p.LastLevel - 2; L >= 2; L -= 2)
                addLevel(rows, p, Schedule::Unloading, p.UnloadReadingCount, times(L, p.LoadStep));
        addLevel(rows, p, Schedule::PlateFinal, p.FinalReadingCount, 0);
        return rows;
    }

    const std::vector<int>& tenths = facts.loadTenths;
    const bool tenthLevels = !tenths.empty();
    const std::optional<StagedReadings>& staged = facts.stagedReadings;
    const int start = tenthLevels ? 1 : p.StartLevel;
    const int last =
        facts.in(StandardFamily::TenthLevelsOnly) ? int(tenths.size()) + 1 : p.LastLevel;
    for (int L = start; L <= last; ++L) {
        const int count = staged ? (L == last ? staged->last : staged->level) : p.LoadReadingCount;
        float load = times(L, p.LoadStep);
        if (L == last)
            load = p.MaxLoad;
        else if (tenthLevels && L <= int(tenths.size()))
            load = times(tenths[std::size_t(L - 1)], p.LoadStep);
        addLevel(rows, p, Schedule::Loading, count, load);
    }

    // The custom standard 9 unloads as the dialog's box says; one saved under a name of its own
    // (90000 on) unloads always, as the catalogued standards from code 46 on do.
    const bool unload =
        facts.in(StandardFamily::OptionalUnloading) || p.StandardCode == CustomStandardCode
            ? p.includeUnloading
            : !facts.in(StandardFamily::NoUnloading);
    if (!unload) return rows;
    if (!facts.unloadTenths.empty()) {
        for (int t : facts.unloadTenths)
            addLevel(rows, p, Schedule::Unloading, p.UnloadReadingCount, times(t, p.LoadStep));
    } else {
        for (int L = p.LastLevel - 2; L >= 2; L -= 2)
            addLevel(rows, p, Schedule::Unloading, p.UnloadReadingCount, times(L, p.LoadStep));
    }
    addLevel(rows, p, Schedule::Final, p.FinalReadingCount, 0);
    return rows;
}

std::optional<QString> writeLoadSettlementRows(StoredTest& t,
                                               const std::vector<LoadSettlementRow>& rows) {
    // The end mark needs a row of its own after the table.
    if (rows.size() + 1 > std::size_t(RowTable::RowCount))
        return QStringLiteral("荷载沉降表有%1行，最多%2行，请减少分级数或读数次数!")
            .arg(rows.size())
            .arg(RowTable::RowCount - 1);
    int i = 0;
    for (const LoadSettlementRow& r : rows) {
        RecordRow& row = t.RecordTable[i++];
        row.LsTime.setText(QString::number(r.minutes));
        row.Values[Value::LsLoad] = r.load;
        row.Values[Value::LsDisplacement] = 0;
    }
    t.RecordTable[i].LsTime.setText(u"99999");
    t.LsRowCount = i;
    return std::nullopt;
}

} // namespace vrt
