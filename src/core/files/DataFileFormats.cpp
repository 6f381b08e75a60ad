// The table of data-file kinds and what is built from it: the kind of a name, the dialogs'
// filters and the refusals that list the extensions.
#include "core/files/DataFileFormats.h"

#include "core/family/Family.h"
#include "core/files/RecordFile.h"
#include "core/files/SaveFile.h"
#include "core/model/RecordRow.h"
#include "core/model/SessionParts.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <array>

namespace vrt {

namespace {

template <DataFileKind Kind> ReadResult readRecords(TestDocument& s, const QString& path) {
    return readRecordFile(s, path, Kind);
}

template <DataFileKind Kind> QByteArray writeRecords(const SessionParts& s, int lastRow) {
    return recordBytes(s, Kind, lastRow);
}

// ".vwy" files are read and written by the horizontal family (familyFileRecords), in four
// layouts told apart by the file's length; 116-byte records are the ones it writes for rows of its
// own. ".zph" files are read and written by the self-balanced family, in 311-byte or 267-byte
// records told apart by the file's length; the 311 here is the length of a new test's records.
// Every kind is read and written either here or by its family. Kinds read and written by their
// family keep the layout every new test starts with. A vertical file holds
// at most one record per row of the record table; a horizontal file 3000 of its records.
using K = DataFileKind;
namespace D = DataKindCode;
// clang-format off
constexpr std::array<DataFileFormat, 5> Formats{{
    // kind           extension record size            most records      data kind        layout       Save As
    {K::Vrt,          u".vrt", RecordRow::DiskSize,    RowTable::RowCount, D::Ordinary,     Layout::Vrt, 3,
     readRecords<K::Vrt>, writeRecords<K::Vrt>},
    {K::Vmk,          u".vmk", RecordRowOld::DiskSize, RowTable::RowCount, D::Ordinary,     Layout::Vmk, 2,
     readRecords<K::Vmk>, writeRecords<K::Vmk>},
    {K::Vhn,          u".vhn", RecordRowOld::DiskSize, RowTable::RowCount, D::Ordinary,     Layout::Vhn, 1,
     readRecords<K::Vhn>, writeRecords<K::Vhn>},
    {K::Horizontal,   u".vwy", 116,                    3000,               D::Horizontal,   Layout::Vrt, 4,
     nullptr, nullptr},
    {K::SelfBalanced, u".zph", RecordRow::DiskSize,    RowTable::RowCount, D::SelfBalanced, Layout::Vrt, 5,
     nullptr, nullptr, u"系统提示！"},
}};
// clang-format on

const QString AllFilesEntry = QStringLiteral("All files(*.*)|*.*");

QStringList extensionsOf(bool (*chosen)(const DataFileFormat&)) {
    QStringList out;
    for (const DataFileFormat& f : Formats)
        if (chosen(f)) out << f.extension.toString();
    return out;
}

bool ordinary(const DataFileFormat& f) {
    return f.isOrdinaryRecordFile();
}
bool writable(const DataFileFormat& f) {
    return f.write != nullptr;
}

} // namespace

QString DataFileFormat::filterEntry() const {
    const QString name = extension.mid(1).toString();
    return name + QStringLiteral("|*.") + name;
}

std::span<const DataFileFormat> dataFileFormats() {
    return Formats;
}

const FamilyRecords* familyFileRecords(const DataFileFormat& format) {
    for (const Family* family : families())
        if (family->records.ownDataFile == format.kind && family->records.openOwnFile &&
            family->records.ownFileBytes)
            return &family->records;
    return nullptr;
}

const DataFileFormat& formatOf(DataFileKind kind) {
    for (const DataFileFormat& f : Formats)
        if (f.kind == kind) return f;
    return Formats.front();
}

const DataFileFormat* formatOfPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) return nullptr;
    for (const DataFileFormat& f : Formats)
        if (suffix == f.extension.mid(1)) return &f;
    return nullptr;
}

DataFileKind dataFileKind(const QString& path) {
    const DataFileFormat* format = formatOfPath(path);
    return format ? format->kind : DataFileKind::Other;
}

const DataFileFormat& formatOf(int layout) {
    if (layout == Layout::Vhn) return formatOf(DataFileKind::Vhn);
    if (layout == Layout::Vmk) return formatOf(DataFileKind::Vmk);
    return formatOf(DataFileKind::Vrt);
}

