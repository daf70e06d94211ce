// artifacts.cpp -- the 21 treasures of the temple (data/artifacts/): each drawn once at the
// size it is revealed in the temple (a<n>.png, with a soft halo) and again smaller as it
// stands in the tent (sh<n>.png); and the one-pixel picture the game tests pointers with.
//
// [SECTION] Kit  [SECTION] Metal and stone  [SECTION] Treasures 1-7
// [SECTION] Treasures 8-14  [SECTION] Treasures 15-21  [SECTION] Files
#include <cmath>

#include "artifact_look.h"
#include "artkit.h"
#include "bg_paint.h"
#include "uikit.h"

// ---------------------------------------------------------------- [SECTION] Kit

static const Colour INK = hex(0x24160c);
static const int HALO = 24;  // room round a temple picture for its halo

// Draws one part of a treasure on a layer of its own, lights it as relief (radius 0: flat)
// and paints it over s inside a dark outline `ink` pixels wide (0: none).
template <class F>
static void part(cairo_surface_t* s, double relief, F draw, double ink = 2.0,
                 double strength = 1.0) {
  cairo_surface_t* l = canvas_like(s);
  cairo_t* cr = cairo_create(l);
  draw(cr);
  cairo_destroy(cr);
  if (relief > 0) bevel(l, relief, strength);
  if (ink > 0)
    paint_inked(s, l, INK, ink);
  else
    paste(s, l);
  cairo_surface_destroy(l);
}

// Engraves the strokes and fills `draw` makes into s, in a cut darker than `body`.
template <class F>
static void engraved(cairo_surface_t* s, Colour body, double depth, F draw) {
  cairo_surface_t* mask = canvas_like(s);
  cairo_t* cr = cairo_create(mask);
  set_source(cr, hex(0xffffff));
  draw(cr);
  cairo_destroy(cr);
  engrave(s, mask, body, depth);
  cairo_surface_destroy(mask);
}

// Paints over s only where s is already opaque (shading, sheen, patina).
template <class F>
static void over(cairo_surface_t* s, F draw, double alpha = 1) {
  cairo_surface_t* l = canvas_like(s);
  cairo_t* cr = cairo_create(l);
  draw(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  paste(s, l, 0, 0, alpha);
  cairo_surface_destroy(l);
}

// A full circle as a sub-path of its own.
static void circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * PI);
}

static void glint(cairo_t* cr, double x, double y, double r) {
  glint_path(cr, x, y, r, r * 0.14);
  set_source(cr, hex(0xffffff, 0.9));
  cairo_fill(cr);
}

// ---------------------------------------------------------------- [SECTION] Metal and stone

// A band-lit metal running from (x0, y0) to (x1, y1): light, mid, dark, mid, light.
static cairo_pattern_t* metal(double x0, double y0, double x1, double y1, Colour dark,
                              Colour mid, Colour light) {
  return linear(x0, y0, x1, y1, {{0, light}, {0.22, mid}, {0.5, dark}, {0.72, mid},
                                 {0.88, shade(light, 0.9)}, {1, dark}});
}
static cairo_pattern_t* gold(double x0, double y0, double x1, double y1) {
  return metal(x0, y0, x1, y1, hex(0x8a5a12), hex(0xd9a536), hex(0xfff0b0));
}
static cairo_pattern_t* silver(double x0, double y0, double x1, double y1) {
  return metal(x0, y0, x1, y1, hex(0x4a5560), hex(0xaab6c2), hex(0xffffff));
}
static cairo_pattern_t* bronze(double x0, double y0, double x1, double y1) {
  return metal(x0, y0, x1, y1, hex(0x4a2c12), hex(0xa06a32), hex(0xf0c07a));
}
// A rounded body lit from the upper left: light, its colour, dark.
static cairo_pattern_t* rounded(double cx, double cy, double r, Colour c) {
  return radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, r * 1.25,
                {{0, shade(c, 1.6)}, {0.35, shade(c, 1.15)}, {0.75, c}, {1, shade(c, 0.45)}});
}
// A cylinder seen from the side, lit from the left.
static cairo_pattern_t* cylinder(double x0, double x1, Colour c) {
  return linear(x0, 0, x1, 0, {{0, shade(c, 0.7)}, {0.2, shade(c, 1.35)}, {0.45, c},
                               {0.85, shade(c, 0.55)}, {1, shade(c, 0.4)}});
}

static const Colour JADE = hex(0x2f9a62), TERRACOTTA = hex(0xb0582e), WOOD = hex(0x6a4426);
static const Colour HIDE = hex(0xe2cfa4), TURQUOISE = hex(0x27b3a8), EMERALD = hex(0x19a85a);
static const Colour RUBY = hex(0xd0203a), LEATHER = hex(0x8a5530), CLAY = hex(0x9c6a48);

// ---------------------------------------------------------------- [SECTION] Treasures 1-7

// 1. A gold mask: a calm face in a crown of sun rays, turquoise on the brow.
static void sun_mask(cairo_surface_t* s) {
  const double cx = 135, cy = 160;
  part(s, 4, [&](cairo_t* cr) {
    for (int i = 0; i < 16; i++) {
      double a = i * 2 * PI / 16 - PI / 2, a0 = a - 0.14, a1 = a + 0.14;
      double r0 = 100, r1 = i % 2 ? 128 : 138;
      cairo_move_to(cr, cx + cos(a0) * r0, cy + sin(a0) * r0 * 1.08);
      cairo_line_to(cr, cx + cos(a) * r1, cy + sin(a) * r1 * 1.08);
      cairo_line_to(cr, cx + cos(a1) * r0, cy + sin(a1) * r0 * 1.08);
      cairo_close_path(cr);
    }
    fill_with(cr, gold(0, 20, 0, 300));
  });
  part(s, 6, [&](cairo_t* cr) {
    ellipse(cr, cx, cy, 96, 112);
    fill_with(cr, rounded(cx, cy, 110, hex(0xe0a83a)));
  });
  engraved(s, hex(0xd9a536), 1.4, [&](cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
      // Brows, cheek spirals.
      cairo_arc(cr, cx + side * 38, cy - 30, 26, PI * 1.15, PI * 1.85);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      cairo_new_path(cr);
      for (int k = 0; k < 40; k++) {
        double t = k / 39.0, a = t * 3.2 * PI, r = 3 + t * 14;
        cairo_line_to(cr, cx + side * (52 + cos(a) * r), cy + 38 + sin(a) * r);
      }
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  });
  cairo_t* cr = cairo_create(s);
  for (double side : {-1.0, 1.0}) {  // almond eyes, open onto darkness
    cairo_move_to(cr, cx + side * 18, cy - 4);
    cairo_curve_to(cr, cx + side * 30, cy - 18, cx + side * 50, cy - 18, cx + side * 62, cy - 6);
    cairo_curve_to(cr, cx + side * 48, cy + 6, cx + side * 30, cy + 6, cx + side * 18, cy - 4);
    set_source(cr, hex(0x1a0e06));
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx - 28, cy + 62);
  cairo_curve_to(cr, cx - 10, cy + 72, cx + 10, cy + 72, cx + 28, cy + 62);
  cairo_curve_to(cr, cx + 10, cy + 66, cx - 10, cy + 66, cx - 28, cy + 62);
  set_source(cr, hex(0x3a1e08));
  cairo_fill(cr);
  cairo_destroy(cr);
  part(s, 2, [&](cairo_t* c) {  // the nose
    cairo_move_to(c, cx - 4, cy - 22);
    cairo_curve_to(c, cx - 6, cy + 10, cx - 18, cy + 30, cx - 14, cy + 38);
    cairo_curve_to(c, cx - 4, cy + 44, cx + 4, cy + 44, cx + 14, cy + 38);
    cairo_curve_to(c, cx + 18, cy + 30, cx + 6, cy + 10, cx + 4, cy - 22);
    cairo_close_path(c);
    fill_with(c, gold(cx - 16, 0, cx + 16, 0));
  }, 1.2);
  part(s, 2.5, [&](cairo_t* c) {  // turquoise on the brow
    cairo_move_to(c, cx, cy - 92);
    cairo_line_to(c, cx + 16, cy - 66);
    cairo_line_to(c, cx, cy - 44);
    cairo_line_to(c, cx - 16, cy - 66);
    cairo_close_path(c);
    fill_with(c, rounded(cx, cy - 68, 20, TURQUOISE));
  }, 1.6);
  cr = cairo_create(s);
  glint(cr, cx - 55, cy - 70, 16);
  cairo_destroy(cr);
}

