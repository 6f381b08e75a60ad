// Qt's own file dialog speaks Chinese under the "C.UTF-8" locale of a fresh Debian machine: its
// file types (a folder, the program's data file), dates and sizes, and the program's own entries,
// with the locale of the environment given back to the programs started from here.
#include "core/app/Associations.h"
#include "core/files/DataFileFormats.h"
#include "core/files/FileDialogs.h"

#include "support/WidgetTestSupport.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// The row of `name` in the dialog's detail view, once the folder has been read.
QStringList rowOf(QTreeView* view, const QString& name) {
    QAbstractItemModel* model = view->model();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < model->rowCount(root); ++r) {
            if (model->index(r, 0, root).data().toString() != name) continue;
            QStringList cells;
            for (int c = 0; c < model->columnCount(root); ++c)
                cells << model->index(r, c, root).data().toString();
            if (!cells.last().isEmpty()) return cells;
        }
    }
    return {};
}

} // namespace

TEST(QtFileDialog, SpeaksChineseUnderTheLocaleOfAFreshMachine) {
    ensureApp();
    // The program's MIME type, as the program installs it for the user at start.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    installUserAssociations(dataHome,
                            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                            QCoreApplication::applicationFilePath());
    EXPECT_EQ(
        QMimeDatabase().mimeTypeForName(QStringLiteral("application/x-vrt-loadtest")).comment(),
        u"静力载荷试验数据");
    EXPECT_EQ(QLocale().name(), u"zh_CN");
    EXPECT_EQ(QLocale::system().name(), u"zh_CN");
    EXPECT_EQ(qgetenv("LC_ALL"), "C.UTF-8"); // what the programs started from here see

    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFile data(dir.filePath(QStringLiteral("P1.vrt")));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write(QByteArray(300, 'x'));
    data.close();

    QFileDialog dialog(nullptr, QStringLiteral("打开文件"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the dialog Qt shows on this desktop
    dialog.setNameFilters(dialogFilters(openDialogFilter()));
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    const QStringList folder = rowOf(view, QStringLiteral("sub"));
    const QStringList file = rowOf(view, QStringLiteral("P1.vrt"));
    ASSERT_EQ(folder.size(), 4);
    ASSERT_EQ(file.size(), 4);
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), u"类型");
    EXPECT_EQ(folder[2], u"文件夹");
    EXPECT_EQ(file[1], u"300 字节");
    EXPECT_EQ(file[2], u"静力载荷试验数据");
    const QDateTime modified = QFileInfo(data).lastModified();
    EXPECT_EQ(file[3],
              QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
    // The program's own entries: the one for every file in Chinese too.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    ASSERT_GT(types->count(), 1);
    EXPECT_EQ(types->itemText(0), u"所有文件 (*.*)");
    for (int i = 0; i < types->count(); ++i)
        EXPECT_FALSE(types->itemText(i).contains(u"files", Qt::CaseInsensitive))
            << types->itemText(i).toStdString();
}
