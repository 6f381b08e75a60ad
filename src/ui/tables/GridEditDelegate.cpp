// The cell editor of the main grid and the checks around it.
#include "ui/tables/GridEditDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vrt {

namespace {

const char* const RowProperty = "vrtRow";
const char* const ColProperty = "vrtCol";
// Set once the editor's text was handed over, so that a later focus change cannot hand it over
// a second time after the window has rewritten the cell.
const char* const DoneProperty = "vrtDone";
// The last text the check accepted.
const char* const PassedProperty = "vrtPassed";

int colOf(const QObject* editor) {
    return editor->property(ColProperty).toInt();
}

} // namespace

QWidget* GridEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    if (rules_.canEdit && !rules_.canEdit(index.row(), index.column())) return nullptr;
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignCenter);
    editor->setProperty(RowProperty, index.row());
    editor->setProperty(ColProperty, index.column());
    if (rules_.textPending) {
        const QPersistentModelIndex cell(index);
        connect(editor, &QLineEdit::textChanged, editor,
                [pending = rules_.textPending, cell](const QString& text) {
                    pending(cell.isValid() && text != cell.data(Qt::EditRole).toString());
                });
    }
    open_ = editor;
    openCell_ = index;
    return editor;
}

void GridEditDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == open_) {
        open_ = nullptr;
        if (rules_.textPending) rules_.textPending(false);
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool GridEditDelegate::passes(QLineEdit* line) const {
    // A cell left as it shows is no edit, whatever its text: a shown value the check would not
    // take (one stored before the check) never holds the editor, a command or the window back.
    const bool unchanged = line == open_ && openCell_.isValid() &&
                           line->text() == openCell_.data(Qt::EditRole).toString();
    if (!unchanged && rules_.accepts && !rules_.accepts(colOf(line), line->text())) return false;
    line->setProperty(PassedProperty, line->text());
    return true;
}

void GridEditDelegate::handOver(QLineEdit* line, EndEditHint hint) {
    emit commitData(line);
    emit closeEditor(line, hint);
}

bool GridEditDelegate::finishEditing() {
    QLineEdit* line = open_;
    if (!line || line->property(DoneProperty).toBool()) return true;
    if (!passes(line)) {
        line->setFocus();
        return false;
    }
    handOver(line, NoHint);
    return true;
}

void GridEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || line->property(DoneProperty).toBool()) return;
    // Leaving a cell as it was is no edit: nothing is stored and no undo step is taken.
    if (line->text() == model->data(index, Qt::EditRole).toString()) return;
    // The view also hands a text over by itself as its current cell moves; a text the check has
    // not passed is checked then, and never stored when refused.
    const QVariant passed = line->property(PassedProperty);
    if (!(passed.isValid() && passed.toString() == line->text()) && !passes(line)) return;
    line->setProperty(DoneProperty, true);
    if (rules_.commit) rules_.commit(index.row(), index.column(), line->text());
}

bool GridEditDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* line = qobject_cast<QLineEdit*>(object);
    if (!line || line->property(DoneProperty).toBool())
        return QStyledItemDelegate::eventFilter(object, event);
    const int col = colOf(line);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (rules_.keyPressed) rules_.keyPressed();
        // The editor's own keys stay in it: Ctrl+Z takes the typing back to what the cell held
        // (it ended the editor and stored the typing), Ctrl+A selects the editor's text, not
        // the grid.
        if (key->matches(QKeySequence::Undo)) {
            if (line == open_ && openCell_.isValid())
                line->setText(openCell_.data(Qt::EditRole).toString());
            line->selectAll();
            return true;
        }
        if (key->matches(QKeySequence::SelectAll)) {
            line->selectAll();
            return true;
        }
        const bool finishing = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                               key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (finishing) {
            if (!passes(line)) return true;
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (!enter) return QStyledItemDelegate::eventFilter(object, event);
            // Qt's own Enter hands the text over later, from the event queue: by then the
            // current cell has moved down (which already committed the text) and the window
            // has rebuilt the grid, so the editor no longer belongs to the view.
            handOver(line, SubmitModelCache);
            if (rules_.enterPressed) rules_.enterPressed();
            return true;
        }
        if (key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Delete &&
            key->key() != Qt::Key_Escape && rules_.takesKey) {
            for (const QChar c : key->text())
                if (c.isPrint() && !rules_.takesKey(col, c)) return true; // dropped silently
        }
    } else if (event->type() == QEvent::FocusOut) {
        // A menu opening over the editor leaves the cell in editing: its command finishes the
        // editor. Any other loss of focus leaves the cell, and a refused text keeps it in editing.
        // Alt alone hands the focus to the menu bar as a menu would open: that is no leaving
        // either (it stored the typing).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) return false;
        if (!passes(line)) return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace vrt
