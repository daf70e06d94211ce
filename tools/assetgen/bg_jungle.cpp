// bg_jungle.cpp -- the six jungle scenes: dusk clearing (menu), sunlit jungle, flower meadow,
// night with glowworms, storm, temple courtyard; and the storm's lightning flash.
//
// Each scene frames the middle: the stone field covers layer columns 390..1110, so trunks,
// ruins and big leaves stand at the sides and in the corners, and the middle holds only calm,
// hazy distance.
#include <array>
#include <cmath>
#include <vector>

#include "bg_paint.h"

// ---------------------------------------------------------------- [SECTION] Layer recipe

// Where the plants of a nearer layer stand. Every scene frames its layers 2..4 with them, in
// its own places and sizes, painted in the order of these fields (back to front) over what
// the scene painted on the layer before.
struct TrunkAt { double bx, by, tx, ty, wb, wt, bow; };
struct CrownAt { double cx, cy, rx, ry, leaf; };
struct CornerAt { double x, y, dir, size; };  // clumps grow from the foot, fronds hang from the top
struct IvyAt { double x0, x1, y, len; int strands; };
struct UndergrowthAt { double x0, x1, y, h0, h1; };
struct FernAt { double x, y, from, step, droop; };
struct GrassAt { double x0, x1, y, height; int count; };
struct Plants {
  Bark bark = {};  // of the trunks
  std::vector<TrunkAt> trunks = {};
  std::vector<CrownAt> crowns = {};
  std::vector<CornerAt> clumps = {};
  std::vector<IvyAt> ivy = {};
  std::vector<CornerAt> fronds = {};
  std::vector<UndergrowthAt> undergrowth = {};
  std::vector<FernAt> ferns = {};
  std::vector<GrassAt> grass = {};
};

static void paint_plants(cairo_t* cr, Rng& rng, const Leafage& f, const Plants& p) {
  for (const TrunkAt& t : p.trunks)
    trunk(cr, rng, t.bx, t.by, t.tx, t.ty, t.wb, t.wt, t.bow, p.bark);
  for (const CrownAt& c : p.crowns) crown(cr, rng, c.cx, c.cy, c.rx, c.ry, c.leaf, f);
  for (const CornerAt& c : p.clumps) corner_clump(cr, rng, c.x, c.y, c.dir, c.size, f);
  for (const IvyAt& i : p.ivy) ivy_curtain(cr, rng, i.x0, i.x1, i.y, i.len, i.strands, f);
  for (const CornerAt& c : p.fronds) hanging_fronds(cr, rng, c.x, c.y, c.dir, c.size, f);
  for (const UndergrowthAt& u : p.undergrowth)
    undergrowth(cr, rng, u.x0, u.x1, u.y, u.h0, u.h1, f);
  for (const FernAt& n : p.ferns) fern_fan(cr, rng, n.x, n.y, n.from, n.step, n.droop, f);
  for (const GrassAt& g : p.grass) grass(cr, rng, g.x0, g.x1, g.y, g.height, g.count, f);
}

// ---------------------------------------------------------------- [SECTION] 0: dusk clearing

static void paint_dusk(Scene& sc) {
  Rng rng(100);
  const double SUN_X = 900, SUN_Y = 520;
  const Colour rim = hex(0xffb767, 0.9);

  // Layer 1: the last light behind a far temple, hills and a misty tree line.
  cairo_t* cr = sc.cr[1];
  sky_gradient(cr, {{0, hex(0x1c2444)}, {0.28, hex(0x3f3d68)}, {0.5, hex(0xb0687a)},
                    {0.62, hex(0xf09a5e)}, {0.7, hex(0xffcf86)}, {1, hex(0xffd79a)}});
  glow(cr, SUN_X, SUN_Y, 900, hex(0xffc37a, 0.75));
  glow(cr, SUN_X, SUN_Y, 220, hex(0xfff1c4, 0.9));
  cloud_streaks(cr, rng, 7, 100, 1400, 150, 380, hex(0x7b5a86, 0.7), hex(0xffb27a, 0.8));
  ridge(cr, 21, 520, 120, 260, hex(0x7a5a78), hex(0x8a6276));
  temple_silhouette(cr, rng, 1040, 532, 0.95, hex(0x4c3b58), hex(0xe89a6a), -1);
  treeline(cr, rng, 22, 575, 60, 200, 16, hex(0x433a55));
  soft_mist(cr, 540, 640, hex(0xf4a87a, 0.45));
  treeline(cr, rng, 23, 650, 50, 160, 24, hex(0x2b2a40));
  ridge(cr, 24, 720, 30, 300, hex(0x4a3c44), hex(0x1e2028));
  ground_mist(cr, 660, hex(0xe89a7a, 0.25));
  add_noise(sc.layer[1], 0.012, 1001);

  // Layer 2: dark jungle at both sides, lit at its edges by the sunset.
  Leafage mid{hex(0x161d2c), hex(0x4a4a5a), 0, -1};
  paint_plants(sc.cr[2], rng, mid,
               {.bark = {hex(0x121826), hex(0x252a38), hex(0x6a5a64), 1},
                .trunks = {{120, 790, 90, -30, 70, 44, 14}, {1410, 790, 1440, -30, 66, 40, -12}},
                .crowns = {{110, 40, 300, 170, 13}, {420, -20, 200, 110, 13},
                           {1420, 30, 300, 190, 13}, {1160, -30, 180, 100, 13}},
                .ivy = {{40, 520, 60, 220, 14}, {1020, 1480, 40, 240, 14}},
                .undergrowth = {{-60, 480, 800, 140, 220}, {1060, BG_W + 60, 800, 140, 220}},
                .grass = {{380, 1120, 775, 46, 260}}});
  rim_light(sc.layer[2], 0.8, -0.6, 3, rim, 1.5, 0, SUN_X);
  rim_light(sc.layer[2], -0.8, -0.6, 3, rim, 1.5, SUN_X, BG_W);

  // Layer 3: a ruined gateway at the left, a leaning palm and a carved stele at the right,
  // fireflies in the grass.
  Leafage near{hex(0x0e141c), hex(0x38403e), 0, -1};
  Bark bark{hex(0x0e1218), hex(0x1e222a), hex(0x5a4a46), 1};
  Stone stone{hex(0x151a22), hex(0x262c34), hex(0x5a5056), hex(0x2c3a2a), 1};
  cr = sc.cr[3];
  pillar(cr, rng, 250, 770, 66, 300, false, stone);
  pillar(cr, rng, 430, 770, 66, 300, false, stone);
  stone_block(cr, rng, 180, 409, 310, 42, stone, 0.9);
  glyph_band(cr, 210, 413, 250, 34, stone);
  stone_block(cr, rng, 300, 700, 110, 60, stone, 0.5);
  palm(cr, rng, 1230, 790, 520, 90, -10, bark, near);
  stone_block(cr, rng, 1290, 520, 90, 250, stone, 0.6);
  glyph_band(cr, 1296, 560, 78, 40, stone);
  glyph_band(cr, 1296, 620, 78, 40, stone);
  paint_plants(cr, rng, near,
               {.ferns = {{280, 785, -150, 28, 40}, {1150, 785, -150, 28, 40}},
                .grass = {{-20, 560, 780, 80, 130}, {960, 1520, 780, 80, 130}}});
  rim_light(sc.layer[3], 0.8, -0.6, 2.5, rim, 1.2, 0, SUN_X);
  rim_light(sc.layer[3], -0.8, -0.6, 2.5, rim, 1.2, SUN_X, BG_W);
  fireflies(cr, rng, 14, 60, 520, 560, 740);
  fireflies(cr, rng, 14, 980, 1440, 560, 740);

  // Layer 4: black leaves in the corners.
  Leafage front{hex(0x05080c), hex(0x1c2226), 0, -1};
  paint_plants(sc.cr[4], rng, front,
               {.clumps = {{90, 800, 1, 380}, {1410, 800, -1, 380}},
                .fronds = {{90, -30, 1, 360}, {1410, -30, -1, 340}}});
  rim_light(sc.layer[4], 0.7, -0.7, 2, hex(0xf2a268, 0.6), 1.2, 0, SUN_X);
  rim_light(sc.layer[4], -0.7, -0.7, 2, hex(0xf2a268, 0.6), 1.2, SUN_X, BG_W);
}

