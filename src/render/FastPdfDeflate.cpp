// The program's own deflateInit_, which the libraries it loads (Qt's PDF engine among them) call
// in place of zlib's: the pages of a long report are runs of glyph positions that the default
// level took a third of the writing to deflate, and that the fastest level deflates three times
// as fast into a file a quarter larger (the Word writer deflates at that level too).
#include "render/FastPdfDeflate.h"

#include <zlib.h>

namespace {

thread_local int fastScopes = 0;

} // namespace

// zlib's deflateInit_ is deflateInit2_ with these values (8 is zlib's default memory level).
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize) {
    return deflateInit2_(stream, fastScopes > 0 ? Z_BEST_SPEED : level, Z_DEFLATED, MAX_WBITS, 8,
                         Z_DEFAULT_STRATEGY, version, streamSize);
}

namespace vrt {

FastPdfDeflate::FastPdfDeflate() {
    ++fastScopes;
}

FastPdfDeflate::~FastPdfDeflate() {
    --fastScopes;
}

} // namespace vrt
