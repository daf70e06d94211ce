// level.cpp -- the level state the board and the minigames read, and the scoring.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "play.h"
#include "players/players.h"
#include "shell/shell.h"
#include "text/text.h"

int selected_level = 1, cur_level = 1, level_frames = 0, timebar = TIMEBAR_MAX;
int timeout_frames = 0, level_end_go = 0, lose_counter = 0;
int time_used = TIME_UNKNOWN, stars_total = STARS_UNKNOWN;
int combo_mult = 1, combo_timer = 0, new_stars_level = 0;

void reset_level_state() {
  clearparticles();
  clearrisingglows();
  clearflashstrikes();
  popup_fade = 0;
  paused = -1;
  level_end_go = 0;
  lose_counter = 0;
  timeout_frames = 0;
  stars_total = STARS_UNKNOWN;
  time_used = TIME_UNKNOWN;
  sweep_x = SWEEP_START;
  level_frames = 0;
  new_stars_level = 0;
  combo_mult = 1;
  combo_timer = 0;
}

std::vector<StateSpan> level_play_state() {
  return {span_of(timebar), span_of(timeout_frames), span_of(combo_mult), span_of(combo_timer),
          span_of(score)};
}

bool level_input_held() {
  return paused == 1 || popup_fade > 0 || level_end_go > 0 || lose_counter > 0;
}

int running_level_kind() {
  return cur_level >= 1 && cur_level <= LEVEL_SLOTS ? level_kind[cur_level] : LEVEL_BOARD;
}

void addscore(int points, int x, int y, int code, int chain) {
  bool colorer = code >= SCORE_DOUBLED_FIRST && code <= SCORE_DOUBLED_LAST;
  if (running_level_kind() == LEVEL_BOARD && colorer) points *= 2;
  int value = points * combo_mult;
  // A score at the top stays there rather than turning negative.
  if (valid_slot(current_player))
    score[current_player] = (int)std::min<int64_t>(INT_MAX, (int64_t)score[current_player] + value);
  combo_timer = COMBO_FRAMES;
  if (chain == 1) combo_mult++;
  add_score_popup(value, x, (float)y, std::clamp(code, 1, COLOURS));
}

int player_difficulty() { return valid_slot(current_player) ? difficulty[current_player] : 3; }
int player_stone_style() { return valid_slot(current_player) ? stone_style[current_player] : 1; }
