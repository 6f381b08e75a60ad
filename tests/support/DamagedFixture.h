// A fixture data file opened, damaged in memory, saved by the program under another name and
// opened again as the engineer opens it: for tests of what damaged values become downstream.
#pragma once

#include "core/family/Family.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/SummaryTable.h"
#include "core/tables/TableContext.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct ReopenedFile {
    std::unique_ptr<vrt::Session> session; // null, and the test failed, when it does not open
    QString notice;
    QString path;
};

// Opened with the settings `settings` sets (after the defaults), as after a start with them.
inline ReopenedFile openWithSettings(const QString& path,
                                     const std::function<void(vrt::SettingsRecords&)>& settings) {
    vrt::Session previous;
    vrt::validateSettings(previous.options.SettingsTable);
    if (settings) settings(previous.options.SettingsTable);
    vrt::ReadOutcome read = vrt::openRecordFile(path, previous, vrt::OpenEntry::ByName);
    EXPECT_EQ(read.outcome, vrt::OpenOutcome::Opened) << path.toStdString();
    return {std::move(read.session), read.notice(), path};
}

// `fixture` of the fixture files, damaged by `damage` and saved as `name` in `dir`, opened again.
inline ReopenedFile
reopenedDamaged(const QTemporaryDir& dir, const QString& fixture, const QString& name,
                const std::function<void(vrt::Session&)>& damage,
                const std::function<void(vrt::SettingsRecords&)>& settings = {}) {
    ReopenedFile sound =
        openWithSettings(QStringLiteral(VRT_FIXTURES "/files/") + fixture, settings);
    if (!sound.session) return {};
    damage(*sound.session);
    const QString path = dir.filePath(name);
    EXPECT_EQ(vrt::saveTestAs(*sound.session, path), std::nullopt) << name.toStdString();
    return openWithSettings(path, settings);
}

// The family's own table of number `view` (1 the record table, 2 the table in the load-settlement
// table's place, 3 the summary), the summary table of ordinary records whatever the view.
inline vrt::GridModel familyTable(const vrt::Session& s, int view) {
    vrt::GridModel grid;
    if (const auto own = vrt::familyOf(s.test).records.buildOwnTable)
        own(s, vrt::TableContext{}, view, grid);
    else
        vrt::buildSummaryTable(s, vrt::TableContext{}, grid);
    return grid;
}
