// A text for a listing of tab-separated lines (the inspection tool's output): a damaged text of a
// file, a time holding a line feed, cannot split a row or a column.
#pragma once

#include <QString>
#include <QStringView>

namespace vrt {

// The text with its control characters shown escaped: "\t", "\n" and "\r" for tab, line feed and
// carriage return, "\xHH" for the others (U+0000 to U+001F, U+007F to U+009F), and a backslash
// doubled, so that each escape reads back one way. Any other text is as it was: the text itself,
// shared, not copied (nearly every cell of a listing needs no escape).
QString escapedControlCharacters(const QString& text);
// The same for a text seen through a view (a grid cell's): the view itself when nothing in it
// needs an escape, else a view of its escaped form, written into `escaped` (valid while that is).
QStringView escapedControlCharacters(QStringView text, QString& escaped);

} // namespace vrt
