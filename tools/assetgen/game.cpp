// game.cpp -- the game screen's pictures: the top beam, the stone ledge behind the field and
// the rail in front of it, the score and time signs, the level-start banner, the win and
// loss panels, the strike and the big and small stars. No words: the game writes them.
//
// [SECTION] Stars  [SECTION] Strike  [SECTION] Panels  [SECTION] Banner
// [SECTION] Frame of the field  [SECTION] Signs
#include <cmath>

#include "artkit.h"
#include "uikit.h"

static const Colour JADE = hex(0x2f4a42);       // the field frame's stone
static const Colour DEEP_JADE = hex(0x22342f);  // the win panel's stone
static const Colour EMBER = hex(0x4a2a24);      // the loss panel's stone
static const Colour RIBBON = hex(0xb3262a);
static const Colour GEM_RED = hex(0xd3262b);

// A soft shadow under the picture, then the file.
static void shadowed(cairo_surface_t* s, const char* path, double dy, double radius, double a) {
  drop_shadow(s, 0, dy, radius, a);
  save_and_free(s, path);
}

// ---------------------------------------------------------------- [SECTION] Stars

// The ten corners of a five-pointed star, outer and inner by turns, the first at the top.
static void star_corners(double cx, double cy, double r, double ri, double xy[20]) {
  for (int i = 0; i < 10; i++) {
    double a = (-90 + i * 36) * PI / 180, rr = i % 2 ? ri : r;
    xy[2 * i] = cx + rr * cos(a);
    xy[2 * i + 1] = cy + rr * sin(a);
  }
}

// A cut gold star: each of its ten facets lit by how it faces the light from the top left.
static void paint_gold_star(cairo_surface_t* s, double cx, double cy, double r) {
  double xy[20];
  star_corners(cx, cy, r, r * 0.47, xy);
  cairo_t* cr = cairo_create(s);
  const Colour lit = hex(0xfff3b8), mid = hex(0xf1bb3a), dark = hex(0x8f560e);
  for (int i = 0; i < 10; i++) {
    int j = (i + 1) % 10;
    double mx = (xy[2 * i] + xy[2 * j]) / 2 - cx, my = (xy[2 * i + 1] + xy[2 * j + 1]) / 2 - cy;
    double facing = (-mx * 0.6 - my * 0.8) / std::hypot(mx, my);  // -1 away .. 1 towards
    Colour c = facing > 0 ? mix(mid, lit, facing) : mix(mid, dark, -facing);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_line_to(cr, xy[2 * j], xy[2 * j + 1]);
    cairo_close_path(cr);
    set_source(cr, c);
    cairo_set_line_width(cr, 0.6);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  for (int i = 0; i < 10; i++) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
  cairo_close_path(cr);
  set_source(cr, hex(0x5a3206, 0.85));
  cairo_set_line_width(cr, std::max(1.0, r * 0.045));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  glint_path(cr, cx - r * 0.28, cy - r * 0.3, r * 0.32, 0.18);
  set_source(cr, hex(0xffffff, 0.9));
  cairo_fill(cr);
  cairo_destroy(cr);
}

static void make_lit_star(const char* path, int size, double r) {
  cairo_surface_t* s = new_canvas(size, size);
  paint_gold_star(s, size / 2.0, size / 2.0, r);
  outer_glow(s, hex(0xffc640, 0.8), r * 0.22, 1.5);
  shadowed(s, path, 1.5, 2, 0.4);
}

// The empty place of a star: carved into dark stone, its edge catching a little gold.
static void make_empty_star(const char* path, int size, double r, uint64_t seed) {
  cairo_surface_t* s = new_canvas(size, size);
  double xy[20], c = size / 2.0;
  star_corners(c, c, r, r * 0.47, xy);
  relief_layer(s, 0, 0, [&](cairo_t* cr) {
    for (int i = 0; i < 10; i++) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_close_path(cr);
    set_source(cr, hex(0xc9963a, 0.9));
    cairo_set_line_width(cr, r * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  });
  cairo_surface_t* pit = canvas_like(s);
  cairo_t* cr = cairo_create(pit);
  for (int i = 0; i < 10; i++) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
  cairo_close_path(cr);
  fill_with(cr, stone_pattern(c - r, c + r, hex(0x26302c)));
  cairo_destroy(cr);
  mottle(pit, r * 0.5, 0.15, seed);
  add_noise(pit, 0.03, seed + 1);
  bevel(pit, r * 0.1, -1.2);
  paste(s, pit);
  cairo_surface_destroy(pit);
  save_and_free(s, path);
}

// ---------------------------------------------------------------- [SECTION] Strike

// Two gold laurel branches rising from a red gem under the five big stars: the mark of a
// win worth more than five.
static void make_strike() {
  const int W = 540, H = 170;
  const double cx = W / 2.0, base_y = 128;
  cairo_surface_t* s = new_canvas(W, H);
  relief_layer(s, 1.6, 1.3, [&](cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
      // The branch: a gentle arc from the gem out and up past the last star.
      const int leaves = 11;
      for (int i = 0; i <= leaves; i++) {
        double t = i / (double)leaves;
        double x = cx + side * (20 + 235 * t), y = base_y - 8 - 78 * t * t;
        double along = std::atan2(-156 * t, side * 235.0) * 180 / PI;
        double len = 30 - 10 * t, wid = 9 - 3 * t;
        for (int k = -1; k <= 1; k += 2) {
          double a = along + k * 38;
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_rotate(cr, a * PI / 180);
          cairo_move_to(cr, 0, 0);
          cairo_curve_to(cr, len * 0.3, -wid, len * 0.75, -wid * 0.8, len, 0);
          cairo_curve_to(cr, len * 0.75, wid * 0.8, len * 0.3, wid, 0, 0);
          cairo_close_path(cr);
          cairo_restore(cr);
        }
        if (i > 0) {
          double pt = (i - 1) / (double)leaves;
          cairo_move_to(cr, cx + side * (20 + 235 * pt), base_y - 8 - 78 * pt * pt);
          cairo_line_to(cr, x, y);
        }
      }
    }
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_pattern_t* gold = gold_pattern(30, base_y + 20);
    cairo_set_source(cr, gold);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
  });
  draw_medallion(s, cx, base_y, 24, hex(0x6b1a1c), 71);
  cairo_t* cr = cairo_create(s);
  draw_gem(cr, cx, base_y, 14, GEM_RED);
  cairo_destroy(cr);
  outer_glow(s, hex(0xffd060, 0.7), 7, 1.5);
  shadowed(s, "data/game/strike.png", 2, 3, 0.5);
}

// ---------------------------------------------------------------- [SECTION] Panels

// Red ribbons behind a title plaque, ending in swallowtails beyond its ends.
static void draw_ribbons(cairo_surface_t* s, double cx, double cy, double half, double reach,
                         double h) {
  relief_layer(s, 2, 1.1, [&](cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
      double x0 = cx + side * (half - 30), x1 = cx + side * (half + reach);
      cairo_move_to(cr, x0, cy - h / 2);
      cairo_line_to(cr, x1, cy - h / 2 + 6);
      cairo_line_to(cr, x1 - side * 18, cy + 4);
      cairo_line_to(cr, x1, cy + h / 2 + 2);
      cairo_line_to(cr, x0, cy + h / 2);
      cairo_close_path(cr);
    }
    fill_with(cr, linear(0, cy - h / 2, 0, cy + h / 2,
                         {{0, shade(RIBBON, 1.3)}, {0.5, RIBBON}, {1, shade(RIBBON, 0.5)}}));
  });
}

