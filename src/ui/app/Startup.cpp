// Start-up of the program: the settings, the main window, the data file of the command line.
#include "ui/app/Startup.h"

#include "core/app/Associations.h"
#include "core/app/ProgramTitle.h"
#include "core/app/StartupState.h"
#include "core/base/NativePath.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/standards/StandardCatalogue.h"
#include "render/Fonts.h"
#include "ui/app/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>
#include <QTranslator>
#include <cstdlib>
#include <memory>

namespace vrt {

namespace {

bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("QT_QPA_PLATFORM");
}

} // namespace

QString qtTranslationFile() {
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        .filePath(QStringLiteral("qtbase_zh_CN.qm"));
}

bool installQtTranslation(QCoreApplication& app) {
    const QString file = qtTranslationFile();
    if (!QFileInfo::exists(file)) return false;
    auto* translator = new QTranslator(&app);
    if (!translator->load(file) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

int runProgram(int argc, char** argv, const std::function<void(QWidget& window)>& whenStarted) {
    if (!hasDisplay()) {
        QTextStream(stderr) << programTitle() << ": no graphical display (DISPLAY is not set); "
                            << "start it from a desktop session, or under xvfb-run.\n";
        return 1;
    }
    QApplication app(argc, argv);
    // Without the translation Qt's buttons stay in English; the program still works.
    if (!installQtTranslation(app))
        QTextStream(stderr) << programTitle() << ": " << qtTranslationFile()
                            << " not found; Qt's own buttons and dialogs stay in English "
                            << "(install qt6-translations-l10n).\n";
    installFontSubstitutions();
    // Work folders and the desktop's file associations live in the user's own data folder.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const char* folder : {"vrt/pic", "vrt/rtf"})
        QDir(dataHome).mkpath(QString::fromLatin1(folder));
    installUserAssociations(dataHome,
                            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                            QCoreApplication::applicationFilePath());
    // The catalogue of standards is read once, here: a damaged one stops the program at once
    // rather than offering wrong presets later.
    try {
        StandardCatalogue::shipped();
    } catch (const std::exception& e) {
        QTextStream(stderr) << programTitle() << ": " << e.what() << "\n";
        return 1;
    }

    auto session = std::make_unique<Session>();
    QString settingsNotice;
    session->options.SettingsTable = loadSettings(SettingsFilePath(), &settingsNotice);
    MainWindow window(std::move(session));
    // The window opens maximised; without a window manager that means the screen's size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    for (const QString& notice : {settingsNotice, window.storeNotice()})
        if (!notice.isEmpty()) QMessageBox::warning(&window, QStringLiteral("提示"), notice);
    // The name as the system's bytes: Qt's own list of the arguments changes a name that is no
    // UTF-8 into another.
    const QString path = commandLineFile(QStringList{QString()} + argumentsFromNative(argc, argv));
    if (!path.isEmpty()) window.openFile(path);
    if (whenStarted) whenStarted(window);
    return app.exec();
}

} // namespace vrt
