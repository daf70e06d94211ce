// minigame_frame_test.cpp -- the frame of the minigame levels: the input gate, the temple's
// door, the win sequence with its fireworks, the developer key, and the artifact's reveal
// and popup at its end.
#include <gtest/gtest.h>

#include <cstring>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "minigames/minigames.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"
#include "text/glyphs.h"
#include "text/text.h"

// The game started and a player in slot 1 entering `level` on the game screen.
static void enter_level(int level) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  current_player = 1;
  selected_level = level;
  enter_screen(SCREEN_GAME, 0);
  ASSERT_EQ(screen_state, SCREEN_GAME);
}

static void mg_frames(int n) {
  for (int i = 0; i < n; i++) minigame_frame();
}

// Where the last frame drew an image, or (-1, -1).
static std::pair<float, float> drawn_at(const Image* img) {
  std::pair<float, float> at{-1, -1};
  for (const DrawRecord& d : hl_draws())
    if (d.img == img) at = {d.x, d.y};
  return at;
}

TEST(MinigameFrame, InputWaitsForTheFirst180FramesAndEveryHold) {
  enter_level(15);
  const struct {
    int frames, pause, fade, end, win, lose, ok;
    const char* what;
  } cases[] = {
      {179, -1, 0, 0, 0, 0, 0, "frame 179"},     {180, -1, 0, 0, 0, 0, 1, "frame 180"},
      {500, 1, 0, 0, 0, 0, 0, "paused"},         {500, -1, 8, 0, 0, 0, 0, "a popup"},
      {500, -1, 0, 5, 0, 0, 0, "the door opens"}, {500, -1, 0, 0, 3, 0, 0, "the level won"},
      {500, -1, 0, 0, 0, 7, 0, "the level lost"},
  };
  for (const auto& c : cases) {
    level_frames = c.frames, paused = c.pause, popup_fade = c.fade;
    mg_end_counter = c.end, level_end_go = c.win, lose_counter = c.lose;
    int counted = mg_play_frames;
    playminigame();
    EXPECT_EQ(mg_input_ok, c.ok) << c.what;
    EXPECT_EQ(mg_play_frames, counted + c.ok) << c.what;
  }
}

TEST(MinigameFrame, NoInputReachesTheMinigameBeforeFrame180) {
  enter_level(10);
  int first_ok = 0;
  for (int f = 1; f <= 200 && first_ok == 0; f++) {
    minigame_frame();
    if (mg_input_ok) first_ok = level_frames;
  }
  EXPECT_EQ(first_ok, MG_INPUT_FROM);
  EXPECT_EQ(mg_play_frames, 1);
}

TEST(MinigameFrame, APopupFreezesInputButTheTempleIsStillDrawn) {
  enter_level(15);
  mg_frames(MG_INPUT_FROM + 5);
  ASSERT_EQ(mg_input_ok, 1);
  openpopup(POPUP_PAUSE);
  int frames = level_frames, played = mg_play_frames;
  mg_frames(10);
  EXPECT_EQ(mg_input_ok, 0);
  EXPECT_EQ(mg_play_frames, played);
  EXPECT_EQ(level_frames, frames);
  EXPECT_GT(hl_draws_of(templebg_img), 0);
  EXPECT_GT(hl_draws_of(templedoor_img), 0);
  EXPECT_GT(hl_draws_of(templefront_img), 0);
  EXPECT_GT(hl_draws_of(downpuzzle_img), 0);
}

TEST(MinigameFrame, APuzzleLevelHasNoDoor) {
  enter_level(5);
  ASSERT_EQ(level_kind[5], LEVEL_PUZZLE);
  EXPECT_EQ(templedoor_img, nullptr);
  EXPECT_NE(templebg_img, nullptr);
  mg_frames(3);
  EXPECT_EQ(drawn_at(templebg_img).first, center_x);
  selected_level = 15;  // the ball level after it has its door again
  enter_screen(SCREEN_GAME, 0);
  EXPECT_NE(templedoor_img, nullptr);
}

TEST(MinigameFrame, LeavingTheLevelFreesTheTemple) {
  enter_level(10);
  ASSERT_NE(templefront_img, nullptr);
  enter_screen(SCREEN_MAP, 0);
  EXPECT_EQ(templebg_img, nullptr);
  EXPECT_EQ(templedoor_img, nullptr);
  EXPECT_EQ(templefront_img, nullptr);
  EXPECT_EQ(downpuzzle_img, nullptr);
}

