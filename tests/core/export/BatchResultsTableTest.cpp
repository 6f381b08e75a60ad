// The batch document's results table as written, cell by cell with the writer's own line breaks,
// at the shipped side margins and up to their limit: its values whole, no heading or name cut, a
// name broken only between its pieces, a remark's words whole where the table holds them.
#include "core/base/GbkText.h"
#include "core/export/BatchExport.h"
#include "core/export/WordExport.h"
#include "core/platform/CellText.h"
#include "core/platform/ValueColumns.h"

#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numeric>

using namespace vrt;
using namespace vrt::testsupport;
using namespace Qt::Literals::StringLiterals;

namespace batch_results_table_tests {
namespace {

// The cells of the table under "试验结果汇总表", each as its lines.
std::vector<std::vector<QStringList>> resultRows(const QString& documentXml) {
    const qsizetype title = documentXml.indexOf(u"试验结果汇总表"_s);
    const qsizetype start = documentXml.indexOf(u"<w:tbl>"_s, title);
    const QString table = documentXml.mid(start, documentXml.indexOf(u"</w:tbl>"_s, start) - start);
    static const QRegularExpression row(uR"re(<w:tr[ >].*?</w:tr>)re"_s),
        cell(uR"re(<w:tc>.*?</w:tc>)re"_s), piece(uR"re(<w:t[^>]*>([^<]*)</w:t>|<w:br/>)re"_s);
    std::vector<std::vector<QStringList>> rows;
    for (auto r = row.globalMatch(table); r.hasNext();) {
        rows.emplace_back();
        const QString rowXml = r.next().captured();
        for (auto c = cell.globalMatch(rowXml); c.hasNext();) {
            QStringList lines{QString()};
            const QString cellXml = c.next().captured();
            for (auto p = piece.globalMatch(cellXml); p.hasNext();) {
                const auto m = p.next();
                if (m.captured() == u"<w:br/>"_s)
                    lines << QString();
                else
                    lines.back() += m.captured(1);
            }
            rows.back().push_back(lines);
        }
    }
    return rows;
}

// The widths of the columns of that table, twips.
std::vector<double> resultColumns(const QString& documentXml) {
    const qsizetype start =
        documentXml.indexOf(u"<w:tbl>"_s, documentXml.indexOf(u"试验结果汇总表"_s));
    const QString grid =
        documentXml.mid(start, documentXml.indexOf(u"</w:tblGrid>"_s, start) - start);
    static const QRegularExpression column(uR"re(<w:gridCol w:w="(\d+)")re"_s);
    std::vector<double> widths;
    for (auto m = column.globalMatch(grid); m.hasNext();)
        widths.push_back(m.next().captured(1).toDouble());
    return widths;
}

// The batch document of `files` with the results table on, at side margin increases `left` and
// `right`, written into `dir`: its word/document.xml.
QString batchXml(const QTemporaryDir& dir, const QStringList& files, const QString& left,
                 const QString& right) {
    std::unique_ptr<Session> caller = openFixture("slow-test.vrt");
    if (!caller) return {};
    SettingsRecords& settings = caller->options.SettingsTable;
    settings.setText(43, Field::B, left);
    settings.setText(44, Field::B, right);
    settings.setText(Setting::BatchResultsSummary, u"1");
    const QString docx = dir.filePath(u"batch.docx"_s);
    if (writeBatchDocument(*caller, files, docx, fakeWordTools(), nullptr, nullptr)) return {};
    return QString::fromUtf8(readDocxEntries(docx).at(u"word/document.xml"_s));
}

// The fixture `fixture` copied into `dir` as `name`: its path, empty where the copy failed.
QString copiedFixture(const QTemporaryDir& dir, const QString& name, const char* fixture) {
    const QString path = dir.filePath(name);
    return QFile::copy(QStringLiteral(VRT_FIXTURES "/files/") + QLatin1String(fixture), path)
               ? path
               : QString();
}

// A copy of `fixture` as `name` whose test method (the header's record 72, 60 bytes from byte
// 122, GBK, blank-filled) reads `method`: the remark the results table shows.
QString copiedWithMethod(const QTemporaryDir& dir, const QString& name, const char* fixture,
                         const QString& method) {
    const QString path = copiedFixture(dir, name, fixture);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadWrite)) return {};
    const QByteArray bytes = encodeGbk(method).leftJustified(60, ' ', true);
    if (!file.seek(72 * 311 + 122) || file.write(bytes) != bytes.size()) return {};
    return path;
}

