// The jack and sensor parameter file editor: New refuses other names and asks before emptying a
// file, Open lists jacks and sensors apart, a part record is told about and kept, delete and the
// record dialog's confirmation rewrite the file keeping every byte they did not change.
#include "core/files/QjdEditor.h"
#include "core/files/QjdRecordForm.h"
#include "core/platform/Asker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened; a test that has
// to tell them apart also asks QFile::exists.
QByteArray qjdEditorBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. The file is closed when f goes out of scope, so the bytes are on
// hand for the editor once this returns. A failed ASSERT leaves only this helper and not the test
// that called it.
void qjdEditorWrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A jack "J-1" padded with NULs, a sensor of kind 2, a double-circuit jack of type 3.
QByteArray qjdEditorFixture() {
    QByteArray bytes;
    // Lays out one record of 40 bytes: the kind at byte 0, the number from byte 2 in 20 bytes, the
    // type at 22 and four floats at 24, 28, 32 and 36. It is built by hand, not with the record's
    // own packing, so an error in that cannot hide itself.
    const auto record = [&](char kind, const QByteArray& number, char type, float v1, float v3) {
        QByteArray r(QjdRecord::DiskSize, '\0');
        r[0] = kind;
        // As many bytes are replaced as are put in, so the record keeps its length and the rest of
        // the number stays NUL. The sensor's number brings blanks instead, and both kinds of
        // padding have to read back alike.
        r.replace(2, number.size(), number);
        r[22] = type;
        std::memcpy(r.data() + 24, &v1, 4); // the machine is little-endian, as the file
        const float v2 = 0.1f;
        std::memcpy(r.data() + 28, &v2, 4);
        std::memcpy(r.data() + 32, &v3, 4);
        const float v4 = 0.123456f;
        std::memcpy(r.data() + 36, &v4, 4);
        bytes += r;
    };
    record(0, "J-1", 0, 5000, 0.5f);
    record(2, "S 7         ", 1, 80, 0);
    // Values picked for their form: 12345678 has more digits than the list shows, and -1.25e-06
    // needs an exponent in its box.
    record(0, "J-2", 3, 1.2345678e7f, -1.25e-6f);
    return bytes;
}

// A file with the three records and an editor that has not opened it yet. The order of the members
// matters: path is made from dir, so dir has to come first.
struct QjdEditorFixtureFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("qjd.qjd"));
    QjdEditor editor;
    ScriptedAsker asker;
    // The tail is put after the last whole record, for files that end in a part of one.
    explicit QjdEditorFixtureFile(const QByteArray& tail = {}) {
        qjdEditorWrite(path, qjdEditorFixture() + tail);
    }
};

TEST(QjdEditor, OpenListsJacksAndSensorsApartInFileOrder) {
    QjdEditorFixtureFile f;
    // Scripts the file dialog: the next request under this title is answered with the path.
    f.asker.expectFile(QStringLiteral("打开文件"), f.path);
    ASSERT_TRUE(f.editor.open(f.asker));
    EXPECT_EQ(f.asker.lastIcon, Icon::None); // nothing told
    const auto jacks = f.editor.jackRows();
    const auto sensors = f.editor.sensorRows();
    ASSERT_EQ(jacks.size(), 2u);
    ASSERT_EQ(sensors.size(), 1u);
    // The first cell counts within its own list while position is the place in the file. The third
    // record is therefore jack 2 at position 2, and the sensor is number 1 at position 1. Deleting
    // and modifying go by position.
    EXPECT_EQ(jacks[0].cells,
              (QStringList{"1", "J-1", "单油路", "5000", "0.1", "0.500", "0.12346"}));
    EXPECT_EQ(jacks[1].cells[0], u"2");
    EXPECT_EQ(jacks[1].cells[2], u"双油路");
    // 12345678 rounded to seven significant digits; the record keeps the full value, which the
    // record dialog shows.
    EXPECT_EQ(jacks[1].cells[3], u"1.234568E+07");
    EXPECT_EQ(jacks[1].position, 2);
    // A sensor has no third and fourth value to show, so these cells are blank although the record
    // holds numbers there.
    EXPECT_EQ(sensors[0].cells, (QStringList{"1", "S 7", "油压传感器", "80", "0.100", "", ""}));
    EXPECT_EQ(sensors[0].position, 1);
}