// ---------------------------------------------------------------- [SECTION] 1: sunlit jungle

static void paint_sunlit(Scene& sc) {
  Rng rng(101);
  const double LX = -0.72, LY = -0.69;  // the sun stands high at the top left

  // Layer 1: warm sky, hazy hills, a far temple, mist and shafts of sun.
  cairo_t* cr = sc.cr[1];
  sky_gradient(cr, {{0, hex(0x86c4c0)}, {0.3, hex(0xc4e2cc)}, {0.55, hex(0xdcebc4)}, {1, hex(0x8fbf98)}});
  glow(cr, 140, -60, 1200, hex(0xfff4cc, 0.95));
  Soft clouds = soft_begin(4);
  cloud(clouds.cr, rng, 1180, 190, 460, 110, hex(0xfffdf2, 0.85), hex(0xd8e6dc, 0.8));
  cloud(clouds.cr, rng, 760, 130, 300, 70, hex(0xfffdf2, 0.6), hex(0xdde8dc, 0.55));
  soft_end(clouds, cr, 14);
  ridge(cr, 11, 430, 170, 300, hex(0x96c2b2), hex(0xb2d4bc));
  treeline(cr, rng, 12, 480, 90, 220, 13, hex(0x7fb29a));
  temple_silhouette(cr, rng, 1010, ridge_y(12, 1010, 480, 90, 220) + 8, 0.42, hex(0x72a48c),
                    hex(0xb8dcc0), -1);
  soft_mist(cr, 440, 540, hex(0xe8f2d8, 0.6));
  treeline(cr, rng, 13, 570, 80, 180, 22, hex(0x5b9676));
  soft_mist(cr, 560, 660, hex(0xd9ebcc, 0.45));
  treeline(cr, rng, 14, 670, 60, 150, 30, hex(0x3d7757));
  ground_mist(cr, 620, hex(0xcfe4c0, 0.4));
  light_shafts(cr, rng, -120, -140, 16, 60, 9, hex(0xfff3c4, 0.4));
  add_noise(sc.layer[1], 0.012, 1011);

  // Layer 2: a hazy canopy over the top corners and undergrowth along the foot.
  Leafage mid{hex(0x1f4a3b), hex(0x74a764), LX, LY};
  paint_plants(sc.cr[2], rng, mid,
               {.bark = {hex(0x1f3a31), hex(0x355848), hex(0x7fa07e), -1},
                .trunks = {{150, 790, 110, -30, 64, 40, 16}, {1430, 790, 1400, -30, 60, 38, -12}},
                .crowns = {{120, 30, 290, 150, 13}, {420, 10, 200, 120, 13},
                           {1210, 20, 230, 130, 13}, {1440, 80, 230, 170, 13}},
                .ivy = {{40, 520, 60, 200, 14}, {1060, 1480, 60, 220, 14}},
                .undergrowth = {{-60, BG_W + 60, 815, 120, 190}}});
  haze_layer(sc.layer[2], hex(0xb6d4b4, 0.12), hex(0xc4dcbc, 0.38));
  rim_light(sc.layer[2], LX, LY, 3, hex(0xfff0b8, 0.75), 1.5);

  // Layer 3: a great trunk and a broken column at the left, a ruined wall at the right,
  // a liana slung between them.
  Leafage near{hex(0x1b3f2e), hex(0x66974f), LX, LY};
  Bark bark{hex(0x2a2b21), hex(0x4f4c38), hex(0x958b63), -1};
  Stone stone{hex(0x485247), hex(0x7b8676), hex(0xc2c6a8), hex(0x5f8d38), -1};
  cr = sc.cr[3];
  ruin_wall(cr, rng, 1500, 1120, 790, 380, 46, stone, 0.9);
  trunk(cr, rng, 240, 800, 205, -40, 130, 86, -18, bark);
  trunk(cr, rng, 1250, 800, 1280, -40, 96, 70, 12, bark);
  pillar(cr, rng, 365, 775, 64, 300, true, stone);
  stone_block(cr, rng, 250, 712, 128, 64, stone, 0.8);
  stone_block(cr, rng, 395, 728, 96, 48, stone, 0.6);
  liana(cr, rng, 220, 70, 650, -30, 150, 8, near);
  liana(cr, rng, 1270, 150, 900, -30, 120, 7, near);
  liana(cr, rng, 240, 210, 500, -30, 90, 5, near);
  paint_plants(cr, rng, near,
               {.ivy = {{1140, 1320, 400, 140, 8}},
                .ferns = {{300, 780, -150, 28, 40}, {1160, 785, -150, 30, 40}},
                .grass = {{-20, 520, 775, 70, 110}, {1000, 1520, 775, 70, 110}}});
  rim_light(sc.layer[3], LX, LY, 3, hex(0xfff0b0, 0.85), 1.2);

  // Layer 4: dark leaves reaching in from the corners.
  Leafage front{hex(0x0a1a12), hex(0x2f5e2e), LX, LY};
  paint_plants(sc.cr[4], rng, front,
               {.clumps = {{90, 800, 1, 400}, {1410, 800, -1, 400}},
                .ivy = {{60, 320, -5, 300, 12}, {1190, 1440, -5, 260, 10}},
                .fronds = {{90, -30, 1, 380}, {1410, -30, -1, 360}}});
  rim_light(sc.layer[4], LX, LY, 2.5, hex(0xffe9a8, 0.55), 1.2);
}

