// map_pages.cpp -- the seven pages of the adventure map (data/map/page1.jpg .. page7.jpg):
// one long inked and washed parchment map of the expedition, painted whole and cut into the
// pages the game slides under the level buttons. From the coast where the ship lies at
// anchor, up the river valley, through the jungle meadows, past the ruins in the glowworm
// valley, over the stormy highlands and along the temple's approach to Tolvanor itself. The
// trail joins the level buttons in order; its geometry is the game's (frontend/map_layout.h).
//
// The buttons stand between y 110 and 610, columns 266..1106 of each page: there the map
// holds only light washes and small marks, and no mark lies under a button.
//
// [SECTION] Sheet  [SECTION] Marks  [SECTION] Water  [SECTION] Land  [SECTION] Buildings
// [SECTION] Regions  [SECTION] The pages' country  [SECTION] Trail  [SECTION] Pages
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "bg_paint.h"
#include "frontend/map_layout.h"
#include "uikit.h"

using Points = std::vector<std::pair<double, double>>;

static const int STRIP_W = MAP_PAGES * MAP_PAGE_WIDTH, STRIP_H = MAP_PAGE_HEIGHT;
static const Colour INK = hex(0x3b2a1a, 0.85);
static const Colour INK_SOFT = hex(0x3b2a1a, 0.45);
static const Colour GOLD = hex(0xd9a93a);
static const Colour WATER = hex(0x6fa8b8, 0.8);
static const double ROLLER_W = 34;  // the wooden rollers at the two ends of the scroll

// Page q's left edge on the strip (q = 1..7).
static double page_x0(int q) { return MAP_PAGE_WIDTH * (q - 1.0); }

// ---------------------------------------------------------------- [SECTION] Sheet

// Old parchment the length of the strip: warm in the middle, browner towards the top and
// bottom, stained and blotched, folded in three on every page.
static void parchment(cairo_t* cr, Rng& rng) {
  cairo_pattern_t* p = linear(0, 0, 0, STRIP_H, {{0, hex(0xc9a86a)}, {0.12, hex(0xe2c996)},
                                                 {0.5, hex(0xeddcb4)}, {0.88, hex(0xe2c996)},
                                                 {1, hex(0xb8955a)}});
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  Soft soft = soft_begin(4, STRIP_W, STRIP_H);
  for (int i = 0; i < 180; i++) {
    cairo_arc(soft.cr, rng.range(0, STRIP_W), rng.range(0, STRIP_H), rng.range(30, 130), 0, 2 * PI);
    set_source(soft.cr, rng.uniform() < 0.6 ? hex(0xa07a40, 0.13) : hex(0xfff2d0, 0.2));
    cairo_fill(soft.cr);
  }
  soft_end(soft, cr, 30);
  for (int q = 1; q <= MAP_PAGES; q++)
    for (int i = 1; i < 3; i++) {
      double x = page_x0(q) + MAP_PAGE_WIDTH * i / 3.0 + rng.range(-10, 10);
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x + rng.range(-4, 4), STRIP_H);
      set_source(cr, hex(0x8a6a3a, 0.22));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      cairo_move_to(cr, x + 2.5, 0);
      cairo_line_to(cr, x + 2.5, STRIP_H);
      set_source(cr, hex(0xfff6dc, 0.3));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  cairo_move_to(cr, 0, STRIP_H / 2.0 + 6);
  cairo_line_to(cr, STRIP_W, STRIP_H / 2.0 - 4);
  set_source(cr, hex(0x8a6a3a, 0.16));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// A wooden roller the scroll is wound on, at one end of the strip (side -1 the start, +1 the
// end), with the parchment curling round it.
static void roller(cairo_t* cr, int side) {
  double x0 = side < 0 ? 0 : STRIP_W - ROLLER_W;
  double curl = side < 0 ? ROLLER_W : STRIP_W - ROLLER_W - 18;
  cairo_rectangle(cr, curl, 0, 18, STRIP_H);
  fill_with(cr, linear(curl, 0, curl + 18, 0,
                       {{0, hex(0x6a4a24, side < 0 ? 0.55 : 0)}, {1, hex(0x6a4a24, side < 0 ? 0 : 0.55)}}));
  cairo_rectangle(cr, x0, 0, ROLLER_W, STRIP_H);
  fill_with(cr, linear(x0, 0, x0 + ROLLER_W, 0,
                       {{0, hex(0x2a1608)}, {0.3, hex(0x8a5a2c)}, {0.45, hex(0xc08a50)},
                        {0.7, hex(0x6a4020)}, {1, hex(0x2a1608)}}));
  for (int i = 0; i < 14; i++) {
    double y = 10 + i * 57;
    cairo_move_to(cr, x0 + 3, y);
    cairo_curve_to(cr, x0 + 12, y + 6, x0 + 22, y + 3, x0 + ROLLER_W - 3, y + 9);
  }
  set_source(cr, hex(0x1a0c04, 0.35));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------- [SECTION] Marks

// Whether a mark at (x, y) on the strip would lie under a level button, or within `margin`
// of one.
static bool near_button(double x, double y, double margin) {
  for (int n = 1; n <= MAP_PAGES * MAP_PAGE_LEVELS; n++)
    if (std::hypot(x - map_picture_x(n), y - map_picture_y(n)) < 66 + margin) return true;
  return false;
}

// Whether (x, y) lies in the band of a page where its buttons stand.
static bool in_band(double x, double y) {
  double local = std::fmod(x, MAP_PAGE_WIDTH);
  return y > 100 && y < 620 && local > 250 && local < 1120;
}

// Calls mark(x, y) at up to `count` random places of the rectangle that lie clear of the
// buttons, from the top down so that nearer marks overlap farther ones.
template <class F>
static void scatter(Rng& rng, int count, double x0, double y0, double x1, double y1, F mark) {
  Points at;
  for (int i = 0; i < count; i++) {
    double x = rng.range(x0, x1), y = rng.range(y0, y1);
    if (!near_button(x, y, 6)) at.push_back({x, y});
  }
  std::sort(at.begin(), at.end(), [](auto& a, auto& b) { return a.second < b.second; });
  for (auto& [x, y] : at) mark(x, y);
}

// A watercolour wash: soft blobs of colour around the given points.
static void wash(cairo_t* cr, Rng& rng, const Points& at, double r, Colour c) {
  Soft soft = soft_begin(4, STRIP_W, STRIP_H);
  set_source(soft.cr, c);
  for (auto& [x, y] : at) {
    for (int i = 0; i < 3; i++) {
      cairo_new_sub_path(soft.cr);
      cairo_arc(soft.cr, x + rng.range(-r, r) * 0.4, y + rng.range(-r, r) * 0.4,
                r * rng.range(0.6, 1.0), 0, 2 * PI);
    }
  }
  cairo_fill(soft.cr);
  soft_end(soft, cr, r * 0.35);
}

// A path through the points, shifted by (dx, dy).
static void polyline(cairo_t* cr, const Points& pts, double dx = 0, double dy = 0) {
  cairo_new_path(cr);
  for (auto& [x, y] : pts) cairo_line_to(cr, x + dx, y + dy);
}

// Points along a smooth curve through the knots (Catmull-Rom), `per_span` to a span.
static Points smooth(const Points& k, int per_span) {
  Points out;
  for (size_t i = 0; i + 1 < k.size(); i++) {
    auto p0 = k[i ? i - 1 : 0], p1 = k[i], p2 = k[i + 1], p3 = k[i + 2 < k.size() ? i + 2 : i + 1];
    for (int j = 0; j < per_span; j++) {
      double t = (double)j / per_span, t2 = t * t, t3 = t2 * t;
      auto f = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
      };
      out.push_back({f(p0.first, p1.first, p2.first, p3.first), f(p0.second, p1.second, p2.second, p3.second)});
    }
  }
  out.push_back(k.back());
  return out;
}

static void ink(cairo_t* cr, Colour c, double width) {
  set_source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

static void fill_and_ink(cairo_t* cr, Colour fill, double width) {
  set_source(cr, fill);
  cairo_fill_preserve(cr);
  ink(cr, INK, width);
}

// A five-pointed star of gold.
static void gold_star(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; i++) {
    double a = rad(-90 + i * 36), ri = i % 2 ? r * 0.42 : r;
    cairo_line_to(cr, x + std::cos(a) * ri, y + std::sin(a) * ri);
  }
  cairo_close_path(cr);
  fill_and_ink(cr, GOLD, 1.2);
}

// ---------------------------------------------------------------- [SECTION] Water

// A river: a washed blue ribbon with inked banks, widening downstream.
static void river(cairo_t* cr, const Points& knots, double w0, double w1) {
  Points pts = smooth(knots, 10);
  for (int pass = 0; pass < 2; pass++)
    for (size_t i = 0; i + 1 < pts.size(); i++) {
      double w = w0 + (w1 - w0) * i / (pts.size() - 1);
      cairo_move_to(cr, pts[i].first, pts[i].second);
      cairo_line_to(cr, pts[i + 1].first, pts[i + 1].second);
      ink(cr, pass ? WATER : INK_SOFT, pass ? w : w + 3);
    }
}

// Open sea on one side of a coast (side -1: left of the line, +1: right of it, closed along
// the strip's edge beyond): a wash deepening away from the shore, wave lines along it and
// small wave marks out at sea.
static void sea(cairo_t* cr, Rng& rng, const Points& coast_knots, const Points& outline_back) {
  Points coast = smooth(coast_knots, 8);
  polyline(cr, coast);
  for (auto& [x, y] : outline_back) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  set_source(cr, hex(0x6aa4b0, 0.5));
  cairo_fill(cr);
  for (int ring = 0; ring < 4; ring++) {
    polyline(cr, coast);
    cairo_set_line_width(cr, 22 + ring * 26);
    set_source(cr, hex(0xeef4e8, 0.16 - ring * 0.03));
    cairo_stroke(cr);
  }
  for (int ring = 0; ring < 4; ring++) {
    double off = 10 + ring * 15;
    for (double side : {-1.0, 1.0}) {
      polyline(cr, coast, side * off, off * 0.3);
      double dash[] = {14, 8};
      cairo_set_dash(cr, dash, 2, rng.range(0, 20));
      ink(cr, hex(0x2a4a5a, 0.3 - ring * 0.06), 1.3);
    }
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_restore(cr);
  polyline(cr, coast);
  ink(cr, INK, 2.2);
}

// Small wave marks on water inside the rectangle, clear of the buttons.
static void wave_marks(cairo_t* cr, Rng& rng, int count, double x0, double y0, double x1, double y1,
                       const std::function<bool(double, double)>& on_water) {
  scatter(rng, count, x0, y0, x1, y1, [&](double x, double y) {
    if (!on_water(x, y)) return;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 5, y - 5, x + 10, y - 5, x + 14, y);
    cairo_curve_to(cr, x + 18, y - 5, x + 23, y - 5, x + 28, y);
    ink(cr, hex(0x1e3a4a, 0.45), 1.3);
  });
}

// A sailing ship at anchor: a curved hull, two masts with square sails and a pennant.
static void ship(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s, y - s * 0.25);
  cairo_curve_to(cr, x - s * 0.6, y + s * 0.3, x + s * 0.6, y + s * 0.3, x + s * 1.05, y - s * 0.3);
  cairo_line_to(cr, x - s, y - s * 0.25);
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0x8a5a30), 1.4);
  for (double mx : {-0.35, 0.35}) {
    double px = x + mx * s;
    cairo_move_to(cr, px, y - s * 0.15);
    cairo_line_to(cr, px, y - s * 1.35);
    ink(cr, INK, 1.3);
    for (int k = 0; k < 2; k++) {
      double top = y - s * (1.25 - k * 0.5), h = s * 0.42, w = s * (0.38 - k * 0.04);
      cairo_move_to(cr, px - w, top);
      cairo_curve_to(cr, px - w * 0.8, top + h * 0.6, px + w * 0.8, top + h * 0.6, px + w, top);
      cairo_line_to(cr, px + w, top + h);
      cairo_curve_to(cr, px + w * 0.8, top + h * 1.3, px - w * 0.8, top + h * 1.3, px - w, top + h);
      cairo_close_path(cr);
      fill_and_ink(cr, hex(0xf4ead0), 1.1);
    }
  }
  cairo_move_to(cr, x + 0.35 * s, y - s * 1.35);
  cairo_line_to(cr, x + 0.75 * s, y - s * 1.28);
  cairo_line_to(cr, x + 0.35 * s, y - s * 1.2);
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0xc0392b), 0.9);
  for (int k = 0; k < 3; k++) {  // ripples under the hull
    double wy = y + s * 0.32 + k * 5;
    cairo_move_to(cr, x - s * (0.9 - k * 0.2), wy);
    cairo_line_to(cr, x + s * (0.9 - k * 0.2), wy);
  }
  ink(cr, hex(0x1e3a4a, 0.35), 1.1);
}

