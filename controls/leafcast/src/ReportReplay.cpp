// Replays a report file: each line's call performed again on the object, in order.
#include "leafcast/Leafdraw.h"

#include "EmfCanvas.h"
#include "NoCanvas.h"
#include "PainterCanvas.h"
#include "ReportJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace leafcast {

namespace {

// A line's fields converted to the types of its call's parameters: L a 32-bit whole number,
// I a 16-bit one, S an angle, T a text, P a file name, B a yes or no.
class Fields {
public:
    explicit Fields(const QList<QByteArray>& fields) : fields_(fields) {}

    // Whether every field converts to the type `signature` gives it; the first that does not
    // in `bad`.
    bool convert(const char* signature, QByteArray* bad) const {
        for (int i = 0; signature[i]; ++i) {
            const QByteArray& f = fields_[i + 1];
            bool ok = true;
            switch (signature[i]) {
            case 'L':
                ok = whole(f, INT32_MIN, INT32_MAX).has_value();
                break;
            case 'I':
                ok = whole(f, INT16_MIN, INT16_MAX).has_value();
                break;
            case 'S':
                ok = angleOf(f).has_value();
                break;
            case 'B':
                ok = flagOf(f).has_value();
                break;
            default:
                break;
            }
            if (!ok) return *bad = f, false;
        }
        return true;
    }

    int32_t l(int i) const { return int32_t(*whole(fields_[i], INT32_MIN, INT32_MAX)); }
    int16_t s16(int i) const { return int16_t(*whole(fields_[i], INT16_MIN, INT16_MAX)); }
    float a(int i) const { return *angleOf(fields_[i]); }
    bool b(int i) const { return *flagOf(fields_[i]); }
    QString t(int i) const { return QString::fromLocal8Bit(ReportJournal::unescaped(fields_[i])); }
    QString p(int i) const { return QFile::decodeName(ReportJournal::unescaped(fields_[i])); }
    // Whether the file name the system opens for field i is the one the replay checks: no NUL,
    // which would end the name early, and bytes that come back as themselves.
    bool pathReadsAsWritten(int i) const {
        const QByteArray bytes = ReportJournal::unescaped(fields_[i]);
        return usablePageName(QFile::decodeName(bytes)) &&
               QFile::encodeName(QFile::decodeName(bytes)) == bytes;
    }

private:
    // Blanks around the number are allowed; a fraction rounds to the nearest whole number,
    // a half to the even one.
    static std::optional<int64_t> whole(const QByteArray& field, int64_t low, int64_t high) {
        bool ok = false;
        const double v = field.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v)) return std::nullopt;
        const double rounded = std::nearbyint(v);
        if (rounded < double(low) || rounded > double(high)) return std::nullopt;
        return int64_t(rounded);
    }
    // Angles stand as written, fractions included.
    static std::optional<float> angleOf(const QByteArray& field) {
        bool ok = false;
        const double v = field.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v) || std::abs(v) > FLT_MAX) return std::nullopt;
        return float(v);
    }
    static std::optional<bool> flagOf(const QByteArray& field) {
        const QByteArray f = field.trimmed();
        if (f.compare("True", Qt::CaseInsensitive) == 0) return true;
        if (f.compare("False", Qt::CaseInsensitive) == 0) return false;
        bool ok = false;
        const double v = f.toDouble(&ok);
        if (!ok || std::isnan(v)) return std::nullopt;
        return v != 0;
    }

    const QList<QByteArray>& fields_;
};

struct Record {
    const char* tag;
    const char* signature; // the types of the fields after the tag
    std::function<Outcome(Leafdraw&, const Fields&)> call;
};

