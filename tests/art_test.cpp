// art_test.cpp -- the generated stone board and effect images: every shipped one has its
// size and cell layout, lights fade out cleanly, animations behave, and a board drawn
// through the real renderer shows nine stones that read as nine different colours.
// tools/preview shows the rendered board as art-contact.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/platform.h"

// ---------------------------------------------------------------- pixels

// The strongest alpha on the one-pixel frame of each cell of a strip.
static int border_alpha(const Picture& p, int cell_w) {
  int most = 0;
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      int cx = x % cell_w;
      if (y == 0 || y == p.h - 1 || cx == 0 || cx == cell_w - 1) most = std::max(most, (int)p.at(x, y)[3]);
    }
  return most;
}

static double cell_alpha_sum(const Picture& p, int cell_w, int cell) {
  double sum = 0;
  for (int y = 0; y < p.h; y++)
    for (int x = cell * cell_w; x < (cell + 1) * cell_w; x++) sum += p.at(x, y)[3];
  return sum;
}

static double cell_difference(const Picture& p, int cell_w, int a, int b) {
  double sum = 0;
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < cell_w; x++)
      for (int c = 0; c < 4; c++)
        sum += std::abs(p.at(a * cell_w + x, y)[c] - p.at(b * cell_w + x, y)[c]);
  return sum / (cell_w * p.h);
}

// ---------------------------------------------------------------- the files

// The size of the pictures named `stem`, `stem` and a number, or `stem`, a number and "-2"
// (".png" after each): w x h, in cells cell_w wide (the whole width for one picture).
struct SizeRule {
  const char* stem;
  int w, h, cell_w = 0;  // 0: one picture
};

static const SizeRule size_rules[] = {
    {"data/tarnic/stone", 72, 72}, {"data/tarnic/sh", 100, 100}, {"data/tarnic/arrow2", 52, 48},
    {"data/tarnic/chain", 72, 72}, {"data/tarnic/col", 72, 72}, {"data/tarnic/granite", 72, 72},
    {"data/tarnic/light", 96, 640}, {"data/tarnic/supergem2", 576, 68, 72},
    {"data/effects/bombflare", 256, 256}, {"data/effects/glowstar2", 128, 128},
    {"data/effects/glowstar", 64, 64}, {"data/effects/spikes", 128, 128},
    {"data/effects/explosion", 192, 192}, {"data/effects/glowworm", 128, 128},
    {"data/effects/insect", 128, 128}, {"data/effects/glower", 256, 256},
    {"data/effects/tilepart", 48, 48}, {"data/effects/rain2", 32, 60},
    {"data/effects/lightning", 320, 640}, {"data/effects/firebow", 96, 200},
    {"data/effects/fire", 36, 84}, {"data/effects/glb", 32, 32}, {"data/effects/glo", 128, 128},
    {"data/effects/fb", 64, 64}, {"data/effects/dirt", 32, 32}, {"data/effects/circle", 128, 128},
    {"data/effects/star", 64, 64}, {"data/effects/chainpart", 32, 32},
    {"data/effects/leaf", 32, 32}, {"data/effects/liane", 40, 40},
    {"data/effects/butterfly", 702, 54, 78}, {"data/effects/smoke1", 768, 96, 96},
    {"data/effects/roundfire1", 2200, 110, 110},
};

static bool rule_names(const SizeRule& r, const std::string& path) {
  std::string rest = path.substr(0, strlen(r.stem)) == r.stem ? path.substr(strlen(r.stem)) : "";
  size_t digits = 0;
  while (digits < rest.size() && isdigit((unsigned char)rest[digits])) digits++;
  std::string tail = rest.substr(digits);
  return tail == ".png" || (digits > 0 && tail == "-2.png");
}

// The rule of a picture: of those naming it, the one with the longest stem ("glowstar2.png"
// is glowstar2's, not glowstar number 2).
static const SizeRule* rule_of(const std::string& path) {
  const SizeRule* best = nullptr;
  for (const SizeRule& r : size_rules)
    if (rule_names(r, path) && (!best || strlen(r.stem) > strlen(best->stem))) best = &r;
  return best;
}

