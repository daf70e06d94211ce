// tent_test.cpp -- the artifact tent: new artifacts arriving, hovering and the tooltip, the
// hat, the way out, and the tent at each screen width.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"

// The game started, a player in slot 1 with the given artifact states, then the tent
// entered from `from`, its fade-in done.
static void enter_tent(std::initializer_list<std::pair<int, int>> states, int from = SCREEN_MAP) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  current_player = 1;
  for (auto [n, state] : states) artifact_state[1][n] = state;
  enter_screen(from, 0);
  enter_screen(SCREEN_TENT, 0);
  run_until([] { return fade_level >= 256; }, 100);
  ASSERT_EQ(screen_state, SCREEN_TENT);
}

// The screen position of artifact n in the tent.
static std::pair<int, int> shown_at(int n) {
  TentView tv = tent_view(screen_w);
  return {(int)(tent_place[n].x * tv.s), (int)(2 * tv.v + tent_place[n].y * tv.s)};
}

static void point_at(int x, int y) {
  int mx, my;
  unmap_pointer(x, y, &mx, &my);
  hl_move(mx, my);
}

TEST(Tent, EachScreenWidthShowsTheTentAtItsOwnScale) {
  const struct {
    int width;
    float s;
    int v, hat_y;
  } cases[] = {{1366, 1, -128, 160}, {1280, 1280.0f / 1366, -96, 180}, {1024, 0.7496f, 0, 300}};
  for (const auto& c : cases) {
    TentView tv = tent_view(c.width);
    EXPECT_NEAR(tv.s, c.s, 0.0001f) << c.width;
    EXPECT_EQ(tv.v, c.v) << c.width;
    EXPECT_EQ(tv.hat_y, c.hat_y) << c.width;
    // The tent's foot is the screen's foot at every width.
    EXPECT_NEAR(2 * tv.v + 1024 * tv.s, 768, 1.5f) << c.width;
  }
}

TEST(Tent, ARevealedArtifactArrivesAsNewThenStaysAsSeen) {
  enter_tent({{1, ARTIFACT_REVEALED}, {2, ARTIFACT_SEEN}, {3, 0}});
  EXPECT_EQ(artifact_state[1][1], ARTIFACT_SEEN);
  EXPECT_EQ(tent_flag[2], TENT_FLAG_FULL);
  EXPECT_EQ(tent_flag[3], 0);
  run_until([] { return tent_frames == TENT_ARRIVE_AFTER; }, 100);
  EXPECT_EQ(tent_flag[1], TENT_FLAG_NEW);
  ASSERT_NE(sfx[SFX_ARTIFACTUNLOCK], nullptr);
  int sounds = hl_sounds_started();
  run_frame();
  EXPECT_EQ(tent_flag[1], 2);
  EXPECT_EQ(hl_sounds_started() - sounds, 1);  // its chime
  EXPECT_GT(std::count_if(glow_colour + 1, glow_colour + GLOW_USED + 1,
                          [](int c) { return c != 0; }), 0);
  run_frames(TENT_FLAG_FULL);
  EXPECT_EQ(tent_flag[1], TENT_FLAG_FULL);

  enter_screen(SCREEN_MAP, 0);
  enter_screen(SCREEN_TENT, 0);
  EXPECT_EQ(tent_flag[1], TENT_FLAG_FULL);  // seen: simply there
}

// A player who clicks the artifact's popup open early leaves the level before its reveal
// ends: the artifact still arrives as new once, and is seen from then on.
TEST(Tent, AnArtifactWhoseRevealWasCutShortArrivesAsNewOnlyOnce) {
  enter_tent({{4, ARTIFACT_CLICKABLE + 107}});
  EXPECT_EQ(artifact_state[1][4], ARTIFACT_SEEN);
  EXPECT_EQ(tent_flag[4], TENT_FLAG_NEW);
  enter_screen(SCREEN_MAP, 0);
  enter_screen(SCREEN_TENT, 0);
  EXPECT_EQ(tent_flag[4], TENT_FLAG_FULL);
}

