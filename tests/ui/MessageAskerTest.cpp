// The program's message boxes: buttons, default and answers, a question beside the dialog it is
// about; the file dialogs' filters.
#include "ui/app/MessageAsker.h"
#include "core/files/FileDialogs.h"
#include "support/WidgetTestSupport.h"

#include "core/export/ExcelExport.h"
#include "core/report/PrintReport.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Presses the given button of the message box that is about to show, after checking it.
void pressWhenShown(QMessageBox::StandardButton press, QMessageBox::StandardButton expectDefault,
                    int expectButtons, bool* checked) {
    // Queued before the box exists: the zero timer fires inside the event loop that the question's
    // modal box runs, so this has to be called ahead of ask(). The captures are copies because the
    // helper has returned by then; `checked` must still be alive.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        *checked = box->defaultButton() == box->button(expectDefault) &&
                   box->buttons().size() == expectButtons;
        // The click ends the box's modal loop and lets ask() return, so the checks come first.
        // `press` has to be one of the box's buttons, since button() gives null for one it does
        // not have.
        box->button(press)->click();
    });
}

TEST(MessageAsker, QuestionsOfferTheirButtonsAndAnswerWithThePressedOne) {
    ensureApp();
    MessageAsker asker;
    bool checked = false;
    // The pressed button differs from the default in both questions (Cancel against Yes, then Yes
    // against No), so an asker that merely returned its default would fail.
    pressWhenShown(QMessageBox::Cancel, QMessageBox::Yes, 3, &checked);
    EXPECT_EQ(asker.ask("提示", "文件没有保存！保存否？", Buttons::YesNoCancel, Answer::Yes,
                        Icon::Exclamation),
              Answer::Cancel);
    EXPECT_TRUE(checked);
    pressWhenShown(QMessageBox::Yes, QMessageBox::No, 2, &checked);
    EXPECT_EQ(asker.ask("提示", "数据文件后缀名为vrt..bin是否改为vrt？", Buttons::YesNo, Answer::No,
                        Icon::Exclamation),
              Answer::Yes);
    EXPECT_TRUE(checked);
}

TEST(MessageAsker, BoxesAreWideEnoughForTheirTitles) {
    ensureApp();
    MessageAsker asker;
    // In the first case the text is longer than the title; in the second a one-character text
    // leaves the title alone to call for the width.
    const std::pair<QString, QString> cases[] = {
        {"提示", "当前文件为空！"},
        {"一个比正文长得多的标题，窗口要放得下它", "空"},
    };
    for (const auto& [title, text] : cases) {
        // `width` starts at 0, so a box that never showed fails the comparison with `atLeast`
        // below.
        int width = 0, atLeast = messageBoxMinimumWidth(title);
        QTimer::singleShot(0, [&width] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        asker.tell(title, text, Icon::Exclamation);
        EXPECT_GE(width, atLeast) << title.toStdString();
        // Guards the check above: a minimum no wider than the bare title text would let a box pass
        // that has no room for the rest of its title bar.
        EXPECT_GT(atLeast, QFontMetrics(QApplication::font()).horizontalAdvance(title));
    }
}

TEST(MessageAsker, AQuestionAboutADialogLeavesTheDialogsBoxesInView) {
    ensureApp();
    MessageAsker asker; // parented to nothing, as to the main window: Qt would centre it
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    for (const char* value : {"60", "60", "1", "不判稳"})
        layout->addWidget(new QLineEdit(QString::fromUtf8(value), &dialog));
    dialog.resize(420, 260);
    QRect dialogPlace, boxPlace;
    // Starts as the answer that is not expected, so Ok can only have come from the question.
    Answer answer = Answer::Cancel;
    // Two loops are nested here. This timer fires in the dialog's loop; the inner one is queued
    // before ask() and fires in the box's loop. Pressing OK returns from ask(), and accept() then
    // ends dialog.exec(). Queuing the inner timer after ask() would leave the box waiting for a
    // click.
    QTimer::singleShot(0, [&] {
        dialogPlace = dialog.frameGeometry();
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box) {
                boxPlace = box->frameGeometry();
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer = asker.ask("提示", "规范确定需要改变吗？", Buttons::OkCancel, Answer::Ok,
                           Icon::Information);
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(answer, Answer::Ok);
    // Must stop the test here: a null rectangle intersects nothing, so the next check would pass
    // without any box having been seen.
    ASSERT_FALSE(boxPlace.isNull());
    EXPECT_FALSE(boxPlace.intersects(dialogPlace))
        << boxPlace.x() << "," << boxPlace.y() << " " << boxPlace.width() << "x"
        << boxPlace.height() << " over " << dialogPlace.x() << "," << dialogPlace.y() << " "
        << dialogPlace.width() << "x" << dialogPlace.height();
    // Keeps the box from clearing the dialog by leaving the screen; the available area also leaves
    // out task bars and the like.
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(boxPlace));
}

// Runs `act` on the file dialog that is about to show.
void onFileDialog(std::function<void(QFileDialog&)> act) {
    // `act` is copied into the timer because this function returns before the dialog opens.
    // Whatever `act` itself holds by reference must live until the dialog has closed.
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) act(*d);
    });
}

