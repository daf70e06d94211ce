// story_test.cpp -- the story scenes: which level plays which scene, the timeline of the
// lines, skipping by click, the two buttons and the exit count, the ending and its way to the
// credits, the music, a missing line; and a new player's first start through scene 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "intro/intro.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"
#include "text/text.h"

// ---------------------------------------------------------------- helpers

// On the menu, then into a scene, once it has faded in.
static void enter_scene(int scene) {
  // Starts the game, goes to the menu and switches to the scene, then waits up to 100 frames for
  // the fade-in to reach 256. Being a fatal assertion inside a void helper, a failure here returns
  // only from this helper, so callers go on running against whatever screen was reached.
  ASSERT_TRUE(start_game());
  go_to_menu();
  switch_screen(SCREEN_STORY, scene);
  ASSERT_GT(run_until([] { return screen_state == SCREEN_STORY && fade_level >= 256; }, 100), 0);
}

// Maps the logical point back to window coordinates, moves the pointer there and runs one frame,
// so the game has seen the position before any click that follows.
static void point_at(int x, int y) {
  int mx, my;
  unmap_pointer(x, y, &mx, &my);
  hl_move(mx, my);
  run_frame();
}

// One frame with a left click at the logical point (x, y).
static void click_at(int x, int y) {
  // Each call costs two frames: one from point_at and one for the click itself. Tests that count
  // exit frames rely on this.
  point_at(x, y);
  hl_click(1);
  run_frame();
}

// The continue button's centre, 100 px in from the right and 40 px up from the bottom. The menu
// button mirrors it at x 100, as the click in the menu test and the label check in the ending test
// use.
static void click_go_on() { click_at(screen_w - 100, screen_h - 40); }

// The alpha of every drawing of an image in this frame, rounded to hundredths.
static std::vector<float> alphas_of(const Image* img) {
  // Rounding lets exact comparisons against literals such as {0.5f, 0.5f} pass, for example 0.4996
  // becomes 0.5.
  std::vector<float> alphas;
  for (const DrawRecord& d : hl_draws())
    if (d.img == img) alphas.push_back(std::round(d.alpha * 100) / 100);
  return alphas;
}

// ---------------------------------------------------------------- scripts and timeline

TEST(StoryScenes, StartLevelPlaysTheSceneBeforeItsLevelAndOtherwiseTheLevel) {
  // The scene cases are the first levels of successive 15-level blocks (1, 16, 31 … 91), each
  // expected to fade to that block's scene. Levels 2, 15 and 105 go straight to the game with
  // param 0. selected_level must keep the level either way.
  ASSERT_TRUE(start_game());
  go_to_menu();
  struct Case { int level, target, param; } cases[] = {
      {1, SCREEN_STORY, 1},  {16, SCREEN_STORY, 2}, {31, SCREEN_STORY, 3}, {46, SCREEN_STORY, 4},
      {61, SCREEN_STORY, 5}, {76, SCREEN_STORY, 6}, {91, SCREEN_STORY, 7}, {2, SCREEN_GAME, 0},
      {15, SCREEN_GAME, 0},  {105, SCREEN_GAME, 0},
  };
  for (const Case& c : cases) {
    start_level(c.level);
    EXPECT_EQ(fade_target, c.target) << "level " << c.level;
    EXPECT_EQ(fade_param, c.param) << "level " << c.level;
    EXPECT_EQ(selected_level, c.level);
  }
}

TEST(StoryScenes, EveryLineOfEveryScriptIsWrittenAndFitsTheDialogBox) {
  ASSERT_TRUE(start_game());
  // Index 0 is unused so that scene numbers index the array directly.
  const int expected_lines[STORY_SCENES + 1] = {0, 12, 9, 5, 5, 4, 4, 4, 7};
  for (int scene = 1; scene <= STORY_SCENES; scene++) {
    EXPECT_EQ(scene_lines(scene), expected_lines[scene]) << "scene " << scene;
    for (int k = 1; k <= scene_lines(scene); k++) {
      const std::u32string& text = story_text(scene, k);
      EXPECT_FALSE(text.empty()) << "scene " << scene << " line " << k;
      TextLine lines[BOX_LINES + 1];
      // Each line, wrapped at width 520 in font 2, must need at most three rows of the dialog box.
      EXPECT_LE(wrap_text(2, text, 520, 1, lines), 3) << "scene " << scene << " line " << k;
    }
  }
  // Section 0 holds shared texts. Entries 1 and 4 are the labels the ending test expects on the
  // left and right buttons.
  for (int entry : {1, 3, 4, 5}) EXPECT_FALSE(story_text(0, entry).empty()) << entry;
}

