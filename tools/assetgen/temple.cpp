// temple.cpp -- the temple every minigame plays in (data/minigames/): the shrine behind the
// door (templedoorbg.jpg), the stone door that rises when a minigame is won (templedoor.png),
// the carved façade framing the opening (templedoorfront.png) and the threshold at the foot
// of the screen (downpuzzle.png).
//
// The game draws the three full-size pictures at the centre of a 1366 x 768 screen; the
// opening where the minigames play spans x 363..1003 and y 50..690 of it.
//
// [SECTION] Layout  [SECTION] Shrine  [SECTION] Door  [SECTION] Façade  [SECTION] Threshold
#include <cmath>

#include "artkit.h"
#include "bg_paint.h"
#include "uikit.h"

// ---------------------------------------------------------------- [SECTION] Layout

static const int W = 1366, H = 768;
static const double OX0 = 363, OX1 = 1003, OY0 = 50, OY1 = 690;  // the opening
static const double MID = W / 2.0;
static const int DOOR_W = 690, DOOR_H = 812;           // the door's picture ...
static const double DOOR_TOP = 384 + 46 - DOOR_H / 2.0;  // ... centred 46 px below the middle
static const int BAR_H = 182;                          // the threshold's picture ...
static const double BAR_TOP = H - 91 - BAR_H / 2.0;    // ... centred 91 px above the bottom
static const double LEDGE_Y = 642;                     // the plates' ledges, screen y

// Lit from the upper left, as every picture of the game.
static const Stone WALL{hex(0x2a2520), hex(0x4a4036), hex(0x8a7558), hex(0x3d5228), -1};
static const Stone FACADE{hex(0x26281f), hex(0x565846), hex(0xa39c78), hex(0x4f6e2c), -1};
static const Leafage VINES{hex(0x14301c), hex(0x6f9a48), -0.8, -0.6};

// A soft beam of light from (x0, y0) widening towards (x1, y1).
static void light_beam(cairo_t* cr, double x0, double y0, double w0, double x1, double y1,
                       double w1, Colour c) {
  cairo_move_to(cr, x0 - w0 / 2, y0);
  cairo_line_to(cr, x0 + w0 / 2, y0);
  cairo_line_to(cr, x1 + w1 / 2, y1);
  cairo_line_to(cr, x1 - w1 / 2, y1);
  cairo_close_path(cr);
  fill_with(cr, linear(x0, y0, x1, y1, {{0, c}, {0.7, with_alpha(c, c.a * 0.45)},
                                        {1, with_alpha(c, 0)}}));
}

// A ring of rays and notches, stroked in the current source: the sun calendar of the door and
// of the shrine's wall (carved by lighting the stroke as a recess).
static void sun_disc(cairo_t* cr, double cx, double cy, double r, double width) {
  cairo_set_line_width(cr, width);
  for (double k : {1.0, 0.78, 0.5, 0.22}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * k, 0, 2 * PI);
  }
  for (int i = 0; i < 32; i++) {
    double a = i * 2 * PI / 32, r0 = r * 0.78, r1 = r * (i % 2 ? 0.9 : 0.96);
    cairo_move_to(cr, cx + cos(a) * r0, cy + sin(a) * r0);
    cairo_line_to(cr, cx + cos(a) * r1, cy + sin(a) * r1);
  }
  for (int i = 0; i < 8; i++) {
    double a = (i + 0.5) * 2 * PI / 8;
    cairo_move_to(cr, cx + cos(a - 0.18) * r * 0.52, cy + sin(a - 0.18) * r * 0.52);
    cairo_line_to(cr, cx + cos(a) * r * 0.74, cy + sin(a) * r * 0.74);
    cairo_line_to(cr, cx + cos(a + 0.18) * r * 0.52, cy + sin(a + 0.18) * r * 0.52);
  }
  cairo_stroke(cr);
}

// Carves the strokes `draw` makes into s: a dark groove lit as a recess.
template <class F>
static void carve(cairo_surface_t* s, double depth, Colour groove, F draw) {
  relief_layer(s, depth, -1.2, [&](cairo_t* cr) {
    set_source(cr, groove);
    draw(cr);
  });
}

