// The recent-file list of the file menu: every data file opened, of every kind, and every name a
// test was saved under, newest first.
#include "UiTestSupport.h"

#include "core/platform/Asker.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// The paths the menu lists, newest first, a line each.
std::string listed(const MainWindow& window, int items = 4) {
    QStringList paths;
    for (int i = 1; i <= items; ++i) {
        const QAction* item = window.action("mnuFile", QStringLiteral("miFMRU%1").arg(i));
        if (item && item->isVisible()) paths << item->text().mid(3); // after "&1 "
    }
    return paths.join(u'\n').toStdString();
}

std::string lines(const QStringList& paths) {
    return paths.join(u'\n').toStdString();
}

TEST(RecentFilesUi, EveryKindOfDataFileOpenedIsListed) {
    OpenWindow w;
    MainWindow& window = *w.window;
    NoticesLogged asker;
    window.setAsker(asker);
    const QDir fixtures(QStringLiteral(VRT_FIXTURES "/files"));
    for (const char* name : {"integer-loads.vhn", "old-format.vmk", "horizontal-rows.vwy",
                             "selfbalanced-oil.zph", "long-test.vrt"}) {
        const QString path = fixtures.absoluteFilePath(QString::fromLatin1(name));
        window.openFile(path);
        ASSERT_EQ(window.session().CurrentFilePath, path);
        EXPECT_EQ(listed(window, 1), path.toStdString());
    }
    EXPECT_EQ(listed(window), lines({fixtures.absoluteFilePath("long-test.vrt"),
                                     fixtures.absoluteFilePath("selfbalanced-oil.zph"),
                                     fixtures.absoluteFilePath("horizontal-rows.vwy"),
                                     fixtures.absoluteFilePath("old-format.vmk")}));
}

// A name saved under comes first, for an ordinary test and one kept in its family's own file;
// a save that wrote nothing lists nothing.
TEST(RecentFilesUi, EveryNameSavedUnderIsListed) {
    QTemporaryDir dir;
    OpenWindow w;
    MainWindow& window = *w.window;
    NoticesLogged asker;
    window.setAsker(asker);
    const QString title = QStringLiteral("当前数据保存为");
    for (const char* name : {"slow-test.vrt", "horizontal-rows.vwy"}) {
        SCOPED_TRACE(name);
        const QString source = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/") + name, source));
        window.openFile(source);
        const QString target = dir.filePath(QStringLiteral("saved-") + QString::fromLatin1(name));
        asker.expectFile(title, target);
        window.runCommand("miFSaveAs");
        EXPECT_TRUE(asker.done());
        ASSERT_EQ(window.session().CurrentFilePath, target);
        EXPECT_EQ(listed(window, 2), lines({target, source}));

        // A name that cannot be written: the list stays as it was.
        const std::string before = listed(window);
        asker.expectFile(title,
                         dir.filePath(QStringLiteral("no-folder/x.") + QFileInfo(source).suffix()));
        window.runCommand("miFSaveAs");
        EXPECT_TRUE(asker.done());
        EXPECT_EQ(listed(window), before);
    }
}

} // namespace
