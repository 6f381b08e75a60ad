// The cached searchable faces: a cache file cut short, overwritten or made for another installed
// face is made again, never used; a folder that cannot take the copies leaves them in memory;
// and a PDF written through any of these reads back as the one written with a sound cache; the
// first PDF, which makes the copies, holds no copy twice.
#include "render/SearchableFaceCache.h"
#include "support/ChildPeak.h"
#include "support/PdfText.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

using namespace vrt;

namespace {

QByteArray faceCacheBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putFaceCacheBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray noiseBytes(qsizetype size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes) c = char(random());
    return bytes;
}

// The ways a cache file goes wrong, each done to a sound file's bytes.
struct FaceCacheDamage {
    const char* name;
    QByteArray (*damage)(const QByteArray& sound);
};

const FaceCacheDamage FaceCacheDamages[] = {
    {"cut short in the face", [](const QByteArray& b) { return b.left(b.size() / 2); }},
    {"cut short in the trailer", [](const QByteArray& b) { return b.left(b.size() - 5); }},
    {"empty", [](const QByteArray&) { return QByteArray(); }},
    {"random bytes in the face",
     [](const QByteArray& b) {
         QByteArray d = b;
         d.replace(d.size() / 3, 4096, noiseBytes(4096, 7));
         return d;
     }},
    {"one bit flipped",
     [](const QByteArray& b) {
         QByteArray d = b;
         d[d.size() / 5] = char(d[d.size() / 5] ^ 0x10);
         return d;
     }},
    {"random bytes throughout", [](const QByteArray& b) { return noiseBytes(b.size(), 11); }},
};

// The fields of a cache file's trailer: the face's length and the key's.
std::pair<qsizetype, qsizetype> faceCacheLengths(const QByteArray& file) {
    const char* trailer = file.constData() + file.size() - 32;
    return {qsizetype(qFromLittleEndian<quint64>(trailer + 8)),
            qsizetype(qFromLittleEndian<quint32>(trailer + 16))};
}

} // namespace

TEST(SearchableFaceCache, ADamagedOrStaleFileIsMadeAgainAndASoundOneIsUsedAsItIs) {
    QTemporaryDir folder;
    const QString cache = folder.filePath(QStringLiteral("cache/vrt"));
    const QByteArray face = noiseBytes(3 * 1024 * 1024 + 77, 3); // not a whole number of stripes
    const QByteArray key("searchable face test\nfile /fonts/a.ttc\n");
    int made = 0;
    const auto make = [&] {
        ++made;
        return face;
    };
    QByteArray inMemory;
    const QString file = cachedFaceFile(cache, QStringLiteral("a.otf"), key, make, inMemory);
    ASSERT_EQ(file, cache + QStringLiteral("/a.otf"));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(inMemory.isEmpty());
    const QByteArray sound = faceCacheBytes(file);
    EXPECT_EQ(sound.left(face.size()), face); // the face first, read where it lies
    EXPECT_TRUE(holdsCachedFace(file, key));
    EXPECT_EQ(cachedFaceFile(cache, QStringLiteral("a.otf"), key, make, inMemory), file);
    EXPECT_EQ(made, 1);

    for (const FaceCacheDamage& d : FaceCacheDamages) {
        SCOPED_TRACE(d.name);
        putFaceCacheBytes(file, d.damage(sound));
        EXPECT_FALSE(holdsCachedFace(file, key));
        made = 0;
        EXPECT_EQ(cachedFaceFile(cache, QStringLiteral("a.otf"), key, make, inMemory), file);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(faceCacheBytes(file), sound);
    }

    // What a write cut off by the end of its process left: removed once an hour old, while
    // what may be a write under way is left alone.
    const QString abandoned = file + QStringLiteral(".a1B2c3"), underWay = file + ".x9Y8z7";
    putFaceCacheBytes(abandoned, face.left(1000));
    putFaceCacheBytes(underWay, face.left(1000));
    {
        QFile old(abandoned);
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-7200),
                                    QFileDevice::FileModificationTime));
    }
    putFaceCacheBytes(file, QByteArray());
    EXPECT_EQ(cachedFaceFile(cache, QStringLiteral("a.otf"), key, make, inMemory), file);
    EXPECT_FALSE(QFile::exists(abandoned));
    EXPECT_TRUE(QFile::exists(underWay));

    // Made for another installed face (another size or time of its file): stale.
    const QByteArray otherKey("searchable face test\nfile /fonts/b.ttc\n");
    EXPECT_FALSE(holdsCachedFace(file, otherKey));
    made = 0;
    EXPECT_EQ(cachedFaceFile(cache, QStringLiteral("a.otf"), otherKey, make, inMemory), file);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(holdsCachedFace(file, otherKey));
    EXPECT_FALSE(holdsCachedFace(file, key));
}

