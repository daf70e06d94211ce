// level.cpp -- the level state the board and the minigames read, and the scoring.
#include <algorithm>

#include "board/board.h"
#include "play.h"
#include "players/players.h"
#include "text/text.h"

int selected_level = 1, cur_level = 1, level_frames = 0, timebar = TIMEBAR_MAX;
int lose_counter = 0, combo_mult = 1, combo_timer = 0;

static bool board_level() {
  return cur_level >= 1 && cur_level <= LEVEL_SLOTS && level_kind[cur_level] == KIND_BOARD;
}

void addscore(int points, int x, int y, int code, int chain) {
  if (board_level() && code >= SCORE_DOUBLED_FIRST && code <= SCORE_DOUBLED_LAST) points *= 2;
  int value = points * combo_mult;
  if (valid_slot(current_player)) score[current_player] += value;
  combo_timer = COMBO_FRAMES;
  if (chain == 1) combo_mult++;
  add_score_popup(value, x, (float)y, std::clamp(code, 1, COLOURS));
}

int player_difficulty() { return valid_slot(current_player) ? difficulty[current_player] : 3; }
int player_stone_style() { return valid_slot(current_player) ? stone_style[current_player] : 1; }
