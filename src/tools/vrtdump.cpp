// vrtdump [--table record|load-settlement|summary|cyclic|conversion |
// --curve qs|slgt|slgq|NAME [--png OUT] |
// --report-chart NAME [--png OUT] |
// --save-as OUT | --report pdf|docx|rtf OUT | --excel summary|load-settlement|record|raw OUT] FILE,
// or vrtdump --batch-docx OUT FILE..., each with --settings SETTINGS and --force at will:
// opens a data file the way the program does and prints what was read and computed, the cells of
// one table view (tab separated, numbers as the program shows them) or a curve's drawing, or saves
// the test to OUT through the program's own save (layout by OUT's extension; its notes, what the
// kind of file leaves out among them, on the error stream), or writes its
// report to OUT as PDF (or as the Word export's document) through the report composition, or the
// table's Excel workbook to OUT as the export command does, or the batch export's document of
// several files. Reports, documents and batches are composed with the settings the program
// ships, or with the settings file SETTINGS. OUT is never one of the files read, is named as a
// data file only by --save-as, and replaces an existing file only with --force. Exit status: 0
// done (and --help), 1 a file could not be opened or saved (or SETTINGS is no settings file), 2
// the arguments were not understood or OUT was refused.
#include "core/base/EscapedText.h"
#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"
#include "core/charts/CurveViews.h"
#include "core/charts/NamedCurves.h"
#include "core/export/BatchExport.h"
#include "core/export/EndingSignals.h"
#include "core/export/ExcelExport.h"
#include "core/export/ExcelSheets.h"
#include "core/export/WordExport.h"
#include "core/family/Family.h"
#include "core/files/DataFileFormats.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/DamagedHeaderTexts.h"
#include "core/model/Helpers.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/report/ReportComposition.h"
#include "core/reportcharts/ReportCharts.h"
#include "core/tables/CyclicAnchorSummaryTable.h"
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/RecordTableView.h"
#include "core/tables/SummaryTable.h"
#include "core/tables/TableViews.h"
#include "render/ChartPainter.h"
#include "render/ReportPainter.h"
#include "render/WordPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/stat.h>

using namespace vrt;

