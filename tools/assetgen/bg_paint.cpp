// bg_paint.cpp -- the painting kit of the scenery backgrounds (see bg_paint.h).
//
// [SECTION] Soft passes  [SECTION] Whole-layer light  [SECTION] Sky and distance
// [SECTION] Foliage  [SECTION] Trees  [SECTION] Stone  [SECTION] Scenery pieces
#include "bg_paint.h"

#include <algorithm>
#include <cmath>

#include "uikit.h"

// ---------------------------------------------------------------- [SECTION] Soft passes

Soft soft_begin(double k, int w, int h) {
  // Allocates a canvas 1/k the size of w by h, rounded up, so shapes drawn into it come out soft
  // once soft_end blurs and enlarges it. For example, k = 4 and w = 1001 give a 251-pixel-wide
  // surface.
  Soft soft{new_canvas((int)std::ceil(w / k), (int)std::ceil(h / k)), nullptr, k};
  // The context is created before the scale below. Callers can then draw in full-size coordinates
  // and the shapes land shrunk. The returned Soft owns both the surface and the context until
  // soft_end releases them.
  soft.cr = cairo_create(soft.s);
  // With this scale, a point at x = 400 in the caller's coordinates lands on pixel 100 of the
  // small surface when k = 4.
  cairo_scale(soft.cr, 1 / k, 1 / k);
  return soft;
}

// Finishes a pass begun by soft_begin: it blurs the small canvas, then paints it enlarged onto
// `target` at `alpha` and frees everything. The Soft must not be drawn into afterwards.
void soft_end(Soft& soft, cairo_t* target, double radius, double alpha) {
  // Destroying the context first ends all drawing into soft.s before its pixels are blurred.
  cairo_destroy(soft.cr);
  // The radius is divided by k because the blur runs on the shrunk canvas. A radius of 30 with k =
  // 4 blurs 7.5 small pixels, which cover 30 full-size pixels after enlarging.
  blur(soft.s, radius / soft.k);
  // save/restore around the scale leaves the target's matrix and source as the caller had them.
  cairo_save(target);
  cairo_scale(target, soft.k, soft.k);
  cairo_set_source_surface(target, soft.s, 0, 0);
  // Bilinear filtering smooths the k-fold enlargement so the small pixels do not show as blocks.
  cairo_pattern_set_filter(cairo_get_source(target), CAIRO_FILTER_BILINEAR);
  // PAD repeats the border pixels beyond the small canvas, so the painted image does not fade to
  // transparent along its edges.
  cairo_pattern_set_extend(cairo_get_source(target), CAIRO_EXTEND_PAD);
  cairo_paint_with_alpha(target, alpha);
  cairo_restore(target);
  // The pointers are cleared after freeing, so a second soft_end on the same Soft cannot reach the
  // freed surface or context through them.
  cairo_surface_destroy(soft.s);
  soft.s = nullptr;
  soft.cr = nullptr;
}

// ---------------------------------------------------------------- [SECTION] Whole-layer light

void rim_light(cairo_surface_t* layer, double dx, double dy, double width, Colour c,
               double soften, double x0, double x1) {
  // The rim canvas matches the layer's own size, so both can be combined pixel for pixel with no
  // offset.
  int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
  cairo_surface_t* rim = new_canvas(w, h);
  cairo_t* cr = cairo_create(rim);
  cairo_set_source_surface(cr, layer, 0, 0);
  // The rim starts as an exact copy of the layer's shapes.
  cairo_paint(cr);
  // Keep only the pixels whose neighbour towards the light is empty. Beyond the canvas the
  // border is repeated, so shapes cut by the edge get no rim there.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  // The layer sits at (-dx*width, -dy*width), so each rim pixel is compared with the layer pixel
  // `width` steps towards (dx, dy). With dx = -0.6, dy = -0.8 and width = 2, that is the pixel 1.2
  // left and 1.6 up. DEST_OUT erases the pixel wherever that neighbour is opaque.
  cairo_set_source_surface(cr, layer, -dx * width, -dy * width);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Blurring spreads the thin edge band by `soften` so the rim fades inwards instead of ending in
  // a hard line.
  blur(rim, soften);
  cr = cairo_create(layer);
  // Only columns x0 to x1 receive the rim.
  cairo_rectangle(cr, x0, 0, x1 - x0, h);
  cairo_clip(cr);
  // ATOP lays the colour only where the layer already has alpha, so the rim never spills past the
  // shapes' outlines.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  set_source(cr, c);
  // The blurred rim works as a mask: its alpha decides how strongly colour c shows at each pixel.
  cairo_mask_surface(cr, rim, 0, 0);
  cairo_destroy(cr);
  cairo_surface_destroy(rim);
}

// Declared here because texture_layer uses the grain tile, which is built further down with the
// stone helpers.
static cairo_pattern_t* grain_pattern();

void texture_layer(cairo_surface_t* layer, double scale, double strength) {
  int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
  cairo_surface_t* tmp = new_canvas(w, h);
  cairo_t* cr = cairo_create(tmp);
  cairo_set_source_surface(cr, layer, 0, 0);
  // The work happens on a copy, because the overlay below would also tint the empty, transparent
  // areas.
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVERLAY);
  cairo_pattern_t* p = grain_pattern();
  cairo_matrix_t m;
  // A pattern matrix maps user space to pattern space, so scaling by 1/scale enlarges the grain.
  // With scale = 2, one 192-pixel tile covers 384 pixels.
  cairo_matrix_init_scale(&m, 1 / scale, 1 / scale);
  cairo_pattern_set_matrix(p, &m);
  cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
  cairo_set_source(cr, p);
  // `strength` from 0 to 1 sets how much of the grain shows through the overlay.
  cairo_paint_with_alpha(cr, strength);
  cairo_pattern_destroy(p);
  // Back to the layer's own transparency.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source_surface(cr, layer, 0, 0);
  // DEST_IN multiplies the copy by the layer's alpha. Grain that fell on empty pixels disappears,
  // and edges keep their antialiasing.
  cairo_paint(cr);
  cairo_destroy(cr);
  // SOURCE replaces the layer's pixels outright with the textured copy instead of blending over
  // them.
  paste(layer, tmp, 0, 0, 1, CAIRO_OPERATOR_SOURCE);
  cairo_surface_destroy(tmp);
}

// ---------------------------------------------------------------- [SECTION] Sky and distance

void sky_gradient(cairo_t* cr, std::initializer_list<std::pair<double, Colour>> stops) {
  // The gradient spans y = 0 to BG_H, so stop offsets from 0 to 1 run from the top of the
  // background to its bottom.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, BG_H);
  for (auto& [o, c] : stops) cairo_pattern_add_color_stop_rgba(p, o, c.r, c.g, c.b, c.a);
  cairo_set_source(cr, p);
  // cairo_paint covers the whole clip. Whatever the context already held there is painted over.
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// Returns the screen y of a ridge line at x. The same seed and parameters always give the same
// line, and ridge_path and treeline both rely on that to agree.
double ridge_y(uint64_t seed, double x, double base, double height, double feature) {
  // Three octaves of noise share the outline. The weights 0.55, 0.3 and 0.15 add up to 1, so n is
  // a weighted average of the samples. Each octave is finer, with feature, feature/2.3 and
  // feature/5.1, and has its own seed.
  double n = 0.55 * value_noise(x, 0, feature, seed) +
             0.3 * value_noise(x, 0, feature / 2.3, seed + 1) +
             0.15 * value_noise(x, 0, feature / 5.1, seed + 2);
  // Screen y grows downwards, so subtracting lifts the ridge above `base`. With base 600, height
  // 100 and n 0.5, the ridge sits at y = 550.
  return base - height * n;
}

// Builds a closed shape from the ridge line down past the bottom edge, without filling it.
static void ridge_path(cairo_t* cr, uint64_t seed, double base, double height, double feature) {
  // Starting 10 px beyond the left and bottom edges makes sure no sliver of background shows at
  // the corners.
  cairo_move_to(cr, -10, BG_H + 10);
  // One sample every 4 px is fine enough for the line to read as smooth at background size.
  for (double x = -10; x <= BG_W + 10; x += 4)
    cairo_line_to(cr, x, ridge_y(seed, x, base, height, feature));
  cairo_line_to(cr, BG_W + 10, BG_H + 10);
  cairo_close_path(cr);
}

void ridge(cairo_t* cr, uint64_t seed, double base, double height, double feature, Colour top,
           Colour low) {
  ridge_path(cr, seed, base, height, feature);
  // The gradient starts at base - height, where n = 1 would put the ridge, and ends at the bottom
  // edge. Higher ground therefore takes more of `top`.
  cairo_pattern_t* p = linear(0, base - height, 0, BG_H, {{0, top}, {1, low}});
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void treeline(cairo_t* cr, Rng& rng, uint64_t seed, double base, double height, double feature,
              double crown, Colour c) {
  set_source(cr, c);
  // The solid fill under the crowns is the same ridge shape, so the gaps between crowns never show
  // the sky.
  ridge_path(cr, seed, base, height, feature);
  cairo_fill(cr);
  // The step is 0.5 to 1.1 crowns, while each radius is 0.55 to 1.15 crowns. Neighbouring circles
  // therefore mostly overlap into a continuous canopy.
  for (double x = -20; x < BG_W + 20; x += crown * rng.range(0.5, 1.1)) {
    double r = crown * rng.range(0.55, 1.15);
    // Each crown sits on the ridge line at its own x because the same seed is used.
    double y = ridge_y(seed, x, base, height, feature);
    // A new sub-path keeps cairo from joining consecutive arcs with straight lines. All the
    // circles are filled at once.
    cairo_new_sub_path(cr);
    // The centre lies 0.35 r below the ridge line, so the lower part of each circle sinks into the
    // solid fill.
    cairo_arc(cr, x, y + r * 0.35, r, 0, 2 * PI);
  }
  cairo_fill(cr);
}

void cloud(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Colour lit,
           Colour belly) {
  struct Puff { double x, y, r; };
  std::vector<Puff> puffs;
  // Rows of puffs, each narrower and higher than the one below it.
  for (int row = 0; row < 3; row++) {
    // Rows are 100%, 70% and 40% of w wide. Their centres sit 0.2h, 0.44h and 0.68h above y.
    double row_w = w * (1 - row * 0.3), cy = y - h * 0.2 - row * h * 0.24;
    // Wider rows get more puffs. With w = 300 the rows hold 9, 7 and 5 puffs.
    int n = 3 + (int)(row_w / 48);
    for (int i = 0; i < n; i++) {
      // u places puff centres evenly between 8% and 92% of the row width. The radius shrinks by 3%
      // of h per row, with ±20% random spread.
      double u = 0.08 + 0.84 * (i + 0.5) / n, r = h * (0.27 - row * 0.03) * rng.range(0.8, 1.2);
      // The sine is 0 at the row ends and 1 in its middle, so end puffs come out at 75% of the
      // size of the central ones.
      r *= 0.75 + 0.25 * std::sin(PI * u);
      // Each puff is nudged by up to 6 px in x and y so rows do not look ruled.
      puffs.push_back({x - row_w / 2 + row_w * u + rng.range(-6, 6), cy + rng.range(-6, 6), r});
    }
  }
  set_source(cr, belly);
  // A rounded slab 84% of w wide fills the gap under the lowest puffs, giving the cloud a flat
  // base in the belly colour.
  rounded_rect(cr, x - w * 0.42, y - h * 0.22, w * 0.84, h * 0.22, h * 0.1);
  cairo_fill(cr);
  for (auto& p : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x, p.y, p.r, 0, 2 * PI);
  }
  cairo_fill(cr);
  // The lit tops: the same puffs raised and shrunk, then a brighter crest on the top row.
  set_source(cr, lit);
  for (auto& p : puffs) {
    cairo_new_sub_path(cr);
    // Each lit puff is shrunk to 82% and raised by 28% of its radius. The belly colour stays
    // visible as a rim along the underside.
    cairo_arc(cr, p.x + p.r * 0.08, p.y - p.r * 0.28, p.r * 0.82, 0, 2 * PI);
  }
  cairo_fill(cr);
  // The crest colour is `lit` brightened by shade(…, 1.3) at 80% of lit's alpha.
  set_source(cr, with_alpha(shade(lit, 1.3), lit.a * 0.8));
  for (auto& p : puffs) {
    // Only puffs centred above y - 0.55h get a crest. With h = 100, the top row sits at y - 68 ± 6
    // and the middle row at y - 44 ± 6, so only top-row puffs pass.
    if (p.y > y - h * 0.55) continue;
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x + p.r * 0.12, p.y - p.r * 0.42, p.r * 0.55, 0, 2 * PI);
  }
  cairo_fill(cr);
}

