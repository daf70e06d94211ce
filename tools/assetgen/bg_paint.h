// bg_paint.h -- the painting kit of the scenery backgrounds: skies, ridges, foliage, trunks,
// vines, carved stone, soft (blurred) passes, whole-layer lighting and pieces the scenes share
// (mist, light shafts, corner leaves, ruined walls).
//
// Every layer is a BG_W x BG_H canvas whose centre lands on the screen's centre; the screen
// shows its middle 1366 (wide) or 1024 (narrow) columns. All shapes take layer coordinates.
#pragma once

#include "artkit.h"
#include "assetgen.h"

// ---------------------------------------------------------------- [SECTION] Layer geometry
inline constexpr int BG_W = 1500, BG_H = 768;  // every layer: the widest screen plus the parallax
inline constexpr int FULL_W = 1366;              // the flattened picture
inline double rad(double degrees) { return degrees * PI / 180; }

// ---------------------------------------------------------------- [SECTION] Soft passes
// Shapes painted at a fraction of the size, blurred and scaled up: mist, clouds, glows.
struct Soft {
  cairo_surface_t* s;
  cairo_t* cr;      // scaled so callers draw in layer coordinates
  double k;         // layer pixels per soft pixel
};
// A soft pass over a canvas of w x h (a background's layer unless told).
Soft soft_begin(double k, int w = BG_W, int h = BG_H);
// Blurs by `radius` layer pixels and paints the result over `target` with `alpha`.
void soft_end(Soft& soft, cairo_t* target, double radius, double alpha = 1.0);

// ---------------------------------------------------------------- [SECTION] Whole-layer light
// Lights the edges of everything on the layer that face (dx, dy): a rim of colour c, `width`
// pixels deep, softened by `soften`; only between columns x0 and x1.
void rim_light(cairo_surface_t* layer, double dx, double dy, double width, Colour c,
               double soften, double x0 = 0, double x1 = BG_W);
// Large soft blotches of light and shade over the layer's shapes, like brush work: the grain
// tile scaled up by `scale`, blended in at `strength`.
void texture_layer(cairo_surface_t* layer, double scale, double strength);

// ---------------------------------------------------------------- [SECTION] Sky and distance
void sky_gradient(cairo_t* cr, std::initializer_list<std::pair<double, Colour>> stops);
// A range of hills: ridge line around `base` rising by up to `height`, filled to the bottom
// with a gradient from `top` (at the ridge) to `low` (at the layer bottom).
void ridge(cairo_t* cr, uint64_t seed, double base, double height, double feature, Colour top,
           Colour low);
double ridge_y(uint64_t seed, double x, double base, double height, double feature);
// Far forest along a ridge: round crowns of one colour.
void treeline(cairo_t* cr, Rng& rng, uint64_t seed, double base, double height, double feature,
              double crown, Colour c);
// Cumulus: a bank of lit puffs over darker bellies (draw into a soft pass).
void cloud(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Colour lit,
           Colour belly);
void stars(cairo_t* cr, Rng& rng, int count, double y1);
// A stepped temple on the horizon, with its shrine, stair and trees growing from it; its
// flanks on side lx (-1 left, +1 right) catch the light.
void temple_silhouette(cairo_t* cr, Rng& rng, double cx, double base, double scale, Colour c,
                       Colour lit, double lx);

// ---------------------------------------------------------------- [SECTION] Foliage
struct Leafage {
  Colour dark, light;  // the shaded and the lit side
  double lx, ly;       // direction towards the light (unit vector)
};
// A crown of many leaves around (cx, cy) inside radii (rx, ry), lit from the light side.
void crown(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double leaf,
           const Leafage& f);
// A palm or fern frond from (x, y) towards `angle` (degrees), tip sagging by `droop`.
void frond(cairo_t* cr, Rng& rng, double x, double y, double len, double angle, double droop,
           double leaflet, const Leafage& f);
// A broad banana leaf torn into strips along its veins.
void banana_leaf(cairo_t* cr, Rng& rng, double x, double y, double len, double width,
                 double angle, double bend, const Leafage& f);
// A spray of grass blades along [x0, x1] standing on y.
void grass(cairo_t* cr, Rng& rng, double x0, double x1, double y, double height, int count,
           const Leafage& f);
// A liana sagging from a to b with small leaves along it.
void liana(cairo_t* cr, Rng& rng, double ax, double ay, double bx, double by, double sag,
           double thick, const Leafage& f);
// Strands of ivy hanging from the top edge between x0 and x1, up to `len` long.
void ivy_curtain(cairo_t* cr, Rng& rng, double x0, double x1, double y, double len,
                 int strands, const Leafage& f);
// A round bush: a low crown sitting on y.
void bush(cairo_t* cr, Rng& rng, double cx, double y, double w, double h, const Leafage& f);
// A hanging cluster of small flowers from (x, y), `len` long: `light` at the top deepening to
// `deep` at the tip.
void wisteria(cairo_t* cr, Rng& rng, double x, double y, double len, Colour light, Colour deep);
// A small five-petal flower.
void flower(cairo_t* cr, Rng& rng, double x, double y, double r, Colour petal, Colour heart);

