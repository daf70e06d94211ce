// popups.cpp -- the popups' own pieces: the name field of the name entry, the marker of the
// current player's row in the player list, and the difficulty choice's stars. No words are
// drawn here: names and labels are drawn over the images.
#include <cmath>

#include "uikit.h"

static const Colour RUBY = hex(0xd3262b);

// A sunken strip of pale paper in a thin gold frame, with a ruby at each end: 360 x 64,
// the name's letters centred on its middle.
static void make_name_field() {
  const int W = 360, H = 64;
  cairo_surface_t* s = new_canvas(W, H);
  relief_layer(s, 1.6, 1.2, [&](cairo_t* cr) {
    rounded_rect(cr, 4, 6, W - 8, H - 14, 12);
    fill_with(cr, gold_pattern(6, H - 8));
  });
  cairo_surface_t* paper = canvas_like(s);
  cairo_t* cr = cairo_create(paper);
  rounded_rect(cr, 10, 12, W - 20, H - 26, 8);
  fill_with(cr, linear(0, 12, 0, H - 14, {{0, hex(0xd8c08c)}, {0.35, hex(0xf1e3bf)},
                                           {1, hex(0xf8efd6)}}));
  cairo_destroy(cr);
  mottle(paper, 22, 0.08, 141, hex(0x8a6a3a));
  add_noise(paper, 0.025, 142);
  bevel(paper, 3.0, -1.2);
  edge_burn(paper, 5, 0.35, hex(0x7a5428));
  paste(s, paper);
  cairo_surface_destroy(paper);
  cr = cairo_create(s);
  draw_gem(cr, 22, H / 2.0 - 1, 5, RUBY);
  draw_gem(cr, W - 22, H / 2.0 - 1, 5, RUBY);
  cairo_destroy(cr);
  drop_shadow(s, 0, 2, 3, 0.45);
  save_and_free(s, "data/ui/namefield.png");
}

// The current player's row: a warm band of light on the paper between two fine gold rules,
// closed on the left by a small ruby in a gold setting. 500 x 40, the row's middle at 20.
static void make_list_marker() {
  const int W = 500, H = 40;
  cairo_surface_t* s = new_canvas(W, H);
  cairo_t* cr = cairo_create(s);
  pill(cr, 6, 5, W - 12, H - 10);
  fill_with(cr, linear(0, 0, W, 0, {{0, hex(0xe8b84a, 0.0)}, {0.06, hex(0xe8b84a, 0.38)},
                                    {0.5, hex(0xf3d27a, 0.30)}, {0.94, hex(0xe8b84a, 0.38)},
                                    {1, hex(0xe8b84a, 0.0)}}));
  cairo_destroy(cr);
  blur(s, 2.5);
  // Hairline rules above and below, fading towards the right.
  relief_layer(s, 0.8, 1.0, [&](cairo_t* cr) {
    for (double y : {4.0, H - 5.5}) {
      cairo_rectangle(cr, 20, y, W - 40, 1.5);
      fill_with(cr, linear(20, 0, W - 20, 0, {{0, hex(0xc8902a, 0.95)}, {0.7, hex(0xc8902a, 0.6)},
                                               {1, hex(0xc8902a, 0)}}));
    }
  });
  relief_layer(s, 1.2, 1.2, [&](cairo_t* cr) {
    cairo_arc(cr, 14, H / 2.0, 9, 0, 2 * PI);
    fill_with(cr, gold_pattern(H / 2.0 - 9, H / 2.0 + 9));
  });
  cr = cairo_create(s);
  draw_gem(cr, 14, H / 2.0, 6, RUBY);
  cairo_destroy(cr);
  save_and_free(s, "data/ui/listmarker.png");
}

static const int STAR_N = 28;
static const double STAR_R = 11.5, STAR_RI = 5.2;

