// Breaking a cell's text into lines and fitting it into a cell of fixed size.
#include "core/platform/CellText.h"

#include "core/platform/LineBreaks.h"
#include "core/platform/ReportDocument.h"
#include "core/platform/ValueColumns.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vrt {

QString wrappedCellText(const QString& text, double width, double points) {
    QString source = text;
    source.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines;
    for (const QString& line : source.split(u'\n')) {
        const QStringList parts = breakLine(line, width - CellPadding, points);
        if (parts.size() == 1) {
            lines << line;
            continue;
        }
        for (const QString& part : parts) lines << part.trimmed();
    }
    return lines.join(u'\n');
}

double cellLinePitch(double points) {
    return 290.0 * points / 10.5;
}

double cellLinesHeight(int lines, double points) {
    if (lines <= 0) return 0;
    return std::max(lines * cellLinePitch(points),
                    (lines - 1) * ReportDocument::lineHeight(points) + points * 20);
}

namespace {

// The lines of a label at its line breaks, each as written.
QStringList labelSourceLines(const QString& text) {
    QString source = text;
    source.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return source.split(u'\n');
}

// The last line kept of a text cut short: as much of it as leaves room for "…", which is given
// a wide character's room (the report's fonts draw it that wide).
QString cutLine(QString line, double room, double points) {
    line = line.trimmed();
    while (!line.isEmpty() && reportTextWidth(line, points) + points * 20 > room) {
        line.chop(1);
        if (!line.isEmpty() && line.back().isHighSurrogate()) line.chop(1);
    }
    return line + QChar(0x2026);
}

bool wideCharacter(QChar ch) {
    return ch.unicode() >= 0x2E80;
}

// How far a label may be broken: at a blank and before "(" only; also between its Chinese words
// ("试桩" "名称"); also after the "-" of a date; also, where a word is wider than the line, between
// its Chinese characters ("位移" over "量").
enum class LabelBreaks { Blanks, Words, Fields, Characters };

bool labelBreaksBefore(const QString& text, const std::vector<BreakPlace>& places, qsizetype i,
                       LabelBreaks breaks) {
    if (text[i] == u' ' || text[i] == u'(') return true;
    if (breaks >= LabelBreaks::Fields && text[i - 1] == u'-') return true;
    if (breaks == LabelBreaks::Blanks) return false;
    // A label in a cell of its own is broken by these rules, its own words counted as words.
    const BreakPlace place = places[static_cast<std::size_t>(i)];
    return wideCharacter(text[i - 1]) && wideCharacter(text[i]) &&
           (place == BreakPlace::BetweenWords || place == BreakPlace::WithinLabel);
}

// Whether a label's line stands on one line in `room` (its cell's width less the padding): in
// the report's face at `points`, and where `wordFace`, in a word processor's substitute face at
// the smallest size its writers set a cell's text in ("s(mm)" kept in 380 twips was set as
// "s(mm" over ")").
bool labelLineHolds(const QString& line, double room, double points, bool wordFace) {
    if (reportTextWidth(line, points) > room) return false;
    return !wordFace || wordCellHolds(line, room + CellPadding);
}

// The text broken only at its line breaks and where labelBreaksBefore allows: a word wider than
// the room stays whole on its line.
QStringList labelWordLines(const QString& text, double room, double points, LabelBreaks breaks,
                           bool wordFace) {
    QStringList lines;
    for (QString rest : labelSourceLines(text)) {
        while (!rest.isEmpty()) {
            if (labelLineHolds(rest, room, points, wordFace)) break;
            const std::vector<BreakPlace> places =
                breaks == LabelBreaks::Blanks ? std::vector<BreakPlace>() : breakPlaces(rest);
            // The furthest place whose line holds (the first where none does); between Chinese
            // characters only where no place between words gives a line that holds.
            const auto furthest = [&](LabelBreaks at) {
                qsizetype cut = -1;
                for (qsizetype i = 1; i < rest.size(); ++i) {
                    if (!labelBreaksBefore(rest, places, i, at) &&
                        !(at == LabelBreaks::Characters && wideCharacter(rest[i - 1]) &&
                          wideCharacter(rest[i])))
                        continue;
                    if (cut > 0 && !labelLineHolds(rest.left(i).trimmed(), room, points, wordFace))
                        break;
                    cut = i;
                }
                return cut;
            };
            qsizetype cut = furthest(std::min(breaks, LabelBreaks::Fields));
            if (breaks == LabelBreaks::Characters &&
                (cut <= 0 || !labelLineHolds(rest.left(cut).trimmed(), room, points, wordFace)))
                if (const qsizetype any = furthest(LabelBreaks::Characters);
                    any > 0 && labelLineHolds(rest.left(any).trimmed(), room, points, wordFace))
                    cut = any;
            if (cut <= 0) break;
            lines << rest.left(cut).trimmed();
            rest = rest.mid(cut).trimmed();
        }
        lines << rest.trimmed();
    }
    return lines;
}

bool labelLinesFit(const QStringList& lines, double width, double height, double points,
                   bool wordFace = false) {
    for (const QString& line : lines)
        if (!labelLineHolds(line, width - CellPadding, points, wordFace)) return false;
    return cellLinesHeight(static_cast<int>(lines.size()), points) <= height;
}

} // namespace

