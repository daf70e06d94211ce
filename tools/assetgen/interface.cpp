// interface.cpp -- buttons, popup frame and its widgets, the welcome sign, the loading bar
// and the game's time bar. No words are drawn here: labels are drawn over the images.
//
// [SECTION] Labelled buttons   [SECTION] Icon buttons   [SECTION] Map medallions
// [SECTION] Popup frame        [SECTION] Popup widgets  [SECTION] Welcome sign
// [SECTION] Liquid bars        [SECTION] Help pictures
#include <algorithm>
#include <cmath>

#include "artkit.h"
#include "uikit.h"

static const Colour INK = hex(0x3b2a1a);
static const Colour SLATE = hex(0x33433d);      // the main menu's dark slabs
static const Colour MOSS_STONE = hex(0x4a5f56);  // the other buttons' lighter stone
static const double SHADOW = 0.55;

// Finishes a picture: a soft shadow below, then the file.
static void finish(cairo_surface_t* s, const char* path, double dy = 2.5, double radius = 3.5,
                   double opacity = SHADOW) {
  if (opacity > 0) drop_shadow(s, 0, dy, radius, opacity);
  save_and_free(s, path);
}

// ---------------------------------------------------------------- [SECTION] Labelled buttons

// Labels of font 2 sit on their baseline at the button's centre plus the kind's offset, so
// their capitals (about 13 px at scale 1) rise above it. The slab is lifted to centre it on
// the label: below it lies transparent room for the shadow (part of the sensitive area).
static double slab_bottom_room(double label_offset, double label_scale) {
  const double cap = 13;
  double label_middle = label_offset - cap * label_scale / 2;
  return std::max(5.0, 2 - 2 * label_middle);
}


// The small symbols engraved on the main menu's end medallions.
enum Emblem { EMBLEM_PLAY, EMBLEM_RANKING, EMBLEM_OPTIONS, EMBLEM_QUIT };

static void emblem_path(cairo_t* cr, Emblem e, double cx, double cy, double r) {
  cairo_new_path(cr);
  switch (e) {
    case EMBLEM_PLAY:  // a forward triangle
      cairo_move_to(cr, cx - r * 0.45, cy - r * 0.62);
      cairo_line_to(cr, cx + r * 0.66, cy);
      cairo_line_to(cr, cx - r * 0.45, cy + r * 0.62);
      cairo_close_path(cr);
      break;
    case EMBLEM_RANKING:  // a star
      star_path(cr, cx, cy + r * 0.05, r * 0.78, r * 0.34, 0);
      break;
    case EMBLEM_OPTIONS:  // a cog with eight teeth and a hole
      for (int i = 0; i < 16; i++) {
        double a0 = (i * 22.5 - 5.5) * PI / 180, a1 = (i * 22.5 + 5.5) * PI / 180;
        double rr = i % 2 ? r * 0.52 : r * 0.74;
        cairo_arc(cr, cx, cy, rr, a0, a1);
      }
      cairo_close_path(cr);
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, cx, cy, r * 0.24, 2 * PI, 0);
      cairo_close_path(cr);
      break;
    case EMBLEM_QUIT:  // a temple doorway: an arch with a dark opening
      cairo_move_to(cr, cx - r * 0.6, cy + r * 0.66);
      cairo_line_to(cr, cx - r * 0.6, cy - r * 0.1);
      cairo_arc(cr, cx, cy - r * 0.1, r * 0.6, PI, 2 * PI);
      cairo_line_to(cr, cx + r * 0.6, cy + r * 0.66);
      cairo_close_path(cr);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, cx - r * 0.28, cy + r * 0.66);
      cairo_arc(cr, cx, cy - r * 0.05, r * 0.28, PI, 2 * PI);
      cairo_line_to(cr, cx + r * 0.28, cy + r * 0.66);
      cairo_close_path(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      break;
  }
}

// A gem-glass medallion with an engraved gold emblem.
static void draw_emblem_medallion(cairo_surface_t* s, double cx, double cy, double r, Colour gem,
                                  Emblem e) {
  relief_layer(s, 1.8, 1.3, [&](cairo_t* cr) {
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    fill_with(cr, gold_pattern(cy - r, cy + r));
  });

  cairo_t* cr = cairo_create(s);
  draw_gem(cr, cx, cy, r * 0.78, gem);
  cairo_destroy(cr);

  cairo_surface_t* mark = canvas_like(s);
  cr = cairo_create(mark);
  emblem_path(cr, e, cx, cy, r * 0.62);
  fill_with(cr, gold_pattern(cy - r * 0.5, cy + r * 0.5));
  cairo_destroy(cr);
  bevel(mark, 1.2, 1.4);
  drop_shadow(mark, 0.6, 1.2, 1.5, 0.8);
  paste(s, mark);
  cairo_surface_destroy(mark);
}

