// match3.cpp -- the match-three game's pictures (data/minigames/match3/): the temple floor's
// cell and the golden tile laid on it, the cell's hit mask and its highlight, the five
// treasures and the joker, and the four hint arrows.
//
// The board lies in the temple's opening, its cells 70 px apart. Each treasure has its own
// colour and its own outline, so that it can be told apart without seeing colour: a ruby
// heart (red), a scallop shell (blue), a jade idol (green), a sun coin (yellow), an amethyst
// moon (purple); the joker is a rainbow crystal in a gold ring.
//
// [SECTION] Cells  [SECTION] Treasures  [SECTION] Joker  [SECTION] Arrows  [SECTION] Group
#include <cmath>

#include "artkit.h"
#include "uikit.h"

static const int CELL = 70;     // a cell, the mask and the highlight
static const int ITEM = 70;     // a treasure's picture, its shadow included
static const int ARROW = 44;
static const double MID = CELL / 2.0;
static const char* DIR = "data/minigames/match3/";

static std::string m3(const std::string& name) { return DIR + name; }

// A canvas whose origin is its centre.
static cairo_t* centred(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, width_of(s) / 2.0, height_of(s) / 2.0);
  return cr;
}

// Draws a layer with `draw` (origin at the centre), lights it as a raised shape and paints
// it over s.
template <class F>
static void raised(cairo_surface_t* s, double radius, double strength, F draw) {
  relief_layer(s, radius, strength, [&](cairo_t* cr) {
    cairo_translate(cr, width_of(s) / 2.0, height_of(s) / 2.0);
    draw(cr);
  });
}

// ---------------------------------------------------------------- [SECTION] Cells

// The floor of the board: a dark slab of temple stone sunk between raised joints, worn and
// speckled; lit from the upper left like every picture of the game.
static void make_cell() {
  cairo_surface_t* s = new_canvas(CELL, CELL);
  cairo_t* cr = cairo_create(s);
  cairo_rectangle(cr, 0, 0, CELL, CELL);
  set_source(cr, hex(0x1c1e18));
  cairo_fill(cr);
  cairo_destroy(cr);
  relief_layer(s, 3, 0.9, [](cairo_t* cr) {
    rounded_rect(cr, 2.5, 2.5, CELL - 5, CELL - 5, 6);
    fill_with(cr, stone_pattern(0, CELL, hex(0x4a4d40)));
  });
  mottle(s, 16, 0.16, 811, hex(0x10120c));
  // A shallow recess in the middle, where a treasure sits.
  relief_layer(s, 4, -0.7, [](cairo_t* cr) {
    rounded_rect(cr, 9, 9, CELL - 18, CELL - 18, 9);
    set_source(cr, hex(0x33362c, 0.7));
    cairo_fill(cr);
  });
  add_noise(s, 0.05, 812);
  save_and_free(s, m3("cell2.png"));
}

// A tile: an old-gold plate over the cell with a jade inlay and a carved sun, its golden
// border showing all round a treasure lying on it.
static void make_tile() {
  cairo_surface_t* s = new_canvas(CELL, CELL);
  relief_layer(s, 3, 1.1, [](cairo_t* cr) {
    chamfer_rect(cr, 1.5, 1.5, CELL - 3, CELL - 3, 7);
    fill_with(cr, gold_pattern(1.5, CELL - 1.5));
  });
  relief_layer(s, 3, -0.9, [](cairo_t* cr) {
    chamfer_rect(cr, 8, 8, CELL - 16, CELL - 16, 5);
    fill_with(cr, radial(MID - 8, MID - 10, 2, 40,
                         {{0, hex(0x6fd4b0)}, {0.5, hex(0x2a9a80)}, {1, hex(0x0e4a40)}}));
  });
  // The carved sun in the inlay, and a dot in each corner of the border.
  relief_layer(s, 1.5, -1.2, [](cairo_t* cr) {
    cairo_translate(cr, MID, MID);
    set_source(cr, hex(0x0b3a32, 0.75));
    cairo_set_line_width(cr, 1.6);
    cairo_arc(cr, 0, 0, 9, 0, 2 * PI);
    cairo_stroke(cr);
    for (int i = 0; i < 8; i++) {
      double a = i * PI / 4;
      cairo_move_to(cr, 12 * cos(a), 12 * sin(a));
      cairo_line_to(cr, 19 * cos(a), 19 * sin(a));
    }
    cairo_stroke(cr);
    for (int i = 0; i < 4; i++) {
      double a = PI / 4 + i * PI / 2;
      cairo_new_sub_path(cr);
      cairo_arc(cr, 30 * cos(a) * 1.04, 30 * sin(a) * 1.04, 1.8, 0, 2 * PI);
    }
    set_source(cr, hex(0x5a3a08, 0.8));
    cairo_fill(cr);
  });
  mottle(s, 12, 0.12, 821, hex(0x3a2806));
  add_noise(s, 0.035, 822);
  save_and_free(s, m3("tile.png"));
}