double uniformCellPoints(const QStringList& texts, double width, double points) {
    double widest = 0; // ems
    for (const QString& text : texts) widest = std::max(widest, reportTextWidth(text, 1));
    const double room = width - CellPadding;
    if (widest * points <= room) return points;
    double p = std::ceil(points * 2 - 1) / 2;
    while (p > MinimumCellPoints && widest * p > room) p -= 0.5;
    return std::max(p, MinimumCellPoints);
}

namespace {

// A label fitted by its own breaks, blanks, words and a date's fields; none where only breaking
// inside a word fits it. `wordFace`: each line holds its cell in the substitute face too;
// `characters`: a word no line holds may break between its Chinese characters.
std::optional<FittedCellText> labelByWords(const QString& text, double width, double height,
                                           double points, bool wordFace, bool characters) {
    if (text.trimmed().isEmpty()) return FittedCellText{text, points, false};
    const QStringList given = labelSourceLines(text);
    if (labelLinesFit(given, width, height, points, wordFace))
        return FittedCellText{text, points, false};
    // The largest size, half points down from `points`, at which the lines `at` gives fit.
    const auto largest = [&](const auto& at) -> std::optional<FittedCellText> {
        for (double p = points; p >= MinimumCellPoints; p = std::ceil(p * 2 - 1) / 2) {
            const QStringList lines = at(p);
            if (labelLinesFit(lines, width, height, p, wordFace))
                return FittedCellText{lines.join(u'\n'), p, true};
        }
        return std::nullopt;
    };
    const auto oneLine = largest([&](double) { return given; });
    const auto brokenAt = [&](LabelBreaks breaks) {
        return largest([&](double p) {
            return labelWordLines(text, width - CellPadding, p, breaks, wordFace);
        });
    };
    const auto broken = brokenAt(LabelBreaks::Blanks), words = brokenAt(LabelBreaks::Words);
    // The largest: one line before lines broken at a blank or before "(" of the same size
    // ("荷载值" over "(kN)" in a cell of two rows), and those before a word broken in two, which
    // must be two points larger ("第一" over "循环" in a tall cell, not "工程" over "名称" at 6
    // points where one line holds it at 10). A date breaks between its fields only where
    // nothing else fits.
    constexpr double WordBreakCost = 2;
    std::optional<FittedCellText> best = oneLine;
    if (broken && (!best || broken->points > best->points)) best = broken;
    if (words && (!best || words->points - WordBreakCost > best->points)) best = words;
    if (!best) best = brokenAt(LabelBreaks::Fields);
    // A word no line holds breaks between its characters, the others kept whole: a heading left
    // to break anywhere kept "s(mm)" on a line too narrow for it in the substitute face.
    if (!best && characters) best = brokenAt(LabelBreaks::Characters);
    return best;
}

// Its lines as they hold in the substitute face too where its breaks allow that, a word no line
// holds broken if need be (as the word processor would break it), else as they hold in the
// report's face.
std::optional<FittedCellText> labelInItsWords(const QString& text, double width, double height,
                                              double points) {
    for (const bool characters : {false, true})
        if (std::optional<FittedCellText> both =
                labelByWords(text, width, height, points, true, characters))
            return both;
    return labelByWords(text, width, height, points, false, false);
}

} // namespace

FittedCellText fitLabelText(const QString& text, double width, double height, double points) {
    if (std::optional<FittedCellText> fitted = labelInItsWords(text, width, height, points))
        return *fitted;
    return fitCellText(text, width, height, points);
}

std::optional<FittedCellText> labelFittedByWords(const QString& text, double width, double height,
                                                 double points) {
    return labelByWords(text, width, height, points, true, false);
}

