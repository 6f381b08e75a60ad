// Runs one table command through the command runner and the undo ring, as the window does, so
// that a test sees the undo steps a command leaves and what an undo gives back.
#pragma once

#include "core/app/CommandRegistry.h"
#include "core/app/CommandRunner.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ToolStates.h"
#include "core/tables/UndoHistory.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace vrt::ringrun {

// Every row of the record table as the file would hold it.
inline QByteArray packedRecords(const Session& s) {
    QByteArray bytes(RowTable::RowCount * RecordRow::DiskSize, '\0');
    for (int r = 0; r < RowTable::RowCount; ++r)
        s.test.RecordTable[r].pack(bytes.data() + r * RecordRow::DiskSize);
    return bytes;
}

struct QuietWindow : CommandNotifier {
    void showViews(const CommandResult&) override {}
    void showMenus() override {}
    void showMessage(const CommandMessage&) override {}
    GridPosition gridPosition() const override { return {}; }
};

struct BodyCommand : Command {
    explicit BodyCommand(std::function<CommandResult(Session&, Asker&)> body)
        : body(std::move(body)) {}
    CommandResult run(Session& s, Asker& asker) override { return body(s, asker); }
    std::function<CommandResult(Session&, Asker&)> body;
};

// A session with its history started, ready to run commands as the window would.
struct RingSession {
    explicit RingSession(Session& s) : s(s) { ResetHistory(ring, s, {}, tools); }

    CommandResult run(std::function<CommandResult(Session&, Asker&)> body, Asker& asker) {
        BodyCommand command(std::move(body));
        CommandRunner runner(s, ring, tools, registry, window, asker);
        return runner.run(command);
    }
    // Undo steps the history holds behind the state shown.
    int steps() const {
        return (ring.UndoIndex - ring.UndoOldest + UndoRing::SlotCount) % UndoRing::SlotCount;
    }

    Session& s;
    UndoRing ring;
    ToolStates tools;
    CommandRegistry registry;
    QuietWindow window;
};

} // namespace vrt::ringrun
