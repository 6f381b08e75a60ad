// The conversion dialog of a self-balanced test run from the main window through its widgets: a
// refused box keeps the dialog open and the test as it was, "等效转换" stores the parameters and
// shows the conversion table without writing the file, and one undo takes it all back; boxes
// left as they opened convert with the stored parameters and a save writes them as they were. The
// converted curve is shown beside the conversion table and beside no other, whatever shows them.
#include "UiTestSupport.h"
#include "ui/charts/ChartView.h"
#include "ui/charts/ConversionDialog.h"

#include "core/charts/CurveViews.h"
#include "core/charts/NamedCurves.h"
#include "core/platform/ChartCanvas.h"

#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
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
    EXPECT_EQ(s.view.CurveView, ConvertedCurve);
    QAbstractItemModel* grid = window.grid()->model();
    EXPECT_EQ(grid->index(0, 7).data().toString(), QStringLiteral("总位移(mm)"));
    EXPECT_EQ(grid->rowCount(), 2 + int(s.derived.LevelSummary.size()));
    EXPECT_EQ(grid->index(2, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(conversionFileBytes(path), file);

    window.runCommand("miEUndo");
    EXPECT_EQ(conversionItems(s), opened);
}

TEST(ConversionDialogUi, UntouchedBoxesConvertAndSaveWithTheStoredParameters) {
    ensureApp();
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    const QString path = home.filePath(QStringLiteral("Z1.zph"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/selfbalanced-311.zph"), path));
    const QStringList stored = {"12", "3E+07", "0.7854", "420.555", "0.75", "1.25"};
    {
        Session previous;
        validateSettings(previous.options.SettingsTable);
        ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
        ASSERT_TRUE(read.session);
        for (int k = 0; k < 6; ++k)
            setHeaderText(read.session->test.RecordTable, 61 + k, Field::A, stored[k]);
        ASSERT_EQ(saveTestAs(*read.session, path), std::nullopt);
    }
    const QByteArray file = conversionFileBytes(path);
    auto session = std::make_unique<Session>();
    validateSettings(session->options.SettingsTable);
    MainWindow window(std::move(session));
    window.show();
    window.openFile(path);
    const Session& s = window.session();
    ASSERT_EQ(conversionItems(s), stored);

    QStringList shown;
    window.setConversionDialogHook([&](ConversionDialog& dialog) {
        for (int k = 0; k < 6; ++k) shown << dialog.box(ConversionParameter(k))->text();
        dialog.convertButton()->click();
    });
    window.runCommand("miDdxzz");
    EXPECT_EQ(shown, (QStringList{"12", "30000000", "0.7854", "420.555", "0.75", "1.25"}));
    EXPECT_EQ(conversionItems(s), stored);
    EXPECT_FALSE(s.DataModified);
    EXPECT_EQ(s.view.TableView, 2);
    window.runCommand("miFSave");
    EXPECT_EQ(conversionFileBytes(path), file);
}

// What the window's chart shows: the converted curve, the self-balanced Q-s chart or neither.
enum class ChartShown { Converted, Qs, Other };

ChartShown chartShown(MainWindow& window) {
    const auto drawn = [&window](const char16_t* name) {
        ChartCanvas canvas;
        drawNamedCurve(window.session(), QStringView(name), canvas);
        return canvas.displayList().calls() == window.chart()->calls();
    };
    if (drawn(u"zph-converted")) return ChartShown::Converted;
    if (drawn(u"zph-qs")) return ChartShown::Qs;
    return ChartShown::Other;
}

struct ShownViews {
    int table;
    ChartShown chart;
    QString heading; // the grid's last heading: "总位移(mm)" for the conversion table
    bool operator==(const ShownViews&) const = default;
};

ShownViews shownViews(MainWindow& window) {
    QAbstractItemModel* grid = window.grid()->model();
    return {window.session().view.TableView, chartShown(window),
            grid->index(0, 7).data().toString()};
}

void PrintTo(const ShownViews& v, std::ostream* os) {
    *os << "table " << v.table << ", chart " << int(v.chart) << ", " << v.heading.toStdString();
}

const QString ConversionHeading = QStringLiteral("总位移(mm)");

TEST(ConversionDialogUi, UndoAndRedoOfAConversionShowTheTableOfTheStepWithItsOwnChart) {
    OpenWindow w("selfbalanced-converted.zph");
    MainWindow& window = *w.window;
    window.setConversionDialogHook([](ConversionDialog& dialog) {
        dialog.box(ConversionParameter::Weight)->setText(QStringLiteral("150"));
        dialog.convertButton()->click();
    });
    window.runCommand("miDdxzz");
    const ShownViews afterConversion = shownViews(window);
    EXPECT_EQ(afterConversion, (ShownViews{2, ChartShown::Converted, ConversionHeading}));
    window.runCommand("miEUndo");
    EXPECT_EQ(shownViews(window).table, 1);
    EXPECT_EQ(shownViews(window).chart, ChartShown::Qs);
    window.runCommand("miERedo");
    EXPECT_EQ(shownViews(window), afterConversion);
    window.runCommand("miCfd"); // a zoom draws the curve on show again
    EXPECT_EQ(shownViews(window).chart, ChartShown::Converted);
}

TEST(ConversionDialogUi, TheCurveMenuShowsTheConvertedCurveWithItsTable) {
    // A test without parameters has no converted curve to offer.
    OpenWindow w("selfbalanced-311.zph");
    MainWindow& window = *w.window;
    QAction* converted = window.action("mnuCurve", "miCdxzhqx");
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(converted->isVisible());
    EXPECT_FALSE(converted->isEnabled());

    // The file of a converted test opens on its record table and Q-s chart; the curve menu
    // shows its converted curve, and its table with it.
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/selfbalanced-converted.zph"));
    EXPECT_EQ(shownViews(window).chart, ChartShown::Qs);
    ASSERT_TRUE(converted->isEnabled());
    window.runCommand("miCdxzhqx");
    EXPECT_EQ(shownViews(window), (ShownViews{2, ChartShown::Converted, ConversionHeading}));
    EXPECT_TRUE(converted->isChecked());
    window.runCommand("miCfd"); // a zoom redraws the curve on show
    EXPECT_EQ(shownViews(window).chart, ChartShown::Converted);
    // Another curve leaves the conversion table for the summary; another table takes the
    // converted curve away.
    window.runCommand("miCQS");
    EXPECT_EQ(shownViews(window).table, 3);
    EXPECT_EQ(shownViews(window).chart, ChartShown::Qs);
    window.runCommand("miCdxzhqx");
    window.runCommand("miCjlb");
    EXPECT_EQ(shownViews(window).table, 1);
    EXPECT_EQ(shownViews(window).chart, ChartShown::Qs);
    EXPECT_FALSE(converted->isChecked());
}

} // namespace
