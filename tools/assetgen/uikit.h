// uikit.h -- the interface art's drawing kit: materials (stone, gold, parchment, glowing
// liquid), relief by lighting a layer's own alpha, glows, and layer compositing.
//
// Pictures are built from layers: each material is drawn alone on a canvas of the picture's
// size, given its texture and relief there, and then painted over the picture.
#pragma once

#include "assetgen.h"

// ---------------------------------------------------------------- [SECTION] Relief and light
// Lights the layer as a height field made of its own blurred alpha, from the top left:
// faces towards the light brighten, faces away darken. A negative strength carves the
// shape in (a recess) instead of raising it.
void bevel(cairo_surface_t* s, double radius, double strength);
// Darkens the layer towards its edges from inside, over `radius` pixels (old paper, recesses).
void edge_burn(cairo_surface_t* s, double radius, double amount, Colour tint);
// Weathering: a slow noise field lightens the colours or darkens them towards `dark` by up
// to `amount` (stains on paper, patches on stone).
void mottle(cairo_surface_t* s, double size, double amount, uint64_t seed, Colour dark = {0, 0, 0, 1});
// Paints the layer over dst inside a cartoon outline of colour ink, `width` pixels thick
// (the layer's shape shifted in 16 directions under it).
void paint_inked(cairo_surface_t* dst, cairo_surface_t* layer, Colour ink, double width);
// Draws with `draw` on a fresh layer the size of s, lights it with bevel(radius, strength)
// (none when radius is 0) and paints it over s with the given opacity.
template <class F>
void relief_layer(cairo_surface_t* s, double radius, double strength, F draw, double alpha = 1) {
  cairo_surface_t* l = canvas_like(s);
  cairo_t* cr = cairo_create(l);
  draw(cr);
  cairo_destroy(cr);
  if (radius > 0) bevel(l, radius, strength);
  paste(s, l, 0, 0, alpha);
  cairo_surface_destroy(l);
}

// ---------------------------------------------------------------- [SECTION] Materials
// Polished old gold from y0 (top) to y1 (bottom), with the bright band of a curved rim.
cairo_pattern_t* gold_pattern(double y0, double y1);
// Carved stone of the given base colour, lit from above, between y0 and y1.
cairo_pattern_t* stone_pattern(double y0, double y1, Colour base);
// Fills the current path of cr with the pattern and drops the pattern.
void fill_with(cairo_t* cr, cairo_pattern_t* p);
void stroke_with(cairo_t* cr, cairo_pattern_t* p, double width);

// ---------------------------------------------------------------- [SECTION] Shapes
// A rectangle with its corners cut at 45 degrees: the outline of a carved slab.
void chamfer_rect(cairo_t* cr, double x, double y, double w, double h, double cut);
// A rectangle with round ends (a pill).
void pill(cairo_t* cr, double x, double y, double w, double h);
// A five-pointed star with outer radius r and inner radius ri.
void star_path(cairo_t* cr, double cx, double cy, double r, double ri, double turn_deg);
// A faceted gem of the given colour and radius, with a bright highlight.
void draw_gem(cairo_t* cr, double cx, double cy, double r, Colour c);

// ---------------------------------------------------------------- [SECTION] Ready-made parts
// A carved stone slab with a gold edge, the common body of the labelled buttons; its inner
// field is recessed a little so the label reads as carved into the stone.
struct SlabStyle {
  Colour stone;        // base colour of the slab
  double cut;          // corner cut
  double rim;          // width of the gold edge
  uint64_t seed;
};
void draw_slab(cairo_surface_t* s, double x, double y, double w, double h, const SlabStyle& st);
// A round gold-rimmed stone medallion (icons, the map's page dots and arrows).
void draw_medallion(cairo_surface_t* s, double cx, double cy, double r, Colour stone,
                    uint64_t seed);
// Gold filigree for a panel's top-left corner (the top-right one when mirrored), `size`
// pixels square, at (x, y).
void paint_corner(cairo_surface_t* s, double x, double y, double size, bool mirror);
// Warm parchment filling the shape drawn by `shape` over (x, y, w, h): stained, grained and
// darkened towards its edges over `burn` pixels.
void paint_parchment(cairo_surface_t* s, void (*shape)(cairo_t*, double, double, double, double),
                     double x, double y, double w, double h, double burn, uint64_t seed);
// A parchment panel in a frame of dark wood and gold over (x, y, w, h): the paper 14 px
// inside, a faint double rule, gold filigree `corner` pixels large in the corners (the
// bottom ones upside down).
void draw_parchment_panel(cairo_surface_t* s, double x, double y, double w, double h,
                          double corner, uint64_t seed);
// Adds the outline of a text to the current path, its baseline starting at (x, y); returns
// the advance width. Fonts are files of Debian's font packages.
double text_path(cairo_t* cr, const char* font_file, double size, double x, double y,
                 const char* text);
double text_width_px(const char* font_file, double size, const char* text);