namespace {

const char* fieldName(Field f) {
    switch (f) {
    case Field::A:
        return "A";
    case Field::B:
        return "B";
    case Field::C:
        return "C";
    case Field::D:
        return "D";
    case Field::E:
        return "E";
    }
    return "";
}

QString loadText(float load, bool decimals, float maxLoad) {
    return decimals ? FormatLoadValue(load, maxLoad) : formatNumber(load, u"##0");
}

// A reading without any gauge reading has no settlement.
QString settlementText(const RecordRow& r, const std::array<int, 4>& enabled, int code) {
    const std::optional<float> settlement = readingSettlement(r, enabled, code);
    return settlement ? FormatSettlement(*settlement, code) : QStringLiteral("--");
}

void dump(const SessionParts& s, QTextStream& out) {
    const RowTable& t = s.test.RecordTable;
    // The header as a save writes it: a damaged text the open emptied is listed as the file
    // holds it, its control characters escaped.
    auto header = std::make_unique<RowTable>(t);
    for (const DamagedHeaderText& d : s.test.DamagedHeaderTexts) {
        const int row = placeOf(d.item).row;
        (*header)[row] = savedRecordRow(s.test, row);
    }
    out << "[header]\n";
    for (int row = 0; row < RowTable::RowCount; ++row)
        for (Field f : {Field::A, Field::B, Field::C, Field::D, Field::E}) {
            const QString text = headerText(*header, row, f);
            if (!text.isEmpty())
                out << row << '\t' << fieldName(f) << '\t' << escapedControlCharacters(text)
                    << '\n';
        }

    // A family with records of its own lists them its own way.
    if (const auto own = familyOf(s.test).records.dumpOwnRecords) {
        own(s, out);
        return;
    }

    out << "[records]\n";
    const std::array<int, 4> enabled{s.test.ChannelEnabled[0], s.test.ChannelEnabled[1],
                                     s.test.ChannelEnabled[2], s.test.ChannelEnabled[3]};
    for (int row = 0; row < s.test.ReadingCount; ++row) {
        const RecordRow& r = t[row];
        const bool start = r.Time.is(LevelStartMark);
        out << row << '\t' << escapedControlCharacters(r.Time.text()) << '\t'
            << loadText(r.Values[Value::Load], s.derived.LoadDecimalsEdited, s.derived.MaxLoad);
        for (int g = 0; g < 4; ++g)
            out << '\t'
                << (start || !enabled[g]
                        ? QStringLiteral("--")
                        : FormatSettlement(r.Values[Value::Gauge1 + g], s.test.StandardCode));
        out << '\t'
            << (start ? QStringLiteral("--") : settlementText(r, enabled, s.test.StandardCode))
            << '\n';
    }

    out << "[load-settlement]\n";
    for (int row = 0; row < s.test.LsRowCount; ++row) {
        const RecordRow& r = t[row];
        out << row << '\t' << escapedControlCharacters(r.LsTime.text()) << '\t'
            << loadText(r.Values[Value::LsLoad], s.derived.LoadHasDecimals, s.derived.MaxLoad)
            << '\t' << FormatSettlement(r.Values[Value::LsDisplacement], s.test.StandardCode)
            << '\n';
    }

    out << "[levels]\n";
    for (const LevelSummaryRow& level : s.derived.LevelSummary) {
        out << loadText(float(level.Load), s.derived.LoadHasDecimals, s.derived.MaxLoad) << '\t'
            << FormatSettlement(float(level.LevelSettlement), s.test.StandardCode) << '\t'
            << FormatSettlement(float(level.CumulativeSettlement), s.test.StandardCode) << '\t'
            << formatNumber(level.Duration, u"##0") << '\t'
            << formatNumber(level.CumulativeDuration, u"##0") << '\n';
    }
}

// The cells of a view row by row; the text of a merged area once, at its first cell.
void dumpGrid(const GridModel& grid, QTextStream& out) {
    std::vector<bool> hidden(static_cast<std::size_t>(grid.rows()) * grid.cols(), false);
    for (const GridSpan& span : grid.spans())
        for (int r = span.row; r < span.row + span.rowSpan; ++r)
            for (int c = span.col; c < span.col + span.colSpan; ++c)
                if (r != span.row || c != span.col)
                    hidden[static_cast<std::size_t>(r) * grid.cols() + c] = true;
    // A cell is written from where it stands: copied only when it holds something to escape.
    QString escaped;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            if (c > 0) out << '\t';
            if (!hidden[static_cast<std::size_t>(r) * grid.cols() + c])
                out << escapedControlCharacters(grid.textView(r, c), escaped);
        }
        out << '\n';
    }
}

// Builds the named view of the opened test; false for a name that is no view.
bool buildView(Session& s, const QString& name, GridModel& grid) {
    ToolStates tools;
    const TableContext context;
    if (name == u"record") return showRecordTable(s, context, grid, tools).changed();
    // A self-balanced test's conversion table stands in the load-settlement table's place.
    const bool conversionTable = familyOf(s.test).records.ownTableInLoadSettlementPlace;
    if (name == (conversionTable ? u"conversion" : u"load-settlement"))
        return showLoadSettlementTable(s, context, grid, tools).changed();
    if (name == u"summary") return showSummaryTable(s, context, grid, tools).changed();
    if (name == u"cyclic") {
        // A family with tables of its own shows its cyclic summary in the load-settlement
        // table's place.
        if (familyOf(s.test).records.buildOwnTable)
            return !conversionTable && showLoadSettlementTable(s, context, grid, tools).changed();
        buildCyclicAnchorSummaryTable(s, context, grid);
        return true;
    }
    return false;
}

QString outcomeText(OpenOutcome outcome) {
    switch (outcome) {
    case OpenOutcome::NotFound:
        return QStringLiteral("当前文件不存在，路径错误！");
    case OpenOutcome::Empty:
        return QStringLiteral("当前文件为空！");
    case OpenOutcome::TooLong:
        return QStringLiteral("文件超长！");
    case OpenOutcome::Unknown:
        return QStringLiteral("not a .vrt, .vmk or .vhn data file");
    default:
        return QStringLiteral("not opened");
    }
}

// The document was written, but without some of its pictures: no plain success.
constexpr int WrittenWithoutPictures = 3;

