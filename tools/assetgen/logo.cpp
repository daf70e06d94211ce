// logo.cpp -- the game's logo in eight pieces that assemble on the loading screen: a ribbon
// of the nine stones (1), a toucan perched on the tablet (2), the carved stone tablet (3) and
// the name TOLVANOR in gold, split into five pieces that drop in one by one (4..8).
//
// Every piece is drawn in "logo space", whose origin is the logo's centre; a piece's image is
// centred on its offset from that centre, so the pieces line up when the loading screen
// places them. The tablet alone also backs the ending caption, so it carries no words.
#include <algorithm>
#include <cmath>
#include <string>

#include "uikit.h"

static const char* LOGO_FONT = "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf";

// Offsets of the pieces from the logo's centre (the loading screen's table).
struct PiecePlace {
  double x, y;
};
static const PiecePlace piece_place[9] = {{0, 0},    {-10, 90},  {-160, -180}, {0, -60},
                                        {-196, -73}, {-90, -73}, {12, -73},    {104, -73},
                                        {190, -73}};

static const double CAP_HEIGHT = 78;         // height of the capitals in logo pixels
static const double NAME_MIDDLE = -73;        // the capitals are centred on this line
static const double TABLET_TOP = -140, TABLET_BOTTOM = 20, TABLET_HALF_W = 298;

// A canvas for piece i of the given size, and a context whose coordinates are logo space.
static cairo_t* piece_context(cairo_surface_t* s, int piece) {
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, width_of(s) / 2.0 - piece_place[piece].x, height_of(s) / 2.0 - piece_place[piece].y);
  return cr;
}

static void save_piece(cairo_surface_t* s, int piece) {
  save_and_free(s, "data/logo/l" + std::to_string(piece) + "s.png");
}

// ---------------------------------------------------------------- [SECTION] Piece 3: tablet

static void tablet_outline(cairo_t* cr) {
  const double t = TABLET_TOP, b = TABLET_BOTTOM, w = TABLET_HALF_W, c = 16;
  cairo_new_path(cr);
  cairo_move_to(cr, -w + c, t);
  cairo_line_to(cr, -116, t);
  cairo_line_to(cr, -94, t - 24);   // the raised crest in the middle
  cairo_line_to(cr, 94, t - 24);
  cairo_line_to(cr, 116, t);
  cairo_line_to(cr, w - c, t);
  cairo_line_to(cr, w, t + c);
  cairo_line_to(cr, w, b - c);
  cairo_line_to(cr, w - c, b);
  cairo_line_to(cr, -w + c, b);
  cairo_line_to(cr, -w, b - c);
  cairo_line_to(cr, -w, t + c);
  cairo_close_path(cr);
}

// The step-fret frieze carved along the tablet's foot: a run of little stepped hooks.
static void frieze_path(cairo_t* cr, double y, double h, double x0, double x1) {
  double u = h / 4;
  cairo_new_path(cr);
  for (double x = x0; x + 6 * u <= x1; x += 7 * u) {
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + 5 * u, y);
    cairo_line_to(cr, x + 5 * u, y + 3 * u);
    cairo_line_to(cr, x + 2 * u, y + 3 * u);
    cairo_line_to(cr, x + 2 * u, y + 2 * u);
    cairo_line_to(cr, x + 3 * u, y + 2 * u);
    cairo_line_to(cr, x + 3 * u, y + u);
    cairo_line_to(cr, x + u, y + u);
    cairo_line_to(cr, x + u, y + h);
    cairo_close_path(cr);
  }
}