void stars(cairo_t* cr, Rng& rng, int count, double y1) {
  for (int i = 0; i < count; i++) {
    // Raising a uniform number to the power 1.4 makes small values more likely, so stars crowd
    // towards the top.
    double x = rng.range(0, BG_W), y = y1 * std::pow(rng.uniform(), 1.4);
    // Brightness falls linearly with height, down to 40% of its random value at y = y1.
    double b = rng.range(0.25, 1.0) * (1 - 0.6 * y / y1);
    // About 6% of stars are large, 1.4 to 2 px. Only those get a halo, because the glow needs r
    // above 1.3.
    double r = rng.uniform() < 0.06 ? rng.range(1.4, 2.0) : rng.range(0.5, 1.1);
    if (r > 1.3) glow(cr, x, y, r * 6, {0.75, 0.85, 1.0, 0.35 * b});
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    cairo_set_source_rgba(cr, 0.9, 0.95, 1.0, b);
    cairo_fill(cr);
  }
}

void temple_silhouette(cairo_t* cr, Rng& rng, double cx, double base, double scale, Colour c,
                       Colour lit, double lx) {
  const int tiers = 5;
  // The stack starts at `base` and y climbs by one tier height per loop, ending at the top of the
  // fifth tier.
  double w = 300 * scale, tier_h = 24 * scale, y = base;
  for (int i = 0; i < tiers; i++) {
    // Each tier is 15% of the base width narrower. At scale 1 the widths are 300, 255, 210, 165
    // and 120.
    double tw = w * (1 - i * 0.15), inset = 5 * scale;
    set_source(cr, c);
    cairo_rectangle(cr, cx - tw / 2, y - tier_h, tw, tier_h);
    cairo_fill(cr);
    // A lit ledge along the top of each tier and a lit flank on the light side.
    set_source(cr, lit);
    cairo_rectangle(cr, cx - tw / 2 + inset, y - tier_h, tw - 2 * inset, 2.2 * scale);
    // The sign of lx picks the lit flank: negative lights the left edge, otherwise the right edge.
    cairo_rectangle(cr, lx < 0 ? cx - tw / 2 : cx + tw / 2 - 3 * scale, y - tier_h, 3 * scale, tier_h);
    cairo_fill(cr);
    y -= tier_h;
  }
  // The stair up the front, then the shrine with its dark door and roof comb.
  double sw = 46 * scale;
  // The stair is a trapezoid 8*scale wider than sw on each side at the base and 4*scale narrower
  // at the top tier, so it tapers upwards.
  set_source(cr, mix(c, lit, 0.12));
  cairo_move_to(cr, cx - sw / 2 - 8 * scale, base);
  cairo_line_to(cr, cx - sw / 2 + 4 * scale, y);
  cairo_line_to(cr, cx + sw / 2 - 4 * scale, y);
  cairo_line_to(cr, cx + sw / 2 + 8 * scale, base);
  cairo_close_path(cr);
  cairo_fill(cr);
  set_source(cr, c);
  // Dark lines every 6*scale up the stair form the treads. They are collected into one path and
  // filled once.
  for (double sy = base - 6 * scale; sy > y; sy -= 6 * scale) {
    cairo_rectangle(cr, cx - sw / 2, sy, sw, 1.2 * scale);
  }
  cairo_fill(cr);
  double shw = 86 * scale, shh = 48 * scale;
  // The shrine body sits on the top tier and is 86 by 48 at scale 1. A narrower block rises above
  // it as the roof.
  cairo_rectangle(cr, cx - shw / 2, y - shh, shw, shh);
  cairo_rectangle(cr, cx - shw * 0.32, y - shh - 26 * scale, shw * 0.64, 26 * scale);
  // Five small blocks along the roof top form the comb, spaced 13.5% of the shrine width apart.
  for (int i = 0; i < 5; i++)
    cairo_rectangle(cr, cx - shw * 0.3 + i * shw * 0.135, y - shh - 38 * scale, shw * 0.06, 13 * scale);
  cairo_fill(cr);
  set_source(cr, lit);
  cairo_rectangle(cr, lx < 0 ? cx - shw / 2 : cx + shw / 2 - 3 * scale, y - shh, 3 * scale, shh);
  cairo_fill(cr);
  set_source(cr, shade(c, 0.55));
  // The door is a 22 by 30 rectangle centred on the shrine's foot, in c darkened to 55%.
  cairo_rectangle(cr, cx - 11 * scale, y - 30 * scale, 22 * scale, 30 * scale);
  cairo_fill(cr);
  // Trees that took root on the tiers.
  Leafage f{c, mix(c, lit, 0.3), lx * 0.7, -0.7};
  for (int i = 0; i < 7; i++) {
    // Trees grow only from tier indices up to tiers - 2, never from the topmost tier, where the
    // shrine stands.
    int tier = rng.irange(0, tiers - 2);
    double tw = w * (1 - tier * 0.15);
    // Even and odd trees alternate between the right and left halves of the temple.
    double side = i % 2 ? -1 : 1;
    // x is kept at least 0.9 stair widths from the centre, so trees stay clear of the stair. ty is
    // the top surface of the chosen tier.
    double tx = cx + side * rng.range(sw * 0.9, tw / 2 - 4 * scale), ty = base - tier * tier_h - tier_h;
    double r = rng.range(9, 18) * scale;
    // The crown is raised by half its radius so it sits on the ledge. Leaf size is 30% of the
    // radius, at least 2.5.
    crown(cr, rng, tx, ty - r * 0.5, r * 1.2, r, std::max(2.5, r * 0.3), f);
  }
}

// ---------------------------------------------------------------- [SECTION] Foliage

static Colour leaf_colour(const Leafage& f, double t) {
  // The clamp lets callers push t past 0 or 1 with random spread without leaving the dark-to-light
  // range.
  return mix(f.dark, f.light, std::clamp(t, 0.0, 1.0));
}

// Rotates the direction `deg` towards straight down by `weight` (gravity on a leaf).
static double sag(double deg, double weight) {
  // Screen y points down, so adding `weight` to the sine pulls the direction towards 90°. With deg
  // = 0 and weight 0.45, the result is atan2(0.45, 1), about 24°. Straight up and straight down do
  // not turn.
  double x = std::cos(rad(deg)), y = std::sin(rad(deg)) + weight;
  return std::atan2(y, x) * 180 / PI;
}

// One clump of a crown: a dark body under leaves lit by their place in the clump (`local`)
// and by the clump's place in the crown (`t0`).
static void clump(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double leaf,
                  double t0, const Leafage& f) {
  // The body is 86% of the clump's size and 0.35 darker than its tone. It fills gaps between
  // leaves so the clump reads as solid.
  ellipse(cr, cx, cy, rx * 0.86, ry * 0.86);
  set_source(cr, leaf_colour(f, t0 - 0.35));
  cairo_fill(cr);

  struct Piece { double x, y, angle, t, len; };
  // The leaf count scales with clump area over leaf area and is held between 16 and 900. With rx =
  // ry = 40 and leaf = 10, that is 5026 / 32, or 157 leaves.
  int n = std::clamp((int)(rx * ry * PI / (leaf * leaf * 0.32)), 16, 900);
  std::vector<Piece> pieces(n);
  for (auto& p : pieces) {
    // Taking the square root of a uniform number spreads leaves evenly over the ellipse's area
    // instead of crowding them at its centre.
    double a = rng.range(0, 2 * PI), r = std::sqrt(rng.uniform());
    double ux = std::cos(a) * r, uy = std::sin(a) * r;
    p.x = cx + ux * rx;
    p.y = cy + uy * ry;
    // Each leaf points outwards from the centre, turned by up to 0.7 rad and then sagged.
    p.angle = sag((a + rng.range(-0.7, 0.7)) * 180 / PI, 0.45);
    // Leaves on the side facing the light (f.lx, f.ly) get a higher t and come out brighter. The
    // term adds at most ±0.42 to the clump's own tone.
    p.t = t0 + 0.42 * (ux * f.lx + uy * f.ly) + rng.range(-0.14, 0.14);
    p.len = leaf * rng.range(0.7, 1.25);
  }
  // Sorting by t draws darker leaves first, so the lit leaves lie on top of the shaded ones.
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.t < b.t; });
  for (auto& p : pieces) {
    leaf_path(cr, p.x, p.y, p.len, p.len * 0.5, p.angle, p.len * rng.range(-0.15, 0.15));
    set_source(cr, leaf_colour(f, p.t));
    cairo_fill(cr);
  }
}

