// Opening a data file through its three entries: questions, messages, the swap of the open
// test, and what the window is told afterwards.
#include "core/files/OpenFile.h"
#include "core/files/RecentFiles.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

const QString Fixtures = QStringLiteral(VRT_FIXTURES "/files/");
const QString NotFound = QStringLiteral("当前文件不存在，路径错误！");
const QString Empty = QStringLiteral("当前文件为空！");
const QString SaveFirst = QStringLiteral("文件没有保存！保存否？");
const QString Rename = QStringLiteral("数据文件后缀名为vrt..bin是否改为vrt？");
const QString OpenTitle = QStringLiteral("打开文件");

class Opening : public testing::Test {
protected:
    Opening()
        : store(dir.filePath("recent.ini"), QSettings::IniFormat), recent(store),
          session(std::make_unique<Session>()), context{*session, asker, &recent, nullptr} {
        validateSettings(session->options.SettingsTable);
        // The test open before: recognisable, modified.
        session->view.CurrentFilePath = QStringLiteral("/previous/test.vrt");
        setHeaderText(session->test.RecordTable, 8, Field::A, u"PREVIOUS");
    }
    QString copy(const QString& fixture, const QString& as) {
        const QString path = dir.filePath(as);
        QFile::copy(Fixtures + fixture, path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }
    QString emptyFile(const QString& name) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        return f.fileName();
    }
    bool previousStays() const {
        return session->view.CurrentFilePath == u"/previous/test.vrt" &&
               headerText(session->test.RecordTable, 8, Field::A) == u"PREVIOUS";
    }

    QTemporaryDir dir;
    QSettings store;
    RecentFiles recent;
    ScriptedAsker asker;
    std::unique_ptr<Session> session;
    OpenContext context;
};

TEST_F(Opening, TheOpenCommandOpensTheChosenFile) {
    const QString path = copy("slow-test.vrt", "S12.vrt");
    asker.expectFile(OpenTitle, path);
    const OpenReport report = FileOpenDialog(context);
    EXPECT_EQ(report.outcome, OpenOutcome::Opened);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(session->view.CurrentFilePath, path);
    EXPECT_EQ(report.caption, QStringLiteral("VRT 静力载荷数据处理软件 3.8.0 -  ") + path);
    EXPECT_EQ(headerText(session->test.RecordTable, 8, Field::A), u"S-12");
    EXPECT_FALSE(session->view.DataModified);
    EXPECT_EQ(session->view.TableView, 1);
    EXPECT_EQ(session->derived.LevelCount(), 2);
    EXPECT_EQ(session->derived.MaxLoad, 800);
    EXPECT_FALSE(report.askProjectInformation);
    EXPECT_EQ(recent.entries(), QStringList{path});
    // The equipment waits for the next new test.
    EXPECT_EQ(session->test.RecordTableVmk[12].ItemC.text(), u"1");
}

TEST_F(Opening, AModifiedTestIsSavedOrKeptBeforeAnythingElse) {
    session->view.DataModified = true;
    asker.expect(SaveFirst, Answer::Cancel);
    EXPECT_EQ(FileOpenDialog(context).outcome, OpenOutcome::Cancelled);
    EXPECT_TRUE(previousStays());
    EXPECT_TRUE(session->view.DataModified);

    int saves = 0;
    context.save = [&](Session&) {
        ++saves;
        return false; // the save failed: the open must not go on
    };
    asker.expect(SaveFirst, Answer::Yes);
    EXPECT_EQ(FileOpenDialog(context).outcome, OpenOutcome::Cancelled);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(previousStays());
    EXPECT_EQ(asker.lastButtons, Buttons::YesNoCancel);

    asker.expect(SaveFirst, Answer::No).expectFile(OpenTitle, copy("old-format.vmk", "a.vmk"));
    EXPECT_EQ(FileOpenDialog(context).outcome, OpenOutcome::Opened);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(asker.done());
}

TEST_F(Opening, FailedOpensLeaveThePreviousTestAsItWas) {
    struct Case {
        QString path;
        OpenOutcome outcome;
        QString message;
    };
    const QString longFile = dir.filePath("long.vrt");
    {
        QFile f(longFile);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(3302 * 311, ' '));
    }
    const Case cases[] = {
        {dir.filePath("missing.vrt"), OpenOutcome::NotFound, NotFound},
        {emptyFile("empty.vrt"), OpenOutcome::Empty, Empty},
        {longFile, OpenOutcome::TooLong, QStringLiteral("文件超长！")},
        {copy("slow-test.vrt", "h.vwy"), OpenOutcome::NotSupported, {}},
        {copy("slow-test.vrt", "z.ZPH"), OpenOutcome::NotSupported, {}},
        {copy("slow-test.vrt", "notes.txt"), OpenOutcome::Unknown, {}},
        {dir.path(), OpenOutcome::Empty, Empty}, // a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ScriptedAsker told;
        OpenContext here{*session, told, &recent, nullptr};
        QString seen;
        try {
            FileOpenByName(here, c.path);
        } catch (const ScriptedAsker::Unexpected& e) {
            seen = QString::fromStdString(e.what());
        }
        EXPECT_TRUE(seen.startsWith(QStringLiteral("unexpected: ")));
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(seen.contains(c.message)) << seen.toStdString();
        }
        EXPECT_TRUE(previousStays());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.vrt"))); // checking never creates a file
    EXPECT_TRUE(recent.entries().isEmpty());
}