// A title plaque with its ribbons, centred on (cx, cy).
static void draw_title_plaque(cairo_surface_t* s, double cx, double cy, double w, double h,
                              Colour stone, uint64_t seed) {
  draw_ribbons(s, cx, cy, w / 2, 46, h * 0.62);
  draw_slab(s, cx - w / 2, cy - h / 2, w, h, {stone, 20, 5, seed});
  cairo_t* cr = cairo_create(s);
  draw_gem(cr, cx - w / 2 + 22, cy, 7, GEM_RED);
  draw_gem(cr, cx + w / 2 - 22, cy, 7, GEM_RED);
  cairo_destroy(cr);
}

// A large board of dark stone in gold with a title plaque whose middle is PANEL_TITLE_Y
// (62) pixels below the top: the win and loss sequences hang it from there.
static void make_panel(const char* path, int W, int H, Colour stone, Colour plaque, Colour glow,
                       uint64_t seed) {
  const double title_y = 62;
  cairo_surface_t* s = new_canvas(W, H);
  draw_slab(s, 14, 58, W - 28, H - 74, {stone, 36, 7, seed});
  // A fine gold line inside the edge, and a gem at each corner of it.
  relief_layer(s, 1, 1.2, [&](cairo_t* cr) {
    chamfer_rect(cr, 42, 122, W - 84, H - 160, 22);
    stroke_with(cr, gold_pattern(122, H - 38), 2.2);
  });
  cairo_t* cr = cairo_create(s);
  for (int i = 0; i < 4; i++)
    draw_gem(cr, i % 2 ? W - 42 : 42, i / 2 ? H - 38 : 122, 7, GEM_RED);
  cairo_destroy(cr);
  // A breath of coloured light over the stone from above.
  cairo_surface_t* light = canvas_like(s);
  cr = cairo_create(light);
  chamfer_rect(cr, 24, 68, W - 48, H - 94, 30);
  fill_with(cr, radial(W / 2.0, 110, 20, H * 0.8,
                       {{0, with_alpha(glow, 0.22)}, {1, with_alpha(glow, 0)}}));
  cairo_destroy(cr);
  paste(s, light);
  cairo_surface_destroy(light);
  draw_title_plaque(s, W / 2.0, title_y, 500, 92, plaque, seed + 7);
  shadowed(s, path, 6, 9, 0.6);
}

