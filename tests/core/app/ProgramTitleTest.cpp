// The program's title and the name its stored settings go under carry the one project version:
// a settings name that drifted from it would lose every user's recent files.
#include "core/app/ProgramTitle.h"
#include "core/model/Session.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

TEST(ProgramTitle, CarriesTheProjectVersionOnce) {
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("^VRT 静力载荷数据处理软件 (\\d+\\.\\d+\\.\\d+)$"))
            .match(programTitle());
    ASSERT_TRUE(title.hasMatch()) << programTitle().toStdString();
    EXPECT_EQ(settingsApplicationName(), QStringLiteral("VRT ") + title.captured(1));
    Session s;
    s.CurrentFilePath = QStringLiteral("/data/pile 7.vrt");
    EXPECT_EQ(windowCaption(s), programTitle() + QStringLiteral(" - /data/pile 7.vrt"));
}

// A new or imported test has no file until its first save: the caption names no file of a
// folder, only "新文件" with the extension its first save proposes.
TEST(ProgramTitle, AnUntitledTestIsCaptionedAsANewFile) {
    Session s;
    s.Untitled = true;
    for (const char* path : {"新文件.vrt", "/data/readings-sheetjs.vmk", "/data/imported.vrt"}) {
        s.CurrentFilePath = QString::fromUtf8(path);
        const QString caption = windowCaption(s);
        EXPECT_EQ(caption, programTitle() + QStringLiteral(" - 新文件.") +
                               QString::fromUtf8(path).section(u'.', -1))
            << caption.toStdString();
    }
}

} // namespace
