// The new-test dialog's window.
#include "ui/files/NewTestDialog.h"
#include "ui/app/ScreenFit.h"

#include "ui/standards/FamilyOptions.h"

#include "core/base/UniformRandom.h"
#include "core/family/Family.h"
#include "core/files/NewTestRecords.h"
#include "core/model/Session.h"
#include "ui/app/WholeText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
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

bool isDisplacementBox(int number) {
    return number == NewTestBox::InitialDisplacement || number == NewTestBox::FinalDisplacement ||
           number == NewTestBox::MaxDisplacement;
}

} // namespace

QLineEdit* NewTestDialog::makeBox(int number, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setProperty(BoxProperty, number);
    edit->setAlignment(Qt::AlignRight);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this,
            [this, number](const QString& text) { logic_.setBoxText(number, text); });
    boxes_[number] = edit;
    return edit;
}

NewTestDialog::NewTestDialog(const SessionParts& s, const StandardCatalogue& catalogue,
                             Asker& asker, QWidget* parent)
    : QDialog(parent), logic_(s, catalogue), asker_(asker) {
    setWindowTitle(QStringLiteral("新建文件"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto* tables = new QGroupBox(QStringLiteral("表格选择"), this);
    auto* tableRow = new QHBoxLayout(tables);
    recordTable_ = new QRadioButton(QStringLiteral("数据记录表"), tables);
    lsTable_ = new QRadioButton(QStringLiteral("荷载沉降表"), tables);
    tableRow->addWidget(recordTable_);
    tableRow->addWidget(lsTable_);
    for (QRadioButton* b : {recordTable_, lsTable_})
        connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
            if (!on || showing_) return;
            logic_.chooseLoadSettlementTable(b == lsTable_);
            showState();
        });
    left->addWidget(tables);

    auto* pile = new QGroupBox(QStringLiteral("桩基类型"), this);
    auto* pileGrid = new QGridLayout(pile);
    pileGrid->addWidget(new QLabel(QStringLiteral("最大荷载值"), pile), 0, 0);
    pileGrid->addWidget(makeBox(NewTestBox::MaxLoad, pile), 0, 1);
    loadUnit_ = new QLabel(pile);
    pileGrid->addWidget(loadUnit_, 0, 2);
    pileGrid->addWidget(new QLabel(QStringLiteral("分级数"), pile), 1, 0);
    pileGrid->addWidget(makeBox(NewTestBox::LevelCount, pile), 1, 1);
    pileGrid->addWidget(new QLabel(QStringLiteral("起始加载级数"), pile), 2, 0);
    pileGrid->addWidget(makeBox(NewTestBox::StartLevel, pile), 2, 1);
    plateArea_ = new QWidget(pile);
    auto* plateRow = new QHBoxLayout(plateArea_);
    plateRow->setContentsMargins(0, 0, 0, 0);
    plateRow->addWidget(new QLabel(QStringLiteral("压板面积"), plateArea_));
    plateRow->addWidget(makeBox(NewTestBox::PlateArea, plateArea_));
    plateRow->addWidget(new QLabel(QStringLiteral("m²"), plateArea_));
    pileGrid->addWidget(plateArea_, 3, 0, 1, 3);
    boxes_[NewTestBox::MaxLoad]->setMaxLength(10);
    boxes_[NewTestBox::LevelCount]->setMaxLength(4);
    boxes_[NewTestBox::StartLevel]->setMaxLength(4);
    boxes_[NewTestBox::PlateArea]->setMaxLength(6);
    left->addWidget(pile);

    gaugeFrame_ = new QGroupBox(QStringLiteral("位移通道选择"), this);
    auto* gaugeGrid = new QGridLayout(gaugeFrame_);
    for (int k = 0; k < 12; ++k) {
        auto* box = new QCheckBox(QStringLiteral("%1#").arg(k + 1), gaugeFrame_);
        // Gauges 1# to 4# stand out: most tests read them.
        if (k < 4) box->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 0)"));
        gaugeGrid->addWidget(box, k / 4, k % 4);
        gauges_[std::size_t(k)] = box;
        connect(box, &QCheckBox::toggled, this, [this, k](bool on) {
            if (!showing_) logic_.setGauge(k, on);
        });
    }
    left->addWidget(gaugeFrame_);

    timeFrame_ = new QGroupBox(QStringLiteral("起始时间"), this);
    auto* timeRow = new QHBoxLayout(timeFrame_);
    timeRow->addWidget(new QLabel(QStringLiteral("测桩开始时间："), timeFrame_));
    startTime_ = new QDateTimeEdit(timeFrame_);
    startTime_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    timeRow->addWidget(startTime_);
    connect(startTime_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
        if (!showing_) logic_.setStartTime(t);
    });
    left->addWidget(timeFrame_);

    auto* kinds = makeFamilyOptions(this, kinds_, [this](FamilyId kind) {
        if (showing_) return;
        logic_.chooseKind(kind);
        showState();
    });
    right->addWidget(kinds);

    auto* standard = new QGroupBox(QStringLiteral("稳定标准"), this);
    auto* standardGrid = new QGridLayout(standard);
    list_ = new QComboBox(standard);
    list_->setFont(QFont(QStringLiteral("宋体"), 10));
    list_->setMinimumContentsLength(30);
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int position) {
        if (showing_) return;
        logic_.selectPosition(position);
        showState();
    });
    standardGrid->addWidget(list_, 0, 0, 1, 4);
    const std::pair<int, const char16_t*> parameters[] = {
        {13, u"维荷时间(分)"}, {14, u"判稳时间(分)"}, {15, u"判稳次数(次)"}, {16, u"稳定沉降(mm)"}};
    int row = 1;
    for (const auto& [number, caption] : parameters) {
        standardGrid->addWidget(new QLabel(QString::fromUtf16(caption), standard), row, 0);
        standardGrid->addWidget(makeBox(number, standard), row, 1);
        ++row;
    }
    boxes_[15]->setMaxLength(2);
    boxes_[16]->setMaxLength(4);
    right->addWidget(standard);

    auto* timing = new QGroupBox(QStringLiteral("定时标准"), this);
    auto* timingGrid = new QGridLayout(timing);
    timingGrid->addWidget(new QLabel(QStringLiteral("加载定时(分)"), timing), 0, 0);
    timingGrid->addWidget(new QLabel(QStringLiteral("卸载定时(分)"), timing), 1, 0);
    for (int k = 0; k < 7; ++k) {
        timingGrid->addWidget(makeBox(k < 6 ? 17 + k : 29, timing), 0, k + 1);
        timingGrid->addWidget(makeBox(k < 6 ? 23 + k : 30, timing), 1, k + 1);
    }
    boxes_[29]->setMaxLength(3);
    boxes_[30]->setMaxLength(3);
    right->addWidget(timing);

    optionFrame_ = new QGroupBox(QStringLiteral("注：新建的数据仅供参考"), this);
    auto* optionGrid = new QGridLayout(optionFrame_);
    makeDisplacements_ = new QCheckBox(QStringLiteral("生成位移数据"), optionFrame_);
    includeUnloading_ = new QCheckBox(QStringLiteral("包含卸载数据"), optionFrame_);
    includeOil_ = new QCheckBox(QStringLiteral("包含油压"), optionFrame_);
    wholeLoads_ = new QCheckBox(QStringLiteral("荷载不包含小数"), optionFrame_);
    optionGrid->addWidget(makeDisplacements_, 0, 0);
    optionGrid->addWidget(includeUnloading_, 0, 1);
    optionGrid->addWidget(includeOil_, 1, 0);
    optionGrid->addWidget(wholeLoads_, 1, 1);
    connect(makeDisplacements_, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_) return;
        logic_.setMakeDisplacements(on);
        showState();
    });
    connect(includeUnloading_, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_) return;
        logic_.setIncludeUnloading(on);
        showState();
    });
    connect(includeOil_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) logic_.setIncludeOil(on);
    });
    connect(wholeLoads_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) logic_.setWholeLoads(on);
    });
    const std::pair<int, const char16_t*> displacements[] = {
        {NewTestBox::InitialDisplacement, u"加载初始位移"},
        {NewTestBox::MaxDisplacement, u"加载最大位移"},
        {NewTestBox::FinalDisplacement, u"卸载最终位移"}};
    row = 2;
    for (const auto& [number, caption] : displacements) {
        optionGrid->addWidget(new QLabel(QString::fromUtf16(caption), optionFrame_), row, 0);
        QLineEdit* edit = makeBox(number, optionFrame_);
        edit->setMaxLength(5);
        edit->setAlignment(Qt::AlignCenter);
        optionGrid->addWidget(edit, row, 1);
        optionGrid->addWidget(new QLabel(QStringLiteral("mm"), optionFrame_), row, 2);
        ++row;
    }
    right->addWidget(optionFrame_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    auto* buttons = new QHBoxLayout;
    auto* okButton = new QPushButton(QStringLiteral("确定"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("退出"), this);
    okButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    // OK takes the focus first, so the box being left is corrected before OK reads it.
    connect(okButton, &QPushButton::clicked, this, [this, okButton] {
        okButton->setFocus();
        pressOk();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject); // Esc too
    showState();
    fitToScreen(*this);
}

void NewTestDialog::pressOk() {
    NewTestOutcome outcome = logic_.ok(asker_, newTestRecordGenerator(programRandom()));
    if (outcome.test) {
        outcome_ = std::move(outcome);
        accept();
        return;
    }
    showState();
    if (outcome.focusBox) boxes_.at(outcome.focusBox)->setFocus();
}

bool NewTestDialog::eventFilter(QObject* watched, QEvent* event) {
    const QVariant number = watched->property(BoxProperty);
    if (number.isValid() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Copy, cut and paste would bring other characters in: they are dropped too.
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Copy))
            return true;
        const QString text = key->text();
        if (!text.isEmpty() && key->key() != Qt::Key_Delete && key->key() != Qt::Key_Escape &&
            key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            const QChar c = key->key() == Qt::Key_Backspace ? QChar(8) : text.front();
            if (!NewTestForm::takesKey(c)) return true;
        }
    }
    if (number.isValid() && event->type() == QEvent::FocusOut && !showing_ &&
        isDisplacementBox(number.toInt())) {
        logic_.focusLost(number.toInt());
        showState();
    }
    return QDialog::eventFilter(watched, event);
}

