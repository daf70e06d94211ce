// temple_snapshot_test.cpp -- the temple of the minigames, an artifact's reveal and popup,
// and the tent, each checked for the pieces that must be on it (tools/preview draws them as
// pictures).
#include <gtest/gtest.h>

#include "effects/effects.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "minigames/minigames.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"

// Full screen on a desktop of the given size, the menu reached, a player in slot 1.
static void start_at(int w, int h) {
  ASSERT_TRUE(start_wide(w, h));
  go_to_menu();
  current_player = 1;
}

// A frame of a minigame level with what the frame loop and the game screen do around it:
// the fade, the minigame, its effects and the popups.
static void temple_frame() {
  clear_screen();
  readinput();
  frame_count++;
  update_fade();
  ui_layer = popup_fade > 0 ? LAYER_POPUP : LAYER_SCREEN;
  if (popup_fade == 0) level_frames++;
  playminigame();
  draweff();
  drawrisingglows(1);
  draw_popup();
  flip(0);
}

static void temple_frames(int n) {
  for (int i = 0; i < n; i++) temple_frame();
}

TEST(TempleSnapshot, TheDoorTheRevealAndThePopup) {
  start_at(1366, 768);
  selected_level = 20;  // a puzzle: no door
  enter_screen(SCREEN_GAME, 0);
  selected_level = 25;  // the match-three level of artifact 5
  enter_screen(SCREEN_GAME, 0);
  level_frames = MG_INPUT_FROM;
  temple_frames(20);
  for (Image* img : {templebg_img, templedoor_img, templefront_img, downpuzzle_img})
    EXPECT_TRUE(drawn(img));
  snapshot("temple");

  mg_end_counter = 1;
  temple_frames(MG_REVEAL_FROM + 175);
  EXPECT_TRUE(drawn(artifact_img[5]));
  EXPECT_GT(std::count_if(glow_colour + 1, glow_colour + GLOW_USED + 1,
                          [](int c) { return c != 0; }), 0);
  snapshot("reveal");

  temple_frames(ARTIFACT_REVEAL_END);
  EXPECT_EQ(popup_id, POPUP_ARTIFACT);
  EXPECT_TRUE(drawn(popup_img));
  EXPECT_TRUE(drawn(char2_img));
  snapshot("artifact-popup");
}

static void tent_with(int artifacts) {
  for (int n = 1; n <= ARTIFACTS; n++) artifact_state[1][n] = n <= artifacts ? ARTIFACT_SEEN : 0;
  enter_screen(SCREEN_TENT, 0);
  run_until([] { return fade_level >= 256 && tent_frames > 60; }, 200);
}

TEST(TempleSnapshot, TheTentEmptyAndFull) {
  start_at(1366, 768);
  tent_with(0);
  EXPECT_TRUE(drawn(tent_img));
  EXPECT_TRUE(drawn(tentscenery_img));
  EXPECT_TRUE(drawn(hat_img));
  snapshot("tent-empty");
  tent_with(ARTIFACTS);
  for (int n = 1; n <= ARTIFACTS; n++) EXPECT_TRUE(drawn(shelf_img[n])) << n;
  snapshot("tent-full");
  int mx, my;
  unmap_pointer(tent_place[21].x, tent_place[21].y - 256, &mx, &my);
  hl_move(mx, my);
  run_frames(25);
  EXPECT_EQ(tent_hovered, 21);
  snapshot("tent-card");
}

TEST(TempleSnapshot, TheTentOnANarrowScreen) {
  start_at(1024, 768);
  tent_with(ARTIFACTS);
  for (int n = 1; n <= ARTIFACTS; n++) {
    ASSERT_TRUE(drawn(shelf_img[n])) << n;
    float x = draws_of(shelf_img[n])[0].x;
    EXPECT_TRUE(x > 0 && x < screen_w) << "artifact " << n << " at x " << x;
  }
  snapshot("tent-1024");
}