static void make_tablet() {
  cairo_surface_t* s = new_canvas(640, 230);
  // Gold edge, then the stone inset by it.
  cairo_surface_t* rim = canvas_like(s);
  cairo_t* cr = piece_context(rim, 3);
  tablet_outline(cr);
  fill_with(cr, gold_pattern(TABLET_TOP - 24, TABLET_BOTTOM));
  cairo_destroy(cr);
  bevel(rim, 2.2, 1.3);

  cairo_surface_t* stone = canvas_like(s);
  cr = piece_context(stone, 3);
  cairo_save(cr);
  cairo_translate(cr, 0, -60);
  cairo_scale(cr, 0.975, 0.94);
  cairo_translate(cr, 0, 60);
  tablet_outline(cr);
  cairo_restore(cr);
  fill_with(cr, linear(0, TABLET_TOP - 24, 0, TABLET_BOTTOM,
                       {{0, hex(0x71877b)}, {0.35, hex(0x52695e)}, {1, hex(0x2c3c35)}}));
  cairo_destroy(cr);
  mottle(stone, 60, 0.2, 301);
  mottle(stone, 12, 0.08, 302);
  add_noise(stone, 0.04, 303);
  bevel(stone, 5, 1.0);

  // Moss: green patches near the lower corners.
  cr = piece_context(stone, 3);
  Rng rng(305);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  for (int i = 0; i < 40; i++) {
    double side = i % 2 ? 1 : -1;
    double x = side * rng.range(200, 300), y = rng.range(-10, 22);
    cairo_arc(cr, x, y, rng.range(3, 9), 0, 2 * PI);
    cairo_set_source_rgba(cr, 0.27, 0.45, 0.16, rng.range(0.25, 0.5));
    cairo_fill(cr);
  }
  cairo_destroy(cr);

  // The frieze along the foot, carved in, and a thin gold line above it.
  cairo_surface_t* frieze = canvas_like(s);
  cr = piece_context(frieze, 3);
  frieze_path(cr, -20, 24, -258, 262);
  set_source(cr, hex(0x1d2925));
  cairo_fill(cr);
  cairo_destroy(cr);
  bevel(frieze, 1.6, -1.2);
  cairo_surface_t* rule = canvas_like(s);
  cr = piece_context(rule, 3);
  cairo_rectangle(cr, -262, -27, 524, 2.5);
  fill_with(cr, gold_pattern(-28, -24));
  cairo_destroy(cr);

  paste(s, rim);
  paste(s, stone);
  paste(s, frieze, 0, 0, 0.8);
  paste(s, rule, 0, 0, 0.9);
  // Gems: a large ruby on the crest, small ones at the corners.
  cr = piece_context(s, 3);
  cairo_arc(cr, 0, TABLET_TOP - 10, 13, 0, 2 * PI);
  fill_with(cr, gold_pattern(TABLET_TOP - 23, TABLET_TOP + 3));
  draw_gem(cr, 0, TABLET_TOP - 10, 10, hex(0xd3262b));
  for (int sx = -1; sx <= 1; sx += 2)
    for (double y : {TABLET_TOP + 17.0, TABLET_BOTTOM - 17.0}) draw_gem(cr, sx * 278, y, 6, hex(0x2fae55));
  cairo_destroy(cr);
  for (cairo_surface_t* l : {rim, stone, frieze, rule}) cairo_surface_destroy(l);
  drop_shadow(s, 0, 6, 8, 0.65);
  save_piece(s, 3);
}

// ---------------------------------------------------------------- [SECTION] Pieces 4..8: name

// The name in five pieces: which letters each piece holds.
static const char* name_pieces[9] = {"", "", "", "", "TO", "L", "VA", "N", "OR"};
// Optical spacing between letter pairs, in fractions of the font size.
static double kern_after(char a, char b) {
  if (a == 'L' && b == 'V') return -0.10;
  if (a == 'V' && b == 'A') return -0.11;
  if (a == 'T' && b == 'O') return -0.03;
  return 0.04;
}

struct NameLayout {
  double size, squash;     // font size and horizontal squash of the letters
  double x[9];             // left pen position of each letter of TOLVANOR, logo space
  double baseline;
};