TEST(SearchableFaceCache, AFileCheckedWholeOnceIsCheckedAgainWhenWrittenSince) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("a.otf"));
    const QByteArray face = noiseBytes(1024 * 1024, 5), key("k\n");
    ASSERT_TRUE(writeCachedFace(file, key, face));
    // A file is noted as checked only once its time of change is a second old.
    QThread::msleep(2100);
    ASSERT_TRUE(holdsCachedFace(file, key));
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".checked")));
    ASSERT_TRUE(holdsCachedFace(file, key)); // now from the note

    // Written in place, same length: the note no longer names the file as it is.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(face.size() / 2));
    ASSERT_EQ(f.write(noiseBytes(64, 9)), 64);
    f.close();
    EXPECT_FALSE(holdsCachedFace(file, key));

    // Nor does it name a sound file that replaced it.
    ASSERT_TRUE(writeCachedFace(file, key, face));
    EXPECT_TRUE(holdsCachedFace(file, key));
}

TEST(SearchableFaceCache, AFolderThatCannotTakeTheCopyLeavesItInMemory) {
    QTemporaryDir folder;
    const QString notAFolder = folder.filePath(QStringLiteral("file"));
    putFaceCacheBytes(notAFolder, "x");
    const QByteArray face = noiseBytes(4096, 1);
    QByteArray inMemory;
    EXPECT_TRUE(cachedFaceFile(
                    notAFolder + QStringLiteral("/vrt"), QStringLiteral("a.otf"), "k",
                    [&] { return face; }, inMemory)
                    .isEmpty());
    EXPECT_EQ(inMemory, face);
    // Without a key (the installed face's file not found) nothing is cached either.
    EXPECT_TRUE(
        cachedFaceFile(
            folder.path(), QStringLiteral("a.otf"), QByteArray(), [&] { return face; }, inMemory)
            .isEmpty());
    EXPECT_EQ(inMemory, face);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("a.otf"))));

    // A pipe where the cache file belongs is neither read (no wait for a writer) nor replaced.
    const QString pipe = folder.filePath(QStringLiteral("b.otf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_TRUE(cachedFaceFile(
                    folder.path(), QStringLiteral("b.otf"), "k", [&] { return face; }, inMemory)
                    .isEmpty());
    EXPECT_EQ(inMemory, face);
}

namespace {

// Writes the sample's report as a PDF with the cache folder under `cacheHome`; its text, empty
// when the tool failed.
QString reportPdfTextWithCache(const QTemporaryDir& work, const QString& cacheHome) {
    const QString pdf = work.filePath(QStringLiteral("report.pdf"));
    QFile::remove(pdf);
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(VRT_DUMP_TOOL),
               {QStringLiteral("--report"), QStringLiteral("pdf"), pdf,
                QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt")});
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0) return QString();
    return pdftext::pdfText(pdf);
}

} // namespace

