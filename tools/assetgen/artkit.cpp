// artkit.cpp -- the shared drawing kit of the stone and effect groups.
#include "artkit.h"

// ---------------------------------------------------------------- [SECTION] Palette

const StoneHue stone_hues[STONE_COLOURS + 1] = {
    {hex(0xd9a93a), hex(0xfff0b8), hex(0x7a5614), hex(0xffd86a)},  // old gold
    {hex(0xcc1822), hex(0xff8478), hex(0x560310), hex(0xff3a36)},  // 1 red
    {hex(0x2563e0), hex(0x9cc8ff), hex(0x0a1a66), hex(0x3c82ff)},  // 2 blue
    {hex(0x1faa3a), hex(0xa4f08e), hex(0x064818), hex(0x3ee055)},  // 3 green
    {hex(0xf4c816), hex(0xfff6a8), hex(0x8a5600), hex(0xffd21e)},  // 4 yellow
    {hex(0x8a38d4), hex(0xdcaaff), hex(0x320c62), hex(0xb05cff)},  // 5 purple
    {hex(0xf77a12), hex(0xffc680), hex(0x862a00), hex(0xff8218)},  // 6 orange
    {hex(0x12c2d2), hex(0xaafcff), hex(0x045a68), hex(0x2ee6f2)},  // 7 cyan
    {hex(0xf04f9e), hex(0xffbadd), hex(0x82104c), hex(0xff5fb4)},  // 8 pink
    {hex(0xe4dfe8), hex(0xffffff), hex(0x8a8298), hex(0xf4f0ff)},  // 9 pearl
};

// Wraps t into [0, 1) and walks the glow colours of entries 1 upward, so entry 0 is never used and
// the last colour blends back into entry 1. With nine colours, t = 0.5 gives p = 4.5 and i = 4,
// and it eases between stone_hues[5] and stone_hues[6]. i = 8 pairs stone_hues[9] with (9 % 9) + 1
// = 1.
Colour hue_cycle(double t) {
  t -= std::floor(t);
  double p = t * STONE_COLOURS;
  int i = (int)p;
  double f = smoothstep(0, 1, p - i);
  return mix(stone_hues[i + 1].glow, stone_hues[(i + 1) % STONE_COLOURS + 1].glow, f);
}

// ---------------------------------------------------------------- [SECTION] Numbers

double fbm(double x, double y, double size, int octaves, uint64_t seed) {
  // Each octave halves both amplitude and feature size and offsets the seed by o * 7919 so the
  // layers differ. Dividing by the summed amplitudes keeps the result in value_noise's range;
  // three octaves divide by 1.75.
  double sum = 0, amp = 1, total = 0;
  for (int o = 0; o < octaves; o++) {
    sum += amp * value_noise(x, y, size, seed + o * 7919);
    total += amp;
    amp *= 0.5;
    size *= 0.5;
  }
  return sum / total;
}

static double wrapped_lattice(int x, int y, int pu, int pv, uint64_t seed) {
  // Wrapping before hashing makes the lattice repeat every pu by pv cells. The double modulo maps
  // negatives correctly, e.g. x = -1 with pu = 4 becomes 3.
  x = ((x % pu) + pu) % pu, y = ((y % pv) + pv) % pv;
  uint64_t h = seed * 0x9E3779B97F4A7C15ull + (uint64_t)x * 0xBF58476D1CE4E5B9ull +
               (uint64_t)y * 0x94D049BB133111EBull;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  // Keeps the top 53 bits and scales by 2^-53, giving a value in [0, 1).
  return ((h ^ (h >> 31)) >> 11) * (1.0 / 9007199254740992.0);
}

double tile_noise(double u, double v, int pu, int pv, uint64_t seed) {
  // u and v are in lattice cells. The four wrapped corners are blended bilinearly, so the noise
  // tiles with period pu along u and pv along v.
  int x0 = (int)std::floor(u), y0 = (int)std::floor(v);
  double fx = u - x0, fy = v - y0;
  // Eases the weights with 3f² - 2f³, so cell borders show no crease; fx = 0.25 becomes 0.15625.
  fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
  double a = wrapped_lattice(x0, y0, pu, pv, seed), b = wrapped_lattice(x0 + 1, y0, pu, pv, seed);
  double c = wrapped_lattice(x0, y0 + 1, pu, pv, seed);
  double d = wrapped_lattice(x0 + 1, y0 + 1, pu, pv, seed);
  double top = a + (b - a) * fx, bottom = c + (d - c) * fx;
  return top + (bottom - top) * fy;
}

