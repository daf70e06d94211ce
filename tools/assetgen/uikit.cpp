// uikit.cpp -- the interface art's drawing kit: layers, relief, glows, materials and parts.
#include "uikit.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

// ---------------------------------------------------------------- [SECTION] Relief and light

// The layer's alpha as floats 0..1, blurred by radius.
static std::vector<float> blurred_alpha(cairo_surface_t* s, double radius) {
  // Black is painted through s's alpha onto a fresh layer, so the blur works on coverage alone and
  // the layer's colours play no part.
  cairo_surface_t* copy = canvas_like(s);
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_mask_surface(cr, s, 0, 0);
  cairo_destroy(cr);
  blur(copy, radius);
  // Flushing makes cairo's pending drawing land in the pixel data before that data is read
  // directly.
  cairo_surface_flush(copy);
  int w = width_of(s), h = height_of(s), stride = cairo_image_surface_get_stride(copy);
  const uint8_t* data = cairo_image_surface_get_data(copy);
  std::vector<float> a((size_t)w * h);
  for (int y = 0; y < h; y++) {
    // Rows are reached through the stride, which can be wider than w * 4 bytes; the result is
    // row-major, w * h floats.
    const uint32_t* row = (const uint32_t*)(data + y * stride);
    // ARGB32 keeps alpha in the top byte of each pixel: a top byte of 0x80 gives 128 / 255 ≈
    // 0.502.
    for (int x = 0; x < w; x++) a[(size_t)y * w + x] = (row[x] >> 24) / 255.0f;
  }
  cairo_surface_destroy(copy);
  return a;
}

// Calls f(pixel, x, y) for every pixel of the layer that is not fully transparent.
template <class F>
static void each_pixel(cairo_surface_t* s, F f) {
  // Pixels with alpha 0 are skipped, so the effects built on this never put colour outside a
  // layer's shape.
  for_each_pixel(s, [&](uint32_t& p, int x, int y) {
    if (p >> 24) f(p, x, y);
  });
}

// Moves each premultiplied channel towards white (t > 0) or towards the colour `dark`
// (t < 0), keeping the alpha.
static uint32_t lighten(uint32_t p, double t, Colour dark = {0, 0, 0, 1}) {
  int a = p >> 24;
  uint32_t out = (uint32_t)a << 24;
  // Channel i sits at bits 8 * i, so byte 0 is blue, byte 1 green and byte 2 red; the dark colour
  // is listed in that order to match.
  const double dk[3] = {dark.b, dark.g, dark.r};
  for (int i = 0; i < 3; i++) {
    double c = p >> (8 * i) & 255;
    // With premultiplied channels, full white is the alpha itself: t = 0.5, a = 200, c = 100 gives
    // 150. |t| is capped at 1, and darkening aims at dark's component times a.
    c = t > 0 ? c + (a - c) * std::min(1.0, t) : c + (dk[i] * a - c) * std::min(1.0, -t);
    // Clamping to 0..a keeps the result a valid premultiplied value.
    out |= (uint32_t)std::clamp((int)std::lround(c), 0, a) << (8 * i);
  }
  return out;
}

void bevel(cairo_surface_t* s, double radius, double strength) {
  int w = width_of(s), h = height_of(s);
  // The blurred alpha serves as a height map: its slope gives each pixel a surface normal lit from
  // the top left, and a negative strength flips the slope so the shape looks carved in rather than
  // raised.
  std::vector<float> a = blurred_alpha(s, radius);
  const double lx = -0.5, ly = -0.62, lz = 0.6;  // towards the light: top left, above
  const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
  // A larger radius or strength steepens the slopes, since k scales the central differences below.
  double k = strength * radius;
  each_pixel(s, [&](uint32_t& p, int x, int y) {
    auto at = [&](int xx, int yy) {
      // Neighbours off the layer's edge read the nearest edge pixel.
      return a[(size_t)std::clamp(yy, 0, h - 1) * w + std::clamp(xx, 0, w - 1)];
    };
    double nx = -(at(x + 1, y) - at(x - 1, y)) * k, ny = -(at(x, y + 1) - at(x, y - 1)) * k;
    double n = std::sqrt(nx * nx + ny * ny + 1);
    // The flat surface's own light is subtracted, so a flat interior stays as it is: with no
    // slope, nx = ny = 0, n = 1 and d = lz/ln − lz/ln = 0. At a shape's top edge alpha rises
    // downward, so ny turns negative, ny * ly is positive and that edge lightens.
    double d = (nx * lx + ny * ly + lz) / (n * ln) - lz / ln;
    // Lit slopes are pushed 1.4 times and shaded ones 1.1 times.
    p = lighten(p, d > 0 ? d * 1.4 : d * 1.1);
  });
}

