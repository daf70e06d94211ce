// stones.cpp -- the stone board's images: the nine gems and their shadows, the wall block,
// aiming arrows, the cannon's light, vines, colorers, the supergem and granite.
//
// [SECTION] Gem cut      -- the cushion outline every stone shares
// [SECTION] Symbols      -- the engraved sign of each colour
// [SECTION] Gems         -- stone1..9, sh1..9
// [SECTION] Wall         -- stone10
// [SECTION] Cannon       -- arrow21..29, light
// [SECTION] Specials     -- chain1..3, col1..9, supergem2, granite1..3
#include "artkit.h"

static const int STONE = 72;         // one stone per 72 x 72 cell of the field
static const double GEM_HALF = 34;   // half width of a gem in design units (1 unit = 1 px on a stone)
static const double TABLE_HALF = 23; // half width of the flat top facet
static const char* TARNIC = "data/tarnic/";

static std::string tarnic(const std::string& name) { return TARNIC + name; }

// ---------------------------------------------------------------- [SECTION] Gem cut

// A point of the cushion (superellipse) outline at parameter t, half width h.
static void cushion_point(double t, double h, double* x, double* y) {
  const double n = 3.6;
  double c = std::cos(t), s = std::sin(t);
  *x = h * (c < 0 ? -1 : 1) * std::pow(std::fabs(c), 2 / n);
  *y = h * (s < 0 ? -1 : 1) * std::pow(std::fabs(s), 2 / n);
}

static void cushion(cairo_t* cr, double h) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 96; i++) {
    double x, y;
    cushion_point(i * 2 * PI / 96, h, &x, &y);
    cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// A canvas with its origin moved to (cx, cy) and design units scaled by k.
static cairo_t* design_context(cairo_surface_t* s, double cx, double cy, double k) {
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, k, k);
  return cr;
}

// ---------------------------------------------------------------- [SECTION] Symbols
// Drawn in white, centred at the origin, about 26 units across; each has its own outline so
// that the colours can be told apart without seeing colour.

static void symbol_heart(cairo_t* cr) {
  cairo_move_to(cr, 0, 11.5);
  cairo_curve_to(cr, -5, 7, -13, 1.5, -12.5, -4.5);
  cairo_curve_to(cr, -12, -11.5, -3, -12.5, 0, -6);
  cairo_curve_to(cr, 3, -12.5, 12, -11.5, 12.5, -4.5);
  cairo_curve_to(cr, 13, 1.5, 5, 7, 0, 11.5);
  cairo_fill(cr);
}

static void symbol_star(cairo_t* cr) {
  for (int i = 0; i < 10; i++) {
    double r = i % 2 ? 5.6 : 13.5, a = -PI / 2 + i * PI / 5;
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a) + 1);
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

