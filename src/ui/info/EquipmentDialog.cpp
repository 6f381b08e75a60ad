// The equipment dialog's window: its frames and boxes; loading, the factor and what "确定"
// stores are the core's.
#include "ui/info/EquipmentDialog.h"
#include "ui/app/ScreenFit.h"

#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "ui/app/FieldWidthValidator.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vrt {

namespace {

// Lays out the equipment entries in framed forms and moves them between the widgets and the core's
// functions. show() writes a set of entries into the boxes and entries() reads them back; loading,
// "上次信息" and "确定" all go through this pair. Changes to the jack and sensor boxes or options
// recompute the factor, and the options also rename the captions. "确定" closes the dialog only when
// the core refuses nothing; otherwise the focus goes to the box concerned and the dialog stays
// open.
QLineEdit* addBox(QFormLayout* form, const QString& caption, QLabel** label = nullptr) {
    // Box and label are made without a parent; addRow() gives both to the group box that the form
    // is laid out on, which then deletes them.
    auto* box = new QLineEdit;
    auto* l = new QLabel(caption);
    form->addRow(l, box);
    if (label) *label = l;
    return box;
}

} // namespace

// Builds all widgets first, then fills them, and connects the change signals last. show() and the
// update methods use the member pointers, which have no initial value, so none of them may run
// before every box, option and label is made.
EquipmentDialog::EquipmentDialog(Session& s, Asker& asker, QWidget* parent)
    : QDialog(parent), s_(s), asker_(asker) {
    setWindowTitle(QStringLiteral("设备信息"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    auto* instrument = new QGroupBox(QStringLiteral("仪器"), this);
    auto* instrumentForm = new QFormLayout(instrument);
    host_ = addBox(instrumentForm, QStringLiteral("主机编号:"));
    controller_ = addBox(instrumentForm, QStringLiteral("测控器编号:"));
    instrumentModel_ = addBox(instrumentForm, QStringLiteral("仪器型号:"));
    grid->addWidget(instrument, 0, 0);

    auto* gauges = new QGroupBox(QStringLiteral("位移"), this);
    auto* gaugeForm = new QFormLayout(gauges);
    gaugeNumbers_ = addBox(gaugeForm, QStringLiteral("位移编号:"));
    gaugeModel_ = addBox(gaugeForm, QStringLiteral("位移型号:"));
    grid->addWidget(gauges, 0, 1);

    auto* jack = new QGroupBox(QStringLiteral("千斤顶"), this);
    auto* jackForm = new QFormLayout(jack);
    formula_ = new QRadioButton(QStringLiteral("计算"));
    regression_ = new QRadioButton(QStringLiteral("回归方程"));
    auto* modes = new QHBoxLayout;
    modes->addWidget(formula_);
    modes->addWidget(regression_);
    jackForm->addRow(new QLabel(QStringLiteral("压力计算方式:")), modes);
    jackNumber_ = addBox(jackForm, QStringLiteral("千斤顶编号:"));
    jackModel_ = addBox(jackForm, QStringLiteral("千斤顶型号:"));
    // Output and pressure get an empty caption here; updateCaptions() sets it, since the wording
    // depends on the calculation mode. Range and sensitivity below do the same with the sensor
    // type.
    output_ = addBox(jackForm, QString(), &outputLabel_);
    pressure_ = addBox(jackForm, QString(), &pressureLabel_);
    jacks_ = addBox(jackForm, QStringLiteral("千斤顶并联台数:"));
    jackForm->addRow(new QLabel(QStringLiteral("计算公式:  Y(MPa) = bx(kN) + a")));
    grid->addWidget(jack, 1, 0);

    auto* sensor = new QGroupBox(QStringLiteral("传感器"), this);
    auto* sensorForm = new QFormLayout(sensor);
    oil_ = new QRadioButton(QStringLiteral("油压传感器"));
    force_ = new QRadioButton(QStringLiteral("测力传感器"));
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(oil_);
    kinds->addWidget(force_);
    sensorForm->addRow(new QLabel(QStringLiteral("传感器类型:")), kinds);
    sensorNumber_ = addBox(sensorForm, QStringLiteral("传感器编号:"));
    sensorModel_ = addBox(sensorForm, QStringLiteral("传感器型号:"));
    range_ = addBox(sensorForm, QString(), &rangeLabel_);
    sensitivity_ = addBox(sensorForm, QString(), &sensitivityLabel_);
    factor_ = addBox(sensorForm, QStringLiteral("标定系数"));
    // The factor is a result, not an entry: updateFactor() fills it and entries() leaves it out.
    factor_->setEnabled(false);
    grid->addWidget(sensor, 1, 1);

    auto* wire = new QGroupBox(QStringLiteral("拉线位移"), this);
    auto* wireForm = new QFormLayout(wire);
    wireNumber_ = addBox(wireForm, QStringLiteral("拉线位移编号:"));
    wireModel_ = addBox(wireForm, QStringLiteral("拉线位移型号:"));
    initialStroke_ = addBox(wireForm, QStringLiteral("千斤顶活塞初始行程(mm)"));
    // Shown but not typed here; entries() still reads it back, so the value loaded goes along to
    // "确定".
    initialStroke_->setReadOnly(true);
    grid->addWidget(wire, 2, 0, 1, 2);

    auto* staff = new QGroupBox(QStringLiteral("检测人员"), this);
    auto* staffForm = new QFormLayout(staff);
    engineer_ = addBox(staffForm, QStringLiteral("检测工程师:"));
    tester_ = addBox(staffForm, QStringLiteral("检测试验员:"));
    grid->addWidget(staff, 3, 0, 1, 2);
    // setMaxLength() counts characters, not bytes: twenty Chinese characters would pass it and
    // take 40 bytes. The byte limit below is the tighter one for the wire and staff texts; the
    // initial stroke has only this limit.
    for (QLineEdit* box : {wireNumber_, wireModel_, initialStroke_, engineer_, tester_})
        box->setMaxLength(20);
    // The texts go into header items of 20 bytes (ten Chinese characters).
    for (QLineEdit* box : {host_, controller_, instrumentModel_, gaugeNumbers_, gaugeModel_,
                           jackModel_, sensorNumber_, sensorModel_, wireNumber_, wireModel_,
                           engineer_, tester_})
        limitToFieldBytes(box, 20);

    // Within each group one option turns the other off. That's why entries() reads just
    // regression_ and oil_, and why formula_ and force_ need no field of their own.
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(formula_);
    modeGroup->addButton(regression_);
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(oil_);
    kindGroup->addButton(force_);

    auto* buttons = new QHBoxLayout;
    auto* last = new QPushButton(QStringLiteral("上次信息"), this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* close = new QPushButton(QStringLiteral("退出"), this);
    // Enter in a box must not press a button, or a half-filled form could be confirmed.
    for (QPushButton* b : {last, ok, close}) b->setAutoDefault(false);
    connect(last, &QPushButton::clicked, this, [this] { pressLast(); });
    connect(ok, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
    buttons->addStretch();
    buttons->addWidget(last);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    buttons->addStretch();
    layout->addLayout(buttons);

    const EquipmentForm form = loadEquipment(s);
    // Kept as loaded for the whole life of the dialog; pressOk() hands these to the core beside
    // the entries as they then stand. "上次信息" changes the boxes but not this copy.
    loaded_ = form.entries;
    // Disabling the frame greys out its boxes, but entries() still reads their texts.
    wire->setEnabled(form.wireEnabled);
    show(form.entries, true);
    // The factor follows the five boxes and the options; the captions follow the options.
    for (QLineEdit* box : {pressure_, output_, jacks_, range_, sensitivity_})
        connect(box, &QLineEdit::textChanged, this, [this] { updateFactor(); });
    // A change of option fires toggled twice, once for the option going off and once for the one
    // going on. Only the second is acted on, so captions and factor are updated once.
    for (QRadioButton* option : {formula_, regression_, oil_, force_})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (!on) return;
            updateCaptions(false);
            updateFactor();
        });
    fitToScreen(*this);
}

// Takes the texts as they stand, unchecked; whether they are numbers or fit their fields is left
// to the functions that receive them.
EquipmentEntries EquipmentDialog::entries() const {
    EquipmentEntries e;
    e.host = host_->text();
    e.controller = controller_->text();
    e.instrumentModel = instrumentModel_->text();
    e.gaugeNumbers = gaugeNumbers_->text();
    e.gaugeModel = gaugeModel_->text();
    e.regression = regression_->isChecked();
    e.jackNumber = jackNumber_->text();
    e.jackModel = jackModel_->text();
    e.output = output_->text();
    e.pressure = pressure_->text();
    e.jacks = jacks_->text();
    e.oilSensor = oil_->isChecked();
    e.sensorNumber = sensorNumber_->text();
    e.sensorModel = sensorModel_->text();
    e.range = range_->text();
    e.sensitivity = sensitivity_->text();
    e.wireNumber = wireNumber_->text();
    e.wireModel = wireModel_->text();
    e.initialStroke = initialStroke_->text();
    e.engineer = engineer_->text();
    e.tester = tester_->text();
    return e;
}

// Fills every box from e. The options' signals are blocked so that their handler doesn't run while
// half the boxes still hold old texts, nor reset the sensitivity caption to its other form. The
// text boxes aren't blocked: once connected, each changed number recomputes the factor, and the
// call at the end does it with all boxes set. The name hides QWidget::show() in this class; exec()
// is not affected.
void EquipmentDialog::show(const EquipmentEntries& e, bool sensorCaptionOnLoad) {
    const QSignalBlocker blockers[] = {QSignalBlocker(formula_), QSignalBlocker(regression_),
                                       QSignalBlocker(oil_), QSignalBlocker(force_)};
    host_->setText(e.host);
    controller_->setText(e.controller);
    instrumentModel_->setText(e.instrumentModel);
    gaugeNumbers_->setText(e.gaugeNumbers);
    gaugeModel_->setText(e.gaugeModel);
    (e.regression ? regression_ : formula_)->setChecked(true);
    jackNumber_->setText(e.jackNumber);
    jackModel_->setText(e.jackModel);
    output_->setText(e.output);
    pressure_->setText(e.pressure);
    jacks_->setText(e.jacks);
    (e.oilSensor ? oil_ : force_)->setChecked(true);
    sensorNumber_->setText(e.sensorNumber);
    sensorModel_->setText(e.sensorModel);
    range_->setText(e.range);
    sensitivity_->setText(e.sensitivity);
    wireNumber_->setText(e.wireNumber);
    wireModel_->setText(e.wireModel);
    initialStroke_->setText(e.initialStroke);
    engineer_->setText(e.engineer);
    tester_->setText(e.tester);
    // Has to follow the options, as the captions are chosen from their state.
    updateCaptions(sensorCaptionOnLoad);
    updateFactor();
}

// The flag reaches the sensitivity caption only. It is true when show() fills the boxes and false
// when the user switches an option.
void EquipmentDialog::updateCaptions(bool sensorCaptionOnLoad) {
    pressureLabel_->setText(pressureCaption(regression_->isChecked()));
    outputLabel_->setText(outputCaption(regression_->isChecked()));
    rangeLabel_->setText(rangeCaption(oil_->isChecked()));
    sensitivityLabel_->setText(sensitivityCaption(oil_->isChecked(), sensorCaptionOnLoad));
}

// The factor now shown goes in as well, beside the entries. Writing the result can't call this
// again, because factor_ is not among the boxes connected to it.
void EquipmentDialog::updateFactor() {
    factor_->setText(calibrationFactor(entries(), factor_->text()));
}

// The core gets the present entries along with the session, and what it returns replaces the
// contents of all boxes. Nothing is confirmed by this; "确定" is still needed.
void EquipmentDialog::pressLast() {
    show(lastEquipment(s_, entries()), true);
}

// Tests the outcome in two steps: first a text too long for its field, then a refused number box.
// result_ is set only when neither applies, so after a cancelled dialog it is still the default
// one.
void EquipmentDialog::pressOk() {
    const EquipmentOutcome outcome =
        confirmEquipment(s_, entries(), loaded_, asker_, SettingsFilePath());
    if (outcome.overlong) {
        // outcome.overlong is a pointer to a member of EquipmentEntries, and this table finds the
        // box belonging to it. A text field that the core checks for length needs a row here;
        // without one the dialog would stay open with no box focused.
        const std::pair<QString EquipmentEntries::*, QLineEdit*> boxes[] = {
            {&EquipmentEntries::host, host_},
            {&EquipmentEntries::controller, controller_},
            {&EquipmentEntries::instrumentModel, instrumentModel_},
            {&EquipmentEntries::gaugeNumbers, gaugeNumbers_},
            {&EquipmentEntries::gaugeModel, gaugeModel_},
            {&EquipmentEntries::jackNumber, jackNumber_},
            {&EquipmentEntries::jackModel, jackModel_},
            {&EquipmentEntries::sensorNumber, sensorNumber_},
            {&EquipmentEntries::sensorModel, sensorModel_},
            {&EquipmentEntries::wireNumber, wireNumber_},
            {&EquipmentEntries::wireModel, wireModel_},
            {&EquipmentEntries::engineer, engineer_},
            {&EquipmentEntries::tester, tester_},
        };
        for (const auto& [entry, box] : boxes)
            if (entry == outcome.overlong) box->setFocus();
        return;
    }
    switch (outcome.refused) {
    case EquipmentBox::None:
        // Stored before accept(), so that result() is ready when exec() returns.
        result_ = outcome.result;
        accept();
        return;
    case EquipmentBox::Pressure:
        pressure_->setFocus();
        return;
    case EquipmentBox::Output:
        output_->setFocus();
        return;
    case EquipmentBox::Range:
        range_->setFocus();
        return;
    case EquipmentBox::Sensitivity:
        sensitivity_->setFocus();
        return;
    case EquipmentBox::Jacks:
        jacks_->setFocus();
        return;
    }
}

} // namespace vrt
