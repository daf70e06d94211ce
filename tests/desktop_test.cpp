// desktop_test.cpp -- what the desktop asks of the game: a stop signal saves everything (a
// level in play too) and ends with status 0; the command line's display choice holds for
// one run while F11 switches for good; F12 saves the frame as a new PNG in the pictures
// folder.
#include <SDL_image.h>
#include <signal.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "level_fixture.h"

// The game ends through end_program, which the headless backend turns into this exception.
static void expect_end_with_status_0() {
  try {
    run_frame();
    FAIL() << "the game went on after the signal";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("end_program(0)", 0), 0u) << e.what();
  }
}

static std::string setting_line(int n) {
  std::string text = read_file_bytes(userpath + "settings.txt"), line;
  for (int i = 1; i <= n; i++) {
    size_t end = text.find("\r\n");
    line = text.substr(0, end);
    text = end == std::string::npos ? "" : text.substr(end + 2);
  }
  return line;
}

// ---------------------------------------------------------------- Stop signals

// A level in play when the signal comes: the player is saved with the level resumable, the
// settings with what changed since their last save.
static void signal_during_level(int sig) {
  start_as_player(2);
  play_flag = 1;  // play entered through the menu, as a player does
  enter_level(3);
  run_level_to(LEVEL_INTRO + 50);
  music_volume = 123;
  std::remove((userpath + "settings.txt").c_str());

  catch_stop_signals();
  raise(sig);
  expect_end_with_status_0();

  EXPECT_EQ(int_at(read_file_bytes(profile_path(1)), 4), 1);  // level_in_progress
  EXPECT_EQ(setting_line(3), "123");
}

TEST(StopSignal, TermDuringALevelSavesItResumable) { signal_during_level(SIGTERM); }
TEST(StopSignal, IntDuringALevelSavesItResumable) { signal_during_level(SIGINT); }
TEST(StopSignal, HupDuringALevelSavesItResumable) { signal_during_level(SIGHUP); }

TEST(StopSignal, OnTheMenuWithoutAPlayerSavesTheSettings) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  std::remove((userpath + "settings.txt").c_str());
  catch_stop_signals();
  raise(SIGTERM);
  expect_end_with_status_0();
  EXPECT_EQ(setting_line(1), "0");
}

TEST(StopSignal, TheCloseBoxStillAsksFirst) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  catch_stop_signals();
  hl_close_window();
  run_frame();
  EXPECT_EQ(popup_id, POPUP_QUIT);
  EXPECT_EQ(quit_flag, 0);
}

// ---------------------------------------------------------------- Display switch

// --windowed or --fullscreen decide this run only; F11 (and Alt+Enter, which the window
// reports as F11) switches, and that choice is the player's and kept.
TEST(DisplaySwitch, CommandLineHoldsForOneRunAndF11IsKept) {
  struct Case {
    int stored, override_with;
  } cases[] = {{0, 1}, {1, 0}, {1, -1}, {0, -1}};
  ASSERT_TRUE(start_game());
  go_to_menu();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " / " + std::to_string(c.override_with));
    write_file_bytes(userpath + "settings.txt",
                     std::to_string(c.stored) + "\r\n1\r\n280\r\n280\r\n-1\r\n1\r\n-1\r\n");
    display_override = c.override_with;
    loadall();
    ASSERT_TRUE(instgraphic());
    int now = c.override_with >= 0 ? c.override_with : c.stored;
    EXPECT_EQ(fullscreen, now);
    EXPECT_EQ(hl_graphics().depth == 0, now == 0);
    savesettings(0);
    EXPECT_EQ(setting_line(1), std::to_string(c.stored));  // the file keeps its own choice

    press_key(KEY_F11);
    EXPECT_EQ(fullscreen, 1 - now);
    EXPECT_EQ(hl_graphics().depth == 0, now == 1);
    EXPECT_EQ(setting_line(1), std::to_string(1 - now));
    EXPECT_EQ(display_override, -1);
  }
}

// ---------------------------------------------------------------- Screenshots

// A home folder of its own, with the desktop's configuration inside it.
static std::string fresh_home() {
  std::string home = hl_temp_folder("home");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  return home;
}

TEST(Screenshot, PicturesFolderFollowsTheDesktopsUserDirs) {
  struct Case {
    const char* user_dirs;  // the line of user-dirs.dirs, or null for no file
    const char* made;       // the folder that exists under the home folder, or null
    const char* found;      // the answer under the home folder, "" for none
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", "Bilder", "/Bilder/"},
      {"XDG_PICTURES_DIR=\"$HOME/Gone\"", "Pictures", "/Pictures/"},
      {"XDG_PICTURES_DIR=\"relative/Pictures\"", "Pictures", "/Pictures/"},
      {"# XDG_PICTURES_DIR=\"$HOME/Bilder\"", "Pictures", "/Pictures/"},
      {nullptr, "Pictures", "/Pictures/"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user_dirs ? c.user_dirs : "no user-dirs.dirs");
    std::string home = fresh_home();
    if (c.user_dirs) {
      create_dir(home + "/.config", true);
      write_file_bytes(home + "/.config/user-dirs.dirs",
                       std::string("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n") + c.user_dirs + "\n");
    }
    if (c.made) create_dir(home + "/" + c.made, true);
    EXPECT_EQ(pictures_folder(), *c.found ? home + c.found : "");
  }
}

TEST(Screenshot, NeverWritesOverAFile) {
  std::string stem = hl_temp_folder("shots") + "/Tolvanor-2026-12-13_10-00-00";
  hl_enable_raster(true);
  ASSERT_TRUE(start_game());
  run_frames(3);
  write_file_bytes(stem + "-2.png", "kept");
  EXPECT_EQ(save_screenshot(stem), stem + ".png");
  EXPECT_EQ(save_screenshot(stem), stem + "-3.png");
  EXPECT_EQ(read_file_bytes(stem + "-2.png"), "kept");
}

TEST(Screenshot, F12SavesTheFrameIntoThePicturesFolderWithALogLineAndANotice) {
  std::string home = fresh_home();
  create_dir(home + "/Pictures", true);
  hl_enable_raster(true);
  ASSERT_TRUE(start_game());
  go_to_menu();
  StdoutCapture out;
  out.start();
  press_key(KEY_F12);
  std::string log = out.stop();

  ASSERT_EQ(count_lines_starting(log, "Screenshot saved: " + home + "/Pictures/Tolvanor-"), 1)
      << log;
  std::string path = log.substr(log.find(home));
  path = path.substr(0, path.find('\n'));
  EXPECT_EQ(shot_name, path.substr(path.rfind('/') + 1));
  EXPECT_GT(shot_notice, 0);
  Picture shot = load_picture(path);
  ASSERT_EQ(shot.w, screen_w);
  ASSERT_EQ(shot.h, screen_h);
  // The menu's picture, not an empty frame: light and dark pixels both.
  int darkest = 255, lightest = 0;
  for (int y = 0; y < shot.h; y += 16)
    for (int x = 0; x < shot.w; x += 16) {
      darkest = std::min(darkest, shot.light(x, y));
      lightest = std::max(lightest, shot.light(x, y));
    }
  EXPECT_GT(lightest - darkest, 100);
}
