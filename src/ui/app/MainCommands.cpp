// The window's commands: each a handler object that does its work with the window's widgets
// and returns what it did; the command runner shows it.
#include "ui/app/MainCommands.h"

#include "core/app/CoreCommands.h"
#include "core/base/UniformRandom.h"
#include "core/export/WordExport.h"
#include "core/files/AppendFile.h"
#include "core/files/ExcelImport.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/files/SplitRecords.h"
#include "core/model/DataKinds.h"
#include "core/model/Session.h"
#include "core/report/SettingsCommands.h"
#include "core/standards/StandardCatalogue.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/ClipboardRows.h"
#include "core/tables/DeleteLevel.h"
#include "core/tables/DeleteRow.h"
#include "core/tables/DisplacementCorrection.h"
#include "core/tables/InsertLevel.h"
#include "core/tables/InsertRow.h"
#include "core/tables/LoadSettlementInsert.h"
#include "core/tables/LoadSettlementLevelDelete.h"
#include "core/tables/ReverseDisplacement.h"
#include "render/WordPictures.h"
#include "ui/app/MainWindow.h"
#include "ui/charts/ConversionDialog.h"
#include "ui/export/BatchExportDialog.h"
#include "ui/export/ExcelExportDialog.h"
#include "ui/files/ManualSplitDialog.h"
#include "ui/files/NewTestDialog.h"
#include "ui/info/ChannelDialog.h"
#include "ui/info/EquipmentDialog.h"
#include "ui/info/JackSensorFileDialog.h"
#include "ui/info/ProjectInfoDialog.h"
#include "ui/info/TransferredJackDialog.h"
#include "ui/report/AboutDialog.h"
#include "ui/report/PrintPreviewWindow.h"
#include "ui/report/PrintSettingsDialog.h"
#include "ui/report/TableSettingsDialog.h"
#include "ui/standards/StandardSelectionDialog.h"
#include "ui/tables/DisplacementCorrectionDialog.h"
#include "ui/tables/RawDataWindow.h"

#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QUrl>

namespace vrt {

// The base of the window's commands: the window's parts that a command works with.
class MainCommand : public Command {
public:
    explicit MainCommand(MainWindow& window) : w_(window) {}

protected:
    MainWindow& window() { return w_; }
    RecentFiles& recent() { return w_.recent_; }
    MenuContext& menuContext() { return w_.menuContext_; }
    GridTableModel& gridModel() { return w_.gridModel_; }
    QTableView& grid() { return *w_.grid_; }
    void endRowSelection() { w_.endRowSelection(); }
    GridPosition gridPosition() const { return w_.gridPosition(); }
    bool saveFirst() { return w_.saveFirst(); }
    int screenWidthPx() const { return w_.tableContext_.ScreenWidthPx; }
    const std::function<void(StandardSelectionDialog&)>& standardDialogHook() {
        return w_.standardDialogHook_;
    }
    const std::function<void(DisplacementCorrectionDialog&)>& correctionDialogHook() {
        return w_.correctionDialogHook_;
    }
    const std::function<void(NewTestDialog&)>& newTestDialogHook() { return w_.newTestDialogHook_; }
    const std::function<void(ConversionDialog&)>& conversionDialogHook() {
        return w_.conversionDialogHook_;
    }

    // The table on show built again from the test once the event in hand is done.
    void showTableLater(bool keepGridPosition) {
        MainWindow* window = &w_;
        QTimer::singleShot(0, window, [window, keepGridPosition] {
            CommandResult table;
            table.refresh = Refresh::Table;
            table.keepGridPosition = keepGridPosition;
            window->showViews(table);
        });
    }

    OpenContext openContext(Session& s, Asker& asker) {
        return {s, asker, &recent(), [this](Session&) { return saveFirst(); }};
    }
    // Readings just transferred ask for their project information: the dialog follows the
    // open as a command of its own, so that its entries are an undo step after the open's.
    CommandResult opened(const OpenReport& report) {
        // The window, not this command, is kept: an open may run from a command object that is
        // gone by the time the dialog follows.
        MainWindow* window = &w_;
        if (report.outcome == OpenOutcome::Opened && report.askProjectInformation)
            QTimer::singleShot(0, window,
                               [window] { window->runCommand(QStringLiteral("miPprojectInfo")); });
        return openResult(report);
    }

private:
    MainWindow& w_;
};

namespace {

class Open : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        OpenContext context = openContext(s, asker);
        return opened(FileOpenDialog(context));
    }
};