// One of the four main menu buttons: a dark slab with a medallion at each end.
static void make_menu_button(const char* path, Colour gem, Emblem e, uint64_t seed) {
  const int W = 326;
  const double slab_h = 50, top = 5, room = slab_bottom_room(3, 1);
  const int H = (int)std::lround(top + slab_h + room);
  cairo_surface_t* s = new_canvas(W, H);
  draw_slab(s, 18, top, W - 36, slab_h, {SLATE, 12, 3.5, seed});
  draw_emblem_medallion(s, 26, top + slab_h / 2, 22, gem, e);
  draw_emblem_medallion(s, W - 26, top + slab_h / 2, 22, gem, e);
  finish(s, path);
}

// Small gold diamonds that close the ends of a slab's label field.
static void draw_end_studs(cairo_surface_t* s, double x0, double x1, double cy, double r) {
  relief_layer(s, 1.0, 1.5, [&](cairo_t* cr) {
    for (double x : {x0, x1}) {
      cairo_move_to(cr, x, cy - r);
      cairo_line_to(cr, x + r * 0.8, cy);
      cairo_line_to(cr, x, cy + r);
      cairo_line_to(cr, x - r * 0.8, cy);
      cairo_close_path(cr);
    }
    fill_with(cr, gold_pattern(cy - r, cy + r));
  });
}

// A plain labelled slab: `slab_h` tall and `w` wide, with its end studs of radius `stud`.
static void make_slab_button(const char* path, int w, double slab_h, double label_offset,
                             double label_scale, double stud, uint64_t seed) {
  int h = (int)std::lround(2 + slab_h + slab_bottom_room(label_offset, label_scale));
  cairo_surface_t* s = new_canvas(w, h);
  draw_slab(s, 3, 2, w - 6, slab_h, {MOSS_STONE, slab_h * 0.24, 3.0, seed});
  if (stud > 0) draw_end_studs(s, 3 + 13 + stud * 0.2, w - 3 - 13 - stud * 0.2, 2 + slab_h / 2, stud);
  finish(s, path, 2, 3, 0.5);
}

// ---------------------------------------------------------------- [SECTION] Icon buttons

static void arrow_path(cairo_t* cr, double cx, double cy, double r, bool left) {
  double d = left ? -1 : 1;
  cairo_new_path(cr);
  cairo_move_to(cr, cx + d * r * 0.78, cy);
  cairo_line_to(cr, cx + d * r * 0.02, cy - r * 0.7);
  cairo_line_to(cr, cx + d * r * 0.02, cy - r * 0.3);
  cairo_line_to(cr, cx - d * r * 0.66, cy - r * 0.3);
  cairo_line_to(cr, cx - d * r * 0.66, cy + r * 0.3);
  cairo_line_to(cr, cx + d * r * 0.02, cy + r * 0.3);
  cairo_line_to(cr, cx + d * r * 0.02, cy + r * 0.7);
  cairo_close_path(cr);
}

// A gold symbol with relief and a dark cast shadow, painted over a medallion.
static void paint_gold_symbol(cairo_surface_t* s, void (*shape)(cairo_t*, double, double, double, bool),
                              double cx, double cy, double r, bool flag) {
  cairo_surface_t* mark = canvas_like(s);
  cairo_t* cr = cairo_create(mark);
  shape(cr, cx, cy, r, flag);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 0.23, 0.15, 0.07);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke_preserve(cr);
  fill_with(cr, gold_pattern(cy - r, cy + r));
  cairo_destroy(cr);
  bevel(mark, 1.4, 1.3);
  drop_shadow(mark, 0.8, 1.8, 2, 0.7);
  paste(s, mark);
  cairo_surface_destroy(mark);
}

static void make_arrow(const char* path, bool left) {
  cairo_surface_t* s = new_canvas(70, 70);
  draw_medallion(s, 35, 34, 31, hex(0x3d5a52), 41);
  paint_gold_symbol(s, arrow_path, left ? 33 : 37, 34, 22, left);
  finish(s, path);
}

static void menu_bars_path(cairo_t* cr, double cx, double cy, double r, bool) {
  cairo_new_path(cr);
  for (int i = -1; i <= 1; i++) pill(cr, cx - r * 0.62, cy + i * r * 0.42 - r * 0.13, r * 1.24, r * 0.26);
}

static void make_pause() {
  cairo_surface_t* s = new_canvas(78, 78);
  draw_medallion(s, 39, 38, 34, hex(0x3d5a52), 43);
  paint_gold_symbol(s, menu_bars_path, 39, 38, 24, false);
  finish(s, "data/ui/pause.png");
}

// A page dot of the map: an empty gold-ringed socket the page marker sits in.
static void make_nav() {
  cairo_surface_t* s = new_canvas(56, 48);
  draw_medallion(s, 28, 23, 17, hex(0x2c3c37), 47);
  finish(s, "data/map/nav.png", 2, 3, 0.5);
}