// ---------------------------------------------------------------- [SECTION] Shrine
// Behind the door: a dim chamber, a shaft of daylight falling on an altar, braziers on the
// walls. The artifacts appear above the altar.

static void make_shrine() {
  cairo_surface_t* s = new_canvas(W, H);
  cairo_t* cr = cairo_create(s);
  Rng rng(1701);
  set_source(cr, hex(0x17120e));
  cairo_paint(cr);
  block_wall(cr, rng, 0, 0, W, 640, 58, WALL, 0.5);
  // The floor: slabs in depth, darker away from the light.
  cairo_rectangle(cr, 0, 640, W, H - 640);
  fill_with(cr, linear(0, 640, 0, H, {{0, hex(0x3a3026)}, {1, hex(0x5a4a38)}}));
  for (int i = -12; i <= 12; i++) {
    cairo_move_to(cr, MID + i * 40, 640);
    cairo_line_to(cr, MID + i * 130, H);
  }
  for (double y : {652.0, 670.0, 694.0, 724.0, 760.0}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y);
  }
  set_source(cr, hex(0x1a140f, 0.6));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The altar: three steps and a block with a carved band.
  Stone altar{hex(0x3a3128), hex(0x6e5d48), hex(0xd2b88a), hex(0x4d6a2c), -1};
  steps(cr, rng, MID, 690, 420, 3, 22, 34, altar);
  stone_block(cr, rng, MID - 130, 560, 260, 64, altar, 0.3);
  glyph_band(cr, MID - 120, 572, 240, 40, altar);
  stone_block(cr, rng, MID - 150, 544, 300, 20, altar, 0.6);
  // Braziers on the side walls.
  brazier(cr, rng, 445, 360, 34, WALL);
  brazier(cr, rng, W - 445, 360, 34, WALL);
  cairo_destroy(cr);
  // The sun carved into the back wall, behind the place where the artifacts appear.
  carve(s, 3, hex(0x2a2016, 0.8), [](cairo_t* c) { sun_disc(c, MID, 330, 230, 6); });

  // Daylight from a shaft in the roof, warm light of the braziers, and dark corners.
  Soft light = soft_begin(4);
  light_beam(light.cr, MID - 60, -20, 180, MID + 10, 560, 380, hex(0xffe2a0, 0.55));
  glow(light.cr, MID, 520, 260, hex(0xffd890, 0.5));
  glow(light.cr, 445, 330, 210, hex(0xff9a40, 0.45));
  glow(light.cr, W - 445, 330, 210, hex(0xff9a40, 0.45));
  cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  soft_end(light, cr, 40, 0.8);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_rectangle(cr, 0, 0, W, H);
  fill_with(cr, radial(MID, 430, 200, 760, {{0, hex(0, 0)}, {1, hex(0x050302, 0.8)}}));
  // Motes floating in the beam.
  for (int i = 0; i < 140; i++) {
    double t = rng.uniform(), x = MID - 60 + (70 * t) + rng.range(-90 - 100 * t, 90 + 100 * t);
    double y = -20 + 580 * t;
    cairo_arc(cr, x, y, rng.range(0.6, 1.8), 0, 2 * PI);
    set_source(cr, hex(0xfff2c8, rng.range(0.2, 0.7)));
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  add_noise(s, 0.015, 1702);
  save_jpg(s, "data/minigames/templedoorbg.jpg", 92);
  cairo_surface_destroy(s);
}

// ---------------------------------------------------------------- [SECTION] Door
// One great slab, carved quietly so that the boards played over it stay easy to read.

