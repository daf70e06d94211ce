// ball.cpp -- the ball game's pictures (data/minigames/ball/): the sliding stone of the rows
// and its light, the groove the stones slide in, the ball, the carved head that eats the
// balls (its face, its jaw and its shadow), and the help page's arrow.
//
// The game lays the stones 70 px apart and the rows 72 px apart; the head's centre is where
// the game draws it: its eyes 30 px either side and 3 px above, its mouth's cavity from 14 to
// 58 px below, and the jaw (a picture of its own, drawn over the ball it eats) 45 px below.
//
// [SECTION] Stones  [SECTION] Ball  [SECTION] Head  [SECTION] Help
#include <cmath>

#include "artkit.h"
#include "uikit.h"

static const Colour SANDSTONE = hex(0xb49a6c);
static const Colour HEAD_STONE = hex(0x7d8a70);
static const Colour MOUTH_DEEP = hex(0x1a0c08);

// ---------------------------------------------------------------- [SECTION] Stones

constexpr int STONE_PX = 72;  // the stone's picture; the stone itself 66 px across
constexpr double STONE_CUT = 9;

static void stone_outline(cairo_t* cr) { chamfer_rect(cr, 3, 3, 66, 66, STONE_CUT); }

// A sun glyph carved into the stone's face: a ring, a dot and four notches.
static void sun_glyph(cairo_t* cr, double cx, double cy) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  ellipse(cr, cx, cy, 13, 13);
  ellipse(cr, cx, cy, 9, 9);
  ellipse(cr, cx, cy, 3.5, 3.5);
  for (int k = 0; k < 4; k++) {
    double a = k * M_PI / 2 + M_PI / 4;
    double x = cx + 18 * cos(a), y = cy + 18 * sin(a);
    cairo_move_to(cr, x + 3 * cos(a), y + 3 * sin(a));
    cairo_line_to(cr, x + 3 * cos(a + 2.2), y + 3 * sin(a + 2.2));
    cairo_line_to(cr, x + 3 * cos(a - 2.2), y + 3 * sin(a - 2.2));
    cairo_close_path(cr);
  }
}

// The sliding block: warm sandstone with a gold band round its face and a carved sun.
static void make_shiftstone() {
  cairo_surface_t* s = new_canvas(STONE_PX, STONE_PX);
  relief_layer(s, 4, 1.3, [](cairo_t* cr) {
    stone_outline(cr);
    fill_with(cr, stone_pattern(3, 69, SANDSTONE));
  });
  mottle(s, 14, 0.18, 2001, hex(0x4a3520));
  add_noise(s, 0.05, 2002);
  relief_layer(s, 1.5, 1.4, [](cairo_t* cr) {
    chamfer_rect(cr, 9, 9, 54, 54, 6);
    chamfer_rect(cr, 12, 12, 48, 48, 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_with(cr, gold_pattern(9, 63));
  });
  cairo_surface_t* glyph = canvas_like(s);
  cairo_t* cr = cairo_create(glyph);
  sun_glyph(cr, 36, 36);
  set_source(cr, hex(0x000000));
  cairo_fill(cr);
  cairo_destroy(cr);
  engrave(s, glyph, hex(0x6a5232), 1.4);
  cairo_surface_destroy(glyph);
  save_and_free(s, "data/minigames/ball/shiftstone.png");
}

// The light of a stone under the pointer, added over it: bright at the rim, soft inside.
static void make_shiftstonelight() {
  cairo_surface_t* s = new_canvas(STONE_PX, STONE_PX);
  cairo_t* cr = cairo_create(s);
  stone_outline(cr);
  fill_with(cr, radial(36, 36, 6, 44, {{0, hex(0xfff0c0, 0.55)}, {0.7, hex(0xffd070, 0.8)},
                                        {1, hex(0xffc040, 1)}}));
  cairo_destroy(cr);
  save_and_free(s, "data/minigames/ball/shiftstonelight.png");
}

// The groove a row slides in: a dark channel between two bronze rails, 630 px long so that
// three of them side by side make a seamless row.
static void make_shiftline() {
  const int W = 630, H = 30;
  cairo_surface_t* s = new_canvas(W, H);
  relief_layer(s, 2, -1.0, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 8, W, 14);
    fill_with(cr, linear(0, 8, 0, 22, {{0, hex(0x1e1510)}, {0.5, hex(0x3a2a1c)},
                                       {1, hex(0x2a1e14)}}));
  });
  for (double y : {3.0, 22.0})
    relief_layer(s, 1.5, 1.2, [y](cairo_t* cr) {
      cairo_rectangle(cr, 0, y, W, 5);
      fill_with(cr, gold_pattern(y, y + 5));
    });
  // Rivets along the rails, at the stones' spacing so that the pattern repeats.
  relief_layer(s, 1, 1.5, [](cairo_t* cr) {
    for (int x = 35; x < W; x += 70) {
      ellipse(cr, x, 5.5, 2, 2);
      ellipse(cr, x, 24.5, 2, 2);
    }
    set_source(cr, hex(0xe8c868));
    cairo_fill(cr);
  });
  add_noise(s, 0.04, 2003);
  save_and_free(s, "data/minigames/ball/shiftline.png");
}

