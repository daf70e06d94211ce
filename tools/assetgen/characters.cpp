// characters.cpp -- the expedition's two characters, who stand beside popups and speak in
// the story scenes: Nora, a cheerful young explorer (char2, on the left, facing right), and
// old Tamu, the wise guide of the isle with his staff (char1, on the right, facing left).
//
// Both are drawn facing left in a 280 x 460 frame with the feet at the bottom; Nora is
// mirrored when saved. Each body part is a path filled with a lit gradient and inked with a
// dark outline; parts are grouped into layers that get a soft roundness of their own.
#include <cmath>

#include "artkit.h"
#include "uikit.h"

static const int CW = 280, CH = 460;
static const Colour INK_LINE = {0.17, 0.1, 0.06, 1};

// Fills the current path with the pattern and inks its outline.
static void part(cairo_t* cr, cairo_pattern_t* fill, double line = 2.4) {
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  set_source(cr, INK_LINE);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A lit fill for a part spanning x0..x1, y0..y1: lighter at the top left.
static cairo_pattern_t* lit(Colour c, double x0, double y0, double x1, double y1) {
  return linear(x0, y0, x1, y1, {{0, shade(c, 1.18)}, {0.5, c}, {1, shade(c, 0.7)}});
}

// A tapered limb from (x0, y0) to (x1, y1), w0 and w1 wide at its ends, with round ends.
static void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double w0, double w1) {
  double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  double nx = -dy / len, ny = dx / len, a = std::atan2(dy, dx);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0 + nx * w0 / 2, y0 + ny * w0 / 2);
  cairo_line_to(cr, x1 + nx * w1 / 2, y1 + ny * w1 / 2);
  cairo_arc_negative(cr, x1, y1, w1 / 2, a + PI / 2, a - PI / 2);
  cairo_line_to(cr, x0 - nx * w0 / 2, y0 - ny * w0 / 2);
  cairo_arc_negative(cr, x0, y0, w0 / 2, a - PI / 2, a + PI / 2);
  cairo_close_path(cr);
}

// Parts drawn by `draw` on their own canvas the size of the figure, given their roundness.
template <class F>
static cairo_surface_t* drawn_layer(cairo_surface_t* figure, double roundness, F draw) {
  cairo_surface_t* l = canvas_like(figure);
  cairo_t* cr = cairo_create(l);
  draw(cr);
  cairo_destroy(cr);
  if (roundness > 0) bevel(l, roundness, 0.45);
  return l;
}

// A layer of the figure: parts drawn by `draw`, rounded and painted.
template <class F>
static void layer(cairo_surface_t* figure, double roundness, F draw) {
  relief_layer(figure, roundness, 0.45, draw);
}

// Like layer(), for shapes drawn as fills only (fill_with: limbs joined at the knee, a hand
// and its fingers): the group gets one ink outline around its whole silhouette.
template <class F>
static void inked_layer(cairo_surface_t* figure, double roundness, F draw) {
  cairo_surface_t* l = drawn_layer(figure, roundness, draw);
  paint_inked(figure, l, INK_LINE, 1.3);
  cairo_surface_destroy(l);
}

