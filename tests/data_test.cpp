// data_test.cpp -- every file the game loads on its way through the screens is in the
// generated data: a normal run prints no "error Load…" line.
#include <gtest/gtest.h>

#include "harness.h"
#include "shell/screens.h"
#include "shell/shell.h"

TEST(DataFiles, NothingTheScreensLoadIsMissing) {
  StdoutCapture out;
  out.start();
  if (!start_game()) {
    std::string log = out.stop();
    FAIL() << "the game did not start\n" << log;
  }
  go_to_menu();
  for (int screen : {SCREEN_MAP, SCREEN_GAME, SCREEN_TENT, SCREEN_STORY, SCREEN_MENU}) {
    switch_screen(screen, 1);
    run_until([screen] { return screen_state == screen; }, 100);
    run_frames(20);
  }
  std::string log = out.stop();
  EXPECT_EQ(count_lines_starting(log, "error"), 0) << log;
  EXPECT_EQ(screen_state, SCREEN_MENU);
}