// Pictures meant to run off their edges: the wall fills its cell, vines wrap over the top and
// bottom of their stone, and the bolt comes down from above the screen.
static bool runs_to_edge(const std::string& path) {
  for (const char* name : {"stone10.png", "chain", "lightning.png"})
    if (path.find(name) != std::string::npos) return true;
  return false;
}

// Every shipped board and effect picture has its size and cells; every rule names one.
TEST(BoardArt, EveryImageHasItsSizeAndCells) {
  std::set<const SizeRule*> used;
  for (const char* folder : {"data/tarnic/", "data/effects/"})
    for (const std::string& path : shipped_under(folder)) {
      const SizeRule* r = rule_of(path);
      if (!r) {
        ADD_FAILURE() << path << " has no size rule";
        continue;
      }
      used.insert(r);
      int cell_w = r->cell_w ? r->cell_w : r->w;
      Picture p = load_picture(path);
      EXPECT_EQ(p.w, r->w) << path;
      EXPECT_EQ(p.h, r->h) << path;
      EXPECT_EQ(p.w % cell_w, 0) << path;
      if (!runs_to_edge(path)) {
        EXPECT_LE(border_alpha(p, cell_w), 2) << path << " is cut off";
      }
    }
  for (const SizeRule& r : size_rules)
    EXPECT_TRUE(used.count(&r)) << r.stem << " names nothing shipped";
}

// Lights are drawn additively: wherever they are strong they are bright, never dark (a dark
// pixel would add nothing and show as a hole in the light).
TEST(BoardArt, LightsAreNeverDark) {
  std::vector<std::string> lights = {"bombflare", "glowstar2", "glowstar", "spikes",
                                     "explosion", "glowworm",  "insect",   "firebow",
                                     "roundfire1"};
  for (int n = 1; n <= 9; n++)
    for (const char* stem : {"glb", "glo", "fb", "circle", "star"})
      lights.push_back(stem + std::to_string(n));
  for (const std::string& name : lights) {
    Picture p = load_picture("data/effects/" + name + ".png");
    ASSERT_GT(p.w, 0) << name;
    int dark = 0;
    for (int i = 0; i < p.w * p.h; i++) {
      const uint8_t* px = &p.rgba[i * 4];
      if (px[3] >= 64 && std::max({px[0], px[1], px[2]}) < 110) dark++;
    }
    EXPECT_EQ(dark, 0) << name;
  }
}

TEST(BoardArt, AnimationsMoveAndLoop) {
  Picture fire = load_picture("data/effects/roundfire1.png");
  // Cells 0..17 repeat: the step from 17 back to 0 is as small as any other step.
  EXPECT_LT(cell_difference(fire, 110, 17, 0), cell_difference(fire, 110, 0, 9) * 0.7);
  EXPECT_GT(cell_difference(fire, 110, 0, 1), 1.0);

  Picture smoke = load_picture("data/effects/smoke1.png");
  EXPECT_LT(cell_alpha_sum(smoke, 96, 7), cell_alpha_sum(smoke, 96, 1) * 0.3);

  Picture gem = load_picture("data/tarnic/supergem2.png");
  for (int c = 1; c < 7; c++) EXPECT_GT(cell_difference(gem, 72, c - 1, c), 1.0) << c;

  for (int n = 1; n <= 4; n++) {
    Picture fly = load_picture("data/effects/butterfly" + std::to_string(n) + ".png");
    auto span = [&](int cell) {
      int lo = 78, hi = 0;
      for (int y = 0; y < fly.h; y++)
        for (int x = 0; x < 78; x++)
          if (fly.at(cell * 78 + x, y)[3] > 128) lo = std::min(lo, x), hi = std::max(hi, x);
      return hi - lo;
    };
    EXPECT_LT(span(8), span(0) / 2) << "butterfly " << n << " folds its wings";
  }
}

// ---------------------------------------------------------------- the board by eye

static const int SHEET_W = 1366, SHEET_H = 768, FIELD_X = 60, FLOOR_Y = 700;

