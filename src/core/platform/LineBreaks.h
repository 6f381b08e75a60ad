// Where the report's own layout ends a line of text: between words where a break between words
// fits, within a word of Chinese characters only where none does, between any two characters
// last.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vrt {

// How good a place a position of a text is for a line's end, worst first.
enum class BreakPlace {
    None,         // never: inside a surrogate pair, or at the text's start
    AnyCharacter, // between two characters of a word of letters or digits
    WithinWord,   // between two Chinese characters of one word ("试" and "桩" of "试桩")
    WithinLabel, // between two words of a label before its colon ("检测" and "日期" of "检测日期:")
    BetweenWords, // after a blank, between two words, before "(" or after ":"
};

// The place before each character of `text` and at its end: size() + 1 entries. Chinese words
// are the dictionary's (ICU's word boundaries) with the trade's own compound terms ("试桩",
// "荷载", "千斤顶", ...) kept whole where the dictionary splits them; a label's words before
// its colon go together ("检测日期: 2026-11-20" breaks before "检测日期" rather than after
// "检测"); a break is never put before a closing mark or after an opening one (Unicode's
// line-breaking rules).
std::vector<BreakPlace> breakPlaces(const QString& text);

// `line` (one line of text, no line break) broken greedily into lines no wider than `room`
// twips at `points` (as reportTextWidth measures, blanks at a line's end not counted): each
// line as long as fits, ending at the last place between words that fits, else the last between
// a label's words, else the last within a word, else the last character that fits (a line holds one
// character at least). Each line keeps its trailing blanks, so the lines joined are the text.
QStringList breakLine(const QString& line, double room, double points);

} // namespace vrt