class OpenByName : public MainCommand {
public:
    OpenByName(MainWindow& window, QString path) : MainCommand(window), path_(std::move(path)) {}
    CommandResult run(Session& s, Asker& asker) override {
        OpenContext context = openContext(s, asker);
        return opened(FileOpenByName(context, path_));
    }

private:
    QString path_;
};

// Entry `position` (from 0) of the recent files.
class OpenRecent : public MainCommand {
public:
    OpenRecent(MainWindow& window, int position) : MainCommand(window), position_(position) {}
    CommandResult run(Session& s, Asker& asker) override {
        const QStringList entries = recent().entries();
        if (position_ >= entries.size()) return {};
        OpenContext context = openContext(s, asker);
        return opened(FileOpenByName(context, entries[position_]));
    }

private:
    int position_;
};

class Save : public MainCommand {
public:
    Save(MainWindow& window, bool saveAs) : MainCommand(window), saveAs_(saveAs) {}
    CommandResult run(Session& s, Asker& asker) override {
        const QString before = s.CurrentFilePath;
        const bool untitled = s.Untitled;
        CommandResult result = saveAs_ ? FileSaveAs(s, asker) : FileSave(s, asker);
        // A file written under a name of the engineer's choice is listed as an opened one is.
        const bool written = result.change == Change::Test && !s.DataModified;
        if (written && (saveAs_ || untitled || s.CurrentFilePath != before))
            recent().noteOpened(s.CurrentFilePath);
        return result;
    }

private:
    bool saveAs_;
};

// "新建": after the question about a modified test, the dialog builds a new untitled test; its
// options are remembered in the settings file.
class NewTest : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        if (!saveBeforeLeaving(s, asker, [this] { return saveFirst(); })) return {};
        NewTestDialog dialog(s, StandardCatalogue::shipped(), asker, &window());
        if (const auto& hook = newTestDialogHook())
            QTimer::singleShot(0, &dialog, [&hook, &dialog] { hook(dialog); });
        if (dialog.exec() != QDialog::Accepted) return {};
        NewTestOutcome outcome = dialog.takeOutcome();
        if (!outcome.test) return {};
        s = std::move(*outcome.test);
        // The equipment dialog follows as a command of its own, once the new test is shown:
        // its confirmation fills the oil pressures as an undo step after the new test.
        if (outcome.equipmentFollows) {
            MainWindow* shown = &window();
            QTimer::singleShot(0, shown, [shown] { shown->runCommand(QStringLiteral("miPSB")); });
        }
        return newTestResult(s, outcome.note, writeSettingsFile(s.options.SettingsTable));
    }
};

class ImportWorkbook : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        CommandResult result = importExcel(s, asker, [this] { return saveFirst(); });
        if (result.change == Change::NewTest) grid().setFocus();
        return result;
    }
};

class AppendFile : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        return AppendDataFile(s, asker, gridModel().rowCount());
    }
};

class SplitRecords : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        const SplitCommandOutcome outcome = ManualPileSplit(s, gridModel().rowCount());
        if (outcome.showDialog) {
            ManualSplitDialog dialog(s, asker, &window());
            dialog.exec();
        }
        return outcome.result;
    }
};

// The dialog works on a copy of the test, which becomes the open test as a whole on OK.
class ChooseStandard : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        StandardSelectionDialog dialog(s, StandardCatalogue::shipped(), asker, &window());
        if (const auto& hook = standardDialogHook())
            QTimer::singleShot(0, &dialog, [&hook, &dialog] { hook(dialog); });
        if (dialog.exec() != QDialog::Accepted) return {};
        return takeChosenStandard(s, dialog.logic());
    }
};