static void symbol_leaf(cairo_t* cr) {
  cairo_move_to(cr, -11, 11);
  cairo_curve_to(cr, -13, -3, -4, -12, 11.5, -11.5);
  cairo_curve_to(cr, 11, 4, 3, 12.5, -11, 11);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_move_to(cr, -7.5, 7.5);
  cairo_curve_to(cr, -2, 1, 3, -4, 8, -8);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

static void symbol_sun(cairo_t* cr) {
  cairo_arc(cr, 0, 0, 6.2, 0, 2 * PI);
  cairo_fill(cr);
  for (int i = 0; i < 8; i++) {
    double a = i * PI / 4;
    cairo_move_to(cr, 8.5 * std::cos(a - 0.2), 8.5 * std::sin(a - 0.2));
    cairo_line_to(cr, 13.8 * std::cos(a), 13.8 * std::sin(a));
    cairo_line_to(cr, 8.5 * std::cos(a + 0.2), 8.5 * std::sin(a + 0.2));
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

static void symbol_moon(cairo_t* cr) {
  cairo_arc(cr, -1, 0, 12.5, 0, 2 * PI);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, 5, -3.5, 10.5, 0, 2 * PI);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// A stepped temple pyramid.
static void symbol_pyramid(cairo_t* cr) {
  cairo_move_to(cr, 0, -12.5);
  cairo_line_to(cr, 13.5, 11);
  cairo_line_to(cr, -13.5, 11);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_set_line_width(cr, 1.7);
  for (double y : {-2.0, 5.0}) {
    cairo_move_to(cr, -14, y);
    cairo_line_to(cr, 14, y);
  }
  cairo_stroke(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

static void symbol_drop(cairo_t* cr) {
  cairo_move_to(cr, 0, -13.5);
  cairo_curve_to(cr, 3, -7, 9.5, -2, 9.5, 3.5);
  cairo_arc(cr, 0, 3.5, 9.5, 0, PI);
  cairo_curve_to(cr, -9.5, -2, -3, -7, 0, -13.5);
  cairo_fill(cr);
}

static void symbol_flower(cairo_t* cr) {
  for (int i = 0; i < 5; i++) {
    double a = -PI / 2 + i * 2 * PI / 5;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 7 * std::cos(a), 7 * std::sin(a), 5.6, 0, 2 * PI);
  }
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, 0, 0, 2.6, 0, 2 * PI);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

static void symbol_spiral(cairo_t* cr) {
  for (int i = 0; i <= 120; i++) {
    double t = i / 120.0, a = t * 2.35 * 2 * PI, r = 1.5 + 10.5 * t;
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_set_line_width(cr, 3.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

static void (*const symbols[STONE_COLOURS + 1])(cairo_t*) = {
    nullptr,      symbol_heart,   symbol_star, symbol_leaf,   symbol_sun,
    symbol_moon,  symbol_pyramid, symbol_drop, symbol_flower, symbol_spiral,
};

// ---------------------------------------------------------------- [SECTION] Gems

// The crown: a radial body, four bevel facets (lit top and left) and a table seen into.
static void gem_body(cairo_t* cr, const StoneHue& h) {
  cushion(cr, GEM_HALF);
  cairo_pattern_t* body = radial(-12, -14, 0, 60,
                                 {{0, h.light}, {0.42, h.base}, {1, h.dark}});
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  cairo_save(cr);
  cushion(cr, GEM_HALF);
  cushion(cr, TABLE_HALF);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  const struct { double x1, y1, x2, y2; Colour c; } facets[] = {
      {-60, -60, 60, -60, {1, 1, 1, 0.30}},      // top
      {-60, -60, -60, 60, {1, 1, 1, 0.13}},      // left
      {60, -60, 60, 60, {0, 0, 0.02, 0.13}},     // right
      {-60, 60, 60, 60, {0, 0, 0.02, 0.30}},     // bottom
  };
  for (auto& f : facets) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, f.x1, f.y1);
    cairo_line_to(cr, f.x2, f.y2);
    cairo_close_path(cr);
    set_source(cr, f.c);
    cairo_fill(cr);
  }
  // Seams where the facets meet.
  for (int i = 0; i < 4; i++) {
    double t = PI / 4 + i * PI / 2, x0, y0, x1, y1;
    cushion_point(t, TABLE_HALF, &x0, &y0);
    cushion_point(t, GEM_HALF, &x1, &y1);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
  }
  set_source(cr, {1, 1, 1, 0.2});
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_restore(cr);

  // The table: darker under the upper bevel, glowing where light leaves the stone.
  cushion(cr, TABLE_HALF);
  cairo_pattern_t* table = radial(6, 8, 0, 31,
                                  {{0, mix(h.base, h.light, 0.6)}, {0.55, h.base},
                                   {1, shade(h.base, 0.78)}});
  cairo_set_source(cr, table);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(table);
  cairo_pattern_t* depth = linear(-TABLE_HALF, -TABLE_HALF, 8, 8,
                                  {{0, {0, 0, 0.03, 0.22}}, {1, {0, 0, 0.03, 0}}});
  cairo_set_source(cr, depth);
  cairo_fill(cr);
  cairo_pattern_destroy(depth);
}

// Ridges: a lit edge around the table and a dark rim around the stone.
static void gem_edges(cairo_t* cr, const StoneHue& h) {
  cushion(cr, TABLE_HALF);
  cairo_pattern_t* ridge = linear(-TABLE_HALF, -TABLE_HALF, TABLE_HALF, TABLE_HALF,
                                  {{0, {1, 1, 1, 0.6}}, {0.5, {1, 1, 1, 0.08}},
                                   {1, {0, 0, 0, 0.3}}});
  cairo_set_source(cr, ridge);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  cairo_pattern_destroy(ridge);
  cushion(cr, GEM_HALF - 0.9);
  set_source(cr, shade(h.dark, 0.7));
  cairo_set_line_width(cr, 1.9);
  cairo_stroke(cr);
}

// Paints a layer of s's size over s inside the centred cushion of half size `cushion_half`
// (design units at scale k), then frees the layer.
static void paint_inside_cushion(cairo_surface_t* s, double k, double cushion_half,
                                 cairo_surface_t* layer) {
  double half = cairo_image_surface_get_width(s) / 2.0;
  cairo_t* cr = design_context(s, half, half, k);
  cushion(cr, cushion_half);
  cairo_clip(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(layer);
}

// Faint clouding inside the table, so the colour is not one flat tone.
static void gem_inclusions(cairo_surface_t* s, double k, uint64_t seed) {
  cairo_surface_t* cloud = canvas_like(s);
  paint_pixels(cloud, [&](double x, double y) {
    double n = fbm(x / k, y / k, 14, 3, seed);
    return n > 0.5 ? Colour{1, 1, 1, (n - 0.5) * 0.28} : Colour{0, 0, 0.05, (0.5 - n) * 0.22};
  });
  paint_inside_cushion(s, k, TABLE_HALF, cloud);
}

static void gem_symbol(cairo_surface_t* s, int colour, double k) {
  double half = cairo_image_surface_get_width(s) / 2.0;
  cairo_surface_t* mask = canvas_like(s);
  cairo_t* cr = design_context(mask, half, half + 0.5 * k, k);
  cairo_set_source_rgb(cr, 1, 1, 1);
  symbols[colour](cr);
  cairo_destroy(cr);
  engrave(s, mask, stone_hues[colour].base, 1.5 * k);
  cairo_surface_destroy(mask);
}

// A soft specular bloom at the top left, a sharp glint inside it, a rim light at bottom right.
static void gem_lights(cairo_surface_t* s, const StoneHue& h, double k) {
  double half = cairo_image_surface_get_width(s) / 2.0;
  cairo_surface_t* bloom = canvas_like(s);
  cairo_t* cr = design_context(bloom, half, half, k);
  cairo_translate(cr, -15, -19);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 11.5, 5.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  set_source(cr, {1, 1, 1, 0.78});
  cairo_fill(cr);
  cairo_destroy(cr);
  blur(bloom, 2.6 * k);

  cr = design_context(s, half, half, k);
  cushion(cr, GEM_HALF);
  cairo_clip(cr);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, bloom, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, -18.5, -21.5);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 4.2, 2.1);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_restore(cr);
  set_source(cr, {1, 1, 1, 0.96});
  cairo_fill(cr);
  cushion(cr, GEM_HALF - 3.2);
  cairo_pattern_t* rim = linear(-6, -6, 26, 26, {{0, {1, 1, 1, 0}}, {1, shade(h.light, 1.2)}});
  cairo_pattern_add_color_stop_rgba(rim, 0.55, h.light.r, h.light.g, h.light.b, 0.0);
  cairo_set_source(cr, rim);
  cairo_set_line_width(cr, 1.7);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  cairo_destroy(cr);
  cairo_surface_destroy(bloom);
}

// Pearl lustre: a faint play of pastel colours over the white stone.
static void pearl_lustre(cairo_surface_t* s, double k) {
  double half = cairo_image_surface_get_width(s) / 2.0;
  cairo_surface_t* sheen = canvas_like(s);
  paint_pixels(sheen, [&](double x, double y) {
    double a = std::atan2(y - half, x - half), r = std::hypot(x - half, y - half) / k;
    Colour c = mix(hue_cycle(a / (2 * PI) + r / 90), {1, 1, 1, 1}, 0.35);
    c.a = 0.22 * smoothstep(10, 30, r);
    return c;
  });
  paint_inside_cushion(s, k, GEM_HALF, sheen);
}

// The gem of a colour, centred on a size x size canvas, half + 0 .. the design's GEM_HALF.
static cairo_surface_t* render_gem(int colour, int size, double half) {
  const StoneHue& h = stone_hues[colour];
  double k = half / GEM_HALF;
  cairo_surface_t* s = new_canvas(size, size);
  cairo_t* cr = design_context(s, size / 2.0, size / 2.0, k);
  gem_body(cr, h);
  cairo_destroy(cr);
  gem_inclusions(s, k, 300 + colour);
  if (colour == 9) pearl_lustre(s, k);
  gem_symbol(s, colour, k);
  cr = design_context(s, size / 2.0, size / 2.0, k);
  gem_edges(cr, h);
  cairo_destroy(cr);
  add_noise(s, 0.022, 400 + colour);
  gem_lights(s, h, k);
  return s;
}

// The shadow under a stone: its outline a little larger, moved down-right, soft, at the
// strength it is seen with (the board draws it plainly). Where its own stone is opaque the
// shadow is never seen, so it is left out there: the drawing skips what would be covered.
static void make_shadow(int colour, cairo_surface_t* stone) {
  const int size = 100;
  const double strength = 0.4;
  cairo_surface_t* s = new_canvas(size, size);
  cairo_t* cr = design_context(s, size / 2.0 + 4, size / 2.0 + 5, 1.05);
  cushion(cr, GEM_HALF);
  set_source(cr, with_alpha(mix({0.02, 0.03, 0.02, 1}, stone_hues[colour].dark, 0.25), 1));
  cairo_fill(cr);
  cairo_destroy(cr);
  blur(s, 4.5);
  cairo_surface_flush(stone);
  const uint8_t* px = cairo_image_surface_get_data(stone);
  int stride = cairo_image_surface_get_stride(stone), inset = (size - STONE) / 2;
  auto under_stone = [&](int x, int y) {
    int sx = x - inset, sy = y - inset;
    if (sx < 0 || sy < 0 || sx >= STONE || sy >= STONE) return false;
    return ((const uint32_t*)(px + (size_t)sy * stride))[sx] >> 24 == 255;
  };
  fade_pixels(s, [&](double x, double y) { return under_stone((int)x, (int)y) ? 0 : strength; });
  save_and_free(s, tarnic("sh" + std::to_string(colour) + ".png"));
}

static void make_gems() {
  for (int c = 1; c <= STONE_COLOURS; c++) {
    cairo_surface_t* gem = render_gem(c, STONE, GEM_HALF);
    make_shadow(c, gem);
    save_and_free(gem, tarnic("stone" + std::to_string(c) + ".png"));
  }
}

// ---------------------------------------------------------------- [SECTION] Wall

// Light and shade of the bevelled border of a block: top and left catch the light.
static double block_bevel(double x, double y, double w, double h, double bevel) {
  double d[4] = {y, x, w - x, h - y};  // top, left, right, bottom
  const double light[4] = {0.32, 0.18, -0.2, -0.36};
  int nearest = (int)(std::min_element(d, d + 4) - d);
  return light[nearest] * (1 - smoothstep(0, bevel, d[nearest]));
}

static Colour wall_surface(double x, double y) {
  double grain = fbm(x, y, 18, 4, 71);
  double moss = smoothstep(0.55, 0.8, fbm(x + 40, y, 22, 3, 72)) * smoothstep(30, 72, y);
  Colour c = mix(hex(0x55624f), hex(0x8e9a86), grain);
  c = mix(c, hex(0x3f6a2a), moss * 0.55);
  double speck = value_noise(x, y, 1.3, 73);
  if (speck > 0.86) c = shade(c, 0.8);
  if (speck < 0.08) c = shade(c, 1.12);
  double lit = block_bevel(x, y, STONE, STONE, 6);
  c = shade(c, 1 + lit);
  // A dark joint line around the block, so a row of blocks reads as masonry.
  double edge = std::min({x, y, STONE - x, STONE - y});
  c = shade(c, 0.55 + 0.45 * smoothstep(0, 1.4, edge));
  return c;
}

// A carved sun disc with a diamond: the temple's sign on every floor block.
static void wall_carving(cairo_surface_t* s) {
  cairo_surface_t* mask = canvas_like(s);
  cairo_t* cr = cairo_create(mask);
  cairo_translate(cr, 36, 36);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_arc(cr, 0, 0, 19, 0, 2 * PI);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, 0, -11);
  cairo_line_to(cr, 11, 0);
  cairo_line_to(cr, 0, 11);
  cairo_line_to(cr, -11, 0);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  cairo_arc(cr, 0, 0, 3, 0, 2 * PI);
  cairo_fill(cr);
  for (int i = 0; i < 4; i++) {
    double a = PI / 4 + i * PI / 2;
    cairo_move_to(cr, 23 * std::cos(a), 23 * std::sin(a));
    cairo_line_to(cr, 28 * std::cos(a), 28 * std::sin(a));
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  cairo_destroy(cr);
  engrave(s, mask, hex(0x6f7c68), 1.6);
  cairo_surface_destroy(mask);
}

static void wall_cracks(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  const double crack[][8] = {{4, 52, 9, 55, 13, 54, 16, 59}, {60, 6, 63, 11, 62, 15, 67, 17}};
  for (auto& c : crack) {
    for (int pass = 0; pass < 2; pass++) {
      cairo_move_to(cr, c[0] + pass * 0.8, c[1] + pass * 0.8);
      for (int i = 2; i < 8; i += 2) cairo_line_to(cr, c[i] + pass * 0.8, c[i + 1] + pass * 0.8);
      set_source(cr, pass ? Colour{1, 1, 0.9, 0.25} : Colour{0.05, 0.06, 0.04, 0.6});
      cairo_set_line_width(cr, pass ? 0.7 : 1.1);
      cairo_stroke(cr);
    }
  }
  cairo_destroy(cr);
}

static void make_wall() {
  cairo_surface_t* s = new_canvas(STONE, STONE);
  paint_pixels(s, wall_surface);
  wall_carving(s);
  wall_cracks(s);
  add_noise(s, 0.03, 74);
  save_and_free(s, tarnic("stone10.png"));
}

// ---------------------------------------------------------------- [SECTION] Cannon

// A chunky downward arrow in the stone's colour, outlined, with a soft shadow.
static void make_arrow(int colour) {
  const StoneHue& h = stone_hues[colour];
  cairo_surface_t* s = new_canvas(52, 48);
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, 26, 22);
  const double pts[][2] = {{-7, -19}, {7, -19}, {7, -4}, {19, -4}, {0, 19}, {-19, -4}, {-7, -4}};
  for (auto& p : pts) cairo_line_to(cr, p[0], p[1]);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_pattern_t* fill = linear(-12, -19, 12, 19, {{0, h.light}, {0.45, h.base}, {1, h.dark}});
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  set_source(cr, shade(h.dark, 0.6));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // An inner bevel line along the lit edges.
  cairo_move_to(cr, -4.5, 0);
  cairo_line_to(cr, -4.5, -16.5);
  cairo_line_to(cr, 4.5, -16.5);
  cairo_move_to(cr, -13.5, -1.8);
  cairo_line_to(cr, -1, 13);
  set_source(cr, {1, 1, 1, 0.55});
  cairo_set_line_width(cr, 1.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_destroy(cr);
  drop_shadow(s, 1.5, 2.5, 2.5, 0.55);
  save_and_free(s, tarnic("arrow2" + std::to_string(colour) + ".png"));
}

// The beam under the cannon: warm, brightest at the top, fading to nothing at the sides and
// the bottom, with faint rays and drifting motes.
static void make_light() {
  const int w = 96, h = 640;
  cairo_surface_t* s = new_canvas(w, h);
  paint_pixels(s, [&](double x, double y) {
    double dx = std::fabs(x - w / 2.0) / (w / 2.0), t = y / h;
    double across = std::exp(-dx * dx * 3.2) * (1 - smoothstep(0.75, 1.0, dx));
    double rays = 0.8 + 0.2 * value_noise(x, y * 0.02, 5, 81);
    double along = ((1 - smoothstep(0.0, 1.2, t)) * 0.9 + 0.1 * (1 - t)) * smoothstep(0, 0.05, t) *
                   (1 - smoothstep(0.8, 1.0, t));
    double mote = smoothstep(0.93, 0.98, value_noise(x, y, 3.5, 82)) * 0.35 * (1 - t) * smoothstep(0, 0.05, t);
    return Colour{1, 0.96, 0.82, std::min(1.0, across * (along * 0.7 * rays + mote))};
  });
  save_and_free(s, tarnic("light.png"));
}

// ---------------------------------------------------------------- [SECTION] Specials

// A vine wrapped down across the stone at column x: two strands twisting around each other
// with a few leaves and a curl.
static void make_chain(int n) {
  const double cx = 36 + (n - 2) * 25;
  cairo_surface_t* s = new_canvas(STONE, STONE);
  cairo_t* cr = cairo_create(s);
  Rng rng(90 + n);
  const int pts = 13;
  double strand[2][2 * pts];
  double phase = rng.range(0, 2 * PI);
  for (int i = 0; i < pts; i++) {
    double y = 3 + i * 66.0 / (pts - 1), sway = 1.5 * std::sin(y / 30 + phase);
    for (int k = 0; k < 2; k++) {
      strand[k][2 * i] = cx + sway + (k ? -1 : 1) * 4.6 * std::sin(y * 2 * PI / 26 + phase);
      strand[k][2 * i + 1] = y;
    }
  }
  draw_vine_stem(cr, strand[1], pts, 4.8);
  draw_vine_stem(cr, strand[0], pts, 5.8);
  // Where strand 1 passes in front, draw its piece again over strand 0.
  for (int i = 0; i + 1 < pts; i++) {
    double y = strand[1][2 * i + 1] + 3.3;
    if (std::cos(y * 2 * PI / 26 + phase) < 0.3) continue;
    double piece[6] = {strand[1][2 * i], strand[1][2 * i + 1], strand[1][2 * i + 2],
                       strand[1][2 * i + 3], 0, 0};
    draw_vine_stem(cr, piece, 2, 4.8);
  }
  for (int l = 0; l < 2; l++) {
    double y = 14 + l * 34 + rng.range(-4, 4);
    double side = (l + n) % 2 ? 1 : -1;
    draw_leaf(cr, cx + side * 3, y, side > 0 ? rng.range(-40, -10) : rng.range(190, 220),
              rng.range(16, 19), 6.2, mix(vine_green, hex(0x6cb03a), rng.uniform()));
  }
  // A tendril curl off to one side.
  double side = n == 3 ? -1 : 1;
  draw_tendril(cr, cx + side * 3, 40, 40, 1.8, 0.8, [&](double t) {
    double a = t * 1.6 * 2 * PI, r = 7 * (1 - t) + 1;
    return std::pair(cx + side * (4 + 7 * t + r * std::cos(a) * 0.6), 38 - 6 * t + r * std::sin(a) * 0.6);
  });
  // The ends darken where the vine bends round the stone's top and bottom edges.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_pattern_t* tuck = linear(0, 0, 0, STONE, {{0, {0.02, 0.06, 0.01, 0.75}}, {0.14, {0.02, 0.06, 0.01, 0}},
                                                  {0.86, {0.02, 0.06, 0.01, 0}}, {1, {0.02, 0.06, 0.01, 0.75}}});
  cairo_set_source(cr, tuck);
  cairo_paint(cr);
  cairo_pattern_destroy(tuck);
  cairo_destroy(cr);
  drop_shadow(s, 1.5, 2.5, 2.2, 0.6);
  save_and_free(s, tarnic("chain" + std::to_string(n) + ".png"));
}

// A ring of every colour swirling around a smaller gem of the stone's own colour.
static void make_colorer(int colour) {
  cairo_surface_t* s = new_canvas(STONE, STONE);
  const double c = STONE / 2.0, inner = 21.5, outer = 34.5;
  paint_pixels(s, [&](double x, double y) {
    double r = std::hypot(x - c, y - c), a = std::atan2(y - c, x - c) / (2 * PI);
    double t = clamp01((r - inner) / (outer - inner));
    double arm = 0.5 + 0.5 * std::cos(2 * PI * (4 * a + t * 0.9));
    Colour col = hue_cycle(a + t * 0.35 + colour / 9.0);
    double tube = std::sin(PI * t);  // the ring is shaded like a rounded band
    col = shade(col, (0.55 + 0.5 * arm) * (0.55 + 0.45 * tube) + 0.1);
    col = mix(col, {1, 1, 1, 1}, 0.55 * std::pow(arm, 10) + 0.35 * std::exp(-std::pow((t - 0.3) / 0.12, 2)) * (y < c));
    col.a = smoothstep(inner - 1.2, inner + 0.8, r) * (1 - smoothstep(outer - 1.5, outer, r));
    return col;
  });
  cairo_t* cr = cairo_create(s);
  for (double r : {inner + 0.2, outer - 0.8}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, r, 0, 2 * PI);
  }
  set_source(cr, {0.05, 0.03, 0.08, 0.55});
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_t* gem = render_gem(colour, STONE, 23.5);
  drop_shadow(gem, 1.5, 2.5, 3, 0.65);
  paste(s, gem);
  cairo_surface_destroy(gem);
  save_and_free(s, tarnic("col" + std::to_string(colour) + ".png"));
}

// A brilliant-cut diamond seen from above; its facets catch the light in turn and a glint
// travels round it, so the seven shown frames loop.
static const int GEM_CELL_W = 72, GEM_CELL_H = 68, GEM_FRAMES = 8, GEM_LOOP = 7;
static const double GEM_TABLE = 12.5;  // radius of the diamond's table

struct Facet { double pts[8]; int n; double tilt; };

static std::vector<Facet> brilliant_facets(double table, double star, double girdle) {
  auto at = [](double r, double a) { return std::pair{r * std::cos(a), r * std::sin(a)}; };
  std::vector<Facet> f;
  double edge = girdle * std::cos(PI / 8);
  for (int k = 0; k < 8; k++) {
    double a = k * PI / 4 - PI / 2, b = a + PI / 4, m = a + PI / 8;
    auto [t0x, t0y] = at(table, a);
    auto [t1x, t1y] = at(table, b);
    auto [sx, sy] = at(star, m);
    auto [spx, spy] = at(star, m - PI / 4);
    auto [g0x, g0y] = at(girdle, a);
    auto [g1x, g1y] = at(girdle, b);
    auto [ex, ey] = at(edge, m);
    f.push_back({{t0x, t0y, t1x, t1y, sx, sy}, 3, m});                  // star facet
    f.push_back({{t0x, t0y, spx, spy, g0x, g0y, sx, sy}, 4, a});        // kite
    f.push_back({{sx, sy, g0x, g0y, ex, ey}, 3, m - 0.2});              // upper girdle
    f.push_back({{sx, sy, ex, ey, g1x, g1y}, 3, m + 0.2});
  }
  return f;
}

// The octagon of the girdle or the table, a corner pointing up.
static void octagon(cairo_t* cr, double r) {
  for (int k = 0; k < 8; k++) cairo_line_to(cr, r * std::cos(k * PI / 4 - PI / 2), r * std::sin(k * PI / 4 - PI / 2));
  cairo_close_path(cr);
}

static void facet_path(cairo_t* cr, const Facet& f) {
  for (int i = 0; i < f.n; i++) cairo_line_to(cr, f.pts[2 * i], f.pts[2 * i + 1]);
  cairo_close_path(cr);
}

static cairo_surface_t* supergem_cell(int frame) {
  cairo_surface_t* s = new_canvas(GEM_CELL_W, GEM_CELL_H);
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, GEM_CELL_W / 2.0, GEM_CELL_H / 2.0);
  const double girdle = 28.5;
  double phase = 2 * PI * (frame % GEM_LOOP) / GEM_LOOP;
  // Girdle outline and body.
  octagon(cr, girdle);
  cairo_pattern_t* body = radial(-8, -10, 0, 40, {{0, hex(0xffffff)}, {0.5, hex(0xcfe8ff)}, {1, hex(0x6f8fb8)}});
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  // Facets: lit from the top left, each flashing as the light moves round.
  Rng rng(120);
  auto facets = brilliant_facets(GEM_TABLE, 20, girdle);
  for (auto& f : facets) {
    double flash = std::sin(phase + rng.range(0, 2 * PI)), spark = rng.range(0, 2 * PI);
    double lit = clamp01(0.45 + 0.4 * std::cos(f.tilt + PI * 0.75) + 0.35 * flash);
    Colour fire = mix(hue_cycle(f.tilt / (2 * PI) + spark), {1, 1, 1, 1}, 0.2);
    double fire_amount = 0.35 * std::max(0.0, std::sin(phase * 2 + spark));
    Colour c = mix(mix(hex(0x2e4c86), hex(0xffffff), std::pow(lit, 0.8)), fire, fire_amount);
    facet_path(cr, f);
    cairo_pattern_t* g = linear(f.pts[0], f.pts[1], f.pts[4], f.pts[5],
                                {{0, shade(c, 1.15)}, {1, shade(c, 0.85)}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set_source(cr, {1, 1, 1, 0.55});
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
  // The table: clear, with a soft reflection.
  octagon(cr, GEM_TABLE);
  cairo_pattern_t* table = linear(-GEM_TABLE, -GEM_TABLE, GEM_TABLE, GEM_TABLE, {{0, hex(0xffffff)}, {0.5, hex(0xdbefff)}, {1, hex(0x9fc2ea)}});
  cairo_set_source(cr, table);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(table);
  set_source(cr, {1, 1, 1, 0.8});
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  octagon(cr, girdle);
  set_source(cr, hex(0x1c2e52));
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  cairo_destroy(cr);
  drop_shadow(s, 1, 1.3, 1.5, 0.5);

  // The travelling glint with its halo.
  cairo_surface_t* glow = canvas_like(s);
  cr = cairo_create(glow);
  double ga = -PI * 0.75 + phase, gr = 15 + 5 * std::sin(phase * 2);
  double gx = GEM_CELL_W / 2.0 + gr * std::cos(ga), gy = GEM_CELL_H / 2.0 + gr * std::sin(ga);
  double size = 8 + 3 * std::sin(phase * 3);
  cairo_pattern_t* halo = radial(gx, gy, 0, size, {{0, {1, 1, 1, 0.9}}, {1, {0.8, 0.9, 1, 0}}});
  cairo_set_source(cr, halo);
  cairo_paint(cr);
  cairo_pattern_destroy(halo);
  glint_path(cr, gx, gy, size * 1.25, 1.1);
  set_source(cr, {1, 1, 1, 1});
  cairo_fill(cr);
  cairo_destroy(cr);
  paste(s, glow);
  cairo_surface_destroy(glow);
  return s;
}

// Rough grey rock: a height field lit from the top left, speckled like granite, with the
// cracks of every stage up to its own.
static const double LIGHT_DIR[3] = {-0.5, -0.62, 0.6};

// The rock's outline; from stage 2 on a chip is broken out of its upper right.
static double granite_radius(double a, int stage) {
  double u = (a / (2 * PI) + 0.5) * 10;
  double chip = std::exp(-std::pow(std::remainder(a + 0.7, 2 * PI) / 0.28, 2)) * 3.5 * (stage - 1);
  return 30.5 + 3 * (tile_noise(u, 0.5, 10, 1, 131) - 0.5) * 2 - chip;
}

static double granite_height(double x, double y, int stage) {
  double dx = x - 36, dy = y - 36, r = std::hypot(dx, dy);
  double inside = granite_radius(std::atan2(dy, dx), stage) - r;
  return smoothstep(-1, 12, inside) * 9 + fbm(x, y, 9, 3, 132) * 4 + fbm(x, y, 2.5, 2, 133) * 1.2;
}

static Colour granite_texel(double x, double y, int stage) {
  double dx = x - 36, dy = y - 36;
  double inside = granite_radius(std::atan2(dy, dx), stage) - std::hypot(dx, dy);
  double hx = granite_height(x + 0.7, y, stage) - granite_height(x - 0.7, y, stage);
  double hy = granite_height(x, y + 0.7, stage) - granite_height(x, y - 0.7, stage);
  double nx = -hx, ny = -hy, nz = 1.4, len = std::sqrt(nx * nx + ny * ny + nz * nz);
  double lit = (nx * LIGHT_DIR[0] + ny * LIGHT_DIR[1] + nz * LIGHT_DIR[2]) / len;
  Colour c = mix(hex(0x6a6b6e), hex(0xa9a7a1), fbm(x, y, 11, 3, 134));
  double speck = value_noise(x, y, 1.6, 135);
  if (speck > 0.8) c = mix(c, hex(0x2a2a2e), 0.7);
  else if (speck < 0.12) c = mix(c, hex(0xe8e2d6), 0.6);
  else if (speck > 0.7) c = mix(c, hex(0xb89c94), 0.35);  // a touch of rose feldspar
  c = shade(c, 0.45 + 0.95 * std::max(0.0, lit));
  c.a = smoothstep(-0.8, 0.8, inside);
  return c;
}

// A crack from a point on the rim towards the middle, with a side branch.
static void granite_crack(cairo_t* cr, uint64_t seed, double width) {
  Rng rng(seed);
  double a = rng.range(0, 2 * PI), x = 36 + 30 * std::cos(a), y = 36 + 30 * std::sin(a);
  double heading = a + PI + rng.range(-0.4, 0.4);
  std::vector<double> path = {x, y};
  int steps = rng.irange(5, 7);
  for (int i = 0; i < steps; i++) {
    heading += rng.range(-0.6, 0.6);
    x += 4.2 * std::cos(heading), y += 4.2 * std::sin(heading);
    path.push_back(x), path.push_back(y);
  }
  size_t mid = path.size() / 2 & ~(size_t)1;
  double branch_x = rng.range(-8, 8), branch_y = rng.range(-8, 8);
  for (int pass = 0; pass < 2; pass++) {
    double o = pass ? 0.9 : 0;
    cairo_move_to(cr, path[0] + o, path[1] + o);
    for (size_t i = 2; i < path.size(); i += 2) cairo_line_to(cr, path[i] + o, path[i + 1] + o);
    cairo_move_to(cr, path[mid] + o, path[mid + 1] + o);
    cairo_rel_line_to(cr, branch_x, branch_y);
    set_source(cr, pass ? Colour{0.95, 0.93, 0.88, 0.35} : Colour{0.06, 0.06, 0.07, 0.85});
    cairo_set_line_width(cr, pass ? 0.8 : width);
    cairo_stroke(cr);
  }
}

static void make_granite(int stage) {
  cairo_surface_t* s = new_canvas(STONE, STONE);
  paint_pixels(s, [stage](double x, double y) { return granite_texel(x, y, stage); });
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const int cracks_by_stage[4] = {0, 2, 4, 7};
  for (int i = 0; i < cracks_by_stage[stage]; i++) granite_crack(cr, 140 + i, 1.3 + 0.45 * stage);
  cairo_destroy(cr);
  add_noise(s, 0.03, 150 + stage);
  drop_shadow(s, 1.5, 2.5, 2.5, 0.45);
  save_and_free(s, tarnic("granite" + std::to_string(stage) + ".png"));
}

static void make_specials() {
  for (int n = 1; n <= 3; n++) make_chain(n);
  for (int c = 1; c <= STONE_COLOURS; c++) make_colorer(c);
  save_and_free(strip(GEM_CELL_W, GEM_CELL_H, GEM_FRAMES, supergem_cell), tarnic("supergem2.png"));
  for (int stage = 1; stage <= 3; stage++) make_granite(stage);
}

ASSET_GROUP(stones) {
  make_gems();
  make_wall();
  for (int c = 1; c <= STONE_COLOURS; c++) make_arrow(c);
  make_light();
  make_specials();
}
