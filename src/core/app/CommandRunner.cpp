// Running a command: its handler, the views, the undo step, the menus and the message, and
// what a failure leaves.
#include "core/app/CommandRunner.h"

#include "core/app/CommandRegistry.h"
#include "core/charts/CurveViews.h"
#include "core/model/Session.h"
#include "core/tables/OriginalCurve.h"
#include "core/tables/UndoHistory.h"

#include <exception>

namespace vrt {

namespace {

const QString FailureTitle = QStringLiteral("提示");
const QString UnknownFailure = QStringLiteral("未知错误");

QString failureText(const QString& what) {
    return QStringLiteral("命令未能完成：%1。当前数据未作改动。").arg(what);
}

// Readings whose elapsed minutes the load-settlement rows could not hold are told once they
// appear (by an open, an edit, a command), with whatever else the command says: in the box of an
// open, on the status line after an edit.
void tellElapsedCut(const Session& s, const Session& before, CommandResult& result) {
    if (!result.changed() || s.derived.ElapsedCutOff == before.derived.ElapsedCutOff) return;
    const QString note = elapsedCutNote(s.derived.ElapsedCutOff);
    if (note.isEmpty()) return;
    CommandMessage& message = result.message;
    if (!message.isEmpty()) {
        message.text += (message.place == CommandMessage::Place::StatusBar ? QStringLiteral("；")
                                                                          : QStringLiteral("\n\n")) +
                        note;
    } else if (result.change == Change::NewTest) {
        message = {QStringLiteral("提示"), note, Icon::Exclamation, CommandMessage::Place::Box};
    } else {
        message = {QString(), note, Icon::None, CommandMessage::Place::StatusBar};
    }
}

} // namespace

CommandRunner::CommandRunner(Session& s, UndoRing& undo, ToolStates& tools,
                             const CommandRegistry& registry, CommandNotifier& notifier,
                             Asker& asker)
    : s_(s), before_(std::make_unique<Session>()), undo_(undo), tools_(tools), registry_(registry),
      notifier_(notifier), asker_(&asker) {}

CommandRunner::~CommandRunner() = default;

CommandResult CommandRunner::run(const QString& key) {
    Command* command = registry_.find(key);
    if (!command) return {}; // shown disabled; nothing to run
    return run(*command);
}

CommandResult CommandRunner::run(Command& command) {
    // Whatever the command (a save, an exit, an open, an export, an undo, another table or
    // curve), it works on the test with the typed value in it. The edit that ends it is a
    // command of its own, run and backed up before this one.
    if (depth_ == 0 && !notifier_.endOpenEdit()) return {};
    // The whole session as it stood, put back when anything fails: the copy is the price of
    // never leaving a half-changed test behind. A command run from within another (the save
    // before an open) is covered by the outer command's copy, which it must not overwrite.
    const bool backedUp = command.mayChangeTest() && depth_ == 0;
    if (backedUp) s_.copyTo(*before_);
    ++depth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    CommandResult result;
    try {
        result = command.run(s_, *asker_);
        // The raw-reading view shows the instrument's readings in the place of the working
        // ones: an edit made on them would be lost, or worse saved, so none is kept.
        if (backedUp && result.undo == UndoStep::Push && s_.view.OriginalCurveShown) {
            std::swap(s_, *before_);
            result = CommandResult::told(FailureTitle, RawViewEditText, Icon::Exclamation);
            result.refresh = Refresh::Table | Refresh::Curve | Refresh::HeaderPanel;
            result.keepGridPosition = true;
        }
        if (backedUp) tellElapsedCut(s_, *before_, result);
        pairChartWithTable(s_, result);
        notifier_.showViews(result);
        if (result.undo == UndoStep::Push)
            PushSnapshot(undo_, s_, notifier_.gridPosition(), tools_);
        else if (result.undo == UndoStep::Reset)
            ResetHistory(undo_, s_, notifier_.gridPosition(), tools_);
    } catch (const std::exception& e) {
        result = failed(backedUp, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        result = failed(backedUp, UnknownFailure);
    }
    result.refresh |= Refresh::Menus;
    notifier_.showMenus();
    if (!result.message.isEmpty()) notifier_.showMessage(result.message);
    return result;
}

CommandResult CommandRunner::failed(bool putBack, const QString& what) {
    if (putBack) std::swap(s_, *before_);
    CommandResult result = CommandResult::told(FailureTitle, failureText(what), Icon::Exclamation);
    // The views may show part of what the command did: they show the test as it is again, the
    // header panel and the caption too when the test was put back (a command that failed after
    // changing the header items or the file would have left them showing its test).
    if (s_.view.TableView >= 1 && s_.view.TableView <= 3) result.refresh |= Refresh::Table;
    result.refresh |= Refresh::Curve;
    if (putBack) result.refresh |= Refresh::HeaderPanel | Refresh::Caption;
    try {
        notifier_.showViews(result);
    } catch (const std::exception& e) {
        result.message.text += u'\n' + QString::fromLocal8Bit(e.what());
    } catch (...) {
        result.message.text += u'\n' + UnknownFailure;
    }
    return result;
}

} // namespace vrt