// 2. A squatting frog of green jade with gold-ringed eyes and a spiral on each thigh.
static void jade_frog(cairo_surface_t* s) {
  const double cx = 150;
  for (double side : {-1.0, 1.0}) {  // back legs folded at the sides, their feet in front
    part(s, 5, [&](cairo_t* cr) {
      ellipse(cr, cx + side * 92, 196, 52, 40);
      for (int t = 0; t < 3; t++) ellipse(cr, cx + side * (96 + t * 16), 244 + t * 2, 11, 8);
      fill_with(cr, rounded(cx + side * 92, 196, 60, shade(JADE, 0.9)));
    }, 2.2);
    engraved(s, JADE, 1.2, [&](cairo_t* cr) {
      cairo_new_path(cr);
      for (int k = 0; k < 40; k++) {
        double t = k / 39.0, a = t * 3.4 * PI * side, r = 3 + t * 22;
        cairo_line_to(cr, cx + side * 92 + cos(a) * r, 196 + sin(a) * r * 0.8);
      }
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    });
  }
  part(s, 6, [&](cairo_t* cr) {  // body, head and the bumps of the eyes
    ellipse(cr, cx, 178, 90, 70);
    ellipse(cr, cx, 120, 84, 50);
    for (double side : {-1.0, 1.0}) circle(cr, cx + side * 46, 82, 30);
    fill_with(cr, rounded(cx, 140, 110, JADE));
  }, 2.2);
  for (double side : {-1.0, 1.0}) {  // front legs
    part(s, 3, [&](cairo_t* cr) {
      rounded_rect(cr, cx + side * 40 - 14, 186, 28, 62, 12);
      for (int t = -1; t <= 1; t++) ellipse(cr, cx + side * 40 + t * 13, 248, 9, 7);
      fill_with(cr, rounded(cx + side * 40, 210, 40, shade(JADE, 1.1)));
    }, 1.8);
  }
  engraved(s, JADE, 1.3, [&](cairo_t* cr) {  // the wide mouth
    cairo_move_to(cr, cx - 66, 128);
    cairo_curve_to(cr, cx - 30, 148, cx + 30, 148, cx + 66, 128);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    for (double side : {-1.0, 1.0}) {
      circle(cr, cx + side * 10, 104, 2.5);
      cairo_fill(cr);
    }
  });
  over(s, [&](cairo_t* cr) {  // the stone's milky veins
    Rng rng(2021);
    for (int i = 0; i < 7; i++) {
      double x = rng.range(60, 240), y = rng.range(110, 230);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 20, y - 10, x + 30, y + 12, x + 56, y + 4);
    }
    set_source(cr, hex(0xd8ffe8, 0.25));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  });
  for (double side : {-1.0, 1.0}) {
    part(s, 2, [&](cairo_t* cr) {
      circle(cr, cx + side * 46, 80, 22);
      fill_with(cr, gold(0, 58, 0, 102));
    }, 1.6);
    cairo_t* cr = cairo_create(s);
    circle(cr, cx + side * 46, 80, 14);
    fill_with(cr, radial(cx + side * 46 - 4, 76, 1, 15, {{0, hex(0x3a3a30)}, {1, hex(0x050503)}}));
    circle(cr, cx + side * 46 - 5, 75, 4);
    set_source(cr, hex(0xffffff, 0.85));
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  cairo_t* cr = cairo_create(s);
  glint(cr, 100, 120, 14);
  glint(cr, 112, 176, 8);
  cairo_destroy(cr);
}

// 3. A silver serpent coiled into a bracelet, its ruby-eyed head resting on its tail.
static void serpent_bracelet(cairo_surface_t* s) {
  const double cx = 150, cy = 120, rx = 118, ry = 62, thick = 34;
  // The far half of the ring first, then the near half over it.
  for (int half = 0; half < 2; half++) {
    part(s, 5, [&](cairo_t* cr) {
      double a0 = half ? 0 : PI, a1 = half ? PI : 2 * PI;
      cairo_new_path(cr);
      for (int k = 0; k <= 60; k++) {
        double a = a0 + (a1 - a0) * k / 60.0;
        cairo_line_to(cr, cx + cos(a) * (rx + thick / 2), cy + sin(a) * (ry + thick / 2));
      }
      for (int k = 60; k >= 0; k--) {
        double a = a0 + (a1 - a0) * k / 60.0;
        cairo_line_to(cr, cx + cos(a) * (rx - thick / 2), cy + sin(a) * (ry - thick / 2));
      }
      cairo_close_path(cr);
      fill_with(cr, silver(0, cy - ry - 20, 0, cy + ry + 20));
    }, 1.8);
    engraved(s, hex(0xaab6c2), 1.0, [&](cairo_t* cr) {  // scales along the body
      double a0 = half ? 0.1 : PI + 0.1, a1 = half ? PI - 0.1 : 2 * PI - 0.1;
      for (int k = 0; k < 22; k++) {
        double a = a0 + (a1 - a0) * k / 21.0;
        double x = cx + cos(a) * rx, y = cy + sin(a) * ry;
        cairo_arc(cr, x, y, 7, a + 0.5 * PI, a + 1.5 * PI);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      }
    });
  }
  // The head lies over the near side, the tail tip tucked under its jaw.
  part(s, 4, [&](cairo_t* cr) {
    cairo_move_to(cr, 196, 160);
    cairo_curve_to(cr, 215, 150, 258, 150, 276, 168);
    cairo_curve_to(cr, 284, 178, 276, 196, 258, 198);
    cairo_curve_to(cr, 236, 202, 212, 196, 196, 186);
    cairo_close_path(cr);
    fill_with(cr, silver(0, 150, 0, 200));
  }, 1.8);
  engraved(s, hex(0xaab6c2), 1.0, [&](cairo_t* cr) {
    cairo_move_to(cr, 236, 190);
    cairo_curve_to(cr, 250, 192, 264, 190, 274, 182);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  });
  cairo_t* cr = cairo_create(s);
  draw_gem(cr, 244, 168, 6, RUBY);
  draw_gem(cr, 262, 166, 5, RUBY);
  glint(cr, 80, 84, 12);
  glint(cr, 230, 160, 9);
  cairo_destroy(cr);
}

// 4. A painted water jar; its two handles are jaguars asleep on its shoulders.
static void jaguar_jar(cairo_surface_t* s) {
  const double cx = 125;
  part(s, 7, [&](cairo_t* cr) {
    cairo_move_to(cr, cx - 44, 40);
    cairo_curve_to(cr, cx - 44, 80, cx - 108, 110, cx - 108, 190);
    cairo_curve_to(cr, cx - 108, 260, cx - 70, 300, cx - 44, 316);
    cairo_line_to(cr, cx + 44, 316);
    cairo_curve_to(cr, cx + 70, 300, cx + 108, 260, cx + 108, 190);
    cairo_curve_to(cr, cx + 108, 110, cx + 44, 80, cx + 44, 40);
    cairo_close_path(cr);
    fill_with(cr, cylinder(cx - 108, cx + 108, TERRACOTTA));
  }, 2.2, 0.8);
  over(s, [&](cairo_t* cr) {  // painted bands: cream, black steps, a row of spots
    cairo_rectangle(cr, 0, 150, 250, 20);
    cairo_rectangle(cr, 0, 238, 250, 14);
    set_source(cr, hex(0xf0dcb0, 0.9));
    cairo_fill(cr);
    for (int i = -6; i <= 6; i++) {
      double x = cx + i * 20;
      cairo_move_to(cr, x - 10, 196);
      cairo_line_to(cr, x - 10, 180);
      cairo_line_to(cr, x, 180);
      cairo_line_to(cr, x, 172);
      cairo_line_to(cr, x + 10, 172);
      cairo_line_to(cr, x + 10, 196);
      cairo_close_path(cr);
      circle(cr, x, 218, 4.5);
    }
    set_source(cr, hex(0x2a140a, 0.9));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 30, 250, 18);
    set_source(cr, hex(0x2a140a, 0.85));
    cairo_fill(cr);
  });
  over(s, [&](cairo_t* cr) {  // the round body's shading again over the paint
    cairo_rectangle(cr, 0, 0, 250, 320);
    fill_with(cr, linear(cx - 108, 0, cx + 108, 0, {{0, hex(0, 0.35)}, {0.25, hex(0xffffff, 0.18)},
                                                   {0.5, hex(0, 0)}, {1, hex(0, 0.5)}}));
  });
  part(s, 3, [&](cairo_t* cr) {  // the rim
    ellipse(cr, cx, 34, 54, 12);
    fill_with(cr, cylinder(cx - 54, cx + 54, shade(TERRACOTTA, 1.1)));
  }, 1.6);
  cairo_t* cr = cairo_create(s);
  ellipse(cr, cx, 34, 42, 7);
  set_source(cr, hex(0x1e0c04));
  cairo_fill(cr);
  cairo_destroy(cr);
  for (double side : {-1.0, 1.0}) {  // the sleeping jaguars
    part(s, 4, [&](cairo_t* c) {
      double x = cx + side * 70;
      cairo_move_to(c, x - side * 28, 66);
      cairo_curve_to(c, x + side * 10, 50, x + side * 42, 70, x + side * 46, 112);
      cairo_curve_to(c, x + side * 48, 134, x + side * 34, 146, x + side * 18, 140);
      cairo_curve_to(c, x + side * 24, 120, x + side * 10, 96, x - side * 20, 96);
      cairo_close_path(c);
      ellipse(c, x - side * 20, 76, 20, 16);  // the head on the rim
      fill_with(c, rounded(x, 90, 50, hex(0xd9a040)));
    }, 1.8);
    cairo_t* c = cairo_create(s);
    double x = cx + side * 70;
    for (int k = 0; k < 9; k++) {  // spots
      double t = k / 8.0;
      circle(c, x + side * (-6 + 44 * t), 76 + 56 * t * t + 6 * sin(k * 2.1), 3.2);
    }
    set_source(c, hex(0x3a2008, 0.8));
    cairo_fill(c);
    cairo_move_to(c, x - side * 26, 74);  // a closed eye
    cairo_curve_to(c, x - side * 22, 78, x - side * 18, 78, x - side * 14, 74);
    cairo_set_line_width(c, 2);
    set_source(c, INK);
    cairo_stroke(c);
    cairo_destroy(c);
  }
}