// Where a press counts for the item of a cell: the cell less a thin margin, so a pointer on
// the joint between two cells takes neither.
static void make_cellmask() {
  cairo_surface_t* s = new_canvas(CELL, CELL);
  cairo_t* cr = cairo_create(s);
  rounded_rect(cr, 3, 3, CELL - 6, CELL - 6, 10);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  save_and_free(s, m3("cellmask.png"));
}

// The highlight of the cell under the pointer, added as light: a warm glow filling the cell
// and a bright golden rim.
static void make_cellmark() {
  cairo_surface_t* s = new_canvas(CELL, CELL);
  cairo_t* cr = cairo_create(s);
  rounded_rect(cr, 4, 4, CELL - 8, CELL - 8, 9);
  fill_with(cr, radial(MID, MID, 4, 44, {{0, hex(0xffe7a0, 0.05)}, {0.7, hex(0xffc860, 0.22)},
                                         {1, hex(0xffb040, 0.5)}}));
  rounded_rect(cr, 4, 4, CELL - 8, CELL - 8, 9);
  set_source(cr, hex(0xffe8a8, 0.85));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_destroy(cr);
  blur(s, 1.2);
  save_and_free(s, m3("cellmark.png"));
}

// ---------------------------------------------------------------- [SECTION] Treasures
// Each is drawn around the centre of a 70 px canvas, about 58 px across, then finished alike:
// a fine grain, a dark contour and a soft shadow under it.

// A white highlight of the given size at (x, y), blurred, clipped to what is already drawn.
static void sheen(cairo_surface_t* s, double x, double y, double rx, double ry, double turn,
                  double alpha) {
  cairo_surface_t* l = canvas_like(s);
  cairo_t* cr = centred(l);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  set_source(cr, {1, 1, 1, alpha});
  cairo_fill(cr);
  cairo_destroy(cr);
  blur(l, std::max(1.0, std::min(rx, ry) * 0.5));
  paste(s, l, 0, 0, 1, CAIRO_OPERATOR_ATOP);
  cairo_surface_destroy(l);
}

// A treasure's body: its outline filled with a gradient from `light` at (lx, ly) through
// `base` to `dark` at `reach`, raised by a bevel `radius` wide.
static cairo_surface_t* treasure_body(void (*outline)(cairo_t*), double lx, double ly,
                                      double reach, Colour light, Colour base, Colour dark,
                                      double radius) {
  cairo_surface_t* s = new_canvas(ITEM, ITEM);
  raised(s, radius, 1.0, [&](cairo_t* cr) {
    outline(cr);
    fill_with(cr, radial(lx, ly, 2, reach, {{0, light}, {0.45, base}, {1, dark}}));
  });
  return s;
}

static void finish_treasure(cairo_surface_t* s, Colour contour, uint64_t seed) {
  add_noise(s, 0.025, seed);
  soft_copy_under(s, contour, 0, 0, 0.9, 2);
  drop_shadow(s, 2.5, 3.5, 3, 0.6);
}

// Red: a ruby cut as a heart, facets fanning from its table.
static void heart_path(cairo_t* cr, double k) {
  cairo_move_to(cr, 0, 25 * k);
  cairo_curve_to(cr, -10 * k, 15 * k, -28 * k, 4 * k, -27 * k, -9 * k);
  cairo_curve_to(cr, -26 * k, -25 * k, -6 * k, -27 * k, 0, -13 * k);
  cairo_curve_to(cr, 6 * k, -27 * k, 26 * k, -25 * k, 27 * k, -9 * k);
  cairo_curve_to(cr, 28 * k, 4 * k, 10 * k, 15 * k, 0, 25 * k);
  cairo_close_path(cr);
}

static void heart_outline(cairo_t* cr) { heart_path(cr, 1); }

