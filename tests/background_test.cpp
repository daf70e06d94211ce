// background_test.cpp -- parallax layers, the insect and butterfly pools, the still picture.
#include <gtest/gtest.h>

#include "effects/effects.h"
#include "harness.h"
#include "shell/shell.h"

// The layer images drawn this frame, by their x positions.
static float layer_x(int k) {
  for (auto& d : hl_draws())
    if (d.img == bg_layer_img[k]) return d.x;
  return -99999;
}

// Every layer drawn this frame reaches past both edges of the screen: no edge shows.
static void expect_layers_cover_the_screen(const char* where) {
  for (int k = 1; k <= 4; k++) {
    float half = image_width(bg_layer_img[k]) / 2.0f;
    EXPECT_LE(layer_x(k) - half, 0) << "layer " << k << ", pointer " << where;
    EXPECT_GE(layer_x(k) + half, screen_w) << "layer " << k << ", pointer " << where;
  }
}

TEST(Background, LayersEaseTowardsThePointerByTheirDepth) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  deletegamebg_dynamic();
  loadgamebg_dynamic(0);
  for (int k = 1; k <= 4; k++) ASSERT_NE(bg_layer_img[k], nullptr) << "layer " << k;
  cursor_x = screen_w;  // the pointer at the right edge
  clear_screen();
  drawgamebg(cursor_x);
  float first = layer_x(4) - center_x;
  EXPECT_NEAR(first, 0.09f * (center_x - 0.1f * screen_w), 0.01f);  // 10 % of the way
  for (int i = 0; i < 200; i++) {
    clear_screen();
    drawgamebg(cursor_x);
  }
  float d = center_x - screen_w;
  EXPECT_NEAR(layer_x(1), center_x, 0.001f);  // the sky never moves
  EXPECT_NEAR(layer_x(2) - center_x, 0.015f * d, 0.05f);
  EXPECT_NEAR(layer_x(3) - center_x, 0.05f * d, 0.05f);
  EXPECT_NEAR(layer_x(4) - center_x, 0.09f * d, 0.05f);
  expect_layers_cover_the_screen("right");
  cursor_x = 0;  // and over to the left edge
  for (int i = 0; i < 400; i++) {
    clear_screen();
    drawgamebg(cursor_x);
  }
  EXPECT_NEAR(layer_x(4) - center_x, 0.09f * center_x, 0.05f);
  expect_layers_cover_the_screen("left");
}

TEST(Background, NumbersFiveAndUpDrawWithoutParallax) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  deletegamebg_dynamic();
  loadgamebg_dynamic(5);
  for (int i = 0; i < 50; i++) {
    clear_screen();
    drawgamebg(0);
  }
  for (int k = 1; k <= 4; k++) EXPECT_NEAR(layer_x(k), center_x, 0.001f) << "layer " << k;
}

TEST(Background, StillPictureWhenLayersAreOff) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  deletegamebg_dynamic();
  bg_layered = 0;
  loadgamebg_dynamic(1);
  ASSERT_NE(bg_full_img, nullptr);
  for (int k = 1; k <= BG_LAYER_SLOTS; k++) EXPECT_EQ(bg_layer_img[k], nullptr);
  for (int i = 0; i < 100; i++) {
    clear_screen();
    drawgamebg(cursor_x);
  }
  ASSERT_EQ(hl_draws().size(), 1u);  // the picture alone: no rays, no insects
  EXPECT_EQ(hl_draws()[0].img, bg_full_img);
  for (int i = 1; i <= BG_POOL; i++) EXPECT_EQ(insect_kind[i], 0);
}

TEST(Background, PoolsNeverUseTheirLimitSlots) {
  ASSERT_TRUE(start_game());
  resetbginsects();
  for (int i = 1; i <= 99; i++) ASSERT_EQ(spawnbginsect(10, 10, 500, 7), i);
  EXPECT_EQ(spawnbginsect(10, 10, 500, 7), 0);  // slot 100 is never used
  resetbgbutterflies();
  for (int i = 1; i <= 59; i++) ASSERT_EQ(spawnbgbutterfly(10, 10, 500), i);
  EXPECT_EQ(spawnbgbutterfly(10, 10, 500), 0);
  EXPECT_GE(fly_kind[1], 1);
  EXPECT_LE(fly_kind[1], 4);
  EXPECT_GE(insect_life[1], 100);  // at least a fifth of the lifespan
  EXPECT_LE(insect_life[1], 500);
}

TEST(Background, ButterflyOutOfTimeFliesToTheNearerEdgeAndLeaves) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  resetbgbutterflies();
  int slot = spawnbgbutterfly(100, 400, 10);
  fly_life[slot] = -1;
  float x0 = fly_x[slot];
  int frames = 0;
  while (fly_kind[slot] > 0 && frames < 2000) {
    drawbgbutterflies(1, 0);
    frames++;
    if (fly_kind[slot] > 0 && frames > 20) {
      ASSERT_LT(fly_x[slot], x0);  // leftwards
    }
  }
  EXPECT_EQ(fly_kind[slot], 0);
  EXPECT_LT(fly_x[slot], -10);
}

// Each butterfly sheet is nine 78 x 54 cells; a butterfly beats its wings through cells
// 0..6 and back, one cell a frame.
TEST(Background, ButterfliesBeatTheirWingsThroughTheSheetsCells) {
  ASSERT_TRUE(start_game());
  for (int n = 1; n <= BUTTERFLIES; n++) {
    ASSERT_NE(img_butterfly[n], nullptr) << n;
    EXPECT_EQ(image_width(img_butterfly[n]), 78) << n;
    EXPECT_EQ(image_height(img_butterfly[n]), 54) << n;
    EXPECT_EQ(image_frames(img_butterfly[n]), 9) << n;
  }
  resetbgbutterflies();
  int slot = spawnbgbutterfly(300, 400, 2000);
  std::vector<int> frames;
  for (int f = 0; f < 12; f++) {
    clear_screen();
    drawbgbutterflies(1, 0);
    for (const DrawRecord& d : hl_draws())
      if (d.img == img_butterfly[fly_kind[slot]]) frames.push_back(d.frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0}));
}

TEST(Background, MenuBackgroundFillsWithInsectsWithinTheLimits) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  run_frames(1500);
  int alive = 0;
  for (int i = 1; i <= BG_POOL; i++) alive += insect_kind[i] > 0;
  EXPECT_GT(alive, 20);
  EXPECT_LE(alive, 99);
  EXPECT_EQ(insect_kind[100], 0);
}
