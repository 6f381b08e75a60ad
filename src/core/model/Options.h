// The user's options: the settings records and the report curves the user chose by hand.
#pragma once

#include "core/model/Settings.h"

#include <array>

namespace vrt {

// The user's settings records as read from the settings file.
struct Options {
    SettingsRecords SettingsTable;
    // The uplift (0) and horizontal single-cycle (1) report curves were chosen by the user in
    // the print settings, so loading them keeps their settings instead of deriving them.
    std::array<bool, 2> PrintOverride{};
    // Both chosen with the single-cycle curves: Q-s (0), s-lgt (1).
    std::array<bool, 2> PrintCurveFlags{};
};

} // namespace vrt
