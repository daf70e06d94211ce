// branding.cpp -- the studio's splash page (Fennwright: a golden fern in a ring above the
// name) and the splash configuration that lists it.
//
// The page is 1366 x 768 and drawn centred, so narrower screens crop its sides: everything
// that matters stays within the middle 1024 pixels.
#include <cmath>
#include <string>
#include <vector>

#include "uikit.h"

static const char* BRAND_FONT = "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";
static const int SW = 1366, SH = 768;

// Dusky green-teal ground with a soft light behind the emblem, grain and a few fireflies.
static void paint_ground(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  cairo_rectangle(cr, 0, 0, SW, SH);
  fill_with(cr, radial(SW / 2.0, SH * 0.45, 20, SW * 0.62,
                       {{0, hex(0x2a5a4e)}, {0.45, hex(0x163630)}, {1, hex(0x050d0b)}}));
  cairo_destroy(cr);
  mottle(s, 160, 0.06, 701);
  add_noise(s, 0.012, 702);

  cairo_surface_t* flies = canvas_like(s);
  cr = cairo_create(flies);
  Rng rng(703);
  for (int i = 0; i < 38; i++) {
    double x = rng.range(120, SW - 120), y = rng.range(40, SH - 40), r = rng.range(1.5, 4.5);
    if (std::abs(x - SW / 2.0) < 260 && y > 140 && y < 600) continue;  // keep the middle clear
    glow(cr, x, y, r * 3.5, hex(0xffd45a), hex(0xfff2a8, 0.9));
  }
  cairo_destroy(cr);
  blur(flies, 1.5);
  paste(s, flies);
  cairo_surface_destroy(flies);
}

// A fern frond: a stem rising from the bottom and curling into a fiddlehead at the top,
// with leaflets in pairs that shrink towards the tip. Centred on (cx, cy), size k. The stem
// is stroked at once with the current source; the leaflets are left as the path to fill.
static void frond_path(cairo_t* cr, double cx, double cy, double k) {
  auto stem = [&](double t, double* x, double* y) {  // t 0 (base) .. 1 (start of the curl)
    *x = cx + k * 10 * std::sin(t * 2.2);
    *y = cy + k * (80 - 130 * t);
  };
  cairo_new_path(cr);
  for (int i = 0; i <= 40; i++) {
    double x, y;
    stem(i / 40.0, &x, &y);
    cairo_line_to(cr, x, y);
  }
  // The fiddlehead: a spiral turning inwards.
  double sx, sy;
  stem(1, &sx, &sy);
  double ccx = sx - k * 14, ccy = sy;
  for (int i = 0; i <= 60; i++) {
    double a = i / 60.0 * 1.8 * PI, r = k * 14 * (1 - i / 60.0 * 0.75);
    cairo_line_to(cr, ccx + r * std::cos(a), ccy - r * std::sin(a));
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, k * 4.5);
  cairo_stroke(cr);
  // Leaflets.
  for (int i = 0; i < 7; i++) {
    double t = 0.08 + i * 0.125, x, y;
    stem(t, &x, &y);
    double len = k * (58 - i * 6.5), wid = len * 0.28;
    for (int side = -1; side <= 1; side += 2) {
      double a = side * (0.78 - i * 0.03) - PI / 2;  // up and outwards
      double tx = x + len * std::cos(a), ty = y + len * std::sin(a) + len * 0.12;  // a little droop
      double mx = (x + tx) / 2, my = (y + ty) / 2, nx = -(ty - y) / len * wid, ny = (tx - x) / len * wid;
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, mx + nx, my + ny, tx + nx * 0.2, ty + ny * 0.2, tx, ty);
      cairo_curve_to(cr, tx - nx * 0.2, ty - ny * 0.2, mx - nx, my - ny, x, y);
      cairo_close_path(cr);
    }
  }
}

static void paint_emblem(cairo_surface_t* s, double cx, double cy) {
  cairo_surface_t* gold = canvas_like(s);
  cairo_t* cr = cairo_create(gold);
  // Ring: a thick band with a thin inner line.
  cairo_arc(cr, cx, cy, 112, 0, 2 * PI);
  cairo_arc_negative(cr, cx, cy, 100, 2 * PI, 0);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 94, 0, 2 * PI);
  cairo_arc_negative(cr, cx, cy, 91, 2 * PI, 0);
  cairo_close_path(cr);
  fill_with(cr, gold_pattern(cy - 112, cy + 112));
  // The frond: its stem is stroked, its leaflets filled.
  cairo_set_source(cr, gold_pattern(cy - 90, cy + 90));
  frond_path(cr, cx + 6, cy + 4, 1.0);
  cairo_fill(cr);
  cairo_destroy(cr);
  bevel(gold, 2.2, 1.3);
  outer_glow(gold, hex(0xffcf5a, 0.5), 14, 1.0);
  drop_shadow(gold, 0, 4, 6, 0.6);
  paste(s, gold);
  cairo_surface_destroy(gold);
}

// The name, letter-spaced, in engraved gold, with a fine rule and diamond under it.
static void paint_name(cairo_surface_t* s, double cx, double baseline) {
  const char* name = "Fennwright";
  const double size = 92, track = 7;
  double total = 0;
  for (const char* c = name; *c; c++) {
    char ch[2] = {*c, 0};
    total += text_width_px(BRAND_FONT, size, ch) + (c[1] ? track : 0);
  }
  cairo_surface_t* gold = canvas_like(s);
  cairo_t* cr = cairo_create(gold);
  double x = cx - total / 2;
  for (const char* c = name; *c; c++) {
    char ch[2] = {*c, 0};
    x += text_path(cr, BRAND_FONT, size, x, baseline, ch) + track;
  }
  fill_with(cr, linear(0, baseline - size * 0.7, 0, baseline + size * 0.2,
                       {{0, hex(0xfff4c8)}, {0.35, hex(0xf2c45a)}, {0.55, hex(0xb8801f)},
                        {0.8, hex(0xe8b445)}, {1, hex(0x8a5a16)}}));
  double ry = baseline + 44;
  cairo_rectangle(cr, cx - 190, ry - 1, 172, 2);
  cairo_rectangle(cr, cx + 18, ry - 1, 172, 2);
  cairo_move_to(cr, cx, ry - 8);
  cairo_line_to(cr, cx + 9, ry);
  cairo_line_to(cr, cx, ry + 8);
  cairo_line_to(cr, cx - 9, ry);
  cairo_close_path(cr);
  fill_with(cr, gold_pattern(ry - 8, ry + 8));
  cairo_destroy(cr);
  bevel(gold, 1.4, 1.2);
  outer_glow(gold, hex(0xffcf5a, 0.35), 10, 1.0);
  drop_shadow(gold, 0, 3, 4, 0.6);
  paste(s, gold);
  cairo_surface_destroy(gold);
}

static void make_splash() {
  cairo_surface_t* s = new_canvas(SW, SH);
  paint_ground(s);
  paint_emblem(s, SW / 2.0, 300);
  paint_name(s, SW / 2.0, 530);
  save_jpg(s, "data/branding/fennwright.jpg", 93);
  cairo_surface_destroy(s);
}

// The configuration is copied from content/branding/ so the page list can be edited by hand.
ASSET_GROUP(branding) {
  make_splash();
  copy_source("content/branding/splashconfig.txt", "data/branding/splashconfig.txt");
}
