// puzzle.cpp -- the picture puzzle's art (data/minigames/puzzle/): seven temple paintings,
// 640 x 640, one per variant (<variant>/puzzle.png), and the shadows laid over every tile
// (tileshadow64/80/128.png).
//
// The game cuts a painting into 5 x 5 or 8 x 8 tiles and turns them, so every part of it
// carries something that shows which way is up: blocks lit from the top left, things that
// hang, stand or burn upwards. Each painting has two glowing points (eyes, lanterns, fires,
// stars) where the game lights its glows when the picture is whole; their places below are
// the game's, in the painting's pixels.
//
// [SECTION] Kit  [SECTION] 1 The Watcher  [SECTION] 2 The Lantern Gate
// [SECTION] 3 The Serpent Stair  [SECTION] 4 The Fire Shrine  [SECTION] 5 The Serpent Relief
// [SECTION] 6 The Hall of Pillars  [SECTION] 7 The Sky Temple  [SECTION] Tile shadows
#include <cmath>
#include <functional>

#include "artkit.h"
#include "bg_paint.h"
#include "uikit.h"

// ---------------------------------------------------------------- [SECTION] Kit

static const int P = 640;  // a painting's width and height

struct Point {
  double x, y;
};
// The glowing points of variants 1..7, in the painting's pixels: the game's screen positions
// less the picture's top-left corner (centre x - 320, y 50).
static const Point eyes[8][2] = {
    {},
    {{163, 262}, {470, 262}}, {{196, 232}, {440, 232}}, {{153, 292}, {483, 292}},
    {{124, 222}, {514, 222}}, {{158, 398}, {482, 398}}, {{116, 294}, {524, 294}},
    {{141, 161}, {456, 161}},
};

static const Stone GREY{hex(0x2c2e26), hex(0x67685a), hex(0xb4ad8a), hex(0x4f7a2c), -1};
static const Stone SAND{hex(0x4a3422), hex(0x9a7a54), hex(0xe2c896), hex(0x5d7a30), -1};
static const Stone NIGHT{hex(0x1a1c24), hex(0x3c4050), hex(0x8a8aa0), hex(0x2c4a30), -1};
static const Leafage JUNGLE{hex(0x12301a), hex(0x6fa048), -0.7, -0.7};
static const Leafage DUSK_LEAVES{hex(0x0e2218), hex(0x4d7a3e), -0.7, -0.7};
static const Leafage NIGHT_LEAVES{hex(0x08140f), hex(0x2c4a36), -0.7, -0.7};

// Draws with `draw` on a layer of its own, lights the layer's edges that face the light,
// lays a soft shadow under it and paints it over the painting.
static void lit_layer(cairo_surface_t* s, Colour rim, double shadow,
                      const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* l = canvas_like(s);
  cairo_t* cr = cairo_create(l);
  draw(cr);
  cairo_destroy(cr);
  if (rim.a > 0) rim_light(l, -0.7, -0.7, 3, rim, 1.5, 0, P);
  if (shadow > 0) drop_shadow(l, 5, 8, 9, shadow);
  paste(s, l);
  cairo_surface_destroy(l);
}

// A carved layer: the shapes drawn by `draw` raised out of (or, strength < 0, cut into) the
// stone by light from the top left.
static void carved_layer(cairo_surface_t* s, double radius, double strength,
                         const std::function<void(cairo_t*)>& draw) {
  relief_layer(s, radius, strength, [&](cairo_t* cr) { draw(cr); });
}

// The painter's last touches: brush texture, grain, a darker rim all round, and the file.
static void finish_painting(cairo_surface_t* s, int variant) {
  texture_layer(s, 2.5, 0.22);
  mottle(s, 40, 0.06, 700 + variant);
  add_noise(s, 0.025, 710 + variant);
  cairo_t* cr = cairo_create(s);
  cairo_rectangle(cr, 0, 0, P, P);
  fill_with(cr, radial(P / 2.0, P / 2.0, P * 0.42, P * 0.78,
                       {{0, hex(0x000000, 0)}, {1, hex(0x0c0804, 0.45)}}));
  cairo_destroy(cr);
  save_and_free(s, "data/minigames/puzzle/" + std::to_string(variant) + "/puzzle.png");
}

// A faceted gem in a carved gold socket: the eyes of the idols and serpents.
static void socket_gem(cairo_t* cr, double x, double y, double r, Colour c) {
  glow(cr, x, y, r * 3.2, with_alpha(c, 0.35));
  cairo_arc(cr, x, y, r * 1.35, 0, 2 * PI);
  fill_with(cr, gold_pattern(y - r * 1.35, y + r * 1.35));
  cairo_arc(cr, x, y, r * 1.35, 0, 2 * PI);
  set_source(cr, hex(0x3b2a1a, 0.9));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  draw_gem(cr, x, y, r, c);
}

