// map_test.cpp -- the adventure map through real frames: pages, arrows and dots, the pages'
// pictures and the trail through the buttons, level buttons and their chains, the flag on
// the level left unfinished, the reward after a won level, the preview, the lower buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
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
    EXPECT_EQ(draws_at(downbackmap_img, center_x, center_y + 36).size(), c.board ? 1u : 0u);
    EXPECT_EQ(draws_at(previewtempledoor_img, center_x, center_y + 41).size(), c.board ? 0u : 1u);
    int stones = 0;
    for (const DrawRecord& d : hl_draws())
      for (int k = 1; k <= COLOURS; k++) stones += d.img == img_stone[k] && d.sx == 0.3f;
    EXPECT_EQ(stones > 0, c.board) << c.level;
    point_at(center_x, screen_h - 150);
    run_frame();
  }
  // Level 1's four stars at full size, below the title's plate (its foot 155 above the
  // centre) and above the field's frame (116 above it).
  point_at(map_level_x(1), map_level_y(1));
  run_frames(30);
  for (float dx : {-39, -13, 13, 39}) {
    auto star = draws_at(map_star_img[STAR_WON], center_x + dx, center_y - 134);
    ASSERT_EQ(star.size(), 1u) << dx;
    float half = image_height(map_star_img[STAR_WON]) / 2.0f;
    EXPECT_GT(star[0].y - half, center_y - 155) << dx;
    EXPECT_LT(star[0].y + half, center_y - 116) << dx;
  }
}

// The stones of the hovered board level as the preview draws them, of every kind.
static std::vector<DrawRecord> preview_stones() {
  std::set<const Image*> kinds = {img_supergem};
  for (int k = 1; k <= STONE_IMAGES; k++) kinds.insert(img_stone[k]);
  for (int k = 1; k <= COLOURS; k++) kinds.insert(img_colorer[k]);
  for (int k = 1; k <= 3; k++) kinds.insert(img_granite[k]);
  std::vector<DrawRecord> found;
  for (const DrawRecord& d : hl_draws())
    if (kinds.count(d.img) && d.sx < 0.5f) found.push_back(d);
  return found;
}

// Level 102's board stands 18 rows high: every stone of it shows in the field's window,
// smaller than on a low board, the top row too.
TEST(Map, ATallBoardShowsWholeInThePreview) {
  player_at(105);
  enter_map(0);
  map_page = 7;
  run_to_map_frame(110);
  struct Case { int level; bool tall; } cases[] = {{102, true}, {91, false}};
  for (auto& c : cases) {
    int file = level_kind_number[c.level];
    ASSERT_EQ(preview_height(file) > PREVIEW_FIELD_H / 0.3f, c.tall) << c.level;
    point_at(map_level_x(c.level), map_level_y(c.level));
    run_frames(2);
    ASSERT_EQ(map_hovered, c.level);
    std::vector<DrawRecord> stones = preview_stones();
    ASSERT_FALSE(stones.empty()) << c.level;
    float top = center_y + PREVIEW_FIELD_FLOOR, scale = stones[0].sx;
    for (const DrawRecord& d : stones) {
      float half = PITCH / 2.0f * d.sx;
      top = std::min(top, d.y - half);
      EXPECT_LE(d.y + half, center_y + PREVIEW_FIELD_FLOOR + 0.01f) << c.level;
      EXPECT_GE(d.x - half, center_x - PREVIEW_FIELD_W / 2.0f) << c.level;
      EXPECT_LE(d.x + half, center_x + PREVIEW_FIELD_W / 2.0f) << c.level;
    }
    // The highest stone shows whole, and a tall board fills the window's height.
    EXPECT_GE(top, center_y + PREVIEW_FIELD_TOP - 0.01f) << c.level;
    EXPECT_NEAR(center_y + PREVIEW_FIELD_FLOOR - top, preview_height(file) * scale, 0.5f) << c.level;
    if (c.tall) EXPECT_NEAR(top, center_y + PREVIEW_FIELD_TOP, 0.5f);
    else EXPECT_FLOAT_EQ(scale, 0.3f);
  }
}

// ---------------------------------------------------------------- Pages and trail

// The trail as the pages are painted with it: its knots and the points of its curve, with
// the knot each point belongs to.
struct TrailCurve {
  TrailKnot knot[MAP_TRAIL_KNOTS + 1];
  int knots = 0;
  std::vector<float> x, y;
  std::vector<int> span;
};
static TrailCurve trail_curve() {
  TrailCurve t;
  t.knots = map_trail_knots(t.knot);
  for (int i = 1; i < t.knots; i++)
    for (int j = 0; j < MAP_TRAIL_STEPS; j++) {
      float x, y;
      map_trail_at(t.knot, t.knots, i, (float)j / MAP_TRAIL_STEPS, &x, &y);
      t.x.push_back(x), t.y.push_back(y), t.span.push_back(i);
    }
  return t;
}

