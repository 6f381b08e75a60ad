// The open sequence and its three entries.
#include "OpenFile.h"

#include "BatchResults.h"
#include "HeaderDefaults.h"
#include "NormaliseHeader.h"
#include "RecentFiles.h"
#include "RecordFile.h"
#include "SaveFile.h"
#include "TestName.h"
#include "app/ProgramTitle.h"
#include "model/AxisSteps.h"
#include "model/LevelSummary.h"
#include "model/LevelWalk.h"
#include "model/Session.h"
#include "model/StandardCodes.h"
#include "model/TimeCurves.h"
#include "platform/Asker.h"

#include <QFile>
#include <QFileInfo>

namespace vrt {

namespace {

const QString Title = QStringLiteral("提示");
const QString NotFoundText = QStringLiteral("当前文件不存在，路径错误！");
const QString EmptyText = QStringLiteral("当前文件为空！");
const QString TooLongText = QStringLiteral("文件超长！");
const QString RenameText = QStringLiteral("数据文件后缀名为vrt..bin是否改为vrt？");
const QString OpenTitle = QStringLiteral("打开文件");
const QString OpenFilter =
    QStringLiteral("All files(*.*)|*.*|vrt , vmk , vhn , vwy, zph "
                   ",vrt..bin|*.vrt;*.vmk;*.vhn;*.vwy;*.zph;*.vrt..bin|"
                   "vrt|*.vrt|vmk|*.vmk|vhn|*.vhn|vwy| *.vwy|zph| *.zph |vrt..bin| *.vrt..bin");
const QString HorizontalLaterText =
    QStringLiteral("此版本暂不能打开水平试验数据文件（.vwy），当前数据未作改动。");
const QString SelfBalancedLaterText =
    QStringLiteral("此版本暂不能打开自平衡试验数据文件（.zph），当前数据未作改动。");
const QString UnknownText =
    QStringLiteral("不是试验数据文件（.vrt、.vmk、.vhn），当前数据未作改动。");

// Standards whose summary table shows each level's creep rate.
bool showsLevelCreepRates(int code) {
    return codeIn(
        code, {{130, 131}, {222, 233}, {240, 241}, {267, 269}, {277, 279}, {281, 283}, {289, 289}});
}

// The load-settlement table and its refresh, then the level slopes of the creep standards.
void interlude(Session& s) {
    s.TableView = 2;
    if (s.LsRowCount > 0) {
        if (!s.RecordTable[0].Time.is(ReadingEndMark)) soutoqs(s);
        CalcLevelSummary(s);
        genXY(s);
    }
    s.AnchorTableMode = showsLevelCreepRates(s.StandardCode);
    if (s.AnchorTableMode) LevelSlgtSlopes(s);
}

// The equipment of the open test waits in the staging rows for the next new test.
void keepEquipment(Session& s) {
    static constexpr std::pair<int, Field> items[] = {
        {12, Field::C}, {48, Field::A}, {49, Field::A}, {12, Field::A}, {50, Field::A},
        {6, Field::A},  {14, Field::A}, {15, Field::A}, {62, Field::C}, {52, Field::A},
        {9, Field::C},  {53, Field::A}, {10, Field::C}, {11, Field::C}, {54, Field::A},
        {55, Field::A}, {13, Field::C}, {15, Field::C}, {16, Field::C},
    };
    for (const auto& [row, field] : items) {
        RecordRowOld& target = s.RecordTableVmk[row];
        const RecordRow& source = s.RecordTable[row];
        if (field == Field::A) target.ItemA = source.ItemA;
        if (field == Field::C) target.ItemC = source.ItemC;
    }
}

void tellOutcome(Asker& asker, OpenOutcome outcome, DataFileKind kind, Icon emptyIcon) {
    switch (outcome) {
    case OpenOutcome::NotFound:
        asker.tell(Title, NotFoundText, Icon::Exclamation);
        break;
    case OpenOutcome::Empty:
        asker.tell(Title, EmptyText, emptyIcon);
        break;
    case OpenOutcome::TooLong:
        asker.tell(Title, TooLongText, Icon::Exclamation);
        break;
    case OpenOutcome::NotSupported:
        asker.tell(Title,
                   kind == DataFileKind::Horizontal ? HorizontalLaterText : SelfBalancedLaterText,
                   Icon::Information);
        break;
    case OpenOutcome::Unknown:
        asker.tell(Title, UnknownText, Icon::Exclamation);
        break;
    default:
        break;
    }
}

// Opens `path` into a new session and swaps it in when that succeeded.
OpenReport openAndSwap(OpenContext& context, const QString& path, OpenEntry entry, Icon emptyIcon) {
    OpenReport report;
    ReadOutcome read = openRecordFile(path, context.session, entry);
    report.outcome = read.outcome;
    if (read.outcome != OpenOutcome::Opened) {
        tellOutcome(context.asker, read.outcome, dataFileKind(path), emptyIcon);
        if (read.outcome == OpenOutcome::NotFound && context.recent && entry == OpenEntry::ByName)
            context.recent->remove(context.recent->FindRecentFile(path));
        return report;
    }
    context.session = std::move(*read.session);
    Session& s = context.session;
    report.panel = read.panel;
    report.caption = windowCaption(s);
    if (context.recent) context.recent->noteOpened(path);
    if (entry == OpenEntry::Batch) {
        fillBatchResultsRow(s);
    } else {
        report.askProjectInformation = headerText(s.RecordTable, 7, Field::A) == u"gg";
    }
    return report;
}

} // namespace

void carryOver(const Session& from, Session& to) {
    to.SettingsTable = from.SettingsTable;
    to.BatchMode = from.BatchMode;
    to.BatchFilePath = from.BatchFilePath;
    to.BatchIndex = from.BatchIndex;
    to.BatchResults = from.BatchResults;
}

ReadOutcome openRecordFile(const QString& path, const Session& previous, OpenEntry entry) {
    ReadOutcome out;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        out.outcome = OpenOutcome::NotFound;
        return out;
    }
    if (!info.isFile() || info.size() == 0) {
        out.outcome = OpenOutcome::Empty;
        return out;
    }
    DataFileKind kind = dataFileKind(path);
    if (entry == OpenEntry::Batch) {
        if (kind != DataFileKind::Vrt && kind != DataFileKind::Vmk) kind = DataFileKind::Vhn;
    } else if (kind == DataFileKind::Horizontal || kind == DataFileKind::SelfBalanced) {
        out.outcome = OpenOutcome::NotSupported;
        return out;
    } else if (kind == DataFileKind::Other) {
        out.outcome = OpenOutcome::Unknown;
        return out;
    }