// The slider knob: a gold boss with a green gem.
static void make_knob() {
  cairo_surface_t* s = new_canvas(42, 44);
  relief_layer(s, 3, 1.2, [&](cairo_t* cr) {
    cairo_arc(cr, 21, 21, 17, 0, 2 * PI);
    fill_with(cr, gold_pattern(4, 38));
  });
  cairo_t* cr = cairo_create(s);
  draw_gem(cr, 21, 21, 9.5, hex(0x2f9e58));
  cairo_destroy(cr);
  finish(s, "data/ui/button5.png", 2, 3, 0.6);
}

// ---------------------------------------------------------------- [SECTION] Map medallions

// Sandstone level face inside a carved ring: the level number is drawn dark over its upper
// half, the stars over its lower rim.
static void draw_level_face(cairo_surface_t* s, double c, double r_ring, Colour ring, uint64_t seed) {
  draw_medallion(s, c, c, r_ring, ring, seed);
  // Notches around the ring, carved in.
  cairo_surface_t* notches = canvas_like(s);
  cairo_t* cr = cairo_create(notches);
  for (int i = 0; i < 16; i++) {
    double a = i * 22.5 * PI / 180, rr = r_ring * 0.885;
    cairo_arc(cr, c + rr * cos(a), c + rr * sin(a), r_ring * 0.045, 0, 2 * PI);
    cairo_new_sub_path(cr);
  }
  set_source(cr, shade(ring, 0.5));
  cairo_fill(cr);
  cairo_destroy(cr);
  paste(s, notches, 0, 0, 0.8);
  cairo_surface_destroy(notches);

  cairo_surface_t* face = canvas_like(s);
  cr = cairo_create(face);
  double rf = r_ring * 0.76;
  cairo_arc(cr, c, c, rf, 0, 2 * PI);
  fill_with(cr, radial(c - rf * 0.25, c - rf * 0.35, rf * 0.1, rf * 1.25,
                       {{0, hex(0xf6e8c2)}, {0.55, hex(0xe2c98e)}, {1, hex(0xb28f55)}}));
  cairo_destroy(cr);
  mottle(face, 22, 0.12, seed + 5);
  add_noise(face, 0.03, seed + 6);
  bevel(face, 3.0, -0.8);
  // A thin gold line round the face.
  cr = cairo_create(face);
  cairo_arc(cr, c, c, rf - 1, 0, 2 * PI);
  stroke_with(cr, gold_pattern(c - rf, c + rf), 2.0);
  cairo_destroy(cr);
  paste(s, face);
  cairo_surface_destroy(face);
}

static void make_level1() {
  cairo_surface_t* s = new_canvas(136, 136);
  draw_level_face(s, 68, 62, hex(0x4a6359), 51);
  finish(s, "data/map/level1.png", 3, 4, 0.55);
}

// A special level: a jade ring inside a gold sunburst.
static void make_level2() {
  const double c = 74;
  cairo_surface_t* s = new_canvas(148, 148);
  relief_layer(s, 1.5, 1.3, [&](cairo_t* cr) {
    for (int i = 0; i < 16; i++) {
      double a = (i * 22.5 + 11.25) * PI / 180, da = 7 * PI / 180;
      double ro = i % 2 ? 66 : 71;
      cairo_move_to(cr, c + 50 * cos(a - da * 1.6), c + 50 * sin(a - da * 1.6));
      cairo_line_to(cr, c + ro * cos(a), c + ro * sin(a));
      cairo_line_to(cr, c + 50 * cos(a + da * 1.6), c + 50 * sin(a + da * 1.6));
      cairo_close_path(cr);
    }
    fill_with(cr, gold_pattern(c - 70, c + 70));
  });
  draw_level_face(s, c, 60, hex(0x1f7a62), 53);
  // Four small rubies on the ring.
  cairo_t* cr = cairo_create(s);
  for (int i = 0; i < 4; i++) {
    double a = (i * 90 + 45) * PI / 180;
    draw_gem(cr, c + 53 * cos(a), c + 53 * sin(a), 5.5, hex(0xd3262b));
  }
  cairo_destroy(cr);
  finish(s, "data/map/level2.png", 3, 4, 0.55);
}

// ---------------------------------------------------------------- [SECTION] Popup frame

static void make_corners() {
  for (int i = 0; i < 2; i++) {
    cairo_surface_t* s = new_canvas(52, 52);
    paint_corner(s, 1, 1, 48, i == 1);
    finish(s, i == 0 ? "data/ui/coll.png" : "data/ui/coll2.png", 0, 0, 0);
  }
}

