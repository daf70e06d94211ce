// play.h -- one level from its start to its win or loss, and the game screen.
//
// [SECTION] Level state  [SECTION] Time bar and clock  [SECTION] Scoring
// [SECTION] Win and loss  [SECTION] Game screen
#pragma once

#include "shell/shell.h"

// ---------------------------------------------------------------- [SECTION] Level state
// level.cpp. What the board and the minigames read and report while a level runs.

enum {
  TIMEBAR_MAX = 380,       // a full time bar
  TIMEBAR_RESUMED = 150,   // a level starts with at least this much time bar
  COMBO_FRAMES = 50,       // a combo ends this many frames after the last score
  SCORE_DOUBLED_FIRST = 51, SCORE_DOUBLED_LAST = 59,  // codes of colorers: points count twice
  STARS_UNKNOWN = -99,     // stars_total before the win sequence counts them
  TIME_UNKNOWN = 999,      // time_used before the win sequence freezes it
  DIFFICULTY_MAX = 5,      // the difficulty popup offers 1..4; 5 is accepted
};

extern int selected_level;  // the level to play (the map's choice)
extern int cur_level;       // selected_level's copy for the running level
extern int level_frames;    // frames since the level started (held by popups and pause)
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
// combo, the light sweep, the help's browse flag, the map's reward and the game screen's
// animations. The board or minigame and the time bar are set up after it.
void reset_level_state();
// True while the player's input must not reach the level: the game is paused, a popup is
// open or fading, or the win or loss sequence runs. The cannon and the minigames read it.
bool level_input_held();
// The running level's time bar, combo and score, as raw state.
std::vector<StateSpan> level_play_state();
int player_difficulty();    // the current player's difficulty, 3 without a player
// The player table row the running level counts its clock and time bar in: the current
// player, or row 0 (never saved) when nobody plays.
int level_player();
int player_stone_style();   // the current player's stone style, 1 without a player
// The level, or first the story scene before it; a player's very first start is level 1.
void start_level(int level);
// The time bar of a level start: a fresh level gets a full bar and a stopped clock; an
// unfinished one keeps its clock and gets its saved bar back, never below TIMEBAR_RESUMED.
void start_timebar();
// Called by saveplayer before slot s is written: while a level runs for that player and no
// win or loss sequence has begun, the profile is marked as holding an unfinished level and
// the live board is copied into it.
void keep_running_level(int s);

// ---------------------------------------------------------------- [SECTION] Time bar and clock
// level.cpp. The bar shows and runs from level frame TIMEBAR_FROM; it drains and the clock
// counts from CLOCK_FROM, never while the level is held (pause, popup, win, loss, a
// minigame's end).

enum {
  TIMEBAR_FROM = 50,       // level frame from which the time bar is shown
  CLOCK_FROM = 220,        // level frame at which the clock starts and the bar drains
  TIMEOUT_LOSS = 100,      // frames of an empty time bar that lose the level
};

// Frames between two steps of the time bar's drain; 0 for a bar that does not drain.
int drain_interval(int difficulty);
// One frame of the time bar: drain, clamp, count empty frames, ease the shown bar.
void step_timebar();
// One frame of the level clock: level_seconds rises with every tick of the one-second timer.
void step_level_clock();

// ---------------------------------------------------------------- [SECTION] Scoring
// level.cpp.

// Adds points times the combo multiplier to the player's score (colorer codes 51..59 count
// double on board levels), keeps the combo alive, raises it when chain is 1, and shows the
// points at (x, y) in colour `code`.
void addscore(int points, int x, int y, int code, int chain);
// Every game frame: a level's first frame and a combo run out set the multiplier back to 1.
void updatecombo();

// ---------------------------------------------------------------- [SECTION] Win and loss
// ending.cpp. Both sequences run every frame of the game screen and exclude each other.

enum {
  WIN_FROM = 100,          // a cleared board wins from this level frame on
  WIN_CLICK_FROM = 51,     // the win sequence takes a click from this frame
  WIN_LAST_FRAME = 699,    // ... and ends by itself after it
  WIN_BOARD_STOPS = 520,   // the board stops running under the win panel from this frame
  STARS_SHOWN = 5,         // big stars on the win panel; more than that is the strike
};

// Three time stars within the level's three-star time, two within the two-star time, else one.
int time_stars(int level, int seconds);
// The screen a won level leads to: the tent after every fifth level, else the map.
int screen_after_win(int level);
// The stars a win of stars_total stores, when better than the level's best; true if stored.
bool store_level_stars(int level, int total);
void makewin();             // starts and runs the win sequence, draws its panel
void makelose();            // starts and runs the loss sequence, draws its panel
void winreset();            // the level is done: the next level opens, the profile is saved
void losereset();           // the level is done without a win; the profile is saved
void unlocknextlevel();     // max_level and the level to play move on by one

// ---------------------------------------------------------------- [SECTION] Game screen
// game.cpp.

enum {
  HELP_AT_FRAME = 30,       // the level's help page opens at this level frame ...
  DIFFICULTY_AT_FRAME = 35, // ... and the difficulty choice at this one
  BANNER_FROM = 50, BANNER_TO = 180,  // level frames of the level-start banner
  MENU_BUTTON = 1,          // the game screen's buttons: its menu button, ...
  LOSS_MAP_BUTTON = 2, LOSS_RETRY_BUTTON = 3,  // ... and the loss panel's two
};

extern float timebar_x, timebar_y;  // the time bar's panel, rising into place
// The side plates for the score (right) and the clock (left), the minigames' too.
extern Image *img_pointssign, *img_timesign;

// The win and loss sequences' pictures, loaded with the screen's. The panels hang from
// their title band, PANEL_TITLE_Y pixels below their top.
constexpr int PANEL_TITLE_Y = 62;
extern Image *img_winpanel, *img_losepanel, *img_strike;
extern Image *img_bigstar, *img_bigstar_empty, *img_smallstar, *img_smallstar_empty;

void loadgamestuff();       // resident: the board's and the minigames' images, previews
void loadgamestuff_dynamic();    // the game screen's own images for one visit
void deletegamestuff_dynamic();
void releasegamescreen();   // the images of one visit of the game screen
void instgame();
void showgame();
void reset_game_screen();   // the screen's animations at a level start (reset_level_state)
void reset_endings();       // the win and loss panels at a level start (reset_level_state)
// The level's colour of the scene: during the win it darkens to half, during the loss
// green and blue pulse down (a red tint); factors 0..1.
float win_shade(int win_frame);
float loss_tint(int lose_frame);
