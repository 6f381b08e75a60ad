// The recent-file ring in the per-user store: which slot each path takes, how entries move to
// the front and how a missing entry leaves the list.
#include "core/files/RecentFiles.h"

#include "core/base/NativePath.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

class RecentFilesRing : public testing::Test {
protected:
    RecentFilesRing() : store(dir.filePath("recent.ini"), QSettings::IniFormat), list(store) {}

    QString first() const { return store.value("RFilelist/FirstFile").toString(); }
    QString slot(int n) const {
        return store.value(QStringLiteral("RFilelist/File%1").arg(n)).toString();
    }
    QStringList slotPaths() const { return {slot(0), slot(1), slot(2), slot(3)}; }
    // A full ring, "a" newest: a in slot 0, b in 1, c in 2, d in 3.
    void fill() {
        for (const char* p : {"d", "c", "b", "a"}) list.AddRecentFile(QString::fromLatin1(p));
    }

    QTemporaryDir dir;
    QSettings store;
    RecentFiles list;
};

TEST_F(RecentFilesRing, PathsTakeTheSlotBeforeTheNewest) {
    EXPECT_TRUE(list.entries().isEmpty());
    list.AddRecentFile("/data/a.vrt");
    EXPECT_EQ(first(), "3");
    EXPECT_EQ(slot(3), "/data/a.vrt");

    for (const char* p : {"b", "c", "d"}) list.AddRecentFile(QString::fromLatin1(p));
    EXPECT_EQ(first(), "0");
    EXPECT_EQ(slotPaths(), (QStringList{"d", "c", "b", "/data/a.vrt"}));

    // A fifth path takes the oldest entry's slot; that entry is gone.
    list.AddRecentFile("e");
    EXPECT_EQ(first(), "3");
    EXPECT_EQ(slot(3), "e");
    EXPECT_EQ(list.entries(), (QStringList{"e", "d", "c", "b"}));
    EXPECT_EQ(list.FindRecentFile("/data/a.vrt"), RecentFiles::NotListed);
}

TEST_F(RecentFilesRing, BlankPathsAreNeverStored) {
    list.AddRecentFile("a");
    list.AddRecentFile("   ");
    list.AddRecentFile("");
    EXPECT_EQ(first(), "3");
    EXPECT_EQ(list.entries(), QStringList{"a"});
}

