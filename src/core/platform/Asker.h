// Questions, messages and file choices put to the user, so that the core can ask without
// knowing the window: the program answers through message boxes and file dialogs, tests
// through a script.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <stdexcept>

namespace vrt {

enum class Answer { Yes, No, Cancel, Ok };
enum class Buttons { YesNo, YesNoCancel, Ok, OkCancel };
enum class Icon { None, Exclamation, Stop, Information, Question };

class Asker {
public:
    virtual ~Asker() = default;
    // A question with the given buttons; `preferred` is the button that Enter chooses.
    virtual Answer ask(const QString& title, const QString& text, Buttons buttons, Answer preferred,
                       Icon icon) = 0;
    // A message with an OK button.
    virtual void tell(const QString& title, const QString& text, Icon icon) = 0;
    // The file to open, or the empty text when the user cancelled. `filter` lists entries
    // "name|patterns" separated by "|", as the program writes them; `filterIndex` counts from 1.
    virtual QString openFileName(const QString& title, const QString& filter, int filterIndex) = 0;
    // Several files to open, in the order the user chose them; empty when the user cancelled.
    // An asker that chooses one file at a time gives that one.
    virtual QStringList openFileNames(const QString& title, const QString& filter,
                                      int filterIndex) {
        const QString one = openFileName(title, filter, filterIndex);
        return one.isEmpty() ? QStringList() : QStringList{one};
    }
    // The file to save to, or the empty text when the user cancelled; `filterIndex` (from 1)
    // is the filter entry chosen at first. `chosenFilter`, when given, receives the entry
    // (from 1) the user left chosen, for a caller whose file kind follows it.
    virtual QString saveFileName(const QString& title, const QString& filter,
                                 const QString& suggested, int filterIndex = 1,
                                 int* chosenFilter = nullptr) = 0;
};

// An asker that answers from a script and fails on anything the script does not expect.
class ScriptedAsker : public Asker {
public:
    struct Step {
        QString text; // the question or message expected (compared in full)
        Answer answer = Answer::Ok;
        QString fileName; // for file choices
        int filter = 0;   // the filter entry a save choice leaves chosen; 0 the one preselected
    };
    class Unexpected : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    ScriptedAsker& expect(const QString& text, Answer answer = Answer::Ok);
    ScriptedAsker& expectFile(const QString& title, const QString& fileName, int filter = 0);
    bool done() const { return steps_.empty(); }

    Answer ask(const QString& title, const QString& text, Buttons buttons, Answer preferred,
               Icon icon) override;
    void tell(const QString& title, const QString& text, Icon icon) override;
    QString openFileName(const QString& title, const QString& filter, int filterIndex) override;
    // The file name of the step split at its line breaks.
    QStringList openFileNames(const QString& title, const QString& filter,
                              int filterIndex) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& suggested,
                         int filterIndex = 1, int* chosenFilter = nullptr) override;

    // Everything asked or told, in order, as "title: text".
    QStringList log;
    // Buttons and icons of the last question or message, for checks of their form.
    Buttons lastButtons = Buttons::Ok;
    Answer lastPreferred = Answer::Ok; // of the last question
    Icon lastIcon = Icon::None;
    int lastFilterIndex = 0; // of the last save-file choice
    QString lastFilter;      // the filter of the last file choice
    QString lastSuggested;   // the name the last save-file choice proposed

private:
    Step next(const QString& what);
    std::deque<Step> steps_;
};

} // namespace vrt
