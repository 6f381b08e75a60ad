// The desktop entry and MIME type of the data files in the user's data folder.
#include "core/app/Associations.h"

#include "core/files/DataFileFormats.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/PipeRescue.h"

using namespace vrt;

TEST(Associations, AreKeptUpToDateInTheUsersFolders) {
    QTemporaryDir home, config;
    ASSERT_TRUE(installUserAssociations(home.path(), config.path(), "/opt/my tools/vrt"));
    QFile desktop(home.filePath("applications/vrt.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(desktop.readAll());
    EXPECT_TRUE(entry.contains("Exec=\"/opt/my tools/vrt\" %f\n"));
    EXPECT_TRUE(entry.contains("MimeType=application/x-vrt-loadtest;"));
    desktop.close();
    QFile package(home.filePath("mime/packages/vrt.xml"));
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    const QByteArray xml = package.readAll();
    for (const char* ext : {"*.vrt", "*.vmk", "*.vhn", "*.vwy", "*.zph"})
        EXPECT_TRUE(xml.contains(ext)) << ext;

    // The program moved: the desktop starts it where it is now.
    EXPECT_TRUE(installUserAssociations(home.path(), config.path(), "/usr/bin/vrt"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(desktop.readAll()).contains("Exec=\"/usr/bin/vrt\" %f\n"));
    QFile list(config.filePath("mimeapps.list"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().contains("application/x-vrt-loadtest=vrt.desktop\n"));
}

// A default-application list that is a pipe is neither read (which would wait for a writer and
// hang the start) nor replaced. Should the start read it anyway, a writer opens the pipe after
// two seconds, and again while it waits, so that the test ends, and says so.
TEST(Associations, ADefaultApplicationListThatIsAPipeIsLeftAlone) {
    QTemporaryDir home, config;
    const QString pipe = config.filePath(QStringLiteral("mimeapps.list"));
    ASSERT_TRUE(::testsupport::makePipe(pipe));
    bool waited = false;
    const bool ok = ::testsupport::runWithoutWaitingOnPipe(pipe, waited, [&] {
        return installUserAssociations(home.path(), config.path(), "/usr/bin/vrt");
    });
    EXPECT_FALSE(waited) << "the start waited on the pipe";
    EXPECT_FALSE(ok);
    EXPECT_FALSE(QFileInfo(pipe).isFile());
    EXPECT_TRUE(QFileInfo(home.filePath("applications/vrt.desktop")).isFile());
}

// The package lists every kind of data file, and the copy installed with the program is the
// same text as the one the program writes.
TEST(Associations, TheMimePackageListsEveryDataFileKind) {
    const QByteArray xml = mimePackage();
    for (const DataFileFormat& f : dataFileFormats())
        EXPECT_TRUE(xml.contains("<glob pattern=\"*" + f.extension.toString().toUtf8() + "\"/>"))
            << f.extension.toString().toStdString();
    QFile shipped(QStringLiteral(VRT_FIXTURES "/../../resources/vrt-mime.xml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(shipped.readAll(), xml);
}

TEST(Associations, TheProgramBecomesTheDefaultAndOtherChoicesStay) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", "[Default Applications]\napplication/x-vrt-loadtest=vrt.desktop\n"},
        {"[Default Applications]\ntext/plain=gedit.desktop\n[Added Associations]\nx=y.desktop\n",
         "[Default "
         "Applications]\ntext/plain=gedit.desktop\napplication/x-vrt-loadtest=vrt.desktop\n"
         "[Added Associations]\nx=y.desktop\n"},
        {"[Default Applications]\napplication/x-vrt-loadtest=other.desktop\n",
         "[Default Applications]\napplication/x-vrt-loadtest=vrt.desktop\n"},
        {"[Added Associations]\nx=y.desktop",
         "[Added Associations]\nx=y.desktop\n[Default Applications]\n"
         "application/x-vrt-loadtest=vrt.desktop\n"},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(withDefaultApplication(before, "application/x-vrt-loadtest", "vrt.desktop"),
                  after)
            << before.toStdString();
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
