// Start-up of the program. The main window is not built yet: the start reads and checks the
// settings file, then says plainly that the window comes later.
#include "Startup.h"

#include "model/Session.h"
#include "model/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

namespace vrt {

int runProgram(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    auto session = std::make_unique<Session>();
    const QString settingsPath = SettingsFilePath();
    session->SettingsTable = loadSettings(settingsPath);

    out << ProgramTitle << "\n";
    out << "settings: " << settingsPath
        << (QFileInfo::exists(settingsPath) ? "" : " (not present; defaults in use)") << "\n";
    const QStringList args = app.arguments();
    if (args.size() > 1)
        out << "data file given: " << args.at(1)
            << " (opening data files is not available in this version yet)\n";
    out << "The main window is not available in this version yet; nothing else to do.\n";
    return 0;
}

} // namespace vrt
