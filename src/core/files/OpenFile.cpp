// The open sequence and its three entries.
#include "core/files/OpenFile.h"

#include "core/base/NativePath.h"

#include "core/model/Recompute.h"

#include "core/app/ProgramTitle.h"
#include "core/base/SafeWrite.h"
#include "core/family/FamilyRecords.h"
#include "core/files/BatchResults.h"
#include "core/files/DataFileFormats.h"
#include "core/files/FirstRecord.h"
#include "core/files/HeaderDefaults.h"
#include "core/files/LayoutPlausibility.h"
#include "core/files/NonFiniteReadings.h"
#include "core/files/NormaliseHeader.h"
#include "core/files/RecentFiles.h"
#include "core/files/RecordFileEnd.h"
#include "core/files/SaveFile.h"
#include "core/files/SplicedRecords.h"
#include "core/files/TestName.h"
#include "core/files/UntimedReadings.h"
#include "core/model/AxisSteps.h"
#include "core/model/DamagedHeaderTexts.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/model/TimeCurves.h"
#include "core/platform/Asker.h"
#include "core/standards/StandardFacts.h"

#include <QStringList>
#include <cerrno>

namespace vrt {

namespace {

const QString Title = QStringLiteral("提示");
const QString NotFoundText = QStringLiteral("当前文件不存在，路径错误！");
const QString EmptyText = QStringLiteral("当前文件为空！");
const QString TooLongText = QStringLiteral("文件超长！");
const QString RenameText = QStringLiteral("数据文件后缀名为vrt..bin是否改为vrt？");
const QString OpenTitle = QStringLiteral("打开文件");

// The load-settlement table and its refresh, then the level slopes of the creep standards. A
// file that carries no load-settlement rows has them built from its readings first; the refresh
// then does not walk the levels again (the walk is a third of an open).
void interlude(Session& s) {
    s.view.TableView = 2;
    s.test.AnchorTableMode = inFamily(s.test.StandardCode, StandardFamily::LevelCreepRates);
    const bool walked = buildMissingLoadSettlementRows(s);
    // A file whose readings make no load-settlement rows keeps the axis steps its header gave.
    if (s.test.LsRowCount == 0) return;
    if (walked)
        recomputeAfterWalk(s);
    else
        recompute(s);
}

// The equipment of the open test waits in the staging rows for the next new test.
void keepEquipment(Session& s) {
    for (const HeaderItem item : EquipmentItems) {
        const auto [row, field] = placeOf(item);
        // Read first, written only where it differs: staging rows never written take no memory.
        const StagingRows& staged = s.test.RecordTableVmk;
        const RecordRowOld& kept = staged[row];
        const RecordRow& source = s.test.RecordTable[row];
        if (field == Field::A && !(kept.ItemA == source.ItemA))
            s.test.RecordTableVmk[row].ItemA = source.ItemA;
        if (field == Field::C && !(kept.ItemC == source.ItemC))
            s.test.RecordTableVmk[row].ItemC = source.ItemC;
    }
}

void tellOutcome(Asker& asker, const ReadOutcome& read, Icon emptyIcon) {
    const QString text = notOpenedText(read);
    if (text.isEmpty()) return;
    const bool empty = read.message.isEmpty() && read.outcome == OpenOutcome::Empty;
    if (empty && !read.emptyFileTitle.isEmpty())
        asker.tell(read.emptyFileTitle, text, Icon::None);
    else
        asker.tell(Title, text, empty ? emptyIcon : Icon::Exclamation);
}

// Opens `path` into a new session and swaps it in when that succeeded.
OpenReport openAndSwap(OpenContext& context, const QString& path, OpenEntry entry, Icon emptyIcon) {
    OpenReport report;
    ReadOutcome read = openRecordFile(path, context.session, entry);
    report.outcome = read.outcome;
    if (read.outcome != OpenOutcome::Opened) {
        tellOutcome(context.asker, read, emptyIcon);
        if (read.outcome == OpenOutcome::NotFound && context.recent && entry == OpenEntry::ByName)
            context.recent->remove(context.recent->FindRecentFile(path));
        return report;
    }
    context.session = std::move(*read.session);
    Session& s = context.session;
    report.panel = read.panel;
    report.notice = read.notice();
    report.note = read.note;
    report.caption = windowCaption(s);
    // Every data file opened is listed, a family's own file (".vwy", ".zph") as much as the
    // others: the engineer goes back to it as to any.
    const DataFileFormat* format = formatOfPath(path);
    const bool familyFile = format && familyFileRecords(*format);
    if (context.recent) context.recent->noteOpened(path);
    if (entry == OpenEntry::Batch) {
        fillBatchResultsRow(s);
    } else if (!familyFile) {
        report.askProjectInformation =
            headerText(s.test.RecordTable, HeaderItem::ReadingOrigin) == u"gg";
    }
    return report;
}

// What the read found doubtful; `foreignRecordSize` is the record size of the kind `extension`
// when the records do not look like that kind's (0: they do).
ReadDoubts doubtsOfRead(const QString& path, const ReadResult& read, QStringView extension,
                        int foreignRecordSize) {
    ReadDoubts doubts;
    doubts.path = path;
    doubts.droppedBytes = read.droppedBytes;
    doubts.recordSize = read.recordSize;
    doubts.wholeRecords = read.wholeRecords;
    doubts.blankRuns = read.blankRuns;
    doubts.rowsEnded = read.rowsEnded;
    doubts.missingEnd = read.missingEnd;
    doubts.readingLines << read.noticeLines;
    if (foreignRecordSize > 0) {
        doubts.foreignExtension = extension.toString();
        doubts.foreignRecordSize = foreignRecordSize;
    }
    return doubts;
}

// The readings of the settled test that the tables show as "--", those without a clock time,
// axis steps no chart draws, records that look another test's, and the header texts the open
// emptied as damaged.
void noteReadingDoubts(ReadDoubts& doubts, const Session& s) {
    const StoredTest& test = s.test;
    doubts.readingLines << nonFiniteReadingsNotice(doubts.path, test);
    if (const QString untimed =
            untimedReadingsNotice(doubts.path, test, doubts.blankRuns, s.options.SettingsTable);
        !untimed.isEmpty())
        doubts.readingLines << untimed;
    doubts.stepsLine = undrawnAxisStepsText(doubts.path, test);
    if (const QString first = firstLevelStartText(doubts.path, test); !first.isEmpty())
        doubts.readingLines << first;
    doubts.readingLines << splicedRecordsNotice(doubts.path, test);
    doubts.headerTextsLine = damagedHeaderTextsText(doubts.path, test);
}

// A crashed copy: records of zeros in place of the file's end, wherever its family put what they
// held. Named as the end they took, after the lines that leave a run of blank records to its own
// line (the run that reaches the zeros is theirs); a file whose records are not of its kind is
// misread bytes, zeros or not.
void noteZeroedEnd(ReadDoubts& doubts, const StoredTest& test) {
    if (doubts.foreign() || doubts.recordSize <= 0) return;
    const qint64 from = zeroPaddedFrom(doubts.path, doubts.recordSize, doubts.wholeRecords);
    if (from < doubts.wholeRecords)
        doubts.missingEnd = zeroPaddedEnd(test, from, doubts.wholeRecords, doubts.blankRuns);
}

// The test remembers that its records did not look like its file's kind, so that a save over that
// file asks first.
void rememberDoubts(Session& s, const ReadDoubts& doubts) {
    s.ReadAsForeignKind = doubts.foreignExtension;
    s.ReadWithBlankRecords = !doubts.blankRuns.empty();
    s.ReadCut = doubts.cut();
}

// A read that did not give a test: the outcome and message it ends the open with.
bool refusedRead(const ReadResult& read, const QString& path, ReadOutcome& out) {
    switch (read.status) {
    case ReadStatus::TooLong:
        out.outcome = OpenOutcome::TooLong;
        return true;
    case ReadStatus::Unreadable:
        out.outcome = OpenOutcome::Unreadable;
        out.message = cannotReadText(path, read.reason);
        return true;
    case ReadStatus::Read:
        break;
    }
    return false;
}

// A data file of a family's own: the family reads, settles and computes it in a new session.
ReadOutcome openFamilyFile(const QString& path, const SessionParts& previous,
                           const FamilyRecords& family) {
    ReadOutcome out;
    auto s = std::make_unique<Session>();
    carryOver(previous, *s);
    s->CurrentFilePath = path;
    HeaderPanel panel;
    const ReadResult read = family.openOwnFile(*s, path, panel);
    if (refusedRead(read, path, out)) return out;
    // The family's reader judged its records; neither is refused, as for the vertical files.
    out.doubts = doubtsOfRead(path, read, formatOfPath(path)->extension, read.foreignRecordSize);
    noteReadingDoubts(out.doubts, *s);
    noteZeroedEnd(out.doubts, s->test);
    rememberDoubts(*s, out.doubts);
    out.note = read.note;
    out.panel = panel;
    out.outcome = OpenOutcome::Opened;
    out.session = std::move(s);
    return out;
}

} // namespace

QString notOpenedText(const ReadOutcome& read) {
    if (!read.message.isEmpty()) return read.message;
    switch (read.outcome) {
    case OpenOutcome::NotFound:
        return NotFoundText;
    case OpenOutcome::Empty:
        return EmptyText;
    case OpenOutcome::TooLong:
        return TooLongText;
    case OpenOutcome::Unknown:
        return notADataFileText();
    default:
        return {};
    }
}

void carryOver(const SessionParts& from, Session& to) {
    to.options.SettingsTable = from.options.SettingsTable;
    to.batch.BatchMode = from.batch.BatchMode;
    to.batch.BatchFilePath = from.batch.BatchFilePath;
    to.batch.BatchIndex = from.batch.BatchIndex;
    to.batch.BatchResults = from.batch.BatchResults;
}

ReadOutcome openRecordFile(const QString& path, const SessionParts& previous, OpenEntry entry) {
    ReadOutcome out;
    const PathFacts info = factsOfPath(path);
    if (!info.exists()) {
        out.outcome = OpenOutcome::NotFound;
        return out;
    }
    if (info.kind == PathFacts::Kind::Folder ||
        (info.kind == PathFacts::Kind::RegularFile && info.size == 0)) {
        out.outcome = OpenOutcome::Empty;
        if (const DataFileFormat* format = formatOfPath(path); format && entry != OpenEntry::Batch)
            out.emptyFileTitle = format->emptyFileTitle.toString();
        return out;
    }
    if (info.kind != PathFacts::Kind::RegularFile) {
        // A pipe or a device: reading it could wait for ever.
        out.outcome = OpenOutcome::Unreadable;
        out.message = cannotReadText(path, QStringLiteral("不是普通文件"));
        return out;
    }
    if (const int error = errorOpeningForReading(path)) {
        out.outcome = OpenOutcome::Unreadable;
        out.message = cannotReadText(path, fileErrorReason(error));
        return out;
    }
    const DataFileFormat* format = formatOfPath(path);
    // The batch export reads a name of no data-file kind as ".vhn", every other by its own kind.
    if (!format && entry == OpenEntry::Batch) format = &formatOf(DataFileKind::Vhn);
    if (!format) {
        out.outcome = OpenOutcome::Unknown;
        return out;
    } else if (const FamilyRecords* family = familyFileRecords(*format)) {
        return openFamilyFile(path, previous, *family);
    }

    auto s = std::make_unique<Session>();
    carryOver(previous, *s);
    ReadResult read = format->read(*s, path);
    if (refusedRead(read, path, out)) return out;
    if (s->test.ReadingCount == 0) {
        out.outcome = OpenOutcome::Unreadable;
        out.message =
            QStringLiteral("文件 %1 不足一条完整的记录（%2 字节），无法打开。当前数据未作改动。")
                .arg(path)
                .arg(info.size);
        return out;
    }
    // Judged on the records as read, before the header is settled and the levels computed.
    const bool foreignLayout = countRecordSigns(s->test.RecordTable, s->test.ReadingCount,
                                                read.droppedBytes, DataFileKind::Other)
                                   .plainlyForeign();
    // Records that hold nothing are named where the records are of the layout: in a file that is
    // not, they are misread bytes like the rest.
    if (!foreignLayout) {
        read.blankRuns = blankReadingRuns(s->test.RecordTable, s->test.ReadingCount);
        // A file cut inside a record is named so; one cut between records lacks its end.
        if (read.droppedBytes == 0)
            read.missingEnd =
                missingEndOfRecords(s->test.RecordTable, s->test.ReadingCount, read.blankRuns);
    }
    // The batch export's caller has made the batch file the document; the others become it here.
    s->CurrentFilePath = path;
    NormaliseHeader(*s, path, true);
    NameTestFromStandard(*s);
    ApplyHeaderDefaults(*s);
    prepareHeaderPanel(*s);
    interlude(*s);
    out.panel = finishHeaderPanel(*s);

    const bool readings = !s->test.RecordTable[0].Time.is(ReadingEndMark);
    s->view.TableView = readings ? 1 : 2;
    s->view.CurveView = 1;
    s->DataModified = false;
    // Every test that opens can be saved back whole: a test needing more rows than its file can
    // hold (its last row the end mark after 3300 readings) is not opened at all.
    const int lastRow = lastSavedRow(*s);
    if (!format->holdsRows(lastRow)) {
        out.outcome = OpenOutcome::TooLong;
        out.message =
            tooLongText(lastRow, *format) + QStringLiteral("打开后无法保存，文件未打开。");
        return out;
    }
    if (entry == OpenEntry::Dialog || entry == OpenEntry::ByName) keepEquipment(*s);
    // Neither is refused: the engineer sees what was read and judges it.
    out.doubts =
        doubtsOfRead(path, read, format->extension, foreignLayout ? format->recordSize : 0);
    noteReadingDoubts(out.doubts, *s);
    noteZeroedEnd(out.doubts, s->test);
    rememberDoubts(*s, out.doubts);
    out.outcome = OpenOutcome::Opened;
    out.session = std::move(s);
    return out;
}

OpenReport FileOpenDialog(OpenContext& context) {
    OpenReport cancelled;
    const auto save = [&context] { return context.save && context.save(context.session); };
    if (!saveBeforeLeaving(context.session, context.asker, save)) return cancelled;
    QString path = context.asker.openFileName(OpenTitle, openDialogFilter(), 2);
    if (path.isEmpty()) return cancelled;

    const PathFacts info = factsOfPath(path);
    if (info.kind == PathFacts::Kind::RegularFile && info.size > 0 && isTransferredVrt(path)) {
        if (context.asker.ask(Title, RenameText, Buttons::YesNo, Answer::Yes, Icon::Exclamation) !=
            Answer::Yes)
            return cancelled;
        const QString renamed = path.chopped(TransferredVrtEnding.size()) +
                                formatOf(DataFileKind::Vrt).extension.mid(1).toString();
        if (renamePath(path, renamed) != 0) return cancelled; // the file keeps its name
        path = renamed;
    }
    return openAndSwap(context, path, OpenEntry::Dialog, Icon::Exclamation);
}

OpenReport FileOpenByName(OpenContext& context, const QString& path) {
    return openAndSwap(context, path, OpenEntry::ByName, Icon::None);
}

OpenReport openBatchFile(OpenContext& context) {
    const QString path = context.session.batch.BatchFilePath;
    if (path.isEmpty()) return {};
    return openAndSwap(context, path, OpenEntry::Batch, Icon::Exclamation);
}

} // namespace vrt
