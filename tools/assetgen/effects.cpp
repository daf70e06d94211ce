// effects.cpp -- the particle and background effect images: glows, rings, sparks, shards,
// flames, smoke, vine bits, leaves, butterflies, rain, lightning and light rays.
//
// Images drawn as light (additive) are black-free: their colour fades out through alpha, so
// dark parts add nothing. Every canvas is transparent at its border.
//
// [SECTION] Light        -- glb, glo, circle, star, fb, glowstar, glowstar2, spikes, bombflare
// [SECTION] Fire         -- explosion, fire, firebow, roundfire1
// [SECTION] Background   -- glowworm, insect, rain2, lightning, glower, butterfly1..4
// [SECTION] Debris       -- dirt, tilepart, smoke1
// [SECTION] Vines        -- chainpart, leaf, liane
#include "artkit.h"

static std::string effect(const std::string& name) { return "data/effects/" + name; }
static std::string numbered(const char* stem, int n, const char* tail = "") {
  return effect(stem + std::to_string(n) + tail + ".png");
}

// Distance of a pixel from the middle of a w x h canvas, 1 at the nearest border.
static double reach(double x, double y, int w, int h) {
  return std::hypot((x - w / 2.0) / (w / 2.0), (y - h / 2.0) / (h / 2.0));
}

// A light of colour c whose white-hot centre blends into it.
static Colour light(Colour c, double heat, double alpha) {
  return with_alpha(mix(c, {1, 1, 1, 1}, clamp01(heat)), alpha);
}

// ---------------------------------------------------------------- [SECTION] Light

// A round glow of stone colour n: a body fading smoothly to nothing (the higher `falloff`,
// the tighter) around a whiter core `core_width` wide, both scaled by `strength`.
static void make_glow(const char* name, int n, int size, double falloff, double core_width,
                      double strength, double core_alpha) {
  cairo_surface_t* s = new_canvas(size, size);
  Colour c = stone_hues[n].glow;
  paint_pixels(s, [&](double x, double y) {
    double q = reach(x, y, size, size), body = std::pow(std::max(0.0, 1 - q * q), falloff);
    double core = std::exp(-q * q / core_width);
    return light(c, core * strength, clamp01(body * strength + core * core_alpha));
  });
  save_and_free(s, numbered(name, n));
}

// A thin glowing ring with a soft outer bloom.
static void make_circle(int n) {
  const int size = 128;
  cairo_surface_t* s = new_canvas(size, size);
  Colour c = stone_hues[n].glow;
  paint_pixels(s, [&](double x, double y) {
    double d = reach(x, y, size, size) * size / 2 - 46;
    double line = std::exp(-d * d / 8), bloom = std::exp(-d * d / 90);
    double edge = 1 - smoothstep(58, 63, d + 46);
    return light(c, line * 0.75, clamp01((line * 0.95 + bloom * 0.45) * edge));
  });
  save_and_free(s, numbered("circle", n));
}

// Intensity of a star of `rays` rays: thin spikes over a round glow, 0 at the border.
static double star_light(double x, double y, int size, int rays, double twist, double waist) {
  double c = size / 2.0, dx = x - c, dy = y - c, r = std::hypot(dx, dy) / c;
  double a = std::atan2(dy, dx) + twist, best = 0;
  for (int k = 0; k < rays; k++) {
    double off = std::remainder(a - k * 2 * PI / rays, 2 * PI);
    double len = k % 2 && rays > 4 ? 0.6 : 1.0;
    double across = std::fabs(std::sin(off)) * r * c;
    if (std::cos(off) <= 0) continue;
    best = std::max(best, std::exp(-across * across / (waist * waist)) *
                              std::pow(std::max(0.0, 1 - r / len), 2));
  }
  double glow = std::pow(std::max(0.0, 1 - r), 3) * 0.5;
  return clamp01(best + glow) * (1 - smoothstep(0.92, 1.0, r));
}

static void make_star(int n) {
  const int size = 64;
  cairo_surface_t* s = new_canvas(size, size);
  Colour c = stone_hues[n].glow;
  paint_pixels(s, [&](double x, double y) {
    double v = star_light(x, y, size, 4, 0, 1.6);
    double diag = star_light(x, y, size, 4, PI / 4, 1.0) * 0.45;
    double i = clamp01(v + diag);
    return light(c, i * i, i);
  });
  save_and_free(s, numbered("star", n));
}