// The lines of a name end between its pieces.
void expectBrokenBetweenPieces(const QStringList& lines) {
    QStringList ends;
    QString end;
    for (const FileNamePiece& piece : fileNamePieces(lines.join(QString())))
        ends << (end += piece.text);
    QString read;
    for (const QString& line : lines)
        EXPECT_TRUE(ends.contains(read += line)) << lines.join(u" / "_s).toStdString();
}

} // namespace

TEST(BatchResultsTable, ValuesNamesAndHeadingsAtTheSideMargins) {
    // A test of five-digit loads beside a slow test, one named with Chinese words, a date and
    // hyphens: at 85 + 85 every date, load and number broke ("202 / 6-1 / 1-2 / 0", "160 / 05")
    // and the headings were cut, while the name kept a third of the table; at every margin the
    // name broke inside "桩基检测" with a "-" on the line, and the remark stood a character a line.
    QTemporaryDir dir;
    const QString chinese = copiedFixture(
        dir, u"2026-11-20-桩基检测-甲区三号楼工程桩抗压静载试验记录.vrt"_s, "large-loads.vrt");
    const QString slow = copiedFixture(dir, u"uplift.vrt"_s, "slow-test.vrt");
    ASSERT_FALSE(chinese.isEmpty());
    ASSERT_FALSE(slow.isEmpty());
    static const QRegularExpression value(uR"re(^-?[\d.]+%?$|^\d{4}-\d\d-\d\d$)re"_s);
    for (const char16_t* side : {u"0", u"75", u"85", u"90"}) {
        SCOPED_TRACE(QString::fromUtf16(side).toStdString());
        const QString xml =
            batchXml(dir, {chinese, slow}, QString::fromUtf16(side), QString::fromUtf16(side));
        ASSERT_FALSE(xml.isEmpty());
        const auto rows = resultRows(xml);
        ASSERT_GE(rows.size(), 3u);
        // Every line stands on its line in a word processor without 宋体 too, at the smallest
        // size its writer may set it in ("(mm)" broke to "(mm" over ")", "ABCDEFGHI" to
        // "ABCDEFG" over "HI").
        const std::vector<double> columns = resultColumns(xml);
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), columns.size());
            for (std::size_t c = 0; c < row.size(); ++c)
                for (const QString& line : row[c])
                    EXPECT_LE(wordLineWidth(line, MinimumCellPoints) + 2 * WordCellRule +
                                  WordCellSlack,
                              columns[c])
                        << line.toStdString();
        }
        const bool roomy = QStringView(side) == u"0" || QStringView(side) == u"75";
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const QStringList& lines = rows[r][c];
                const QString text = lines.join(QString());
                EXPECT_FALSE(text.contains(QChar(0x2026))) << "cut: " << text.toStdString();
                if (r == 0) continue;
                // A value on one line; at 85 and more a date may break after its "-".
                if (value.match(text).hasMatch()) {
                    const bool dateAfterDash = lines.size() == 2 && lines[0].endsWith(u'-') &&
                                               text.count(u'-') == 2 && !roomy;
                    EXPECT_TRUE(lines.size() == 1 || dateAfterDash)
                        << "broken: " << lines.join(u" / "_s).toStdString();
                }
                if (c == 1) {
                    // A name's lines end between its pieces, after a "-" where one is on the line.
                    expectBrokenBetweenPieces(lines);
                    EXPECT_FALSE(lines.join(u'\n').contains(u"桩基\n检测"_s))
                        << lines.join(u" / "_s).toStdString();
                }
                if (c == 12 && roomy) {
                    for (const QString& split : {u"慢\n速"_s, u"维\n持"_s, u"荷\n载"_s}) {
                        EXPECT_FALSE(lines.join(u'\n').contains(split))
                            << lines.join(u" / "_s).toStdString();
                    }
                }
            }
    }
}