// "工程信息": the dialog stores its entries into the test on "确 定".
class ProjectInformation : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        // Readings just transferred take their jack and sensor data in a dialog of their own.
        const JackDialog jackDialog = [this, &asker](Session& test) {
            TransferredJackDialog jack(test, asker, &window());
            jack.exec();
        };
        ProjectInfoDialog dialog(s, asker, jackDialog, &window());
        if (dialog.exec() != QDialog::Accepted) return {};
        return dialog.result();
    }
};

// "设备信息": the dialog stores the equipment into the test on "确定".
class EquipmentInformation : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        EquipmentDialog dialog(s, asker, &window());
        if (dialog.exec() != QDialog::Accepted) return {};
        return dialog.result();
    }
};

// "生成千斤顶传感器参数文件": the window writes its own file; the test is not touched.
class QjdParameterFile : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session&, Asker& asker) override {
        JackSensorFileDialog(asker, &window()).exec();
        return {};
    }
    bool mayChangeTest() const override { return false; }
};

// "通道设置": the gauges in use; a changed choice recomputes the test.
class ChannelSettings : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker&) override {
        ChannelDialog dialog(s, &window());
        if (dialog.exec() != QDialog::Accepted) return {};
        return applyChannelChoice(s, dialog.choice());
    }
};

// The dialog only collects the settings; the correction works on the grid as shown, around its
// current row, in the column of the last mouse press.
class CorrectDisplacement : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        GridModel corrected = gridModel().grid();
        DisplacementCorrectionDialog dialog(asker, &window());
        if (const auto& hook = correctionDialogHook())
            QTimer::singleShot(0, &dialog, [&hook, &dialog] { hook(dialog); });
        if (dialog.exec() != QDialog::Accepted) return {};
        const QModelIndex current = grid().currentIndex();
        if (current.isValid()) corrected.setCurrent(current.row(), current.column());
        return correctDisplacements(s, corrected, window().mouseState().MouseColumn,
                                    dialog.correction());
    }
};

// "转换参数": the parameters of the equivalent pile-top conversion of a self-balanced test, stored
// in its header, and the conversion shown; the test is saved by the engineer.
class EquivalentConversion : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        if (!s.isOpen() || s.test.DataKind != DataKindCode::SelfBalanced) return {};
        ConversionDialog dialog(s, asker, &window());
        if (const auto& hook = conversionDialogHook())
            QTimer::singleShot(0, &dialog, [&hook, &dialog] { hook(dialog); });
        dialog.exec();
        return dialog.result();
    }
};

// Whole record rows through the system clipboard; the record table only.
class ClipboardRows : public MainCommand {
    static inline const QString RowsLayoutFormat =
        QStringLiteral("application/x-vrt-record-columns");

public:
    ClipboardRows(MainWindow& window, QString key) : MainCommand(window), key_(std::move(key)) {}
    CommandResult run(Session& s, Asker& asker) override {
        if (s.view.TableView != 1) return {};
        GridModel rowsGrid = gridModel().grid();
        const QModelIndex current = grid().currentIndex();
        if (current.isValid()) rowsGrid.setCurrent(current.row(), current.column());
        GridRows rows{rowsGrid.currentRow(), rowsGrid.currentRow()};
        for (const QModelIndex& i : grid().selectionModel()->selectedIndexes()) {
            rows.first = std::min(rows.first, i.row());
            rows.last = std::max(rows.last, i.row());
        }
        const bool pending = menuContext().CopyPending;
        QClipboard* system = QGuiApplication::clipboard();
        const QString clipboard = system->text();
        // The headings of the grid the rows were copied from, when the program copied them.
        const QMimeData* held = system->mimeData();
        const QString layout = held && held->hasFormat(RowsLayoutFormat)
                                   ? QString::fromUtf8(held->data(RowsLayoutFormat))
                                   : QString();
        ClipboardOutcome outcome;
        if (key_ == u"miECopy")
            outcome = EditCopy(rowsGrid, rows, pending);
        else if (key_ == u"miECut")
            outcome = EditCut(s, rowsGrid, rows, pending, asker);
        else if (key_ == u"miEPaste")
            outcome = EditPaste(s, rowsGrid, clipboard, pending, layout);
        else
            outcome = EditPasteInsert(s, rowsGrid, clipboard, pending, layout);
        menuContext().CopyPending = outcome.CopyPending;
        // A cut answered No leaves the rows selected, as everything else.
        if (key_ == u"miECut" && outcome.result.changed()) endRowSelection();
        if (outcome.clipboardText) {
            // Other programs take the plain text; the headings go beside it.
            auto* data = new QMimeData;
            data->setText(*outcome.clipboardText);
            data->setData(RowsLayoutFormat, outcome.clipboardLayout.toUtf8());
            system->setMimeData(data);
        }
        return outcome.result;
    }
    bool mayChangeTest() const override { return key_ != u"miECopy"; }

private:
    QString key_;
};

