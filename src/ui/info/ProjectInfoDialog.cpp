// The project information dialog's window: the boxes and keys; what is stored is the core's.
#include "ui/info/ProjectInfoDialog.h"
#include "ui/app/FieldWidthValidator.h"
#include "ui/app/ScreenFit.h"

#include "core/model/Session.h"
#include "core/model/Settings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vrt {

// Lets the user edit the project information of a session and passes it to the core for checking
// and storing. The form loaded at the start decides the captions, whether the length can be edited
// and whether the prestress group exists; its entries are kept in loaded_. entries() and show()
// move text between the boxes and a ProjectInfoEntries, and both buttons that change something
// work through them. The result is taken over only when the core lets the dialog close. An event
// filter on the rows turns Enter into a step to the next one.
ProjectInfoDialog::ProjectInfoDialog(Session& s, Asker& asker, JackDialog jackDialog,
                                     QWidget* parent)
    : QDialog(parent), s_(s), asker_(asker), jackDialog_(std::move(jackDialog)) {
    setWindowTitle(QStringLiteral("工程信息"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    const ProjectInfoForm form = loadProjectInfo(s, QDate::currentDate());
    loaded_ = form.entries;

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("请输入以下工程信息"), this);
    heading->setAlignment(Qt::AlignCenter);
    QFont headingFont = heading->font();
    headingFont.setPointSize(12);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    // The order on screen is separate from the order of the enum: line is the place in the grid,
    // while row indexes the captions and boxes. A new row needs an entry here too, since the loop
    // reads InfoRowCount of them.
    const InfoRow order[] = {NameRow, DateRow, SerialRow, NumberRow, SizeRow, LengthRow};
    for (int line = 0; line < InfoRowCount; ++line) {
        const InfoRow row = order[line];
        auto* label = new QLabel(form.captions[row], frame);
        captions_[row] = label;
        grid->addWidget(label, line, 0, Qt::AlignRight | Qt::AlignTop);
        QWidget* entry = nullptr;
        if (row == NameRow) {
            name_ = new QPlainTextEdit(frame);
            name_->setFixedHeight(name_->fontMetrics().lineSpacing() * 5);
            // A plain text edit would otherwise insert a tab character instead of moving on to the
            // date.
            name_->setTabChangesFocus(true);
            entry = name_;
        } else {
            auto* edit = new QLineEdit(frame);
            edit->setMaxLength(row == DateRow ? 40 : 20);
            takeOneLine(edit); // a pasted line break never reaches the header
            boxes_[row] = edit;
            entry = edit;
        }
        entry->setMinimumWidth(480);
        // Only these rows are watched, so Enter in a prestress box does not take part in the walk
        // of eventFilter().
        entry->installEventFilter(this);
        grid->addWidget(entry, line, 1);
    }
    // The serial number takes letters and digits only.
    boxes_[SerialRow]->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), boxes_[SerialRow]));
    boxes_[LengthRow]->setEnabled(form.lengthEditable);
    layout->addWidget(frame);

    // Without this group the three pointers in prestress_ stay null, which is why entries() and
    // show() test each one before using it.
    if (form.prestressShown) {
        auto* prestress = new QGroupBox(QStringLiteral("预应力筋参数"), this);
        auto* pg = new QGridLayout(prestress);
        const char16_t* names[] = {u"自由段长度L(mm):", u"弹性模量E:", u"截面面积A:"};
        for (int k = 0; k < 3; ++k) {
            auto* edit = new QLineEdit(prestress);
            edit->setMaxLength(20);
            takeOneLine(edit);
            prestress_[std::size_t(k)] = edit;
            pg->addWidget(new QLabel(QString::fromUtf16(names[k]), prestress), 0, 2 * k);
            pg->addWidget(edit, 0, 2 * k + 1);
        }
        pg->addWidget(new QLabel(QStringLiteral("△S = P * L / (E * A)  (P 为荷载)"), prestress), 1,
                      0, 1, 6);
        layout->addWidget(prestress);
    }

    auto* buttons = new QHBoxLayout;
    auto* last = new QPushButton(QStringLiteral("上次信息"), this);
    auto* ok = new QPushButton(QStringLiteral("确 定"), this);
    cancel_ = new QPushButton(QStringLiteral("退 出"), this);
    for (QPushButton* b : {last, ok, cancel_}) {
        // Buttons in a dialog are auto-default unless told otherwise, and Enter in a box could
        // then press one of them.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
    }
    connect(last, &QPushButton::clicked, this, [this] { pressLast(); });
    connect(ok, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
    buttons->addStretch();
    buttons->addWidget(last);
    buttons->addWidget(ok);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    layout->addLayout(buttons);
    // This fills the boxes, not the window, and has to come after all of them are created: the
    // name and row boxes are used without a null test.
    show(form.entries);
    fitToScreen(*this);
}