// Lays the word out so that the five pieces' centres fall as near as possible on their
// places, with capitals CAP_HEIGHT tall: first at a trial size, then scaled by a least
// squares fit of the piece centres to the places.
static NameLayout layout_name() {
  const char* word = "TOLVANOR";
  cairo_surface_t* probe = new_canvas(8, 8);
  cairo_t* cr = cairo_create(probe);
  double size = 100;
  text_path(cr, LOGO_FONT, size, 0, 0, "H");
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  double cap_at_100 = -y0;
  // Pen positions and ink boxes of the letters at the trial size.
  double pen[9], ink_l[9], ink_r[9], x = 0;
  for (int i = 0; i < 8; i++) {
    char ch[2] = {word[i], 0};
    cairo_new_path(cr);
    double adv = text_path(cr, LOGO_FONT, size, x, 0, ch);
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    pen[i] = x, ink_l[i] = x0, ink_r[i] = x1;
    x += adv + (i < 7 ? kern_after(word[i], word[i + 1]) * size : 0);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(probe);
  // Piece centres at the trial size, then the fit target = a * centre + b.
  double c[5], sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (int p = 0, letter = 0; p < 5; p++) {
    int n = (int)std::string(name_pieces[p + 4]).size();
    c[p] = (ink_l[letter] + ink_r[letter + n - 1]) / 2;
    letter += n;
    double t = piece_place[p + 4].x;
    sx += c[p], sy += t, sxx += c[p] * c[p], sxy += c[p] * t;
  }
  double a = (5 * sxy - sx * sy) / (5 * sxx - sx * sx), b = (sy - a * sx) / 5;
  NameLayout l;
  l.squash = std::min(1.0, a * cap_at_100 / CAP_HEIGHT);
  l.size = CAP_HEIGHT / cap_at_100 * size;
  for (int i = 0; i < 8; i++) l.x[i] = a * pen[i] + b;
  l.baseline = NAME_MIDDLE + CAP_HEIGHT / 2;
  return l;
}

// Adds letter i of the name to the path, squashed about its own pen position.
static void letter_path(cairo_t* cr, const NameLayout& l, int i) {
  const char* word = "TOLVANOR";
  char ch[2] = {word[i], 0};
  cairo_save(cr);
  cairo_translate(cr, l.x[i], l.baseline);
  cairo_scale(cr, l.squash, 1);
  text_path(cr, LOGO_FONT, l.size, 0, 0, ch);
  cairo_restore(cr);
}

static void make_name_piece(int piece, const NameLayout& l, int first, int count) {
  // Size: the letters' extent around the piece's place plus room for outline and glow.
  cairo_surface_t* probe = new_canvas(8, 8);
  cairo_t* cr = cairo_create(probe);
  for (int i = first; i < first + count; i++) letter_path(cr, l, i);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_destroy(cr);
  cairo_surface_destroy(probe);
  const double margin = 22;
  double half_w = std::max(piece_place[piece].x - x0, x1 - piece_place[piece].x) + margin;
  double half_h = std::max(piece_place[piece].y - y0, y1 - piece_place[piece].y) + margin;
  cairo_surface_t* s = new_canvas((int)std::ceil(half_w * 2), (int)std::ceil(half_h * 2));

  // Dark outline, raised.
  cairo_surface_t* edge = canvas_like(s);
  cr = piece_context(edge, piece);
  for (int i = first; i < first + count; i++) letter_path(cr, l, i);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 9);
  set_source(cr, hex(0x2a1a0c));
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_destroy(cr);
  bevel(edge, 2.5, 0.9);

  // Gold face with strong relief and a bright upper band.
  cairo_surface_t* face = canvas_like(s);
  cr = piece_context(face, piece);
  for (int i = first; i < first + count; i++) letter_path(cr, l, i);
  double top = NAME_MIDDLE - CAP_HEIGHT / 2, bottom = NAME_MIDDLE + CAP_HEIGHT / 2;
  fill_with(cr, linear(0, top, 0, bottom, {{0, hex(0xfff7cf)}, {0.22, hex(0xffd867)}, {0.48, hex(0xe0a634)},
                                           {0.52, hex(0xb57a1d)}, {0.75, hex(0xe8b445)}, {1, hex(0x8f5d16)}}));
  cairo_destroy(cr);
  bevel(face, 3.0, 1.5);
  add_noise(face, 0.015, 400 + piece);

  paste(edge, face);
  cairo_surface_destroy(face);
  outer_glow(edge, hex(0xffd36b, 0.55), 9, 1.2);
  drop_shadow(edge, 2, 5, 5, 0.7);
  paste(s, edge);
  cairo_surface_destroy(edge);
  save_piece(s, piece);
}

