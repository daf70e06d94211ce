// page.cpp -- the browser page around the SDL backend: the compositor's picture sent to the
// canvas a rectangle at a time, full screen through the browser, and no display to lose.
#include "page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

// The canvas's pixels as the page takes them: bytes red, green, blue, alpha.
static std::vector<uint32_t> rgba;

// The compositor holds 0xAARRGGBB words; a canvas wants the bytes R, G, B, A, which on a
// little-endian machine is the word 0xAABBGGRR, opaque.
static void convert(const Canvas& from, const PixRect& r) {
  for (int y = r.y; y < r.y + r.h; y++) {
    const uint32_t* src = from.px + (size_t)y * from.pitch + r.x;
    uint32_t* dst = rgba.data() + (size_t)y * from.w + r.x;
    for (int x = 0; x < r.w; x++) {
      uint32_t p = src[x];
      dst[x] = 0xFF000000u | (p & 0x0000FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
    }
  }
}

// Puts the rectangles (x, y, w, h each) of the w x h pixels at `px` on the canvas. A canvas
// of another size (a new picture size, or one SDL gave it) takes the picture's size and the
// whole picture, and the page fits it into the window again.
EM_JS(void, put_on_canvas, (const uint32_t* px, int w, int h, const int* rects, int count), {
  var canvas = Module['canvas'];
  var page = Module['pageCanvas'];
  if (!page || page.buffer !== HEAPU8.buffer || page.px !== px || page.w !== w || page.h !== h) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, px, w * h * 4);
    page = Module['pageCanvas'] = {buffer: HEAPU8.buffer, px: px, w: w, h: h,
      image: new ImageData(bytes, w, h), context: null};
  }
  if (!page.context || canvas.width != w || canvas.height != h) {
    canvas.width = w;
    canvas.height = h;
    page.context = canvas.getContext('2d', {alpha: false});
    page.context.putImageData(page.image, 0, 0);
    Module['pageResized']();
    return;
  }
  for (var i = 0; i < count; i++) {
    var r = (rects >> 2) + 4 * i;
    page.context.putImageData(page.image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2],
                              HEAP32[r + 3]);
  }
});

void page_send(const Canvas& picture, const std::vector<PixRect>& rects, bool all) {
  size_t size = (size_t)picture.w * picture.h;
  if (rgba.size() != size) {
    rgba.assign(size, 0xFF000000u);
    all = true;
  }
  static std::vector<PixRect> whole(1);
  whole[0] = {0, 0, picture.w, picture.h};
  const std::vector<PixRect>& sent = all ? whole : rects;
  for (const PixRect& r : sent) convert(picture, r);
  if (!sent.empty())
    put_on_canvas(rgba.data(), picture.w, picture.h, &sent[0].x, (int)sent.size());
}

void page_full_screen(bool on) {
  if (on)
    emscripten_request_fullscreen("#page", 1);
  else
    emscripten_exit_fullscreen();
}

// ---------------------------------------------------------------- [SECTION] Display lost
// A page's canvas never goes away while the game runs in it: a closed or hidden tab is told
// to the game as the window's deactivation, which saves.

void on_display_lost(void (*)()) {}
void plat_watch_display() {}
