// Axis steps of a damaged file past any size a chart draws (a settlement step of 1.4e15 mm): the
// file opens, the charts draw them with their default steps, and the open's notice names them and
// says so; a sound
// file opens without that line.
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace vrt;

namespace {

const QString StepMark = QStringLiteral("超出曲线能绘制的大小");

ReadOutcome openDataFile(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << path.toStdString();
    return read;
}

TEST(AxisStepNotice, StepsPastAnyDrawnSizeAreNamed) {
    struct Case {
        const char* fixture;
        float load;
        float settlement;
        const char* named;
    };
    const Case cases[] = {
        {"slow-test.vrt", 200, 1.4e15f, "沉降坐标步长 1.4e+15 mm"},
        {"slow-test.vrt", 3e12f, 0.6f, "荷载坐标步长 3e+12 kN"},
        {"plate-rebound.vrt", 5e-9f, 7.8e20f, "荷载坐标步长 5e-09 kPa、沉降坐标步长 7.8e+20 mm"},
        {"anchor-cycles.vrt", 50, 2e8f, "沉降坐标步长 2e+08 mm"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixture << ' ' << c.load << ' ' << c.settlement);
        ReadOutcome sound =
            openDataFile(QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(c.fixture));
        ASSERT_TRUE(sound.session);
        Session& s = *sound.session;
        // Steps fixed by hand are the ones a save stores.
        s.test.ManualAxes = true;
        s.test.AxisStepLoad = c.load;
        s.test.AxisStepSettlement = c.settlement;
        const QString path = dir.filePath(QString::fromLatin1(c.fixture));
        ASSERT_EQ(saveTestAs(s, path), std::nullopt);
        const ReadOutcome damaged = openDataFile(path);
        ASSERT_TRUE(damaged.session);
        EXPECT_FLOAT_EQ(damaged.session->test.AxisStepSettlement, c.settlement);
        const QString line =
            QStringLiteral("文件 %1 的%2%3").arg(path, QString::fromUtf8(c.named), StepMark);
        EXPECT_TRUE(damaged.notice().contains(line)) << damaged.notice().toStdString();
        // The step the file holds is not used; the charts choose one (not a step of 0).
        EXPECT_TRUE(
            damaged.notice().contains(QStringLiteral("曲线不用此步长，改按默认步长绘制坐标")));
        EXPECT_FALSE(damaged.notice().contains(QStringLiteral("步长为 0")));
    }
}

TEST(AxisStepNotice, SoundFilesOpenWithoutIt) {
    const QDir fixtures(QStringLiteral(VRT_FIXTURES "/files"));
    int opened = 0;
    for (const QString& name :
         fixtures.entryList({"*.vrt", "*.vmk", "*.vhn", "*.vwy", "*.zph"}, QDir::Files)) {
        const ReadOutcome file = openDataFile(fixtures.filePath(name));
        if (!file.session) continue;
        ++opened;
        EXPECT_FALSE(file.notice().contains(StepMark)) << name.toStdString();
    }
    EXPECT_GE(opened, 10);
}

} // namespace
