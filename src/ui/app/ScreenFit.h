// Keeps every top-level window and dialog within the screen it opens on.
#pragma once

class QWidget;

namespace vrt {

// Limits `window` to the room of the screen it opens on: the screen's available area less what
// a window manager draws around a window. Content larger than that room goes, as it was laid
// out, into a scroll area that fills the window, so that every part of it stays reachable; a
// window that fits is left as it is. Called once the window's content is built (the end of its
// constructor); it looks again each time the window is shown, for content that grew since.
void fitToScreen(QWidget& window);

} // namespace vrt