// The title plaque of the popup: dark stone in gold, with red ribbon tails behind it.
static void paint_title_plaque(cairo_surface_t* s, double cx, double top, double w, double h) {
  cairo_surface_t* tails = canvas_like(s);
  cairo_t* cr = cairo_create(tails);
  for (int side = -1; side <= 1; side += 2) {
    double x0 = cx + side * (w / 2 - 20), x1 = cx + side * (w / 2 + 34), yb = top + h * 0.28;
    cairo_move_to(cr, x0, yb);
    cairo_line_to(cr, x1, yb + 4);
    cairo_line_to(cr, x1 - side * 12, yb + h * 0.36);
    cairo_line_to(cr, x1, yb + h * 0.7);
    cairo_line_to(cr, x0, yb + h * 0.66);
    cairo_close_path(cr);
  }
  fill_with(cr, linear(0, top, 0, top + h, {{0, hex(0xc0392b)}, {0.5, hex(0x8e1f1a)}, {1, hex(0x5a1210)}}));
  cairo_destroy(cr);
  mottle(tails, 9, 0.08, 71);
  bevel(tails, 2.5, 0.9);
  drop_shadow(tails, 0, 2, 3, 0.5);
  paste(s, tails);
  cairo_surface_destroy(tails);

  cairo_surface_t* plaque = new_canvas(width_of(s), height_of(s));
  draw_slab(plaque, cx - w / 2, top, w, h, {hex(0x2f4a45), 16, 4.0, 73});
  drop_shadow(plaque, 0, 3, 4, 0.6);
  paste(s, plaque);
  cairo_surface_destroy(plaque);
  cr = cairo_create(s);
  draw_gem(cr, cx - w / 2 + 17, top + h / 2, 6, hex(0xd3262b));
  draw_gem(cr, cx + w / 2 - 17, top + h / 2, 6, hex(0xd3262b));
  cairo_destroy(cr);
}

// 640 x 612, centre (320, 306): parchment from 44 px below the top, a gold-rimmed border,
// corner filigree, and the title plaque around the title's baseline 238 px above the centre.
static void make_popup() {
  const int W = 640, H = 612;
  const double px = 18, py = 46, pw = W - 36, ph = H - 46 - 16;
  cairo_surface_t* s = new_canvas(W, H);

  draw_parchment_panel(s, px, py, pw, ph, 58, 61);

  paint_title_plaque(s, W / 2.0, 2, 460, 82);
  finish(s, "data/ui/popup.png", 5, 8, 0.6);
}

// The shade laid over the screen behind a popup, at a quarter of the widest screen's size
// (the game scales it up): a soft dusk, darker towards the corners, so the parchment stands
// out and the scene behind stays readable.
static void make_dim() {
  const int W = 342, H = 192;
  cairo_surface_t* s = new_canvas(W, H);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, 1, (double)H / W);
  cairo_pattern_t* shade = radial(W / 2.0, W / 2.0, W * 0.12, W * 0.62,
                                  {{0, hex(0x0a0804, 0.42)}, {1, hex(0x0a0804, 0.72)}});
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_destroy(cr);
  save_and_free(s, "data/ui/dim.png");
}

// ---------------------------------------------------------------- [SECTION] Popup widgets

// A separator: a dark ink rule fading at both ends with a small gold diamond in the middle.
static void make_line() {
  const int W = 524, H = 14;
  cairo_surface_t* s = new_canvas(W, H);
  cairo_t* cr = cairo_create(s);
  auto fade = [&](Colour c) {
    return linear(0, 0, W, 0, {{0, hex(0, 0)}, {0.12, c}, {0.88, c}, {1, hex(0, 0)}});
  };
  cairo_rectangle(cr, 2, 6, W - 4, 1.6);
  fill_with(cr, fade(with_alpha(INK, 0.7)));
  cairo_rectangle(cr, 2, 7.6, W - 4, 1.2);
  fill_with(cr, fade(hex(0xfff6dc, 0.55)));
  cairo_move_to(cr, W / 2.0, 1.5);
  cairo_line_to(cr, W / 2.0 + 6, 7);
  cairo_line_to(cr, W / 2.0, 12.5);
  cairo_line_to(cr, W / 2.0 - 6, 7);
  cairo_close_path(cr);
  fill_with(cr, gold_pattern(1, 13));
  cairo_destroy(cr);
  save_and_free(s, "data/ui/line.png");
}

// The volume slider's track: a carved groove whose inner channel runs 176 px either side of
// the centre, where its fill and knob travel.
static void make_track() {
  const int W = 366, H = 32;
  cairo_surface_t* s = new_canvas(W, H);
  relief_layer(s, 1.6, 1.2, [&](cairo_t* cr) {
    pill(cr, 1, 3, W - 2, 26);
    fill_with(cr, gold_pattern(3, 29));
  });
  cairo_surface_t* groove = canvas_like(s);
  cairo_t* cr = cairo_create(groove);
  pill(cr, W / 2.0 - 178, 7, 356, 18);
  fill_with(cr, linear(0, 7, 0, 25, {{0, hex(0x1b2522)}, {1, hex(0x3e4f48)}}));
  cairo_destroy(cr);
  add_noise(groove, 0.04, 81);
  bevel(groove, 2.5, -1.2);
  paste(s, groove);
  cairo_surface_destroy(groove);
  finish(s, "data/ui/optionstrack.png", 1.5, 2, 0.45);
}