// 5. A round mirror of black volcanic glass in a feathered gold frame, on a short stand.
static void obsidian_mirror(cairo_surface_t* s) {
  const double cx = 115, cy = 118;
  part(s, 3, [&](cairo_t* cr) {  // stand
    cairo_move_to(cr, cx - 16, 210);
    cairo_line_to(cr, cx + 16, 210);
    cairo_line_to(cr, cx + 12, 270);
    cairo_line_to(cr, cx + 52, 286);
    cairo_line_to(cr, cx + 52, 298);
    cairo_line_to(cr, cx - 52, 298);
    cairo_line_to(cr, cx - 52, 286);
    cairo_line_to(cr, cx - 12, 270);
    cairo_close_path(cr);
    fill_with(cr, gold(cx - 52, 0, cx + 52, 0));
  }, 1.8);
  part(s, 4, [&](cairo_t* cr) {  // frame with feathered petals
    for (int i = 0; i < 20; i++) {
      double a = i * 2 * PI / 20;
      cairo_save(cr);
      cairo_translate(cr, cx + cos(a) * 100, cy + sin(a) * 100);
      cairo_rotate(cr, a);
      ellipse(cr, 0, 0, 16, 8);
      cairo_restore(cr);
    }
    circle(cr, cx, cy, 100);
    fill_with(cr, gold(0, cy - 116, 0, cy + 116));
  }, 2);
  part(s, 0, [&](cairo_t* cr) {  // the black glass
    circle(cr, cx, cy, 80);
    fill_with(cr, radial(cx + 20, cy + 30, 5, 110, {{0, hex(0x2c3444)}, {0.6, hex(0x0c0e14)},
                                                    {1, hex(0x020204)}}));
  }, 2.5);
  cairo_t* cr = cairo_create(s);
  // Stars seen in it, and the sheen of the glass.
  Rng rng(2051);
  for (int i = 0; i < 14; i++) {
    double a = rng.range(0, 2 * PI), r = rng.range(10, 68);
    circle(cr, cx + cos(a) * r, cy + sin(a) * r, rng.range(0.8, 2.2));
    set_source(cr, hex(0xdde8ff, rng.range(0.4, 0.9)));
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy, 74, PI * 1.05, PI * 1.55);
  cairo_arc_negative(cr, cx - 8, cy - 8, 60, PI * 1.55, PI * 1.05);
  cairo_close_path(cr);
  set_source(cr, hex(0xffffff, 0.28));
  cairo_fill(cr);
  glint(cr, cx - 44, cy - 44, 14);
  cairo_destroy(cr);
}

// 6. A round stone with the seasons carved in rings round a sun face, on a stone foot.
static void calendar_stone(cairo_surface_t* s) {
  const double cx = 135, cy = 136, r = 128;
  part(s, 3, [&](cairo_t* cr) {
    cairo_rectangle(cr, cx - 60, 262, 120, 26);
    fill_with(cr, cylinder(cx - 60, cx + 60, hex(0x6a5a48)));
  }, 1.8);
  part(s, 7, [&](cairo_t* cr) {
    circle(cr, cx, cy, r);
    fill_with(cr, rounded(cx, cy, r, hex(0xa89a82)));
  }, 2.2, 0.7);
  over(s, [&](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 270, 290);
    set_source(cr, hex(0x4a5a30, 0.18));
    cairo_fill(cr);
  });
  engraved(s, hex(0xa89a82), 2.0, [&](cairo_t* cr) {
    cairo_set_line_width(cr, 4);
    for (double k : {0.94, 0.74, 0.5}) {
      circle(cr, cx, cy, r * k);
    }
    cairo_stroke(cr);
    // Twenty day signs in the outer ring, rays in the middle ring, a face in the middle.
    for (int i = 0; i < 20; i++) {
      double a = i * 2 * PI / 20, x = cx + cos(a) * r * 0.84, y = cy + sin(a) * r * 0.84;
      cairo_rectangle(cr, x - 5, y - 5, 10, 10);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
    for (int i = 0; i < 8; i++) {
      double a = i * 2 * PI / 8 + PI / 8;
      cairo_move_to(cr, cx + cos(a - 0.2) * r * 0.52, cy + sin(a - 0.2) * r * 0.52);
      cairo_line_to(cr, cx + cos(a) * r * 0.72, cy + sin(a) * r * 0.72);
      cairo_line_to(cr, cx + cos(a + 0.2) * r * 0.52, cy + sin(a + 0.2) * r * 0.52);
      cairo_close_path(cr);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    for (double side : {-1.0, 1.0}) {
      circle(cr, cx + side * 18, cy - 10, 7);
      cairo_fill(cr);
    }
    cairo_move_to(cr, cx - 18, cy + 22);
    cairo_curve_to(cr, cx - 6, cy + 30, cx + 6, cy + 30, cx + 18, cy + 22);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  });
  mottle(s, 30, 0.12, 2061, hex(0x2a2018));
}

// 7. A drum of carved hardwood with a hide skin laced down its sides; lightning on its belly.
static void thunder_drum(cairo_surface_t* s) {
  const double cx = 130, top = 54, bottom = 292, rx = 104, ry = 30;
  part(s, 6, [&](cairo_t* cr) {
    cairo_move_to(cr, cx - rx, top);
    cairo_curve_to(cr, cx - rx - 8, 150, cx - rx + 18, 230, cx - rx + 26, bottom - 8);
    cairo_curve_to(cr, cx - 40, bottom + 8, cx + 40, bottom + 8, cx + rx - 26, bottom - 8);
    cairo_curve_to(cr, cx + rx - 18, 230, cx + rx + 8, 150, cx + rx, top);
    cairo_close_path(cr);
    fill_with(cr, cylinder(cx - rx, cx + rx, WOOD));
  }, 2.2, 0.8);
  over(s, [&](cairo_t* cr) {  // a red band with yellow lightning across the belly
    cairo_rectangle(cr, 0, 160, 260, 56);
    set_source(cr, hex(0x9a2a18, 0.85));
    cairo_fill(cr);
    cairo_move_to(cr, 0, 200);
    for (int i = 0; i < 14; i++) cairo_line_to(cr, 10 + i * 20, i % 2 ? 200 : 176);
    set_source(cr, hex(0xf2c040, 0.95));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 0, 260, 300);
    fill_with(cr, linear(cx - rx, 0, cx + rx, 0, {{0, hex(0, 0.3)}, {0.25, hex(0xffffff, 0.12)},
                                                 {0.5, hex(0, 0)}, {1, hex(0, 0.5)}}));
  });
  cairo_t* cr = cairo_create(s);
  for (int i = 0; i < 12; i++) {  // lacing from the skin's hoop to the foot ring
    double x0 = cx - rx + 8 + i * (2 * rx - 16) / 11.0;
    double x1 = cx - rx + 30 + (i + 0.5) * (2 * rx - 60) / 12.0;
    cairo_move_to(cr, x0, top + 8);
    cairo_line_to(cr, x1, 154);
  }
  set_source(cr, hex(0xe8d8b0));
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  cairo_destroy(cr);
  part(s, 3, [&](cairo_t* c) {  // the hoop and the skin
    ellipse(c, cx, top, rx + 6, ry + 4);
    fill_with(c, cylinder(cx - rx, cx + rx, shade(WOOD, 0.8)));
  }, 1.6);
  part(s, 0, [&](cairo_t* c) {
    ellipse(c, cx, top, rx - 4, ry - 4);
    fill_with(c, radial(cx - 30, top - 10, 4, rx, {{0, hex(0xfaf0d8)}, {1, HIDE}}));
  }, 0);
  part(s, 2, [&](cairo_t* c) {  // rope ring round the middle
    cairo_rectangle(c, cx - rx + 4, 150, 2 * rx - 8, 10);
    fill_with(c, cylinder(cx - rx, cx + rx, hex(0xc8b080)));
  }, 1.2);
}

