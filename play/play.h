// play.h -- one level from its start to its win or loss, and the game screen.
//
// [SECTION] Level state  [SECTION] Game screen
#pragma once

#include "shell/shell.h"

// ---------------------------------------------------------------- [SECTION] Level state
// level.cpp. What the board and the minigames read and report while a level runs.

enum {
  TIMEBAR_MAX = 380,       // a full time bar
  COMBO_FRAMES = 50,       // a combo ends this many frames after the last score
  SCORE_DOUBLED_FIRST = 51, SCORE_DOUBLED_LAST = 59,  // codes of colorers: points count twice
  STARS_UNKNOWN = -99,     // stars_total before the win sequence counts them
  TIME_UNKNOWN = 999,      // time_used before the win sequence freezes it
};

extern int selected_level;  // the level to play (the map's choice)
extern int cur_level;       // selected_level's copy for the running level
extern int level_frames;    // frames since the level started
extern int timebar;         // 0..TIMEBAR_MAX
extern int timeout_frames;  // frames the time bar has been empty
extern int level_end_go;    // 0 while playing; frames of the win sequence
extern int lose_counter;    // 0 while playing; frames of the loss sequence
extern int time_used;       // level_seconds frozen when the win sequence starts
extern int stars_total;     // time stars + difficulty, once the win sequence counts them
extern int combo_mult;      // combo multiplier, from 1
extern int combo_timer;     // frames until the combo ends
extern int new_stars_level; // the level whose best stars just rose, for the map; 0 none

int running_level_kind();   // LEVEL_… of cur_level; a board outside the level tables
// Everything a level start clears, for the game, the level bot and the tests alike: the
// particle, glow and flash-strike pools, the win and loss sequences, the counters, the
// combo and the light sweep. The board or minigame and the time bar are set up after it.
void reset_level_state();
// True while the player's input must not reach the level: the game is paused, a popup is
// open or fading, or the win or loss sequence runs. The cannon and the minigames read it.
bool level_input_held();
// The running level's time bar, combo and score, as raw state.
std::vector<StateSpan> level_play_state();
// Adds points times the combo multiplier to the player's score (colorer codes 51..59 count
// double on board levels), keeps the combo alive, raises it when chain is 1, and shows the
// points at (x, y) in colour `code`.
void addscore(int points, int x, int y, int code, int chain);
int player_difficulty();    // the current player's difficulty, 3 without a player
int player_stone_style();   // the current player's stone style, 1 without a player

// ---------------------------------------------------------------- [SECTION] Game screen
// game.cpp.

void loadgamestuff();       // resident: the board's and the minigames' images, previews
void releasegamescreen();   // the images of one visit of the game screen
void instgame();
void showgame();
void start_level(int level);  // the level, or first the story scene before it