TEST(Tent, TheArtifactUnderThePointerShowsItsCard) {
  enter_tent({{6, ARTIFACT_SEEN}, {21, ARTIFACT_SEEN}});
  auto [x, y] = shown_at(6);
  point_at(x, y);
  run_frames(5);
  EXPECT_EQ(tent_hovered, 6);
  EXPECT_EQ(tooltip_fade, 5);
  EXPECT_GT(hl_draws_of(popup_img), 0);
  run_frames(30);
  EXPECT_EQ(tooltip_fade, TOOLTIP_FULL);
  // A transparent corner of the same picture is not the artifact.
  int hw = image_width(shelf_img[6]) / 2, hh = image_height(shelf_img[6]) / 2;
  TentView tv = tent_view(screen_w);
  point_at(x - (int)(hw * tv.s) + 1, y - (int)(hh * tv.s) + 1);
  run_frame();
  EXPECT_EQ(tent_hovered, 0);
  EXPECT_EQ(tooltip_fade, 0);
  EXPECT_EQ(hl_draws_of(popup_img), 0);
}

TEST(Tent, AnArtifactNotYetEarnedIsNotThere) {
  enter_tent({{6, 0}});
  auto [x, y] = shown_at(6);
  point_at(x, y);
  run_frames(3);
  EXPECT_EQ(tent_hovered, 0);
  EXPECT_EQ(hl_draws_of(shelf_img[6]), 0);
}

// The card sits beside the artifact, away from the screen's centre, always wholly on the
// screen and above the bottom row with the way out (here 1024 x 768: its centre within
// 340..684 and 315..375).
TEST(Tent, TheCardFlipsAtTheCentreAndStaysOnTheScreen) {
  ASSERT_TRUE(start_game());
  ASSERT_EQ(screen_w, 1024);
  const struct {
    float ax, ay, x, y;
    const char* what;
  } cases[] = {
      {100, 360, 440, 360, "left of the centre: to its right"},
      {511, 360, 684, 360, "just left of the centre: to its right, at the right edge"},
      {512, 360, 340, 360, "at the centre: to its left, at the left edge"},
      {900, 360, 560, 360, "right of the centre: to its left"},
      {1020, 360, 680, 360, "at the right edge"},
      {10, 360, 350, 360, "at the left edge"},
      {100, 40, 440, 315, "high up: held down"},
      {100, 740, 440, 375, "low down: held up, clear of the way out"},
  };
  for (const auto& c : cases) {
    Spot t = tooltip_spot(c.ax, c.ay);
    EXPECT_FLOAT_EQ(t.x, c.x) << c.what;
    EXPECT_FLOAT_EQ(t.y, c.y) << c.what;
  }
}

TEST(Tent, TheHatSwingsAndComesToRest) {
  enter_tent({});
  hat_wobble = 1;
  std::vector<float> angles;
  for (int f = 0; f < HAT_WOBBLE + 5; f++) {
    run_frame();
    for (const DrawRecord& d : hl_draws())
      if (d.img == hat_img) angles.push_back(d.rotation);
  }
  ASSERT_GE(angles.size(), (size_t)HAT_WOBBLE);
  // Frame c of the swing turns the hat by -0.2 (180 - c) sin(4c) degrees.
  for (int c : {1, 20, 60, 120})
    EXPECT_NEAR(angles[c - 1], -0.2f * (180 - c) * sin_deg(4.0f * c), 0.01f) << c;
  EXPECT_EQ(angles.back(), 0);
  EXPECT_EQ(hat_wobble, 0);
}

static void click_exit() {
  point_at(120, screen_h - 50);
  run_frame();
  hl_click(1);
  run_frame();
}

TEST(Tent, TheWayOutLeadsToTheMap) {
  enter_tent({}, SCREEN_GAME);
  cur_level = 104;
  click_exit();
  EXPECT_EQ(fade_target, SCREEN_MAP);
}

TEST(Tent, AfterTheLastLevelTheWayOutLeadsToTheEnding) {
  enter_tent({}, SCREEN_GAME);
  cur_level = MAP_LEVELS;
  click_exit();
  EXPECT_EQ(fade_target, SCREEN_STORY);
  EXPECT_EQ(fade_param, 8);
}

TEST(Tent, VisitedFromTheMapAfterTheEndTheWayOutLeadsBackToTheMap) {
  enter_tent({}, SCREEN_MAP);
  cur_level = MAP_LEVELS;
  click_exit();
  EXPECT_EQ(fade_target, SCREEN_MAP);
}

TEST(Tent, AfterAWonLevelTheTitleMusicPlays) {
  enter_tent({}, SCREEN_GAME);
  EXPECT_EQ(music_name, "/music/title.ogg");
}
