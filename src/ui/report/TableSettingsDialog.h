// The table settings dialog "表格设置": table colours, the time-edit mode of the record table and
// the summary options. It works on a copy of the settings; the command takes it after "确定".
#pragma once

#include "core/model/Settings.h"
#include "core/report/TableSettings.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vrt {

struct SessionParts;

// Chooses a colour starting from `initial`; nothing when cancelled.
using ColourChooser = std::function<std::optional<qint64>(qint64 initial)>;

class TableSettingsDialog : public QDialog {
public:
    TableSettingsDialog(const SessionParts& s, ColourChooser chooser, QWidget* parent = nullptr);

    const TableSettingsState& state() const { return state_; }
    const SettingsRecords& settingsCopy() const { return copy_; }

    QRadioButton* timeOption(int mode) const { return time_.at(std::size_t(mode)); }
    QRadioButton* colourModeOption(bool oddEven) const { return oddEven ? byOddEven_ : byLoading_; }
    QLabel* colourLabel(int k) const { return labels_.at(std::size_t(k)); }
    QPushButton* colourButton(int k) const { return colourButtons_.at(std::size_t(k)); }
    QLabel* swatch(int k) const { return swatches_.at(std::size_t(k)); }
    QCheckBox* manualBox() const { return manual_; }
    QCheckBox* gridBox() const { return grid_; }
    QCheckBox* actualTimesBox() const { return actual_; }
    QCheckBox* includeBox() const { return include_; }
    QPushButton* restoreButton() const { return restore_; }
    QPushButton* okButton() const { return ok_; }

private:
    void sync();
    qint64& colour(int k);

    SettingsRecords copy_;
    TableSettingsState state_;
    ColourChooser chooser_;
    std::array<QRadioButton*, 4> time_{};
    QRadioButton* byLoading_ = nullptr;
    QRadioButton* byOddEven_ = nullptr;
    std::array<QLabel*, 4> labels_{};
    std::array<QPushButton*, 4> colourButtons_{};
    std::array<QLabel*, 4> swatches_{};
    QCheckBox* manual_ = nullptr;
    QCheckBox* grid_ = nullptr;
    QCheckBox* actual_ = nullptr;
    QCheckBox* maxLoad_ = nullptr;
    QCheckBox* loadingTime_ = nullptr;
    QCheckBox* include_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The colour as the screen shows it: red in the low byte; a system colour (negative) is the
// palette's button face.
QColor tableSettingsColour(qint64 value);

} // namespace vrt
