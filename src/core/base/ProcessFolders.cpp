// Folders named for their process and locked while in use, and the removal at start-up of those
// a program ended by SIGKILL left: by the system's calls on the folders' own bytes, never
// through a symbolic link.
#include "core/base/ProcessFolders.h"

#include "core/base/NativePath.h"
#include "core/base/WritesInProgress.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vrt {

namespace {

constexpr const char* LockName = ".lock";
// A folder is taken for stale only when it has not changed for so long: its lock is taken right
// after its name is made, and a program may be ended between the two.
constexpr std::time_t QuietSeconds = 60;
// The kind of the record of saves under way.
constexpr std::string_view WritesKind = "writes";

// Removes the entry `name` of the folder open as `parent`: a folder with everything in it, any
// other entry (a symbolic link to a folder included) as itself.
void removeEntry(int parent, const char* name) {
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        ::unlinkat(parent, name, 0);
        return;
    }
    if (DIR* entries = ::fdopendir(folder)) {
        while (const dirent* entry = ::readdir(entries)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            removeEntry(folder, entry->d_name);
        }
        ::closedir(entries); // closes `folder`
    } else {
        ::close(folder);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// The process and kind a folder's name says made it: "vrt-KIND-PID-XXXXXX", KIND in lower-case
// letters and XXXXXX six letters or digits, as makeLockedFolder names them; pid 0 for any other
// name.
struct Maker {
    pid_t pid = 0;
    std::string_view kind;
};

Maker makerOf(std::string_view name) {
    if (name.substr(0, 4) != "vrt-") return {};
    name.remove_prefix(4);
    std::size_t kind = 0;
    while (kind < name.size() && name[kind] >= 'a' && name[kind] <= 'z') ++kind;
    if (kind == 0 || kind >= name.size() || name[kind] != '-') return {};
    const std::string_view kindName = name.substr(0, kind);
    name.remove_prefix(kind + 1);
    long long pid = 0;
    std::size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9' && digits < 10)
        pid = pid * 10 + (name[digits++] - '0');
    if (digits == 0 || pid <= 0 || pid > 0x7fffffff || digits >= name.size() || name[digits] != '-')
        return {};
    name.remove_prefix(digits + 1);
    if (name.size() != 6) return {};
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return {};
    return {pid_t(pid), kindName};
}

// Whether a process of that number runs: one of another user's counts too.
bool processRuns(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

LockedFolder makeLockedFolder(const char* kind) {
    LockedFolder made;
    QByteArray name = nativeBytesOfPath(QDir::tempPath()) + "/vrt-" + kind + '-' +
                      QByteArray::number(qint64(::getpid())) + "-XXXXXX";
    if (!::mkdtemp(name.data())) {
        made.error = errno;
        return made;
    }
    const int lock = ::openat(AT_FDCWD, (name + '/' + LockName).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        made.error = errno ? errno : EIO;
        if (lock >= 0) ::close(lock);
        removeFolderTree(name);
        return made;
    }
    made.native = name;
    made.lock = lock;
    return made;
}

void removeLockedFolder(LockedFolder& folder) {
    if (!folder.isValid()) return;
    // Removed while still locked: nothing takes it for stale meanwhile.
    removeFolderTree(folder.native);
    ::close(folder.lock);
    folder = LockedFolder{};
}

void removeFolderTree(const QByteArray& native) {
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray parent = slash > 0 ? native.left(slash) : QByteArray("/");
    const int fd = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    removeEntry(fd, native.constData() + slash + 1);
    ::close(fd);
}

int removeStaleWorkFolders(const QString& temporaryFolder) {
    const QByteArray native =
        nativeBytesOfPath(temporaryFolder.isEmpty() ? QDir::tempPath() : temporaryFolder);
    DIR* entries = ::opendir(native.constData());
    if (!entries) return 0;
    const int top = ::dirfd(entries);
    const pid_t self = ::getpid();
    const uid_t user = ::geteuid();
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        const Maker maker = makerOf(entry->d_name);
        if (maker.pid == 0 || maker.pid == self || processRuns(maker.pid)) continue;
        struct stat facts {};
        if (::fstatat(top, entry->d_name, &facts, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(facts.st_mode) || facts.st_uid != user || now - facts.st_mtime < QuietSeconds)
            continue;
        const int folder =
            ::openat(top, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) continue;
        struct stat opened {};
        const bool same = ::fstat(folder, &opened) == 0 && opened.st_dev == facts.st_dev &&
                          opened.st_ino == facts.st_ino;
        // A folder whose lock someone holds is in use, whatever its name says: the maker may run
        // where its number means another process (a container sharing the folder).
        const int lock = same ? ::openat(folder, LockName, O_RDWR | O_NOFOLLOW | O_CLOEXEC) : -1;
        const bool free =
            same && (lock >= 0 ? ::flock(lock, LOCK_EX | LOCK_NB) == 0 : errno == ENOENT);
        // The saves the ended program had under way left their temporary files beside the files
        // they were saving; the record names them.
        if (free && maker.kind == WritesKind) removeRecordedTemporaries(folder, user);
        ::close(folder);
        if (free) {
            removeEntry(top, entry->d_name);
            ++removed;
        }
        if (lock >= 0) ::close(lock);
    }
    ::closedir(entries);
    return removed;
}

} // namespace vrt
