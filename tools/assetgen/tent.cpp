// tent.cpp -- the explorer's tent where the artifacts are kept (data/artifacts/): the tent
// from inside (tent1366.png, 1366 x 1024, open at its door), the jungle seen through the
// door (tent1366.jpg) and the explorer's hat on the tent pole (hat.png).
//
// Every artifact has its place in the tent (tent_place) and its size there (artifact_look);
// the shelves, stands, pegs and cords below are built to hold each one at its place.
//
// [SECTION] Layout  [SECTION] Canvas  [SECTION] Wood and rope  [SECTION] Furniture
// [SECTION] Tent  [SECTION] Jungle  [SECTION] Hat
#include <cmath>

#include "artifact_look.h"
#include "artkit.h"
#include "bg_paint.h"
#include "uikit.h"

// ---------------------------------------------------------------- [SECTION] Layout

static const int TW = 1366, TH = 1024;
static const double FLOOR_Y = 790;       // where the back wall meets the floor
static const double POLE_X = 580;        // the centre pole, under the roof's peak
static const double RAIL_Y = 352;        // the bamboo rail along the back wall
static const double PEG_Y = 404;         // the hat's peg on the pole
// The door: a pointed arch open onto the jungle.
static const double DOOR_X0 = 285, DOOR_X1 = 505, DOOR_TOP = 170, DOOR_SHOULDER = 330;
// The jungle picture's top-left corner in the tent (its centre lies at (350, 530)).
static const int JUNGLE_W = 500, JUNGLE_H = 800;
static const double JUNGLE_X = 350 - JUNGLE_W / 2.0, JUNGLE_Y = 530 - JUNGLE_H / 2.0;

static double half_width(int n) { return artifact_look[n].tent_w() / 2.0; }

static const Colour CANVAS = hex(0xcfb485), CANVAS_DARK = hex(0x6e5434);
static const Colour BAMBOO = hex(0xb89a52), PLANK = hex(0x7a5232), ROPE = hex(0xb89a68);
static const Leafage JUNGLE_NEAR{hex(0x1e4a26), hex(0x8cc060), -0.6, -0.8};

// ---------------------------------------------------------------- [SECTION] Canvas

static void door_path(cairo_t* cr) {
  double mid = (DOOR_X0 + DOOR_X1) / 2;
  cairo_move_to(cr, DOOR_X0, FLOOR_Y + 6);
  cairo_line_to(cr, DOOR_X0, DOOR_SHOULDER);
  cairo_curve_to(cr, DOOR_X0, DOOR_SHOULDER - 80, mid - 30, DOOR_TOP + 20, mid, DOOR_TOP);
  cairo_curve_to(cr, mid + 30, DOOR_TOP + 20, DOOR_X1, DOOR_SHOULDER - 80, DOOR_X1, DOOR_SHOULDER);
  cairo_line_to(cr, DOOR_X1, FLOOR_Y + 6);
  cairo_close_path(cr);
}

