// board_play_test.cpp -- the board's frame: scrolling with the stack, the drawing of the
// stones, the buried-column hints, the arrows, the map preview, and a snapshot of a board
// in play.
#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.h"

// ---------------------------------------------------------------- scrolling

static int top_height() {
  int top = floor_height;
  for (int s = 1; s <= STONE_SLOTS; s++)
    if (stone_kind[s] && s != cannon_slot && !stone_falling[s]) top = std::max(top, stone_y[s]);
  return top;
}

static const Rows eight_high = {"2", "1", "2", "1", "2", "1", "2", "1"};

TEST(BoardScroll, ATallStackScrollsDownARowEveryEighteenFrames) {
  make_board(eight_high);
  EXPECT_EQ(top_height(), FIELD_BASE + 8 * 72);
  std::vector<int> floors;
  for (int f = 1; f <= 60; f++) {
    board_frame();
    if (f % 18 == 0) floors.push_back(floor_height);
  }
  EXPECT_EQ(floors, (std::vector<int>{FIELD_BASE - 72, FIELD_BASE - 144, FIELD_BASE - 144}));
  EXPECT_EQ(top_height(), FIELD_BASE + SCROLL_DOWN_ABOVE);
  EXPECT_EQ(board_text(8), eight_high);  // rows counted from the scrolled floor
}

TEST(BoardScroll, ShrinkingStackScrollsBackUpNeverPastTheStart) {
  make_board(eight_high);
  settle();
  for (int row = 8; row >= 4; row--) removestone(slot_at(0, row));
  int highest_floor = floor_height;
  for (int f = 0; f < 120; f++) {
    board_frame();
    highest_floor = std::max(highest_floor, floor_height);
  }
  EXPECT_EQ(floor_height, FIELD_BASE);
  EXPECT_EQ(highest_floor, FIELD_BASE);
  EXPECT_EQ(board_text(3), (Rows{"1", "2", "1"}));
}

TEST(BoardScroll, NoScrollStartsWhileAStoneFalls) {
  make_board(eight_high);
  int s = addstone(col_x(9), 700, 4, 0);
  stone_falling[s] = 1;
  int frames = 0;
  while (stone_falling[s] && frames++ < 200) {
    board_frame();
    if (stone_falling[s]) {
      EXPECT_EQ(scroll_left, 0);
    }
  }
  board_frame();
  EXPECT_EQ(scroll_left, PITCH - SCROLL_STEP);
}

TEST(BoardScroll, FallingStonesAreNotCarriedByARunningScroll) {
  make_board(eight_high);
  board_frame();
  ASSERT_GT(scroll_left, 0);
  int s = fire_into(5, 3);
  int y = stone_y[s];
  board_frame();
  EXPECT_EQ(stone_y[s], y - FALL_SPEED);
}

// ---------------------------------------------------------------- drawing

// The real start-up (images, a drawing log), then a board; draws of one call of f.
static std::vector<DrawRecord> draws_of(void (*f)()) {
  clear_screen();
  f();
  return hl_draws();
}

