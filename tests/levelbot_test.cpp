// levelbot_test.cpp -- the shipped board levels: every file is well formed, the special
// stones arrive in the order the help pages teach them, and the level bot, playing through
// the game's own level play, clears every level within its two-star time at the middle
// difficulty.
#include <gtest/gtest.h>

#include "board/board.h"
#include "harness.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "tools/levelbot/levelbot.h"

// ---------------------------------------------------------------- the files

// The first board file holding a stone for which `has` holds, or 0.
static int first_file_with(bool (*has)(int code, int chain)) {
  for (int n = 1; n <= BOARD_FILES; n++) {
    int code[LEVEL_RECORDS], chains[LEVEL_RECORDS];
    if (!read_level_file(level_file_path(n), code, chains)) continue;
    for (int r = 0; r < LEVEL_RECORDS; r++)
      if (code[r] >= 0 && has(code[r], chains[r])) return n;
  }
  return 0;
}

TEST(LevelFiles, EveryFileHoldsStonesAboveAnEmptyFloorRow) {
  enter_build_dir();
  for (int n = 1; n <= BOARD_FILES; n++) {
    int code[LEVEL_RECORDS], chains[LEVEL_RECORDS];
    ASSERT_TRUE(read_level_file(level_file_path(n), code, chains)) << "file " << n;
    int stones = 0;
    for (int r = 0; r < LEVEL_RECORDS; r++) {
      if (r < FIELD_COLUMNS) {
        EXPECT_LT(code[r], 0) << "file " << n << " has a stone inside the floor row";
      }
      stones += code[r] >= 0;
    }
    EXPECT_GE(stones, 10) << "file " << n;
  }
}

TEST(LevelFiles, SpecialStonesArriveInTheOrderTheHelpPagesTeach) {
  enter_build_dir();
  initlevels();
  const struct {
    const char* what;
    bool (*has)(int code, int chain);
    int map_level;  // the level whose help page teaches it
  } cases[] = {
      {"chains", [](int, int chain) { return chain >= 0 && chain <= 2; }, 6},
      {"supergems", [](int code, int) { return is_supergem(preview_kind_from_code(code)); }, 11},
      {"granite", [](int code, int) { return is_granite(preview_kind_from_code(code)); }, 16},
      {"colorers", [](int code, int) { return is_colorer(preview_kind_from_code(code)); }, 21},
  };
  for (const auto& c : cases)
    EXPECT_EQ(first_file_with(c.has), level_kind_number[c.map_level]) << c.what;
}

// ---------------------------------------------------------------- the bot plays them

class LevelBot : public ::testing::TestWithParam<int> {};

TEST_P(LevelBot, ClearsTheLevelWithinTwoStarsAtMiddleDifficulty) {
  enter_build_dir();
  ASSERT_TRUE(bot_setup(BOT_DIFFICULTY));
  LevelReport r = play_level(GetParam(), 1);
  SCOPED_TRACE(report_heading() + "\n" + report_line(r));
  EXPECT_TRUE(r.cleared);
  EXPECT_FALSE(r.lost) << "the time bar ran out";
  EXPECT_LE(r.seconds, r.two_star);
  EXPECT_GT(r.shots, 0);
  // Two time stars and the difficulty, less one, kept in the profile; then on to the map.
  EXPECT_GE(r.stars, 2 + BOT_DIFFICULTY - 1);
  EXPECT_EQ(screen_state, SCREEN_MAP);
}

INSTANTIATE_TEST_SUITE_P(BoardFiles, LevelBot, ::testing::Range(1, BOARD_FILES + 1));