// A ball of coloured flame with a licking, irregular edge.
static void make_fb(int n) {
  const int size = 64;
  cairo_surface_t* s = new_canvas(size, size);
  Colour c = stone_hues[n].glow;
  paint_pixels(s, [&](double x, double y) {
    double q = reach(x, y, size, size), a = std::atan2(y - 32, x - 32);
    double lick = tile_noise((a / (2 * PI) + 0.5) * 9, 0.3, 9, 1, 200 + n);
    double edge = 0.55 + 0.3 * lick;
    double body = 1 - smoothstep(edge - 0.35, edge, q);
    double halo = std::pow(std::max(0.0, 1 - q), 2) * 0.45;
    double core = std::exp(-q * q / 0.04);
    return light(c, core, clamp01(body * 0.85 + halo) * (1 - smoothstep(0.9, 1, q)));
  });
  save_and_free(s, numbered("fb", n));
}

static void make_glowstars() {
  Colour gold = stone_hues[0].glow;
  cairo_surface_t* s = new_canvas(64, 64);
  paint_pixels(s, [&](double x, double y) {
    double i = star_light(x, y, 64, 4, 0, 1.8);
    return light(gold, i * 1.1, i);
  });
  save_and_free(s, effect("glowstar.png"));
  s = new_canvas(128, 128);
  paint_pixels(s, [&](double x, double y) {
    double i = star_light(x, y, 128, 8, 0, 2.2);
    double halo = std::pow(std::max(0.0, 1 - reach(x, y, 128, 128)), 2.5) * 0.5;
    return light(gold, i, clamp01(i + halo));
  });
  save_and_free(s, effect("glowstar2.png"));
}

// A burst of uneven rays, as when a special stone goes off.
static void make_spikes() {
  const int size = 128, rays = 20;
  Rng rng(210);
  double len[rays], width[rays];
  for (int k = 0; k < rays; k++) len[k] = rng.range(0.45, 1.0), width[k] = rng.range(0.03, 0.07);
  cairo_surface_t* s = new_canvas(size, size);
  paint_pixels(s, [&](double x, double y) {
    double q = reach(x, y, size, size), a = std::atan2(y - 64, x - 64), i = 0;
    for (int k = 0; k < rays; k++) {
      double off = std::remainder(a - k * 2 * PI / rays, 2 * PI);
      i += std::exp(-off * off / (width[k] * width[k])) * std::pow(std::max(0.0, 1 - q / len[k]), 1.5);
    }
    i = clamp01(i + std::exp(-q * q / 0.03) * 0.8) * (1 - smoothstep(0.9, 1, q));
    return light(hex(0xffd27a), i * 0.8, i);
  });
  save_and_free(s, effect("spikes.png"));
}

// A big warm flare: bright core, wide halo, a horizontal streak and a faint ring.
static void make_bombflare() {
  const int size = 256;
  cairo_surface_t* s = new_canvas(size, size);
  paint_pixels(s, [&](double x, double y) {
    double q = reach(x, y, size, size), dx = std::fabs(x - 128) / 128, dy = y - 128;
    double halo = std::pow(std::max(0.0, 1 - q), 2.2) * 0.8;
    double core = std::exp(-q * q / 0.012);
    double streak = std::exp(-dy * dy / 10) * std::pow(std::max(0.0, 1 - dx), 2) * 0.7;
    double ring = std::exp(-std::pow((q - 0.62) / 0.025, 2)) * 0.18;
    double i = clamp01(halo + core + streak + ring) * (1 - smoothstep(0.92, 1, q));
    return light(hex(0xffa040), core + streak * 0.6, i);
  });
  save_and_free(s, effect("bombflare.png"));
}

// ---------------------------------------------------------------- [SECTION] Fire

// Fire by temperature: deep red through orange and yellow to white.
static Colour fire_colour(double t) {
  t = clamp01(t);
  const Colour ramp[4] = {hex(0xb01e04), hex(0xff6a0c), hex(0xffc23a), hex(0xfff6d8)};
  double p = t * 3;
  int i = std::min(2, (int)p);
  return mix(ramp[i], ramp[i + 1], p - i);
}

