// The pauses of a single-cycle horizontal test left out of the H0-t-Y0 chart's time axis.
#include "core/families/horizontal/HorizontalTimeCuts.h"

#include "core/model/Schedule.h"
#include "core/model/StoredTest.h"
#include "core/standards/StandardFacts.h"

#include <QStringView>
#include <algorithm>
#include <optional>

namespace vrt {

namespace {

// No gap of an hour or less is a pause, however often the test reads: a load change of a test
// read every minute still takes a while.
constexpr double LeastPause = 60;
// A gap of up to this many usual intervals keeps to the test's own pace.
constexpr double UsualIntervals = 4;
// An interval of a schedule past a day is a damaged list, not one the test reads at.
constexpr int Day = 24 * 60;

// The longest interval between two readings of a level that the test's reading schedule takes:
// the catalogue's for a standard that has one, else the lists the test holds.
double longestScheduled(const StoredTest& test) {
    ReadingSchedule schedule{test.StandardCode, test.LoadReadIntervals, test.UnloadReadIntervals};
    if (!isCustomStandard(test.StandardCode))
        if (const std::optional<ReadSchedule> fixed = fixedReadSchedule(test.StandardCode)) {
            schedule.LoadReadIntervals = fixed->load;
            schedule.UnloadReadIntervals = fixed->unload;
        }
    int longest = 0;
    // From the twelfth reading on every list repeats its last interval.
    for (const bool loading : {true, false})
        for (const QStringView load : {QStringView(u"0"), QStringView(u"1")})
            for (int k = 1; k <= 12; ++k)
                if (const int interval = readingInterval(schedule, loading, load, k);
                    interval <= Day)
                    longest = std::max(longest, interval);
    return longest;
}

double lowerMedian(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + std::ptrdiff_t((values.size() - 1) / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

AxisTimes leaveOutPauses(const StoredTest& test, const std::vector<std::vector<double>>& since,
                         double wait) {
    // The median keeps the pauses themselves from setting the pace they are told from.
    std::vector<double> gaps;
    std::optional<double> before;
    for (const std::vector<double>& level : since)
        for (const double t : level) {
            if (before) gaps.push_back(t - *before);
            before = t;
        }
    const double usual = lowerMedian(std::move(gaps));
    const double limit = std::max({LeastPause, longestScheduled(test), UsualIntervals * usual});
    // A two-level test paused between its levels usually waited the night for its level.
    const double levelWait = wait <= limit ? wait : usual;

    AxisTimes axis;
    double previous = 0; // the test's start, then the reading before
    double leftOut = 0;
    std::size_t reading = 0;
    for (const std::vector<double>& level : since) {
        std::vector<double>& shown = axis.minutes.emplace_back();
        for (std::size_t i = 0; i < level.size(); ++i, ++reading) {
            const double gap = level[i] - previous;
            if (gap > limit) {
                const double kept = i == 0 ? levelWait : usual;
                axis.cuts.push_back({previous - leftOut, kept, gap - kept});
                axis.resumes.push_back(reading);
                leftOut += gap - kept;
            }
            shown.push_back(level[i] - leftOut);
            previous = level[i];
        }
    }
    return axis;
}

} // namespace vrt