static void make_door() {
  cairo_surface_t* s = new_canvas(DOOR_W, DOOR_H);
  const double cx = DOOR_W / 2.0, cy = 384 - DOOR_TOP;  // the screen's middle on the door
  const Colour door = hex(0x545648);
  relief_layer(s, 8, 0.9, [&](cairo_t* cr) {
    rounded_rect(cr, 2, 2, DOOR_W - 4, DOOR_H - 4, 12);
    fill_with(cr, linear(0, 0, 0, DOOR_H, {{0, shade(door, 1.25)}, {0.5, door},
                                           {1, shade(door, 0.55)}}));
  });
  mottle(s, 120, 0.25, 1711, hex(0x1d2a18));
  // A raised border round a sunken field; the calendar in the middle, a fret along the foot.
  relief_layer(s, 6, -0.9, [&](cairo_t* cr) {
    rounded_rect(cr, 40, 36, DOOR_W - 80, DOOR_H - 110, 8);
    set_source(cr, hex(0x3e4036, 0.5));
    cairo_fill(cr);
  });
  carve(s, 3, hex(0x24261e, 0.75), [&](cairo_t* c) {
    sun_disc(c, cx, cy - 30, 205, 7);
    rounded_rect(c, 58, 54, DOOR_W - 116, DOOR_H - 146, 4);
    cairo_stroke(c);
  });
  cairo_t* cr = cairo_create(s);
  Stone carved{hex(0x24261e), door, hex(0xb0b096), hex(0x4d6a2c), -1};
  glyph_band(cr, 46, DOOR_H - 66, DOOR_W - 92, 34, carved);
  // Moss creeping up from the foot.
  cairo_rectangle(cr, 0, DOOR_H - 170, DOOR_W, 170);
  fill_with(cr, linear(0, DOOR_H - 170, 0, DOOR_H, {{0, hex(0x40602a, 0)}, {1, hex(0x40602a, 0.6)}}));
  cairo_destroy(cr);
  add_noise(s, 0.025, 1713);
  drop_shadow(s, 0, 10, 12, 0.65);
  save_and_free(s, "data/minigames/templedoor.png");
}

// ---------------------------------------------------------------- [SECTION] Façade
// Big blocks around the opening, a carved lintel, jambs with glyphs, torches, vines.

static void carve_opening(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, OX0, OY0, OX1 - OX0, OY1 - OY0);
  cairo_fill(cr);
  cairo_destroy(cr);
}

// The opening's inner edges throw a soft shadow into it.
static void opening_shadow(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  const double d = 26;
  cairo_rectangle(cr, OX0, OY0, OX1 - OX0, d);
  fill_with(cr, linear(0, OY0, 0, OY0 + d, {{0, hex(0, 0.7)}, {1, hex(0, 0)}}));
  cairo_rectangle(cr, OX0, OY0, d, OY1 - OY0);
  fill_with(cr, linear(OX0, 0, OX0 + d, 0, {{0, hex(0, 0.6)}, {1, hex(0, 0)}}));
  cairo_rectangle(cr, OX1 - d * 0.6, OY0, d * 0.6, OY1 - OY0);
  fill_with(cr, linear(OX1, 0, OX1 - d * 0.6, 0, {{0, hex(0, 0.4)}, {1, hex(0, 0)}}));
  cairo_destroy(cr);
}