static Colour fire_light(double t) {
  Colour c = fire_colour(t);
  c.a = clamp01(t * 1.7);
  return c;
}

// A billowing fireball.
static void make_explosion() {
  const int size = 192;
  cairo_surface_t* s = new_canvas(size, size);
  paint_pixels(s, [&](double x, double y) {
    double q = reach(x, y, size, size);
    double billow = fbm(x, y, 26, 4, 220);
    double density = 1 - smoothstep(0.35, 0.9, q + (billow - 0.5) * 0.55);
    double heat = density * (1.1 - q * 0.9) * (0.75 + 0.5 * billow);
    double ring = std::exp(-std::pow((q - 0.82) / 0.05, 2)) * 0.25;
    Colour c = fire_light(heat);
    c.a = clamp01(c.a + ring) * (1 - smoothstep(0.92, 1, q));
    return c;
  });
  save_and_free(s, effect("explosion.png"));
}

// One flame rising from its base at (18, 72), with a little ember glow under it.
static void make_fire() {
  const int w = 36, h = 84, base = 72;
  cairo_surface_t* s = new_canvas(w, h);
  paint_pixels(s, [&](double x, double y) {
    double up = (base - y) / 68.0, side = 1 - smoothstep(0.7, 0.95, std::fabs(x - 18) / 18);
    if (up < 0) {
      double glow = std::exp(-std::pow((x - 18) / 9, 2)) * (1 + up * 6) * side;
      return fire_light(std::max(0.0, glow) * 0.5);
    }
    double sway = (fbm(0, y, 14, 2, 230) - 0.5) * 10 * up;
    double half = 15 * std::pow(std::min(1.0, up * 4), 0.5) * std::pow(1 - std::min(up, 1.0), 0.9);
    double dx = std::fabs(x - 18 - sway);
    double lick = fbm(x * 1.5, y, 8, 2, 231);
    double body = half < 0.5 ? 0 : 1 - smoothstep(half * (0.55 + 0.45 * lick), half + 1, dx);
    double heat = body * (1.05 - up * 0.85) * (0.8 + 0.4 * lick);
    return fire_light(heat * side);
  });
  save_and_free(s, effect("fire.png"));
}

// The flash that strikes a column when the supergem reaches the floor: a white-gold pillar.
static void make_firebow() {
  const int w = 96, h = 200;
  cairo_surface_t* s = new_canvas(w, h);
  paint_pixels(s, [&](double x, double y) {
    double dx = std::fabs(x - 48) / 48, v = y / h;
    double flicker = 0.7 + 0.3 * value_noise(x, y, 7, 240);
    double core = std::exp(-dx * dx / 0.012) * flicker;
    double glow = std::exp(-dx * dx / 0.14) * 0.55;
    double along = std::pow(std::sin(PI * v), 0.8) * smoothstep(0, 0.04, v) * smoothstep(0, 0.04, 1 - v);
    double i = clamp01((core + glow) * along) * (1 - smoothstep(0.8, 1, dx));
    return light(hex(0xffc85a), core * 0.9, i);
  });
  save_and_free(s, effect("firebow.png"));
}

// A ring of flame swirling round a stone; cells 0..17 loop (cell 18 equals cell 0).
static const int ROUNDFIRE_CELL = 110, ROUNDFIRE_CELLS = 20, ROUNDFIRE_LOOP = 18;

static cairo_surface_t* roundfire_cell(int f) {
  cairo_surface_t* s = new_canvas(ROUNDFIRE_CELL, ROUNDFIRE_CELL);
  double t = (double)(f % ROUNDFIRE_LOOP) / ROUNDFIRE_LOOP, c = ROUNDFIRE_CELL / 2.0;
  paint_pixels(s, [&](double x, double y) {
    double r = std::hypot(x - c, y - c), a = std::atan2(y - c, x - c) / (2 * PI) + 0.5;
    // Tongues turn a third of the way round per loop (their pattern repeats three times round
    // the ring) while a second layer rises outwards; both wrap so the loop has no seam.
    double swirl = tile_noise(a * 24 - t * 8 + (r - 36) / 6, 0.5, 8, 1, 250);
    double rise = tile_noise(a * 12, (r - 30) / 5 - t * 4, 12, 4, 251);
    double height = 2 + 12 * smoothstep(0.3, 0.7, 0.65 * swirl + 0.35 * rise), out = r - 40;
    double tongue = out < 0 ? 0 : (1 - smoothstep(height * 0.3, height, out)) * clamp01(1 - out / 15);
    double ring = std::exp(-out * out / 12) * 0.5;
    double heat = std::max(ring, tongue * (0.55 + 0.5 * rise));
    Colour col = fire_light(heat);
    col.a *= 1 - smoothstep(50, 54, r);
    return col;
  });
  return s;
}