TEST(StoryScenes, EachLineShows150FramesAnd4PerCharacterAndAMissingLineCountsAsNone) {
  ASSERT_TRUE(start_game());
  // The timeline starts with 170 lead-in frames. Each following line lasts 150 frames plus 4 per
  // character, so a 20-character line spans 230 frames.
  preparestory(3);
  EXPECT_EQ(story_line_end[0], 170);
  for (int k = 1; k <= SCENE_LINES; k++)
    EXPECT_EQ(story_line_end[k] - story_line_end[k - 1],
              150 + 4 * (int)story_text(3, k).size()) << "line " << k;
  story_lines[story_section[3] + 2] = U"";
  preparestory(3);
  EXPECT_EQ(story_line_end[2] - story_line_end[1], 150);
}

TEST(StoryScenes, EverySceneFindsItsPicturesAndReleasesThemWhenLeft) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  // Any picture a scene fails to find is expected to show up as a stdout line starting with
  // "error", so the captured log must contain none.
  StdoutCapture out;
  out.start();
  for (int scene = 1; scene <= STORY_SCENES; scene++) {
    enter_screen(SCREEN_STORY, scene);
    EXPECT_NE(dialog_img, nullptr);
    EXPECT_NE(speaker_img, nullptr);
    bool tent = scene == TENT_SCENE;
    EXPECT_EQ(storybg_img != nullptr, !tent) << "scene " << scene;
    EXPECT_EQ(tent_img != nullptr && tentscenery_img != nullptr, tent) << "scene " << scene;
    for (int n = 1; n <= TENT_SCENE_ARTIFACTS; n++)
      EXPECT_EQ(shelf_img[n] != nullptr, tent) << "scene " << scene << " artifact " << n;
  }
  std::string log = out.stop();
  EXPECT_EQ(count_lines_starting(log, "error"), 0) << log;
  // Leaving for the menu must release every scene picture, tent ones included.
  enter_screen(SCREEN_MENU, 0);
  EXPECT_EQ(storybg_img, nullptr);
  EXPECT_EQ(dialog_img, nullptr);
  EXPECT_EQ(speaker_img, nullptr);
  EXPECT_EQ(tent_img, nullptr);
}

TEST(StoryScenes, TheSceneInTheTentShowsTheTentAndTheFirstTwelveArtifactsInTheirPlaces) {
  enter_scene(TENT_SCENE);
  run_frame();
  // The tent layout depends on the screen width, so the expected shelf positions are computed for
  // this screen.
  TentView tv = tent_view(screen_w);
  EXPECT_EQ(hl_draws_of(tentscenery_img), 1);
  EXPECT_EQ(hl_draws_of(tent_img), 1);
  for (int n = 1; n <= ARTIFACTS; n++) {
    ASSERT_EQ(hl_draws_of(shelf_img[n]), n <= TENT_SCENE_ARTIFACTS ? 1 : 0) << n;
    for (const DrawRecord& d : hl_draws())
      if (d.img == shelf_img[n]) {
        EXPECT_FLOAT_EQ(d.x, tent_place_x(n, tv)) << n;
        EXPECT_FLOAT_EQ(d.y, tent_place_y(n, tv)) << n;
      }
  }
}

// ---------------------------------------------------------------- lines and clicks

TEST(StoryScenes, AClickShortensALineOnlyFromItsFiftiethFrameToItsFadeOut) {
  enter_scene(2);
  int start = story_line_end[1], end = story_line_end[2];  // line 2
  // The clock before the clicked frame; the frame itself adds one.
  struct Case { int clock; bool skips; } cases[] = {
      {start + 10, false}, {start + 48, false}, {start + 49, true},
      {end - 22, true},    {end - 21, false},   {end - 5, false},
  };
  for (const Case& c : cases) {
    // Pointing is redone for every case, because the click frame after each case moves the clock.
    point_at(center_x, 120);  // in the sky, clear of the characters, the box and the buttons
    story_clock = c.clock;
    hl_click(1);
    run_frame();
    EXPECT_EQ(story_clock, c.skips ? end - 20 : c.clock + 1) << "clock " << c.clock;
  }
}

