// level.cpp -- one level's state from its start: the start itself, the time bar and the
// level clock, scoring and the combo, and the unfinished level kept in the profile.
//
// [SECTION] State  [SECTION] Start  [SECTION] Time bar and clock  [SECTION] Scoring
// [SECTION] Unfinished level
#include <algorithm>
#include <climits>
#include <cstdint>

#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "minigames/minigames.h"
#include "play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"
#include "text/text.h"

// ---------------------------------------------------------------- [SECTION] State

int selected_level = 1, cur_level = 1, level_frames = 0, timebar = TIMEBAR_MAX;
int timeout_frames = 0, level_end_go = 0, lose_counter = 0;
int time_used = TIME_UNKNOWN, stars_total = STARS_UNKNOWN;
int combo_mult = 1, combo_timer = 0, new_stars_level = 0;

static int clock_seen = 0;  // the one-second timer's ticks the level clock has counted

void reset_level_state() {
  clearparticles();
  clearrisingglows();
  clearflashstrikes();
  popup_fade = 0;
  paused = -1;
  help_browse = 0;
  map_reward_level = 0;
  level_end_go = 0;
  mg_end_counter = 0;
  lose_counter = 0;
  timeout_frames = 0;
  stars_total = STARS_UNKNOWN;
  time_used = TIME_UNKNOWN;
  sweep_x = SWEEP_START;
  level_frames = 0;
  new_stars_level = 0;
  combo_mult = 1;
  combo_timer = 0;
  clock_seen = 0;
  reset_game_screen();
  reset_endings();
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

int player_difficulty() { return valid_slot(current_player) ? difficulty[current_player] : 3; }
int player_stone_style() { return valid_slot(current_player) ? stone_style[current_player] : 1; }

// The table row of the current player; without one, row 0, which is never saved, keeps the
// level's time bar and clock.
int level_player() { return valid_slot(current_player) ? current_player : 0; }

// ---------------------------------------------------------------- [SECTION] Start

void start_level(int level) {
  selected_level = level;
  int story = story_before_level(level);
  if (story) switch_screen(SCREEN_STORY, story);
  if (valid_slot(current_player) && player_level[current_player] == 0) {
    play_flag = 1;
    player_level[current_player] = max_level[current_player] = selected_level = 1;
  }
  if (!story) switch_screen(SCREEN_GAME, 0);
}

void start_timebar() {
  int p = level_player();
  if (level_in_progress[p] == 0) {
    timebar_shown[p] = TIMEBAR_MAX;
    level_seconds[p] = 0;
  }
  timebar_shown[p] = std::clamp(timebar_shown[p], (int)TIMEBAR_RESUMED, (int)TIMEBAR_MAX);
  timebar = timebar_shown[p];
}

// ---------------------------------------------------------------- [SECTION] Time bar and clock

int drain_interval(int difficulty_level) {
  static const int every[DIFFICULTY_MAX + 1] = {0, 0, 5, 4, 2, 1};
  return difficulty_level >= 1 && difficulty_level <= DIFFICULTY_MAX ? every[difficulty_level] : 0;
}

// The level stands still: paused, a popup, the win or loss sequence, a minigame's end, a
// ball level's last catch.
static bool level_held() {
  return level_input_held() || mg_end_counter > 0 || ball_clock_stopped();
}

void step_timebar() {
  int every = drain_interval(player_difficulty());
  if (every == 0) return;
  if (level_frames >= CLOCK_FROM && !level_held() && frame_count % every == 0) timebar--;
  timebar = std::clamp(timebar, 0, (int)TIMEBAR_MAX);
  timeout_frames = timebar == 0 ? timeout_frames + 1 : 0;
  int& shown = timebar_shown[level_player()];
  shown -= (int)((shown - timebar) * 0.2f);
}

// At CLOCK_FROM the clock takes the timer's count as its start; afterwards every tick adds a
// second unless the level stands still (the tick is then let pass).
void step_level_clock() {
  if (level_frames < CLOCK_FROM) return;
  int ticks = timer_ticks(level_clock);
  if (level_frames == CLOCK_FROM) clock_seen = ticks;
  if (ticks == clock_seen) return;
  clock_seen = ticks;
  if (!level_held()) level_seconds[level_player()]++;
}

// ---------------------------------------------------------------- [SECTION] Scoring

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

void updatecombo() {
  if (level_frames == 1) combo_timer = 0;
  if (combo_timer > 0 && --combo_timer > 0) return;
  combo_mult = 1;
  combo_timer = 0;
}

// ---------------------------------------------------------------- [SECTION] Unfinished level

void keep_running_level(int s) {
  bool running = screen_state == SCREEN_GAME && level_end_go == 0 && lose_counter == 0 &&
                 mg_end_counter == 0;
  if (!running || s != current_player || !valid_slot(s)) return;
  if (play_flag == 1) level_in_progress[s] = 1;
  if (running_level_kind() == LEVEL_BOARD) board_to_profile(s);
  if (running_level_kind() == LEVEL_MATCH3) match3_to_profile(s);
}
