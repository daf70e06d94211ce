// bg_map.cpp -- background 11, the adventure map: an inked and washed parchment map of the
// region (coast, rivers, jungle, mountains, the temple and the expedition's dotted trail) on
// the camp table, with drifting cloud shadows, a compass rose and jungle leaves over its edges.
//
// The level buttons stand in three rows (y 180, 360, 540) across columns 393..1113 of the
// layer, so that band holds only light washes and the faint trail.
#include <algorithm>
#include <cmath>

#include "bg_paint.h"

static const Colour INK = hex(0x3b2a1a, 0.85);
static const Colour INK_SOFT = hex(0x3b2a1a, 0.45);
static const Colour GOLD = hex(0xd9a93a);
static const double SHEET_X0 = 40, SHEET_Y0 = 16, SHEET_X1 = BG_W - 40, SHEET_Y1 = BG_H - 14;

// ---------------------------------------------------------------- [SECTION] Sheet

// The sheet's outline: ragged, slightly torn edges.
static void sheet_path(cairo_t* cr, Rng& rng) {
  auto edge = [&](double x0, double y0, double x1, double y1) {
    int n = (int)(std::hypot(x1 - x0, y1 - y0) / 14);
    for (int i = 1; i <= n; i++) {
      double s = (double)i / n, j = rng.range(-3, 3) + (rng.uniform() < 0.04 ? rng.range(-9, 0) : 0);
      double nx = -(y1 - y0), ny = x1 - x0, l = std::hypot(nx, ny);
      cairo_line_to(cr, x0 + (x1 - x0) * s + nx / l * j, y0 + (y1 - y0) * s + ny / l * j);
    }
  };
  cairo_move_to(cr, SHEET_X0, SHEET_Y0);
  edge(SHEET_X0, SHEET_Y0, SHEET_X1, SHEET_Y0);
  edge(SHEET_X1, SHEET_Y0, SHEET_X1, SHEET_Y1);
  edge(SHEET_X1, SHEET_Y1, SHEET_X0, SHEET_Y1);
  edge(SHEET_X0, SHEET_Y1, SHEET_X0, SHEET_Y0);
  cairo_close_path(cr);
}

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

