// What the library's own code and tests reach inside a Leafdraw: the canvas each page is drawn
// on beside its file, and the open page's drawing tools. Neither type is part of the public
// interface, so neither is this.
#pragma once

#include "DrawingTools.h"
#include "leafcast/Leafdraw.h"

namespace leafcast {

struct LeafdrawAccess {
    // Every page from now on is drawn on `canvas` as well as into its file; null stops that.
    static void drawAlsoOn(Leafdraw& draw, Canvas* canvas) { draw.alsoOn_ = canvas; }
    // The open page's pen, brush and gradient rules, in its pixels; null while no page is
    // being recorded.
    static DrawingTools* pageTools(const Leafdraw& draw) { return draw.tools_.get(); }
};

} // namespace leafcast
