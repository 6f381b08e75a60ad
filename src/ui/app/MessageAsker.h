// The asker of the program: questions and messages in message boxes, file choices in file
// dialogs, with the titles, icons, buttons and default buttons the program gives.
#pragma once

#include "core/platform/Asker.h"

#include <QStringList>

class QMessageBox;
class QWidget;

namespace vrt {

class MessageAsker : public Asker {
public:
    explicit MessageAsker(QWidget* parent = nullptr) : parent_(parent) {}

    Answer ask(const QString& title, const QString& text, Buttons buttons, Answer preferred,
               Icon icon) override;
    void tell(const QString& title, const QString& text, Icon icon) override;
    QString openFileName(const QString& title, const QString& filter, int filterIndex) override;
    QStringList openFileNames(const QString& title, const QString& filter,
                              int filterIndex) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& suggested,
                         int filterIndex = 1, int* chosenFilter = nullptr) override;

private:
    QWidget* parent_;
};

// The width a message box takes at least so that the window manager can show its whole title
// beside the title bar's icon and buttons: the title in a bold title-bar font, and room for
// those.
int messageBoxMinimumWidth(const QString& title);
// Gives the box that width at least (a message box sizes itself to its text alone, so a short
// text would cut a longer title).
void fitTitle(QMessageBox& box);

// The program's filter text ("name|patterns|name|patterns", patterns separated by ";") as the
// file dialogs take it: one "name (patterns)" entry each.
QStringList dialogFilters(const QString& filter);

} // namespace vrt
