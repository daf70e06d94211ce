// page.h -- the browser page around the SDL backend: the canvas the compositor's picture goes
// to, and the page's full screen. Only the browser build of the SDL backend uses it.
#pragma once

#include <vector>

#include "../backend.h"

// Sends the rectangles `rects` of the logical picture to the page's canvas (all of it when
// `all`). The canvas takes the picture's own size; the page scales it into the window.
void page_send(const Canvas& picture, const std::vector<PixRect>& rects, bool all);
// Asks the browser for full screen of the whole page, or leaves it. A browser grants full
// screen only while it handles a player's click or key, so the request waits for the next.
void page_full_screen(bool on);
