// A header text holding a control character: the open keeps its readable part, names it in its
// notice, and a save writes the readable part; a text that does not decode stays set aside.
#include "core/base/GbkText.h"
#include "core/files/HeaderPanel.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Header.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

ReadOutcome reopen(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    return openRecordFile(path, previous, OpenEntry::ByName);
}

// The project name as the open test shows it, in each family's place.
QString projectName(const Session& s) {
    return headerPanelOf(s).captions[0];
}

void setProjectName(Session& s, const QString& name) {
    if (s.test.DataKind == DataKindCode::Horizontal)
        s.test.RecordTableSP[0].Text2.setText(name);
    else
        setHeaderText(s.test.RecordTable, HeaderItem::ProjectName, name);
}

TEST(ControlCharacterTexts, TheReadablePartIsKeptNamedAndSaved) {
    QTemporaryDir dir;
    for (const char* name :
         {"slow-test.vrt", "old-format.vmk", "horizontal-rows.vwy", "selfbalanced-oil.zph"}) {
        SCOPED_TRACE(name);
        const QString file = QString::fromLatin1(name);
        ReadOutcome first = reopen(QStringLiteral(VRT_FIXTURES "/files/") + file);
        ASSERT_EQ(first.outcome, OpenOutcome::Opened);
        Session& s = *first.session;
        // A stray byte 0x07 inside the name, as a damaged transfer leaves it.
        setProjectName(s, QStringLiteral("桩基\u0007检测A"));
        const QString damaged = dir.filePath(QStringLiteral("damaged-") + file);
        ASSERT_FALSE(saveTestAs(s, damaged));
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray stray = encodeGbk(u"桩基\u0007检测A");
        ASSERT_TRUE(f.readAll().contains(stray));
        f.close();

        ReadOutcome opened = reopen(damaged);
        ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
        EXPECT_TRUE(projectName(*opened.session).endsWith(u"桩基检测A"))
            << projectName(*opened.session).toStdString();
        EXPECT_TRUE(opened.notice().contains(QStringLiteral(
            "的表头项目“工程名称”含有控制字符（不能显示的字符）：已去掉这些字符，显示其余的文字，"
            "保存时也按其余的文字写入。")))
            << opened.notice().toStdString();

        const QString saved = dir.filePath(QStringLiteral("saved-") + file);
        ASSERT_FALSE(saveTestAs(*opened.session, saved));
        QFile g(saved);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        const QByteArray bytes = g.readAll();
        EXPECT_FALSE(bytes.contains(stray));
        EXPECT_TRUE(bytes.contains(encodeGbk(u"桩基检测A")));
        ReadOutcome again = reopen(saved);
        ASSERT_EQ(again.outcome, OpenOutcome::Opened);
        EXPECT_TRUE(projectName(*again.session).endsWith(u"桩基检测A"));
        EXPECT_FALSE(again.notice().contains(u"控制字符"));
    }
}

// A long project name, kept in pieces past the readings: a control character in a later piece
// goes the same way.
TEST(ControlCharacterTexts, APieceOfALongProjectNameKeepsItsReadablePart) {
    QTemporaryDir dir;
    ReadOutcome first = reopen(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"));
    ASSERT_EQ(first.outcome, OpenOutcome::Opened);
    const QString readable = QStringLiteral("某某市第一人民医院门诊综合楼桩基工程某某市第一人民医院"
                                            "门诊综合楼静载试验");
    QString damaged = readable;
    damaged.insert(40, QChar(0x07));
    ASSERT_TRUE(storeProjectName(*first.session, damaged));
    ASSERT_TRUE(first.session->test.LongProjectName);
    const QString path = dir.filePath(QStringLiteral("long.vrt"));
    ASSERT_FALSE(saveTestAs(*first.session, path));

    ReadOutcome opened = reopen(path);
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
    EXPECT_EQ(ProjectName(*opened.session).toStdString(), readable.toStdString());
    EXPECT_TRUE(opened.notice().contains(u"“工程名称”含有控制字符"))
        << opened.notice().toStdString();
    const QString saved = dir.filePath(QStringLiteral("saved.vrt"));
    ASSERT_FALSE(saveTestAs(*opened.session, saved));
    ReadOutcome again = reopen(saved);
    ASSERT_EQ(again.outcome, OpenOutcome::Opened);
    EXPECT_EQ(ProjectName(*again.session).toStdString(), readable.toStdString());
    EXPECT_FALSE(again.notice().contains(u"控制字符"));
}

} // namespace