const char* const UsageText =
    "usage: vrtdump [--table record|load-settlement|summary|cyclic|conversion |\n"
    "                --curve qs|slgq|slgt|NAME [--png OUT] |\n"
    "                --report-chart NAME [--png OUT] | --save-as OUT | --report pdf|docx|rtf OUT "
    "|\n"
    "                --excel summary|load-settlement|record|raw OUT]\n"
    "               [--settings SETTINGS] [--force] FILE\n"
    "       vrtdump [--settings SETTINGS] [--force] --batch-docx OUT FILE...\n"
    "       vrtdump --help\n"
    "\n"
    "Opens the data file FILE (.vrt, .vmk, .vhn, .vwy or .zph) as the program does and prints\n"
    "its header, readings, load-settlement rows and levels (a horizontal test's rows as read,\n"
    "their averages and its levels; a self-balanced test's readings with their three group\n"
    "means and its downward, upward and pile-top levels), and on the error stream what the open\n"
    "says of the file (a doubt of its records, cycles numbered afresh); with --table the cells\n"
    "of one table view, with\n"
    "--curve the drawing of one curve call by call (with --png painted into the PNG image OUT);\n"
    "with --save-as it saves the test to OUT\n"
    "(the layout follows OUT's extension; an OUT without one takes the test's own)\n"
    "and prints on the error stream what the save notes\n"
    "(loads rounded, what that kind of file has no place for); with --report pdf it writes the\n"
    "report to OUT as PDF\n"
    "and names on the error stream what could not be computed or drawn (--report docx\n"
    "writes the Word export's document instead, .doc when OUT ends so; --report rtf writes it as\n"
    "an RTF document, \".rtf\" added to OUT when it lacks it); with --excel it\n"
    "writes that table as the .xlsx workbook OUT, as the program's Excel export does (naming\n"
    "on the error stream each cell cut to the 32767 characters a cell holds), and\n"
    "writes nothing, exiting 1, where that export writes nothing (a self-balanced test, a raw\n"
    "table without raw readings). With\n"
    "--batch-docx it writes the batch export's document of all the FILEs to OUT (.doc when\n"
    "OUT ends so), names the files it skipped on the error stream (those it cannot read, those\n"
    "whose records do not look like their kind's, and horizontal and self-balanced files) and\n"
    "what the open says of a file it composed (\"notice: \"), and fails when none is left.\n"
    "Reports are composed\n"
    "with the settings the program ships, not the user's; with\n"
    "--settings with the settings file SETTINGS as the program writes it (vrtfxcl2.dat), so that\n"
    "they match an engineer's choices; a missing or damaged SETTINGS exits 1. A NAME draws\n"
    "a chart of a test family straight: anchor-ps (anchor load-displacement),\n"
    "elastic-plastic (anchor elastic and plastic displacements), creep-slgt (anchor s-lgt with\n"
    "creep coefficients), alpha-p (creep coefficient against load), uplift-qs (uplift and\n"
    "variant load-displacement), delta-lgu (uplift displacement against lg load), delta-lgt\n"
    "and delta-lgt-concise (uplift and variant displacement against lg time, on decades or on\n"
    "the reading times), anchor-slgt (single-cycle anchor s-lgt), creep-rb and creep-rbst\n"
    "(anchor creep s-lgt, time up or across), delta-s-lgt (anchor Δs-lgt), fatigue (fatigue\n"
    "cycle-displacement), h0-t-y0 and h0-dy0-dh (horizontal H0-t-Y0 and ΔY0/ΔH-H), zph-qs,\n"
    "zph-slgq, zph-slgt (self-balanced Q-s, s-lgQ and s-lgt) and zph-converted (its\n"
    "equivalent pile-top curve, by the parameters and the pile type the test holds).\n"
    "--report-chart prints a chart of the report call by call, as --curve\n"
    "does for the screen, or paints it into the PNG image OUT; an unknown NAME lists the names.\n"
    "Report charts of anchor, creep and fatigue tests: elastic-plastic, elastic-plastic-3 (three\n"
    "gauges), fatigue, creep-slgt, delta-s-lgt, alpha-p, creep-rb and creep-rbst.\n"
    "Report charts of uplift, variant and anchor tests: uplift-qs, delta-lgu, uplift-slgq,\n"
    "anchor-ps, anchor-ps-3, delta-lgt, delta-lgt-ticks, slgt-graded and s-t.\n"
    "Vertical tests: qs, qs-levels (load axis by levels), slgq, slgt and slgt-concise.\n"
    "Horizontal tests: h0-t-y0 and h0-dy0-dh; of the single-cycle set h-dy0-dh (H-ΔY0/ΔH) and\n"
    "lgh-lgy (lgH-lgY0, its layout by the data; lgh-lgy-steps and lgh-lgy-decades draw one).\n"
    "Self-balanced tests: zph-qs, zph-slgq, zph-slgt and qs-converted (the equivalent pile-top\n"
    "curve on the report's Q-s frame).\n"
    "\n"
    "The tool never writes over a file it reads: an OUT that is FILE, one of the FILEs or\n"
    "SETTINGS (under any name or link) is refused, and so is an OUT with the extension of a\n"
    "data file (a forgotten OUT takes the first FILE's place), except for --save-as. An OUT that\n"
    "exists is replaced only with --force; --save-as over FILE itself is such a replacement.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be opened or saved, or SETTINGS is no settings\n"
    "file, 2 bad arguments or a refused OUT, 3 a report or batch document written without some\n"
    "of its pictures (each named on the error stream: one that could not be put into the\n"
    "document, a chart that could not be drawn or placed).\n";