// A rowing boat drawn up on a beach.
static void boat(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s, y);
  cairo_curve_to(cr, x - s * 0.5, y + s * 0.45, x + s * 0.5, y + s * 0.45, x + s, y - s * 0.05);
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0x9a6a3a), 1.2);
  cairo_move_to(cr, x - s * 0.2, y + 2);
  cairo_line_to(cr, x + s * 0.6, y - s * 0.5);
  ink(cr, INK, 1.1);
}

// A waterfall: falling lines down a hatched rock face and foam at its foot.
static void waterfall(cairo_t* cr, double x, double y, double h) {
  cairo_move_to(cr, x - 34, y + h);
  cairo_line_to(cr, x - 26, y - 4);
  cairo_line_to(cr, x + 28, y - 8);
  cairo_line_to(cr, x + 36, y + h);
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0xb0a890, 0.85), 1.4);
  for (int k = 0; k < 6; k++) {
    double hx = x + (k < 3 ? -30 + k * 4 : 14 + k * 3);
    cairo_move_to(cr, hx, y + 6 + k * 5);
    cairo_line_to(cr, hx + 2, y + 16 + k * 5);
  }
  ink(cr, INK_SOFT, 1);
  cairo_rectangle(cr, x - 12, y - 4, 24, h + 4);
  set_source(cr, hex(0x9ac8d8, 0.9));
  cairo_fill(cr);
  for (int i = -2; i <= 2; i++) {
    cairo_move_to(cr, x + i * 4, y);
    cairo_curve_to(cr, x + i * 4.2, y + h * 0.4, x + i * 4.5, y + h * 0.7, x + i * 5, y + h);
  }
  ink(cr, hex(0x3f7890, 0.8), 1.3);
  for (int i = 0; i < 5; i++) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x - 12 + i * 6, y + h + 2 - (i % 2) * 3, 4, PI, 2 * PI);
  }
  ink(cr, INK_SOFT, 1.1);
}

// ---------------------------------------------------------------- [SECTION] Land

// An inked mountain: lit left flank, hatched right flank, a pale cap; its foot not inked.
static void mountain(cairo_t* cr, Rng& rng, double x, double y, double h, Colour body) {
  double w = h * rng.range(1.1, 1.5), px = x + rng.range(-0.1, 0.1) * w;
  auto outline = [&] {
    cairo_move_to(cr, x - w / 2, y);
    cairo_line_to(cr, px - w * 0.12, y - h * 0.8);
    cairo_line_to(cr, px, y - h);
    cairo_line_to(cr, px + w * 0.15, y - h * 0.78);
    cairo_line_to(cr, x + w / 2, y);
  };
  outline();
  cairo_close_path(cr);
  fill_with(cr, linear(0, y - h, 0, y + 2, {{0, body}, {0.7, body}, {1, with_alpha(body, 0)}}));
  outline();
  ink(cr, INK, 1.8);
  for (double t = 0.15; t < 0.95; t += 0.11) {
    double sx = px + (x + w / 2 - px) * t, sy = y - h + h * t;
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx - w * 0.12 * (1 - t * 0.5), sy + h * 0.25 * (1 - t));
  }
  ink(cr, INK_SOFT, 1.2);
  cairo_move_to(cr, px - w * 0.12, y - h * 0.8);
  cairo_line_to(cr, px, y - h);
  cairo_line_to(cr, px + w * 0.15, y - h * 0.78);
  cairo_line_to(cr, px + w * 0.02, y - h * 0.84);
  cairo_close_path(cr);
  set_source(cr, hex(0xfff8e8, 0.7));
  cairo_fill(cr);
}

// A rounded hill, hatched on its shaded side, fading into the ground at its foot.
static void hill(cairo_t* cr, double x, double y, double w, double h, Colour body) {
  auto outline = [&] {
    cairo_move_to(cr, x - w / 2, y);
    cairo_curve_to(cr, x - w * 0.3, y - h * 1.3, x + w * 0.25, y - h * 1.3, x + w / 2, y);
  };
  outline();
  cairo_close_path(cr);
  fill_with(cr, linear(0, y - h, 0, y + 2, {{0, body}, {0.6, body}, {1, with_alpha(body, 0)}}));
  outline();
  ink(cr, INK, 1.5);
  for (int k = 0; k < 4; k++) {  // hachures down the shaded flank
    double t = 0.55 + k * 0.1, sx = x - w / 2 + w * t, sy = y - h * 0.95 * std::sin(PI * t) + 3;
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx + 2, sy + h * 0.35 * (1 - k * 0.15));
  }
  ink(cr, INK_SOFT, 1.1);
}