static void make_name() {
  NameLayout l = layout_name();
  for (int piece = 4, letter = 0; piece <= 8; piece++) {
    int n = (int)std::string(name_pieces[piece]).size();
    make_name_piece(piece, l, letter, n);
    letter += n;
  }
}

// ---------------------------------------------------------------- [SECTION] Piece 1: ribbon

// The banner under the tablet: a red cloth band with swallowtail ends folded behind it,
// carrying the nine stones of the game in gold settings.
static const uint32_t stone_colours[9] = {0xd3262b, 0x2f6fd6, 0x2fae55, 0xf2c230, 0x8c45c0,
                                          0xf07f1e, 0x2ec4d6, 0xf06aa8, 0xf2efe6};

static void band_path(cairo_t* cr, double x0, double x1, double y, double h, double sag) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y - h / 2);
  cairo_curve_to(cr, (2 * x0 + x1) / 3, y - h / 2 + sag, (x0 + 2 * x1) / 3, y - h / 2 + sag, x1, y - h / 2);
  cairo_line_to(cr, x1, y + h / 2);
  cairo_curve_to(cr, (x0 + 2 * x1) / 3, y + h / 2 + sag, (2 * x0 + x1) / 3, y + h / 2 + sag, x0, y + h / 2);
  cairo_close_path(cr);
}

static void make_ribbon() {
  const double cx = piece_place[1].x, cy = piece_place[1].y, half = 205, h = 50, sag = 14;
  cairo_surface_t* s = new_canvas(540, 140);
  // Tails: darker cloth behind the band's ends, cut as swallowtails.
  cairo_surface_t* tails = canvas_like(s);
  cairo_t* cr = piece_context(tails, 1);
  for (int side = -1; side <= 1; side += 2) {
    double xi = cx + side * (half - 30), xo = cx + side * (half + 55), y = cy - 8;
    cairo_move_to(cr, xi, y - h / 2 + 4);
    cairo_line_to(cr, xo, y - h / 2 + 12);
    cairo_line_to(cr, xo - side * 20, y + 10);
    cairo_line_to(cr, xo, y + h / 2 + 10);
    cairo_line_to(cr, xi, y + h / 2 + 4);
    cairo_close_path(cr);
  }
  fill_with(cr, linear(0, cy - h, 0, cy + h, {{0, hex(0x9e2a22)}, {1, hex(0x4e0f0c)}}));
  cairo_destroy(cr);
  mottle(tails, 10, 0.1, 501);
  bevel(tails, 3, 0.8);
  drop_shadow(tails, 0, 3, 4, 0.5);

  // The band, with gold hems.
  cairo_surface_t* band = canvas_like(s);
  cr = piece_context(band, 1);
  band_path(cr, cx - half, cx + half, cy, h, sag);
  fill_with(cr, linear(0, cy - h / 2, 0, cy + h / 2 + sag,
                       {{0, hex(0xe0493a)}, {0.4, hex(0xb8241d)}, {1, hex(0x6e1410)}}));
  for (double off : {-h / 2 + 4, h / 2 - 4}) {
    cairo_new_path(cr);
    double y = cy + off;
    cairo_move_to(cr, cx - half + 2, y);
    cairo_curve_to(cr, cx - half / 3, y + sag, cx + half / 3, y + sag, cx + half - 2, y);
    stroke_with(cr, gold_pattern(y - 2, y + 2 + sag), 3);
  }
  cairo_destroy(cr);
  mottle(band, 14, 0.08, 502);
  bevel(band, 4, 0.8);

  paste(s, tails);
  paste(s, band);
  // The nine stones, following the band's curve.
  cr = piece_context(s, 1);
  for (int i = 0; i < 9; i++) {
    double t = i / 8.0, x = cx - 160 + 320 * t;
    double y = cy + sag * 0.75 * (1 - (2 * t - 1) * (2 * t - 1));
    cairo_arc(cr, x, y, 13, 0, 2 * PI);
    fill_with(cr, gold_pattern(y - 13, y + 13));
    draw_gem(cr, x, y, 10, hex(stone_colours[i]));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(tails);
  cairo_surface_destroy(band);
  drop_shadow(s, 0, 3, 4, 0.5);
  save_piece(s, 1);
}

// ---------------------------------------------------------------- [SECTION] Piece 2: toucan

// A toucan perched on the tablet's left shoulder, facing the name. Everything below the
// shoulder is hidden by the tablet, which is drawn after it. Local coordinates: the piece's
// centre is (0, 0), the shoulder is at y 40; the head stays within 33 px above the centre
// so the bird is not cut off at the top of the menu.
static void toucan_body(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, -2, -24);
  cairo_curve_to(cr, 16, -24, 20, 0, 16, 22);
  cairo_curve_to(cr, 13, 40, 0, 52, -12, 56);   // down to the tail, hidden behind the tablet
  cairo_curve_to(cr, -22, 42, -26, 14, -20, -4);
  cairo_curve_to(cr, -16, -18, -10, -24, -2, -24);
  cairo_close_path(cr);
}

