// The mark dialogs of a horizontal test: "标记编辑" (level numbers and labels of the two marks of
// the ΔY0/ΔH-H chart) and "标记荷载" (the loads at 6 mm and 10 mm, shown while the H0-t-Y0 chart
// is), over the logic of the core.
#pragma once

#include "core/families/horizontal/HorizontalCharts.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;

namespace vrt {

class Asker;

class HorizontalMarkDialog : public QDialog {
public:
    // A refusal of "确定" is told through `asker` and the dialog stays open on the boxes.
    HorizontalMarkDialog(Session& s, std::optional<int> proposal, Asker& asker,
                         QWidget* parent = nullptr);

    QLineEdit* box(int index) const { return boxes_.at(std::size_t(index)); }
    QCheckBox* clearBox() const { return clear_; }
    // After exec(): the outcome of "确定" (nothing changed after "退出" or the close box).
    const CommandResult& result() const { return result_; }

    void accept() override;

protected:
    // A level box that loses the focus shows what the dialog makes of it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& s_;
    Asker& asker_;
    HorizontalMarkForm form_;
    CommandResult result_;
    std::array<QLineEdit*, 4> boxes_{};
    QCheckBox* clear_ = nullptr;
};

class HorizontalLoadsDialog : public QDialog {
public:
    explicit HorizontalLoadsDialog(const SessionParts& s, QWidget* parent = nullptr);
    QLineEdit* box(int index) const { return boxes_.at(std::size_t(index)); }

private:
    std::array<QLineEdit*, 4> boxes_{};
};

} // namespace vrt
