// audio_test.cpp -- the sound player's rules on the headless backend: effect volume, pan and
// the once-a-frame limit, the music level following the setting and the picture's fades,
// the title music running on between menu and map, the suspend pause, and a missing probe
// sound silencing every effect.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "audio/audio.h"
#include "harness.h"
#include "shell/screens.h"
#include "shell/shell.h"

// What update_music does between two frames of the game.
static void next_frame() { update_music(); }

// ---------------------------------------------------------------- effects

TEST(AudioEffects, VolumeUpToTenPlaysNothingAboveItPlaysAtTheSetting) {
  ASSERT_TRUE(load_sounds());
  struct Case { int setting; bool plays; } cases[] = {
      {0, false}, {10, false}, {11, true}, {350, true}};
  for (auto c : cases) {
    sfx_volume = c.setting;
    int before = hl_sounds_started();
    int ch = play_sfx(SFX_CLICK, center_x);
    EXPECT_EQ(hl_sounds_started() - before, c.plays ? 1 : 0) << c.setting;
    if (c.plays) {
      ASSERT_NE(hl_channel(ch), nullptr);
      EXPECT_FLOAT_EQ(hl_channel(ch)->volume, c.setting * 0.0028571f) << c.setting;
      EXPECT_EQ(hl_channel(ch)->path, "data\\sound\\click.ogg");
    }
    next_frame();
  }
}

TEST(AudioEffects, OneSoundStartsOncePerFrameOthersStillPlay) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  int before = hl_sounds_started();
  EXPECT_NE(play_sfx(SFX_STONECRACK, 100), 0);
  EXPECT_EQ(play_sfx(SFX_STONECRACK, 700), 0);  // a second stone breaking in the same frame
  EXPECT_NE(play_sfx(SFX_MATCH, 400), 0);
  EXPECT_EQ(hl_sounds_started() - before, 2);
  run_frames(1);
  EXPECT_NE(play_sfx(SFX_STONECRACK, 100), 0);  // the next frame it can start again
}

TEST(AudioEffects, PanFollowsTheScreenPosition) {
  ASSERT_TRUE(load_sounds());
  struct Case { int width, x; float pan; } cases[] = {
      {1024, 512 - 400, -0.34f}, {1024, 512, 0.0f}, {1024, 512 + 400, 0.34f},
      {1366, 0, -0.58055f}, {1366, 1366, 0.58055f}};
  for (auto c : cases) {
    center_x = c.width / 2;
    int ch = play_sfx(SFX_CONTACT, c.x);
    ASSERT_NE(hl_channel(ch), nullptr);
    EXPECT_NEAR(hl_channel(ch)->pan, c.pan, 1e-4) << c.width << " " << c.x;
    next_frame();
  }
}

TEST(AudioEffects, NothingStartsWhilePausedOrForAnEmptySlot) {
  ASSERT_TRUE(load_sounds());
  int before = hl_sounds_started();
  paused = 1;
  EXPECT_EQ(play_sfx(SFX_CLICK, center_x), 0);
  paused = -1;
  EXPECT_EQ(play_sfx(30, center_x), 0);  // 30 and 41 hold no sound
  EXPECT_EQ(play_sfx(41, center_x), 0);
  EXPECT_EQ(hl_sounds_started(), before);
}