// The back wall: a gable of canvas under the peak, lit by the lantern; the roof's slopes
// above it, darker; soft folds and sewn seams.
static void paint_walls(cairo_t* cr, Rng& rng) {
  cairo_rectangle(cr, 0, 0, TW, TH);
  set_source(cr, shade(CANVAS_DARK, 0.7));
  cairo_fill(cr);
  cairo_move_to(cr, -10, 300);
  cairo_line_to(cr, POLE_X, 26);
  cairo_line_to(cr, TW + 10, 330);
  cairo_line_to(cr, TW + 10, FLOOR_Y + 10);
  cairo_line_to(cr, -10, FLOOR_Y + 10);
  cairo_close_path(cr);
  fill_with(cr, radial(860, 320, 40, 900, {{0, shade(CANVAS, 1.18)}, {0.45, CANVAS},
                                          {1, shade(CANVAS_DARK, 1.1)}}));
  // Folds: soft vertical bands of light and shade.
  for (double x = 20; x < TW; x += rng.range(60, 110)) {
    double w = rng.range(14, 34);
    cairo_rectangle(cr, x, 0, w, FLOOR_Y);
    fill_with(cr, linear(x, 0, x + w, 0, {{0, hex(0, 0)}, {0.5, hex(0x2a1a08, 0.12)},
                                          {1, hex(0xfff0d0, 0.08)}}));
  }
  // Seams of the canvas panels.
  double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  for (double x = 120; x < TW; x += 230) {
    cairo_move_to(cr, x, 40);
    cairo_line_to(cr, x + 6, FLOOR_Y);
  }
  set_source(cr, hex(0x4a3218, 0.35));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // The roof slopes: seams running up to the peak.
  for (int i = -6; i <= 8; i++) {
    cairo_move_to(cr, POLE_X, 26);
    cairo_line_to(cr, POLE_X + i * 160, -400);
  }
  set_source(cr, hex(0x1e140a, 0.35));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The hem along the roof's edge.
  cairo_move_to(cr, -10, 300);
  cairo_line_to(cr, POLE_X, 26);
  cairo_line_to(cr, TW + 10, 330);
  set_source(cr, hex(0x4a3218, 0.7));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// The floor: trodden ground cloth and a rug with a stepped border.
static void paint_floor(cairo_t* cr) {
  cairo_rectangle(cr, 0, FLOOR_Y, TW, TH - FLOOR_Y);
  fill_with(cr, linear(0, FLOOR_Y, 0, TH, {{0, hex(0x3a2e1e)}, {1, hex(0x5a4630)}}));
  auto rug = [&](double inset) {
    double k = inset / 40;
    cairo_move_to(cr, 150 + inset, FLOOR_Y + 22 + k * 8);
    cairo_line_to(cr, 1240 - inset, FLOOR_Y + 22 + k * 8);
    cairo_line_to(cr, 1440 - inset * 1.5, TH + 20);
    cairo_line_to(cr, -80 + inset * 1.5, TH + 20);
    cairo_close_path(cr);
  };
  rug(0);
  set_source(cr, hex(0x7a1e16));
  cairo_fill(cr);
  rug(14);
  set_source(cr, hex(0xd8a040));
  cairo_fill(cr);
  rug(22);
  set_source(cr, hex(0x24304a));
  cairo_fill(cr);
  rug(44);
  fill_with(cr, linear(0, FLOOR_Y, 0, TH, {{0, hex(0x8a2a1c)}, {1, hex(0xa8382a)}}));
  // Diamonds down the middle of the rug.
  for (int i = 0; i < 7; i++) {
    double y = FLOOR_Y + 50 + i * i * 5 + i * 18, x = 690 + (y - FLOOR_Y) * 0.05;
    double w = 26 + i * 6, h = 10 + i * 2.5;
    cairo_move_to(cr, x - w, y);
    cairo_line_to(cr, x, y - h);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
  }
  set_source(cr, hex(0xe8b848, 0.8));
  cairo_fill(cr);
  // A fringe along the far edge, and a zigzag in the border.
  for (double x = 156; x < 1236; x += 6) {
    cairo_move_to(cr, x, FLOOR_Y + 22);
    cairo_line_to(cr, x + 1, FLOOR_Y + 15);
  }
  set_source(cr, hex(0xe8d0a0, 0.8));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_move_to(cr, 190, FLOOR_Y + 36);
  for (int i = 0; i < 100; i++) cairo_line_to(cr, 200 + i * 10, FLOOR_Y + (i % 2 ? 32 : 38));
  set_source(cr, hex(0xe8c070, 0.9));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The rug's far edge lies in the wall's shade.
  cairo_rectangle(cr, 0, FLOOR_Y, TW, 40);
  fill_with(cr, linear(0, FLOOR_Y, 0, FLOOR_Y + 40, {{0, hex(0, 0.45)}, {1, hex(0, 0)}}));
}

// ---------------------------------------------------------------- [SECTION] Wood and rope

// A plank from (x0, y) to (x1, y): its top face `depth` deep, then its front edge.
static void plank(cairo_t* cr, double x0, double x1, double y, double depth, double edge) {
  cairo_rectangle(cr, x0 + depth * 0.4, y - depth, x1 - x0 - depth * 0.8, depth);
  fill_with(cr, linear(0, y - depth, 0, y, {{0, shade(PLANK, 0.9)}, {1, shade(PLANK, 1.35)}}));
  cairo_rectangle(cr, x0, y, x1 - x0, edge);
  fill_with(cr, linear(0, y, 0, y + edge, {{0, shade(PLANK, 1.1)}, {1, shade(PLANK, 0.6)}}));
  cairo_move_to(cr, x0, y + 0.5);
  cairo_line_to(cr, x1, y + 0.5);
  set_source(cr, hex(0xffe0b0, 0.35));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Its shadow on the wall below.
  cairo_rectangle(cr, x0 + 4, y + edge, x1 - x0 - 4, 14);
  fill_with(cr, linear(0, y + edge, 0, y + edge + 14, {{0, hex(0x1a0e04, 0.35)}, {1, hex(0, 0)}}));
}

// A bamboo cane between two points, with its nodes.
static void bamboo(cairo_t* cr, double x0, double y0, double x1, double y1, double w) {
  double len = std::hypot(x1 - x0, y1 - y0), nx = -(y1 - y0) / len * w / 2;
  double ny = (x1 - x0) / len * w / 2;
  cairo_move_to(cr, x0 + nx, y0 + ny);
  cairo_line_to(cr, x1 + nx, y1 + ny);
  cairo_line_to(cr, x1 - nx, y1 - ny);
  cairo_line_to(cr, x0 - nx, y0 - ny);
  cairo_close_path(cr);
  fill_with(cr, linear(x0 - nx, y0 - ny, x0 + nx, y0 + ny,
                       {{0, shade(BAMBOO, 1.4)}, {0.4, BAMBOO}, {1, shade(BAMBOO, 0.55)}}));
  for (double t = 0.1; t < 1; t += 90 / len) {
    double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    cairo_move_to(cr, x + nx, y + ny);
    cairo_line_to(cr, x - nx, y - ny);
  }
  set_source(cr, hex(0x4a3a14, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

static void cord(cairo_t* cr, double x0, double y0, double x1, double y1, double sag) {
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + sag, x0 + (x1 - x0) * 0.7, y1 + sag, x1, y1);
  set_source(cr, shade(ROPE, 0.55));
  cairo_set_line_width(cr, 3.2);
  cairo_stroke_preserve(cr);
  set_source(cr, ROPE);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// A wooden box seen from the front, its lid `top` deep.
static void crate(cairo_t* cr, double x0, double x1, double y, double h, double top, Colour c) {
  cairo_rectangle(cr, x0 + top * 0.5, y - top, x1 - x0 - top, top);
  fill_with(cr, linear(0, y - top, 0, y, {{0, shade(c, 0.95)}, {1, shade(c, 1.3)}}));
  cairo_rectangle(cr, x0, y, x1 - x0, h);
  fill_with(cr, linear(x0, 0, x1, 0, {{0, shade(c, 1.1)}, {0.6, c}, {1, shade(c, 0.6)}}));
  for (double t : {0.33, 0.66}) {  // boards
    cairo_move_to(cr, x0, y + h * t);
    cairo_line_to(cr, x1, y + h * t);
  }
  set_source(cr, hex(0x1a0e04, 0.45));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_rectangle(cr, x0 + 1, y + 1, x1 - x0 - 2, h - 2);
  set_source(cr, hex(0x1a0e04, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------- [SECTION] Furniture

// The tent's pole with the hat's peg and the hummingbird's perch.
static void pole(cairo_t* cr) {
  cairo_rectangle(cr, POLE_X - 11, 20, 22, FLOOR_Y + 24);
  fill_with(cr, linear(POLE_X - 11, 0, POLE_X + 11, 0, {{0, shade(PLANK, 0.8)}, {0.3, shade(PLANK, 1.4)},
                                                       {1, shade(PLANK, 0.5)}}));
  cairo_arc(cr, POLE_X, PEG_Y, 6, 0, 2 * PI);
  fill_with(cr, radial(POLE_X - 2, PEG_Y - 2, 1, 7, {{0, hex(0xc89a62)}, {1, hex(0x4a2c14)}}));
  int bird = 16;
  double perch = tent_foot(bird);
  bamboo(cr, POLE_X - 10, perch + 8, tent_place[bird].x - half_width(bird) - 6, perch + 2, 6);
  bamboo(cr, POLE_X - 10, perch + 34, POLE_X - 40, perch + 6, 4);  // its strut
}

// The rail along the back wall and the cords hanging from it; the left wall's small shelf.
static void rail_and_cords(cairo_t* cr) {
  bamboo(cr, -10, RAIL_Y, DOOR_X0 - 16, RAIL_Y + 4, 12);
  bamboo(cr, POLE_X + 10, RAIL_Y + 6, 1090, RAIL_Y, 12);
  for (int n : {14, 15, 19}) {
    double x = tent_place[n].x;
    cord(cr, x - 6, RAIL_Y + 2, x, tent_loop(n) + 3, 0);
    cord(cr, x + 6, RAIL_Y + 2, x, tent_loop(n) + 3, 0);
  }
  // The crystal's shelf hangs from the rail on two cords.
  int crystal = 13;
  double y = tent_foot(crystal), x0 = tent_place[crystal].x - 55, x1 = tent_place[crystal].x + 50;
  cord(cr, x0 + 6, RAIL_Y, x0 + 6, y, 0);
  cord(cr, x1 - 6, RAIL_Y, x1 - 6, y, 0);
  plank(cr, x0, x1, y, 7, 8);
}

// A block's face lit from the left.
static cairo_pattern_t* stone_face(double x0, double x1, Colour c) {
  return linear(x0, 0, x1, 0, {{0, shade(c, 1.25)}, {0.5, c}, {1, shade(c, 0.6)}});
}

// Staggered shelves on bamboo posts at the right, and the heart's pedestal before them.
static void shelves(cairo_t* cr) {
  const double left = 1085, right = TW + 6;
  bamboo(cr, left, 380, left, FLOOR_Y + 8, 14);
  bamboo(cr, 1240, 380, 1240, 620, 12);
  bamboo(cr, right - 20, 360, right - 20, FLOOR_Y + 8, 14);
  plank(cr, left - 6, 1246, tent_foot(17), 9, 10);       // the censer and the mirror
  plank(cr, 1272, right, tent_foot(2), 9, 10);           // the frog
  plank(cr, 1234, right, tent_foot(3), 9, 10);           // the bracelet
  plank(cr, left - 6, right, tent_foot(20), 9, 12);      // the cup; the necklace hangs above it
  int necklace = 9;
  cord(cr, tent_place[necklace].x, tent_foot(17) + 10, tent_place[necklace].x,
       tent_loop(necklace) + 3, 0);
  // A basket of rolled maps and a crate on the bottom.
  const double bx = left + 24, bw = 110, bh = 64;
  for (int i = 0; i < 5; i++) {  // maps standing in the basket
    double x = bx + 16 + i * 20, top = FLOOR_Y - bh - 30 - (i % 2) * 14;
    cairo_rectangle(cr, x, top, 14, 40);
    fill_with(cr, linear(x, 0, x + 14, 0, {{0, hex(0xf0dcae)}, {1, hex(0xa8884a)}}));
    ellipse(cr, x + 7, top, 7, 3);
    set_source(cr, hex(0x8a6a3a));
    cairo_fill(cr);
  }
  cairo_move_to(cr, bx, FLOOR_Y - bh);
  cairo_line_to(cr, bx + bw, FLOOR_Y - bh);
  cairo_line_to(cr, bx + bw - 8, FLOOR_Y);
  cairo_line_to(cr, bx + 8, FLOOR_Y);
  cairo_close_path(cr);
  fill_with(cr, linear(bx, 0, bx + bw, 0, {{0, hex(0xc8a060)}, {0.5, hex(0xa07a40)},
                                          {1, hex(0x5a4222)}}));
  for (double y = FLOOR_Y - bh + 8; y < FLOOR_Y; y += 9) {  // weave
    cairo_move_to(cr, bx + 4, y);
    cairo_line_to(cr, bx + bw - 4, y);
  }
  set_source(cr, hex(0x4a3018, 0.45));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  crate(cr, left + 150, right - 30, FLOOR_Y - 50, 50, 10, hex(0x7a5a32));
  // The heart's pedestal: a carved block on a wider foot.
  int heart = 21;
  double px = tent_place[heart].x, top = tent_foot(heart);
  cairo_rectangle(cr, px - 46, top, 92, FLOOR_Y - top);
  fill_with(cr, stone_face(px - 46, px + 46, hex(0x8a7456)));
  cairo_rectangle(cr, px - 56, top - 8, 112, 12);
  cairo_rectangle(cr, px - 58, FLOOR_Y - 16, 116, 22);
  fill_with(cr, stone_face(px - 58, px + 58, hex(0x9a8262)));
  Stone carved{hex(0x3a2e20), hex(0x8a7456), hex(0xe0c89a), hex(0x6a7a3a), -1};
  glyph_band(cr, px - 40, top + 30, 80, 40, carved);
  glyph_band(cr, px - 40, top + 120, 80, 40, carved);
}

// The camp table in the middle, the crate by the pole, the chest and the cushion in front.
static void table_and_boxes(cairo_t* cr) {
  double top = tent_foot(6), x0 = 626, x1 = 904;
  for (double x : {x0 + 14, x1 - 26}) {  // legs, crossed
    cairo_rectangle(cr, x, top, 12, FLOOR_Y + 40 - top);
  }
  fill_with(cr, linear(0, top, 0, FLOOR_Y + 40, {{0, shade(PLANK, 0.6)}, {1, shade(PLANK, 0.9)}}));
  cairo_move_to(cr, x0 + 20, top + 20);
  cairo_line_to(cr, x1 - 20, FLOOR_Y + 30);
  cairo_move_to(cr, x1 - 20, top + 20);
  cairo_line_to(cr, x0 + 20, FLOOR_Y + 30);
  set_source(cr, shade(PLANK, 0.55));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  plank(cr, x0, x1, top, 16, 14);
  int flute = 12;
  crate(cr, 520, 676, tent_foot(flute), FLOOR_Y + 30 - tent_foot(flute), 12, hex(0x9a7444));
  int mask = 1;
  double lid = tent_foot(mask);
  crate(cr, 730, 990, lid, TH - lid + 10, 18, hex(0x6a4024));
  for (double x : {748.0, 972.0}) {  // iron corner bands and a gold lock
    cairo_rectangle(cr, x - 7, lid - 18, 14, TH);
  }
  cairo_rectangle(cr, 730, lid + 4, 260, 10);
  fill_with(cr, linear(0, lid, 0, lid + 14, {{0, hex(0x6a6a6a)}, {1, hex(0x2a2a2a)}}));
  rounded_rect(cr, 846, lid + 10, 28, 34, 5);
  fill_with(cr, gold_pattern(lid + 10, lid + 44));
  cairo_arc(cr, 860, lid + 24, 4, 0, 2 * PI);
  set_source(cr, hex(0x2a1a08));
  cairo_fill(cr);
  int key = 10;
  double ky = tent_foot(key), kx = tent_place[key].x;
  cairo_move_to(cr, kx - 80, ky + 30);
  cairo_curve_to(cr, kx - 96, ky - 10, kx - 60, ky - 14, kx, ky - 10);
  cairo_curve_to(cr, kx + 60, ky - 14, kx + 96, ky - 10, kx + 80, ky + 30);
  cairo_curve_to(cr, kx + 40, ky + 44, kx - 40, ky + 44, kx - 80, ky + 30);
  cairo_close_path(cr);
  fill_with(cr, radial(kx - 20, ky - 10, 10, 110, {{0, hex(0x7a5ab0)}, {0.7, hex(0x4a2e7a)},
                                                  {1, hex(0x26143e)}}));
  for (double side : {-1.0, 1.0}) {  // tassels
    cairo_arc(cr, kx + side * 86, ky + 26, 6, 0, 2 * PI);
    set_source(cr, hex(0xe0b040));
    cairo_fill(cr);
  }
}

// A brass lantern on a cord from the roof.
static void lantern(cairo_t* cr) {
  const double x = 860, y = 300;
  cord(cr, x, -10, x, y - 40, 0);
  glow(cr, x, y, 220, hex(0xffc060, 0.35));
  cairo_move_to(cr, x - 22, y - 26);
  cairo_line_to(cr, x + 22, y - 26);
  cairo_line_to(cr, x + 28, y + 26);
  cairo_line_to(cr, x - 28, y + 26);
  cairo_close_path(cr);
  fill_with(cr, radial(x, y, 2, 30, {{0, hex(0xfff4c0)}, {0.6, hex(0xffc050)}, {1, hex(0xd07a20)}}));
  for (double dx : {-24.0, 0.0, 24.0}) {
    cairo_move_to(cr, x + dx * 0.9, y - 26);
    cairo_line_to(cr, x + dx * 1.1, y + 26);
  }
  set_source(cr, hex(0x5a3a14));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, x - 26, y - 26);
  cairo_line_to(cr, x, y - 44);
  cairo_line_to(cr, x + 26, y - 26);
  cairo_close_path(cr);
  cairo_rectangle(cr, x - 32, y + 26, 64, 8);
  fill_with(cr, gold_pattern(y - 44, y + 34));
}

// The door's flaps, tied back with cords: each hugs its side of the doorway from the peak
// down to its tie, then falls in folds to the floor.
static void door_flaps(cairo_t* cr) {
  const double mid = (DOOR_X0 + DOOR_X1) / 2, tie = 470, lap = 10;
  for (double side : {-1.0, 1.0}) {
    double edge = side < 0 ? DOOR_X0 : DOOR_X1, in = -side;
    // Outside: along the doorway's edge, a little over the wall.
    cairo_move_to(cr, mid, DOOR_TOP - lap);
    cairo_curve_to(cr, mid - in * 34, DOOR_TOP + 14, edge - in * lap, DOOR_SHOULDER - 84,
                   edge - in * lap, DOOR_SHOULDER);
    cairo_line_to(cr, edge - in * lap, FLOOR_Y + 12);
    // Inside: the flap's hem, drawn in to the tie and spreading again below it.
    cairo_line_to(cr, edge + in * 56, FLOOR_Y + 12);
    cairo_curve_to(cr, edge + in * 40, FLOOR_Y - 120, edge + in * 26, tie + 90, edge + in * 24,
                   tie);
    cairo_curve_to(cr, edge + in * 34, tie - 110, mid - in * 6, DOOR_TOP + 70, mid, DOOR_TOP + 8);
    cairo_close_path(cr);
    fill_with(cr, linear(edge - in * lap, 0, edge + in * 56, 0,
                         {{0, shade(CANVAS, 0.7)}, {0.35, shade(CANVAS, 1.12)},
                          {0.8, shade(CANVAS, 0.95)}, {1, shade(CANVAS, 0.62)}}));
    for (int k = 1; k <= 4; k++) {  // folds gathered at the tie
      double f = k / 5.0;
      cairo_move_to(cr, edge + in * (24 * f), tie);
      cairo_curve_to(cr, edge + in * (30 * f), tie - 100, mid - in * (60 * (1 - f)),
                     DOOR_TOP + 80, mid - in * 8 * (1 - f), DOOR_TOP + 14);
      cairo_move_to(cr, edge + in * (24 * f), tie);
      cairo_curve_to(cr, edge + in * (28 * f), tie + 120, edge + in * (48 * f), FLOOR_Y - 80,
                     edge + in * (56 * f), FLOOR_Y + 10);
    }
    set_source(cr, hex(0x4a3218, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int turn = 0; turn < 3; turn++) {  // the cord wound round the gathered cloth
      ellipse(cr, edge + in * 14, tie - 6 + turn * 6, 22, 4);
    }
    set_source(cr, shade(ROPE, 0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cord(cr, edge + in * 30, tie, edge + in * 44, tie + 50, 6);
  }
}

// A map of the region pinned to the canvas.
static void pinned_map(cairo_t* cr, Rng& rng) {
  const double x = 962, y = 270, w = 112, h = 84;
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_rotate(cr, 0.04);
  cairo_translate(cr, -w / 2, -h / 2);
  cairo_rectangle(cr, 3, 4, w, h);
  set_source(cr, hex(0x2a1a08, 0.3));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  fill_with(cr, radial(w * 0.4, h * 0.4, 5, w, {{0, hex(0xf2e2b8)}, {1, hex(0xc8a86a)}}));
  cairo_move_to(cr, 8, 30);  // a coast, a river, the route
  for (int i = 1; i <= 8; i++) cairo_line_to(cr, 8 + i * 12, 30 + rng.range(-10, 14));
  set_source(cr, hex(0x5a4a2a, 0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 60, 10);
  cairo_curve_to(cr, 50, 40, 80, 50, 70, 80);
  set_source(cr, hex(0x3a6a8a, 0.7));
  cairo_stroke(cr);
  double dash[] = {4, 3};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 14, 70);
  cairo_curve_to(cr, 40, 50, 70, 70, 96, 40);
  set_source(cr, hex(0xa02a1a, 0.85));
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, 92, 34);
  cairo_line_to(cr, 100, 46);
  cairo_move_to(cr, 100, 34);
  cairo_line_to(cr, 92, 46);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (double px : {6.0, w - 6}) {  // pins
    cairo_arc(cr, px, 6, 3.5, 0, 2 * PI);
    set_source(cr, hex(0xb8261a));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// A rolled bedroll on the floor in the left corner, and books on the table.
static void bedroll_and_books(cairo_t* cr) {
  const double bx = 20, by = 812, bw = 150, r = 26;
  cairo_rectangle(cr, bx, by - r, bw, 2 * r);
  fill_with(cr, linear(0, by - r, 0, by + r, {{0, hex(0x5a7a5a)}, {0.35, hex(0x8aa88a)},
                                               {1, hex(0x2a3a2a)}}));
  ellipse(cr, bx + bw, by, 12, r);
  fill_with(cr, radial(bx + bw, by, 2, r, {{0, hex(0x3a4a3a)}, {0.5, hex(0x6a8a6a)},
                                          {1, hex(0x4a6a4a)}}));
  for (double x : {bx + 30, bx + bw - 34}) {
    cairo_rectangle(cr, x, by - r, 8, 2 * r);
    set_source(cr, hex(0x6a4422));
    cairo_fill(cr);
  }
  const double tx = 862, ty = tent_foot(6);
  const Colour covers[] = {hex(0x7a2a1a), hex(0x2a4a6a), hex(0x5a6a2a)};
  for (int i = 0; i < 3; i++) {
    double y = ty - (i + 1) * 11, x = tx + (i % 2) * 3;
    cairo_rectangle(cr, x, y, 36, 11);
    set_source(cr, covers[i]);
    cairo_fill(cr);
    cairo_rectangle(cr, x + 34, y + 2, 2, 7);
    set_source(cr, hex(0xf0e0c0));
    cairo_fill(cr);
  }
}

// ---------------------------------------------------------------- [SECTION] Tent

static void make_tent() {
  cairo_surface_t* s = new_canvas(TW, TH);
  cairo_t* cr = cairo_create(s);
  Rng rng(3101);
  paint_walls(cr, rng);
  paint_floor(cr);
  rail_and_cords(cr);
  shelves(cr);
  pole(cr);
  table_and_boxes(cr);
  pinned_map(cr, rng);
  bedroll_and_books(cr);
  lantern(cr);
  cairo_destroy(cr);
  mottle(s, 80, 0.1, 3104, hex(0x3a2410));
  add_noise(s, 0.025, 3102);
  // The doorway opens onto the jungle; its flaps hang over the opening's edges.
  cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  door_path(cr);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  door_flaps(cr);
  // Lamplight falls off towards the corners.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_rectangle(cr, 0, 0, TW, TH);
  fill_with(cr, radial(800, 450, 300, 1000, {{0, hex(0, 0)}, {1, hex(0x0a0602, 0.55)}}));
  cairo_destroy(cr);
  save_and_free(s, "data/artifacts/tent1366.png");
}

// ---------------------------------------------------------------- [SECTION] Jungle

// Daylight beyond the door: sky, a far temple, palms and flowers at the threshold.
static void make_jungle() {
  cairo_surface_t* s = new_canvas(JUNGLE_W, JUNGLE_H);
  cairo_t* cr = cairo_create(s);
  Rng rng(3201);
  cairo_rectangle(cr, 0, 0, JUNGLE_W, JUNGLE_H);
  fill_with(cr, linear(0, 0, 0, JUNGLE_H, {{0, hex(0x6aa8d8)}, {0.35, hex(0xcfe4e0)},
                                           {0.5, hex(0xf2e2b0)}, {1, hex(0xd8c890)}}));
  glow(cr, 180, 200, 260, hex(0xfff4d0, 0.7));
  cairo_translate(cr, -JUNGLE_X, -JUNGLE_Y);  // from here on, tent coordinates
  Leafage far{hex(0x5a8a6a), hex(0xa8c8a0), -0.6, -0.8};
  Leafage mid{hex(0x2e6a3a), hex(0x9cc870), -0.6, -0.8};
  temple_silhouette(cr, rng, 360, 560, 0.55, hex(0x8aa090), hex(0xe8e0c0), -1);
  treeline(cr, rng, 3202, 600, 40, 90, 26, hex(0x6a9a78));
  Bark bark{hex(0x3a2a1a), hex(0x6a5232), hex(0xa88a5a), -1};
  palm(cr, rng, 200, 760, 420, 30, 10, bark, mid);
  crown(cr, rng, 470, 520, 110, 90, 12, mid);
  crown(cr, rng, 250, 650, 90, 70, 12, far);
  grass(cr, rng, 100, 600, 800, 70, 140, JUNGLE_NEAR);
  for (int i = 0; i < 14; i++) {
    Colour petals[] = {hex(0xe84a6a), hex(0xf2c040), hex(0xffffff), hex(0xe8783a)};
    flower(cr, rng, rng.range(240, 480), rng.range(730, 800), rng.range(5, 9), petals[i % 4],
           hex(0xffe070));
  }
  for (int i = 0; i < 4; i++)
    frond(cr, rng, 260 + i * 60, 830, 150, -120 + i * 20, 30, 40, JUNGLE_NEAR);
  cairo_destroy(cr);
  add_noise(s, 0.015, 3203);
  save_jpg(s, "data/artifacts/tent1366.jpg", 90);
  cairo_surface_destroy(s);
}

// ---------------------------------------------------------------- [SECTION] Hat

// The explorer's brown hat with its red feather, hanging by its strap from the peg at
// (20, 20); drawn at 5/4 size and made smaller, so that its strap's top lands there.
static void make_hat() {
  const double k = 0.8, hook = 20 / k;
  cairo_surface_t* big = new_canvas(150, 140);
  const double cx = 70, cy = 96;
  cairo_t* cr = cairo_create(big);
  cairo_move_to(cr, hook, hook);  // the strap
  cairo_curve_to(cr, hook + 4, hook + 24, cx - 24, cy - 30, cx - 20, cy - 8);
  cairo_move_to(cr, hook, hook);
  cairo_curve_to(cr, hook + 14, hook + 10, cx + 4, cy - 40, cx + 24, cy - 10);
  set_source(cr, hex(0x3a2210));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_destroy(cr);
  relief_layer(big, 3, 1.0, [&](cairo_t* c) {  // brim, then crown
    ellipse(c, cx, cy + 14, 66, 17);
    fill_with(c, linear(0, cy, 0, cy + 30, {{0, hex(0x8a5a30)}, {1, hex(0x4a2a14)}}));
  });
  relief_layer(big, 4, 1.0, [&](cairo_t* c) {
    cairo_move_to(c, cx - 38, cy + 12);
    cairo_curve_to(c, cx - 42, cy - 22, cx - 32, cy - 44, cx, cy - 38);
    cairo_curve_to(c, cx + 32, cy - 44, cx + 42, cy - 22, cx + 38, cy + 12);
    cairo_close_path(c);
    fill_with(c, linear(cx - 38, 0, cx + 38, 0, {{0, hex(0xa06a3a)}, {0.4, hex(0x8a5a30)},
                                                 {1, hex(0x4a2a14)}}));
  });
  cr = cairo_create(big);
  cairo_rectangle(cr, cx - 39, cy, 78, 10);  // band
  set_source(cr, hex(0x2a1608));
  cairo_fill(cr);
  cairo_move_to(cr, cx + 20, cy + 2);  // feather
  cairo_curve_to(cr, cx + 40, cy - 20, cx + 60, cy - 50, cx + 74, cy - 72);
  cairo_curve_to(cr, cx + 56, cy - 40, cx + 40, cy - 10, cx + 26, cy + 4);
  cairo_close_path(cr);
  fill_with(cr, linear(cx + 20, 0, cx + 74, 0, {{0, hex(0xe0a020)}, {0.4, hex(0xd8401a)},
                                                {1, hex(0x8a1a0e)}}));
  cairo_destroy(cr);
  drop_shadow(big, 3, 5, 4, 0.5);
  cairo_surface_t* s = new_canvas(120, 112);
  cr = cairo_create(s);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, big, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(big);
  save_and_free(s, "data/artifacts/hat.png");
}

ASSET_GROUP(tent) {
  make_tent();
  make_jungle();
  make_hat();
}