// ---------------------------------------------------------------- [SECTION] Ball

// A glowing amber ball with a gold band: it reads at once against stone and fire.
static void make_ball() {
  const int S = 48;
  const double c = S / 2.0, r = 19.5;
  cairo_surface_t* s = new_canvas(S, S);
  cairo_t* cr = cairo_create(s);
  ellipse(cr, c, c, r, r);
  fill_with(cr, radial(c - 6, c - 7, 2, r * 1.5, {{0, hex(0xfff2b0)}, {0.25, hex(0xffc040)},
                                                  {0.65, hex(0xd86a10)}, {1, hex(0x6a2208)}}));
  // The band round its middle, seen a little from above.
  cairo_save(cr);
  ellipse(cr, c, c, r, r);
  cairo_clip(cr);
  ellipse(cr, c, c + 3, r + 1, 6);
  ellipse(cr, c, c + 3, r + 1, 3.5);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fill_with(cr, gold_pattern(c - 3, c + 9));
  cairo_restore(cr);
  // Rim light at the lower right and a sharp highlight at the upper left.
  ellipse(cr, c, c, r - 1, r - 1);
  cairo_set_line_width(cr, 2);
  cairo_pattern_t* rim = linear(c - r, c - r, c + r, c + r, {{0, hex(0xffffff, 0)},
                                                             {0.7, hex(0xffffff, 0)},
                                                             {1, hex(0xffe0a0, 0.7)}});
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  ellipse(cr, c - 7, c - 8, 6, 4);
  fill_with(cr, radial(c - 7, c - 8, 0, 6, {{0, hex(0xffffff, 0.95)}, {1, hex(0xffffff, 0)}}));
  cairo_destroy(cr);
  outer_glow(s, hex(0xffa030, 0.5), 3, 1);
  save_and_free(s, "data/minigames/ball/ball.png");
}

// ---------------------------------------------------------------- [SECTION] Head
// Drawn on a canvas whose centre (HX, HY) is the head's centre in the game.

constexpr int HEAD_W = 240, HEAD_H = 200;
constexpr double HX = HEAD_W / 2.0, HY = 100;

// The face's outline: a broad, heavy-jawed block, rounder at the cheeks.
static void face_path(cairo_t* cr) {
  const double pts[] = {HX - 74, HY - 56, HX - 84, HY - 10, HX - 80, HY + 40, HX - 62, HY + 72,
                        HX,      HY + 80, HX + 62, HY + 72, HX + 80, HY + 40, HX + 84, HY - 10,
                        HX + 74, HY - 56, HX,      HY - 62};
  smooth_curve(cr, pts, 10, true);
}

// The open mouth: a wide, dark cavity with a red throat.
static void mouth_path(cairo_t* cr, double grow) {
  cairo_move_to(cr, HX - 60 - grow, HY + 22);
  cairo_curve_to(cr, HX - 40, HY + 10 - grow, HX + 40, HY + 10 - grow, HX + 60 + grow, HY + 22);
  cairo_curve_to(cr, HX + 56 + grow, HY + 58 + grow, HX - 56 - grow, HY + 58 + grow, HX - 60 - grow,
                 HY + 22);
  cairo_close_path(cr);
}

// The headdress: a gold band with studs and a fan of carved feathers above it.
static void headdress(cairo_surface_t* s) {
  relief_layer(s, 3, 1.2, [](cairo_t* cr) {
    for (int k = -4; k <= 4; k++) {
      double a = k * 0.22, bx = HX + 12 * k, by = HY - 50;
      double tx = bx + 60 * sin(a), ty = by - 58 * cos(a) + 6 * std::abs(k);
      cairo_move_to(cr, bx - 9, by);
      cairo_curve_to(cr, bx - 14, by - 30, tx - 10, ty + 10, tx, ty);
      cairo_curve_to(cr, tx + 10, ty + 10, bx + 14, by - 30, bx + 9, by);
      cairo_close_path(cr);
    }
    fill_with(cr, stone_pattern(HY - 100, HY - 40, shade(HEAD_STONE, 0.85)));
  });
  relief_layer(s, 2, 1.3, [](cairo_t* cr) {
    rounded_rect(cr, HX - 80, HY - 62, 160, 20, 6);
    fill_with(cr, gold_pattern(HY - 62, HY - 42));
  });
  relief_layer(s, 1.2, 1.5, [](cairo_t* cr) {
    for (int k = -3; k <= 3; k++) ellipse(cr, HX + 22 * k, HY - 52, 4, 4);
    fill_with(cr, radial(HX, HY - 56, 2, 90, {{0, hex(0x7fe0b0)}, {1, hex(0x2a8a60)}}));
  });
}