// Hills in a cluster inside the ellipse, clear of the buttons, back to front.
static void hills(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int n, Colour body) {
  Points at;
  for (int i = 0; i < n; i++) {
    double a = rng.range(0, 2 * PI), d = std::sqrt(rng.uniform());
    double x = cx + std::cos(a) * d * rx, y = cy + std::sin(a) * d * ry;
    if (!near_button(x, y - 10, 10)) at.push_back({x, y});
  }
  std::sort(at.begin(), at.end(), [](auto& p, auto& q) { return p.second < q.second; });
  for (auto& [x, y] : at) {
    double w = rng.range(44, 70);
    hill(cr, x, y, w, w * rng.range(0.4, 0.55), body);
  }
}

// A boulder of granite: an uneven round stone, its shaded side hatched.
static void boulder(cairo_t* cr, Rng& rng, double x, double y, double r) {
  cairo_new_path(cr);
  for (int i = 0; i < 9; i++) {
    double a = 2 * PI * i / 9, k = rng.range(0.8, 1.1);
    cairo_line_to(cr, x + std::cos(a) * r * k * 1.2, y + std::sin(a) * r * k * 0.8);
  }
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0xa8a496, 0.85), 1.2);
  cairo_move_to(cr, x + r * 0.2, y + r * 0.55);
  cairo_line_to(cr, x + r * 0.8, y + r * 0.05);
  cairo_move_to(cr, x - r * 0.2, y + r * 0.6);
  cairo_line_to(cr, x + r * 0.4, y + r * 0.2);
  ink(cr, INK_SOFT, 1);
}

// An inked jungle tree: a round crown on a short trunk, washed green.
static void tree(cairo_t* cr, Rng& rng, double x, double y, double r, Colour a, Colour b) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - r);
  ink(cr, INK, 1.4);
  cairo_new_path(cr);
  for (int i = 0; i < 3; i++) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + (i - 1) * r * 0.45, y - r * 1.3 - (i == 1) * r * 0.35, r * 0.62, 0, 2 * PI);
  }
  fill_and_ink(cr, mix(a, b, rng.uniform()), 1.2);
}

// n places spread over the ellipse (cx, cy, rx, ry), clear of the buttons, back to front.
static Points scatter(Rng& rng, double cx, double cy, double rx, double ry, int n) {
  Points at;
  for (int i = 0; i < n; i++) {
    double ang = rng.range(0, 2 * PI), d = std::sqrt(rng.uniform());
    double x = cx + std::cos(ang) * d * rx, y = cy + std::sin(ang) * d * ry;
    if (!near_button(x, y, 4)) at.push_back({x, y});
  }
  std::sort(at.begin(), at.end(), [](auto& p, auto& q) { return p.second < q.second; });
  return at;
}

// A wood of trees inside the ellipse (cx, cy, rx, ry), clear of the buttons.
static void forest(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int n,
                   Colour a = hex(0x5a8a48), Colour b = hex(0x7aa858)) {
  for (auto& [x, y] : scatter(rng, cx, cy, rx, ry, n)) tree(cr, rng, x, y, rng.range(8, 12), a, b);
}

// A palm: curved trunk with four leaf strokes.
static void palm(cairo_t* cr, double x, double y, double h) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + h * 0.1, y - h * 0.4, x + h * 0.05, y - h * 0.8, x + h * 0.15, y - h);
  ink(cr, INK, 1.6);
  for (double a : {-160.0, -110.0, -60.0, -15.0}) {
    leaf_path(cr, x + h * 0.15, y - h, h * 0.5, h * 0.16, a + 20 * std::cos(rad(a)), h * 0.1);
    fill_and_ink(cr, hex(0x5f8f4a, 0.9), 1.0);
  }
}

// A tuft of grass or fern: a few strokes fanning up from (x, y).
static void tuft(cairo_t* cr, double x, double y, double h, Colour c) {
  for (int i = -2; i <= 2; i++) {
    cairo_move_to(cr, x + i * 1.5, y);
    cairo_curve_to(cr, x + i * 2, y - h * 0.5, x + i * 4, y - h * 0.8, x + i * 6, y - h + std::abs(i) * 2);
  }
  ink(cr, c, 1.1);
}

// A meadow flower: five petals round a gold heart.
static void flower(cairo_t* cr, double x, double y, double r, Colour petal) {
  for (int i = 0; i < 5; i++) {
    double a = rad(i * 72 - 90);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75, 0, 2 * PI);
  }
  set_source(cr, petal);
  cairo_fill_preserve(cr);
  ink(cr, INK_SOFT, 0.8);
  cairo_arc(cr, x, y, r * 0.5, 0, 2 * PI);
  set_source(cr, GOLD);
  cairo_fill(cr);
}

// The great tree at the heart of Tolvanor: a broad crown of many rounds over a thick trunk.
static void great_tree(cairo_t* cr, Rng& rng, double x, double y, double r) {
  cairo_move_to(cr, x - r * 0.16, y);
  cairo_curve_to(cr, x - r * 0.1, y - r * 0.4, x - r * 0.12, y - r * 0.6, x - r * 0.05, y - r * 0.8);
  cairo_line_to(cr, x + r * 0.08, y - r * 0.8);
  cairo_curve_to(cr, x + r * 0.12, y - r * 0.6, x + r * 0.1, y - r * 0.4, x + r * 0.18, y);
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0x7a5a38), 1.4);
  cairo_new_path(cr);
  for (int i = 0; i < 9; i++) {
    double a = rad(180 + i * 22.5), d = r * rng.range(0.5, 0.7);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + std::cos(a) * d, y - r * 1.05 + std::sin(a) * d * 0.6, r * rng.range(0.3, 0.4), 0, 2 * PI);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y - r * 1.1, r * 0.5, 0, 2 * PI);
  fill_and_ink(cr, hex(0x4f8a40), 1.3);
}

// A storm cloud in ink: a bank of puffs with one outline round them all, slanting rain below.
static void storm_cloud(cairo_t* cr, double x, double y, double w) {
  const double puffs[][3] = {{-0.36, -0.02, 0.15}, {-0.18, -0.14, 0.2}, {0.04, -0.18, 0.22},
                             {0.24, -0.1, 0.17}, {0.38, 0, 0.12}, {-0.1, 0.02, 0.16}, {0.14, 0.02, 0.16}};
  for (auto& p : puffs) {  // the outline: strokes whose inner halves the fills then cover
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + p[0] * w, y + p[1] * w, p[2] * w, 0, 2 * PI);
  }
  ink(cr, INK, 3);
  for (auto& p : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + p[0] * w, y + p[1] * w, p[2] * w, 0, 2 * PI);
  }
  fill_with(cr, linear(0, y - w * 0.4, 0, y + w * 0.15, {{0, hex(0xb4b4c4)}, {1, hex(0x6a6a80)}}));
  for (int i = 0; i < 11; i++) {
    double rx = x - w * 0.4 + i * w * 0.08;
    cairo_move_to(cr, rx, y + w * 0.17);
    cairo_line_to(cr, rx - 10, y + w * 0.17 + 24 + (i % 3) * 8);
  }
  ink(cr, hex(0x4a5a7a, 0.55), 1.2);
}

// A zigzag bolt of lightning in gold.
static void lightning(cairo_t* cr, double x, double y, double h) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x - h * 0.15, y + h * 0.45);
  cairo_line_to(cr, x + h * 0.02, y + h * 0.42);
  cairo_line_to(cr, x - h * 0.12, y + h);
  cairo_line_to(cr, x + h * 0.14, y + h * 0.34);
  cairo_line_to(cr, x - h * 0.02, y + h * 0.37);
  cairo_line_to(cr, x + h * 0.1, y);
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0xf2c850), 1.1);
}

// A glowworm: a speck of gold light with a soft halo.
static void glowworm(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y, r * 4, 0, 2 * PI);
  fill_with(cr, radial(x, y, 0, r * 4, {{0, hex(0xffe890, 0.55)}, {1, hex(0xffe890, 0)}}));
  cairo_arc(cr, x, y, r, 0, 2 * PI);
  set_source(cr, hex(0xd9a020));
  cairo_fill(cr);
}

