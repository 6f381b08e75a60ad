// The commands of the main window, one handler object for each tool key ("miFOpen",
// "miCQS", ...); a key without one does nothing.
#pragma once

#include "core/app/CommandResult.h"

#include <QString>
#include <map>
#include <memory>

namespace vrt {

struct Session;
struct SessionParts;
struct MenuContext;
class Asker;
class ToolStates;

// One user action. A handler changes the test, asks the user through `asker`, and returns
// what it did; it never shows a view or takes an undo step itself (the runner does).
class Command {
public:
    virtual ~Command() = default;
    virtual CommandResult run(Session& s, Asker& asker) = 0;
    // False for a command that only shows, opens a page or copies: the runner then keeps no
    // copy of the test to put back on a failure.
    virtual bool mayChangeTest() const { return true; }
};

class CommandRegistry {
public:
    // A key takes one command; registering a key twice is a programming error.
    void add(const QString& key, std::unique_ptr<Command> command);
    // The command of the key, or none.
    Command* find(const QString& key) const;
    bool contains(const QString& key) const { return find(key) != nullptr; }

private:
    std::map<QString, std::unique_ptr<Command>> commands_;
};

// The states of every menu and toolbar tool: the menu-state table's rules for the open test,
// then every command of the menus and the toolbar that is not registered disabled on each band
// it stands on, the edit menu's undo and redo following the toolbar's (the history sets those),
// and the edit menu hidden from the menu bar (it opens as the grid's popup menu).
void setMenuStates(const SessionParts& s, const MenuContext& context, const CommandRegistry& registry,
                   ToolStates& tools);

} // namespace vrt