TEST(QjdEditor, OpenRefusesEmptyForeignAndOversizedFilesAndKeepsTheList) {
    QjdEditorFixtureFile f;
    f.asker.expectFile(QStringLiteral("打开文件"), f.path);
    // Opened first, so that each refusal below has a path and three records that it could lose.
    ASSERT_TRUE(f.editor.open(f.asker));
    const QString empty = f.dir.filePath(QStringLiteral("empty.qjd"));
    qjdEditorWrite(empty, {});
    const QString upper = f.dir.filePath(QStringLiteral("other.QJD"));
    // The content is that of a good file, so the refusal can only come from the ending, which is
    // compared with regard to case.
    qjdEditorWrite(upper, qjdEditorFixture());
    const QString big = f.dir.filePath(QStringLiteral("big.qjd"));
    // One record over the limit of 3001.
    qjdEditorWrite(big, QByteArray(3002 * QjdRecord::DiskSize, '\0'));
    const struct {
        QString path, message;
    } cases[] = {
        {empty, QStringLiteral("当前文件为空！")},
        {upper, QStringLiteral("只能打开扩展名为qjd的参数文件。")},
        {big, QStringLiteral("无法打开文件%1：参数文件超过3001条记录，不能打开。").arg(big)},
    };
    for (const auto& c : cases) {
        f.asker.expect(c.message);
        EXPECT_FALSE(f.editor.openPath(c.path, f.asker)) << c.path.toStdString();
        EXPECT_EQ(f.editor.path(), f.path);
        EXPECT_EQ(f.editor.records().size(), 3u);
    }
    EXPECT_TRUE(f.asker.done());
}

TEST(QjdEditor, NewTakesOnlyQjdQjdAndAsksBeforeEmptyingAFile) {
    QjdEditorFixtureFile f;
    // One name differs only in case and the other only by a digit; both are refused before a file
    // is created.
    for (const char* name : {"QJD.QJD", "qjd1.qjd"}) {
        const QString path = f.dir.filePath(QString::fromLatin1(name));
        f.asker.expectFile(QStringLiteral("新建"), path)
            .expect(QStringLiteral("文件名需存为qjd，请重新输入！"));
        EXPECT_FALSE(f.editor.newFile(f.asker));
        EXPECT_FALSE(QFile::exists(path));
    }
    const QString question =
        QStringLiteral("文件%1已存在，新建将清除其中的全部记录，是否替换？").arg(f.path);
    f.asker.expectFile(QStringLiteral("新建"), f.path).expect(question, Answer::No);
    EXPECT_FALSE(f.editor.newFile(f.asker));
    // After No the file keeps its bytes and the editor does not take it as its file either.
    EXPECT_EQ(qjdEditorBytes(f.path), qjdEditorFixture());
    EXPECT_FALSE(f.editor.hasFile());

    f.asker.expectFile(QStringLiteral("新建"), f.path).expect(question, Answer::Yes);
    EXPECT_TRUE(f.editor.newFile(f.asker));
    EXPECT_TRUE(qjdEditorBytes(f.path).isEmpty());
    // Needed beside the check above, which a deleted file would pass as well.
    EXPECT_TRUE(QFile::exists(f.path));
    EXPECT_TRUE(f.editor.hasFile());
    EXPECT_TRUE(f.editor.jackRows().empty());
    // The name the dialog proposes ("qjd", without its ending) is taken as proposed.
    QTemporaryDir other;
    // The ending is added to the bare name, and no file without it may be left behind.
    const QString proposed = other.filePath(QStringLiteral("qjd"));
    f.asker.expectFile(QStringLiteral("新建"), proposed);
    EXPECT_TRUE(f.editor.newFile(f.asker));
    EXPECT_EQ(f.editor.path(), proposed + QStringLiteral(".qjd"));
    EXPECT_TRUE(QFile::exists(proposed + QStringLiteral(".qjd")));
    EXPECT_FALSE(QFile::exists(proposed));
    // Nothing can be stored before a file is in hand.
    QjdEditor none;
    // A value returned by store is the message of a failure; an empty one means that the record
    // was stored.
    EXPECT_TRUE(none.store(std::nullopt, QjdRecord{}).has_value());
}

