// map.cpp -- the adventure map's pictures: its stars (won, special, empty), the vine chain
// over a locked level, the flag on the level left unfinished, the page marker, and the two
// preview frames: the board's field and the temple door of the minigame levels. (The level
// medallions, page dots and arrows are made with the other buttons in interface.cpp, the
// pages in map_pages.cpp.)
#include <cmath>

#include "artkit.h"
#include "frontend/map_layout.h"
#include "uikit.h"

// ---------------------------------------------------------------- [SECTION] Stars

static const Colour INK = hex(0x3b2a1a);

// A five-pointed star of polished gold with a dark outline and a lit upper half.
static void paint_gold_star(cairo_surface_t* s, double cx, double cy, double r) {
  relief_layer(s, 1.6, 1.4, [&](cairo_t* cr) {
    star_path(cr, cx, cy, r, r * 0.47, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_source(cr, INK);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    fill_with(cr, gold_pattern(cy - r, cy + r * 0.8));
  });
  // Facets: each point's right half a little darker, as if the star were bevelled.
  cairo_t* cr = cairo_create(s);
  for (int i = 0; i < 5; i++) {
    double a = (-90 + i * 72) * PI / 180, b = a + 36 * PI / 180;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.92 * cos(a), cy + r * 0.92 * sin(a));
    cairo_line_to(cr, cx + r * 0.43 * cos(b), cy + r * 0.43 * sin(b));
    cairo_close_path(cr);
  }
  set_source(cr, hex(0x5a3a08, 0.22));
  cairo_fill(cr);
  glint_path(cr, cx - r * 0.28, cy - r * 0.3, r * 0.42, 0.18);
  set_source(cr, hex(0xffffff, 0.8));
  cairo_fill(cr);
  cairo_destroy(cr);
}

static void make_star_won() {
  cairo_surface_t* s = new_canvas(30, 30);
  paint_gold_star(s, 15, 15.5, 12.5);
  outer_glow(s, hex(0xffc842, 0.6), 2.5, 0.5);
  drop_shadow(s, 0.5, 1.5, 1.5, 0.6);
  save_and_free(s, "data/map/star1.png");
}

// The special star: a jade star set in a gold one, with a halo of light.
static void make_star_special() {
  const double c = 20, r = 16.5;
  cairo_surface_t* s = new_canvas(40, 40);
  paint_gold_star(s, c, c + 0.5, r);
  relief_layer(s, 1.2, 1.2, [&](cairo_t* cr) {
    star_path(cr, c, c + 1, r * 0.62, r * 0.29, 0);
    fill_with(cr, radial(c - 3, c - 4, 1, r * 0.7,
                         {{0, hex(0xd8fff0)}, {0.35, hex(0x3fd6a6)}, {1, hex(0x0b5a44)}}));
  });
  cairo_t* cr = cairo_create(s);
  glint_path(cr, c - 2.5, c - 3, 6, 0.16);
  set_source(cr, hex(0xffffff, 0.95));
  cairo_fill(cr);
  cairo_destroy(cr);
  outer_glow(s, hex(0x7fffd0, 0.9), 3.5, 0.7);
  drop_shadow(s, 0.5, 1.5, 1.5, 0.55);
  save_and_free(s, "data/map/star2.png");
}

