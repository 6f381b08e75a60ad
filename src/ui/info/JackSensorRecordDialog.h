// The jack and sensor record dialog "设置": one jack or sensor of the parameter file, new or
// changed, stored and written to the file on "确定".
#pragma once

#include "core/files/QjdRecordForm.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vrt {

class Asker;
class QjdEditor;

class JackSensorRecordDialog : public QDialog {
public:
    JackSensorRecordDialog(QjdEditor& editor, const QjdEditRequest& request, Asker& asker,
                           QWidget* parent = nullptr);

    QLineEdit* numberBox() const { return number_; }
    QComboBox* typeBox() const { return type_; }
    // Values 1 to 4: rated output or full scale, rated pressure or sensitivity, a, b.
    QLineEdit* valueBox(int index) const { return values_.at(std::size_t(index)); }
    QLabel* valueLabel(int index) const { return labels_.at(std::size_t(index)); }
    void pressOk();

private:
    QjdBoxes typed() const;
    void showBoxes(const QjdBoxes& boxes);

    QjdEditor& editor_;
    QjdEditRequest request_;
    Asker& asker_;
    QjdBoxes loaded_;
    QLabel* numberLabel_ = nullptr;
    QLabel* typeLabel_ = nullptr;
    QLineEdit* number_ = nullptr;
    QComboBox* type_ = nullptr;
    std::array<QLineEdit*, 4> values_{};
    std::array<QLabel*, 4> labels_{};
};

} // namespace vrt
