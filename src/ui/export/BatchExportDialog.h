// The batch form "多文件处理": the engineer adds vertical-test data files, chooses the target
// document and three report options, and "开始" writes the reports of all files into one Word
// document. The open test is only read; the options go to the settings file at once.
#pragma once

#include "core/export/BatchExport.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vrt {

class Asker;
struct Session;

// The batch composes anchor tests in full; horizontal and self-balanced files it cannot open.
inline const QString BatchFormCaption =
    QStringLiteral("多文件处理(批处理)，（可批量导出单桩、地基、抗拔、锚杆试验文件，暂不支持水平、"
                   "自平衡试验文件）");

class BatchExportDialog : public QDialog {
public:
    // `s` gives the batch its settings (its three options are set here and written to
    // `settingsPath`); `status` shows the progress on the window's status band, as the form's
    // own progress line does.
    BatchExportDialog(Session& s, Asker& asker, WordExportTools tools, QString settingsPath,
                      std::function<void(const QString&)> status, QWidget* parent = nullptr);

    QLineEdit* filesBox() const { return files_; }
    QLineEdit* targetBox() const { return target_; }
    QPushButton* addFilesButton() const { return addFiles_; }
    QPushButton* chooseTargetButton() const { return chooseTarget_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* closeButton() const { return close_; }
    QTableWidget* fileGrid() const { return grid_; }
    // The line under the buttons that follows the run to its end.
    QLabel* progressLine() const { return progress_; }
    QCheckBox* togetherBox() const { return together_; }
    QCheckBox* resultsTableBox() const { return results_; }
    QRadioButton* pilesOption() const { return piles_; }
    QRadioButton* platesOption() const { return plates_; }

    // The chosen data files (full paths, in the dialog's order) and the target document.
    const QStringList& batchFiles() const { return batchFiles_; }
    const QString& batchTargetPath() const { return batchTarget_; }
    // How the last run ended; none before the first run that passed the input checks.
    std::optional<BatchExportEnd> lastEnd() const { return lastEnd_; }
    const BatchExportOutcome& lastOutcome() const { return lastOutcome_; }

private:
    void layOutGrid(int rows);
    void addFiles();
    void chooseTarget();
    void storeOptions();
    void start();

    Session& s_;
    Asker& asker_;
    WordExportTools tools_;
    QString settingsPath_;
    std::function<void(const QString&)> status_;
    QLineEdit *files_, *target_;
    QPushButton *addFiles_, *chooseTarget_, *start_, *close_;
    QTableWidget* grid_;
    QLabel* progress_;
    QCheckBox *together_, *results_;
    QRadioButton *piles_, *plates_;
    QStringList batchFiles_;
    QString batchTarget_;
    std::optional<BatchExportEnd> lastEnd_;
    BatchExportOutcome lastOutcome_;
};

} // namespace vrt
