// The batch export's document: every file's sections in order, each from its own file, the
// results table at the end, a file that cannot be read left out and named, and the charts of
// each file under its picture names.
#include "core/export/BatchComposition.h"

#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"

#include "support/OpenedFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// A batch folder: A-01.vrt (the fixture), an empty file, and B-02.vrt, the fixture saved under
// a rock standard, whose settlements print with three decimals.
struct BatchFolder {
    QTemporaryDir dir;
    QString a, empty, b;
    BatchFolder() {
        a = dir.filePath(u"A-01.vrt"_s);
        empty = dir.filePath(u"empty.vrt"_s);
        b = dir.filePath(u"B-02.vrt"_s);
        QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), a);
        QFile e(empty);
        e.open(QIODevice::WriteOnly);
        std::unique_ptr<Session> rock = openFixture("slow-test.vrt");
        if (rock) {
            rock->test.StandardCode = 22;
            saveTestAs(*rock, b);
        }
    }
};

// The caller's session: a test of its own, the report switches of a batch run.
std::unique_ptr<Session> batchCaller() {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    if (!s) return s;
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 6, 1, 2, 4, 3}) settings.setText(record, Field::B, u"1");
    for (int record : {9, 75, 5, 8, 16, 7, 11, 58, 68}) settings.setText(record, Field::B, u"0");
    settings.setText(73, Field::A, u"1");
    return s;
}

QStringList batchPageTexts(const ReportDocument& doc, int from, int to) {
    QStringList texts;
    for (int p = from; p < to; ++p)
        for (const ReportItem& item : doc.pages()[p].items)
            if (!item.text.isEmpty()) texts << item.text;
    return texts;
}

QString batchPageText(const ReportDocument& doc, int page) {
    return batchPageTexts(doc, page, page + 1).join(u' ').remove(u' ');
}

// The first page from `from` on that holds `title`; -1 when none.
int batchPageHolding(const ReportDocument& doc, const QString& title, int from) {
    for (int p = std::max(0, from); p < doc.pageCount(); ++p)
        if (batchPageText(doc, p).contains(title)) return p;
    return -1;
}

} // namespace

TEST(BatchComposition, EachFileInOrderThenTheResultsTableAndAnEmptyFileIsSkipped) {
    BatchFolder folder;
    std::unique_ptr<Session> caller = batchCaller();
    ASSERT_TRUE(caller);
    const int callerCode = caller->test.StandardCode;
    const QString callerSwitch = caller->options.SettingsTable.text(11, Field::B);

    ReportDocument doc;
    const ExportedBatch batch =
        composeBatchDocument(doc, *caller, {folder.a, folder.empty, folder.b});

    EXPECT_EQ(batch.skipped, QStringList{folder.empty + u"：当前文件为空！"_s});
    ASSERT_EQ(batch.files.size(), 2u);
    EXPECT_EQ(batch.files[0].docPath, u"A-01"_s);
    EXPECT_EQ(batch.files[1].docPath, u"B-02"_s);
    EXPECT_EQ(batch.tableCount, 6);
    EXPECT_TRUE(batch.resultsTable);

    // Each file: record table, then each on a page of its own the load-settlement table, the
    // summary and the three curve pages; the second file from a new page; the results last.
    const QStringList titles = {u"数据记录表"_s, u"荷载沉降表"_s, u"数据汇总表"_s,
                                u"曲线图"_s,     u"曲线图"_s,     u"曲线图"_s};
    int at = 0;
    std::vector<int> starts;
    for (int file = 0; file < 2; ++file) {
        for (const QString& title : titles) {
            const int page = batchPageHolding(doc, title, at);
            ASSERT_GE(page, at) << file << " " << title.toStdString();
            if (title == titles[0]) starts.push_back(page);
            at = page + 1;
        }
    }
    EXPECT_EQ(batchPageHolding(doc, u"试验结果汇总表"_s, at), doc.pageCount() - 1);
    EXPECT_EQ(starts[0], 0);
    // Its rows name their files.
    const QString results = batchPageText(doc, doc.pageCount() - 1);
    EXPECT_TRUE(results.contains(u"A-01.vrt"_s) && results.contains(u"B-02.vrt"_s))
        << results.toStdString();

    // The caller's session is left as it was.
    EXPECT_EQ(caller->test.StandardCode, callerCode);
    EXPECT_EQ(caller->options.SettingsTable.text(11, Field::B), callerSwitch);
    EXPECT_EQ(caller->batch.BatchMode, 0);

    // Each file keeps its own standard's decimals: the rock file's part is what that file
    // alone composes, with three-decimal settlements the first file does not have.
    ReportDocument alone;
    Session aloneCaller = caller->duplicate();
    aloneCaller.options.SettingsTable.setText(73, Field::A, u"0");
    composeBatchDocument(alone, aloneCaller, {folder.b});
    const int bPages = alone.pageCount();
    const QStringList bInBatch = batchPageTexts(doc, starts[1], starts[1] + bPages);
    EXPECT_EQ(bInBatch, batchPageTexts(alone, 0, bPages));
    const QRegularExpression threeDecimals(u"^-?\\d+\\.\\d{3}$"_s);
    EXPECT_FALSE(bInBatch.filter(threeDecimals).isEmpty());
    EXPECT_TRUE(batchPageTexts(doc, 0, starts[1]).filter(threeDecimals).isEmpty());
}