// ---------------------------------------------------------------- [SECTION] Layers

void paint_through(cairo_surface_t* dst, cairo_surface_t* mask, Colour c, double dx, double dy) {
  cairo_t* cr = cairo_create(dst);
  set_source(cr, c);
  cairo_mask_surface(cr, mask, dx, dy);
  cairo_destroy(cr);
}

// Keeps the pixels of mask not covered by mask shifted by (dx, dy), a band on the side opposite
// the shift. The caller owns and must destroy the returned surface.
cairo_surface_t* edge_of(cairo_surface_t* mask, double dx, double dy) {
  cairo_surface_t* e = copy_canvas(mask);
  paste(e, mask, dx, dy, 1, CAIRO_OPERATOR_DEST_OUT);
  return e;
}

void engrave(cairo_surface_t* dst, cairo_surface_t* mask, Colour body, double depth) {
  // The floor of the cut is darker; its upper-left wall lies in shadow, its lower-right
  // wall catches the light, and the lip around it shows the same from outside.
  paint_through(dst, mask, shade(body, 0.45), 0, 0);
  // Shifting the mask down-right leaves its upper-left inner band for the shadowed wall. The
  // opposite shift leaves the lower-right band for the lit wall.
  cairo_surface_t* walls[4] = {edge_of(mask, depth, depth), edge_of(mask, -depth, -depth),
                               nullptr, nullptr};
  cairo_surface_t* shifted = canvas_like(mask);
  // The mask moved 0.9 down-right, minus the mask itself, is the outer lip just past the
  // lower-right edge. It gets the light, while the mirrored band on the upper-left gets the faint
  // shadow.
  paste(shifted, mask, 0.9, 0.9);
  walls[2] = edge_of(shifted, -0.9, -0.9);
  cairo_surface_destroy(shifted);
  shifted = canvas_like(mask);
  paste(shifted, mask, -0.9, -0.9);
  walls[3] = edge_of(shifted, 0.9, 0.9);
  cairo_surface_destroy(shifted);
  const Colour looks[4] = {{0.02, 0.01, 0.0, 0.55}, {1, 1, 1, 0.45}, {1, 1, 1, 0.4},
                           {0.02, 0.01, 0.0, 0.3}};
  // Each band is softened, painted and destroyed, so engrave frees every surface it makes.
  for (int i = 0; i < 4; i++) {
    blur(walls[i], 0.9);
    paint_through(dst, walls[i], looks[i]);
    cairo_surface_destroy(walls[i]);
  }
}

// ---------------------------------------------------------------- [SECTION] Paths

void smooth_curve(cairo_t* cr, const double* xy, int points, bool closed) {
  // Neighbours beyond the ends wrap round on a closed curve and stop at the end otherwise.
  auto at = [&](int k) { return closed ? (k + points) % points : std::clamp(k, 0, points - 1); };
  // xy holds 2 * points interleaved coordinates. Each span is a Catmull-Rom segment turned into a
  // Bézier, with controls p1 + (p2 - p0) / 6 and p2 - (p3 - p1) / 6, so the curve passes through
  // every point. An open curve has points - 1 spans, and a closed one adds the span back to the
  // start.
  cairo_move_to(cr, xy[0], xy[1]);
  for (int i = 0; i < (closed ? points : points - 1); i++) {
    int p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    double x0 = xy[2 * p0], y0 = xy[2 * p0 + 1], x1 = xy[2 * p1], y1 = xy[2 * p1 + 1];
    double x2 = xy[2 * p2], y2 = xy[2 * p2 + 1], x3 = xy[2 * p3], y3 = xy[2 * p3 + 1];
    cairo_curve_to(cr, x1 + (x2 - x0) / 6, y1 + (y2 - y0) / 6, x2 - (x3 - x1) / 6, y2 - (y3 - y1) / 6, x2, y2);
  }
  if (closed) cairo_close_path(cr);
}