// An empty star: the star's shape carved into stone, waiting for its gold.
static void make_star_empty() {
  cairo_surface_t* s = new_canvas(30, 30);
  relief_layer(s, 1.6, -1.2, [&](cairo_t* cr) {
    star_path(cr, 15, 15.5, 12.5, 12.5 * 0.47, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_with(cr, radial(13, 12, 1, 14, {{0, hex(0x6b6552)}, {1, hex(0x3a372c)}}));
  });
  cairo_t* cr = cairo_create(s);
  star_path(cr, 15, 15.5, 12.5, 12.5 * 0.47, 0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set_source(cr, hex(0xd9a93a, 0.55));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_destroy(cr);
  save_and_free(s, "data/map/star0.png");
}

// ---------------------------------------------------------------- [SECTION] Chain

// Two twisted vines crossing over a level medallion, held by a knot of leaves at each end:
// the lock of a level not yet reached. It bursts along its diagonals when the level opens.
static void make_chain() {
  const int N = 150;
  const double c = N / 2.0;
  cairo_surface_t* s = new_canvas(N, N);
  cairo_t* cr = cairo_create(s);
  // Each diagonal is a pair of stems twisted round each other.
  for (int d = 0; d < 2; d++) {
    double sx = d ? 1 : -1;
    for (int strand = 0; strand < 2; strand++) {
      double xy[14];
      for (int i = 0; i < 7; i++) {
        double t = i / 6.0, along = -56 + 112 * t;
        double across = 5 * std::sin(t * 3 * PI + strand * PI);
        xy[2 * i] = c + sx * along * 0.707 - across * 0.707;
        xy[2 * i + 1] = c + along * 0.707 + sx * across * 0.707;
      }
      draw_vine_stem(cr, xy, 7, strand ? 5.2 : 6.4);
    }
  }
  // Leaves where the vines end; the crossing stays thin, so the level's number shows.
  const struct { double x, y, angle, len; } leaves[] = {
      {c - 38, c - 38, -150, 22}, {c - 38, c - 38, -100, 18}, {c + 38, c - 38, -30, 22},
      {c + 38, c - 38, -80, 18},  {c - 38, c + 38, 150, 21},  {c + 38, c + 38, 30, 21},
      {c + 38, c + 38, 80, 16},
  };
  Colour greens[] = {hex(0x3f8a2c), hex(0x5aa83a), hex(0x2f6e22)};
  int k = 0;
  for (auto& l : leaves) draw_leaf(cr, l.x, l.y, l.angle, l.len, l.len * 0.36, greens[k++ % 3]);
  cairo_destroy(cr);
  drop_shadow(s, 1.5, 3, 3, 0.55);
  save_and_free(s, "data/map/chain.png");
}

// ---------------------------------------------------------------- [SECTION] Unfinished level

// The expedition's pennant on a short pole, planted on the rim of the button of the level the
// player left unfinished: crimson with a gold edge and a gold star, waving in eight pictures
// (56 x 72 each) that loop. The pole's foot is at (12, 66) of each picture.
static const int FLAG_W = 56, FLAG_H = 72, FLAG_FRAMES = 8;

// The pennant's edge at u (0 at the pole, 1 at the tip) in picture `frame`: a wave running
// out along the cloth, growing towards the tip.
static double flag_wave(double u, int frame) {
  return 3.2 * u * std::sin(2 * PI * (1.1 * u - frame / (double)FLAG_FRAMES));
}

static void paint_pennant(cairo_t* cr, int frame) {
  const double px = 13, top = 17, len = 38, h = 24;
  auto edge = [&](double u, double y) { return std::pair<double, double>{px + len * u, y + flag_wave(u, frame)}; };
  cairo_new_path(cr);
  for (int i = 0; i <= 16; i++) {
    auto [x, y] = edge(i / 16.0, top + i / 16.0 * 3);
    cairo_line_to(cr, x, y);
  }
  auto [nx, ny] = edge(0.78, top + h / 2.0);  // the swallowtail's notch
  cairo_line_to(cr, nx, ny);
  for (int i = 16; i >= 0; i--) {
    auto [x, y] = edge(i / 16.0, top + h - i / 16.0 * 3);
    cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  // Light on the crests of the wave, shade in its troughs.
  cairo_pattern_t* p = cairo_pattern_create_linear(px, 0, px + len, 0);
  for (int i = 0; i <= 8; i++) {
    double u = i / 8.0, slope = std::cos(2 * PI * (1.1 * u - frame / (double)FLAG_FRAMES));
    Colour c = mix(hex(0x8e1f1a), hex(0xe0483a), 0.5 + 0.5 * slope);
    cairo_pattern_add_color_stop_rgb(p, u, c.r, c.g, c.b);
  }
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  set_source(cr, hex(0xd9a93a));
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  auto [sx, sy] = edge(0.32, top + h / 2.0);
  star_path(cr, sx, sy, 5.5, 2.4, 0);
  set_source(cr, hex(0xf6d36a));
  cairo_fill(cr);
}

static cairo_surface_t* flag_picture(int frame) {
  cairo_surface_t* s = new_canvas(FLAG_W, FLAG_H);
  cairo_t* cr = cairo_create(s);
  cairo_rectangle(cr, 10.5, 14, 3, 52);  // the pole
  fill_with(cr, linear(10.5, 0, 13.5, 0, {{0, hex(0x3a2410)}, {0.5, hex(0x9a6a3a)}, {1, hex(0x2a1808)}}));
  paint_pennant(cr, frame);
  cairo_arc(cr, 12, 13, 3.4, 0, 2 * PI);  // the gold knob on top
  fill_with(cr, gold_pattern(9.6, 16.4));
  cairo_destroy(cr);
  drop_shadow(s, 1.5, 2.5, 2, 0.55);
  return s;
}

static void make_progressflag() {
  cairo_surface_t* sheet = strip(FLAG_W, FLAG_H, FLAG_FRAMES, flag_picture);
  save_and_free(sheet, "data/map/progressflag.png");
}

// ---------------------------------------------------------------- [SECTION] Page marker

// A jade gem in a gold collar that sits in the page dot of the page shown.
static void make_navfull() {
  const double c = 22;
  cairo_surface_t* s = new_canvas(44, 44);
  relief_layer(s, 1.5, 1.3, [&](cairo_t* cr) {
    cairo_arc(cr, c, c, 13, 0, 2 * PI);
    fill_with(cr, gold_pattern(c - 13, c + 13));
  });
  cairo_t* cr = cairo_create(s);
  draw_gem(cr, c, c, 9.5, hex(0x2fc08e));
  cairo_destroy(cr);
  outer_glow(s, hex(0x8affd8, 0.8), 4, 0.6);
  drop_shadow(s, 0, 1.5, 2, 0.5);
  save_and_free(s, "data/map/navfull.png");
}

// ---------------------------------------------------------------- [SECTION] Preview frames

// A thin raised gold line round an opening.
static void paint_gold_line(cairo_surface_t* s, double x, double y, double w, double h) {
  relief_layer(s, 1, 1.2, [&](cairo_t* cr) {
    cairo_rectangle(cr, x - 1.5, y - 1.5, w + 3, h + 3);
    stroke_with(cr, gold_pattern(y, y + h), 2.5);
  });
}

// Carved grey-green stone between two rectangles (the outer one with cut corners), lit
// from the top left, with a thin gold line along the opening.
static void paint_stone_frame(cairo_surface_t* s, double x, double y, double w, double h,
                              double ix, double iy, double iw, double ih, uint64_t seed) {
  cairo_surface_t* stone = canvas_like(s);
  cairo_t* cr = cairo_create(stone);
  chamfer_rect(cr, x, y, w, h, 8);
  cairo_rectangle(cr, ix, iy, iw, ih);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fill_with(cr, stone_pattern(y, y + h, hex(0x5d6f62)));
  cairo_destroy(cr);
  mottle(stone, 22, 0.18, seed);
  add_noise(stone, 0.04, seed + 1);
  bevel(stone, 3, 1.2);
  paste(s, stone);
  cairo_surface_destroy(stone);
  paint_gold_line(s, ix, iy, iw, ih);
}

// Dark temple stone behind the preview: a wall of blocks fading into shadow at the top.
static void paint_dark_wall(cairo_surface_t* s, double x, double y, double w, double h,
                            double block_w, double block_h, uint64_t seed) {
  cairo_surface_t* wall = canvas_like(s);
  cairo_t* cr = cairo_create(wall);
  cairo_rectangle(cr, x, y, w, h);
  fill_with(cr, linear(0, y, 0, y + h, {{0, hex(0x0e1a17)}, {0.6, hex(0x1d302a)}, {1, hex(0x2a4038)}}));
  Rng rng(seed);
  for (int row = 0; row * block_h < h; row++) {
    double off = row % 2 ? block_w / 2 : 0;
    for (double bx = x - off; bx < x + w; bx += block_w) {
      cairo_rectangle(cr, bx + 1.5, y + row * block_h + 1.5, block_w - 3, block_h - 3);
      set_source(cr, hex(0x4d6a5c, rng.range(0.05, 0.16)));
      cairo_fill(cr);
    }
  }
  cairo_destroy(cr);
  mottle(wall, 18, 0.15, seed + 1);
  add_noise(wall, 0.03, seed + 2);
  paste(s, wall);
  cairo_surface_destroy(wall);
}

// A board's field for the preview: the field's window onto dark temple stone, its carved
// floor below and a stone frame round both.
static void make_downbackmap() {
  const int W = PREVIEW_FIELD_PICTURE_W, H = PREVIEW_FIELD_PICTURE_H;
  const double ix = PREVIEW_FRAME, iy = PREVIEW_FRAME, iw = PREVIEW_FIELD_W, ih = PREVIEW_FIELD_H;
  cairo_surface_t* s = new_canvas(W, H);
  paint_dark_wall(s, ix, iy, iw, ih + 20, 21.6, 21.6, 301);
  // The floor: a row of carved slabs, as the board's floor, lit from above.
  relief_layer(s, 2, 1.1, [&](cairo_t* cr) {
    for (int k = 0; k < 10; k++) {
      chamfer_rect(cr, ix + 1 + k * 23.4, iy + ih, 22.4, PREVIEW_FLOOR, 2);
    }
    fill_with(cr, stone_pattern(iy + ih, iy + ih + PREVIEW_FLOOR, hex(0x7b8a72)));
  });
  // A soft light falling on the bottom rows.
  cairo_t* cr = cairo_create(s);
  cairo_rectangle(cr, ix, iy, iw, ih);
  fill_with(cr, radial(W / 2.0, iy + ih, 10, 190, {{0, hex(0xffd890, 0.18)}, {1, hex(0xffd890, 0)}}));
  cairo_destroy(cr);
  paint_stone_frame(s, 0, 0, W, H, ix, iy, iw, ih + PREVIEW_FLOOR, 302);
  drop_shadow(s, 0, 3, 5, 0.5);
  save_and_free(s, "data/map/downbackmap.png");
}

// A bronze sconce on a pillar with a flame burning in it, its light on the stone around.
static void paint_torch(cairo_surface_t* s, double x, double y) {
  cairo_t* cr = cairo_create(s);
  cairo_arc(cr, x, y - 10, 40, 0, 2 * PI);
  fill_with(cr, radial(x, y - 10, 2, 40, {{0, hex(0xffc060, 0.45)}, {1, hex(0xffa040, 0)}}));
  cairo_destroy(cr);
  relief_layer(s, 1.2, 1.3, [&](cairo_t* cr) {
    cairo_move_to(cr, x - 9, y - 4);
    cairo_line_to(cr, x + 9, y - 4);
    cairo_line_to(cr, x + 4, y + 6);
    cairo_line_to(cr, x + 2, y + 16);
    cairo_line_to(cr, x - 2, y + 16);
    cairo_line_to(cr, x - 4, y + 6);
    cairo_close_path(cr);
    fill_with(cr, linear(x - 9, 0, x + 9, 0, {{0, hex(0xd89a48)}, {0.5, hex(0x8a5a22)}, {1, hex(0x4a2e10)}}));
  });
  cr = cairo_create(s);
  // The flame: an outer orange tongue, a yellow core, a white heart.
  const struct { double w, h; Colour c; } tongues[] = {
      {8, 24, hex(0xff7a18, 0.9)}, {5.5, 17, hex(0xffc43a)}, {3, 9, hex(0xfff6d0)}};
  for (auto& t : tongues) {
    double base = y - 4;
    cairo_move_to(cr, x, base - t.h);
    cairo_curve_to(cr, x + t.w * 0.4, base - t.h * 0.6, x + t.w, base - t.h * 0.3, x + t.w * 0.8, base);
    cairo_curve_to(cr, x + t.w * 0.4, base + 2, x - t.w * 0.4, base + 2, x - t.w * 0.8, base);
    cairo_curve_to(cr, x - t.w, base - t.h * 0.35, x - t.w * 0.2, base - t.h * 0.55, x, base - t.h);
    cairo_close_path(cr);
    set_source(cr, t.c);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
}

// Carved glyphs down a pillar: small suns and stepped pyramids, cut into `mask`.
static void carve_pillar_glyphs(cairo_t* cr, double px, double y0, int count, double gap) {
  for (int g = 0; g < count; g++) {
    double gy = y0 + g * gap;
    if (g % 2 == 0) {
      cairo_arc(cr, px, gy, 7, 0, 2 * PI);
      cairo_new_sub_path(cr);
      cairo_arc(cr, px, gy, 3, 0, 2 * PI);
    } else {
      cairo_rectangle(cr, px - 8, gy + 3, 16, 4);
      cairo_rectangle(cr, px - 5, gy - 2, 10, 4);
      cairo_rectangle(cr, px - 2, gy - 7, 4, 4);
    }
  }
}

// The preview frame of a minigame level: a temple doorway with pillars, a carved lintel and
// steps, its dark inside lit by two torches. The minigame's own preview is drawn into the
// opening.
static void make_previewtempledoor() {
  const int W = PREVIEW_DOOR_W, H = PREVIEW_DOOR_H;
  const double iw = PREVIEW_OPENING_W, ih = PREVIEW_OPENING_H, ix = (W - iw) / 2, iy = PREVIEW_FRAME;
  cairo_surface_t* s = new_canvas(W, H);
  paint_dark_wall(s, ix, iy, iw, ih, 41, 27, 311);
  cairo_t* cr = cairo_create(s);
  // Warm light from the torches and a faint glow from deep inside.
  for (double tx : {ix, ix + iw}) {
    cairo_rectangle(cr, ix, iy, iw, ih);
    fill_with(cr, radial(tx, iy + 80, 4, 170, {{0, hex(0xffa848, 0.4)}, {1, hex(0xffa848, 0)}}));
  }
  cairo_rectangle(cr, ix, iy, iw, ih);
  fill_with(cr, radial(W / 2.0, iy + ih * 0.6, 10, 150, {{0, hex(0x6fd8b0, 0.12)}, {1, hex(0x6fd8b0, 0)}}));
  cairo_destroy(cr);
  // Steps up to the door.
  const int steps = 3;
  for (int k = 0; k < steps; k++) {
    double sw = iw + 20 + k * 24, sh = (H - iy - ih) / steps, sx = (W - sw) / 2, sy = iy + ih + k * sh;
    relief_layer(s, 2, 1.1, [&](cairo_t* cr) {
      cairo_rectangle(cr, sx, sy, sw, sh - 1);
      fill_with(cr, stone_pattern(sy, sy + sh, hex(0x8a9478)));
    });
  }
  // Pillars either side and the lintel over them, with glyphs carved down the pillars.
  cairo_surface_t* frame = canvas_like(s);
  cr = cairo_create(frame);
  cairo_rectangle(cr, 4, 0, ix - 4, iy + ih + 4);
  cairo_rectangle(cr, ix + iw, 0, W - ix - iw - 4, iy + ih + 4);
  cairo_rectangle(cr, 0, 0, W, iy);
  fill_with(cr, stone_pattern(0, iy + ih, hex(0x66786a)));
  cairo_destroy(cr);
  mottle(frame, 20, 0.2, 312);
  add_noise(frame, 0.04, 313);
  bevel(frame, 3, 1.2);
  cairo_surface_t* glyphs = canvas_like(s);
  cr = cairo_create(glyphs);
  for (double px : {ix / 2 + 2, W - ix / 2 - 2}) carve_pillar_glyphs(cr, px, iy + 110, 4, 44);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  set_source(cr, hex(0x000000));
  cairo_fill(cr);
  cairo_destroy(cr);
  engrave(frame, glyphs, hex(0x3b4a40), 1.2);
  cairo_surface_destroy(glyphs);
  paste(s, frame);
  cairo_surface_destroy(frame);
  paint_gold_line(s, ix, iy, iw, ih);
  for (double px : {ix / 2 + 2, W - ix / 2 - 2}) paint_torch(s, px, iy + 62);
  // Vines over the lintel's corners.
  cr = cairo_create(s);
  const double left[] = {2, 2, 22, 12, 40, 6, 60, 14}, right[] = {398, 4, 376, 14, 356, 6, 338, 12};
  draw_vine_stem(cr, left, 4, 3.6);
  draw_vine_stem(cr, right, 4, 3.6);
  draw_leaf(cr, 24, 12, 70, 20, 7, hex(0x4c8a26));
  draw_leaf(cr, 46, 8, 20, 16, 6, hex(0x5aa83a));
  draw_leaf(cr, 374, 14, 110, 20, 7, hex(0x4c8a26));
  draw_leaf(cr, 352, 8, 160, 16, 6, hex(0x5aa83a));
  cairo_destroy(cr);
  drop_shadow(s, 0, 3, 5, 0.5);
  save_and_free(s, "data/map/previewtempledoor.png");
}

ASSET_GROUP(map) {
  make_star_won();
  make_star_special();
  make_star_empty();
  make_chain();
  make_progressflag();
  make_navfull();
  make_downbackmap();
  make_previewtempledoor();
}