void crown(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double leaf,
           const Leafage& f) {
  struct Part { double x, y, rx, ry, t; };
  // r is the shorter radius, so the clump count below grows with how elongated the crown is.
  double r = std::min(rx, ry);
  // The count is rx*ry over r²*0.16, held between 1 and 16. A round crown gives 6 clumps, one
  // twice as wide as tall gives 12, and very flat crowns stop at 16.
  int m = std::clamp((int)(rx * ry / (r * r * 0.16)), 1, 16);
  std::vector<Part> parts;
  if (m < 4) {
    // A crown with fewer than 4 clumps is drawn as one clump at mid tone.
    parts.push_back({cx, cy, rx, ry, 0.45});
  } else {
    // Clumps fill the crown, the outer ones a little smaller; lit clumps are drawn last.
    for (int i = 0; i < m; i++) {
      // Clump centres stay within 72% of the crown radii, spread evenly over the area.
      double a = rng.range(0, 2 * PI), d = std::sqrt(rng.uniform()) * 0.72;
      // Clumps further from the centre shrink. At d = 0.72 the size factor is 1.1 - 0.216, against
      // 1.1 at the middle.
      double ux = std::cos(a) * d, uy = std::sin(a) * d, size = rng.range(0.26, 0.5) * (1.1 - d * 0.3);
      // Clumps are stretched 15% vertically. Their tone rises on the side facing the light, from
      // 0.45 at the centre by up to ±0.36 at d = 0.72.
      parts.push_back({cx + ux * rx, cy + uy * ry, size * rx, size * ry * 1.15,
                       0.45 + 0.5 * (ux * f.lx + uy * f.ly)});
    }
    // A dark core clump at 55% of the crown fills the middle so no gaps show between the outer
    // clumps.
    parts.push_back({cx, cy, rx * 0.55, ry * 0.55, 0.3});
    // Sorting by tone draws shaded clumps first and leaves lit ones on top.
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.t < b.t; });
  }
  // Each clump takes its own t as its base tone, so the light-facing side of the whole crown ends
  // up brightest.
  for (auto& p : parts) clump(cr, rng, p.x, p.y, p.rx, p.ry, leaf, p.t, f);
}

void frond(cairo_t* cr, Rng& rng, double x, double y, double len, double angle, double droop,
           double leaflet, const Leafage& f) {
  // The frond is a quadratic curve: it runs from (x, y) through a control point 55% along `angle`
  // to an end pushed `droop` pixels down.
  double dx = std::cos(rad(angle)), dy = std::sin(rad(angle));
  double x1 = x + dx * len * 0.55, y1 = y + dy * len * 0.55;
  double x2 = x + dx * len, y2 = y + dy * len + droop;
  // Evaluates the quadratic Bezier for one coordinate at parameter s.
  auto bez = [](double a, double b, double c, double s) {
    return (1 - s) * (1 - s) * a + 2 * (1 - s) * s * b + s * s * c;
  };
  // The rib: a quadratic curve written as a cubic.
  cairo_move_to(cr, x, y);
  // Cairo has only cubic curves. Placing the cubic controls two thirds of the way from each end
  // towards the quadratic control draws exactly the same curve.
  cairo_curve_to(cr, x + (x1 - x) * 2 / 3, y + (y1 - y) * 2 / 3, x2 + (x1 - x2) * 2 / 3,
                 y2 + (y1 - y2) * 2 / 3, x2, y2);
  set_source(cr, leaf_colour(f, 0.35));
  // The rib is 1.2% of the frond length thick, at least 1.2.
  cairo_set_line_width(cr, std::max(1.2, len * 0.012));
  cairo_stroke(cr);

  // Leaflets are spaced about 17% of their length apart, between 8 and 70 of them. The first frond
  // in bg_map, with len 330 and leaflet 70, gets 27.
  int n = std::clamp((int)(len / (leaflet * 0.17)), 8, 70);
  for (int i = 0; i < n; i++) {
    // s runs from 0.05 to just under 0.98, so no leaflet starts exactly at the base or the tip.
    double s = 0.05 + 0.93 * i / n;
    double px = bez(x, x1, x2, s), py = bez(y, y1, y2, s);
    // The derivative of the quadratic gives the rib direction at s, and each leaflet's angle is
    // measured from it.
    double tx = 2 * (1 - s) * (x1 - x) + 2 * s * (x2 - x1);
    double ty = 2 * (1 - s) * (y1 - y) + 2 * s * (y2 - y1);
    double tangent = std::atan2(ty, tx) * 180 / PI;
    // Leaflets are longest where s*1.1 + 0.05 reaches 0.5, at s ≈ 0.41. They shrink to 30% of
    // `leaflet` by s ≈ 0.86 and stay there to the tip.
    double ll = leaflet * (0.3 + 0.7 * std::sin(PI * std::min(1.0, s * 1.1 + 0.05)));
    for (int side = -1; side <= 1; side += 2) {
      // Leaflets splay 62° from the rib near the base and about 33° near the tip, one on each
      // side, then sag.
      double a = sag(tangent + side * (62 - 30 * s) + rng.range(-6, 6), 0.3);
      // A leaflet pointing towards the light gets up to 0.35 more tone.
      double t = 0.5 + 0.35 * (std::cos(rad(a)) * f.lx + std::sin(rad(a)) * f.ly) +
                 rng.range(-0.12, 0.12);
      leaf_path(cr, px, py, ll, ll * 0.2, a, ll * 0.1 * side);
      set_source(cr, leaf_colour(f, t));
      cairo_fill(cr);
    }
  }
}

void banana_leaf(cairo_t* cr, Rng& rng, double x, double y, double len, double width,
                 double angle, double bend, const Leafage& f) {
  // at() below turns leaf coordinates into screen points: u runs along the leaf from its base, v
  // across it. The leaf is rotated by `angle`.
  double ca = std::cos(rad(angle)), sa = std::sin(rad(angle));
  auto at = [&](double u, double v, double* ox, double* oy) {
    // The midrib bends sideways by bend*(u/len)². It is straight at the base and offset by the
    // full `bend` at the tip.
    double rib = bend * (u / len) * (u / len);
    *ox = x + u * ca - (v + rib) * sa;
    *oy = y + u * sa + (v + rib) * ca;
  };
  auto half = [&](double u) {
    // half() is the half-width at u. The sine power 0.55 makes the leaf broad for most of its
    // length, and (1 - 0.25 s) makes it 25% narrower towards the tip.
    double s = std::clamp(u / len, 0.0, 1.0);
    return width / 2 * std::pow(std::sin(PI * s), 0.55) * (1 - 0.25 * s);
  };
  // Strips run diagonally: each one reaches the edge 0.35 widths further along than where it
  // leaves the midrib.
  double slant = width * 0.35;
  // The light falls on the side whose normal faces it.
  double nx = -sa, ny = ca;
  double lit_side = nx * f.lx + ny * f.ly > 0 ? 1 : -1;
  for (int side = -1; side <= 1; side += 2) {
    // Cut points along the midrib split each half into strips 7% to 16% of the length wide. The
    // last cut is always 0.985 of the length.
    std::vector<double> cuts{len * 0.03};
    for (double u = len * 0.03; u < len * 0.9;) {
      u += len * rng.range(0.07, 0.16);
      cuts.push_back(std::min(u, len * 0.985));
    }
    if (cuts.back() < len * 0.985) cuts.push_back(len * 0.985);
    // The half that faces the light gets a base tone of 0.75, the other half 0.3.
    double t_side = side == lit_side ? 0.75 : 0.3;
    for (size_t i = 0; i + 1 < cuts.size(); i++) {
      // Half the strips are narrowed slightly at the edge, leaving a thin split to the next strip.
      double u0 = cuts[i], u1 = cuts[i + 1], gap = rng.uniform() < 0.5 ? len * 0.006 : 0;
      // e0 and e1 are where the strip meets the edge, shifted by the slant and capped at the tip.
      double e0 = std::min(u0 + slant + gap, len), e1 = std::min(u1 + slant - gap, len);
      double ax, ay, bx, by, cx, cy, ex, ey;
      at(u0, 0, &ax, &ay);
      cairo_move_to(cr, ax, ay);
      // Five points along the edge between e0 and e1 make the strip follow the leaf's curved
      // outline.
      for (int k = 0; k <= 4; k++) {
        double u = e0 + (e1 - e0) * k / 4;
        at(u, side * half(u), &ex, &ey);
        cairo_line_to(cr, ex, ey);
      }
      at(u1, 0, &bx, &by);
      cairo_line_to(cr, bx, by);
      cairo_close_path(cr);
      double um = (u0 + u1) / 2;
      at(um, 0, &cx, &cy);
      // The gradient runs from the midrib at the strip's middle out to its edge point, light at
      // the rib and darker at the edge.
      at(um + slant, side * half(um + slant), &ex, &ey);
      double t = t_side + rng.range(-0.08, 0.08);
      cairo_pattern_t* p =
          linear(cx, cy, ex, ey, {{0, leaf_colour(f, t + 0.15)}, {1, leaf_colour(f, t - 0.2)}});
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      // The vein that runs out to the edge along the strip's far side.
      at(u1, 0, &bx, &by);
      // The vein stops at 92% of the half-width so it ends just inside the edge.
      at(e1, side * half(e1) * 0.92, &ex, &ey);
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, ex, ey);
      set_source(cr, with_alpha(leaf_colour(f, t - 0.3), 0.5));
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
    }
  }
  // Midrib and stalk.
  double sx, sy;
  // The midrib starts 12% of the length behind the base, so it also draws the stalk. It runs to
  // 97% of the length.
  at(-len * 0.12, 0, &sx, &sy);
  cairo_move_to(cr, sx, sy);
  // Thirteen points follow the bent rib. It is stroked in the leaf's lightest tone with round
  // caps.
  for (int k = 0; k <= 12; k++) {
    double px, py;
    at(len * 0.97 * k / 12, 0, &px, &py);
    cairo_line_to(cr, px, py);
  }
  set_source(cr, leaf_colour(f, 0.85));
  cairo_set_line_width(cr, std::max(1.5, width * 0.035));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void grass(cairo_t* cr, Rng& rng, double x0, double x1, double y, double height, int count,
           const Leafage& f) {
  for (int i = 0; i < count; i++) {
    // Blades are 45% to 100% of `height`. The base width is 2.5% to 5% of the blade height, plus 1
    // px so short blades keep a width.
    double bx = rng.range(x0, x1), h = height * rng.range(0.45, 1.0);
    // `lean` moves the tip sideways by up to 45% of the blade height.
    double lean = rng.range(-0.45, 0.45) * h, wb = h * rng.range(0.025, 0.05) + 1;
    cairo_move_to(cr, bx - wb, y);
    // The blade goes up the left side to the leaning tip, then back down the right side to the
    // base.
    cairo_curve_to(cr, bx - wb * 0.5, y - h * 0.5, bx + lean * 0.5, y - h * 0.85, bx + lean, y - h);
    cairo_curve_to(cr, bx + lean * 0.5 + wb * 0.3, y - h * 0.8, bx + wb * 0.6, y - h * 0.45, bx + wb,
                   y);
    cairo_close_path(cr);
    // Blades leaning towards the light get +0.1 tone, the others -0.1, on top of a random tone.
    set_source(cr, leaf_colour(f, rng.range(0.1, 0.9) + (lean * f.lx > 0 ? 0.1 : -0.1)));
    cairo_fill(cr);
  }
}