// Pixels are tinted towards tint where the blurred alpha shows them near the shape's outline;
// alpha is left alone.
void edge_burn(cairo_surface_t* s, double radius, double amount, Colour tint) {
  int w = width_of(s);
  std::vector<float> a = blurred_alpha(s, radius);
  each_pixel(s, [&](uint32_t& p, int x, int y) {
    // Blurred alpha at or below 0.5 counts as on the edge (inside 0), and 1 counts as deep inside:
    // a = 0.75 gives inside 0.5 and t = amount × 0.25.
    double inside = std::clamp((a[(size_t)y * w + x] - 0.5) * 2.0, 0.0, 1.0);
    double t = amount * (1 - inside) * (1 - inside);
    int al = p >> 24;
    uint32_t out = (uint32_t)al << 24;
    double tc[3] = {tint.b, tint.g, tint.r};
    for (int i = 0; i < 3; i++) {
      double c = p >> (8 * i) & 255;
      // Mixing towards tint × alpha keeps the channel premultiplied.
      c = c + (tc[i] * al - c) * t;
      out |= (uint32_t)std::clamp((int)std::lround(c), 0, al) << (8 * i);
    }
    p = out;
  });
}

void mottle(cairo_surface_t* s, double size, double amount, uint64_t seed, Colour dark) {
  // Three octaves are weighted 0.6, 0.3 and 0.1, which add to 1; the finer scales size/2.7 and
  // size/7 use shifted seeds so the octaves do not line up.
  each_pixel(s, [&](uint32_t& p, int x, int y) {
    double n = value_noise(x, y, size, seed) * 0.6 + value_noise(x, y, size / 2.7, seed + 7) * 0.3 +
               value_noise(x, y, size / 7.0, seed + 13) * 0.1;
    // A noise value of 0.5 leaves the pixel unchanged: with amount 0.1, n = 0.75 lightens by 0.05
    // and n = 0.25 moves 0.05 towards dark.
    p = lighten(p, (n - 0.5) * 2 * amount, dark);
  });
}

// ---------------------------------------------------------------- [SECTION] Materials

cairo_pattern_t* gold_pattern(double y0, double y1) {
  // The gradient runs vertically from y0 to y1 and is the same at every x; its alternating light
  // and dark stops give polished bands. The caller owns the new pattern, which fill_with and
  // stroke_with release.
  return linear(0, y0, 0, y1, {{0.0, hex(0xfff4c2)}, {0.16, hex(0xf5cf62)}, {0.42, hex(0xc98f28)},
                               {0.56, hex(0x9c6716)}, {0.78, hex(0xe2b24a)}, {1.0, hex(0x7d5314)}});
}

cairo_pattern_t* stone_pattern(double y0, double y1, Colour base) {
  // The colour is lighter above, base at 0.45 and darker below, so a block reads as lit from the
  // top.
  return linear(0, y0, 0, y1, {{0.0, shade(base, 1.22)}, {0.45, base}, {1.0, shade(base, 0.62)}});
}

