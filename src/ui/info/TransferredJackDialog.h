// The jack and sensor dialog "千斤顶及传感器信息" of readings transferred from the 7K2A
// controller, opened once from the project information dialog.
#pragma once

#include "core/files/TransferredJack.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vrt {
struct TestDocument;
}

namespace vrt {

class TransferredJackDialog : public QDialog {
public:
    TransferredJackDialog(TestDocument& s, Asker& asker, QWidget* parent = nullptr);

    // Jack number, rated pressure, rated output, jacks, sensor number, range, sensitivity.
    QLineEdit* box(int index) const { return boxes_.at(std::size_t(index)); }
    QRadioButton* forceSensorOption() const { return force_; }
    void pressOk();

private:
    void updateCaptions();

    TestDocument& s_;
    Asker& asker_;
    std::array<QLineEdit*, 7> boxes_{};
    QRadioButton* oil_ = nullptr;
    QRadioButton* force_ = nullptr;
    QLabel* rangeLabel_ = nullptr;
    QLabel* sensitivityLabel_ = nullptr;
};

} // namespace vrt