static void parchment(cairo_t* cr, Rng& rng) {
  cairo_save(cr);
  sheet_path(cr, rng);
  cairo_clip_preserve(cr);
  cairo_pattern_t* p = radial(BG_W / 2.0, BG_H / 2.0, 150, 860,
                              {{0, hex(0xeddcb4)}, {0.6, hex(0xe2c996)}, {0.9, hex(0xc9a86a)}, {1, hex(0x9a7440)}});
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Stains and age: soft blotches.
  Soft soft = soft_begin(4);
  for (int i = 0; i < 26; i++) {
    cairo_arc(soft.cr, rng.range(0, BG_W), rng.range(0, BG_H), rng.range(30, 120), 0, 2 * PI);
    set_source(soft.cr, rng.uniform() < 0.6 ? hex(0xa07a40, 0.14) : hex(0xfff2d0, 0.2));
    cairo_fill(soft.cr);
  }
  soft_end(soft, cr, 30);
  // Fold creases: a shadow and a highlight side by side.
  for (int i = 1; i < 3; i++) {
    double x = BG_W * i / 3.0 + rng.range(-10, 10);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + rng.range(-4, 4), BG_H);
    set_source(cr, hex(0x8a6a3a, 0.25));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 2.5, 0);
    cairo_line_to(cr, x + 2.5, BG_H);
    set_source(cr, hex(0xfff6dc, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 0, BG_H / 2.0 + 6);
  cairo_line_to(cr, BG_W, BG_H / 2.0 - 4);
  set_source(cr, hex(0x8a6a3a, 0.2));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Burnt, darker rim just inside the edge.
  sheet_path(cr, rng);
  set_source(cr, hex(0x6a4a24, 0.6));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------- [SECTION] Land

// A watercolour wash: soft blobs of colour around the given points.
static void wash(cairo_t* cr, Rng& rng, const std::vector<std::pair<double, double>>& at,
                 double r, Colour c) {
  Soft soft = soft_begin(4);
  set_source(soft.cr, c);
  for (auto& [x, y] : at) {
    for (int i = 0; i < 3; i++) {
      cairo_new_sub_path(soft.cr);
      cairo_arc(soft.cr, x + rng.range(-r, r) * 0.4, y + rng.range(-r, r) * 0.4, r * rng.range(0.6, 1.0), 0, 2 * PI);
    }
  }
  cairo_fill(soft.cr);
  soft_end(soft, cr, r * 0.35);
}

// The sea in the bottom-left corner: a washed coast with wave lines along it.
static void sea(cairo_t* cr, Rng& rng) {
  auto coast = [](double t) {  // t 0..1 along the shore, from the left edge to the bottom
    return std::pair<double, double>{40 + 330 * t + 30 * std::sin(t * 9), 430 + 340 * t - 40 * std::sin(t * 5)};
  };
  cairo_move_to(cr, 0, 400);
  for (int i = 0; i <= 40; i++) {
    auto [x, y] = coast(i / 40.0);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, 0, BG_H);
  cairo_close_path(cr);
  cairo_pattern_t* p = linear(300, 500, 0, BG_H, {{0, hex(0x7fb0b0, 0.55)}, {1, hex(0x3f7a8a, 0.75)}});
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int ring = 0; ring < 4; ring++) {
    double off = 10 + ring * 16;
    for (int i = 0; i <= 40; i++) {
      auto [x, y] = coast(i / 40.0);
      if (i == 0) cairo_move_to(cr, x - off, y + off * 0.6);
      else cairo_line_to(cr, x - off, y + off * 0.6);
    }
    set_source(cr, hex(0x2a4a5a, 0.35 - ring * 0.07));
    cairo_set_line_width(cr, 1.4);
    double dash[] = {14, 8};
    cairo_set_dash(cr, dash, 2, rng.range(0, 20));
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int i = 0; i <= 40; i++) {
    auto [x, y] = coast(i / 40.0);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  set_source(cr, INK);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // Small wave marks out at sea.
  for (int i = 0; i < 12; i++) {
    double x = rng.range(60, 260), y = rng.range(560, 740);
    if (x > coast((y - 430) / 340).first - 60) continue;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 5, y - 5, x + 10, y - 5, x + 14, y);
    cairo_curve_to(cr, x + 18, y - 5, x + 23, y - 5, x + 28, y);
    set_source(cr, hex(0x1e3a4a, 0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

// A river: a washed blue ribbon with inked banks, widening downstream.
static void river(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double w0,
                  double w1) {
  for (int pass = 0; pass < 2; pass++) {
    for (size_t i = 0; i + 1 < pts.size(); i++) {
      double w = w0 + (w1 - w0) * i / (pts.size() - 1);
      cairo_move_to(cr, pts[i].first, pts[i].second);
      cairo_line_to(cr, pts[i + 1].first, pts[i + 1].second);
      set_source(cr, pass ? hex(0x6fa8b8, 0.8) : INK_SOFT);
      cairo_set_line_width(cr, pass ? w : w + 3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
}

// Points along a smooth curve through the given knots (Catmull-Rom).
static std::vector<std::pair<double, double>> smooth(const std::vector<std::pair<double, double>>& k,
                                                     int per_span) {
  std::vector<std::pair<double, double>> out;
  for (size_t i = 0; i + 1 < k.size(); i++) {
    auto p0 = k[i ? i - 1 : 0], p1 = k[i], p2 = k[i + 1], p3 = k[i + 2 < k.size() ? i + 2 : i + 1];
    for (int j = 0; j < per_span; j++) {
      double t = (double)j / per_span, t2 = t * t, t3 = t2 * t;
      auto f = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
      };
      out.push_back({f(p0.first, p1.first, p2.first, p3.first), f(p0.second, p1.second, p2.second, p3.second)});
    }
  }
  out.push_back(k.back());
  return out;
}

// An inked mountain: lit left flank, hatched right flank.
static void mountain(cairo_t* cr, Rng& rng, double x, double y, double h) {
  double w = h * rng.range(1.1, 1.5), px = x + rng.range(-0.1, 0.1) * w;
  cairo_move_to(cr, x - w / 2, y);
  cairo_line_to(cr, px - w * 0.12, y - h * 0.8);
  cairo_line_to(cr, px, y - h);
  cairo_line_to(cr, px + w * 0.15, y - h * 0.78);
  cairo_line_to(cr, x + w / 2, y);
  cairo_close_path(cr);
  set_source(cr, hex(0xc8a878, 0.6));
  cairo_fill_preserve(cr);
  set_source(cr, INK);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Hatching on the shaded flank.
  for (double t = 0.15; t < 0.95; t += 0.11) {
    double sx = px + (x + w / 2 - px) * t, sy = y - h + h * t;
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx - w * 0.12 * (1 - t * 0.5), sy + h * 0.25 * (1 - t));
  }
  set_source(cr, INK_SOFT);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Snow-pale cap.
  cairo_move_to(cr, px - w * 0.12, y - h * 0.8);
  cairo_line_to(cr, px, y - h);
  cairo_line_to(cr, px + w * 0.15, y - h * 0.78);
  cairo_line_to(cr, px + w * 0.02, y - h * 0.84);
  cairo_close_path(cr);
  set_source(cr, hex(0xfff8e8, 0.7));
  cairo_fill(cr);
}

// An inked jungle tree: a round crown on a short trunk, washed green.
static void tree_glyph(cairo_t* cr, Rng& rng, double x, double y, double r) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - r);
  set_source(cr, INK);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 3; i++) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + (i - 1) * r * 0.45, y - r * 1.3 - (i == 1) * r * 0.35, r * 0.62, 0, 2 * PI);
  }
  set_source(cr, mix(hex(0x5a8a48), hex(0x7aa858), rng.uniform()));
  cairo_fill_preserve(cr);
  set_source(cr, INK);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

// A wood of tree glyphs inside the ellipse (cx, cy, rx, ry), drawn back to front.
static void forest(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int n) {
  std::vector<std::pair<double, double>> at(n);
  for (auto& p : at) {
    double a = rng.range(0, 2 * PI), d = std::sqrt(rng.uniform());
    p = {cx + std::cos(a) * d * rx, cy + std::sin(a) * d * ry};
  }
  std::sort(at.begin(), at.end(), [](auto& a, auto& b) { return a.second < b.second; });
  for (auto& [x, y] : at) tree_glyph(cr, rng, x, y, rng.range(8, 12));
}

// A palm glyph: curved trunk with four leaf strokes.
static void palm_glyph(cairo_t* cr, double x, double y, double h) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + h * 0.1, y - h * 0.4, x + h * 0.05, y - h * 0.8, x + h * 0.15, y - h);
  set_source(cr, INK);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  const double ang[] = {-160, -110, -60, -15};
  for (double a : ang) {
    double tx = x + h * 0.15, ty = y - h;
    leaf_path(cr, tx, ty, h * 0.5, h * 0.16, a + 20 * std::cos(rad(a)), h * 0.1);
    set_source(cr, hex(0x5f8f4a, 0.9));
    cairo_fill_preserve(cr);
    set_source(cr, INK);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
}