// The trail goes through the centre of every level's button, in level order, where the game
// puts the button on its page's picture.
TEST(MapTrail, PassesThroughEveryButtonInOrder) {
  player_at(1);
  enter_map(0);
  TrailCurve t = trail_curve();
  size_t after = 0;
  for (int n = 1; n <= MAP_LEVELS; n++) {
    int page = (n - 1) / 15 + 1;
    float on_picture = map_level_x(n) - map_page_x(page) + 683 + 1366 * (page - 1);
    size_t at = after;
    while (at < t.x.size() &&
           std::hypot(t.x[at] - on_picture, t.y[at] - map_level_y(n)) > 0.01f)
      at++;
    ASSERT_LT(at, t.x.size()) << "level " << n << " not on the trail after level " << n - 1;
    after = at + 1;
  }
}

// Between two buttons the trail stays clear of every other button (it would run under it),
// and it keeps between the rails and on the pages.
TEST(MapTrail, KeepsClearOfTheOtherButtons) {
  TrailCurve t = trail_curve();
  int passed = 0;  // the last level whose button the trail has gone through
  for (size_t i = 0; i < t.x.size(); i++) {
    if (t.knot[t.span[i]].level) passed = t.knot[t.span[i]].level;
    for (int n = 1; n <= MAP_LEVELS; n++) {
      if (n == passed || n == passed + 1) continue;
      EXPECT_GT(std::hypot(t.x[i] - map_picture_x(n), t.y[i] - map_picture_y(n)), 70)
          << "near level " << n << " between " << passed << " and " << passed + 1;
    }
    EXPECT_GT(t.y[i], 40);
    EXPECT_LT(t.y[i], 700);
    EXPECT_GT(t.x[i], 40);
    EXPECT_LT(t.x[i], MAP_PAGES * MAP_PAGE_WIDTH - 40);
  }
  EXPECT_EQ(passed, MAP_LEVELS);
}

// Only the pages on the screen have their pictures loaded, at most two while one slides in;
// each lies under its own buttons wherever the strip stands; leaving the map frees them.
TEST(Map, PagePicturesComeAndGoWithThePages) {
  player_at(1);
  enter_map(0);
  run_frames(10);
  click_at(center_x - 256 + 64 * 7, screen_h - 50);  // from page 1 to page 7
  std::set<int> seen;
  for (int f = 0; f < 120; f++) {
    run_frame();
    int loaded = 0;
    for (int p = 1; p <= MAP_PAGES; p++) {
      if (!map_page_img[p]) continue;
      loaded++;
      seen.insert(p);
      float left = map_page_x(p) - 683;
      EXPECT_TRUE(left < screen_w && left + 1366 > 0) << "page " << p << " off the screen";
      auto drawn = draws_at(map_page_img[p], map_page_x(p), center_y);
      ASSERT_EQ(drawn.size(), 1u) << p;
      int first = (p - 1) * 15 + 1;  // its first button stands on it where it was painted
      EXPECT_NEAR(map_level_x(first), left + map_picture_x(first) - 1366 * (p - 1), 0.01f);
    }
    EXPECT_LE(loaded, 2) << "frame " << f;
  }
  EXPECT_EQ(seen.size(), 7u);  // it slid past every page
  EXPECT_NE(map_page_img[7], nullptr);
  EXPECT_EQ(map_page_img[6], nullptr);
  switch_screen(SCREEN_MENU, 0);
  ASSERT_GE(run_until([] { return screen_state == SCREEN_MENU; }, 40), 0);
  for (int p = 1; p <= MAP_PAGES; p++) EXPECT_EQ(map_page_img[p], nullptr) << p;
}

// The table under the map is drawn only while the pages leave some of the screen bare: as
// page 1 slides in from the right, and no more once it fills the screen.
TEST(Map, TheTableShowsOnlyBesideThePages) {
  player_at(1);
  enter_map(0);
  map_scroll = 400;  // page 1 far to the right: the table bare on its left
  int bare = 0, covered = 0;
  for (int f = 0; f < 100; f++) {
    run_frame();
    bool table_seen = map_page_x(1) - 683 > 0;
    EXPECT_EQ(hl_draws_of(bg_layer_img[1]), table_seen ? 1 : 0) << "frame " << f;
    EXPECT_EQ(hl_draws_of(map_page_img[1]), 1);
    (table_seen ? bare : covered)++;
  }
  EXPECT_GT(bare, 0);
  EXPECT_GT(covered, 0);
}

