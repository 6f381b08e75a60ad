// The main window opened on a test: tables and curves switched through its commands, checked
// through its widgets.
#include "ui/app/MainWindow.h"
#include "support/WidgetTestSupport.h"
#include "ui/charts/ChartView.h"
#include "ui/tables/GridView.h"

#include "core/files/DataFileFormats.h"
#include "core/files/LayoutPlausibility.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

TEST(MainWindow, OpensATestAndSwitchesTablesAndCurves) {
    ensureApp();
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8()); // keep the recent files of the tests apart
    auto session = std::make_unique<Session>();
    validateSettings(session->options.SettingsTable);
    MainWindow window(std::move(session));
    window.resize(1400, 900);
    window.show();
    // Commands this version does not carry out are visibly disabled.
    EXPECT_FALSE(window.action("mnuFile", "miFSave")->isEnabled());
    EXPECT_FALSE(window.action("barStandard", "miFPrint")->isEnabled());
    EXPECT_TRUE(window.action("mnuFile", "miFOpen")->isEnabled());
    EXPECT_FALSE(window.action("mnuFile", "miFtoWord")->isEnabled());
    EXPECT_FALSE(window.action("mnuMain", "mnuEdit")->isVisible());

    window.openFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"));
    EXPECT_TRUE(window.windowTitle().endsWith(u"slow-test.vrt"));
    EXPECT_TRUE(window.headerLabel(0)->text().contains(QStringLiteral("某某大厦桩基检测工程")));
    EXPECT_EQ(window.session().view.TableView, 1);
    EXPECT_EQ(cell(window.grid(), 3, 3), u"08:00"); // record table with the oil column
    EXPECT_TRUE(window.action("mnuChart", "miCjlb")->isChecked());
    EXPECT_TRUE(window.action("mnuFile", "miFMRU1")->isVisible());
    EXPECT_TRUE(window.action("mnuFile", "miFMRU1")->text().endsWith(u"slow-test.vrt"));

    window.runCommand("miChzcjb");
    EXPECT_EQ(cell(window.grid(), 2, 3), u"0.54");
    EXPECT_TRUE(window.action("barStandard", "miChzcjb")->isChecked());
    EXPECT_FALSE(window.action("barStandard", "miTinsertOne")->isEnabled());
    window.runCommand("miChzb");
    EXPECT_EQ(cell(window.grid(), 3, 3), u"1.41");
    const GridView& summary = *dynamic_cast<GridView*>(window.grid());
    EXPECT_EQ(summary.cellArea(0, 2).second, summary.cellArea(0, 3).second); // "位移(mm)"
    EXPECT_EQ(summary.cellArea(0, 3).second.right(), summary.cellArea(1, 3).second.right());

    for (const auto& [key, view] : {std::pair{"miClgt", 3}, {"miClgQ", 2}, {"miCQS", 1}}) {
        window.runCommand(key);
        EXPECT_EQ(window.session().view.CurveView, view);
        EXPECT_TRUE(window.action("mnuCurve", key)->isChecked());
    }
    const QImage picture = window.chart()->grab().toImage();
    EXPECT_FALSE(picture.isNull());
}

} // namespace

namespace {

TEST(MainWindow, RecordRowsGoThroughTheSystemClipboard) {
    ensureApp();
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    auto session = std::make_unique<Session>();
    validateSettings(session->options.SettingsTable);
    MainWindow window(std::move(session));
    ScriptedAsker asker;
    window.setAsker(asker);
    window.resize(1400, 900);
    window.show();
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"));
    ASSERT_EQ(window.session().view.TableView, 1);

    QTableView* grid = window.grid();
    grid->setCurrentIndex(grid->model()->index(3, 1)); // the 08:00 reading
    grid->selectRow(3);
    window.runCommand("miECopy");
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(u"08:00"));
    EXPECT_TRUE(window.action("mnuEdit", "miEPaste")->isEnabled());
    EXPECT_FALSE(window.session().DataModified);

