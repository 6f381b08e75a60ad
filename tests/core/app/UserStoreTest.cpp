// The store of recent files and dialog folders: kept where it always was, and never read from
// a pipe, folder or huge file in its place.
#include "core/app/UserStore.h"

#include "support/PipeRescue.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

// Users' recent files stay where earlier versions kept them.
TEST(UserStore, IsTheFileTheStoreAlwaysUsed) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const UserStoreFile chosen =
        chooseUserStoreFile(config, QStringLiteral("VRT"), QStringLiteral("store test"));
    EXPECT_EQ(chosen.path,
              QSettings(QStringLiteral("VRT"), QStringLiteral("store test")).fileName());
    EXPECT_TRUE(chosen.notice.isEmpty());
}

// What lies in the store's place is neither read (a pipe would wait for ever) nor replaced; the
// store works on in a file of its own, and the notice names the file and why.
TEST(UserStore, SomethingElseInItsPlaceIsLeftAlone) {
    enum class Kind { Pipe, Folder, HugeFile };
    for (const Kind kind : {Kind::Pipe, Kind::Folder, Kind::HugeFile}) {
        QTemporaryDir config;
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("VRT")));
        const QString usual = config.filePath(QStringLiteral("VRT/app.conf"));
        if (kind == Kind::Pipe) {
            ASSERT_TRUE(::testsupport::makePipe(usual));
        }
        if (kind == Kind::Folder) {
            ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("VRT/app.conf")));
        }
        if (kind == Kind::HugeFile) {
            QFile huge(usual);
            ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
            ASSERT_TRUE(huge.resize(MaxUserStoreFileSize + 1));
        }
        bool waited = false;
        const QString recent = ::testsupport::runWithoutWaitingOnPipe(usual, waited, [&] {
            const UserStoreFile chosen =
                chooseUserStoreFile(config.path(), QStringLiteral("VRT"), QStringLiteral("app"));
            EXPECT_TRUE(chosen.notice.contains(QDir::toNativeSeparators(usual)));
            EXPECT_NE(chosen.path, usual);
            QSettings store(chosen.path, QSettings::IniFormat);
            store.setValue(QStringLiteral("RFilelist/File0"), QStringLiteral("/data/a.vrt"));
            store.sync();
            return QSettings(chosen.path, QSettings::IniFormat)
                .value(QStringLiteral("RFilelist/File0"))
                .toString();
        });
        EXPECT_FALSE(waited) << int(kind);
        EXPECT_EQ(recent, QStringLiteral("/data/a.vrt")) << int(kind);
        const QFileInfo after(usual);
        EXPECT_EQ(after.isFile(), kind == Kind::HugeFile) << int(kind);
        if (kind == Kind::HugeFile) {
            EXPECT_EQ(after.size(), MaxUserStoreFileSize + 1);
        }
    }
}
