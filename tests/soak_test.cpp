// soak_test.cpp -- the whole game under random input at full speed: clicks, drags, keys,
// typed letters, focus changes, window resizes and the close box, across every screen the
// input reaches. Nothing may crash or stop the frames, and the user folder must hold whole
// files afterwards. TOLVANOR_SOAK_FRAMES sets the length (1000000 for a long run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>

#include "harness.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"

static int soak_frames() {
  const char* v = getenv("TOLVANOR_SOAK_FRAMES");
  return v && atoi(v) > 0 ? atoi(v) : 20000;
}

// One frame's worth of random input, weighted towards what players do most: moving and
// clicking; now and then a key, a letter, a drag, a focus change, a resize or the close box.
static void random_input(std::mt19937& rng, bool& held) {
  auto chance = [&](int per_thousand) { return (int)(rng() % 1000) < per_thousand; };
  if (chance(300)) hl_move((int)(rng() % 1366), (int)(rng() % 768));
  if (chance(60)) hl_click(1);
  if (chance(8)) hl_click(2);
  if (chance(10)) {
    held = !held;
    held ? hl_press(1) : hl_release(1);
  }
  static const int keys[] = {KEY_ESC, KEY_ENTER, KEY_SPACE, KEY_BACKSPACE, KEY_F1};
  if (chance(15)) {
    int key = keys[rng() % (sizeof keys / sizeof keys[0])];
    hl_key_down(key);
    hl_key_up(key);
  }
  if (chance(10)) hl_type((int)(U'A' + rng() % 26));
  if (chance(2)) hl_type((int)(0xC0 + rng() % 64));
  if (chance(3)) hl_event(EVENT_SUSPEND);
  if (chance(6)) hl_event(EVENT_RESUME);
  if (chance(2)) hl_set_window_size(400 + (int)(rng() % 1200), 300 + (int)(rng() % 700));
  if (chance(1)) hl_close_window();
}

// Random clicks seldom find their way deep into the game, so now and then the soak jumps:
// into a random level (as "--level N" does), or to the map, the tent or a story scene.
static void random_jump(std::mt19937& rng) {
  if (rng() % 600 != 0) return;
  switch (rng() % 4) {
    case 0: start_at_level(1 + (int)(rng() % 105)); break;
    case 1: switch_screen(SCREEN_MAP, 0); break;
    case 2: switch_screen(SCREEN_TENT, 0); break;
    default: switch_screen(SCREEN_STORY, 1 + (int)(rng() % 8)); break;
  }
}

// Every file of the user folder is whole.
static void expect_whole_files(const std::string& dir) {
  EXPECT_EQ(read_file_bytes(dir + "besttimes.ppp").size(), 3200u);
  for (int s = 1; s <= PLAYER_SLOTS; s++) {
    std::string bytes = read_file_bytes(dir + "players" + std::to_string(s) + ".ppp");
    ASSERT_GE(bytes.size(), 29100u) << s;
    EXPECT_EQ(bytes.size(), 29100u + (uint32_t)int_at(bytes, 7274)) << s;
  }
  std::string settings = read_file_bytes(dir + "settings.txt");
  EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 9);  // seven numbers, a language, flashes
}

TEST(Soak, RandomInputAcrossEveryScreen) {
  std::string dir = user_folder_of(use_fresh_user_folder());
  ASSERT_TRUE(start_game(true));
  player_name[1] = U"SOAK";
  current_player = 1;
  std::mt19937 rng(20261213);
  seed_random(7);
  bool held = false;
  std::set<int> screens;
  int frames = soak_frames(), restarts = 0;
  for (int f = 0; f < frames; f++) {
    random_input(rng, held);
    if (screen_state != SCREEN_INTRO && screen_state != SCREEN_LOADING) random_jump(rng);
    run_frame();
    screens.insert(screen_state);
    if (quit_flag) {  // the quit popup was confirmed: the game starts again on the menu
      quit_flag = 0;
      restarts++;
      enter_screen(SCREEN_MENU, 0);
    }
  }
  std::string seen;
  for (int s : screens) seen += " " + std::to_string(s);
  printf("soak: %d frames, %d quits, screens%s\n", frames, restarts, seen.c_str());
  EXPECT_EQ(failed_saves(), 0);
  EXPECT_GE(screens.size(), 5u);
  expect_whole_files(dir);
}