// ---------------------------------------------------------------- [SECTION] Background

// A living light: tight bright core, soft halo. Drawn very small, so it is kept smooth.
static void make_living_light(const char* name, Colour c) {
  const int size = 128;
  cairo_surface_t* s = new_canvas(size, size);
  paint_pixels(s, [&](double x, double y) {
    double q = reach(x, y, size, size);
    double core = std::exp(-q * q / 0.015), halo = std::pow(std::max(0.0, 1 - q), 2.5);
    return light(c, core * 0.8, clamp01(core + halo * 0.6));
  });
  save_and_free(s, effect(name));
}

// One falling drop as a streak along its path (down-right, one across for two down).
static void make_rain() {
  const int w = 32, h = 60;
  const double x0 = 5, y0 = 4, x1 = 27, y1 = 56;
  cairo_surface_t* s = new_canvas(w, h);
  paint_pixels(s, [&](double x, double y) {
    double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    double t = clamp01(((x - x0) * vx + (y - y0) * vy) / len2);
    double d = std::hypot(x - x0 - t * vx, y - y0 - t * vy);
    double a = std::exp(-d * d / 0.9) * std::pow(t, 1.5) * 0.7;
    return Colour{0.82, 0.9, 1, a};
  });
  save_and_free(s, effect("rain2.png"));
}

// A jagged line from a to b by midpoint displacement.
static void bolt_points(std::vector<double>& pts, double ax, double ay, double bx, double by,
                        double spread, int depth, Rng& rng) {
  if (depth == 0) {
    pts.push_back(bx), pts.push_back(by);
    return;
  }
  double mx = (ax + bx) / 2 + rng.range(-spread, spread), my = (ay + by) / 2;
  bolt_points(pts, ax, ay, mx, my, spread * 0.55, depth - 1, rng);
  bolt_points(pts, mx, my, bx, by, spread * 0.55, depth - 1, rng);
}

