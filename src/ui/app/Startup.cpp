// Start-up of the program: the settings, the main window, the data file of the command line.
#include "ui/app/Startup.h"

#include "core/app/Associations.h"
#include "core/app/ProgramTitle.h"
#include "core/app/StartupState.h"
#include "core/base/NativePath.h"
#include "core/export/WorkFolder.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/standards/StandardCatalogue.h"
#include "render/Fonts.h"
#include "ui/app/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>
#include <QTranslator>
#include <cstdlib>
#include <memory>
#include <utility>

namespace vrt {

namespace {

bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("QT_QPA_PLATFORM");
}

} // namespace

void useProgramLocale() {
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    const char* const name = "LC_ALL";
    const bool wasSet = qEnvironmentVariableIsSet(name);
    const QByteArray was = qgetenv(name);
    qputenv(name, chinese.name().toLatin1() + ".UTF-8");
    // Read now, while the environment names Chinese: any first use of a locale reads it.
    (void)QLocale::system();
    if (wasSet)
        qputenv(name, was);
    else
        qunsetenv(name);
    QLocale::setDefault(chinese);
}

namespace {

// Qt's Chinese texts and those of its file dialogs that Debian's file lacks (its file-type
// names came after the translation was made).
class QtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        const QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!text.isEmpty() || qstrcmp(context, "QAbstractFileIconProvider") != 0) return text;
        static const std::pair<const char*, const char16_t*> missing[] = {{"Folder", u"文件夹"},
                                                                          {"Drive", u"驱动器"},
                                                                          {"Shortcut", u"快捷方式"},
                                                                          {"Unknown", u"未知"}};
        for (const auto& [english, chinese] : missing)
            if (qstrcmp(sourceText, english) == 0) return QString::fromUtf16(chinese);
        return text;
    }
};

} // namespace

QString qtTranslationFile() {
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        .filePath(QStringLiteral("qtbase_zh_CN.qm"));
}

bool installQtTranslation(QCoreApplication& app) {
    const QString file = qtTranslationFile();
    if (!QFileInfo::exists(file)) return false;
    auto* translator = new QtTexts(&app);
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
    useProgramLocale(); // before the application reads the system's locale
    QApplication app(argc, argv);
    // Without the translation Qt's buttons stay in English; the program still works.
    if (!installQtTranslation(app))
        QTextStream(stderr) << programTitle() << ": " << qtTranslationFile()
                            << " not found; Qt's own buttons and dialogs stay in English "
                            << "(install qt6-translations-l10n).\n";
    installFontSubstitutions();
    // Work folders of exports a SIGKILL ended (no handler runs then) would stay for ever.
    removeStaleWorkFolders();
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