// A data folder holding only some effects: without "click.ogg" none of them loads.
// Every sound file missing is logged once; without the probe sound nothing else is tried.
TEST(AudioEffects, MissingProbeSoundSilencesEveryEffect) {
  struct Case { bool with_click; bool crack_plays; } cases[] = {{false, false}, {true, true}};
  for (auto c : cases) {
    std::string root = hl_temp_folder("sound");
    create_dir(root + "/data/sound", true);
    std::vector<std::string> files = {"stonecrack.ogg", "liane.ogg"};
    if (c.with_click) files.push_back("click.ogg");
    for (const std::string& f : files)
      write_file_bytes(root + "/data/sound/" + f,
                       read_file_bytes(std::string(TOLVANOR_BUILD_DIR) + "/data/sound/" + f));
    ASSERT_EQ(chdir(root.c_str()), 0);
    StdoutCapture out;
    out.start();
    initsound();
    std::string log = out.stop();
    EXPECT_EQ(sound_ok, c.with_click ? 1 : 0);
    int effects = 0;
    for (int i = 1; i <= SFX_COUNT; i++) effects += sfx_files[i] != nullptr;
    EXPECT_EQ(count_lines_starting(log, "error LoadSound "), c.with_click ? effects - 3 : 1);
    EXPECT_EQ(count_lines_starting(log, "error LoadSound data\\sound\\click.ogg"),
              c.with_click ? 0 : 1);
    int before = hl_sounds_started();
    EXPECT_EQ(play_sfx(SFX_STONECRACK, center_x) != 0, c.crack_plays);
    EXPECT_EQ(play_sfx(SFX_MATCH, center_x), 0);  // never there: its slot stays empty
    EXPECT_EQ(hl_sounds_started() - before, c.crack_plays ? 1 : 0);
    next_frame();
  }
}

// ---------------------------------------------------------------- music level

TEST(AudioMusic, LevelFollowsTheSettingByFivesWithoutSwinging) {
  struct Case { int from, setting, settles_at, frames; } cases[] = {
      {350, 0, 0, 70},      // 350 down to 0 in 70 frames
      {0, 280, 280, 56},
      {0, 283, 280, 56},    // 3 away: stays 3 below
      {0, 284, 280, 56},    // 4 away: stays 4 below
      {300, 283, 280, 4},
      {350, 9, 5, 69},
  };
  for (auto c : cases) {
    int level = c.from, frames = 0;
    for (int f = 1; f <= 400; f++) {
      int next = step_music_level(level, c.setting);
      if (next != level) frames = f;
      EXPECT_EQ(std::abs(next - level) % 5, 0);
      EXPECT_LE(std::abs(next - level), 5);
      level = next;
    }
    EXPECT_EQ(level, c.settles_at) << c.from << " -> " << c.setting;
    EXPECT_EQ(frames, c.frames) << c.from << " -> " << c.setting;
  }
}

// The options slider: down to 0 the level falls over 70 frames, and any setting below 10
// is silent from the next frame on.
TEST(AudioMusic, SettingsBelowTenSilenceTheTrackAtOnce) {
  struct Case { int setting; bool silent; } cases[] = {
      {0, true}, {9, true}, {10, false}, {200, false}};
  for (auto c : cases) {
    ASSERT_TRUE(load_sounds());
    screen_state = SCREEN_MENU;
    fade_level = 256;
    music_volume = music_level = 350;
    play_music("/music/title.ogg");
    next_frame();
    music_volume = c.setting;
    for (int f = 1; f <= 70; f++) {
      next_frame();
      EXPECT_EQ(music_level, std::max(350 - 5 * f, c.setting - c.setting % 5)) << c.setting;
      float expected = c.silent ? 0.0f : music_level * 0.0028571f;
      EXPECT_NEAR(hl_channel(music_channel)->volume, expected, 1e-5) << c.setting << " " << f;
    }
  }
}

TEST(AudioMusic, ATrackIsCuedSilentlyAndStartedByTheNextFrame) {
  ASSERT_TRUE(load_sounds());
  screen_state = SCREEN_GAME;
  fade_level = 128;  // half way through the fade-in
  music_volume = music_level = 280;
  play_music("/music/game1.ogg");
  const HlChannel* ch = hl_channel(music_channel);
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->path, "data/music/game1.ogg");
  EXPECT_TRUE(ch->loop);
  EXPECT_TRUE(ch->paused);
  next_frame();
  EXPECT_FALSE(ch->paused);
  EXPECT_NEAR(ch->volume, 280 * 0.0028571f * 0.5f, 1e-5);  // the music fades with the picture

  int old = music_channel;
  play_music("/music/game2.ogg");  // a new track stops the old one
  EXPECT_TRUE(hl_channel(old)->stopped);
  stop_music();
  EXPECT_TRUE(hl_channel(music_channel)->stopped);
}

