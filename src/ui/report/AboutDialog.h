// The about box of the program.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vrt {

class AboutDialog : public QDialog {
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    QLabel* versionLabel() const { return version_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLabel* version_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace vrt
