// The mark dialog's widgets.
#include "ui/charts/CurveMarkDialog.h"
#include "ui/app/ScreenFit.h"

#include "core/model/SessionParts.h"
#include "ui/app/FieldWidthValidator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vrt {

// Edits four marks in a grid of text boxes that mirrors logic_. Each typed change goes to logic_
// at once; when a box is left, logic_ settles its value and the box shows that text back. An
// optional proposal is entered before the boxes are first filled. accept settles all boxes again,
// lets logic_ write to the session and keeps the outcome in result_.
CurveMarkDialog::CurveMarkDialog(Session& s, std::optional<std::pair<float, float>> proposal,
                                 QWidget* parent)
    : QDialog(parent), s_(s), logic_(s) {
    setWindowTitle(QStringLiteral("标记编辑"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* note = new QLabel(QStringLiteral("只输入荷载或位移值时，系统自动在曲线上定位"), this);
    note->setStyleSheet(QStringLiteral("color: red; font-size: 12pt;"));
    layout->addWidget(note);

    auto* grid = new QGridLayout;
    const QString headings[] = {QStringLiteral("荷 载"), QStringLiteral("位 移"),
                                QStringLiteral("标记内容")};
    for (int c = 0; c < 3; ++c) {
        auto* heading = new QLabel(headings[c], this);
        heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
        grid->addWidget(heading, 0, c + 1, Qt::AlignCenter);
    }
    for (int k = 1; k <= 4; ++k) {
        auto* number = new QLabel(QString::number(k), this);
        number->setStyleSheet(QStringLiteral("font-weight: bold;"));
        grid->addWidget(number, k, 0);
        for (int c = 0; c < 3; ++c) {
            // Boxes are numbered row by row: mark 1 has 0 to 2 and mark 4 has 9 to 11. Mark 2's
            // displacement, k = 2 and c = 1, is box 4. The form uses the same numbering.
            const int index = 3 * k - 3 + c;
            auto* box = new QLineEdit(this);
            if (c < 2) {
                box->installEventFilter(this);
                box->setMaximumWidth(100);
            } else {
                box->setMaxLength(60);
                limitToFieldBytes(box, 60); // the mark's text item, a C field
                box->setMinimumWidth(220);
            }
            // textEdited comes only from the user's editing, not from setText, so writing text
            // back below or in showBoxes does not call setBox again.
            connect(box, &QLineEdit::textEdited, this,
                    [this, index](const QString& text) { logic_.setBox(index, text); });
            connect(box, &QLineEdit::editingFinished, this, [this, index] {
                logic_.leaveBox(index);
                boxes_[std::size_t(index)]->setText(logic_.box(index));
            });
            boxes_[std::size_t(index)] = box;
            grid->addWidget(box, k, c + 1);
        }
    }
    layout->addLayout(grid);
    clear_ = new QCheckBox(QStringLiteral("清除标记"), this);
    connect(clear_, &QCheckBox::clicked, this, [this](bool on) {
        logic_.setClearAll(on);
        showBoxes();
    });
    layout->addWidget(clear_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("退出"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CurveMarkDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CurveMarkDialog::reject);
    layout->addWidget(buttons);

    // 0 means no mark to focus; otherwise marks count from 1. For mark 2 the focus goes to box 3 *
    // 2 - 1 = 5, its text, as the numbers are already proposed.
    int focusMark = 0;
    if (proposal) focusMark = logic_.propose(proposal->first, proposal->second);
    // Must follow propose, or the proposed values would be in logic_ but not on screen.
    showBoxes();
    if (focusMark) boxes_[std::size_t(3 * focusMark - 1)]->setFocus();
    fitToScreen(*this);
}

void CurveMarkDialog::showBoxes() {
    for (int i = 0; i < CurveMarkForm::BoxCount; ++i)
        boxes_[std::size_t(i)]->setText(logic_.box(i));
}

bool CurveMarkDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key. Backspace and Ctrl+C give unprintable characters and
        // the arrow keys give no text, so they pass; a letter or a minus sign is dropped.
        const QString text = press->text();
        // Load and displacement boxes take digits and the point; editing keys pass.
        if (text.size() == 1 && text[0].isPrint() && !text[0].isDigit() && text[0] != u'.')
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CurveMarkDialog::accept() {
    // Settles also a box whose editing has not ended yet. Boxes already left go through leaveBox a
    // second time, so it has to bear repeated calls.
    for (int i = 0; i < CurveMarkForm::BoxCount; ++i) logic_.leaveBox(i);
    result_ = logic_.accept(s_);
    QDialog::accept();
}

} // namespace vrt
