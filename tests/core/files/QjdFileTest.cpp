// The jack and sensor parameter file: the 40-byte layout, a file written, read back and edited
// keeping every byte it did not change, and a record cut off at the end left out and counted.
#include "core/files/QjdFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

QByteArray qjdBytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(QjdFile, TheRecordLayoutIsLittleEndianInFortyBytes) {
    QjdRecord r;
    r.Kind = 1;
    r.Number.setText(u"油压01");
    r.Type = -2;
    r.Value1 = 80;
    r.Value2 = 1.8f;
    r.Value4 = -0.5f;
    char out[QjdRecord::DiskSize];
    r.pack(out);
    const QByteArray bytes(out, QjdRecord::DiskSize);
    EXPECT_EQ(bytes.left(2), QByteArray("\x01\x00", 2));
    EXPECT_EQ(bytes.mid(2, 6), QByteArray("\xD3\xCD\xD1\xB9"
                                          "01")); // GBK
    EXPECT_EQ(bytes.mid(8, 14), QByteArray(14, ' '));
    EXPECT_EQ(bytes.mid(22, 2), QByteArray("\xFE\xFF"));
    EXPECT_EQ(bytes.mid(24, 4), QByteArray("\x00\x00\xA0\x42", 4)); // 80.0f
    EXPECT_EQ(bytes.mid(36, 4), QByteArray("\x00\x00\x00\xBF", 4)); // -0.5f
    EXPECT_EQ(QjdRecord::unpack(out), r);
}

TEST(QjdFile, AnEditKeepsEveryByteItDidNotChange) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qjd.qjd"));
    // Bytes no program of ours wrote: NUL padding, a NaN with a payload, odd kinds.
    QByteArray original;
    for (int k = 0; k < 3; ++k) {
        QByteArray rec(QjdRecord::DiskSize, '\0');
        rec[0] = char(k == 1 ? 7 : 0);
        rec.replace(2, 4, "J-0" + QByteArray::number(k));
        rec.replace(24, 4, QByteArray("\x01\x00\xC0\x7F", 4)); // a NaN with a payload
        rec.replace(28, 4, QByteArray("\xCD\xCC\xCC\x3D", 4)); // 0.1f
        original += rec;
    }
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original + QByteArray("xyz"));
    }
    const auto read = readQjdFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->records.size(), 3u);
    EXPECT_EQ(read->trailingBytes, 3);
    EXPECT_EQ(read->records[1].Number.text(), u"J-01");

    std::vector<QjdRecord> edited = read->records;
    edited[2].Value2 = 2.5f;
    ASSERT_FALSE(writeQjdFile(path, edited));
    const QByteArray written = qjdBytesOf(path);
    ASSERT_EQ(written.size(), original.size());
    EXPECT_EQ(written.left(80), original.left(80));
    EXPECT_EQ(written.mid(80, 28), original.mid(80, 28));
    EXPECT_EQ(written.mid(108, 4), QByteArray("\x00\x00\x20\x40", 4)); // 2.5f
    EXPECT_EQ(written.mid(112), original.mid(112));
}

TEST(QjdFile, WhatCannotBeReadIsReported) {
    QTemporaryDir dir;
    QString why;
    EXPECT_FALSE(readQjdFile(dir.path(), &why));
    EXPECT_FALSE(why.isEmpty());
    const QString big = dir.filePath(QStringLiteral("big.qjd"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3002 * QjdRecord::DiskSize, '\0'));
    }
    EXPECT_FALSE(readQjdFile(big, &why));
    EXPECT_TRUE(why.contains(u"3001"));
    // A write into a folder that is not there fails with a reason and writes nothing.
    EXPECT_TRUE(writeQjdFile(dir.filePath(QStringLiteral("none/qjd.qjd")), {}).has_value());
}

} // namespace