// ---------------------------------------------------------------- [SECTION] 2: flower meadow

static const Colour PETALS[] = {hex(0xf47aa0), hex(0xfff2f4), hex(0xffd34e), hex(0xb58ae8),
                                hex(0xff8a4a), hex(0xf2a6d8)};
static const int PETAL_COUNT = sizeof PETALS / sizeof PETALS[0];
static const Colour LILAC = hex(0xe8d4ff), LILAC_DEEP = hex(0x8c5cc8);  // the wisteria

// Flowers scattered over a band of meadow, smaller towards its far edge y0.
static void meadow_flowers(cairo_t* cr, Rng& rng, double x0, double x1, double y0, double y1,
                           int count, double size) {
  for (int i = 0; i < count; i++) {
    double y = rng.range(y0, y1), depth = (y - y0) / (y1 - y0);
    double r = size * (0.35 + 0.65 * depth) * rng.range(0.7, 1.2);
    Colour petal = PETALS[rng.irange(0, PETAL_COUNT - 1)];
    if (r < 3) {
      cairo_arc(cr, rng.range(x0, x1), y, r, 0, 2 * PI);
      set_source(cr, petal);
      cairo_fill(cr);
    } else {
      flower(cr, rng, rng.range(x0, x1), y, r, petal, hex(0xf6c23a));
    }
  }
}

// A flowering shrub: a crown dotted with blossoms on its lit side.
static void blossom_bush(cairo_t* cr, Rng& rng, double cx, double y, double w, double h,
                         const Leafage& f, Colour petal) {
  bush(cr, rng, cx, y, w, h, f);
  int n = (int)(w * h / 900);
  for (int i = 0; i < n; i++) {
    double a = rng.range(0, 2 * PI), d = std::sqrt(rng.uniform());
    double ux = std::cos(a) * d, uy = std::sin(a) * d;
    if (ux * f.lx + uy * f.ly < -0.3) continue;
    flower(cr, rng, cx + ux * w * 0.45, y - h * 0.4 + uy * h * 0.45, rng.range(5, 9),
           shade(petal, rng.range(0.85, 1.15)), hex(0xffe07a));
  }
}

