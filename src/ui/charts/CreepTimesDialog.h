// The T1/T2 times dialog "极限规范T1、T2时刻设定": the creep levels with their T1 and T2, the boxes
// that change them for one level or all, and the cut-off of α, over the core's dialog logic.
#pragma once

#include "core/charts/CreepTimes.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vrt {

class Asker;

class CreepTimesDialog : public QDialog {
public:
    CreepTimesDialog(Session& s, Asker& asker, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    // Box 0 T1, box 1 T2; the check boxes "设置为相同的时刻" and the "修改" buttons likewise.
    QLineEdit* timeBox(int which) const { return times_.at(std::size_t(which)); }
    QCheckBox* sameBox(int which) const { return same_.at(std::size_t(which)); }
    QPushButton* changeButton(int which) const { return change_.at(std::size_t(which)); }
    QLineEdit* cutoffBox() const { return cutoff_; }
    // Chooses the level of grid row `row` (from 1), as a click on it does.
    void chooseRow(int row);
    const CommandResult& result() const { return result_; }

    void accept() override;

private:
    void showLevels();

    Session& s_;
    Asker& asker_;
    CreepTimesForm logic_;
    CommandResult result_;
    int row_ = 0; // the chosen grid row, 0 none
    QTableWidget* grid_ = nullptr;
    std::array<QLineEdit*, 2> loads_{};
    std::array<QLineEdit*, 2> times_{};
    std::array<QCheckBox*, 2> same_{};
    std::array<QPushButton*, 2> change_{};
    QLineEdit* cutoff_ = nullptr;
};

} // namespace vrt
