// The curve options dialog's widgets.
#include "ui/charts/CurveOptionsDialog.h"
#include "ui/app/ScreenFit.h"

#include "core/platform/Asker.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vrt {

// Lets the user choose how the curves are drawn and sets the two axis maxima, with logic_ holding
// all choices. Option buttons only report to logic_, while edits of the axis boxes and the
// automatic switch also call preview_, which redraws the chart. showSteps brings the axis widgets
// in line with logic_. accept closes only when no axis box is refused; reject cancels in logic_
// first and then redraws.
CurveOptionsDialog::CurveOptionsDialog(Session& s, Asker& asker, std::function<void()> preview,
                                       QWidget* parent)
    : QDialog(parent), logic_(s), asker_(asker), preview_(std::move(preview)) {
    setWindowTitle(QStringLiteral("曲线设置"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const auto& list = CurveOptionsForm::options();

    auto* axes = new QGroupBox(QStringLiteral("曲线坐标轴设置"), this);
    auto* axesGrid = new QGridLayout(axes);
    const char16_t* pairs[3][3] = {{u"Q-s曲线横坐标显示方式：", u"五段", u"分级数"},
                                   {u"s-lgQ曲线横坐标显示方式：", u"标准", u"简洁"},
                                   {u"s-lgt曲线横坐标显示方式：", u"标准", u"简洁"}};
    for (int i = 0; i < 3; ++i) {
        auto* row = new QWidget(axes); // each pair is a group of its own
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* first = new QRadioButton(QString::fromUtf16(pairs[i][1]), row);
        auto* second = new QRadioButton(QString::fromUtf16(pairs[i][2]), row);
        rowLayout->addWidget(first);
        rowLayout->addWidget(second);
        (logic_.option(i) ? second : first)->setChecked(true);
        // Only the second button is kept, as it stands for the option being on. Choosing the first
        // one unchecks it, and its toggled signal then reports false.
        options_[std::size_t(i)] = second;
        axesGrid->addWidget(new QLabel(QString::fromUtf16(pairs[i][0]), axes), i, 0);
        axesGrid->addWidget(row, i, 1);
    }

    auto* steps = new QGroupBox(QStringLiteral("坐标设置"), this);
    auto* stepsGrid = new QGridLayout(steps);
    automatic_ = new QCheckBox(QStringLiteral("系统自动调整"), steps);
    stepLabels_[0] = new QLabel(QStringLiteral("X轴荷载最大值："), steps);
    stepLabels_[1] = new QLabel(QStringLiteral("Y轴位移最大值："), steps);
    loadBox_ = new QLineEdit(steps);
    settlementBox_ = new QLineEdit(steps);
    for (QLineEdit* box : {loadBox_, settlementBox_}) box->setAlignment(Qt::AlignRight);
    stepsGrid->addWidget(automatic_, 0, 0, 1, 2);
    stepsGrid->addWidget(stepLabels_[0], 1, 0);
    stepsGrid->addWidget(loadBox_, 1, 1);
    stepsGrid->addWidget(stepLabels_[1], 2, 0);
    stepsGrid->addWidget(settlementBox_, 2, 1);

    auto* drawing = new QGroupBox(QStringLiteral("曲线设置"), this);
    auto* drawingLayout = new QVBoxLayout(drawing);
    // The pairs above took options 0 to 2, so the order of options() has to keep those three
    // first; the check boxes start at 3.
    for (int i = 3; i < CurveOptionsForm::OptionCount; ++i) {
        auto* box = new QCheckBox(QString::fromUtf16(list[std::size_t(i)].caption), drawing);
        box->setChecked(logic_.option(i));
        drawingLayout->addWidget(box);
        options_[std::size_t(i)] = box;
    }

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("退出"), QDialogButtonBox::RejectRole);
    layout->addWidget(axes, 0, 0);
    layout->addWidget(steps, 1, 0);
    layout->addWidget(drawing, 0, 1, 2, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);

    // Connected after the buttons got their initial state, so building the dialog does not write
    // options back to logic_.
    for (int i = 0; i < CurveOptionsForm::OptionCount; ++i)
        connect(options_[std::size_t(i)], &QAbstractButton::toggled, this,
                [this, i](bool on) { logic_.setOption(i, on); });
    // The switch can change the box texts and whether they are enabled, so showSteps runs before
    // the redraw.
    connect(automatic_, &QCheckBox::clicked, this, [this](bool on) {
        logic_.setAutomatic(on);
        showSteps();
        preview_();
    });
    // showSteps is not called here: it would set the text anew and move the cursor while the user
    // is typing.
    connect(loadBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.editLoadBox(text);
        preview_();
    });
    connect(settlementBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.editSettlementBox(text);
        preview_();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CurveOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CurveOptionsDialog::reject);
    showSteps();
    fitToScreen(*this);
}

// Copies the state of the axis steps from logic_ to the widgets. The blocker lasts to the end of
// the method and keeps setChecked from sending signals as if the user had switched.
void CurveOptionsDialog::showSteps() {
    const QSignalBlocker a(automatic_);
    automatic_->setChecked(logic_.automatic());
    loadBox_->setText(logic_.loadBox());
    settlementBox_->setText(logic_.settlementBox());
    const bool enabled = logic_.boxesEnabled();
    // The casts give the list one element type, since line edits and labels are different classes.
    // The labels are greyed together with their boxes.
    for (QWidget* w :
         {static_cast<QWidget*>(loadBox_), static_cast<QWidget*>(settlementBox_),
          static_cast<QWidget*>(stepLabels_[0]), static_cast<QWidget*>(stepLabels_[1])})
        w->setEnabled(enabled);
}

void CurveOptionsDialog::accept() {
    // Box 0 is the load maximum and any other number the displacement maximum. The refused text
    // stays in its box, selected for typing over, and result_ is left as it was.
    if (const auto refused = logic_.refusedBox()) {
        asker_.tell(QStringLiteral("提示"), refused->message, Icon::Exclamation);
        QLineEdit* box = refused->box == 0 ? loadBox_ : settlementBox_;
        box->setFocus();
        box->selectAll();
        return;
    }
    result_ = logic_.accept();
    QDialog::accept();
}

// Esc and the close box end here too. cancel() has to come before preview_(), because the redraw
// uses whatever steps logic_ holds; the other way round the chart would keep the steps that were
// tried.
void CurveOptionsDialog::reject() {
    logic_.cancel();
    preview_();
    QDialog::reject();
}

} // namespace vrt