TEST(AudioMusic, TitleRunsOnUnfadedBetweenMenuAndMapButFadesIntoAStory) {
  struct Case { int screen, target, prev; bool fades; } cases[] = {
      {SCREEN_MENU, SCREEN_MAP, SCREEN_LOADING, false},  // menu fading out to the map
      {SCREEN_MAP, SCREEN_MENU, SCREEN_MENU, false},     // and back
      {SCREEN_MAP, SCREEN_MAP, SCREEN_MENU, false},      // on the map entered from the menu
      {SCREEN_MENU, SCREEN_MENU, SCREEN_MAP, false},     // on the menu entered from the map
      {SCREEN_MAP, SCREEN_STORY, SCREEN_MENU, true},     // the map fading into a story
      {SCREEN_MAP, SCREEN_GAME, SCREEN_MENU, false},
      {SCREEN_MAP, SCREEN_MAP, SCREEN_GAME, true},       // the map entered from a level
      {SCREEN_MENU, SCREEN_MENU, SCREEN_LOADING, true},
      {SCREEN_GAME, SCREEN_MAP, SCREEN_MAP, true},
  };
  ASSERT_TRUE(load_sounds());
  music_volume = music_level = 200;
  play_music("/music/title.ogg");
  for (auto c : cases) {
    screen_state = c.screen, fade_target = c.target, prev_screen = c.prev;
    fade_level = 64;
    next_frame();
    float full = 200 * 0.0028571f;
    EXPECT_NEAR(hl_channel(music_channel)->volume, c.fades ? full * 0.25f : full, 1e-5)
        << c.screen << " " << c.target << " " << c.prev;
  }
}

// ---------------------------------------------------------------- music through the game

TEST(AudioMusic, LoadingScreenRaisesTheTitleFromSilence) {
  ASSERT_TRUE(start_game());
  ASSERT_GE(run_until([] { return screen_state == SCREEN_LOADING; }, 2000), 0);
  EXPECT_EQ(music_name, "/music/title.ogg");
  ASSERT_NE(hl_channel(music_channel), nullptr);
  EXPECT_EQ(hl_channel(music_channel)->path, "data/music/title.ogg");
  int level = music_level;
  run_frames(10);
  EXPECT_EQ(music_level, std::min(level + 50, music_volume));
  EXPECT_TRUE(channel_playing(music_channel));
}

TEST(AudioMusic, SuspendPausesTheMusicUntilThePauseEnds) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  play_music("/music/title.ogg");
  run_frames(1);
  ASSERT_TRUE(channel_playing(music_channel));
  hl_event(EVENT_SUSPEND);
  run_frames(1);
  EXPECT_TRUE(hl_channel(music_channel)->paused);
  EXPECT_EQ(play_sfx(SFX_CLICK, center_x), 0);  // no effects while paused either
  hl_event(EVENT_RESUME);
  run_frames(5);
  EXPECT_TRUE(hl_channel(music_channel)->paused);  // the pause panel waits for a click
  paused = -1;                                     // as its click does
  run_frames(1);
  EXPECT_TRUE(channel_playing(music_channel));
}

TEST(AudioMusic, MissingTrackGivesSilenceAndNothingElseChanges) {
  ASSERT_TRUE(load_sounds());
  play_music("/music/nothing.ogg");
  EXPECT_EQ(music_sound, nullptr);
  next_frame();
  EXPECT_FALSE(channel_playing(music_channel));
  EXPECT_NE(play_sfx(SFX_CLICK, center_x), 0);
}