TEST(BoardDraw, EachStoneWithItsShadowGlowAndChains) {
  ASSERT_TRUE(start_game());
  make_board({"11 3cc 64 72 21"});
  board_frame();
  fade_level = 200;
  set_color(200, 200, 200);
  sweep_x = -999;
  for (int s = 1; s <= STONE_SLOTS; s++) stone_glow[s] = 0;
  auto d = draws_of(drawkarostonesflat);
  EXPECT_EQ(hl_draws_of(img_shadow[1]), 1);  // the superstone's
  EXPECT_EQ(hl_draws_of(img_shadow[3]), 1);
  EXPECT_EQ(hl_draws_of(img_stone[1]), 2);   // the superstone and its pulse
  EXPECT_EQ(hl_draws_of(img_glo[1]), 2);     // its eyes
  EXPECT_EQ(hl_draws_of(img_stone[KIND_WALL]), 2 * FIELD_COLUMNS);
  EXPECT_EQ(hl_draws_of(img_chain[1]), 1);
  EXPECT_EQ(hl_draws_of(img_chain[2]), 1);
  EXPECT_EQ(hl_draws_of(img_colorer[4]), 2);  // the colorer and its pulse
  EXPECT_EQ(hl_draws_of(img_granite[2]), 1);
  EXPECT_EQ(hl_draws_of(img_supergem), 1);
  for (const auto& r : d) {
    EXPECT_EQ(r.r, 200);  // drawing fades with the picture: no tint of its own
    EXPECT_EQ(r.g, 200);
    EXPECT_LE(r.alpha, board_alpha);
  }
  auto shadow = std::find_if(d.begin(), d.end(),
                             [](const DrawRecord& r) { return r.img == img_shadow[3]; });
  EXPECT_FLOAT_EQ(shadow->alpha, board_alpha);  // the picture holds its own strength
  EXPECT_EQ(shadow->x, col_x(1) + field_dx);
  EXPECT_EQ(shadow->y, screen_h - row_y(1));
}

TEST(BoardDraw, ALandedStoneGlowsAndTheSweepLightsAColumn) {
  ASSERT_TRUE(start_game());
  make_board({"5 . 6"});
  board_frame();
  stone_glow[slot_at(0, 1)] = GLOW_LANDED;
  sweep_x = col_x(2);
  auto d = draws_of(drawkarostonesflat);
  auto added = [&](Image* img) {
    return std::count_if(d.begin(), d.end(), [img](const DrawRecord& r) {
      return r.img == img && r.blend == BLEND_LIGHT;
    });
  };
  EXPECT_EQ(added(img_stone[5]), 1);
  EXPECT_EQ(added(img_stone[6]), 1);
  EXPECT_EQ(stone_glow[slot_at(0, 1)], GLOW_LANDED - 1);
  EXPECT_EQ(stone_glow[slot_at(2, 1)], GLOW_LANDED - 1);
}

TEST(BoardDraw, StonesOffTheScreenAreCulled) {
  ASSERT_TRUE(start_game());
  Rows tall;
  for (int r = 0; r < 20; r++)
    tall.push_back(r % 2 ? "1 2 1 2 1 2 1 2 1 2" : "3 4 3 4 3 4 3 4 3 4");
  make_board(tall);
  culled_calls = draw_calls = 0;
  drawkarostonesflat();
  EXPECT_GT(culled_calls, 2 * 10 * 9);  // rows above the screen: stone and shadow each
  EXPECT_GT(draw_calls, 0);
}

TEST(BoardDraw, BuriedColumnsShowTheirTopStoneAtTheBottom) {
  ASSERT_TRUE(start_game());
  make_board({". 7", "4 2 . 71"});
  floor_height = -64;
  for (int s = 1; s <= STONE_SLOTS; s++)
    if (stone_kind[s]) stone_y[s] -= 144;  // the 7 stands at 80: its column is not buried
  auto d = draws_of(drawhiddentops);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].img, img_stone[4]);
  EXPECT_EQ(d[1].img, img_granite[1]);
  for (const auto& r : d) {
    EXPECT_EQ(r.y, screen_h - 100);
    EXPECT_FLOAT_EQ(r.sx, 0.5f);
    EXPECT_EQ(r.blend, BLEND_LIGHT);
    EXPECT_FLOAT_EQ(r.alpha, 0.3f);
  }
  floor_height = 44;
  EXPECT_TRUE(draws_of(drawhiddentops).empty());
}

