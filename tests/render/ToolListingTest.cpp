// What the inspection tool prints of a file with damaged texts: the control characters escaped,
// every row one line and every field one column, all else as for the sound file.
#include "support/QtPrinters.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace {

constexpr int RecordBytes = 311;
constexpr int ItemAOffset = 82; // after the time, the 18 values and the load-settlement time

// The tool's standard output for `arguments`, empty when it failed.
QString toolOutput(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(VRT_DUMP_TOOL), arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QString expectedOutput(const char* name) {
    QFile file(QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(ToolListing, ControlCharactersOfDamagedTextsAreShownEscaped) {
    QFile sound(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"));
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    QByteArray bytes = sound.readAll();
    // Fields overwritten in place, GBK padded with blanks: two times, the pile number, the
    // test's name. The header texts lose their control characters at the open, as the window
    // shows them (the tab stays text); the times keep theirs, escaped.
    const auto put = [&](int row, int offset, const QByteArray& text, int width) {
        bytes.replace(row * RecordBytes + offset, width, text.leftJustified(width, ' '));
    };
    put(2, 0, "08\n05", 5);
    put(6, 0, "08\r35", 5);
    put(8, ItemAOffset, "S-\t12\x1f\\", 20);
    put(13, ItemAOffset, QByteArray("\xb5\xa5\xd7\xae\n\xca\xfa\xcf\xf2\xbe\xb2\xd4\xd8"), 20);
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.vrt"));
    {
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    }

    const std::pair<QString, QString> listed[] = {
        {QStringLiteral("2\t08:05\t"), QStringLiteral("2\t08\\n05\t")},
        {QStringLiteral("6\t08:35\t"), QStringLiteral("6\t08\\r35\t")},
        {QStringLiteral("8\tA\tS-12\n"), QStringLiteral("8\tA\tS-\\t12\\\\\n")},
        {QStringLiteral("13\tA\t单桩竖向抗压静载试验\n"), QStringLiteral("13\tA\t单桩竖向静载\n")},
    };
    QString listing = expectedOutput("slow-test.vrt.dump");
    for (const auto& [was, is] : listed) {
        ASSERT_EQ(listing.count(was), 1) << was.toStdString();
        listing.replace(was, is);
    }
    EXPECT_EQ(toolOutput({damaged}), listing);

    // The record table shows a time holding a control character as "--", as the window does.
    QString table = expectedOutput("slow-test.vrt.record");
    for (const auto& [was, is] : {std::pair{QStringLiteral("\t08:05\t"), QStringLiteral("\t--\t")},
                                  std::pair{QStringLiteral("\t08:35\t"), QStringLiteral("\t--\t")}}) {
        ASSERT_EQ(table.count(was), 1) << was.toStdString();
        table.replace(was, is);
    }
    EXPECT_EQ(toolOutput({QStringLiteral("--table"), QStringLiteral("record"), damaged}), table);
}