// "删除本级": the level of the current row, from the record grid as the window shows it.
class DeleteLevelOfRow : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        GridModel rows = gridModel().grid();
        const GridPosition at = gridPosition();
        rows.setTopRow(at.TopRow);
        rows.setCurrent(at.Row, at.Col);
        // Table 2 is the load-settlement table of ordinary records only; a family with records
        // of its own shows a table of its own there, which its level delete leaves alone.
        if (s.view.TableView == 2 && familyOf(s.test).records.ordinaryRecords)
            return deleteLoadSettlementLevel(s, rows, asker);
        return deleteLevelCommand(s, rows, asker);
    }
};

// The row and level commands of the table menu ("在本行之后插入一行", "删除当前行", "位移反向",
// "在本级之后插入一级") on the grid as the window shows it.
class GridCommand : public MainCommand {
public:
    enum class Kind { InsertRow, DeleteRow, Reverse, InsertLevel };
    GridCommand(MainWindow& window, Kind kind) : MainCommand(window), kind_(kind) {}
    CommandResult run(Session& s, Asker& asker) override {
        GridModel rows = gridModel().grid();
        const GridPosition at = gridPosition();
        rows.setTopRow(at.TopRow);
        rows.setCurrent(at.Row, at.Col);
        switch (kind_) {
        case Kind::InsertRow:
            return insertRowCommand(s, rows, programRandom());
        case Kind::DeleteRow:
            return deleteRowCommand(s, rows, asker);
        case Kind::Reverse:
            return ReverseDisplacement(s, rows);
        case Kind::InsertLevel:
            break;
        }
        if (s.view.TableView == 1 || !familyOf(s.test).records.ordinaryRecords)
            return insertLevelCommand(s, rows, asker, programRandom());
        return insertLoadSettlementLevel(s, rows, asker);
    }

private:
    Kind kind_;
};

// The help page the program ships; the version news is its section on this version.
class Help : public MainCommand {
public:
    Help(MainWindow& window, bool versionNews) : MainCommand(window), news_(versionNews) {}
    CommandResult run(Session&, Asker&) override {
        return openHelp(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                        news_, [](const QUrl& url) { return QDesktopServices::openUrl(url); });
    }
    bool mayChangeTest() const override { return false; }

private:
    bool news_;
};

// The raw data window shows a copy of the open test's raw readings; only an open file has them.
class ShowRawData : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker&) override {
        if (!s.isOpen()) return {};
        RawDataWindow dialog(s, &window());
        dialog.exec();
        return {};
    }
    bool mayChangeTest() const override { return false; }
};

// "导出数据到Excel文档": the export window, which writes workbooks and changes nothing.
class ExportExcel : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        if (!s.isOpen()) return {};
        ExcelExportDialog dialog(s, asker, screenWidthPx(), &window());
        dialog.exec();
        return {};
    }
    bool mayChangeTest() const override { return false; }
};

// "导出数据到Word文档": the report as a Word document; the status band shows the progress and
// the command stays disabled while it runs.
class ExportWord : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        if (!s.isOpen()) return {};
        QAction* item = window().action(QStringLiteral("mnuFile"), QStringLiteral("miFtoWord"));
        bool wasEnabled = item && item->isEnabled();
        ExportProgress progress(
            [this](const QString& text) {
                window().statusBar()->showMessage(text);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            [item, &wasEnabled](bool lock) {
                if (!item) return;
                if (lock) {
                    wasEnabled = item->isEnabled();
                    item->setEnabled(false);
                } else {
                    item->setEnabled(wasEnabled);
                }
            });
        exportWordReport(s, asker, programWordExportTools(), progress);
        return {};
    }
    bool mayChangeTest() const override { return false; }
};

