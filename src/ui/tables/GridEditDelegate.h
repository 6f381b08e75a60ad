// Editing a cell of the main grid: whether the cell opens for editing, which typed keys it takes,
// the check of the finished text (the editor stays open on a refusal), and the hand-over of an
// accepted text. The rules themselves belong to the window, which passes them in.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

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
    };

    explicit GridEditDelegate(Rules rules, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), rules_(std::move(rules)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    Rules rules_;
};

} // namespace vrt
