// An opened fixture on its record table with the command runner the window has and an undo
// history that starts at the opened test, for tests that run table commands as the window does.
#pragma once

#include "core/app/CommandRegistry.h"
#include "core/app/CommandRunner.h"
#include "core/app/CoreCommands.h"
#include "core/family/Family.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableViews.h"
#include "core/tables/UndoHistory.h"
#include "support/OpenedFixture.h"
#include "support/RingRun.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace vrt::ringrun {

// The table `view` of the test as the window shows it, the test itself left as it is.
inline vrt::GridModel shownTable(const vrt::Session& s, int view) {
    vrt::Session copy = s.duplicate();
    copy.view.TableView = view;
    vrt::GridModel grid;
    vrt::ToolStates tools;
    vrt::showCurrentTable(copy, vrt::TableContext{}, grid, tools);
    return grid;
}

struct RecordDesk {
    explicit RecordDesk(const char* file) : s(openFixture(file)) {
        if (!s) return;
        s->view.TableView = 1;
        vrt::registerCoreCommands(registry, undo, tools);
        runner = std::make_unique<vrt::CommandRunner>(*s, undo, tools, registry, window, asker);
        vrt::ResetHistory(undo, *s, {}, tools);
    }
    vrt::CommandResult run(std::function<vrt::CommandResult(vrt::Session&, vrt::Asker&)> f) {
        BodyCommand command(std::move(f));
        return runner->run(command);
    }
    vrt::CommandResult run(const char* key) { return runner->run(QString::fromLatin1(key)); }
    // The stored test as its file holds it (empty, with the reason, where it cannot be written).
    QByteArray bytes(QString* refusal = nullptr) const {
        QString why;
        const QByteArray out = vrt::familyOf(s->test).records.ownFileBytes(s->test, why);
        if (refusal) *refusal = why;
        return out;
    }

    std::unique_ptr<vrt::Session> s;
    vrt::UndoRing undo;
    vrt::ToolStates tools;
    vrt::CommandRegistry registry;
    QuietWindow window;
    vrt::ScriptedAsker asker; // fails on a question not expected
    std::unique_ptr<vrt::CommandRunner> runner;
};

} // namespace vrt::ringrun
