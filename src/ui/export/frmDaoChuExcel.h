// The Excel export window "导出Excel文档": the engineer picks one table of the open test and
// exports it; the window stays open so that several tables can go out one after another.
#pragma once

#include "core/export/ExcelExport.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace vrt {

class Asker;
struct Session;

class frmDaoChuExcel : public QDialog {
public:
    frmDaoChuExcel(const Session& s, Asker& asker, int screenWidthPx, QWidget* parent = nullptr);

    QRadioButton* OptHZ() const { return summary_; }
    QRadioButton* OptJL() const { return record_; }
    QRadioButton* OptCJ() const { return loadSettlement_; }
    QRadioButton* Optys() const { return raw_; }
    QPushButton* benOK() const { return export_; }
    QPushButton* btnClose() const { return close_; }

    // The table of the chosen option.
    ExcelTable chosenTable() const;
    // How the last export ended; nothing exported yet is Cancelled.
    ExcelExportEnd lastEnd() const { return lastEnd_; }

private:
    void exportChosen();

    const Session& s_;
    Asker& asker_;
    int screenWidthPx_;
    QRadioButton *summary_, *record_, *loadSettlement_, *raw_;
    QPushButton *export_, *close_;
    ExcelExportEnd lastEnd_ = ExcelExportEnd::Cancelled;
};

} // namespace vrt