    grid->setCurrentIndex(grid->model()->index(4, 1)); // onto the 08:05 reading
    window.runCommand("miEPaste");
    EXPECT_TRUE(window.session().DataModified);
    EXPECT_EQ(cell(grid, 4, 3), u"08:00");

    // Beside the text the clipboard carries the grid's headings: a test of loads in kPa, of the
    // same width, refuses the rows of loads in kN.
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/plate-rebound.vrt"));
    ASSERT_EQ(window.session().view.TableView, 1);
    grid->setCurrentIndex(grid->model()->index(4, 1));
    const QString plateLoad = cell(grid, 4, 1);
    asker.expect(QStringLiteral("剪贴板中的行复制自列的排列不同的记录表：其第1列是“荷载(kN)”，"
                                "记录表第1列是“荷载(kPa)”，未粘贴。"));
    window.runCommand("miEPaste");
    EXPECT_TRUE(asker.done());
    EXPECT_FALSE(window.session().DataModified);
    EXPECT_EQ(cell(grid, 4, 1), plateLoad);
    EXPECT_TRUE(window.action("mnuEdit", "miEPaste")->isEnabled());

    QGuiApplication::clipboard()->setText(QString());
    asker.expect(QStringLiteral("剪贴板中没有可粘贴的记录数据。"));
    window.runCommand("miEPaste");
    EXPECT_TRUE(asker.done());
    EXPECT_FALSE(window.action("mnuEdit", "miEPaste")->isEnabled());
}

} // namespace

namespace {

// Tells the window's caption as each message is told, so that a test sees what was shown then.
struct CaptionAsker : ScriptedAsker {
    explicit CaptionAsker(const QWidget& window) : window(window) {}
    void tell(const QString& title, const QString& text, Icon icon) override {
        captions << window.windowTitle();
        ScriptedAsker::tell(title, text, icon);
    }
    const QWidget& window;
    QStringList captions;
};

TEST(MainWindow, TellsWhatTheOpenNoticedAboutTheFileOnceTheTestIsShown) {
    ensureApp();
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    auto session = std::make_unique<Session>();
    validateSettings(session->options.SettingsTable);
    MainWindow window(std::move(session));
    window.show();
    const auto bytesOf = [](const char* fixture) {
        QFile f(QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(fixture));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 dropped;       // the bytes of the record the file ends inside
        bool unlikeItsLayout; // its records are of another layout
    };
    const QByteArray slow = bytesOf("slow-test.vrt");
    const Case cases[] = {
        {"cut.vrt", slow.chopped(100), 311 - 100, false},
        {"renamed.vrt", bytesOf("old-format.vmk"), 73 * 267 % 311, true},
        {"renamed.vmk", slow, 73 * 311 % 267, true},
    };
    CaptionAsker asker(window);
    window.setAsker(asker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const int size = formatOfPath(path)->recordSize;
        QString notice = partRecordLeftOutText(path, c.dropped, size, c.bytes.size() / size);
        if (c.unlikeItsLayout) {
            notice += u'\n' + foreignLayoutText(path, *formatOfPath(path));
            // Read in another layout, readings may be no number or have no clock time and header
            // texts may not decode: the lines naming them follow, as the open gives them.
            Session previous;
            validateSettings(previous.options.SettingsTable);
            const ReadDoubts doubts = openRecordFile(path, previous, OpenEntry::ByName).doubts;
            for (const QString& line : doubts.readingLines) notice += u'\n' + line;
            if (!doubts.headerTextsLine.isEmpty()) notice += u'\n' + doubts.headerTextsLine;
        }
        asker.expect(notice);
        window.openFile(path);
        EXPECT_TRUE(asker.done());
        ASSERT_FALSE(asker.captions.isEmpty());
        EXPECT_TRUE(asker.captions.last().endsWith(path)); // the file is open when the box says so
    }
}

} // namespace