// ---------------------------------------------------------------- [SECTION] Banner

// The level-start banner: a plaque with ribbons and leaves at both ends.
static void make_banner() {
  const int W = 700, H = 170;
  const double cx = W / 2.0, cy = H / 2.0;
  cairo_surface_t* s = new_canvas(W, H);
  relief_layer(s, 1.5, 1.0, [&](cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < 4; i++)
        draw_leaf(cr, cx + side * 262, cy + 20 - i * 14, side < 0 ? 200 - i * 22 : -20 + i * 22,
                  62 - i * 6, 14, i % 2 ? vine_green : shade(vine_green, 0.8));
  });
  draw_title_plaque(s, cx, cy, 460, 104, JADE, 301);
  shadowed(s, "data/game/levelbanner.png", 5, 7, 0.55);
}

// ---------------------------------------------------------------- [SECTION] Frame of the field
// The field is 720 pixels wide in the middle of the screen; the pictures are as wide as the
// widest screen (1366) and are cut at the sides on narrower ones.

constexpr int FRAME_W = 1366;
constexpr double FIELD_HALF = 372;  // half the field, with a little room

// The beam above the field that the cannon glides along.
static void make_up() {
  const int W = 800, H = 60;
  cairo_surface_t* s = new_canvas(W, H);
  draw_slab(s, 6, 8, W - 12, 40, {JADE, 14, 4, 401});
  cairo_t* cr = cairo_create(s);
  for (int i = 0; i < 2; i++) draw_gem(cr, i ? W - 26 : 26, 28, 6, GEM_RED);
  cairo_destroy(cr);
  shadowed(s, "data/game/up.png", 4, 5, 0.6);
}

// Carved stone for the pedestals: blocks with joints, grained and weathered.
static void draw_pedestal(cairo_surface_t* s, double x0, double x1, double top, double bottom,
                          uint64_t seed) {
  cairo_surface_t* l = canvas_like(s);
  cairo_t* cr = cairo_create(l);
  cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
  fill_with(cr, stone_pattern(top, bottom, JADE));
  // Block joints: two courses, staggered.
  set_source(cr, hex(0x0c1412, 0.55));
  cairo_set_line_width(cr, 2);
  double mid = (top + bottom) / 2;
  cairo_move_to(cr, x0, mid);
  cairo_line_to(cr, x1, mid);
  for (double x = x0 + 40; x < x1; x += 130) {
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, mid);
    cairo_move_to(cr, x + 65, mid);
    cairo_line_to(cr, x + 65, bottom);
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  mottle(l, 30, 0.18, seed);
  add_noise(l, 0.035, seed + 1);
  bevel(l, 3, 1.0);
  paste(s, l);
  cairo_surface_destroy(l);
  // The gold cornice along the top.
  relief_layer(s, 1.5, 1.2, [&](cairo_t* cr2) {
    cairo_rectangle(cr2, x0, top - 7, x1 - x0, 12);
    fill_with(cr2, gold_pattern(top - 7, top + 5));
  });
}

// Behind the field's foot: stone pedestals left and right for the signs, and a shadow under
// the field between them.
static void make_downback() {
  const int H = 190;
  const double cx = FRAME_W / 2.0;
  cairo_surface_t* s = new_canvas(FRAME_W, H);
  cairo_t* cr = cairo_create(s);
  cairo_rectangle(cr, cx - FIELD_HALF, 0, 2 * FIELD_HALF, H);
  fill_with(cr, linear(0, 40, 0, H, {{0, hex(0x050a08, 0)}, {1, hex(0x050a08, 0.75)}}));
  cairo_destroy(cr);
  draw_pedestal(s, 0, cx - FIELD_HALF, 70, H, 501);
  draw_pedestal(s, cx + FIELD_HALF, FRAME_W, 70, H, 503);
  // Vines over the pedestals' inner corners.
  relief_layer(s, 1.2, 0.8, [&](cairo_t* cr2) {
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < 5; i++)
        draw_leaf(cr2, cx + side * (FIELD_HALF + 12), 66 + i * 4,
                  side < 0 ? 150 + i * 16 : 30 - i * 16, 44 - i * 4, 11,
                  i % 2 ? vine_green : shade(vine_green, 0.75));
  });
  shadowed(s, "data/game/downback2.png", 0, 6, 0.5);
}