TEST(BatchResultsTable, ATableWhoseNamesGiveWayTakesItsWholeRoom) {
    // A name of 60 letters without a separator beside names of words at 90 + 90: once names
    // broke anywhere the table kept to its given width, a tenth of the room unused, while its
    // dates broke and its names stood four letters a line; then the one name that has to break
    // anywhere made every other name break so.
    QTemporaryDir dir;
    QStringList files;
    for (const QString& name :
         {u"AbcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzABCDEFGHIJ.vrt"_s,
          u"某某市某某区门诊综合楼桩基础工程单桩竖向抗压静载试验第三批检测记录.vrt"_s,
          u"x.vrt"_s}) {
        files << copiedFixture(dir, name, "large-loads.vrt");
        ASSERT_FALSE(files.back().isEmpty());
    }
    const QString xml = batchXml(dir, files, u"90"_s, u"90"_s);
    ASSERT_FALSE(xml.isEmpty());
    const std::vector<double> columns = resultColumns(xml);
    const double width = std::accumulate(columns.begin(), columns.end(), 0.0);
    const double room = 11906 - 2 * (1440 + 20 * 90) / 1.0;
    EXPECT_GE(width, room - 40) << width << " of " << room;
    EXPECT_LE(width, room + 1);
    // The names in their pieces, only the one without any broken between its letters ("x.vrt"
    // in a column that narrow broke anywhere, and every other name with it); a date after its
    // "-" only.
    bool dates = false;
    for (const auto& row : resultRows(xml)) {
        if (row.size() <= 3) continue;
        const QString name = row[1].join(QString()), date = row[3].join(QString());
        const std::string shown = row[1].join(u" / "_s).toStdString();
        if (name == u"x.vrt"_s) {
            EXPECT_EQ(row[1].size(), 1) << shown;
        }
        if (name.startsWith(u"某某市"_s)) {
            EXPECT_TRUE(row[1].back().endsWith(u"录.vrt"_s)) << shown;
            for (const QString& line : row[1].mid(0, row[1].size() - 1))
                EXPECT_GE(line.back().unicode(), 0x2E80) << shown;
        }
        if (!date.startsWith(u"2026-"_s)) continue;
        dates = true;
        EXPECT_TRUE(row[3].size() == 1 || (row[3].size() == 2 && row[3][0] == u"2026-"_s))
            << row[3].join(u" / "_s).toStdString();
    }
    EXPECT_TRUE(dates);
}

TEST(BatchResultsTable, APlateTestsCodeGivesWayLastAndNothingIsCut) {
    // A plate test's remark holds the standard's code "GB50007-2011", one value: at 89 + 90 no
    // tier held the table any more and every column was cut to a share of the room, "文件名" to
    // "文 / 件 / …", the names to a character a line and "…", "284.25" to "284.2" over "5".
    QTemporaryDir dir;
    const QString chinese = copiedFixture(
        dir, u"2026-11-20-桩基检测-甲区三号楼工程桩抗压静载试验记录.vrt"_s, "large-loads.vrt");
    const QString plate = copiedFixture(dir, u"plate-rebound.vrt"_s, "plate-rebound.vrt");
    ASSERT_FALSE(chinese.isEmpty());
    ASSERT_FALSE(plate.isEmpty());
    static const QRegularExpression value(uR"re(^-?[\d.]+%?$)re"_s);
    for (const auto& [left, right] :
         {std::pair{u"85"_s, u"90"_s}, std::pair{u"89"_s, u"90"_s}, std::pair{u"90"_s, u"90"_s}}) {
        SCOPED_TRACE((left + u" + "_s + right).toStdString());
        const auto rows = resultRows(batchXml(dir, {chinese, plate}, left, right));
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[0][1].join(QString()), u"文件名"_s);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const QString text = rows[r][c].join(QString());
                const std::string shown = rows[r][c].join(u" / "_s).toStdString();
                EXPECT_FALSE(text.contains(QChar(0x2026))) << shown;
                if (r > 0 && value.match(text).hasMatch()) {
                    EXPECT_EQ(rows[r][c].size(), 1) << "a value broken: " << shown;
                }
            }
        // Its code breaks after its "-" before a name breaks anywhere: at 85 + 90 the names stood
        // two characters a line beside "GB50007-2011" whole. Past that a name breaks anywhere
        // rather than the code ("GB5 / 000 / 7-").
        if (left == u"85"_s) expectBrokenBetweenPieces(rows[1][1]);
        for (const auto& row : rows) {
            if (row.size() < 13 || !row[12].join(QString()).startsWith(u"GB50007-"_s)) continue;
            EXPECT_TRUE(row[12][0].startsWith(u"GB50007-"_s))
                << row[12].join(u" / "_s).toStdString();
        }
        EXPECT_EQ(rows[1][1].join(QString()), QFileInfo(chinese).fileName());
        EXPECT_EQ(rows[2][1].join(QString()), QFileInfo(plate).fileName());
    }
}

