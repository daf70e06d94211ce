// map_test.cpp -- the adventure map through real frames: pages, arrows and dots, level
// buttons and their chains, the reward after a won level, the preview, the lower buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"

// On the menu with a named player in slot 1 who has won every level below `reached` (three
// stars each) and may play `reached`. The game starts once per process.
static bool game_started = false;
static void player_at(int reached) {
  if (!game_started) {
    ASSERT_TRUE(start_game());
    game_started = true;
  }
  if (screen_state != SCREEN_MENU) switch_screen(SCREEN_MENU, 0);
  go_to_menu();
  newplayer(1);
  player_name[1] = U"MAPS";
  current_player = 1;
  max_level[1] = player_level[1] = reached;
  for (int n = 1; n < reached; n++) {
    level_state[1][n] = LEVEL_PASSED;
    level_stars[1][n] = 3;
  }
  level_state[1][reached] = LEVEL_OPEN;
}

// The map entered from the screen the game is on; `left` is the level just left (0 from the
// menu). Returns after the map's first frame (map_timer 1).
static void enter_map(int left) {
  cur_level = left;
  switch_screen(SCREEN_MAP, 0);
  ASSERT_GE(run_until([] { return screen_state == SCREEN_MAP && fade_state == 1; }, 40), 0);
  ASSERT_EQ(map_timer, 1);
}

// The state a won level leaves behind: the next level just opened, the stars to show.
static void won_level(int n, int stars) {
  level_stars[1][n] = stars;
  level_state[1][n] = LEVEL_OPEN;
  max_level[1] = player_level[1] = n + 1;
  level_state[1][n + 1] = LEVEL_OPENING;
  map_reward_level = n;
  screen_state = SCREEN_GAME;
}

static void run_to_map_frame(int f) {
  ASSERT_GE(run_until([f] { return map_timer == f; }, 1000), 0);
}

static void point_at(float x, float y) {
  int mx, my;
  unmap_pointer((int)x, (int)y, &mx, &my);
  hl_move(mx, my);
}

// The sound files the game started during one frame.
static std::vector<std::string> frame_sounds() {
  int first = alloc_channel();
  run_frame();
  int last = alloc_channel();
  std::vector<std::string> names;
  for (int ch = first + 1; ch < last; ch++)
    if (const HlChannel* c = hl_channel(ch))
      names.push_back(c->path.substr(c->path.find_last_of("\\/") + 1));
  return names;
}