double fileNameLineNeed(const QString& line, double points) {
    ColumnValues whole;
    whole.addWhole(line);
    return columnNeed(whole, points);
}

namespace {

bool latinLetterOrDigit(QChar ch) {
    return !wideCharacter(ch) && ch.isLetterOrNumber();
}

// A laboratory's names join their words with "-", "_" or a blank, as a path its folders.
bool nameSeparator(QChar ch) {
    return ch == u'/' || ch == u'\\' || ch == u'-' || ch == u'_' || ch == u' ';
}

// Where the last character of `text` before `end` that is no separator begins, and with it the
// separators after it: what a piece split between its characters keeps on its last line.
qsizetype lastCharacterBefore(const QString& text, qsizetype end) {
    qsizetype k = end - 1;
    while (k > 0 && nameSeparator(text[k])) --k;
    if (k > 0 && text[k].isLowSurrogate()) --k;
    return k;
}

} // namespace

std::vector<FileNamePiece> fileNamePieces(const QString& name) {
    std::vector<FileNamePiece> pieces{{}};
    const std::vector<BreakPlace> places = breakPlaces(name);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name[i];
        // Separators in a row stay on one piece: no line begins with one ("trailing_sep_" over
        // "-.vrt").
        if (nameSeparator(ch) && pieces.back().text.isEmpty() && pieces.size() > 1)
            pieces.pop_back();
        pieces.back().text += ch;
        const bool last = i + 1 == name.size();
        if (nameSeparator(ch)) {
            pieces.back().end = FileNamePiece::End::Separator;
            if (!last) pieces.emplace_back();
        } else if (last || ch.isHighSurrogate()) {
            continue;
        } else if (wideCharacter(ch) && wideCharacter(name[i + 1])) {
            // Between two Chinese characters, as any Chinese text breaks, best between words.
            pieces.back().end = places[static_cast<std::size_t>(i + 1)] == BreakPlace::BetweenWords
                                    ? FileNamePiece::End::Word
                                    : FileNamePiece::End::Character;
            pieces.emplace_back();
        } else if ((wideCharacter(ch) && latinLetterOrDigit(name[i + 1])) ||
                   (latinLetterOrDigit(ch) && wideCharacter(name[i + 1]))) {
            // "桩基" "ABC" "检测记录" "2026-": a word of each script.
            pieces.back().end = FileNamePiece::End::Word;
            pieces.emplace_back();
        }
    }
    if (pieces.back().text.isEmpty()) pieces.pop_back();
    // An extension after a separator stays with it: ".vrt" never stands alone.
    if (pieces.size() > 1 && pieces.back().text.startsWith(u'.')) {
        pieces[pieces.size() - 2].text += pieces.back().text;
        pieces[pieces.size() - 2].end = pieces.back().end;
        pieces.pop_back();
    }
    return pieces;
}

namespace {

// Where the part of a piece that stays together when the piece is split begins: its last
// character and the extension after it ("…HIJ" over "K.vrt", not "…HIJK.vr" over "t"), as a
// separator and the character before it do (no line begins with "_"); 0 where that is the whole
// piece, -1 where the piece has none.
qsizetype pieceTail(const FileNamePiece& piece) {
    const qsizetype dot = piece.text.lastIndexOf(u'.');
    return piece.end == FileNamePiece::End::Separator
               ? lastCharacterBefore(piece.text, piece.text.size())
           : dot > 0 ? lastCharacterBefore(piece.text, dot)
                     : -1;
}

} // namespace

QStringList fileNameTails(const QString& name) {
    QStringList tails;
    for (const FileNamePiece& piece : fileNamePieces(name.trimmed()))
        if (const qsizetype tail = pieceTail(piece); tail >= 0) tails << piece.text.mid(tail);
    return tails;
}