// A point and the tangent angle of the cubic from a to b sagging by `sag_by`.
static void sag_curve(double ax, double ay, double bx, double by, double sag_by, double s,
                      double* x, double* y) {
  // Both cubic controls sit at a third and two thirds of the chord, moved down by sag_by. At s =
  // 0.5, the curve lies 0.75 × sag_by below the chord's midpoint.
  double c1x = ax + (bx - ax) / 3, c1y = ay + (by - ay) / 3 + sag_by;
  double c2x = ax + (bx - ax) * 2 / 3, c2y = ay + (by - ay) * 2 / 3 + sag_by;
  double u = 1 - s;
  *x = u * u * u * ax + 3 * u * u * s * c1x + 3 * u * s * s * c2x + s * s * s * bx;
  *y = u * u * u * ay + 3 * u * u * s * c1y + 3 * u * s * s * c2y + s * s * s * by;
}

void liana(cairo_t* cr, Rng& rng, double ax, double ay, double bx, double by, double sag_by,
           double thick, const Leafage& f) {
  // The chord plus the sag approximates the curve's length. It sets the step count and the leaf
  // spacing.
  double length = std::hypot(bx - ax, by - ay) + std::fabs(sag_by);
  // One sample every 6 px along the vine.
  int steps = (int)(length / 6);
  // Two strands twisting round each other, then a thin lit line along the top.
  for (int strand = 0; strand < 3; strand++) {
    for (int k = 0; k <= steps; k++) {
      double x, y, s = (double)k / steps;
      sag_curve(ax, ay, bx, by, sag_by, s, &x, &y);
      // Strands 0 and 1 weave half a wave apart (phase + π) with amplitude 0.3 × thick. Their
      // wavelength is 2π × 3 × thick px of vine. Strand 2 is the highlight, fixed 0.25 × thick
      // above the centre.
      double twist = strand < 2 ? std::sin(s * length / (thick * 3) + strand * PI) * thick * 0.3
                                : -thick * 0.25;
      if (k == 0) cairo_move_to(cr, x, y + twist);
      else cairo_line_to(cr, x, y + twist);
    }
    // The woven strands use f.dark at 75% and 95%, so they show apart. The highlight uses the
    // leafage's mid tone.
    set_source(cr, strand == 2 ? leaf_colour(f, 0.5) : shade(f.dark, strand ? 0.95 : 0.75));
    cairo_set_line_width(cr, strand == 2 ? thick * 0.22 : thick * 0.62);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Leaves in loose bunches, and now and then a tendril hanging from the vine.
  for (double d = rng.range(0, thick * 3); d < length; d += thick * rng.range(1.5, 4.5)) {
    double x, y;
    // d / length maps the distance to the curve parameter. This is approximate because the curve
    // is not traversed at even speed.
    sag_curve(ax, ay, bx, by, sag_by, d / length, &x, &y);
    // About 12% of the stops hang a tendril 20 to 70 px long straight down, drawn before any
    // leaves there.
    if (rng.uniform() < 0.12) {
      double l = rng.range(20, 70);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + rng.range(-6, 6), y + l * 0.4, x + rng.range(-8, 8), y + l * 0.7, x + rng.range(-5, 5), y + l);
      set_source(cr, shade(f.dark, 0.9));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
    // About 30% of the stops carry no leaves, which breaks the vine into loose bunches.
    if (rng.uniform() < 0.3) continue;
    int bunch = rng.irange(1, 3);
    for (int i = 0; i < bunch; i++) {
      // Leaf angles are 90 ± 80°, and 90° points straight down on screen, so leaves hang below the
      // vine.
      double a = 90 + rng.range(-80, 80), len = thick * rng.range(2.2, 5.5);
      leaf_path(cr, x, y, len, len * 0.55, a, len * rng.range(-0.15, 0.15));
      double t = 0.3 + 0.45 * rng.uniform() + 0.25 * (std::cos(rad(a)) * f.lx + std::sin(rad(a)) * f.ly);
      set_source(cr, leaf_colour(f, t));
      cairo_fill(cr);
    }
  }
}

void ivy_curtain(cairo_t* cr, Rng& rng, double x0, double x1, double y, double len, int strands,
                 const Leafage& f) {
  for (int i = 0; i < strands; i++) {
    // Each strand hangs from a random x in x0 to x1 and is 30% to 100% of `len` long.
    double x = rng.range(x0, x1), l = len * rng.range(0.3, 1.0);
    double sway = rng.range(-0.06, 0.06) * l, phase = rng.range(0, 6.28);
    // at() gives the strand's point at s from 0 to 1: a parabolic drift of `sway` plus a 4 px
    // wiggle along its length.
    auto at = [&](double s, double* px, double* py) {
      *px = x + sway * s * s + 4 * std::sin(phase + s * 5);
      *py = y + l * s;
    };
    cairo_move_to(cr, x, y);
    // The strand is drawn as 20 straight segments.
    for (int k = 1; k <= 20; k++) {
      double px, py;
      at(k / 20.0, &px, &py);
      cairo_line_to(cr, px, py);
    }
    set_source(cr, shade(f.dark, 0.9));
    cairo_set_line_width(cr, rng.range(1.2, 2.4));
    cairo_stroke(cr);
    // One leaf about every 11 px of strand.
    int n = (int)(l / 11);
    for (int k = 0; k < n; k++) {
      double s = (k + 0.5) / n, px, py;
      at(s, &px, &py);
      // Leaves shrink towards the bottom, to 55% of their size at the strand's end.
      double size = rng.range(8, 15) * (1 - 0.45 * s);
      // Leaves alternate sides, pointing 35° to 80° away from straight down.
      double a = 90 + (k % 2 ? -1 : 1) * rng.range(35, 80);
      leaf_path(cr, px, py, size, size * 0.75, a, size * 0.15);
      // Leaves pointing towards the light's x side come out up to 0.2 brighter.
      set_source(cr, leaf_colour(f, rng.range(0.15, 0.85) + 0.2 * std::cos(rad(a)) * f.lx));
      cairo_fill(cr);
    }
  }
}

void bush(cairo_t* cr, Rng& rng, double cx, double y, double w, double h, const Leafage& f) {
  // The crown's centre is 0.4 h above the ground y, so its lower edge sinks 0.1 h below it. Leaf
  // size is 10% of the height, at least 6.
  crown(cr, rng, cx, y - h * 0.4, w / 2, h / 2, std::max(6.0, h * 0.1), f);
}

void flower(cairo_t* cr, Rng& rng, double x, double y, double r, Colour petal, Colour heart) {
  // A random turn of up to one petal spacing (72°) stops flowers from lining up.
  double turn = rng.range(0, 72);
  for (int i = 0; i < 5; i++) {
    leaf_path(cr, x, y, r, r * 0.85, turn + i * 72, 0);
    // The radial gradient is darker at the heart and lighter at the petal tips.
    cairo_pattern_t* p = radial(x, y, 0, r, {{0, shade(petal, 0.8)}, {1, shade(petal, 1.25)}});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  cairo_arc(cr, x, y, r * 0.28, 0, 2 * PI);
  set_source(cr, heart);
  cairo_fill(cr);
}

void wisteria(cairo_t* cr, Rng& rng, double x, double y, double len, Colour light,
              Colour deep) {
  // The bunch gets 1.6 blossoms per pixel of length.
  int n = (int)(len * 1.6);
  for (int i = 0; i < n; i++) {
    // Raising a uniform number to the power 0.8 leans positions slightly towards the lower end.
    // The bunch narrows from 18% of its length at the top to 2.7% at the bottom.
    double s = std::pow(rng.uniform(), 0.8), wdt = len * 0.18 * (1 - s * 0.85);
    // A slow sine moves the bunch sideways along its length so it hangs in a gentle curve.
    double px = x + rng.range(-wdt, wdt) + std::sin(s * 3) * len * 0.05, py = y + s * len;
    // The arc is built under a temporary transform. Cairo keeps paths in device space, so the
    // ellipse keeps its shape after restore and the fill uses the normal source.
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, rng.range(0, PI));
    cairo_scale(cr, rng.range(2.5, 4.2), rng.range(1.8, 2.8));
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    // Colour moves from `light` at the top towards `deep` at the bottom, with a little random
    // spread.
    set_source(cr, mix(light, deep, s * 0.8 + rng.range(0, 0.2)));
    cairo_fill(cr);
  }
}

// ---------------------------------------------------------------- [SECTION] Trees

static void grain_fill(cairo_t* cr, double strength);

// Across a shape lit from side lx: dark rim, lit flank, body, dark rim.
static cairo_pattern_t* cylinder(double x0, double y0, double x1, double y1, Colour dark,
                                 Colour mid, Colour lit, double lx) {
  // With the light on the left (lx < 0), the highlight sits 18% across from the first point.
  // Otherwise it sits 82% across, and the dark rim takes the other side.
  if (lx < 0)
    return linear(x0, y0, x1, y1,
                  {{0, mid}, {0.18, lit}, {0.45, mid}, {0.85, dark}, {1, shade(dark, 0.8)}});
  return linear(x0, y0, x1, y1,
                {{0, shade(dark, 0.8)}, {0.15, dark}, {0.55, mid}, {0.82, lit}, {1, mid}});
}

void trunk(cairo_t* cr, Rng& rng, double bx, double by, double tx, double ty, double wb,
           double wt, double bow, const Bark& b) {
  // (dx, dy) is the unit direction from base to top, and (nx, ny) its perpendicular. Offsets
  // across the trunk use the perpendicular.
  double len = std::hypot(tx - bx, ty - by), dx = (tx - bx) / len, dy = (ty - by) / len;
  double nx = -dy, ny = dx;
  const int K = 28;
  double cxs[K + 1], cys[K + 1], ws[K + 1];
  // 29 samples along the centreline hold the centre and the width at each point.
  for (int k = 0; k <= K; k++) {
    // The bow is parabolic: zero at both ends and `bow` pixels sideways at the middle.
    double s = (double)k / K, bulge = 4 * s * (1 - s) * bow;
    cxs[k] = bx + (tx - bx) * s + nx * bulge;
    cys[k] = by + (ty - by) * s + ny * bulge;
    // The width follows s^0.6, so most of the narrowing from wb to wt happens low on the trunk.
    ws[k] = wb + (wt - wb) * std::pow(s, 0.6);
  }
  // outline() goes up one side and down the other, giving a single closed shape for fill and clip.
  auto outline = [&]() {
    cairo_move_to(cr, cxs[0] - nx * ws[0] / 2, cys[0] - ny * ws[0] / 2);
    for (int k = 1; k <= K; k++) cairo_line_to(cr, cxs[k] - nx * ws[k] / 2, cys[k] - ny * ws[k] / 2);
    for (int k = K; k >= 0; k--) cairo_line_to(cr, cxs[k] + nx * ws[k] / 2, cys[k] + ny * ws[k] / 2);
    cairo_close_path(cr);
  };
  // Flaring roots first, so the trunk covers their joints.
  int roots = rng.irange(2, 4);
  for (int i = 0; i < roots; i++) {
    double side = i % 2 ? 1 : -1, reach = wb * rng.range(0.7, 1.5);
    double rx = bx + side * wb * 0.2, ry = by - wb * rng.range(0.5, 1.0);
    cairo_move_to(cr, rx - side * wb * 0.25, ry);
    cairo_curve_to(cr, rx + side * wb * 0.2, ry + wb * 0.3, bx + side * reach * 0.7, by - wb * 0.05,
                   bx + side * reach, by + wb * 0.08);
    cairo_line_to(cr, bx + side * reach * 0.45, by + wb * 0.1);
    cairo_curve_to(cr, bx + side * wb * 0.3, by, bx, by, bx - side * wb * 0.1, by);
    cairo_close_path(cr);
    set_source(cr, side * b.lx > 0 ? b.mid : b.dark);
    cairo_fill(cr);
  }
  outline();
  // The shading is taken across the trunk at its middle, at the centre and width of sample 14.
  double mx = cxs[K / 2], my = cys[K / 2], mw = ws[K / 2];
  cairo_pattern_t* p = cylinder(mx - nx * mw / 2, my - ny * mw / 2, mx + nx * mw / 2,
                                my + ny * mw / 2, b.dark, b.mid, b.lit, b.lx * (nx >= 0 ? 1 : -1));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  // grain_fill keeps the outline path, so the clip below can still use it.
  grain_fill(cr, 0.45);
  // Bark: streaks that follow the trunk.
  cairo_save(cr);
  // The clip confines the bark streaks to the trunk and consumes the path. restore removes the
  // clip afterwards.
  cairo_clip(cr);
  // There is one streak per 5 px of base width, at least 4.
  int streaks = std::max(4, (int)(wb / 5));
  for (int i = 0; i < streaks; i++) {
    // Each streak keeps a fixed fraction o of the local width off-centre, so it follows the trunk
    // as the trunk tapers and bows. It also wobbles by 1.5 px.
    double o = rng.range(-0.5, 0.5), wob = rng.range(0, 6.28);
    // Streaks start in the lower half and run 20% to 60% of the length. Past the top they are cut
    // at sample K.
    double s0 = rng.range(0, 0.5), s1 = s0 + rng.range(0.2, 0.6);
    bool first = true;
    for (int k = (int)(s0 * K); k <= std::min(K, (int)(s1 * K)); k++) {
      double off = o * ws[k] + std::sin(wob + k * 0.7) * 1.5;
      double x = cxs[k] + nx * off, y = cys[k] + ny * off;
      if (first) cairo_move_to(cr, x, y), first = false;
      else cairo_line_to(cr, x, y);
    }
    set_source(cr, with_alpha(shade(b.dark, 0.6), 0.4));
    cairo_set_line_width(cr, rng.range(0.8, 2.2));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // This clears any path left behind, so the next shape drawn into cr starts fresh.
  cairo_new_path(cr);
}

void palm(cairo_t* cr, Rng& rng, double bx, double by, double height, double lean, double wind,
          const Bark& b, const Leafage& f) {
  // Base and top widths grow with height: a 300 px palm is 24 px wide at the base and 14.5 px at
  // the crown.
  double tx = bx + lean, ty = by - height, wb = height * 0.06 + 6, wt = height * 0.035 + 4;
  // The bow is set against the lean, so the trunk curves back before reaching its top.
  trunk(cr, rng, bx, by, tx, ty, wb, wt, -lean * 0.35, b);
  // Rings across the trunk.
  for (double s = 0.08; s < 0.97; s += rng.range(0.035, 0.06)) {
    // This repeats trunk()'s bow: the bulge is taken along the trunk's normal, and height/len is
    // that normal's x component, so the rings stay centred on the trunk.
    double bulge = 4 * s * (1 - s) * (-lean * 0.35) * (height / std::hypot(lean, height));
    // The ring width uses the same s^0.6 taper as the trunk outline.
    double x = bx + lean * s + bulge, y = by - height * s, w = wb + (wt - wb) * std::pow(s, 0.6);
    cairo_move_to(cr, x - w * 0.48, y);
    // Each ring is a shallow curve sagging 3 px across the trunk.
    cairo_curve_to(cr, x - w * 0.2, y + 3, x + w * 0.2, y + 3, x + w * 0.48, y);
    set_source(cr, with_alpha(shade(b.dark, 0.7), 0.55));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  int n = rng.irange(9, 12);
  for (int i = 0; i < n; i++) {
    // Fronds spread evenly over -180° to 0°, which on screen is the upper half circle, with ±10°
    // jitter.
    double a = -180 + 180.0 * (i + 0.5) / n + rng.range(-10, 10);
    // The wind adds wind/45 to the direction's x part. Wind 45 shifts every frond by one full unit
    // towards positive x, bending the whole crown over.
    double vx = std::cos(rad(a)) + wind / 45.0, vy = std::sin(rad(a));
    double dir = std::atan2(vy, vx) * 180 / PI;
    double len = height * rng.range(0.38, 0.5);
    // Droop grows as a frond points more sideways: from 25% of its length for a vertical frond to
    // 70% for a horizontal one.
    double droop = len * (0.25 + 0.45 * std::fabs(std::cos(rad(dir))));
    // Leaflets are 28% of the frond's length.
    frond(cr, rng, tx, ty, len, dir, droop, len * 0.28, f);
  }
}

// ---------------------------------------------------------------- [SECTION] Stone

// A repeating tile of grain that gives stone and bark its texture (overlay blend).
static cairo_pattern_t* grain_pattern() {
  // The tile is built once, on the first call, and kept for the rest of the run. Every returned
  // pattern draws from this same surface.
  static cairo_surface_t* tile = nullptr;
  const int N = 192;
  if (!tile) {
    tile = new_canvas(N, N);
    uint8_t* data = cairo_image_surface_get_data(tile);
    int stride = cairo_image_surface_get_stride(tile);
    for (int y = 0; y < N; y++)
      for (int x = 0; x < N; x++) {
        // Periodic noise: the lattice wraps so the tile repeats without a seam.
        double v = 0;
        double sizes[3] = {24, 8, 3}, weights[3] = {0.5, 0.32, 0.18};
        for (int o = 0; o < 3; o++) {
          // The octave sizes 24, 8 and 3 divide 192 exactly, giving periods of 8, 24 and 64
          // lattice cells. Wrapping lattice indices by these periods makes the right edge match
          // the left.
          double s = sizes[o], period = N / s;
          double fx = x / s, fy = y / s;
          int x0 = (int)fx, y0 = (int)fy;
          // lat() reads noise at a lattice point wrapped into the period, one seed per octave.
          auto lat = [&](int i, int j) {
            return value_noise(std::fmod(i, period) * s, std::fmod(j, period) * s, s, 77 + o);
          };
          double tx = fx - x0, ty = fy - y0;
          // Smoothstep easing of the fractions hides the lattice grid in the interpolated grain.
          tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
          double a = lat(x0, y0), b = lat(x0 + 1, y0), c = lat(x0, y0 + 1), d = lat(x0 + 1, y0 + 1);
          // This is bilinear interpolation of the four corner values, weighted by the octave's
          // share.
          v += weights[o] * (a + (b - a) * tx + (c + (d - c) * tx - a - (b - a) * tx) * ty);
        }
        // The grey level is clamped to a byte. It is written as an opaque pixel with equal red,
        // green and blue in the ARGB32 word.
        uint32_t g = (uint32_t)std::clamp(v * 255, 0.0, 255.0);
        ((uint32_t*)(data + y * stride))[x] = 0xFF000000u | g << 16 | g << 8 | g;
      }
    // Pixels were written directly, so cairo must be told the surface changed before it samples
    // it.
    cairo_surface_mark_dirty(tile);
  }
  cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
  // REPEAT tiles the grain over any area. Each caller destroys the pattern it got, but never the
  // shared tile.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  return p;
}

// Overlays the grain inside the current path (which it keeps), `strength` 0..1.
static void grain_fill(cairo_t* cr, double strength) {
  cairo_save(cr);
  // clip_preserve limits the grain to the current shape and still leaves its path for the caller
  // to stroke.
  cairo_clip_preserve(cr);
  // OVERLAY darkens dark areas and lightens light ones according to the grey tile, so the base
  // colours stay recognisable.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVERLAY);
  cairo_pattern_t* p = grain_pattern();
  cairo_set_source(cr, p);
  cairo_paint_with_alpha(cr, strength);
  cairo_pattern_destroy(p);
  // restore drops the clip and the overlay operator. The preserved path survives, because the path
  // is not part of the saved state.
  cairo_restore(cr);
}

static void crack(cairo_t* cr, Rng& rng, double x, double y, double len, double angle,
                  const Stone& s) {
  double a = rad(angle);
  cairo_move_to(cr, x, y);
  double px = x, py = y;
  // Five segments of len/5 each, with the heading wandering up to ±0.6 rad at each step.
  for (int i = 0; i < 5; i++) {
    a += rng.range(-0.6, 0.6);
    px += std::cos(a) * len / 5;
    py += std::sin(a) * len / 5;
    cairo_line_to(cr, px, py);
  }
  set_source(cr, with_alpha(shade(s.dark, 0.55), 0.8));
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

// Moss along a top edge from x0 to x1 at y: tufts on top, a few drips down the face.
static void moss_edge(cairo_t* cr, Rng& rng, double x0, double x1, double y, double amount,
                      const Stone& s) {
  // One tuft per 5 px of edge at amount 1. A 100 px edge gets 20 tufts and 2 drips, one drip per
  // 40 px.
  int n = (int)((x1 - x0) / 5 * amount);
  for (int i = 0; i < n; i++) {
    double x = rng.range(x0, x1), r = rng.range(2, 6);
    cairo_arc(cr, x, y + rng.range(-2, 3), r, 0, 2 * PI);
    set_source(cr, shade(s.moss, rng.range(0.6, 1.25)));
    cairo_fill(cr);
  }
  int drips = (int)((x1 - x0) / 40 * amount);
  for (int i = 0; i < drips; i++) {
    double x = rng.range(x0, x1), l = rng.range(8, 30);
    cairo_move_to(cr, x - 4, y);
    // Each drip is a tapered tongue 8 px wide at the edge, narrowing to a point 8 to 30 px below
    // it.
    cairo_curve_to(cr, x - 3, y + l * 0.6, x - 1, y + l, x, y + l);
    cairo_curve_to(cr, x + 1, y + l, x + 3, y + l * 0.6, x + 4, y);
    cairo_close_path(cr);
    set_source(cr, with_alpha(shade(s.moss, 0.75), 0.85));
    cairo_fill(cr);
  }
}

void stone_block(cairo_t* cr, Rng& rng, double x, double y, double w, double h, const Stone& s,
                 double moss) {
  // Corners are clipped by up to 16% of the shorter side, with jitter, so blocks look worn.
  double c = std::min(w, h) * 0.16;
  auto j = [&](double amount) { return rng.range(-amount, amount); };
  // j() gives symmetric jitter in ±amount. The nine points trace the top, right, bottom and left
  // edges with rough clipped corners.
  cairo_move_to(cr, x + rng.range(1, c), y + j(1.5));
  cairo_line_to(cr, x + w / 2 + j(w * 0.1), y + j(2));
  cairo_line_to(cr, x + w - rng.range(1, c), y + j(1.5));
  cairo_line_to(cr, x + w + j(1.5), y + rng.range(1, c));
  cairo_line_to(cr, x + w + j(1.5), y + h - rng.range(0, c * 0.5));
  cairo_line_to(cr, x + w - rng.range(0, c * 0.5), y + h);
  cairo_line_to(cr, x + rng.range(0, c * 0.5), y + h);
  cairo_line_to(cr, x + j(1.5), y + h - rng.range(0, c * 0.5));
  cairo_line_to(cr, x + j(1.5), y + rng.range(1, c));
  cairo_close_path(cr);
  // The gradient starts at the top corner on the light's side and runs diagonally across and down,
  // lit to dark.
  double lx0 = s.lx < 0 ? x : x + w;
  cairo_pattern_t* p = linear(lx0, y, lx0 - s.lx * w * 0.8, y + h * 1.1,
                              {{0, s.lit}, {0.35, s.mid}, {1, s.dark}});
  cairo_set_source(cr, p);
  // The outline is kept through the fill and grain_fill, so the light stroke below runs round the
  // whole block edge.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  grain_fill(cr, 0.55);
  // Lit top edge, dark foot.
  set_source(cr, with_alpha(shade(s.lit, 1.2), 0.7));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_move_to(cr, x + c * 0.5, y + h - 1);
  cairo_line_to(cr, x + w - c * 0.5, y + h - 1);
  set_source(cr, with_alpha(shade(s.dark, 0.5), 0.7));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // 60% of blocks get a crack running down from the top edge over 60% of the height.
  if (rng.uniform() < 0.6) crack(cr, rng, x + rng.range(w * 0.2, w * 0.8), y, h * 0.6, 90, s);
  // A moss amount of 0 leaves the block bare.
  if (moss > 0) moss_edge(cr, rng, x + 2, x + w - 2, y + 1, moss, s);
}

void pillar(cairo_t* cr, Rng& rng, double x, double y, double w, double h, bool broken,
            const Stone& s) {
  // Plinth.
  stone_block(cr, rng, x - w * 0.62, y - w * 0.35, w * 1.24, w * 0.35, s, 0.4);
  // Drums are 50% to 70% of the width high, with per-drum variation. yy starts at the plinth's top
  // and climbs.
  double top = y - h, drum = w * rng.range(0.5, 0.7), yy = y - w * 0.35;
  while (yy > top + 2) {
    // The drum is capped at the height left, so the column never passes `top`. `last` marks the
    // drum that ends within 2 px of it.
    double dh = std::min(drum * rng.range(0.8, 1.2), yy - top), ww = w * rng.range(0.95, 1.0);
    bool last = yy - dh <= top + 2;
    cairo_new_path(cr);
    // A broken column's last drum gets a jagged top of seven random heights instead of a rounded
    // block.
    if (last && broken) {
      cairo_move_to(cr, x - ww / 2, yy);
      cairo_line_to(cr, x - ww / 2, yy - dh * rng.range(0.5, 1));
      for (int i = 1; i < 6; i++)
        cairo_line_to(cr, x - ww / 2 + ww * i / 6, yy - dh * rng.range(0.1, 1.1));
      cairo_line_to(cr, x + ww / 2, yy - dh * rng.range(0.2, 0.8));
      cairo_line_to(cr, x + ww / 2, yy);
      cairo_close_path(cr);
    } else {
      rounded_rect(cr, x - ww / 2, yy - dh, ww, dh, 3);
    }
    // The gradient runs horizontally across the drum's width, so the y of 0 has no effect on the
    // shading.
    cairo_pattern_t* p = cylinder(x - ww / 2, 0, x + ww / 2, 0, s.dark, s.mid, s.lit, s.lx);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    grain_fill(cr, 0.5);
    cairo_new_path(cr);
    // Fluting: soft vertical grooves.
    for (int i = 1; i < 5; i++) {
      double gx = x - ww / 2 + ww * i / 5;
      cairo_move_to(cr, gx, yy - 2);
      cairo_line_to(cr, gx, yy - dh * (last && broken ? 0.3 : 0.95));
    }
    set_source(cr, with_alpha(shade(s.dark, 0.7), 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A dark joint line along each drum's lower edge separates it from the drum below.
    cairo_move_to(cr, x - ww / 2, yy - 1);
    cairo_line_to(cr, x + ww / 2, yy - 1);
    set_source(cr, with_alpha(shade(s.dark, 0.5), 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    yy -= dh;
  }
  if (!broken) {
    // An intact column gets a capital 1.4 × w wide with heavy moss. A broken one gets only moss
    // across its jagged top.
    stone_block(cr, rng, x - w * 0.7, top - w * 0.32, w * 1.4, w * 0.32, s, 0.9);
  } else {
    moss_edge(cr, rng, x - w * 0.45, x + w * 0.45, top + w * 0.15, 0.8, s);
  }
  if (rng.uniform() < 0.7) crack(cr, rng, x + rng.range(-w * 0.3, w * 0.3), top + h * 0.3, h * 0.3, 95, s);
}

void steps(cairo_t* cr, Rng& rng, double cx, double y, double w, int n, double rise,
           double inset, const Stone& s) {
  for (int i = 0; i < n; i++) {
    // Each step is 2 × inset narrower than the one below and one `rise` higher.
    double sw = w - 2 * inset * i, sy = y - (i + 1) * rise, x = cx - sw / 2;
    while (x < cx + sw / 2 - 4) {
      // Blocks are 1.6 to 3.2 rises wide. The last one is cut to the width left, and the loop ends
      // once less than 4 px remain.
      double bw = std::min(rng.range(rise * 1.6, rise * 3.2), cx + sw / 2 - x);
      stone_block(cr, rng, x, sy, bw, rise, s, rng.uniform() < 0.4 ? 0.5 : 0);
      x += bw;
    }
  }
}

void stone_head(cairo_t* cr, Rng& rng, double cx, double y, double h, const Stone& s) {
  // The face is 92% as wide as it is tall. All features below are fractions of w and h from the
  // foot y.
  double w = h * 0.92, top = y - h;
  // Head and helmet.
  cairo_move_to(cr, cx - w * 0.5, y);
  cairo_curve_to(cr, cx - w * 0.56, y - h * 0.5, cx - w * 0.5, top, cx, top);
  cairo_curve_to(cr, cx + w * 0.5, top, cx + w * 0.56, y - h * 0.5, cx + w * 0.5, y);
  cairo_close_path(cr);
  // The highlight centre moves towards the light's side by 30% of the width, 65% of the way up the
  // head.
  double lx = cx + s.lx * w * 0.3;
  cairo_pattern_t* p = radial(lx, y - h * 0.65, h * 0.05, h * 0.95,
                              {{0, s.lit}, {0.45, s.mid}, {1, s.dark}});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  grain_fill(cr, 0.5);
  cairo_new_path(cr);
  // Helmet band.
  cairo_move_to(cr, cx - w * 0.52, y - h * 0.64);
  cairo_curve_to(cr, cx - w * 0.2, y - h * 0.7, cx + w * 0.2, y - h * 0.7, cx + w * 0.52, y - h * 0.64);
  set_source(cr, with_alpha(shade(s.dark, 0.6), 0.9));
  cairo_set_line_width(cr, h * 0.035);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - w * 0.5, y - h * 0.62);
  cairo_curve_to(cr, cx - w * 0.2, y - h * 0.675, cx + w * 0.2, y - h * 0.675, cx + w * 0.5, y - h * 0.62);
  set_source(cr, with_alpha(shade(s.lit, 1.1), 0.6));
  cairo_set_line_width(cr, h * 0.012);
  cairo_stroke(cr);
  // Brow ridge, closed eyes, broad nose and heavy lips.
  cairo_move_to(cr, cx - w * 0.34, y - h * 0.55);
  cairo_curve_to(cr, cx - w * 0.2, y - h * 0.6, cx - w * 0.08, y - h * 0.57, cx, y - h * 0.54);
  cairo_curve_to(cr, cx + w * 0.08, y - h * 0.57, cx + w * 0.2, y - h * 0.6, cx + w * 0.34, y - h * 0.55);
  set_source(cr, with_alpha(shade(s.dark, 0.7), 0.5));
  cairo_set_line_width(cr, h * 0.02);
  cairo_stroke(cr);
  // Eyes sit 20% of the width either side of the centre, halfway up, each with a lit lid line just
  // below.
  for (int side = -1; side <= 1; side += 2) {
    double ex = cx + side * w * 0.2, ey = y - h * 0.5;
    ellipse(cr, ex, ey, w * 0.1, h * 0.026);
    set_source(cr, with_alpha(shade(s.dark, 0.55), 0.85));
    cairo_fill(cr);
    cairo_move_to(cr, ex - w * 0.11, ey + h * 0.01);
    cairo_curve_to(cr, ex - w * 0.04, ey + h * 0.035, ex + w * 0.04, ey + h * 0.035, ex + w * 0.11, ey + h * 0.01);
    set_source(cr, with_alpha(shade(s.lit, 1.0), 0.6));
    cairo_set_line_width(cr, h * 0.01);
    cairo_stroke(cr);
  }
  // The nose is an open outline with flared nostrils: down from the brow, out round the wings and
  // back up.
  cairo_move_to(cr, cx - w * 0.05, y - h * 0.47);
  cairo_curve_to(cr, cx - w * 0.08, y - h * 0.38, cx - w * 0.16, y - h * 0.33, cx - w * 0.13, y - h * 0.3);
  cairo_curve_to(cr, cx - w * 0.05, y - h * 0.27, cx + w * 0.05, y - h * 0.27, cx + w * 0.13, y - h * 0.3);
  cairo_curve_to(cr, cx + w * 0.16, y - h * 0.33, cx + w * 0.08, y - h * 0.38, cx + w * 0.05, y - h * 0.47);
  set_source(cr, with_alpha(shade(s.dark, 0.7), 0.55));
  cairo_set_line_width(cr, h * 0.014);
  cairo_stroke(cr);
  // The lips form a closed lens between 23% and 14% of the height. A dark line across their middle
  // is the mouth.
  cairo_move_to(cr, cx - w * 0.16, y - h * 0.19);
  cairo_curve_to(cr, cx - w * 0.08, y - h * 0.23, cx + w * 0.08, y - h * 0.23, cx + w * 0.16, y - h * 0.19);
  cairo_curve_to(cr, cx + w * 0.08, y - h * 0.14, cx - w * 0.08, y - h * 0.14, cx - w * 0.16, y - h * 0.19);
  cairo_close_path(cr);
  set_source(cr, with_alpha(shade(s.dark, 0.8), 0.6));
  cairo_fill(cr);
  cairo_move_to(cr, cx - w * 0.15, y - h * 0.19);
  cairo_line_to(cr, cx + w * 0.15, y - h * 0.19);
  set_source(cr, with_alpha(shade(s.dark, 0.45), 0.9));
  cairo_set_line_width(cr, h * 0.01);
  cairo_stroke(cr);
  // Ear discs.
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, cx + side * w * 0.47, y - h * 0.4, h * 0.07, 0, 2 * PI);
    set_source(cr, with_alpha(shade(s.dark, 0.8), 0.7));
    cairo_fill(cr);
  }
  // Moss and one crack are always added, placed near the crown of the helmet.
  moss_edge(cr, rng, cx - w * 0.35, cx + w * 0.3, top + h * 0.04, 1.2, s);
  crack(cr, rng, cx + w * 0.3, top + h * 0.1, h * 0.35, 100, s);
}

void glyph_band(cairo_t* cr, double x, double y, double w, double h, const Stone& s) {
  // The band is split into square-ish cells, one per h of width, at least one.
  int n = std::max(1, (int)(w / h));
  double cw = w / n;
  for (int pass = 0; pass < 2; pass++) {
    for (int i = 0; i < n; i++) {
      // Each glyph fills the middle 70% of its cell.
      double gx = x + i * cw + cw * 0.15, gy = y + h * 0.15, gw = cw * 0.7, gh = h * 0.7;
      double o = pass ? 1.2 : 0;
      // A stepped spiral: the fret that runs round the temple's walls.
      cairo_move_to(cr, gx + o, gy + gh + o);
      cairo_line_to(cr, gx + o, gy + o);
      cairo_line_to(cr, gx + gw + o, gy + o);
      cairo_line_to(cr, gx + gw + o, gy + gh * 0.75 + o);
      cairo_line_to(cr, gx + gw * 0.3 + o, gy + gh * 0.75 + o);
      cairo_line_to(cr, gx + gw * 0.3 + o, gy + gh * 0.3 + o);
      cairo_line_to(cr, gx + gw * 0.65 + o, gy + gh * 0.3 + o);
      cairo_line_to(cr, gx + gw * 0.65 + o, gy + gh * 0.5 + o);
    }
    // All glyphs of one pass share a single path, so each pass is one stroke.
    set_source(cr, pass ? with_alpha(shade(s.lit, 1.1), 0.55) : with_alpha(shade(s.dark, 0.5), 0.85));
    cairo_set_line_width(cr, pass ? h * 0.05 : h * 0.1);
    cairo_stroke(cr);
  }
}

// ---------------------------------------------------------------- [SECTION] Scenery pieces

// A soft horizontal band of mist from y0 to y1, densest at its middle.
void mist(cairo_t* cr, double y0, double y1, Colour c) {
  // The same colour at zero alpha blends towards transparency without shifting its hue.
  Colour none = with_alpha(c, 0);
  // The band is c at its middle and fully transparent at y0 and y1.
  cairo_pattern_t* p = linear(0, y0, 0, y1, {{0, none}, {0.5, c}, {1, none}});
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, y0, BG_W, y1 - y0);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A band of mist from y0 to y1, painted soft.
void soft_mist(cairo_t* cr, double y0, double y1, Colour c) {
  // The mist goes onto a quarter-size canvas, so the 22 px blur in soft_end costs a sixteenth of
  // the pixels.
  Soft haze = soft_begin(4);
  mist(haze.cr, y0, y1, c);
  soft_end(haze, cr, 22);
}

// Thin streaks of cloud lying across the sky between y0 and y1, coloured from `high` at the
// top to `low` towards the horizon.
void cloud_streaks(cairo_t* cr, Rng& rng, int n, double x0, double x1, double y0,
                   double y1, Colour high, Colour low) {
  // Streaks are drawn sharp on the quarter-size canvas and blurred together at the end.
  Soft soft = soft_begin(4);
  for (int i = 0; i < n; i++) {
    // Each streak is 260 to 500 px long and only 14 to 34 px tall, a thin lying ellipse.
    double y = rng.range(y0, y1), x = rng.range(x0, x1), w = rng.range(260, 500);
    ellipse(soft.cr, x, y, w / 2, rng.range(7, 17));
    // The colour follows the streak's height: `high` at y0 blends to `low` at y1.
    set_source(soft.cr, mix(high, low, (y - y0) / (y1 - y0)));
    cairo_fill(soft.cr);
  }
  soft_end(soft, cr, 11);
}

// Mist rising from the bottom edge up to y0.
void ground_mist(cairo_t* cr, double y0, Colour c) {
  Colour none = with_alpha(c, 0);
  // The gradient pads beyond its ends, so the paint adds nothing above y0 and full c at the bottom
  // edge.
  cairo_pattern_t* p = linear(0, y0, 0, BG_H, {{0, none}, {1, c}});
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// Shafts of light fanning out from (x, y) through the air (painted soft).
void light_shafts(cairo_t* target, Rng& rng, double x, double y, double from_deg,
                  double to_deg, int count, Colour c) {
  Soft soft = soft_begin(4);
  for (int i = 0; i < count; i++) {
    // Each shaft sits at a random point inside its own slice of the angle range, within 10% to 90%
    // of the slice. This keeps the shafts evenly spread without looking regular.
    double a = rad(from_deg + (to_deg - from_deg) * (i + rng.range(0.1, 0.9)) / count);
    // Each wedge is 2.4° to 6° wide in total and 900 to 1500 px long.
    double spread = rad(rng.range(1.2, 3.0)), len = rng.range(900, 1500);
    cairo_move_to(soft.cr, x, y);
    cairo_line_to(soft.cr, x + std::cos(a - spread) * len, y + std::sin(a - spread) * len);
    cairo_line_to(soft.cr, x + std::cos(a + spread) * len, y + std::sin(a + spread) * len);
    cairo_close_path(soft.cr);
    Colour none = with_alpha(c, 0), strong = with_alpha(c, c.a * rng.range(0.5, 1.0));
    // Shafts keep full strength for 60% of their length, then fade to nothing at the tip.
    cairo_pattern_t* p = radial(x, y, 0, len, {{0, strong}, {0.6, strong}, {1, none}});
    cairo_set_source(soft.cr, p);
    cairo_fill(soft.cr);
    cairo_pattern_destroy(p);
  }
  soft_end(soft, target, 18);
}

// Haze over a whole layer's shapes: colour `top` at the top thickening to `low` at the foot,
// painted ATOP so the layer keeps its transparency.
void haze_layer(cairo_surface_t* layer, Colour top, Colour low) {
  cairo_pattern_t* p = linear(0, 0, 0, BG_H, {{0, top}, {1, low}});
  cairo_t* cr = cairo_create(layer);
  // ATOP tints only pixels the layer already covers, so empty areas stay transparent.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_source(cr, p);
  cairo_paint_with_alpha(cr, 1.0);
  cairo_destroy(cr);
  cairo_pattern_destroy(p);
}

// A clump of banana leaves and fronds growing from (x, y) into the picture. `dir` is +1 when
// the clump reaches to the right, -1 to the left.
void corner_clump(cairo_t* cr, Rng& rng, double x, double y, double dir, double size,
                  const Leafage& f) {
  // For a clump reaching left, each angle is mirrored about the vertical (a becomes 180 - a).
  auto angle = [&](double a) { return dir > 0 ? a : 180 - a; };
  // The five leaves are drawn back to front in call order, from steep upward angles to flatter
  // ones, each offset a little from the root.
  frond(cr, rng, x, y, size * 1.05, angle(-70), size * 0.2, size * 0.22, f);
  banana_leaf(cr, rng, x, y + 10, size * 1.15, size * 0.36, angle(-52), dir * size * 0.12, f);
  frond(cr, rng, x, y, size * 0.95, angle(-28), size * 0.28, size * 0.2, f);
  banana_leaf(cr, rng, x + dir * 20, y + 20, size * 1.0, size * 0.34, angle(-14),
              dir * size * 0.2, f);
  banana_leaf(cr, rng, x - dir * 10, y, size * 0.95, size * 0.3, angle(-82),
              -dir * size * 0.08, f);
}

// Fronds hanging into the picture from a top corner.
void hanging_fronds(cairo_t* cr, Rng& rng, double x, double y, double dir, double size,
                    const Leafage& f) {
  // Positive angles point below horizontal on screen. The three fronds hang 8°, 35° and 65° down
  // from the corner, the steepest being the shortest.
  auto angle = [&](double a) { return dir > 0 ? a : 180 - a; };
  frond(cr, rng, x, y, size, angle(8), size * 0.45, size * 0.2, f);
  frond(cr, rng, x, y, size * 0.8, angle(35), size * 0.3, size * 0.19, f);
  frond(cr, rng, x, y, size * 0.7, angle(65), size * 0.15, size * 0.18, f);
}

// Ferns fanning up from the ground near (x, y): five fronds, the first leaning `from` degrees
// and each next one `step` more, sagging by `droop`.
void fern_fan(cairo_t* cr, Rng& rng, double x, double y, double from, double step,
              double droop, const Leafage& f) {
  // The fronds' roots step 24 px along x. Each is 145 to 215 px long with 34 px leaflets.
  for (int i = 0; i < 5; i++)
    frond(cr, rng, x + i * 24, y, rng.range(145, 215), from + i * step, droop, 34, f);
}

// A row of bushes along the ground y from x0 to x1, between h0 and h1 high.
void undergrowth(cairo_t* cr, Rng& rng, double x0, double x1, double y, double h0,
                 double h1, const Leafage& f) {
  // Bushes every 90 to 140 px, each 190 to 280 px wide, so neighbours overlap into a continuous
  // hedge.
  for (double x = x0; x < x1; x += rng.range(90, 140))
    bush(cr, rng, x, y, rng.range(190, 280), rng.range(h0, h1), f);
}

// A wall of blocks from x0 to x1 rising from the ground y to about `height`, its top broken.
void ruin_wall(cairo_t* cr, Rng& rng, double x0, double x1, double y, double height,
               double course, const Stone& s, double moss) {
  // The row count is cut down to whole courses, so the wall may end below `height`.
  int rows = (int)(height / course);
  for (int r = 0; r < rows; r++) {
    double ry = y - (r + 1) * course;
    double x = x0 - rng.range(0, course);
    // Higher rows crumble away towards the inner end.
    double end = x1 - (x1 - x0) * 0.55 * std::pow((double)r / rows, 1.4) * rng.range(0.7, 1.1);
    double start = x0;
    // When x0 > x1 the ends are swapped, so the blocks are still laid from left to right.
    if (x0 > x1) std::swap(start, end);
    x = start - rng.range(0, course);
    while (x < end) {
      double bw = course * rng.range(1.4, 2.6);
      // The top row always carries moss. Lower blocks carry it 15% of the time.
      stone_block(cr, rng, x, ry, bw, course, s, r == rows - 1 || rng.uniform() < 0.15 ? moss : 0);
      x += bw;
    }
  }
}

// Fireflies (or motes of pollen in the sun): small warm glows.
void fireflies(cairo_t* cr, Rng& rng, int count, double x0, double x1, double y0, double y1) {
  for (int i = 0; i < count; i++) {
    double x = rng.range(x0, x1), y = rng.range(y0, y1), r = rng.range(2, 3.5);
    glow(cr, x, y, r * 7, hex(0xffd977, rng.range(0.35, 0.7)));
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * PI);
    set_source(cr, hex(0xfff6c8, 0.95));
    cairo_fill(cr);
  }
}

// Rows of weathered blocks filling the rectangle, each row's joints offset.
void block_wall(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1,
                double row_h, const Stone& s, double moss) {
  cairo_save(cr);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  // The clip trims blocks that run past the rectangle's right and bottom edges.
  cairo_clip(cr);
  for (double y = y0; y < y1; y += row_h) {
    // Each row starts up to 1.5 row heights left of x0, so vertical joints do not line up between
    // rows.
    double x = x0 - rng.range(0, row_h * 1.5);
    while (x < x1) {
      double bw = rng.range(row_h * 1.3, row_h * 2.6);
      // The last row's blocks are cut to the height left inside the rectangle.
      stone_block(cr, rng, x, y, bw, std::min(row_h, y1 - y), s, rng.uniform() < 0.3 ? moss : 0);
      x += bw;
    }
  }
  cairo_restore(cr);
}

// A flame of layered tongues above (x, y), with its halo.
void flame(cairo_t* cr, double x, double y, double h) {
  // The warm halo is 2.6 flame heights wide, centred 40% up the flame.
  glow(cr, x, y - h * 0.4, h * 2.6, hex(0xffa040, 0.35));
  const Colour layers[] = {hex(0xd8401a, 0.9), hex(0xff8a22, 0.95), hex(0xffd45a), hex(0xfff6d0)};
  for (int i = 0; i < 4; i++) {
    // Each tongue is 22% smaller than the one before: scale 1, 0.78, 0.56 and 0.34. They are drawn
    // outer to inner, so the brightest core ends on top.
    double k = 1 - i * 0.22, hh = h * k, ww = h * 0.36 * k;
    cairo_move_to(cr, x - ww, y);
    cairo_curve_to(cr, x - ww * 1.1, y - hh * 0.45, x - ww * 0.2, y - hh * 0.6, x, y - hh);
    cairo_curve_to(cr, x + ww * 0.35, y - hh * 0.55, x + ww * 1.1, y - hh * 0.4, x + ww, y);
    // The base curve dips half a width below y, rounding the flame's bottom.
    cairo_curve_to(cr, x + ww * 0.6, y + ww * 0.5, x - ww * 0.6, y + ww * 0.5, x - ww, y);
    set_source(cr, layers[i]);
    cairo_fill(cr);
  }
}

// A stone bowl on a short shaft holding a fire: the braziers of the shrine and the façade.
void brazier(cairo_t* cr, Rng& rng, double x, double y, double r, const Stone& s) {
  // The shaft is a plain block from y down 1.1 r, 70% of the bowl's width, with no moss.
  stone_block(cr, rng, x - r * 0.35, y, r * 0.7, r * 1.1, s, 0);
  cairo_move_to(cr, x - r, y - r * 0.2);
  cairo_curve_to(cr, x - r * 0.9, y + r * 0.5, x + r * 0.9, y + r * 0.5, x + r, y - r * 0.2);
  cairo_close_path(cr);
  fill_with(cr, linear(x - r, 0, x + r, 0, {{0, s.lit}, {0.45, s.mid}, {1, s.dark}}));
  // The dark rim ellipse at the bowl's mouth holds the glowing coals drawn next.
  ellipse(cr, x, y - r * 0.2, r, r * 0.22);
  set_source(cr, hex(0x1a1008));
  cairo_fill(cr);
  ellipse(cr, x, y - r * 0.22, r * 0.8, r * 0.14);
  fill_with(cr, radial(x, y - r * 0.22, 0, r * 0.8, {{0, hex(0xffd080)}, {1, hex(0xa8401a)}}));
  // The flame rises from just above the coals and is 1.5 bowl radii tall.
  flame(cr, x, y - r * 0.25, r * 1.5);
}
