// credits_test.cpp -- the credits after the ending: every artifact in its place and lighting
// up, the roll rising to the thanks and the map after it, a click hurrying it, a second click
// or Esc ending it, the pause holding it, every line in the catalogue and fitting, its
// pictures; and how it looks at two widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "level_fixture.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"
#include "text/text.h"

// ---------------------------------------------------------------- helpers

// The credits entered (again), faded in and taking input.
static void restart_credits() {
  enter_screen(SCREEN_CREDITS, 0);
  ASSERT_GT(run_until([] { return credits_frames == CREDITS_INPUT_AFTER + 1; }, 100), 0);
  ASSERT_EQ(fade_level, 256);
}

// The game on the menu, then the credits.
static void enter_credits() {
  ASSERT_TRUE(start_game());
  go_to_menu();
  restart_credits();
}

// Frames until the credits ask for the map, or -1.
static int frames_to_map() { return run_until([] { return fade_target == SCREEN_MAP; }, 3000); }

// ---------------------------------------------------------------- the way through

TEST(Credits, TheEndingLeadsToTheCreditsAndTheRollToTheThanksAndThenTheMap) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  enter_screen(SCREEN_STORY, STORY_ENDING);
  story_exit = STORY_EXIT - 1;
  ASSERT_GT(run_until([] { return screen_state == SCREEN_CREDITS; }, 400), 0);
  EXPECT_EQ(music_name, "/music/title.ogg");
  int frames = frames_to_map();
  // About half a minute to read, and the thanks standing in the middle at the end.
  EXPECT_GE(frames, 30 * FRAME_HZ);
  EXPECT_LE(frames, 40 * FRAME_HZ);
  EXPECT_EQ(credits_end, CREDITS_HOLD);
  EXPECT_FLOAT_EQ(credit_line_y(CREDIT_LINES), center_y);
  ASSERT_GT(run_until([] { return screen_state == SCREEN_MAP; }, 100), 0);
}

TEST(Credits, AClickHurriesTheRollASecondClickOrEscEndsItAndOneMoreLeaves) {
  struct Case {
    const char* what;
    int clicks, escapes;
    int speed;
    bool at_end, leaving;
  } cases[] = {
      {"nothing", 0, 0, 1, false, false},
      {"a click hurries", 1, 0, CREDITS_FAST, false, false},
      {"a second click ends", 2, 0, CREDITS_FAST, true, false},
      {"Esc ends", 0, 1, 1, true, false},
      {"a click at the end leaves", 3, 0, CREDITS_FAST, true, true},
      {"Esc at the end leaves", 0, 2, 1, true, true},
  };
  enter_credits();
  for (const Case& c : cases) {
    restart_credits();
    for (int i = 0; i < c.clicks; i++) click_at(center_x, center_y);
    for (int i = 0; i < c.escapes; i++) {
      press_key(KEY_ESC);
      run_frame();
    }
    EXPECT_EQ(credits_speed, c.speed) << c.what;
    EXPECT_EQ(credits_end > 0, c.at_end) << c.what;
    EXPECT_EQ(fade_state == 2 && fade_target == SCREEN_MAP, c.leaving) << c.what;
    if (c.at_end) {
      EXPECT_FLOAT_EQ(credit_line_y(CREDIT_LINES), center_y) << c.what;
    }
  }
}

TEST(Credits, TheHurriedRollRisesFourTimesAsFast) {
  enter_credits();
  run_frames(150);
  float before = credits_scroll;
  run_frame();
  float step = credits_scroll - before;
  EXPECT_GT(step, 0);
  click_at(center_x, center_y);
  before = credits_scroll;
  run_frame();
  EXPECT_FLOAT_EQ(credits_scroll - before, step * CREDITS_FAST);
}

TEST(Credits, AClickInTheFirstFramesDoesNothing) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  enter_screen(SCREEN_CREDITS, 0);  // as the story's ending enters it, with a click to come
  int mx, my;
  unmap_pointer(center_x, center_y, &mx, &my);
  hl_move(mx, my);
  for (int f = 0; f < CREDITS_INPUT_AFTER - 1; f++) {
    hl_click(1);
    run_frame();
  }
  EXPECT_EQ(credits_speed, 1);
  EXPECT_EQ(credits_end, 0);
}

TEST(Credits, WhileThePauseOrAPopupIsUpTheCreditsHoldStill) {
  enter_credits();
  run_frames(200);
  float scroll = credits_scroll;
  paused = 1;
  run_frames(20);
  EXPECT_EQ(credits_scroll, scroll);
  paused = -1;
  openpopup(POPUP_QUIT);
  run_frames(20);
  EXPECT_EQ(credits_scroll, scroll);
  closepopup();
  run_until([] { return popup_fade == 0; }, 100);
  run_frames(2);
  EXPECT_GT(credits_scroll, scroll);
}

// ---------------------------------------------------------------- the lines

