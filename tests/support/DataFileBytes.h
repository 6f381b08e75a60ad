// A data file's bytes read and written whole, and the file opened as the engineer opens it by
// name after a start with the default options: for tests that damage files byte by byte.
#pragma once

#include "core/files/OpenFile.h"
#include "core/model/Session.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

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

inline ReadOutcome openDataFileByName(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    return openRecordFile(path, previous, OpenEntry::ByName);
}

} // namespace vrt::testsupport
