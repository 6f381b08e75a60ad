// The about box of the program.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vrt {

class frmAbout : public QDialog {
public:
    explicit frmAbout(QWidget* parent = nullptr);
    QLabel* versionLabel() const { return version_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLabel* version_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace vrt