// A big friendly cartoon eye looking left: white, iris, pupil and two glints.
static void eye(cairo_t* cr, double cx, double cy, double rx, double ry, Colour iris) {
  ellipse(cr, cx, cy, rx, ry);
  part(cr, linear(0, cy - ry, 0, cy + ry, {{0, hex(0xe8eef2)}, {1, hex(0xffffff)}}), 1.8);
  double ix = cx - rx * 0.25, iy = cy + ry * 0.1, ir = rx * 0.72;
  ellipse(cr, ix, iy, ir, ir * 1.12);
  cairo_pattern_t* p = radial(ix, iy + ir * 0.3, ir * 0.1, ir * 1.1, {{0, shade(iris, 1.5)}, {1, shade(iris, 0.6)}});
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  ellipse(cr, ix - ir * 0.05, iy, ir * 0.48, ir * 0.55);
  set_source(cr, hex(0x120a06));
  cairo_fill(cr);
  ellipse(cr, ix + ir * 0.3, iy - ir * 0.4, ir * 0.3, ir * 0.3);
  set_source(cr, hex(0xffffff));
  cairo_fill(cr);
  ellipse(cr, ix - ir * 0.35, iy + ir * 0.38, ir * 0.14, ir * 0.14);
  cairo_fill(cr);
  // Upper lid line.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + ry * 0.15, rx * 1.08, PI * 1.08, PI * 1.92);
  set_source(cr, INK_LINE);
  cairo_set_line_width(cr, 2.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A boot seen from the side, toe pointing left, its sole at y: a rounded toe cap, a laced
// shaft and a dark sole.
static void boot(cairo_t* cr, double x, double y, double len, Colour leather) {
  const double shape[] = {x + len * 0.1, y - 44, x + len * 0.36, y - 44, x + len * 0.4, y - 6,
                          x - len * 0.55, y - 4, x - len * 0.58, y - 16, x - len * 0.3, y - 24,
                          x + len * 0.02, y - 26};
  smooth_curve(cr, shape, 7, true);
  part(cr, lit(leather, x - len * 0.6, y - 44, x + len * 0.4, y));
  cairo_move_to(cr, x + len * 0.08, y - 38);
  cairo_line_to(cr, x + len * 0.12, y - 26);
  set_source(cr, hex(0xe8d8b0, 0.7));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  rounded_rect(cr, x - len * 0.6, y - 6, len * 1.02, 7, 3);
  part(cr, lit(hex(0x2d1d12), 0, y - 6, 0, y + 1), 1.6);
}

// An open hand, palm towards the viewer, fingers up, at (x, y), tilted by `turn` radians;
// fills only, for an inked layer.
static void open_hand(cairo_t* cr, double x, double y, double s, double turn, Colour skin) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  cairo_scale(cr, s, s);
  cairo_pattern_t* p = lit(skin, -10, -18, 12, 10);
  cairo_set_source(cr, p);
  // Each piece is filled on its own: their outlines turn opposite ways, and one path of
  // them all would leave holes where they overlap.
  for (int i = 0; i < 4; i++) {
    limb(cr, -6.5 + i * 4.4, -1, -7.5 + i * 5, -16 + std::abs(i - 1.3) * 2.6, 5.2, 4.6);
    cairo_fill(cr);
  }
  limb(cr, 6, 4, 13.5, -3, 5.4, 4.6);  // thumb
  cairo_fill(cr);
  ellipse(cr, 0, 3, 9.5, 8.5);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// A leg from the hip through the knee to the ankle, as one fill.
static void leg(cairo_t* cr, double hx, double hy, double kx, double ky, double ax, double ay,
                double w, Colour cloth) {
  cairo_pattern_t* p = lit(cloth, std::min(hx, ax) - w / 2, hy, std::max(hx, ax) + w / 2, ay);
  cairo_set_source(cr, p);
  limb(cr, hx, hy, kx, ky, w, w * 0.82);
  cairo_fill(cr);
  limb(cr, kx, ky, ax, ay, w * 0.82, w * 0.68);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A soft oval shadow on the ground under the feet.
static void ground_shadow(cairo_surface_t* fig, double cx, double y, double rx) {
  cairo_surface_t* sh = canvas_like(fig);
  cairo_t* cr = cairo_create(sh);
  ellipse(cr, cx, y, rx, 7);
  set_source(cr, hex(0x0c0806, 0.45));
  cairo_fill(cr);
  cairo_destroy(cr);
  blur(sh, 5);
  paste(fig, sh);
  cairo_surface_destroy(sh);
}

// ---------------------------------------------------------------- [SECTION] Nora (char2)

static const Colour NORA_SKIN = hex(0xf3c29c), KHAKI = hex(0xcdb47a), OLIVE = hex(0x6b6a42);
static const Colour AUBURN = hex(0xa34a22), LEATHER = hex(0x7a4a24);

static void nora_back(cairo_surface_t* fig) {
  // Ponytail behind the head, and the far arm holding a rolled map.
  layer(fig, 4, [](cairo_t* cr) {
    const double tail[] = {160, 74, 190, 86, 206, 120, 200, 160, 188, 178, 184, 140, 172, 104};
    smooth_curve(cr, tail, 7, true);
    part(cr, lit(AUBURN, 160, 74, 206, 178));
    limb(cr, 176, 162, 190, 214, 22, 17);
    part(cr, lit(KHAKI, 170, 160, 196, 214));
    limb(cr, 190, 212, 188, 254, 16, 14);
    part(cr, lit(NORA_SKIN, 180, 212, 198, 256));
    // The rolled map held at her side, with its spiral end showing.
    limb(cr, 170, 226, 210, 290, 22, 22);
    part(cr, linear(170, 226, 214, 290, {{0, hex(0xf6e9c6)}, {0.6, hex(0xe2c992)}, {1, hex(0xb8955a)}}));
    ellipse(cr, 210, 290, 9, 10);
    part(cr, lit(hex(0xe8d4a4), 200, 280, 220, 300), 1.8);
    cairo_arc(cr, 210, 290, 4.5, 0, 1.7 * PI);
    set_source(cr, hex(0x8a6a3a));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, 180, 240);
    cairo_line_to(cr, 190, 256);
    set_source(cr, hex(0xc0392b));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  inked_layer(fig, 3, [](cairo_t* cr) {
    ellipse(cr, 188, 256, 10, 9);
    fill_with(cr, lit(NORA_SKIN, 178, 247, 198, 265));
  });
  // The far leg and boot.
  inked_layer(fig, 4, [](cairo_t* cr) { leg(cr, 158, 278, 164, 350, 166, 414, 32, shade(OLIVE, 0.85)); });
  layer(fig, 4, [](cairo_t* cr) { boot(cr, 172, 452, 54, shade(LEATHER, 0.85)); });
}

static void nora_body(cairo_surface_t* fig) {
  // The near leg and boot, toe to the left.
  inked_layer(fig, 4, [](cairo_t* cr) { leg(cr, 124, 278, 118, 350, 114, 414, 34, OLIVE); });
  layer(fig, 4, [](cairo_t* cr) {
    rounded_rect(cr, 106, 300, 22, 24, 3);  // a pocket on the thigh
    part(cr, lit(shade(OLIVE, 1.08), 106, 300, 128, 324), 1.8);
    boot(cr, 118, 452, 60, LEATHER);
  });
  // Trousers' seat, shirt, belt and satchel.
  layer(fig, 5, [](cairo_t* cr) {
    const double hips[] = {108, 256, 176, 256, 182, 292, 140, 300, 104, 292};
    smooth_curve(cr, hips, 5, true);
    part(cr, lit(OLIVE, 104, 256, 182, 300));
    const double shirt[] = {104, 150, 140, 142, 182, 152, 184, 200, 176, 262, 140, 268, 108, 262, 100, 204};
    smooth_curve(cr, shirt, 8, true);
    part(cr, lit(KHAKI, 100, 142, 184, 268));
    // Button line and breast pocket.
    cairo_move_to(cr, 136, 166);
    cairo_curve_to(cr, 134, 200, 134, 230, 136, 258);
    set_source(cr, shade(KHAKI, 0.7));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int i = 0; i < 4; i++) {
      cairo_arc(cr, 140, 176 + i * 22, 2.2, 0, 2 * PI);
      set_source(cr, hex(0x5a4020));
      cairo_fill(cr);
    }
    rounded_rect(cr, 150, 180, 22, 20, 3);
    part(cr, lit(shade(KHAKI, 1.05), 150, 180, 172, 200), 1.6);
    // Belt with a gold buckle.
    cairo_rectangle(cr, 106, 250, 74, 12);
    part(cr, lit(LEATHER, 106, 250, 180, 262), 2.0);
    rounded_rect(cr, 132, 248, 16, 16, 3);
    part(cr, gold_pattern(248, 264), 1.8);
    // Satchel strap across the chest and the bag at the near hip.
    cairo_move_to(cr, 174, 150);
    cairo_line_to(cr, 184, 156);
    cairo_line_to(cr, 112, 264);
    cairo_line_to(cr, 102, 256);
    cairo_close_path(cr);
    part(cr, lit(shade(LEATHER, 1.1), 100, 150, 184, 264), 2.0);
    rounded_rect(cr, 78, 252, 46, 44, 8);
    part(cr, lit(LEATHER, 78, 252, 124, 296));
    cairo_move_to(cr, 78, 266);
    cairo_curve_to(cr, 90, 276, 112, 276, 124, 266);
    cairo_line_to(cr, 124, 258);
    cairo_curve_to(cr, 112, 250, 90, 250, 78, 258);
    cairo_close_path(cr);
    part(cr, lit(shade(LEATHER, 1.15), 78, 250, 124, 276), 2.0);
    cairo_arc(cr, 101, 272, 3.5, 0, 2 * PI);
    part(cr, gold_pattern(268, 276), 1.4);
  });
}

static void nora_head(cairo_surface_t* fig) {
  layer(fig, 5, [](cairo_t* cr) {
    // Neck and the red neckerchief.
    limb(cr, 140, 122, 140, 152, 24, 26);
    part(cr, lit(shade(NORA_SKIN, 0.9), 128, 122, 152, 152));
    const double scarf[] = {112, 146, 140, 156, 170, 146, 150, 176, 140, 188, 130, 176};
    smooth_curve(cr, scarf, 6, true);
    part(cr, lit(hex(0xd23a2c), 112, 146, 170, 188));
    // Ear, face.
    ellipse(cr, 172, 100, 7, 10);
    part(cr, lit(NORA_SKIN, 165, 90, 179, 110));
    const double face[] = {104, 86, 122, 62, 160, 62, 176, 90, 170, 122, 146, 140, 122, 138, 104, 116};
    smooth_curve(cr, face, 8, true);
    part(cr, radial(124, 92, 6, 62, {{0, shade(NORA_SKIN, 1.08)}, {0.7, NORA_SKIN}, {1, shade(NORA_SKIN, 0.85)}}));
    // Hair: bangs under the helmet and a lock by the ear.
    const double bangs[] = {100, 80, 118, 62, 176, 64, 182, 96, 174, 104, 166, 86, 150, 90, 140, 80, 126, 92, 112, 84, 104, 96};
    smooth_curve(cr, bangs, 11, true);
    part(cr, lit(AUBURN, 100, 62, 182, 104));
    cairo_move_to(cr, 150, 72);
    cairo_curve_to(cr, 156, 78, 160, 82, 164, 84);
    set_source(cr, hex(0xe08a5a, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  });
  layer(fig, 0, [](cairo_t* cr) {
    // Face details: blush, freckles, eyes, brows, nose and a wide smile.
    for (double x : {108.0, 156.0}) {
      ellipse(cr, x, 116, 9, 5.5);
      set_source(cr, hex(0xf07a6a, 0.35));
      cairo_fill(cr);
    }
    for (int i = 0; i < 6; i++) {
      cairo_arc(cr, 104 + (i % 3) * 5 + (i / 3) * 48, 110 + (i % 2) * 3, 1.0, 0, 2 * PI);
      set_source(cr, hex(0xb0603a, 0.7));
      cairo_fill(cr);
    }
    eye(cr, 118, 98, 9.5, 11.5, hex(0x4f8a3a));
    eye(cr, 150, 98, 8.5, 11, hex(0x4f8a3a));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_source(cr, shade(AUBURN, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 108, 82);
    cairo_curve_to(cr, 112, 78, 120, 77, 126, 80);
    cairo_move_to(cr, 142, 80);
    cairo_curve_to(cr, 148, 77, 156, 78, 160, 82);
    cairo_stroke(cr);
    cairo_move_to(cr, 130, 106);
    cairo_curve_to(cr, 126, 112, 127, 115, 132, 115);
    set_source(cr, shade(NORA_SKIN, 0.65));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Smile: an open mouth with teeth and tongue.
    cairo_move_to(cr, 116, 122);
    cairo_curve_to(cr, 124, 125, 138, 125, 146, 120);
    cairo_curve_to(cr, 144, 134, 122, 138, 116, 122);
    cairo_close_path(cr);
    part(cr, linear(0, 120, 0, 134, {{0, hex(0x8a2a22)}, {1, hex(0x5a1410)}}), 2.0);
    cairo_move_to(cr, 119, 123.5);
    cairo_curve_to(cr, 126, 126, 137, 126, 143, 122);
    cairo_line_to(cr, 142, 125);
    cairo_curve_to(cr, 134, 128, 125, 128, 120, 126);
    cairo_close_path(cr);
    set_source(cr, hex(0xffffff));
    cairo_fill(cr);
    ellipse(cr, 131, 132, 7, 3);
    set_source(cr, hex(0xe0707a));
    cairo_fill(cr);
  });
  // The pith helmet, tilted a little back.
  layer(fig, 5, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 140, 66);
    cairo_rotate(cr, -0.08);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 46, PI, 2 * PI);
    cairo_curve_to(cr, 46, 4, -46, 4, -46, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    part(cr, radial(122, 34, 4, 60, {{0, hex(0xf4e8c2)}, {0.6, hex(0xdcc995)}, {1, hex(0xa48e58)}}));
    cairo_save(cr);
    cairo_translate(cr, 140, 66);
    cairo_rotate(cr, -0.08);
    cairo_rectangle(cr, -45, -12, 90, 10);
    cairo_restore(cr);
    part(cr, lit(hex(0x6a4424), 94, 54, 186, 64), 2.0);
    ellipse(cr, 140, 70, 64, 11);
    part(cr, linear(0, 60, 0, 82, {{0, hex(0xe9dbae)}, {1, hex(0x9c8550)}}));
    ellipse(cr, 118, 58, 5, 5);
    part(cr, gold_pattern(53, 63), 1.5);
  });
}

static void nora_front_arm(cairo_surface_t* fig) {
  // The near arm, raised in a friendly wave towards the popup or the one she talks to.
  inked_layer(fig, 4, [](cairo_t* cr) {
    limb(cr, 76, 194, 58, 150, 17, 14);
    fill_with(cr, lit(NORA_SKIN, 48, 148, 84, 196));
    open_hand(cr, 55, 136, 1.35, -0.35, NORA_SKIN);
  });
  layer(fig, 0, [](cairo_t* cr) {
    // Creases between the fingers.
    cairo_translate(cr, 55, 136);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.35, 1.35);
    for (int i = 0; i < 3; i++) {
      cairo_move_to(cr, -4.3 + i * 4.4, -3);
      cairo_line_to(cr, -5.2 + i * 4.9, -11);
    }
    set_source(cr, shade(NORA_SKIN, 0.6));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  });
  layer(fig, 4, [](cairo_t* cr) {
    limb(cr, 108, 162, 76, 196, 24, 19);
    part(cr, lit(KHAKI, 72, 158, 112, 200));
    // The rolled-up cuff.
    limb(cr, 84, 188, 70, 200, 22, 22);
    part(cr, lit(shade(KHAKI, 1.1), 62, 184, 92, 206), 2.0);
  });
}

static void make_nora() {
  cairo_surface_t* fig = new_canvas(CW, CH);
  ground_shadow(fig, 142, 451, 78);
  nora_back(fig);
  nora_body(fig);
  nora_head(fig);
  nora_front_arm(fig);
  // Saved mirrored: she stands on the left and faces right.
  cairo_surface_t* out = new_canvas(CW, CH);
  cairo_t* cr = cairo_create(out);
  cairo_translate(cr, CW, 0);
  cairo_scale(cr, -1, 1);
  cairo_set_source_surface(cr, fig, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  save_and_free(out, "data/ui/char2.png");
  cairo_surface_destroy(fig);
}

// ---------------------------------------------------------------- [SECTION] Tamu (char1)

static const Colour TAMU_SKIN = hex(0xbd8660), BEARD = hex(0xeeeae2), HAT = hex(0x6e4a2c);
static const Colour TROUSERS = hex(0x5c4632), WOOD = hex(0x8a5a30);

// The woven poncho: bands of colour with a zigzag border, over the shoulders to the hips.
static void poncho(cairo_t* cr) {
  const double shape[] = {96, 168, 140, 154, 186, 166, 212, 286, 176, 304, 140, 310, 102, 304, 66, 286};
  smooth_curve(cr, shape, 8, true);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_pattern_t* base = lit(hex(0xb8402e), 66, 154, 212, 310);
  cairo_set_source(cr, base);
  cairo_fill(cr);
  cairo_pattern_destroy(base);
  const uint32_t bands[] = {0x1f7a6a, 0xe8c060, 0xf2ead2, 0x1f7a6a};
  for (int i = 0; i < 4; i++) {
    double y = 196 + i * 26;
    cairo_rectangle(cr, 40, y, 200, 7);
    set_source(cr, hex(bands[i]));
    cairo_fill(cr);
    cairo_move_to(cr, 40, y + 12);
    for (double x = 40; x < 240; x += 10) {
      cairo_line_to(cr, x + 5, y + 16);
      cairo_line_to(cr, x + 10, y + 12);
    }
    set_source(cr, hex(0xf2ead2, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  smooth_curve(cr, shape, 8, true);
  set_source(cr, INK_LINE);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  // Fringe along the hem.
  for (double x = 72; x < 208; x += 6) {
    double y = 290 + 14 * std::sin((x - 72) / 136 * PI);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 1, y + 12);
  }
  set_source(cr, hex(0xe8c060));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

static void tamu_body(cairo_surface_t* fig) {
  // Legs, boots and the long staff, which he holds in his near hand.
  inked_layer(fig, 4, [](cairo_t* cr) { leg(cr, 160, 290, 164, 356, 166, 414, 40, shade(TROUSERS, 0.85)); });
  layer(fig, 4, [](cairo_t* cr) { boot(cr, 174, 452, 54, shade(hex(0x5a3a22), 0.85)); });
  inked_layer(fig, 4, [](cairo_t* cr) { leg(cr, 122, 290, 118, 356, 114, 414, 42, TROUSERS); });
  layer(fig, 4, [](cairo_t* cr) { boot(cr, 118, 452, 60, hex(0x5a3a22)); });
  layer(fig, 4, [](cairo_t* cr) {
    limb(cr, 64, 40, 70, 450, 10, 9);
    part(cr, linear(58, 0, 76, 0, {{0, shade(WOOD, 1.3)}, {0.5, WOOD}, {1, shade(WOOD, 0.6)}}));
    // The staff's head: a carved knob with a gold band and a jade stone.
    ellipse(cr, 63, 36, 11, 13);
    part(cr, lit(shade(WOOD, 1.1), 52, 23, 74, 49));
    cairo_rectangle(cr, 55, 48, 17, 6);
    part(cr, gold_pattern(48, 54), 1.6);
  });
  layer(fig, 0, [](cairo_t* cr) { draw_gem(cr, 63, 34, 6.5, hex(0x1fae8a)); });
  // Shirt sleeves, the poncho and the belt pouch.
  layer(fig, 5, [](cairo_t* cr) { poncho(cr); });
}

static void tamu_head(cairo_surface_t* fig) {
  layer(fig, 5, [](cairo_t* cr) {
    limb(cr, 142, 128, 142, 160, 28, 30);
    part(cr, lit(shade(TAMU_SKIN, 0.9), 128, 128, 156, 160));
    ellipse(cr, 174, 104, 8, 11);
    part(cr, lit(TAMU_SKIN, 166, 93, 182, 115));
    const double face[] = {106, 92, 124, 66, 162, 66, 178, 94, 172, 124, 148, 142, 124, 140, 106, 120};
    smooth_curve(cr, face, 8, true);
    part(cr, radial(126, 96, 6, 62, {{0, shade(TAMU_SKIN, 1.08)}, {0.7, TAMU_SKIN}, {1, shade(TAMU_SKIN, 0.82)}}));
    // The great white beard, flowing onto the poncho, and the moustache.
    const double beard[] = {104, 112, 118, 128, 146, 132, 174, 116, 176, 150, 162, 196, 140, 214, 116, 194, 102, 150};
    smooth_curve(cr, beard, 9, true);
    part(cr, lit(BEARD, 102, 112, 176, 214));
    set_source(cr, hex(0xb8b2a6, 0.8));
    cairo_set_line_width(cr, 1.3);
    for (int i = 0; i < 5; i++) {
      cairo_move_to(cr, 118 + i * 9, 144 + (i % 2) * 6);
      cairo_curve_to(cr, 120 + i * 9, 164, 124 + i * 8, 182, 128 + i * 6, 196);
    }
    cairo_stroke(cr);
    const double tache[] = {110, 120, 126, 112, 140, 116, 156, 112, 170, 120, 158, 128, 140, 124, 122, 128};
    smooth_curve(cr, tache, 8, true);
    part(cr, lit(BEARD, 110, 112, 170, 128), 2.0);
  });
  layer(fig, 0, [](cairo_t* cr) {
    // Kind, smiling eyes (closed arcs), bushy brows, a round nose and gold spectacles.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_source(cr, INK_LINE);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, 122, 100, 7, PI * 1.1, PI * 1.9);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 154, 100, 6.5, PI * 1.1, PI * 1.9);
    cairo_stroke(cr);
    for (double x : {122.0, 154.0}) {
      ellipse(cr, x, 100, 12, 11);
      set_source(cr, hex(0xffffff, 0.18));
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 2.2);
      set_source(cr, hex(0xc9962e));
      cairo_stroke(cr);
    }
    cairo_move_to(cr, 134, 98);
    cairo_curve_to(cr, 137, 95, 139, 95, 142, 98);
    cairo_stroke(cr);
    ellipse(cr, 136, 114, 8, 6.5);
    part(cr, lit(shade(TAMU_SKIN, 1.05), 128, 107, 144, 121), 2.0);
    for (double x : {112.0, 146.0}) {
      const double brow[] = {x, 86, x + 8, 80, x + 20, 82, x + 22, 88, x + 10, 88};
      smooth_curve(cr, brow, 5, true);
      part(cr, lit(BEARD, x, 80, x + 22, 90), 1.8);
    }
  });
  // The wide-brimmed leather hat with a feather in its band.
  layer(fig, 5, [](cairo_t* cr) {
    ellipse(cr, 140, 76, 72, 14);
    part(cr, linear(0, 62, 0, 90, {{0, hex(0x8e6440)}, {1, hex(0x4a3019)}}));
    const double crown[] = {100, 74, 106, 40, 126, 28, 156, 28, 176, 40, 182, 74, 140, 80};
    smooth_curve(cr, crown, 7, true);
    part(cr, lit(HAT, 100, 28, 182, 80));
    cairo_move_to(cr, 102, 62);
    cairo_curve_to(cr, 130, 68, 154, 68, 181, 62);
    cairo_line_to(cr, 182, 72);
    cairo_curve_to(cr, 154, 78, 128, 78, 101, 72);
    cairo_close_path(cr);
    part(cr, lit(hex(0x2f1f12), 100, 62, 182, 78), 1.8);
    // Feather: a red quill with a green tip, rising behind the band.
    const double feather[] = {172, 66, 190, 40, 206, 16, 200, 40, 182, 68};
    smooth_curve(cr, feather, 5, true);
    part(cr, linear(172, 66, 206, 16, {{0, hex(0xc8342a)}, {0.7, hex(0xe8a040)}, {1, hex(0x3aa05a)}}), 1.8);
  });
}

static void tamu_arm(cairo_surface_t* fig) {
  // The near arm reaching to the staff; the hand grips it.
  layer(fig, 4, [](cairo_t* cr) {
    limb(cr, 104, 176, 86, 226, 22, 18);
    part(cr, lit(hex(0xe9e0c8), 76, 170, 112, 230));
    limb(cr, 86, 224, 70, 238, 16, 14);
    part(cr, lit(TAMU_SKIN, 62, 218, 94, 244));
    ellipse(cr, 68, 236, 10, 11);
    part(cr, lit(TAMU_SKIN, 58, 225, 78, 247), 2.0);
    cairo_move_to(cr, 60, 232);
    cairo_line_to(cr, 74, 232);
    cairo_move_to(cr, 60, 239);
    cairo_line_to(cr, 74, 239);
    set_source(cr, shade(TAMU_SKIN, 0.6));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  });
}

static void make_tamu() {
  cairo_surface_t* fig = new_canvas(CW, CH);
  ground_shadow(fig, 130, 451, 90);
  tamu_body(fig);
  tamu_head(fig);
  tamu_arm(fig);
  save_and_free(fig, "data/ui/char1.png");
}

ASSET_GROUP(characters) {
  make_nora();
  make_tamu();
}
