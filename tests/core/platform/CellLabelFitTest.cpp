// Fitting a heading label to its cell: one line made smaller, a break only between words, and
// every line no wider than the cell's room; any text fitted to a narrow column likewise.
#include "core/platform/CellText.h"
#include "core/platform/ReportDocument.h"
#include "core/platform/ValueColumns.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace cell_label_fit_tests {

bool linesWithin(const FittedCellText& fitted, double width) {
    for (const QString& line : fitted.text.split(u'\n'))
        if (reportTextWidth(line, fitted.points) > width - CellPadding) return false;
    return true;
}

TEST(CellLabelFit, OneLineMadeSmallerElseBrokenOnlyBetweenWords) {
    struct Case {
        const char* text;
        double width, height;
        const char* lines; // as fitted, "\n" between lines
        double points;
    } cases[] = {
        {"工程名称", 1200, 350, "工程名称", 10.5},      // fits: as given
        {"工程名称", 902, 350, "工程名称", 10},         // one line, half a point smaller
        {"荷载值(kN)", 902, 900, "荷载值\n(kN)", 10.5}, // two rows: broken before "("
        {"桩径(mm)", 902, 350, "桩径(mm)", 10},         // one row: one line rather than 6 pt
        {"2024-06-12", 1002, 1160, "2024-06-12", 9},    // a date keeps its line
        {"试桩名称", 542, 350, "试桩\n名称", 6},        // no line holds it: its two words
        {"荷载编号", 542, 900, "荷载\n编号", 10.5},
        {"荷载编号", 902, 900, "荷载编号", 10},      // one line half a point smaller
        {"第一循环", 570, 5000, "第一\n循环", 10.5}, // a tall cell: two words, not 6 points
        {"初始荷载", 570, 500, "初始\n荷载", 9},
        {"读数\n时间", 400, 800, "读数\n时间", 8}, // given lines kept, made smaller
        {"上  拔  量 (mm)", 4000, 400, "上  拔  量 (mm)", 10.5},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        const FittedCellText fitted = fitLabelText(text, c.width, c.height, 10.5);
        EXPECT_EQ(fitted.text, QString::fromUtf8(c.lines));
        EXPECT_EQ(fitted.points, c.points);
        EXPECT_TRUE(linesWithin(fitted, c.width));
        EXPECT_LE(cellLinesHeight(int(fitted.text.count(u'\n')) + 1, fitted.points), c.height);
    }
}

TEST(CellLabelFit, ANarrowColumnTakesNoLineWiderThanItsRoom) {
    // One character to a line at 9.5 points fitted the height of two rows but ran over the
    // ruling of a column 204 twips wide.
    for (bool label : {false, true}) {
        const FittedCellText fitted = label ? fitLabelText(QStringLiteral("循环数"), 204, 800, 10.5)
                                            : fitCellText(QStringLiteral("循环数"), 204, 800, 10.5);
        EXPECT_EQ(fitted.text, QStringLiteral("循\n环\n数")) << label;
        EXPECT_EQ(fitted.points, 6) << label;
        EXPECT_TRUE(linesWithin(fitted, 204)) << label;
    }
}

TEST(CellLabelFit, OneSizeForEveryValueOfAColumn) {
    const QStringList values = {QStringLiteral("800.0"), QStringLiteral("3200.0"),
                                QStringLiteral("15")};
    EXPECT_EQ(uniformCellPoints(values, 1000, 10.5), 10.5);
    // 3200.0 is three ems: 542 twips less the padding hold it at 7.5 points.
    EXPECT_EQ(uniformCellPoints(values, 542, 10.5), 7.5);
    EXPECT_EQ(uniformCellPoints(values, 100, 10.5), MinimumCellPoints);
}

TEST(CellLabelFit, AFileNameIsMadeSmallerAndBrokenOnlyAfterASeparator) {
    // A name is measured in the report's face and in the wider one a word processor without 宋体
    // sets its Latin letters in.
    struct Case {
        const char* text;
        double width;
        const char* lines;
        double points;
    } cases[] = {
        {"P1.vrt", 1100, "P1.vrt", 10.5},           // fits: as given
        {"sample.vrt", 1100, "sample.vrt", 9},      // one line, never "sample.v" over "rt"
        {"试验/P1.vrt", 600, "试验/\nP1.vrt", 8.5}, // after the separator only
        {"a\\b\\c.vrt", 480, "a\\\nb\\\nc.vrt", 8}, // larger type before fuller lines
        {"a\\b\\c.vrt", 480 * 3, "a\\b\\c.vrt", 10.5},
        // A laboratory's "-" and "_" are separators too, never a break inside a word.
        {"north-block_anchor.vrt", 1000, "north-\nblock_\nanchor.vrt", 8.5},
        // Between Chinese words too, a line ending after a "-" where one is on it.
        {"2026-11-20-桩基检测-甲区工程桩.vrt", 1300, "2026-11-20-\n桩基检测-\n甲区工程桩.vrt", 8.5},
        // Where Chinese and Latin meet; a piece no line holds is split last, between its
        // characters, and still a line ends after a separator where one is on it.
        {"桩基ABCDEFGH检测记录.vrt", 1000, "桩基\nABCDEFGH\n检测记录.vrt", 7.5},
        {"P-12.vrt", 500, "P-\n12.vrt", 7},
        {"dir1\\pile_long.vrt", 420, "dir1\\\npile_\nlon\ng.vrt", 6.5},
        // A blank is a separator too; a split piece keeps its separator with the character
        // before it: no line begins with "_".
        {"pile 12 east wing.vrt", 900, "pile 12 \neast \nwing.vrt", 9.5},
        {"abcdefghijklmnop_cd.vrt", 700, "abcdef\nghijklm\nnop_\ncd.vrt", 8},
        {"AbcdefghijklmnopqrstuvwxyzABCDEF.vrt", 1000, "Abcdefghij\nklmnopqrst\nuvwxyzAB\nCDEF.vrt",
         8},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        const FittedCellText fitted = fitFileNameText(text, c.width, 900, 10.5);
        EXPECT_EQ(fitted.text, QString::fromUtf8(c.lines));
        EXPECT_EQ(fitted.points, c.points);
        for (const QString& line : fitted.text.split(u'\n')) {
            EXPECT_LE(reportTextWidth(line, fitted.points), c.width - CellPadding)
                << line.toStdString();
            EXPECT_LE(wordLineWidth(line, fitted.points),
                      c.width - 2 * WordCellRule - WordCellSlack)
                << line.toStdString();
        }
    }
}

