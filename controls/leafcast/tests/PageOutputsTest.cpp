// Where pages and journals go and how large they grow: a page past its bound or past memory fails
// and leaves its file empty, only regular files that are no journal are written, journals hold
// lines of a bounded size and are read by reads that say when they fail.
#include "EmfCanvas.h"
#include "MemoryLimit.h"
#include "PageFixture.h"
#include "ReportJournal.h"
#include "TimeLimit.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <sys/stat.h>
#include <unistd.h>

using namespace leafcast;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray name(const QString& path) {
    return QFile::encodeName(path);
}

const MetafilePage SmallPage{{0, 0, 10000, 10000}, 254, 254, 1000, 1000, 100, 100};

} // namespace

TEST(PageBound, APagePastItsBoundFailsWithItsReasonAndWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.emf"));
    QString error;
    auto page = EmfCanvas::create(path, SmallPage, &error, {}, 1 << 20);
    ASSERT_TRUE(page) << error.toStdString();
    // A line is two records of 16 bytes: 40,000 lines are past a bound of 1 MB.
    for (int i = 0; i < 40000 && page->failure().isEmpty(); ++i)
        page->draw(Shape::polyline({{0, i % 1000}, {1000, i % 1000}}));
    EXPECT_FALSE(page->failure().isEmpty());
    EXPECT_FALSE(page->finish(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("1048576"))) << error.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), 0);

    // One bitmap larger than the bound is refused before any copy of it is made.
    auto pictured = EmfCanvas::create(path, SmallPage, &error, {}, 1 << 20);
    ASSERT_TRUE(pictured);
    QImage large(1000, 1000, QImage::Format_RGB32);
    large.fill(Qt::red);
    pictured->image({0, 0, 1000, 1000}, large);
    EXPECT_FALSE(pictured->finish(&error));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(PageBound, ATextThePageCannotHoldIsNeitherMeasuredNorCopied) {
    // Sixteen million characters on a page of at most 1 MB: six bytes a character would be
    // copied and measured before the record was made.
    const QString huge(16 << 20, QChar('a'));
    LEAF_FITS_WITHIN(16, 20, [&] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.emf"));
        auto page = EmfCanvas::create(path, SmallPage, nullptr, {}, 1 << 20);
        if (!page) return false;
        page->text({0, 0}, huge, TextStyle{});
        return !page->failure().isEmpty() && !page->finish(nullptr) && QFileInfo(path).size() == 0;
    });
}

TEST(PageBound, APageThatOutgrowsMemoryFailsInsteadOfWritingIntoNothing) {
    // 300 page-sized gradient boxes would make a page of 260 MB; the address space may grow by
    // 128 MB only, so the page's growth fails first. Every call after it reports the failure, and
    // the file stays empty.
    LEAF_FITS_WITHIN(128, 60, [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.emf"));
        Leafdraw draw(std::make_shared<VirtualReferenceDevice>());
        draw.setGradientFill(true);
        if (!draw.OpenMeta(path).ok()) return false;
        Outcome last;
        for (int i = 0; i < 300 && last.ok(); ++i) last = draw.L_Box(0, 0, 21000, 29700, 1);
        const Outcome closed = draw.CloseMeta();
        return last.error == LeafError::MetafileWriteFailed &&
               closed.error == LeafError::MetafileWriteFailed && QFileInfo(path).size() == 0;
    });
}

TEST(PageOutputs, OnlyARegularFileBecomesAPage) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.emf"));
    ASSERT_EQ(::mkfifo(name(fifo).constData(), 0600), 0);
    Leafdraw draw(std::make_shared<VirtualReferenceDevice>());
    // A pipe nobody reads is not waited on; a device is no file to keep a page in.
    // Each is told for what it is ("No such device or address" for a pipe before).
    const QString noFile = QStringLiteral("is no regular file");
    LEAF_ENDS_WITHIN(10, (void)draw.OpenMeta(fifo));
    for (const QString& path : {fifo, QStringLiteral("/dev/null")}) {
        const Outcome opened = draw.OpenMeta(path);
        EXPECT_EQ(opened.error, LeafError::MetafileCreationFailed);
        EXPECT_EQ(opened.detail, path + QLatin1Char(' ') + noFile);
    }
    EXPECT_FALSE(draw.isRecording());
    // Nor does a journal go into either.
    LEAF_ENDS_WITHIN(10, (void)draw.WithReport(fifo));
    for (const QString& path : {fifo, QStringLiteral("/dev/null")}) {
        const Outcome opened = draw.WithReport(path);
        EXPECT_EQ(opened.error, LeafError::ReportFileFailed);
        EXPECT_TRUE(opened.detail.endsWith(noFile)) << opened.detail.toStdString();
    }

    // Replayed with overwriting allowed: a pipe and a device named like the page are refused and
    // the replay ends.
    const QString journal = dir.filePath(QStringLiteral("j.txt"));
    writeFile(journal, "OpenMeta_pipe.emf_ 0_ 0_ 0_ 0\r\nCloseMeta\r\n");
    ReplayOptions options;
    options.outputFolder = dir.path();
    options.overwrite = true;
    LEAF_ENDS_WITHIN(10, (void)Leafdraw().FromReport(journal, options));
    const Outcome replayed = Leafdraw().FromReport(journal, options);
    EXPECT_EQ(replayed.error, LeafError::MetafileCreationFailed);
    EXPECT_TRUE(replayed.detail.endsWith(noFile)) << replayed.detail.toStdString();
    writeFile(journal, "OpenMeta_null_ 0_ 0_ 0_ 0\r\nCloseMeta\r\n");
    options.outputFolder = QStringLiteral("/dev");
    EXPECT_EQ(Leafdraw().FromReport(journal, options).error, LeafError::MetafileCreationFailed);
}

