// Start of the program: reads the settings and takes the command line.
#pragma once

#include <QString>
#include <functional>

class QCoreApplication;
class QWidget;

namespace vrt {

// The file of Qt's own Chinese texts (standard buttons, file dialogs): qtbase_zh_CN.qm in Qt's
// translations folder, as Debian's qt6-translations-l10n installs it.
QString qtTranslationFile();
// Installs that translation into the application, so that every standard button and file
// dialog speaks the program's language; false (and Qt's English texts stay) when the file is
// missing or cannot be loaded.
bool installQtTranslation(QCoreApplication& app);

// Runs the program. `whenStarted`, when given, is called with the main window once it is shown
// and the file of the command line is open, before the event loop: the start-up figure of the
// benchmarks ends its run from there.
int runProgram(int argc, char** argv, const std::function<void(QWidget& window)>& whenStarted = {});

} // namespace vrt