// The pattern is consumed: it is destroyed after the fill, so each call needs a freshly made one.
// Cairo holds its own reference while the pattern stays the source.
void fill_with(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Ownership works as in fill_with, and the width set here stays on the context for later strokes.
void stroke_with(cairo_t* cr, cairo_pattern_t* p, double width) {
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
}

// ---------------------------------------------------------------- [SECTION] Shapes

void chamfer_rect(cairo_t* cr, double x, double y, double w, double h, double cut) {
  // A new sub-path keeps the octagon from joining any point already open on the path; each corner
  // is cut back `cut` along both of its sides.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + cut, y);
  cairo_line_to(cr, x + w - cut, y);
  cairo_line_to(cr, x + w, y + cut);
  cairo_line_to(cr, x + w, y + h - cut);
  cairo_line_to(cr, x + w - cut, y + h);
  cairo_line_to(cr, x + cut, y + h);
  cairo_line_to(cr, x, y + h - cut);
  cairo_line_to(cr, x, y + cut);
  cairo_close_path(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h) {
  // A radius of half the height makes the short ends semicircles.
  rounded_rect(cr, x, y, w, h, h / 2);
}

void star_path(cairo_t* cr, double cx, double cy, double r, double ri, double turn_deg) {
  cairo_new_sub_path(cr);
  // Ten points are spaced every 36°, the even ones on r and the odd ones on ri, with the first
  // straight up (−90°) and turned by turn_deg. The first line_to, with no current point, acts as a
  // move_to.
  for (int i = 0; i < 10; i++) {
    double a = (turn_deg - 90 + i * 36) * PI / 180, rr = i % 2 ? ri : r;
    cairo_line_to(cr, cx + rr * cos(a), cy + rr * sin(a));
  }
  cairo_close_path(cr);
}

void draw_gem(cairo_t* cr, double cx, double cy, double r, Colour c) {
  cairo_save(cr);
  // Any path the caller left is cleared so it is not filled with the body, and save/restore keeps
  // the caller's source and other state.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * PI);
  cairo_pattern_t* body = radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, r * 1.3,
                                 {{0, shade(c, 1.55)}, {0.45, c}, {1, shade(c, 0.38)}});
  fill_with(cr, body);
  // Facets: a lighter table and dark lower bevel.
  cairo_new_path(cr);
  // An octagon at 0.58 r, turned 22.5° so that its top and sides are flat.
  for (int i = 0; i < 8; i++) {
    double a = (i * 45 + 22.5) * PI / 180;
    cairo_line_to(cr, cx + r * 0.58 * cos(a), cy + r * 0.58 * sin(a));
  }
  cairo_close_path(cr);
  set_source(cr, hex(0xffffff, 0.16));
  cairo_fill(cr);
  // The outer arc runs from 0.15π to 0.85π through the bottom (y grows downward) and the inner arc
  // runs back, closing a crescent along the lower rim.
  cairo_arc(cr, cx, cy, r, 0.15 * PI, 0.85 * PI);
  cairo_arc_negative(cr, cx, cy, r * 0.62, 0.85 * PI, 0.15 * PI);
  cairo_close_path(cr);
  set_source(cr, hex(0x000000, 0.18));
  cairo_fill(cr);
  // Specular glint and a small sparkle.
  cairo_arc(cr, cx - r * 0.33, cy - r * 0.36, r * 0.24, 0, 2 * PI);
  // The glint fades to transparent at its edge, up-left where the body's gradient is lightest.
  cairo_pattern_t* glint = radial(cx - r * 0.33, cy - r * 0.36, 0, r * 0.24,
                                  {{0, hex(0xffffff, 0.95)}, {1, hex(0xffffff, 0)}});
  fill_with(cr, glint);
  cairo_arc(cr, cx + r * 0.3, cy + r * 0.38, r * 0.1, 0, 2 * PI);
  set_source(cr, hex(0xffffff, 0.35));
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- [SECTION] Ready-made parts

void draw_slab(cairo_surface_t* s, double x, double y, double w, double h, const SlabStyle& st) {
  // Gold edge: the whole outline in gold, raised.
  cairo_surface_t* rim = canvas_like(s);
  // Each part is drawn on its own blank layer the size of s, so bevel and mottle see only that
  // part's outline; the layers are pasted together at the end.
  cairo_t* cr = cairo_create(rim);
  chamfer_rect(cr, x, y, w, h, st.cut);
  fill_with(cr, gold_pattern(y, y + h));
  cairo_destroy(cr);
  bevel(rim, 1.6, 1.2);

  // Stone face, inset by the rim, raised, grained and weathered.
  cairo_surface_t* stone = canvas_like(s);
  cr = cairo_create(stone);
  double r = st.rim;
  // Each inner outline's corner cut shrinks by 0.6 for every pixel of inset, never below 1: with
  // cut 12 and rim 4, the stone's cut is 9.6 and the field's, at inset 9, is 6.6.
  chamfer_rect(cr, x + r, y + r, w - 2 * r, h - 2 * r, std::max(1.0, st.cut - r * 0.6));
  fill_with(cr, stone_pattern(y + r, y + h - r, st.stone));
  cairo_destroy(cr);
  // Seed offsets of +0 to +3 across stone and field keep the textures from repeating one another.
  mottle(stone, 26, 0.16, st.seed);
  add_noise(stone, 0.035, st.seed + 1);
  bevel(stone, 3.2, 1.1);

  // Recessed label field: a shallow carving along the middle.
  cairo_surface_t* field = canvas_like(s);
  cr = cairo_create(field);
  double inset = r + 5;
  chamfer_rect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset,
               std::max(1.0, st.cut - inset * 0.6));
  fill_with(cr, stone_pattern(y + inset, y + h - inset, shade(st.stone, 0.82)));
  cairo_destroy(cr);
  mottle(field, 18, 0.12, st.seed + 2);
  add_noise(field, 0.03, st.seed + 3);
  // A negative strength makes the field look sunk into the stone.
  bevel(field, 2.2, -1.0);

  // A soft sheen over the upper half of the stone.
  cairo_surface_t* sheen = canvas_like(s);
  cr = cairo_create(sheen);
  chamfer_rect(cr, x + r, y + r, w - 2 * r, (h - 2 * r) * 0.48, std::max(1.0, st.cut - r * 0.6));
  fill_with(cr, linear(0, y + r, 0, y + h * 0.5, {{0, hex(0xffffff, 0.20)}, {1, hex(0xffffff, 0.0)}}));
  cairo_destroy(cr);

  // Later pastes cover earlier ones: the rim shows only where the inset stone leaves it, and the
  // field and sheen lie on top.
  paste(s, rim);
  paste(s, stone);
  paste(s, field, 0, 0, 0.85);
  paste(s, sheen);
  for (cairo_surface_t* l : {rim, stone, field, sheen}) cairo_surface_destroy(l);
}

void draw_medallion(cairo_surface_t* s, double cx, double cy, double r, Colour stone_c,
                    uint64_t seed) {
  // A gold disc is bevelled raised, then a stone face of 0.8 r is bevelled inwards, leaving a gold
  // ring 0.2 r wide around a dished face.
  cairo_surface_t* rim = canvas_like(s);
  cairo_t* cr = cairo_create(rim);
  cairo_arc(cr, cx, cy, r, 0, 2 * PI);
  fill_with(cr, gold_pattern(cy - r, cy + r));
  cairo_destroy(cr);
  bevel(rim, 2.0, 1.3);

  cairo_surface_t* face = canvas_like(s);
  cr = cairo_create(face);
  double ri = r * 0.8;
  cairo_arc(cr, cx, cy, ri, 0, 2 * PI);
  fill_with(cr, radial(cx - ri * 0.3, cy - ri * 0.4, ri * 0.1, ri * 1.3,
                       {{0, shade(stone_c, 1.3)}, {0.6, stone_c}, {1, shade(stone_c, 0.55)}}));
  cairo_destroy(cr);
  // The mottle's grain is scaled to the face's size.
  mottle(face, ri * 0.6, 0.14, seed);
  add_noise(face, 0.035, seed + 1);
  bevel(face, 2.5, -0.9);

  paste(s, rim);
  paste(s, face);
  cairo_surface_destroy(rim);
  cairo_surface_destroy(face);
}

void paint_inked(cairo_surface_t* dst, cairo_surface_t* layer, Colour ink, double width) {
  // The layer's alpha is stamped in ink at sixteen offsets, π/8 apart on a circle of radius width,
  // building an outline that grows the shape by about width. The layer is then laid over it and
  // the whole pasted onto dst; the layer is not destroyed here.
  cairo_surface_t* outline = canvas_like(dst);
  cairo_t* cr = cairo_create(outline);
  set_source(cr, ink);
  for (double a = 0; a < 2 * PI; a += PI / 8)
    cairo_mask_surface(cr, layer, width * cos(a), width * sin(a));
  cairo_destroy(cr);
  paste(outline, layer);
  paste(dst, outline);
  cairo_surface_destroy(outline);
}

// Gold filigree for a panel's top-left corner: an L of two bars ending in scrolls, and a leaf.
static void corner_ornament(cairo_t* cr, double x, double y, double size) {
  // The design is drawn in a 48-unit box scaled to size, and only the path is built, with no
  // paint.
  double k = size / 48.0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, k, k);
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The L, with a scroll at each end.
  cairo_move_to(cr, 40, 6);
  cairo_line_to(cr, 6, 6);
  cairo_line_to(cr, 6, 40);
  cairo_move_to(cr, 40, 6);
  cairo_curve_to(cr, 47, 6, 47, 14, 41, 14);
  cairo_curve_to(cr, 37, 14, 37, 10, 40, 10);
  cairo_move_to(cr, 6, 40);
  cairo_curve_to(cr, 6, 47, 14, 47, 14, 41);
  cairo_curve_to(cr, 14, 37, 10, 37, 10, 40);
  // An inner curl.
  cairo_move_to(cr, 13, 26);
  cairo_curve_to(cr, 13, 17, 17, 13, 26, 13);
  // Restoring brings back the caller's matrix, but the path, already held in device coordinates,
  // stays for the caller to stroke or fill.
  cairo_restore(cr);
}

