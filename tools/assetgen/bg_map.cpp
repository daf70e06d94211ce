// bg_map.cpp -- background 11, what stays put on the adventure map while its pages slide
// (map_pages.cpp paints the pages): the camp table under the map, the two wooden rails that
// hold the scroll flat along its top and bottom, the shadows of clouds drifting over it, a
// brass compass lying on it and jungle leaves hanging over its corners.
#include <algorithm>
#include <cmath>

#include "bg_paint.h"
#include "uikit.h"

static const Colour INK = hex(0x3b2a1a, 0.85);
static const Colour INK_SOFT = hex(0x3b2a1a, 0.45);
static const Colour GOLD = hex(0xd9a93a);
static const double RAIL_H = 24;  // the rails cover this much of the map's top and bottom

// ---------------------------------------------------------------- [SECTION] Table and rails

// Dark wood of the camp table under the map: planks with grain.
static void table(cairo_t* cr, Rng& rng) {
  sky_gradient(cr, {{0, hex(0x3a2414)}, {1, hex(0x24160c)}});
  for (double x = -20; x < BG_W; x += 190) {
    cairo_rectangle(cr, x, 0, 2, BG_H);
    set_source(cr, hex(0x120a04, 0.8));
    cairo_fill(cr);
    for (int i = 0; i < 10; i++) {
      double gx = x + rng.range(10, 180);
      cairo_move_to(cr, gx, 0);
      cairo_curve_to(cr, gx + rng.range(-12, 12), 250, gx + rng.range(-12, 12), 500, gx + rng.range(-6, 6), BG_H);
      set_source(cr, hex(0x5a3a20, rng.range(0.15, 0.4)));
      cairo_set_line_width(cr, rng.range(1, 3));
      cairo_stroke(cr);
    }
  }
}

// A rail of dark polished wood across the layer from y0, `RAIL_H` high, its edge towards
// the map lit, held down by brass pins.
static void rail(cairo_surface_t* layer, Rng& rng, double y0) {
  cairo_surface_t* wood = canvas_like(layer);
  cairo_t* cr = cairo_create(wood);
  cairo_rectangle(cr, 0, y0, BG_W, RAIL_H);
  fill_with(cr, linear(0, y0, 0, y0 + RAIL_H, {{0, hex(0x5a3a1e)}, {0.3, hex(0x7a5028)},
                                               {0.55, hex(0x4a2e14)}, {1, hex(0x2a1808)}}));
  for (int i = 0; i < 14; i++) {
    double gy = y0 + rng.range(3, RAIL_H - 3);
    cairo_move_to(cr, 0, gy);
    for (double x = 0; x <= BG_W; x += 100) cairo_line_to(cr, x, gy + rng.range(-1.5, 1.5));
    set_source(cr, hex(0x1a0c04, rng.range(0.15, 0.35)));
    cairo_set_line_width(cr, rng.range(0.8, 1.8));
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  bevel(wood, 2.5, 1.1);
  cr = cairo_create(wood);
  for (double x = 120; x < BG_W; x += 315) {
    cairo_arc(cr, x, y0 + RAIL_H / 2, 5, 0, 2 * PI);
    fill_with(cr, gold_pattern(y0 + RAIL_H / 2 - 5, y0 + RAIL_H / 2 + 5));
    cairo_arc(cr, x - 1.5, y0 + RAIL_H / 2 - 1.5, 1.6, 0, 2 * PI);
    set_source(cr, hex(0xfff4c0, 0.8));
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  drop_shadow(wood, 0, y0 > 0 ? -3 : 4, 6, 0.6);
  paste(layer, wood);
  cairo_surface_destroy(wood);
}
// ---------------------------------------------------------------- [SECTION] Overlays

// A compass in a brass case: the rose on a paper card under a ring of polished brass.
static void compass_rose(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y, r + 7, 0, 2 * PI);
  fill_with(cr, gold_pattern(y - r - 7, y + r + 7));
  cairo_arc(cr, x, y, r + 7, 0, 2 * PI);
  set_source(cr, INK);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, r, 0, 2 * PI);
  set_source(cr, hex(0xf0e0b8, 0.7));
  cairo_fill_preserve(cr);
  set_source(cr, INK);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, r * 0.86, 0, 2 * PI);
  set_source(cr, INK_SOFT);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (int i = 0; i < 16; i++) {
    double a = rad(i * 22.5 - 90), l = i % 4 == 0 ? r * 0.98 : i % 2 == 0 ? r * 0.62 : r * 0.42;
    double w = i % 4 == 0 ? r * 0.13 : r * 0.08;
    for (int half = 0; half < 2; half++) {
      double side = half ? 1 : -1;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + std::cos(a + side * 1.2) * w, y + std::sin(a + side * 1.2) * w);
      cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
      cairo_close_path(cr);
      set_source(cr, i % 4 == 0 ? (half ? GOLD : shade(GOLD, 0.6)) : (half ? hex(0xe8d4a8) : hex(0x8a6a40)));
      cairo_fill_preserve(cr);
      set_source(cr, INK);
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
    }
  }
  cairo_arc(cr, x, y, r * 0.07, 0, 2 * PI);
  set_source(cr, GOLD);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- [SECTION] The map

static void paint_map(Scene& sc) {
  Rng rng(111);

  // Layer 1: the table, seen only where no page lies.
  table(sc.cr[1], rng);

  // Layer 2: the rails, and the shadows of clouds drifting over the land between them.
  Soft shadows = soft_begin(4);
  for (int i = 0; i < 6; i++) {
    double x = rng.range(100, 1400), y = rng.range(120, 640);
    cloud(shadows.cr, rng, x, y, rng.range(220, 380), rng.range(70, 110), hex(0x2a1a0a), hex(0x2a1a0a));
  }
  soft_end(shadows, sc.cr[2], 30, 0.08);
  rail(sc.layer[2], rng, 0);
  rail(sc.layer[2], rng, BG_H - RAIL_H);

  // Layer 3: the brass compass.
  cairo_surface_t* rose = new_canvas(BG_W, BG_H);
  cairo_t* rose_cr = cairo_create(rose);
  compass_rose(rose_cr, 262, 100, 64);
  cairo_destroy(rose_cr);
  drop_shadow(rose, 3, 5, 5, 0.5);
  paste(sc.layer[3], rose, 0, 0);
  cairo_surface_destroy(rose);

  // Layer 4: jungle leaves hanging over the map's corners, out of focus and casting shade.
  Leafage front{hex(0x0a1a10), hex(0x3a6a34), -0.6, -0.8};
  cairo_surface_t* leaves = new_canvas(BG_W, BG_H);
  cairo_t* lc = cairo_create(leaves);
  frond(lc, rng, -40, -40, 330, 30, 90, 70, front);
  frond(lc, rng, -40, -20, 260, 62, 40, 60, front);
  banana_leaf(lc, rng, 1560, -30, 320, 120, 145, -30, front);
  frond(lc, rng, 1540, -40, 300, 120, 80, 66, front);
  banana_leaf(lc, rng, -60, 800, 300, 110, -40, 20, front);
  frond(lc, rng, 1560, 800, 280, -140, 40, 64, front);
  cairo_destroy(lc);
  rim_light(leaves, -0.6, -0.8, 2, hex(0xfff0c0, 0.45), 1.0);
  drop_shadow(leaves, 14, 22, 18, 0.45);
  paste(sc.layer[4], leaves, 0, 0);
  cairo_surface_destroy(leaves);
}

ASSET_GROUP(bg_map) { make_background(11, paint_map); }