// Each page shows its own stretch of the country, and the country runs on across the fold
// from one page to the next.
TEST(MapPages, EveryPageItsOwnPictureJoiningTheNext) {
  std::vector<Picture> pages;
  for (int p = 1; p <= MAP_PAGES; p++) {
    pages.push_back(load_picture("data/map/page" + std::to_string(p) + ".jpg"));
    ASSERT_EQ(pages.back().w, 1366) << p;
    ASSERT_EQ(pages.back().h, 768) << p;
  }
  // Mean difference of two columns' colours, over the map between the rails.
  auto column_difference = [](const Picture& a, int xa, const Picture& b, int xb) {
    double sum = 0;
    for (int y = 30; y < 738; y++)
      for (int c = 0; c < 3; c++) sum += std::abs(a.channel(xa, y, c) - b.channel(xb, y, c));
    return sum / (708 * 3);
  };
  for (int p = 0; p < MAP_PAGES; p++)
    for (int q = p + 1; q < MAP_PAGES; q++) {
      double d = 0;
      for (int x = 0; x < 1366; x += 8) d += column_difference(pages[p], x, pages[q], x);
      EXPECT_GT(d / (1366 / 8), 10) << "pages " << p + 1 << " and " << q + 1 << " look alike";
    }
  // Across a fold the picture changes far less than between its edge and the next page's
  // middle.
  for (int p = 0; p + 1 < MAP_PAGES; p++)
    EXPECT_LT(column_difference(pages[p], 1365, pages[p + 1], 0),
              0.4 * column_difference(pages[p], 1365, pages[p + 1], 683))
        << "fold after page " << p + 1;
}

// ---------------------------------------------------------------- Unfinished level

// The flags drawn in the last frame, by the level whose button each stands on.
static std::vector<int> flags_on_buttons() {
  std::vector<int> on;
  for (const DrawRecord& d : hl_draws()) {
    if (d.img != progressflag_img) continue;
    int nearest = 0;
    float best = 120;  // a flag stands on its button's rim, far closer to it than to others
    for (int n = 1; n <= MAP_LEVELS; n++) {
      float away = std::hypot(d.x - map_level_x(n), d.y - map_level_y(n));
      if (away < best) best = away, nearest = n;
    }
    on.push_back(nearest);
  }
  return on;
}

TEST(Map, AFlagOnTheLevelLeftUnfinishedOnly) {
  struct Case { int playing, in_progress, page; std::vector<int> flags; } cases[] = {
      {7, 1, 1, {7}}, {7, 0, 1, {}}, {3, 1, 1, {3}}, {20, 1, 1, {}}, {20, 1, 2, {20}}};
  for (auto& c : cases) {
    player_at(25);
    player_level[1] = c.playing;
    level_in_progress[1] = c.in_progress;
    enter_map(0);
    map_page = c.page;
    run_frames(80);
    EXPECT_EQ(level_left_unfinished(), c.in_progress ? c.playing : 0);
    EXPECT_EQ(flags_on_buttons(), c.flags) << "level " << c.playing << " on page " << c.page;
  }
}

// Idle, the map repaints only the flag's waving cloth: nothing else on it moves.
TEST(MapSnapshot, AnIdleMapRepaintsOnlyTheFlag) {
  use_fresh_user_folder();
  hl_set_desktop(1366, 768, {});
  hl_enable_raster(true);
  ASSERT_TRUE(start_game(true));
  go_to_menu();
  game_started = true;
  for (int progress : {0, 1}) {
    player_at(12);
    level_in_progress[1] = progress;
    enter_map(0);
    point_at(center_x, screen_h - 150);
    run_frames(200);
    int most = 0;
    for (int f = 0; f < 30; f++) {
      run_frame();
      int painted = 0;
      for (const PixRect& r : hl_painted()) painted += r.w * r.h;
      most = std::max(most, painted);
    }
    if (progress) {
      EXPECT_GT(most, 0);
      EXPECT_LT(most, 96 * 96) << "the flag's cloth and no more";
    } else {
      EXPECT_EQ(most, 0);
    }
  }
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
  player_level[1] = 4;
  level_in_progress[1] = 1;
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

// The shoulder buttons turn the pages with the focus on the new page's first level; the keys
// walk the open levels only (the locked nineteenth is passed by); a press plays the focused
// level.
TEST(Map, TheFocusWalksTheOpenLevelsAndTheShoulderButtonsTurnPages) {
  player_at(18);
  enter_map(0);
  run_to_map_frame(60);
  ASSERT_EQ(map_page, 2);
  // The map numbers the button of level n 20 + n.
  auto focused_level = [] { return focus_key - button_id(SCREEN_MAP, 20); };
  tap_key(KEY_PAD_LB);
  EXPECT_EQ(map_page, 1);
  EXPECT_EQ(focused_level(), 1);
  tap_key(KEY_PAD_RB);
  EXPECT_EQ(map_page, 2);
  EXPECT_EQ(focused_level(), 16);
  run_frames(40);  // the page slides in
  tap_key(KEY_RIGHT);
  EXPECT_EQ(focused_level(), 17);
  tap_key(KEY_RIGHT);
  EXPECT_EQ(focused_level(), 18);
  tap_key(KEY_RIGHT);
  EXPECT_EQ(focused_level(), 18) << "level 19 is locked";
  tap_key(KEY_LEFT);
  tap_key(KEY_ENTER);
  EXPECT_EQ(selected_level, 17);
}
