// The program's folders of work files in the temporary folder (the Word, batch and Excel
// exports', an import's copy of a workbook, the stand-in of the user's store): each named for
// the process that made it and locked while in use (base/ProcessFolders), so that the folders a
// program ended by SIGKILL left behind can be told from those of a program still at work, and
// removed at the next start (removeStaleWorkFolders).
#pragma once

#include "core/base/ProcessFolders.h"
#include "core/export/EndingSignals.h"

#include <QString>
#include <memory>

namespace vrt {

// A fresh folder "vrt-KIND-PID-XXXXXX" in the temporary folder, holding the lock file ".lock",
// locked (flock) from before the folder is in use until it is removed. Removed with everything
// in it when this ends, and when an ending signal ends the program.
class WorkFolder {
public:
    // `kind`: a short lower-case name of the user ("word", "batch", "excel", ...).
    explicit WorkFolder(const char* kind);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // False when the folder could not be made; error() is the system's error number then.
    bool isValid() const { return !path_.isEmpty(); }
    int error() const { return folder_.error; }
    QString path() const { return path_; }
    QString filePath(const QString& name) const;

private:
    LockedFolder folder_;
    QString path_;
    std::unique_ptr<RemovedOnEndingSignal> removedOnSignal_;
};

} // namespace vrt
