// zlib's fastest level for the pages of the PDF engine, which deflates them at zlib's default
// level and offers no other.
#pragma once

namespace vrt {

// While one lives, a zlib stream begun on this thread through deflateInit (as Qt's PDF engine
// begins each page's) deflates at zlib's fastest level; streams begun with a level of their own
// (deflateInit2) and other threads keep theirs.
class FastPdfDeflate {
public:
    FastPdfDeflate();
    ~FastPdfDeflate();
    FastPdfDeflate(const FastPdfDeflate&) = delete;
    FastPdfDeflate& operator=(const FastPdfDeflate&) = delete;
};

} // namespace vrt