void paint_corner(cairo_surface_t* s, double x, double y, double size, bool mirror) {
  cairo_surface_t* orn = canvas_like(s);
  cairo_t* cr = cairo_create(orn);
  // Mirroring maps x to 2x + size − x, flipping the box onto itself: with x = 100 and size = 48,
  // 100 goes to 148 and 148 to 100.
  if (mirror) {
    cairo_translate(cr, 2 * x + size, 0);
    cairo_scale(cr, -1, 1);
  }
  corner_ornament(cr, x, y, size);
  // The matrix is reset before stroking so the line width and gradient are in plain pixels,
  // unflipped; that is why the width of 4.2 units is scaled by hand.
  cairo_identity_matrix(cr);
  stroke_with(cr, gold_pattern(y, y + size), 4.2 * size / 48);
  // A diamond stud in the angle.
  cairo_identity_matrix(cr);
  // With the matrix at identity, the stud's mirrored place is worked out by hand, at the L's angle
  // 6 units in from the corner.
  double dx = mirror ? x + size - 6 * size / 48 : x + 6 * size / 48, dy = y + 6 * size / 48;
  double r = 6.5 * size / 48;
  cairo_move_to(cr, dx, dy - r);
  cairo_line_to(cr, dx + r, dy);
  cairo_line_to(cr, dx, dy + r);
  cairo_line_to(cr, dx - r, dy);
  cairo_close_path(cr);
  fill_with(cr, gold_pattern(dy - r, dy + r));
  cairo_destroy(cr);
  // The ornament is bevelled and shadowed as one layer before it is pasted.
  bevel(orn, 1.2, 1.4);
  drop_shadow(orn, 0.5, 1.5, 1.5, 0.6);
  paste(s, orn);
  cairo_surface_destroy(orn);
}

