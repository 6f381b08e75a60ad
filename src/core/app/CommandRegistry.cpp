// The registry of commands and the menu states it decides with the menu-state table.
#include "core/app/CommandRegistry.h"

#include "core/app/CommandTable.h"
#include "core/app/MenuStates.h"
#include "core/platform/ToolStates.h"

#include <stdexcept>

namespace vrt {

void CommandRegistry::add(const QString& key, std::unique_ptr<Command> command) {
    // Thrown before the map is touched, so the command registered first stays in place.
    if (!command || commands_.count(key))
        throw std::logic_error("command registered twice or empty: " + key.toStdString());
    commands_[key] = std::move(command);
}

// The registry keeps ownership; the pointer is valid only as long as the registry lives.
Command* CommandRegistry::find(const QString& key) const {
    const auto it = commands_.find(key);
    return it == commands_.end() ? nullptr : it->second.get();
}

void setMenuStates(const SessionParts& s, const MenuContext& context, const CommandRegistry& registry,
                   ToolStates& tools) {
    // The table's rules come first, because the two passes after them only disable: run later, the
    // rules could enable a tool without a command again.
    updateMenuStates(s, context, tools);
    for (const CommandEntry& c : commandTable())
        if (!registry.contains(QString::fromLatin1(c.key)))
            tools.setEnabled(QString::fromLatin1(c.band), QString::fromLatin1(c.key), false);
    const QString bar = QStringLiteral("barStandard");
    for (const ToolbarEntry& t : toolbarLayout()) {
        const QString key = QString::fromLatin1(t.key);
        // The "|" entries of the layout are no tools and have no state to set.
        if (key != u"|" && !registry.contains(key)) tools.setEnabled(bar, key, false);
    }
    // Copied only after the toolbar pass, so that an undo without a command, just disabled on the
    // bar, is disabled here as well.
    for (const char* key : {"miEUndo", "miERedo"})
        tools.setEnabled(QStringLiteral("mnuEdit"), QString::fromLatin1(key),
                         tools.state(bar, QString::fromLatin1(key)).enabled);
    // The editing commands of the bar's "编辑" menu are those of the edit menu.
    for (const char* key : editingKeys())
        tools.setEnabled(QStringLiteral("mnuTable"), QString::fromLatin1(key),
                         tools.state(QStringLiteral("mnuEdit"), QString::fromLatin1(key)).enabled);
    // Hides the entry on the main menu only; the states set on the edit menu's own band still
    // count.
    tools.setVisible(QStringLiteral("mnuMain"), QStringLiteral("mnuEdit"), false);
}

} // namespace vrt
