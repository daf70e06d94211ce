// play.h -- one level from its start to its win or loss, and the game screen.
//
// [SECTION] Level state  [SECTION] Game screen
#pragma once

// ---------------------------------------------------------------- [SECTION] Level state
// level.cpp. What the board and the minigames read and report while a level runs.

enum {
  TIMEBAR_MAX = 380,       // a full time bar
  COMBO_FRAMES = 50,       // a combo ends this many frames after the last score
  SCORE_DOUBLED_FIRST = 51, SCORE_DOUBLED_LAST = 59,  // codes of colorers: points count twice
};

extern int selected_level;  // the level to play (the map's choice)
extern int cur_level;       // selected_level's copy for the running level
extern int level_frames;    // frames since the level started
extern int timebar;         // 0..TIMEBAR_MAX
extern int lose_counter;    // 0 while playing; frames of the loss sequence
extern int combo_mult;      // combo multiplier, from 1
extern int combo_timer;     // frames until the combo ends

// Adds points times the combo multiplier to the player's score (colorer codes 51..59 count
// double on board levels), keeps the combo alive, raises it when chain is 1, and shows the
// points at (x, y) in colour `code`.
void addscore(int points, int x, int y, int code, int chain);
int player_difficulty();    // the current player's difficulty, 3 without a player
int player_stone_style();   // the current player's stone style, 1 without a player

// ---------------------------------------------------------------- [SECTION] Game screen
// game.cpp.

extern int level_end_go;   // 0 while playing; frames of the win sequence

void instgame();
void showgame();
void start_level(int level);  // the level, or first the story scene before it
