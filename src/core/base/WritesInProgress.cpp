// The names of the temporary files of the writes under way, under one lock with the files' making,
// so that the end of the program finds each file made before it and no file is made after it;
// and their record in the temporary folder, for the next start after a SIGKILL.
#include "core/base/WritesInProgress.h"

#include "core/base/ProcessFolders.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vrt {

namespace {

struct HeldTemporary {
    QByteArray name;
    QByteArray entry; // its link in the record; empty when it has none
};

struct HeldTemporaries {
    std::mutex lock;
    std::vector<HeldTemporary> held;
    LockedFolder record; // while any write is under way
    bool ending = false;
};

// Never freed: a signal may end the program while static objects are destroyed.
HeldTemporaries& heldTemporaries() {
    static HeldTemporaries* held = new HeldTemporaries;
    return *held;
}

// The record's entry of a file: its device and inode, which no other file has while it is there.
QByteArray entryName(dev_t device, ino_t inode) {
    return QByteArray::number(quint64(device), 16) + '-' + QByteArray::number(quint64(inode), 16);
}

std::optional<std::pair<dev_t, ino_t>> fileOfEntry(const char* entry) {
    const char* dash = std::strchr(entry, '-');
    if (!dash || dash == entry) return std::nullopt;
    bool deviceRead = false, inodeRead = false;
    const quint64 device = QByteArray(entry, dash - entry).toULongLong(&deviceRead, 16);
    const quint64 inode = QByteArray(dash + 1).toULongLong(&inodeRead, 16);
    if (!deviceRead || !inodeRead) return std::nullopt;
    return std::pair{dev_t(device), ino_t(inode)};
}

// Whether `name` is named as the safe write names its temporary files: the target's name, a
// point and the six letters or digits mkostemp puts in place of "XXXXXX".
bool temporaryName(const QByteArray& name) {
    if (name.size() < 8 || name[name.size() - 7] != '.') return false;
    return std::all_of(name.end() - 6, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

QByteArray absolutePath(const QByteArray& name) {
    if (name.startsWith('/')) return name;
    char folder[PATH_MAX];
    if (!::getcwd(folder, sizeof folder)) return {};
    return QByteArray(folder) + '/' + name;
}

// The link to the temporary file open as `fd` in the record, the record made first when no write
// is under way; the entry's name, or nothing when it cannot be made. The held lock is taken.
QByteArray recordWrite(HeldTemporaries& held, int fd, const QByteArray& name) {
    const int kept = errno;
    QByteArray entry;
    struct stat facts {};
    const QByteArray path = absolutePath(name);
    if (!held.record.isValid()) held.record = makeLockedFolder("writes");
    if (held.record.isValid() && !path.isEmpty() && ::fstat(fd, &facts) == 0) {
        entry = entryName(facts.st_dev, facts.st_ino);
        if (::symlink(path.constData(), (held.record.native + '/' + entry).constData()) != 0)
            entry.clear();
    }
    errno = kept;
    return entry;
}

} // namespace

int createTemporaryOfWrite(QByteArray& name) {
    HeldTemporaries& held = heldTemporaries();
    std::unique_lock<std::mutex> hold(held.lock);
    if (held.ending) {
        hold.unlock();
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) held.held.push_back({name, recordWrite(held, fd, name)});
    return fd;
}

TemporaryOfWrite::~TemporaryOfWrite() {
    HeldTemporaries& held = heldTemporaries();
    const std::lock_guard<std::mutex> hold(held.lock);
    const auto at = std::find_if(held.held.begin(), held.held.end(),
                                 [&](const HeldTemporary& h) { return h.name == name_; });
    if (at == held.held.end()) return;
    if (!at->entry.isEmpty() && held.record.isValid())
        ::unlink((held.record.native + '/' + at->entry).constData());
    held.held.erase(at);
    if (held.held.empty()) removeLockedFolder(held.record);
}

void removeTemporariesOfWritesInProgress() {
    HeldTemporaries& held = heldTemporaries();
    const std::lock_guard<std::mutex> hold(held.lock);
    held.ending = true;
    // A write whose rename came first has no file under the name any more: nothing goes. One
    // still writing finds its rename failing, and the program ends before it does more.
    for (const HeldTemporary& h : held.held) ::unlink(h.name.constData());
    removeLockedFolder(held.record);
}

void removeRecordedTemporaries(int folder, uid_t user) {
    const int listed = ::dup(folder);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0) ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const auto file = fileOfEntry(entry->d_name);
        struct stat link {};
        if (!file || ::fstatat(folder, entry->d_name, &link, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(link.st_mode))
            continue;
        char target[PATH_MAX];
        const ssize_t size = ::readlinkat(folder, entry->d_name, target, sizeof target);
        if (size <= 0 || size >= ssize_t(sizeof target) || target[0] != '/') continue;
        const QByteArray path(target, size);
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray name = path.mid(slash + 1);
        if (!temporaryName(name)) continue;
        // The name is looked at and removed in the one folder it is in.
        const int parent = ::open(slash > 0 ? path.left(slash).constData() : "/",
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0) continue;
        struct stat facts {};
        if (::fstatat(parent, name.constData(), &facts, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(facts.st_mode) && facts.st_uid == user && facts.st_dev == file->first &&
            facts.st_ino == file->second)
            ::unlinkat(parent, name.constData(), 0);
        ::close(parent);
    }
    ::closedir(entries);
}

} // namespace vrt
