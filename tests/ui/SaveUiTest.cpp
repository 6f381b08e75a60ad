// Saving from the main window: Save after an edit writes the test's own file and clears the
// modified state; closing a modified test saves it on Yes and stays open when the save fails.
#include "UiTestSupport.h"

#include "core/files/OpenFile.h"
#include "core/platform/Asker.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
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

} // namespace
