// ui.cpp -- the drawn mouse cursor.
#include <cmath>

#include "assetgen.h"


// Gold arrow pointer with a dark-brown outline; its tip is the top-left pixel.
static void draw_cursor() {
  cairo_surface_t* s = new_canvas(40, 44);
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, 1.5, 1.5);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 0, 29);
  cairo_line_to(cr, 7.5, 22.5);
  cairo_line_to(cr, 13, 34);
  cairo_line_to(cr, 18.5, 31.5);
  cairo_line_to(cr, 13, 20.5);
  cairo_line_to(cr, 23, 20.5);
  cairo_close_path(cr);
  cairo_pattern_t* gold = linear(0, 0, 20, 30, {{0, hex(0xfff0b8)}, {0.35, hex(0xe8bb4a)}, {1, hex(0x9a6a1c)}});
  cairo_set_source(cr, gold);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gold);
  set_source(cr, hex(0x3b2a1a));
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // A thin highlight along the left edge.
  cairo_move_to(cr, 2.2, 4);
  cairo_line_to(cr, 2.2, 23);
  set_source(cr, hex(0xffffff, 0.6));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_destroy(cr);
  drop_shadow(s, 2, 3, 3, 0.45);
  save_and_free(s, "data/ui/cursor.png");
}

ASSET_GROUP(ui) {
  draw_cursor();
}
