// The scripted asker used by tests.
#include "core/platform/Asker.h"

namespace vrt {

// Steps are consumed in the order they were added; returning the asker lets a script be chained.
ScriptedAsker& ScriptedAsker::expect(const QString& text, Answer answer) {
    steps_.push_back({text, answer, {}});
    return *this;
}

// File choices are matched by dialog title, as they have no message text; an empty `fileName`
// plays a cancelled dialog.
ScriptedAsker& ScriptedAsker::expectFile(const QString& title, const QString& fileName,
                                         int filter) {
    steps_.push_back({title, Answer::Ok, fileName, filter});
    return *this;
}

ScriptedAsker::Step ScriptedAsker::next(const QString& what) {
    // Only the front step is compared, so a question asked out of order throws too, and the
    // mismatched step stays queued.
    if (steps_.empty() || steps_.front().text != what)
        throw Unexpected(("unexpected: " + what +
                          (steps_.empty() ? QString() : " (expected: " + steps_.front().text + ")"))
                             .toStdString());
    // Copied before the pop, which destroys the front element.
    Step s = steps_.front();
    steps_.pop_front();
    return s;
}

Answer ScriptedAsker::ask(const QString& title, const QString& text, Buttons buttons,
                          Answer preferred, Icon icon) {
    // Logged before `next` can throw, so the log also holds the unexpected question.
    log << title + ": " + text;
    lastButtons = buttons;
    lastPreferred = preferred;
    lastIcon = icon;
    return next(text).answer;
}

void ScriptedAsker::tell(const QString& title, const QString& text, Icon icon) {
    log << title + ": " + text;
    lastButtons = Buttons::Ok;
    lastIcon = icon;
    // The step's answer is dropped, but a message still needs its own step.
    next(text);
}

QString ScriptedAsker::openFileName(const QString& title, const QString& filter, int filterIndex) {
    log << title;
    lastFilter = filter;
    return next(title).fileName;
}

QStringList ScriptedAsker::openFileNames(const QString& title, const QString& filter,
                                         int filterIndex) {
    log << title;
    lastFilter = filter;
    const QString names = next(title).fileName;
    // Splitting an empty text would give a list of one empty name, not the empty list that means
    // cancelled.
    return names.isEmpty() ? QStringList() : names.split(QLatin1Char('\n'));
}

QString ScriptedAsker::saveFileName(const QString& title, const QString& filter,
                                    const QString& suggested, int filterIndex, int* chosenFilter) {
    log << title;
    lastFilter = filter;
    lastFilterIndex = filterIndex;
    lastSuggested = suggested;
    const Step step = next(title);
    // With `filterIndex` 1, a step's filter 2 yields 2 and 0 yields 1; it is written even when the
    // file name is empty.
    if (chosenFilter) *chosenFilter = step.filter > 0 ? step.filter : filterIndex;
    return step.fileName;
}

} // namespace vrt
