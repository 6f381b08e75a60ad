// Work folders named for their process and locked while in use, removed on signal as at their end.
#include "core/export/WorkFolder.h"

#include "core/base/NativePath.h"

#include <QDir>

namespace vrt {

WorkFolder::WorkFolder(const char* kind) : folder_(makeLockedFolder(kind)) {
    if (!folder_.isValid()) return;
    path_ = pathFromNativeBytes(folder_.native);
    removedOnSignal_ = std::make_unique<RemovedOnEndingSignal>(path_);
}

WorkFolder::~WorkFolder() {
    if (!isValid()) return;
    removeLockedFolder(folder_);
    removedOnSignal_.reset();
}

QString WorkFolder::filePath(const QString& name) const {
    return QDir(path_).filePath(name);
}

} // namespace vrt
