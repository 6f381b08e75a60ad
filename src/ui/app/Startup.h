// Start of the program: reads the settings and takes the command line.
#pragma once

#include <QString>
#include <functional>

class QCoreApplication;
class QWidget;

namespace vrt {

// Makes Qt's locale Simplified Chinese whatever the system's is: the dates, sizes and file types
// (the MIME comments chosen) of Qt's file dialogs, which Qt takes from the system's locale as it
// reads it from the environment, once. Called before the application is made; the environment
// is given back as it was, so the programs started from here (the document converter) keep the
// user's locale.
void useProgramLocale();

// The file of Qt's own Chinese texts (standard buttons, file dialogs): qtbase_zh_CN.qm in Qt's
// translations folder, as Debian's qt6-translations-l10n installs it.
QString qtTranslationFile();
// Installs that translation into the application, so that every standard button and file
// dialog speaks the program's language, with the few texts of the file dialogs the file lacks
// ("Folder"); false (and Qt's English texts stay) when the file is missing or cannot be loaded.
bool installQtTranslation(QCoreApplication& app);

// Runs the program. `whenStarted`, when given, is called with the main window once it is shown
// and the file of the command line is open, before the event loop: the start-up figure of the
// benchmarks ends its run from there.
int runProgram(int argc, char** argv, const std::function<void(QWidget& window)>& whenStarted = {});

} // namespace vrt
