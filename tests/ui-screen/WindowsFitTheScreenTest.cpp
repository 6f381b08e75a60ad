// Every window and dialog the main window opens, on a screen of 1024 x 700: each opens within
// the screen's room, and every part of it lies inside it or in a scroll area that reaches it.
#include "UiTestSupport.h"

#include "core/files/QjdEditor.h"
#include "core/platform/Asker.h"
#include "ui/charts/CurveMarkDialog.h"
#include "ui/charts/HorizontalMarkDialogs.h"
#include "ui/info/JackSensorRecordDialog.h"
#include "ui/info/TransferredJackDialog.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <vector>

using namespace vrt;
using namespace vrt::uitests;

namespace {

struct Opened {
    QString name;
    QRect frame, room;
    QStringList outside; // parts neither inside the window nor in a scroll area
};

bool inScrollArea(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p)) return true;
    return false;
}

Opened measure(QWidget* window) {
    Opened o;
    // The dialogs declare no meta-object of their own: their C++ type names them.
    char* type = abi::__cxa_demangle(typeid(*window).name(), nullptr, nullptr, nullptr);
    o.name = QString::fromLatin1(type) + u' ' + window->windowTitle();
    std::free(type);
    o.frame = window->frameGeometry();
    o.room = window->screen()->availableGeometry();
    const QRect inside = window->rect();
    for (QWidget* part : window->findChildren<QWidget*>()) {
        if (part->isWindow() || !part->isVisibleTo(window) || inScrollArea(part, window)) continue;
        const QRect r(part->mapTo(window, QPoint(0, 0)), part->size());
        if (!inside.contains(r))
            o.outside << QString::fromLatin1(part->metaObject()->className()) + u' ' +
                             part->objectName() + u' ' + part->property("text").toString();
    }
    return o;
}

// The main window on the fixture as the program opens it: the whole room of the screen.
struct ProgramWindow : OpenWindow {
    explicit ProgramWindow(const char* fixture) : OpenWindow(fixture) {
        window->setGeometry(window->screen()->availableGeometry());
        window->showMaximized();
        QCoreApplication::processEvents();
    }
};

// Runs the command and measures each modal window it opens (a few at most), closing each.
std::vector<Opened> openedBy(MainWindow& window, const char* command) {
    std::vector<Opened> opened;
    QTimer watch;
    QPointer<QWidget> last;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last || opened.size() > 4) return;
        last = modal;
        QCoreApplication::processEvents();
        opened.push_back(measure(modal));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    watch.start(0);
    window.runCommand(command);
    QCoreApplication::processEvents();
    return opened;
}

void expectFits(const Opened& o) {
    SCOPED_TRACE(o.name.toStdString());
    EXPECT_TRUE(o.room.contains(o.frame))
        << o.frame.width() << " x " << o.frame.height() << " at " << o.frame.x() << ", "
        << o.frame.y() << " in " << o.room.width() << " x " << o.room.height();
    EXPECT_TRUE(o.outside.isEmpty()) << o.outside.join(u"; ").toStdString();
}

} // namespace

TEST(WindowsFitTheScreen, TheScreenIs1024By700) {
    ensureApp();
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1024, 700));
}

// The self-balanced raw-data window (1282 x 733 as drawn for a larger screen): its "退出" and the
// jack and sensor panel are reachable.
TEST(WindowsFitTheScreen, TheSelfBalancedRawDataWindowFitsWithItsExitAndPanel) {
    ProgramWindow w("selfbalanced-converted.zph");
    const std::vector<Opened> opened = openedBy(*w.window, "miCyssj");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].name.startsWith(u"vrt::RawDataWindow"));
    expectFits(opened[0]);
}

// Each family's windows and dialogs, as their commands open them,
TEST(WindowsFitTheScreen, EveryDialogOfEveryFamilyFits) {
    struct Case {
        const char* fixture;
        std::vector<const char*> commands;
    };
    const std::vector<const char*> common = {
        "miFNew",         "miFOpen2",   "miPgfxz",      "miPprojectInfo",
        "miPSB",          "miPtd",      "miFqjd",       "miTWYmodify",
        "miCyssj",        "miFtoExcel", "miFPageSetup", "miPparameterSetup",
        "miHAbout",       "miCzb",      "miCJxT1time",  "miThandZhuang",
        "miFPrintPreview"};
    const Case cases[] = {
        {"slow-test.vrt", common},
        {"plate-rebound.vrt", common},
        {"anchor-cycles.vrt", common},
        {"horizontal-rows.vwy", common},
        {"selfbalanced-converted.zph", common},
        {"selfbalanced-oil.zph", {"miDdxzz", "miCyssj"}},
    };
    QStringList names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ProgramWindow w(c.fixture);
        expectFits(measure(w.window.get()));
        for (const char* command : c.commands) {
            SCOPED_TRACE(command);
            for (const Opened& o : openedBy(*w.window, command)) {
                names << o.name;
                expectFits(o);
            }
        }
    }
    // The sweep reached the dialogs of each kind.
    for (const char* kind :
         {"NewTestDialog", "BatchExportDialog", "StandardSelectionDialog", "ProjectInfoDialog",
          "EquipmentDialog", "ChannelDialog", "JackSensorFileDialog",
          "DisplacementCorrectionDialog", "RawDataWindow", "ExcelExportDialog",
          "PrintSettingsDialog", "TableSettingsDialog", "AboutDialog", "CurveOptionsDialog",
          "CreepTimesDialog", "ManualSplitDialog", "PrintPreviewWindow", "ConversionDialog"})
        EXPECT_FALSE(names.filter(QString::fromLatin1(kind)).isEmpty()) << kind;
}

// The dialogs opened from within other dialogs or from a chart's point, made as their openers
// make them over the main window.
TEST(WindowsFitTheScreen, TheDialogsOpenedFromOtherDialogsFit) {
    ProgramWindow horizontal("horizontal-rows.vwy");
    ProgramWindow vertical("slow-test.vrt");
    Session& s = vertical.window->session();
    ScriptedAsker asker;
    QjdEditor editor;
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<HorizontalLoadsDialog>(horizontal.window->session(),
                                                              horizontal.window.get()));
    ScriptedAsker markAsker;
    dialogs.push_back(std::make_unique<HorizontalMarkDialog>(
        horizontal.window->session(), std::nullopt, markAsker, horizontal.window.get()));
    dialogs.push_back(std::make_unique<CurveMarkDialog>(s, std::nullopt, vertical.window.get()));
    dialogs.push_back(std::make_unique<TransferredJackDialog>(s, asker, vertical.window.get()));
    for (const bool sensor : {false, true})
        dialogs.push_back(std::make_unique<JackSensorRecordDialog>(
            editor, QjdEditRequest{sensor, std::nullopt}, asker, vertical.window.get()));
    for (const auto& dialog : dialogs) {
        dialog->show();
        QCoreApplication::processEvents();
        expectFits(measure(dialog.get()));
        dialog->hide();
    }
}
