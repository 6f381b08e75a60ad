// The recent-file list over the per-user settings store.
#include "RecentFiles.h"

namespace vrt {

namespace {
const QString Section = QStringLiteral("RFilelist/");
QString slotKey(int slot) {
    return Section + QStringLiteral("File%1").arg(slot);
}
} // namespace

QStringList RecentFiles::entries() const {
    const int first =
        ((store_.value(Section + QStringLiteral("FirstFile"), 0).toInt() % Size) + Size) % Size;
    QStringList paths;
    for (int p = 0; p < Size; ++p) {
        const QString path = store_.value(slotKey((first + p) % Size)).toString();
        if (path.isEmpty()) break;
        paths << path;
    }
    return paths;
}

int RecentFiles::FindRecentFile(const QString& path) const {
    const int at = static_cast<int>(entries().indexOf(path));
    return at < 0 ? NotListed : at;
}

void RecentFiles::write(const QStringList& paths) {
    store_.setValue(Section + QStringLiteral("FirstFile"), 0);
    for (int slot = 0; slot < Size; ++slot) {
        if (slot < paths.size())
            store_.setValue(slotKey(slot), paths[slot]);
        else
            store_.remove(slotKey(slot));
    }
    store_.sync();
}

void RecentFiles::AddRecentFile(const QString& path) {
    if (path.trimmed().isEmpty()) return;
    QStringList paths = entries();
    paths.prepend(path);
    write(paths.mid(0, Size));
}

void RecentFiles::moveToFront(int position) {
    QStringList paths = entries();
    if (position <= 0 || position >= paths.size()) return;
    paths.move(position, 0);
    write(paths);
}

void RecentFiles::remove(int position) {
    QStringList paths = entries();
    if (position < 0 || position >= paths.size()) return;
    paths.removeAt(position);
    write(paths);
}

void RecentFiles::noteOpened(const QString& path) {
    const int position = FindRecentFile(path);
    if (position == NotListed)
        AddRecentFile(path);
    else
        moveToFront(position);
}

} // namespace vrt