const std::vector<Record>& records() {
    using F = const Fields&;
    static const std::vector<Record> all = {
        {"Bitmap", "PLLL",
         [](Leafdraw& d, F f) { return d.Bitmap(f.p(1), f.l(2), f.l(3), f.l(4)); }},
        {"Emf", "PLLL", [](Leafdraw& d, F f) { return d.Emf(f.p(1), f.l(2), f.l(3), f.l(4)); }},
        {"Wmf", "PLLL", [](Leafdraw& d, F f) { return d.Wmf(f.p(1), f.l(2), f.l(3), f.l(4)); }},
        {"TextBox", "TLLLLLLTLII",
         [](Leafdraw& d, F f) {
             return d.TextBox(f.t(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7), f.t(8),
                              f.l(9), f.s16(10), f.s16(11));
         }},
        {"SetText", "TLLLLTL",
         [](Leafdraw& d, F f) {
             return d.SetText(f.t(1), f.l(2), f.l(3), f.l(4), f.l(5), f.t(6), f.l(7));
         }},
        {"LCircle", "LLLLLL",
         [](Leafdraw& d, F f) {
             return d.L_Circle(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6));
         }},
        {"FCircle", "LLLL",
         [](Leafdraw& d, F f) { return d.F_Circle(f.l(1), f.l(2), f.l(3), f.l(4)); }},
        {"LFCircle", "LLLLLLL",
         [](Leafdraw& d, F f) {
             return d.LF_Circle(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7));
         }},
        {"LEllipse", "LLLLLLLL",
         [](Leafdraw& d, F f) {
             return d.L_Ellipse(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7), f.l(8));
         }},
        {"FEllipse", "LLLLLL",
         [](Leafdraw& d, F f) {
             return d.F_Ellipse(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6));
         }},
        {"LFEllipse", "LLLLLLLLL",
         [](Leafdraw& d, F f) {
             return d.LF_Ellipse(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7), f.l(8),
                                 f.l(9));
         }},
        {"LArc", "LLLSSLLL",
         [](Leafdraw& d, F f) {
             return d.L_Arc(f.l(1), f.l(2), f.l(3), f.a(4), f.a(5), f.l(6), f.l(7), f.l(8));
         }},
        {"LChord", "LLLSSLLL",
         [](Leafdraw& d, F f) {
             return d.L_Chord(f.l(1), f.l(2), f.l(3), f.a(4), f.a(5), f.l(6), f.l(7), f.l(8));
         }},
        {"LFChord", "LLLSSLLLL",
         [](Leafdraw& d, F f) {
             return d.LF_Chord(f.l(1), f.l(2), f.l(3), f.a(4), f.a(5), f.l(6), f.l(7), f.l(8),
                               f.l(9));
         }},
        {"FChord", "LLLSSL",
         [](Leafdraw& d, F f) {
             return d.F_Chord(f.l(1), f.l(2), f.l(3), f.a(4), f.a(5), f.l(6));
         }},
        {"LPie", "LLLSSLLL",
         [](Leafdraw& d, F f) {
             return d.L_Pie(f.l(1), f.l(2), f.l(3), f.a(4), f.a(5), f.l(6), f.l(7), f.l(8));
         }},
        {"LFPie", "LLLSSLLLL",
         [](Leafdraw& d, F f) {
             return d.LF_Pie(f.l(1), f.l(2), f.l(3), f.a(4), f.a(5), f.l(6), f.l(7), f.l(8),
                             f.l(9));
         }},
        {"FPie", "LLLSSL",
         [](Leafdraw& d, F f) { return d.F_Pie(f.l(1), f.l(2), f.l(3), f.a(4), f.a(5), f.l(6)); }},
        {"LFBox", "LLLLLLLL",
         [](Leafdraw& d, F f) {
             return d.LF_Box(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7), f.l(8));
         }},
        {"FBox", "LLLLL",
         [](Leafdraw& d, F f) { return d.F_Box(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5)); }},
        {"LBox", "LLLLLLL",
         [](Leafdraw& d, F f) {
             return d.L_Box(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7));
         }},
        {"LRoundBox", "LLLLLLLLL",
         [](Leafdraw& d, F f) {
             return d.L_RoundBox(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7), f.l(8),
                                 f.l(9));
         }},
        {"FRoundBox", "LLLLLLL",
         [](Leafdraw& d, F f) {
             return d.F_RoundBox(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7));
         }},
        {"LFRoundBox", "LLLLLLLLLL",
         [](Leafdraw& d, F f) {
             return d.LF_RoundBox(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7), f.l(8),
                                  f.l(9), f.l(10));
         }},
        {"FRectangle", "LLLLSL",
         [](Leafdraw& d, F f) {
             return d.F_Rectangle(f.l(1), f.l(2), f.l(3), f.l(4), f.a(5), f.l(6));
         }},
        {"LFRectangle", "LLLLSLLLL",
         [](Leafdraw& d, F f) {
             return d.LF_Rectangle(f.l(1), f.l(2), f.l(3), f.l(4), f.a(5), f.l(6), f.l(7), f.l(8),
                                   f.l(9));
         }},
        {"LRectangle", "LLLLSLLL",
         [](Leafdraw& d, F f) {
             return d.L_Rectangle(f.l(1), f.l(2), f.l(3), f.l(4), f.a(5), f.l(6), f.l(7), f.l(8));
         }},
        {"LDecoBox", "LLLLTTLL",
         [](Leafdraw& d, F f) {
             return d.L_DecoBox(f.l(1), f.l(2), f.l(3), f.l(4), f.t(5), f.t(6), f.l(7), f.l(8));
         }},
        {"LFDecoBox", "LLLLTTLL",
         [](Leafdraw& d, F f) {
             return d.LF_DecoBox(f.l(1), f.l(2), f.l(3), f.l(4), f.t(5), f.t(6), f.l(7), f.l(8));
         }},
        {"FDecoBox", "LLLLTTLL",
         [](Leafdraw& d, F f) {
             return d.F_DecoBox(f.l(1), f.l(2), f.l(3), f.l(4), f.t(5), f.t(6), f.l(7), f.l(8));
         }},
        {"LPolygon", "LLLLSLLL",
         [](Leafdraw& d, F f) {
             return d.L_Polygon(f.l(1), f.l(2), f.l(3), f.l(4), f.a(5), f.l(6), f.l(7), f.l(8));
         }},
        {"FPolygon", "LLLLSL",
         [](Leafdraw& d, F f) {
             return d.F_Polygon(f.l(1), f.l(2), f.l(3), f.l(4), f.a(5), f.l(6));
         }},
        {"LFPolygon", "LLLLSLLLL",
         [](Leafdraw& d, F f) {
             return d.LF_Polygon(f.l(1), f.l(2), f.l(3), f.l(4), f.a(5), f.l(6), f.l(7), f.l(8),
                                 f.l(9));
         }},
        {"LStar", "LLLLLSLLL",
         [](Leafdraw& d, F f) {
             return d.L_Star(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.a(6), f.l(7), f.l(8),
                             f.l(9));
         }},
        {"LFStar", "LLLLLSLLLL",
         [](Leafdraw& d, F f) {
             return d.LF_Star(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.a(6), f.l(7), f.l(8),
                              f.l(9), f.l(10));
         }},
        {"FStar", "LLLLLSL",
         [](Leafdraw& d, F f) {
             return d.F_Star(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.a(6), f.l(7));
         }},
        {"LLine", "LLLLLLL",
         [](Leafdraw& d, F f) {
             return d.L_Line(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7));
         }},
        {"Vector", "LLLSLLL",
         [](Leafdraw& d, F f) {
             return d.Vector(f.l(1), f.l(2), f.l(3), f.a(4), f.l(5), f.l(6), f.l(7));
         }},
        {"LGrid", "LLLLLLLLL",
         [](Leafdraw& d, F f) {
             return d.L_Grid(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7), f.l(8),
                             f.l(9));
         }},
        {"Table", "LLLLLLLLLL",
         [](Leafdraw& d, F f) {
             return d.Table(f.l(1), f.l(2), f.l(3), f.l(4), f.l(5), f.l(6), f.l(7), f.l(8), f.l(9),
                            f.l(10));
         }},
        {"GradientType", "L", [](Leafdraw& d, F f) { return d.setGradientType(f.l(1)); }},
        {"GradientAngle", "L", [](Leafdraw& d, F f) { return d.setGradientAngle(f.l(1)); }},
        {"GradientFill", "B", [](Leafdraw& d, F f) { return d.setGradientFill(f.b(1)); }},
        {"BeginColor", "L", [](Leafdraw& d, F f) { return d.setBeginColor(f.l(1)); }},
        {"EndColor", "L", [](Leafdraw& d, F f) { return d.setEndColor(f.l(1)); }},
        {"LineWidth", "L", [](Leafdraw& d, F f) { return d.setLineWidth(f.l(1)); }},
        {"LineStyle", "L", [](Leafdraw& d, F f) { return d.setLineStyle(f.l(1)); }},
        {"FillColor", "L", [](Leafdraw& d, F f) { return d.setFillColor(f.l(1)); }},
        {"FillStyle", "L", [](Leafdraw& d, F f) { return d.setFillStyle(f.l(1)); }},
        {"LineColor", "L", [](Leafdraw& d, F f) { return d.setLineColor(f.l(1)); }},
    };
    return all;
}

