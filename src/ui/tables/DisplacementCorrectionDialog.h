// The displacement correction dialog "位移修正": add a fixed value or apply a factor, over the
// current row and those after or before it, the whole column or the current level.
#pragma once

#include "core/tables/DisplacementCorrection.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace vrt {

class Asker;

class DisplacementCorrectionDialog : public QDialog {
public:
    explicit DisplacementCorrectionDialog(Asker& asker, QWidget* parent = nullptr);

    // The settings taken by "确定"; valid once the dialog was accepted.
    const DisplacementCorrection& correction() const { return correction_; }

    QRadioButton* addOption() const { return add_; }
    QRadioButton* multiplyOption() const { return multiply_; }
    QLineEdit* valueBox() const { return value_; }
    // 0 "当前行以后的数据", 1 "当前行以前的数据", 2 the whole column, 3 the current level.
    QCheckBox* scopeBox(int index) const { return scopes_.at(std::size_t(index)); }
    // "确定", as the button does it.
    void pressOk();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Asker& asker_;
    DisplacementCorrection correction_;
    QRadioButton* add_ = nullptr;
    QRadioButton* multiply_ = nullptr;
    QLineEdit* value_ = nullptr;
    std::array<QCheckBox*, 4> scopes_{};
};

} // namespace vrt
