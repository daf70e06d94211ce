// icons.cpp -- the game's icon: the window's icon32.ico and the desktop's icon theme sizes.
//
// One drawing at every size: a faceted red gem in an old-gold setting on a carved teal stone
// tile. Small sizes keep only the shapes; from 48 pixels up the stone gets its grain, the gem
// its facets and a soft shadow, and a jungle leaf curls over the tile's corner.
#include <cmath>

#include "artkit.h"
#include "assetgen.h"

// The sizes of the hicolor theme the desktop picks from.
static const int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};
static const int DETAIL_SIZE = 48;  // from this size up the finer work shows
static const double UNITS = 32;     // the drawing's own units across the tile

static const double GEM_X = 16, GEM_Y = 16.5, GEM_R = 10.5;

static void gem_corner(int i, double r, double* x, double* y) {
  double a = (i * 45 + 22.5) * PI / 180;
  *x = GEM_X + r * cos(a);
  *y = GEM_Y + r * sin(a);
}

static void octagon(cairo_t* cr, double r) {
  cairo_new_path(cr);
  for (int i = 0; i < 8; i++) {
    double x, y;
    gem_corner(i, r, &x, &y);
    cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// The carved tile: a cool gradient, grain and a gold rim with a light top edge.
static void draw_tile(cairo_surface_t* s, int size) {
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, size / UNITS, size / UNITS);
  rounded_rect(cr, 1, 1, 30, 30, 6);
  cairo_pattern_t* stone = linear(0, 1, 0, 31, {{0, hex(0x4a7a6b)}, {1, hex(0x1a352f)}});
  cairo_set_source(cr, stone);
  cairo_fill(cr);
  cairo_pattern_destroy(stone);
  cairo_destroy(cr);
  if (size >= DETAIL_SIZE) add_noise(s, 0.05, 23);
  cr = cairo_create(s);
  cairo_scale(cr, size / UNITS, size / UNITS);
  rounded_rect(cr, 1, 1, 30, 30, 6);
  cairo_pattern_t* rim = linear(0, 1, 0, 31, {{0, hex(0xf3d27a)}, {0.5, hex(0xd9a93a)},
                                               {1, hex(0x8a6220)}});
  cairo_set_source(cr, rim);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  cairo_destroy(cr);
}

// The gem's facets: eight around a table, each lit by how much it faces the top left.
static void draw_facets(cairo_t* cr) {
  const double table = GEM_R * 0.55;
  for (int i = 0; i < 8; i++) {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    gem_corner(i, GEM_R, &x1, &y1);
    gem_corner(i + 1, GEM_R, &x2, &y2);
    gem_corner(i + 1, table, &x3, &y3);
    gem_corner(i, table, &x4, &y4);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_line_to(cr, x4, y4);
    cairo_close_path(cr);
    double facing = cos(((i + 0.5) * 45 + 22.5 - 225) * PI / 180);  // 1 towards the light
    set_source(cr, facing > 0 ? hex(0xffffff, 0.22 * facing) : hex(0x2a0006, -0.3 * facing));
    cairo_fill(cr);
  }
  octagon(cr, table);
  set_source(cr, hex(0xffffff, 0.16));
  cairo_fill(cr);
}

static void draw_gem(cairo_surface_t* s, int size) {
  cairo_surface_t* gem = new_canvas(size, size);
  cairo_t* cr = cairo_create(gem);
  cairo_scale(cr, size / UNITS, size / UNITS);
  octagon(cr, GEM_R);
  cairo_pattern_t* body = radial(13, 12, 1, 14, {{0, hex(0xff8a7a)}, {0.5, hex(0xd3262b)},
                                                 {1, hex(0x6e0c14)}});
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  if (size >= DETAIL_SIZE) draw_facets(cr);
  octagon(cr, GEM_R);
  set_source(cr, hex(0xf0c85a));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  if (size < DETAIL_SIZE) {
    cairo_rectangle(cr, 12.5, 13, 7, 7);
    set_source(cr, hex(0xffffff, 0.25));
    cairo_fill(cr);
  }
  cairo_arc(cr, 12.5, 11.5, 2.2, 0, 2 * PI);
  set_source(cr, hex(0xffffff, 0.85));
  cairo_fill(cr);
  cairo_destroy(cr);
  if (size >= DETAIL_SIZE) drop_shadow(gem, size / 64.0, size / 40.0, size / 40.0, 0.55);
  paste(s, gem);
  cairo_surface_destroy(gem);
}

// A leaf over the top-right corner, as the jungle grows over every stone of the temple.
static void draw_corner_leaf(cairo_surface_t* s, int size) {
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, size / UNITS, size / UNITS);
  draw_leaf(cr, 30.5, 1.5, 145, 9.5, 4.2, vine_green);
  draw_leaf(cr, 30.5, 1.5, 112, 7, 3.2, vine_light);
  cairo_destroy(cr);
}

static cairo_surface_t* draw_icon(int size) {
  cairo_surface_t* s = new_canvas(size, size);
  draw_tile(s, size);
  draw_gem(s, size);
  if (size >= DETAIL_SIZE) draw_corner_leaf(s, size);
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

ASSET_GROUP(icons) {
  cairo_surface_t* window_icon = draw_icon(32);
  save_ico(window_icon, "icon32.ico");
  cairo_surface_destroy(window_icon);
  for (int size : ICON_SIZES) {
    std::string n = std::to_string(size);
    save_and_free(draw_icon(size), "icons/hicolor/" + n + "x" + n + "/apps/tolvanor.png");
  }
}
