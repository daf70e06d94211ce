// story.cpp -- the story scenes' art: the dialog box with its speaker mark, and the two
// scenes of their own, the expedition's arrival on the shore (data/bg/story/bg1.jpg) and the
// hidden garden at the heart of the temple (bg2.jpg), the ending.
//
// [SECTION] Dialog box  [SECTION] Arrival  [SECTION] Garden  [SECTION] The group
//
// The scenes are drawn at the screen's centre. Nora stands at the left (screen x 283 of
// 1366, feet at 692) and Tamu at the right (x 1083); the dialog box covers the middle of the
// bottom (x 373..993, y 566..712). So the scenes tell their story above the box and between
// the two, and keep the ground under the characters calm.
#include <cmath>

#include "bg_paint.h"
#include "uikit.h"

// ---------------------------------------------------------------- [SECTION] Dialog box

// The box is drawn with its centre at the dialog's y; the text starts 255 px left of the
// centre and 70 px above it (font 2, three lines 30 px apart, 520 px wide). The panel reaches
// from 112 px above the centre to 34 px below and is shifted 5 px right, so the text has
// even margins; the rest of the picture is room for the shadow.
static const int DIALOG_W = 624, DIALOG_H = 248;
static const double BOX_LEFT = -292, BOX_RIGHT = 302, BOX_TOP = -112, BOX_BOTTOM = 34;

static void make_dialog() {
  cairo_surface_t* s = new_canvas(DIALOG_W, DIALOG_H);
  double cx = DIALOG_W / 2.0, cy = DIALOG_H / 2.0;
  draw_parchment_panel(s, cx + BOX_LEFT, cy + BOX_TOP, BOX_RIGHT - BOX_LEFT, BOX_BOTTOM - BOX_TOP,
                       40, 181);
  drop_shadow(s, 0, 5, 8, 0.6);
  save_and_free(s, "data/ui/dialog.png");
}

// The speaker mark: a parchment tail in a gold rim rising from the box's top edge towards
// the speaker at the left (mirrored for the right). Its centre is 125 px above the box's
// centre and 50 px left of it, so the box's top edge lies 13 px above the mark's centre;
// the tail's foot reaches well into the box's paper and fades there, so the tail grows out
// of the box through its frame.
static const int MARK_W = 120, MARK_H = 84;
static const double BOX_EDGE = MARK_H / 2.0 + 13;    // the box's top edge
static const double PAPER_START = BOX_EDGE + 17;     // below the frame, on the paper
static const double MARK_FOOT = MARK_H - 1;

// The tail's two sides, from the foot's left end up to the tip and down to its right end.
static void tail_edges(cairo_t* cr) {
  cairo_move_to(cr, 40, MARK_FOOT);
  cairo_curve_to(cr, 36, 52, 26, 30, 11, 13);
  cairo_curve_to(cr, 46, 24, 82, 42, 106, MARK_FOOT);
}

static void tail_shape(cairo_t* cr, double, double, double, double) {
  tail_edges(cr);
  cairo_close_path(cr);
}

