// The asker of the program: questions and messages in message boxes, file choices in file
// dialogs, with the titles, icons, buttons and default buttons the program gives; the dialogs
// open in the last folder of their kind of file.
#pragma once

#include "core/platform/Asker.h"

#include <QStringList>

#include <functional>

class QMessageBox;
class QSettings;
class QWidget;

namespace vrt {

class MessageAsker : public Asker {
public:
    explicit MessageAsker(QWidget* parent = nullptr) : parent_(parent) {}
    // The store in which the file dialogs keep the last folder of each kind of file; without
    // one they remember nothing.
    void setFolderStore(QSettings* store) { folderStore_ = store; }
    // The folder of the open test (empty with none open), where a dialog of a kind with no
    // remembered folder opens.
    void setTestFolder(std::function<QString()> testFolder) { testFolder_ = std::move(testFolder); }

    Answer ask(const QString& title, const QString& text, Buttons buttons, Answer preferred,
               Icon icon) override;
    void tell(const QString& title, const QString& text, Icon icon) override;
    QString openFileName(const QString& title, const QString& filter, int filterIndex) override;
    QStringList openFileNames(const QString& title, const QString& filter,
                              int filterIndex) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& suggested,
                         int filterIndex = 1, int* chosenFilter = nullptr) override;

private:
    // Where a dialog with this filter opens, and what it remembers of the choice.
    // Where a dialog for `filter` opens; `save`: a save dialog (see saveStartPath).
    QString startPath(const QString& filter, const QString& suggested, bool save = false) const;
    void remember(const QString& filter, const QString& chosen);

    QWidget* parent_;
    QSettings* folderStore_ = nullptr;
    std::function<QString()> testFolder_;
};

// The width a message box takes at least so that the window manager can show its whole title
// beside the title bar's icon and buttons: the title in a bold title-bar font, and room for
// those.
int messageBoxMinimumWidth(const QString& title);
// Gives the box that width at least (a message box sizes itself to its text alone, so a short
// text would cut a longer title).
void fitTitle(QMessageBox& box);
// Over a dialog (the standard selection, the new test, ...) the box stands beside it, below when
// the screen has room there, else above, right or left, so that the dialog's boxes, whose values
// the question is about, stay in view; over the main window it stands where Qt puts it.
void placeClearOfDialog(QMessageBox& box);

} // namespace vrt
