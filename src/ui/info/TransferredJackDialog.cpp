// The transferred jack and sensor dialog's window.
#include "ui/info/TransferredJackDialog.h"
#include "ui/app/ScreenFit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vrt {

// Edits the jack and sensor data of a test document as plain text in seven boxes, and leaves
// checking and storing to the core. The index of a box is the link between the parts: the
// constructor fills the boxes in a fixed order, and pressOk() reads them back and finds the
// refused one by the same numbers. The kind of sensor is held by a pair of radio buttons, which
// also decide the captions of the last two boxes. The dialog closes on OK only if no box was
// refused.
TransferredJackDialog::TransferredJackDialog(TestDocument& s, Asker& asker, QWidget* parent)
    : QDialog(parent), s_(s), asker_(asker) {
    setWindowTitle(QStringLiteral("千斤顶及传感器信息"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    const TransferredJack j = loadTransferredJack(s);
    auto* layout = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    layout->addLayout(frames);
    auto* jack = new QGroupBox(QStringLiteral("千斤顶"), this);
    auto* jackForm = new QFormLayout(jack);
    auto* sensor = new QGroupBox(QStringLiteral("传感器"), this);
    auto* sensorForm = new QFormLayout(sensor);
    oil_ = new QRadioButton(QStringLiteral("油压传感器"));
    force_ = new QRadioButton(QStringLiteral("测力传感器"));
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(oil_);
    kinds->addWidget(force_);
    sensorForm->addRow(kinds);
    // This order fixes the meaning of each index in boxes_. Changing it means changing the reads
    // and the focus table in pressOk() as well.
    const QString values[] = {j.jackNumber,   j.pressure, j.output,     j.jacks,
                              j.sensorNumber, j.range,    j.sensitivity};
    // Five captions are enough for seven boxes: indexes 5 and 6 branch off before this array is
    // read, because their labels change with the sensor kind. Indexes 0 to 3 go to the jack frame
    // and 4 to 6 to the sensor frame.
    const char16_t* captions[] = {u"千斤顶编号", u"额定油压(MPa)", u"额定出力(kN)",
                                  u"千斤顶并联台数", u"传感器编号"};
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        boxes_[k] = new QLineEdit(values[k]);
        if (k == 5) {
            rangeLabel_ = new QLabel;
            sensorForm->addRow(rangeLabel_, boxes_[k]);
        } else if (k == 6) {
            sensitivityLabel_ = new QLabel;
            sensorForm->addRow(sensitivityLabel_, boxes_[k]);
        } else {
            (k < 4 ? jackForm : sensorForm)->addRow(QString::fromUtf16(captions[k]), boxes_[k]);
        }
    }
    frames->addWidget(jack);
    frames->addWidget(sensor);
    (j.oilSensor ? oil_ : force_)->setChecked(true);
    // Called directly because the toggle is not connected yet, and the two labels are still empty.
    updateCaptions();
    // One connection covers both buttons: they exclude each other, so choosing the force sensor
    // unchecks the oil one and toggles it too.
    connect(oil_, &QRadioButton::toggled, this, [this] { updateCaptions(); });

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* leave = new QPushButton(QStringLiteral("退出"), this);
    ok->setAutoDefault(false);
    leave->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(leave, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(leave);
    layout->addLayout(buttons);
    fitToScreen(*this);
}

void TransferredJackDialog::updateCaptions() {
    // Only the captions follow the choice. A range typed as 60 stays 60 when its unit changes from
    // MPa to kN.
    const bool oil = oil_->isChecked();
    rangeLabel_->setText(oil ? QStringLiteral("传感器量程(MPa)")
                             : QStringLiteral("传感器量程(kN)"));
    sensitivityLabel_->setText(oil ? QStringLiteral("传感器灵敏度(mv/V)")
                                   : QStringLiteral("标定系数 "));
}

void TransferredJackDialog::pressOk() {
    TransferredJack j;
    j.jackNumber = boxes_[0]->text();
    j.pressure = boxes_[1]->text();
    j.output = boxes_[2]->text();
    j.jacks = boxes_[3]->text();
    j.sensorNumber = boxes_[4]->text();
    j.range = boxes_[5]->text();
    j.sensitivity = boxes_[6]->text();
    j.oilSensor = oil_->isChecked();
    const JackBox refused = confirmTransferredJack(s_, j, asker_);
    // Pairs a refused value with its box: JackBox::Range puts the focus in box 5 and keeps the
    // dialog open. A result that is not in this table falls through the loop and accepts the
    // dialog.
    const std::pair<JackBox, int> focus[] = {{JackBox::Pressure, 1},
                                             {JackBox::Output, 2},
                                             {JackBox::Range, 5},
                                             {JackBox::Sensitivity, 6},
                                             {JackBox::Jacks, 3}};
    for (const auto& [box, index] : focus)
        if (refused == box) {
            boxes_[std::size_t(index)]->setFocus();
            return;
        }
    accept();
}

} // namespace vrt
