// The print settings dialog "打印设置": six tabs of report choices and the sample page beside
// them. It works on a copy of the settings; the command takes the copy only after "确定".
#pragma once

#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/report/PrintInfoState.h"
#include "core/report/SamplePage.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vrt {

class frmPrintInfo : public QDialog {
public:
    frmPrintInfo(const Session& s, Asker& asker, QWidget* parent = nullptr);

    // The dialog's state and its copy of the settings, as "确定" leaves them to the command.
    PrintInfoState& state() { return state_; }
    const SettingsRecords& settingsCopy() const { return copy_; }
    const ReportDocument& sample() const { return sample_; }
    int sampleDraws() const { return sampleDraws_; }

    QTabWidget* tabs() const { return tabs_; }
    // Section box ("Check1") and style box ("ChkQx") by member.
    QCheckBox* sectionBox(int member) const { return check1_.at(std::size_t(member)); }
    QCheckBox* styleBox(int member) const { return qx_.at(std::size_t(member)); }
    QCheckBox* signatureBox(int i) const { return xh_.at(std::size_t(i)); }
    QLineEdit* marginBox(int i) const { return text2_.at(std::size_t(i)); }
    QLineEdit* pageBox(int i) const { return text1_.at(std::size_t(i)); }
    QComboBox* titleBox() const { return title_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* exitButton() const { return exit_; }
    QPushButton* restoreButton() const { return restore_; }
    QPushButton* importButton(int which) const { return import_.at(std::size_t(which)); }

private:
    QWidget* tableTab();
    QWidget* curveTab();
    QWidget* headerTab();
    QWidget* pageTab();
    QWidget* marginTab();
    QWidget* signatureTab();
    void sync();
    void redraw();
    void importSignature(int which);
    void showSignatures();

    const Session& s_;
    Asker& asker_;
    SettingsRecords copy_;
    PrintInfoState state_;
    PrintTestFacts facts_;
    ReportDocument sample_;
    int sampleDraws_ = 0;

    QTabWidget* tabs_ = nullptr;
    std::array<QCheckBox*, 11> check1_{};
    std::array<QCheckBox*, 8> qx_{};
    std::array<QCheckBox*, 7> xh_{};
    QCheckBox* equipment_ = nullptr;
    QRadioButton* format1_ = nullptr;
    QRadioButton* format2_ = nullptr;
    QComboBox* title_ = nullptr;
    std::array<QCheckBox*, 8> ymyj_{};
    std::array<QLineEdit*, 4> text1_{};
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    std::array<QRadioButton*, 5> range_{};
    std::array<QLineEdit*, 4> text2_{};
    std::array<QCheckBox*, 2> pictureBox_{};
    std::array<QLabel*, 2> picture_{};
    std::array<QPushButton*, 2> import_{};
    QCheckBox* yuLan_ = nullptr;
    QLabel* sampleView_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* exit_ = nullptr;
};

} // namespace vrt
