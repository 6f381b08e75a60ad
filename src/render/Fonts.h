// Font names of the documents mapped to the fonts installed here.
#pragma once

namespace vrt {

// "宋体" is drawn with Noto Serif CJK SC and "Tahoma" with DejaVu Sans; documents written keep
// the names "宋体" and "Tahoma" as they are. Needs a QGuiApplication.
void installFontSubstitutions();

} // namespace vrt