// A crescent moon: the disc less a disc a little to its upper right.
static void moon(cairo_t* cr, double x, double y, double r) {
  double cx = x + 0.5 * r, cy = y - 0.2 * r, r2 = 0.85 * r;
  double dx = cx - x, dy = cy - y, d = std::hypot(dx, dy), phi = std::atan2(dy, dx);
  double alpha = std::acos((r * r + d * d - r2 * r2) / (2 * r * d));
  double a0 = phi + alpha, a1 = phi - alpha + 2 * PI;  // the outer edge, the long way round
  auto inner = [&](double a) { return std::atan2(y + r * std::sin(a) - cy, x + r * std::cos(a) - cx); };
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, a0, a1);
  cairo_arc_negative(cr, cx, cy, r2, inner(a1), inner(a0));
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0xf2dc90), 1.3);
}

// A sea cliff seen from above: a ragged edge along the points with hatching down its face.
static void cliff(cairo_t* cr, const Points& knots, double drop) {
  Points edge = smooth(knots, 6);
  polyline(cr, edge);
  ink(cr, INK, 2);
  for (size_t i = 0; i + 1 < edge.size(); i += 2) {
    cairo_move_to(cr, edge[i].first, edge[i].second + 2);
    cairo_line_to(cr, edge[i].first + 3, edge[i].second + drop * (0.6 + 0.4 * (i % 3) / 2));
  }
  ink(cr, INK_SOFT, 1.1);
}

// ---------------------------------------------------------------- [SECTION] Buildings

static const Colour STONE = hex(0xb8a07a, 0.85);

// The lost temple drawn on the map: a stepped pyramid lit from the left, with its stair and
// gold-roofed shrine, a gold star shining above it.
static void temple(cairo_t* cr, double x, double y, double s) {
  cairo_arc(cr, x, y - s * 1.15, s * 0.5, 0, 2 * PI);
  fill_with(cr, radial(x, y - s * 1.15, 0, s * 0.5, {{0, hex(0xffe890, 0.8)}, {1, hex(0xffe890, 0)}}));
  for (int i = 0; i < 4; i++) {
    double w = s * (1 - i * 0.2), h = s * 0.18;
    cairo_rectangle(cr, x - w / 2, y - (i + 1) * h, w, h);
    fill_with(cr, linear(x - w / 2, 0, x + w / 2, 0, {{0, hex(0xe2cca0)}, {0.5, hex(0xc8ae80)}, {1, hex(0x9a8058)}}));
    cairo_rectangle(cr, x - w / 2, y - (i + 1) * h, w, h);
    ink(cr, INK, 1.6);
  }
  cairo_rectangle(cr, x - s * 0.15, y - s * 0.92, s * 0.3, s * 0.2);
  fill_and_ink(cr, hex(0xc8ae80), 1.6);
  cairo_move_to(cr, x - s * 0.2, y - s * 0.92);
  cairo_line_to(cr, x, y - s * 1.0);
  cairo_line_to(cr, x + s * 0.2, y - s * 0.92);
  cairo_close_path(cr);
  fill_and_ink(cr, GOLD, 1.4);
  cairo_rectangle(cr, x - s * 0.05, y - s * 0.84, s * 0.1, s * 0.12);
  set_source(cr, INK);
  cairo_fill(cr);
  for (double sy = y - 3; sy > y - s * 0.72; sy -= 4) {
    cairo_move_to(cr, x - s * 0.06, sy);
    cairo_line_to(cr, x + s * 0.06, sy);
  }
  ink(cr, INK_SOFT, 1.2);
  gold_star(cr, x, y - s * 1.15, s * 0.2);
}

// Ruins: a few fallen blocks.
static void rubble(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  for (int i = 0; i < 4; i++)
    cairo_rectangle(cr, x + i * 9 * s - 18 * s, y - (i % 2) * 6 * s - 8 * s, 8 * s, (8 + (i % 2) * 6) * s);
  fill_and_ink(cr, STONE, 1.2);
}

// A column, whole or broken off at the top.
static void column(cairo_t* cr, double x, double y, double h, bool broken) {
  double w = h * 0.22;
  cairo_move_to(cr, x - w / 2, y);
  cairo_line_to(cr, x - w / 2, y - h * (broken ? 0.7 : 1));
  if (broken) {
    cairo_line_to(cr, x - w * 0.1, y - h * 0.78);
    cairo_line_to(cr, x + w * 0.15, y - h * 0.66);
  }
  cairo_line_to(cr, x + w / 2, y - h * (broken ? 0.74 : 1));
  cairo_line_to(cr, x + w / 2, y);
  cairo_close_path(cr);
  fill_and_ink(cr, STONE, 1.3);
  cairo_rectangle(cr, x - w * 0.75, y - 3, w * 1.5, 4);
  if (!broken) cairo_rectangle(cr, x - w * 0.75, y - h - 3, w * 1.5, 4);
  fill_and_ink(cr, STONE, 1.1);
}

// A round arch on two piers, its right pier broken when `broken`.
static void arch(cairo_t* cr, double x, double y, double w, double h, bool broken) {
  double t = w * 0.2;
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, y);
  cairo_line_to(cr, x - w / 2, y - h + w / 2);
  cairo_arc(cr, x, y - h + w / 2, w / 2, PI, broken ? 1.6 * PI : 2 * PI);
  if (broken) {
    cairo_line_to(cr, x + w * 0.12, y - h + w / 2 - (w / 2 - t) * 0.8);
  } else {
    cairo_line_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2 - t, y);
  }
  cairo_arc_negative(cr, x, y - h + w / 2, w / 2 - t, broken ? 1.62 * PI : 2 * PI, PI);
  cairo_line_to(cr, x - w / 2 + t, y);
  cairo_close_path(cr);
  fill_and_ink(cr, STONE, 1.4);
  if (broken) {
    cairo_rectangle(cr, x + w / 2 - t, y - h * 0.35, t, h * 0.35);
    fill_and_ink(cr, STONE, 1.2);
  }
}

// A carved stone head resting on the ground.
static void stone_head(cairo_t* cr, double x, double y, double h) {
  double w = h * 0.7;
  cairo_move_to(cr, x - w / 2, y);
  cairo_line_to(cr, x - w / 2, y - h * 0.8);
  cairo_curve_to(cr, x - w / 2, y - h * 1.05, x + w / 2, y - h * 1.05, x + w / 2, y - h * 0.8);
  cairo_line_to(cr, x + w / 2, y);
  cairo_close_path(cr);
  fill_and_ink(cr, STONE, 1.4);
  cairo_rectangle(cr, x - w * 0.3, y - h * 0.62, w * 0.2, h * 0.08);
  cairo_rectangle(cr, x + w * 0.1, y - h * 0.62, w * 0.2, h * 0.08);
  cairo_rectangle(cr, x - w * 0.2, y - h * 0.28, w * 0.4, h * 0.07);
  set_source(cr, INK);
  cairo_fill(cr);
}

// A gate: two square towers and the arch between them.
static void gate(cairo_t* cr, double x, double y, double s) {
  for (double side : {-1.0, 1.0}) {
    cairo_rectangle(cr, x + side * s * 0.45 - s * 0.15, y - s * 0.9, s * 0.3, s * 0.9);
    fill_and_ink(cr, STONE, 1.3);
  }
  arch(cr, x, y, s * 0.62, s * 0.7, false);
}

// A lighthouse on its rock, its light a gold glow.
static void lighthouse(cairo_t* cr, double x, double y, double h) {
  cairo_arc(cr, x, y - h * 0.95, h * 0.5, 0, 2 * PI);
  fill_with(cr, radial(x, y - h * 0.95, 0, h * 0.5, {{0, hex(0xffe08a, 0.6)}, {1, hex(0xffe08a, 0)}}));
  cairo_move_to(cr, x - h * 0.14, y);
  cairo_line_to(cr, x - h * 0.08, y - h * 0.8);
  cairo_line_to(cr, x + h * 0.08, y - h * 0.8);
  cairo_line_to(cr, x + h * 0.14, y);
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0xf0e6d0), 1.3);
  for (double t : {0.25, 0.55}) {
    cairo_move_to(cr, x - h * (0.14 - 0.06 * t), y - h * 0.8 * t);
    cairo_line_to(cr, x + h * (0.14 - 0.06 * t), y - h * 0.8 * t - 3);
  }
  ink(cr, hex(0xc0392b, 0.9), 3);
  cairo_rectangle(cr, x - h * 0.1, y - h * 1.02, h * 0.2, h * 0.22);
  fill_and_ink(cr, hex(0xf2c850), 1.2);
}

