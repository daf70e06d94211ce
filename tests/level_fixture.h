// level_fixture.h -- the real game on the headless backend inside a level: a player, a level
// entered through the game screen's own entry, frames run past the level's popups, clicks at
// logical points.
#pragma once

#include <gtest/gtest.h>

#include "board/board.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"

constexpr int POPUP_OPEN = 16;  // popup_fade of a fully open popup

// The real start-up, then player 1 ("ADA") at difficulty `diff`.
inline void start_as_player(int diff) {
  ASSERT_TRUE(start_game());
  input_enabled = 1;
  current_player = 1;
  player_name[1] = U"ADA";
  difficulty[1] = diff;
}

// Level n from its start as the map starts it (the fade is skipped); the furthest level is
// at least n.
inline void enter_level(int level) {
  max_level[current_player] = std::max(max_level[current_player], level);
  player_level[current_player] = level;
  start_at_level(level);
}

// Runs frames until the level frame reaches n, closing the popups the level opens (its help
// and the difficulty choice) as soon as they are fully open.
inline void run_level_to(int n) {
  int took = run_until(
      [n] {
        if (popup_fade == POPUP_OPEN) closepopup();
        return level_frames >= n;
      },
      n * 3 + 200);
  ASSERT_GE(took, 0) << "level frame " << n << " not reached (at " << level_frames << ")";
}

// Moves the pointer to a logical point, lets a frame see it there, then clicks.
inline void click_at(float x, float y, int button = 1) { click_at_logical(x, y, button); }

// A fresh press of a key for one frame.
inline void press_key(int key) {
  hl_key_down(key);
  run_frame();
  hl_key_up(key);
}