static void toucan_beak_upper(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 8, -30);
  cairo_curve_to(cr, 24, -37, 46, -34, 58, -20);
  cairo_curve_to(cr, 60, -17, 59, -14, 56, -14);
  cairo_curve_to(cr, 44, -18, 26, -18, 11, -14);
  cairo_close_path(cr);
}

static void toucan_beak_lower(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 11, -15);
  cairo_curve_to(cr, 28, -18, 44, -17, 55, -13);
  cairo_curve_to(cr, 46, -8, 28, -7, 12, -8);
  cairo_close_path(cr);
}

static void make_toucan() {
  cairo_surface_t* s = new_canvas(128, 96);
  cairo_surface_t* bird = canvas_like(s);
  cairo_t* cr = cairo_create(bird);
  cairo_translate(cr, 64, 48 + 40);  // scaled a little about its feet
  cairo_scale(cr, 0.92, 0.92);
  cairo_translate(cr, 0, -40);
  // Body: glossy black with a blue sheen and a cool rim light along the back.
  toucan_body(cr);
  fill_with(cr, radial(-6, -14, 2, 46, {{0, hex(0x3a3f52)}, {0.5, hex(0x1a1c26)}, {1, hex(0x08090d)}}));
  cairo_new_path(cr);
  cairo_move_to(cr, -19, -6);
  cairo_curve_to(cr, -24, 12, -20, 34, -10, 50);
  set_source(cr, hex(0x8fb4e8, 0.45));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // The folded wing: a darker blue-black shape with three feather tips.
  cairo_new_path(cr);
  cairo_move_to(cr, -14, -8);
  cairo_curve_to(cr, -2, -6, 6, 10, 6, 30);
  cairo_line_to(cr, 1, 26);
  cairo_line_to(cr, -1, 36);
  cairo_line_to(cr, -6, 30);
  cairo_line_to(cr, -9, 40);
  cairo_line_to(cr, -14, 32);
  cairo_curve_to(cr, -20, 18, -20, 2, -14, -8);
  cairo_close_path(cr);
  fill_with(cr, linear(0, -8, 0, 40, {{0, hex(0x2c3550)}, {1, hex(0x0c0e16)}}));
  for (int i = 0; i < 3; i++) {
    cairo_move_to(cr, -12 + i * 4, 0 + i * 6);
    cairo_curve_to(cr, -8 + i * 4, 8 + i * 6, -6 + i * 4, 16 + i * 6, -5 + i * 4, 24 + i * 4);
  }
  set_source(cr, hex(0x6f86b8, 0.45));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // The bright throat patch.
  cairo_new_path(cr);
  cairo_move_to(cr, 4, -22);
  cairo_curve_to(cr, 16, -22, 19, -6, 15, 6);
  cairo_curve_to(cr, 11, 12, 2, 8, -1, -2);
  cairo_curve_to(cr, -3, -12, -1, -22, 4, -22);
  fill_with(cr, linear(0, -22, 0, 10, {{0, hex(0xfffbe0)}, {0.5, hex(0xffe26a)}, {1, hex(0xf2a91e)}}));
  // A red band under the throat.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 5);
  cairo_curve_to(cr, 6, 11, 12, 10, 15, 6);
  cairo_line_to(cr, 15, 11);
  cairo_curve_to(cr, 11, 15, 4, 15, 0, 10);
  cairo_close_path(cr);
  set_source(cr, hex(0xd3262b));
  cairo_fill(cr);
  // Head.
  cairo_arc(cr, 2, -24, 11.5, 0, 2 * PI);
  fill_with(cr, radial(-1, -29, 1, 13, {{0, hex(0x3d4256)}, {1, hex(0x0b0c12)}}));
  // Beak: orange-gold upper with a green root and red tip, darker lower mandible.
  toucan_beak_lower(cr);
  fill_with(cr, linear(10, 0, 56, 0, {{0, hex(0x3da35a)}, {0.25, hex(0xf0a020)}, {0.85, hex(0xe85a1c)},
                                      {1, hex(0xb3201a)}}));
  toucan_beak_upper(cr);
  fill_with(cr, linear(8, 0, 60, 0, {{0, hex(0x4cc46c)}, {0.22, hex(0xffd23a)}, {0.7, hex(0xff9a22)},
                                     {0.92, hex(0xe8401e)}, {1, hex(0xc2221a)}}));
  // A light stroke along the top of the beak and the gap between the mandibles.
  cairo_move_to(cr, 12, -30);
  cairo_curve_to(cr, 26, -35, 44, -32, 55, -21);
  set_source(cr, hex(0xfff4c0, 0.8));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_move_to(cr, 12, -14.5);
  cairo_curve_to(cr, 28, -17.5, 44, -17, 55, -13.5);
  set_source(cr, hex(0x5a2008, 0.8));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  // Eye: blue skin ring, dark eye and a glint.
  cairo_arc(cr, 5, -26, 5.2, 0, 2 * PI);
  fill_with(cr, radial(4, -27, 1, 6, {{0, hex(0x9ff0ff)}, {1, hex(0x2aa8d8)}}));
  cairo_arc(cr, 5.5, -26, 2.6, 0, 2 * PI);
  set_source(cr, hex(0x0a0a0a));
  cairo_fill(cr);
  cairo_arc(cr, 4.6, -27, 1.0, 0, 2 * PI);
  set_source(cr, hex(0xffffff));
  cairo_fill(cr);
  // Toes gripping the shoulder.
  for (double tx : {-6.0, 4.0}) {
    cairo_move_to(cr, tx - 4, 40);
    cairo_curve_to(cr, tx - 3, 36, tx + 3, 36, tx + 5, 40);
    cairo_line_to(cr, tx + 5, 42);
    cairo_line_to(cr, tx - 4, 42);
    cairo_close_path(cr);
    set_source(cr, hex(0x5b7fa8));
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  bevel(bird, 1.6, 0.8);
  // A dark outline all round, for the cartoon look of the rest of the art.
  paint_inked(s, bird, hex(0x120c08), 1.6);
  cairo_surface_destroy(bird);
  drop_shadow(s, 1, 3, 3, 0.5);
  save_piece(s, 2);
}

ASSET_GROUP(logo) {
  make_ribbon();
  make_toucan();
  make_tablet();
  make_name();
}