// Warm parchment filling the current path, stained and darkened towards its edges.
void paint_parchment(cairo_surface_t* s, void (*shape)(cairo_t*, double, double, double, double),
                     double x, double y, double w, double h, double burn, uint64_t seed) {
  // The shape callback lays its path on a fresh layer, so every parchment effect stays inside that
  // outline.
  cairo_surface_t* paper = canvas_like(s);
  cairo_t* cr = cairo_create(paper);
  shape(cr, x, y, w, h);
  fill_with(cr, radial(x + w * 0.45, y + h * 0.42, 10, std::max(w, h) * 0.7,
                       {{0, hex(0xf3e6c2)}, {0.6, hex(0xe9d7ae)}, {1, hex(0xd4b57a)}}));
  cairo_destroy(cr);
  // Coarse stains at scale 70 come first, then fine grain at 14, both towards the same brown.
  mottle(paper, 70, 0.12, seed, hex(0x8a5a22));
  mottle(paper, 14, 0.06, seed + 1, hex(0x8a5a22));
  add_noise(paper, 0.025, seed + 2);
  // burn is the blur radius: the larger it is, the wider the darkened band inside the outline.
  edge_burn(paper, burn, 0.55, hex(0x9a6e35));
  paste(s, paper);
  cairo_surface_destroy(paper);
}

static void rounded_paper(cairo_t* cr, double x, double y, double w, double h) {
  // The radius is fixed at 14 so the shape fits the callback signature that paint_parchment takes.
  rounded_rect(cr, x, y, w, h, 14);
}

