// artkit.h -- drawing kit shared by the stone, effect and character groups: the stone palette,
// per-pixel painting, looping noise, layer compositing and the jungle vine.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "assetgen.h"

constexpr int STONE_COLOURS = 9;  // stone colours 1..9

// ---------------------------------------------------------------- [SECTION] Palette
// Each stone colour as the gem shows it; entry 0 is old gold, the neutral of rings and sparks.
struct StoneHue {
  Colour base, light, dark;
  Colour glow;  // the saturated light of its glows, sparks and rings
};
extern const StoneHue stone_hues[STONE_COLOURS + 1];
// The nine colours in a loop (t wraps at 1), blended smoothly: the rainbow of the colorers.
Colour hue_cycle(double t);

// ---------------------------------------------------------------- [SECTION] Numbers
// Value noise summed over octaves, 0..1.
double fbm(double x, double y, double size, int octaves, uint64_t seed);
// Value noise whose lattice wraps after pu x pv cells, so a pattern can loop in space or time.
double tile_noise(double u, double v, int pu, int pv, uint64_t seed);

// ---------------------------------------------------------------- [SECTION] Pixels
// Sets every pixel of s from f(x, y), called with the pixel's centre; f returns straight alpha.
template <class F>
void paint_pixels(cairo_surface_t* s, F f) {
  for_each_pixel(s, [&](uint32_t& p, int x, int y) {
    Colour c = f(x + 0.5, y + 0.5);
    double a = clamp01(c.a);
    auto ch = [&](double v) { return (uint32_t)std::lround(clamp01(v) * a * 255); };
    p = (uint32_t)std::lround(a * 255) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
  });
}
// Multiplies every pixel's alpha (and premultiplied colour) by f(x, y) in 0..1.
template <class F>
void fade_pixels(cairo_surface_t* s, F f) {
  for_each_pixel(s, [&](uint32_t& p, int x, int y) {
    double k = clamp01(f(x + 0.5, y + 0.5));
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) out |= (uint32_t)std::lround((p >> sh & 255) * k) << sh;
    p = out;
  });
}

// ---------------------------------------------------------------- [SECTION] Layers
// Paints colour c onto dst wherever mask is opaque (mask drawn at dx, dy).
void paint_through(cairo_surface_t* dst, cairo_surface_t* mask, Colour c, double dx = 0,
                   double dy = 0);
// The part of mask that its own copy shifted by (dx, dy) does not cover: a one-sided edge.
cairo_surface_t* edge_of(cairo_surface_t* mask, double dx, double dy);
// Carves the opaque shape of mask into dst as an engraving lit from the top left.
void engrave(cairo_surface_t* dst, cairo_surface_t* mask, Colour body, double depth);
// A horizontal strip of equal cells; cell(i) returns a new canvas for cell i.
template <class F>
cairo_surface_t* strip(int cell_w, int cell_h, int count, F cell) {
  cairo_surface_t* sheet = new_canvas(cell_w * count, cell_h);
  for (int i = 0; i < count; i++) {
    cairo_surface_t* c = cell(i);
    paste(sheet, c, i * cell_w, 0, 1, CAIRO_OPERATOR_SOURCE);
    cairo_surface_destroy(c);
  }
  return sheet;
}

// ---------------------------------------------------------------- [SECTION] Paths
// A smooth curve through the points (Catmull-Rom turned into Bezier segments); a closed one
// runs on from the last point back to the first and closes the path.
void smooth_curve(cairo_t* cr, const double* xy, int points, bool closed = false);
// A pointed leaf from its stalk at (x, y), `len` long towards `angle` (degrees) and `width`
// across, its tip bent sideways by `bend`; the path only, closed.
void leaf_path(cairo_t* cr, double x, double y, double len, double width, double angle,
               double bend);
// Four-pointed glint with thin rays, as light catches a facet.
void glint_path(cairo_t* cr, double cx, double cy, double r, double waist);

// ---------------------------------------------------------------- [SECTION] Vines
// A green vine stem along a smooth curve: dark outline, shaded body, light ridge.
void draw_vine_stem(cairo_t* cr, const double* xy, int points, double width);
// A pointed jungle leaf from its stalk at (x, y) towards angle (degrees), with a midrib.
void draw_leaf(cairo_t* cr, double x, double y, double angle, double len, double width,
               Colour green);
extern const Colour vine_green, vine_dark, vine_light;
// A curling tendril from (x, y) through point(t), t = 0..1 in `steps` steps (point returns an
// x, y pair): a dark line `width` wide with a light core `core` wide.
template <class F>
void draw_tendril(cairo_t* cr, double x, double y, int steps, double width, double core, F point) {
  cairo_move_to(cr, x, y);
  for (int i = 0; i <= steps; i++) {
    auto [px, py] = point(i / double(steps));
    cairo_line_to(cr, px, py);
  }
  set_source(cr, vine_dark);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  set_source(cr, vine_light);
  cairo_set_line_width(cr, core);
  cairo_stroke(cr);
}
