// A temporary folder that is removed whole, whatever bytes its files are named by: QTemporaryDir
// removes through Qt's names, which cannot name a file whose name is no UTF-8 (GBK bytes from a
// Windows disk), and left such a folder in the temporary folder.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <ftw.h>
#include <stdio.h>

namespace vrt::testsupport {

class NativeTemporaryDir : public QTemporaryDir {
public:
    NativeTemporaryDir() = default;
    // Before QTemporaryDir's own removal, which then finds nothing left.
    ~NativeTemporaryDir() {
        if (!isValid() || !autoRemove()) return;
        ::nftw(
            QFile::encodeName(path()).constData(),
            [](const char* name, const struct stat*, int, struct FTW*) {
                ::remove(name); // what cannot go stays, and the walk goes on with the rest
                return 0;
            },
            16, FTW_DEPTH | FTW_PHYS);
    }
    NativeTemporaryDir(const NativeTemporaryDir&) = delete;
    NativeTemporaryDir& operator=(const NativeTemporaryDir&) = delete;
};

} // namespace vrt::testsupport