// Glowing liquid light: a body with a bright band and a glint line, and a soft halo. It is
// computed per pixel from the distance to its outline so that a cut anywhere along the run
// (the 1 and 10 px pieces, the end cap) continues exactly where the next piece starts.
struct Liquid {
  Colour deep, mid, bright, glow;
};
static const Liquid GOLD_LIGHT = {hex(0xc2700f), hex(0xf3b63a), hex(0xfff3c4), hex(0xffc24a)};
static const Liquid JADE_LIGHT = {hex(0x0f7a63), hex(0x2fd0a4), hex(0xe4fff4), hex(0x46f0c0)};
static const double HALO = 7;  // reach of the glow beyond the body, in px

// The body's colour at height t across it (0 top, 1 bottom).
static Colour liquid_colour(const Liquid& l, double t) {
  const std::pair<double, Colour> stops[] = {{0, l.mid}, {0.12, l.bright}, {0.22, shade(l.bright, 0.97)},
                                             {0.5, l.mid}, {0.85, l.deep}, {1, shade(l.deep, 0.8)}};
  for (int i = 1; i < 6; i++)
    if (t <= stops[i].first)
      return mix(stops[i - 1].second, stops[i].second,
                 (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first));
  return stops[5].second;
}

// Paints a run of liquid `r` px in half height, centred on row cy (cy is a pixel's middle,
// so the run is symmetric about that row), from a round left end whose leftmost point is at
// x_end to beyond the canvas's right edge.
static void paint_liquid(cairo_surface_t* s, const Liquid& l, double cy, double r, double x_end,
                         double halo_alpha) {
  double ex = x_end + r;  // centre of the round end
  for_each_pixel(s, [&](uint32_t& p, int x, int y) {
    double px = x + 0.5, py = y + 0.5, dy = py - cy;
    double d = (px >= ex ? std::abs(dy) : std::hypot(px - ex, dy)) - r;  // outside > 0
    double body = std::clamp(0.5 - d, 0.0, 1.0);
    double glow = d > 0 ? halo_alpha * std::exp(-(d * d) / (HALO * HALO / 2)) : halo_alpha;
    Colour c = liquid_colour(l, std::clamp((dy + r) / (2 * r), 0.0, 1.0));
    double a = body + glow * (1 - body);
    if (a <= 0.002) return;
    auto ch = [&](double bc, double gc) {
      return (uint32_t)std::lround(255 * (bc * body + gc * glow * (1 - body)));
    };
    p = (uint32_t)std::lround(255 * a) << 24 | ch(c.r, l.glow.r) << 16 | ch(c.g, l.glow.g) << 8 |
        ch(c.b, l.glow.b);
  });
}

// The slider's fill: 402 x 86 with its handle (25, 43) at the left end of the liquid, which
// is 352 px long at scale 1 (the whole channel at volume 350).
static void make_track_fill() {
  cairo_surface_t* s = new_canvas(402, 86);
  paint_liquid(s, GOLD_LIGHT, 43.5, 7.5, 25, 0.55);
  // The run ends 352 px after its start: fade the halo out and cut the body there.
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_rectangle(cr, 25 + 352, 0, 402, 86);
  set_source(cr, hex(0, 1));
  cairo_fill(cr);
  cairo_destroy(cr);
  save_and_free(s, "data/ui/optionstrackfill.png");
}

// A check box: a small recessed parchment square in a gold frame.
static void make_checkbox() {
  cairo_surface_t* s = new_canvas(34, 34);
  relief_layer(s, 1.4, 1.3, [&](cairo_t* cr) {
    rounded_rect(cr, 2, 2, 29, 29, 6);
    fill_with(cr, gold_pattern(2, 31));
  });
  relief_layer(s, 2.0, -1.2, [&](cairo_t* cr) {
    rounded_rect(cr, 6, 6, 21, 21, 3.5);
    fill_with(cr, linear(0, 6, 0, 27, {{0, hex(0xcdb07a)}, {1, hex(0xf4e7c6)}}));
  });
  finish(s, "data/ui/cb.png", 1, 1.5, 0.45);
}

// The check mark: a bold green ink tick that overshoots the box's top right corner.
static void make_check() {
  cairo_surface_t* s = new_canvas(44, 40);
  cairo_t* cr = cairo_create(s);
  cairo_move_to(cr, 9, 21);
  cairo_curve_to(cr, 13, 23, 16, 27, 18, 32);
  cairo_curve_to(cr, 23, 20, 30, 11, 39, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 0.08, 0.2, 0.07);
  cairo_set_line_width(cr, 8.5);
  cairo_stroke_preserve(cr);
  stroke_with(cr, linear(0, 5, 0, 32, {{0, hex(0x8ee06a)}, {0.5, hex(0x3f9c2c)}, {1, hex(0x22651a)}}), 5.0);
  cairo_destroy(cr);
  bevel(s, 1.2, 1.2);
  finish(s, "data/ui/h.png", 1, 1.5, 0.5);
}