TEST(BatchResultsTable, APieceOrARemarksWordsGiveWayOnlyWhereTheOtherCannot) {
    // At the shipped margins "ABCDEFGHIJKLMNOPQRSTU" of a name broke between its letters in a
    // column as wide as it was given, its date whole; at 50 + 50 a remark stood "慢 / 速 / 维 /
    // 持 / 荷 / 载 / 法" so that the first half of a name could stand whole, its second half broken
    // anyway, where at 75 + 75 the remark kept its words.
    QTemporaryDir dir;
    const auto copied = [&](const QString& name, const char* fixture) {
        return copiedFixture(dir, name, fixture);
    };
    const QStringList latin{
        copied(u"桩基ABCDEFGHIJKLMNOPQRSTU检测记录2026-01-05.vrt"_s, "large-loads.vrt"),
        copied(u"某某市某某区门诊综合楼桩基础工程单桩竖向抗压静载试验第三批检测记录.vrt"_s,
               "large-loads.vrt")};
    const QStringList halves{
        copied(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ_ABCDEFGHIJKLMNOPQRSTUVWXYZ.vrt"_s, "large-loads.vrt"),
        copied(u"zz-plate.vrt"_s, "plate-rebound.vrt")};
    for (const QString& file : latin + halves) ASSERT_FALSE(file.isEmpty());
    for (const auto& [left, right] :
         {std::pair{u"0"_s, u"0"_s}, std::pair{u"15"_s, u"85"_s}, std::pair{u"45"_s, u"45"_s},
          std::pair{u"50"_s, u"50"_s}, std::pair{u"60"_s, u"60"_s}, std::pair{u"75"_s, u"75"_s}}) {
        SCOPED_TRACE((left + u" + "_s + right).toStdString());
        for (const auto& row : resultRows(batchXml(dir, latin, left, right))) {
            if (row.size() < 4 || !row[1].join(QString()).contains(u"ABCDEFGHIJKLMNOPQRSTU"_s))
                continue;
            // Whole where the table can hold it, its dates broken if need be (at 75 + 75 it
            // cannot).
            if (left != u"75"_s) {
                EXPECT_TRUE(std::any_of(row[1].begin(), row[1].end(), [](const QString& line) {
                    return line.contains(u"ABCDEFGHIJKLMNOPQRSTU"_s);
                })) << row[1].join(u" / "_s).toStdString();
            }
        }
        int remarks = 0;
        for (const auto& row : resultRows(batchXml(dir, halves, left, right))) {
            if (row.size() < 13 || !row[12].join(QString()).startsWith(u"慢速"_s)) continue;
            ++remarks;
            const QString lines = row[12].join(u'\n');
            for (const QString& split : {u"慢\n速"_s, u"维\n持"_s, u"荷\n载"_s, u"载\n法"_s}) {
                EXPECT_FALSE(lines.contains(split)) << row[12].join(u" / "_s).toStdString();
            }
        }
        EXPECT_EQ(remarks, 1);
    }
}

TEST(BatchResultsTable, OneLongPieceBreaksRatherThanTheWholeTable) {
    // A name of 33 "W" between "_"s held whole broke every date ("2026- / 11-20"), heading and
    // remark of the table, and the plate's code anywhere ("GB5 / 000 / 7-"), at the shipped
    // margins and at 0 + 0.
    QTemporaryDir dir;
    QStringList files;
    for (const auto& [name, fixture] :
         {std::pair{u"ab_WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW_cd.vrt"_s, "large-loads.vrt"},
          std::pair{u"P-12.vrt"_s, "large-loads.vrt"},
          std::pair{u"zz-plate.vrt"_s, "plate-rebound.vrt"}}) {
        files << copiedFixture(dir, name, fixture);
        ASSERT_FALSE(files.back().isEmpty());
    }
    for (const char16_t* side : {u"0", u"15", u"30"}) {
        SCOPED_TRACE(QString::fromUtf16(side).toStdString());
        const auto rows =
            resultRows(batchXml(dir, files, QString::fromUtf16(side), QString::fromUtf16(side)));
        ASSERT_GE(rows.size(), 4u);
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const auto& row = rows[r];
            ASSERT_GE(row.size(), 13u);
            EXPECT_EQ(row[3].size(), 1) << row[3].join(u" / "_s).toStdString();
            const QString remark = row[12].join(u'\n');
            if (remark.startsWith(u"GB"_s)) {
                EXPECT_TRUE(row[12][0].startsWith(u"GB50007-"_s)) << remark.toStdString();
            }
            for (const QString& split : {u"慢\n速"_s, u"维\n持"_s, u"荷\n载"_s}) {
                EXPECT_FALSE(remark.contains(split)) << remark.toStdString();
            }
        }
    }
}