static void paint_meadow(Scene& sc) {
  Rng rng(102);
  const double LX = 0.6, LY = -0.8;  // a high sun at the top right

  // Layer 1: blue sky and fair-weather clouds over rolling flowered hills.
  cairo_t* cr = sc.cr[1];
  sky_gradient(cr, {{0, hex(0x4f9fd6)}, {0.35, hex(0x95cdea)}, {0.6, hex(0xd7eee8)}, {1, hex(0xbfe0a8)}});
  glow(cr, 1380, -60, 900, hex(0xfffbe0, 0.9));
  Soft clouds = soft_begin(2);
  cloud(clouds.cr, rng, 330, 250, 440, 170, hex(0xffffff), hex(0xb8cce4));
  cloud(clouds.cr, rng, 920, 180, 380, 150, hex(0xffffff), hex(0xbfd0e6));
  cloud(clouds.cr, rng, 1280, 330, 300, 110, hex(0xffffff, 0.95), hex(0xc8d6ea, 0.95));
  cloud(clouds.cr, rng, 640, 370, 240, 80, hex(0xffffff, 0.85), hex(0xd0dcee, 0.85));
  soft_end(clouds, cr, 5);
  ridge(cr, 31, 470, 130, 320, hex(0x8fbfcc), hex(0xa6cfc8));
  treeline(cr, rng, 34, 505, 60, 240, 9, hex(0x86b6b8));
  temple_silhouette(cr, rng, 430, ridge_y(31, 430, 470, 130, 320) + 14, 0.4, hex(0x82b0bc),
                    hex(0xc8e2e2), 1);
  ridge(cr, 32, 560, 70, 280, hex(0x8cc470), hex(0x6aa852));
  Leafage hill_trees{hex(0x4f9a60), hex(0x9fd27c), LX, LY};
  for (int i = 0; i < 9; i++) {
    double x = rng.range(40, 1460), y = ridge_y(32, x, 560, 70, 280) + rng.range(8, 30);
    crown(cr, rng, x, y - 16, rng.range(18, 30), rng.range(16, 24), 5, hill_trees);
  }
  meadow_flowers(cr, rng, 0, BG_W, 530, 640, 500, 2.2);
  ridge(cr, 33, 650, 50, 260, hex(0x64a24c), hex(0x4a8a3a));
  meadow_flowers(cr, rng, 0, BG_W, 630, 768, 500, 4.5);
  soft_mist(cr, 440, 600, hex(0xf4fbf0, 0.5));
  texture_layer(sc.layer[1], 8, 0.2);
  add_noise(sc.layer[1], 0.01, 1021);

  // Layer 2: lush trees at the sides and a band of meadow along the foot.
  Leafage mid{hex(0x1e5236), hex(0x9cd070), LX, LY};
  cr = sc.cr[2];
  paint_plants(cr, rng, mid,
               {.bark = {hex(0x3d4a3a), hex(0x66735a), hex(0xb4bf92), 1},
                .trunks = {{150, 790, 130, 200, 52, 34, 10}, {1300, 790, 1310, 160, 56, 34, -10}},
                .crowns = {{140, 150, 260, 190, 12}, {1320, 110, 270, 200, 12},
                           {430, 40, 160, 100, 11}},
                .undergrowth = {{-60, BG_W + 60, 820, 100, 150}}});
  meadow_flowers(cr, rng, 0, BG_W, 700, 768, 160, 6);
  haze_layer(sc.layer[2], hex(0xe0f0f0, 0.18), hex(0xe8f4e0, 0.2));
  rim_light(sc.layer[2], LX, LY, 3, hex(0xfffbe0, 0.8), 1.5);

  // Layer 3: a flowering tree and shrubs at the left, a flowered ruin at the right.
  Leafage near{hex(0x1d4f2c), hex(0x79b454), LX, LY};
  Bark bark{hex(0x3a3228), hex(0x5e5240), hex(0xa89870), 1};
  Stone stone{hex(0x59605a), hex(0x8e958a), hex(0xd6d8c4), hex(0x6a9a40), 1};
  cr = sc.cr[3];
  trunk(cr, rng, 210, 800, 250, -40, 100, 66, 20, bark);
  liana(cr, rng, 230, 60, 600, -30, 100, 7, near);
  for (int i = 0; i < 7; i++)
    wisteria(cr, rng, rng.range(260, 540), rng.range(40, 110), rng.range(70, 130), LILAC,
             LILAC_DEEP);
  pillar(cr, rng, 1200, 775, 62, 240, true, stone);
  ruin_wall(cr, rng, 1500, 1260, 790, 320, 44, stone, 1.0);
  blossom_bush(cr, rng, 300, 800, 260, 170, near, hex(0xf25a82));
  blossom_bush(cr, rng, 1220, 800, 280, 170, near, hex(0xffffff));
  blossom_bush(cr, rng, 1340, 810, 260, 190, near, hex(0xf68a3c));
  paint_plants(cr, rng, near, {.grass = {{-20, 520, 785, 80, 120}, {1000, 1520, 785, 80, 120}}});
  meadow_flowers(cr, rng, 20, 500, 720, 780, 40, 9);
  meadow_flowers(cr, rng, 1020, 1480, 720, 780, 40, 9);
  rim_light(sc.layer[3], LX, LY, 3, hex(0xfffbe0, 0.8), 1.2);

  // Layer 4: big leaves, grass and daisies in the corners, wisteria from the top.
  Leafage front{hex(0x0e3018), hex(0x4f8a3a), LX, LY};
  cr = sc.cr[4];
  paint_plants(cr, rng, front,
               {.clumps = {{90, 800, 1, 340}, {1410, 800, -1, 340}},
                .ivy = {{60, 300, -5, 220, 9}, {1220, 1450, -5, 200, 8}},
                .grass = {{-20, 330, 790, 150, 70}, {1170, 1520, 790, 150, 70}}});
  for (int i = 0; i < 6; i++)
    flower(cr, rng, rng.range(60, 330), rng.range(650, 760), rng.range(14, 20), hex(0xfffaf0), hex(0xf4b62a));
  for (int i = 0; i < 6; i++)
    flower(cr, rng, rng.range(1170, 1440), rng.range(650, 760), rng.range(14, 20), hex(0xff9ec0), hex(0xf4b62a));
  for (int i = 0; i < 5; i++)
    wisteria(cr, rng, rng.range(80, 330), rng.range(-10, 40), rng.range(90, 150), LILAC,
             LILAC_DEEP);
  for (int i = 0; i < 5; i++)
    wisteria(cr, rng, rng.range(1180, 1430), rng.range(-10, 40), rng.range(90, 150), LILAC,
             LILAC_DEEP);
  rim_light(sc.layer[4], LX, LY, 2.5, hex(0xfff6d0, 0.55), 1.2);
}

// ---------------------------------------------------------------- [SECTION] 3: night

static void moon(cairo_t* cr, Rng& rng, double x, double y, double r) {
  glow(cr, x, y, r * 9, hex(0x8fc4e8, 0.45));
  glow(cr, x, y, r * 2.2, hex(0xe8f4ff, 0.6));
  cairo_pattern_t* p = radial(x - r * 0.3, y - r * 0.3, 0, r * 1.2,
                              {{0, hex(0xfffff4)}, {0.7, hex(0xeef2dc)}, {1, hex(0xc8d4c8)}});
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Seas and craters, faint.
  for (int i = 0; i < 7; i++) {
    double a = rng.range(0, 2 * PI), d = rng.range(0, 0.55) * r, cr_r = rng.range(0.08, 0.2) * r;
    cairo_arc(cr, x + std::cos(a) * d, y + std::sin(a) * d, cr_r, 0, 2 * PI);
    cairo_set_source_rgba(cr, 0.55, 0.62, 0.62, 0.12);
    cairo_fill(cr);
  }
}

