// The raw data window " 原始数据": the open test's raw readings as the instrument delivered
// them, with the equipment panel beside the table. It shows a copy and changes nothing.
#pragma once

#include "core/tables/RawDataPanel.h"
#include "core/tables/RawDataTable.h"

#include <QDialog>
#include <array>

class QLabel;
class QPlainTextEdit;

namespace vrt {

class GridTableModel;
class GridView;
struct SessionParts;

class RawDataWindow : public QDialog {
public:
    explicit RawDataWindow(const SessionParts& s, QWidget* parent = nullptr);

    // The table as built (the Excel export of the raw table saves it).
    const GridModel& table() const;
    GridView* gridView() const { return view_; }
    const RawTableShape& shape() const { return shape_; }
    // The panel lines: 0 to 11 and 81 to 88 by their element numbers, the jack number apart.
    QLabel* panelLine(int element) const;
    QPlainTextEdit* jackNumberBox() const { return jackNumber_; }

private:
    int px(int twips) const;

    GridTableModel* model_ = nullptr;
    GridView* view_ = nullptr;
    RawTableShape shape_;
    std::array<QLabel*, 12> lines_{};
    std::array<QLabel*, 8> channelLines_{};
    QPlainTextEdit* jackNumber_ = nullptr;
};

} // namespace vrt