// Ear spools of gold at the sides.
static void ears(cairo_surface_t* s) {
  relief_layer(s, 2.5, 1.3, [](cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
      ellipse(cr, HX + side * 88, HY + 2, 14, 20);
      ellipse(cr, HX + side * 88, HY + 2, 6, 9);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_with(cr, gold_pattern(HY - 18, HY + 22));
  });
}

// Brows, eyes (deep sockets with jade stones), the broad nose and the upper lip, carved in.
static void features(cairo_surface_t* s) {
  relief_layer(s, 3, 1.4, [](cairo_t* cr) {  // brow ridge
    cairo_move_to(cr, HX - 66, HY - 20);
    cairo_curve_to(cr, HX - 40, HY - 34, HX - 12, HY - 28, HX, HY - 20);
    cairo_curve_to(cr, HX + 12, HY - 28, HX + 40, HY - 34, HX + 66, HY - 20);
    cairo_line_to(cr, HX + 62, HY - 12);
    cairo_curve_to(cr, HX + 40, HY - 22, HX + 14, HY - 18, HX, HY - 10);
    cairo_curve_to(cr, HX - 14, HY - 18, HX - 40, HY - 22, HX - 62, HY - 12);
    cairo_close_path(cr);
    fill_with(cr, stone_pattern(HY - 34, HY - 10, shade(HEAD_STONE, 1.15)));
  });
  relief_layer(s, 2.5, -1.5, [](cairo_t* cr) {  // sockets
    for (int side = -1; side <= 1; side += 2) ellipse(cr, HX + side * 30, HY - 3, 19, 10);
    set_source(cr, shade(HEAD_STONE, 0.45));
    cairo_fill(cr);
  });
  relief_layer(s, 1.5, 1.2, [](cairo_t* cr) {  // the jade eyes
    for (int side = -1; side <= 1; side += 2) ellipse(cr, HX + side * 30, HY - 3, 8, 6);
    fill_with(cr, radial(HX, HY - 6, 2, 40, {{0, hex(0xa8f0d0)}, {1, hex(0x1f7a58)}}));
  });
  relief_layer(s, 3, 1.3, [](cairo_t* cr) {  // nose
    cairo_move_to(cr, HX - 8, HY - 12);
    cairo_curve_to(cr, HX - 10, HY, HX - 22, HY + 4, HX - 20, HY + 12);
    cairo_curve_to(cr, HX - 10, HY + 16, HX + 10, HY + 16, HX + 20, HY + 12);
    cairo_curve_to(cr, HX + 22, HY + 4, HX + 10, HY, HX + 8, HY - 12);
    cairo_close_path(cr);
    fill_with(cr, stone_pattern(HY - 12, HY + 16, shade(HEAD_STONE, 1.1)));
  });
}

// The mouth's cavity, dark towards the throat, with upper teeth.
static void open_mouth(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  mouth_path(cr, 2);
  set_source(cr, shade(HEAD_STONE, 0.4));
  cairo_fill(cr);
  mouth_path(cr, 0);
  fill_with(cr, radial(HX, HY + 44, 4, 64, {{0, hex(0x5a1408)}, {0.6, hex(0x2a0a06)},
                                            {1, MOUTH_DEEP}}));
  cairo_destroy(cr);
  relief_layer(s, 1.5, 1.3, [](cairo_t* cr) {
    for (int k = -4; k <= 4; k++) {
      double x = HX + 11 * k, top = HY + 16 + 0.25 * k * k;
      cairo_move_to(cr, x - 5, top);
      cairo_line_to(cr, x + 5, top);
      cairo_line_to(cr, x + 3.5, top + 8);
      cairo_line_to(cr, x - 3.5, top + 8);
      cairo_close_path(cr);
    }
    set_source(cr, hex(0xe8dcc0));
    cairo_fill(cr);
  });
}