TEST(SearchableFaceCache, APdfReadsBackTheSameWithASoundDamagedStaleOrUnwritableCache) {
    QTemporaryDir work;
    const QString home = work.filePath(QStringLiteral("cache"));
    const QString copies = home + QStringLiteral("/vrt");
    const QString made = reportPdfTextWithCache(work, home);
    ASSERT_FALSE(made.isEmpty());
    ASSERT_TRUE(made.contains(QStringLiteral("工程"))) << made.toStdString();
    const QStringList names{QStringLiteral("searchable-serif-regular.otf"),
                            QStringLiteral("searchable-serif-bold.otf"),
                            QStringLiteral("searchable-sans-regular.otf")};
    QList<QByteArray> sound;
    for (const QString& name : names) {
        sound << faceCacheBytes(copies + u'/' + name);
        ASSERT_GT(sound.back().size(), 1000000) << name.toStdString();
    }
    EXPECT_EQ(reportPdfTextWithCache(work, home), made); // drawn with the mapped copies

    for (const FaceCacheDamage& d : FaceCacheDamages) {
        SCOPED_TRACE(d.name);
        for (qsizetype i = 0; i < names.size(); ++i)
            putFaceCacheBytes(copies + u'/' + names[i], d.damage(sound[i]));
        EXPECT_EQ(reportPdfTextWithCache(work, home), made);
        for (qsizetype i = 0; i < names.size(); ++i)
            EXPECT_EQ(faceCacheBytes(copies + u'/' + names[i]), sound[i]) << i;
    }

    // Sound files made for the installed faces as they were before an update.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto [faceLength, keyLength] = faceCacheLengths(sound[i]);
        QByteArray staleKey = sound[i].mid(faceLength, keyLength);
        ASSERT_TRUE(staleKey.contains("\nsize "));
        staleKey.replace("\nsize ", "\nsize 1");
        ASSERT_TRUE(writeCachedFace(copies + u'/' + names[i], staleKey, sound[i].left(faceLength)));
    }
    EXPECT_EQ(reportPdfTextWithCache(work, home), made);
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(faceCacheBytes(copies + u'/' + names[i]), sound[i]) << i;

    // No cache folder can be made: the copies are made in memory.
    const QString notAFolder = work.filePath(QStringLiteral("file"));
    putFaceCacheBytes(notAFolder, "x");
    EXPECT_EQ(reportPdfTextWithCache(work, notAFolder), made);
    // A cache folder without write permission, holding damaged copies.
    for (qsizetype i = 0; i < names.size(); ++i)
        putFaceCacheBytes(copies + u'/' + names[i], sound[i].left(1000));
    ASSERT_TRUE(QFile::setPermissions(copies, QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EQ(reportPdfTextWithCache(work, home), made);
    QFile::setPermissions(copies, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {

// The peak resident memory (MiB) of vrtdump writing a short report's PDF with the cache folder
// `cacheHome`; negative when it failed.
double reportPdfPeakMiB(const QString& pdf, const QString& cacheHome) {
    return childPeakMiB({VRT_DUMP_TOOL, "--force", "--report", "pdf", pdf.toStdString(),
                         VRT_FIXTURES "/files/slow-test.vrt"},
                        {"XDG_CACHE_HOME=" + cacheHome.toStdString(), "QT_QPA_PLATFORM=offscreen"});
}

} // namespace

TEST(SearchableFaceCache, TheFirstPdfMakesTheCopiesWithoutHoldingThemTwice) {
    QTemporaryDir work;
    const QString home = work.filePath(QStringLiteral("cache"));
    const QString pdf = work.filePath(QStringLiteral("report.pdf"));
    const double first = reportPdfPeakMiB(pdf, home);
    const double later = reportPdfPeakMiB(pdf, home);
    ASSERT_GT(first, 0);
    ASSERT_GT(later, 0);
    // The copies made are whole cache files, used as they are by the later process.
    const QString copy = home + QStringLiteral("/vrt/searchable-serif-regular.otf");
    const QByteArray bytes = faceCacheBytes(copy);
    ASSERT_GT(bytes.size(), 1000000);
    const auto [faceLength, keyLength] = faceCacheLengths(bytes);
    EXPECT_TRUE(holdsCachedFace(copy, bytes.mid(faceLength, keyLength)));
    // Making the three copies (some 65 MB) took 72 MiB more than mapping them once made, the
    // installed faces' mapped pages and each copy held twice; now at most the largest copy. In
    // the sanitizer build, its quarantine off (ChildPeak.h): 17 MiB more, 41 MiB with each copy
    // held twice on its way to the cache.
    EXPECT_LT(first, later + 32) << "first " << first << " MiB, later " << later << " MiB";
}
