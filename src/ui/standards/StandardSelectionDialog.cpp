// The standard selection dialog's window.
#include "ui/standards/StandardSelectionDialog.h"
#include "ui/app/ScreenFit.h"

#include "ui/standards/FamilyOptions.h"

#include "core/family/Family.h"
#include "ui/app/WholeText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vrt {

namespace {

const char* const BoxProperty = "vrtBox";

} // namespace

StandardSelectionDialog::StandardSelectionDialog(const Session& s,
                                                 const StandardCatalogue& catalogue, Asker& asker,
                                                 QWidget* parent)
    : QDialog(parent), logic_(s, catalogue), asker_(asker) {
    setWindowTitle(QStringLiteral("规范选择"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);

    // On screen from left to right as engineers know them.
    auto* types = makeFamilyOptions(this, options_, [this](FamilyId group) {
        if (showing_) return;
        logic_.checkOption(group);
        showState();
    });
    layout->addWidget(types);

    auto* standard = new QGroupBox(QStringLiteral("稳定标准"), this);
    auto* standardGrid = new QGridLayout(standard);
    list_ = new QComboBox(standard);
    list_->setFont(QFont(QStringLiteral("宋体"), 10));
    list_->setEditable(false);
    list_->setMinimumContentsLength(30);
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int position) {
        if (showing_) return;
        logic_.selectPosition(position);
        showState();
    });
    standardGrid->addWidget(list_, 0, 0, 1, 4);
    auto makeBox = [this](int number, QWidget* parent) {
        auto* edit = new QLineEdit(parent);
        edit->setProperty(BoxProperty, number);
        edit->setAlignment(Qt::AlignCenter);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this,
                [this, number](const QString& text) { logic_.setBoxText(number, text); });
        boxes_[number] = edit;
        return edit;
    };
    const std::pair<int, const char16_t*> parameters[] = {
        {13, u"维荷时间(分)"}, {14, u"判稳时间(分)"}, {15, u"判稳次数(次)"}, {16, u"稳定沉降(mm)"}};
    int row = 1;
    for (const auto& [number, caption] : parameters) {
        standardGrid->addWidget(new QLabel(QString::fromUtf16(caption), standard), row, 0);
        standardGrid->addWidget(makeBox(number, standard), row, 1);
        ++row;
    }
    boxes_[15]->setMaxLength(2);
    // Anchor standards carry criteria such as "0.010": the box shows them whole.
    boxes_[16]->setMaxLength(5);
    layout->addWidget(standard);

    auto* timing = new QGroupBox(QStringLiteral("定时标准"), this);
    auto* timingGrid = new QGridLayout(timing);
    timingGrid->addWidget(new QLabel(QStringLiteral("加载定时(分)"), timing), 0, 0);
    timingGrid->addWidget(new QLabel(QStringLiteral("卸载定时(分)"), timing), 1, 0);
    for (int k = 0; k < 7; ++k) {
        const int loading = k < 6 ? 17 + k : 29;
        const int unloading = k < 6 ? 23 + k : 30;
        timingGrid->addWidget(makeBox(loading, timing), 0, k + 1);
        timingGrid->addWidget(makeBox(unloading, timing), 1, k + 1);
    }
    boxes_[29]->setMaxLength(3);
    boxes_[30]->setMaxLength(3);
    layout->addWidget(timing);

    plateArea_ = new QWidget(this);
    auto* plateRow = new QHBoxLayout(plateArea_);
    plateRow->addWidget(new QLabel(QStringLiteral("压板面积"), plateArea_));
    plateRow->addWidget(makeBox(PlateAreaBox, plateArea_));
    plateRow->addWidget(new QLabel(QStringLiteral("m²"), plateArea_));
    layout->addWidget(plateArea_);

    bearing_ = new QWidget(this);
    auto* bearingRow = new QHBoxLayout(bearing_);
    bearingRow->addWidget(new QLabel(QStringLiteral("地基承载力特征值"), bearing_));
    auto* bearingValue = new QLineEdit(bearing_);
    bearingValue->setEnabled(false);
    bearingValue->setObjectName(QStringLiteral("bearingValue"));
    bearingRow->addWidget(bearingValue);
    bearingUnit_ = new QLabel(bearing_);
    bearingRow->addWidget(bearingUnit_);
    layout->addWidget(bearing_);

    auto* buttons = new QHBoxLayout;
    auto* okButton = new QPushButton(QStringLiteral("确定"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("退出"), this);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject); // Esc too
    showState();
    fitToScreen(*this);
}

void StandardSelectionDialog::pressOk() {
    if (logic_.ok(asker_) == OkResult::Closed) {
        accept();
        return;
    }
    showState();
    if (logic_.focusPlateArea()) boxes_[PlateAreaBox]->setFocus();
    if (logic_.focusBox()) boxes_[logic_.focusBox()]->setFocus();
}

bool StandardSelectionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QVariant number = watched->property(BoxProperty);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (number.isValid() && !key->text().isEmpty()) {
            const QChar c = key->key() == Qt::Key_Backspace ? QChar(8) : key->text().front();
            if ((c.isPrint() || c.unicode() == 8) && !logic_.takesKey(number.toInt(), c))
                return true; // dropped
        }
    }
    return QDialog::eventFilter(watched, event);
}

void StandardSelectionDialog::showState() {
    showing_ = true;
    const StandardDialogView& v = logic_.view();
    options_.at(v.group)->setChecked(true);
    list_->clear();
    list_->addItems(v.list);
    list_->setCurrentIndex(v.position);
    for (int number = FirstParameterBox; number <= LastParameterBox; ++number) {
        QLineEdit* edit = boxes_.at(number);
        showWholeText(edit, v.boxes[std::size_t(number - FirstParameterBox)]);
        edit->setEnabled(v.boxesEnabled);
    }
    showWholeText(boxes_.at(PlateAreaBox), v.plateArea);
    plateArea_->setVisible(v.plateAreaShown);
    bearing_->setVisible(v.bearingShown);
    bearing_->findChild<QLineEdit*>(QStringLiteral("bearingValue"))->setText(v.bearingValue);
    bearingUnit_->setText(v.bearingUnit);
    showing_ = false;
}

} // namespace vrt
