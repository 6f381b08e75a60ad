// Editing a cell of the main grid: whether the cell opens for editing, which typed keys it takes,
// the check of the finished text (the editor stays open on a refusal), and the hand-over of an
// accepted text. The rules themselves belong to the window, which passes them in.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QLineEdit;

namespace vrt {

class GridEditDelegate : public QStyledItemDelegate {
public:
    struct Rules {
        std::function<bool(int row, int col)> canEdit;
        std::function<bool(int col, QChar key)> takesKey;
        // Beeps for each failed test; false keeps the editor open with the typed text.
        std::function<bool(int col, const QString& text)> accepts;
        std::function<void(int row, int col, const QString& text)> commit;
        // Enter was pressed in the editor: the grid's current row moves down.
        std::function<void()> enterPressed;
        // Any key pressed in the editor, before the checks (a refusal's note goes with it).
        std::function<void()> keyPressed;
        // The editor holds a text other than its cell's (true), or it no longer does or is gone
        // (false): a value is typed and not yet taken.
        std::function<void(bool pending)> textPending;
    };

    explicit GridEditDelegate(Rules rules, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), rules_(std::move(rules)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Ends the open editor as leaving its cell does: a text the check refuses stays in the
    // editor, which takes the keyboard again; any other is handed over and the editor closed.
    // True when no editor is left open.
    bool finishEditing();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The check of the editor's text, with its beeps and message; an accepted text is marked, so
    // that handing it over does not check it (and beep) a second time.
    bool passes(QLineEdit* line) const;
    // Hands the text over and closes the editor now, before the window moves or rebuilds the grid.
    void handOver(QLineEdit* line, EndEditHint hint);

    Rules rules_;
    mutable QPointer<QLineEdit> open_;       // the editor open now, if any
    mutable QPersistentModelIndex openCell_; // and its cell
};

} // namespace vrt