static cairo_surface_t* ruby_heart() {
  const StoneHue& h = stone_hues[1];
  cairo_surface_t* s = treasure_body(heart_outline, -9, -10, 36, h.light, h.base, h.dark, 3);
  cairo_t* cr = centred(s);
  cairo_save(cr);
  heart_path(cr, 1);
  cairo_clip(cr);
  // Facets: rays from the table to the girdle, alternately lit and shaded.
  const double table = 0.5;
  for (int i = 0; i < 16; i++) {
    double a0 = i * PI / 8, a1 = (i + 1) * PI / 8;
    cairo_move_to(cr, 30 * table * cos(a0), 30 * table * sin(a0) - 2);
    cairo_line_to(cr, 40 * cos(a0), 40 * sin(a0));
    cairo_line_to(cr, 40 * cos(a1), 40 * sin(a1));
    cairo_close_path(cr);
    double lit = cos(a0 + PI / 16 + 2.3);  // facing the upper left
    set_source(cr, lit > 0 ? Colour{1, 1, 1, 0.16 * lit} : Colour{0.2, 0, 0.02, -0.22 * lit});
    cairo_fill(cr);
  }
  heart_path(cr, table);
  fill_with(cr, radial(-4, -6, 1, 16, {{0, mix(h.light, h.base, 0.3)}, {1, h.base}}));
  heart_path(cr, table);
  set_source(cr, {1, 0.85, 0.85, 0.55});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_destroy(cr);
  sheen(s, -13, -14, 8, 4, -0.7, 0.85);
  sheen(s, 10, 11, 3, 1.6, -0.7, 0.35);
  finish_treasure(s, shade(h.dark, 0.6), 831);
  return s;
}

// Blue: a scallop shell of turquoise-blue with fanning ribs and two little ears at its hinge.
static void scallop_path(cairo_t* cr) {
  cairo_move_to(cr, -6, 24);
  cairo_line_to(cr, -12, 27);
  cairo_line_to(cr, -14, 20);
  cairo_curve_to(cr, -30, 8, -31, -14, -20, -23);
  cairo_curve_to(cr, -8, -31, 8, -31, 20, -23);
  cairo_curve_to(cr, 31, -14, 30, 8, 14, 20);
  cairo_line_to(cr, 12, 27);
  cairo_line_to(cr, 6, 24);
  cairo_close_path(cr);
}

static cairo_surface_t* scallop() {
  const StoneHue& h = stone_hues[2];
  cairo_surface_t* s = treasure_body(scallop_path, -6, -14, 40, hex(0xbfe4ff), h.base, h.dark, 3);
  // Ribs: raised ridges fanning from the hinge, each lit on its left.
  relief_layer(s, 1.6, 1.3, [&](cairo_t* cr) {
    cairo_translate(cr, MID, MID);
    scallop_path(cr);
    cairo_clip(cr);
    for (int i = -4; i <= 4; i++) {
      double a = -PI / 2 + i * 0.3;
      cairo_move_to(cr, 0, 22);
      cairo_line_to(cr, 40 * cos(a - 0.07), 22 + 52 * sin(a - 0.07));
      cairo_line_to(cr, 40 * cos(a + 0.07), 22 + 52 * sin(a + 0.07));
      cairo_close_path(cr);
    }
    set_source(cr, hex(0x8cc4ff, 0.55));
    cairo_fill(cr);
  });
  // Growth lines across the ribs.
  cairo_t* cr = centred(s);
  cairo_save(cr);
  scallop_path(cr);
  cairo_clip(cr);
  for (double r : {14.0, 25.0, 36.0, 46.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 22, r, PI * 1.1, PI * 1.9);
  }
  set_source(cr, {0.02, 0.06, 0.25, 0.28});
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_destroy(cr);
  sheen(s, -10, -16, 9, 4, -0.4, 0.8);
  finish_treasure(s, shade(h.dark, 0.6), 832);
  return s;
}

// Green: a little jade idol, a round-cheeked head with a band across the brow, ear spools,
// closed eyes and a calm mouth carved in.
static void idol_path(cairo_t* cr) {
  rounded_rect(cr, -19, -25, 38, 51, 13);
  cairo_new_sub_path(cr);
  cairo_arc(cr, -21, 2, 7, 0, 2 * PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 21, 2, 7, 0, 2 * PI);
}