void draw_parchment_panel(cairo_surface_t* s, double px, double py, double pw, double ph,
                          double corner, uint64_t seed) {
  // Border: dark wood edge, gold band, thin dark inner line.
  relief_layer(s, 2.2, 1.2, [&](cairo_t* cr) {
    rounded_rect(cr, px, py, pw, ph, 18);
    set_source(cr, hex(0x4a2f17));
    cairo_fill(cr);
    rounded_rect(cr, px + 3, py + 3, pw - 6, ph - 6, 16);
    // The gold gradient spans only the top 60 pixels, and below that its last stop continues,
    // since cairo pads gradients by default; the streak overlay that follows gives the sides their
    // shine.
    fill_with(cr, gold_pattern(py, py + 60));
  });
  // The gold band's shine repeats down the sides: an overlay of long soft streaks.
  cairo_surface_t* streak = canvas_like(s);
  cairo_t* cr = cairo_create(streak);
  rounded_rect(cr, px + 3, py + 3, pw - 6, ph - 6, 16);
  rounded_rect(cr, px + 13, py + 13, pw - 26, ph - 26, 10);
  // The even-odd fill of the two outlines leaves only the ring between insets 3 and 13, where the
  // gold band lies.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fill_with(cr, linear(0, py, 0, py + ph, {{0, hex(0xfff0b0, 0.0)}, {0.3, hex(0xfff0b0, 0.25)},
                                           {0.55, hex(0x5a3a10, 0.25)}, {0.8, hex(0xfff0b0, 0.2)},
                                           {1, hex(0x5a3a10, 0.3)}}));
  cairo_destroy(cr);
  paste(s, streak);
  cairo_surface_destroy(streak);

  cr = cairo_create(s);
  // A dark fill at inset 12, with the parchment at inset 14, leaves a 2-pixel dark line between
  // the band and the paper.
  rounded_rect(cr, px + 12, py + 12, pw - 24, ph - 24, 10);
  set_source(cr, hex(0x3b2a1a));
  cairo_fill(cr);
  cairo_destroy(cr);
  paint_parchment(s, rounded_paper, px + 14, py + 14, pw - 28, ph - 28, 26, seed);

  // A faint double rule inside the paper's edge, as printed on old maps.
  cr = cairo_create(s);
  rounded_rect(cr, px + 28, py + 28, pw - 56, ph - 56, 6);
  set_source(cr, hex(0x8a5f2a, 0.35));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_destroy(cr);

  // Top corners, and the same ornaments turned upside down in the bottom corners.
  cairo_surface_t* corners = canvas_like(s);
  paint_corner(corners, px + 6, py + 6, corner, false);
  // The right corner is mirrored and placed so its box ends 6 pixels inside the right edge,
  // matching the left.
  paint_corner(corners, px + pw - 6 - corner, py + 6, corner, true);
  paste(s, corners);
  cr = cairo_create(s);
  // The flip y → 2py + ph − y maps the top corners onto the bottom: with py = 100 and ph = 300, y
  // = 106 lands at 394.
  cairo_translate(cr, 0, 2 * py + ph);
  cairo_scale(cr, 1, -1);
  cairo_set_source_surface(cr, corners, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(corners);
}

// ---------------------------------------------------------------- [SECTION] Text outlines

static cairo_font_face_t* font_face(const char* file) {
  // The FreeType library is started once, on first need; faces are cached by file path for the
  // whole run and never released, so repeated calls share one face.
  static FT_Library lib = nullptr;
  static std::map<std::string, cairo_font_face_t*> faces;
  auto found = faces.find(file);
  if (found != faces.end()) return found->second;
  if (!lib && FT_Init_FreeType(&lib) != 0) fail("FreeType failed");
  FT_Face face;
  if (FT_New_Face(lib, file, 0, &face) != 0) fail(std::string("cannot open font ") + file);
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  faces[file] = cf;
  return cf;
}

double text_path(cairo_t* cr, const char* font_file, double size, double x, double y,
                 const char* text) {
  // The text is measured before its outlines are added at (x, y) as the baseline origin; nothing
  // is painted, and the advance returned lets a caller place the next text after it.
  cairo_set_font_face(cr, font_face(font_file));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text);
  return e.x_advance;
}

double text_width_px(const char* font_file, double size, const char* text) {
  // A 1×1 canvas only supplies a context for measuring; nothing is drawn on it.
  cairo_surface_t* s = new_canvas(1, 1);
  cairo_t* cr = cairo_create(s);
  cairo_set_font_face(cr, font_face(font_file));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return e.x_advance;
}
