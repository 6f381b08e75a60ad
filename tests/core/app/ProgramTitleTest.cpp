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

} // namespace