TEST_F(Opening, EmptyFilesAreReportedWithTheEntrysIcon) {
    const QString path = emptyFile("empty.vrt");
    asker.expect(Empty);
    EXPECT_EQ(FileOpenByName(context, path).outcome, OpenOutcome::Empty);
    EXPECT_EQ(asker.lastIcon, Icon::None);
    asker.expectFile(OpenTitle, path).expect(Empty);
    EXPECT_EQ(FileOpenDialog(context).outcome, OpenOutcome::Empty);
    EXPECT_EQ(asker.lastIcon, Icon::Exclamation);
}

TEST_F(Opening, AFileEndingInVrtDotDotBinIsOfferedARename) {
    const QString refused = copy("slow-test.vrt", "a.vrt..bin");
    asker.expectFile(OpenTitle, refused).expect(Rename, Answer::No);
    EXPECT_EQ(FileOpenDialog(context).outcome, OpenOutcome::Cancelled);
    EXPECT_TRUE(QFile::exists(refused));
    EXPECT_TRUE(previousStays());

    const QString upper = copy("slow-test.vrt", "b.VRT..BIN");
    asker.expectFile(OpenTitle, upper).expect(Rename, Answer::Yes);
    const OpenReport report = FileOpenDialog(context);
    EXPECT_EQ(report.outcome, OpenOutcome::Opened);
    EXPECT_FALSE(QFile::exists(upper));
    EXPECT_EQ(session->view.CurrentFilePath, dir.filePath("b.vrt"));
    EXPECT_TRUE(report.caption.endsWith(u"b.vrt"));
}

TEST_F(Opening, AMissingRecentFileLeavesTheList) {
    const QString a = copy("slow-test.vrt", "a.vrt");
    for (const QString& p :
         {dir.filePath("gone.vrt"), a, dir.filePath("b.vrt"), dir.filePath("c.vrt")})
        recent.AddRecentFile(p);
    asker.expect(NotFound);
    FileOpenByName(context, dir.filePath("b.vrt"));
    EXPECT_EQ(recent.entries(), (QStringList{dir.filePath("c.vrt"), a, dir.filePath("gone.vrt")}));
    EXPECT_EQ(FileOpenByName(context, a).outcome, OpenOutcome::Opened);
    EXPECT_EQ(recent.entries(), (QStringList{a, dir.filePath("c.vrt"), dir.filePath("gone.vrt")}));
}

TEST_F(Opening, ReadingsFromTheInstrumentAskForTheProjectData) {
    const QString path = copy("slow-test.vrt", "gg.vrt");
    {
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.seek(7 * 311 + 82); // row 7, field A
        f.write("gg                  ");
    }
    EXPECT_TRUE(FileOpenByName(context, path).askProjectInformation);
}

TEST_F(Opening, TheBatchExportReadsItsFileAndFillsItsRow) {
    session->batch.BatchFilePath = copy("integer-loads.vhn", "any.name");
    session->batch.BatchResults.resize(2);
    session->batch.BatchIndex = 0;
    session->options.SettingsTable.setText(74, Field::A, u"1");
    const OpenReport report = FileOpen_Click3(context);
    EXPECT_EQ(report.outcome, OpenOutcome::Opened); // read as a ".vhn" file
    EXPECT_EQ(session->test.RecordLayout, Layout::Vhn);
    EXPECT_EQ(session->batch.BatchResults[0].TestNumber, u"S-12");
    EXPECT_EQ(session->batch.BatchResults[0].MaxLoad, 1200);
    EXPECT_EQ(session->batch.BatchFilePath, dir.filePath("any.name")); // the batch goes on

    session->batch.BatchFilePath.clear();
    EXPECT_EQ(FileOpen_Click3(context).outcome, OpenOutcome::Cancelled);
}

TEST(RecentFileList, KeepsFourPathsNewestFirst) {
    QTemporaryDir dir;
    QSettings store(dir.filePath("r.ini"), QSettings::IniFormat);
    RecentFiles list(store);
    for (const char* p : {"/a", "/b", "/c", "/d", "/e"}) list.AddRecentFile(QString::fromLatin1(p));
    EXPECT_EQ(list.entries(), (QStringList{"/e", "/d", "/c", "/b"}));
    EXPECT_EQ(list.FindRecentFile("/c"), 2);
    EXPECT_EQ(list.FindRecentFile("/a"), RecentFiles::NotListed);
    list.noteOpened("/c");
    EXPECT_EQ(list.entries(), (QStringList{"/c", "/e", "/d", "/b"}));
    list.noteOpened("/c");
    EXPECT_EQ(list.entries(), (QStringList{"/c", "/e", "/d", "/b"}));
    list.AddRecentFile("  ");
    EXPECT_EQ(list.entries().size(), 4);
    list.remove(1);
    EXPECT_EQ(list.entries(), (QStringList{"/c", "/d", "/b"}));
}

} // namespace
