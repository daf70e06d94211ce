// players_fuzz_test.cpp -- the loaders of profiles, best times and settings fed random
// bytes and cut-off files from a fixed seed: none crashes, every value lands in range.
#include <gtest/gtest.h>

#include <random>

#include "harness.h"
#include "players/players.h"
#include "shell/shell.h"

// Empty names count as safe; otherwise a name passes only if it has at most 12 characters, does
// not start or end with a space, and holds no C0 control code, no DEL or C1 control code, and
// nothing past the Unicode range.
static bool name_is_safe(const std::u32string& name) {
  if (name.size() > 12) return false;
  if (!name.empty() && (name.front() == U' ' || name.back() == U' ')) return false;
  for (char32_t c : name)
    if (c < 32 || (c >= 127 && c < 160) || c > 0x10FFFF) return false;
  return true;
}

// Every value of slot s that indexes a table or drives a rule is in its range.
static std::string slot_out_of_range(int s) {
  // Bounds are inclusive. The first field found out of range is returned by name, so a failed
  // assertion says which field broke; an empty string means every field passed.
  auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  if (!in(difficulty[s], 1, 5)) return "difficulty";
  if (!in(stone_style[s], 1, 4)) return "stone_style";
  if (!in(player_level[s], 0, 200)) return "player_level";
  if (!in(level_in_progress[s], 0, 1)) return "level_in_progress";
  if (!in(timebar_shown[s], 0, 380)) return "timebar_shown";
  if (level_seconds[s] < 0) return "level_seconds";
  if (score[s] < 0) return "score";
  if (!in(max_level[s], 1, 200)) return "max_level";
  // Both per-level tables are checked for levels 1 to 200, and artifacts for 1 to 21.
  for (int l = 1; l <= 200; l++)
    if (!in(level_stars[s][l], 0, 7) || !in(level_state[s][l], 0, 201)) return "level tables";
  for (int a = 1; a <= 21; a++)
    if (!in(artifact_state[s][a], 0, 302)) return "artifact_state";
  if (!name_is_safe(player_name[s])) return "name";
  return "";
}

// A real profile to start from: a named player with progress in every table.
static std::string sample_profile() {
  // The profile is built in slot 1 through newplayer, so anything held there is overwritten. The
  // stone kinds k % 30 fill the board area with mostly nonzero values, so flipped bytes land on
  // real data.
  newplayer(1);
  player_name[1] = U"ΣΟΦΙΑ";
  score[1] = 8000, player_level[1] = 12, max_level[1] = 12;
  for (int l = 1; l <= 12; l++) level_stars[1][l] = 3, level_state[1][l] = 101;
  for (int k = 1; k <= 500; k++) player_board[1][k][SAVED_STONE_KIND] = k % 30;
  return profile_bytes(1);
}

// One damaged variant of `base`: cut off, bytes flipped, random, or a random name length.
static std::string mutate(const std::string& base, std::mt19937& rng) {
  // pick(n) yields 0 to n-1 and returns 0 for n == 0, so the modulo never divides by zero.
  auto pick = [&](size_t n) { return n == 0 ? 0 : (size_t)(rng() % n); };
  std::string f = base;
  switch (rng() % 4) {
    // Cut off at any length from empty up to the whole file.
    case 0: f.resize(pick(base.size() + 1)); break;
    case 1:
      // Between 1 and 64 random positions are overwritten. f is still the full-size copy of base,
      // so every index is valid.
      for (int i = 0, n = 1 + (int)pick(64); i < n; i++) f[pick(f.size())] = (char)rng();
      break;
    case 2: {
      // Entirely random bytes, of any length from 0 up to 199 bytes past the base size.
      f.resize(pick(base.size() + 200));
      for (char& c : f) c = (char)rng();
      break;
    }
    default: {
      // A random 32-bit name length is written low byte first over the stored length at byte
      // 29096, followed by 0 to 79 random name bytes. This covers lengths that are negative, huge,
      // or longer than the bytes that follow.
      uint32_t n = rng();
      for (int i = 0; i < 4; i++) f[29096 + i] = (char)(n >> (8 * i));
      f.resize(29100 + pick(80));
      for (size_t i = 29100; i < f.size(); i++) f[i] = (char)rng();
    }
  }
  return f;
}

TEST(Fuzz, ProfileLoaderNeverCrashesAndKeepsValuesInRange) {
  // With a fixed seed every run meets the same damaged files, so a failing round number can be
  // reproduced.
  std::mt19937 rng(20240611);
  std::string base = sample_profile();
  int read = 0;
  StdoutCapture quiet;  // a line for every damaged file read
  quiet.start();
  for (int round = 0; round < 400; round++) {
    // The bytes of slot 1 are taken before each read, so a refused file can be shown to have
    // changed nothing.
    std::string before = profile_bytes(1);
    std::string f = mutate(base, rng);
    if (read_profile(1, f)) {
      read++;
      ASSERT_EQ(slot_out_of_range(1), "") << "round " << round;
    } else {
      ASSERT_EQ(profile_bytes(1), before) << "round " << round;  // a refused file changes nothing
    }
  }
  quiet.stop();
  // Between 100 and 399 of the 400 files are read, which shows that the rounds met both accepted
  // and refused input.
  EXPECT_GT(read, 100);  // both kinds of input were met
  EXPECT_LT(read, 400);

  // Through the real files too: every slot damaged its own way.
  userpath = hl_temp_folder("fuzz") + "/";
  // The generator advances between calls, so each of the 15 slots gets a different damaged file.
  for (int s = 1; s <= 15; s++) write_file_bytes(profile_path(s), mutate(base, rng));
  StdoutCapture out;
  out.start();
  loadplayers(0);
  out.stop();
  for (int s = 1; s <= 15; s++) EXPECT_EQ(slot_out_of_range(s), "") << s;
}