TEST(CellLabelFit, ARowGrownForANameHoldsItWholeAtEveryWidth) {
    // The height a row grows to for its name holds the name as it is fitted: never cut, every
    // character kept, each line within the cell in both faces.
    for (const char* name :
         {"x.vrt", "P-12.vrt", "dir1\\dir2\\pile_long_name_with_back_slashes.vrt",
          "AbcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzABCDEFGHIJ.vrt",
          "桩基ABCDEFGHIJKLMNOPQRSTU检测记录2026-01-05.vrt",
          "a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q-r-s-t-u-v-w-x-y-z-1-2-3-4-5.vrt",
          "某某市某某区门诊综合楼桩基础工程单桩竖向抗压静载试验第三批检测记录.vrt",
          "trailing_sep_-.vrt", "__a--b__.vrt"})
        for (double width = 260; width <= 2200; width += 37) {
            const QString text = QString::fromUtf8(name);
            SCOPED_TRACE(text.toStdString() + " " + std::to_string(width));
            const double height = fileNameCellHeight(text, width, MinimumCellPoints);
            const FittedCellText fitted = fitFileNameText(text, width, height, 10.5);
            EXPECT_EQ(QString(fitted.text).remove(u'\n'), text);
            // No line but the first begins with a separator or the extension, where a line holds
            // a character with the separators and the extension after it.
            const QStringList lines = fitted.text.split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                EXPECT_LE(fileNameLineNeed(lines[i], fitted.points), width)
                    << lines[i].toStdString();
                if (i > 0 && width >= 600) {
                    EXPECT_FALSE(QStringLiteral("/\\-_ .").contains(lines[i].front()))
                        << lines[i].toStdString();
                }
            }
        }
}

TEST(CellLabelFit, AnExtensionStaysWithItsDotWhereNoLineHoldsItsTail) {
    // In a names' column given a little more room than its narrowest, "M_-_-_-.vrt" was too
    // wide for a line and the name stood "MMMM / MMMM / _-_-_-. / vrt".
    for (const char* name : {"MMMMMMMM_-_-_-.vrt", "WWWWWWWWWWWWWWWW.vrt", "桩基__--__--.vrt"})
        for (double width = 260; width <= 900; width += 13) {
            const QString text = QString::fromUtf8(name);
            SCOPED_TRACE(text.toStdString() + " " + std::to_string(width));
            if (fileNameLineNeed(QStringLiteral(".vrt"), MinimumCellPoints) > width) continue;
            const double height = fileNameCellHeight(text, width, MinimumCellPoints);
            const QStringList lines =
                fitFileNameText(text, width, height, MinimumCellPoints).text.split(u'\n');
            EXPECT_TRUE(lines.back().endsWith(QStringLiteral(".vrt")))
                << lines.join(QStringLiteral(" / ")).toStdString();
        }
}

TEST(CellLabelFit, AHeadingsLinesHoldTheirCellInTheWordProcessorsFaceToo) {
    // "卸载后残余位移量" over "s(mm)" in 380 twips broke anywhere, as "位移" over "量" needed, and
    // kept "s(mm)", which LibreOffice set as "s(mm" over ")": where a line may break (before "(",
    // at a blank, between Chinese characters) it also holds its cell in the substitute face at the
    // smallest size the writers set it in.
    const auto mayBreak = [](const QString& line) {
        for (qsizetype i = 1; i < line.size(); ++i)
            if (line[i] == u'(' || line[i] == u' ' ||
                (line[i - 1].unicode() >= 0x2E80 && line[i].unicode() >= 0x2E80))
                return true;
        return false;
    };
    for (const char* heading :
         {"卸载后残余位移量\ns(mm)", "最大位移量\ns(mm)", "桩径(mm)", "卸载后回弹率(%)",
          "单桩竖向抗压承载力检测值(kN)", "最大试验荷载(kN)", "本级位移(mm)"})
        for (const double points : {6.0, 10.5})
            // From the narrowest width that holds "(mm)" in that face (the heading's floor).
            for (double width = 370; width <= 900; width += 7) {
                const QString text = QString::fromUtf8(heading);
                SCOPED_TRACE(text.toStdString() + " " + std::to_string(width));
                const FittedCellText fitted = fitLabelText(text, width, 1600, points);
                EXPECT_FALSE(fitted.text.contains(QChar(0x2026)));
                for (const QString& line : fitted.text.split(u'\n'))
                    if (mayBreak(line.trimmed())) {
                        EXPECT_LE(wordLineWidth(line.trimmed(), MinimumCellPoints) +
                                      2 * WordCellRule + WordCellSlack,
                                  width)
                            << line.toStdString();
                    }
            }
}

} // namespace cell_label_fit_tests