TEST(BatchResultsTable, ANameBrokenInsideItsPiecesKeepsItsTails) {
    // At 85 ... 90 + 85 ... 90 the names' column went as narrow as its heading let it, and the
    // names broke through their extensions and began lines with separators: "z / z- / pl / at /
    // e. / vr / t", "traili / ng_ / sep_- / .vrt". A name's tails give way only after a remark's
    // code breaks after its "-" (as at every margin here), before it breaks anywhere; a tail no
    // column holds ("M_-_-_-.vrt") asks nothing, where it made every other name give up its tails
    // too. The first set's tails give way from 85 + 90 on, where "桩径(mm)" keeps its unit.
    struct Name {
        QString name;
        const char* fixture;
        bool tailsKept;
        QString method = {}; // the remark, where not the fixture's own
    };
    struct Set {
        std::vector<Name> names;
        std::vector<std::pair<QString, QString>> margins;
    };
    const std::vector<Set> sets{
        {{{u"ABCDEFGHIJKLMNOPQRSTUVWXYZ_ABCDEFGHIJKLMNOPQRSTUVWXYZ.vrt"_s, "large-loads.vrt", true},
          {u"zz-plate.vrt"_s, "plate-rebound.vrt", true},
          {u"trailing_sep_-.vrt"_s, "slow-test.vrt", true}},
         {{u"80"_s, u"90"_s}, {u"85"_s, u"85"_s}, {u"86"_s, u"86"_s}}},
        {{{u"MMMMMMMM_-_-_-.vrt"_s, "plate-simple.vrt", false},
          {u"x.y.z.vrt"_s, "vertical-simple.vrt", true, u"JGJ106-2014慢速维持荷载法"_s},
          {u"zz-plate.vrt"_s, "large-loads.vrt", true}},
         {{u"85"_s, u"90"_s}, {u"87"_s, u"88"_s}, {u"90"_s, u"85"_s}}},
    };
    static const QRegularExpression startsBadly(uR"re(^[-_/\\ .])re"_s);
    for (const auto& [names, margins] : sets) {
        QTemporaryDir dir;
        QStringList files;
        for (const Name& n : names)
            files << (n.method.isEmpty() ? copiedFixture(dir, n.name, n.fixture)
                                         : copiedWithMethod(dir, n.name, n.fixture, n.method));
        for (const QString& file : files) ASSERT_FALSE(file.isEmpty());
        for (const auto& [left, right] : margins) {
            SCOPED_TRACE(
                (names.front().name + u" ... at "_s + left + u" + "_s + right).toStdString());
            const auto rows = resultRows(batchXml(dir, files, left, right));
            ASSERT_EQ(rows.size(), names.size() + 1);
            for (std::size_t r = 1; r < rows.size(); ++r) {
                const QStringList& lines = rows[r][1];
                const QString name = lines.join(QString());
                EXPECT_EQ(name, names[r - 1].name);
                if (!names[r - 1].tailsKept) continue;
                const std::string shown = lines.join(u" / "_s).toStdString();
                for (qsizetype k = 1; k < lines.size(); ++k)
                    EXPECT_FALSE(startsBadly.match(lines[k]).hasMatch()) << shown;
                for (const QString& tail : fileNameTails(name))
                    EXPECT_TRUE(
                        std::any_of(lines.begin(), lines.end(),
                                    [&](const QString& line) { return line.contains(tail); }))
                        << tail.toStdString() << " broken in " << shown;
            }
        }
    }
}