static bool heard(const std::vector<std::string>& sounds, const std::string& name) {
  return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

// Points at (x, y) for a frame, then clicks there; the sounds of the click's frame.
static std::vector<std::string> click_at(float x, float y) {
  point_at(x, y);
  run_frame();
  hl_click(1);
  return frame_sounds();
}

static std::vector<std::string> click_level(int n) { return click_at(map_level_x(n), map_level_y(n)); }

// Draws of an image at (x, y) in the last frame.
static std::vector<DrawRecord> draws_at(const Image* img, float x, float y) {
  std::vector<DrawRecord> found;
  for (const DrawRecord& d : hl_draws())
    if (d.img == img && std::abs(d.x - x) < 0.01f && std::abs(d.y - y) < 0.01f) found.push_back(d);
  return found;
}

static bool chain_over(int n) { return !draws_at(chain_img, map_level_x(n), map_level_y(n)).empty(); }

static int chain_pieces() {
  int k = 0;
  for (int s = 1; s <= FX_SLOTS; s++) k += fx_kind[s] == FX_CHAIN_CROSS;
  return k;
}

// ---------------------------------------------------------------- Layout

TEST(Map, FiveColumnsCentredOnEveryScreenWidth) {
  player_at(1);
  enter_map(0);
  struct Case { int width; float first, last; } cases[] = {
      {1366, 326, 1046}, {1280, 283, 1003}, {1024, 155, 875}};
  for (auto& c : cases) {
    center_x = c.width / 2;
    map_scroll = 0;
    EXPECT_EQ(map_level_x(1), c.first) << c.width;
    EXPECT_EQ(map_level_x(5), c.last) << c.width;
    EXPECT_EQ(map_level_x(16), c.first + 1366) << c.width;  // page 2 waits one page away
  }
  EXPECT_EQ(map_level_y(1), 180);
  EXPECT_EQ(map_level_y(15), 540);
  EXPECT_TRUE(map_button_used[105]);
  EXPECT_FALSE(map_button_used[106]);
}

TEST(Map, PageSlidesInFromTheRight) {
  player_at(20);
  enter_map(20);
  EXPECT_EQ(map_page, 2);
  EXPECT_FLOAT_EQ(map_scroll, -1366 + 90);  // entered 100 to the right, eased once
  run_frames(60);
  EXPECT_NEAR(map_scroll, -1366, 0.5f);
}

TEST(Map, PageFromTheLevelLeftOrTheLastOneReached) {
  struct Case { int left; std::vector<int> open; int page; } cases[] = {
      {0, {1}, 1}, {0, {1, 16, 31}, 3}, {0, {1, 31}, 3}, {0, {1, 16, 31, 46, 61, 76, 91}, 7},
      {15, {1, 16, 31}, 1}, {16, {1, 16, 31}, 2}, {45, {1}, 3}, {105, {1}, 7}};
  for (auto& c : cases) {
    player_at(1);
    for (int n : c.open) level_state[1][n] = LEVEL_OPEN;
    enter_map(c.left);
    EXPECT_EQ(map_page, c.page) << "left " << c.left << ", " << c.open.size() << " open";
  }
}

TEST(Map, LevelsBelowTheHighestReachedOpenWithoutAChain) {
  player_at(1);
  max_level[1] = 4;
  level_state[1][2] = LEVEL_OPENING;  // still opening: it keeps its chain
  enter_map(0);
  EXPECT_EQ(level_state[1][1], LEVEL_OPEN);
  EXPECT_EQ(level_state[1][2], LEVEL_OPENING + 1);
  EXPECT_EQ(level_state[1][3], LEVEL_PASSED);
  EXPECT_EQ(level_state[1][4], LEVEL_LOCKED);
  EXPECT_FALSE(chain_over(3));
  EXPECT_TRUE(chain_over(2));
  EXPECT_TRUE(chain_over(4));
}

TEST(Map, EveryFifthLevelHasTheSpecialButton) {
  player_at(1);
  enter_map(0);
  run_frames(60);
  for (int n = 1; n <= 15; n++) {
    const Image* img = button_img[n % 5 == 0 ? BUTTON_LEVEL_FIFTH : BUTTON_LEVEL];
    EXPECT_FALSE(draws_at(img, map_level_x(n), map_level_y(n)).empty()) << n;
  }
}

TEST(Map, StarsUnderTheLevelNumber) {
  player_at(4);
  level_stars[1][1] = 6;
  level_stars[1][2] = 2;
  enter_map(0);
  run_frames(60);
  auto xs = [](const Image* img, int n, float dy) {
    std::vector<float> out;
    for (const DrawRecord& d : hl_draws())
      if (d.img == img && std::abs(d.y - (map_level_y(n) + dy)) < 0.01f &&
          std::abs(d.x - map_level_x(n)) < 60) {
        out.push_back(d.x - map_level_x(n));
        EXPECT_FLOAT_EQ(d.sx, 0.8f);
      }
    return out;
  };
  EXPECT_EQ(xs(map_star_img[STAR_WON], 1, 37), (std::vector<float>{-44, -24, 24, 44}));
  EXPECT_EQ(xs(map_star_img[STAR_SPECIAL], 1, 33), (std::vector<float>{0}));
  EXPECT_EQ(xs(map_star_img[STAR_WON], 2, 37), (std::vector<float>{-12, 12}));
  EXPECT_EQ(xs(map_star_img[STAR_WON], 3, 37), (std::vector<float>{-24, 0, 24}));
  EXPECT_TRUE(xs(map_star_img[STAR_WON], 4, 37).empty());
}

// ---------------------------------------------------------------- Pages

TEST(Map, ArrowsDoNothingPastTheFirstAndLastPage) {
  player_at(1);
  enter_map(0);
  run_frames(20);
  struct Case { int page, side, after; bool clicks; } cases[] = {
      {1, -1, 1, false}, {1, +1, 2, true}, {7, +1, 7, false}, {7, -1, 6, true}, {4, -1, 3, true}};
  for (auto& c : cases) {
    map_page = c.page;
    auto sounds = click_at(center_x + 250 * c.side, screen_h - 50);
    EXPECT_EQ(map_page, c.after) << c.page << " " << c.side;
    EXPECT_EQ(heard(sounds, "click.ogg"), c.clicks) << c.page << " " << c.side;
  }
}

TEST(Map, DotsChooseThePageAndTheMarkerFollows) {
  player_at(1);
  enter_map(0);
  run_frames(20);
  for (int p : {4, 7, 1}) {
    click_at(center_x - 256 + 64 * p, screen_h - 50);
    EXPECT_EQ(map_page, p);
    EXPECT_FALSE(draws_at(navfull_img, center_x - 256 + 64 * p, screen_h - 49).empty()) << p;
  }
  click_at(center_x - 256 + 64 * 3, screen_h - 50);
  run_frames(80);
  EXPECT_NEAR(map_scroll, -2 * 1366, 0.5f);  // the strip has slid to page 3
}

// ---------------------------------------------------------------- Level buttons

TEST(Map, ALockedLevelOnlyClicks) {
  player_at(2);
  enter_map(0);
  run_frames(20);
  auto sounds = click_level(5);
  EXPECT_EQ(sounds, (std::vector<std::string>{"click.ogg"}));
  EXPECT_EQ(map_hovered, 0);
  EXPECT_EQ(fade_state, 1);
  run_frames(20);
  EXPECT_EQ(screen_state, SCREEN_MAP);
}

TEST(Map, AnOpenLevelStartsWhenClicked) {
  player_at(3);
  enter_map(0);
  run_frames(20);
  auto sounds = click_level(2);
  EXPECT_TRUE(heard(sounds, "click.ogg"));
  EXPECT_TRUE(heard(sounds, "levelselection.ogg"));
  EXPECT_EQ(player_level[1], 2);
  EXPECT_EQ(fade_target, SCREEN_GAME);
  EXPECT_EQ(selected_level, 2);
}

TEST(Map, ChoosingAnotherLevelAbandonsTheUnfinishedOne) {
  struct Case { int clicked; bool abandoned; } cases[] = {{2, true}, {3, false}};
  for (auto& c : cases) {
    player_at(3);
    level_in_progress[1] = 1, level_seconds[1] = 77, timebar_shown[1] = 200;
    enter_map(0);
    run_frames(20);
    click_level(c.clicked);
    EXPECT_EQ(level_in_progress[1], c.abandoned ? 0 : 1) << c.clicked;
    EXPECT_EQ(level_seconds[1], c.abandoned ? 0 : 77) << c.clicked;
    EXPECT_EQ(timebar_shown[1], c.abandoned ? 380 : 200) << c.clicked;
  }
}

// ---------------------------------------------------------------- Chains and the reward

TEST(Map, AfterLevelOneItsStarsDropInAndLevelTwoOpensAndStarts) {
  player_at(1);
  won_level(1, 3);
  enter_map(1);
  std::vector<int> landed;
  int burst = 0;
  while (map_timer < 120) {
    auto sounds = frame_sounds();
    if (heard(sounds, "mapstar.ogg")) landed.push_back(map_timer);
    if (heard(sounds, "mapliane.ogg")) burst = map_timer;
    if (map_timer == 43) {
      // Star 1 half way down: half seen, 1.4 times its size; star 2 not yet.
      auto star1 = draws_at(map_star_img[STAR_WON], map_level_x(1) - 24, map_level_y(1) + 37);
      ASSERT_EQ(star1.size(), 1u);
      EXPECT_FLOAT_EQ(star1[0].alpha, 0.5f);
      EXPECT_FLOAT_EQ(star1[0].sx, 1.4f);
      auto star2 = draws_at(map_star_img[STAR_WON], map_level_x(1), map_level_y(1) + 37);
      EXPECT_FLOAT_EQ(star2.at(0).alpha, 0);
    }
    if (map_timer == 88) {
      EXPECT_TRUE(chain_over(2));
    }
  }
  EXPECT_EQ(landed, (std::vector<int>{48, 56, 64}));
  EXPECT_EQ(burst, 89);
  EXPECT_EQ(level_state[1][2], LEVEL_OPEN);
  EXPECT_FALSE(chain_over(2));
  EXPECT_EQ(map_reward_level, 0);
  EXPECT_EQ(map_page, 1);

  auto sounds = click_level(2);
  EXPECT_TRUE(heard(sounds, "levelselection.ogg"));
  ASSERT_GE(run_until([] { return screen_state == SCREEN_GAME; }, 40), 0);
  EXPECT_EQ(cur_level, 2);
}

TEST(Map, WinningLevelFifteenTurnsToPageTwoAndBreaksLevelSixteensChain) {
  player_at(15);
  won_level(15, 5);
  enter_map(15);
  EXPECT_EQ(map_page, 1);
  std::vector<int> landed;
  int turned = 0, burst = 0;
  while (map_timer < 200) {
    auto sounds = frame_sounds();
    if (heard(sounds, "mapstar.ogg")) landed.push_back(map_timer);
    if (map_page == 2 && !turned) turned = map_timer;
    if (heard(sounds, "mapliane.ogg")) {
      burst = map_timer;
      EXPECT_EQ(chain_pieces(), 20);
    }
    if (map_timer == 175) {
      EXPECT_TRUE(chain_over(16));
    }
  }
  EXPECT_EQ(landed, (std::vector<int>{48, 56, 64, 72, 80}));
  EXPECT_EQ(turned, 88);
  EXPECT_EQ(burst, 176);  // the chain starts over at 88 and is shown 89 frames
  EXPECT_EQ(level_state[1][16], LEVEL_OPEN);
  EXPECT_NEAR(map_scroll, -1366, 0.5f);
}

TEST(Map, ReplayingTheLastLevelOfAPageStaysOnThePage) {
  player_at(20);  // level 15 won before: the map does not turn
  map_reward_level = 15;
  enter_map(15);
  run_to_map_frame(120);
  EXPECT_EQ(map_page, 1);
  EXPECT_EQ(level_state[1][16], LEVEL_PASSED);
}

TEST(Map, AnOpeningChainLeftHalfWayGoesOnAtTheNextVisit) {
  player_at(1);
  won_level(1, 2);
  map_reward_level = 0;
  enter_map(1);
  run_to_map_frame(40);
  int left_at = level_state[1][2];
  EXPECT_EQ(left_at, 41);
  click_at(120, screen_h - 50);  // the menu button saves the player on the way out
  left_at = level_state[1][2];
  ASSERT_GE(run_until([] { return screen_state == SCREEN_MENU; }, 40), 0);
  std::string file = read_file_bytes(profile_path(1));
  EXPECT_EQ(int_at(file, 23 + 21 + 30 + 2 * (2 - 1) + 1), left_at);
  // As after a restart: the profile read back, the map entered from the menu.
  level_state[1][2] = 0;
  loadplayers(0);
  current_player = 1;
  enter_map(0);
  EXPECT_TRUE(chain_over(2));
  int burst = 0;
  while (map_timer < 100 && !burst)
    if (heard(frame_sounds(), "mapliane.ogg")) burst = map_timer;
  EXPECT_EQ(burst, 90 - left_at);
}

// ---------------------------------------------------------------- Preview

TEST(Map, PreviewAfterAHundredFramesFadingInOverTwenty) {
  player_at(3);
  enter_map(0);
  point_at(map_level_x(2) - map_scroll, map_level_y(2));  // where level 2 comes to rest
  std::vector<int> fades;
  for (int f = 2; f <= 125; f++) {
    run_frame();
    fades.push_back(preview_fade);
    if (f == 110) {
      EXPECT_EQ(map_hovered, 2);
      auto frame = draws_at(popup_img, center_x, center_y);
      ASSERT_EQ(frame.size(), 1u);
      EXPECT_FLOAT_EQ(frame[0].alpha, 0.5f);
      EXPECT_FLOAT_EQ(frame[0].sx, 0.7f);
    }
  }
  for (int f = 2; f <= 100; f++) EXPECT_EQ(fades[f - 2], 0) << f;
  for (int f = 101; f <= 120; f++) EXPECT_EQ(fades[f - 2], f - 100) << f;
  EXPECT_EQ(fades.back(), 20);
  point_at(center_x, screen_h - 150);  // between the buttons
  run_frame();
  EXPECT_EQ(map_hovered, 0);
  EXPECT_EQ(preview_fade, 0);
  EXPECT_EQ(hl_draws_of(popup_img), 0);
}

TEST(Map, PreviewShowsTheBoardOrTheTempleDoor) {
  player_at(6);
  level_stars[1][1] = 4;
  enter_map(0);
  run_to_map_frame(60);
  struct Case { int level; bool board; } cases[] = {{1, true}, {5, false}};
  for (auto& c : cases) {
    point_at(map_level_x(c.level), map_level_y(c.level));
    run_frames(130);
    EXPECT_EQ(map_hovered, c.level);
    EXPECT_EQ(draws_at(downbackmap_img, center_x, center_y + 154).size(), c.board ? 1u : 0u);
    EXPECT_EQ(draws_at(previewtempledoor_img, center_x, center_y + 30).size(), c.board ? 0u : 1u);
    int stones = 0;
    for (const DrawRecord& d : hl_draws())
      for (int k = 1; k <= COLOURS; k++) stones += d.img == img_stone[k] && d.sx == 0.3f;
    EXPECT_EQ(stones > 0, c.board) << c.level;
    point_at(center_x, screen_h - 150);
    run_frame();
  }
  // Level 1's four stars above its board, at full size.
  point_at(map_level_x(1), map_level_y(1));
  run_frames(30);
  for (float dx : {-39, -13, 13, 39})
    EXPECT_EQ(draws_at(map_star_img[STAR_WON], center_x + dx, center_y - 150).size(), 1u) << dx;
}

// ---------------------------------------------------------------- Lower buttons

TEST(Map, NextLevelButtonStartsTheHighestLevelThenTheEnding) {
  struct Case { int reached; int screen, param; } cases[] = {
      {7, SCREEN_GAME, 0}, {105, SCREEN_GAME, 0}, {106, SCREEN_STORY, 8}};
  for (auto& c : cases) {
    player_at(c.reached);
    player_level[1] = 2;
    enter_map(0);
    run_frames(20);
    auto sounds = click_at(screen_w - 120, screen_h - 50);
    EXPECT_TRUE(heard(sounds, "levelselection.ogg")) << c.reached;
    EXPECT_EQ(fade_target, c.screen) << c.reached;
    EXPECT_EQ(fade_param, c.param) << c.reached;
    if (c.screen == SCREEN_GAME) {
      EXPECT_EQ(player_level[1], c.reached);
    }
  }
}

TEST(Map, TentAndMenuButtonsSaveThePlayer) {
  struct Case { int up; int screen; } cases[] = {{110, SCREEN_TENT}, {50, SCREEN_MENU}};
  for (auto& c : cases) {
    player_at(3);
    enter_map(0);
    run_frames(20);
    level_stars[1][2] = 5;
    click_at(120, screen_h - c.up);
    EXPECT_EQ(fade_target, c.screen);
    std::string file = read_file_bytes(profile_path(1));
    EXPECT_EQ(int_at(file, 23 + 21 + 30 + 2 * (2 - 1)), 5) << c.screen;
  }
}

// ---------------------------------------------------------------- Developer key

TEST(Map, DeveloperKeyOpensEveryLevel) {
  for (int dev : {0, 1}) {
    player_at(2);
    dev_mode = dev;
    enter_map(0);
    hl_key_down(KEY_F3);
    run_frame();
    hl_key_up(KEY_F3);
    EXPECT_EQ(max_level[1], dev ? 105 : 2);
    EXPECT_EQ(level_stars[1][104], dev ? 1 : 0);
    EXPECT_EQ(level_state[1][105], dev ? LEVEL_OPENING + 1 : LEVEL_LOCKED);
    run_frames(90);
    EXPECT_EQ(level_state[1][60], dev ? LEVEL_OPEN : LEVEL_LOCKED);
  }
}

// ---------------------------------------------------------------- Snapshots

// The widest screen: page 1 with its first levels won and the next one opening, then the
// previews of a board and of a temple level.
TEST(MapSnapshot, PageOneAndPreviews) {
  ASSERT_TRUE(start_wide());
  go_to_menu();
  game_started = true;
  player_at(7);
  const int won[] = {0, 3, 5, 2, 4, 6, 3};
  for (int n = 1; n < 7; n++) level_stars[1][n] = won[n];
  level_state[1][7] = 10;
  enter_map(0);
  point_at(center_x, screen_h - 150);
  run_to_map_frame(60);
  for (int n = 1; n <= 8; n++) EXPECT_TRUE(hl_draws_of(button_img[n % 5 ? BUTTON_LEVEL : BUTTON_LEVEL_FIFTH]) > 0);
  EXPECT_TRUE(chain_over(7));
  snapshot("map-page1");
  struct Shot { int level; const char* name; } shots[] = {{4, "map-preview-board"}, {5, "map-preview-temple"}};
  for (auto& s : shots) {
    point_at(map_level_x(s.level), map_level_y(s.level));
    run_frames(70);
    EXPECT_EQ(preview_fade, 20);
    snapshot(s.name);
  }
}