static void stroke_bolt(cairo_t* cr, const std::vector<double>& pts, double width, Colour c) {
  cairo_move_to(cr, pts[0], pts[1]);
  for (size_t i = 2; i < pts.size(); i += 2) cairo_line_to(cr, pts[i], pts[i + 1]);
  set_source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The bolt, from the top of the image down; its handle is 84 px below the top.
static void make_lightning() {
  const int w = 320, h = 640;
  Rng rng(260);
  std::vector<std::vector<double>> bolts;
  std::vector<double> main = {160, 0};
  bolt_points(main, 160, 0, 185, 610, 70, 7, rng);
  bolts.push_back(main);
  for (int b = 0; b < 4; b++) {
    size_t at = 2 * (size_t)rng.irange(20, 90);
    double sx = main[at], sy = main[at + 1], side = b % 2 ? 1 : -1;
    std::vector<double> branch = {sx, sy};
    bolt_points(branch, sx, sy, sx + side * rng.range(50, 110), sy + rng.range(90, 200), 30, 5, rng);
    bolts.push_back(branch);
  }
  cairo_surface_t* glow = new_canvas(w, h), *core = new_canvas(w, h);
  for (size_t b = 0; b < bolts.size(); b++) {
    double k = b ? 0.55 : 1;
    cairo_t* cr = cairo_create(glow);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    stroke_bolt(cr, bolts[b], 22 * k, {0.55, 0.6, 1, 0.75 * k});
    cairo_destroy(cr);
    cr = cairo_create(core);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    stroke_bolt(cr, bolts[b], 5 * k, {0.75, 0.82, 1, 0.9});
    cairo_destroy(cr);
  }
  blur(glow, 14);
  blur(core, 2);
  paste(glow, core);
  cairo_t* cr = cairo_create(glow);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (size_t b = 0; b < bolts.size(); b++) stroke_bolt(cr, bolts[b], b ? 1.2 : 2.2, {1, 1, 1, 1});
  cairo_destroy(cr);
  cairo_surface_destroy(core);
  // Fade the lower end, where the bolt reaches into the trees.
  fade_pixels(glow, [&](double, double y) { return 1 - smoothstep(h * 0.8, h, y); });
  save_and_free(glow, effect("lightning.png"));
}

// Sun rays from the middle outwards, drawn large and slowly swung through the canopy.
static void make_glower() {
  const int size = 256, rays = 16;
  Rng rng(270);
  double angle[rays], width[rays], power[rays];
  for (int k = 0; k < rays; k++) {
    angle[k] = (k + rng.range(-0.3, 0.3)) * 2 * PI / rays;
    width[k] = rng.range(0.04, 0.12), power[k] = rng.range(0.5, 1);
  }
  cairo_surface_t* s = new_canvas(size, size);
  paint_pixels(s, [&](double x, double y) {
    double q = reach(x, y, size, size), a = std::atan2(y - 128, x - 128), i = 0;
    for (int k = 0; k < rays; k++) {
      double off = std::remainder(a - angle[k], 2 * PI);
      i += power[k] * std::exp(-off * off / (width[k] * width[k]));
    }
    double falloff = std::pow(std::max(0.0, 1 - q), 1.4);
    double centre = std::pow(std::max(0.0, 1 - q / 0.35), 2);
    return Colour{1, 0.93, 0.72, clamp01(std::min(1.0, i) * falloff * 0.32 + centre * 0.25)};
  });
  save_and_free(s, effect("glower.png"));
}

// Butterflies seen from above, body upwards; the nine frames fold the wings from open
// (frame 0) to nearly closed (frame 8).
static const int FLY_W = 78, FLY_H = 54, FLY_FRAMES = 9;

struct FlyLook { Colour wing, edge, spot; };
static const FlyLook fly_looks[5] = {
    {},
    {hex(0x2f8cff), hex(0x0b1a3a), hex(0xd8f0ff)},  // blue
    {hex(0xff8a1c), hex(0x2a1204), hex(0xfff2d0)},  // orange
    {hex(0xffd83a), hex(0x3a2a06), hex(0xffffff)},  // yellow
    {hex(0xe060c8), hex(0x3a0a34), hex(0xffe0f6)},  // pink
};

static void fly_wing(cairo_t* cr, const FlyLook& look, double open, bool fore) {
  // One wing on the right side in its own space: x outwards, y down; scaled by `open`.
  cairo_save(cr);
  cairo_scale(cr, open, 1);
  if (fore) {
    cairo_move_to(cr, 1, -3);
    cairo_curve_to(cr, 10, -22, 30, -26, 36, -20);
    cairo_curve_to(cr, 38, -10, 26, 0, 1, 2);
  } else {
    cairo_move_to(cr, 1, 1);
    cairo_curve_to(cr, 18, 0, 30, 8, 26, 18);
    cairo_curve_to(cr, 20, 25, 6, 22, 1, 8);
  }
  cairo_close_path(cr);
  cairo_pattern_t* g = radial(4, 0, 2, 36, {{0, shade(look.wing, 1.25)}, {0.6, look.wing},
                                            {0.82, shade(look.wing, 0.75)}, {1, look.edge}});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_source(cr, look.edge);
  cairo_set_line_width(cr, 1.3 / std::max(open, 0.3));
  cairo_stroke(cr);
  // Pale spots near the wing tip.
  const double spots[2][3][2] = {{{30, -19}, {26, -13}, {33, -13}}, {{22, 15}, {17, 17}, {0, 0}}};
  for (int i = 0; i < (fore ? 3 : 2); i++) {
    cairo_arc(cr, spots[fore ? 0 : 1][i][0], spots[fore ? 0 : 1][i][1], fore ? 1.8 : 1.5, 0, 2 * PI);
    set_source(cr, look.spot);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

static cairo_surface_t* butterfly_cell(int kind, int frame) {
  const FlyLook& look = fly_looks[kind];
  double open = std::cos(frame / 8.0 * 82 * PI / 180);
  cairo_surface_t* s = new_canvas(FLY_W, FLY_H);
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, FLY_W / 2.0, 28);
  cairo_scale(cr, 0.88, 0.88);
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_scale(cr, side, 1);
    fly_wing(cr, look, open, false);
    fly_wing(cr, look, open, true);
    cairo_restore(cr);
  }
  // Wings turned up towards the eye darken a little.
  if (open < 0.9) {
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    set_source(cr, {0, 0, 0, 0.35 * (1 - open)});
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  // Body, head and antennae.
  cairo_save(cr);
  cairo_scale(cr, 2.2, 12);
  cairo_arc(cr, 0, 0.15, 1, 0, 2 * PI);
  cairo_restore(cr);
  cairo_pattern_t* body = linear(-2, 0, 2, 0, {{0, hex(0x6a5438)}, {1, hex(0x1a120a)}});
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  cairo_arc(cr, 0, -11, 2.6, 0, 2 * PI);
  set_source(cr, hex(0x241a10));
  cairo_fill(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * 1, -13);
    cairo_curve_to(cr, side * 3, -19, side * 6, -22, side * 8, -24);
    set_source(cr, hex(0x241a10));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_arc(cr, side * 8, -24, 1.2, 0, 2 * PI);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  drop_shadow(s, 1, 2, 2, 0.35);
  return s;
}

// ---------------------------------------------------------------- [SECTION] Debris

// A broken shard: an irregular polygon cut into facets, each lit differently.
struct ShardLook { Colour body, light, dark; bool granite; };

static ShardLook shard_look(int n) {
  if (n == 0) return {hex(0x8a7a62), hex(0xc8b894), hex(0x3e3426), false};
  if (n == 8) return {hex(0xa48c8c), hex(0xf7b2d4), hex(0x3a3036), true};  // rose granite
  return {stone_hues[n].base, stone_hues[n].light, stone_hues[n].dark, false};
}

static void make_shard(int n, bool second, const std::string& rel) {
  const int size = 32;
  ShardLook look = shard_look(n);
  Rng rng(300 + n * 2 + second);
  int corners = rng.irange(5, 7);
  double stretch = second ? 1.3 : 1.0, pts[16];
  for (int i = 0; i < corners; i++) {
    double a = i * 2 * PI / corners + rng.range(-0.3, 0.3), r = rng.range(7.5, 11);
    pts[2 * i] = 16 + r * std::cos(a) * stretch * 0.8, pts[2 * i + 1] = 16 + r * std::sin(a) / stretch;
  }
  cairo_surface_t* s = new_canvas(size, size);
  cairo_t* cr = cairo_create(s);
  double fx = 16 + rng.range(-2.5, 2.5), fy = 16 + rng.range(-2.5, 2.5);
  for (int i = 0; i < corners; i++) {
    int j = (i + 1) % corners;
    cairo_move_to(cr, fx, fy);
    cairo_line_to(cr, pts[2 * i], pts[2 * i + 1]);
    cairo_line_to(cr, pts[2 * j], pts[2 * j + 1]);
    cairo_close_path(cr);
    // A face turned towards the top left is lit.
    double mx = (pts[2 * i] + pts[2 * j]) / 2 - 16, my = (pts[2 * i + 1] + pts[2 * j + 1]) / 2 - 16;
    double lit = clamp01(0.5 - 0.5 * (mx + my) / 12 + rng.range(-0.15, 0.15));
    Colour face = lit > 0.5 ? mix(look.body, look.light, (lit - 0.5) * 1.6)
                            : mix(look.dark, look.body, lit * 2);
    if (look.granite && i % 2) face = mix(hex(0x8c8a86), hex(0xd0ccc4), lit);
    set_source(cr, face);
    cairo_fill_preserve(cr);
    set_source(cr, {1, 1, 1, 0.25});
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
  for (int i = 0; i < corners; i++) cairo_line_to(cr, pts[2 * i], pts[2 * i + 1]);
  cairo_close_path(cr);
  set_source(cr, shade(look.dark, 0.7));
  cairo_set_line_width(cr, 1.1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_destroy(cr);
  add_noise(s, 0.05, 320 + n);
  drop_shadow(s, 0.8, 1.2, 1.2, 0.4);
  save_and_free(s, rel);
}

// A chip of carved sandstone with a gilded edge, from the puzzle tiles.
static void make_tilepart() {
  cairo_surface_t* s = new_canvas(48, 48);
  cairo_t* cr = cairo_create(s);
  const double pts[] = {8, 10, 34, 6, 41, 22, 30, 40, 12, 37, 6, 24};
  for (int i = 0; i < 6; i++) cairo_line_to(cr, pts[2 * i], pts[2 * i + 1]);
  cairo_close_path(cr);
  cairo_pattern_t* g = linear(6, 6, 40, 40, {{0, hex(0xf3dfae)}, {0.5, hex(0xc9a86a)}, {1, hex(0x7a5a30)}});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_source(cr, hex(0xd9a93a));
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, 10, 12);
  cairo_line_to(cr, 33, 8.5);
  set_source(cr, {1, 0.97, 0.85, 0.8});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_destroy(cr);
  add_noise(s, 0.05, 330);
  drop_shadow(s, 1, 1.5, 1.5, 0.45);
  save_and_free(s, effect("tilepart.png"));
}

// A puff of warm temple dust swelling and thinning out over eight cells.
static const int SMOKE_CELL = 96, SMOKE_CELLS = 8;

static cairo_surface_t* smoke_cell(int f) {
  cairo_surface_t* s = new_canvas(SMOKE_CELL, SMOKE_CELL);
  double g = f / (SMOKE_CELLS - 1.0), c = SMOKE_CELL / 2.0;
  Rng rng(340);
  double bx[6], by[6], br[6];
  for (int i = 0; i < 6; i++) {
    double a = i * 2 * PI / 6 + rng.range(-0.4, 0.4);
    bx[i] = std::cos(a), by[i] = std::sin(a), br[i] = rng.range(0.7, 1.0);
  }
  double radius = 16 + 22 * std::sqrt(g), spread = 4 + 14 * g;
  double strength = (f == 0 ? 0.8 : 1.0) * std::pow(1 - g, 1.1) + 0.05;
  paint_pixels(s, [&](double x, double y) {
    double d = std::exp(-std::pow(std::hypot(x - c, y - c) / radius, 2) * 2);
    for (int i = 0; i < 6; i++) {
      double ox = c + bx[i] * spread, oy = c + by[i] * spread, rr = radius * 0.6 * br[i];
      d += 0.6 * std::exp(-std::pow(std::hypot(x - ox, y - oy) / rr, 2) * 2);
    }
    double wisp = fbm(x + f * 3, y - f * 4, 16, 3, 341);
    double density = clamp01(d * (0.5 + 0.8 * wisp) - 0.15) * strength;
    double lit = clamp01(0.5 - ((x - c) + (y - c)) / (2.5 * radius));
    Colour col = mix(hex(0x9a907e), hex(0xfaf3e2), lit);
    col.a = density * (1 - smoothstep(0.88, 1, reach(x, y, SMOKE_CELL, SMOKE_CELL)));
    return col;
  });
  return s;
}

// ---------------------------------------------------------------- [SECTION] Vines

// A context that draws a little smaller about the middle of a size x size canvas, so that
// outlines and shadows stay inside it.
static cairo_t* inset_context(cairo_surface_t* s, int size, double k) {
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, size / 2.0, size / 2.0);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -size / 2.0, -size / 2.0);
  return cr;
}

static void make_chainpart(int n) {
  cairo_surface_t* s = new_canvas(32, 32);
  cairo_t* cr = inset_context(s, 32, 0.82);
  if (n == 1) {
    const double a[] = {7, 25, 13, 17, 19, 12, 25, 6}, b[] = {9, 27, 12, 19, 20, 14, 23, 5};
    draw_vine_stem(cr, b, 4, 3.6);
    draw_vine_stem(cr, a, 4, 4.4);
  } else {
    const double a[] = {6, 8, 14, 13, 20, 20, 26, 24};
    draw_vine_stem(cr, a, 4, 4.4);
    draw_leaf(cr, 15, 15, -70, 12, 4.5, vine_green);
  }
  cairo_destroy(cr);
  drop_shadow(s, 1, 1.5, 1.5, 0.4);
  save_and_free(s, numbered("chainpart", n));
}

static void make_leaf(int n) {
  const struct { double angle, len, width; uint32_t green; } leaves[5] = {
      {}, {-35, 24, 7, 0x4e9a2c}, {-50, 20, 8.5, 0x6cb83a}, {-25, 26, 6, 0x3a7a26},
      {-40, 22, 7.5, 0x9aba3a}};
  cairo_surface_t* s = new_canvas(32, 32);
  cairo_t* cr = cairo_create(s);
  auto& l = leaves[n];
  double rad = l.angle * PI / 180;
  draw_leaf(cr, 16 - std::cos(rad) * l.len / 2, 16 - std::sin(rad) * l.len / 2, l.angle, l.len,
            l.width, hex(l.green));
  cairo_destroy(cr);
  add_noise(s, 0.03, 350 + n);
  drop_shadow(s, 1, 1.5, 1.5, 0.35);
  save_and_free(s, numbered("leaf", n));
}

// Bits of torn vine: tendrils, stems with small leaves, a leaf pair.
static void make_liane(int n) {
  cairo_surface_t* s = new_canvas(40, 40);
  cairo_t* cr = inset_context(s, 40, 0.85);
  Rng rng(360 + n);
  if (n % 2) {
    const double stem[] = {6, 30, 14, 22, 22, 18, 32, 10};
    draw_vine_stem(cr, stem, 4, n == 5 ? 2.6 : 3.4);
    draw_leaf(cr, 18, 19, rng.range(-120, -80), rng.range(11, 14), 4.5, hex(0x5aa232));
    if (n != 1) draw_leaf(cr, 26, 14, rng.range(10, 40), 11, 4, hex(0x4a8a28));
  } else {
    // A coiled tendril on a short stem.
    const double stem[] = {6, 34, 12, 26, 18, 22};
    draw_vine_stem(cr, stem, 3, 2.8);
    draw_tendril(cr, 18, 22, 50, 2.2, 1.0, [&](double t) {
      double a = -PI / 2 + t * 2.2 * 2 * PI, r = 10 * (1 - t) + 1.5;
      return std::pair(24 + r * std::cos(a) * (n == 4 ? -1 : 1), 18 + r * std::sin(a));
    });
  }
  cairo_destroy(cr);
  drop_shadow(s, 1, 1.5, 1.5, 0.4);
  save_and_free(s, numbered("liane", n));
}

// ---------------------------------------------------------------- [SECTION] Groups

static void make_coloured_sets() {
  for (int n = 1; n <= STONE_COLOURS; n++) {
    make_glow("glb", n, 32, 3, 0.05, 0.9, 0.3);     // small bright blob with a white core
    make_glow("glo", n, 128, 2.4, 0.02, 0.7, 0.25);  // wide halo, gently brighter middle
    make_fb(n);
  }
  for (int n = 0; n <= STONE_COLOURS; n++) {
    make_circle(n);
    make_star(n);
    make_shard(n, false, numbered("dirt", n));
    make_shard(n, true, numbered("dirt", n, "-2"));
  }
}

static void make_background_effects() {
  make_living_light("glowworm.png", hex(0xb8ff5a));
  make_living_light("insect.png", hex(0xffc860));
  make_rain();
  make_lightning();
  make_glower();
  for (int k = 1; k <= 4; k++)
    save_and_free(strip(FLY_W, FLY_H, FLY_FRAMES, [k](int f) { return butterfly_cell(k, f); }),
                  numbered("butterfly", k));
}

ASSET_GROUP(effects) {
  make_coloured_sets();
  make_glowstars();
  make_spikes();
  make_bombflare();
  make_explosion();
  make_fire();
  make_firebow();
  save_and_free(strip(ROUNDFIRE_CELL, ROUNDFIRE_CELL, ROUNDFIRE_CELLS, roundfire_cell),
                effect("roundfire1.png"));
  make_background_effects();
  make_tilepart();
  save_and_free(strip(SMOKE_CELL, SMOKE_CELL, SMOKE_CELLS, smoke_cell), effect("smoke1.png"));
  for (int n = 1; n <= 2; n++) make_chainpart(n);
  for (int n = 1; n <= 4; n++) make_leaf(n);
  for (int n = 1; n <= 5; n++) make_liane(n);
}