    auto s = std::make_unique<Session>();
    carryOver(previous, *s);
    switch (readRecordFile(*s, path, kind)) {
    case ReadStatus::TooLong:
        out.outcome = OpenOutcome::TooLong;
        return out;
    case ReadStatus::Unreadable:
        out.outcome = OpenOutcome::Empty;
        return out;
    case ReadStatus::Read:
        break;
    }
    // The batch export's caller has made the batch file the document; the others become it here.
    s->CurrentFilePath = path;
    NormaliseHeader(*s, path, true);
    NameTestFromStandard(*s);
    ApplyHeaderDefaults(*s);
    prepareHeaderPanel(*s);
    interlude(*s);
    out.panel = finishHeaderPanel(*s);

    const bool readings = !s->RecordTable[0].Time.is(ReadingEndMark);
    s->TableView = readings ? 1 : 2;
    s->CurveView = 1;
    s->DataModified = false;
    if (entry != OpenEntry::Batch) keepEquipment(*s);
    out.outcome = OpenOutcome::Opened;
    out.session = std::move(s);
    return out;
}

OpenReport FileOpenDialog(OpenContext& context) {
    OpenReport cancelled;
    const auto save = [&context] { return context.save && context.save(context.session); };
    if (!saveBeforeLeaving(context.session, context.asker, save)) return cancelled;
    QString path = context.asker.openFileName(OpenTitle, OpenFilter, 2);
    if (path.isEmpty()) return cancelled;

    const QFileInfo info(path);
    if (info.exists() && info.isFile() && info.size() > 0 &&
        path.right(8).toLower() == u"vrt..bin") {
        if (context.asker.ask(Title, RenameText, Buttons::YesNo, Answer::Yes, Icon::Exclamation) !=
            Answer::Yes)
            return cancelled;
        const QString renamed = path.chopped(8) + QStringLiteral("vrt");
        if (!QFile::rename(path, renamed)) return cancelled; // the file keeps its name
        path = renamed;
    }
    return openAndSwap(context, path, OpenEntry::Dialog, Icon::Exclamation);
}

OpenReport FileOpenByName(OpenContext& context, const QString& path) {
    return openAndSwap(context, path, OpenEntry::ByName, Icon::None);
}

OpenReport FileOpen_Click3(OpenContext& context) {
    const QString path = context.session.BatchFilePath;
    if (path.isEmpty()) return {};
    return openAndSwap(context, path, OpenEntry::Batch, Icon::Exclamation);
}

} // namespace vrt