TEST(MessageAsker, FileDialogsOpenInTheLastFolderOfTheirKind) {
    ensureApp();
    QTemporaryDir dir;
    const QString reports = dir.filePath(QStringLiteral("reports"));
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(reports));
    ASSERT_TRUE(QDir().mkpath(data));
    // The open dialog needs a real file to choose: a QFileDialog that asks for an existing file
    // does not accept a missing one.
    QFile test(data + QStringLiteral("/P12.vrt"));
    ASSERT_TRUE(test.open(QIODevice::WriteOnly));
    test.close();
    // The store lies in the temporary folder, away from the user's own settings. It is declared
    // after `dir` and before the asker, so it is destroyed while its folder still exists and after
    // the asker that points to it.
    QSettings store(dir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat);
    MessageAsker asker;
    asker.setFolderStore(&store);
    const auto choose = [](const QString& path) {
        onFileDialog([path](QFileDialog& d) {
            d.selectFile(path);
            // accept() is virtual, so the call through QDialog still runs the file dialog's own
            // handling of the chosen path.
            static_cast<QDialog&>(d).accept(); // the file dialog keeps its accept to itself
        });
    };

    // A PDF saved into one folder (its entry shows its ending once), a data file opened in
    // another.
    QStringList entries;
    // Two actions wait for the same dialog. This one is queued first and only reads, leaving the
    // dialog open for the choice queued next, which closes it.
    onFileDialog([&](QFileDialog& d) { entries = d.nameFilters(); });
    choose(reports + QStringLiteral("/r.pdf"));
    EXPECT_EQ(asker.saveFileName(QStringLiteral("输出PDF文件"), PdfFileFilter, QStringLiteral("r")),
              reports + QStringLiteral("/r.pdf"));
    EXPECT_EQ(entries, QStringList{QStringLiteral("PDF文件 (*.pdf)")});
    choose(data + QStringLiteral("/P12.vrt"));
    EXPECT_EQ(asker.openFileName(QStringLiteral("打开文件"), QStringLiteral("vrt|*.vrt"), 1),
              data + QStringLiteral("/P12.vrt"));

    // Each kind's next dialog opens in its own folder, a save with its proposed name.
    QString pdfFolder, pdfName, dataFolder;
    onFileDialog([&](QFileDialog& d) {
        pdfFolder = d.directory().absolutePath();
        pdfName = d.selectedFiles().value(0);
        d.reject();
    });
    // Only the name of the proposed path is used here: "/elsewhere/P12.pdf" with `reports`
    // remembered gives reports/P12.pdf. The data file's save in the next test keeps its proposed
    // folder instead.
    EXPECT_TRUE(asker
                    .saveFileName(QStringLiteral("输出PDF文件"), PdfFileFilter,
                                  QStringLiteral("/elsewhere/P12.pdf"))
                    .isEmpty());
    EXPECT_EQ(pdfFolder, reports);
    EXPECT_EQ(pdfName, reports + QStringLiteral("/P12.pdf"));
    onFileDialog([&](QFileDialog& d) {
        dataFolder = d.directory().absolutePath();
        d.reject();
    });
    asker.openFileName(QStringLiteral("打开文件"), QStringLiteral("vrt|*.vrt"), 1);
    // The PDF dialogs in between have not moved the data files' folder.
    EXPECT_EQ(dataFolder, data);
}