TEST(QjdEditor, DeleteAsksAndRewritesKeepingThePartRecordAtTheEnd) {
    // Three records of 40 bytes and three more bytes make 123, so the last three form no record.
    QjdEditorFixtureFile f(QByteArray("xyz"));
    f.asker.expectFile(QStringLiteral("打开文件"), f.path)
        .expect(QStringLiteral("文件末尾有3字节不足一条记录，未列出；"
                               "修改记录时这些字节原样留在文件末尾。"));
    ASSERT_TRUE(f.editor.open(f.asker));
    f.asker.expect(QStringLiteral("是否确认删除本条数据？"), Answer::No);
    EXPECT_FALSE(f.editor.remove(1, f.asker));
    EXPECT_EQ(qjdEditorBytes(f.path), qjdEditorFixture() + "xyz");

    f.asker.expect(QStringLiteral("是否确认删除本条数据？"), Answer::Yes)
        .expect(QStringLiteral("删除成功！"));
    EXPECT_TRUE(f.editor.remove(1, f.asker));
    const QByteArray fixture = qjdEditorFixture();
    // Position 1 covers the bytes 40 to 79. What stands before and after is kept, including the
    // three bytes of the tail.
    EXPECT_EQ(qjdEditorBytes(f.path), fixture.left(40) + fixture.mid(80) + "xyz");
    EXPECT_EQ(f.editor.sensorRows().size(), 0u);
    // The second jack moves up from position 2 to 1, so a position taken before a deletion must
    // not be used after it.
    EXPECT_EQ(f.editor.jackRows()[1].position, 1);
}

// The record dialog's confirmation on the fixture file: a modify that leaves the boxes as they
// opened writes the file back byte for byte; a changed box changes its field alone.
TEST(QjdRecordForm, AnUnchangedModifyKeepsEveryByteAndAChangeTouchesItsFieldAlone) {
    QjdEditorFixtureFile f;
    f.asker.expectFile(QStringLiteral("打开文件"), f.path);
    ASSERT_TRUE(f.editor.open(f.asker));
    for (int position : {0, 1, 2}) {
        // The first member says whether a sensor is meant, the second which record of the file; in
        // the fixture only position 1 is a sensor.
        const QjdEditRequest request{position == 1, position};
        const QjdBoxes loaded = loadQjdBoxes(f.editor, request);
        // The same boxes are given as typed and as loaded. Storing them must not go through the
        // rounded texts or pad the number anew, or the NULs after J-1 would turn into other bytes.
        const QjdConfirmation c = confirmQjdRecord(f.editor, request, loaded, loaded);
        EXPECT_TRUE(c.stored) << c.message.toStdString();
        EXPECT_EQ(c.message, u"修改成功！");
        EXPECT_EQ(qjdEditorBytes(f.path), qjdEditorFixture()) << position;
    }
    // b = 0.123456 shows in full, so that a value read back is the value stored.
    const QjdEditRequest jack{false, 2};
    const QjdBoxes loaded = loadQjdBoxes(f.editor, jack);
    EXPECT_EQ(loaded.value4, u"0.123456");
    EXPECT_EQ(loaded.value1, u"12345678");
    EXPECT_EQ(loaded.value3, u"-1.25e-06");
    QjdBoxes typed = loaded;
    typed.value2 = QStringLiteral("2.5");
    ASSERT_TRUE(confirmQjdRecord(f.editor, jack, typed, loaded).stored);
    const QByteArray before = qjdEditorFixture(), after = qjdEditorBytes(f.path);
    // The third record starts at byte 80 and its second value 28 bytes further, at 108. Only the
    // four bytes up to 112 may differ.
    EXPECT_EQ(after.left(108), before.left(108));
    EXPECT_EQ(after.mid(108, 4), QByteArray("\x00\x00\x20\x40", 4)); // 2.5f
    EXPECT_EQ(after.mid(112), before.mid(112));
}

