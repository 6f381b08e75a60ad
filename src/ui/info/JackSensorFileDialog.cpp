// The jack and sensor parameter file window: the grids show the editor's list, the buttons hand
// one record to the record dialog or remove it.
#include "ui/info/JackSensorFileDialog.h"
#include "ui/app/ScreenFit.h"

#include "ui/info/JackSensorRecordDialog.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vrt {

namespace {

// Shows the jacks and sensors of a parameter file in two grids and passes the user's commands to
// the editor object, which holds the records. New and Open change the editor's file, the record
// dialog and remove() change single records, and after each success fill() rebuilds both grids
// from the editor. A grid row carries its record's position in a hidden column, the link from a
// selected row back to the record. The grids are therefore only a view: a change made in the
// editor without a following fill() leaves stale positions behind.
constexpr int PositionColumn = 7;

// Widths in pixels of the columns, from the window's layout in twips (15 to a pixel).
QTableWidget* makeGrid(bool sensors, QWidget* parent) {
    auto* grid = new QTableWidget(0, 8, parent);
    const QStringList headings =
        sensors ? QStringList{QString::fromUtf16(u"序号"),
                              QString::fromUtf16(u"编号"),
                              QString::fromUtf16(u"类型"),
                              QString::fromUtf16(u"满量程"),
                              QString::fromUtf16(u"灵敏度/系数"),
                              QString(),
                              QString(),
                              QString()}
                : QStringList{QString::fromUtf16(u"序号"),      QString::fromUtf16(u"编号"),
                              QString::fromUtf16(u"类型"),      QString::fromUtf16(u"额定出力"),
                              QString::fromUtf16(u"额定压力"),  QString::fromUtf16(u"方程系数a"),
                              QString::fromUtf16(u"方程系数b"), QString()};
    grid->setHorizontalHeaderLabels(headings);
    const int widths[] = {700,
                          sensors ? 1800 : 1400,
                          sensors ? 1800 : 1400,
                          sensors ? 1800 : 1400,
                          sensors ? 1800 : 1400,
                          1400,
                          1400,
                          0};
    // Whole-number division drops the fraction: 700 gives 46 pixels, 1400 gives 93 and 1800 gives
    // 120.
    for (int c = 0; c < 8; ++c) grid->setColumnWidth(c, widths[c] / 15);
    grid->setColumnHidden(PositionColumn, true);
    // Sensors fill five columns. The two spare ones are hidden, not left out, so the position is
    // in column 7 in both grids.
    if (sensors) {
        grid->setColumnHidden(5, true);
        grid->setColumnHidden(6, true);
    }
    // The headings run to the grid's right edge: the last column shown takes what is left.
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    // Cells can't be typed into; a record changes only through the record dialog, and the row
    // shown stays in step with the editor.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

} // namespace

JackSensorFileDialog::JackSensorFileDialog(Asker& asker, QWidget* parent)
    : QDialog(parent), asker_(asker) {
    setWindowTitle(QStringLiteral("生成千斤顶、传感器参数文件"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    // The window's size in twips at 15 to a pixel: 725 by 640 pixels.
    resize(10875 / 15, 9600 / 15);
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    new_ = menu->addAction(QStringLiteral("新建(&N)"));
    open_ = menu->addAction(QStringLiteral("打开(&O)"));
    layout->setMenuBar(menu);

    // One pass for each kind, jacks first. The flag also serves as index of the button arrays:
    // false is 0 for jacks, true is 1 for sensors.
    for (bool sensors : {false, true}) {
        auto* frame =
            new QGroupBox(sensors ? QStringLiteral("传感器信息") : QStringLiteral("千斤顶信息"));
        auto* inner = new QVBoxLayout(frame);
        QTableWidget* grid = makeGrid(sensors, frame);
        (sensors ? sensors_ : jacks_) = grid;
        inner->addWidget(grid);
        auto* buttons = new QHBoxLayout;
        add_[sensors] = new QPushButton(QStringLiteral("添加"));
        modify_[sensors] = new QPushButton(QStringLiteral("修改"));
        delete_[sensors] = new QPushButton(QStringLiteral("删除"));
        for (QPushButton* b : {add_[sensors], modify_[sensors], delete_[sensors]}) {
            b->setAutoDefault(false);
            buttons->addWidget(b);
        }
        // The flag is captured by value, as the loop variable is gone by the time a button is
        // clicked.
        connect(add_[sensors], &QPushButton::clicked, this,
                [this, sensors] { edit(sensors, false); });
        connect(modify_[sensors], &QPushButton::clicked, this,
                [this, sensors] { edit(sensors, true); });
        connect(delete_[sensors], &QPushButton::clicked, this,
                [this, sensors] { remove(sensors); });
        // The one leave button sits in the lower frame, beside the sensor buttons, and serves the
        // whole window.
        if (sensors) {
            auto* leave = new QPushButton(QStringLiteral("退出"));
            leave->setAutoDefault(false);
            buttons->addWidget(leave);
            connect(leave, &QPushButton::clicked, this, &QDialog::reject);
        }
        inner->addLayout(buttons);
        layout->addWidget(frame);
    }
    auto* note =
        new QLabel(QStringLiteral("注意：适用于VRT7K2B、VRT7K2C仪器，生成的千斤顶、传感器参数"
                                  "文件可导入仪器中使用"));
    note->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5);
    note->setFont(font);
    note->setWordWrap(true);
    layout->addWidget(note);

    // The grids are rebuilt only when the editor reports success; after a refusal or a cancel they
    // keep what they show.
    connect(new_, &QAction::triggered, this, [this] {
        if (editor_.newFile(asker_)) fill();
    });
    connect(open_, &QAction::triggered, this, [this] {
        if (editor_.open(asker_)) {
            fill();
            jacks_->setFocus();
        }
    });
    // Run once before any file is chosen, this also sets the record buttons to match hasFile().
    fill();
    fitToScreen(*this);
}

// Rebuilds both grids whichever kind was changed. The grid owns the items given to it, and
// clearContents() deletes the old ones.
void JackSensorFileDialog::fill() {
    for (bool sensors : {false, true}) {
        QTableWidget* grid = sensors ? sensors_ : jacks_;
        const std::vector<QjdGridRow> rows = sensors ? editor_.sensorRows() : editor_.jackRows();
        grid->clearContents();
        grid->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const QjdGridRow& row = rows[std::size_t(r)];
            for (int c = 0; c < int(row.cells.size()); ++c) {
                auto* item = new QTableWidgetItem(row.cells[c]);
                item->setTextAlignment(Qt::AlignCenter);
                grid->setItem(r, c, item);
            }
            // The position goes in after the visible cells, as text, and selectedPosition() turns
            // it back into a number.
            grid->setItem(r, PositionColumn, new QTableWidgetItem(QString::number(row.position)));
        }
        // Records change only in a file in hand: New or an Open that read one.
        for (QPushButton* b : {add_[sensors], modify_[sensors], delete_[sensors]})
            b->setEnabled(editor_.hasFile());
    }
}

// Gives the record's position, not the row number. The editor's remove() gets a position without
// being told jack or sensor, so the row within one grid would not be enough. Empty when no row is
// current, as in an empty grid.
std::optional<int> JackSensorFileDialog::selectedPosition(bool sensors) const {
    const QTableWidget* grid = sensors ? sensors_ : jacks_;
    const int row = grid->currentRow();
    if (row < 0 || !grid->item(row, PositionColumn)) return std::nullopt;
    return grid->item(row, PositionColumn)->text().toInt();
}

// Adding leaves request.position empty; modifying fills it from the selected row and does nothing
// if there is none. The record dialog works on the same editor, so an accepted one only needs the
// grids filled again.
void JackSensorFileDialog::edit(bool sensors, bool modify) {
    QjdEditRequest request;
    request.sensor = sensors;
    if (modify) {
        request.position = selectedPosition(sensors);
        if (!request.position) return;
    }
    JackSensorRecordDialog dialog(editor_, request, asker_, this);
    if (dialog.exec() == QDialog::Accepted) fill();
}

// Does nothing without a selected row. If the editor's remove() returns false, the grids stay as
// they are, and so does the selection.
void JackSensorFileDialog::remove(bool sensors) {
    const auto position = selectedPosition(sensors);
    if (position && editor_.remove(*position, asker_)) fill();
}

} // namespace vrt