ProjectInfoEntries ProjectInfoDialog::entries() const {
    // Starting from the loaded entries keeps whatever has no box here, such as the prestress
    // values when their group is not shown.
    ProjectInfoEntries e = loaded_;
    e.rows[NameRow] = name_->toPlainText();
    // The name lives in name_ and its slot in boxes_ stays null, so the loop begins at the date.
    // Each row from there on must have a box.
    for (int r = DateRow; r < InfoRowCount; ++r)
        e.rows[std::size_t(r)] = boxes_[std::size_t(r)]->text();
    for (std::size_t k = 0; k < prestress_.size(); ++k)
        if (prestress_[k]) e.prestress[k] = prestress_[k]->text();
    return e;
}

// Has the name of QWidget::show() but only writes texts into the boxes; it does not make the
// window visible.
void ProjectInfoDialog::show(const ProjectInfoEntries& e) {
    name_->setPlainText(e.rows[NameRow]);
    for (int r = DateRow; r < InfoRowCount; ++r)
        boxes_[std::size_t(r)]->setText(e.rows[std::size_t(r)]);
    for (std::size_t k = 0; k < prestress_.size(); ++k)
        if (prestress_[k]) prestress_[k]->setText(e.prestress[k]);
}

void ProjectInfoDialog::pressLast() {
    // The current texts go in and the returned entries replace them on screen. loaded_ stays as it
    // was, so pressOk() still hands over the entries read at opening.
    show(lastProjectInfo(s_, entries()));
}

void ProjectInfoDialog::pressOk() {
    ProjectInfoOutcome outcome =
        confirmProjectInfo(s_, entries(), loaded_, asker_, SettingsFilePath(), jackDialog_);
    // At most one box gets the focus, tried in the order name, other rows, prestress. A row index
    // above 0 picks a one-line box and a prestress index counts from 0; if none applies, the focus
    // stays where it is.
    if (outcome.stayOpen) {
        if (outcome.focusRow == NameRow)
            name_->setFocus();
        else if (outcome.focusRow > 0)
            boxes_[std::size_t(outcome.focusRow)]->setFocus();
        else if (outcome.focusPrestress >= 0)
            prestress_[std::size_t(outcome.focusPrestress)]->setFocus();
        return;
    }
    // Stored before accept(), so that code reacting to the closing already finds the result.
    result_ = outcome.result;
    accept();
}

bool ProjectInfoDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Both the main Enter key and the one on the number pad count. Other keys go on to the box as
    // usual.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
    // Enter walks from the name down the rows and ends on "退 出": the name is one line of the
    // file's header, wrapped in its box only to be read whole, and takes no line break.
    if (watched == name_) {
        boxes_[DateRow]->setFocus();
        return true;
    }
    const std::pair<InfoRow, QWidget*> next[] = {{DateRow, boxes_[SerialRow]},
                                                 {SerialRow, boxes_[NumberRow]},
                                                 {NumberRow, boxes_[SizeRow]},
                                                 {SizeRow, boxes_[LengthRow]},
                                                 {LengthRow, cancel_}};
    for (const auto& [row, target] : next)
        if (watched == boxes_[row]) {
            // A disabled box cannot take the focus. With the length locked, Enter in the size row
            // goes straight to the exit button.
            QWidget* to = target->isEnabled() ? target : cancel_;
            to->setFocus();
            return true;
        }
    return true;
}

} // namespace vrt
