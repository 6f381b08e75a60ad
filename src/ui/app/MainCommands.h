// The commands of the main window that need its widgets: the file commands with their choosers
// and questions, the dialogs, the clipboard, the help page, leaving the program, and an edit of
// the grid.
#pragma once

#include <QString>
#include <memory>

namespace vrt {

class Command;
class CommandRegistry;
class MainWindow;

// Registers "miFNew", "miFOpen", "miFMRU1" to "miFMRU4", "miFSave", "miFSaveAs", "miFExcelto",
// "miTZJdataFile", "miThandZhuang", "miPgfxz", "miTWYmodify", "miDdxzz", "miECut", "miECopy",
// "miEPaste", "miEPasteCR", "miHContents", "miHzxsj", "miCyssj" and "miFExit".
void registerMainCommands(MainWindow& window, CommandRegistry& registry);

// Opens the data file at `path` (a recent file, the file named on the command line).
std::unique_ptr<Command> openFileCommand(MainWindow& window, const QString& path);

// The grid took `text` in cell (row, col): the edit goes into the test.
std::unique_ptr<Command> gridEditCommand(MainWindow& window, int row, int col, const QString& text);

} // namespace vrt
