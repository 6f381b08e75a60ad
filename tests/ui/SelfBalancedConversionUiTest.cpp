// The conversion dialog of a self-balanced test run from the main window through its widgets: a
// refused box keeps the dialog open and the test as it was, "等效转换" stores the parameters and
// shows the conversion table without writing the file, and one undo takes it all back.
#include "UiTestSupport.h"
#include "ui/charts/ConversionDialog.h"

#include "core/model/RecordTable.h"
#include "core/platform/Asker.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

QByteArray conversionFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList conversionItems(const Session& s) {
    QStringList items;
    for (int row = 61; row <= 66; ++row) items << headerText(s.test.RecordTable, row, Field::A);
    return items;
}

TEST(ConversionDialogUi, StoresTheParametersAndShowsTheConversionWithoutSaving) {
    ensureApp();
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    const QString path = home.filePath(QStringLiteral("Z1.zph"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/selfbalanced-311.zph"), path));
    auto session = std::make_unique<Session>();
    validateSettings(session->options.SettingsTable);
    MainWindow window(std::move(session));
    window.resize(1400, 900);
    window.show();
    window.openFile(path);
    const Session& s = window.session();
    ASSERT_EQ(s.CurrentFilePath, path);
    const QByteArray file = conversionFileBytes(path);
    const QStringList opened = conversionItems(s);
    ASSERT_TRUE(window.action("mnuDxzh", "miDdxzz")->isEnabled());

    ScriptedAsker asker;
    asker.expect(QStringLiteral("请输入相关参数！\n桩身弹性模量 Ep未填写。"));
    window.setAsker(asker);
    QStringList seen;
    window.setConversionDialogHook([&](ConversionDialog& dialog) {
        seen << dialog.windowTitle() << QString::number(dialog.compressionOption()->isChecked());
        for (int k = 0; k < 5; ++k) dialog.box(ConversionParameter(k))->clear();
        dialog.box(ConversionParameter::Length)->setText(QStringLiteral("12"));
        dialog.saveButton()->click(); // empty boxes: refused, the dialog stays on the first
        seen << QString::number(dialog.isVisible()) << QString::number(s.DataModified);
        QLineEdit* named = dialog.box(ConversionParameter::Modulus);
        seen << QString::number(dialog.focusWidget() == named);
        const std::array<const char*, 4> rest = {"3E+07", "0.5", "100", "0.8"};
        for (int k = 0; k < 4; ++k)
            dialog.box(ConversionParameter(k + 1))
                ->setText(QString::fromUtf8(rest[std::size_t(k)]));
        dialog.box(ConversionParameter::UpliftFactor)->setText(QStringLiteral("x"));
        dialog.convertButton()->click();
        seen << QString::number(dialog.isVisible());
    });
    window.runCommand("miDdxzz");
    EXPECT_EQ(seen, (QStringList{"等效转换", "1", "1", "0", "1", "0"}));
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(asker.lastIcon, Icon::Stop);

    // γ2 is not checked for a compression pile: its item stays.
    EXPECT_EQ(conversionItems(s),
              (QStringList{"12", "3E+07", "0.5", "100", "0.8", opened.value(5)}));
    EXPECT_TRUE(s.DataModified);
    EXPECT_EQ(s.view.TableView, 2);
    EXPECT_EQ(s.view.CurveView, 1);
    QAbstractItemModel* grid = window.grid()->model();
    EXPECT_EQ(grid->index(0, 7).data().toString(), QStringLiteral("总位移(mm)"));
    EXPECT_EQ(grid->rowCount(), 2 + int(s.derived.LevelSummary.size()));
    EXPECT_EQ(grid->index(2, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(conversionFileBytes(path), file);

    window.runCommand("miEUndo");
    EXPECT_EQ(conversionItems(s), opened);
}

} // namespace
