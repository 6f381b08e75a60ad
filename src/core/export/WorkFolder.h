// The program's folders of work files in the temporary folder (the Word, batch and Excel
// exports', an import's copy of a workbook, the stand-in of the user's store): each named for
// the process that made it and locked while in use, so that the folders a program ended by
// SIGKILL left behind can be told from those of a program still at work, and removed at the
// next start.
#pragma once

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
    int error() const { return error_; }
    QString path() const { return path_; }
    QString filePath(const QString& name) const;

private:
    QString path_;
    int error_ = 0;
    int lock_ = -1;
    std::unique_ptr<RemovedOnEndingSignal> removedOnSignal_;
};

// Removes from `temporaryFolder` (the system's when empty) the work folders that their programs
// left: a folder of this user, named as a WorkFolder is, whose process no longer runs, whose lock
// no one holds, and which has not changed for a minute (a folder being made takes its lock right
// after its name). A symbolic link is never followed: one in the folder's place is left, one in
// it is removed as a link. The number of folders removed.
int removeStaleWorkFolders(const QString& temporaryFolder = {});

} // namespace vrt
