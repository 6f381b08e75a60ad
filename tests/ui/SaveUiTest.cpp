// Saving from the main window: Save after an edit writes the test's own file and clears the
// modified state; closing a modified test saves it on Yes and stays open when the save fails.
#include "UiTestSupport.h"

#include "core/base/GbkText.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/RecordTable.h"
#include "core/platform/Asker.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// Answers Yes to every question and keeps the messages told.
struct YesAsker : ScriptedAsker {
    Answer ask(const QString&, const QString& text, Buttons, Answer, Icon) override {
        log << text;
        return Answer::Yes;
    }
    void tell(const QString&, const QString& text, Icon) override { log << text; }
};

TEST(SaveUi, SaveWritesTheEditedTestAndTheWindowShowsIt) {
    ensureApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pile.vrt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), path));
    OpenWindow w;
    MainWindow& window = *w.window;
    window.openFile(path);
    ScriptedAsker asker;
    window.setAsker(asker);
    window.session().test.RecordTable[1].Values[Value::Gauge1] = 0.77f;
    window.session().DataModified = true;
    window.runCommand("miFSave");
    EXPECT_FALSE(window.session().DataModified);
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" - ") + path));
    EXPECT_FALSE(window.action("mnuFile", "miFSave")->isEnabled());

    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome reread = openRecordFile(path, previous, OpenEntry::ByName);
    ASSERT_EQ(reread.outcome, OpenOutcome::Opened);
    EXPECT_EQ(reread.session->test.RecordTable[1].Values[Value::Gauge1], 0.77f);

    // Closing a modified test whose file cannot be written keeps the window open.
    window.session().DataModified = true;
    window.session().CurrentFilePath = path + QStringLiteral("/not-a-folder.vrt");
    YesAsker yes;
    window.setAsker(yes);
    QCloseEvent refused;
    QApplication::sendEvent(&window, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_TRUE(window.session().DataModified);
    ASSERT_EQ(yes.log.size(), 2);
    EXPECT_EQ(yes.log[0], u"文件没有保存！保存否？");
    EXPECT_TRUE(yes.log[1].startsWith(u"无法写入文件"));
    window.setAsker(asker);
}

// Closing a modified test read from a doubted file: Save As proposes another name, and a No at
// the overwrite question goes back to the names instead of ending the save and the close.
TEST(SaveUi, ClosingADoubtedFileChoosesAnotherNameAfterANoAtTheOverwrite) {
    ensureApp();
    QTemporaryDir dir;
    const QString doubted = dir.filePath(QStringLiteral("g2.vrt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/horizontal-pairs.vwy"), doubted));
    const QByteArray original = [&] {
        QFile f(doubted);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    OpenWindow w;
    MainWindow& window = *w.window;
    NoticesLogged asker;
    window.setAsker(asker);
    window.openFile(doubted);
    ASSERT_EQ(window.session().CurrentFilePath, doubted);
    window.session().DataModified = true;
    const QString title = QStringLiteral("当前数据保存为");
    const QString copy = dir.filePath(QStringLiteral("g2-copy.vrt"));
    asker.expect(QStringLiteral("文件没有保存！保存否？"), Answer::Yes)
        .expect(QStringLiteral("此文件读入时记录不像 .vrt 格式，保存将按 .vrt 格式改写原文件。"
                               "要另存为新文件吗？"),
                Answer::Yes)
        .expectFile(title, doubted)
        .expect(QStringLiteral("该文件已经存在！覆盖它？"), Answer::No)
        .expectFile(title, copy);
    QCloseEvent close;
    QApplication::sendEvent(&window, &close);
    EXPECT_TRUE(asker.done());
    EXPECT_TRUE(close.isAccepted());
    EXPECT_EQ(asker.lastSuggested.toStdString(),
              dir.filePath(QStringLiteral("g2(1).vrt")).toStdString());
    EXPECT_TRUE(QFile::exists(copy));
    QFile f(doubted);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
}

// Save As into a kind of file that cannot hold all of the test names what it loses as the
// dialogs name it, never the file's rows and fields nor the program's own version stamp.
TEST(SaveUi, WhatAKindCannotHoldIsNamedAsTheDialogsNameIt) {
    ensureApp();
    QTemporaryDir dir;
    OpenWindow w;
    MainWindow& window = *w.window;
    struct Questions : ScriptedAsker {
        Answer ask(const QString&, const QString& text, Buttons, Answer, Icon) override {
            log << text;
            return Answer::No;
        }
    } asker;
    window.setAsker(asker);
    setHeaderText(window.session().test.RecordTable, HeaderItem::TestDateContinued, u"至11-21");
    asker.expectFile(QStringLiteral("当前数据保存为"), dir.filePath(QStringLiteral("x.vmk")));
    window.runCommand("miFSaveAs");
    ASSERT_EQ(asker.log.size(), 2);
    const QString question = asker.log[1];
    EXPECT_TRUE(question.contains(u"检测日期“2026-11-20至11-21”的后半部分“至11-21”"))
        << question.toStdString();
    EXPECT_FALSE(question.contains(u"表头")) << question.toStdString();
    EXPECT_FALSE(question.contains(u"文件版本")) << question.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.vmk"))));
}

// A project name with a control character in it: the open's notice names it, the header shows
// the rest of the name, and a save writes the rest.
TEST(SaveUi, AControlCharacterInTheProjectNameIsNamedAndTheRestKept) {
    ensureApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pile.vrt"));
    {
        Session previous;
        validateSettings(previous.options.SettingsTable);
        ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"),
                                          previous, OpenEntry::ByName);
        ASSERT_TRUE(read.session);
        setHeaderText(read.session->test.RecordTable, HeaderItem::ProjectName,
                      QStringLiteral("某某\u0007大厦"));
        ASSERT_FALSE(saveTestAs(*read.session, path));
    }
    OpenWindow w;
    MainWindow& window = *w.window;
    NoticesLogged asker;
    window.setAsker(asker);
    window.openFile(path);
    ASSERT_EQ(window.session().CurrentFilePath, path);
    ASSERT_EQ(asker.log.size(), 1);
    EXPECT_TRUE(asker.log[0].contains(u"“工程名称”含有控制字符")) << asker.log[0].toStdString();
    EXPECT_TRUE(window.headerLabel(0)->text().contains(u"某某大厦"))
        << window.headerLabel(0)->text().toStdString();
    window.session().DataModified = true;
    window.runCommand("miFSave");
    EXPECT_FALSE(window.session().DataModified);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains(encodeGbk(u"某某大厦")));
    EXPECT_FALSE(bytes.contains(encodeGbk(u"某某\u0007大厦")));
}

} // namespace