TEST(MinigameFrame, TheDeveloperKeyOpensTheDoorOnlyInDeveloperMode) {
  enter_level(10);
  mg_frames(20);
  hl_key_down(KEY_F3);
  readinput();
  minigame_frame();
  EXPECT_EQ(mg_end_counter, 0);
  dev_mode = 1;
  readinput();
  minigame_frame();
  EXPECT_EQ(mg_end_counter, 2);  // started, and its first frame ran
  EXPECT_EQ(level_end_go, 0);
  hl_key_up(KEY_F3);
}

// The win sequence frame by frame: the door rising 3 px a frame, its sound at the start,
// the board gone in ten frames, fireworks beside the door until frame 180.
TEST(MinigameFrame, TheWinSequenceOpensTheDoorWithFireworks) {
  ASSERT_TRUE(load_sounds());
  enter_level(15);
  mg_frames(MG_INPUT_FROM + 1);
  float closed = drawn_at(templedoor_img).second;
  EXPECT_EQ(closed, center_y + 46);
  mg_end_counter = 1;
  minigame_frame();
  EXPECT_EQ(sfx_played[SFX_TEMPLEDOOR], 1);
  EXPECT_EQ(drawn_at(templedoor_img).second, closed - 3 * 2);
  mg_frames(8);
  EXPECT_EQ(mg_end_counter, 10);
  EXPECT_FLOAT_EQ(mg_alpha, 0);
  clearparticles();
  mg_frames(169);
  ASSERT_EQ(mg_end_counter, 179);
  int fireworks = 0;
  for (int s = 1; s <= FX_SLOTS; s++) {
    if (fx_kind[s] != FX_SMOKE) continue;
    fireworks++;
    EXPECT_TRUE(fx_x[s] == center_x - FIREWORK_SIDE || fx_x[s] == center_x + FIREWORK_SIDE);
  }
  EXPECT_GT(fireworks, 60);  // a third of 2 x 169 chances, less those burnt out
  clearparticles();
  mg_frames(40);
  for (int s = 1; s <= FX_SLOTS; s++) EXPECT_NE(fx_kind[s], FX_SMOKE) << "after frame 180";
}

TEST(MinigameFrame, ReplayingRevealsTheArtifactAgain) {
  enter_level(15);
  artifact_state[1][3] = ARTIFACT_SEEN;  // won before and seen in the tent
  mg_frames(20);
  mg_end_counter = 1;
  mg_frames(MG_REVEAL_FROM - 2);
  EXPECT_EQ(mg_end_counter, MG_REVEAL_FROM - 1);
  EXPECT_EQ(artifact_state[1][3], ARTIFACT_SEEN);
  minigame_frame();  // frame 101: back to 0, and the reveal's first frame counts it to 1
  EXPECT_EQ(artifact_state[1][3], 2);
  mg_frames(ARTIFACT_REVEAL_END);
  EXPECT_EQ(artifact_state[1][3], ARTIFACT_REVEALED);
  EXPECT_EQ(popup_id, POPUP_ARTIFACT);
}

TEST(MinigameFrame, LevelsBeyondTheTableRevealWithoutTouchingIt) {
  enter_level(15);
  cur_level = 190;  // artifact 38: no entry in the table
  for (int a = 0; a <= ARTIFACT_TABLE; a++) artifact_state[1][a] = artifact_state[2][a] = 7;
  mg_end_counter = 1;
  mg_frames(MG_REVEAL_FROM + (int)ARTIFACT_REVEAL_END + 5);
  for (int a = 0; a <= ARTIFACT_TABLE; a++) {
    EXPECT_EQ(artifact_state[1][a], 7) << a;
    EXPECT_EQ(artifact_state[2][a], 7) << a;  // where [1][38] would have landed
  }
  EXPECT_EQ(artifact_state_of(38), ARTIFACT_REVEALED);
  EXPECT_EQ(popup_id, POPUP_ARTIFACT);
}

TEST(MinigameFrame, ThePlateCountsTheRunningMinigamesGoal) {
  enter_level(15);
  ball_caught = 3, ball_required = 7, puzzle_unturned = 12, m3_tiles_left = 40;
  const struct {
    int kind;
    const char32_t* text;
  } cases[] = {{LEVEL_BALL, U"3/7 CAUGHT"}, {LEVEL_PUZZLE, U"12 TO TURN"},
               {LEVEL_MATCH3, U"40 TILES LEFT"}};
  for (const auto& c : cases) EXPECT_EQ(minigame_of_kind(c.kind)->goal(), c.text);
}