const DataFileFormat& formatOfTest(const SessionParts& s) {
    const DataFileKind own = familyOf(s.test).records.ownDataFile;
    if (own != DataFileKind::Other) return formatOf(own);
    return formatOf(s.test.RecordLayout);
}

bool isTransferredVrt(const QString& path) {
    return QFileInfo(path).fileName().endsWith(u'.' + TransferredVrtEnding.toString(),
                                               Qt::CaseInsensitive);
}

QString openDialogFilter() {
    QStringList endings, entries;
    for (const DataFileFormat& f : Formats) {
        endings << QStringLiteral("*") + f.extension.toString();
        entries << f.filterEntry();
    }
    const QString transferred = TransferredVrtEnding.toString();
    endings << QStringLiteral("*.") + transferred;
    entries << transferred + QStringLiteral("|*.") + transferred;
    return AllFilesEntry + QStringLiteral("|vrt , vmk , vhn , vwy, zph ,vrt..bin|") +
           endings.join(u';') + u'|' + entries.join(u'|');
}

QString appendDialogFilter() {
    QStringList endings, entries;
    for (const DataFileFormat& f : Formats)
        if (ordinary(f)) {
            endings << QStringLiteral("*") + f.extension.toString();
            entries << f.filterEntry();
        }
    return AllFilesEntry + QStringLiteral("|vrt , vmk , vhn|") + endings.join(u';') + u'|' +
           entries.join(u'|');
}

QString saveAsDialogFilter() {
    std::array<const DataFileFormat*, Formats.size()> order{};
    for (std::size_t i = 0; i < Formats.size(); ++i) order[i] = &Formats[i];
    std::sort(order.begin(), order.end(), [](const DataFileFormat* a, const DataFileFormat* b) {
        return a->saveAsEntry < b->saveAsEntry;
    });
    QStringList entries;
    for (const DataFileFormat* f : order) entries << f->filterEntry();
    return entries.join(u'|');
}

QString splitDialogFilter(int layout) {
    return AllFilesEntry + u'|' + formatOf(layout).filterEntry();
}

QString notADataFileText() {
    return QStringLiteral("不是试验数据文件（%1），当前数据未作改动。")
        .arg(extensionsOf(ordinary).join(u'、'));
}

QStringList savableExtensions(const SessionParts& s) {
    const DataFileFormat& own = formatOfTest(s);
    if (familyFileRecords(own)) return {own.extension.toString()};
    return extensionsOf(writable);
}

QString cannotSaveAsText(const QString& path, const SessionParts& s) {
    QStringList extensions = savableExtensions(s);
    QString kinds = extensions.takeLast();
    if (!extensions.isEmpty()) kinds = extensions.join(u'、') + QStringLiteral(" 或 ") + kinds;
    return QStringLiteral("此试验只能保存为 %1 文件，不能保存为 %2。").arg(kinds, path);
}

QString cannotReadText(const QString& path, const QString& reason) {
    return QStringLiteral("无法读取文件 %1：%2。当前数据未作改动。").arg(path, reason);
}

QString tooLongText(int lastRow, const DataFileFormat& format) {
    return QStringLiteral(
               "文件超长！%1 文件最多容纳 %2 条读数（共 %3 条记录，最后一条是读数的结尾），"
               "此试验需要 %4 条记录。")
        .arg(format.extension.toString(), QString::number(format.maxRecords - 1),
             QString::number(format.maxRecords), QString::number(lastRow + 1));
}

QString partRecordLeftOutText(const QString& path, qint64 droppedBytes, int recordSize,
                              qint64 wholeRecords) {
    // What the engineer can act on first; where the file ends follows, for whoever checks it.
    return QStringLiteral("文件 %1 不完整，最后一条记录只剩一部分，已略去：只读入了其前的 %2 条"
                          "记录。请检查文件是否完好；保存时不会保留略去的部分。（文件在第 %3 条记录"
                          "的中间结束，每条记录 %4 字节，略去了 %5 字节。）")
        .arg(path, QString::number(wholeRecords), QString::number(wholeRecords + 1),
             QString::number(recordSize), QString::number(droppedBytes));
}

QString partRecordLeftOutText(const QString& path, const ReadResult& read) {
    return partRecordLeftOutText(path, read.droppedBytes, read.recordSize, read.wholeRecords);
}

} // namespace vrt