namespace {

bool nameLinesFit(const QStringList& lines, double cellWidth, double height, double points) {
    for (const QString& line : lines)
        if (fileNameLineNeed(line, points) > cellWidth) return false;
    return cellLinesHeight(static_cast<int>(lines.size()), points) <= height;
}

// The pieces, each that a line of the cell does not hold split into its characters.
std::vector<FileNamePiece> splitWidePieces(const std::vector<FileNamePiece>& pieces,
                                           double cellWidth, double points) {
    std::vector<FileNamePiece> out;
    for (const FileNamePiece& piece : pieces) {
        if (fileNameLineNeed(piece.text, points) <= cellWidth) {
            out.push_back(piece);
            continue;
        }
        // Its tail stays together where a line holds it, else its extension with the dot
        // ("M_-_-_-.vrt" too wide for the line set "_-_-_-." over "vrt").
        qsizetype tail = pieceTail(piece);
        if (tail < 1 || fileNameLineNeed(piece.text.mid(tail), points) > cellWidth) {
            const qsizetype dot = piece.text.lastIndexOf(u'.');
            tail = piece.end != FileNamePiece::End::Separator && dot > 0 &&
                           fileNameLineNeed(piece.text.mid(dot), points) <= cellWidth
                       ? dot
                       : piece.text.size();
        }
        for (qsizetype i = 0; i < tail; ++i) {
            const qsizetype n = piece.text[i].isHighSurrogate() ? 2 : 1;
            out.push_back({piece.text.mid(i, n), FileNamePiece::End::Inside});
            i += n - 1;
        }
        if (tail < piece.text.size()) out.push_back({piece.text.mid(tail), piece.end});
        out.back().end = piece.end;
    }
    return out;
}

// A name's lines in a cell `cellWidth` wide at `points`, each as long as its pieces let it be;
// `preferred`: ending after a separator where one is on the line, else after a word, else
// between Chinese characters ("2026-11-20-" over "桩基检测-", not "2026-11-20-桩基" over "检测-").
QStringList nameLines(const std::vector<FileNamePiece>& pieces, double cellWidth, double points,
                      bool preferred) {
    QStringList lines;
    for (std::size_t start = 0; start < pieces.size();) {
        QString line = pieces[start].text;
        std::size_t end = start + 1;
        for (; end < pieces.size(); ++end) {
            if (fileNameLineNeed(line + pieces[end].text, points) > cellWidth) break;
            line += pieces[end].text;
        }
        if (preferred && end < pieces.size())
            for (const auto wanted : {FileNamePiece::End::Separator, FileNamePiece::End::Word,
                                      FileNamePiece::End::Character}) {
                std::size_t cut = end;
                while (cut > start && pieces[cut - 1].end < wanted) --cut;
                if (cut > start) {
                    end = cut;
                    line.clear();
                    for (std::size_t k = start; k < end; ++k) line += pieces[k].text;
                    break;
                }
            }
        lines << line;
        start = end;
    }
    return lines;
}

} // namespace

FittedCellText fitFileNameText(const QString& text, double cellWidth, double height,
                               double points) {
    if (text.trimmed().isEmpty()) return {text, points, false};
    const std::vector<FileNamePiece> pieces = fileNamePieces(text);
    // Whole; then its lines ending after separators; then as full as its pieces let them be;
    // last with the pieces a line does not hold split.
    enum class Broken { Not, Preferred, Full, Split };
    for (const Broken broken : {Broken::Not, Broken::Preferred, Broken::Full, Broken::Split})
        for (double p = points; p >= MinimumCellPoints; p = std::ceil(p * 2 - 1) / 2) {
            const QStringList lines =
                broken == Broken::Not ? QStringList{text}
                : broken == Broken::Split
                    ? nameLines(splitWidePieces(pieces, cellWidth, p), cellWidth, p, true)
                    : nameLines(pieces, cellWidth, p, broken == Broken::Preferred);
            if (nameLinesFit(lines, cellWidth, height, p))
                return FittedCellText{lines.join(u'\n'), p, p != points || lines.size() > 1};
        }
    return fitCellText(text, cellWidth, height, points);
}

double fileNameCellHeight(const QString& name, double cellWidth, double points) {
    const std::vector<FileNamePiece> pieces = fileNamePieces(name.trimmed());
    return cellLinesHeight(
        static_cast<int>(
            nameLines(splitWidePieces(pieces, cellWidth, points), cellWidth, points, true).size()),
        points);
}

double fileNameCellWidth(const QString& name, double height, double points, double widest) {
    const std::vector<FileNamePiece> pieces = fileNamePieces(name.trimmed());
    const auto holds = [&](double cellWidth) {
        return nameLinesFit(nameLines(pieces, cellWidth, points, false), cellWidth, height, points);
    };
    if (pieces.empty() || !holds(widest)) return 0;
    double cut = CellPadding, kept = widest;
    while (kept - cut > 10) {
        const double mid = (cut + kept) / 2;
        (holds(mid) ? kept : cut) = mid;
    }
    return std::ceil(kept);
}