TEST(PageOutputs, ThePageBeingRecordedIsNeverTheJournalByAnyName) {
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("j.txt"));
    const QString linked = dir.filePath(QStringLiteral("linked.emf"));
    const QString symbolic = dir.filePath(QStringLiteral("symbolic.emf"));
    Leafdraw draw(std::make_shared<VirtualReferenceDevice>());
    ASSERT_TRUE(draw.WithReport(journal).ok());
    ASSERT_EQ(::link(name(journal).constData(), name(linked).constData()), 0);
    ASSERT_EQ(::symlink(name(journal).constData(), name(symbolic).constData()), 0);
    for (const QString& page : {journal, linked, symbolic}) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_EQ(draw.OpenMeta(page).error, LeafError::MetafileCreationFailed);
        EXPECT_FALSE(draw.isRecording());
        // The journal keeps its lines, the last one the page refused.
        const QByteArray kept = fileBytes(journal);
        EXPECT_TRUE(kept.startsWith("OpenMeta_")) << kept.left(40).toStdString();
        EXPECT_TRUE(kept.endsWith("_ 0_ 0_ 0_ 0\r\n"));
    }

    // The other way round: a journal over the page being drawn is refused, and the page is kept.
    Leafdraw other(std::make_shared<VirtualReferenceDevice>());
    const QString page = dir.filePath(QStringLiteral("page.emf"));
    ASSERT_TRUE(other.OpenMeta(page).ok());
    EXPECT_EQ(other.WithReport(page).error, LeafError::ReportFileFailed);
    EXPECT_TRUE(other.CloseMeta().ok());
    EXPECT_GT(QFileInfo(page).size(), 0);
}

TEST(PageOutputs, AJournalWhoseReadFailsIsNoReplayDone) {
    // The memory of a process reads as a file of no size whose first read fails.
    const Outcome replayed = Leafdraw().FromReport(QStringLiteral("/proc/self/mem"));
    EXPECT_EQ(replayed.error, LeafError::ReportFileFailed);
    EXPECT_FALSE(replayed.detail.isEmpty());
}

TEST(PageOutputs, AJournalThatIsNoRegularFileIsReportedAsWhatItIs) {
    // It exists, so it is not missing: a pipe (with no writer, never waited for), a folder and a
    // device fail as no regular file; only a name that leads nowhere is missing.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& journal : {fifo, dir.path(), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(journal.toStdString());
        LEAF_ENDS_WITHIN(10, (void)Leafdraw().FromReport(journal));
        const Outcome replayed = Leafdraw().FromReport(journal);
        EXPECT_EQ(replayed.error, LeafError::ReportFileFailed);
        EXPECT_TRUE(replayed.detail.contains(QStringLiteral("no regular file")));
    }
    const QString nowhere = dir.filePath(QStringLiteral("nowhere/j.txt"));
    EXPECT_EQ(Leafdraw().FromReport(nowhere).error, LeafError::ReportMissing);
    const QString dangling = dir.filePath(QStringLiteral("dangling.txt"));
    ASSERT_TRUE(QFile::link(nowhere, dangling));
    EXPECT_EQ(Leafdraw().FromReport(dangling).error, LeafError::ReportMissing);
}