// What the command line asks for. Only one of view, curve and saveAs is given.
struct Arguments {
    QString view, curve, reportChart, png, saveAs, reportPdf, reportDocx, excel, excelOut, file;
    QString batchDocx;
    QStringList batchFiles;
    QString settings;   // the settings file to compose with; empty: the shipped one
    bool force = false; // an existing output may be replaced
    bool help = false;
};

// The arguments after the program's name; nothing when they are not understood. "--" ends the
// options, so that a file whose name starts with "-" can still be named.
std::optional<Arguments> parseArguments(const QStringList& args) {
    Arguments parsed;
    int options = 0;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!optionsEnded && (arg == u"--help" || arg == u"-h")) {
            parsed.help = true;
            return parsed;
        }
        if (!optionsEnded && arg == u"--") {
            optionsEnded = true;
            continue;
        }
        QString* value = nullptr;
        if (!optionsEnded && arg == u"--force") {
            parsed.force = true;
            continue;
        }
        if (!optionsEnded && arg == u"--settings") {
            // Goes with any view; given once.
            if (!parsed.settings.isEmpty() || i + 1 >= args.size() || args[i + 1].isEmpty())
                return std::nullopt;
            parsed.settings = args[++i];
            continue;
        }
        if (!optionsEnded) {
            if (arg == u"--table") value = &parsed.view;
            if (arg == u"--curve") value = &parsed.curve;
            if (arg == u"--report-chart") value = &parsed.reportChart;
            if (arg == u"--png") {
                // Goes with --report-chart; not an option of its own.
                if (i + 1 >= args.size() || args[i + 1].isEmpty()) return std::nullopt;
                parsed.png = args[++i];
                continue;
            }
            if (arg == u"--save-as") value = &parsed.saveAs;
            if (arg == u"--excel") {
                // The table and the workbook's path.
                if (++options > 1 || i + 2 >= args.size() || args[i + 1].isEmpty() ||
                    args[i + 2].isEmpty())
                    return std::nullopt;
                parsed.excel = args[++i];
                parsed.excelOut = args[++i];
                continue;
            }
        }
        if (!optionsEnded && arg == u"--batch-docx") {
            // The document, then every argument left is a data file (a "--settings" or
            // "--force" before "--" is the option).
            if (++options > 1 || !parsed.file.isEmpty() || i + 2 >= args.size() ||
                args[i + 1].isEmpty())
                return std::nullopt;
            parsed.batchDocx = args[++i];
            bool filesOnly = false; // after "--" every argument is a file
            for (++i; i < args.size(); ++i) {
                if (args[i] == u"--") {
                    filesOnly = true;
                } else if (!filesOnly && args[i] == u"--force") {
                    parsed.force = true;
                } else if (!filesOnly && args[i] == u"--settings") {
                    if (!parsed.settings.isEmpty() || i + 1 >= args.size() || args[i + 1].isEmpty())
                        return std::nullopt;
                    parsed.settings = args[++i];
                } else {
                    parsed.batchFiles << args[i];
                }
            }
            if (parsed.batchFiles.isEmpty() || parsed.batchFiles.contains(QString()))
                return std::nullopt;
            parsed.file = parsed.batchFiles.front();
            break;
        }
        if (!optionsEnded && arg == u"--report") {
            if (++options > 1 || i + 2 >= args.size() ||
                (args[i + 1] != u"pdf" && args[i + 1] != u"docx" && args[i + 1] != u"rtf") ||
                args[i + 2].isEmpty())
                return std::nullopt;
            (args[i + 1] == u"pdf" ? parsed.reportPdf : parsed.reportDocx) = args[i + 2];
            // The export writes RTF by the name: an RTF target always ends so.
            if (args[i + 1] == u"rtf" && !args[i + 2].endsWith(u".rtf", Qt::CaseInsensitive))
                parsed.reportDocx += QStringLiteral(".rtf");
            i += 2;
            continue;
        }
        if (value) {
            if (++options > 1 || i + 1 >= args.size() || args[i + 1].isEmpty()) return std::nullopt;
            *value = args[++i];
            continue;
        }
        if (!optionsEnded && arg.startsWith(u'-') && arg.size() > 1) return std::nullopt;
        if (!parsed.file.isEmpty() || arg.isEmpty()) return std::nullopt;
        parsed.file = arg;
    }
    if (parsed.file.isEmpty()) return std::nullopt;
    if (!parsed.png.isEmpty() && parsed.reportChart.isEmpty() && parsed.curve.isEmpty())
        return std::nullopt;
    return parsed;
}

