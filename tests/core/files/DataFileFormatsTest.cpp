// The table of data-file kinds: what a name calls for, the sizes and layouts of each kind, the
// file dialogs' filters, the refusals, and each kind's writer read back by its own reader.
#include "core/files/DataFileFormats.h"

#include "core/model/RecordRow.h"
#include "core/model/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// A lookup that finds no kind returns a null pointer, so the empty second texts stand for null.
// The names cover letter case, a directory that carries an extension of its own, and names without
// a usable one.
TEST(DataFileFormats, ANameCallsForItsKindInAnyLetterCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.vrt", ".vrt"},
        {"A.VRT", ".vrt"},
        {"a.vRt", ".vrt"},
        {"b.Vmk", ".vmk"},
        {"c.VHN", ".vhn"},
        {"d.vwy", ".vwy"},
        {"e.ZpH", ".zph"},
        {"/x.vrt/a.b.vhn", ".vhn"},
        {"a.vrt..bin", ""},
        {"notes.txt", ""},
        {"vr", ""},
        {"", ""},
        // The extension follows the name's last dot: a name without one is no data file.
        {"/x/avrt", ""},
        {"/x.vrt/a", ""},
        {"a.bvrt", ""},
    };
    for (const auto& [name, extension] : cases) {
        const DataFileFormat* format = formatOfPath(QString::fromLatin1(name));
        // A null format becomes a null QString, which Qt compares as equal to an empty one. One
        // comparison therefore serves found and refused names alike, and null is not dereferenced.
        EXPECT_EQ(format ? format->extension.toString() : QString(), QString::fromLatin1(extension))
            << name;
    }
    // formatOfPath gives no kind for a.vrt..bin, as the table above shows, so a caller that wants
    // to accept transferred files has to ask this second question.
    for (const char* name : {"a.vrt..bin", "A.VRT..BIN", "x.Vrt..Bin"})
        EXPECT_TRUE(isTransferredVrt(QString::fromLatin1(name))) << name;
    // Near misses: no ..bin at all, one dot in place of two, another kind before ..bin, and avrt
    // with no dot before its vrt.
    for (const char* name : {"a.vrt", "a.vrt.bin", "a.vmk..bin", "avrt..bin"})
        EXPECT_FALSE(isTransferredVrt(QString::fromLatin1(name))) << name;
}

TEST(DataFileFormats, EachKindHasItsRecordSizeLayoutAndIsReadAndWritten) {
    struct Row {
        DataFileKind kind;
        const char* extension;
        int recordSize;
        int dataKind;
        int layout;
        int saveAsEntry;
        bool byFamily; // read and written by its family, not by the table's own reader
    };
    // The rows stand in the table's own order because the loop pairs them by index. A kind added
    // or moved there must be added or moved here.
    const Row rows[] = {
        {DataFileKind::Vrt, ".vrt", 311, DataKindCode::Ordinary, Layout::Vrt, 3, false},
        {DataFileKind::Vmk, ".vmk", 267, DataKindCode::Ordinary, Layout::Vmk, 2, false},
        {DataFileKind::Vhn, ".vhn", 267, DataKindCode::Ordinary, Layout::Vhn, 1, false},
        {DataFileKind::Horizontal, ".vwy", 116, DataKindCode::Horizontal, Layout::Vrt, 4, true},
        {DataFileKind::SelfBalanced, ".zph", 311, DataKindCode::SelfBalanced, Layout::Vrt, 5, true},
    };
    // This has to stop the test on a mismatch, since the loop would otherwise index past the end
    // of a shorter table.
    ASSERT_EQ(dataFileFormats().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const DataFileFormat& f = dataFileFormats()[i];
        // Addresses are compared, so formatOf must return the table's own entry and not an equal
        // copy. This also pins which kind stands at which index.
        EXPECT_EQ(&formatOf(r.kind), &f) << r.extension;
        EXPECT_EQ(f.extension, QString::fromLatin1(r.extension));
        EXPECT_EQ(f.recordSize, r.recordSize) << r.extension;
        EXPECT_EQ(f.dataKind, r.dataKind) << r.extension;
        EXPECT_EQ(f.layout, r.layout) << r.extension;
        // The entry counts from 1 in saveAsDialogFilter: vhn 1, vmk 2, vrt 3, vwy 4, zph 5.
        // Reordering that filter means changing these numbers with it.
        EXPECT_EQ(f.saveAsEntry, r.saveAsEntry) << r.extension;
        // Every kind is read and written, by the table or by its family: none is refused.
        EXPECT_EQ(f.read != nullptr, !r.byFamily) << r.extension;
        EXPECT_EQ(f.write != nullptr, !r.byFamily) << r.extension;
        EXPECT_EQ(familyFileRecords(f) != nullptr, r.byFamily) << r.extension;
    }
    // Ties the table's sizes to the row types that are stored: 311 bytes for RecordRow and 267 for
    // RecordRowOld.
    EXPECT_EQ(formatOf(DataFileKind::Vrt).recordSize, RecordRow::DiskSize);
    EXPECT_EQ(formatOf(DataFileKind::Vhn).recordSize, RecordRowOld::DiskSize);
}