TEST(BatchComposition, EachFilesChartsAreItsOwnUnderItsPictureNames) {
    BatchFolder folder;
    std::unique_ptr<Session> caller = batchCaller();
    ASSERT_TRUE(caller);
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char16_t*>> switches;
        QStringList suffixes;
    };
    const Case cases[] = {
        {"pages per curve", {}, {u"qs.wmf"_s, u"slgQ.wmf"_s, u"slgt.wmf"_s}},
        {"reduced curves", {{9, u"1"}}, {u"qs.wmf"_s, u"slgQ.wmf"_s, u"slgt.wmf"_s}},
        {"reduced, s-t in the s-lgt place",
         {{9, u"1"}, {4, u"0"}, {2, u"0"}, {7, u"1"}},
         {u"slgt.wmf"_s}},
        {"summary with curves", {{75, u"1"}}, {u"qs.wmf"_s, u"slgQ.wmf"_s}},
        {"no curve chosen", {{2, u"0"}, {3, u"0"}, {4, u"0"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run = caller->duplicate();
        for (const auto& [record, value] : c.switches)
            run.options.SettingsTable.setText(record, Field::B, QString::fromUtf16(value));
        ReportDocument doc;
        const ExportedBatch batch = composeBatchDocument(doc, run, {folder.a, folder.b});
        ASSERT_EQ(batch.files.size(), 2u);
        EXPECT_TRUE(batch.notes.isEmpty()) << batch.notes.join(u' ').toStdString();
        for (const BatchFileComposed& file : batch.files) {
            QStringList names;
            for (const BatchPicture& picture : file.charts) names << picture.name;
            QStringList expected;
            for (const QString& suffix : c.suffixes) expected << file.docPath + suffix;
            EXPECT_EQ(names, expected) << file.docPath.toStdString();
        }
        // The rock file's first chart is the one drawn from that file's own test.
        if (c.suffixes.isEmpty()) continue;
        ReadOutcome read = openRecordFile(folder.b, run, OpenEntry::Batch);
        ASSERT_TRUE(read.session);
        ASSERT_EQ(read.session->test.StandardCode, 22);
        ChartCanvas own;
        const QString first = c.suffixes.front();
        const QString chart = first == u"qs.wmf"_s ? u"qs"_s : u"s-t"_s;
        ASSERT_TRUE(drawReportChart(*read.session, chart, own));
        // Its lines and points; its texts are laid out for the size the picture prints at.
        const auto drawing = [](const DisplayList& list) {
            std::vector<DrawCall> kept;
            for (const DrawCall& call : list.calls())
                if (call.kind == DrawCall::Kind::Line || call.kind == DrawCall::Kind::MoveTo ||
                    call.kind == DrawCall::Kind::LineTo || call.kind == DrawCall::Kind::Circle)
                    kept.push_back(call);
            return kept;
        };
        EXPECT_EQ(drawing(batch.files[1].charts.front().chart), drawing(own.displayList()));
    }
}

TEST(BatchComposition, UnreadableFilesAreListedAndNothingOfThemIsComposed) {
    BatchFolder folder;
    std::unique_ptr<Session> caller = batchCaller();
    ASSERT_TRUE(caller);
    const QString missing = folder.dir.filePath(u"gone.vrt"_s);
    ReportDocument doc;
    const ExportedBatch batch = composeBatchDocument(doc, *caller, {folder.empty, missing});
    EXPECT_EQ(batch.skipped, (QStringList{folder.empty + u"：当前文件为空！"_s,
                                          missing + u"：当前文件不存在，路径错误！"_s}));
    EXPECT_TRUE(batch.files.empty());
    EXPECT_EQ(batch.tableCount, 0);
    EXPECT_FALSE(batch.resultsTable);
    EXPECT_TRUE(batchPageTexts(doc, 0, doc.pageCount()).isEmpty());

    // The reader's refusals name the file and the reason; that the open test is kept belongs
    // to 打开, not to a batch, which has no test of its own to keep.
    const QString cut = folder.dir.filePath(u"cut.vrt"_s);
    const QString other = folder.dir.filePath(u"notes.txt"_s);
    for (const QString& path : {cut, other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abc");
    }
    ReportDocument refused;
    const ExportedBatch named = composeBatchDocument(refused, *caller, {cut, other});
    ASSERT_EQ(named.skipped.size(), 2);
    for (const QString& entry : named.skipped) {
        EXPECT_FALSE(entry.contains(u"当前数据未作改动"_s)) << entry.toStdString();
        EXPECT_TRUE(entry.endsWith(u'。')) << entry.toStdString();
    }
    EXPECT_TRUE(named.skipped[0].startsWith(cut + u"："_s));
}

// A file recorded with oil pressures prints them in its record table in either format, as its own
// report does.
TEST(BatchComposition, AFileRecordedWithOilPressuresKeepsThemInEitherFormat) {
    BatchFolder folder; // A-01.vrt has the oil-pressure column
    std::unique_ptr<Session> caller = batchCaller();
    ASSERT_TRUE(caller);
    ASSERT_EQ(caller->test.RecordLayout, Layout::VrtOil);
    SettingsRecords& settings = caller->options.SettingsTable;
    for (Setting off :
         {Setting::PrintSummaryTable, Setting::PrintQsCurve, Setting::PrintSlgtCurve,
          Setting::PrintSlgqCurve, Setting::PrintLoadSettlementTable, Setting::BatchResultsSummary})
        settings.setText(off, u"0");
    for (const char16_t* format : {u"0", u"1"}) {
        settings.setText(Setting::OilPressureFormat, format);
        ReportDocument doc;
        const ExportedBatch batch = composeBatchDocument(doc, *caller, {folder.a});
        EXPECT_EQ(batch.tableCount, 1);
        const QString text = batchPageTexts(doc, 0, doc.pageCount()).join(u' ');
        EXPECT_TRUE(text.contains(u"数据记录表"_s));
        EXPECT_TRUE(text.contains(u"油压"_s)) << QString::fromUtf16(format).toStdString();
    }
}

TEST(BatchComposition, AnchorTestsAreComposedInFull) {
    // The sample saved under a multi-cycle and a single-cycle anchor standard: every section
    // and chart of each is composed, nothing skipped or left out.
    QTemporaryDir dir;
    QStringList files;
    for (int code : {20, 21}) {
        std::unique_ptr<Session> anchor = openFixture("slow-test.vrt");
        ASSERT_TRUE(anchor);
        anchor->test.StandardCode = code;
        files << dir.filePath(u"anchor-%1.vrt"_s.arg(code));
        ASSERT_FALSE(saveTestAs(*anchor, files.back()));
    }
    std::unique_ptr<Session> caller = batchCaller();
    ASSERT_TRUE(caller);
    ReportDocument doc;
    const ExportedBatch batch = composeBatchDocument(doc, *caller, files);
    EXPECT_TRUE(batch.skipped.isEmpty()) << batch.skipped.join(u' ').toStdString();
    EXPECT_TRUE(batch.notes.isEmpty()) << batch.notes.join(u' ').toStdString();
    ASSERT_EQ(batch.files.size(), 2u);
    for (const BatchFileComposed& file : batch.files) EXPECT_EQ(file.charts.size(), 3u);
}

// The batch composes the vertical record files. A horizontal or self-balanced file is taken for
// what its name says it is, never read as ".vhn" records: it is skipped and named, and the
// document is the one the other files make alone, its results table included.
TEST(BatchComposition, FilesOfTheFamiliesItDoesNotComposeAreSkippedAndNamed) {
    std::unique_ptr<Session> caller = batchCaller();
    ASSERT_TRUE(caller);
    const auto fixture = [](const char* name) {
        return QStringLiteral(VRT_FIXTURES "/files/") + QString::fromUtf8(name);
    };
    const QString selfBalanced = fixture("selfbalanced-311.zph");
    const QString horizontal = fixture("horizontal-rows.vwy");
    const QString horizontalPairs = fixture("horizontal-pairs.vwy");
    const QStringList vertical{fixture("slow-test.vrt"), fixture("old-format.vmk"),
                               fixture("integer-loads.vhn"), fixture("plate-rebound.vrt"),
                               fixture("anchor-cycles.vrt")};
    const QStringList all{vertical[0], selfBalanced, vertical[1],     horizontal,
                          vertical[2], vertical[3],  horizontalPairs, vertical[4]};

    ReportDocument doc;
    const ExportedBatch batch = composeBatchDocument(doc, *caller, all);
    const QStringList skipped{
        selfBalanced + u"：批处理导出只组成竖向试验的文件，不含自平衡试验文件（.zph）"_s,
        horizontal + u"：批处理导出只组成竖向试验的文件，不含水平试验文件（.vwy）"_s,
        horizontalPairs + u"：批处理导出只组成竖向试验的文件，不含水平试验文件（.vwy）"_s};
    EXPECT_EQ(batch.skipped.join(u'\n').toStdString(), skipped.join(u'\n').toStdString());
    QStringList composed;
    for (const BatchFileComposed& file : batch.files) composed << file.path;
    EXPECT_EQ(composed.join(u'\n').toStdString(), vertical.join(u'\n').toStdString());
    ASSERT_TRUE(batch.resultsTable);

    ReportDocument alone;
    const ExportedBatch verticalOnly = composeBatchDocument(alone, *caller, vertical);
    EXPECT_TRUE(verticalOnly.skipped.isEmpty());
    EXPECT_EQ(batch.tableCount, verticalOnly.tableCount);
    ASSERT_EQ(doc.pageCount(), alone.pageCount());
    EXPECT_EQ(batchPageTexts(doc, 0, doc.pageCount()), batchPageTexts(alone, 0, alone.pageCount()));

    // A batch of one such file composes nothing at all.
    ReportDocument one;
    const ExportedBatch single = composeBatchDocument(one, *caller, {selfBalanced});
    EXPECT_TRUE(single.files.empty());
    EXPECT_EQ(single.skipped.size(), 1);
    EXPECT_FALSE(single.resultsTable);
    EXPECT_TRUE(batchPageTexts(one, 0, one.pageCount()).isEmpty());

    // The batch entry of the reader takes such a file by its own family's reader.
    const ReadOutcome read = openRecordFile(selfBalanced, *caller, OpenEntry::Batch);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    EXPECT_EQ(read.session->test.DataKind, DataKindCode::SelfBalanced);
}

// A batch cannot ask: a file the open would open only with a doubt of its records (random bytes,
// another family's file under a vertical name) is left out and named with the open's notice; a
// file merely cut short is composed and its notice named too.
TEST(BatchComposition, FilesTheOpenDoubtsAreSkippedWithItsNoticeAndCutFilesNamed) {
    std::unique_ptr<Session> caller = batchCaller();
    ASSERT_TRUE(caller);
    QTemporaryDir dir;
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const auto bytesOf = [](const char* name) {
        QFile f(QStringLiteral(VRT_FIXTURES "/files/") + QString::fromUtf8(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QByteArray noise(1000, '\0');
    quint32 seed = 76;
    for (char& c : noise) c = char((seed = seed * 1103515245u + 12345u) >> 24);
    const QString random = write(u"rand.vrt"_s, noise);
    const QString horizontal = write(u"g2.vrt"_s, bytesOf("horizontal-pairs.vwy"));
    const QString selfBalanced = write(u"z.vrt"_s, bytesOf("selfbalanced-311.zph"));
    const QByteArray slow = bytesOf("slow-test.vrt");
    const QString cut = write(u"cut.vrt"_s, slow.left(slow.size() - 100));
    const QString anchor = QStringLiteral(VRT_FIXTURES "/files/anchor-cycles.vrt");
    // A horizontal file cut short: left out as the batch leaves out every one, and not named as
    // a file it composed.
    const QByteArray rows = bytesOf("horizontal-rows.vwy");
    const QString cutHorizontal = write(u"cut.vwy"_s, rows.left(rows.size() - 100));

    ReportDocument doc;
    const ExportedBatch batch = composeBatchDocument(
        doc, *caller, {random, horizontal, anchor, selfBalanced, cut, cutHorizontal});
    QStringList composed;
    for (const BatchFileComposed& file : batch.files) composed << file.path;
    EXPECT_EQ(composed, (QStringList{anchor, cut}));
    ASSERT_EQ(batch.skipped.size(), 4) << batch.skipped.join(u'\n').toStdString();
    EXPECT_TRUE(
        batch.skipped[3].startsWith(cutHorizontal + u"："_s + u"批处理导出只组成竖向试验"_s));
    const QStringList doubted{random, horizontal, selfBalanced};
    for (int i = 0; i < 3; ++i) {
        const ReadOutcome open = openRecordFile(doubted[i], *caller, OpenEntry::ByName);
        ASSERT_EQ(open.outcome, OpenOutcome::Opened);
        EXPECT_TRUE(open.notice().contains(u"记录不像 .vrt 格式的记录"_s));
        EXPECT_EQ(batch.skipped[i].toStdString(),
                  (doubted[i] + u"："_s + open.doubts.unlikeItsKindNotice()).toStdString());
    }
    const ReadOutcome cutOpen = openRecordFile(cut, *caller, OpenEntry::ByName);
    EXPECT_EQ(batch.notices, QStringList{cut + u"："_s + cutOpen.notice()});
    EXPECT_TRUE(cutOpen.notice().contains(u"中间结束"_s));

    // The garbage is nowhere in the document: only the two files' reports.
    ReportDocument two;
    const ExportedBatch clean = composeBatchDocument(two, *caller, {anchor, cut});
    EXPECT_EQ(batchPageTexts(doc, 0, doc.pageCount()), batchPageTexts(two, 0, two.pageCount()));

    // Left with no file, the batch composes nothing.
    ReportDocument none;
    const ExportedBatch nothing = composeBatchDocument(none, *caller, {random, horizontal});
    EXPECT_TRUE(nothing.files.empty());
    EXPECT_FALSE(nothing.resultsTable);
}

TEST(BatchComposition, TheSummaryWithCurvesKeepsItsChartsUnderItsTitleAndItsLabelsBeside) {
    // 75 B: the summary table with its charts below. Where the table leaves too little room the
    // frame gives up height or starts the next page under the title again; the labels stand on
    // the charts' page, never alone (the anchor test's table left the labels a page of their
    // own, and in the word processor the charts one under no heading).
    const char* fixtures[] = {"anchor-cycles.vrt", "slow-test.vrt", "plate-rebound.vrt",
                              "../../../samples/slow-maintained-load.vrt"};
    for (const char* fixture : fixtures)
        for (const int bottom : {0, 54}) {
            SCOPED_TRACE(std::string(fixture) + " bottom " + std::to_string(bottom));
            std::unique_ptr<Session> caller = batchCaller();
            ASSERT_TRUE(caller);
            SettingsRecords& settings = caller->options.SettingsTable;
            for (int record : {0, 6}) settings.setText(record, Field::B, u"0");
            settings.setText(Setting::BatchSummaryWithCurves, u"1");
            settings.setText(Setting::BatchResultsSummary, u"0");
            settings.setText(42, Field::B, QString::number(bottom));
            ReportDocument doc;
            const QString path =
                QStringLiteral(VRT_FIXTURES "/files/") + QString::fromUtf8(fixture);
            const ExportedBatch batch = composeBatchDocument(doc, *caller, {path});
            ASSERT_EQ(batch.files.size(), 1u);
            int chartPages = 0;
            for (int p = 0; p < doc.pageCount(); ++p) {
                const ReportPage& page = doc.pages()[std::size_t(p)];
                bool charts = false, title = false, labels = false, other = false;
                for (const ReportItem& item : page.items) {
                    charts = charts || item.kind == ReportItem::Kind::Chart;
                    if (item.kind != ReportItem::Kind::Text) continue;
                    const bool label = item.text == u"试   验:" || item.text == u"校   核:";
                    labels = labels || label;
                    title = title || item.text.endsWith(u"数据汇总表");
                    other = other || (!label && !item.text.trimmed().isEmpty());
                }
                EXPECT_FALSE(labels && !other && !charts) << "page " << p + 1;
                if (!charts) continue;
                ++chartPages;
                EXPECT_TRUE(title) << "page " << p + 1;
                EXPECT_TRUE(labels) << "page " << p + 1;
                for (const ReportItem& item : page.items)
                    EXPECT_LE(item.box.bottom(), doc.pageHeight() - doc.marginBottom() + 1)
                        << "page " << p + 1 << " " << item.text.toStdString();
            }
            EXPECT_EQ(chartPages, 1);
        }
}