void NewTestDialog::showState() {
    showing_ = true;
    const NewTestFormView& v = logic_.view();
    (v.loadSettlementTable ? lsTable_ : recordTable_)->setChecked(true);
    for (auto& [kind, button] : kinds_) button->setEnabled(v.kindEnabled[std::size_t(kind)]);
    kinds_.at(v.testKind)->setChecked(true);
    list_->clear();
    list_->addItems(v.list);
    list_->setCurrentIndex(v.position);
    for (int number = 13; number <= 30; ++number) {
        QLineEdit* edit = boxes_.at(number);
        showWholeText(edit, v.boxes[std::size_t(number - 13)]);
        edit->setEnabled(v.boxesEnabled);
    }
    for (int number : {NewTestBox::MaxLoad, NewTestBox::LevelCount, NewTestBox::StartLevel,
                       NewTestBox::PlateArea, NewTestBox::InitialDisplacement,
                       NewTestBox::FinalDisplacement, NewTestBox::MaxDisplacement})
        showWholeText(boxes_.at(number), logic_.boxText(number));
    loadUnit_->setText(v.loadUnit);
    plateArea_->setVisible(v.plateAreaShown);
    for (int k = 0; k < 12; ++k) gauges_[std::size_t(k)]->setChecked(v.gauges[std::size_t(k)]);
    startTime_->setDateTime(v.startTime);
    for (QGroupBox* frame : {gaugeFrame_, timeFrame_, optionFrame_})
        frame->setEnabled(v.recordOptionsEnabled);
    makeDisplacements_->setChecked(v.makeDisplacements);
    includeUnloading_->setChecked(v.includeUnloading);
    includeUnloading_->setEnabled(v.includeUnloadingEnabled);
    includeOil_->setChecked(v.includeOil);
    wholeLoads_->setChecked(v.wholeLoads);
    boxes_.at(NewTestBox::InitialDisplacement)->setEnabled(v.initialEnabled);
    boxes_.at(NewTestBox::MaxDisplacement)->setEnabled(v.maxEnabled);
    boxes_.at(NewTestBox::FinalDisplacement)->setEnabled(v.finalEnabled);
    showing_ = false;
}

} // namespace vrt