// "多文件处理": the batch form. The batch reads its files from disk, the open test's own among
// them perhaps, so a modified test is offered a save first (Cancel ends); the open test itself
// stays open and unchanged, its undo steps with it.
class BatchExport : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        if (!saveBeforeLeaving(s, asker, [this] { return saveFirst(); })) return {};
        BatchExportDialog dialog(
            s, asker, programWordExportTools(), SettingsFilePath(),
            [this](const QString& text) {
                window().statusBar()->showMessage(text);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            &window());
        dialog.exec();
        return {};
    }
    bool mayChangeTest() const override { return false; }
};

// Closing asks about a modified test first (the window's close event).
class Exit : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session&, Asker&) override {
        window().close();
        return {};
    }
};

class GridEdit : public MainCommand {
public:
    GridEdit(MainWindow& window, int row, int col, QString text)
        : MainCommand(window), row_(row), col_(col), text_(std::move(text)) {}
    CommandResult run(Session& s, Asker& asker) override {
        GridModel edited = gridModel().grid();
        edited.setEditedText(row_, col_, text_);
        CommandResult result = afterCellEdit(s, edited, row_, col_, asker);
        edited.setCurrent(row_, col_);
        gridModel().update(std::move(edited));
        // The grid is still finishing with its editor; a status-line note can be shown now.
        if (result.message.place == CommandMessage::Place::Box)
            result.message.place = CommandMessage::Place::BoxLater;
        // A table shown again from the test (a family whose edit rebuilds its table) waits
        // until then too: rebuilding it now would take the editor from under the grid.
        if (result.refresh.testFlag(Refresh::Table)) {
            result.refresh.setFlag(Refresh::Table, false);
            showTableLater(result.keepGridPosition);
        }
        return result;
    }

private:
    int row_;
    int col_;
    QString text_;
};

// "打印设置" and "表格设置": the dialog edits a copy; only "确定" takes it and writes the file.
class PrintSettings : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker& asker) override {
        PrintSettingsDialog dialog(s, asker, &window());
        if (dialog.exec() != QDialog::Accepted) return {};
        return confirmPrintSettings(s, dialog.state(), dialog.settingsCopy(), SettingsFilePath());
    }
};

class TableSettings : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session& s, Asker&) override {
        const ColourChooser chooser = [this](qint64 initial) -> std::optional<qint64> {
            const QColor c = QColorDialog::getColor(tableSettingsColour(initial), &window());
            if (!c.isValid()) return std::nullopt;
            return qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue());
        };
        TableSettingsDialog dialog(s, chooser, &window());
        if (dialog.exec() != QDialog::Accepted) return {};
        return confirmTableSettings(s, dialog.state(), dialog.settingsCopy(), SettingsFilePath());
    }
};

class About : public MainCommand {
public:
    using MainCommand::MainCommand;
    CommandResult run(Session&, Asker&) override {
        AboutDialog dialog(&window());
        dialog.exec();
        return {};
    }
};

// "打印预览" and "打印": the report of the open test, shown or printed; the test is only read.
class ReportCommand : public MainCommand {
public:
    ReportCommand(MainWindow& window, bool preview) : MainCommand(window), preview_(preview) {}
    CommandResult run(Session& s, Asker& asker) override {
        if (preview_) {
            PrintPreviewWindow preview(s, asker, &window());
            preview.exec();
            return preview.printResult();
        }
        // Counted once, then composed again page by page for the printer or the PDF file.
        const SessionParts& parts = s;
        const ReportPages report(
            [&parts](ReportDocument& doc) { return composeReport(doc, parts); });
        SystemReportPrinter printer(&window());
        return printReport(report, asker, printer,
                           QFileInfo(s.CurrentFilePath).completeBaseName() +
                               QStringLiteral(".pdf"));
    }

private:
    bool preview_;
};

} // namespace

