// Font names of the documents mapped to the fonts installed here.
#pragma once

namespace vrt {

// "宋体" is drawn with Noto Serif CJK SC and "Tahoma" with DejaVu Sans, Chinese in it with Noto
// Sans CJK SC; documents written keep the names "宋体" and "Tahoma" as they are. Needs a
// QGuiApplication.
void installFontSubstitutions();

// Installs the substitutions and makes the two CJK faces draw through their searchable copies
// (see SearchableFace.h), so that the text of a PDF or a print reads back as drawn: regular and
// bold Noto Serif CJK SC and regular Noto Sans CJK SC. Once a process; painting what may end
// in a PDF calls it first.
void useSearchableFaces();

// The searchable copies alone, registered once a process (useSearchableFaces does it too), on
// any thread: the PDF's painting thread registers them while the report's first page is composed.
void registerSearchableFaces();

} // namespace vrt