// ---------------------------------------------------------------- [SECTION] Trees
struct Bark {
  Colour dark, mid, lit;
  double lx;           // -1 lit from the left, +1 from the right
};
// A tapering trunk from its foot to its top, bowed sideways by `bow`, with flaring roots.
void trunk(cairo_t* cr, Rng& rng, double bx, double by, double tx, double ty, double wb,
           double wt, double bow, const Bark& b);
// A palm: bent trunk with rings and a head of fronds bent by `wind` (degrees, + to the right).
void palm(cairo_t* cr, Rng& rng, double bx, double by, double height, double lean, double wind,
          const Bark& b, const Leafage& f);

// ---------------------------------------------------------------- [SECTION] Stone
struct Stone {
  Colour dark, mid, lit;
  Colour moss;
  double lx;           // -1 lit from the left, +1 from the right
};
// A weathered block with chipped corners, lit top edge, cracks and moss on its top.
void stone_block(cairo_t* cr, Rng& rng, double x, double y, double w, double h, const Stone& s,
                 double moss);
// A column of drums from its foot (x, y) up `h`, broken off at the top when `broken`.
void pillar(cairo_t* cr, Rng& rng, double x, double y, double w, double h, bool broken,
            const Stone& s);
// A flight of steps rising from y: `n` steps of `rise`, from width w narrowing by `inset`.
void steps(cairo_t* cr, Rng& rng, double cx, double y, double w, int n, double rise,
           double inset, const Stone& s);
// A carved idol head resting on the ground at (cx, y).
void stone_head(cairo_t* cr, Rng& rng, double cx, double y, double h, const Stone& s);
// A carved band of spirals and steps across a block face.
void glyph_band(cairo_t* cr, double x, double y, double w, double h, const Stone& s);

// Rows of weathered blocks filling the rectangle, each row's joints offset.
void block_wall(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1,
                double row_h, const Stone& s, double moss);
// A flame of layered tongues `h` high above (x, y), with its halo.
void flame(cairo_t* cr, double x, double y, double h);
// A stone bowl of radius r on a short shaft holding a fire, its rim at (x, y).
void brazier(cairo_t* cr, Rng& rng, double x, double y, double r, const Stone& s);

// ---------------------------------------------------------------- [SECTION] Scenery pieces
// A soft horizontal band of mist from y0 to y1, densest at its middle.
void mist(cairo_t* cr, double y0, double y1, Colour c);
// A band of mist from y0 to y1, painted soft.
void soft_mist(cairo_t* cr, double y0, double y1, Colour c);
// Thin streaks of cloud lying across the sky between y0 and y1, coloured from `high` at the
// top to `low` towards the horizon.
void cloud_streaks(cairo_t* cr, Rng& rng, int n, double x0, double x1, double y0,
                   double y1, Colour high, Colour low);
// Mist rising from the bottom edge up to y0.
void ground_mist(cairo_t* cr, double y0, Colour c);
// Shafts of light fanning out from (x, y) through the air (painted soft).
void light_shafts(cairo_t* target, Rng& rng, double x, double y, double from_deg,
                  double to_deg, int count, Colour c);
// Haze over a whole layer's shapes: colour `top` at the top thickening to `low` at the foot,
// painted ATOP so the layer keeps its transparency.
void haze_layer(cairo_surface_t* layer, Colour top, Colour low);
// A clump of banana leaves and fronds growing from (x, y) into the picture. `dir` is +1 when
// the clump reaches to the right, -1 to the left.
void corner_clump(cairo_t* cr, Rng& rng, double x, double y, double dir, double size,
                  const Leafage& f);
// Fronds hanging into the picture from a top corner.
void hanging_fronds(cairo_t* cr, Rng& rng, double x, double y, double dir, double size,
                    const Leafage& f);
// Ferns fanning up from the ground near (x, y): five fronds, the first leaning `from` degrees
// and each next one `step` more, sagging by `droop`.
void fern_fan(cairo_t* cr, Rng& rng, double x, double y, double from, double step,
              double droop, const Leafage& f);
// A row of bushes along the ground y from x0 to x1, between h0 and h1 high.
void undergrowth(cairo_t* cr, Rng& rng, double x0, double x1, double y, double h0,
                 double h1, const Leafage& f);
// `count` fireflies (or motes of pollen in the sun) over x0..x1, y0..y1: small warm glows.
void fireflies(cairo_t* cr, Rng& rng, int count, double x0, double x1, double y0, double y1);
// A wall of blocks from x0 to x1 rising from the ground y to about `height`, its top broken.
void ruin_wall(cairo_t* cr, Rng& rng, double x0, double x1, double y, double height,
               double course, const Stone& s, double moss);

// ---------------------------------------------------------------- [SECTION] Scenes
// A background under construction: layers 1..4 (slot 0 unused) and a context on each.
struct Scene {
  cairo_surface_t* layer[5];
  cairo_t* cr[5];
};
// Paints background `number` with `paint`, which fills the four layers, and writes
// data/bg/bg<number>/: 1.jpg, 2.png..4.png and the flattened full.jpg (backgrounds.cpp).
void make_background(int number, void (*paint)(Scene&));
// Paints a scene of four layers with `paint` and writes only its flattened picture, as the
// game draws it without parallax, as a JPG at `path` (backgrounds.cpp).
void make_still_background(const std::string& path, void (*paint)(Scene&));
