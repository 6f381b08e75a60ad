// Building command results.
#include "core/app/CommandResult.h"

#include "core/model/Recompute.h"
#include "core/model/Session.h"

namespace vrt {

// The refresh flags stay empty and no undo step is asked for, yet changed() is true.
CommandResult CommandResult::viewShown() {
    CommandResult result;
    result.change = Change::View;
    return result;
}

CommandResult CommandResult::told(const QString& title, const QString& text, Icon icon) {
    CommandResult result;
    result.message = {title, text, icon, CommandMessage::Place::Box};
    return result;
}

// Unlike a box, the note carries no title or icon; changed() is false.
CommandResult CommandResult::note(const QString& text) {
    CommandResult result;
    result.message = {{}, text, Icon::None, CommandMessage::Place::StatusBar};
    return result;
}

// Failures join a message already there on a new line, under its title, icon and place; without
// one they get a box of their own.
void StepFailures::report(CommandResult& result) const {
    if (failures_.isEmpty()) return;
    const QString text =
        QStringLiteral("部分计算未能完成：%1。").arg(failures_.join(QStringLiteral("；")));
    if (result.message.isEmpty())
        result.message = {QStringLiteral("提示"), text, Icon::Exclamation,
                          CommandMessage::Place::Box};
    else
        result.message.text += u'\n' + text;
}

// Each step goes through StepFailures::run, which holds back a std::exception only. The test is
// marked modified and gets its undo step even when steps failed, and the report comes last because
// it writes into the finished result.
CommandResult recomputeChangedTest(Session& s) {
    StepFailures steps;
    recompute(s, [&](const std::function<void()>& step) { steps.run(step); });
    s.DataModified = true;
    CommandResult out;
    out.change = Change::Test;
    out.undo = UndoStep::Push;
    out.refresh = Refresh::Table | Refresh::Curve;
    steps.report(out);
    return out;
}

} // namespace vrt