TEST(PageOutputs, PageNamesWithControlOrFormatCharactersOrOnlyBlanksAreRefused) {
    QTemporaryDir dir;
    ReplayOptions options;
    options.outputFolder = dir.path();
    const QString journal = dir.filePath(QStringLiteral("j.txt"));
    for (const QByteArray& page :
         {QByteArray("a\x1b[2Jb.emf"), QByteArray("a%0Db.emf"), QByteArray("tab\there.emf"),
          QByteArray(" "), QByteArray("sub/  "),
          QByteArray("c\xc2\x9b"
                     "1m.emf"),
          // Marks and overrides of the direction of text, which show a name as another.
          QByteArray("a\u200E.emf"), QByteArray("a\u200F.emf"), QByteArray("\u202Efme.exe"),
          QByteArray("a\u202Ab.emf"), QByteArray("a\u2066b\u2069.emf"), QByteArray("a\u061Cb.emf"),
          QByteArray("a\uFEFFb.emf")}) {
        SCOPED_TRACE(page.toStdString());
        writeFile(journal, "OpenMeta_" + page + "_ 0_ 0_ 0_ 0\r\nCloseMeta\r\n");
        const Outcome replayed = Leafdraw().FromReport(journal, options);
        EXPECT_EQ(replayed.error, LeafError::ReplayRefused);
        EXPECT_TRUE(replayed.detail.startsWith(QStringLiteral("line 1:")));
        // What the refusal shows holds no control character of the name.
        EXPECT_FALSE(
            replayed.detail.contains(QChar(0x1B)) || replayed.detail.contains(QChar('\r')) ||
            replayed.detail.contains(QChar(0x202E)) || replayed.detail.contains(QChar(0x200E)));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("j.txt")});
    }
    Leafdraw draw(std::make_shared<VirtualReferenceDevice>());
    EXPECT_EQ(draw.OpenMeta(dir.filePath(QStringLiteral("a\rb.emf"))).error,
              LeafError::MetafileCreationFailed);
    EXPECT_EQ(draw.OpenMeta(dir.filePath(QStringLiteral(" "))).error,
              LeafError::MetafileCreationFailed);
    EXPECT_EQ(draw.OpenMeta(dir.filePath(QStringLiteral("a\u2067b.emf"))).error,
              LeafError::MetafileCreationFailed);
    EXPECT_EQ(draw.OpenMeta(dir.filePath(QString::fromUcs4(U"a\U000E0041b.emf"))).error,
              LeafError::MetafileCreationFailed);
    // The joiners that shape Persian and Indic letters are part of such names.
    EXPECT_TRUE(draw.OpenMeta(dir.filePath(QStringLiteral("\u0645\u06CC\u200C\u062E.emf"))).ok());
    // Blanks within a name, and names of other scripts, stay as they are.
    EXPECT_TRUE(draw.OpenMeta(dir.filePath(QStringLiteral("page one 页.emf"))).ok());
    EXPECT_TRUE(draw.CloseMeta().ok());
}

TEST(JournalBound, ATextIsConvertedOnlyForAnOpenJournal) {
    // Sixteen million characters with no report open and no page: nothing of them is converted.
    const QString huge(16 << 20, QChar('a'));
    LEAF_FITS_WITHIN(16, 20, [&] {
        Leafdraw draw(std::make_shared<VirtualReferenceDevice>());
        return draw.TextBox(huge, 0, 0, 1000, 1000).ok() && draw.SetText(huge, 0, 0).ok();
    });
}

TEST(JournalBound, ALinePastTheBoundIsNeitherWrittenNorReplayed) {
    // With a report open, a line past the bound is not written and the call says so; a text
    // within it is journaled whole and replays.
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("j.txt"));
    Leafdraw draw(std::make_shared<VirtualReferenceDevice>());
    ASSERT_TRUE(draw.WithReport(journal).ok());
    ASSERT_TRUE(draw.OpenMeta(dir.filePath(QStringLiteral("page.emf"))).ok());
    const qint64 before = QFileInfo(journal).size();
    for (const QString& past :
         {QString(JournalLineLimit, QChar('b')), QString(JournalLineLimit / 2, QChar('%'))}) {
        EXPECT_EQ(draw.TextBox(past, 0, 0, 1000, 1000).error, LeafError::ReportFileFailed);
        EXPECT_EQ(QFileInfo(journal).size(), before);
    }
    const QString within(JournalLineLimit / 4, QChar('c'));
    EXPECT_TRUE(draw.TextBox(within, 0, 0, 1000, 1000).ok());
    ASSERT_TRUE(draw.CloseMeta().ok());
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    ReplayOptions options;
    options.outputFolder = dir.filePath(QStringLiteral("out"));
    EXPECT_TRUE(
        Leafdraw(std::make_shared<VirtualReferenceDevice>()).FromReport(journal, options).ok());

    // A journal line past the bound stops the replay with its number, before it is read whole.
    writeFile(journal, "OpenMeta_p.emf_ 0_ 0_ 0_ 0\r\nSetText_" +
                           QByteArray(JournalLineLimit, 'x') +
                           "_ 0_ 0_ 0_ 10_Arial_ 0\r\nCloseMeta\r\n");
    const Outcome replayed =
        Leafdraw(std::make_shared<VirtualReferenceDevice>()).FromReport(journal, options);
    EXPECT_EQ(replayed.error, LeafError::ReplayFieldInvalid);
    EXPECT_TRUE(replayed.detail.startsWith(QStringLiteral("line 2:")))
        << replayed.detail.toStdString();
}