TEST_F(RecentFilesRing, MovesToTheFront) {
    struct Case {
        int position;
        QStringList order;
        QString first;
        QStringList slotPaths;
    };
    const Case cases[] = {
        {0, {"a", "b", "c", "d"}, "0", {"a", "b", "c", "d"}}, // already first: nothing changes
        {1, {"b", "a", "c", "d"}, "0", {"b", "a", "c", "d"}},
        {2, {"c", "a", "b", "d"}, "0", {"c", "a", "b", "d"}},
        // The oldest of a full ring: only the newest slot moves back, no path is copied.
        {3, {"d", "a", "b", "c"}, "3", {"a", "b", "c", "d"}},
        {4, {"a", "b", "c", "d"}, "0", {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        store.clear();
        fill();
        list.moveToFront(c.position);
        EXPECT_EQ(list.entries(), c.order);
        EXPECT_EQ(first(), c.first);
        EXPECT_EQ(slotPaths(), c.slotPaths);
    }
}

TEST_F(RecentFilesRing, MovesWithinARingThatWrapsAround) {
    for (const char* p : {"x", "c", "b", "a"}) list.AddRecentFile(QString::fromLatin1(p));
    list.AddRecentFile("n"); // newest in slot 3, then slotPaths 0, 1, 2
    ASSERT_EQ(list.entries(), (QStringList{"n", "a", "b", "c"}));
    list.moveToFront(2);
    EXPECT_EQ(list.entries(), (QStringList{"b", "n", "a", "c"}));
    EXPECT_EQ(first(), "3");
    EXPECT_EQ(slotPaths(), (QStringList{"n", "a", "c", "b"}));
}

TEST_F(RecentFilesRing, OpeningAListedPathMovesItElseAddsIt) {
    for (const char* p : {"/r/d", "/r/c", "/r/b", "/r/a"}) list.AddRecentFile(p);
    list.noteOpened("/r/c");
    EXPECT_EQ(list.entries(), (QStringList{"/r/c", "/r/a", "/r/b", "/r/d"}));
    list.noteOpened("/r/c");
    EXPECT_EQ(list.entries(), (QStringList{"/r/c", "/r/a", "/r/b", "/r/d"}));
    // Letter case counts: another spelling is another entry.
    EXPECT_EQ(list.FindRecentFile("/r/C"), RecentFiles::NotListed);
    list.noteOpened("/r/C");
    EXPECT_EQ(list.entries(), (QStringList{"/r/C", "/r/c", "/r/a", "/r/b"}));
}

TEST_F(RecentFilesRing, OpenedPathsAreKeptAbsoluteAndClean) {
    const QString here = QDir::currentPath();
    list.noteOpened("/r/./x/../a.vrt");
    list.noteOpened("samples//b.vrt");
    EXPECT_EQ(list.entries(), (QStringList{here + "/samples/b.vrt", "/r/a.vrt"}));
    // The same file by another spelling moves its entry rather than adding one.
    list.noteOpened("/r//a.vrt");
    EXPECT_EQ(list.entries(), (QStringList{"/r/a.vrt", here + "/samples/b.vrt"}));
    // An entry an earlier version kept as typed gives way to the absolute path when opened.
    list.AddRecentFile("samples/c.vrt");
    list.noteOpened("samples/c.vrt");
    EXPECT_EQ(list.entries(),
              (QStringList{here + "/samples/c.vrt", "/r/a.vrt", here + "/samples/b.vrt"}));
}

TEST_F(RecentFilesRing, RemovingAnEntryClosesTheGap) {
    struct Case {
        int added; // entries before the removal, newest last added
        int position;
        QStringList left;
    };
    const Case cases[] = {
        {4, 0, {"b", "c", "d"}},
        {4, 1, {"a", "c", "d"}},
        {4, 3, {"a", "b", "c"}},
        {2, 0, {"b"}},
        {1, 0, {}},
        {3, 5, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.added << " entries, removing " << c.position);
        store.clear();
        const QStringList paths{"a", "b", "c", "d"};
        for (int i = c.added - 1; i >= 0; --i) list.AddRecentFile(paths[i]);
        list.remove(c.position);
        EXPECT_EQ(list.entries(), c.left);
        // The freed slot is the one the next path takes: nothing listed is lost.
        list.AddRecentFile("new");
        EXPECT_EQ(list.entries(), QStringList{"new"} + c.left.mid(0, RecentFiles::Size - 1));
    }
}

TEST_F(RecentFilesRing, AFirstSlotThatIsNoSlotNumberCountsAsZero) {
    store.setValue("RFilelist/File0", "a");
    store.setValue("RFilelist/File1", "b");
    for (const char* bad : {"x", "7", "-1"}) {
        store.setValue("RFilelist/FirstFile", bad);
        EXPECT_EQ(list.entries(), (QStringList{"a", "b"})) << bad;
    }
}

} // namespace

// A name that is no UTF-8 is listed again, after the store was written and read back, as the
// very same bytes.
TEST_F(RecentFilesRing, ANameThatIsNoUtf8KeepsItsBytes) {
    const QString gbk = pathFromNativeBytes("/data/\xb2\xe2\xca\xd4.vrt");
    list.AddRecentFile(QStringLiteral("/data/测试.vrt"));
    list.AddRecentFile(gbk);
    store.sync();
    QSettings reread(dir.filePath("recent.ini"), QSettings::IniFormat);
    const QStringList entries = RecentFiles(reread).entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(nativeBytesOfPath(entries[0]), QByteArray("/data/\xb2\xe2\xca\xd4.vrt"));
    EXPECT_EQ(entries[1], QStringLiteral("/data/测试.vrt"));
}