// Whether two names are one file: the same text or absolute path, or, for a file that exists,
// the same device and inode, which links (symbolic or hard) lead to as well.
bool sameFile(const QString& a, const QString& b) {
    if (a == b || QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
                      QDir::cleanPath(QFileInfo(b).absoluteFilePath()))
        return true;
    struct stat first {};
    struct stat second {};
    return ::stat(nativeBytesOfPath(a).constData(), &first) == 0 &&
           ::stat(nativeBytesOfPath(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Why `out` may not be written, or nothing. A file read is never written over (the one a save
// replaces is left out of `inputs` by the caller); a data file's extension on any other output
// is taken for a forgotten output name, whose place the first data file took.
std::optional<QString> outputRefusal(const QString& out, const QStringList& inputs,
                                     bool writesDataFile, bool force) {
    for (const QString& input : inputs)
        if (sameFile(out, input))
            return out + QStringLiteral(": the output is the input ") + input +
                   QStringLiteral("; not written over");
    if (!writesDataFile)
        if (const DataFileFormat* format = formatOfPath(out))
            return out + QStringLiteral(": an output named as a data file (") +
                   format->extension.toString() +
                   QStringLiteral("); is the output's name missing?");
    if (!force && factsOfPath(out).exists())
        return out + QStringLiteral(": exists; --force replaces it");
    return std::nullopt;
}

// The refusal of the file the arguments ask to write, or nothing (also when they write none).
std::optional<QString> argumentsOutputRefusal(const Arguments& a) {
    QStringList read = a.batchDocx.isEmpty() ? QStringList{a.file} : a.batchFiles;
    if (!a.settings.isEmpty()) read << a.settings;
    // A save-as over the data file is a replacement of it, allowed with --force like any other.
    if (!a.saveAs.isEmpty())
        return outputRefusal(a.saveAs,
                             a.settings.isEmpty() ? QStringList{} : QStringList{a.settings}, true,
                             a.force);
    for (const QString* out : {&a.png, &a.reportPdf, &a.reportDocx, &a.excelOut, &a.batchDocx})
        if (!out->isEmpty()) return outputRefusal(*out, read, false, a.force);
    return std::nullopt;
}

// The chart as a PNG image, through the safe write: a failed write keeps the old picture whole.
// Nothing on success, else the write's message.
std::optional<QString> writeChartPng(const ChartCanvas& canvas, const QString& path) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!renderChartImage(canvas.calls(), QSize(1000, 1000)).save(&buffer, "PNG"))
        return path + QStringLiteral(": the chart could not be encoded as PNG");
    if (const auto failure = writeFileSafely(path, png)) return failure->text();
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    installEndingSignalHandling(); // a signal ends a ".doc" conversion and its folder too
    // Only the report paints (fonts need a GUI application, offscreen when no display is set).
    bool painting = false;
    for (int i = 1; i < argc; ++i)
        painting = painting || std::string_view(argv[i]) == "--report" ||
                   std::string_view(argv[i]) == "--batch-docx" ||
                   std::string_view(argv[i]) == "--png";
    if (painting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application =
        painting ? std::make_unique<QGuiApplication>(argc, argv)
                 : std::make_unique<QCoreApplication>(argc, argv);
    QTextStream err(stderr);
    const std::optional<Arguments> arguments = parseArguments(argumentsFromNative(argc, argv));
    if (!arguments) {
        err << UsageText;
        return 2;
    }
    if (arguments->help) {
        QTextStream(stdout) << UsageText;
        return 0;
    }
    if (const auto refusal = argumentsOutputRefusal(*arguments)) {
        err << *refusal << '\n';
        return 2;
    }
    const QString &view = arguments->view, &curve = arguments->curve, &saveAs = arguments->saveAs;
    // The shipped option defaults, not the user's settings, so that the output depends on the
    // files alone (a batch too); or the settings file named, read as the program reads its own.
    Session defaults;
    if (!arguments->settings.isEmpty()) {
        if (const QString damage = settingsFileDamage(arguments->settings); !damage.isEmpty()) {
            err << damage << '\n';
            return 1;
        }
    }
    defaults.options.SettingsTable = readSettingsFile(
        arguments->settings.isEmpty() ? defaultSettingsPath() : arguments->settings);
    validateSettings(defaults.options.SettingsTable);
    if (!arguments->batchDocx.isEmpty()) {
        installReportPictureSizer();
        BatchExportOutcome outcome;
        const auto failure =
            writeBatchDocument(defaults, arguments->batchFiles, arguments->batchDocx,
                               programWordExportTools(), nullptr, &outcome);
        for (const QString& line : outcome.skipped) err << "skipped: " << line << '\n';
        for (const QString& line : outcome.notices) err << "notice: " << line << '\n';
        if (!outcome.fallback.isEmpty()) err << outcome.fallback << '\n';
        for (const QString& line : outcome.failures) err << line << '\n';
        if (failure) {
            err << *failure << '\n';
            return 1;
        }
        return outcome.failures.isEmpty() ? 0 : WrittenWithoutPictures;
    }
    ReadOutcome read = openRecordFile(arguments->file, defaults, OpenEntry::ByName);
    if (read.outcome != OpenOutcome::Opened) {
        err << arguments->file << ": "
            << (read.message.isEmpty() ? outcomeText(read.outcome) : read.message) << '\n';
        return 1;
    }
    if (const QString notice = read.notice(); !notice.isEmpty()) err << notice << '\n';
    // What the window's status bar says of the open (cycles numbered afresh, say).
    if (!read.note.isEmpty()) err << read.note << '\n';
    QTextStream out(stdout);
    if (!saveAs.isEmpty()) {
        // What the window's save says of the file written (loads rounded, what the kind of file
        // has no place for) goes to the error stream.
        QString note;
        // A name without an extension takes the test's own, as the window's Save As gives it;
        // the name so made is judged as the one given was.
        const QString target = withOwnExtension(*read.session, saveAs);
        if (target != saveAs)
            if (const auto refusal = outputRefusal(target, {}, true, arguments->force)) {
                err << *refusal << '\n';
                return 1;
            }
        if (const auto failure = saveTestAs(*read.session, target, &note)) {
            err << *failure << '\n';
            return 1;
        }
        if (!note.isEmpty()) err << note << '\n';
        return 0;
    }
    if (!arguments->reportPdf.isEmpty()) {
        installReportPictureSizer();
        ComposedPdfOutcome outcome;
        const QString failure =
            writeComposedReportPdf(*read.session, arguments->reportPdf, &outcome);
        for (const QString& note : outcome.report.notes) err << note << '\n';
        if (!failure.isEmpty()) {
            err << failure << '\n';
            return 1;
        }
        return outcome.report.chartsLeftOut.isEmpty() ? 0 : WrittenWithoutPictures;
    }
    if (!arguments->reportDocx.isEmpty()) {
        installReportPictureSizer();
        WordReportOutcome outcome;
        const auto failure = writeWordReport(*read.session, arguments->reportDocx,
                                             programWordExportTools(), nullptr, &outcome);
        if (!outcome.fallback.isEmpty()) err << outcome.fallback << '\n';
        for (const QString& line : outcome.failures) err << line << '\n';
        if (failure) {
            err << *failure << '\n';
            return 1;
        }
        return outcome.failures.isEmpty() ? 0 : WrittenWithoutPictures;
    }
    if (!arguments->excel.isEmpty()) {
        const QString& name = arguments->excel;
        const std::optional<ExcelTable> table =
            name == u"summary"           ? std::optional(ExcelTable::Summary)
            : name == u"load-settlement" ? std::optional(ExcelTable::LoadSettlement)
            : name == u"record"          ? std::optional(ExcelTable::Record)
            : name == u"raw"             ? std::optional(ExcelTable::Raw)
                                         : std::nullopt;
        if (!table) {
            err << "no Excel table named " << name << '\n';
            return 2;
        }
        // The export command's own decision: what the window does not export, neither does
        // the tool, and it writes nothing.
        switch (excelExportRefusal(*read.session, *table)) {
        case ExcelRefusal::None:
            break;
        case ExcelRefusal::NoExportForFamily:
            err << "no Excel export for this kind of test: the program offers none for "
                << QFileInfo(arguments->file).fileName() << "; nothing written\n";
            return 1;
        case ExcelRefusal::NoRawReadings:
            err << "no raw table to export: the test holds no raw readings; nothing written\n";
            return 1;
        case ExcelRefusal::NoTest:
            err << "no test to export; nothing written\n";
            return 1;
        }
        const ExcelSheet sheet = buildExcelSheet(*read.session, *table, 1280);
        QStringList cutCells;
        if (const auto failure = writeExcelWorkbook(arguments->excelOut, sheet, &cutCells)) {
            err << *failure << '\n';
            return 1;
        }
        for (const QString& cell : cutCells) err << "cut to 32767 characters: " << cell << '\n';
        return 0;
    }
    if (!arguments->reportChart.isEmpty()) {
        ChartCanvas canvas;
        if (!drawReportChart(*read.session, arguments->reportChart, canvas)) {
            err << "no report chart named " << arguments->reportChart
                << "; known: " << reportCharts().join(u' ') << '\n';
            return 2;
        }
        if (!arguments->png.isEmpty()) {
            if (const auto failure = writeChartPng(canvas, arguments->png)) {
                err << *failure << '\n';
                return 1;
            }
            return 0;
        }
        for (const QString& line : displayListText(canvas.calls())) out << line << '\n';
        return 0;
    }
    if (!curve.isEmpty()) {
        const int which = curve == u"qs"     ? QsCurve
                          : curve == u"slgq" ? SlgqCurve
                          : curve == u"slgt" ? SlgtCurve
                                             : 0;
        ChartCanvas canvas;
        if (which == 0) {
            if (!drawNamedCurve(*read.session, curve, canvas)) {
                err << "no curve named " << curve << '\n';
                return 2;
            }
        } else {
            ChartContext context;
            const CommandResult shown = showCurve(*read.session, which, context, canvas);
            if (!shown.changed() && !shown.message.isEmpty()) err << shown.message.text << '\n';
        }
        if (!arguments->png.isEmpty()) {
            if (const auto failure = writeChartPng(canvas, arguments->png)) {
                err << *failure << '\n';
                return 1;
            }
            return 0;
        }
        for (const QString& line : displayListText(canvas.calls())) out << line << '\n';
        return 0;
    }
    if (view.isEmpty()) {
        dump(*read.session, out);
        return 0;
    }
    GridModel grid;
    if (!buildView(*read.session, view, grid)) {
        err << "no table view named " << view << '\n';
        return 2;
    }
    dumpGrid(grid, out);
    return 0;
}
