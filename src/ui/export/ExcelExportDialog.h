// The Excel export window "导出Excel文档": the engineer picks one table of the open test and
// exports it; the window stays open so that several tables can go out one after another.
#pragma once

#include "core/export/ExcelExport.h"
#include "core/model/SessionParts.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace vrt {

class Asker;

class ExcelExportDialog : public QDialog {
public:
    ExcelExportDialog(const SessionParts& s, Asker& asker, int screenWidthPx, QWidget* parent = nullptr);

    QRadioButton* summaryOption() const { return summary_; }
    QRadioButton* recordOption() const { return record_; }
    QRadioButton* loadSettlementOption() const { return loadSettlement_; }
    QRadioButton* rawDataOption() const { return raw_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* closeButton() const { return close_; }

    // The table of the chosen option.
    ExcelTable chosenTable() const;
    // How the last export ended; nothing exported yet is Cancelled.
    ExcelExportEnd lastEnd() const { return lastEnd_; }

private:
    void exportChosen();

    const SessionParts s_;
    Asker& asker_;
    int screenWidthPx_;
    QRadioButton *summary_, *record_, *loadSettlement_, *raw_;
    QPushButton *export_, *close_;
    ExcelExportEnd lastEnd_ = ExcelExportEnd::Cancelled;
};

} // namespace vrt