// Save As of a test opened without a dialog (the recent list, the command line) opens beside the
// test with the proposed name, though an open dialog left another data folder: Enter writes the
// copy next to the file, not far from it.
TEST(MessageAsker, ASaveAsOpensBesideTheTest) {
    ensureApp();
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    const QString tests = dir.filePath(QStringLiteral("tests"));
    // Both folders exist, so either could be opened and the result shows a choice between them,
    // not a fallback from a missing one.
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir().mkpath(tests));
    QSettings store(dir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat);
    // Stands in for an earlier open dialog by writing to the store the asker reads; a.vrt itself
    // is not created.
    DialogFolders(store).remember(DialogFileKind::DataFile, elsewhere + QStringLiteral("/a.vrt"));
    MessageAsker asker;
    asker.setFolderStore(&store);
    QString folder, name;
    onFileDialog([&](QFileDialog& d) {
        folder = d.directory().absolutePath();
        name = d.selectedFiles().value(0);
        d.reject();
    });
    asker.saveFileName(QStringLiteral("当前数据保存为"), QStringLiteral("vrt文件|*.vrt"),
                       tests + QStringLiteral("/P12(1).vrt"));
    EXPECT_EQ(folder, tests);
    EXPECT_EQ(name, tests + QStringLiteral("/P12(1).vrt"));
}

TEST(MessageAsker, FileDialogsWithNoFolderOfTheirKindOpenInTheTestsFolder) {
    ensureApp();
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    // A new file in a new folder, so no kind of dialog has a remembered folder yet.
    QSettings store(dir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat);
    MessageAsker asker;
    asker.setFolderStore(&store);
    asker.setTestFolder([&] { return data; });
    // Queues the probe, then runs `open`, which returns once the probe has rejected the dialog;
    // that is why `folder` can be captured by reference. If no dialog appears, the result stays
    // empty and the comparison fails.
    const auto folderOfNextDialog = [](const std::function<void()>& open) {
        QString folder;
        onFileDialog([&](QFileDialog& d) {
            folder = d.directory().absolutePath();
            d.reject();
        });
        open();
        return folder;
    };
    // The PDF without a printer, the Excel export, the jack and sensor file and 打开.
    EXPECT_EQ(folderOfNextDialog([&] {
                  asker.saveFileName(QStringLiteral("输出PDF文件"), PdfFileFilter,
                                     QStringLiteral("P12"));
              }),
              data);
    EXPECT_EQ(folderOfNextDialog([&] {
                  asker.saveFileName(QStringLiteral("导出Excel"), ExcelWorkbookFilter,
                                     QStringLiteral("P12_汇总表"));
              }),
              data);
    EXPECT_EQ(folderOfNextDialog([&] {
                  // The filter string is a row of label and pattern pairs divided by bars, three
                  // of them here, one pattern with a leading space.
                  asker.saveFileName(QStringLiteral("新建"),
                                     QStringLiteral("All files(*.*)|*.*|qjd| *.qjd|*.|*."),
                                     QStringLiteral("qjd"), 2);
              }),
              data);
    EXPECT_EQ(folderOfNextDialog([&] {
                  asker.openFileName(QStringLiteral("打开文件"), QStringLiteral("vrt|*.vrt"), 1);
              }),
              data);
    // With no test open, the home folder rather than the working folder.
    asker.setTestFolder([] { return QString(); });
    // The same kind of dialog opened in `data` just before and was rejected. Had a cancelled
    // dialog been remembered, this one would open there again.
    EXPECT_EQ(folderOfNextDialog([&] {
                  asker.openFileName(QStringLiteral("打开文件"), QStringLiteral("vrt|*.vrt"), 1);
              }),
              QDir::homePath());
}

