// A file the program wrote, read back on every path that reads a data file (the open command,
// the append, the curve comparison, the batch export's reader and composition) and by a save over
// it: what each says of the file, and where what each shows differs from the test that was saved.
// For the tests of the files the program writes itself, which must read back sound and unchanged.
#pragma once

#include "core/base/VbNumber.h"
#include "core/charts/CurveCompare.h"
#include "core/export/BatchComposition.h"
#include "core/files/AppendFile.h"
#include "core/files/DataFileFormats.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Header.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ReportDocument.h"
#include "support/TestAsSeen.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace vrt::testsupport {

// Logs every question and message and answers each question with its Cancel (or No): a save
// that asks nothing writes, one that asks writes nothing.
struct DecliningAsker : Asker {
    Answer ask(const QString& title, const QString& text, Buttons buttons, Answer, Icon) override {
        log << title + QStringLiteral(": ") + text;
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
    void tell(const QString& title, const QString& text, Icon) override {
        log << title + QStringLiteral(": ") + text;
    }
    QString openFileName(const QString&, const QString&, int) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, int, int*) override {
        return {};
    }
    QStringList log;
};

// A layout a test is saved in: the kind of file, and for a family's own file the records it is
// written in (the layout the test was read in, or the one a new test takes); what the file keeps
// of the test, by design.
struct SavedLayout {
    QString extension;        // ".vrt"
    QString name;             // as a failure names it
    int recordSize = 0;       // bytes of one record
    int selfBalanced311 = -1; // a ".zph" file: 1 311-byte records, 0 267-byte ones
    int horizontal = -1;      // a ".vwy" file: its HorizontalFileLayout
    KeptBySave kept = {};
};

// Every layout a test of the kind of `s` is written in: a family's own file in each of its
// record layouts, else each of the ordinary tests' kinds.
inline std::vector<SavedLayout> savedLayoutsOf(const SessionParts& s) {
    const DataFileFormat& own = formatOfTest(s);
    if (own.kind == DataFileKind::SelfBalanced)
        return {{u".zph"_qs, u".zph of 311-byte records"_qs, 311, 1},
                {u".zph"_qs, u".zph of 267-byte records"_qs, 267, 0}};
    if (own.kind == DataFileKind::Horizontal)
        // The rows and the older pairs keep no standard code: they open under the family's. The
        // rows keep the oil pressures but open without their column; the older pairs have no
        // place for them.
        return {
            {u".vwy"_qs, u"116-byte rows"_qs, 116, -1, HorizontalFileLayout::Rows, {false, false}},
            {u".vwy"_qs,
             u"267-byte pairs"_qs,
             267,
             -1,
             HorizontalFileLayout::OldPairs,
             {false, false}},
            {u".vwy"_qs, u"311-byte pairs"_qs, 311, -1, HorizontalFileLayout::Pairs}};
    return {{u".vrt"_qs, u".vrt"_qs, 311},
            {u".vmk"_qs, u".vmk"_qs, 267},
            {u".vhn"_qs, u".vhn"_qs, 267}};
}

// The layout the test's file is kept in: the layout of the records a family's own file was read
// in, the kind of its record layout for an ordinary test.
inline SavedLayout ownLayoutOf(const SessionParts& s) {
    for (const SavedLayout& l : savedLayoutsOf(s)) {
        if (l.selfBalanced311 >= 0 && l.selfBalanced311 != int(s.test.SelfBalancedFile311))
            continue;
        if (l.horizontal >= 0 && l.horizontal != s.test.HorizontalFileLayout) continue;
        if (l.extension == formatOfTest(s).extension) return l;
    }
    return savedLayoutsOf(s).front();
}

// The test to be written in `layout`: a family's own file in those records.
inline Session inLayout(const Session& s, const SavedLayout& layout) {
    Session out = s.duplicate();
    if (layout.selfBalanced311 >= 0) out.test.SelfBalancedFile311 = layout.selfBalanced311 == 1;
    if (layout.horizontal >= 0) out.test.HorizontalFileLayout = layout.horizontal;
    return out;
}

