// The column widths and type size at which a table of the report holds its numbers, times,
// units, headings and file names whole, and the rows its file names need.
#include "core/platform/ReportDocument.h"

#include "core/platform/CellText.h"
#include "core/platform/ValueColumns.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vrt {

// Every number, time and unit of a table stays whole on its line (a narrowed column cut "08:30"
// to "08…" or broke "160.0" after "160"): columns short of their values are widened, the type
// made smaller, as fitValueColumns says. A file's name is one value: it is never broken.
void ReportDocument::holdValues(Table& t) {
    std::vector<double> widths(static_cast<std::size_t>(t.cols));
    for (int c = 0; c < t.cols; ++c) widths[c] = t.colWidth[c] > 0 ? t.colWidth[c] : t.allColWidth;
    // What each column's own cells ask as they stand, headings and body: most tables hold it,
    // and then nothing else of their cells is measured (the six measures below took half of a
    // long report's composing).
    std::vector<ColumnValues> values(widths.size()), body(values);
    // The body's texts that are no names: those that may hold a date's or a code's parts (a "-"
    // after their first character) apart, as only they are measured again by their parts.
    std::vector<ColumnValues> unparted(widths.size()), parted(widths.size());
    std::vector<std::size_t> partedCells;
    const auto isName = [&](std::size_t i) { return std::max(t.fitAll, t.fit[i]) == 3; };
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * t.cols + c);
            if (t.colSpan[i] > 1) continue;
            const QString& text = t.text[i];
            if (r < t.headingRows)
                isName(i) ? values[c].addWhole(text) : values[c].add(text);
            else if (isName(i))
                body[c].addWhole(text);
            else if (dashAfterFirst(text)) {
                parted[c].add(text);
                partedCells.push_back(i);
            } else {
                unparted[c].add(text);
            }
        }
    for (std::size_t c = 0; c < widths.size(); ++c) {
        body[c].merge(unparted[c]);
        body[c].merge(parted[c]);
        values[c].merge(body[c]);
    }
    if (holdsValues(widths, values, fontSize_)) return;
    std::vector<ColumnValues> bodyText(widths.size()), dateParts(bodyText), codeParts(bodyText),
        words(bodyText);
    // A names' column's shortest name, and the pieces of its names broken after their
    // separators.
    std::vector<QString> shortest(widths.size());
    std::vector<std::vector<std::vector<QString>>> namePieces(widths.size());
    struct NameCell {
        int row, col;
        QString name;
        double height;
    };
    std::vector<NameCell> names;
    // Broken inside its pieces, a name keeps each piece's tail whole: its extension with the
    // character before it, a separator with the one before it ("e." over "vr" over "t", "pile-_"
    // over "-.vrt" where the column was narrower than them).
    std::vector<QStringList> tails(widths.size());
    for (int r = t.headingRows; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * t.cols + c);
            if (t.colSpan[i] > 1) continue;
            // Last, a name too long for the table keeps its column's width and breaks in it.
            if (isName(i)) {
                bodyText[c].floor = std::max(bodyText[c].floor, widths[c]);
                const QString name = t.text[i].trimmed();
                if (!name.isEmpty() &&
                    (shortest[c].isEmpty() ||
                     fileNameLineNeed(name, fontSize_) < fileNameLineNeed(shortest[c], fontSize_)))
                    shortest[c] = name;
                namePieces[c].emplace_back();
                for (const FileNamePiece& piece : fileNamePieces(name))
                    namePieces[c].back().push_back(piece.text);
                tails[c] << fileNameTails(name);
                if (!name.isEmpty()) {
                    double height = 0;
                    for (int k = r; k < std::min(t.rows, r + std::max(1, t.rowSpan[i])); ++k)
                        height += t.rowHeight[k] > 0 ? t.rowHeight[k] : t.allRowHeight;
                    names.push_back({r, c, name, height});
                }
            } else {
                words[c].addWords(t.text[i]);
            }
        }
    // A date's parts after each "-" count as values of their own, and a code's in a text of
    // words; any other text is measured as it was above.
    for (std::size_t c = 0; c < widths.size(); ++c)
        for (std::vector<ColumnValues>* v : {&bodyText, &dateParts, &codeParts}) {
            (*v)[c].merge(unparted[c]);
            if (v == &bodyText) (*v)[c].merge(parted[c]);
        }
    for (const std::size_t i : partedCells) {
        const std::size_t c = i % widths.size();
        dateParts[c].add(t.text[i], true);
        codeParts[c].add(t.text[i], true, true);
    }
    const double room = PageWidth - left_ - right_;
    // A heading cell of fixed size keeps its label whole: its column gives up no width past
    // the narrowest that holds it uncut, nor, until the names break anywhere, past the narrowest
    // that keeps its words ("回弹 / 率", "备 / 注" broke inside them).
    std::vector<double> uncut(widths.size());
    for (int r = 0; r < std::min(t.headingRows, t.rows); ++r)
        for (int c = 0; c < t.cols; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * t.cols + c);
            const int fit = std::max(t.fitAll, t.fit[i]);
            if (t.colSpan[i] > 1 || fit == 0 || fit == 3 || t.text[i].isEmpty()) continue;
            double height = 0;
            for (int k = r; k < std::min(t.rows, r + std::max(1, t.rowSpan[i])); ++k)
                height += t.rowHeight[k] > 0 ? t.rowHeight[k] : t.allRowHeight;
            uncut[c] = std::max(
                uncut[c], headingFloor(t.text[i], fit, widths[c], height, fontSize_, room, false));
            const double kept =
                fit == 2 ? headingFloor(t.text[i], fit, widths[c], height, fontSize_, room, true)
                         : uncut[c];
            for (ColumnValues* v : {&values[c], &body[c], &bodyText[c], &dateParts[c]})
                v->floor = std::max(v->floor, kept);
            codeParts[c].floor = std::max(codeParts[c].floor, uncut[c]);
        }
    // Then the names' column gives up width as a text column does, down to what its heading and
    // its shortest name keep: at wide margins it kept a third of the table while every value
    // broke. Then every name breaks into its pieces (fitFileNameText), within its row's height,
    // then its row grows to hold them, then a date breaks after its "-", and last a name breaks
    // anywhere, before any value or heading does.
    // A piece no names' column can hold, the others as narrow as they may be, breaks inside in
    // any case: the other names keep their pieces whole, as they do without it, and its name's
    // other pieces ask nothing of the column (a remark stood a character a line for the first
    // half of a name whose second half broke anyway).
    // A text of words keeps them: no name's piece is held by setting a remark a character a
    // line ("慢 / 速 / 维 / 持 / 荷 / 载 / 法" at 50 + 50 where 75 + 75 kept "慢速维持 / 荷载法").
    std::vector<double> narrowest(widths.size());
    for (int c = 0; c < t.cols; ++c) {
        // As the tier before the names break anywhere holds it (codeAnywhere below).
        ColumnValues last =
            shortest[c].isEmpty() && words[c].faceEms <= 0 ? dateParts[c] : ColumnValues{};
        last.merge(words[c]);
        last.floor = uncut[c];
        narrowest[c] = columnNeed(last, MinimumCellPoints);
    }
    const double allNarrowest = std::accumulate(narrowest.begin(), narrowest.end(), 0.0);
    // Each names' column's pieces a column may hold, each with the widest piece of the names
    // whose pieces are all no wider: holding the next wider piece is a choice below.
    struct HeldPiece {
        double need;
        QString piece;
    };
    std::vector<std::vector<HeldPiece>> holdable(widths.size());
    // A names' column one of whose names breaks inside a piece at any width it may have.
    std::vector<bool> brokenAnyway(widths.size(), false);
    for (int c = 0; c < t.cols; ++c) {
        const double most = room - (allNarrowest - narrowest[c]);
        std::vector<HeldPiece> widest; // each name's widest piece
        for (const std::vector<QString>& pieces : namePieces[c]) {
            HeldPiece w{0, QString()};
            for (const QString& piece : pieces)
                if (const double need = fileNameLineNeed(piece, MinimumCellPoints); need > w.need)
                    w = {need, piece};
            if (w.need <= most)
                widest.push_back(w);
            else
                brokenAnyway[c] = true;
        }
        std::sort(widest.begin(), widest.end(),
                  [](const HeldPiece& a, const HeldPiece& b) { return a.need < b.need; });
        holdable[c] = widest;
    }
    struct Tiers {
        std::vector<ColumnValues> values, body, bodyText, namesYield, nameParts, namesGrow,
            dateParts, headingWords, codeParts, tailsGiveWay, codeAnywhere, namesAnywhere,
            textAnywhere;
        std::vector<const std::vector<ColumnValues>*> list() const {
            return {&values,       &body,          &bodyText,     &namesYield, &nameParts,
                    &namesGrow,    &dateParts,     &headingWords, &codeParts,  &tailsGiveWay,
                    &codeAnywhere, &namesAnywhere, &textAnywhere};
        }
    };
    // The tiers with `widestPart` of each names' column held whole until the names break
    // anywhere.
    const auto tiersFor = [&](const std::vector<QString>& widestPart,
                              const std::vector<std::size_t>& tailsHeld) {
        Tiers k{values, body, bodyText, {}, {}, {}, dateParts, {}, codeParts, {}, {}, {}, {}};
        auto& values = k.values;
        auto& body = k.body;
        auto& bodyText = k.bodyText;
        auto& dateParts = k.dateParts;
        auto& codeParts = k.codeParts;
        k.namesYield = k.nameParts = k.namesGrow = bodyText;
        auto& namesYield = k.namesYield;
        auto& nameParts = k.nameParts;
        auto& namesGrow = k.namesGrow;
        for (int c = 0; c < t.cols; ++c) {
            if (shortest[c].isEmpty()) continue;
            namesYield[c] = ColumnValues{};
            namesYield[c].addWhole(shortest[c]);
            namesYield[c].floor = values[c].floor;
            namesGrow[c] = ColumnValues{};
            namesGrow[c].addWhole(widestPart[c]);
            namesGrow[c].floor = values[c].floor;
            for (std::size_t k = 0;
                 k < tailsHeld[c] && k < static_cast<std::size_t>(tails[c].size()); ++k)
                namesGrow[c].addWhole(tails[c][k]);
            nameParts[c] = namesGrow[c];
            // Its pieces whole where it keeps its width: "ABCDEFGHIJKLMNOPQRSTU" of a name split
            // in a column left as wide as it was given while the dates stood whole.
            bodyText[c].merge(namesGrow[c]);
        }
        // At 6 points the narrowest width whose lines the row holds ("2026-11-20-桩基检测-…" took
        // seven lines of a row of five).
        for (const NameCell& n : names)
            nameParts[n.col].floor =
                std::max(nameParts[n.col].floor,
                         fileNameCellWidth(n.name, n.height, MinimumCellPoints, room));
        // Down to its shortest name, the others broken into their pieces within their rows: in a
        // column as narrow as "x.vrt" every other name broke anywhere.
        for (int c = 0; c < t.cols; ++c)
            if (!shortest[c].isEmpty()) namesYield[c].merge(nameParts[c]);
        for (int c = 0; c < t.cols; ++c)
            if (!shortest[c].isEmpty()) dateParts[c] = namesGrow[c];
        // Then a heading's word breaks, then a remark's code after its "-" ("GB50007-" over "2011
        // 平板"), then anywhere, then a name anywhere, and last a text's Chinese words: past that
        // the table no longer holds its values and headings, and every column was cut to a share of
        // the room.
        k.headingWords = dateParts;
        auto& headingWords = k.headingWords;
        for (int c = 0; c < t.cols; ++c) headingWords[c].floor = uncut[c];
        for (int c = 0; c < t.cols; ++c)
            if (!shortest[c].isEmpty()) codeParts[c] = headingWords[c];
        // Then a name's tails (it broke "pile-_" over "-.vrt" sooner than a remark's code
        // anywhere).
        k.tailsGiveWay = codeParts;
        for (int c = 0; c < t.cols; ++c)
            if (!shortest[c].isEmpty()) {
                k.tailsGiveWay[c] = ColumnValues{};
                k.tailsGiveWay[c].addWhole(widestPart[c]);
                k.tailsGiveWay[c].floor = codeParts[c].floor;
                k.tailsGiveWay[c].anyWidth = true;
            }
        // Then its code anywhere, its Chinese words whole ("GB50" over "007-" over "2011 平板").
        k.codeAnywhere = k.tailsGiveWay;
        auto& codeAnywhere = k.codeAnywhere;
        for (int c = 0; c < t.cols; ++c)
            if (shortest[c].isEmpty() && words[c].faceEms > 0) {
                codeAnywhere[c] = ColumnValues{};
                codeAnywhere[c].floor = uncut[c];
            }
        k.namesAnywhere = codeAnywhere;
        auto& namesAnywhere = k.namesAnywhere;
        for (int c = 0; c < t.cols; ++c)
            if (!shortest[c].isEmpty()) {
                namesAnywhere[c] = ColumnValues{};
                namesAnywhere[c].floor = uncut[c];
                namesAnywhere[c].anyWidth = true;
            }
        // A text's Chinese words stay whole until then ("慢 / 速 / 维 / 持" stood one character a
        // line where the names kept their width, and where the dates broke).
        for (std::vector<ColumnValues>* tier :
             {&values, &body, &bodyText, &namesYield, &nameParts, &namesGrow, &dateParts,
              &headingWords, &codeParts, &k.tailsGiveWay, &codeAnywhere, &namesAnywhere})
            for (int c = 0; c < t.cols; ++c) (*tier)[c].merge(words[c]);
        k.textAnywhere = namesAnywhere;
        auto& textAnywhere = k.textAnywhere;
        for (int c = 0; c < t.cols; ++c)
            if (shortest[c].isEmpty() && words[c].faceEms > 0) {
                textAnywhere[c] = ColumnValues{};
                textAnywhere[c].text = true;
                textAnywhere[c].floor = uncut[c];
            }
        for (std::vector<ColumnValues>* tier :
             {&values, &body, &bodyText, &namesYield, &nameParts, &namesGrow, &dateParts,
              &headingWords, &codeParts, &k.tailsGiveWay, &codeAnywhere, &namesAnywhere,
              &textAnywhere})
            for (int c = 0; c < t.cols; ++c) {
                (*tier)[c].widens = !shortest[c].isEmpty() || words[c].faceEms > 0;
                // A column with a name broken anyway shortens for every twip it gains: the room
                // the table spares goes to it before the others take back what they gave up ("序
                // / 号" and the loads took 208 twips that would have saved a name of 40 "W"s two
                // lines at the shipped margins).
                if (brokenAnyway[c]) (*tier)[c].anyWidth = true;
            }
        return k;
    };
    // A name's piece is held whole where holding it gives up nothing more of the table than
    // breaking it: one name's 33 letters held broke every date, heading and remark (the remark's
    // code anywhere), where the name broken inside that piece left them whole.
    // What the other columns give up at a tier: nothing through namesGrow, the names' own tiers;
    // a name anywhere gives up no more of them than the remark's code anywhere before it.
    const auto othersGiveUp = [](std::size_t tier) {
        constexpr std::size_t NamesGrow = 5, CodeParts = 8, TailsGiveWay = 9, CodeAnywhere = 10,
                              NamesAnywhere = 11;
        return tier <= NamesGrow       ? NamesGrow
               : tier == TailsGiveWay  ? CodeParts
               : tier == NamesAnywhere ? CodeAnywhere
                                       : tier;
    };
    std::vector<QString> widestPart(widths.size());
    // The names' tails, the narrowest first; all of them held while the pieces are chosen.
    std::vector<std::size_t> tailsHeld(widths.size());
    for (int c = 0; c < t.cols; ++c) {
        std::sort(tails[c].begin(), tails[c].end(), [&](const QString& a, const QString& b) {
            return fileNameLineNeed(a, MinimumCellPoints) < fileNameLineNeed(b, MinimumCellPoints);
        });
        tailsHeld[c] = static_cast<std::size_t>(tails[c].size());
    }
    const Tiers none = tiersFor(widestPart, tailsHeld);
    // A piece may cost the dates, the headings' words and a remark's code after its "-", never
    // more than the names broken anywhere would.
    constexpr std::size_t CodeParts = 8;
    const std::size_t unheld = std::max(
        CodeParts, othersGiveUp(fitValueColumns(widths, none.list(), fontSize_, room).tier));
    for (int c = 0; c < t.cols; ++c) {
        // The most of its pieces that keep to that: each piece held asks more of the table.
        std::size_t lo = 0, hi = holdable[c].size();
        while (lo < hi) {
            const std::size_t mid = (lo + hi + 1) / 2;
            std::vector<QString> tried(widestPart);
            tried[c] = holdable[c][mid - 1].piece;
            if (othersGiveUp(
                    fitValueColumns(widths, tiersFor(tried, tailsHeld).list(), fontSize_, room)
                        .tier) <= unheld)
                lo = mid;
            else
                hi = mid - 1;
        }
        if (lo > 0) widestPart[c] = holdable[c][lo - 1].piece;
        // A name whose widest piece is not held breaks inside it, as one no column holds does.
        if (lo < holdable[c].size()) brokenAnyway[c] = true;
    }
    // Then as many tails, the narrowest first, as cost the table no more than a remark's code
    // after its "-": one tail no column holds ("M_-_-_-.vrt") broke that code and "慢速维持荷载法"
    // while every name broke through its tail anyway.
    for (int c = 0; c < t.cols; ++c) {
        if (tails[c].isEmpty()) continue;
        std::vector<std::size_t> tried(tailsHeld);
        tried[c] = 0;
        const std::size_t allowed = std::max(
            CodeParts,
            fitValueColumns(widths, tiersFor(widestPart, tried).list(), fontSize_, room).tier);
        std::size_t lo = 0, hi = static_cast<std::size_t>(tails[c].size());
        while (lo < hi) {
            const std::size_t mid = (lo + hi + 1) / 2;
            tried[c] = mid;
            if (fitValueColumns(widths, tiersFor(widestPart, tried).list(), fontSize_, room).tier <=
                allowed)
                lo = mid;
            else
                hi = mid - 1;
        }
        tailsHeld[c] = lo;
    }
    const Tiers held = tiersFor(widestPart, tailsHeld);
    const std::vector<const std::vector<ColumnValues>*> tiers = held.list();
    const ValueColumnFit fit = fitValueColumns(widths, tiers, fontSize_, room);
    if (!fit.changed) return;
    for (int c = 0; c < t.cols; ++c) t.colWidth[c] = fit.widths[c];
    fontSize_ = fit.points;
    // A row too low for its name's lines grows to hold them, each ending after a separator where
    // one is on it: a name is never cut, and "桩基检测-甲" over "区三号楼" stood where the lines as
    // full as their pieces fitted the row.
    for (const NameCell& n : names) {
        if (t.rowSpan[static_cast<std::size_t>(n.row * t.cols + n.col)] > 1) continue;
        const double width = fit.widths[static_cast<std::size_t>(n.col)];
        const double need = fileNameCellHeight(n.name, width, MinimumCellPoints);
        if (need > n.height) t.rowHeight[n.row] = std::max(t.rowHeight[n.row], std::ceil(need));
    }
}

} // namespace vrt