// Whether two names lead to one file, by any name or link: the same device and inode.
bool sameFile(const QString& a, const QString& b) {
    struct stat first {
    }, second{};
    return !a.isEmpty() && !b.isEmpty() && ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A name as it may be shown: the characters hidden in it as escapes of their codes.
QString shown(const QString& name) {
    QString out;
    for (const uint c : name.toUcs4())
        out += !hiddenInName(c) ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1)
               : c < 0x100      ? QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'))
                                : QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
    return out;
}

Outcome refused(const QString& why) {
    return Outcome::failed(LeafError::ReplayRefused, why);
}

Outcome unreadableField(const QByteArray& field) {
    return Outcome::failed(
        LeafError::ReplayFieldInvalid,
        QStringLiteral("\"%1\" is no value of its kind").arg(QString::fromLocal8Bit(field)));
}

// Where a replayed page is written: under its own file name in the output folder, never over a
// file that is there unless that is allowed, and never over the journals being read or
// written; a name that climbs with ".." is refused.
Outcome pagePath(const QString& journalled, const ReplayOptions& options,
                 const QStringList& journals, QString* path) {
    path->clear();
    const QStringList parts =
        journalled.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("..")))
        return refused(QStringLiteral("%1 leads out of its folder").arg(journalled));
    if (options.outputFolder.isEmpty()) return {};
    if (parts.isEmpty() || parts.last() == QStringLiteral("."))
        return refused(QStringLiteral("%1 names no file").arg(journalled));
    *path = QDir(options.outputFolder).filePath(parts.last());
    const QFileInfo target(*path);
    if (target.isSymLink() || (target.exists() && !options.overwrite))
        return refused(QStringLiteral("%1 exists").arg(*path));
    if (std::any_of(journals.begin(), journals.end(),
                    [&](const QString& journal) { return sameFile(*path, journal); }))
        return refused(QStringLiteral("%1 is a journal").arg(*path));
    return {};
}

} // namespace