TEST(DataFileFormats, TheTestsKindFollowsItsDataKindThenItsLayout) {
    // The layout decides only for ordinary data: a horizontal test in the Vmk layout is still
    // Horizontal. Vrt and VrtOil share one kind.
    const std::tuple<int, int, DataFileKind> cases[] = {
        {DataKindCode::Ordinary, Layout::Vhn, DataFileKind::Vhn},
        {DataKindCode::Ordinary, Layout::Vmk, DataFileKind::Vmk},
        {DataKindCode::Ordinary, Layout::Vrt, DataFileKind::Vrt},
        {DataKindCode::Ordinary, Layout::VrtOil, DataFileKind::Vrt},
        {DataKindCode::Horizontal, Layout::Vmk, DataFileKind::Horizontal},
        {DataKindCode::SelfBalanced, Layout::Vhn, DataFileKind::SelfBalanced},
    };
    for (const auto& [dataKind, layout, kind] : cases) {
        Session s;
        s.test.DataKind = dataKind;
        s.test.RecordLayout = layout;
        EXPECT_EQ(formatOfTest(s).kind, kind) << dataKind << " " << layout;
    }
}

TEST(DataFileFormats, TheDialogsListTheKindsAsTheyAlwaysHave) {
    EXPECT_EQ(openDialogFilter(),
              u"All files(*.*)|*.*|vrt , vmk , vhn , vwy, zph ,vrt..bin|*.vrt;*.vmk;*.vhn;*.vwy;"
              u"*.zph;*.vrt..bin|vrt|*.vrt|vmk|*.vmk|vhn|*.vhn|vwy|*.vwy|zph|*.zph|vrt..bin|"
              u"*.vrt..bin");
    // Appending offers the three ordinary kinds only; vwy, zph and vrt..bin from the open filter
    // are left out.
    EXPECT_EQ(appendDialogFilter(), u"All files(*.*)|*.*|vrt , vmk , vhn|*.vrt;*.vmk;*.vhn|"
                                    u"vrt|*.vrt|vmk|*.vmk|vhn|*.vhn");
    // Save As starts on the entry of the test's kind: the order is part of the contract.
    EXPECT_EQ(saveAsDialogFilter(), u"vhn|*.vhn|vmk|*.vmk|vrt|*.vrt|vwy|*.vwy|zph|*.zph");
    EXPECT_EQ(splitDialogFilter(Layout::Vhn), u"All files(*.*)|*.*|vhn|*.vhn");
    EXPECT_EQ(splitDialogFilter(Layout::Vmk), u"All files(*.*)|*.*|vmk|*.vmk");
    EXPECT_EQ(splitDialogFilter(Layout::VrtOil), u"All files(*.*)|*.*|vrt|*.vrt");
}

TEST(DataFileFormats, RefusalsNameTheKindsThisVersionReadsAndWrites) {
    EXPECT_EQ(notADataFileText(), u"不是试验数据文件（.vrt、.vmk、.vhn），当前数据未作改动。");
    Session ordinary;
    EXPECT_EQ(cannotSaveAsText(QStringLiteral("/d/x.txt"), ordinary),
              u"此试验只能保存为 .vrt、.vmk 或 .vhn 文件，不能保存为 /d/x.txt。");
}

// Each kind's writer gives records of its size that its own reader takes back, layout and all.
TEST(DataFileFormats, EachWriterIsReadBackByItsOwnReader) {
    QTemporaryDir dir;
    Session s;
    for (int r = 0; r < 3; ++r) {
        s.test.RecordTable[r].Time.setAscii(QStringLiteral("09:0%1").arg(r).toStdString());
        s.test.RecordTable[r].Values[Value::Load] = 100.0f * (r + 1);
    }
    s.test.RecordTable[3].Time.setAscii(ReadingEndMark);
    for (const DataFileFormat& f : dataFileFormats()) {
        if (!f.write) continue;
        // The second argument is the last row's index, not a count: 72 writes rows 0 to 72, which
        // is 73 records, or 73 * 311 = 22703 bytes for .vrt. The end mark in row 3 does not
        // shorten the file or the count read back.
        const QByteArray bytes = f.write(s, 72);
        EXPECT_EQ(bytes.size(), 73 * f.recordSize) << f.extension.toString().toStdString();
        const QString path = dir.filePath(QStringLiteral("t") + f.extension.toString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        auto back = std::make_unique<Session>();
        ASSERT_EQ(f.read(*back, path).status, ReadStatus::Read);
        EXPECT_EQ(back->test.ReadingCount, 73);
        EXPECT_EQ(formatOf(back->test.RecordLayout).kind, f.kind);
        EXPECT_EQ(back->test.RecordTable[2].Time.text(), u"09:02");
        EXPECT_FLOAT_EQ(back->test.RecordTable[2].Values[Value::Load], 300.0f);
    }
}

} // namespace
