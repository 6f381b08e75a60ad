// A fixture data file opened as the open command opens it, for tests that start from a real file.
#pragma once

#include "core/files/OpenFile.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>

// Opened after a start with the default options; null, and the test failed, when it does not open.
inline std::unique_ptr<vrt::Session> openFixture(const char* name) {
    vrt::Session previous;
    vrt::validateSettings(previous.options.SettingsTable);
    vrt::ReadOutcome read =
        vrt::openRecordFile(QStringLiteral(VRT_FIXTURES "/files/") + QString::fromUtf8(name),
                            previous, vrt::OpenEntry::ByName);
    EXPECT_EQ(read.outcome, vrt::OpenOutcome::Opened) << name;
    return std::move(read.session);
}

// The fixture opened and given another standard and test type (a code of 0 keeps its own), its
// levels computed again, as the standard dialog leaves it.
inline std::unique_ptr<vrt::Session> openFixtureAs(const char* name, int code, int testType) {
    std::unique_ptr<vrt::Session> s = openFixture(name);
    if (s && code != 0) {
        s->test.StandardCode = code;
        s->test.TestTypeCode = testType;
        vrt::recompute(*s);
    }
    return s;
}
