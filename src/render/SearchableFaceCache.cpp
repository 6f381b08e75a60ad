// The cache files of the searchable faces: written whole through a temporary file, checked whole
// (length, key and checksum) before a process maps one.
#include "render/SearchableFaceCache.h"

#include "core/base/SafeWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRawFont>
#include <QtEndian>

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace vrt {

namespace {

// Bump when the copies are made differently: every cached copy is then stale.
constexpr int CopyVersion = 1;

constexpr char Mark[8] = {'V', 'R', 'T', 'F', 'A', 'C', 'E', '\1'};
constexpr qsizetype TrailerSize = 32; // mark, face length, key length, reserved, checksum

// A checksum fast enough to run over the three copies (some 65 MB) on every PDF a process
// writes: four independent lanes of multiply-rotate rounds, then the bytes left over.
class FaceChecksum {
public:
    static constexpr qsizetype Stripe = 32;

    // Every call but the last adds a whole number of stripes.
    void add(const char* data, qsizetype size) {
        const auto* bytes = reinterpret_cast<const uchar*>(data);
        qsizetype at = 0;
        for (; at + Stripe <= size; at += Stripe)
            for (int k = 0; k < 4; ++k)
                lanes_[k] = round(lanes_[k], qFromLittleEndian<quint64>(bytes + at + 8 * k));
        for (; at < size; ++at) tail_ = (tail_ ^ bytes[at]) * P1;
        length_ += quint64(size);
    }
    quint64 value() const {
        quint64 h = length_ * P2;
        for (quint64 lane : lanes_) h = (h ^ round(0, lane)) * P1 + P2;
        h ^= tail_;
        h ^= h >> 33;
        h *= P2;
        h ^= h >> 29;
        return h;
    }

private:
    static constexpr quint64 P1 = 0x9E3779B185EBCA87ULL, P2 = 0xC2B2AE3D27D4EB4FULL;
    static quint64 round(quint64 lane, quint64 word) {
        lane += word * P2;
        return ((lane << 31) | (lane >> 33)) * P1;
    }
    std::array<quint64, 4> lanes_{P1, P2, ~P1, ~P2};
    quint64 tail_ = 0, length_ = 0;
};

struct Trailer {
    quint64 faceLength = 0, checksum = 0;
    quint32 keyLength = 0;
};

QByteArray trailerBytes(const Trailer& t) {
    QByteArray bytes(TrailerSize, '\0');
    char* at = bytes.data();
    std::copy(std::begin(Mark), std::end(Mark), at);
    qToLittleEndian(t.faceLength, at + 8);
    qToLittleEndian(t.keyLength, at + 16);
    qToLittleEndian(t.checksum, at + 24);
    return bytes;
}

std::optional<Trailer> readTrailer(const QByteArray& bytes) {
    if (bytes.size() != TrailerSize || !std::equal(std::begin(Mark), std::end(Mark), bytes.data()))
        return std::nullopt;
    const char* at = bytes.constData();
    Trailer t;
    t.faceLength = qFromLittleEndian<quint64>(at + 8);
    t.keyLength = qFromLittleEndian<quint32>(at + 16);
    t.checksum = qFromLittleEndian<quint64>(at + 24);
    if (qFromLittleEndian<quint32>(at + 20) != 0) return std::nullopt;
    return t;
}

// What names the open cache file as it is now: its device, inode, size and times of last write
// and change, with the checksum its trailer holds. Empty when the system does not say, or when
// the file changed less than a second ago: a system that keeps times to its clock tick only
// could give a write within the same tick the same time of change.
QByteArray checkedStamp(const QFile& f, quint64 checksum) {
    struct stat st {};
    struct timespec now {};
    if (::fstat(f.handle(), &st) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0 ||
        now.tv_sec - st.st_ctim.tv_sec < 2) // at least one whole second since
        return {};
    const auto time = [](const struct timespec& t) {
        return QByteArray::number(qint64(t.tv_sec)) + '.' + QByteArray::number(qint64(t.tv_nsec));
    };
    return "checked " + QByteArray::number(quint64(st.st_dev)) + ' ' +
           QByteArray::number(quint64(st.st_ino)) + ' ' + QByteArray::number(qint64(st.st_size)) +
           ' ' + time(st.st_mtim) + ' ' + time(st.st_ctim) + ' ' + QByteArray::number(checksum) +
           '\n';
}

QByteArray readStamp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(256) : QByteArray();
}

} // namespace

QString programCacheFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return QDir(base).filePath(QStringLiteral("vrt"));
}

