// The one place where the main window's commands run: a command's failure is caught and told
// without losing the test, the undo step its result names is taken, and one notifier shows
// afresh what the result names.
#pragma once

#include "core/app/CommandResult.h"

#include <QString>
#include <memory>

namespace vrt {

struct Session;
struct UndoRing;
class Asker;
class Command;
class CommandRegistry;
class ToolStates;

// What the runner tells the window; the window carries it out and shows nothing on its own.
class CommandNotifier {
public:
    virtual ~CommandNotifier() = default;
    // Shows afresh the views the result names (Refresh::Menus apart: showMenus comes after the
    // undo step, whose keys the menus show) and puts the grid where the result says.
    virtual void showViews(const CommandResult& result) = 0;
    virtual void showMenus() = 0;
    virtual void showMessage(const CommandMessage& message) = 0;
    // The grid's position now, kept with an undo step.
    virtual GridPosition gridPosition() const = 0;
    // Ends an edit still open in the window (a value typed into a cell and not yet taken) as
    // leaving it does, before any command runs: the value is checked and taken as an edit of its
    // own, or refused with its message. False when it was refused: the command does not run.
    virtual bool endOpenEdit() { return true; }
};

class CommandRunner {
public:
    CommandRunner(Session& s, UndoRing& undo, ToolStates& tools, const CommandRegistry& registry,
                  CommandNotifier& notifier, Asker& asker);
    ~CommandRunner();

    // The asker the commands put their questions to from now on.
    void setAsker(Asker& asker) { asker_ = &asker; }

    // Runs the command registered under `key` and returns its result as applied. A key without
    // a command does nothing at all.
    CommandResult run(const QString& key);
    // Runs a command of no key (an edit of the grid, a file named on the command line). An edit
    // still open in the window ends first; when the window refuses it, nothing runs and the
    // result is empty. The views the result names are shown, then its undo step taken, then the
    // menus shown (after every command: they follow state a command may change without changing the
    // test, such as the recent files or the copied rows), then its message. A command, or a
    // refresh, that throws leaves the test as it was before the command: it is shown again as such,
    // no undo step is taken, and the message says what failed. Returns the result as applied.
    CommandResult run(Command& command);

private:
    CommandResult failed(bool putBack, const QString& what);

    Session& s_;
    // The session as it stood before a command that may change it. Kept from one command to
    // the next so that taking the copy reuses its storage rather than allocating a whole test.
    std::unique_ptr<Session> before_;
    int depth_ = 0; // commands running now, the outermost one included
    UndoRing& undo_;
    ToolStates& tools_;
    const CommandRegistry& registry_;
    CommandNotifier& notifier_;
    Asker* asker_;
};

} // namespace vrt