TEST(BatchResultsTable, ANamesColumnBrokenAnywayTakesTheSpareRoom) {
    // At the shipped margins the room the table could spare went to "序号" and the loads, which
    // gained no line from it, while a name of 40 "W"s broken inside its piece took four lines and
    // "桩基1234567890123456789检测记录.vrt" two.
    QTemporaryDir dir;
    const QStringList files{
        copiedFixture(dir, u"%1_short_name.vrt"_s.arg(QString(40, u'W')), "vertical-simple.vrt"),
        copiedFixture(dir, u"zz-plate.vrt"_s, "plate-simple.vrt"),
        copiedFixture(dir,
                      u"某某市某某区门诊综合楼桩基础工程单桩竖向抗压静载试验第三批检测记录.vrt"_s,
                      "vertical-simple.vrt"),
        copiedFixture(dir, u"桩基1234567890123456789检测记录.vrt"_s, "vertical-simple.vrt"),
        copiedFixture(dir, u"检测_ABCDEFGHIJKLMNOPQRSTU_记录2026.vrt"_s, "vertical-simple.vrt")};
    for (const QString& file : files) ASSERT_FALSE(file.isEmpty());
    const auto rows = resultRows(batchXml(dir, files, u"0"_s, u"0"_s));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1][1].size(), 3) << rows[1][1].join(u" / "_s).toStdString();
    EXPECT_EQ(rows[4][1].size(), 1) << rows[4][1].join(u" / "_s).toStdString();
}

TEST(BatchResultsTable, AHeadingsUnitStaysWholeBesideANamesLongPiece) {
    // Where a name's piece of 19 digits was held at 85 + 85 ... 89 + 89, "桩径(mm)" stood as
    // "桩 / 径 / (m / m)" and "(mm)" of the residual settlement as "s / (mm)" broken again: a
    // heading broke inside its unit, which a word processor then set as it came.
    QTemporaryDir dir;
    const QString digits =
        copiedFixture(dir, u"桩基1234567890123456789检测记录.vrt"_s, "anchor-cycles.vrt");
    const QString other = copiedFixture(dir, u"pile-_-.vrt"_s, "long-test.vrt");
    ASSERT_FALSE(digits.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    static const QRegularExpression unit(uR"re(\([^()\s]{1,6}\))re"_s);
    const struct {
        QStringList files;
        const char16_t *left, *right;
    } cases[] = {{{digits}, u"89", u"89"},
                 {{digits}, u"88", u"90"},
                 {{digits, other}, u"85", u"85"},
                 {{digits, other}, u"80", u"89"},
                 {{digits, other}, u"90", u"90"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.left).toStdString() + " + " +
                     QString::fromUtf16(c.right).toStdString());
        const auto rows = resultRows(
            batchXml(dir, c.files, QString::fromUtf16(c.left), QString::fromUtf16(c.right)));
        ASSERT_GE(rows.size(), 2u);
        for (const QStringList& heading : rows[0]) {
            const QString whole = heading.join(QString());
            for (auto m = unit.globalMatch(whole); m.hasNext();) {
                const QString u = m.next().captured();
                EXPECT_TRUE(std::any_of(heading.begin(), heading.end(),
                                        [&](const QString& line) { return line.contains(u); }))
                    << u.toStdString() << " broken in " << heading.join(u" / "_s).toStdString();
            }
        }
    }
}