// A lit star of the difficulty choice: polished gold with a bright glint.
static void make_star() {
  cairo_surface_t* s = new_canvas(STAR_N, STAR_N);
  double c = STAR_N / 2.0;
  relief_layer(s, 1.3, 1.3, [&](cairo_t* cr) {
    star_path(cr, c, c, STAR_R, STAR_RI, 0);
    set_source(cr, hex(0x6a430e));
    cairo_fill(cr);
    star_path(cr, c, c + 0.3, STAR_R - 1.6, STAR_RI - 0.8, 0);
    fill_with(cr, gold_pattern(c - STAR_R, c + STAR_R));
  });
  cairo_t* cr = cairo_create(s);
  cairo_arc(cr, c - 2.5, c - 3, 2.2, 0, 2 * PI);
  fill_with(cr, radial(c - 2.5, c - 3, 0, 2.2, {{0, hex(0xffffff, 0.9)}, {1, hex(0xffffff, 0)}}));
  cairo_destroy(cr);
  drop_shadow(s, 0, 1.2, 1.5, 0.5);
  save_and_free(s, "data/ui/diffstar.png");
}

// An unlit star: the same shape pressed into the paper, a faint brown hollow.
static void make_star_slot() {
  cairo_surface_t* s = new_canvas(STAR_N, STAR_N);
  double c = STAR_N / 2.0;
  relief_layer(s, 1.4, -1.3, [&](cairo_t* cr) {
    star_path(cr, c, c, STAR_R, STAR_RI, 0);
    set_source(cr, hex(0xb08a55, 0.75));
    cairo_fill(cr);
  });
  save_and_free(s, "data/ui/diffstarslot.png");
}

// The aura of a superstone on the help pages: a ring of warm gold light around the stone,
// laid on the pale paper like paint (added light would barely show there). 150 x 150.
static void make_help_halo() {
  const int N = 150;
  const double c = N / 2.0;
  cairo_surface_t* s = new_canvas(N, N);
  cairo_t* cr = cairo_create(s);
  cairo_arc(cr, c, c, c, 0, 2 * PI);
  fill_with(cr, radial(c, c, 0, c, {{0, hex(0xffd25a, 0.0)}, {0.34, hex(0xffc83a, 0.25)},
                                    {0.46, hex(0xf5a623, 0.85)}, {0.62, hex(0xe8891a, 0.45)},
                                    {1, hex(0xd8701a, 0.0)}}));
  // Short soft rays between the ring and the rim.
  for (int i = 0; i < 12; i++) {
    double a = i * PI / 6 + PI / 12;
    cairo_move_to(cr, c + 30 * cos(a - 0.09), c + 30 * sin(a - 0.09));
    cairo_line_to(cr, c + 70 * cos(a), c + 70 * sin(a));
    cairo_line_to(cr, c + 30 * cos(a + 0.09), c + 30 * sin(a + 0.09));
    cairo_close_path(cr);
  }
  fill_with(cr, radial(c, c, 30, 70, {{0, hex(0xffb830, 0.55)}, {1, hex(0xffb830, 0.0)}}));
  cairo_destroy(cr);
  blur(s, 2.5);
  save_and_free(s, "data/ui/helphalo.png");
}

// One corner of the focus's frame for the keys and the pads: a gold bracket in a warm glow,
// its corner at (10, 10), its arms reaching right and down; the game mirrors it for the
// other three corners. 40 x 40.
static void make_focus_corner() {
  const int N = 40;
  const double c = 10, arm = 22;
  cairo_surface_t* glow = new_canvas(N, N);
  cairo_t* cr = cairo_create(glow);
  cairo_move_to(cr, c, c + arm);
  cairo_line_to(cr, c, c);
  cairo_line_to(cr, c + arm, c);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgba(cr, 1.0, 0.78, 0.3, 0.9);
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  cairo_destroy(cr);
  blur(glow, 3.5);
  cairo_surface_t* s = new_canvas(N, N);
  paste(s, glow, 0, 0, 1);
  cairo_surface_destroy(glow);
  cr = cairo_create(s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, c, c + arm);
  cairo_line_to(cr, c, c);
  cairo_line_to(cr, c + arm, c);
  cairo_set_source_rgba(cr, 0.25, 0.13, 0.03, 0.9);  // a dark edge keeps it readable on gold
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  stroke_with(cr, gold_pattern(c - 2, c + arm), 3.5);
  cairo_destroy(cr);
  save_and_free(s, "data/ui/focus.png");
}

ASSET_GROUP(popups) {
  make_focus_corner();
  make_help_halo();
  make_name_field();
  make_list_marker();
  make_star();
  make_star_slot();
}
