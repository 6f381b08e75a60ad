// The asker of the program: questions and messages in message boxes, file choices in file
// dialogs, with the titles, icons, buttons and default buttons the program gives.
#pragma once

#include "core/platform/Asker.h"

#include <QStringList>

class QWidget;

namespace vrt {

class MessageAsker : public Asker {
public:
    explicit MessageAsker(QWidget* parent = nullptr) : parent_(parent) {}

    Answer ask(const QString& title, const QString& text, Buttons buttons, Answer preferred,
               Icon icon) override;
    void tell(const QString& title, const QString& text, Icon icon) override;
    QString openFileName(const QString& title, const QString& filter, int filterIndex) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& suggested,
                         int filterIndex = 1) override;

private:
    QWidget* parent_;
};

// The program's filter text ("name|patterns|name|patterns", patterns separated by ";") as the
// file dialogs take it: one "name (patterns)" entry each.
QStringList dialogFilters(const QString& filter);

} // namespace vrt
