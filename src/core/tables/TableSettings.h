// Colours of the table settings, as the views read them.
#pragma once

#include "core/model/Settings.h"
#include "core/platform/GridModel.h"

#include <cmath>
#include <optional>

namespace vrt {

// The colour a settings field holds (a whole number from 0 to 0xFFFFFF), or none.
inline std::optional<Colour> settingsColour(const SettingsRecords& settings, int record,
                                            Field field) {
    if (!settings.isNumber(record, field)) return std::nullopt;
    const double v = settings.number(record, field);
    if (v < 0 || v > 0xFFFFFF || v != std::floor(v)) return std::nullopt;
    return Colour::fromValue(static_cast<std::uint32_t>(v));
}

inline std::optional<Colour> settingsColour(const SettingsRecords& settings, Setting setting) {
    return settingsColour(settings, placeOf(setting).record, placeOf(setting).field);
}

// Grid lines in the colour of the table settings when asked for (Setting::ColourGridLines "1"),
// else the system's.
inline std::optional<Colour> gridLineColour(const SettingsRecords& settings) {
    if (settings.number(Setting::ColourGridLines, 0) != 1) return std::nullopt;
    return settingsColour(settings, Setting::GridLineColour).value_or(Colour::fromValue(15987699));
}

} // namespace vrt
