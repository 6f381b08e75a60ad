// The desktop entry and MIME type of the data files in the user's data folder.
#include "app/Associations.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

TEST(Associations, AreWrittenOnceIntoTheUsersFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(installUserAssociations(home.path(), "/opt/my tools/vrt"));
    QFile desktop(home.filePath("applications/vrt.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(desktop.readAll());
    EXPECT_TRUE(entry.contains("Exec=\"/opt/my tools/vrt\" %f\n"));
    EXPECT_TRUE(entry.contains("MimeType=application/x-vrt-loadtest;"));
    QFile package(home.filePath("mime/packages/vrt.xml"));
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    const QByteArray xml = package.readAll();
    for (const char* ext : {"*.vrt", "*.vmk", "*.vhn", "*.vwy", "*.zph"})
        EXPECT_TRUE(xml.contains(ext)) << ext;

    // A file the user already has is left as it is.
    desktop.close();
    ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
    desktop.write("mine");
    desktop.close();
    EXPECT_TRUE(installUserAssociations(home.path(), "/usr/bin/vrt"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    EXPECT_EQ(desktop.readAll(), "mine");
}

TEST(Associations, TheHelpPageIsPutWhereTheBrowserCanOpenIt) {
    QTemporaryDir home;
    const QString path = installHelpPage(home.path());
    ASSERT_FALSE(path.isEmpty());
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("VRT"));
    EXPECT_EQ(installHelpPage(home.path()), path);
}