Outcome Leafdraw::replayLine(const QList<QByteArray>& fields, const ReplayOptions& options) {
    const QByteArray& tag = fields.front();
    const Fields f(fields);
    QByteArray bad;
    if (tag == "OpenMeta" && fields.size() == 6) {
        if (!f.convert("PLLLL", &bad)) return unreadableField(bad);
        if (!f.pathReadsAsWritten(1))
            return refused(QStringLiteral("\"%1\" is no valid file name").arg(shown(f.p(1))));
        QString path;
        QStringList journals{replayed_};
        if (report_->isOpen()) journals << report_->fileName();
        if (Outcome where = pagePath(f.p(1), options, journals, &path); !where.ok()) return where;
        return openPage(f.p(1), path, f.l(2), f.l(3), f.l(4), f.l(5));
    }
    if (tag == "CloseMeta" && fields.size() == 1) return CloseMeta();
    for (const Record& r : records()) {
        if (tag != r.tag) continue;
        // A line with more or fewer fields than its call takes is passed over.
        if (fields.size() != qsizetype(std::strlen(r.signature)) + 1) return {};
        if (!f.convert(r.signature, &bad)) return unreadableField(bad);
        return r.call(*this, f);
    }
    return {};
}

Outcome Leafdraw::FromReport(const QString& Rep, const ReplayOptions& options) {
    // Only a name that leads to nothing is missing: a pipe, a folder or a device is there, and
    // the reader, which opens without waiting, refuses it as no regular file.
    if (!QFileInfo::exists(Rep)) return Outcome::failed(LeafError::ReportMissing, Rep);
    if (!options.outputFolder.isEmpty() && !QFileInfo(options.outputFolder).isDir())
        return refused(QStringLiteral("%1 is no folder").arg(options.outputFolder));
    JournalReader file;
    QString error;
    if (!file.open(Rep, &error)) return Outcome::failed(LeafError::ReportFileFailed, error);
    // Reading the file this object writes to would replay its own lines without end.
    if (report_->identity() == file.identity())
        return refused(QStringLiteral("%1 is the report file being written").arg(Rep));

    replayed_ = Rep;
    report_->setReplayed(file.identity());
    // The size the journal had when it was opened: a journal that shrinks while it is read
    // (written by another) leaves pages short, and the replay is not reported done.
    const qint64 size = file.sizeWhenOpened();
    std::optional<PainterCanvas> painted;
    if (options.painter) painted.emplace(*options.painter);
    // With no folder and no painter the pages are drawn nowhere: the lines are still checked
    // and the properties set, and nothing is written.
    NoCanvas nowhere;
    Canvas* const before = alsoOn_;
    if (painted)
        alsoOn_ = &*painted;
    else if (options.outputFolder.isEmpty() && !alsoOn_)
        alsoOn_ = &nowhere;

    Outcome outcome;
    QByteArray line;
    for (int number = 1;; ++number) {
        const JournalReader::Next next = file.next(&line);
        if (next == JournalReader::Next::End) break;
        if (next != JournalReader::Next::Line) {
            outcome =
                next == JournalReader::Next::TooLong
                    ? Outcome::failed(LeafError::ReplayFieldInvalid,
                                      QStringLiteral("longer than %1 bytes").arg(JournalLineLimit))
                    : Outcome::failed(LeafError::ReportFileFailed,
                                      QStringLiteral("%1: %2").arg(Rep, file.error()));
            outcome.detail = QStringLiteral("line %1: %2").arg(number).arg(outcome.detail);
            break;
        }
        outcome = replayLine(line.split('_'), options);
        if (!outcome.ok()) {
            outcome.detail = QStringLiteral("line %1: %2").arg(number).arg(outcome.detail);
            break;
        }
    }
    const qint64 read = file.bytesRead();
    if (outcome.ok() && read < size)
        outcome =
            Outcome::failed(LeafError::ReportFileFailed,
                            QStringLiteral("%1 became shorter while it was read: %2 of %3 bytes")
                                .arg(Rep)
                                .arg(read)
                                .arg(size));
    // The page being replayed is completed, whether the journal closed it or not.
    if (surface_)
        if (Outcome closed = CloseMeta(); outcome.ok()) outcome = closed;
    alsoOn_ = before;
    replayed_.clear();
    report_->setReplayed(std::nullopt);
    return outcome;
}

} // namespace leafcast
