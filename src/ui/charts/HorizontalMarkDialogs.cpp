// The widgets of a horizontal test's mark dialogs.
#include "ui/charts/HorizontalMarkDialogs.h"
#include "ui/app/ScreenFit.h"

#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vrt {

namespace {

// Provides two dialogs for the marks of a horizontal test, both given their title and fixed frame
// by fixDialog. The first edits two level numbers and two mark texts: form_ gets each typed
// change, settles a level when its box loses the focus, and writes to the session on accept. A
// refused accept shows the form's message and keeps the dialog open. The second is filled once
// with the strings of horizontalMarkLoads and has only an exit button.
void fixDialog(QDialog& dialog, const QString& title) {
    dialog.setWindowTitle(title);
    dialog.setWindowFlags((dialog.windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                          ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
}

} // namespace

HorizontalMarkDialog::HorizontalMarkDialog(Session& s, std::optional<int> proposal, Asker& asker,
                                           QWidget* parent)
    : QDialog(parent), s_(s), asker_(asker), form_(s, proposal) {
    fixDialog(*this, QStringLiteral("标记编辑"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* note = new QLabel(QStringLiteral("输入对应的荷载值的级数，确定后在曲线上显示"), this);
    note->setStyleSheet(QStringLiteral("color: red; font-size: 10.5pt;"));
    layout->addWidget(note);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("级数"), this), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("标记内容"), this), 0, 2, Qt::AlignCenter);
    const QString rows[] = {QStringLiteral("第一拐点:水平临界荷载"),
                            QStringLiteral("第二拐点:水平极限荷载")};
    // Level numbers take digits only.
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int k = 0; k < 2; ++k) {
        grid->addWidget(new QLabel(rows[k], this), k + 1, 0);
        // Boxes 0 and 1 are the levels, 2 and 3 the texts. The row k = 1 therefore holds box 1 in
        // the level column and box 3 in the text column.
        for (const int index : {k, k + 2}) {
            auto* box = new QLineEdit(this);
            box->setAlignment(Qt::AlignCenter);
            if (index < 2) {
                // Both level boxes share this validator, which the dialog owns. Its pattern also
                // matches an empty text, so a level can be deleted.
                box->setValidator(digits);
                box->setMaximumWidth(80);
                box->installEventFilter(this);
            } else {
                box->setMaxLength(40);
                box->setMinimumWidth(200);
            }
            // form_ was built with the proposal, so its boxes are ready to be shown here without a
            // separate step.
            box->setText(form_.box(index));
            connect(box, &QLineEdit::textEdited, this,
                    [this, index](const QString& text) { form_.setBox(index, text); });
            boxes_[std::size_t(index)] = box;
            grid->addWidget(box, k + 1, index < 2 ? 1 : 2);
        }
    }
    layout->addLayout(grid);
    clear_ = new QCheckBox(QStringLiteral("清除标记"), this);
    // Only the two level boxes are read back, as clearLevels is about them; the text boxes keep
    // what they show.
    connect(clear_, &QCheckBox::clicked, this, [this] {
        form_.clearLevels();
        for (int i = 0; i < 2; ++i) boxes_[std::size_t(i)]->setText(form_.box(i));
    });
    layout->addWidget(clear_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("退出"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &HorizontalMarkDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &HorizontalMarkDialog::reject);
    layout->addWidget(buttons);
    fitToScreen(*this);
}

// Watches the two level boxes for the loss of focus and lets form_ settle the number. The event is
// then passed on, so the box still handles it itself.
bool HorizontalMarkDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < 2; ++i)
            if (watched == boxes_[std::size_t(i)]) {
                form_.leaveLevelBox(i);
                // setText drops the cursor position, the selection and the undo history, so it is
                // called only when form_ has really changed the text.
                if (boxes_[std::size_t(i)]->text() != form_.box(i))
                    boxes_[std::size_t(i)]->setText(form_.box(i));
            }
    return QDialog::eventFilter(watched, event);
}

// The outcome stays in a local until it is known to stand, so result_ is not touched by a refused
// attempt.
void HorizontalMarkDialog::accept() {
    CommandResult result = form_.accept(s_);
    // A refused level is corrected in the box it was typed in: the dialog stays with it.
    if (!result.changed() && !result.message.isEmpty()) {
        asker_.tell(result.message.title, result.message.text, result.message.icon);
        return;
    }
    result_ = std::move(result);
    QDialog::accept();
}

// The loads are worked out once, at construction, and the session is not kept, so an open dialog
// does not follow later changes.
HorizontalLoadsDialog::HorizontalLoadsDialog(const SessionParts& s, QWidget* parent)
    : QDialog(parent) {
    fixDialog(*this, QStringLiteral("标记荷载"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("荷载"), this), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("承载力特征值"), this), 0, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("位移6mm对应荷载"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("位移10mm对应荷载"), this), 2, 0);
    const std::array<QString, 4> loads = horizontalMarkLoads(s);
    // The four strings fill the grid column by column: 0 and 1 go to rows 1 and 2 of the load
    // column, 2 and 3 to the same rows of the next. For i = 3 that is row 3 % 2 + 1 = 2 and column
    // 3 / 2 + 1 = 2.
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(loads[std::size_t(i)], this);
        box->setReadOnly(i < 2);
        boxes_[std::size_t(i)] = box;
        grid->addWidget(box, i % 2 + 1, i / 2 + 1);
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(this);
    // With a reject button alone, exec() returns Rejected when the user leaves by it.
    buttons->addButton(QStringLiteral("退出"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &HorizontalLoadsDialog::reject);
    layout->addWidget(buttons);
    fitToScreen(*this);
}

} // namespace vrt