// The lost temple drawn on the map, with a gold mark.
static void temple_glyph(cairo_t* cr, double x, double y, double s) {
  for (int i = 0; i < 4; i++) {
    double w = s * (1 - i * 0.2), h = s * 0.18;
    cairo_rectangle(cr, x - w / 2, y - (i + 1) * h, w, h);
  }
  cairo_rectangle(cr, x - s * 0.15, y - s * 0.72 - s * 0.2, s * 0.3, s * 0.2);
  set_source(cr, hex(0xb8a07a, 0.85));
  cairo_fill_preserve(cr);
  set_source(cr, INK);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The stair up its face.
  for (double sy = y - 3; sy > y - s * 0.72; sy -= 4) {
    cairo_move_to(cr, x - s * 0.06, sy);
    cairo_line_to(cr, x + s * 0.06, sy);
  }
  set_source(cr, INK_SOFT);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // A gold star above it: where the expedition is bound.
  cairo_new_path(cr);
  for (int i = 0; i < 10; i++) {
    double a = rad(-90 + i * 36), r = i % 2 ? s * 0.09 : s * 0.22;
    cairo_line_to(cr, x + std::cos(a) * r, y - s * 1.15 + std::sin(a) * r);
  }
  cairo_close_path(cr);
  set_source(cr, GOLD);
  cairo_fill_preserve(cr);
  set_source(cr, INK);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The expedition's route: ink dashes along a smooth path, a cross at the end.
static void trail(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (auto& [x, y] : pts) cairo_line_to(cr, x, y);
  double dash[] = {9, 9};
  cairo_set_dash(cr, dash, 2, 0);
  set_source(cr, hex(0x7a2a1a, 0.65));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// ---------------------------------------------------------------- [SECTION] Overlays

static void compass_rose(cairo_t* cr, double x, double y, double r) {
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

  // Layer 1: table, sheet, land and water, the trail.
  cairo_t* cr = sc.cr[1];
  table(cr, rng);
  cairo_surface_t* sheet = new_canvas(BG_W, BG_H);
  cairo_t* sc_cr = cairo_create(sheet);
  parchment(sc_cr, rng);
  cairo_destroy(sc_cr);
  drop_shadow(sheet, 4, 8, 14, 0.7);
  paste(sc.layer[1], sheet, 0, 0);
  cairo_surface_destroy(sheet);

  cairo_save(cr);
  cairo_rectangle(cr, SHEET_X0 + 8, SHEET_Y0 + 8, SHEET_X1 - SHEET_X0 - 16, SHEET_Y1 - SHEET_Y0 - 16);
  cairo_clip(cr);
  wash(cr, rng, {{1280, 120}, {1380, 220}, {1180, 90}, {1420, 380}, {1000, 60}}, 110, hex(0xb08a5a, 0.35));
  wash(cr, rng, {{560, 420}, {700, 520}, {860, 460}, {1000, 600}, {450, 620}, {1180, 560}, {300, 260},
                 {520, 220}, {880, 250}, {1200, 330}, {700, 300}}, 120, hex(0x7aa860, 0.3));
  wash(cr, rng, {{200, 130}, {1350, 620}, {1420, 700}, {180, 300}}, 90, hex(0x5f9050, 0.35));
  sea(cr, rng);
  // A lake and the river that runs from the mountains past the temple down to the sea.
  ellipse(cr, 1250, 560, 70, 38);
  set_source(cr, hex(0x6fa8b8, 0.75));
  cairo_fill_preserve(cr);
  set_source(cr, INK);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  river(cr, smooth({{1380, 40}, {1300, 150}, {1150, 210}, {1040, 150}, {900, 120}, {760, 180},
                    {640, 130}, {480, 160}, {330, 260}, {220, 400}, {120, 480}}, 8), 3, 9);
  river(cr, smooth({{1250, 560}, {1150, 640}, {960, 690}, {760, 720}, {560, 700}, {420, 690},
                    {320, 705}}, 8), 3, 7);
  for (int i = 0; i < 11; i++) mountain(cr, rng, 1100 + i * 38 + rng.range(-10, 10), 120 + (i % 3) * 40 + rng.range(-8, 8), rng.range(40, 70));
  for (int i = 0; i < 5; i++) mountain(cr, rng, 90 + i * 44, 120 + (i % 2) * 30, rng.range(36, 56));
  forest(cr, rng, 240, 300, 150, 90, 40);
  forest(cr, rng, 1330, 380, 110, 130, 40);
  forest(cr, rng, 1300, 690, 150, 60, 34);
  forest(cr, rng, 990, 80, 80, 40, 12);
  forest(cr, rng, 560, 80, 90, 40, 12);
  forest(cr, rng, 760, 660, 200, 40, 26);
  for (int i = 0; i < 26; i++)
    tree_glyph(cr, rng, rng.range(420, 1100), rng.range(180, 580), rng.range(6, 9));
  for (int i = 0; i < 12; i++) palm_glyph(cr, rng.range(330, 480), rng.range(560, 740), rng.range(20, 28));
  wash(cr, rng, {{750, 80}}, 70, hex(0xf2c860, 0.35));
  temple_glyph(cr, 750, 128, 80);
  // Ruins elsewhere on the way: small inked stones.
  for (auto [x, y] : std::vector<std::pair<double, double>>{{1290, 420}, {310, 560}, {1180, 700}}) {
    for (int i = 0; i < 4; i++) {
      cairo_rectangle(cr, x + i * 9 - 18, y - (i % 2) * 6 - 8, 8, 8 + (i % 2) * 6);
    }
    set_source(cr, hex(0xb8a07a, 0.9));
    cairo_fill_preserve(cr);
    set_source(cr, INK);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  trail(cr, smooth({{300, 720}, {330, 640}, {260, 560}, {330, 470}, {470, 520}, {640, 600},
                    {820, 560}, {1010, 610}, {1170, 520}, {1110, 420}, {900, 380}, {700, 430},
                    {520, 390}, {420, 290}, {560, 220}, {740, 250}, {930, 230}, {1010, 170},
                    {880, 140}, {800, 128}}, 10));
  cairo_restore(cr);
  texture_layer(sc.layer[1], 3, 0.35);
  add_noise(sc.layer[1], 0.02, 1111);

  // Layer 2: the shadows of clouds drifting over the land.
  Soft shadows = soft_begin(4);
  for (int i = 0; i < 6; i++) {
    double x = rng.range(100, 1400), y = rng.range(80, 700);
    cloud(shadows.cr, rng, x, y, rng.range(220, 380), rng.range(70, 110), hex(0x2a1a0a), hex(0x2a1a0a));
  }
  soft_end(shadows, sc.cr[2], 30, 0.08);

  // Layer 3: the compass rose.
  cr = sc.cr[3];
  cairo_surface_t* rose = new_canvas(BG_W, BG_H);
  cairo_t* rose_cr = cairo_create(rose);
  compass_rose(rose_cr, 262, 100, 64);
  cairo_destroy(rose_cr);
  drop_shadow(rose, 2, 3, 4, 0.35);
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
