// The jack and sensor record dialog's window: the boxes follow the mode and the sensor type,
// the confirmation is the core's.
#include "ui/info/JackSensorRecordDialog.h"
#include "ui/app/ScreenFit.h"

#include "core/platform/Asker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace vrt {

namespace {

// Shows one jack or sensor record in a grid of boxes and hands the typed text to the core to be
// stored. The constructor loads the record into loaded_ and displays it; from then on typed()
// reads the boxes into a QjdBoxes and showBoxes() writes one back, so a change of type is a round
// trip through chooseQjdType(). loaded_ is not touched after that, and the confirmation gets it
// beside the typed values. The dialog closes as accepted only when the core reports the record
// stored.
constexpr int TypedValueLength = 10; // as many characters as a value box takes when typed

} // namespace

JackSensorRecordDialog::JackSensorRecordDialog(QjdEditor& editor, const QjdEditRequest& request,
                                               Asker& asker, QWidget* parent)
    : QDialog(parent), editor_(editor), request_(request), asker_(asker) {
    setWindowTitle(QStringLiteral("设置"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    auto* grid = new QGridLayout(this);
    numberLabel_ = new QLabel;
    number_ = new QLineEdit;
    number_->setMaxLength(8);
    typeLabel_ = new QLabel;
    type_ = new QComboBox;
    type_->addItems(qjdTypeEntries(request.sensor));
    grid->addWidget(numberLabel_, 0, 0);
    grid->addWidget(number_, 0, 1);
    grid->addWidget(typeLabel_, 0, 2);
    grid->addWidget(type_, 0, 3);
    for (std::size_t k = 0; k < values_.size(); ++k) {
        labels_[k] = new QLabel;
        values_[k] = new QLineEdit;
        // Two label and box pairs share a row below the number and type: k = 3 gives row 2, with
        // its label in column 2 and its box in column 3.
        grid->addWidget(labels_[k], 1 + int(k / 2), int(k % 2) * 2);
        grid->addWidget(values_[k], 1 + int(k / 2), int(k % 2) * 2 + 1);
    }
    labels_[2]->setText(QStringLiteral("方程系数a"));
    labels_[3]->setText(QStringLiteral("方程系数b"));
    auto* formula = new QLabel(QStringLiteral("回归方程：P(MPa)=a+bT(kN)"));
    grid->addWidget(formula, 3, 0, 1, 2);
    auto* ok = new QPushButton(QStringLiteral("确定"));
    auto* leave = new QPushButton(QStringLiteral("退出"));
    ok->setAutoDefault(false);
    leave->setAutoDefault(false);
    grid->addWidget(ok, 3, 2);
    grid->addWidget(leave, 3, 3);
    // A sensor has no regression: its a and b stay hidden and are stored again as they were.
    for (QWidget* w : {static_cast<QWidget*>(labels_[2]), static_cast<QWidget*>(labels_[3]),
                       static_cast<QWidget*>(values_[2]), static_cast<QWidget*>(values_[3]),
                       static_cast<QWidget*>(formula)})
        w->setVisible(!request.sensor);

    loaded_ = loadQjdBoxes(editor, request);
    showBoxes(loaded_);
    // Connected after the first showBoxes(), so loading a record does not count as choosing a
    // type. The index is -1 when nothing is selected, and then the boxes stay as they are.
    connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) showBoxes(chooseQjdType(typed(), request_.sensor, index));
    });
    connect(ok, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    fitToScreen(*this);
}

QjdBoxes JackSensorRecordDialog::typed() const {
    QjdBoxes b;
    b.number = number_->text();
    b.type = type_->currentIndex();
    b.value1 = values_[0]->text();
    b.value2 = values_[1]->text();
    b.value3 = values_[2]->text();
    b.value4 = values_[3]->text();
    // The enabled state travels with the texts, since showBoxes() sets it again from the boxes
    // that come back.
    b.value1Enabled = values_[0]->isEnabled();
    return b;
}

void JackSensorRecordDialog::showBoxes(const QjdBoxes& boxes) {
    const QjdCaptions captions = qjdCaptions(request_.sensor, boxes.type);
    numberLabel_->setText(captions.number);
    typeLabel_->setText(captions.type);
    labels_[0]->setText(captions.value1);
    labels_[1]->setText(captions.value2);
    number_->setText(boxes.number);
    {
        // Without the blocker this would enter the type handler again halfway through, with the
        // new number already shown but the four values still the old ones.
        const QSignalBlocker quiet(type_);
        type_->setCurrentIndex(boxes.type);
    }
    const QString texts[] = {boxes.value1, boxes.value2, boxes.value3, boxes.value4};
    for (std::size_t k = 0; k < values_.size(); ++k) {
        // A stored value keeps all its digits even where typing stops at ten characters.
        values_[k]->setMaxLength(std::max<int>(TypedValueLength, int(texts[k].size())));
        values_[k]->setText(texts[k]);
    }
    values_[0]->setEnabled(boxes.value1Enabled);
}

void JackSensorRecordDialog::pressOk() {
    // The message is shown whether or not the record was stored. If it was not, the dialog stays
    // open with the typed text untouched.
    const QjdConfirmation c = confirmQjdRecord(editor_, request_, typed(), loaded_);
    asker_.tell(c.title, c.message, Icon::None);
    if (c.stored) accept();
}

} // namespace vrt