// A dark green ground under the board, darker towards the bottom.
static Image* jungle_ground() {
  return painted_image(SHEET_W, SHEET_H, [](int, int y) {
    double t = (double)y / SHEET_H;
    uint8_t g = (uint8_t)(44 - 22 * t), r = (uint8_t)(g * 0.4), b = (uint8_t)(g * 0.75);
    return (uint32_t)(r << 16 | g << 8 | b);
  });
}

// Every picture the contact sheet loads, let go once it is drawn.
static std::vector<Image*> sheet_images;
static Image* kept(Image* i) {
  sheet_images.push_back(i);
  return i;
}
static Image* img(const std::string& rel) { return kept(load_image(rel, 0)); }
static void draw_at(Image* i, float x, float y, float alpha = 1, int blend = BLEND_ALPHA,
                    float scale = 1, int frame = 0) {
  set_alpha(alpha);
  set_blend(blend);
  set_scale(scale, scale);
  draw_image(i, x, y, frame);
  set_alpha(1);
  set_blend(BLEND_ALPHA);
  set_scale(1, 1);
}
static float col_x(int c) { return FIELD_X + 36 + 72 * c; }
static float row_y(int r) { return FLOOR_Y - 72 * r; }

// A board as the game lays it out: the floor, stacked stones with shadows, chains, colorers,
// a supergem, granite, the cannon's stone with its light and arrows, and a superstone's fire.
static void draw_board() {
  Image* wall = img("data/tarnic/stone10.png");
  for (int c = 0; c < 10; c++) draw_at(wall, col_x(c), row_y(0));
  const int kinds[4][10] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 1},
                            {9, 8, 7, 6, 5, 4, 3, 2, 1, 71},
                            {2, 2, 61, 23, 72, 73, 65, 3, 3, 4},
                            {5, 1, 3, 0, 8, 0, 9, 6, 7, 2}};
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 10; c++)
      if (kinds[r][c] >= 1 && kinds[r][c] <= 9)
        draw_at(img("data/tarnic/sh" + std::to_string(kinds[r][c]) + ".png"), col_x(c), row_y(r + 1), 0.5f);
  Image* gem = kept(load_anim_image("data/tarnic/supergem2.png", 72, 68, 0, 8, 0));
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 10; c++) {
      int k = kinds[r][c];
      float x = col_x(c), y = row_y(r + 1);
      if (k >= 1 && k <= 9) draw_at(img("data/tarnic/stone" + std::to_string(k) + ".png"), x, y);
      if (k >= 61 && k <= 69) {
        Image* colorer = img("data/tarnic/col" + std::to_string(k - 60) + ".png");
        draw_at(colorer, x, y);
        draw_at(colorer, x, y, 0.3f, BLEND_LIGHT);
      }
      if (k >= 71) draw_at(img("data/tarnic/granite" + std::to_string(k - 70) + ".png"), x, y);
      if (k >= 21 && k <= 29) draw_at(gem, x, y, 1, BLEND_ALPHA, 1, 1);
    }
  for (int c = 0; c < 3; c++) draw_at(img("data/tarnic/chain" + std::to_string(c + 1) + ".png"), col_x(c), row_y(4));
  for (int n = 1; n <= 3; n++) draw_at(img("data/tarnic/chain" + std::to_string(n) + ".png"), col_x(4), row_y(4));
  // The cannon over column 3 with its light and pulsing arrows.
  Image* light = img("data/tarnic/light.png");
  set_image_handle(light, 48, 0);
  draw_at(light, col_x(3), 40);
  draw_at(img("data/tarnic/stone4.png"), col_x(3), 70);
  Image* arrow = img("data/tarnic/arrow24.png");
  for (int i = 0; i < 3; i++) draw_at(arrow, col_x(3), 150 + 25 * i, 1, BLEND_ALPHA, 1.0f - 0.3f * i);
  // A superstone being built, and a stone breaking.
  draw_at(kept(load_anim_image("data/effects/roundfire1.png", 110, 110, 0, 20, 0)), col_x(9), row_y(4), 1, BLEND_LIGHT, 1, 3);
  draw_at(img("data/effects/glo3.png"), col_x(3), row_y(4), 0.8f, BLEND_LIGHT);
  for (int i = 0; i < 8; i++)
    draw_at(img("data/effects/dirt3.png"), col_x(3) + 30 * std::cos(i * 0.8), row_y(4) + 30 * std::sin(i * 0.8));
}