// A hanging lantern of bronze and glass lit from within, its body centred on (x, y), hung by
// a chain from y `top`.
static void lantern(cairo_t* cr, double x, double y, double top, Colour light) {
  for (double cy = top; cy < y - 40; cy += 9) {
    ellipse(cr, x, cy + 4, 3, 5);
    set_source(cr, hex(0x2a1c10));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
  glow(cr, x, y, 70, with_alpha(light, 0.45), hex(0xffffff, 0.6));
  // Roof, glass body between four ribs, and the base with its finial.
  cairo_move_to(cr, x - 30, y - 26);
  cairo_line_to(cr, x, y - 48);
  cairo_line_to(cr, x + 30, y - 26);
  cairo_close_path(cr);
  fill_with(cr, linear(x - 30, 0, x + 30, 0, {{0, hex(0xd7a648)}, {0.5, hex(0x8a5a22)}, {1, hex(0x3a2410)}}));
  rounded_rect(cr, x - 22, y - 26, 44, 50, 8);
  fill_with(cr, radial(x - 4, y - 4, 2, 34, {{0, hex(0xfffbe8)}, {0.35, shade(light, 1.3)},
                                              {1, shade(light, 0.55)}}));
  for (double rx : {-22.0, -8.0, 8.0, 22.0}) {
    cairo_move_to(cr, x + rx * 0.95, y - 26);
    cairo_line_to(cr, x + rx, y + 24);
  }
  set_source(cr, hex(0x3a2410));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_rectangle(cr, x - 26, y + 22, 52, 8);
  fill_with(cr, gold_pattern(y + 22, y + 30));
  cairo_move_to(cr, x - 8, y + 30);
  cairo_line_to(cr, x, y + 46);
  cairo_line_to(cr, x + 8, y + 30);
  fill_with(cr, gold_pattern(y + 30, y + 46));
}

// A torch in an iron bracket on a wall, its flame centred on (x, y).
static void wall_torch(cairo_t* cr, double x, double y, double dir) {
  cairo_move_to(cr, x - dir * 40, y + 58);
  cairo_curve_to(cr, x - dir * 18, y + 60, x - 4 * dir, y + 50, x, y + 34);
  set_source(cr, hex(0x1e1712));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_move_to(cr, x - 9, y + 20);
  cairo_line_to(cr, x - 5, y + 60);
  cairo_line_to(cr, x + 5, y + 60);
  cairo_line_to(cr, x + 9, y + 20);
  cairo_close_path(cr);
  fill_with(cr, linear(x - 9, 0, x + 9, 0, {{0, hex(0x8a5a30)}, {1, hex(0x3a220e)}}));
  ellipse(cr, x, y + 20, 12, 5);
  set_source(cr, hex(0x2a1a0c));
  cairo_fill(cr);
  flame(cr, x, y + 22, 56);
}

// ---------------------------------------------------------------- [SECTION] 1 The Watcher
// A giant face carved into the jungle's rock, roots and lianas over it, its eyes two gems.

static void face_outline(cairo_t* cr) {
  cairo_move_to(cr, 40, 700);
  cairo_curve_to(cr, 20, 430, 30, 190, 90, 110);
  cairo_curve_to(cr, 160, 30, 480, 30, 550, 110);
  cairo_curve_to(cr, 610, 190, 620, 430, 600, 700);
  cairo_close_path(cr);
}

static void watcher_features(cairo_t* cr, double ex0, double ex1, double ey) {
  // The crown's band, brows, almond eyes, the long nose and the calm lips.
  cairo_rectangle(cr, 80, 118, 480, 46);
  cairo_move_to(cr, 70, 218);
  cairo_curve_to(cr, 130, 180, 230, 178, 290, 222);
  cairo_line_to(cr, 286, 236);
  cairo_curve_to(cr, 230, 200, 140, 200, 74, 232);
  cairo_close_path(cr);
  cairo_move_to(cr, 570, 218);
  cairo_curve_to(cr, 510, 180, 410, 178, 350, 222);
  cairo_line_to(cr, 354, 236);
  cairo_curve_to(cr, 410, 200, 500, 200, 566, 232);
  cairo_close_path(cr);
  for (double ex : {ex0, ex1}) {
    cairo_move_to(cr, ex - 62, ey + 4);
    cairo_curve_to(cr, ex - 30, ey - 30, ex + 30, ey - 30, ex + 62, ey + 2);
    cairo_curve_to(cr, ex + 30, ey + 26, ex - 30, ey + 26, ex - 62, ey + 4);
    cairo_close_path(cr);
  }
  cairo_move_to(cr, 300, 240);
  cairo_curve_to(cr, 292, 320, 270, 380, 262, 410);
  cairo_curve_to(cr, 290, 432, 350, 432, 378, 410);
  cairo_curve_to(cr, 370, 380, 348, 320, 340, 240);
  cairo_close_path(cr);
  cairo_move_to(cr, 220, 488);
  cairo_curve_to(cr, 270, 462, 370, 462, 420, 488);
  cairo_curve_to(cr, 370, 530, 270, 530, 220, 488);
  cairo_close_path(cr);
}

static void paint_watcher() {
  cairo_surface_t* s = new_canvas(P, P);
  cairo_t* cr = cairo_create(s);
  Rng rng(101);
  cairo_rectangle(cr, 0, 0, P, P);
  fill_with(cr, linear(0, 0, 0, P, {{0, hex(0x2d5a4c)}, {0.5, hex(0x6e8a5a)}, {1, hex(0x2a3a22)}}));
  light_shafts(cr, rng, 80, -40, 40, 80, 7, hex(0xfff0b0, 0.25));
  treeline(cr, rng, 11, 160, 60, 90, 34, hex(0x2c5038));
  for (double x : {30.0, 610.0}) crown(cr, rng, x, 80, 90, 80, 16, DUSK_LEAVES);
  cairo_destroy(cr);
  const Point* e = eyes[1];
  lit_layer(s, hex(0xffe6a8, 0.8), 0.6, [&](cairo_t* c) {
    face_outline(c);
    fill_with(c, radial(230, 200, 30, 560, {{0, GREY.lit}, {0.5, GREY.mid}, {1, GREY.dark}}));
    cairo_save(c);
    face_outline(c);
    cairo_clip(c);
    block_wall(c, rng, 0, 0, P, P, 64, {with_alpha(GREY.dark, 0.6), with_alpha(GREY.mid, 0.35),
                                       with_alpha(GREY.lit, 0.35), GREY.moss, -1}, 0.8);
    cairo_restore(c);
  });
  carved_layer(s, 5, 1.4, [&](cairo_t* c) {
    watcher_features(c, e[0].x, e[1].x, e[0].y);
    set_source(c, with_alpha(GREY.mid, 0.85));
    cairo_fill(c);
    glyph_band(c, 84, 120, 472, 42, GREY);
  });
  cr = cairo_create(s);
  for (int i = 0; i < 2; i++) {
    // Dark hollows of the eyes, the gems in them, the mouth's line and the nostrils.
    ellipse(cr, e[i].x, e[i].y + 2, 44, 15);
    set_source(cr, hex(0x14120c, 0.75));
    cairo_fill(cr);
    socket_gem(cr, e[i].x, e[i].y, 17, stone_hues[7].base);
  }
  socket_gem(cr, 320, 141, 14, stone_hues[1].base);  // the crown's jewel
  for (double x : {180.0, 460.0}) {  // shade under the cheekbones
    ellipse(cr, x, 380, 70, 40);
    fill_with(cr, radial(x, 380, 10, 70, {{0, hex(0x14120c, 0.25)}, {1, hex(0x14120c, 0)}}));
  }
  for (double x : {52.0, 588.0}) {  // heavy gold ear discs
    cairo_arc(cr, x, 330, 30, 0, 2 * PI);
    fill_with(cr, gold_pattern(300, 360));
    cairo_arc(cr, x, 330, 13, 0, 2 * PI);
    set_source(cr, hex(0x2a1c10, 0.85));
    cairo_fill(cr);
    cairo_move_to(cr, x, 360);
    cairo_line_to(cr, x - 10, 400);
    cairo_line_to(cr, x + 10, 400);
    cairo_close_path(cr);
    fill_with(cr, gold_pattern(360, 400));
  }
  cairo_move_to(cr, 228, 489);
  cairo_curve_to(cr, 280, 500, 360, 500, 412, 489);
  set_source(cr, hex(0x14120c, 0.8));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (double nx : {292.0, 348.0}) ellipse(cr, nx, 414, 14, 7);
  set_source(cr, hex(0x14120c, 0.7));
  cairo_fill(cr);
  cairo_destroy(cr);
  lit_layer(s, hex(0xd8f0a0, 0.7), 0.55, [&](cairo_t* c) {
    Rng r(102);
    ivy_curtain(c, r, 60, 580, 30, 150, 14, JUNGLE);
    liana(c, r, -10, 300, 150, 640, 40, 9, JUNGLE);
    liana(c, r, 650, 260, 480, 640, 50, 8, JUNGLE);
    corner_clump(c, r, -10, 650, 1, 190, JUNGLE);
    corner_clump(c, r, 650, 650, -1, 180, JUNGLE);
    hanging_fronds(c, r, -10, -10, 1, 150, JUNGLE);
    hanging_fronds(c, r, 650, -10, -1, 150, JUNGLE);
    fireflies(c, r, 14, 20, 620, 280, 600);
  });
  finish_painting(s, 1);
}

// ---------------------------------------------------------------- [SECTION] 2 The Lantern Gate
// Through a carved gateway hung with two lanterns: a stair climbing to a temple at dusk.

static void paint_lantern_gate() {
  cairo_surface_t* s = new_canvas(P, P);
  cairo_t* cr = cairo_create(s);
  Rng rng(201);
  cairo_rectangle(cr, 0, 0, P, P);
  fill_with(cr, linear(0, 0, 0, 420, {{0, hex(0x3a3a6e)}, {0.45, hex(0xc86a5a)}, {0.8, hex(0xf2b070)},
                                      {1, hex(0xf8d890)}}));
  cloud_streaks(cr, rng, 9, 120, 520, 140, 330, hex(0xf0a0a0, 0.55), hex(0xffd8a0, 0.6));
  glow(cr, 330, 330, 120, hex(0xfff0c0, 0.6), hex(0xfffff0, 0.9));
  ridge(cr, 21, 380, 40, 140, hex(0x6a5a78), hex(0x4a4060));
  temple_silhouette(cr, rng, 330, 372, 0.55, hex(0x3e3048), hex(0xe6a070), -1);
  treeline(cr, rng, 22, 420, 30, 80, 22, hex(0x2c3a34));
  cairo_destroy(cr);
  lit_layer(s, hex(0xffd8a0, 0.7), 0.5, [&](cairo_t* c) {
    Rng r(202);
    steps(c, r, 320, 660, 330, 12, 22, 7, SAND);
    undergrowth(c, r, 100, 540, 460, 20, 50, DUSK_LEAVES);
  });
  lit_layer(s, hex(0xffe0b0, 0.8), 0.65, [&](cairo_t* c) {
    Rng r(203);
    block_wall(c, r, 0, 0, 132, P, 54, SAND, 0.6);
    block_wall(c, r, 508, 0, P, P, 54, SAND, 0.6);
    block_wall(c, r, 0, 0, P, 150, 50, SAND, 0.5);
    glyph_band(c, 140, 104, 360, 36, SAND);
    for (double gy = 190; gy < 620; gy += 70) {
      glyph_band(c, 14, gy, 104, 40, SAND);
      glyph_band(c, 522, gy, 104, 40, SAND);
    }
  });
  const Point* e = eyes[2];
  lit_layer(s, hex(0, 0), 0.5, [&](cairo_t* c) {
    for (int i = 0; i < 2; i++) lantern(c, e[i].x, e[i].y, 148, stone_hues[8].glow);
  });
  lit_layer(s, hex(0xd8f0a0, 0.6), 0.5, [&](cairo_t* c) {
    Rng r(204);
    ivy_curtain(c, r, 0, 640, 140, 90, 12, JUNGLE);
    fern_fan(c, r, 30, 650, -150, 22, 30, JUNGLE);
    fern_fan(c, r, 610, 650, -120, 22, 30, JUNGLE);
    corner_clump(c, r, -20, 660, 1, 150, JUNGLE);
    corner_clump(c, r, 660, 660, -1, 150, JUNGLE);
  });
  finish_painting(s, 2);
}

// ---------------------------------------------------------------- [SECTION] 3 The Serpent Stair
// Two stone serpents guard a stair up to a shrine, their blue eyes watching it.

// A serpent's head in profile facing `dir` (+1 right), its eye at (x, y): the crest of
// feathers behind, the jaw open, two fangs.
static void serpent_head(cairo_t* cr, double x, double y, double dir, double k, const Stone& s,
                         Colour crest) {
  auto X = [&](double dx) { return x + dir * dx * k; };
  auto Y = [&](double dy) { return y + dy * k; };
  for (int f = 0; f < 6; f++) {  // crest of broad feathers fanning back
    double a = -165 + f * 24;
    leaf_path(cr, X(-28), Y(-6), 78 * k, 20 * k, dir > 0 ? a : 180 - a, dir * 6 * k);
    fill_with(cr, linear(0, Y(-90), 0, Y(40), {{0, shade(crest, f % 2 ? 1.3 : 0.95)},
                                                {1, shade(crest, 0.5)}}));
  }
  // The lower jaw hinged under the skull, the mouth's dark inside, then the skull.
  cairo_move_to(cr, X(-30), Y(16));
  cairo_curve_to(cr, X(20), Y(30), X(70), Y(36), X(104), Y(52));
  cairo_curve_to(cr, X(90), Y(70), X(40), Y(72), X(-20), Y(62));
  cairo_curve_to(cr, X(-46), Y(56), X(-48), Y(24), X(-30), Y(16));
  cairo_close_path(cr);
  fill_with(cr, linear(0, Y(20), 0, Y(72), {{0, s.mid}, {1, s.dark}}));
  cairo_move_to(cr, X(-10), Y(14));
  cairo_curve_to(cr, X(40), Y(10), X(90), Y(14), X(110), Y(10));
  cairo_curve_to(cr, X(100), Y(30), X(80), Y(40), X(-10), Y(30));
  cairo_close_path(cr);
  set_source(cr, hex(0x4a1410));
  cairo_fill(cr);
  cairo_move_to(cr, X(-50), Y(-4));
  cairo_curve_to(cr, X(-48), Y(-36), X(0), Y(-54), X(60), Y(-38));
  cairo_curve_to(cr, X(90), Y(-30), X(118), Y(-22), X(124), Y(-8));
  cairo_curve_to(cr, X(128), Y(2), X(120), Y(8), X(112), Y(8));
  cairo_curve_to(cr, X(70), Y(4), X(30), Y(14), X(0), Y(22));
  cairo_curve_to(cr, X(-24), Y(30), X(-50), Y(24), X(-50), Y(-4));
  cairo_close_path(cr);
  fill_with(cr, linear(0, Y(-52), 0, Y(30), {{0, s.lit}, {0.6, s.mid}, {1, s.dark}}));
  for (double fx : {96.0, 60.0}) {  // fangs
    cairo_move_to(cr, X(fx), Y(6));
    cairo_line_to(cr, X(fx + 6), Y(30));
    cairo_line_to(cr, X(fx + 12), Y(5));
    set_source(cr, hex(0xf2ead0));
    cairo_fill(cr);
  }
  cairo_move_to(cr, X(2), Y(-30));  // brow ridge over the eye
  cairo_curve_to(cr, X(-10), Y(-44), X(-30), Y(-40), X(-34), Y(-22));
  set_source(cr, with_alpha(s.dark, 0.8));
  cairo_set_line_width(cr, 5 * k);
  cairo_stroke(cr);
  cairo_arc(cr, X(112), Y(-10), 3.5 * k, 0, 2 * PI);  // the nostril
  set_source(cr, with_alpha(s.dark, 0.9));
  cairo_fill(cr);
  for (int i = 0; i < 4; i++) {  // plates along the jaw
    cairo_move_to(cr, X(-30 + i * 22), Y(50 - i * 3));
    cairo_line_to(cr, X(-26 + i * 22), Y(62 - i * 3));
  }
  set_source(cr, with_alpha(s.dark, 0.6));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int i = 0; i < 5; i++) {  // scales along the snout
    cairo_arc(cr, X(30 + i * 17), Y(-20 + i * 3), 6 * k, 0, PI);
    set_source(cr, with_alpha(s.dark, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

static void paint_serpent_stair() {
  cairo_surface_t* s = new_canvas(P, P);
  cairo_t* cr = cairo_create(s);
  Rng rng(301);
  cairo_rectangle(cr, 0, 0, P, P);
  fill_with(cr, linear(0, 0, 0, P, {{0, hex(0x8ab8c0)}, {0.3, hex(0xd8d8b0)}, {1, hex(0x9a8a60)}}));
  cloud_streaks(cr, rng, 6, 0, 640, 10, 80, hex(0xffffff, 0.6), hex(0xfff0d0, 0.5));
  light_shafts(cr, rng, 120, -60, 50, 80, 6, hex(0xfff6d0, 0.3));
  treeline(cr, rng, 31, 200, 90, 120, 40, hex(0x3a6a4a));
  for (int i = 0; i < 6; i++) crown(cr, rng, 20 + i * 120, 170 + (i % 2) * 50, 90, 70, 15, JUNGLE);
  palm(cr, rng, 60, 420, 300, -4, -8, {hex(0x2a1c12), hex(0x5a3e26), hex(0x9a7448), -1}, JUNGLE);
  palm(cr, rng, 590, 420, 280, 5, 10, {hex(0x2a1c12), hex(0x5a3e26), hex(0x9a7448), -1}, JUNGLE);
  cairo_destroy(cr);
  lit_layer(s, hex(0xfff0c0, 0.7), 0.55, [&](cairo_t* c) {
    Rng r(302);
    block_wall(c, r, 120, 70, 520, 330, 44, GREY, 0.6);
    glyph_band(c, 130, 76, 380, 34, GREY);
    // The shrine's door, dark, a fire glowing inside.
    cairo_move_to(c, 270, 300);
    cairo_line_to(c, 276, 160);
    cairo_line_to(c, 320, 128);
    cairo_line_to(c, 364, 160);
    cairo_line_to(c, 370, 300);
    cairo_close_path(c);
    fill_with(c, radial(320, 270, 10, 150, {{0, hex(0xe08a3a)}, {0.4, hex(0x5a2a12)}, {1, hex(0x120a06)}}));
    undergrowth(c, r, 110, 530, 520, 120, 190, JUNGLE);
    steps(c, r, 320, 660, 360, 16, 22, 6, GREY);
  });
  const Point* e = eyes[3];
  lit_layer(s, hex(0xfff0c0, 0.8), 0.6, [&](cairo_t* c) {
    Rng r(303);
    block_wall(c, r, -10, 300, 150, P, 50, GREY, 0.7);
    block_wall(c, r, 490, 300, 650, P, 50, GREY, 0.7);
    for (int i = 0; i < 2; i++) {
      double dir = i == 0 ? 1 : -1;
      serpent_head(c, e[i].x, e[i].y, dir, 1.15, GREY, hex(0x3f9a7a));
      socket_gem(c, e[i].x, e[i].y, 11, stone_hues[2].base);
    }
  });
  lit_layer(s, hex(0xd8f0a0, 0.6), 0.5, [&](cairo_t* c) {
    Rng r(304);
    hanging_fronds(c, r, -10, -10, 1, 170, JUNGLE);
    hanging_fronds(c, r, 650, -10, -1, 170, JUNGLE);
    crown(c, r, 40, 60, 80, 70, 14, JUNGLE);
    crown(c, r, 600, 60, 80, 70, 14, JUNGLE);
    fern_fan(c, r, 40, 650, -140, 20, 30, JUNGLE);
    fern_fan(c, r, 600, 650, -130, 20, 30, JUNGLE);
    grass(c, r, 150, 490, 640, 26, 40, JUNGLE);
  });
  finish_painting(s, 3);
}

// ---------------------------------------------------------------- [SECTION] 4 The Fire Shrine
// A temple at night between two pillars whose braziers burn red.

static void paint_fire_shrine() {
  cairo_surface_t* s = new_canvas(P, P);
  cairo_t* cr = cairo_create(s);
  Rng rng(401);
  cairo_rectangle(cr, 0, 0, P, P);
  fill_with(cr, linear(0, 0, 0, P, {{0, hex(0x0a1030)}, {0.5, hex(0x28305a)}, {1, hex(0x3a2a30)}}));
  stars(cr, rng, 140, 360);
  glow(cr, 470, 90, 110, hex(0xc8d8ff, 0.3));
  cairo_destroy(cr);
  cairo_surface_t* moon = canvas_like(s);  // a crescent: a disc with a disc cut away
  cr = cairo_create(moon);
  cairo_arc(cr, 470, 90, 34, 0, 2 * PI);
  fill_with(cr, radial(460, 84, 4, 40, {{0, hex(0xfffbe8)}, {1, hex(0xe8d8a8)}}));
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_arc(cr, 488, 78, 30, 0, 2 * PI);
  cairo_fill(cr);
  cairo_destroy(cr);
  paste(s, moon);
  cairo_surface_destroy(moon);
  cr = cairo_create(s);
  for (int i = 0; i < 7; i++) {  // bats over the temple
    double bx = rng.range(180, 600), by = rng.range(60, 280), k = rng.range(5, 9);
    cairo_move_to(cr, bx - 2 * k, by - 0.6 * k);
    cairo_curve_to(cr, bx - 1.2 * k, by - 0.2 * k, bx - 0.6 * k, by + 0.2 * k, bx, by + 0.5 * k);
    cairo_curve_to(cr, bx + 0.6 * k, by + 0.2 * k, bx + 1.2 * k, by - 0.2 * k, bx + 2 * k, by - 0.6 * k);
    cairo_curve_to(cr, bx + 1.2 * k, by + 0.4 * k, bx + 0.4 * k, by + 0.6 * k, bx, by + 1.1 * k);
    cairo_curve_to(cr, bx - 0.4 * k, by + 0.6 * k, bx - 1.2 * k, by + 0.4 * k, bx - 2 * k, by - 0.6 * k);
    set_source(cr, hex(0x0a0a14));
    cairo_fill(cr);
  }
  cloud_streaks(cr, rng, 5, 0, 640, 150, 260, hex(0x6a78a8, 0.5), hex(0x8a6a78, 0.4));
  Soft clouds = soft_begin(4);
  cloud(clouds.cr, rng, 170, 150, 260, 70, hex(0x6a78a8, 0.7), hex(0x2a2c4e, 0.7));
  cloud(clouds.cr, rng, 560, 230, 220, 60, hex(0x6a70a0, 0.6), hex(0x2a2846, 0.6));
  cloud(clouds.cr, rng, 330, 110, 180, 40, hex(0x6a78a8, 0.45), hex(0x2a2c4e, 0.45));
  soft_end(clouds, cr, 12);
  ridge(cr, 41, 400, 50, 160, hex(0x1c2238), hex(0x141828));
  for (double x : {20.0, 620.0}) crown(cr, rng, x, 300, 90, 170, 16, NIGHT_LEAVES);
  cairo_destroy(cr);
  lit_layer(s, hex(0xffa060, 0.6), 0.5, [&](cairo_t* c) {
    Rng r(402);
    for (int t = 0; t < 5; t++) {  // the stepped temple, tier by tier
      double w = 380 - t * 62, h = 52;
      block_wall(c, r, 320 - w / 2, 560 - (t + 1) * h, 320 + w / 2, 560 - t * h, 26, NIGHT, 0.3);
      glyph_band(c, 320 - w / 2 + 6, 560 - (t + 1) * h + 2, w - 12, 16, NIGHT);
    }
    steps(c, r, 320, 590, 84, 14, 20, 0, NIGHT);
    // The shrine on top: its walls, a roof comb, the door glowing from the fire inside.
    block_wall(c, r, 262, 228, 378, 310, 20, NIGHT, 0.2);
    cairo_move_to(c, 270, 228);
    cairo_line_to(c, 290, 196);
    cairo_line_to(c, 350, 196);
    cairo_line_to(c, 370, 228);
    cairo_close_path(c);
    fill_with(c, linear(0, 196, 0, 228, {{0, NIGHT.lit}, {1, NIGHT.dark}}));
    cairo_move_to(c, 304, 306);
    cairo_line_to(c, 306, 254);
    cairo_line_to(c, 320, 244);
    cairo_line_to(c, 334, 254);
    cairo_line_to(c, 336, 306);
    cairo_close_path(c);
    fill_with(c, radial(320, 296, 4, 60, {{0, hex(0xffd080)}, {0.5, hex(0xb04a1a)}, {1, hex(0x1a0a06)}}));
  });
  lit_layer(s, hex(0xff8040, 0.9), 0.6, [&](cairo_t* c) {
    Rng r(403);
    for (const Point& p : eyes[4]) {
      pillar(c, r, p.x, 660, 66, 400, false, NIGHT);
      glyph_band(c, p.x - 30, 330, 60, 30, NIGHT);
      glyph_band(c, p.x - 30, 470, 60, 30, NIGHT);
      brazier(c, r, p.x, p.y + 40, 40, NIGHT);
    }
  });
  cr = cairo_create(s);
  for (const Point& p : eyes[4]) glow(cr, p.x, p.y, 160, hex(0xff5a2a, 0.22));
  cairo_destroy(cr);
  lit_layer(s, hex(0xff9050, 0.5), 0.5, [&](cairo_t* c) {
    Rng r(404);
    block_wall(c, r, -10, -30, 650, 46, 38, NIGHT, 0.6);  // the archway we look out from
    glyph_band(c, 0, 8, 640, 30, NIGHT);
    ivy_curtain(c, r, 0, 640, 40, 100, 14, NIGHT_LEAVES);
    hanging_fronds(c, r, -10, 30, 1, 130, NIGHT_LEAVES);
    hanging_fronds(c, r, 650, 30, -1, 130, NIGHT_LEAVES);
    undergrowth(c, r, -20, 660, 640, 40, 90, NIGHT_LEAVES);
    corner_clump(c, r, -20, 660, 1, 170, NIGHT_LEAVES);
    corner_clump(c, r, 660, 660, -1, 170, NIGHT_LEAVES);
    fireflies(c, r, 18, 30, 610, 360, 620);
  });
  finish_painting(s, 4);
}

// ---------------------------------------------------------------- [SECTION] 5 The Serpent Relief
// A carved and painted wall: two feathered serpents under the sun disc, mouths open towards
// an offering, their pearl eyes catching the light.

static void relief_serpent(cairo_t* cr, double dir, Point eye) {
  cairo_move_to(cr, 320 - dir * 300, 60);
  cairo_curve_to(cr, 320 - dir * 150, 110, 320 - dir * 140, 220, 320 - dir * 220, 290);
  cairo_curve_to(cr, 320 - dir * 300, 350, 320 - dir * 290, eye.y + 60, eye.x - dir * 40,
                 eye.y + 10);
}

static void paint_serpent_relief() {
  cairo_surface_t* s = new_canvas(P, P);
  cairo_t* cr = cairo_create(s);
  cairo_rectangle(cr, 0, 0, P, P);
  fill_with(cr, linear(0, 0, P, P, {{0, hex(0xd8b888)}, {1, hex(0x8a6a44)}}));
  cairo_destroy(cr);
  mottle(s, 60, 0.15, 502, hex(0x4a3020));
  carved_layer(s, 2, -1.2, [&](cairo_t* c) {  // the wall's blocks, faintly cut
    Rng r(504);
    for (double y = 48; y < 560; y += 64)
      for (double x = -r.range(0, 90), w; x < P; x += w) {
        w = r.range(90, 150);
        cairo_rectangle(c, x + 3, y + 3, 1000, 3);
        cairo_rectangle(c, x, y + 3, 3, 61);
        if (r.uniform() > 0.5) continue;
        // A small stepped temple glyph in the block: three tiers and a shrine on top.
        double gx = x + w / 2, gy = y + 50;
        for (int t = 0; t < 3; t++) cairo_rectangle(c, gx - 18 + t * 6, gy - (t + 1) * 8, 36 - t * 12, 6);
        cairo_rectangle(c, gx - 3, gy - 32, 6, 6);
      }
    set_source(c, hex(0x6a5034, 0.8));
    cairo_fill(c);
  });
  const Point* e = eyes[5];
  // The frame: fret bands above and below, a raised border.
  carved_layer(s, 4, 1.3, [&](cairo_t* c) {
    cairo_rectangle(c, 0, 0, P, 48);
    cairo_rectangle(c, 0, 560, P, 80);
    cairo_rectangle(c, 0, 0, 26, P);
    cairo_rectangle(c, 614, 0, 26, P);
    fill_with(c, linear(0, 0, 0, P, {{0, SAND.lit}, {1, SAND.mid}}));
  });
  cr = cairo_create(s);
  glyph_band(cr, 30, 6, 580, 36, SAND);
  glyph_band(cr, 30, 574, 580, 52, SAND);
  cairo_destroy(cr);
  // The sun disc with its rays, and the offering bowl between the heads.
  carved_layer(s, 5, 1.5, [&](cairo_t* c) {
    for (int i = 0; i < 16; i++) {
      double a = i * 2 * PI / 16;
      cairo_move_to(c, 320 + std::cos(a - 0.09) * 80, 190 + std::sin(a - 0.09) * 80);
      cairo_line_to(c, 320 + std::cos(a) * (i % 2 ? 120 : 138), 190 + std::sin(a) * (i % 2 ? 120 : 138));
      cairo_line_to(c, 320 + std::cos(a + 0.09) * 80, 190 + std::sin(a + 0.09) * 80);
    }
    cairo_arc(c, 320, 190, 86, 0, 2 * PI);
    fill_with(c, radial(300, 170, 10, 140, {{0, hex(0xf8d870)}, {1, hex(0xb07a28)}}));
    cairo_move_to(c, 272, 440);
    cairo_curve_to(c, 276, 500, 364, 500, 368, 440);
    cairo_close_path(c);
    cairo_move_to(c, 306, 490);
    cairo_line_to(c, 290, 548);
    cairo_line_to(c, 350, 548);
    cairo_line_to(c, 334, 490);
    cairo_close_path(c);
    fill_with(c, linear(0, 440, 0, 548, {{0, hex(0x7ab0a0)}, {1, hex(0x2e6a5a)}}));
  });
  cr = cairo_create(s);
  cairo_arc(cr, 320, 190, 52, 0, 2 * PI);  // the sun's face: calm eyes, a straight mouth
  set_source(cr, hex(0x6a4010, 0.6));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (double fx : {300.0, 340.0}) {
    cairo_move_to(cr, fx - 12, 180);
    cairo_curve_to(cr, fx - 4, 172, fx + 4, 172, fx + 12, 180);
    cairo_curve_to(cr, fx + 4, 186, fx - 4, 186, fx - 12, 180);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 320, 184);
  cairo_line_to(cr, 314, 200);
  cairo_line_to(cr, 326, 200);
  cairo_stroke(cr);
  cairo_move_to(cr, 304, 214);
  cairo_line_to(cr, 336, 214);
  cairo_stroke(cr);
  flame(cr, 320, 444, 46);  // the offering burns
  cairo_destroy(cr);
  // The two serpents: painted turquoise bodies with red feathers, raised from the wall.
  for (int i = 0; i < 2; i++) {
    double dir = i == 0 ? 1 : -1;
    carved_layer(s, 6, 1.6, [&](cairo_t* c) {
      relief_serpent(c, dir, e[i]);
      cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
      set_source(c, hex(0x2e8a7a));
      cairo_set_line_width(c, 40);
      cairo_stroke_preserve(c);
      cairo_set_dash(c, (const double[]){6, 16}, 2, 0);
      set_source(c, hex(0x1c5a4c));
      cairo_set_line_width(c, 28);
      cairo_stroke(c);
      cairo_set_dash(c, nullptr, 0, 0);
      for (int f = 0; f < 7; f++) {  // feathers along the back
        double fx = 320 - dir * (300 - f * 12), fy = 70 + f * 14;
        leaf_path(c, fx, fy, 44, 14, dir > 0 ? -40 + f * 10 : 220 - f * 10, 4);
        set_source(c, f % 2 ? hex(0xc23a2a) : hex(0xe8a030));
        cairo_fill(c);
      }
      serpent_head(c, e[i].x, e[i].y, dir, 1.0, {hex(0x1c4a40), hex(0x3a9a84), hex(0x9ae0c8),
                                                  hex(0), -1}, hex(0xd04a2a));
    });
    cr = cairo_create(s);
    socket_gem(cr, e[i].x, e[i].y, 10, stone_hues[9].base);
    cairo_destroy(cr);
  }
  lit_layer(s, hex(0xd8f0a0, 0.6), 0.5, [&](cairo_t* c) {
    Rng r(503);
    ivy_curtain(c, r, 0, 640, -4, 110, 10, JUNGLE);
    corner_clump(c, r, -20, 660, 1, 120, JUNGLE);
    corner_clump(c, r, 660, 660, -1, 120, JUNGLE);
  });
  finish_painting(s, 5);
}

// ---------------------------------------------------------------- [SECTION] 6 The Hall of Pillars
// Inside the temple: rows of pillars lead to an idol in a shaft of light; two torches burn on
// the nearest pillars.

static void paint_hall() {
  cairo_surface_t* s = new_canvas(P, P);
  cairo_t* cr = cairo_create(s);
  Rng rng(601);
  const double vx = 320, vy = 300;  // the vanishing point
  cairo_rectangle(cr, 0, 0, P, P);
  fill_with(cr, radial(vx, vy, 10, 460, {{0, hex(0x8a7050)}, {0.5, hex(0x3a2c20)}, {1, hex(0x120c08)}}));
  // Floor slabs converging on the vanishing point, the ceiling's beams above.
  for (int i = -8; i <= 8; i++) {
    cairo_move_to(cr, vx, vy);
    cairo_line_to(cr, vx + i * 90, P);
  }
  for (double d = 1; d < 12; d *= 1.35) {
    double y = vy + 30 * d;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, P, y);
  }
  set_source(cr, hex(0x0c0806, 0.45));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (double d = 1; d < 12; d *= 1.3) {
    double y = vy - 26 * d, h = 5 * d;
    cairo_rectangle(cr, 0, y - h, P, h);
    fill_with(cr, linear(0, y - h, 0, y, {{0, hex(0x2a1e14)}, {1, hex(0x6a5238)}}));
  }
  // The idol at the end of the hall in its shaft of light.
  stone_head(cr, rng, vx, vy + 24, 70, SAND);
  light_shafts(cr, rng, vx, -60, 84, 96, 3, hex(0xfff0c0, 0.5));
  cairo_destroy(cr);
  // Pillars from far to near, each nearer one larger, on both sides.
  for (int row = 5; row >= 0; row--) {
    double k = std::pow(0.62, row), w = 76 * k, h = 560 * k, off = 240 * k + 40;
    double foot = vy + 360 * k;
    lit_layer(s, hex(0xffb060, 0.5 + 0.1 * (5 - row)), 0.5, [&](cairo_t* c) {
      Rng r(610 + row);
      for (double side : {-1.0, 1.0}) {
        double px = vx + side * off;
        pillar(c, r, px, foot, w, h, false, SAND);
        glyph_band(c, px - w / 2, foot - h * 0.7, w, w * 0.4, SAND);
        cairo_rectangle(c, px - w * 0.7, foot - h - w * 0.3, w * 1.4, w * 0.35);
        fill_with(c, linear(0, foot - h - w * 0.3, 0, foot - h, {{0, SAND.lit}, {1, SAND.dark}}));
      }
    });
  }
  lit_layer(s, hex(0, 0), 0.5, [&](cairo_t* c) {
    const Point* e = eyes[6];
    for (int i = 0; i < 2; i++) {
      glow(c, e[i].x, e[i].y, 150, hex(0xff8a30, 0.3));
      wall_torch(c, e[i].x, e[i].y, i == 0 ? 1 : -1);
    }
  });
  lit_layer(s, hex(0xd8c080, 0.5), 0.5, [&](cairo_t* c) {
    Rng r(620);
    ivy_curtain(c, r, 0, 640, -4, 80, 9, DUSK_LEAVES);
    fern_fan(c, r, 60, 650, -150, 20, 30, DUSK_LEAVES);
    fern_fan(c, r, 580, 650, -110, 20, 30, DUSK_LEAVES);
  });
  finish_painting(s, 6);
}

// ---------------------------------------------------------------- [SECTION] 7 The Sky Temple
// A temple on a jungle mountain at nightfall, under two bright blue stars.

static void paint_sky_temple() {
  cairo_surface_t* s = new_canvas(P, P);
  cairo_t* cr = cairo_create(s);
  Rng rng(701);
  cairo_rectangle(cr, 0, 0, P, P);
  fill_with(cr, linear(0, 0, 0, 460, {{0, hex(0x0c1440)}, {0.45, hex(0x3a3a78)}, {0.75, hex(0xc06a6a)},
                                      {1, hex(0xf2b060)}}));
  stars(cr, rng, 120, 300);
  cloud_streaks(cr, rng, 10, 0, 640, 60, 360, hex(0x7a70b0, 0.55), hex(0xf0a080, 0.6));
  for (const Point& p : eyes[7]) {
    glow(cr, p.x, p.y, 60, hex(0x6aa0ff, 0.5), hex(0xffffff, 1));
    glint_path(cr, p.x, p.y, 26, 2.2);
    set_source(cr, hex(0xe8f0ff, 0.95));
    cairo_fill(cr);
  }
  for (int i = 0; i < 9; i++) {  // birds flying home
    double bx = rng.range(200, 600), by = rng.range(200, 330), k = rng.range(4, 8);
    cairo_move_to(cr, bx - 2 * k, by - k);
    cairo_curve_to(cr, bx - k, by - 1.2 * k, bx - 0.4 * k, by - 0.6 * k, bx, by);
    cairo_curve_to(cr, bx + 0.4 * k, by - 0.6 * k, bx + k, by - 1.2 * k, bx + 2 * k, by - k);
    set_source(cr, hex(0x1a1430, 0.85));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 16; i++) {  // brighter stars among the faint ones
    double sx = rng.range(10, 630), sy = rng.range(10, 250);
    glint_path(cr, sx, sy, rng.range(4, 9), 1.2);
    set_source(cr, hex(0xf0f4ff, 0.85));
    cairo_fill(cr);
  }
  ridge(cr, 71, 430, 70, 200, hex(0x4a3a62), hex(0x2e2848));
  treeline(cr, rng, 72, 450, 40, 110, 16, hex(0x66588a));
  treeline(cr, rng, 73, 510, 40, 90, 20, hex(0x3a3052));
  cairo_destroy(cr);
  lit_layer(s, hex(0xffc080, 0.7), 0.45, [&](cairo_t* c) {
    Rng r(702);
    cairo_move_to(c, 100, P);  // the mountain
    cairo_curve_to(c, 200, 500, 250, 400, 320, 380);
    cairo_curve_to(c, 390, 400, 440, 500, 560, P);
    cairo_close_path(c);
    fill_with(c, linear(0, 380, 0, P, {{0, hex(0x3a5a3a)}, {1, hex(0x1a2e1e)}}));
    for (int t = 0; t < 5; t++) {
      double w = 170 - t * 28, h = 22, y = 392 - t * h;
      block_wall(c, r, 320 - w / 2, y - h, 320 + w / 2, y, 11, GREY, 0.4);
    }
    cairo_rectangle(c, 308, 262, 24, 20);
    fill_with(c, radial(320, 276, 2, 20, {{0, hex(0xffe0a0)}, {1, hex(0x3a1a0a)}}));
    steps(c, r, 320, 400, 36, 6, 20, 1, GREY);
    for (double x = 150; x <= 490; x += 24) {  // forest on the mountain's flanks
      double d = (x - 320) / 220, y = 385 + 255 * d * d;
      crown(c, r, x, y + 34, 26, 18, 8, DUSK_LEAVES);
    }
    for (int i = 0; i < 9; i++)
      crown(c, r, 200 + i * 30, 430 + std::abs(i - 4) * 18 + 40, 40, 30, 10, DUSK_LEAVES);
    crown(c, r, 200, 520, 110, 60, 16, DUSK_LEAVES);
    crown(c, r, 450, 530, 110, 60, 16, DUSK_LEAVES);
  });
  lit_layer(s, hex(0xffb070, 0.7), 0.55, [&](cairo_t* c) {
    Rng r(703);
    Bark bark{hex(0x1a120c), hex(0x3e2c1c), hex(0x8a6a48), -1};
    palm(c, r, 30, 660, 330, -10, -14, bark, DUSK_LEAVES);
    palm(c, r, 615, 660, 360, 8, 12, bark, DUSK_LEAVES);
    undergrowth(c, r, -20, 660, 640, 50, 110, DUSK_LEAVES);
    corner_clump(c, r, -20, 660, 1, 160, DUSK_LEAVES);
    corner_clump(c, r, 660, 660, -1, 160, DUSK_LEAVES);
    fireflies(c, r, 16, 30, 610, 430, 620);
    liana(c, r, -10, 10, 650, 30, 70, 6, DUSK_LEAVES);
    hanging_fronds(c, r, 250, -20, 1, 110, DUSK_LEAVES);
    hanging_fronds(c, r, 650, -20, -1, 120, DUSK_LEAVES);
  });
  finish_painting(s, 7);
}

// ---------------------------------------------------------------- [SECTION] Tile shadows
// Laid unturned over every tile: a light bevel along the top and left edges, shade along the
// bottom and right, so the tiles read as separate raised pieces.

static void make_tile_shadow(int size) {
  cairo_surface_t* s = new_canvas(size, size);
  double e = std::max(3.0, size * 0.05);
  for_each_pixel(s, [&](uint32_t& p, int x, int y) {
    double fx = x + 0.5, fy = y + 0.5;
    double top = 1 - smoothstep(0, e, fy), left = 1 - smoothstep(0, e, fx);
    double bottom = 1 - smoothstep(0, e * 1.4, size - fy), right = 1 - smoothstep(0, e * 1.4, size - fx);
    double light = std::max(top, left) * 0.45, dark = std::max(bottom, right) * 0.6;
    double a = std::max(light, dark), v = light > dark ? 1.0 : 0.05;
    auto ch = [&](double c) { return (uint32_t)std::lround(c * a * 255); };
    p = (uint32_t)std::lround(a * 255) << 24 | ch(v) << 16 | ch(v * 0.96) << 8 | ch(v * 0.85);
  });
  cairo_t* cr = cairo_create(s);  // a hair-line joint all round
  cairo_rectangle(cr, 0.5, 0.5, size - 1, size - 1);
  set_source(cr, hex(0x1a1208, 0.55));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_destroy(cr);
  save_and_free(s, "data/minigames/puzzle/tileshadow" + std::to_string(size) + ".png");
}

ASSET_GROUP(puzzle) {
  for (int size : {64, 80, 128}) make_tile_shadow(size);
  paint_watcher();
  paint_lantern_gate();
  paint_serpent_stair();
  paint_fire_shrine();
  paint_serpent_relief();
  paint_hall();
  paint_sky_temple();
}
