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

// The test as an ordinary file of `layout` keeps it, by the layout's design (the save names what
// is lost): 267-byte records hold no oil pressure, spare value or jack stroke, and a ".vhn" file
// whole loads (halves to even); a ".vrt" file shows the oil-pressure column its sensor kind names
// (header item 12 C "1" or "2", or none given), whatever the records it was written from held.
// Recomputed, as every change is.
inline Session asTheFileKeepsIt(const Session& s, const SavedLayout& layout) {
    Session out = s.duplicate();
    if (layout.horizontal >= 0 || layout.selfBalanced311 == 1) return out;
    if (layout.recordSize == 311) {
        const double sensor =
            headerNumber(out.test.RecordTable, HeaderItem::SensorKind).value_or(1);
        const int shown = sensor == 1 || sensor == 2 ? Layout::VrtOil : Layout::Vrt;
        if (shown == out.test.RecordLayout) return out;
        out.test.RecordLayout = shown;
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

// What each path that reads the data file at `path` says of it, and what each read.
struct ReadSays {
    QString open;         // the open command's notice and note, or that it asked or failed
    QString append;       // the append's message
    QString compare;      // the comparison's refusal, or the notice it gives with the curve
    QString batch;        // the batch export's notices
    QString batchSkipped; // the files the batch export left out, and why
    QString saveQuestion; // what a save over the opened file asked or told
    std::unique_ptr<Session> opened;     // the test the open command shows
    std::unique_ptr<Session> batchRead;  // the test the batch export's reader reads
    std::unique_ptr<Session> appendedTo; // the opened test with the file's readings appended
    int appendedAt = 0;                  // its readings before the append
    ComparedCurve curve;                 // the file compared with the opened test
    std::unique_ptr<Session> savedOver;  // the file as that save left it, opened again
};

// The open command first, then the paths that take an ordinary file's readings (appended to and
// compared with the opened test itself, as by the engineer who opened it: the comparison reduces
// a file by the open test's standard), the batch export's reader and, when `composeBatch`, its
// composition (which costs a report), and last a save over the file.
inline ReadSays whatIsSaid(const QString& path, bool composeBatch = true) {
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
    if (window->isOpen()) says.opened = std::make_unique<Session>(window->duplicate());
    const DataFileFormat* format = formatOfPath(path);
    if (says.opened && format && format->isOrdinaryRecordFile()) {
        const Session& base = *says.opened;
        says.appendedTo = std::make_unique<Session>(base.duplicate());
        says.appendedAt = base.test.ReadingCount;
        says.append = appendReadings(*says.appendedTo, path).message.text;
        Session comparing = base.duplicate();
        if (const auto refused = readComparedCurve(comparing, path, says.curve))
            says.compare = refused->text;
        else
            says.compare = says.curve.notice;
    }
    Session carrier;
    carryOver(*window, carrier);
    carrier.batch.BatchMode = 1;
    carrier.batch.BatchResults.assign(2, BatchResultRow{});
    carrier.batch.BatchFilePath = path;
    says.batchRead = readFile(path, carrier, OpenEntry::Batch);
    if (composeBatch) {
        ReportDocument doc;
        const ExportedBatch exported = composeBatchDocument(doc, *window, {path});
        says.batch = exported.notices.join(u'\n');
        says.batchSkipped = exported.skipped.join(u'\n');
    }
    // Last: a save over the file, which writes it again when it asks nothing.
    if (window->isOpen()) {
        DecliningAsker saving;
        FileSave(*window, saving);
        says.saveQuestion = saving.log.join(u'\n');
        if (says.saveQuestion.isEmpty()) says.savedOver = readFile(path, *window);
    }
    return says;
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

// Where two reads of one file differ in what they show; the same stored test and results show
// the same.
inline QStringList readDifferences(const Session& first, const Session& second) {
    if (first.test.RecordTable == second.test.RecordTable && first.derived == second.derived &&
        first.test.RecordLayout == second.test.RecordLayout)
        return {};
    return seenDifferences(seenOf(first), seenOf(second));
}

// Every way in which the file at `path`, written from `saved`, reads back otherwise than as
// `saved` is: a line each, empty when every path reads it as sound and as it was. `kept`: what
// the file keeps of the test by design.
inline QStringList readBackDifferences(const Session& saved, const QString& path,
                                       const KeptBySave& kept, bool composeBatch = true) {
    QStringList out;
    const ReadSays says = whatIsSaid(path, composeBatch);
    const auto said = [&](const char* what, const QString& text) {
        if (!text.isEmpty()) out << QString::fromLatin1(what) + QStringLiteral(": ") + text;
    };
    said("open", says.open);
    said("save over it", says.saveQuestion);
    // A test without readings has none to append or compare: the two refuse it so.
    const bool anyReading = saved.test.ReadingCount > 0;
    if (anyReading || says.append != QStringLiteral("无数据记录表！")) said("append", says.append);
    if (anyReading ||
        says.compare != QStringLiteral("文件%1没有可对比的数据！").arg(QFileInfo(path).fileName()))
        said("comparison", says.compare);
    said("batch", says.batch);
    if (composeBatch && says.batchSkipped != leftOutOfBatch(path, saved))
        said("batch left it out", says.batchSkipped);
    if (!says.opened) return out << QStringLiteral("not opened");
    const Session& file = *says.opened;
    for (const QString& d : seenDifferences(seenOf(saved), seenOf(file), kept))
        out << QStringLiteral("open: ") + d;
    if (!says.batchRead)
        out << QStringLiteral("the batch export did not read it");
    else
        for (const QString& d : readDifferences(file, *says.batchRead))
            out << QStringLiteral("batch: ") + d;
    if (says.saveQuestion.isEmpty()) {
        if (!says.savedOver)
            out << QStringLiteral("saved over, it did not open again");
        else
            for (const QString& d : readDifferences(file, *says.savedOver))
                out << QStringLiteral("saved over and opened again: ") + d;
    }
    const int readings = file.test.ReadingCount;
    if (says.appendedTo && says.append.isEmpty()) {
        const bool oil = file.test.RecordLayout == Layout::VrtOil;
        out << listDifference(
            QStringLiteral("append: the readings appended"),
            readingLines(file.test.RecordTable, 0, readings, oil),
            readingLines(says.appendedTo->test.RecordTable, says.appendedAt, readings, oil));
    }
    if (says.appendedTo && says.compare.isEmpty()) {
        // The comparison reads gauges 1# to 4#: the test's own curve where it has no others.
        const bool fourGauges =
            std::all_of(file.test.ChannelEnabled.begin() + 4, file.test.ChannelEnabled.end(),
                        [](int on) { return on == 0; });
        out << listDifference(
            QStringLiteral("comparison: the compared curve"),
            curveLines(reduceComparedRows(file.test.RecordTable).points, fourGauges),
            curveLines(says.curve.points, fourGauges));
    }
    out.removeAll(QString());
    return out;
}

// `test` saved as `path` in `layout` by the writer of Save As, then read back: every difference,
// the save's refusal included, under the save's note.
inline QStringList saveAndReadBack(const Session& test, const SavedLayout& layout,
                                   const QString& path, bool composeBatch = true) {
    Session saved = inLayout(test, layout);
    const Session expected = asTheFileKeepsIt(saved, layout);
    QString note;
    if (const auto refused = saveTestAs(saved, path, &note))
        return {QStringLiteral("save refused: ") + *refused};
    QStringList out = readBackDifferences(expected, path, layout.kept, composeBatch);
    if (!out.isEmpty() && !note.isEmpty())
        out << QStringLiteral("(the save's note: ") + note + u')';
    return out;
}

} // namespace vrt::testsupport