// The highlight bar of a hovered popup row: a soft warm glow, strongest in the middle.
static void make_bar() {
  const int W = 444, H = 42;
  cairo_surface_t* s = new_canvas(W, H);
  cairo_t* cr = cairo_create(s);
  pill(cr, 6, 6, W - 12, H - 12);
  fill_with(cr, linear(0, 0, W, 0, {{0, hex(0xffd56a, 0.0)}, {0.2, hex(0xffd56a, 0.42)},
                                    {0.5, hex(0xffe8a6, 0.55)}, {0.8, hex(0xffd56a, 0.42)},
                                    {1, hex(0xffd56a, 0.0)}}));
  cairo_destroy(cr);
  blur(s, 4);
  cr = cairo_create(s);
  cairo_rectangle(cr, W * 0.1, 7, W * 0.8, 1.2);
  fill_with(cr, linear(W * 0.1, 0, W * 0.9, 0, {{0, hex(0xfff6d8, 0)}, {0.5, hex(0xfff6d8, 0.8)},
                                                 {1, hex(0xfff6d8, 0)}}));
  cairo_rectangle(cr, W * 0.1, H - 8.2, W * 0.8, 1.2);
  fill_with(cr, linear(W * 0.1, 0, W * 0.9, 0, {{0, hex(0xb07a20, 0)}, {0.5, hex(0xb07a20, 0.6)},
                                                 {1, hex(0xb07a20, 0)}}));
  cairo_destroy(cr);
  save_and_free(s, "data/ui/bar.png");
}

// ---------------------------------------------------------------- [SECTION] Welcome sign

// A dark stone plaque in gold hung on the menu: the player's greeting stands across its
// centre and the small players button is centred 22 px below it, so the slab reaches from
// 30 px above the centre to 46 px below, clear of the play button further down.
static void make_welcome() {
  const int W = 480, H = 104;
  cairo_surface_t* s = new_canvas(W, H);
  // Leaves tucked behind both ends.
  relief_layer(s, 2, 1.0, [&](cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
      for (int i = 0; i < 3; i++) {
        double bx = W / 2.0 + side * 214, by = H / 2.0 - 2 + i * 10;
        double a = (side < 0 ? PI : 0) + (i - 1) * 0.55;
        double len = 30 - std::abs(i - 1) * 6;
        double tx = bx + len * cos(a), ty = by + len * sin(a);
        double nx = -sin(a) * 8, ny = cos(a) * 8;
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + nx + (tx - bx) * 0.3, by + ny + (ty - by) * 0.3,
                       tx + nx * 0.4, ty + ny * 0.4, tx, ty);
        cairo_curve_to(cr, tx - nx * 0.4, ty - ny * 0.4, bx - nx + (tx - bx) * 0.3,
                       by - ny + (ty - by) * 0.3, bx, by);
        cairo_close_path(cr);
      }
    }
    fill_with(cr, linear(0, 20, 0, H - 20, {{0, hex(0x6fb04a)}, {1, hex(0x1f5a2a)}}));
  });

  draw_slab(s, 14, 22, W - 28, 76, {hex(0x2d4540), 18, 4.5, 91});
  cairo_t* cr = cairo_create(s);
  draw_gem(cr, 38, 60, 7, hex(0xd3262b));
  draw_gem(cr, W - 38, 60, 7, hex(0xd3262b));
  cairo_destroy(cr);
  finish(s, "data/ui/welcome.png", 4, 6, 0.6);
}

// ---------------------------------------------------------------- [SECTION] Liquid bars

// Geometry shared by the loading bar and the time bar: the fill starts 190 px left of the
// bar's centre and is at most 380 px long; its end caps reach 20 px beyond both ends.
static const int BAR_W = 500, BAR_H = 84;
static const double FILL_LEFT = -190, FILL_MAX = 380, CAP = 20;
static const double LIQUID_CORE = 27;  // liquid height: odd, so a pixel row is its middle
static const int PIECE_H = 68;          // pieces and caps: handle y 34 is the liquid's middle

// The frame of a bar: a carved stone bar in gold with a recessed channel for the liquid.
static void make_bar_frame(const char* path, Colour stone, Colour channel_top,
                           Colour channel_bottom, uint64_t seed) {
  cairo_surface_t* s = new_canvas(BAR_W, BAR_H);
  double cx = BAR_W / 2.0, cy = BAR_H / 2.0;
  double gx = cx + FILL_LEFT - CAP - 4, gw = FILL_MAX + 2 * CAP + 8;
  draw_slab(s, 8, cy - 31, BAR_W - 16, 60, {stone, 18, 4.0, seed});
  relief_layer(s, 1.4, -1.0, [&](cairo_t* cr) {
    pill(cr, gx - 3, cy - 20, gw + 6, 40);
    fill_with(cr, gold_pattern(cy - 20, cy + 20));
  });
  cairo_surface_t* channel = canvas_like(s);
  cairo_t* cr = cairo_create(channel);
  pill(cr, gx, cy - 17, gw, 34);
  fill_with(cr, linear(0, cy - 17, 0, cy + 17, {{0, channel_top}, {1, channel_bottom}}));
  cairo_destroy(cr);
  mottle(channel, 20, 0.1, seed + 9);
  add_noise(channel, 0.03, seed + 10);
  bevel(channel, 3.5, -1.3);
  paste(s, channel);
  cairo_surface_destroy(channel);
  cr = cairo_create(s);
  draw_gem(cr, 26, cy, 7, hex(0xd3262b));
  draw_gem(cr, BAR_W - 26, cy, 7, hex(0xd3262b));
  cairo_destroy(cr);
  finish(s, path, 3, 4, 0.6);
}