// ---------------------------------------------------------------- [SECTION] Treasures 8-14

// 8. A seated jaguar of gold with emerald eyes, on a small plinth.
static void jaguar_idol(cairo_surface_t* s) {
  const double cx = 105;
  part(s, 3, [&](cairo_t* cr) {
    cairo_rectangle(cr, cx - 70, 268, 140, 30);
    fill_with(cr, cylinder(cx - 70, cx + 70, hex(0x4a3a2c)));
  }, 1.8);
  part(s, 6, [&](cairo_t* cr) {
    // Haunches and body, chest, head with ears; the tail curls round the feet.
    ellipse(cr, cx + 10, 216, 72, 56);
    cairo_move_to(cr, cx - 40, 250);
    cairo_curve_to(cr, cx - 50, 170, cx - 40, 110, cx - 10, 90);
    cairo_line_to(cr, cx + 40, 96);
    cairo_curve_to(cr, cx + 46, 150, cx + 30, 210, cx + 20, 266);
    cairo_close_path(cr);
    ellipse(cr, cx + 6, 76, 46, 40);
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, cx + 6 + side * 22, 46);
      cairo_line_to(cr, cx + 6 + side * 40, 28);
      cairo_line_to(cr, cx + 6 + side * 44, 58);
      cairo_close_path(cr);
    }
    ellipse(cr, cx + 6, 100, 24, 16);  // muzzle
    for (double x : {cx - 30.0, cx + 2.0}) rounded_rect(cr, x, 236, 26, 32, 10);  // forepaws
    cairo_move_to(cr, cx + 70, 240);
    cairo_curve_to(cr, cx + 96, 262, cx + 60, 282, cx - 10, 276);
    cairo_line_to(cr, cx - 10, 266);
    cairo_curve_to(cr, cx + 50, 270, cx + 80, 258, cx + 62, 236);
    cairo_close_path(cr);
    fill_with(cr, gold(cx - 60, 30, cx + 80, 290));
  }, 2.2);
  engraved(s, hex(0xd9a536), 1.3, [&](cairo_t* cr) {  // rosettes
    Rng rng(2081);
    for (int i = 0; i < 26; i++) {
      double x = cx + rng.range(-36, 70), y = rng.range(130, 256);
      if (hypot((x - cx - 10) / 72, (y - 216) / 56) > 0.95 && x > cx + 30) continue;
      circle(cr, x, y, rng.range(3, 5));
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + 6, 104);
    cairo_line_to(cr, cx + 6, 112);
    cairo_move_to(cr, cx - 8, 116);
    cairo_curve_to(cr, cx, 120, cx + 12, 120, cx + 20, 116);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  });
  cairo_t* cr = cairo_create(s);
  for (double side : {-1.0, 1.0}) draw_gem(cr, cx + 6 + side * 17, 70, 8, EMERALD);
  glint(cr, cx - 28, 140, 14);
  cairo_destroy(cr);
}

// 9. Beads of turquoise and white shell on a cord, a gold sun pendant at the bottom.
static void turquoise_necklace(cairo_surface_t* s) {
  const double cx = 130;
  cairo_t* cr = cairo_create(s);
  // The cord from the loop at the top down into the curve of beads.
  cairo_move_to(cr, cx - 50, 110);
  cairo_curve_to(cr, cx - 30, 40, cx - 8, 12, cx, 6);
  cairo_curve_to(cr, cx + 8, 12, cx + 30, 40, cx + 50, 110);
  set_source(cr, hex(0x5a3a1e));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_destroy(cr);
  auto bead_at = [&](double t) {  // t 0..1 along the U from the left to the right
    double a = PI * (1 - t);
    return std::pair{cx + cos(a) * 100, 110 + sin(a) * 120};
  };
  for (int i = 0; i <= 26; i++) {
    auto [x, y] = bead_at(i / 26.0);
    bool shell = i % 3 == 1;
    part(s, 2, [&](cairo_t* c) {
      circle(c, x, y, shell ? 7 : 10.5);
      fill_with(c, rounded(x, y, 11, shell ? hex(0xf2ead8) : TURQUOISE));
    }, 1.4);
  }
  part(s, 4, [&](cairo_t* c) {
    for (int i = 0; i < 12; i++) {
      double a = i * PI / 6;
      cairo_move_to(c, cx + cos(a - 0.18) * 26, 252 + sin(a - 0.18) * 26);
      cairo_line_to(c, cx + cos(a) * 40, 252 + sin(a) * 40);
      cairo_line_to(c, cx + cos(a + 0.18) * 26, 252 + sin(a + 0.18) * 26);
    }
    cairo_close_path(c);
    circle(c, cx, 252, 28);
    fill_with(c, gold(0, 212, 0, 292));
  }, 1.8);
  part(s, 3, [&](cairo_t* c) {
    circle(c, cx, 252, 16);
    fill_with(c, rounded(cx, 252, 16, TURQUOISE));
  }, 1.4);
  cr = cairo_create(s);
  glint(cr, cx - 6, 244, 10);
  cairo_destroy(cr);
}