// In front of the field's foot: a rail as wide as the field, with a cradle for the time bar
// in its middle; the pedestals beside it stay uncovered (the menu button stands there).
static void make_downfront() {
  const int H = 92;
  const double cx = FRAME_W / 2.0, half = FIELD_HALF + 14;
  cairo_surface_t* s = new_canvas(FRAME_W, H);
  draw_slab(s, cx - half, 16, 2 * half, 90, {JADE, 16, 5, 601});
  relief_layer(s, 2.5, -1.0, [&](cairo_t* cr) {
    chamfer_rect(cr, cx - 268, 20, 536, 70, 18);
    fill_with(cr, stone_pattern(20, 90, shade(JADE, 0.6)));
  });
  cairo_t* cr = cairo_create(s);
  for (int side = -1; side <= 1; side += 2) {
    draw_gem(cr, cx + side * 290, 50, 8, GEM_RED);
    draw_gem(cr, cx + side * (half - 28), 50, 6, GEM_RED);
  }
  cairo_destroy(cr);
  shadowed(s, "data/game/downfront2.png", -3, 6, 0.6);
}

// ---------------------------------------------------------------- [SECTION] Signs
// A tablet hanging on two short chains from the pedestal, turned as its slanted numbers
// lean, with an emblem over it. The numbers are painted by the game on the tablet's face,
// about 12 pixels left of and 12 below the picture's centre.

static void draw_chain(cairo_t* cr, double x, double y0, double y1) {
  for (double y = y0; y < y1; y += 7) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y + 3.5, 3.2, 0, 2 * PI);
  }
  cairo_set_line_width(cr, 1.8);
  cairo_pattern_t* g = gold_pattern(y0, y1);
  cairo_set_source(cr, g);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
}

static void draw_hourglass(cairo_t* cr, double cx, double cy) {
  cairo_move_to(cr, cx - 10, cy - 13);
  cairo_line_to(cr, cx + 10, cy - 13);
  cairo_line_to(cr, cx + 2, cy);
  cairo_line_to(cr, cx + 10, cy + 13);
  cairo_line_to(cr, cx - 10, cy + 13);
  cairo_line_to(cr, cx - 2, cy);
  cairo_close_path(cr);
  set_source(cr, hex(0xd9eef0, 0.55));
  cairo_fill_preserve(cr);
  set_source(cr, hex(0x3b2a1a));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 6, cy + 12);
  cairo_line_to(cr, cx + 6, cy + 12);
  cairo_line_to(cr, cx, cy + 5);
  cairo_close_path(cr);
  set_source(cr, hex(0xe8b84a));
  cairo_fill(cr);
  for (double y : {cy - 14.5, cy + 14.5}) {
    rounded_rect(cr, cx - 13, y - 2.5, 26, 5, 2);
    fill_with(cr, gold_pattern(y - 2.5, y + 2.5));
  }
}

static void make_sign(const char* path, double turn_deg, bool hourglass, uint64_t seed) {
  const int W = 170, H = 150;
  const double cx = W / 2.0 - 10, cy = H / 2.0 + 14;
  cairo_surface_t* tablet = new_canvas(W, H);
  draw_slab(tablet, cx - 66, cy - 30, 132, 60, {JADE, 12, 4.5, seed});
  cairo_surface_t* s = new_canvas(W, H);
  cairo_t* cr = cairo_create(s);
  draw_chain(cr, cx - 46, 4, cy - 30);
  draw_chain(cr, cx + 46, 4, cy - 30);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, turn_deg * PI / 180);
  cairo_translate(cr, -cx, -cy);
  cairo_set_source_surface(cr, tablet, 0, 0);
  cairo_paint(cr);
  cairo_identity_matrix(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(tablet);
  draw_medallion(s, cx, cy - 46, 17, hex(0x2b3b36), seed + 3);
  cr = cairo_create(s);
  if (hourglass)
    draw_hourglass(cr, cx, cy - 46);
  else
    draw_gem(cr, cx, cy - 46, 10, hex(0x2f9e5a));
  cairo_destroy(cr);
  shadowed(s, path, 3, 4, 0.6);
}

ASSET_GROUP(game) {
  make_up();
  make_downback();
  make_downfront();
  make_sign("data/game/pointssign.png", 8, false, 701);
  make_sign("data/game/timesign.png", -5, true, 711);
  make_banner();
  make_panel("data/game/winpanel.png", 880, 660, DEEP_JADE, JADE, hex(0xffd36a), 801);
  make_panel("data/game/losepanel.png", 720, 560, EMBER, hex(0x5a2b26), hex(0xff5030), 811);
  make_strike();
  make_lit_star("data/game/bigstar.png", 96, 36);
  make_empty_star("data/game/bigstarempty.png", 96, 33, 901);
  make_lit_star("data/game/smallstar.png", 64, 24);
  make_empty_star("data/game/smallstarempty.png", 64, 22, 911);
}