static cairo_surface_t* jade_idol() {
  const StoneHue& h = stone_hues[3];
  cairo_surface_t* s = treasure_body(idol_path, -7, -12, 42, hex(0xb8f0b0), h.base, h.dark, 4);
  mottle(s, 9, 0.14, 833, hex(0x04301a));
  relief_layer(s, 1.6, -1.3, [&](cairo_t* cr) {
    cairo_translate(cr, MID, MID);
    set_source(cr, hex(0x053a14, 0.8));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -17, -12);  // the band across the brow
    cairo_curve_to(cr, -6, -16, 6, -16, 17, -12);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, side * 12, -1);  // a closed eye
      cairo_curve_to(cr, side * 9, 2, side * 5, 2, side * 3, -1);
      cairo_stroke(cr);
      cairo_arc(cr, side * 21, 2, 2.6, 0, 2 * PI);  // the hole of an ear spool
      cairo_fill(cr);
    }
    cairo_move_to(cr, -2, 3);  // the nose
    cairo_line_to(cr, -3, 9);
    cairo_line_to(cr, 3, 9);
    cairo_stroke(cr);
    cairo_move_to(cr, -8, 15);  // the mouth
    cairo_curve_to(cr, -3, 18, 3, 18, 8, 15);
    cairo_stroke(cr);
  });
  sheen(s, -9, -17, 7, 3.5, -0.3, 0.7);
  sheen(s, -12, 9, 2.5, 5, 0, 0.35);
  finish_treasure(s, shade(h.dark, 0.55), 834);
  return s;
}

// Yellow: a gold coin stamped with a sun face, its rim of rays standing out.
static void sun_path(cairo_t* cr) {
  for (int i = 0; i < 24; i++) {
    double a = -PI / 2 + i * PI / 12, r = i % 2 ? 23.5 : 29;
    cairo_line_to(cr, r * cos(a), r * sin(a));
  }
  cairo_close_path(cr);
}

static cairo_surface_t* sun_coin() {
  cairo_surface_t* s =
      treasure_body(sun_path, -8, -10, 38, hex(0xfff3b0), hex(0xf2c423), hex(0x9a6200), 2.5);
  raised(s, 3, 1.1, [&](cairo_t* cr) {
    cairo_arc(cr, 0, 0, 19, 0, 2 * PI);
    fill_with(cr, gold_pattern(-19, 19));
  });
  relief_layer(s, 1.5, -1.3, [&](cairo_t* cr) {
    cairo_translate(cr, MID, MID);
    set_source(cr, hex(0x6a3e00, 0.8));
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 0, 0, 15.5, 0, 2 * PI);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {  // the eyes
      cairo_new_sub_path(cr);
      cairo_arc(cr, side * 5.5, -3.5, 1.9, 0, 2 * PI);
      cairo_fill(cr);
    }
    cairo_arc(cr, 0, 2, 7, 0.2 * PI, 0.8 * PI);  // the smile
    cairo_stroke(cr);
  });
  sheen(s, -9, -11, 8, 3.5, -0.7, 0.8);
  finish_treasure(s, hex(0x4a2e00), 835);
  return s;
}

// Purple: a crescent moon cut from amethyst, a small star of gold set in its hollow. The
// crescent is the disc of radius 27 less a disc of radius 21 about (12, -7): the outer arc
// runs round the lower left between the two circles' crossings, the inner arc comes back.
static void moon_path(cairo_t* cr) {
  const double R = 27, r = 21, cx = 12, cy = -7;
  double d = std::hypot(cx, cy), a = (R * R - r * r + d * d) / (2 * d);
  double h = std::sqrt(R * R - a * a);
  double bx = cx / d * a, by = cy / d * a, px = -cy / d * h, py = cx / d * h;
  double p1x = bx + px, p1y = by + py, p2x = bx - px, p2y = by - py;
  double o1 = std::atan2(p1y, p1x), o2 = std::atan2(p2y, p2x);
  if (o2 < o1) o2 += 2 * PI;
  double i2 = std::atan2(p2y - cy, p2x - cx), i1 = std::atan2(p1y - cy, p1x - cx);
  if (i1 > i2) i1 -= 2 * PI;
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, R, o1, o2);
  cairo_arc_negative(cr, cx, cy, r, i2, i1);
  cairo_close_path(cr);
}

static cairo_surface_t* amethyst_moon() {
  const StoneHue& h = stone_hues[5];
  cairo_surface_t* s = treasure_body(moon_path, -14, -4, 36, h.light, h.base, h.dark, 3.5);
  // Cut faces along the crescent.
  cairo_t* cr = centred(s);
  cairo_save(cr);
  moon_path(cr);
  cairo_clip(cr);
  for (int i = 0; i < 10; i++) {
    double a0 = 0.6 * PI + i * 0.15 * PI, a1 = a0 + 0.15 * PI;
    cairo_move_to(cr, 16 * cos(a0) - 3, 16 * sin(a0));
    cairo_line_to(cr, 30 * cos(a0), 30 * sin(a0));
    cairo_line_to(cr, 30 * cos(a1), 30 * sin(a1));
    cairo_close_path(cr);
    set_source(cr, i % 2 ? Colour{1, 1, 1, 0.12} : Colour{0.1, 0, 0.2, 0.16});
    cairo_fill(cr);
  }
  cairo_restore(cr);
  star_path(cr, 9, -2, 7.5, 3.2, 0);
  fill_with(cr, gold_pattern(-10, 6));
  star_path(cr, 9, -2, 7.5, 3.2, 0);
  set_source(cr, hex(0x5a3a00, 0.9));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_destroy(cr);
  sheen(s, -19, -9, 4, 9, 0.3, 0.8);
  finish_treasure(s, shade(h.dark, 0.6), 836);
  return s;
}

