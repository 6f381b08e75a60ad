// The commands of the main window that need nothing of the window: the three tables, the three
// curves, undo and redo, and restoring the readings from the raw readings.
#pragma once

#include "core/app/CommandResult.h"

#include <QUrl>
#include <functional>

namespace vrt {

struct OpenReport;
struct Session;
struct UndoRing;
class StandardDialog;
class CommandRegistry;
class ToolStates;

// What every step of the history, undo and redo alike, asks to show afresh: a step restores a
// whole test, so each view of the test can have changed (the table, the curve, the header
// panel's captions and the menus, which follow after every command).
inline constexpr Refreshes HistoryStepRefresh =
    Refresh::Table | Refresh::Curve | Refresh::HeaderPanel;

// Registers "miCjlb", "miChzcjb", "miChzb", "miCQS", "miClgQ", "miClgt", "miEUndo", "miERedo"
// and "miThuifujlb". Undo and redo walk `undo` and set the keys in `tools`.
void registerCoreCommands(CommandRegistry& registry, UndoRing& undo, ToolStates& tools);

// What an open did, for each way of opening a file: an opened file is a new test (its caption,
// header panel, its table, the Q-s curve, a fresh undo history); a file not opened was reported
// by the open itself and changes nothing. The window opens the project dialog after it when
// the report asks for the project information of readings just transferred.
CommandResult openResult(const OpenReport& report);

// The standard dialog closed with OK: when its copy of the test changed, the copy becomes the
// open test, one undo step, with its tables (the load-settlement table first when the readings
// were converted again), its curve and its header panel shown afresh; else nothing changed.
CommandResult takeChosenStandard(Session& s, StandardDialog& dialog);

// "帮助": the help page the program ships, put into the user's data folder `dataHome`, opened
// through `openUrl` (the desktop's browser), at its section on this version with
// `versionNews`. A page that cannot be written, or no browser to show it, is told in a
// message box naming the page, never only on the error stream.
CommandResult openHelp(const QString& dataHome, bool versionNews,
                       const std::function<bool(const QUrl&)>& openUrl);

} // namespace vrt