// The test as a file of `layout` keeps it, by the layout's design (the save names what is lost):
// 267-byte records hold no oil pressure, spare value or jack stroke, and a ".vhn" file whole
// loads (halves to even); a horizontal file of rows keeps no gauge flags. A test read from
// 267-byte records keeps the sensor kind of its header, which gives a ".vrt" file of it the
// oil-pressure column that kind names (header item 12 C "1" or "2", or none given), of the zeros
// those records held. Recomputed, as every change is; nothing where the file keeps the test as it
// is.
inline std::optional<Session> asTheFileKeepsIt(const Session& s, const SavedLayout& layout) {
    const auto fourInUse = [&] {
        return std::all_of(s.test.ChannelEnabled.begin(), s.test.ChannelEnabled.begin() + 4,
                           [](int on) { return on == 1; });
    };
    const bool fromOldRecords =
        !s.Untitled && (s.test.RecordLayout == Layout::Vmk || s.test.RecordLayout == Layout::Vhn);
    bool keptAsItIs = false;
    if (layout.horizontal == HorizontalFileLayout::Rows)
        keptAsItIs = fourInUse();
    else if (layout.horizontal >= 0 || layout.selfBalanced311 == 1)
        keptAsItIs = true;
    else if (layout.recordSize == 311)
        keptAsItIs = !fromOldRecords;
    if (keptAsItIs) return std::nullopt;
    Session out = s.duplicate();
    if (layout.horizontal == HorizontalFileLayout::Rows) {
        // A file of rows keeps no gauge flags: its open takes all four gauges in use.
        std::fill(out.test.ChannelEnabled.begin(), out.test.ChannelEnabled.begin() + 4, 1);
        storeChannelFlags(out);
    } else if (layout.recordSize == 311) {
        const double sensor =
            headerNumber(out.test.RecordTable, HeaderItem::SensorKind).value_or(1);
        out.test.RecordLayout = sensor == 1 || sensor == 2 ? Layout::VrtOil : Layout::Vrt;
    } else {
        const bool vhn = layout.extension == u".vhn";
        for (int r = 0; r < RowTable::RowCount; ++r) {
            RecordRow& row = out.test.RecordTable[r];
            for (const int k : {Value::OilPressure, Value::Spare, Value::Stroke})
                row.Values[std::size_t(k)] = row.Raw[std::size_t(k)] = 0;
            if (!vhn) continue;
            for (float* load : {&row.Values[Value::Load], &row.Values[Value::LsLoad], &row.Raw[0]})
                if (std::isfinite(*load)) *load = float(roundHalfEven(*load));
        }
        out.test.RecordLayout = vhn ? Layout::Vhn : Layout::Vmk;
    }
    recompute(out);
    return out;
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline std::unique_ptr<Session> freshSession() {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    return s;
}

// The file read as `entry` reads it after `previous`; null when it does not open.
inline std::unique_ptr<Session> readFile(const QString& path, const SessionParts& previous,
                                         OpenEntry entry = OpenEntry::ByName) {
    ReadOutcome read = openRecordFile(path, previous, entry);
    return read.outcome == OpenOutcome::Opened ? std::move(read.session) : nullptr;
}

// What the batch export says of a file of a family it composes no report of.
inline QString leftOutOfBatch(const QString& path, const SessionParts& s) {
    const char16_t* leftOut = familyOf(s.test).report.batchLeftOut;
    return leftOut ? path + u'：' + QString::fromUtf16(leftOut) : QString();
}

// The readings as the record table holds them, a line each: time, load, oil pressure (where
// the file keeps it) and gauges.
inline QStringList readingLines(const RowTable& t, int first, int count, bool oil) {
    QStringList lines;
    for (int r = first; r < first + count; ++r) {
        QString line = t[r].Time.text() + u' ' + singleText(t[r].Values[Value::Load]);
        if (oil) line += u' ' + singleText(t[r].Values[Value::OilPressure]);
        for (int g = 0; g < 12; ++g) line += u' ' + singleText(t[r].Values[Value::Gauge1 + g]);
        lines << line;
    }
    return lines;
}

// The points of a curve, with their settlements or their loads alone.
inline QStringList curveLines(const std::vector<LevelSummaryRow>& points, bool settlements) {
    QStringList lines;
    for (const LevelSummaryRow& p : points)
        lines << (settlements
                      ? QStringLiteral("%1 kN %2 mm").arg(p.Load).arg(p.CumulativeSettlement)
                      : QStringLiteral("%1 kN").arg(p.Load));
    return lines;
}

// Where what a read shows differs from what the open shows (its test `shown`), under `what`; the
// same stored test and results show the same.
inline QStringList readDifferences(const QString& what, const Session& shown, const Session& read) {
    QStringList out;
    if (shown.test.RecordTable == read.test.RecordTable && shown.derived == read.derived &&
        shown.test.RecordLayout == read.test.RecordLayout)
        return out;
    for (const QString& d : seenDifferences(seenOf(shown), seenOf(read))) out << what + d;
    return out;
}

// The paths a file is read on besides the open, the batch export's reader and a save over it,
// which read every file: the append and the comparison of an ordinary test's file, and the batch
// export's composition, which costs a report. A large population reads each in turn.
struct Paths {
    bool readings = true;     // the append and the comparison
    bool composeBatch = true; // the batch export's composition
};

// What each path that reads the data file at `path` says of it, and where what they read
// disagrees with the open.
struct ReadSays {
    QString open;         // the open command's notice and note, or that it asked or failed
    QString append;       // the append's message
    QString compare;      // the comparison's refusal, or the notice it gives with the curve
    QString batch;        // the batch export's notices
    QString batchSkipped; // the files the batch export left out, and why
    QString saveQuestion; // what a save over the opened file asked or told
    bool opened = false;
    Seen seen;             // what the open shows
    int readings = 0;      // the opened test's readings
    QString batchLeftOut;  // what the batch export says of a file of the opened test's family
    QStringList disagreed; // where the other paths read the file otherwise than the open
};

// The open command first, then the batch export's reader, the paths that take an ordinary file's
// readings (appended to and compared with the opened test itself, as by the engineer who opened
// it: the comparison reduces a file by the open test's standard), the batch export's composition,
// and last a save over the file, opened again.
inline ReadSays whatIsSaid(const QString& path, const Paths& paths = {}) {
    ReadSays says;
    const std::unique_ptr<Session> window = freshSession();
    ScriptedAsker asker; // the open asks and tells nothing
    OpenContext context{*window, asker, nullptr, {}};
    try {
        const OpenReport report = FileOpenByName(context, path);
        if (report.outcome != OpenOutcome::Opened)
            says.open = QStringLiteral("not opened: ") + asker.log.join(u' ');
        else if (!report.notice.isEmpty() && !report.note.isEmpty())
            says.open = report.notice + u'\n' + report.note;
        else
            says.open = report.notice + report.note;
    } catch (const ScriptedAsker::Unexpected& e) {
        says.open = QStringLiteral("the open asked: ") + QString::fromUtf8(e.what());
    }
    says.opened = window->isOpen();
    Session carrier;
    carryOver(*window, carrier);
    carrier.batch.BatchMode = 1;
    carrier.batch.BatchResults.assign(2, BatchResultRow{});
    carrier.batch.BatchFilePath = path;
    const std::unique_ptr<Session> batchRead = readFile(path, carrier, OpenEntry::Batch);
    if (!says.opened) return says;
    says.readings = window->test.ReadingCount;
    says.batchLeftOut = leftOutOfBatch(path, *window);
    if (!batchRead)
        says.disagreed << QStringLiteral("the batch export did not read it");
    else
        says.disagreed << readDifferences(u"batch: "_qs, *window, *batchRead);

    const Session& file = *window;
    const DataFileFormat* format = formatOfPath(path);
    if (paths.readings && format && format->isOrdinaryRecordFile()) {
        Session appended = file.duplicate();
        says.append = appendReadings(appended, path).message.text;
        const int n = file.test.ReadingCount;
        if (says.append.isEmpty()) {
            const bool oil = file.test.RecordLayout == Layout::VrtOil;
            says.disagreed << listDifference(QStringLiteral("append: the readings appended"),
                                             readingLines(file.test.RecordTable, 0, n, oil),
                                             readingLines(appended.test.RecordTable, n, n, oil));
        }
        ComparedCurve curve;
        if (const auto refused = readComparedCurve(appended, path, curve)) {
            says.compare = refused->text;
        } else {
            says.compare = curve.notice;
            // The comparison reads gauges 1# to 4#: the test's own curve where it has no others.
            const bool fourGauges =
                std::all_of(file.test.ChannelEnabled.begin() + 4, file.test.ChannelEnabled.end(),
                            [](int on) { return on == 0; });
            says.disagreed << listDifference(
                QStringLiteral("comparison: the compared curve"),
                curveLines(reduceComparedRows(file.test.RecordTable).points, fourGauges),
                curveLines(curve.points, fourGauges));
        }
    }
    if (paths.composeBatch) {
        ReportDocument doc;
        const ExportedBatch exported = composeBatchDocument(doc, file, {path});
        says.batch = exported.notices.join(u'\n');
        says.batchSkipped = exported.skipped.join(u'\n');
    }
    // What the open shows, the window showing it; last, a save over the file, which writes it
    // again when it asks nothing.
    says.seen = seenIn(*window);
    DecliningAsker saving;
    FileSave(*window, saving);
    says.saveQuestion = saving.log.join(u'\n');
    if (says.saveQuestion.isEmpty()) {
        if (const std::unique_ptr<Session> again = readFile(path, *window))
            says.disagreed << readDifferences(u"saved over and opened again: "_qs, *window, *again);
        else
            says.disagreed << QStringLiteral("saved over, it did not open again");
    }
    says.disagreed.removeAll(QString());
    return says;
}

// Every way in which the file at `path` reads back otherwise than as a sound file showing
// `before`: a line each, empty when every path reads it as sound and as it was. `kept`: what the
// file keeps of the test by design.
inline QStringList readBackDifferences(const Seen& before, const QString& path,
                                       const KeptBySave& kept, const Paths& paths = {}) {
    QStringList out;
    const ReadSays says = whatIsSaid(path, paths);
    const auto said = [&](const char* what, const QString& text) {
        if (!text.isEmpty()) out << QString::fromLatin1(what) + QStringLiteral(": ") + text;
    };
    said("open", says.open);
    if (!says.opened) return out << QStringLiteral("not opened");
    said("save over it", says.saveQuestion);
    // A test without readings has none to append or compare: the two refuse it so.
    const bool anyReading = says.readings > 0;
    if (anyReading || says.append != QStringLiteral("无数据记录表！")) said("append", says.append);
    if (anyReading ||
        says.compare != QStringLiteral("文件%1没有可对比的数据！").arg(QFileInfo(path).fileName()))
        said("comparison", says.compare);
    said("batch", says.batch);
    if (paths.composeBatch && says.batchSkipped != says.batchLeftOut)
        said("batch left it out", says.batchSkipped);
    for (const QString& d : seenDifferences(before, says.seen, kept))
        out << QStringLiteral("open: ") + d;
    return out << says.disagreed;
}

inline QStringList readBackDifferences(const Session& saved, const QString& path,
                                       const KeptBySave& kept, const Paths& paths = {}) {
    return readBackDifferences(seenOf(saved), path, kept, paths);
}

// `test` saved as `path` in `layout` by the writer of Save As, then read back: every difference,
// the save's refusal included, under the save's note.
inline QStringList saveAndReadBack(const Session& test, const SavedLayout& layout,
                                   const QString& path, const Paths& paths = {}) {
    Session saved = inLayout(test, layout);
    std::optional<Session> kept = asTheFileKeepsIt(saved, layout);
    const Seen before = seenIn(kept ? *kept : saved);
    QString note;
    if (const auto refused = saveTestAs(saved, path, &note))
        return {QStringLiteral("save refused: ") + *refused};
    QStringList out = readBackDifferences(before, path, layout.kept, paths);
    if (!out.isEmpty() && !note.isEmpty())
        out << QStringLiteral("(the save's note: ") + note + u')';
    return out;
}

} // namespace vrt::testsupport