// 10. A heavy key with a sun in its bow, green with age.
static void bronze_key(cairo_surface_t* s) {
  part(s, 4, [&](cairo_t* cr) {
    circle(cr, 70, 66, 54);  // the bow
    cairo_rectangle(cr, 110, 56, 190, 22);  // the shaft
    cairo_rectangle(cr, 252, 76, 16, 44);   // the bit
    cairo_rectangle(cr, 278, 76, 16, 56);
    cairo_rectangle(cr, 252, 100, 42, 14);
    circle(cr, 306, 67, 14);
    fill_with(cr, bronze(0, 10, 0, 130));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  }, 2.2);
  cairo_t* cr = cairo_create(s);  // openwork: the sun in the bow
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (int i = 0; i < 8; i++) {
    double a = i * PI / 4;
    cairo_move_to(cr, 70 + cos(a - 0.2) * 22, 66 + sin(a - 0.2) * 22);
    cairo_line_to(cr, 70 + cos(a) * 40, 66 + sin(a) * 40);
    cairo_line_to(cr, 70 + cos(a + 0.2) * 22, 66 + sin(a + 0.2) * 22);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_destroy(cr);
  part(s, 2, [&](cairo_t* c) {
    circle(c, 70, 66, 17);
    fill_with(c, bronze(0, 48, 0, 84));
  }, 1.4);
  engraved(s, hex(0xa06a32), 1.0, [&](cairo_t* c) {
    for (double x : {130.0, 150.0, 230.0}) {
      cairo_rectangle(c, x, 56, 5, 22);
    }
    cairo_fill(c);
  });
  over(s, [&](cairo_t* c) {  // patina
    Rng rng(2101);
    for (int i = 0; i < 40; i++) {
      circle(c, rng.range(10, 320), rng.range(10, 130), rng.range(3, 12));
      set_source(c, hex(0x3f9a84, rng.range(0.3, 0.7)));
      cairo_fill(c);
    }
  });
  cr = cairo_create(s);
  glint(cr, 40, 30, 12);
  cairo_destroy(cr);
  // The key lies a little askew.
  cairo_surface_t* turned = canvas_like(s);
  cr = cairo_create(turned);
  cairo_translate(cr, 165, 70);
  cairo_rotate(cr, -0.07);
  cairo_translate(cr, -165, -62);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  paste(s, turned, 0, 0, 1, CAIRO_OPERATOR_SOURCE);
  cairo_surface_destroy(turned);
}

// 11. A fan of bright parrot feathers spread from a gold handle, set in a small stand.
static void feather_fan(cairo_surface_t* s) {
  const double cx = 145, hy = 230;  // where the feathers meet the handle
  const Colour plumes[] = {hex(0xd62a1e), hex(0x2a6ad6), hex(0x23a84a), hex(0xf2c21a),
                           hex(0xe0561e), hex(0x1e9ad0)};
  for (int i = 0; i < 13; i++) {
    double a = -PI / 2 + (i - 6) * 0.2, len = 200 - std::abs(i - 6) * 8;
    Colour c = plumes[i % 6];
    part(s, 2, [&](cairo_t* cr) {
      cairo_save(cr);
      cairo_translate(cr, cx, hy);
      cairo_rotate(cr, a);
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, len * 0.3, -20, len * 0.8, -24, len, 0);
      cairo_curve_to(cr, len * 0.8, 24, len * 0.3, 20, 0, 0);
      cairo_restore(cr);
      fill_with(cr, radial(cx, hy, 10, len, {{0, shade(c, 0.6)}, {0.6, c}, {1, shade(c, 1.4)}}));
    }, 1.2, 0.6);
    cairo_t* cr = cairo_create(s);  // the quill and its barbs
    cairo_save(cr);
    cairo_translate(cr, cx, hy);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.95, 0);
    set_source(cr, hex(0xfff4d8, 0.8));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int k = 2; k < 16; k++) {
      double t = k / 16.0;
      cairo_move_to(cr, len * t, 0);
      cairo_line_to(cr, len * (t + 0.06), -14 * sin(t * PI));
      cairo_move_to(cr, len * t, 0);
      cairo_line_to(cr, len * (t + 0.06), 14 * sin(t * PI));
    }
    set_source(cr, hex(0, 0.18));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_destroy(cr);
  }
  part(s, 3, [&](cairo_t* cr) {  // handle and stand
    cairo_move_to(cr, cx - 16, hy - 6);
    cairo_line_to(cr, cx + 16, hy - 6);
    cairo_line_to(cr, cx + 8, 300);
    cairo_line_to(cr, cx - 8, 300);
    cairo_close_path(cr);
    fill_with(cr, gold(cx - 16, 0, cx + 16, 0));
  }, 1.8);
  part(s, 3, [&](cairo_t* cr) {
    ellipse(cr, cx, 306, 46, 10);
    cairo_rectangle(cr, cx - 46, 306, 92, 12);
    ellipse(cr, cx, 318, 46, 2);
    fill_with(cr, cylinder(cx - 46, cx + 46, WOOD));
  }, 1.6);
  cairo_t* cr = cairo_create(s);
  draw_gem(cr, cx, hy, 12, TURQUOISE);
  cairo_destroy(cr);
}

// 12. A flute of river reed with bound joints, six finger holes and a feather tassel.
static void reed_flute(cairo_surface_t* s) {
  part(s, 4, [&](cairo_t* cr) {
    rounded_rect(cr, 8, 22, 322, 40, 18);
    fill_with(cr, linear(0, 22, 0, 62, {{0, hex(0xe8d89a)}, {0.3, hex(0xc8b46a)}, {0.7, hex(0x8c7a3a)},
                                        {1, hex(0x5a4a22)}}));
  }, 2);
  cairo_t* cr = cairo_create(s);
  for (double x : {70.0, 160.0, 250.0}) {  // nodes
    cairo_rectangle(cr, x, 22, 5, 40);
    set_source(cr, hex(0x4a3a18, 0.6));
    cairo_fill(cr);
  }
  for (double x : {30.0, 110.0, 200.0, 290.0}) {  // red thread bindings
    for (int k = 0; k < 4; k++) cairo_rectangle(cr, x + k * 4, 21, 2.5, 42);
    set_source(cr, hex(0xb02418));
    cairo_fill(cr);
  }
  for (int i = 0; i < 6; i++) {  // finger holes
    ellipse(cr, 180 + i * 22, 38, 6, 5);
    set_source(cr, hex(0x1a1206));
    cairo_fill(cr);
  }
  ellipse(cr, 50, 38, 8, 6);
  set_source(cr, hex(0x1a1206));
  cairo_fill(cr);
  cairo_destroy(cr);
  // A cord and two feathers hanging from the end.
  cr = cairo_create(s);
  cairo_move_to(cr, 318, 60);
  cairo_curve_to(cr, 322, 74, 316, 84, 306, 92);
  set_source(cr, hex(0x6a3a1a));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_destroy(cr);
  for (int k = 0; k < 2; k++) {
    part(s, 1.5, [&](cairo_t* c) {
      cairo_save(c);
      cairo_translate(c, 306, 92);
      cairo_rotate(c, PI * (0.62 + k * 0.18));
      ellipse(c, 24, 0, 24, 6);
      cairo_restore(c);
      fill_with(c, linear(280, 90, 320, 110, {{0, hex(0x2a8ad6)}, {1, hex(0xd63a1e)}}));
    }, 1);
  }
}

// 13. A clear crystal cluster with the moon's pale light inside, on a rough stone.
static void moon_crystal(cairo_surface_t* s) {
  part(s, 4, [&](cairo_t* cr) {
    cairo_move_to(cr, 30, 300);
    cairo_curve_to(cr, 26, 266, 60, 250, 100, 252);
    cairo_curve_to(cr, 140, 250, 176, 262, 172, 300);
    cairo_close_path(cr);
    fill_with(cr, rounded(100, 270, 80, hex(0x5a5650)));
  }, 1.8);
  struct Point { double x, y, w, h, lean; } points[] = {
      {70, 262, 30, 120, -0.35}, {134, 262, 28, 110, 0.4}, {100, 262, 46, 240, 0.05}};
  for (const Point& p : points) {
    part(s, 0, [&](cairo_t* cr) {
      cairo_save(cr);
      cairo_translate(cr, p.x, p.y);
      cairo_rotate(cr, p.lean);
      cairo_move_to(cr, -p.w / 2, 0);
      cairo_line_to(cr, -p.w / 2, -p.h * 0.78);
      cairo_line_to(cr, 0, -p.h);
      cairo_line_to(cr, p.w / 2, -p.h * 0.78);
      cairo_line_to(cr, p.w / 2, 0);
      cairo_close_path(cr);
      fill_with(cr, linear(-p.w / 2, 0, p.w / 2, 0, {{0, hex(0xe8f0ff, 0.95)}, {0.35, hex(0xb8c8f0, 0.85)},
                                                     {0.55, hex(0xdcd0ff, 0.9)}, {1, hex(0x7a88c0, 0.95)}}));
      // Facet edges.
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 0, -p.h);
      cairo_move_to(cr, -p.w / 2, -p.h * 0.78);
      cairo_line_to(cr, 0, -p.h * 0.7);
      cairo_line_to(cr, p.w / 2, -p.h * 0.78);
      set_source(cr, hex(0xffffff, 0.7));
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
      cairo_restore(cr);
    }, 1.6);
  }
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  glow(cr, 100, 150, 70, hex(0xf4f0ff, 0.8));
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  glint(cr, 96, 70, 14);
  glint(cr, 66, 190, 8);
  cairo_destroy(cr);
}