// The nine stones in a row at full size, then the effects around them.
static void draw_samples() {
  for (int c = 1; c <= 9; c++) {
    float x = 830 + (c - 1) * 58, y = 60;
    draw_at(img("data/tarnic/sh" + std::to_string(c) + ".png"), x, y, 0.5f, BLEND_ALPHA, 0.75f);
    draw_at(img("data/tarnic/stone" + std::to_string(c) + ".png"), x, y, 1, BLEND_ALPHA, 0.75f);
    draw_at(img("data/effects/glb" + std::to_string(c) + ".png"), x, 130, 1, BLEND_LIGHT);
    draw_at(img("data/effects/circle" + std::to_string(c) + ".png"), x, 190, 1, BLEND_LIGHT, 0.4f);
    draw_at(img("data/effects/star" + std::to_string(c) + ".png"), x, 250, 1, BLEND_LIGHT, 0.6f);
    draw_at(img("data/effects/dirt" + std::to_string(c) + ".png"), x - 12, 300);
    draw_at(img("data/effects/dirt" + std::to_string(c) + "-2.png"), x + 12, 300);
  }
  for (int n = 1; n <= 4; n++) {
    Image* fly = kept(load_anim_image("data/effects/butterfly" + std::to_string(n) + ".png", 78, 54, 0, 9, 0));
    for (int f = 0; f < 9; f += 2) draw_at(fly, 830 + f * 30, 350 + (n - 1) * 50, 1, BLEND_ALPHA, 0.8f, f);
  }
  Image* smoke = kept(load_anim_image("data/effects/smoke1.png", 96, 96, 0, 8, 0));
  for (int f = 0; f < 8; f++) draw_at(smoke, 830 + f * 62, 570, 1, BLEND_ALPHA, 0.65f, f);
  draw_at(img("data/effects/explosion.png"), 900, 680, 1, BLEND_LIGHT, 0.6f);
  draw_at(img("data/effects/spikes.png"), 1020, 680, 1, BLEND_LIGHT, 0.8f);
  draw_at(img("data/effects/bombflare.png"), 1140, 680, 1, BLEND_LIGHT, 0.5f);
  draw_at(img("data/effects/firebow.png"), 1250, 680, 1, BLEND_LIGHT, 0.6f);
}

TEST(BoardArt, BoardShowsNineDistinctStones) {
  enter_build_dir();
  hl_enable_raster(true);
  ASSERT_TRUE(open_graphics(SHEET_W, SHEET_H, 0, 60, 0));
  auto_mid_handle(true);
  Image* ground = kept(jungle_ground());
  clear_screen();
  set_blend(BLEND_SOLID);
  set_image_handle(ground, 0, 0);
  draw_image(ground, 0, 0, 0);
  set_blend(BLEND_ALPHA);
  draw_board();
  draw_samples();
  flip(0);
  snapshot("art-contact");
  Picture sheet = rasterised_frame();
  free_pictures(sheet_images);

  // The middle of each stone of the bottom row, as the player sees it.
  ASSERT_EQ(sheet.w, SHEET_W);
  double mean[10][3] = {};
  for (int c = 1; c <= 9; c++) {
    int cx = (int)col_x(c - 1), cy = (int)row_y(1), n = 0;
    for (int y = cy - 22; y <= cy + 22; y++)
      for (int x = cx - 22; x <= cx + 22; x++, n++)
        for (int k = 0; k < 3; k++) mean[c][k] += sheet.at(x, y)[k];
    for (int k = 0; k < 3; k++) mean[c][k] /= n;
  }
  for (int a = 1; a <= 9; a++)
    for (int b = a + 1; b <= 9; b++) {
      double d = std::hypot(mean[a][0] - mean[b][0], mean[a][1] - mean[b][1], mean[a][2] - mean[b][2]);
      EXPECT_GT(d, 60) << "stones " << a << " and " << b << " look alike";
    }
}
