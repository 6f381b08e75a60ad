// A data file's bytes read and written whole, the data files of the repository, and the file
// opened as the engineer opens it by name after a start with the default options: for tests that
// damage files byte by byte.
#pragma once

#include "core/files/DataFileFormats.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace vrt::testsupport {

// Empty when the file cannot be read.
inline QByteArray dataFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `path` written with `bytes`, the test failed when it cannot be; returns `path`.
inline QString writeDataFileBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(f.write(bytes), bytes.size()) << path.toStdString();
    return path;
}

// Every data file of the fixtures, and the sample test.
inline std::vector<QString> repositoryDataFiles() {
    std::vector<QString> out;
    for (const QFileInfo& info :
         QDir(QStringLiteral(VRT_FIXTURES "/files")).entryInfoList(QDir::Files, QDir::Name))
        if (formatOfPath(info.filePath())) out.push_back(info.filePath());
    out.push_back(QStringLiteral(VRT_FIXTURES "/../../samples/slow-maintained-load.vrt"));
    return out;
}

inline ReadOutcome openDataFileByName(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    return openRecordFile(path, previous, OpenEntry::ByName);
}

} // namespace vrt::testsupport