// 14. A round wooden shield painted with the storm bird, feathers hanging from its rim.
static void storm_shield(cairo_surface_t* s) {
  const double cx = 145, cy = 150, r = 130;
  for (int i = 0; i < 3; i++) {  // feathers below
    double x = cx - 50 + i * 50;
    part(s, 1.5, [&](cairo_t* cr) {
      ellipse(cr, x, cy + r + 16, 9, 32);
      fill_with(cr, linear(0, cy + r - 10, 0, cy + r + 48, {{0, hex(0xf0e8d8)}, {0.7, hex(0xf0e8d8)},
                                                            {0.72, hex(0x1a1410)}, {1, hex(0x1a1410)}}));
    }, 1.2);
  }
  part(s, 6, [&](cairo_t* cr) {
    circle(cr, cx, cy, r);
    fill_with(cr, rounded(cx, cy, r, hex(0x7a4a28)));
  }, 2.2, 0.8);
  part(s, 0, [&](cairo_t* cr) {
    circle(cr, cx, cy, r - 16);
    fill_with(cr, radial(cx - 30, cy - 40, 10, r, {{0, hex(0xf2e2bc)}, {1, hex(0xc8b080)}}));
  }, 0);
  cairo_t* cr = cairo_create(s);
  // The storm bird: spread wings, a hooked head, lightning from its claws.
  cairo_move_to(cr, cx, cy - 60);
  cairo_line_to(cr, cx + 14, cy - 44);
  cairo_line_to(cr, cx + 8, cy - 30);
  cairo_line_to(cr, cx + 92, cy - 46);
  cairo_line_to(cr, cx + 84, cy - 24);
  cairo_line_to(cr, cx + 98, cy - 20);
  cairo_line_to(cr, cx + 78, cy + 2);
  cairo_line_to(cr, cx + 24, cy + 6);
  cairo_line_to(cr, cx + 30, cy + 50);
  cairo_line_to(cr, cx, cy + 34);
  cairo_line_to(cr, cx - 30, cy + 50);
  cairo_line_to(cr, cx - 24, cy + 6);
  cairo_line_to(cr, cx - 78, cy + 2);
  cairo_line_to(cr, cx - 98, cy - 20);
  cairo_line_to(cr, cx - 84, cy - 24);
  cairo_line_to(cr, cx - 92, cy - 46);
  cairo_line_to(cr, cx - 8, cy - 30);
  cairo_line_to(cr, cx - 14, cy - 44);
  cairo_close_path(cr);
  set_source(cr, hex(0x1e1a1c));
  cairo_fill(cr);
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + side * 20, cy + 46);
    cairo_line_to(cr, cx + side * 34, cy + 70);
    cairo_line_to(cr, cx + side * 24, cy + 72);
    cairo_line_to(cr, cx + side * 40, cy + 100);
    cairo_line_to(cr, cx + side * 16, cy + 68);
    cairo_line_to(cr, cx + side * 26, cy + 66);
    cairo_close_path(cr);
    cairo_move_to(cr, cx + side * 30, cy - 16);  // red wing bands
    cairo_line_to(cr, cx + side * 80, cy - 26);
    cairo_line_to(cr, cx + side * 74, cy - 12);
    cairo_line_to(cr, cx + side * 28, cy - 4);
    cairo_close_path(cr);
  }
  set_source(cr, hex(0xb8261a));
  cairo_fill(cr);
  circle(cr, cx + 3, cy - 48, 3);
  set_source(cr, hex(0xf2e2bc));
  cairo_fill(cr);
  for (int i = 0; i < 24; i++) {  // rim nails
    double a = i * PI / 12;
    circle(cr, cx + cos(a) * (r - 8), cy + sin(a) * (r - 8), 3);
  }
  set_source(cr, hex(0xc0a060));
  cairo_fill(cr);
  cairo_destroy(cr);
  over(s, [&](cairo_t* c) {  // the painted face is round too
    cairo_rectangle(c, 0, 0, 290, 320);
    fill_with(c, radial(cx - 40, cy - 50, 10, r * 1.4, {{0, hex(0xffffff, 0.15)}, {0.6, hex(0, 0)},
                                                        {1, hex(0, 0.4)}}));
  });
  part(s, 2, [&](cairo_t* c) {  // the loop it hangs by
    circle(c, cx, 12, 9);
    cairo_arc_negative(c, cx, 12, 5, 2 * PI, 0);
    fill_with(c, bronze(0, 2, 0, 22));
  }, 1.2);
}

// ---------------------------------------------------------------- [SECTION] Treasures 15-21

// 15. A thin sheet of gold scratched with the night sky, hung by a cord.
static void star_chart(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  cairo_move_to(cr, 70, 64);
  cairo_line_to(cr, 150, 6);
  cairo_line_to(cr, 230, 64);
  set_source(cr, hex(0x5a3a1e));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_destroy(cr);
  part(s, 3, [&](cairo_t* c) {
    cairo_move_to(c, 22, 60);
    cairo_curve_to(c, 110, 50, 190, 70, 280, 56);
    cairo_curve_to(c, 290, 140, 276, 200, 286, 272);
    cairo_curve_to(c, 190, 262, 110, 280, 16, 270);
    cairo_curve_to(c, 26, 200, 12, 130, 22, 60);
    cairo_close_path(c);
    fill_with(c, gold(30, 40, 270, 290));
  }, 2);
  over(s, [&](cairo_t* c) {  // hammered: a ripple of light and shade
    for (int i = 0; i < 12; i++) {
      cairo_rectangle(c, 0, 50 + i * 20, 300, 10);
      set_source(c, hex(i % 2 ? 0xffffff : 0x000000, 0.06));
      cairo_fill(c);
    }
  });
  engraved(s, hex(0xd9a536), 1.0, [&](cairo_t* c) {
    // Constellations: stars joined by fine lines, a crescent moon, a border of dots.
    const double stars[][2] = {{60, 110}, {92, 96}, {120, 124}, {104, 160}, {170, 96},
                               {206, 120}, {236, 100}, {222, 170}, {180, 200}, {140, 230},
                               {80, 214}, {60, 180}, {250, 226}};
    const int links[][2] = {{0, 1}, {1, 2}, {2, 3}, {4, 5}, {5, 6}, {5, 7}, {7, 8},
                            {8, 9}, {9, 10}, {10, 11}, {7, 12}};
    for (auto& l : links) {
      cairo_move_to(c, stars[l[0]][0], stars[l[0]][1]);
      cairo_line_to(c, stars[l[1]][0], stars[l[1]][1]);
    }
    cairo_set_line_width(c, 1.6);
    cairo_stroke(c);
    for (auto& st : stars) {
      glint_path(c, st[0], st[1], 7, 1.6);
      cairo_fill(c);
    }
    circle(c, 150, 160, 20);
    cairo_arc_negative(c, 158, 154, 17, 2 * PI, 0);
    cairo_fill(c);
    for (int i = 0; i < 26; i++) {
      circle(c, 34 + i * 9.4, 74 + 3 * sin(i), 1.8);
      cairo_fill(c);
    }
  });
  cr = cairo_create(s);
  for (double x : {70.0, 230.0}) {
    circle(cr, x, 66, 5);
    set_source(cr, hex(0x2a1606));
    cairo_fill(cr);
  }
  glint(cr, 56, 84, 12);
  cairo_destroy(cr);
}

// 16. A tiny gold hummingbird on a gold twig, wings raised, beak reaching for a flower.
static void golden_hummingbird(cairo_surface_t* s) {
  part(s, 2.5, [&](cairo_t* cr) {  // a twig on a small round foot
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 60, 236);
    cairo_curve_to(cr, 120, 216, 180, 206, 250, 160);
    stroke_with(cr, gold(0, 150, 0, 250), 9);
    cairo_move_to(cr, 110, 250);
    cairo_line_to(cr, 120, 218);
    stroke_with(cr, gold(0, 210, 0, 252), 8);
    ellipse(cr, 116, 250, 46, 8);
    fill_with(cr, gold(70, 0, 162, 0));
  }, 1.6);
  part(s, 1.8, [&](cairo_t* cr) {  // the flower at the twig's end
    for (int i = 0; i < 5; i++) {
      double a = i * 2 * PI / 5 - 0.3;
      ellipse(cr, 256 + cos(a) * 12, 150 + sin(a) * 12, 10, 10);
    }
    fill_with(cr, rounded(256, 150, 24, RUBY));
  }, 1.2);
  part(s, 4, [&](cairo_t* cr) {
    // Tail, body, head, beak; then the near wing over the body.
    cairo_move_to(cr, 108, 170);
    cairo_line_to(cr, 40, 206);
    cairo_line_to(cr, 56, 182);
    cairo_line_to(cr, 36, 176);
    cairo_line_to(cr, 96, 150);
    cairo_close_path(cr);
    ellipse(cr, 128, 156, 46, 28);
    circle(cr, 172, 122, 22);
    cairo_move_to(cr, 186, 116);
    cairo_line_to(cr, 246, 140);
    cairo_line_to(cr, 188, 128);
    cairo_close_path(cr);
    fill_with(cr, gold(60, 100, 200, 210));
  }, 1.8);
  part(s, 3, [&](cairo_t* cr) {
    cairo_move_to(cr, 130, 146);
    cairo_curve_to(cr, 110, 90, 90, 50, 70, 30);
    cairo_curve_to(cr, 120, 40, 160, 80, 156, 146);
    cairo_close_path(cr);
    fill_with(cr, gold(60, 20, 160, 150));
  }, 1.6);
  engraved(s, hex(0xd9a536), 1.0, [&](cairo_t* cr) {  // feathers of the wing
    for (int k = 0; k < 6; k++) {
      double t = k / 6.0;
      cairo_move_to(cr, 132 + t * 10, 140 - t * 10);
      cairo_line_to(cr, 82 + t * 40, 40 + t * 30);
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  });
  cairo_t* cr = cairo_create(s);
  draw_gem(cr, 178, 116, 5, EMERALD);
  glint(cr, 112, 138, 12);
  cairo_destroy(cr);
}

