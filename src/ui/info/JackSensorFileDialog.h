// The jack and sensor parameter file window "生成千斤顶、传感器参数文件": New and Open, the jacks
// and the sensors in two grids, add, modify and delete, each change written to the file at once.
#pragma once

#include "core/files/QjdEditor.h"

#include <QDialog>

class QAction;
class QPushButton;
class QTableWidget;

namespace vrt {

class Asker;

class JackSensorFileDialog : public QDialog {
public:
    explicit JackSensorFileDialog(Asker& asker, QWidget* parent = nullptr);

    const QjdEditor& editor() const { return editor_; }
    QAction* newAction() const { return new_; }
    QAction* openAction() const { return open_; }
    // The jack grid and the sensor grid; column 7 (hidden) holds the record's position.
    QTableWidget* grid(bool sensors) const { return sensors ? sensors_ : jacks_; }
    // "添加", "修改" and "删除" of the jack (false) or sensor (true) frame.
    QPushButton* addButton(bool sensors) const { return add_[sensors]; }
    QPushButton* modifyButton(bool sensors) const { return modify_[sensors]; }
    QPushButton* deleteButton(bool sensors) const { return delete_[sensors]; }

private:
    void fill();
    std::optional<int> selectedPosition(bool sensors) const;
    void edit(bool sensors, bool modify);
    void remove(bool sensors);

    Asker& asker_;
    QjdEditor editor_;
    QAction* new_ = nullptr;
    QAction* open_ = nullptr;
    QTableWidget* jacks_ = nullptr;
    QTableWidget* sensors_ = nullptr;
    QPushButton* add_[2]{};
    QPushButton* modify_[2]{};
    QPushButton* delete_[2]{};
};

} // namespace vrt