static void make_speaker() {
  cairo_surface_t* s = new_canvas(MARK_W, MARK_H);
  // The dark edge and gold band of the box's frame, along the tail's two sides only.
  relief_layer(s, 1.6, 1.2, [&](cairo_t* cr) {
    tail_edges(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_source(cr, hex(0x4a2f17));
    cairo_set_line_width(cr, 13);
    cairo_stroke_preserve(cr);
    stroke_with(cr, gold_pattern(0, MARK_H), 9);
  });
  paint_parchment(s, tail_shape, 0, 0, MARK_W, MARK_H, 6, 191);
  drop_shadow(s, 0, 2, 3, 0.45);
  // The foot fades into the box's paper just below the frame.
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_pattern_t* fade = linear(0, PAPER_START, 0, MARK_FOOT, {{0, hex(0, 0)}, {1, hex(0, 1)}});
  cairo_set_source(cr, fade);
  cairo_paint(cr);
  cairo_pattern_destroy(fade);
  cairo_destroy(cr);
  save_and_free(s, "data/ui/speaker.png");
}

// ---------------------------------------------------------------- [SECTION] Arrival

// Morning on the shore of the green isle: the schooner lies at anchor in the bay, the rowboat
// that brought Nora is pulled up on the sand with the expedition's crates, her footprints
// lead up the beach, and the isle's wooded mountain rises at the right in the morning sun.
static const double SUN_X = 1250, SUN_Y = 110;
static const double HORIZON = 392;
static const double ARRIVE_LX = 0.62, ARRIVE_LY = -0.78;  // the sun stands high at the right

// The water's edge: y of the shoreline at x, lower at the left, rising towards the headland.
static double shore_y(double x) {
  return 512 - 34 * smoothstep(700, 1450, x) + 9 * std::sin(x / 170) + 5 * std::sin(x / 61 + 1);
}

static void arrival_sky(cairo_t* cr, Rng& rng) {
  sky_gradient(cr, {{0, hex(0x3f8fcf)}, {0.26, hex(0x7dc0e6)}, {0.44, hex(0xcfeaf0)},
                    {HORIZON / BG_H, hex(0xfbeacb)}, {1, hex(0xfbeacb)}});
  glow(cr, SUN_X, SUN_Y, 950, hex(0xfff1cf, 0.75));
  glow(cr, SUN_X, SUN_Y, 170, hex(0xfffbe8, 0.95));
  Soft clouds = soft_begin(4);
  cloud(clouds.cr, rng, 330, 170, 420, 100, hex(0xffffff, 0.9), hex(0xd6e4ee, 0.85));
  cloud(clouds.cr, rng, 760, 95, 260, 60, hex(0xffffff, 0.7), hex(0xdbe7ef, 0.65));
  cloud(clouds.cr, rng, 90, 300, 240, 50, hex(0xfffaf0, 0.7), hex(0xe2e6ea, 0.6));
  soft_end(clouds, cr, 12);
  cloud_streaks(cr, rng, 6, 300, 1200, 250, 350, hex(0xffffff, 0.5), hex(0xfff2dc, 0.6));
}

// The isle's wooded mountain at the right with a cloud on its peak, a far coast along the
// horizon and an islet at the left, all in the haze of the sea air.
static void mountain_path(cairo_t* cr) {
  cairo_move_to(cr, 800, HORIZON + 2);
  cairo_curve_to(cr, 880, HORIZON - 50, 960, HORIZON - 170, 1040, 170);
  cairo_curve_to(cr, 1065, 140, 1095, 132, 1120, 140);
  cairo_curve_to(cr, 1210, 170, 1300, 250, BG_W + 10, 290);
  cairo_line_to(cr, BG_W + 10, HORIZON + 2);
  cairo_close_path(cr);
}

static void arrival_land(cairo_t* cr, Rng& rng) {
  treeline(cr, rng, 61, HORIZON - 14, 22, 140, 12, hex(0x86b4a0));
  mountain_path(cr);
  fill_with(cr, linear(0, 130, 0, HORIZON, {{0, hex(0x7fae98)}, {0.5, hex(0x5f9a78)},
                                            {1, hex(0x4a8a64)}}));
  // The forest's canopy on its flanks: small crowns, shaded away from the sun at the right
  // and paler up the slope, where the haze is thicker.
  cairo_save(cr);
  mountain_path(cr);
  cairo_clip(cr);
  for (double y = 150; y < HORIZON + 8; y += 7) {
    double far = 1 - (y - 150) / (HORIZON - 150);
    for (double x = 800 + rng.range(0, 8); x < BG_W; x += rng.range(8, 12)) {
      double r = rng.range(5, 8), cy = y + rng.range(-3, 3);
      Colour base = mix(hex(0x3f7a56), hex(0x86b49c), far * 0.8 + rng.range(0, 0.15));
      cairo_arc(cr, x, cy, r, 0, 2 * PI);
      set_source(cr, shade(base, 0.92));
      cairo_fill(cr);
      cairo_arc(cr, x + r * 0.3, cy - r * 0.3, r * 0.65, 0, 2 * PI);
      set_source(cr, shade(base, 1.06));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  Soft haze = soft_begin(4);
  cloud(haze.cr, rng, 1090, 150, 220, 50, hex(0xffffff, 0.8), hex(0xe6eef0, 0.7));
  mist(haze.cr, HORIZON - 80, HORIZON + 10, hex(0xf6f0dc, 0.6));
  soft_end(haze, cr, 14);
  // A far islet at the left.
  cairo_move_to(cr, 60, HORIZON + 1);
  cairo_curve_to(cr, 110, HORIZON - 26, 190, HORIZON - 34, 250, HORIZON - 14);
  cairo_curve_to(cr, 280, HORIZON - 6, 310, HORIZON - 2, 330, HORIZON + 1);
  cairo_close_path(cr);
  set_source(cr, hex(0x9cc3c0));
  cairo_fill(cr);
}

static void arrival_sea(cairo_t* cr, Rng& rng) {
  cairo_rectangle(cr, 0, HORIZON, BG_W, BG_H - HORIZON);
  fill_with(cr, linear(0, HORIZON, 0, 540, {{0, hex(0x9fd6d6)}, {0.35, hex(0x4fb3c0)},
                                            {0.75, hex(0x36a5b4)}, {1, hex(0x63d3c6)}}));
  // Ripples: light and dark dashes, longer and further apart towards the shore.
  for (int i = 0; i < 420; i++) {
    double y = HORIZON + 3 + std::pow(rng.uniform(), 1.3) * 150;
    double depth = (y - HORIZON) / 150, x = rng.range(-20, BG_W + 20);
    double len = 6 + depth * rng.range(18, 46);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.3, y - 1 - depth, x + len * 0.7, y - 1 - depth, x + len, y);
    bool light = rng.uniform() < 0.55;
    set_source(cr, light ? hex(0xeafcf8, 0.35 + 0.3 * depth) : hex(0x1f7f92, 0.3));
    cairo_set_line_width(cr, 0.8 + depth * 1.4);
    cairo_stroke(cr);
  }
  // The sun's glitter on the water below it.
  for (int i = 0; i < 160; i++) {
    double y = HORIZON + 2 + std::pow(rng.uniform(), 1.6) * 130;
    double spread = 30 + (y - HORIZON) * 1.1;
    double x = SUN_X + rng.range(-spread, spread) * rng.uniform();
    double len = 3 + (y - HORIZON) * 0.12 * rng.range(0.5, 1.5);
    cairo_rectangle(cr, x - len / 2, y, len, 1.2 + (y - HORIZON) * 0.008);
    set_source(cr, hex(0xfffbe6, rng.range(0.5, 0.95)));
    cairo_fill(cr);
  }
}

// The schooner at anchor, bow to the right, its waterline at y; `k` is its scale.
static void schooner(cairo_t* cr, Rng& rng, double x, double y, double k) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, k, k);
  // Its reflection: a dark, wavering shape below the hull.
  for (int i = 0; i < 9; i++) {
    double ry = 3 + i * 3.2, w = 118 - i * 9;
    cairo_rectangle(cr, -w + rng.range(-4, 4), ry, 2 * w, 1.8);
    set_source(cr, hex(0x1c4a58, 0.35 - i * 0.03));
    cairo_fill(cr);
  }
  // Masts, bowsprit and the lines of the rigging behind the sails.
  Colour spar = hex(0x4a3020);
  auto line = [&](double x0, double y0, double x1, double y1, double w, Colour c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set_source(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  };
  line(-38, -30, -34, -214, 4.2, spar);
  line(52, -32, 55, -196, 4.0, spar);
  line(112, -38, 176, -62, 3.2, spar);
  Colour rope = hex(0x3a2a20, 0.55);
  line(-34, -214, -118, -34, 0.9, rope);
  line(-34, -214, 55, -196, 0.9, rope);
  line(55, -196, 176, -62, 0.9, rope);
  line(55, -196, 120, -40, 0.9, rope);
  // Sails: the gaff sails aft of each mast, half lowered; a jib to the bowsprit; all lit
  // from the right.
  auto sail = [&](std::initializer_list<std::pair<double, double>> pts, double light) {
    bool first = true;
    for (auto [px, py] : pts) {
      if (first) cairo_move_to(cr, px, py), first = false;
      else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = linear(-60, 0, 80, 0, {{0, shade(hex(0xf0e4c8), 0.82 * light)},
                                               {1, shade(hex(0xfff8e6), light)}});
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set_source(cr, hex(0x8a7458, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  };
  sail({{-36, -200}, {-106, -150}, {-112, -52}, {-40, -46}}, 0.92);
  sail({{53, -184}, {-8, -140}, {-14, -54}, {50, -50}}, 1.0);
  sail({{58, -180}, {170, -66}, {64, -50}}, 1.05);
  // Furled canvas along the gaffs.
  line(-36, -200, -106, -150, 5, hex(0xe8dcc0));
  line(53, -184, -8, -140, 5, hex(0xefe4c8));
  // The hull: a sheer that dips amidships, a rounded bow, a square stern.
  cairo_move_to(cr, -124, -36);
  cairo_curve_to(cr, -60, -30, 40, -30, 118, -42);
  cairo_curve_to(cr, 112, -24, 100, -6, 84, 0);
  cairo_line_to(cr, -108, 0);
  cairo_curve_to(cr, -116, -10, -122, -22, -124, -36);
  cairo_close_path(cr);
  fill_with(cr, linear(0, -42, 0, 0,
                       {{0, hex(0x6b4428)}, {0.5, hex(0x4a2e1a)}, {1, hex(0x26170d)}}));
  // A painted band with port holes along the side, and a gold rail.
  cairo_move_to(cr, -122, -28);
  cairo_curve_to(cr, -60, -22, 40, -22, 112, -33);
  set_source(cr, hex(0x2f5d5a));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  for (int i = 0; i < 6; i++) {
    cairo_arc(cr, -80 + i * 30, -25 - i * 0.6, 1.8, 0, 2 * PI);
    set_source(cr, hex(0xf6e2a0));
    cairo_fill(cr);
  }
  cairo_move_to(cr, -124, -36);
  cairo_curve_to(cr, -60, -30, 40, -30, 118, -42);
  set_source(cr, hex(0xd8b060));
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  // The anchor cable into the water, and a red pennant at the masthead.
  line(104, -30, 136, 2, 1.1, hex(0x2a2018, 0.7));
  cairo_move_to(cr, -34, -214);
  cairo_curve_to(cr, -20, -216, -8, -208, 4, -212);
  cairo_line_to(cr, -34, -206);
  cairo_close_path(cr);
  set_source(cr, hex(0xc8352a));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The wet sand and the foam along the water's edge.
static void shoreline(cairo_t* cr, Rng& rng) {
  auto edge = [&](double dy) {
    cairo_move_to(cr, -10, shore_y(-10) + dy);
    for (double x = 0; x <= BG_W + 10; x += 10) cairo_line_to(cr, x, shore_y(x) + dy);
  };
  // The sand, from the edge down.
  edge(0);
  cairo_line_to(cr, BG_W + 10, BG_H + 10);
  cairo_line_to(cr, -10, BG_H + 10);
  cairo_close_path(cr);
  fill_with(cr, linear(0, 470, 0, BG_H, {{0, hex(0xf0dcae)}, {0.4, hex(0xe8cf9a)},
                                         {1, hex(0xd9b678)}}));
  // A band of darker wet sand, then the foam and a second, fainter wave in the shallows.
  edge(0);
  for (double x = BG_W + 10; x >= -10; x -= 10) cairo_line_to(cr, x, shore_y(x) + 16);
  cairo_close_path(cr);
  fill_with(cr, linear(0, 470, 0, 530, {{0, hex(0xc9ae7c, 0.9)}, {1, hex(0xd9c08e, 0.0)}}));
  for (int wave = 0; wave < 2; wave++) {
    double dy = wave == 0 ? 1 : -9;
    cairo_move_to(cr, -10, shore_y(-10) + dy);
    for (double x = 0; x <= BG_W + 10; x += 6)
      cairo_line_to(cr, x, shore_y(x) + dy + 1.6 * std::sin(x / 9 + wave) + rng.range(-0.6, 0.6));
    set_source(cr, hex(0xffffff, wave == 0 ? 0.85 : 0.45));
    cairo_set_line_width(cr, wave == 0 ? 3.2 : 2);
    cairo_stroke(cr);
  }
}

// Sand grain, pebbles and shells over the beach below the shoreline.
static void beach_details(cairo_t* cr, Rng& rng) {
  for (int i = 0; i < 260; i++) {
    double x = rng.range(0, BG_W), y = rng.range(shore_y(x) + 20, BG_H);
    double r = (0.6 + (y - 500) / 200) * rng.range(0.6, 1.6);
    ellipse(cr, x, y, r * 1.4, r);
    set_source(cr, rng.uniform() < 0.5 ? hex(0xb89866, 0.5) : hex(0xfff4d8, 0.6));
    cairo_fill(cr);
  }
  for (int i = 0; i < 14; i++) {
    double x = rng.range(40, BG_W - 40), y = rng.range(shore_y(x) + 40, BG_H - 20);
    double r = 2 + (y - 500) / 70;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.range(-0.6, 0.6));
    cairo_move_to(cr, -r, 0);
    cairo_curve_to(cr, -r, -r * 1.3, r, -r * 1.3, r, 0);
    cairo_close_path(cr);
    fill_with(cr, linear(0, -r, 0, 0, {{0, hex(0xfff0e4)}, {1, hex(0xe8a890)}}));
    cairo_restore(cr);
  }
}

// Footprints from (x0, y0) to (x1, y1): pairs of prints pressed into the sand, growing as
// they come nearer.
static void footprints(cairo_t* cr, double x0, double y0, double x1, double y1, int steps) {
  for (int i = 0; i < steps; i++) {
    double t = (i + 0.5) / steps, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    double k = 0.55 + 0.45 * (y - y0) / (y1 - y0), side = i % 2 ? 1 : -1;
    ellipse(cr, x + side * 4 * k, y + side * 3 * k, 4.2 * k, 2.2 * k);
    set_source(cr, hex(0xb3935e, 0.55));
    cairo_fill(cr);
    ellipse(cr, x + side * 4 * k, y + side * 3 * k - 1, 4.2 * k, 1.4 * k);
    set_source(cr, hex(0xfff0cc, 0.35));
    cairo_fill(cr);
  }
}

// The rowboat pulled up on the sand, bow to the left, with its oars across the thwarts.
static void rowboat(cairo_t* cr, double x, double y, double len) {
  double h = len * 0.22;
  // Its shadow on the sand.
  ellipse(cr, x + len * 0.04, y + 3, len * 0.52, h * 0.32);
  set_source(cr, hex(0x8a6a40, 0.45));
  cairo_fill(cr);
  // The inside, seen over the far gunwale.
  ellipse(cr, x, y - h * 0.86, len * 0.47, h * 0.26);
  set_source(cr, hex(0x7a5233));
  cairo_fill(cr);
  for (double t : {-0.2, 0.18}) {
    cairo_rectangle(cr, x + t * len - 4, y - h * 1.06, 8, h * 0.36);
    set_source(cr, hex(0xa97b4c));
    cairo_fill(cr);
  }
  // The hull: painted blue-green with a white stripe, the bow raised.
  cairo_move_to(cr, x - len * 0.52, y - h * 1.15);
  cairo_curve_to(cr, x - len * 0.2, y - h * 0.7, x + len * 0.25, y - h * 0.75, x + len * 0.48,
                 y - h * 0.95);
  cairo_curve_to(cr, x + len * 0.5, y - h * 0.4, x + len * 0.44, y - h * 0.05, x + len * 0.36, y);
  cairo_curve_to(cr, x + len * 0.1, y + h * 0.08, x - len * 0.25, y + h * 0.05, x - len * 0.38,
                 y - h * 0.2);
  cairo_curve_to(cr, x - len * 0.46, y - h * 0.45, x - len * 0.5, y - h * 0.8, x - len * 0.52,
                 y - h * 1.15);
  cairo_close_path(cr);
  fill_with(cr, linear(0, y - h, 0, y, {{0, hex(0x3f8a8c)}, {0.6, hex(0x2d6b72)},
                                        {1, hex(0x1f4c54)}}));
  cairo_move_to(cr, x - len * 0.5, y - h * 0.98);
  cairo_curve_to(cr, x - len * 0.2, y - h * 0.55, x + len * 0.25, y - h * 0.6, x + len * 0.48,
                 y - h * 0.8);
  set_source(cr, hex(0xf4f0e4, 0.9));
  cairo_set_line_width(cr, h * 0.1);
  cairo_stroke(cr);
  // The gunwale's lit edge and the two oars.
  cairo_move_to(cr, x - len * 0.52, y - h * 1.15);
  cairo_curve_to(cr, x - len * 0.2, y - h * 0.7, x + len * 0.25, y - h * 0.75, x + len * 0.48,
                 y - h * 0.95);
  set_source(cr, hex(0xe9c98e));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  for (int i = 0; i < 2; i++) {
    double oy = y - h * (1.05 + i * 0.12);
    cairo_move_to(cr, x - len * 0.34, oy - 6 + i * 4);
    cairo_line_to(cr, x + len * 0.56, oy + 4 - i * 3);
    set_source(cr, hex(0xc8955a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipse(cr, x + len * 0.6, oy + 5 - i * 3, len * 0.07, h * 0.12);
    set_source(cr, hex(0xb9844a));
    cairo_fill(cr);
  }
}

// A wooden crate of width w standing on y, lit from the right.
static void crate(cairo_t* cr, double x, double y, double w, double h) {
  double d = w * 0.28;  // the top's depth
  cairo_move_to(cr, x, y - h);
  cairo_line_to(cr, x + d * 0.6, y - h - d * 0.5);
  cairo_line_to(cr, x + w + d * 0.6, y - h - d * 0.5);
  cairo_line_to(cr, x + w, y - h);
  cairo_close_path(cr);
  set_source(cr, hex(0xe2b878));
  cairo_fill(cr);
  cairo_move_to(cr, x + w, y - h);
  cairo_line_to(cr, x + w + d * 0.6, y - h - d * 0.5);
  cairo_line_to(cr, x + w + d * 0.6, y - d * 0.5);
  cairo_line_to(cr, x + w, y);
  cairo_close_path(cr);
  set_source(cr, hex(0xc99a5c));
  cairo_fill(cr);
  cairo_rectangle(cr, x, y - h, w, h);
  fill_with(cr, linear(x, 0, x + w, 0, {{0, hex(0x9a6c3a)}, {1, hex(0xb8844a)}}));
  for (int i = 1; i < 3; i++) {
    cairo_move_to(cr, x, y - h + h * i / 3);
    cairo_line_to(cr, x + w, y - h + h * i / 3);
  }
  cairo_move_to(cr, x + 2, y - 2);
  cairo_line_to(cr, x + w - 2, y - h + 2);
  set_source(cr, hex(0x5a3a1c, 0.7));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

// A barrel standing on y.
static void barrel(cairo_t* cr, double x, double y, double w, double h) {
  cairo_move_to(cr, x - w * 0.42, y);
  cairo_curve_to(cr, x - w * 0.56, y - h * 0.35, x - w * 0.56, y - h * 0.65, x - w * 0.42, y - h);
  cairo_line_to(cr, x + w * 0.42, y - h);
  cairo_curve_to(cr, x + w * 0.56, y - h * 0.65, x + w * 0.56, y - h * 0.35, x + w * 0.42, y);
  cairo_close_path(cr);
  fill_with(cr, linear(x - w / 2, 0, x + w / 2, 0, {{0, hex(0x6e4626)}, {0.7, hex(0xb07a44)},
                                                    {1, hex(0x8a5a30)}}));
  for (double t : {0.18, 0.82}) {
    cairo_move_to(cr, x - w * 0.52, y - h * t);
    cairo_curve_to(cr, x - w * 0.2, y - h * t + 3, x + w * 0.2, y - h * t + 3, x + w * 0.52,
                   y - h * t);
    set_source(cr, hex(0x3a2a22));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }
  ellipse(cr, x, y - h, w * 0.42, w * 0.12);
  set_source(cr, hex(0xc89a62));
  cairo_fill(cr);
}

// The expedition's baggage on the beach: crates, a barrel and a rolled tent.
static void baggage(cairo_t* cr, double x, double y) {
  ellipse(cr, x + 40, y + 2, 70, 7);
  set_source(cr, hex(0x8a6a40, 0.4));
  cairo_fill(cr);
  crate(cr, x - 10, y, 44, 34);
  crate(cr, x - 2, y - 34, 34, 26);
  barrel(cr, x + 58, y + 2, 30, 40);
  // The rolled tent, tied with cord.
  pill(cr, x + 76, y - 12, 50, 14);
  fill_with(cr, linear(0, y - 12, 0, y + 2, {{0, hex(0xd8c8a0)}, {1, hex(0x9a8a62)}}));
  for (double t : {0.3, 0.7}) {
    cairo_move_to(cr, x + 76 + 50 * t, y - 12);
    cairo_line_to(cr, x + 76 + 50 * t, y + 2);
  }
  set_source(cr, hex(0x6a4a2a));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A rounded boulder on the ground y, lit from the right.
static void boulder(cairo_t* cr, double x, double y, double w, double h) {
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w / 2, y - h * 0.7, x - w * 0.2, y - h, x + w * 0.05, y - h);
  cairo_curve_to(cr, x + w * 0.35, y - h, x + w / 2, y - h * 0.6, x + w / 2, y);
  cairo_close_path(cr);
  fill_with(cr, radial(x + w * 0.2, y - h * 0.75, 4, w * 0.8,
                       {{0, hex(0xb8b2a0)}, {0.5, hex(0x7c786a)}, {1, hex(0x44423c)}}));
}

static void paint_arrival(Scene& sc) {
  Rng rng(181);
  const double LX = ARRIVE_LX, LY = ARRIVE_LY;

  // Layer 1: sky, sea, the isle's mountain and the schooner in the bay.
  cairo_t* cr = sc.cr[1];
  arrival_sky(cr, rng);
  arrival_land(cr, rng);
  arrival_sea(cr, rng);
  schooner(cr, rng, 600, 446, 0.95);
  add_noise(sc.layer[1], 0.012, 1811);

  // Layer 2: the beach with the rowboat, the baggage and the footprints up the sand.
  cr = sc.cr[2];
  shoreline(cr, rng);
  beach_details(cr, rng);
  footprints(cr, 842, 520, 470, 640, 16);
  rowboat(cr, 900, 522, 170);
  baggage(cr, 995, 514);
  texture_layer(sc.layer[2], 3, 0.25);

  // Layer 3: palms leaning over the beach, the jungle's edge and rocks at the sides.
  Leafage palm_leaf{hex(0x1d5a3a), hex(0x8cc05a), LX, LY};
  Bark palm_bark{hex(0x5a4630), hex(0x8c7352), hex(0xd2b88a), 1};
  Leafage jungle{hex(0x1a4a30), hex(0x6aa050), LX, LY};
  cr = sc.cr[3];
  undergrowth(cr, rng, 1240, BG_W + 80, 600, 150, 230, jungle);
  corner_clump(cr, rng, 1460, 640, -1, 300, jungle);
  palm(cr, rng, 70, 790, 430, 70, 8, palm_bark, palm_leaf);
  palm(cr, rng, 170, 800, 590, 190, 12, palm_bark, palm_leaf);
  palm(cr, rng, 1440, 800, 580, -130, -6, palm_bark, palm_leaf);
  palm(cr, rng, 1500, 790, 400, -40, -4, palm_bark, palm_leaf);
  boulder(cr, 40, 760, 150, 90);
  boulder(cr, 120, 770, 90, 50);
  boulder(cr, 1450, 770, 130, 70);
  grass(cr, rng, -20, 260, 780, 70, 90, palm_leaf);
  grass(cr, rng, 1260, 1520, 780, 70, 90, palm_leaf);
  rim_light(sc.layer[3], LX, LY, 3, hex(0xfff2c0, 0.8), 1.3);

  // Layer 4: dark fronds hanging into the top corners.
  Leafage front{hex(0x0b2416), hex(0x2f6a34), LX, LY};
  cr = sc.cr[4];
  hanging_fronds(cr, rng, 40, -40, 1, 330, front);
  hanging_fronds(cr, rng, 1460, -40, -1, 300, front);
  rim_light(sc.layer[4], LX, LY, 2.5, hex(0xffefb0, 0.55), 1.2);
}

// ---------------------------------------------------------------- [SECTION] Garden

// The heart of Tolvanor: a hidden garden in a ring of giant trees, full of light. The oldest
// tree of the island stands in the middle behind a still pool; blossoms hang from the giants
// at both sides, and motes of pollen drift in the shafts of sun.
static const double GARDEN_LX = 0.15, GARDEN_LY = -0.99;  // light from the opening above
static const double GROUND = 540;                            // the foot of the oldest tree

static void garden_backdrop(cairo_t* cr, Rng& rng) {
  sky_gradient(cr, {{0, hex(0xfff3cf)}, {0.3, hex(0xf3eebc)}, {0.55, hex(0xcfe3a8)},
                    {1, hex(0x9cc584)}});
  glow(cr, 760, 60, 1000, hex(0xfffbe0, 0.9));
  // Far giants in the haze, paler the further they stand.
  Bark far_bark{hex(0xa8c096), hex(0xbdd0a6), hex(0xe4ecc8), 1};
  Leafage far_leaf{hex(0xa9c98e), hex(0xe2efbc), GARDEN_LX, GARDEN_LY};
  const double far_x[] = {130, 330, 1180, 1390};
  for (double x : far_x) {
    trunk(cr, rng, x, GROUND - 40, x + rng.range(-20, 20), 120, 46, 30, rng.range(-10, 10),
          far_bark);
    crown(cr, rng, x, 110, 170, 110, 12, far_leaf);
  }
  Soft haze = soft_begin(4);
  mist(haze.cr, 80, 420, hex(0xfffbe6, 0.55));
  soft_end(haze, cr, 24);
  treeline(cr, rng, 71, GROUND - 60, 50, 160, 22, hex(0x9fc488));
  light_shafts(cr, rng, 760, -160, 62, 118, 11, hex(0xfffbe0, 0.5));
}

// The oldest tree: a short, immensely wide trunk splitting into great boughs under a crown
// that glows where the light falls through it.
static void oldest_tree(cairo_t* cr, Rng& rng, double x, double y) {
  Bark bark{hex(0x4a4030), hex(0x7c6a4c), hex(0xcdb686), -1};
  Leafage leaf{hex(0x3e7a3a), hex(0xd8ea8a), GARDEN_LX, GARDEN_LY};
  crown(cr, rng, x - 150, y - 300, 170, 95, 13, leaf);
  crown(cr, rng, x + 160, y - 290, 170, 95, 13, leaf);
  trunk(cr, rng, x - 10, y, x - 120, y - 270, 60, 24, -30, bark);
  trunk(cr, rng, x + 10, y, x + 130, y - 260, 60, 24, 30, bark);
  trunk(cr, rng, x, y + 4, x + 6, y - 300, 120, 40, 8, bark);
  crown(cr, rng, x, y - 350, 250, 120, 14, leaf);
  // Golden blossoms where the sun touches the crown.
  for (int i = 0; i < 70; i++) {
    double a = rng.range(PI, 2 * PI), d = std::sqrt(rng.uniform());
    double bx = x + std::cos(a) * d * 300, by = y - 330 + std::sin(a) * d * 120;
    glow(cr, bx, by, 9, hex(0xfff2a0, 0.8));
    cairo_arc(cr, bx, by, 2, 0, 2 * PI);
    set_source(cr, hex(0xfffbe0));
    cairo_fill(cr);
  }
}

// A still pool at (x, y) reflecting the bright opening, with lily pads and a rim of stones.
static void pool(cairo_t* cr, Rng& rng, double x, double y, double rx, double ry) {
  ellipse(cr, x, y, rx + 10, ry + 6);
  set_source(cr, hex(0x6b6a50));
  cairo_fill(cr);
  ellipse(cr, x, y, rx, ry);
  fill_with(cr, linear(0, y - ry, 0, y + ry, {{0, hex(0xfff6d0)}, {0.35, hex(0xbfe0c0)},
                                              {1, hex(0x4f9a8a)}}));
  for (int i = 0; i < 12; i++) {
    double a = rng.range(0, 2 * PI), d = std::sqrt(rng.range(0.2, 0.9));
    double px = x + std::cos(a) * d * rx * 0.9, py = y + std::sin(a) * d * ry * 0.8;
    double r = rng.range(9, 15) * (0.7 + 0.3 * (py - y + ry) / (2 * ry));
    // A round pad with a notch, seen flat on the water.
    double notch = rng.range(0, 2 * PI);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, 1, 0.45);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, r, notch, notch + 5.8);
    cairo_close_path(cr);
    cairo_restore(cr);
    fill_with(cr, linear(0, py - r * 0.45, 0, py + r * 0.45,
                         {{0, hex(0x8cc060)}, {1, hex(0x3e7a34)}}));
    if (i % 3 == 0) flower(cr, rng, px, py - 2, 5, hex(0xf7a6c8), hex(0xffe07a));
  }
  // Round, mossy pebbles along the near rim.
  for (double t = -0.95; t <= 0.95; t += rng.range(0.07, 0.11)) {
    double px = x + t * (rx + 4), py = y + std::sqrt(1 - t * t) * (ry + 3);
    double r = rng.range(7, 11);
    ellipse(cr, px, py, r, r * 0.62);
    fill_with(cr, radial(px - r * 0.3, py - r * 0.4, 1, r * 1.2,
                         {{0, hex(0xd8d4bc)}, {0.55, hex(0x9a967c)}, {1, hex(0x5e5c4a)}}));
    ellipse(cr, px - r * 0.1, py - r * 0.45, r * 0.7, r * 0.2);
    set_source(cr, hex(0x6a9a3a, 0.7));
    cairo_fill(cr);
  }
}

// One of the giants at the side of the garden, standing at x with its roots spreading towards
// the middle (`inward` +1 to the right, -1 to the left): buttress roots, a huge trunk, and ivy
// hanging down its side.
static void giant_tree(cairo_t* cr, Rng& rng, double x, double inward, const Bark& bark,
                       const Leafage& ivy) {
  for (int i = 0; i < 3; i++) {
    double reach = 110 + i * 60;
    trunk(cr, rng, x + inward * reach, 772 - i * 10, x + inward * 40, 560 + i * 30, 26 - i * 4,
          70, -inward * (12 + i * 8), bark);
  }
  trunk(cr, rng, x, 800, x - inward * 30, -40, 230, 150, inward * 20, bark);
  double side = x + inward * 60;
  ivy_curtain(cr, rng, std::min(side, side + inward * 70), std::max(side, side + inward * 70), 120,
              260, 5, ivy);
}

// Flowers scattered over the ground between x0 and x1, from y0 down to y1.
static void garden_flowers(cairo_t* cr, Rng& rng, double x0, double x1, double y0, double y1,
                           int count) {
  static const Colour petals[] = {hex(0xf7a6c8), hex(0xfff6f0), hex(0xffd860), hex(0xc8a0f0),
                                  hex(0xff9a6a)};
  for (int i = 0; i < count; i++) {
    double y = rng.range(y0, y1), r = 3 + 6 * (y - y0) / (y1 - y0) * rng.range(0.7, 1.2);
    flower(cr, rng, rng.range(x0, x1), y, r, petals[rng.irange(0, 4)], hex(0xf6c23a));
  }
}

static void paint_garden(Scene& sc) {
  Rng rng(182);
  const double LX = GARDEN_LX, LY = GARDEN_LY;
  const Colour sunlight = hex(0xfff0b0, 0.85);

  // Layer 1: the luminous distance, far giants in the haze, shafts of sun.
  cairo_t* cr = sc.cr[1];
  garden_backdrop(cr, rng);
  add_noise(sc.layer[1], 0.01, 1821);

  // Layer 2: the meadow, the oldest tree and its pool, flowers along the banks.
  Leafage meadow{hex(0x3f7a36), hex(0xb6d878), LX, LY};
  cr = sc.cr[2];
  cairo_move_to(cr, -10, GROUND - 10);
  cairo_curve_to(cr, 400, GROUND - 30, 1100, GROUND - 30, BG_W + 10, GROUND - 10);
  cairo_line_to(cr, BG_W + 10, BG_H + 10);
  cairo_line_to(cr, -10, BG_H + 10);
  cairo_close_path(cr);
  fill_with(cr, linear(0, GROUND - 30, 0, BG_H, {{0, hex(0x9cc86a)}, {0.5, hex(0x6ea04c)},
                                                 {1, hex(0x4a7a36)}}));
  oldest_tree(cr, rng, 760, GROUND + 8);
  pool(cr, rng, 760, GROUND + 44, 240, 34);
  undergrowth(cr, rng, 260, 560, GROUND + 20, 60, 110, meadow);
  undergrowth(cr, rng, 960, 1260, GROUND + 20, 60, 110, meadow);
  grass(cr, rng, -20, BG_W + 20, GROUND + 30, 30, 260, meadow);
  garden_flowers(cr, rng, 40, 1460, GROUND + 10, BG_H - 10, 160);
  rim_light(sc.layer[2], LX, LY, 3, sunlight, 1.4);

  // Layer 3: the giants at both sides, with lianas and blossoms hanging from their boughs.
  Bark giant{hex(0x3a3026), hex(0x6a5a42), hex(0xb8a078), 1};
  Leafage leaf{hex(0x21502c), hex(0x8ec060), LX, LY};
  cr = sc.cr[3];
  giant_tree(cr, rng, 120, 1, giant, leaf);
  giant_tree(cr, rng, 1390, -1, giant, leaf);
  crown(cr, rng, 160, 20, 300, 120, 14, leaf);
  crown(cr, rng, 1350, 20, 300, 120, 14, leaf);
  liana(cr, rng, 200, 90, 520, 60, 120, 6, leaf);
  liana(cr, rng, 1300, 100, 990, 50, 110, 6, leaf);
  for (int i = 0; i < 8; i++) {
    wisteria(cr, rng, rng.range(230, 520), rng.range(70, 130), rng.range(90, 160),
             hex(0xf6e8ff), hex(0x9a64d0));
    wisteria(cr, rng, rng.range(980, 1270), rng.range(70, 130), rng.range(90, 160),
             hex(0xfff0f4), hex(0xd8609a));
  }
  fern_fan(cr, rng, 190, 790, -150, 28, 40, leaf);
  fern_fan(cr, rng, 1200, 790, -150, 28, 40, leaf);
  rim_light(sc.layer[3], LX, LY, 3, sunlight, 1.3);

  // Layer 4: dark fronds in the top corners and the pollen in the air.
  Leafage front{hex(0x0d2a16), hex(0x3a7238), LX, LY};
  cr = sc.cr[4];
  hanging_fronds(cr, rng, 40, -40, 1, 300, front);
  hanging_fronds(cr, rng, 1460, -40, -1, 300, front);
  rim_light(sc.layer[4], LX, LY, 2.5, sunlight, 1.2);
  fireflies(cr, rng, 60, 150, 1350, 60, 520);
}

// ---------------------------------------------------------------- [SECTION] The group

ASSET_GROUP(story) {
  make_dialog();
  make_speaker();
  make_still_background("data/bg/story/bg1.jpg", paint_arrival);
  make_still_background("data/bg/story/bg2.jpg", paint_garden);
}