// The file dialogs open wide enough for their detail view: every column (name, size, type,
// date) as wide as what it shows and all of them within the view, the name column at least as
// wide as the folder's longest name, the dialog within the screen; titles and filters as asked.
TEST(MessageAsker, FileDialogsShowTheirColumnsWhole) {
    ensureApp();
    QTemporaryDir dir;
    for (const char* name : {"江南岩土二〇二六年十八号工程三号试桩静载记录.vrt", "P12.vrt",
                             "JN-2026-118 east anchor test.vrt"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    MessageAsker asker;
    asker.setTestFolder([&] { return dir.path(); });
    struct Seen {
        // The starting values are the failing ones: a dialog that was not inspected counts as not
        // shown and as native.
        bool shown = false, native = true;
        QString title;
        QStringList filters;
        int viewWidth = 0, columnsWidth = 0, nameWidth = 0, nameNeed = 0;
        QStringList cut;
        QRect frame, screen;
    };
    const auto inspect = [](Seen* seen) {
        onFileDialog([seen](QFileDialog& d) {
            seen->shown = true;
            // A native dialog has no Qt widgets to measure, so the column checks depend on Qt's
            // own dialog being used.
            seen->native = !d.testOption(QFileDialog::DontUseNativeDialog);
            seen->title = d.windowTitle();
            seen->filters = d.nameFilters();
            // Found by the object name Qt gives the detail view. Without it the widths stay 0,
            // which the check of `nameNeed` catches.
            auto* tree = d.findChild<QTreeView*>(QStringLiteral("treeView"));
            if (tree) {
                // The folder is read in the background: wait for its files.
                QElapsedTimer waited;
                waited.start();
                // Waits for the three files made above, handling events in slices of up to 50 ms
                // so that the model can deliver its rows. After 5 seconds the measuring goes on
                // with whatever has arrived.
                while (tree->model()->rowCount(tree->rootIndex()) < 3 && waited.elapsed() < 5000)
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
                // One more round lets resizing set off by the last rows finish before the widths
                // are read.
                QApplication::processEvents();
                const QHeaderView* header = tree->header();
                // QTreeView makes sizeHintForColumn protected while its base class has it public;
                // the virtual call still reaches the tree's version.
                const auto* view = static_cast<const QAbstractItemView*>(tree);
                seen->viewWidth = tree->viewport()->width();
                for (int c = 0; c < header->count(); ++c) {
                    if (header->isSectionHidden(c)) continue;
                    // A column needs the larger of its heading and its widest entry. With a
                    // heading of 60 and entries of 140 the need is 140, and a column 1 set to 120
                    // is noted as "1: 120 < 140".
                    const int need =
                        std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c));
                    seen->columnsWidth += header->sectionSize(c);
                    if (c == 0) seen->nameWidth = header->sectionSize(c), seen->nameNeed = need;
                    if (header->sectionSize(c) < need)
                        seen->cut << QStringLiteral("%1: %2 < %3")
                                         .arg(c)
                                         .arg(header->sectionSize(c))
                                         .arg(need);
                }
            }
            seen->frame = d.frameGeometry();
            seen->screen = d.screen()->availableGeometry();
            d.reject();
        });
    };
    Seen open, save;
    inspect(&open);
    EXPECT_TRUE(
        asker.openFileName(QStringLiteral("打开文件"), QStringLiteral("vrt|*.vrt"), 1).isEmpty());
    inspect(&save);
    EXPECT_TRUE(asker
                    .saveFileName(QStringLiteral("另存为"), QStringLiteral("vrt|*.vrt"),
                                  QStringLiteral("P12"))
                    .isEmpty());
    for (const Seen* seen : {&open, &save}) {
        // Stops here if the dialog was missed, since the other fields would then hold only their
        // starting values.
        ASSERT_TRUE(seen->shown);
        EXPECT_FALSE(seen->native);
        EXPECT_EQ(seen->filters, QStringList{QStringLiteral("vrt (*.vrt)")});
        EXPECT_TRUE(seen->cut.isEmpty()) << seen->cut.join(u", ").toStdString() << " in "
                                         << seen->frame.width() << " of " << seen->screen.width();
        // Both sums are 0 when nothing was measured, which would pass; the check that `nameNeed`
        // is above 0 rules that out.
        EXPECT_LE(seen->columnsWidth, seen->viewWidth);
        EXPECT_GE(seen->nameWidth, seen->nameNeed);
        EXPECT_GT(seen->nameNeed, 0);
        EXPECT_LE(seen->frame.width(), seen->screen.width());
    }
    EXPECT_EQ(open.title, QStringLiteral("打开文件"));
    EXPECT_EQ(save.title, QStringLiteral("另存为"));
}

} // namespace