TEST(StoryScenes, ALineFadesInAndOutWithItsSpeakersMarkMirroredForTheRight) {
  enter_scene(2);
  auto mark = [] {
    for (const DrawRecord& d : hl_draws())
      if (d.img == speaker_img) return d;
    return DrawRecord{};
  };
  // The expected alphas fit a 20-frame fade: 10/20 on the tenth frame, and 5/20 five frames before
  // the end. A left speaker's mark is unmirrored at centre - 50; a right speaker's mark is flipped
  // (sx -1) at centre + 50.
  story_clock = story_line_end[0] + 9;  // line 1 (Nora), its tenth frame
  run_frame();
  EXPECT_NEAR(mark().alpha, 0.5f, 0.001f);
  EXPECT_EQ(mark().sx, 1);
  EXPECT_NEAR(mark().x, center_x - 50, 0.5f);
  story_clock = story_line_end[2] - 6;  // line 2 (Tamu), five frames before its end
  run_frame();
  EXPECT_NEAR(mark().alpha, 0.25f, 0.001f);
  EXPECT_EQ(mark().sx, -1);
  EXPECT_NEAR(mark().x, center_x + 50, 0.5f);
}

TEST(StoryScenes, AMissingLineTakes150FramesAndDrawsNothing) {
  enter_scene(3);
  story_lines[story_section[3] + 2] = U"";
  preparestory(3);
  story_clock = story_line_end[1] + 60;
  run_frame();
  EXPECT_EQ(hl_draws_of(speaker_img), 0);
  EXPECT_TRUE(cells_drawn_near(2, center_x, dialog_y - 70, 280).empty());
  story_clock = story_line_end[2] + 60;  // line 3 is there again
  run_frame();
  EXPECT_EQ(hl_draws_of(speaker_img), 1);
}

TEST(StoryScenes, TheSecondCharacterOfScene1ComesShortlyBeforeTheEndOfLine3) {
  enter_scene(1);
  int arrive = story_line_end[3] - 25;
  story_clock = arrive - 2;
  run_frame();
  EXPECT_EQ(hl_draws_of(char1_img), 0);
  EXPECT_EQ(hl_draws_of(char2_img), 1);
  story_clock = arrive + 9;
  run_frame();
  ASSERT_EQ(hl_draws_of(char1_img), 1);
  EXPECT_EQ(alphas_of(char1_img), std::vector<float>{0.4f});
}

TEST(StoryScenes, WhileTheGameIsPausedTheSceneHoldsStill) {
  enter_scene(2);
  story_clock = story_line_end[scene_lines(2)] - 1;
  // With paused set, 30 frames must neither move the clock off the last line's final frame nor
  // start the exit count. Once paused is -1, two frames carry the clock past the last line and
  // start the count.
  paused = 1;
  run_frames(30);
  EXPECT_EQ(story_clock, story_line_end[scene_lines(2)] - 1);
  EXPECT_EQ(story_exit, 0);
  paused = -1;
  run_frames(2);
  EXPECT_EQ(story_clock, story_line_end[scene_lines(2)] + 1);
  EXPECT_GT(story_exit, 0);
}

// ---------------------------------------------------------------- leaving

TEST(StoryScenes, AfterTheLastLineTheExitCountStartsTheSelectedLevel) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  // Level 16 plays scene 2 first, and the level chosen before the scene must be the one started
  // after it.
  start_level(16);
  run_until([] { return screen_state == SCREEN_STORY && fade_level >= 256; }, 100);
  ASSERT_EQ(story_scene, 2);
  story_clock = story_line_end[scene_lines(2)] - 2;
  int frames = run_until([] { return fade_state == 2; }, 100);
  EXPECT_EQ(frames, 20);  // the line's last frame, then 19 frames of the exit count
  EXPECT_EQ(fade_target, SCREEN_GAME);
  run_until([] { return screen_state != SCREEN_STORY; }, 100);
  EXPECT_EQ(screen_state, SCREEN_GAME);
  EXPECT_EQ(cur_level, 16);
}

TEST(StoryScenes, ContinuePressedTwiceDoesNotRestartTheExitCount) {
  enter_scene(4);
  // A click on continue jumps the exit count straight to STORY_EXIT and starts the fade-out
  // towards the game. A second click must only let the count and the fade advance by one frame
  // each.
  click_go_on();
  EXPECT_EQ(story_exit, STORY_EXIT);
  EXPECT_EQ(fade_state, 2);
  EXPECT_EQ(fade_target, SCREEN_GAME);
  int level = fade_level;
  hl_click(1);
  run_frame();
  EXPECT_EQ(story_exit, STORY_EXIT + 1);
  EXPECT_EQ(fade_level, level - FADE_STEP);  // the fade goes on; no second switch
}