TEST(BoardDraw, ArrowsPulseDownwardsInTheHeldColour) {
  ASSERT_TRUE(start_game());
  make_board({"5"});
  cannon_slot = addstone(0, CANNON_HOLD, 5, 0);
  aim_x = col_x(3);
  level_frames = 305;  // phase 5: the first arrow a third into its pulse, the second starting
  auto d = draws_of(drawarrow);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].img, img_light);
  for (int a = 1; a <= 3; a++) {
    EXPECT_EQ(d[a].img, img_arrow[5]);
    EXPECT_EQ(d[a].x, col_x(3) + field_dx);
    EXPECT_EQ(d[a].y, 150 + 25 * (a - 1));
  }
  EXPECT_NEAR(d[1].sx, 0.9598f, 1e-4);
  EXPECT_NEAR(d[2].sx, 0.7f, 1e-4);
  EXPECT_NEAR(d[3].sx, 0.4f, 1e-4);  // still resting until phase 10
  cannon_slot = 0;
  EXPECT_EQ(draws_of(drawarrow)[1].img, img_arrow[7]);  // an empty cannon
}

TEST(BoardDraw, ThePreviewDrawsALevelFileSmall) {
  ASSERT_TRUE(start_game());
  for (int s = 1; s <= PREVIEW_SLOTS; s++) preview_kind[3][s] = 0;  // only the stones below
  preview_kind[3][1] = 4, preview_x[3][1] = 108, preview_y[3][1] = 152;
  preview_kind[3][2] = KIND_WALL, preview_x[3][2] = 36, preview_y[3][2] = 80;
  preview_kind[3][3] = 65, preview_x[3][3] = 36, preview_y[3][3] = 152;
  preview_chain[3][1][1] = 1;
  auto d = draws_of([] { draw_preview_tarnic(500, 460, 3, 0.3f); });
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].img, img_stone[4]);
  // About the floor's middle: the field's middle is at 360, the bottom row's stones (152)
  // stand on the floor, half a row (36) above it.
  EXPECT_FLOAT_EQ(d[0].x, 500 + 0.3f * (108 - 360));
  EXPECT_FLOAT_EQ(d[0].y, 460 - 0.3f * 36);
  EXPECT_FLOAT_EQ(d[0].sx, 0.3f);
  EXPECT_EQ(d[1].img, img_chain[1]);
  EXPECT_EQ(d[2].img, img_colorer[7]);  // colorers show a colour by slot (3 mod 6 -> 7)
}

// ---------------------------------------------------------------- snapshot

// One frame as the game screen will run it: input, background, board, particles.
static void game_frame(Image* bg) {
  readinput();
  frame_count++;
  level_frames++;
  clear_screen();
  set_color(fade_level, fade_level, fade_level);
  draw_img(bg, center_x, center_y);
  playtarnic();
  draweff();
  drawrisingglows(1);
  flip(1);
}

// A board in play on a real background, driven by the pointer: every stone kind, chains,
// superstones, the cannon and its arrows, a group breaking. Saved for looking at.
TEST(BoardSnapshot, BoardInPlay) {
  hl_enable_raster(!preview_folder().empty());
  ASSERT_TRUE(start_game());
  Image* bg = load_img("data/bg/bg1/full.jpg");
  make_board({
      ". . . . . . . . . 3",
      ". 21 . . . . . 4 . 8",
      ". 9 6c . . . 65 1 . 2",
      "7 4 3 9 63 13 1cc 2 71 5",
      "5 5 72 9 8 2 17 6 73 4",
  });
  seed_random(5);
  input_enabled = 1;
  fade_level = 256;
  level_frames = 0;
  int mx, my;
  unmap_pointer(field_dx + col_x(3), 300, &mx, &my);  // the window may be smaller than the screen
  hl_move(mx, my);
  while (level_frames < LEVEL_INTRO + 20) game_frame(bg);
  ASSERT_GT(cannon_slot, 0);
  stone_kind[cannon_slot] = current_colour = 9;  // the colour that completes the group
  hl_click(1);
  game_frame(bg);
  ASSERT_GT(last_shot_slot, 0);
  EXPECT_EQ(stone_x[last_shot_slot], col_x(3));
  int frames = 0;
  while (score[1] == 0 && frames++ < 100) game_frame(bg);
  EXPECT_EQ(score[1], 300);
  for (int f = 0; f < 6; f++) game_frame(bg);
  snapshot("board-in-play");
  EXPECT_GT(draw_calls, 60);
  EXPECT_GT(particles_in_use(), 10);
  free_pictures({bg});
}
