// The project information dialog "工程信息": project name, date, serial number, test number and
// the two sizes of the test, stored into the test header on "确 定".
#pragma once

#include "core/files/ProjectInfo.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vrt {

class ProjectInfoDialog : public QDialog {
public:
    ProjectInfoDialog(Session& s, Asker& asker, JackDialog jackDialog, QWidget* parent = nullptr);

    // What "确 定" did; nothing changed unless the dialog was accepted.
    const CommandResult& result() const { return result_; }

    QPlainTextEdit* nameBox() const { return name_; }
    // The one-line boxes of the date, serial number, test number and sizes (InfoRow order,
    // NameRow excluded: nullptr).
    QLineEdit* box(InfoRow row) const { return boxes_.at(std::size_t(row)); }
    QLabel* caption(InfoRow row) const { return captions_.at(std::size_t(row)); }
    QLineEdit* prestressBox(int k) const { return prestress_.at(std::size_t(k)); }
    QPushButton* cancelButton() const { return cancel_; }
    void pressOk();
    void pressLast();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProjectInfoEntries entries() const;
    void show(const ProjectInfoEntries& e);

    Session& s_;
    Asker& asker_;
    JackDialog jackDialog_;
    ProjectInfoEntries loaded_;
    CommandResult result_;
    QPlainTextEdit* name_ = nullptr;
    std::array<QLineEdit*, InfoRowCount> boxes_{};
    std::array<QLabel*, InfoRowCount> captions_{};
    std::array<QLineEdit*, 3> prestress_{};
    QPushButton* cancel_ = nullptr;
};

} // namespace vrt
