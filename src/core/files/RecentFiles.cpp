// The recent-file list over the per-user settings store.
#include "core/files/RecentFiles.h"

#include "core/base/NativePath.h"

#include <QDir>
#include <QFileInfo>

namespace vrt {

namespace {

const QString Section = QStringLiteral("RFilelist/");
const QString FirstKey = Section + QStringLiteral("FirstFile");

QString slotKey(int slot) {
    return Section + QStringLiteral("File%1").arg(slot);
}

int nextSlot(int slot) {
    return (slot + 1) % RecentFiles::Size;
}

int previousSlot(int slot) {
    return (slot + RecentFiles::Size - 1) % RecentFiles::Size;
}

} // namespace

// A value that is no slot number takes the default 0, as a missing one does.
int RecentFiles::firstSlot() const {
    bool ok = false;
    const int first = store_.value(FirstKey).toString().trimmed().toInt(&ok);
    return ok && first >= 0 && first < Size ? first : 0;
}

// A name that is no UTF-8 is kept as its bytes: the store's text would lose them.
QString RecentFiles::slotPath(int slot) const {
    const QVariant value = store_.value(slotKey(slot));
    if (value.typeId() == QMetaType::QByteArray) return pathFromNativeBytes(value.toByteArray());
    return value.toString();
}

void RecentFiles::setSlotPath(int slot, const QString& path) {
    if (path.isEmpty())
        store_.remove(slotKey(slot));
    else if (const QByteArray native = nativeBytesOfPath(path); native != path.toUtf8())
        store_.setValue(slotKey(slot), native);
    else
        store_.setValue(slotKey(slot), path);
}

QStringList RecentFiles::entries() const {
    QStringList paths;
    int slot = firstSlot();
    for (int p = 0; p < Size; ++p, slot = nextSlot(slot)) {
        const QString path = slotPath(slot);
        if (path.isEmpty()) break;
        paths << path;
    }
    return paths;
}

int RecentFiles::FindRecentFile(const QString& path) const {
    const int at = static_cast<int>(entries().indexOf(path));
    return at < 0 ? NotListed : at;
}

void RecentFiles::AddRecentFile(const QString& path) {
    if (path.trimmed().isEmpty()) return;
    const int slot = previousSlot(firstSlot());
    // Every value of the store is text, the slot number too.
    store_.setValue(FirstKey, QString::number(slot));
    setSlotPath(slot, path);
    store_.sync();
}

void RecentFiles::moveToFront(int position) {
    const int count = static_cast<int>(entries().size());
    if (position <= 0 || position >= count) return;
    const int first = firstSlot();
    if (position == Size - 1) {
        // The oldest of a full ring sits in the slot before the newest.
        store_.setValue(FirstKey, QString::number(previousSlot(first)));
    } else {
        int slot = (first + position) % Size;
        const QString moved = slotPath(slot);
        for (; slot != first; slot = previousSlot(slot))
            setSlotPath(slot, slotPath(previousSlot(slot)));
        setSlotPath(first, moved);
    }
    store_.sync();
}

void RecentFiles::remove(int position) {
    const int count = static_cast<int>(entries().size());
    if (position < 0 || position >= count) return;
    const int first = firstSlot();
    for (int p = position; p + 1 < count; ++p)
        setSlotPath((first + p) % Size, slotPath((first + p + 1) % Size));
    setSlotPath((first + count - 1) % Size, QString());
    store_.sync();
}

QString absoluteCleanPath(const QString& path) {
    if (path.trimmed().isEmpty()) return path;
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void RecentFiles::noteOpened(const QString& path) {
    const QString absolute = absoluteCleanPath(path);
    if (absolute != path) remove(FindRecentFile(path));
    const int position = FindRecentFile(absolute);
    if (position == NotListed)
        AddRecentFile(absolute);
    else
        moveToFront(position);
}

} // namespace vrt
