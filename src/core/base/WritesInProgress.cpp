// The names of the temporary files of the writes under way, under one lock with the files' making,
// so that the end of the program finds each file made before it and no file is made after it.
#include "core/base/WritesInProgress.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vrt {

namespace {

struct HeldTemporaries {
    std::mutex lock;
    std::vector<QByteArray> names;
    bool ending = false;
};

// Never freed: a signal may end the program while static objects are destroyed.
HeldTemporaries& heldTemporaries() {
    static HeldTemporaries* held = new HeldTemporaries;
    return *held;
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
    if (fd >= 0) held.names.push_back(name);
    return fd;
}

TemporaryOfWrite::~TemporaryOfWrite() {
    HeldTemporaries& held = heldTemporaries();
    const std::lock_guard<std::mutex> hold(held.lock);
    const auto at = std::find(held.names.begin(), held.names.end(), name_);
    if (at != held.names.end()) held.names.erase(at);
}

void removeTemporariesOfWritesInProgress() {
    HeldTemporaries& held = heldTemporaries();
    const std::lock_guard<std::mutex> hold(held.lock);
    held.ending = true;
    // A write whose rename came first has no file under the name any more: nothing goes. One
    // still writing finds its rename failing, and the program ends before it does more.
    for (const QByteArray& name : held.names) ::unlink(name.constData());
}

} // namespace vrt
