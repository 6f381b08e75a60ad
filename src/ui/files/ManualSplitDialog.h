// The window of the manual split "手动分桩": first and last record number, "确定" and "退出",
// over the split dialog logic of the core.
#pragma once

#include "core/files/SplitRecords.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vrt {

class Asker;

class ManualSplitDialog : public QDialog {
public:
    ManualSplitDialog(const SessionParts& s, Asker& asker, QWidget* parent = nullptr);

    QLineEdit* firstBox() const { return firstBox_; }
    QLineEdit* lastBox() const { return lastBox_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    // The path written when the dialog closed after a write; empty otherwise.
    const QString& written() const { return written_; }

    // "确定", as the button does it.
    void pressOk();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SplitDialog logic_;
    Asker& asker_;
    QLineEdit* firstBox_ = nullptr;
    QLineEdit* lastBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QString written_;
};

} // namespace vrt