// A wrecked hull lying on its side.
static void wreck(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s, y);
  cairo_curve_to(cr, x - s * 0.4, y + s * 0.5, x + s * 0.5, y + s * 0.4, x + s, y - s * 0.2);
  cairo_line_to(cr, x + s * 0.6, y - s * 0.05);
  cairo_line_to(cr, x + s * 0.3, y - s * 0.25);
  cairo_line_to(cr, x - s * 0.1, y - s * 0.05);
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0x7a5030, 0.9), 1.3);
  cairo_move_to(cr, x - s * 0.1, y);
  cairo_line_to(cr, x - s * 0.7, y - s * 0.8);
  ink(cr, INK, 1.3);
}

// An obelisk of the avenue to the temple.
static void obelisk(cairo_t* cr, double x, double y, double h) {
  cairo_move_to(cr, x - h * 0.1, y);
  cairo_line_to(cr, x - h * 0.07, y - h * 0.85);
  cairo_line_to(cr, x, y - h);
  cairo_line_to(cr, x + h * 0.07, y - h * 0.85);
  cairo_line_to(cr, x + h * 0.1, y);
  cairo_close_path(cr);
  fill_and_ink(cr, STONE, 1.2);
}

// A sunken courtyard: square terraces stepping down to a round pool.
static void courtyard(cairo_t* cr, double x, double y, double s) {
  for (int k = 0; k < 3; k++) {
    double w = s * (1 - k * 0.25);
    cairo_rectangle(cr, x - w / 2, y - w / 2, w, w);
    fill_and_ink(cr, k == 0 ? hex(0xc8b08a, 0.8) : hex(0xb8a07a, 0.6), 1.3);
  }
  cairo_arc(cr, x, y, s * 0.14, 0, 2 * PI);
  fill_and_ink(cr, WATER, 1.2);
}

// A cave mouth in a hillside.
static void cave(cairo_t* cr, double x, double y, double w) {
  hill(cr, x, y, w * 2.4, w * 1.1, hex(0xb8a080, 0.8));
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w / 2, y - w * 0.9, x + w / 2, y - w * 0.9, x + w / 2, y);
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0x2a2018, 0.85), 1.4);
}

// A rope bridge along the points: planks across them and a rope either side.
static void bridge(cairo_t* cr, const Points& pts) {
  for (size_t i = 0; i < pts.size(); i++) {
    auto [ax, ay] = pts[i ? i - 1 : 0];
    auto [bx, by] = pts[i + 1 < pts.size() ? i + 1 : i];
    double l = std::hypot(bx - ax, by - ay), nx = -(by - ay) / l * 8, ny = (bx - ax) / l * 8;
    cairo_move_to(cr, pts[i].first - nx, pts[i].second - ny);
    cairo_line_to(cr, pts[i].first + nx, pts[i].second + ny);
  }
  ink(cr, hex(0x7a5030), 3);
  for (double side : {-8.0, 8.0}) {
    cairo_new_path(cr);
    for (size_t i = 0; i < pts.size(); i++) {
      auto [ax, ay] = pts[i ? i - 1 : 0];
      auto [bx, by] = pts[i + 1 < pts.size() ? i + 1 : i];
      double l = std::hypot(bx - ax, by - ay);
      cairo_line_to(cr, pts[i].first - (by - ay) / l * side, pts[i].second + (bx - ax) / l * side);
    }
    ink(cr, INK, 1.3);
  }
}

// The trail's curve as the game lays it out (frontend/map_layout.h), point by point.
static Points trail_points() {
  static TrailKnot knot[MAP_TRAIL_KNOTS + 1];
  int count = map_trail_knots(knot);
  Points pts;
  for (int i = 1; i < count; i++)
    for (int j = 0; j < MAP_TRAIL_STEPS; j++) {
      float x, y;
      map_trail_at(knot, count, i, (float)j / MAP_TRAIL_STEPS, &x, &y);
      pts.push_back({x, y});
    }
  pts.push_back({knot[count].x, knot[count].y});
  return pts;
}

// The stretch of the trail within `half` pixels of (x, y): where a bridge carries it.
static Points trail_near(double x, double y, double half) {
  Points near;
  for (auto& p : trail_points())
    if (std::hypot(p.first - x, p.second - y) < half) near.push_back(p);
  return near;
}

// ---------------------------------------------------------------- [SECTION] Regions

// A page's own colour: `c` over the whole page at `band` opacity, deepening to `edge` towards
// its top and bottom and its folds, blending softly into the next page's.
static void page_tint(cairo_t* cr, double x0, Colour c, double band, double edge) {
  Soft soft = soft_begin(8, STRIP_W, STRIP_H);
  cairo_rectangle(soft.cr, x0, -40, MAP_PAGE_WIDTH, STRIP_H + 80);
  set_source(soft.cr, with_alpha(c, edge));
  cairo_fill(soft.cr);
  cairo_set_operator(soft.cr, CAIRO_OPERATOR_DEST_OUT);
  rounded_rect(soft.cr, x0 + 230, 120, 910, 500, 120);
  set_source(soft.cr, hex(0, 1 - band / edge));
  cairo_fill(soft.cr);
  soft_end(soft, cr, 90);
}

// A range of peaks from x0 to x1 standing on `base`, in `rows` rows: the far ones higher up,
// smaller and paler, drawn first.
static void mountain_range(cairo_t* cr, Rng& rng, double x0, double x1, double base, double h0,
                           double h1, int rows, Colour body) {
  for (int row = 0; row < rows; row++) {
    double far = rows - 1 - row, y = base - far * h0 * 0.45, k = 1 - far * 0.22;
    Colour c = mix(body, hex(0xe8dcc0), far * 0.25);
    for (double x = x0 + rng.range(0, 30) + row * 20; x < x1; x += h1 * k * rng.range(0.8, 1.1))
      if (!near_button(x, y - h0 * k * 0.5, 4)) mountain(cr, rng, x, y + rng.range(-6, 6), rng.range(h0, h1) * k, c);
  }
}

// A brook meandering from (x0, y0) to (x1, y1).
static void brook(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1) {
  double len = std::hypot(x1 - x0, y1 - y0), nx = -(y1 - y0) / len, ny = (x1 - x0) / len;
  Points knots;
  int n = std::max(3, (int)(len / 40));
  for (int i = 0; i <= n; i++) {
    double t = (double)i / n, off = (i == 0 || i == n) ? 0 : rng.range(-12, 12);
    knots.push_back({x0 + (x1 - x0) * t + nx * off, y0 + (y1 - y0) * t + ny * off});
  }
  river(cr, knots, 1.5, 3);
}

// Faint height lines round a rise of the ground: irregular loops growing outwards.
static void contours(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int rings) {
  double phase = rng.range(0, 2 * PI);
  for (int ring = 1; ring <= rings; ring++) {
    double k = ring / (double)rings;
    cairo_new_path(cr);
    for (int i = 0; i <= 48; i++) {
      double a = 2 * PI * i / 48, wob = 1 + 0.12 * std::sin(3 * a + phase + ring) + 0.06 * std::sin(5 * a - phase);
      cairo_line_to(cr, cx + std::cos(a) * rx * k * wob, cy + std::sin(a) * ry * k * wob);
    }
    cairo_close_path(cr);
    ink(cr, hex(0x6a4a2a, 0.22), 1.1);
  }
}

// A pine of the highlands: a dark triangle of boughs on a short trunk.
static void pine(cairo_t* cr, double x, double y, double h) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - h * 0.25);
  ink(cr, INK, 1.2);
  for (int k = 0; k < 3; k++) {
    double top = y - h * (0.45 + k * 0.25), w = h * (0.34 - k * 0.08);
    cairo_move_to(cr, x - w, top + h * 0.28);
    cairo_line_to(cr, x, top);
    cairo_line_to(cr, x + w, top + h * 0.28);
    cairo_close_path(cr);
  }
  fill_and_ink(cr, hex(0x4f7a4a, 0.9), 1.1);
}

// A grove of pines inside the ellipse, clear of the buttons, back to front.
static void pinewood(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int n) {
  for (auto& [x, y] : scatter(rng, cx, cy, rx, ry, n)) pine(cr, x, y, rng.range(16, 24));
}