TEST(Fuzz, BestTimesLoaderNeverCrashesAndKeepsValuesInRange) {
  std::mt19937 rng(77);
  userpath = hl_temp_folder("fuzz") + "/";
  // A new best times file is written first; level 5 then gets a Cyrillic name so the base file
  // holds non-ASCII bytes.
  loadbesttimes(FRESH_FILES);
  besttime[5] = 100, besttime_name[5] = U"ЮЛЯ";
  savebesttimes();
  std::string base = read_file_bytes(userpath + "besttimes.ppp");
  for (int round = 0; round < 200; round++) {
    std::string f = base;
    // On odd rounds the length becomes anything from 0 to 3299, which can also lengthen the
    // 3200-byte file with zero bytes.
    if (round % 2) f.resize(rng() % 3300);
    for (int i = 0, n = (int)(rng() % 200); i < n && !f.empty(); i++)
      f[rng() % f.size()] = (char)rng();
    read_besttimes(f);
    for (int l = 1; l <= 200; l++) {
      // A time of -1 stands for no recorded time.
      ASSERT_GE(besttime[l], -1) << round;
      ASSERT_TRUE(name_is_safe(besttime_name[l])) << round;
    }
  }
  // A three-byte file cannot hold the records; after loading, the file is written again at its
  // full 3200 bytes.
  write_file_bytes(userpath + "besttimes.ppp", "\x01\x02\x03");
  StdoutCapture out;
  out.start();
  loadbesttimes(0);
  out.stop();
  EXPECT_EQ(read_file_bytes(userpath + "besttimes.ppp").size(), 3200u);
}

TEST(Fuzz, SettingsLoaderNeverCrashesAndKeepsValuesInRange) {
  std::mt19937 rng(4242);
  // The pieces mix valid values with out-of-range numbers, values past the int range, text that is
  // not a number, empty lines and a control byte.
  const char* pieces[] = {"1", "0", "-1", "42", "9999", "-99999999999", "350", "15", "16",
                          "x", "", " 7", "\x01", "3.5", "0x10", "2147483648"};
  userpath = hl_temp_folder("fuzz") + "/";
  for (int round = 0; round < 300; round++) {
    std::string text;
    for (int line = 0, n = (int)(rng() % 10); line < n; line++)
      text += std::string(pieces[rng() % std::size(pieces)]) + (rng() % 3 ? "\r\n" : "\n");
    // Every fifth round also ends in 40 random bytes.
    if (round % 5 == 0)
      for (int i = 0; i < 40; i++) text += (char)rng();
    write_file_bytes(userpath + "settings.txt", text);
    loadsettings();
    ASSERT_TRUE(fullscreen == 0 || fullscreen == 1) << round;
    ASSERT_TRUE(selected_mode >= 1 && selected_mode <= MODE_COUNT) << round;
    ASSERT_TRUE(music_volume >= 0 && music_volume <= 350) << round;
    ASSERT_TRUE(sfx_volume >= 0 && sfx_volume <= 350) << round;
    // -1 means no current player.
    ASSERT_TRUE(current_player == -1 || (current_player >= 1 && current_player <= 15)) << round;
    // The layer and cursor settings mean something for every value; a save keeps them.
    int layered = bg_layered, cursor = cursor_mode;
    // Saving and reloading must give back the same layer and cursor values.
    savesettings(0);
    loadsettings();
    ASSERT_EQ(bg_layered, layered) << round;
    ASSERT_EQ(cursor_mode, cursor) << round;
  }
}

TEST(Fuzz, EveryNameOfUnicodeCharactersSurvivesEncoding) {
  std::mt19937 rng(9);
  // The ranges leave out control codes, the surrogates D800–DFFF and FFFE–FFFF, so every drawn
  // character is a valid code point; names run from 0 to 12 characters.
  const char32_t ranges[][2] = {{32, 126}, {160, 255}, {0x370, 0x3FF}, {0x400, 0x4FF},
                                {0x800, 0xD7FF}, {0xE000, 0xFFFD}, {0x10000, 0x10FFFF}};
  for (int round = 0; round < 2000; round++) {
    std::u32string name;
    for (int i = 0, n = (int)(rng() % 13); i < n; i++) {
      const char32_t* r = ranges[rng() % std::size(ranges)];
      name += (char32_t)(r[0] + rng() % (r[1] - r[0] + 1));
    }
    ASSERT_EQ(decode_name(encode_name(name)), name) << round;
    // Random bytes of any decoding must come out of safe_name as a safe name.
    std::string junk(rng() % 60, '\0');
    for (char& c : junk) c = (char)rng();
    ASSERT_TRUE(name_is_safe(safe_name(decode_name(junk)))) << round;
  }
}