TEST(BatchResultsTable, TheRoomLeftGoesToANameBrokenInsideItsPiece) {
    // A plate test "GB50007-2011.vrt" at 85 + 86 ... 88 + 88: "桩径(mm)" stood in 332 twips,
    // which LibreOffice set as "(mm" over ")"; once it kept its unit, the room left went to the
    // remark, "GB50007-2011" over "平板" (no line fewer), while the name stood "GB50 / 007- / 201 /
    // 1.vrt".
    QTemporaryDir dir;
    const QString plate = copiedFixture(dir, u"GB50007-2011.vrt"_s, "plate-simple.vrt");
    ASSERT_FALSE(plate.isEmpty());
    const struct {
        const char16_t *left, *right;
        qsizetype nameLines;
    } cases[] = {{u"85", u"86", 3}, {u"85", u"88", 4}, {u"87", u"87", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.left).toStdString() + " + " +
                     QString::fromUtf16(c.right).toStdString());
        const QString xml =
            batchXml(dir, {plate}, QString::fromUtf16(c.left), QString::fromUtf16(c.right));
        const auto rows = resultRows(xml);
        const std::vector<double> columns = resultColumns(xml);
        ASSERT_EQ(rows.size(), 2u);
        ASSERT_EQ(rows[0].size(), columns.size());
        for (std::size_t k = 0; k < columns.size(); ++k)
            for (const QString& line : rows[0][k])
                EXPECT_LE(wordLineWidth(line, MinimumCellPoints) + 2 * WordCellRule + WordCellSlack,
                          columns[k])
                    << line.toStdString();
        EXPECT_LE(rows[1][1].size(), c.nameLines) << rows[1][1].join(u" / "_s).toStdString();
        EXPECT_EQ(rows[1][12], (QStringList{u"GB50007-"_s, u"2011平板"_s}))
            << rows[1][12].join(u" / "_s).toStdString();
    }
}

TEST(BatchResultsTable, HeadingsKeepTheirWordsWhereTheTableHasRoom) {
    // A heading may break before its unit for the word processor's face ("s" over "(mm)"), but
    // its words stay whole where the table has room: at 60 + 60 beside a name of 28 "W"s the
    // headings read "最大 / 位移 / 量", "承载 / 力 / 检测 / 值" once breaking a word no line held
    // counted as keeping the words.
    QTemporaryDir dir;
    const QStringList files{
        copiedFixture(dir, u"%1.vrt"_s.arg(QString(28, u'W')), "vertical-simple.vrt"),
        copiedFixture(dir, u"GB50007-2011.vrt"_s, "plate-simple.vrt")};
    for (const QString& file : files) ASSERT_FALSE(file.isEmpty());
    for (const char16_t* side : {u"0", u"60"}) {
        SCOPED_TRACE(QString::fromUtf16(side).toStdString());
        const auto rows =
            resultRows(batchXml(dir, files, QString::fromUtf16(side), QString::fromUtf16(side)));
        ASSERT_GE(rows.size(), 3u);
        for (const QStringList& heading : rows[0]) {
            const QString lines = heading.join(u'\n');
            for (const QString& word : {u"位移量"_s, u"承载力"_s, u"检测值"_s, u"回弹率"_s,
                                        u"桩号"_s, u"历时"_s, u"日期"_s})
                if (heading.join(QString()).contains(word)) {
                    EXPECT_TRUE(lines.contains(word)) << heading.join(u" / "_s).toStdString();
                }
        }
    }
}

} // namespace batch_results_table_tests