// A hut of the forest people: a round wall under a steep thatched roof.
static void hut(cairo_t* cr, double x, double y, double s) {
  cairo_rectangle(cr, x - s * 0.4, y - s * 0.45, s * 0.8, s * 0.45);
  fill_and_ink(cr, hex(0xc8a870), 1.1);
  cairo_move_to(cr, x - s * 0.6, y - s * 0.4);
  cairo_line_to(cr, x, y - s * 1.1);
  cairo_line_to(cr, x + s * 0.6, y - s * 0.4);
  cairo_close_path(cr);
  fill_and_ink(cr, hex(0xb08a48), 1.2);
  for (int k = 1; k <= 3; k++) {
    cairo_move_to(cr, x - s * 0.6 * k / 4, y - s * (0.4 + 0.7 * (1 - k / 4.0)));
    cairo_line_to(cr, x - s * 0.6 * k / 4 + 2, y - s * 0.42);
  }
  ink(cr, INK_SOFT, 0.9);
  cairo_rectangle(cr, x - s * 0.1, y - s * 0.3, s * 0.2, s * 0.3);
  set_source(cr, INK);
  cairo_fill(cr);
}

// Reeds by the water: thin stalks with dark heads.
static void reeds(cairo_t* cr, double x, double y, double h) {
  for (int i = -1; i <= 1; i++) {
    cairo_move_to(cr, x + i * 3, y);
    cairo_line_to(cr, x + i * 4, y - h + std::abs(i) * 3);
  }
  ink(cr, hex(0x4a6a3a, 0.8), 1);
  for (int i = -1; i <= 1; i++) {
    ellipse(cr, x + i * 4, y - h + std::abs(i) * 3 + 3, 1.4, 3.5);
    set_source(cr, hex(0x6a4a2a));
    cairo_fill(cr);
  }
}

// A ruined house seen from above: the stubs of its walls round a rectangle, gaps where they
// fell, its floor hatched.
static void house_footprint(cairo_t* cr, Rng& rng, double x, double y, double w, double h, double alpha) {
  cairo_rectangle(cr, x, y, w, h);
  set_source(cr, hex(0xb8a07a, 0.35 * alpha));
  cairo_fill(cr);
  const double corners[5][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
  for (int side = 0; side < 4; side++) {
    double ax = corners[side][0], ay = corners[side][1], bx = corners[side + 1][0], by = corners[side + 1][1];
    double gap = rng.uniform() < 0.5 ? rng.range(0.3, 0.6) : 2;
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, ax + (bx - ax) * std::min(1.0, gap), ay + (by - ay) * std::min(1.0, gap));
    if (gap < 1) {
      cairo_move_to(cr, ax + (bx - ax) * (gap + 0.18), ay + (by - ay) * (gap + 0.18));
      cairo_line_to(cr, bx, by);
    }
  }
  ink(cr, hex(0x5a4530, 0.75 * alpha), 3);
}

// A city wall seen from above along the points: a broad band of masonry between inked
// faces, with a round tower at each knot.
static void city_wall(cairo_t* cr, const Points& knots) {
  polyline(cr, knots);
  ink(cr, INK, 16);
  polyline(cr, knots);
  ink(cr, hex(0xcfb98e), 12);
  polyline(cr, knots);
  double joints[] = {1.2, 9};
  cairo_set_dash(cr, joints, 2, 0);
  set_source(cr, hex(0x6a5438, 0.55));
  cairo_set_line_width(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (auto& [x, y] : knots) {
    cairo_arc(cr, x, y, 14, 0, 2 * PI);
    fill_and_ink(cr, hex(0xd8c298), 1.8);
    cairo_arc(cr, x, y, 14, 0, 2 * PI);
    double crenels[] = {5, 4};
    cairo_set_dash(cr, crenels, 2, 0);
    ink(cr, hex(0x6a5438, 0.7), 4);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

// Flagstones of a paved court, faint: rows of stones with staggered joints.
static void flagstones(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, double size) {
  for (double y = y0; y < y1; y += size) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    double off = (int)((y - y0) / size) % 2 ? size / 2 : 0;
    for (double x = x0 + off + rng.range(0, size / 3); x < x1; x += size * rng.range(0.9, 1.3)) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, std::min(y + size, y1));
    }
  }
  ink(cr, hex(0x6a5438, 0.14), 1);
}

// A small gold star of the night sky.
static void sky_star(cairo_t* cr, double x, double y, double r) {
  for (int i = 0; i < 4; i++) {
    double a = rad(i * 90);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
  }
  ink(cr, hex(0xc89a2a, 0.9), 1.6);
}

// ---------------------------------------------------------------- [SECTION] The pages' country
// Each page's country in its own function, in strip coordinates from its left edge x0.

// Page 1, the coast: the bay where the ship lies at anchor, Tamu's village on the beach, the
// jungle beginning, and the river that comes down from the valley into the bay.
static void coast(cairo_t* cr, Rng& rng, double x0) {
  Points shore = {{x0 + 320, -20}, {x0 + 250, 60}, {x0 + 180, 130}, {x0 + 150, 230},
                  {x0 + 168, 330}, {x0 + 140, 430}, {x0 + 96, 520}, {x0 + 112, 610},
                  {x0 + 196, 690}, {x0 + 300, 790}};
  page_tint(cr, x0, hex(0x8ab868), 0.12, 0.4);
  wash(cr, rng, {{x0 + 220, 200}, {x0 + 230, 380}, {x0 + 200, 560}, {x0 + 270, 700}}, 70, hex(0xf0d890, 0.55));
  sea(cr, rng, shore, {{x0 - 10, 790}, {x0 - 10, -20}});
  river(cr, {{x0 + 1366 + 170, 665}, {x0 + 1200, 690}, {x0 + 960, 655}, {x0 + 700, 676},
             {x0 + 430, 664}, {x0 + 240, 690}, {x0 + 150, 660}}, 6, 13);
  auto on_sea = [&](double x, double y) { return x < x0 + 100 + (y > 600 ? (y - 600) * 0.6 : 0); };
  wave_marks(cr, rng, 60, x0 + 40, 260, x0 + 130, 760, on_sea);
  ship(cr, x0 + 76, MAP_LANDING_Y + 10, 26);
  boat(cr, x0 + 176, 216, 12);
  for (auto [x, y] : Points{{200, 300}, {222, 345}, {196, 400}, {176, 470}, {150, 540},
                            {172, 600}, {232, 250}, {250, 460}})
    palm(cr, x0 + x, y, rng.range(24, 32));
  for (auto [x, y, s] : std::vector<std::tuple<double, double, double>>{
           {205, 640, 22}, {240, 662, 18}, {262, 628, 20}, {225, 700, 16}})
    hut(cr, x0 + x, y, s);
  forest(cr, rng, x0 + 560, 64, 230, 42, 60);
  forest(cr, rng, x0 + 990, 66, 200, 40, 52);
  forest(cr, rng, x0 + 1250, 250, 100, 130, 60);
  forest(cr, rng, x0 + 1240, 600, 120, 60, 34);
  forest(cr, rng, x0 + 700, 620, 260, 28, 30);
  gate(cr, x0 + 1252, 452, 40);
  for (double x = x0 + 300; x < x0 + 1300; x += rng.range(40, 90)) reeds(cr, x, 668 + rng.range(-6, 10), 12);
  scatter(rng, 200, x0 + 260, 110, x0 + 1120, 620, [&](double x, double y) {
    double r = rng.uniform();
    if (r < 0.25) tree(cr, rng, x, y, rng.range(5, 7), hex(0x6a9a50), hex(0x8ab868));
    else if (r < 0.4) palm(cr, x, y, rng.range(12, 16));
    else tuft(cr, x, y, rng.range(6, 9), hex(0x4a7a3a, 0.6));
  });
}