TEST(StoryScenes, ContinueDoesNothingOnceTheExitCountRuns) {
  enter_scene(6);
  // Once the clock reaches the end of the last line, the exit count runs by itself. The two frames
  // of click_go_on then add exactly 2, and the fade stays in state 1.
  story_clock = story_line_end[scene_lines(6)];
  run_frames(5);
  int count = story_exit;
  ASSERT_GT(count, 0);
  click_go_on();
  EXPECT_EQ(story_exit, count + 2);
  EXPECT_EQ(fade_state, 1);
}

TEST(StoryScenes, TheMenuButtonLeavesForTheMenuAndStartsNoLevel) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  start_level(31);
  run_until([] { return screen_state == SCREEN_STORY && fade_level >= 256; }, 100);
  // The menu button; played records whether any frame of the fade passed through the game screen.
  click_at(100, screen_h - 40);
  EXPECT_EQ(fade_target, SCREEN_MENU);
  bool played = false;
  run_until([&] {
    played = played || screen_state == SCREEN_GAME;
    return screen_state == SCREEN_MENU && fade_level >= 256;
  }, 100);
  EXPECT_EQ(screen_state, SCREEN_MENU);
  EXPECT_FALSE(played);
}

// ---------------------------------------------------------------- the ending

TEST(StoryScenes, TheEndingLabelsItsButtonFinishAndGoesToTheCreditsNeverToALevel) {
  enter_scene(STORY_ENDING);
  run_frame();
  // Buttons are drawn with their label 2 px below their centre.
  EXPECT_EQ(cells_drawn_near(2, screen_w - 100, screen_h - 38, 86), cells_of(2, story_text(0, 4)));
  EXPECT_EQ(cells_drawn_near(2, 100, screen_h - 38, 86), cells_of(2, story_text(0, 1)));
  // In the ending, continue starts story_end at 1 instead of fading out. The caption (font 3) must
  // stay hidden up to story_end 35 and appear between 60 and 275. The logo must appear between 20
  // and 250. The fade-out comes after ENDING_FRAMES - 1 frames.
  click_go_on();
  ASSERT_EQ(story_end, 1);
  EXPECT_EQ(fade_state, 1);
  bool played = false, caption_early = false, caption_shown = false, logo_shown = false;
  int frames = run_until([&] {
    played = played || screen_state == SCREEN_GAME;
    if (story_end > 0 && story_end <= 35) caption_early |= hl_draws_of(font_img[3]) > 0;
    if (story_end > 60 && story_end < 275) caption_shown |= hl_draws_of(font_img[3]) > 0;
    if (story_end > 20 && story_end < 250) logo_shown |= hl_draws_of(logo_img[3]) > 0;
    return fade_state == 2;
  }, 400);
  EXPECT_EQ(frames, ENDING_FRAMES - 1);
  EXPECT_EQ(fade_target, SCREEN_CREDITS);
  EXPECT_FALSE(caption_early);
  EXPECT_TRUE(caption_shown);
  EXPECT_TRUE(logo_shown);
  run_until([&] {
    played = played || screen_state == SCREEN_GAME;
    return screen_state == SCREEN_CREDITS;
  }, 100);
  EXPECT_EQ(screen_state, SCREEN_CREDITS);
  EXPECT_FALSE(played);
}

TEST(StoryScenes, TheScenesOwnButtonsFadeOutWithTheEnding) {
  enter_scene(STORY_ENDING);
  click_go_on();
  // The two button drawings fade together: half alpha after 10 frames and gone after 20.
  run_frames(10);  // the last of them draws at story_end 10
  EXPECT_EQ(alphas_of(button_img[BUTTON_POPUP]), (std::vector<float>{0.5f, 0.5f}));
  run_frames(10);
  EXPECT_EQ(alphas_of(button_img[BUTTON_POPUP]), (std::vector<float>{0, 0}));
}

// ---------------------------------------------------------------- music

TEST(StoryScenes, TheMusicChangesOnlyForTheSeaScenesAndAfterALevel) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  // Each case first plays game2, then fakes the previous screen so that enter_screen judges the
  // change from it. Scenes 3, 5 and 7 keep game2 with no new start. Scene 4 after a level switches
  // to the title music, and scenes 1 and 8 switch to the ocean music, each with one new sound
  // started.
  struct Case { int before, scene; const char* music; bool restarted; } cases[] = {
      {SCREEN_MAP, 3, "/music/game2.ogg", false},  {SCREEN_MENU, 5, "/music/game2.ogg", false},
      {SCREEN_TENT, 7, "/music/game2.ogg", false}, {SCREEN_GAME, 4, "/music/title.ogg", true},
      {SCREEN_MAP, 1, "/music/ocean.ogg", true},   {SCREEN_TENT, 8, "/music/ocean.ogg", true},
  };
  for (const Case& c : cases) {
    play_music("/music/game2.ogg");
    screen_state = c.before;
    int started = hl_sounds_started();
    enter_screen(SCREEN_STORY, c.scene);
    EXPECT_EQ(music_name, c.music) << "scene " << c.scene << " after " << c.before;
    EXPECT_EQ(hl_sounds_started() - started, c.restarted ? 1 : 0) << "scene " << c.scene;
  }
}