void leaf_path(cairo_t* cr, double x, double y, double len, double width, double angle,
               double bend) {
  // u runs along the leaf and v across it, with angle in degrees. A cubic whose controls sit about
  // c off the axis bulges to roughly three quarters of that, so c = 0.667 * width gives about
  // width / 2 per side. bend moves the tip sideways and shifts the controls in proportion.
  double ca = std::cos(angle * PI / 180), sa = std::sin(angle * PI / 180), c = width * 0.667;
  auto px = [&](double u, double v) { return x + u * ca - v * sa; };
  auto py = [&](double u, double v) { return y + u * sa + v * ca; };
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, px(len * 0.3, -c + bend * 0.3), py(len * 0.3, -c + bend * 0.3),
                 px(len * 0.75, -c * 0.9 + bend * 0.75), py(len * 0.75, -c * 0.9 + bend * 0.75),
                 px(len, bend), py(len, bend));
  cairo_curve_to(cr, px(len * 0.75, c * 0.9 + bend * 0.75), py(len * 0.75, c * 0.9 + bend * 0.75),
                 px(len * 0.3, c + bend * 0.3), py(len * 0.3, c + bend * 0.3), x, y);
  cairo_close_path(cr);
}

// Both controls of each arc sit at one point on the diagonal, waist * 0.707 from the centre. A
// smaller waist pinches the four rays thinner.
void glint_path(cairo_t* cr, double cx, double cy, double r, double waist) {
  cairo_move_to(cr, cx, cy - r);
  for (int k = 0; k < 4; k++) {
    double a = k * PI / 2, b = a + PI / 2;
    double mx = cx + waist * (std::sin(a) + std::sin(b)) * 0.5;
    double my = cy - waist * (std::cos(a) + std::cos(b)) * 0.5;
    cairo_curve_to(cr, mx, my, mx, my, cx + r * std::sin(b), cy - r * std::cos(b));
  }
  cairo_close_path(cr);
}

// ---------------------------------------------------------------- [SECTION] Vines

const Colour vine_green = hex(0x4c8a26), vine_dark = hex(0x17340c), vine_light = hex(0xb4e070);

void draw_vine_stem(cairo_t* cr, const double* xy, int points, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Draws a dark outline 2.2 wider, the body, a shadow band shifted down-right, then a thin
  // highlight shifted up-left.
  const struct { double w, dx, dy; Colour c; } passes[] = {
      {width + 2.2, 0, 0, vine_dark},
      {width, 0, 0, vine_green},
      {width * 0.55, 0.35 * width, 0.25 * width, shade(vine_green, 0.72)},
      {width * 0.3, -0.22 * width, -0.2 * width, vine_light},
  };
  for (auto& p : passes) {
    // The shift is applied only while the path is built. Cairo fixes path coordinates at that
    // point, so the stroke after restore keeps the offset. The round cap and join stay set on cr
    // after return.
    cairo_save(cr);
    cairo_translate(cr, p.dx, p.dy);
    smooth_curve(cr, xy, points);
    cairo_restore(cr);
    cairo_set_line_width(cr, p.w);
    set_source(cr, p.c);
    cairo_stroke(cr);
  }
}

void draw_leaf(cairo_t* cr, double x, double y, double angle, double len, double width,
               Colour green) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle * PI / 180);
  // The leaf is built at the rotated origin, so leaf_path gets no offset or angle.
  leaf_path(cr, 0, 0, len, width * 1.5, 0, 0);
  // The gradient runs across the leaf, light on the negative-v side and dark on the other.
  cairo_pattern_t* g = linear(0, -width, 0, width,
                              {{0, shade(green, 1.35)}, {0.5, green}, {1, shade(green, 0.55)}});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_source(cr, vine_dark);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  // Midrib and a few veins.
  cairo_move_to(cr, 1, 0);
  cairo_curve_to(cr, len * 0.4, -width * 0.12, len * 0.7, -width * 0.05, len * 0.93, 0);
  set_source(cr, shade(green, 1.5));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  for (int v = 1; v <= 3; v++) {
    // t is 0.4, 0.6 and 0.8. Each vein pair leans 0.12 * len toward the tip and shortens with t;
    // at t = 0.4 the upper vein reaches 0.418 * width.
    double t = 0.2 + 0.2 * v;
    cairo_move_to(cr, len * t, -width * 0.08);
    cairo_line_to(cr, len * (t + 0.12), -width * 0.55 * (1 - t * 0.6));
    cairo_move_to(cr, len * t, width * 0.02);
    cairo_line_to(cr, len * (t + 0.12), width * 0.5 * (1 - t * 0.6));
  }
  set_source(cr, Colour{shade(green, 1.4).r, shade(green, 1.4).g, shade(green, 1.4).b, 0.5});
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}
