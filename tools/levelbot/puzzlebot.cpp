// puzzlebot.cpp -- the level bot's hand on the picture puzzle: it points at the first tile
// that is not upright and clicks it the shorter way round, tile after tile, then lets the
// win sequence run, closes the artifact's popup and clicks the win panel away.
#include <algorithm>
#include <cstdlib>

#include "board/board.h"
#include "levelbot.h"
#include "minigames/minigames.h"
#include "platform/headless/headless.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"

enum { LEFT_BUTTON = 1, RIGHT_BUTTON = 2 };

int start_puzzle_level(int variant) {
  int level = 0;
  for (int n = LEVEL_SLOTS; n >= 1; n--)
    if (level_kind[n] == LEVEL_PUZZLE && level_kind_number[n] == variant) level = n;
  if (level == 0) return 0;
  selected_level = level;
  player_level[current_player] = level;
  max_level[current_player] = std::max(max_level[current_player], level);
  level_in_progress[current_player] = 0;
  enter_screen(SCREEN_GAME, 0);
  return level;
}

// The first tile not upright, or NO_TILE.
static int first_crooked_tile() {
  for (int k = 0; k < puzzle_grid * puzzle_grid; k++)
    if (!tile_upright(puzzle_angles()[k + 1])) return k;
  return NO_TILE;
}

// A quarter turn back (left) undoes a tile a quarter turn on; anything else turns on (right).
static int button_for(int angle) {
  return (angle % 360 + 360) % 360 == QUARTER_TURN ? LEFT_BUTTON : RIGHT_BUTTON;
}

// One frame of the hand: point at the crooked tile; once the pointer has rested there for a
// frame and the puzzle takes input, click it.
static void puzzle_hand(int* pointed) {
  close_popups();
  int k = first_crooked_tile();
  if (k == NO_TILE || puzzle_turning != NO_TILE) return;
  if (*pointed == k && mg_input_ok) {
    hl_click(button_for(puzzle_angles()[k + 1]));
    return;
  }
  int mx, my;
  unmap_pointer((int)tile_x(k), (int)tile_home_y[k], &mx, &my);
  hl_move(mx, my);
  *pointed = k;
}

bool play_puzzle_by_bot(int max_frames) {
  int pointed = NO_TILE;
  bool won = false;
  for (int f = 0; f < max_frames; f++) {
    if (won && screen_state != SCREEN_GAME) return true;
    if (screen_state == SCREEN_GAME && running_level_kind() == LEVEL_PUZZLE) puzzle_hand(&pointed);
    if (level_end_go == WIN_CLICK_FROM + 1) hl_click(LEFT_BUTTON);  // the win panel, clicked away
    run_frame();
    won = won || level_end_go > 0;
  }
  return false;
}