void registerMainCommands(MainWindow& window, CommandRegistry& registry) {
    registry.add(QStringLiteral("miFNew"), std::make_unique<NewTest>(window));
    registry.add(QStringLiteral("miFOpen"), std::make_unique<Open>(window));
    registry.add(QStringLiteral("miFOpen2"), std::make_unique<BatchExport>(window));
    for (int i = 0; i < RecentFiles::Size; ++i)
        registry.add(QStringLiteral("miFMRU%1").arg(i + 1),
                     std::make_unique<OpenRecent>(window, i));
    registry.add(QStringLiteral("miFSave"), std::make_unique<Save>(window, false));
    registry.add(QStringLiteral("miFSaveAs"), std::make_unique<Save>(window, true));
    registry.add(QStringLiteral("miFExcelto"), std::make_unique<ImportWorkbook>(window));
    registry.add(QStringLiteral("miTZJdataFile"), std::make_unique<AppendFile>(window));
    registry.add(QStringLiteral("miThandZhuang"), std::make_unique<SplitRecords>(window));
    registry.add(QStringLiteral("miPgfxz"), std::make_unique<ChooseStandard>(window));
    registry.add(QStringLiteral("miPprojectInfo"), std::make_unique<ProjectInformation>(window));
    registry.add(QStringLiteral("miPSB"), std::make_unique<EquipmentInformation>(window));
    registry.add(QStringLiteral("miPtd"), std::make_unique<ChannelSettings>(window));
    registry.add(QStringLiteral("miFqjd"), std::make_unique<QjdParameterFile>(window));
    registry.add(QStringLiteral("miTWYmodify"), std::make_unique<CorrectDisplacement>(window));
    registry.add(QStringLiteral("miDdxzz"), std::make_unique<EquivalentConversion>(window));
    for (const char* key : {"miECut", "miECopy", "miEPaste", "miEPasteCR"})
        registry.add(QString::fromLatin1(key),
                     std::make_unique<ClipboardRows>(window, QString::fromLatin1(key)));
    registry.add(QStringLiteral("miHContents"), std::make_unique<Help>(window, false));
    registry.add(QStringLiteral("miHzxsj"), std::make_unique<Help>(window, true));
    registry.add(QStringLiteral("miCyssj"), std::make_unique<ShowRawData>(window));
    registry.add(QStringLiteral("miFtoExcel"), std::make_unique<ExportExcel>(window));
    registry.add(QStringLiteral("miFtoWord"), std::make_unique<ExportWord>(window));
    registry.add(QStringLiteral("miFExit"), std::make_unique<Exit>(window));
    registry.add(QStringLiteral("miFPrintPreview"), std::make_unique<ReportCommand>(window, true));
    registry.add(QStringLiteral("miFPrint"), std::make_unique<ReportCommand>(window, false));
    registry.add(QStringLiteral("miFPageSetup"), std::make_unique<PrintSettings>(window));
    registry.add(QStringLiteral("miPparameterSetup"), std::make_unique<TableSettings>(window));
    registry.add(QStringLiteral("miHAbout"), std::make_unique<About>(window));
    registry.add(QStringLiteral("miTdeleteOneJi"), std::make_unique<DeleteLevelOfRow>(window));
    registry.add(QStringLiteral("miTinsertOne"),
                 std::make_unique<GridCommand>(window, GridCommand::Kind::InsertRow));
    registry.add(QStringLiteral("miTdeleteOne"),
                 std::make_unique<GridCommand>(window, GridCommand::Kind::DeleteRow));
    registry.add(QStringLiteral("miTWYreverse"),
                 std::make_unique<GridCommand>(window, GridCommand::Kind::Reverse));
    registry.add(QStringLiteral("miTinsertOneJi"),
                 std::make_unique<GridCommand>(window, GridCommand::Kind::InsertLevel));
}

std::unique_ptr<Command> openFileCommand(MainWindow& window, const QString& path) {
    return std::make_unique<OpenByName>(window, path);
}

std::unique_ptr<Command> gridEditCommand(MainWindow& window, int row, int col,
                                         const QString& text) {
    return std::make_unique<GridEdit>(window, row, col, text);
}

} // namespace vrt