static void make_facade() {
  cairo_surface_t* s = new_canvas(W, H);
  cairo_t* cr = cairo_create(s);
  Rng rng(1721);
  block_wall(cr, rng, -20, -10, W + 20, H, 74, FACADE, 0.7);
  // Jambs and lintel: long dressed stones around the opening, with carved bands.
  Stone dressed{hex(0x2e2a22), hex(0x7a6a52), hex(0xd6b884), hex(0x5f7a34), -1};
  stone_block(cr, rng, OX0 - 56, OY0 - 10, 56, OY1 - OY0 + 20, dressed, 0.4);
  stone_block(cr, rng, OX1, OY0 - 10, 56, OY1 - OY0 + 20, dressed, 0.4);
  for (double y = OY0 + 20; y < OY1 - 60; y += 70) {
    glyph_band(cr, OX0 - 50, y, 44, 44, dressed);
    glyph_band(cr, OX1 + 6, y, 44, 44, dressed);
  }
  stone_block(cr, rng, OX0 - 90, -16, OX1 - OX0 + 180, OY0 + 16, dressed, 0.9);
  glyph_band(cr, OX0 - 60, 6, OX1 - OX0 + 120, 34, dressed);
  // Torches on the wall, high beside the opening.
  brazier(cr, rng, 215, 210, 30, FACADE);
  brazier(cr, rng, W - 215, 210, 30, FACADE);
  cairo_destroy(cr);
  rim_light(s, -0.8, -0.6, 3, hex(0xffe6b0, 0.45), 1.4);

  // Vines hanging from the lintel and leaves crowding the top corners.
  cairo_surface_t* leaves = canvas_like(s);
  cr = cairo_create(leaves);
  ivy_curtain(cr, rng, 0, 300, -5, 260, 12, VINES);
  ivy_curtain(cr, rng, W - 300, W, -5, 240, 12, VINES);
  ivy_curtain(cr, rng, OX0 - 40, OX0 + 60, 20, 120, 4, VINES);
  ivy_curtain(cr, rng, OX1 - 70, OX1 + 40, 20, 150, 4, VINES);
  // The jungle leans over the temple's top corners.
  Leafage canopy{hex(0x163a1e), hex(0x7aa84a), -0.8, -0.6};
  for (int i = 0; i < 5; i++) {
    frond(cr, rng, -30, -20 + i * 14, 260 - i * 20, 20 + i * 14, 40, 60, canopy);
    frond(cr, rng, W + 30, -20 + i * 14, 260 - i * 20, 160 - i * 14, 40, 60, canopy);
  }
  banana_leaf(cr, rng, -20, 90, 230, 70, 30, 40, canopy);
  banana_leaf(cr, rng, W + 20, 100, 230, 70, 150, -40, canopy);
  cairo_destroy(cr);
  rim_light(leaves, -0.8, -0.6, 2, hex(0xd8f0a0, 0.5), 1.2);
  drop_shadow(leaves, 3, 5, 5, 0.5);
  paste(s, leaves);
  cairo_surface_destroy(leaves);

  // The torches' light on the stone, then a darker fall-off towards the edges.
  cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  glow(cr, 215, 190, 240, hex(0xffa040, 0.3));
  glow(cr, W - 215, 190, 240, hex(0xffa040, 0.3));
  cairo_rectangle(cr, 0, 0, W, H);
  fill_with(cr, radial(MID, 300, 500, 900, {{0, hex(0, 0)}, {1, hex(0x080604, 0.5)}}));
  cairo_destroy(cr);
  carve_opening(s);
  opening_shadow(s);
  save_and_free(s, "data/minigames/templedoorfront.png");
}

// ---------------------------------------------------------------- [SECTION] Threshold
// The step below the opening, rising at both sides into the ledges the side plates stand on.

static void make_threshold() {
  cairo_surface_t* s = new_canvas(W, BAR_H);
  const double ledge = LEDGE_Y - BAR_TOP, sill = OY1 - BAR_TOP;
  Rng rng(1731);
  Stone step{hex(0x24241c), hex(0x5e5a48), hex(0xc4b48a), hex(0x4f6e2c), -1};
  cairo_t* cr = cairo_create(s);
  // The ledges at both sides, the sill below the opening, and the step in front of them.
  block_wall(cr, rng, -30, ledge, OX0 - 20, sill + 30, 58, step, 0.8);
  block_wall(cr, rng, OX1 + 20, ledge, W + 30, sill + 30, 58, step, 0.8);
  stone_block(cr, rng, OX0 - 40, sill, OX1 - OX0 + 80, 30, step, 0.5);
  block_wall(cr, rng, -30, sill + 28, W + 30, BAR_H, 56, step, 0);
  Stone band{hex(0x1c1c16), hex(0x5e5a48), hex(0xd0c8a4), hex(0x5f7a34), -1};
  glyph_band(cr, 30, ledge + 10, OX0 - 100, 32, band);
  glyph_band(cr, OX1 + 70, ledge + 10, W - OX1 - 100, 32, band);
  cairo_move_to(cr, OX0 - 34, sill + 3);
  cairo_line_to(cr, OX1 + 34, sill + 3);
  stroke_with(cr, gold_pattern(sill, sill + 6), 4);
  cairo_destroy(cr);
  rim_light(s, -0.8, -0.6, 2, hex(0xffe6b0, 0.45), 1.2);
  drop_shadow(s, 0, -4, 8, 0.55);
  save_and_free(s, "data/minigames/downpuzzle.png");
}

ASSET_GROUP(temple) {
  make_shrine();
  make_door();
  make_facade();
  make_threshold();
}