// The fill pieces: a 1 px and a 10 px slice of the liquid and the 20 px left end cap,
// whose right edge (x 20) is its handle; drawn mirrored it closes the right end.
static void make_fill_pieces(const char* cap_path, const char* p1_path, const char* p10_path,
                             const Liquid& l) {
  const double cy = PIECE_H / 2 + 0.5, r = LIQUID_CORE / 2;  // symmetric about row 34
  // The round end's centre lies on the cap's last column, so that column is the run's.
  const struct {
    const char* path;
    int w;
    double x_end;  // where the round end begins; far off the piece for the straight runs
  } pieces[] = {{p10_path, 10, -100}, {p1_path, 1, -100}, {cap_path, (int)CAP, CAP - 0.5 - r}};
  for (const auto& p : pieces) {
    cairo_surface_t* s = new_canvas(p.w, PIECE_H);
    paint_liquid(s, l, cy, r, p.x_end, 0.5);
    save_and_free(s, p.path);
  }
}

// The time bar's warning: a red glow over the bar and its channel.
static void make_timer_warning() {
  cairo_surface_t* s = new_canvas(BAR_W + 40, BAR_H + 40);
  cairo_t* cr = cairo_create(s);
  double cx = (BAR_W + 40) / 2.0, cy = (BAR_H + 40) / 2.0;
  pill(cr, cx - BAR_W / 2.0 + 6, cy - 28, BAR_W - 12, 56);
  set_source(cr, hex(0xff2a14, 0.9));
  cairo_fill(cr);
  cairo_destroy(cr);
  blur(s, 12);
  cr = cairo_create(s);
  pill(cr, cx + FILL_LEFT - CAP - 4, cy - 17, FILL_MAX + 2 * CAP + 8, 34);
  set_source(cr, hex(0xff5a3a, 0.85));
  cairo_fill(cr);
  cairo_destroy(cr);
  blur(s, 3);
  save_and_free(s, "data/game/timerwarn.png");
}

// ---------------------------------------------------------------- [SECTION] Help pictures

// A curved gold arrow around a circle: "turn this tile", beside the picture-puzzle help.
static void make_turn_arrow() {
  const double c = 64, r = 44;
  cairo_surface_t* s = new_canvas(128, 128);
  relief_layer(s, 2, 1.3, [&](cairo_t* cr) {
    double a0 = -200 * PI / 180, a1 = 40 * PI / 180;
    cairo_arc(cr, c, c, r + 7, a0, a1);
    cairo_arc_negative(cr, c, c, r - 7, a1, a0);
    cairo_close_path(cr);
    // Arrow head at the end of the arc, pointing along it (clockwise).
    double hx = c + r * cos(a1), hy = c + r * sin(a1);
    double tx = -sin(a1), ty = cos(a1);  // tangent, clockwise
    double nx = cos(a1), ny = sin(a1);
    cairo_move_to(cr, hx + nx * 16, hy + ny * 16);
    cairo_line_to(cr, hx + tx * 22, hy + ty * 22);
    cairo_line_to(cr, hx - nx * 16, hy - ny * 16);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.23, 0.15, 0.07);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    fill_with(cr, gold_pattern(c - r, c + r));
  });
  finish(s, "data/ui/helptileexpl.png", 2, 3, 0.55);
}