// 17. A clay incense burner shaped like a mountain, sweet smoke curling from its peak.
static void mountain_censer(cairo_surface_t* s) {
  const double cx = 125;
  cairo_t* cr = cairo_create(s);  // smoke, faint
  for (int k = 0; k < 3; k++) {
    cairo_move_to(cr, cx, 92);
    cairo_curve_to(cr, cx - 30 + k * 10, 60, cx + 40 - k * 20, 40, cx + 4 - k * 6, 4);
  }
  set_source(cr, hex(0xe8e4f0, 0.35));
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_destroy(cr);
  blur(s, 5);
  part(s, 6, [&](cairo_t* c) {  // three peaks, the middle one highest
    cairo_move_to(c, cx - 112, 282);
    cairo_curve_to(c, cx - 104, 240, cx - 92, 196, cx - 74, 160);
    cairo_curve_to(c, cx - 64, 150, cx - 56, 152, cx - 48, 166);
    cairo_curve_to(c, cx - 36, 140, cx - 20, 108, cx - 8, 94);
    cairo_line_to(c, cx + 8, 94);
    cairo_curve_to(c, cx + 22, 112, cx + 36, 138, cx + 46, 158);
    cairo_curve_to(c, cx + 56, 142, cx + 66, 140, cx + 76, 152);
    cairo_curve_to(c, cx + 94, 190, cx + 104, 240, cx + 112, 282);
    cairo_close_path(c);
    fill_with(c, linear(cx - 110, 100, cx + 110, 282, {{0, shade(CLAY, 1.4)}, {0.5, CLAY},
                                                       {1, shade(CLAY, 0.5)}}));
  }, 2.2, 0.9);
  part(s, 3, [&](cairo_t* c) {  // the foot
    rounded_rect(c, cx - 118, 278, 236, 20, 6);
    fill_with(c, cylinder(cx - 118, cx + 118, shade(CLAY, 0.8)));
  }, 1.6);
  engraved(s, CLAY, 1.4, [&](cairo_t* c) {  // terraces, openings for the smoke
    for (int k = 0; k < 3; k++) {
      double y = 150 + k * 42, half = 30 + k * 26;
      cairo_move_to(c, cx - half, y);
      cairo_curve_to(c, cx - half / 2, y + 6, cx + half / 2, y - 6, cx + half, y);
    }
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    for (int i = -2; i <= 2; i++) {
      circle(c, cx + i * 26, 250, 6);
      cairo_fill(c);
    }
    circle(c, cx - 14, 200, 5);
    circle(c, cx + 18, 204, 5);
    cairo_fill(c);
  });
  cr = cairo_create(s);
  circle(cr, cx, 96, 7);  // the glow at the peak
  set_source(cr, hex(0xffa040));
  cairo_fill(cr);
  cairo_destroy(cr);
}

// 18. The high builder's staff: carved dark wood in gold bands, an emerald in a gold claw.
static void emerald_staff(cairo_surface_t* s) {
  const double lean = 0.07;  // it leans a little
  auto at = [&](double y) { return 40 + (y - 210) * -std::tan(lean); };  // x of the shaft at y
  part(s, 3, [&](cairo_t* c) {
    cairo_move_to(c, at(416) - 6, 416);
    cairo_line_to(c, at(90) - 9, 90);
    cairo_line_to(c, at(90) + 9, 90);
    cairo_line_to(c, at(416) + 6, 416);
    cairo_close_path(c);
    fill_with(c, cylinder(20, 60, hex(0x4a2c18)));
  }, 1.6);
  engraved(s, hex(0x4a2c18), 1.0, [&](cairo_t* c) {  // a carved spiral down the shaft
    for (double y = 110; y < 400; y += 16) {
      cairo_move_to(c, at(y) - 7, y);
      cairo_line_to(c, at(y + 8) + 7, y + 8);
    }
    cairo_set_line_width(c, 2.2);
    cairo_stroke(c);
  });
  for (double y : {96.0, 150.0, 300.0, 404.0}) {
    part(s, 2, [&](cairo_t* c) {
      rounded_rect(c, at(y) - 11, y - 6, 22, 12, 3);
      fill_with(c, gold(at(y) - 11, 0, at(y) + 11, 0));
    }, 1.2);
  }
  part(s, 3, [&](cairo_t* c) {  // the claw
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(c, at(96) + side * 6, 96);
      cairo_curve_to(c, at(80) + side * 30, 70, at(50) + side * 34, 40, at(40) + side * 14, 20);
      cairo_line_to(c, at(44) + side * 10, 30);
      cairo_curve_to(c, at(60) + side * 22, 50, at(80) + side * 18, 74, at(90) + side * 2, 92);
      cairo_close_path(c);
    }
    fill_with(c, gold(0, 20, 0, 100));
  }, 1.4);
  cairo_t* cr = cairo_create(s);
  draw_gem(cr, at(58), 58, 25, EMERALD);
  cairo_destroy(cr);
  part(s, 2, [&](cairo_t* c) {  // the claw's front fingers over the stone
    cairo_move_to(c, at(96), 96);
    cairo_curve_to(c, at(84) + 4, 84, at(70) + 6, 70, at(60) + 2, 40);
    cairo_line_to(c, at(60) - 4, 44);
    cairo_curve_to(c, at(70) - 2, 70, at(84) - 4, 84, at(96) - 6, 94);
    cairo_close_path(c);
    fill_with(c, gold(0, 40, 0, 100));
  }, 1.2);
}

// 19. A leather pouch of herbs tied with a cord, mint leaves showing at its neck.
static void healing_pouch(cairo_surface_t* s) {
  const double cx = 115;
  cairo_t* cr = cairo_create(s);
  cairo_move_to(cr, cx - 28, 86);
  cairo_curve_to(cr, cx - 20, 30, cx - 6, 8, cx, 6);
  cairo_curve_to(cr, cx + 6, 8, cx + 20, 30, cx + 28, 86);
  set_source(cr, hex(0x3a2210));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cr = cairo_create(s);
  for (int i = 0; i < 5; i++)
    draw_leaf(cr, cx - 10 + i * 6, 92, -120 + i * 22, 46, 14, hex(0x3f9a48));
  cairo_destroy(cr);
  part(s, 6, [&](cairo_t* c) {
    cairo_move_to(c, cx - 36, 96);
    cairo_curve_to(c, cx - 60, 130, cx - 100, 200, cx - 84, 256);
    cairo_curve_to(c, cx - 70, 300, cx + 70, 300, cx + 84, 256);
    cairo_curve_to(c, cx + 100, 200, cx + 60, 130, cx + 36, 96);
    cairo_curve_to(c, cx + 30, 108, cx - 30, 108, cx - 36, 96);
    cairo_close_path(c);
    fill_with(c, rounded(cx, 210, 110, LEATHER));
  }, 2.2, 0.9);
  over(s, [&](cairo_t* c) {  // stitched border and a band of beads
    cairo_move_to(c, cx - 78, 230);
    cairo_curve_to(c, cx - 30, 246, cx + 30, 246, cx + 78, 230);
    set_source(c, hex(0xf0e0b0, 0.9));
    double dash[] = {6, 5};
    cairo_set_dash(c, dash, 2, 0);
    cairo_set_line_width(c, 2.5);
    cairo_stroke(c);
    cairo_set_dash(c, nullptr, 0, 0);
    for (int i = -3; i <= 3; i++) {
      circle(c, cx + i * 18, 200 + std::abs(i) * 2, 5.5);
      set_source(c, i % 2 ? hex(0xd8402a) : TURQUOISE);
      cairo_fill(c);
    }
  });
  part(s, 2, [&](cairo_t* c) {  // the cord round its neck
    rounded_rect(c, cx - 40, 100, 80, 12, 5);
    fill_with(c, cylinder(cx - 40, cx + 40, hex(0x5a3a1e)));
  }, 1.2);
}