// ---------------------------------------------------------------- [SECTION] Joker
// A clear crystal sphere holding every colour of the treasures, in a ring of gold with four
// points: it draws the eye among the treasures and breaks everything around it.

static cairo_surface_t* joker() {
  cairo_surface_t* s = new_canvas(ITEM, ITEM);
  raised(s, 2.5, 1.1, [&](cairo_t* cr) {
    for (int i = 0; i < 4; i++) {
      double a = -PI / 2 + i * PI / 2;
      cairo_move_to(cr, 30 * cos(a), 30 * sin(a));
      cairo_line_to(cr, 14 * cos(a + 0.5), 14 * sin(a + 0.5));
      cairo_line_to(cr, 14 * cos(a - 0.5), 14 * sin(a - 0.5));
      cairo_close_path(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 24, 0, 2 * PI);
    fill_with(cr, gold_pattern(-30, 30));
  });
  cairo_surface_t* orb = canvas_like(s);
  paint_pixels(orb, [](double x, double y) {
    double dx = x - MID, dy = y - MID, r = std::hypot(dx, dy);
    if (r > 19.5) return Colour{0, 0, 0, 0};
    double t = std::atan2(dy, dx) / (2 * PI) + r / 40;
    Colour c = mix(hue_cycle(t), {1, 1, 1, 1}, 0.25 + 0.45 * smoothstep(14, 0, r));
    c = shade(c, 1.05 - 0.4 * smoothstep(8, 19.5, std::hypot(dx + 6, dy + 7)) * (r / 19.5));
    c.a = clamp01(19.5 - r);
    return c;
  });
  paste(s, orb);
  cairo_surface_destroy(orb);
  cairo_t* cr = centred(s);
  cairo_arc(cr, 0, 0, 19.5, 0, 2 * PI);
  set_source(cr, hex(0x5a3a00, 0.85));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  glint_path(cr, 5, 4, 9, 1.6);
  set_source(cr, {1, 1, 1, 0.9});
  cairo_fill(cr);
  cairo_destroy(cr);
  sheen(s, -7, -8, 6, 3.5, -0.7, 0.95);
  finish_treasure(s, hex(0x3a2600), 837);
  outer_glow(s, hex(0xfff0b0, 0.55), 4, 1);
  return s;
}

// ---------------------------------------------------------------- [SECTION] Arrows
// Arrow d points from the item the hint moves towards the one it swaps with: 1 right,
// 2 left, 3 down, 4 up. A gold arrow with a dark edge in a warm glow.

static void make_arrow(int d) {
  static const double turn[5] = {0, 0, PI, PI / 2, -PI / 2};
  cairo_surface_t* s = new_canvas(ARROW, ARROW);
  relief_layer(s, 2, 1.2, [&](cairo_t* cr) {
    cairo_translate(cr, ARROW / 2.0, ARROW / 2.0);
    cairo_rotate(cr, turn[d]);
    const double pts[][2] = {{15, 0}, {1, -13}, {1, -5.5}, {-14, -5.5},
                             {-14, 5.5}, {1, 5.5}, {1, 13}};
    for (auto& p : pts) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    cairo_identity_matrix(cr);
    fill_with(cr, gold_pattern(ARROW / 2.0 - 14, ARROW / 2.0 + 14));
  });
  soft_copy_under(s, hex(0x3a2000), 0, 0, 1, 2);
  outer_glow(s, hex(0xffd060, 0.7), 4, 1.5);
  save_and_free(s, m3("arrow" + std::to_string(d) + ".png"));
}

// ---------------------------------------------------------------- [SECTION] Group

ASSET_GROUP(match3) {
  make_cell();
  make_tile();
  make_cellmask();
  make_cellmark();
  cairo_surface_t* (*const treasures[])() = {ruby_heart, scallop, jade_idol, sun_coin,
                                               amethyst_moon};
  for (int k = 1; k <= 5; k++)
    save_and_free(treasures[k - 1](), m3("item1-" + std::to_string(k) + ".png"));
  save_and_free(joker(), m3("item1-10.png"));
  for (int d = 1; d <= 4; d++) make_arrow(d);
}
