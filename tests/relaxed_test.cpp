// relaxed_test.cpp -- the relaxed difficulty takes the time bar away in every kind of level:
// a board, the picture puzzle, match-three and the ball game all keep a full bar however
// long the player takes, while the next difficulty drains it in each.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "minigames/minigames.h"

TEST(Relaxed, EveryKindOfLevelKeepsItsTimeBar) {
  const struct { int level, kind; } levels[] = {
      {1, LEVEL_BOARD}, {5, LEVEL_PUZZLE}, {10, LEVEL_MATCH3}, {15, LEVEL_BALL}};
  start_as_player(1);
  for (int diff : {1, 2})
    for (const auto& l : levels) {
      difficulty[1] = diff;
      level_in_progress[1] = 0;
      enter_level(l.level);
      ASSERT_EQ(running_level_kind(), l.kind) << l.level;
      run_level_to(CLOCK_FROM + 10);
      int bar = timebar;
      run_level_to(CLOCK_FROM + 600);  // twelve seconds of doing nothing
      if (diff == 1) EXPECT_EQ(timebar, bar) << "relaxed, level " << l.level;
      else EXPECT_LT(timebar, bar) << "easy, level " << l.level;
    }
}