QByteArray searchableFaceKey(const QString& fontFile, int faceIndex, const QRawFont& installed,
                             const QString& family) {
    struct stat st {};
    if (fontFile.isEmpty() || ::stat(QFile::encodeName(fontFile).constData(), &st) != 0 ||
        !installed.isValid())
        return {};
    const QByteArray head = installed.fontTable("head");
    if (head.isEmpty()) return {};
    QByteArray key = "searchable face " + QByteArray::number(CopyVersion) + '\n';
    key += "file " + fontFile.toUtf8() + '\n';
    key += "size " + QByteArray::number(qint64(st.st_size)) + '\n';
    key += "changed " + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec)) + '\n';
    key += "face " + QByteArray::number(faceIndex) + '\n';
    key += "head " + head.toHex() + '\n';
    key += "family " + family.toUtf8() + '\n';
    return key;
}

bool holdsCachedFace(const QString& file, const QByteArray& key) {
    // A regular file only: opening a pipe put in its place would wait for a writer for ever.
    QFile f(file);
    if (key.isEmpty() || !QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) return false;
    const qint64 size = f.size();
    if (size < TrailerSize || !f.seek(size - TrailerSize)) return false;
    const auto trailer = readTrailer(f.read(TrailerSize));
    if (!trailer || trailer->keyLength != quint64(key.size()) || trailer->faceLength == 0 ||
        trailer->faceLength > quint64(size) ||
        trailer->faceLength + trailer->keyLength + TrailerSize != quint64(size))
        return false;
    // The key first: a stale copy is known without reading the face.
    if (!f.seek(qint64(trailer->faceLength)) || f.read(key.size()) != key) return false;
    // A file checked whole before and not changed since (the system changes a file's change
    // time on every write to it, and no one can set it back) is not read again: checking the
    // three copies took a sixth of writing a short report.
    const QByteArray checked = checkedStamp(f, trailer->checksum);
    const QString stampFile = file + QStringLiteral(".checked");
    if (!checked.isEmpty() && readStamp(stampFile) == checked) return true;
    if (!f.seek(0)) return false;
    // Read without the system's read-ahead, which would bring the file into memory in large
    // pages: a process mapping the face is charged a whole page for every byte it reads in it.
    ::posix_fadvise(f.handle(), 0, 0, POSIX_FADV_RANDOM);
    FaceChecksum sum;
    QByteArray buffer(1 << 20, Qt::Uninitialized); // a whole number of stripes
    static_assert((1 << 20) % FaceChecksum::Stripe == 0);
    qint64 left = size - TrailerSize;
    while (left > 0) {
        const qint64 n = f.read(buffer.data(), std::min<qint64>(left, buffer.size()));
        if (n <= 0 || (n < buffer.size() && n != left)) return false;
        sum.add(buffer.constData(), n);
        left -= n;
    }
    if (sum.value() != trailer->checksum) return false;
    if (!checked.isEmpty()) writeFileSafely(stampFile, checked); // when the folder takes it
    return true;
}

namespace {

// Writes `face` as the cache file for `key`, its key and trailer put after it in the room the
// maker left (a copy of some 20 MB otherwise); `face` is as it was afterwards.
bool writeFaceInPlace(const QString& file, const QByteArray& key, QByteArray& face) {
    if (face.isEmpty() || key.isEmpty()) return false;
    const qsizetype size = face.size();
    face += key;
    FaceChecksum sum;
    sum.add(face.constData(), face.size());
    face += trailerBytes({quint64(size), sum.value(), quint32(key.size())});
    const bool written = !writeFileSafely(file, face);
    face.truncate(size);
    return written;
}

} // namespace

qsizetype cachedFaceSpare(const QByteArray& key) {
    return key.size() + TrailerSize;
}

bool writeCachedFace(const QString& file, const QByteArray& key, const QByteArray& face) {
    QByteArray bytes;
    bytes.reserve(face.size() + cachedFaceSpare(key));
    bytes += face;
    return writeFaceInPlace(file, key, bytes);
}

QString cachedFaceFile(const QString& folder, const QString& name, const QByteArray& key,
                       const std::function<QByteArray()>& make, QByteArray& made) {
    made.clear();
    const QString file = QDir(folder).filePath(name);
    if (!key.isEmpty() && holdsCachedFace(file, key)) return file;
    made = make();
    // The temporary files of writes a process did not live to finish (the safe write names them
    // NAME.XXXXXX); one younger than an hour may be another process's write under way.
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (const QFileInfo& left :
         QDir(folder).entryInfoList({name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
        if (left.lastModified() < hourAgo) QFile::remove(left.filePath());
    if (made.isEmpty() || key.isEmpty() || !QDir().mkpath(folder) ||
        !writeFaceInPlace(file, key, made))
        return {};
    made.clear();
    return file;
}

} // namespace vrt
