// Commands whose handlers do not exist yet: they are shown but cannot be chosen.
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace vrt {

class ToolStates;

// The tools (band, key) of every command that has no handler yet.
const std::vector<std::pair<QString, QString>>& unbuiltCommands();

// Disables those tools. menuinfo enables some of them by the test's state, so the window runs
// this after each menuinfo.
void disableUnbuiltCommands(ToolStates& tools);

} // namespace vrt