// Each minigame draws its two side plates, the goal and the clock standing on them.
TEST(MinigameFrame, TheGoalAndTheClockStandOnTheirPlates) {
  for (int level : {5, 10, 15}) {
    SCOPED_TRACE(level);
    enter_level(level);
    mg_frames(2);
    auto right = drawn_at(img_pointssign), left = drawn_at(img_timesign);
    ASSERT_GT(right.first, center_x);
    ASSERT_GT(center_x, left.first);
    int half_w = image_width(img_pointssign) / 2, half_h = image_height(img_pointssign) / 2;
    for (const DrawRecord& d : hl_draws()) {
      if (d.img != font_img[FONT_LARGE]) continue;
      auto plate = d.x > center_x ? right : left;
      EXPECT_LT(std::abs(d.x - plate.first), half_w) << "a digit or letter off its plate";
      EXPECT_LT(std::abs(d.y - plate.second), half_h) << "a digit or letter off its plate";
    }
  }
}

// ---------------------------------------------------------------- the reveal and its popup

// The reveal of the level's artifact run by hand, frame by frame.
static void reveal_frame(int n) {
  hl_draws().clear();
  memset(sfx_played, 0, sizeof sfx_played);
  drawartifactreveal(n);
}

TEST(ArtifactReveal, ClicksInTheFirst100FramesDoNothing) {
  enter_level(5);
  artifact_state[1][1] = 0;
  for (int f = 1; f <= ARTIFACT_CLICKABLE - 1; f++) {
    mouse_hit_l = 1;
    reveal_frame(1);
  }
  EXPECT_EQ(artifact_state[1][1], ARTIFACT_CLICKABLE);
  EXPECT_EQ(popup_fade, 0);
  mouse_hit_l = 1;
  reveal_frame(1);
  EXPECT_EQ(popup_id, POPUP_ARTIFACT);
  EXPECT_EQ(mouse_hit_l, 0);  // the click opened the popup and goes no further
}

TEST(ArtifactReveal, ChimesAt150AndGlittersOnlyOnThePicture) {
  ASSERT_TRUE(load_sounds());
  enter_level(20);
  int n = 4;
  Image* img = artifact_img[n];
  ASSERT_NE(img, nullptr);
  artifact_state[1][n] = ARTIFACT_CHIME - 1;
  reveal_frame(n);
  EXPECT_EQ(sfx_played[SFX_ARTIFACTUNLOCK], 0);
  clearparticles();
  reveal_frame(n);
  EXPECT_EQ(sfx_played[SFX_ARTIFACTUNLOCK], 1);
  EXPECT_EQ(particles_in_use(), 4 * 25);  // four fountains of 5 sparks and 20 glows
  int glows = 0;
  clearrisingglows();
  for (int f = 0; f < 120; f++) {
    reveal_frame(n);
    for (int s = 1; s <= GLOW_USED; s++) {
      if (glow_colour[s] == 0 || glow_age[s] != 0) continue;
      glows++;
      EXPECT_EQ(glow_colour[s], reveal_spot[n].colour);
      EXPECT_TRUE(image_hit(img, center_x, reveal_spot[n].y, 1, glow_x[s], glow_y[s]));
      glow_age[s] = 1;  // seen
    }
  }
  EXPECT_GT(glows, 5);
}

TEST(ArtifactReveal, FadesInAndFlashesAfterTheChime) {
  enter_level(5);
  artifact_state[1][1] = 0;
  reveal_frame(1);
  std::vector<DrawRecord> first = draws_of(artifact_img[1]);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_FLOAT_EQ(first[0].alpha, 0.05f);
  EXPECT_EQ(first[0].y, reveal_spot[1].y);
  artifact_state[1][1] = ARTIFACT_CHIME + 30;
  reveal_frame(1);
  std::vector<DrawRecord> flash = draws_of(artifact_img[1]);
  ASSERT_EQ(flash.size(), 2u);
  EXPECT_FLOAT_EQ(flash[0].alpha, 1);
  EXPECT_EQ(flash[1].blend, BLEND_LIGHT);
  EXPECT_NEAR(flash[1].alpha, 0.7f, 0.01f);  // 0.7 sin 90
}

TEST(ArtifactReveal, ClosingThePopupStartsTheLevelsWin) {
  enter_level(5);
  artifact_state[1][1] = ARTIFACT_REVEAL_END;
  mg_end_counter = PUZZLE_REVEAL_FROM + 1;  // level 5 is a picture puzzle
  minigame_frame();
  ASSERT_EQ(popup_id, POPUP_ARTIFACT);
  mg_frames(20);
  EXPECT_EQ(level_end_go, 0);
  cursor_x = center_x, cursor_y = center_y + 218;
  mouse_hit_l = 1;
  minigame_frame();
  EXPECT_EQ(level_end_go, 1);
  mg_frames(20);
  EXPECT_EQ(popup_fade, 0);
  mg_frames(5);
  EXPECT_EQ(popup_fade, 0);  // the revealed artifact asks no more once the level is won
}