// The head: face, headdress, ears and features, with weathering and a soft shadow.
static void make_bowlhead() {
  cairo_surface_t* s = new_canvas(HEAD_W, HEAD_H);
  relief_layer(s, 8, 1.2, [](cairo_t* cr) {
    face_path(cr);
    fill_with(cr, stone_pattern(HY - 62, HY + 80, HEAD_STONE));
  });
  mottle(s, 22, 0.22, 2011, hex(0x2a3320));
  headdress(s);
  ears(s);
  features(s);
  open_mouth(s);
  add_noise(s, 0.05, 2012);
  save_and_free(s, "data/minigames/ball/bowlhead.png");
}

constexpr int JAW_W = 200, JAW_H = 84;
constexpr double JAW_DY = 45;  // the jaw's centre below the head's

// The jaw, drawn over the ball: the lower lip with its teeth and the chin, moving as the
// head chews. In the head's coordinates, moved up by JAW_DY into the jaw's picture.
static void make_bowlmouth() {
  cairo_surface_t* s = new_canvas(JAW_W, JAW_H);
  double ox = JAW_W / 2.0 - HX, oy = JAW_H / 2.0 - HY - JAW_DY;
  auto jaw = [ox, oy](cairo_t* cr) {
    cairo_translate(cr, ox, oy);
    cairo_move_to(cr, HX - 66, HY + 34);
    cairo_curve_to(cr, HX - 40, HY + 46, HX + 40, HY + 46, HX + 66, HY + 34);
    cairo_curve_to(cr, HX + 70, HY + 62, HX + 44, HY + 84, HX, HY + 86);
    cairo_curve_to(cr, HX - 44, HY + 84, HX - 70, HY + 62, HX - 66, HY + 34);
    cairo_close_path(cr);
  };
  relief_layer(s, 6, 1.3, [&](cairo_t* cr) {
    jaw(cr);
    fill_with(cr, stone_pattern(HY + 34 + oy, HY + 86 + oy, HEAD_STONE));
  });
  mottle(s, 18, 0.2, 2013, hex(0x2a3320));
  relief_layer(s, 1.5, 1.3, [ox, oy](cairo_t* cr) {  // lower teeth on the lip
    cairo_translate(cr, ox, oy);
    for (int k = -4; k <= 4; k++) {
      double x = HX + 11 * k, base = HY + 44 - 0.45 * k * k;
      cairo_move_to(cr, x - 5, base);
      cairo_line_to(cr, x + 5, base);
      cairo_line_to(cr, x + 3.5, base - 7);
      cairo_line_to(cr, x - 3.5, base - 7);
      cairo_close_path(cr);
    }
    set_source(cr, hex(0xe8dcc0));
    cairo_fill(cr);
  });
  relief_layer(s, 2, 1.2, [ox, oy](cairo_t* cr) {  // a gold lip plate on the chin
    cairo_translate(cr, ox, oy);
    rounded_rect(cr, HX - 22, HY + 58, 44, 12, 5);
    fill_with(cr, gold_pattern(HY + 58 + oy, HY + 70 + oy));
  });
  add_noise(s, 0.05, 2014);
  drop_shadow(s, 0, 3, 4, 0.5);
  save_and_free(s, "data/minigames/ball/bowlmouth.png");
}

// A soft dark shadow behind the head, cast on the wall and the fire's glow.
static void make_bowlshadow() {
  const int W = 280, H = 230;
  cairo_surface_t* s = new_canvas(W, H);
  cairo_t* cr = cairo_create(s);
  ellipse(cr, W / 2.0, H / 2.0, 96, 84);
  set_source(cr, hex(0x000000, 0.6));
  cairo_fill(cr);
  cairo_destroy(cr);
  blur(s, 14);
  save_and_free(s, "data/minigames/ball/bowlshadow.png");
}

// ---------------------------------------------------------------- [SECTION] Help

// A gold arrow pointing right (the help page mirrors it for left): the way a row slides.
static void make_helparrow() {
  const int W = 64, H = 44;
  cairo_surface_t* s = new_canvas(W, H);
  relief_layer(s, 2.5, 1.3, [](cairo_t* cr) {
    cairo_move_to(cr, 6, 16);
    cairo_line_to(cr, 34, 16);
    cairo_line_to(cr, 34, 6);
    cairo_line_to(cr, 58, 22);
    cairo_line_to(cr, 34, 38);
    cairo_line_to(cr, 34, 28);
    cairo_line_to(cr, 6, 28);
    cairo_close_path(cr);
    fill_with(cr, gold_pattern(6, 38));
  });
  drop_shadow(s, 1, 2, 2, 0.6);
  save_and_free(s, "data/minigames/ball/helparrow.png");
}

ASSET_GROUP(ball) {
  make_shiftstone();
  make_shiftstonelight();
  make_shiftline();
  make_ball();
  make_bowlhead();
  make_bowlmouth();
  make_bowlshadow();
  make_helparrow();
}
