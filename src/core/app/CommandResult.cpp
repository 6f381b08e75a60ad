// Building command results.
#include "core/app/CommandResult.h"

namespace vrt {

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

CommandResult CommandResult::note(const QString& text) {
    CommandResult result;
    result.message = {{}, text, Icon::None, CommandMessage::Place::StatusBar};
    return result;
}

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

} // namespace vrt