// Page 2, the river valley: the river falling from the granite hills, under the trail's rope
// bridge and away to the coast past a lake and an old quarry; boulders everywhere.
static void river_valley(cairo_t* cr, Rng& rng, double x0) {
  page_tint(cr, x0, hex(0x7aa878), 0.14, 0.38);
  wash(cr, rng, {{x0 + 300, 60}, {x0 + 650, 50}, {x0 + 1000, 60}, {x0 + 1250, 90}}, 110, hex(0x9a9a90, 0.45));
  hills(cr, rng, x0 + 700, 78, 470, 40, 60, hex(0xb4ae9c));
  hills(cr, rng, x0 + 130, 140, 110, 70, 14, hex(0xb4ae9c));
  waterfall(cr, x0 + 1215, 30, 70);
  river(cr, {{x0 + 1215, 100}, {x0 + 1180, 180}, {x0 + 1250, 300}, {x0 + 1210, 420},
             {x0 + 1250, 530}, {x0 + 1150, 640}, {x0 + 900, 660}, {x0 + 620, 640},
             {x0 + 400, 676}, {x0 + 170, 665}}, 5, 10);
  river(cr, {{x0 + 90, 740}, {x0 + 100, 640}, {x0 + 60, 580}}, 3, 4);
  for (auto [bx0, by0, bx1, by1] : std::vector<std::tuple<double, double, double, double>>{
           {1190, 250, 990, 290}, {1215, 580, 1010, 470}, {700, 650, 600, 470}, {420, 100, 560, 290}})
    brook(cr, rng, x0 + bx0, by0, x0 + bx1, by1);
  bridge(cr, trail_near(x0 + 1238, 454, 40));
  ellipse(cr, x0 + 110, 540, 78, 38);
  fill_and_ink(cr, WATER, 1.6);
  for (double a = 0; a < 2 * PI; a += 0.5) reeds(cr, x0 + 110 + std::cos(a) * 86, 548 + std::sin(a) * 44, 11);
  for (int i = 0; i < 14; i++) boulder(cr, rng, x0 + 60 + rng.range(-50, 60), 640 + rng.range(-30, 40), rng.range(8, 14));
  scatter(rng, 90, x0 + 20, 30, x0 + 1346, 740, [&](double x, double y) {
    boulder(cr, rng, x, y, in_band(x, y) ? rng.range(4, 6) : rng.range(6, 11));
  });
  forest(cr, rng, x0 + 620, 710, 240, 24, 36);
  forest(cr, rng, x0 + 1300, 200, 60, 90, 20);
  scatter(rng, 110, x0 + 250, 110, x0 + 1120, 620, [&](double x, double y) {
    tuft(cr, x, y, rng.range(6, 9), hex(0x4a7a3a, 0.55));
  });
}

// Page 3, the jungle: the deep forest, the meadow of flowers taller than a man, the old road
// paved with painted tiles and the sunken courtyard it leads to.
static void jungle(cairo_t* cr, Rng& rng, double x0) {
  page_tint(cr, x0, hex(0x4f8a48), 0.16, 0.5);
  wash(cr, rng, {{x0 + 450, 270}, {x0 + 800, 290}, {x0 + 600, 450}, {x0 + 950, 460}}, 120, hex(0xe8a0b8, 0.22));
  Colour deep = hex(0x3a7034), bright = hex(0x6a9a48);
  forest(cr, rng, x0 + 680, 62, 600, 50, 170, deep, bright);
  forest(cr, rng, x0 + 680, 700, 600, 44, 140, deep, bright);
  forest(cr, rng, x0 + 100, 520, 100, 140, 60, deep, bright);
  forest(cr, rng, x0 + 1290, 470, 70, 130, 40, deep, bright);
  Points road = smooth({{x0 + 40, 760}, {x0 + 300, 652}, {x0 + 700, 662}, {x0 + 1080, 642},
                        {x0 + 1200, 560}, {x0 + 1225, 330}}, 8);
  polyline(cr, road);
  ink(cr, INK_SOFT, 12);
  polyline(cr, road);
  ink(cr, hex(0xe0d0a8), 9);
  polyline(cr, road);
  double tiles[] = {2, 6};
  cairo_set_dash(cr, tiles, 2, 0);
  ink(cr, hex(0x4a7ab0, 0.45), 9);  // the painted tiles
  cairo_set_dash(cr, nullptr, 0, 0);
  courtyard(cr, x0 + 1225, 250, 120);
  Colour petals[] = {hex(0xe07a9a), hex(0xf2c850), hex(0xd04a4a), hex(0xb07ad0), hex(0xf0f0e0)};
  scatter(rng, 300, x0 + 240, 110, x0 + 1130, 620, [&](double x, double y) {
    double r = rng.uniform();
    if (r < 0.5) flower(cr, x, y, rng.range(2.2, 3.4), with_alpha(petals[rng.irange(0, 4)], 0.85));
    else if (r < 0.62) tree(cr, rng, x, y, rng.range(5, 7), deep, bright);
    else tuft(cr, x, y, rng.range(6, 9), hex(0x3f7a3a, 0.55));
  });
  for (auto [x, y] : Points{{60, 380}, {190, 640}, {1160, 150}, {1310, 640}, {40, 150}})
    flower(cr, x0 + x, y, 9, hex(0xe07a9a));
}

// Page 4, the ruins: a fallen city in the glowworm valley under the moon, its houses and
// streets still showing through the grass.
static void ruins(cairo_t* cr, Rng& rng, double x0) {
  page_tint(cr, x0, hex(0x8a9a68), 0.16, 0.42);
  for (double y = 40; y < 720; y += 64)  // the houses along the old streets, faint where the buttons stand
    for (double x = x0 + 24 + rng.range(0, 20); x < x0 + 1330; x += rng.range(64, 84)) {
      double w = rng.range(34, 52), h = rng.range(28, 44);
      if (rng.uniform() < 0.3 || near_button(x + w / 2, y + h / 2, 24)) continue;
      house_footprint(cr, rng, x, y + rng.range(-4, 4), w, h, in_band(x + w / 2, y + h / 2) ? 0.3 : 0.9);
    }
  moon(cr, x0 + 690, 60, 24);
  for (auto [x, y] : Points{{600, 40}, {640, 92}, {760, 44}, {800, 88}, {560, 76}, {730, 104}})
    sky_star(cr, x0 + x, y, rng.range(5, 8));
  arch(cr, x0 + 130, 570, 96, 130, true);
  arch(cr, x0 + 1232, 330, 84, 110, false);
  stone_head(cr, x0 + 1240, 660, 50);
  stone_head(cr, x0 + 80, 400, 40);
  for (auto [x, y, h] : std::vector<std::tuple<double, double, double>>{
           {1170, 210, 54}, {1300, 230, 48}, {60, 700, 44}, {220, 260, 40}, {420, 720, 34},
           {1020, 720, 38}, {1290, 560, 46}})
    column(cr, x0 + x, y, h, (int)x % 3 != 0);
  for (auto [x, y] : Points{{620, 700}, {820, 712}, {300, 690}, {1330, 460}, {160, 160}})
    rubble(cr, x0 + x, y, 1.2);
  Colour moss = hex(0x5a8a48), leaf = hex(0x8ab060);  // the forest taking the city back
  forest(cr, rng, x0 + 120, 250, 90, 60, 24, moss, leaf);
  forest(cr, rng, x0 + 1280, 640, 70, 50, 16, moss, leaf);
  forest(cr, rng, x0 + 860, 700, 120, 26, 14, moss, leaf);
  scatter(rng, 140, x0 + 20, 30, x0 + 1346, 740, [&](double x, double y) {
    glowworm(cr, x, y, in_band(x, y) ? 1.4 : 2.2);
  });
  scatter(rng, 80, x0 + 250, 110, x0 + 1120, 620, [&](double x, double y) {
    if (rng.uniform() < 0.4) rubble(cr, x, y, 0.45);
    else tuft(cr, x, y, rng.range(6, 8), hex(0x5a7a4a, 0.5));
  });
}

// Page 5, the highlands: the storm ridge with its peaks, pines and clouds, the pass the trail
// climbs to and the glowworm cave in the hillside.
static void highlands(cairo_t* cr, Rng& rng, double x0) {
  page_tint(cr, x0, hex(0xb08a5a), 0.16, 0.45);
  wash(cr, rng, {{x0 + 400, 30}, {x0 + 1000, 30}}, 110, hex(0x8a84a0, 0.4));
  for (auto [cx, cy] : Points{{430, 270}, {900, 280}, {600, 460}, {1000, 470}, {200, 620}})
    contours(cr, rng, x0 + cx, cy, 150, 70, 4);
  mountain_range(cr, rng, x0 + 230, x0 + 1150, 110, 46, 76, 2, hex(0xc8a878));
  mountain_range(cr, rng, x0 + 1140, x0 + 1366, 300, 70, 96, 2, hex(0xc0a070));
  mountain_range(cr, rng, x0 + 1140, x0 + 1366, 660, 60, 80, 1, hex(0xc0a070));
  mountain_range(cr, rng, x0 + 250, x0 + 1100, 724, 36, 52, 1, hex(0xc8a878));
  pinewood(cr, rng, x0 + 110, 360, 90, 120, 30);
  pinewood(cr, rng, x0 + 650, 650, 300, 30, 30);
  storm_cloud(cr, x0 + 500, 40, 170);
  storm_cloud(cr, x0 + 960, 36, 190);
  lightning(cr, x0 + 745, 10, 70);
  cave(cr, x0 + 120, 610, 44);
  for (int i = 0; i < 6; i++) glowworm(cr, x0 + 120 + rng.range(-20, 20), 595 + rng.range(-10, 10), 1.6);
  scatter(rng, 70, x0 + 250, 110, x0 + 1120, 620, [&](double x, double y) {
    double r = rng.uniform();
    if (r < 0.4) boulder(cr, rng, x, y, rng.range(3, 5));
    else if (r < 0.55) pine(cr, x, y, rng.range(10, 13));
    else tuft(cr, x, y, rng.range(6, 8), hex(0x7a6a3a, 0.5));
  });
}

