// Start of the program: reads the settings and takes the command line.
#pragma once

#include <QString>

class QCoreApplication;

namespace vrt {

// The file of Qt's own Chinese texts (standard buttons, file dialogs): qtbase_zh_CN.qm in Qt's
// translations folder, as Debian's qt6-translations-l10n installs it.
QString qtTranslationFile();
// Installs that translation into the application, so that every standard button and file
// dialog speaks the program's language; false (and Qt's English texts stay) when the file is
// missing or cannot be loaded.
bool installQtTranslation(QCoreApplication& app);

int runProgram(int argc, char** argv);

} // namespace vrt
