// The window of the manual split "手动分桩": first and last record number, "确定" and "退出",
// over the split dialog logic of the core.
#pragma once

#include "core/files/SplitRecords.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vrt {

class Asker;

class frmHZhuang : public QDialog {
public:
    frmHZhuang(const Session& s, Asker& asker, QWidget* parent = nullptr);

    QLineEdit* firstBox() const { return text1_; }
    QLineEdit* lastBox() const { return text2_; }
    QPushButton* okButton() const { return cmdOK_; }
    QPushButton* cancelButton() const { return cmdCancel_; }
    // The path written when the dialog closed after a write; empty otherwise.
    const QString& written() const { return written_; }

    // "确定", as the button does it.
    void cmdOk_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SplitDialog logic_;
    Asker& asker_;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QString written_;
};

} // namespace vrt