TEST(QjdRecordForm, ANewRecordIsCheckedThenStoredAfterTheLast) {
    QTemporaryDir dir;
    QjdEditor editor;
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("新建"), dir.filePath(QStringLiteral("qjd.qjd")));
    ASSERT_TRUE(editor.newFile(asker));
    // Without a position the request is for a new record, which goes after the last.
    const QjdEditRequest sensor{true, std::nullopt};
    const QjdBoxes opened = loadQjdBoxes(editor, sensor);
    // The oil-pressure sensor is the type proposed, and its full scale is fixed at 80, so the box
    // is filled in and locked.
    EXPECT_EQ(opened.value1, u"80");
    EXPECT_FALSE(opened.value1Enabled);
    EXPECT_EQ(opened.type, 1);
    // The force sensor frees the full scale; the oil-pressure sensor fixes it at 80 again.
    QjdBoxes force = chooseQjdType(opened, true, 0);
    // The fixed 80 must not stay behind as if it had been typed for the force sensor.
    EXPECT_TRUE(force.value1.isEmpty());
    EXPECT_TRUE(force.value1Enabled);
    EXPECT_EQ(chooseQjdType(force, true, 1).value1, u"80");
    EXPECT_EQ(qjdCaptions(true, 0).value2, u"标定系数：");

    // Starts from the boxes as they opened, so the number and the sensitivity are all that vary
    // between the cases.
    const auto typedAs = [&](const QString& number, const QString& v2) {
        QjdBoxes b = opened;
        b.number = number;
        b.value2 = v2;
        return b;
    };
    // Nine characters are one too many; Chinese and full-width characters are refused even when
    // short. A comma is not taken as a decimal point, and 1e60 is written correctly but lies
    // outside the range of a float.
    const struct {
        QString number, value2, message;
    } refused[] = {
        {QString(), QStringLiteral("1.8"), QStringLiteral("请正确填写！")},
        {QStringLiteral("S1"), QString(), QStringLiteral("请正确填写！")},
        // A sensor's number is named as the sensor's, with what it takes.
        {QStringLiteral("123456789"), QStringLiteral("1.8"),
         QStringLiteral("传感器编号长度不能超过8位！")},
        {QStringLiteral("油压1"), QStringLiteral("1.8"),
         QStringLiteral(
             "传感器编号输入错误，请重新输入！（传感器编号为1至8位半角字母、数字或符号）")},
        {QStringLiteral("Ｓ1"), QStringLiteral("1.8"),
         QStringLiteral(
             "传感器编号输入错误，请重新输入！（传感器编号为1至8位半角字母、数字或符号）")},
        // A value that is no number names its box and the numbers it takes.
        {QStringLiteral("S1"), QStringLiteral("1,8"),
         QStringLiteral(
             "灵敏度mV/V：数值输入错误，请重新输入！（灵敏度mV/V应为数字，如 5000、-12.5 或 0.025，"
             "绝对值不超过 3.4×10³⁸）")},
        {QStringLiteral("S1"), QStringLiteral("1e60"),
         QStringLiteral(
             "灵敏度mV/V：数值输入错误，请重新输入！（灵敏度mV/V应为数字，如 5000、-12.5 或 0.025，"
             "绝对值不超过 3.4×10³⁸）")},
    };
    for (const auto& c : refused) {
        const QjdConfirmation r =
            confirmQjdRecord(editor, sensor, typedAs(c.number, c.value2), opened);
        EXPECT_FALSE(r.stored);
        EXPECT_EQ(r.message, c.message) << c.number.toStdString() << " " << c.value2.toStdString();
    }
    // Checked once after the loop, since any refusal that stored something would leave a record
    // here.
    EXPECT_TRUE(editor.records().empty());

    // Exactly eight characters pass; the value keeps every digit typed, read with a point.
    const QjdConfirmation ok = confirmQjdRecord(
        editor, sensor, typedAs(QStringLiteral("ABCDEFGH"), QStringLiteral(" 1.8765432 ")), opened);
    ASSERT_TRUE(ok.stored);
    EXPECT_EQ(ok.message, u"添加成功！");
    ASSERT_EQ(editor.records().size(), 1u);
    const QjdRecord& r = editor.records()[0];
    // A new sensor is stored as kind 1, while the fixture's sensor has kind 2 and is listed as a
    // sensor too.
    EXPECT_EQ(r.Kind, 1);
    EXPECT_EQ(r.Type, 1);
    EXPECT_EQ(r.Value1, 80.0f);
    EXPECT_EQ(r.Value2, 1.8765432f);
    EXPECT_EQ(r.Value3, 0.0f);
    EXPECT_EQ(r.Value4, 0.0f);
    // A new number is filled up with blanks to its 20 bytes, not with NULs.
    EXPECT_EQ(r.Number.view(), QByteArrayView("ABCDEFGH            "));
    const QByteArray file = qjdEditorBytes(editor.path());
    ASSERT_EQ(file.size(), QjdRecord::DiskSize);
    // Reads the record back from the disk, so the list in memory and the file are shown to agree.
    EXPECT_EQ(QjdRecord::unpack(file.constData()), r);

    // A jack with empty a and b stores them as 0.
    const QjdEditRequest jack{false, std::nullopt};
    QjdBoxes j = loadQjdBoxes(editor, jack);
    EXPECT_TRUE(j.value1Enabled);
    j.number = QStringLiteral("J1");
    j.value1 = QStringLiteral("5000");
    j.value2 = QStringLiteral("63");
    ASSERT_TRUE(confirmQjdRecord(editor, jack, j, loadQjdBoxes(editor, jack)).stored);
    // The jack comes after the sensor in the one list that both share, hence index 1.
    EXPECT_EQ(editor.records()[1].Kind, 0);
    EXPECT_EQ(editor.records()[1].Type, 1);
    EXPECT_EQ(editor.records()[1].Value3, 0.0f);
    EXPECT_EQ(qjdEditorBytes(editor.path()).size(), 2 * QjdRecord::DiskSize);

    // A jack's number and boxes are named as the jack's.
    QjdBoxes wrong = loadQjdBoxes(editor, jack);
    wrong.number = QStringLiteral("千斤顶");
    wrong.value1 = QStringLiteral("5000");
    wrong.value2 = QStringLiteral("63");
    // The boxes are passed as both typed and loaded, yet they are still checked: for a new record,
    // unchanged boxes are no reason to skip the checks.
    EXPECT_EQ(confirmQjdRecord(editor, jack, wrong, wrong).message,
              u"千斤顶编号输入错误，请重新输入！（千斤顶编号为1至8位半角字母、数字或符号）");
    wrong.number = QStringLiteral("J2");
    // Pointers to members let one loop spoil a single box at a time. The copy made for each round
    // keeps the others valid, so the caption in the message has to be that of the spoilt box.
    for (const auto& [box, name] :
         {std::pair{&QjdBoxes::value1, u"额定出力"}, std::pair{&QjdBoxes::value4, u"方程系数b"}}) {
        QjdBoxes typed = wrong;
        typed.*box = QStringLiteral("abc");
        EXPECT_EQ(
            confirmQjdRecord(editor, jack, typed, wrong).message,
            QStringLiteral("%1：数值输入错误，请重新输入！（%1应为数字，如 5000、-12.5 或 0.025，"
                           "绝对值不超过 3.4×10³⁸）")
                .arg(QString::fromUtf16(name)));
    }
    EXPECT_EQ(editor.records().size(), 2u);
}

TEST(QjdRecordForm, AFailedWriteIsToldAndTheListStaysAsTheFileHoldsIt) {
    QTemporaryDir dir;
    QjdEditor editor;
    ScriptedAsker asker;
    const QString folder = dir.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(folder));
    asker.expectFile(QStringLiteral("新建"), folder + QStringLiteral("/qjd.qjd"));
    ASSERT_TRUE(editor.newFile(asker));
    // The editor still holds the path, but its folder is gone, so the next write has to fail
    // whatever rights the test runs with.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const QjdEditRequest jack{false, std::nullopt};
    QjdBoxes j = loadQjdBoxes(editor, jack);
    j.number = QStringLiteral("J1");
    j.value1 = QStringLiteral("5000");
    j.value2 = QStringLiteral("63");
    const QjdConfirmation c = confirmQjdRecord(editor, jack, j, j);
    EXPECT_FALSE(c.stored);
    // Only the end of the message is compared; what comes before it is left open.
    EXPECT_TRUE(c.message.endsWith(u"记录未保存。")) << c.message.toStdString();
    // The new record must not stay in the list when the write fails, or the list would show one
    // that the file does not have.
    EXPECT_TRUE(editor.records().empty());
}

} // namespace
