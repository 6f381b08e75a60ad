// The print settings dialog "打印设置": six tabs of report choices and the sample page beside
// them. It works on a copy of the settings; the command takes the copy only after "确定".
#pragma once

#include "core/model/SessionParts.h"
#include "core/model/Settings.h"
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

class PrintSettingsDialog : public QDialog {
public:
    PrintSettingsDialog(const SessionParts& s, Asker& asker, QWidget* parent = nullptr);

    // The dialog's state and its copy of the settings, as "确定" leaves them to the command.
    PrintInfoState& state() { return state_; }
    const SettingsRecords& settingsCopy() const { return copy_; }
    const ReportDocument& sample() const { return sample_; }
    int sampleDraws() const { return sampleDraws_; }

    QTabWidget* tabs() const { return tabs_; }
    // Section box and style box by member.
    QCheckBox* sectionBox(int member) const { return sectionBoxes_.at(std::size_t(member)); }
    QCheckBox* styleBox(int member) const { return styleBoxes_.at(std::size_t(member)); }
    QCheckBox* signatureBox(int i) const { return signatureBoxes_.at(std::size_t(i)); }
    QLineEdit* marginBox(int i) const { return marginBoxes_.at(std::size_t(i)); }
    // Header and footer box by member (0 header "打印", 2 and 4 "居中", 7 footer "打印").
    QCheckBox* headerFooterBox(int member) const {
        return headerFooterBoxes_.at(std::size_t(member));
    }
    QLineEdit* pageBox(int i) const { return pageBoxes_.at(std::size_t(i)); }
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

    const SessionParts s_;
    Asker& asker_;
    SettingsRecords copy_;
    PrintInfoState state_;
    PrintTestFacts facts_;
    ReportDocument sample_;
    int sampleDraws_ = 0;

    QTabWidget* tabs_ = nullptr;
    std::array<QCheckBox*, 11> sectionBoxes_{};
    std::array<QCheckBox*, 8> styleBoxes_{};
    std::array<QCheckBox*, 7> signatureBoxes_{};
    QCheckBox* equipment_ = nullptr;
    QRadioButton* format1_ = nullptr;
    QRadioButton* format2_ = nullptr;
    QComboBox* title_ = nullptr;
    std::array<QCheckBox*, 8> headerFooterBoxes_{};
    std::array<QLineEdit*, 4> pageBoxes_{};
    QComboBox* pageFormat_ = nullptr;
    QComboBox* pagePosition_ = nullptr;
    std::array<QRadioButton*, 5> range_{};
    std::array<QLineEdit*, 4> marginBoxes_{};
    std::array<QCheckBox*, 2> pictureBox_{};
    std::array<QLabel*, 2> picture_{};
    std::array<QPushButton*, 2> import_{};
    QCheckBox* sampleBox_ = nullptr;
    QLabel* sampleView_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* exit_ = nullptr;
};

} // namespace vrt