// Glowing toadstools in a patch around (x, y).
static void glow_mushrooms(cairo_t* cr, Rng& rng, double x, double y, int n, double size) {
  for (int i = 0; i < n; i++) {
    double mx = x + rng.range(-size * 2.5, size * 2.5), my = y + rng.range(-4, 6);
    double h = size * rng.range(0.6, 1.3), w = h * rng.range(0.7, 1.0);
    glow(cr, mx, my - h, w * 2.4, hex(0x5ff2d8, 0.3));
    cairo_move_to(cr, mx - w * 0.09, my);
    cairo_curve_to(cr, mx - w * 0.1, my - h * 0.5, mx - w * 0.05, my - h * 0.8, mx - w * 0.06, my - h);
    cairo_line_to(cr, mx + w * 0.06, my - h);
    cairo_curve_to(cr, mx + w * 0.05, my - h * 0.8, mx + w * 0.1, my - h * 0.5, mx + w * 0.09, my);
    cairo_close_path(cr);
    set_source(cr, hex(0x9fe8da, 0.9));
    cairo_fill(cr);
    cairo_move_to(cr, mx - w / 2, my - h);
    cairo_curve_to(cr, mx - w / 2, my - h - w * 0.55, mx + w / 2, my - h - w * 0.55, mx + w / 2, my - h);
    cairo_close_path(cr);
    cairo_pattern_t* p = linear(0, my - h - w * 0.45, 0, my - h,
                                {{0, hex(0xd8fff4)}, {0.5, hex(0x6ff0d8)}, {1, hex(0x20a89a)}});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

// The carved fret of a wall lit from within: runes that glow teal at night.
static void glowing_runes(cairo_t* cr, double x, double y, double w, double h) {
  Stone rune{hex(0x0a2a30), hex(0x2ac8b8), hex(0x9ffff0), hex(0x000000), 1};
  Soft soft = soft_begin(2);
  cairo_set_source_rgba(soft.cr, 0.3, 1.0, 0.9, 0.55);
  cairo_rectangle(soft.cr, x, y, w, h);
  cairo_fill(soft.cr);
  soft_end(soft, cr, 16, 0.6);
  glyph_band(cr, x, y, w, h, rune);
}

static void paint_night(Scene& sc) {
  Rng rng(103);
  const double LX = 0.62, LY = -0.78;  // moonlight from the top right
  const Colour moonlight = hex(0xb8e0ff, 0.7);

  // Layer 1: stars, the moon, far mountains with a temple and teal mist.
  cairo_t* cr = sc.cr[1];
  sky_gradient(cr, {{0, hex(0x070f26)}, {0.4, hex(0x122a52)}, {0.68, hex(0x1c4a6c)}, {1, hex(0x143a52)}});
  stars(cr, rng, 380, 520);
  moon(cr, rng, 1010, 112, 44);
  cloud_streaks(cr, rng, 6, 500, 1450, 120, 330, hex(0x5f8ab0, 0.35), hex(0x5f8ab0, 0.35));
  ridge(cr, 41, 470, 170, 280, hex(0x1e4262), hex(0x1a3a58));
  temple_silhouette(cr, rng, 560, ridge_y(42, 560, 540, 80, 220) + 10, 0.75, hex(0x173452),
                    hex(0x2f5a7a), 1);
  treeline(cr, rng, 42, 540, 80, 220, 14, hex(0x163452));
  soft_mist(cr, 500, 620, hex(0x4fa0b8, 0.4));
  treeline(cr, rng, 43, 630, 70, 180, 22, hex(0x0f2a40));
  soft_mist(cr, 620, 720, hex(0x3f8ca8, 0.35));
  treeline(cr, rng, 44, 710, 40, 160, 28, hex(0x0a2034));
  texture_layer(sc.layer[1], 8, 0.15);
  add_noise(sc.layer[1], 0.01, 1031);

  // Layer 2: the dark forest at both sides, moonlit at its edges.
  Leafage mid{hex(0x081a28), hex(0x2f5a6a), LX, LY};
  paint_plants(sc.cr[2], rng, mid,
               {.bark = {hex(0x07141e), hex(0x132a38), hex(0x4a7088), 1},
                .trunks = {{130, 790, 100, -30, 64, 40, 14}, {1420, 790, 1390, -30, 62, 40, -12}},
                .crowns = {{120, 40, 300, 170, 13}, {430, 0, 200, 120, 13},
                           {1200, 10, 220, 130, 13}, {1440, 90, 240, 190, 13}},
                .ivy = {{40, 540, 60, 220, 16}, {1040, 1480, 60, 240, 16}},
                .undergrowth = {{-60, BG_W + 60, 815, 120, 190}}});
  haze_layer(sc.layer[2], hex(0x2a6a88, 0.1), hex(0x2f7a90, 0.3));
  rim_light(sc.layer[2], LX, LY, 3, moonlight, 1.5);

  // Layer 3: a great trunk with glowing toadstools at the left, a ruin with glowing runes at
  // the right.
  Leafage near{hex(0x04121a), hex(0x1f4a50), LX, LY};
  Bark bark{hex(0x060c12), hex(0x121e28), hex(0x3c5a6a), 1};
  Stone stone{hex(0x0a141c), hex(0x1c2e3a), hex(0x5a7f94), hex(0x16382e), 1};
  cr = sc.cr[3];
  ruin_wall(cr, rng, 1480, 1110, 790, 360, 46, stone, 0.8);
  stone_block(cr, rng, 1150, 500, 90, 290, stone, 0.5);
  glowing_runes(cr, 1156, 540, 78, 42);
  glowing_runes(cr, 1156, 604, 78, 42);
  trunk(cr, rng, 245, 800, 215, -40, 130, 86, -18, bark);
  pillar(cr, rng, 375, 775, 60, 230, true, stone);
  liana(cr, rng, 225, 80, 640, -30, 150, 8, near);
  liana(cr, rng, 1400, 40, 960, -30, 120, 7, near);
  paint_plants(cr, rng, near,
               {.ivy = {{1140, 1320, 430, 140, 8}},
                .ferns = {{290, 780, -150, 28, 40}, {1170, 785, -150, 30, 40}},
                .grass = {{-20, 520, 780, 70, 110}, {1000, 1520, 780, 70, 110}}});
  rim_light(sc.layer[3], LX, LY, 2.5, moonlight, 1.2);
  glow_mushrooms(cr, rng, 330, 768, 6, 22);
  glow_mushrooms(cr, rng, 450, 772, 4, 15);
  glow_mushrooms(cr, rng, 1150, 770, 5, 19);

  // Layer 4: near-black leaves in the corners, a cold edge of moonlight on them.
  Leafage front{hex(0x02080c), hex(0x14303a), LX, LY};
  paint_plants(sc.cr[4], rng, front,
               {.clumps = {{50, 800, 1, 330}, {1450, 800, -1, 330}},
                .ivy = {{60, 320, -5, 280, 12}},
                .fronds = {{90, -30, 1, 370}, {1410, -30, -1, 350}}});
  rim_light(sc.layer[4], LX, LY, 2, hex(0x9fd0f0, 0.55), 1.2);
}

// ---------------------------------------------------------------- [SECTION] 4: storm

// Where the flash image lies over the layers: the game draws it with its point (1238, 0) at
// x = 1480 on a 1366-wide screen, whose column 0 is layer column 67.
static const double LIGHT_DX = 1480 - 1238 + (BG_W - FULL_W) / 2;

// The storm's cloud deck; drawn dark into the sky and bright into the flash.
static void storm_clouds(cairo_t* cr, Colour lit, Colour belly) {
  Rng rng(404);
  for (int i = 0; i < 30; i++) {
    double x = rng.range(-150, BG_W + 150), y = rng.range(20, 400);
    double rx = rng.range(140, 340), ry = rng.range(35, 80) * (1 - y / 900);
    for (int pass = 0; pass < 2; pass++) {
      ellipse(cr, x + pass * rx * 0.08, y - pass * ry * 0.45, rx * (1 - pass * 0.3),
              ry * (1 - pass * 0.35));
      Colour c = pass ? lit : belly;
      c.a *= pass ? rng.range(0.4, 0.8) : 1;
      set_source(cr, c);
      cairo_fill(cr);
    }
  }
}

static const uint64_t STORM_RIDGE = 51;

static void paint_storm(Scene& sc) {
  Rng rng(104);
  const double LX = 0.3, LY = -0.95;  // a grey light from above
  const double WIND = -40;            // the gale blows to the left
  const Colour wet = hex(0xc8dcf0, 0.55);

  // Layer 1: a low, heavy sky, veils of rain over dark hills.
  cairo_t* cr = sc.cr[1];
  sky_gradient(cr, {{0, hex(0x141c26)}, {0.4, hex(0x26323f)}, {0.65, hex(0x3e4c5a)}, {1, hex(0x2a3640)}});
  glow(cr, 1250, 380, 700, hex(0x7e94a8, 0.35));
  Soft clouds = soft_begin(3);
  storm_clouds(clouds.cr, hex(0x5a6a7e, 0.9), hex(0x1c2430, 0.9));
  soft_end(clouds, cr, 14);
  Soft veils = soft_begin(4);
  for (int i = 0; i < 9; i++) {
    double x = rng.range(0, BG_W), w = rng.range(60, 160);
    cairo_move_to(veils.cr, x, 250);
    cairo_line_to(veils.cr, x + w, 250);
    cairo_line_to(veils.cr, x + w - 140, 640);
    cairo_line_to(veils.cr, x - 140, 640);
    cairo_close_path(veils.cr);
    set_source(veils.cr, hex(0x8296aa, 0.18));
    cairo_fill(veils.cr);
  }
  soft_end(veils, cr, 20);
  ridge(cr, STORM_RIDGE, 500, 140, 260, hex(0x2c3a46), hex(0x2a3842));
  treeline(cr, rng, STORM_RIDGE + 1, 570, 70, 200, 15, hex(0x22303a));
  soft_mist(cr, 540, 660, hex(0x6a7e90, 0.4));
  treeline(cr, rng, STORM_RIDGE + 2, 670, 50, 160, 24, hex(0x18242c));
  texture_layer(sc.layer[1], 8, 0.2);
  add_noise(sc.layer[1], 0.012, 1041);

  // Layer 2: palms bowing before the wind at both sides.
  Leafage mid{hex(0x0f1c20), hex(0x3c5a58), LX, LY};
  Bark mid_bark{hex(0x0e161c), hex(0x1e2a30), hex(0x56686e), 1};
  cr = sc.cr[2];
  palm(cr, rng, 200, 800, 560, -110, WIND, mid_bark, mid);
  palm(cr, rng, 400, 800, 430, -80, WIND, mid_bark, mid);
  palm(cr, rng, 1330, 800, 380, -90, WIND, mid_bark, mid);
  palm(cr, rng, 1490, 800, 470, -110, WIND, mid_bark, mid);
  paint_plants(cr, rng, mid, {.undergrowth = {{-60, BG_W + 60, 815, 110, 170}}});
  haze_layer(sc.layer[2], hex(0x56687a, 0.15), hex(0x5a6c7c, 0.3));
  rim_light(sc.layer[2], LX, LY, 2.5, hex(0xa8c0d8, 0.5), 1.5);

  // Layer 3: wet ruins and a storm-bent tree; leaves streaming left.
  Leafage near{hex(0x07120f), hex(0x2c4a40), LX, LY};
  Bark bark{hex(0x080c10), hex(0x161e24), hex(0x4a5a62), 1};
  Stone stone{hex(0x111820), hex(0x2a343e), hex(0x7a8c9c), hex(0x1e3428), 1};
  cr = sc.cr[3];
  ruin_wall(cr, rng, 0, 420, 790, 300, 44, stone, 0.6);
  pillar(cr, rng, 1190, 775, 66, 290, true, stone);
  stone_block(cr, rng, 1230, 700, 150, 70, stone, 0.5);
  palm(cr, rng, 1470, 800, 500, -150, WIND, bark, near);
  paint_plants(cr, rng, near,
               {.ferns = {{300, 780, -170, 18, 50}, {1130, 785, -175, 18, 50}},
                .grass = {{-20, 520, 785, 70, 110}, {1000, 1520, 785, 70, 110}}});
  rim_light(sc.layer[3], LX, LY, 2, wet, 1.0);

  // Layer 4: wind-torn leaves in the corners.
  Leafage front{hex(0x03080a), hex(0x1a2c2a), LX, LY};
  paint_plants(sc.cr[4], rng, front,
               {.clumps = {{90, 800, 1, 360}, {1410, 800, -1, 360}},
                .fronds = {{90, -30, 1, 330}}});
  rim_light(sc.layer[4], LX, LY, 2, hex(0x9ab4c8, 0.5), 1.2);
}

static cairo_surface_t* paint_storm_light() {
  cairo_surface_t* light = new_canvas(BG_W, BG_H);
  cairo_t* cr = cairo_create(light);
  cairo_translate(cr, -LIGHT_DX, 0);
  // The lit sky: cloud bellies and the air behind them, strongest towards the bolt.
  Soft soft = soft_begin(3);
  cairo_translate(soft.cr, -LIGHT_DX, 0);
  storm_clouds(soft.cr, hex(0xe8f0ff, 0.9), hex(0x9fb8e0, 0.55));
  // The far hills' crests catch the flash.
  cairo_move_to(soft.cr, 0, ridge_y(STORM_RIDGE, 0, 500, 140, 260));
  for (double x = 0; x <= BG_W; x += 4) cairo_line_to(soft.cr, x, ridge_y(STORM_RIDGE, x, 500, 140, 260));
  cairo_set_source_rgba(soft.cr, 0.8, 0.88, 1.0, 0.6);
  cairo_set_line_width(soft.cr, 9);
  cairo_stroke(soft.cr);
  soft_end(soft, cr, 10);
  glow(cr, 1450, 80, 1100, hex(0xc8dcff, 0.6));
  cairo_destroy(cr);
  // Fade out towards the image's left edge and towards the bottom, where the hills stand.
  cr = cairo_create(light);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_pattern_t* fade = radial(1238, 0, 100, 1250, {{0, hex(0xffffff)}, {0.6, hex(0xffffff, 0.7)}, {1, hex(0xffffff, 0)}});
  cairo_set_source(cr, fade);
  cairo_paint(cr);
  cairo_pattern_destroy(fade);
  // The image's own left edge lies inside the screen: nothing may be lit there.
  fade = linear(0, 0, 320, 0, {{0, hex(0xffffff, 0)}, {1, hex(0xffffff)}});
  cairo_set_source(cr, fade);
  cairo_paint(cr);
  cairo_pattern_destroy(fade);
  fade = linear(0, 560, 0, 700, {{0, hex(0xffffff)}, {1, hex(0xffffff, 0)}});
  cairo_set_source(cr, fade);
  cairo_paint(cr);
  cairo_pattern_destroy(fade);
  cairo_destroy(cr);
  return light;
}

// ---------------------------------------------------------------- [SECTION] 5: temple courtyard

// Flagstones from the foot of the back wall (y0) to the bottom, their joints running towards
// the vanishing point at (cx, vy).
static void paving(cairo_t* cr, double y0, double cx, double vy, const Stone& s) {
  cairo_pattern_t* p = linear(0, y0, 0, BG_H, {{0, s.lit}, {1, s.mid}});
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, y0, BG_W, BG_H - y0);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  set_source(cr, with_alpha(s.dark, 0.35));
  for (int i = -14; i <= 14; i++) {
    double bx = cx + i * 150;
    double t = (y0 - vy) / (BG_H - vy);
    cairo_move_to(cr, cx + (bx - cx) * t, y0);
    cairo_line_to(cr, bx, BG_H);
  }
  for (double d = 0.02; d < 1; d = d * 1.45 + 0.03) {
    double y = y0 + (BG_H - y0) * d;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, BG_W, y);
  }
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Long shadows cast to the right across the floor by things standing at (x, foot), w wide.
static void floor_shadows(cairo_t* target, const std::vector<std::array<double, 3>>& feet,
                          double reach) {
  Soft soft = soft_begin(3);
  for (auto& [x, foot, w] : feet) {
    cairo_move_to(soft.cr, x - w / 2, foot);
    cairo_line_to(soft.cr, x + w / 2, foot - 4);
    cairo_line_to(soft.cr, x + w / 2 + reach, foot + reach * 0.06);
    cairo_line_to(soft.cr, x - w / 2 + reach * 0.9, foot + reach * 0.1);
    cairo_close_path(soft.cr);
  }
  set_source(soft.cr, hex(0x3a2414, 0.42));
  cairo_fill(soft.cr);
  soft_end(soft, target, 8);
}

static void paint_courtyard(Scene& sc) {
  Rng rng(105);
  const double LX = -0.85, LY = -0.5;  // a low afternoon sun at the left
  const Colour sunlight = hex(0xffd79a, 0.85);

  // Layer 1: golden haze, the great temple in the distance, the back wall and the paving.
  cairo_t* cr = sc.cr[1];
  sky_gradient(cr, {{0, hex(0x79a9c0)}, {0.35, hex(0xd9d2ae)}, {0.62, hex(0xf6d29c)}, {1, hex(0xe8bc84)}});
  glow(cr, 60, 260, 900, hex(0xffe2a8, 0.8));
  Soft clouds = soft_begin(3);
  cloud(clouds.cr, rng, 1180, 200, 380, 100, hex(0xfff0d4, 0.85), hex(0xd8b8a0, 0.8));
  cloud(clouds.cr, rng, 520, 120, 300, 80, hex(0xfff0d4, 0.7), hex(0xdcc0a8, 0.65));
  soft_end(clouds, cr, 8);
  Stone far{hex(0x9a8a7a), hex(0xb4a08c), hex(0xf0d4a8), hex(0x8a9a6a), -1};
  ridge(cr, 61, 520, 90, 300, hex(0xc4b496), hex(0xd4bc94));
  temple_silhouette(cr, rng, 750, 560, 1.45, hex(0xb59c84), hex(0xf4d6a8), -1);
  soft_mist(cr, 470, 600, hex(0xfbe4bc, 0.55));
  Stone paving_stone{hex(0x7a6450), hex(0xb89c7c), hex(0xd8c09c), hex(0x7a8a50), -1};
  paving(cr, 600, 750, 420, paving_stone);
  ruin_wall(cr, rng, -40, 560, 610, 120, 30, far, 0.6);
  ruin_wall(cr, rng, 1540, 940, 610, 120, 30, far, 0.6);
  floor_shadows(cr, {{60, 730, 62}, {200, 700, 52}, {310, 670, 44}, {390, 640, 38},
                     {1440, 730, 62}, {1300, 700, 52}, {1190, 670, 44}, {1110, 640, 38},
                     {305, 770, 250}, {1185, 780, 110}}, 260);
  texture_layer(sc.layer[1], 8, 0.14);
  add_noise(sc.layer[1], 0.012, 1051);

  // Layer 2: colonnades at both sides, trees behind them.
  Leafage mid{hex(0x3a5a3c), hex(0xb4c47c), LX, LY};
  Stone col{hex(0x6e6050), hex(0x9c8a72), hex(0xf0d6a6), hex(0x7a8a4a), -1};
  cr = sc.cr[2];
  paint_plants(cr, rng, mid, {.crowns = {{120, 120, 240, 170, 12}, {1400, 100, 240, 170, 12}}});
  const double left_x[] = {60, 200, 310, 390}, right_x[] = {1440, 1300, 1190, 1110};
  const double height[] = {470, 390, 330, 290}, width[] = {62, 52, 44, 38};
  for (int i = 0; i < 4; i++) {
    double foot = 640 + 30 * (3 - i);
    pillar(cr, rng, left_x[i], foot, width[i], height[i], i == 2, col);
    pillar(cr, rng, right_x[i], foot, width[i], height[i], i == 1, col);
  }
  stone_block(cr, rng, 20, 200, 240, 40, col, 0.8);
  stone_block(cr, rng, 1240, 200, 240, 40, col, 0.8);
  haze_layer(sc.layer[2], hex(0xffe2b0, 0.18), hex(0xf0d0a0, 0.12));
  rim_light(sc.layer[2], LX, LY, 3, sunlight, 1.5);

  // Layer 3: a carved head at the left, a stair and a carved stele at the right, vines.
  Leafage near{hex(0x1c3a24), hex(0x8aa85a), LX, LY};
  Stone stone{hex(0x4a4036), hex(0x8a7a64), hex(0xf2d6a4), hex(0x6a8a3a), -1};
  cr = sc.cr[3];
  stone_block(cr, rng, 180, 690, 250, 80, stone, 0.7);
  stone_head(cr, rng, 305, 695, 250, stone);
  steps(cr, rng, 1400, 790, 460, 6, 44, 36, stone);
  stone_block(cr, rng, 1130, 390, 110, 390, stone, 0.6);
  glyph_band(cr, 1138, 420, 94, 50, stone);
  glyph_band(cr, 1138, 500, 94, 50, stone);
  glyph_band(cr, 1138, 580, 94, 50, stone);
  paint_plants(cr, rng, near,
               {.ivy = {{1130, 1240, 392, 160, 6}},
                .ferns = {{110, 785, -150, 30, 40}},
                .grass = {{-20, 480, 785, 60, 90}, {1020, 1520, 785, 60, 90}}});
  rim_light(sc.layer[3], LX, LY, 3, sunlight, 1.2);

  // Layer 4: vines hanging from the top corners, leaves at the foot.
  Leafage front{hex(0x0f2414), hex(0x5a7a3a), LX, LY};
  paint_plants(sc.cr[4], rng, front,
               {.clumps = {{90, 810, 1, 300}, {1410, 810, -1, 300}},
                .ivy = {{0, 330, -5, 320, 16}, {1170, 1500, -5, 300, 16}},
                .fronds = {{90, -30, 1, 340}, {1410, -30, -1, 320}}});
  rim_light(sc.layer[4], LX, LY, 2, hex(0xffd890, 0.5), 1.2);
}

// ---------------------------------------------------------------- [SECTION] The group

ASSET_GROUP(bg_jungle) {
  make_background(0, paint_dusk);  // the menu and the loading screen
  make_background(1, paint_sunlit);
  make_background(2, paint_meadow);
  make_background(3, paint_night);
  make_background(4, paint_storm);
  make_background(5, paint_courtyard);
  save_and_free(paint_storm_light(), "data/bg/bg4/light.png");
}
