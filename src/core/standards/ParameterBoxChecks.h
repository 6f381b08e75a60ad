// The one check of a standard's parameter boxes (hold time and reading intervals) that the
// standard selection dialog and the new-test dialog both make before they take them.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace vrt {

// A box the check refuses: the warning naming its field, and the box (13 to 30) to focus.
struct ParameterBoxRefusal {
    QString message;
    int box = 0;
};

// `boxes` are boxes 13 to 30 (13 hold time, 17 to 22 and 29 the loading intervals, 23 to 28
// and 30 the unloading intervals). Every interval must be a number. The boxes of a custom
// standard, which the engineer types and the reading schedule then times the readings by, are
// whole minutes from 1 to 32767, the hold time included: a 0-minute interval put two readings
// at one minute, and the schedule keeps an interval only as a 16-bit number. The first box that
// fails, in box order, is refused.
std::optional<ParameterBoxRefusal> parameterBoxRefusal(const std::array<QString, 18>& boxes,
                                                       bool customStandard);

} // namespace vrt