int labelLineCount(const QString& text, double width, double points) {
    return static_cast<int>(
        labelWordLines(text, width - CellPadding, points, LabelBreaks::Words, true).size());
}

bool breaksInsideUnit(const QString& lines) {
    // A unit is short: a bracket of words is no unit, and breaks as text does.
    constexpr qsizetype LongestUnit = 7;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] != u'(') continue;
        bool broken = false;
        qsizetype kept = 0;
        for (qsizetype j = i + 1; j < lines.size() && kept <= LongestUnit; ++j) {
            const QChar ch = lines[j];
            if (ch == u'\n') {
                broken = true;
                continue;
            }
            if (ch == u')') {
                if (broken && kept > 0) return true;
                break;
            }
            if (ch == u'(' || ch.isSpace() || wideCharacter(ch)) break;
            ++kept;
        }
    }
    return false;
}

FittedCellText fitCellText(const QString& text, double width, double height, double points) {
    // The lines fit when they fit the height and none is wider than the room: a line of one
    // character wider than a narrow column is not broken further.
    const auto fits = [&](const QString& lines, double p) {
        return labelLinesFit(lines.split(u'\n'), width, height, p);
    };
    if (text.trimmed().isEmpty() || fits(wrappedCellText(text, width, points), points))
        return {text, points, false};
    // Half points down from the size given.
    for (double p = std::ceil(points * 2 - 1) / 2; p >= MinimumCellPoints; p -= 0.5) {
        const QString lines = wrappedCellText(text, width, p);
        if (fits(lines, p)) return {lines, p, true};
    }
    const double p = std::min(points, MinimumCellPoints);
    QStringList lines = wrappedCellText(text, width, p).split(u'\n');
    int kept = 0;
    while (kept < lines.size() && cellLinesHeight(kept + 1, p) <= height) ++kept;
    if (kept == 0) return {QString(), p, true};
    lines = lines.mid(0, kept);
    lines.back() = cutLine(lines.back(), width - CellPadding, p);
    return {lines.join(u'\n'), p, true};
}

namespace {

// What a heading's narrowest width depends on.
struct FloorKey {
    QString text;
    int fit;
    double given, height, points, room;
    bool words;
    bool operator==(const FloorKey&) const = default;
};

std::size_t qHash(const FloorKey& k, std::size_t seed = 0) {
    return qHashMulti(seed, k.text, k.fit, k.given, k.height, k.points, k.room, k.words);
}

} // namespace

double headingFloor(const QString& text, int fit, double given, double height, double points,
                    double room, bool words) {
    // Uncut, and each line no wider than the cell in a word processor's face either, at the
    // smallest size its writer sets a cell's text in ("桩径" over "(mm)" broke to "(mm" over ")").
    const auto whole = [&](double width) {
        // By its words, a label is fitted as fitLabelText fits it first.
        const std::optional<FittedCellText> byWords =
            words ? labelFittedByWords(text, width, height, points) : std::nullopt;
        if (words && !byWords) return false;
        const FittedCellText f = fit != 2  ? fitCellText(text, width, height, points)
                                 : byWords ? *byWords
                                           : fitLabelText(text, width, height, points);
        // Nor broken inside its unit ("桩 / 径 / (m / m)", which a word processor sets so too).
        if (f.text.contains(QChar(0x2026)) || breaksInsideUnit(f.text)) return false;
        const QStringList lines = f.text.split(u'\n');
        return std::all_of(lines.begin(), lines.end(),
                           [&](const QString& line) { return wordCellHolds(line, width); });
    };
    // The pages of a long table, and every report of the kind, ask for the same headings again.
    thread_local QHash<FloorKey, double> floors;
    if (floors.size() > 4096) floors.clear();
    const FloorKey key{text, fit, given, height, points, room, words};
    if (const auto known = floors.constFind(key); known != floors.constEnd()) return *known;
    double cut = CellPadding, kept = given;
    if (!whole(kept)) {
        // Cut at its width: the narrowest wider one that holds it, if the room does
        // ("单桩竖向抗压承载…" kept the column as it was given).
        cut = kept;
        if (!whole(room)) return *floors.insert(key, std::ceil(given));
        kept = room;
    }
    while (kept - cut > 4) {
        const double mid = (cut + kept) / 2;
        (whole(mid) ? kept : cut) = mid;
    }
    return *floors.insert(key, std::ceil(kept));
}

} // namespace vrt
