// Every data file of the repository cut off inside a record and between records before its end,
// its first record blanked, with blocks of its readings zeroed, renamed to each other kind, a
// horizontal pair file behind one record of another kind, and random bytes under every kind's name:
// each open runs in a child process with a time limit, so that no file can hang or crash it, and
// each either opens with a notice or is refused with a message; none opens silently as another
// kind, and a file cut off or damaged opens in its own layout. The append, the curve comparison and
// the batch export of each file give the open's judgement too.
#include "core/charts/CurveCompare.h"
#include "core/export/BatchComposition.h"
#include "core/files/AppendFile.h"
#include "core/files/DataFileFormats.h"
#include "core/files/LayoutPlausibility.h"
#include "core/files/OpenFile.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/platform/ReportDocument.h"
#include "support/DamagedBlocks.h"
#include "support/DataFileBytes.h"
#include "support/FixtureFiles.h"
#include "support/LevelNumberingLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace vrt;
using namespace vrt::testsupport;

namespace damaged_file_table {

namespace {

// Seconds an open may take before it counts as hanging.
constexpr unsigned OpenTimeLimit = 20;

// What an open gave, and what the append, the curve comparison and the batch export made of the
// same file, as the child process reports it.
struct Opened {
    bool finished = false; // false: the child crashed or ran out of time
    QString how;           // how it ended when it did not finish
    OpenOutcome outcome = OpenOutcome::Empty;
    QString message;
    QString refusal; // what the open says of a file it did not open
    QString notice;
    QString layout;       // the kind and layout of the test read
    QString unlikeNotice; // the notice of records unlike the kind; empty when they are like it
    bool appended = false;
    QString appendMessage;
    bool compared = false;
    QString compareMessage;
    QString compareNotice; // said with the curve drawn
    bool composed = false;
    QString batchSkipped, batchNotices;
};

QString layoutOf(const Session& s) {
    const StoredTest& t = s.test;
    return QStringLiteral("kind %1 layout %2 horizontal %3 311 %4")
        .arg(t.DataKind)
        .arg(t.RecordLayout)
        .arg(t.HorizontalFileLayout)
        .arg(int(t.SelfBalancedFile311));
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// The test the append and the comparison work on.
std::unique_ptr<Session> openedFixture() {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    return std::move(
        openRecordFile(Fixtures + QStringLiteral("slow-test.vrt"), previous, OpenEntry::ByName)
            .session);
}

// The append, the comparison and the batch judge the file as the open does: a file the open
// refuses or doubts the kind of is refused by each with a message (the open's notice of records
// unlike the kind named), a file it opens with a notice is taken with that notice, and none of
// them is silent where the open is not.
void expectEveryPathJudgesAsTheOpen(const Opened& o, const QString& path) {
    const DataFileFormat* format = formatOfPath(path);
    const bool ordinary = format && format->isOrdinaryRecordFile();
    const DataFileKind kind = dataFileKind(path);
    const bool comparable =
        kind == DataFileKind::Vrt || kind == DataFileKind::Vmk || kind == DataFileKind::Vhn;
    if (o.outcome != OpenOutcome::Opened || !o.unlikeNotice.isEmpty()) {
        EXPECT_FALSE(o.appended) << o.appendMessage.toStdString();
        EXPECT_FALSE(o.appendMessage.isEmpty());
        EXPECT_FALSE(o.compared);
        EXPECT_FALSE(o.compareMessage.isEmpty());
        EXPECT_FALSE(o.composed);
        EXPECT_FALSE(o.batchSkipped.isEmpty());
        // The comparison refuses a file the open does not open in the open's words, where it
        // takes the file's kind at all.
        if (o.outcome != OpenOutcome::Opened && comparable) {
            EXPECT_EQ(o.compareMessage.toStdString(), o.refusal.toStdString());
        }
        if (!o.unlikeNotice.isEmpty()) {
            EXPECT_EQ(o.batchSkipped.toStdString(),
                      (path + QStringLiteral("：") + o.unlikeNotice).toStdString());
            if (ordinary) {
                EXPECT_TRUE(o.appendMessage.startsWith(o.unlikeNotice))
                    << o.appendMessage.toStdString();
                EXPECT_TRUE(o.compareMessage.startsWith(o.unlikeNotice))
                    << o.compareMessage.toStdString();
            }
        }
        return;
    }
    if (!ordinary) return; // the family's own file: neither appended, compared nor composed
    EXPECT_TRUE(o.appended) << o.appendMessage.toStdString();
    EXPECT_TRUE(o.appendMessage.startsWith(o.notice)) << o.appendMessage.toStdString();
    EXPECT_TRUE(o.composed) << o.batchSkipped.toStdString();
    EXPECT_EQ(
        o.batchNotices.toStdString(),
        (o.notice.isEmpty() ? QString() : path + QStringLiteral("：") + o.notice).toStdString());
    // A curve is drawn with the open's notice; one refused past the open names it first.
    if (o.compared) {
        EXPECT_EQ(o.compareNotice.toStdString(), o.notice.toStdString());
    } else {
        EXPECT_TRUE(!o.compareMessage.isEmpty() && o.compareMessage.startsWith(o.notice))
            << o.compareMessage.toStdString();
    }
}

// Opens `path` in a child process that the alarm ends after the time limit.
Opened openInChild(const QString& path) {
    int fds[2];
    Opened out;
    if (::pipe(fds) != 0) {
        out.how = QStringLiteral("no pipe");
        return out;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::alarm(OpenTimeLimit);
        Session previous;
        validateSettings(previous.options.SettingsTable);
        const ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
        // The other paths that read a data file, each on a test of its own.
        std::unique_ptr<Session> appendedTo = openedFixture();
        const CommandResult append = appendReadings(*appendedTo, path);
        std::unique_ptr<Session> comparedBy = openedFixture();
        ComparedCurve curve;
        const std::optional<CommandMessage> compare = readComparedCurve(*comparedBy, path, curve);
        ReportDocument doc;
        const ExportedBatch batch = composeBatchDocument(doc, previous, {path});
        const QStringList parts{QString::number(int(read.outcome)),
                                read.message,
                                notOpenedText(read),
                                read.notice(),
                                read.session ? layoutOf(*read.session) : QString(),
                                read.doubts.unlikeItsKind() ? read.doubts.unlikeItsKindNotice()
                                                            : QString(),
                                QString::number(int(append.changed())),
                                append.message.text,
                                QString::number(int(!compare)),
                                compare ? compare->text : QString(),
                                curve.notice,
                                QString::number(int(!batch.files.empty())),
                                batch.skipped.join(u'\n'),
                                batch.notices.join(u'\n')};
        const bool written = writeAll(fds[1], parts.join(QChar(0)).toUtf8());
        ::close(fds[1]);
        ::_exit(written ? 0 : 3);
    }
    ::close(fds[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        out.how = WIFSIGNALED(status)
                      ? QStringLiteral("ended by signal %1 (14: out of time)").arg(WTERMSIG(status))
                      : QStringLiteral("exited with %1").arg(WEXITSTATUS(status));
        return out;
    }
    const QStringList parts = QString::fromUtf8(bytes).split(QChar(0));
    if (parts.size() != 14) {
        out.how = QStringLiteral("no report");
        return out;
    }
    out.finished = true;
    int part = 0;
    out.outcome = OpenOutcome(parts[part++].toInt());
    out.message = parts[part++];
    out.refusal = parts[part++];
    out.notice = parts[part++];
    out.layout = parts[part++];
    out.unlikeNotice = parts[part++];
    out.appended = parts[part++] == u"1";
    out.appendMessage = parts[part++];
    out.compared = parts[part++] == u"1";
    out.compareMessage = parts[part++];
    out.compareNotice = parts[part++];
    out.composed = parts[part++] == u"1";
    out.batchSkipped = parts[part++];
    out.batchNotices = parts[part++];
    expectEveryPathJudgesAsTheOpen(out, path);
    return out;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
}

// The kinds whose files the program opens.
std::vector<const DataFileFormat*> openedKinds() {
    std::vector<const DataFileFormat*> out;
    for (const DataFileFormat& f : dataFileFormats())
        if (f.read || familyFileRecords(f)) out.push_back(&f);
    return out;
}

// Whether the genuine test `s` was read from a horizontal file of two records a row.
bool readInPairs(const Session& s) {
    const StoredTest& t = s.test;
    return t.DataKind == DataKindCode::Horizontal &&
           (t.HorizontalFileLayout == HorizontalFileLayout::OldPairs ||
            (t.HorizontalFileLayout == HorizontalFileLayout::Pairs &&
             headerText(t.RecordTable, horizontalPairRowsItem()) == u"1"));
}

// The first record of a repository file of `kind` in records of `recordSize` bytes; empty when
// the repository has none.
QByteArray firstRecordOf(const DataFileFormat& kind, int recordSize) {
    for (const QString& path : repositoryDataFiles())
        if (formatOfPath(path) == &kind && QFileInfo(path).size() % recordSize == 0)
            return bytesOf(path).left(recordSize);
    return {};
}

// Refused with something to say: a message, or an outcome that is its own message.
bool refusedWithMessage(const Opened& o) {
    return o.outcome != OpenOutcome::Opened &&
           (!o.message.isEmpty() || o.outcome == OpenOutcome::TooLong);
}

// The notice of records read as `extension` that do not look like that kind's.
bool saysRecordsAreForeign(const Opened& o, const QString& path) {
    const QString extension = QStringLiteral(".") + QFileInfo(path).suffix();
    return o.notice.contains(
        QStringLiteral("文件 %1 的记录不像 %2 格式的记录").arg(path, extension));
}

// A file of another kind, or of no kind: it ends in time, and opens with the notice or is refused.
void expectNoticeOrRefusal(const QString& path) {
    SCOPED_TRACE(path.toStdString());
    const Opened o = openInChild(path);
    ASSERT_TRUE(o.finished) << o.how.toStdString();
    if (o.outcome == OpenOutcome::Opened)
        EXPECT_TRUE(saysRecordsAreForeign(o, path)) << o.notice.toStdString();
    else
        EXPECT_TRUE(refusedWithMessage(o)) << int(o.outcome);
}

TEST(DamagedFileTable, EveryCutRenamedOrRandomFileOpensWithANoticeOrIsRefused) {
    QTemporaryDir dir;
    for (const QString& genuine : repositoryDataFiles()) {
        SCOPED_TRACE(genuine.toStdString());
        Session previous;
        validateSettings(previous.options.SettingsTable);
        const ReadOutcome whole = openRecordFile(genuine, previous, OpenEntry::ByName);
        ASSERT_EQ(whole.outcome, OpenOutcome::Opened) << whole.message.toStdString();
        const QString layout = layoutOf(*whole.session);
        const QByteArray bytes = bytesOf(genuine);
        const QString base = QFileInfo(genuine).completeBaseName();
        const QString extension = QFileInfo(genuine).suffix();

        // Cut inside a record at a third, at two thirds and inside the last: the whole records
        // open in the file's own layout, and the engineer is told what was left out.
        const int size = recordSizeOf(genuine, *whole.session);
        const int records = int(bytes.size() / size);
        for (const int record : {records / 3, 2 * records / 3, records - 1}) {
            const qsizetype length = qsizetype(record) * size + size / 2;
            const QString path = writeFile(
                dir.filePath(QStringLiteral("%1-cut-%2.%3").arg(base).arg(length).arg(extension)),
                bytes.left(length));
            SCOPED_TRACE(path.toStdString());
            const Opened o = openInChild(path);
            EXPECT_TRUE(o.finished) << o.how.toStdString();
            EXPECT_EQ(o.outcome, OpenOutcome::Opened) << o.message.toStdString();
            EXPECT_EQ(withoutLevelNumbering(o.notice).toStdString(),
                      partRecordLeftOutText(path, size / 2, size, record).toStdString());
            EXPECT_EQ(o.layout.toStdString(), layout.toStdString());
        }

        // Cut between records at a third, before the end of every file of the repository: the
        // whole records open in the file's own layout, named as cut before the end; the append,
        // the comparison and the batch carry that.
        {
            const int record = records / 3;
            const QString path = writeFile(
                dir.filePath(QStringLiteral("%1-ends-%2.%3").arg(base).arg(record).arg(extension)),
                bytes.left(qsizetype(record) * size));
            SCOPED_TRACE(path.toStdString());
            const Opened o = openInChild(path);
            EXPECT_TRUE(o.finished) << o.how.toStdString();
            EXPECT_EQ(o.outcome, OpenOutcome::Opened) << o.message.toStdString();
            EXPECT_TRUE(
                o.notice.startsWith(QStringLiteral("文件 %1 不完整，缺少").arg(path)) &&
                o.notice.contains(QStringLiteral("文件在第 %1 条记录之后就结束了").arg(record)))
                << o.notice.toStdString();
            EXPECT_EQ(o.layout.toStdString(), layout.toStdString());
        }

        // The first record written over with blanks: named as blank or damaged (with its partner
        // in a file of pairs), in the file's own layout, on every path.
        {
            QByteArray blanked = bytes;
            blanked.replace(0, size, QByteArray(size, ' '));
            const QString path = writeFile(
                dir.filePath(QStringLiteral("%1-blank-first.%2").arg(base, extension)), blanked);
            SCOPED_TRACE(path.toStdString());
            const Opened o = openInChild(path);
            EXPECT_TRUE(o.finished) << o.how.toStdString();
            // A file without readings ends them in its first record: without it, the
            // self-balanced reader finds no time to tell its record size by, and says so.
            if (o.outcome != OpenOutcome::Opened && readingRecordsOf(*whole.session) == 0) {
                EXPECT_TRUE(refusedWithMessage(o));
            } else {
                EXPECT_EQ(o.outcome, OpenOutcome::Opened) << o.message.toStdString();
                EXPECT_TRUE(o.notice.contains(QStringLiteral("文件 %1 的第 1 ").arg(path)) &&
                            o.notice.contains(QStringLiteral("条记录为空白或损坏")))
                    << o.notice.toStdString();
                EXPECT_EQ(o.layout.toStdString(), layout.toStdString());
            }
        }

        // A fifth of the readings zeroed near their start, in their middle and near their end: the
        // open names the records that lost their reading, and says nothing else.
        if (const int readings = readingRecordsOf(*whole.session); readings >= 3)
            for (const DamagedBlock& block : blocksInReadings(readings, size)) {
                const QString path = writeFile(dir.filePath(QStringLiteral("%1-zeroed-%2.%3")
                                                                .arg(base)
                                                                .arg(block.start)
                                                                .arg(extension)),
                                               overwritten(bytes, block, '\0'));
                SCOPED_TRACE(path.toStdString());
                const Opened o = openInChild(path);
                EXPECT_TRUE(o.finished) << o.how.toStdString();
                EXPECT_EQ(o.outcome, OpenOutcome::Opened) << o.message.toStdString();
                // A block that took a level's first readings leaves the loads to number it.
                EXPECT_EQ(withoutLevelNumbering(o.notice).toStdString(),
                          blankRecordsText(path, namedRecordsOf(block, readInPairs(*whole.session)))
                              .toStdString());
                // The oil-pressure column follows the sensor kind of the header, which the block
                // may have taken: the kind and its layout stay.
                const QRegularExpression recordLayout(QStringLiteral(" layout \\d+"));
                EXPECT_EQ(QString(o.layout).remove(recordLayout).toStdString(),
                          QString(layout).remove(recordLayout).toStdString());
            }

        // A horizontal pair file behind one record of a kind of another family in its record
        // size, under that kind's name: every pair read as two readings tells it, wherever the
        // records begin.
        if (readInPairs(*whole.session))
            for (const DataFileFormat* kind : openedKinds()) {
                const QByteArray first = firstRecordOf(*kind, size);
                if (kind->kind == DataFileKind::Horizontal || first.isEmpty()) continue;
                expectNoticeOrRefusal(writeFile(
                    dir.filePath(base + QStringLiteral("-behind-one") + kind->extension.toString()),
                    first + bytes));
            }

        // Under the name of every other kind: read with the notice, or refused.
        for (const DataFileFormat* kind : openedKinds()) {
            if (kind == formatOfPath(genuine)) continue;
            const QString path = writeFile(dir.filePath(base + kind->extension.toString()), bytes);
            expectNoticeOrRefusal(path);
        }
    }

    // Random bytes of a few lengths under every name: less than a record, whole records of each
    // size, a full horizontal file, and lengths no record divides.
    std::mt19937 engine(20261219);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const qsizetype length : {100, 80 * 311, 80 * 267, 3000 * 116, 50 * 112 + 7, 5000}) {
        QByteArray bytes(length, '\0');
        for (char& b : bytes) b = char(byte(engine));
        for (const DataFileFormat* kind : openedKinds()) {
            const QString path = writeFile(
                dir.filePath(QStringLiteral("random-%1%2").arg(length).arg(kind->extension)),
                bytes);
            expectNoticeOrRefusal(path);
        }
    }
}

} // namespace

} // namespace damaged_file_table
