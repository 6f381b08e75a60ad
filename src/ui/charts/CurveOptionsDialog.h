// The curve options dialog "曲线设置": the abscissa of the three curves, the drawing options and
// the axis steps, over the dialog logic of the core. Every edit of a step is shown on the chart
// at once; the close box leaves the dialog as "退出" does.
#pragma once

#include "core/charts/CurveOptions.h"

#include <QDialog>
#include <array>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace vrt {

class Asker;

class CurveOptionsDialog : public QDialog {
public:
    // `preview` draws the current curve again with the steps the dialog has set so far; `asker`
    // tells why an axis box is refused.
    CurveOptionsDialog(Session& s, Asker& asker, std::function<void()> preview,
                       QWidget* parent = nullptr);

    CurveOptionsForm& logic() { return logic_; }
    // Option `index` of CurveOptionsForm::options(): the second button of a pair, or the box.
    QAbstractButton* optionButton(int index) const { return options_.at(std::size_t(index)); }
    QCheckBox* automaticBox() const { return automatic_; }
    QLineEdit* loadBox() const { return loadBox_; }
    QLineEdit* settlementBox() const { return settlementBox_; }

    // After exec(): the outcome of "确定" (nothing changed after "退出" or the close box). An
    // axis box that holds no maximum keeps the dialog open, told and focused.
    const CommandResult& result() const { return result_; }

    void accept() override;
    void reject() override;

private:
    void showSteps();

    CurveOptionsForm logic_;
    Asker& asker_;
    std::function<void()> preview_;
    CommandResult result_;
    std::array<QAbstractButton*, CurveOptionsForm::OptionCount> options_{};
    QCheckBox* automatic_ = nullptr;
    std::array<QLabel*, 2> stepLabels_{};
    QLineEdit* loadBox_ = nullptr;
    QLineEdit* settlementBox_ = nullptr;
};

} // namespace vrt
