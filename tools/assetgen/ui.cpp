// ui.cpp -- the window icon and the drawn mouse cursor.
#include <cmath>

#include "assetgen.h"


// A faceted red gem in an old-gold setting on carved teal stone: the game at a glance.
static cairo_surface_t* draw_icon(int size) {
  cairo_surface_t* s = new_canvas(size, size);
  cairo_t* cr = cairo_create(s);
  double k = size / 32.0;
  cairo_scale(cr, k, k);

  rounded_rect(cr, 1, 1, 30, 30, 6);
  cairo_pattern_t* stone = linear(0, 1, 0, 31, {{0, hex(0x3f6b5e)}, {1, hex(0x1d3a33)}});
  cairo_set_source(cr, stone);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(stone);
  set_source(cr, hex(0xd9a93a));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);

  // Gem: an octagon with a lit upper half and a table facet.
  cairo_new_path(cr);
  for (int i = 0; i < 8; i++) {
    double a = (i * 45 + 22.5) * PI / 180;
    cairo_line_to(cr, 16 + 10.5 * cos(a), 16.5 + 10.5 * sin(a));
  }
  cairo_close_path(cr);
  cairo_pattern_t* gem = radial(13, 12, 1, 14, {{0, hex(0xff8a7a)}, {0.5, hex(0xd3262b)}, {1, hex(0x6e0c14)}});
  cairo_set_source(cr, gem);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gem);
  set_source(cr, hex(0xf0c85a));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_rectangle(cr, 12.5, 13, 7, 7);
  set_source(cr, hex(0xffffff, 0.25));
  cairo_fill(cr);
  cairo_arc(cr, 12.5, 11.5, 2.2, 0, 2 * PI);
  set_source(cr, hex(0xffffff, 0.85));
  cairo_fill(cr);
  cairo_destroy(cr);
  return s;
}

// Windows icon file holding one 32-bit image (BMP form, which every reader understands).
static void save_ico(cairo_surface_t* s, const std::string& rel) {
  int n = cairo_image_surface_get_width(s);
  cairo_surface_flush(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  std::vector<uint8_t> b;
  auto u16 = [&](uint32_t v) { b.push_back(v & 255), b.push_back(v >> 8 & 255); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  int mask_row = (n + 31) / 32 * 4;
  uint32_t image_bytes = 40 + n * n * 4 + mask_row * n;
  u16(0), u16(1), u16(1);                                   // icon directory, one image
  b.push_back((uint8_t)n), b.push_back((uint8_t)n), b.push_back(0), b.push_back(0);
  u16(1), u16(32), u32(image_bytes), u32(6 + 16);           // directory entry
  u32(40), u32(n), u32(2 * n), u16(1), u16(32), u32(0);     // bitmap header
  u32(n * n * 4), u32(0), u32(0), u32(0), u32(0);
  for (int y = n - 1; y >= 0; y--) {                        // rows bottom-up, BGRA
    const uint32_t* row = (const uint32_t*)(data + y * stride);
    for (int x = 0; x < n; x++) {
      uint32_t p = row[x], a = p >> 24;
      auto un = [&](int sh) { return (uint8_t)(a ? (p >> sh & 255) * 255 / a : 0); };
      b.push_back(un(0)), b.push_back(un(8)), b.push_back(un(16)), b.push_back((uint8_t)a);
    }
  }
  b.insert(b.end(), (size_t)mask_row * n, 0);               // AND mask: all drawn
  write_file(rel, b);
}

// Gold arrow pointer with a dark-brown outline; its tip is the top-left pixel.
static void draw_cursor() {
  cairo_surface_t* s = new_canvas(40, 44);
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, 1.5, 1.5);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 0, 29);
  cairo_line_to(cr, 7.5, 22.5);
  cairo_line_to(cr, 13, 34);
  cairo_line_to(cr, 18.5, 31.5);
  cairo_line_to(cr, 13, 20.5);
  cairo_line_to(cr, 23, 20.5);
  cairo_close_path(cr);
  cairo_pattern_t* gold = linear(0, 0, 20, 30, {{0, hex(0xfff0b8)}, {0.35, hex(0xe8bb4a)}, {1, hex(0x9a6a1c)}});
  cairo_set_source(cr, gold);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gold);
  set_source(cr, hex(0x3b2a1a));
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // A thin highlight along the left edge.
  cairo_move_to(cr, 2.2, 4);
  cairo_line_to(cr, 2.2, 23);
  set_source(cr, hex(0xffffff, 0.6));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_destroy(cr);
  drop_shadow(s, 2, 3, 3, 0.45);
  save_and_free(s, "data/ui/cursor.png");
}

ASSET_GROUP(ui) {
  cairo_surface_t* icon = draw_icon(32);
  save_ico(icon, "icon32.ico");
  cairo_surface_destroy(icon);
  draw_cursor();
}
