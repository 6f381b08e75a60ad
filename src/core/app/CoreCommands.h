// The commands of the main window that need nothing of the window: the three tables, the three
// curves, undo and redo, and restoring the readings from the raw readings.
#pragma once

#include "core/app/CommandResult.h"

namespace vrt {

struct OpenReport;
struct UndoRing;
class CommandRegistry;
class ToolStates;

// Registers "miCjlb", "miChzcjb", "miChzb", "miCQS", "miClgQ", "miClgt", "miEUndo", "miERedo"
// and "miThuifujlb". Undo and redo walk `undo` and set the keys in `tools`.
void registerCoreCommands(CommandRegistry& registry, UndoRing& undo, ToolStates& tools);

// What an open did, for each way of opening a file: an opened file is a new test (its caption,
// header panel, its table, the Q-s curve, a fresh undo history), with a word on the project
// information when the readings were just transferred; a file not opened was reported by the
// open itself and changes nothing.
CommandResult openResult(const OpenReport& report);

} // namespace vrt