// A picture-puzzle tile: a square piece of a painted temple scene in a thin gold frame.
static void make_puzzle_tile() {
  const int N = 150;
  cairo_surface_t* s = new_canvas(N, N);
  cairo_surface_t* pic = canvas_like(s);
  cairo_t* cr = cairo_create(pic);
  rounded_rect(cr, 5, 5, N - 10, N - 10, 6);
  cairo_clip(cr);
  // Evening sky and the sun.
  cairo_rectangle(cr, 0, 0, N, N);
  fill_with(cr, linear(0, 0, 0, 110, {{0, hex(0xf6d48c)}, {0.6, hex(0xf0a55e)}, {1, hex(0xd9784a)}}));
  cairo_arc(cr, 104, 50, 30, 0, 2 * PI);
  fill_with(cr, radial(104, 50, 6, 30, {{0, hex(0xfffbe8)}, {0.4, hex(0xffe6a0, 0.9)}, {1, hex(0xffe08a, 0)}}));
  // Two ranges of misty hills.
  for (int layer = 0; layer < 2; layer++) {
    double base = 86 + layer * 14;
    cairo_move_to(cr, 0, N);
    for (int x = 0; x <= N; x += 5)
      cairo_line_to(cr, x, base - 10 * std::sin(x * 0.05 + layer * 2) - 6 * std::sin(x * 0.13 + layer));
    cairo_line_to(cr, N, N);
    cairo_close_path(cr);
    set_source(cr, layer ? hex(0x5e7a5a) : hex(0x9aa47e));
    cairo_fill(cr);
  }
  // The stepped temple: four tiers lit from the left, a stair up the middle, a shrine on top.
  for (int t = 0; t < 4; t++) {
    double w = 92 - t * 18, h = 13, x = 75 - w / 2, y = 128 - (t + 1) * h;
    cairo_rectangle(cr, x, y, w, h);
    fill_with(cr, linear(x, 0, x + w, 0, {{0, hex(0xa9a889)}, {0.5, hex(0x7d8068)}, {1, hex(0x4e5444)}}));
    cairo_rectangle(cr, x, y, w, 2);
    set_source(cr, hex(0xd8d2a8, 0.8));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 68, 76, 14, 52);
  fill_with(cr, linear(68, 0, 82, 0, {{0, hex(0x8d8c70)}, {1, hex(0x5c6150)}}));
  for (int i = 0; i < 13; i++) {
    cairo_rectangle(cr, 68, 78 + i * 4, 14, 1);
    set_source(cr, hex(0x3a3f33, 0.7));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 62, 62, 26, 14);
  fill_with(cr, linear(62, 0, 88, 0, {{0, hex(0xb0ae8e)}, {1, hex(0x545a48)}}));
  cairo_rectangle(cr, 71, 66, 8, 10);
  set_source(cr, hex(0x1c1f18));
  cairo_fill(cr);
  // Jungle leaves in the near corners.
  draw_leaf(cr, -4, 150, -60, 62, 12, hex(0x2f6b2c));
  draw_leaf(cr, -4, 150, -32, 56, 11, hex(0x3f8a34));
  draw_leaf(cr, 6, 154, -86, 44, 9, hex(0x27602a));
  draw_leaf(cr, 154, 150, -120, 60, 12, hex(0x2f6b2c));
  draw_leaf(cr, 154, 150, -149, 54, 11, hex(0x3f8a34));
  draw_leaf(cr, 144, 154, -97, 40, 9, hex(0x27602a));
  cairo_destroy(cr);
  mottle(pic, 18, 0.05, 103);
  add_noise(pic, 0.025, 104);
  paste(s, pic);
  cairo_surface_destroy(pic);
  relief_layer(s, 1.5, 1.2, [&](cairo_t* cr) {
    rounded_rect(cr, 4, 4, N - 8, N - 8, 7);
    stroke_with(cr, gold_pattern(0, N), 5);
  });
  finish(s, "data/ui/puzzlehelptile.png", 2, 3, 0.5);
}

ASSET_GROUP(interface) {
  make_menu_button("data/ui/blackbutton1.png", hex(0x2fae55), EMBLEM_PLAY, 11);
  make_menu_button("data/ui/blackbutton2.png", hex(0xd33a2b), EMBLEM_RANKING, 12);
  make_menu_button("data/ui/blackbutton3.png", hex(0x2f72d6), EMBLEM_OPTIONS, 13);
  make_menu_button("data/ui/blackbutton4.png", hex(0x8c45c0), EMBLEM_QUIT, 14);
  make_slab_button("data/ui/button3.png", 184, 46, 0, 1, 5, 21);
  make_slab_button("data/ui/button10.png", 172, 44, 2, 1, 4.5, 22);
  make_slab_button("data/ui/button11.png", 176, 26, 1, 0.95, 0, 23);
  make_slab_button("data/ui/button6.png", 160, 42, 0, 1, 4.5, 24);
  make_arrow("data/map/arrowright.png", false);
  make_arrow("data/map/arrowleft.png", true);
  make_pause();
  make_nav();
  make_knob();
  make_level1();
  make_level2();
  make_corners();
  make_popup();
  make_dim();
  make_line();
  make_track();
  make_track_fill();
  make_checkbox();
  make_check();
  make_bar();
  make_welcome();
  make_bar_frame("data/ui/loadbar.png", hex(0x46594f), hex(0x6d5a3c), hex(0x9c8660), 111);
  make_fill_pieces("data/ui/loadfillleft.png", "data/ui/loadfillp1.png", "data/ui/loadfillp10.png",
                   GOLD_LIGHT);
  make_bar_frame("data/game/timer.png", hex(0x3b4c46), hex(0x141c1a), hex(0x2c3a36), 121);
  make_fill_pieces("data/game/timerfillleft.png", "data/game/timerfillp1.png",
                   "data/game/timerfillp10.png", JADE_LIGHT);
  make_timer_warning();
  make_turn_arrow();
  make_puzzle_tile();
}
