// The mark dialog "标记编辑": load, displacement and text of the four marks of the Q-s curve,
// over the dialog logic of the core. The number boxes take only digits and the point.
#pragma once

#include "core/charts/CurveMarks.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;

namespace vrt {

class CurveMarkDialog : public QDialog {
public:
    // `proposal`: the point under the pointer to put into the first free mark, if any.
    CurveMarkDialog(Session& s, std::optional<std::pair<float, float>> proposal,
                    QWidget* parent = nullptr);

    QLineEdit* box(int index) const { return boxes_.at(std::size_t(index)); }
    QCheckBox* clearBox() const { return clear_; }
    // After exec(): the outcome of "确定" (nothing changed after "退出" or the close box).
    const CommandResult& result() const { return result_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBoxes();

    Session& s_;
    CurveMarkForm logic_;
    CommandResult result_;
    std::array<QLineEdit*, CurveMarkForm::BoxCount> boxes_{};
    QCheckBox* clear_ = nullptr;
};

} // namespace vrt