// In every language, every line of the roll is written, every letter of it has a glyph in
// its style's font, and it is no wider than its style allows (the band, or for the title and
// the thanks the narrow screen); the roll is the whole section.
TEST(Credits, EveryLineOfTheRollIsInTheCatalogueAndFits) {
  ASSERT_TRUE(start_game());
  for (int l = 1; l <= LANGUAGES; l++) {
    set_language(l);
    std::string lang = LANGUAGE_CODE[l];
    for (int k = 1; k <= CREDIT_LINES; k++) {
      const CreditLook& look = credit_look[credit_style[k]];
      const std::u32string& text = story_text(CREDITS_SECTION, k);
      ASSERT_FALSE(text.empty()) << lang << " line " << k << " is missing";
      for (char32_t c : text)
        EXPECT_GT(glyph_index[look.font][c <= GLYPH_CODES ? c : 0], 0)
            << lang << " line " << k << ": no glyph in font " << look.font << " for code "
            << (int)c;
      EXPECT_LE(text_width(look.font, text, look.scale), look.room) << lang << " line " << k;
      EXPECT_LE(look.room, 1024 - 2 * 50) << "line " << k << " may leave the narrow screen";
    }
    EXPECT_TRUE(story_text(CREDITS_SECTION, CREDIT_LINES + 1).empty())
        << lang << ": the roll is longer";
  }
}

// ---------------------------------------------------------------- the tent

TEST(Credits, EveryArtifactStandsInItsPlaceAndGlowsOnceTheLightReachesIt) {
  enter_credits();  // before the light
  for (int n = 1; n <= ARTIFACTS; n++) EXPECT_EQ(hl_draws_of(shelf_img[n]), 1) << n;
  ASSERT_NE(sfx[SFX_ARTIFACTUNLOCK], nullptr);
  int sounds = hl_sounds_started();
  run_until([] { return credits_frames == 200; }, 300);
  EXPECT_GE(hl_sounds_started() - sounds, 1);  // the chime of the light
  TentView tv = tent_view(screen_w);
  for (int n = 1; n <= ARTIFACTS; n++) {
    std::vector<DrawRecord> shown;
    for (const DrawRecord& d : hl_draws())
      if (d.img == shelf_img[n]) shown.push_back(d);
    ASSERT_EQ(shown.size(), 2u) << n;  // the artifact, then its glow added on it
    for (const DrawRecord& d : shown) {
      EXPECT_FLOAT_EQ(d.x, tent_place_x(n, tv)) << n;
      EXPECT_FLOAT_EQ(d.y, tent_place_y(n, tv)) << n;
      EXPECT_FLOAT_EQ(d.sx, tv.s) << n;
    }
    EXPECT_EQ(shown[1].blend, BLEND_LIGHT) << n;
  }
  EXPECT_GT(std::count_if(glow_colour + 1, glow_colour + GLOW_USED + 1,
                          [](int c) { return c != 0; }), 0) << "no glitter";
}

TEST(Credits, TheCreditsFindTheirPicturesAndReleaseThemWhenLeft) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  StdoutCapture out;
  out.start();
  enter_screen(SCREEN_CREDITS, 0);
  EXPECT_NE(creditsband_img, nullptr);
  EXPECT_NE(tent_img, nullptr);
  for (int n = 1; n <= ARTIFACTS; n++) EXPECT_NE(shelf_img[n], nullptr) << n;
  std::string log = out.stop();
  EXPECT_EQ(count_lines_starting(log, "error"), 0) << log;
  enter_screen(SCREEN_MAP, 0);
  EXPECT_EQ(creditsband_img, nullptr);
  EXPECT_EQ(tent_img, nullptr);
}

// ---------------------------------------------------------------- snapshots

// The credits at a width, at three moments, kept in build/snapshots/ to be looked at: the
// light passing over the artifacts, the roll under way, and the thanks at the end.
static void snapshot_credits(int width) {
  use_fresh_user_folder();
  hl_set_desktop(width, 768, {});
  hl_enable_raster(true);
  ASSERT_TRUE(start_game(true));
  ASSERT_EQ(screen_w, width);
  input_enabled = 1;
  switch_screen(SCREEN_CREDITS, 0);
  create_dir("snapshots", false);
  std::string name = "snapshots/credits-" + std::to_string(width);
  run_until([] { return credits_frames == 75; }, 200);
  EXPECT_TRUE(hl_save_png(name + "-light.png"));
  run_until([] { return credits_frames == 160; }, 200);
  credits_scroll = 700;
  run_frame();
  EXPECT_GT(hl_draws_of(font_img[FONT_LARGE]), 0);
  EXPECT_TRUE(hl_save_png(name + "-roll.png"));
  credits_scroll = credits_length() - 100;
  run_until([] { return credits_end == 40; }, 200);
  EXPECT_GT(hl_draws_of(font_img[FONT_EFFECT]), 0);
  EXPECT_TRUE(hl_save_png(name + "-thanks.png"));
}

TEST(CreditsSnapshots, TheWidestScreen) { snapshot_credits(1366); }
TEST(CreditsSnapshots, TheNarrowScreen) { snapshot_credits(1024); }