// ---------------------------------------------------------------- whole game

TEST(StoryAdventure, ANewPlayersFirstStartPlaysScene1SkippedByClicksBeforeLevel1) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  // A player at level 0 counts as new, so the play button must lead to scene 1 and then level 1.
  current_player = 1;
  player_name[1] = U"NORA";
  player_level[1] = 0;
  click_at(center_x, center_y + 80);  // the menu's play button
  ASSERT_GT(run_until([] { return screen_state == SCREEN_STORY; }, 100), 0);
  EXPECT_EQ(story_scene, 1);
  int lines_seen = 0, last_line = 0;
  int frames = run_until([&] {
    for (int k = 1; k <= scene_lines(1); k++)
      if (story_clock >= story_line_end[k - 1] && story_clock < story_line_end[k] &&
          k != last_line)
        last_line = k, lines_seen++;
    // A click every 10 frames skips each line once it allows skipping. lines_seen counts each
    // change of the current line, and must reach all 12 lines of scene 1.
    if (frame_count % 10 == 0) hl_click(1);
    return screen_state != SCREEN_STORY;
  }, 3000);
  EXPECT_EQ(lines_seen, 12);
  EXPECT_LT(frames, story_line_end[12] - 1000);  // the clicks cut the scene short
  EXPECT_EQ(screen_state, SCREEN_GAME);
  EXPECT_EQ(cur_level, 1);
}

// ---------------------------------------------------------------- snapshots

// Full screen on a desktop of that width: the logical screen of that width. The scenes
// follow the intro at once; the menu would switch the input on and the loading screen would
// have loaded the logo the ending shows.
static void start_full_screen(int width) {
  ASSERT_TRUE(start_wide(width, 768));
  // The scene draws only when input is on, the menu's doing, and the ending needs logo 3, which
  // the loading screen would otherwise have loaded.
  input_enabled = 1;
  logo_img[3] = load_img("data\\logo\\l3s.png");
}

// Line `line` of a scene once the box has settled.
static void snapshot_scene(int scene, int line, const std::string& name) {
  switch_screen(SCREEN_STORY, scene);
  run_until([] { return fade_state == 1 && fade_level >= 256; }, 100);
  // As if the scene had run on to that line: the box has risen into place.
  story_frames = 400;
  dialog_y = screen_h - 90;
  story_clock = story_line_end[line - 1] + 40;
  run_frame();
  EXPECT_EQ(hl_draws_of(dialog_img), 1) << name;
  EXPECT_EQ(hl_draws_of(speaker_img), 1) << name;
  EXPECT_EQ(hl_draws_of(char1_img) + hl_draws_of(char2_img), 2) << name;
  EXPECT_EQ(hl_draws_of(scene == TENT_SCENE ? tent_img : storybg_img), 1) << name;
  snapshot(name);
}

TEST(StorySnapshots, ALineOfEverySceneAndTheEndingCaption) {
  start_full_screen(1366);
  // One line per scene, chosen by index; index 0 is unused.
  const int line_shown[STORY_SCENES + 1] = {0, 4, 6, 2, 3, 1, 2, 1, 5};
  for (int scene = 1; scene <= STORY_SCENES; scene++)
    snapshot_scene(scene, line_shown[scene], "story-" + std::to_string(scene));
  // The loop leaves the screen on the ending scene, so continue starts the ending. Jumping from 60
  // to 190 and running 10 frames lands at story_end 200, inside both the logo and the caption
  // windows.
  click_go_on();
  run_until([] { return story_end == 60; }, 100);  // the letters land and raise their dust
  story_end = 190;
  run_frames(10);
  EXPECT_EQ(hl_draws_of(logo_img[3]), 1);
  EXPECT_GT(hl_draws_of(font_img[3]), 0);
  snapshot("story-ending");
}

TEST(StorySnapshots, TheNarrowScreenKeepsTheCharactersBesideTheBox) {
  start_full_screen(1024);
  snapshot_scene(1, 12, "story-1-narrow");
  snapshot_scene(STORY_ENDING, 3, "story-8-narrow");
}