// 20. A gold cup for cacao, a band of glyphs round it, the drink frothing at the top.
static void cacao_cup(cairo_surface_t* s) {
  const double cx = 125, top = 40, rx = 92, ry = 18;
  part(s, 6, [&](cairo_t* c) {
    cairo_move_to(c, cx - rx, top);
    cairo_curve_to(c, cx - rx + 6, 140, cx - rx + 20, 220, cx - 56, 262);
    cairo_line_to(c, cx - 70, 272);
    cairo_line_to(c, cx + 70, 272);
    cairo_line_to(c, cx + 56, 262);
    cairo_curve_to(c, cx + rx - 20, 220, cx + rx - 6, 140, cx + rx, top);
    cairo_close_path(c);
    fill_with(c, gold(cx - rx, 0, cx + rx, 0));
  }, 2.2);
  part(s, 3, [&](cairo_t* c) {
    rounded_rect(c, cx - 74, 264, 148, 14, 4);
    fill_with(c, gold(cx - 74, 0, cx + 74, 0));
  }, 1.6);
  engraved(s, hex(0xd9a536), 1.3, [&](cairo_t* c) {
    cairo_rectangle(c, cx - 84, 110, 168, 3);
    cairo_rectangle(c, cx - 80, 170, 160, 3);
    cairo_fill(c);
    for (int i = -3; i <= 3; i++) {  // glyph cartouches
      rounded_rect(c, cx + i * 22 - 8, 124, 16, 34, 5);
      cairo_set_line_width(c, 2.2);
      cairo_stroke(c);
      circle(c, cx + i * 22, 136, 3);
      cairo_fill(c);
    }
  });
  cairo_t* cr = cairo_create(s);
  ellipse(cr, cx, top, rx, ry);
  fill_with(cr, gold(0, top - ry, 0, top + ry));
  ellipse(cr, cx, top + 2, rx - 8, ry - 5);
  fill_with(cr, radial(cx - 20, top, 4, rx, {{0, hex(0xd8b894)}, {0.6, hex(0x9a6a48)},
                                             {1, hex(0x4a2a18)}}));
  Rng rng(2201);
  for (int i = 0; i < 30; i++) {  // froth
    double a = rng.range(0, 2 * PI), r = rng.range(0, 0.8);
    cairo_arc(cr, cx + cos(a) * r * (rx - 14), top + 2 + sin(a) * r * (ry - 6), rng.range(2, 5), 0,
              2 * PI);
    set_source(cr, hex(0xf2dcc0, rng.range(0.4, 0.8)));
    cairo_fill(cr);
  }
  glint(cr, cx - 60, 80, 13);
  cairo_destroy(cr);
}

// 21. The great sunstone: a deep orange gem burning with its own light, held by golden rays.
static void heart_of_tolvanor(cairo_surface_t* s) {
  const double cx = 170, cy = 150;
  cairo_t* cr = cairo_create(s);
  glow(cr, cx, cy, 160, hex(0xffb040, 0.55));
  cairo_destroy(cr);
  part(s, 4, [&](cairo_t* c) {  // rays
    for (int i = 0; i < 12; i++) {
      double a = i * PI / 6 - PI / 2, r1 = i % 2 ? 118 : 140;
      cairo_move_to(c, cx + cos(a - 0.2) * 70, cy + sin(a - 0.2) * 70);
      cairo_line_to(c, cx + cos(a) * r1, cy + sin(a) * r1);
      cairo_line_to(c, cx + cos(a + 0.2) * 70, cy + sin(a + 0.2) * 70);
      cairo_close_path(c);
    }
    fill_with(c, gold(0, 10, 0, 290));
  }, 2);
  part(s, 4, [&](cairo_t* c) {  // the stand beneath
    cairo_move_to(c, cx - 30, 250);
    cairo_line_to(c, cx + 30, 250);
    cairo_line_to(c, cx + 70, 336);
    cairo_line_to(c, cx - 70, 336);
    cairo_close_path(c);
    fill_with(c, gold(cx - 70, 0, cx + 70, 0));
  }, 1.8);
  part(s, 4, [&](cairo_t* c) {  // the setting
    circle(c, cx, cy, 84);
    fill_with(c, gold(0, cy - 84, 0, cy + 84));
  }, 2);
  cr = cairo_create(s);
  // The gem: facets round a bright table.
  const int n = 10;
  for (int i = 0; i < n; i++) {
    double a0 = i * 2 * PI / n, a1 = (i + 1) * 2 * PI / n;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + cos(a0) * 70, cy + sin(a0) * 70);
    cairo_line_to(cr, cx + cos(a1) * 70, cy + sin(a1) * 70);
    cairo_close_path(cr);
    double light = 0.75 + 0.45 * cos(a0 + PI * 0.75);
    set_source(cr, shade(hex(0xf0701a), light));
    cairo_fill(cr);
  }
  for (int i = 0; i < 8; i++) {
    double a = i * PI / 4 + PI / 8;
    cairo_line_to(cr, cx + cos(a) * 34, cy + sin(a) * 34);
  }
  cairo_close_path(cr);
  fill_with(cr, radial(cx - 8, cy - 10, 2, 40, {{0, hex(0xfffbe0)}, {0.5, hex(0xffd070)},
                                               {1, hex(0xff9a30)}}));
  glint(cr, cx - 30, cy - 36, 22);
  glint(cr, cx + 36, cy + 20, 10);
  cairo_destroy(cr);
}

// ---------------------------------------------------------------- [SECTION] Files

static void (*const treasures[ARTIFACTS + 1])(cairo_surface_t*) = {
    nullptr,           sun_mask,         jade_frog,          serpent_bracelet, jaguar_jar,
    obsidian_mirror,   calendar_stone,   thunder_drum,       jaguar_idol,      turquoise_necklace,
    bronze_key,        feather_fan,      reed_flute,         moon_crystal,     storm_shield,
    star_chart,        golden_hummingbird, mountain_censer,  emerald_staff,    healing_pouch,
    cacao_cup,         heart_of_tolvanor,
};

// In the temple: the treasure in a soft warm halo.
static void save_revealed(cairo_surface_t* art, int n) {
  cairo_surface_t* s = new_canvas(width_of(art) + 2 * HALO, height_of(art) + 2 * HALO);
  paste(s, art, HALO, HALO);
  outer_glow(s, hex(0xffe2a0, 0.55), 10, 1.2);
  save_and_free(s, "data/artifacts/a" + std::to_string(n) + ".png");
}

// In the tent: the same picture at its size there, a soft shadow under a standing one.
static void save_in_tent(cairo_surface_t* art, const ArtifactLook& look, int n) {
  cairo_surface_t* s = new_canvas(look.tent_w(), look.tent_picture_h());
  cairo_t* cr = cairo_create(s);
  if (look.rest == STANDS) {
    double cx = look.tent_w() / 2.0, y = look.tent_h(), rx = look.tent_w() * 0.46;
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, rx, SHADOW_ROOM);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    fill_with(cr, radial(cx, y, 0, rx, {{0, hex(0x120800, 0.55)}, {1, hex(0x120800, 0)}}));
  }
  cairo_scale(cr, (double)look.tent_w() / look.w, (double)look.tent_h() / look.h);
  cairo_set_source_surface(cr, art, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_destroy(cr);
  save_and_free(s, "data/artifacts/sh" + std::to_string(n) + ".png");
}

static void make_point() {
  cairo_surface_t* s = new_canvas(1, 1);
  cairo_t* cr = cairo_create(s);
  set_source(cr, hex(0xffffff));
  cairo_paint(cr);
  cairo_destroy(cr);
  save_and_free(s, "data/artifacts/point.png");
}

ASSET_GROUP(artifacts) {
  for (int n = 1; n <= ARTIFACTS; n++) {
    const ArtifactLook& look = artifact_look[n];
    cairo_surface_t* art = new_canvas(look.w, look.h);
    treasures[n](art);
    save_revealed(art, n);
    save_in_tent(art, look, n);
    cairo_surface_destroy(art);
  }
  make_point();
}