// Page 6, the temple's approach: terraced gardens above the storm coast with its cliffs,
// lighthouse and wreck, an avenue of obelisks and Tolvanor's outer wall.
static void approach(cairo_t* cr, Rng& rng, double x0) {
  page_tint(cr, x0, hex(0x7aa860), 0.14, 0.42);
  wash(cr, rng, {{x0 + 1250, 300}, {x0 + 1250, 520}, {x0 + 1330, 120}}, 110, hex(0xe8c870, 0.35));
  Points shore = {{x0 - 20, 420}, {x0 + 90, 432}, {x0 + 150, 466}, {x0 + 184, 512},
                  {x0 + 150, 566}, {x0 + 236, 640}, {x0 + 520, 690}, {x0 + 820, 676},
                  {x0 + 1100, 690}, {x0 + 1386, 672}};
  sea(cr, rng, shore, {{x0 + 1386, 790}, {x0 - 20, 790}});
  cliff(cr, shore, 14);
  wave_marks(cr, rng, 40, x0 + 20, 470, x0 + 1340, 745, [&](double x, double y) {
    return y > 700 || (x < x0 + 150 && y > 470);
  });
  lighthouse(cr, x0 + 150, 532, 80);  // on the headland
  wreck(cr, x0 + 70, 600, 28);
  for (int row = 0; row < 3; row++) {  // the terraces, banked with stone, planted with fruit trees
    Points edge;
    for (double x = x0 + 240; x <= x0 + 1140; x += 60) edge.push_back({x, 50 + row * 26 + 7 * std::sin((x - x0) / 140 + row * 1.7)});
    Points bank = smooth(edge, 6);
    polyline(cr, bank, 0, 10);
    ink(cr, INK_SOFT, 1.3);
    for (size_t i = 0; i + 1 < bank.size(); i += 3) {
      cairo_move_to(cr, bank[i].first, bank[i].second + 10);
      cairo_line_to(cr, bank[i].first - 2, bank[i].second + 15);
    }
    ink(cr, INK_SOFT, 1);
    for (auto& [x, y] : edge)
      if (rng.uniform() < 0.8) tree(cr, rng, x + rng.range(-14, 14), y + 8, rng.range(5, 7), hex(0x5a9a48), hex(0x9ab858));
  }
  for (int k = 0; k < 5; k++)
    for (double side : {-1.0, 1.0}) obelisk(cr, x0 + 1150 + k * 42 + side * 8, 560 - k * 48 + side * 28, 42);
  city_wall(cr, {{x0 + 1340, 740}, {x0 + 1330, 560}, {x0 + 1350, 380}, {x0 + 1366 + 20, 300}});
  forest(cr, rng, x0 + 120, 290, 100, 110, 46);
  scatter(rng, 150, x0 + 250, 110, x0 + 1120, 620, [&](double x, double y) {
    double r = rng.uniform();
    if (r < 0.3) flower(cr, x, y, 2.4, hex(0xf2c850, 0.85));
    else if (r < 0.45) tree(cr, rng, x, y, rng.range(5, 6), hex(0x5a9a48), hex(0x9ab858));
    else tuft(cr, x, y, rng.range(6, 9), hex(0x4a7a3a, 0.55));
  });
}

// Page 7, the temple: within Tolvanor's walls, its paved courts, the stepped temple in its
// light at the trail's end and the hidden garden of the oldest trees.
static void temple_city(cairo_t* cr, Rng& rng, double x0) {
  page_tint(cr, x0, hex(0xd8b870), 0.16, 0.45);
  flagstones(cr, rng, x0 + 20, 130, x0 + 1340, 640, 46);
  wash(cr, rng, {{x0 + 1230, 300}, {x0 + 1240, 420}, {x0 + 1220, 560}}, 130, hex(0xf2c860, 0.5));
  Soft rays = soft_begin(4, STRIP_W, STRIP_H);
  for (int i = 0; i < 16; i++) {
    double a = rad(i * 22.5), cx = x0 + MAP_TEMPLE_X, cy = 300;
    cairo_move_to(rays.cr, cx, cy);
    cairo_line_to(rays.cr, cx + std::cos(a - 0.06) * 330, cy + std::sin(a - 0.06) * 330);
    cairo_line_to(rays.cr, cx + std::cos(a + 0.06) * 330, cy + std::sin(a + 0.06) * 330);
    cairo_close_path(rays.cr);
  }
  set_source(rays.cr, hex(0xffe090, 0.75));
  cairo_fill(rays.cr);
  soft_end(rays, cr, 10);
  city_wall(cr, {{x0 - 26, 300}, {x0 + 40, 110}, {x0 + 240, 70}, {x0 + 690, 62}, {x0 + 1130, 70},
                 {x0 + 1310, 150}});
  city_wall(cr, {{x0 + 40, 740}, {x0 + 240, 690}, {x0 + 690, 700}, {x0 + 1130, 690}, {x0 + 1300, 740}});
  gate(cr, x0 + 690, 86, 52);
  temple(cr, x0 + MAP_TEMPLE_X, MAP_TEMPLE_Y - 6, 136);
  great_tree(cr, rng, x0 + 1236, 650, 56);
  forest(cr, rng, x0 + 1236, 610, 100, 40, 20, hex(0x4f8a40), hex(0x7ab058));
  for (auto [x, y] : Points{{110, 300}, {110, 520}, {250, 120}, {1120, 120}}) column(cr, x0 + x, y, 60, false);
  stone_head(cr, x0 + 130, 660, 54);
  for (auto [x, y] : Points{{110, 410}, {1150, 600}}) {
    ellipse(cr, x0 + x, y, 34, 18);
    fill_and_ink(cr, WATER, 1.4);
  }
  scatter(rng, 90, x0 + 250, 110, x0 + 1120, 620, [&](double x, double y) {
    if (rng.uniform() < 0.35) flower(cr, x, y, 2.4, hex(0xf2c850, 0.85));
    else tuft(cr, x, y, rng.range(6, 8), hex(0x5a7a4a, 0.5));
  });
}

// ---------------------------------------------------------------- [SECTION] Trail

// The expedition's trail as the game lays it out: red-brown ink dashes through every button
// in order, a cross where it ends.
static void trail(cairo_t* cr) {
  Points pts = trail_points();
  polyline(cr, pts);
  double dash[] = {9, 9};
  cairo_set_dash(cr, dash, 2, 0);
  ink(cr, hex(0x7a2a1a, 0.7), 3);
  cairo_set_dash(cr, nullptr, 0, 0);
  double ex = pts.back().first, ey = pts.back().second;
  cairo_move_to(cr, ex - 7, ey - 7);
  cairo_line_to(cr, ex + 7, ey + 7);
  cairo_move_to(cr, ex + 7, ey - 7);
  cairo_line_to(cr, ex - 7, ey + 7);
  ink(cr, hex(0x9a2a1a), 3.4);
}

// ---------------------------------------------------------------- [SECTION] Pages

static void (*const country[MAP_PAGES + 1])(cairo_t*, Rng&, double) = {
    nullptr, coast, river_valley, jungle, ruins, highlands, approach, temple_city};

static void paint_strip(cairo_surface_t* strip) {
  cairo_t* cr = cairo_create(strip);
  Rng rng(1107);
  parchment(cr, rng);
  for (int q = 1; q <= MAP_PAGES; q++) {
    Rng page_rng(1100 + q);
    country[q](cr, page_rng, page_x0(q));
  }
  trail(cr);
  roller(cr, -1);
  roller(cr, +1);
  cairo_destroy(cr);
  texture_layer(strip, 3, 0.3);
  add_noise(strip, 0.02, 1111);
}

ASSET_GROUP(map_pages) {
  cairo_surface_t* strip = new_canvas(STRIP_W, STRIP_H);
  paint_strip(strip);
  for (int q = 1; q <= MAP_PAGES; q++) {
    cairo_surface_t* page = new_canvas(MAP_PAGE_WIDTH, MAP_PAGE_HEIGHT);
    paste(page, strip, -page_x0(q), 0, 1, CAIRO_OPERATOR_SOURCE);
    save_jpg(page, "data/map/page" + std::to_string(q) + ".jpg", 88);
    cairo_surface_destroy(page);
  }
  cairo_surface_destroy(strip);
}
