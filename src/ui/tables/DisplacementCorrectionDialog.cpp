// The displacement correction dialog's window: it only collects the settings; the command runs
// the correction once the dialog was accepted.
#include "ui/tables/DisplacementCorrectionDialog.h"
#include "ui/app/ScreenFit.h"

#include "core/platform/Asker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <variant>

namespace vrt {

DisplacementCorrectionDialog::DisplacementCorrectionDialog(Asker& asker, QWidget* parent)
    : QDialog(parent), asker_(asker) {
    setWindowTitle(QStringLiteral("位移修正"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* frame = new QGroupBox(QStringLiteral("输入系数"), this);
    auto* frameGrid = new QGridLayout(frame);
    add_ = new QRadioButton(QStringLiteral("加固定值"), frame);
    multiply_ = new QRadioButton(QStringLiteral("乘以系数"), frame);
    add_->setChecked(true);
    value_ = new QLineEdit(frame);
    value_->setMaxLength(6);
    value_->installEventFilter(this);
    auto* left = new QVBoxLayout;
    left->addWidget(add_);
    left->addWidget(multiply_);
    left->addWidget(new QLabel(QStringLiteral("请输入数值"), frame));
    left->addWidget(value_);
    frameGrid->addLayout(left, 0, 0);
    const char16_t* captions[] = {u"当前行以后的数据", u"当前行以前的数据", u"选中列的\"全部数据\"",
                                  u"选中列的\"本级数据\""};
    auto* right = new QVBoxLayout;
    for (std::size_t i = 0; i < scopes_.size(); ++i) {
        auto* box = new QCheckBox(QString::fromUtf16(captions[i]), frame);
        scopes_[i] = box;
        right->addWidget(box);
        // At most one scope: ticking one clears the others, clearing one changes nothing else.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            if (!on) return;
            for (std::size_t j = 0; j < scopes_.size(); ++j)
                if (j != i) scopes_[j]->setChecked(false);
        });
    }
    scopes_[0]->setChecked(true);
    frameGrid->addLayout(right, 0, 1);
    layout->addWidget(frame);

    for (const char16_t* note :
         {u"提示：“位移修正”只对数据记录表中右键选中的一个位移表（即一列）有效",
          u"“当前行以后”和“当前行以前”操作包括当前行"}) {
        auto* label = new QLabel(QString::fromUtf16(note), this);
        label->setStyleSheet(QStringLiteral("color: #800000;"));
        layout->addWidget(label);
    }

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
    buttons->addStretch();
    layout->addLayout(buttons);
    fitToScreen(*this);
}

void DisplacementCorrectionDialog::pressOk() {
    const bool multiply = multiply_->isChecked();
    const auto value = correctionValue(value_->text(), multiply);
    if (const auto* error = std::get_if<CorrectionValueError>(&value)) {
        asker_.tell(error->title, error->text, Icon::Exclamation);
        value_->setFocus();
        return; // the dialog stays open
    }
    correction_.multiply = multiply;
    correction_.value = std::get<double>(value);
    correction_.scope = scopes_[0]->isChecked()   ? CorrectionScope::Following
                        : scopes_[1]->isChecked() ? CorrectionScope::Preceding
                        : scopes_[2]->isChecked() ? CorrectionScope::Whole
                        : scopes_[3]->isChecked() ? CorrectionScope::Level
                                                  : CorrectionScope::None;
    accept();
}

bool DisplacementCorrectionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == value_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Editing and moving keys carry no text, or a control character, and pass.
        if (text.size() == 1 && text[0].isPrint() && !correctionKeyAccepted(text[0])) return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vrt
