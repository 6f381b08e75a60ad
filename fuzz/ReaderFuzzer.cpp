// A libFuzzer target of one kind of data file (VRT_FUZZ_EXTENSION): the fuzzer's bytes become a
// file of that kind, opened as the window opens a file by name; a file that opens then has its
// tables built and its curves drawn, as the window does next, so that the code past the reader
// meets what the reader let through.
#include "core/charts/ChartContext.h"
#include "core/charts/CurveViews.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/platform/ChartCanvas.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableContext.h"
#include "core/tables/TableViews.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

// Every input is written and read back: a private folder, on tmpfs where there is one.
const QString& inputPath() {
    static const QTemporaryDir folder((QDir(QStringLiteral("/dev/shm")).exists()
                                           ? QStringLiteral("/dev/shm")
                                           : QDir::tempPath()) +
                                      QStringLiteral("/vrt-fuzz-XXXXXX"));
    static const QString path = folder.filePath(QStringLiteral("input." VRT_FUZZ_EXTENSION));
    if (!folder.isValid()) std::abort();
    return path;
}

// The test open before: a fresh one with the default options, as after the program starts.
const vrt::Session& startingSession() {
    static const std::unique_ptr<vrt::Session> session = [] {
        auto s = std::make_unique<vrt::Session>();
        vrt::validateSettings(s->options.SettingsTable);
        return s;
    }();
    return *session;
}

void showTablesAndCurves(vrt::Session& s) {
    const vrt::TableContext tables;
    vrt::GridModel grid;
    vrt::ToolStates tools;
    vrt::showRecordTable(s, tables, grid, tools);
    vrt::showLoadSettlementTable(s, tables, grid, tools);
    vrt::showSummaryTable(s, tables, grid, tools);
    vrt::ChartContext charts;
    for (const int view :
         {vrt::QsCurve, vrt::SlgqCurve, vrt::SlgtCurve, vrt::DeltaSlgtCurve, vrt::AlphaLoadCurve}) {
        vrt::ChartCanvas canvas;
        vrt::showCurve(s, view, charts, canvas);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = inputPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        if (file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    // What a command throws the command layer catches and shows as a message: no fault here.
    try {
        vrt::ReadOutcome read =
            vrt::openRecordFile(path, startingSession(), vrt::OpenEntry::ByName);
        if (read.outcome == vrt::OpenOutcome::Opened && read.session)
            showTablesAndCurves(*read.session);
    } catch (const std::exception&) {
    }
    return 0;
}
