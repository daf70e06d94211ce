// minigames.h -- the minigame levels: the frame they share (temple, door, side plates, the
// win sequence) and the table of the three minigames by level kind.
//
// [SECTION] Minigame table  [SECTION] frame.cpp  [SECTION] puzzle.cpp  [SECTION] ball.cpp
// [SECTION] match3.cpp
#pragma once

#include <string>

#include "platform/platform.h"

// ---------------------------------------------------------------- [SECTION] Minigame table
// One row per minigame, found by its level kind (LEVEL_… of board.h). A minigame still to
// be built plays the bare temple (playbaretemple), which the developer key can win.

struct MinigameRow {
  int kind;
  void (*load)();                              // resident images, once at start-up
  void (*inst)();                              // a level of this kind starts
  void (*play)();                              // one frame: update and draw
  void (*preview)(int x, int y, int variant);  // the map's preview of a level
  std::u32string (*goal)();                    // what the right plate says
};

extern const MinigameRow minigame_table[];
extern const int minigame_rows;
const MinigameRow* minigame_of_kind(int kind);  // null for a board level

// ---------------------------------------------------------------- [SECTION] frame.cpp

enum {
  MG_INPUT_FROM = 180,       // level frames before a minigame takes input
  MG_REVEAL_FROM = 101,      // win-sequence frame from which the artifact is revealed
  FIREWORK_SIDE = 320,       // fireworks burst this far left and right of the centre
};

// The temple's four pictures, per level; the door stays null on puzzle levels.
extern Image *templebg_img, *templedoor_img, *templefront_img, *downpuzzle_img;

extern int mg_variant;       // the level's running number within its kind
extern int mg_end_counter;   // 0 while playing; frames of the win sequence
extern float mg_alpha;       // the minigame board's alpha
extern int mg_input_ok;      // 1 when the minigame may take input this frame
extern int mg_play_frames;   // frames with input allowed since the minigame started
extern int mg_fx_yrange;     // the puzzle picture's height, also used by the fireworks

// What the right plate counts; each minigame keeps its own up to date (0 until it does).
extern int ball_caught, ball_required;  // the ball game: balls caught of balls required
extern int puzzle_unturned;             // the picture puzzle: tiles not yet upright
extern int m3_tiles_left;               // the match-three game: tiles still to clear

void loadminigames();        // every minigame's resident images
void instminigame();         // from instgame, for a level that is not a board
// From showgame, every frame of such a level: the input gate, the developer key, then the
// minigame's own frame.
void playminigame();
// The temple's pictures; the door only where a door opens (not on puzzle levels).
void loadtempledoorstuff();
// Frees the temple's pictures and the puzzle's picture; at every screen's entry.
void deleteminigamestuff_dynamic();
void drawtemplebg();         // the temple behind the board, solid
// The match-three and ball games' temple, one frame: the background, the steps of the win
// sequence once it runs (sound, fireworks, the board fading, the artifact), and the door.
void drawtemple();
// The front frame, the side plates with the goal and the level time, and the bottom bar;
// each play function draws it after its board.
void drawminigamehud();
// With chance 1/3 a firework at x, at a random height beside the temple's opening.
void templefirework(float x);
// From win-sequence frame `first` on, the level's artifact is revealed: at `first` its
// state starts again from 0, so every win reveals it anew.
void revealartifactfrom(int first);
void playbaretemple();       // a minigame still to be built: the temple and its HUD
// The map's preview of a minigame level, by its kind and variant.
void drawpreviewminigame(int x, int y, int level);

// ---------------------------------------------------------------- [SECTION] puzzle.cpp

// A square picture cut into n x n tiles that stay in place and turn by quarter turns. Tile k
// (0-based, row by row) is frame k of the picture; its angle in degrees is kept in the
// player's profile (puzzle_state[player][k + 1]), so an unfinished puzzle resumes as it was.

enum {
  PUZZLE_SIZE = 640,         // the picture's width and height
  PUZZLE_TOP = 50,           // its top edge on the screen
  PUZZLE_GRID_SMALL = 5,     // tiles per row of variants 1..3 ...
  PUZZLE_GRID_LARGE = 8,     // ... and of every later one
  PUZZLE_LARGE_FROM = 4,
  PUZZLE_TILES_MAX = PUZZLE_GRID_LARGE * PUZZLE_GRID_LARGE,
  PUZZLE_VARIANTS = 14,      // puzzle levels 5, 20, ... 200
  PUZZLE_POINT_VARIANTS = 7, // the pictures with two glowing points
  QUARTER_TURN = 90,
  TURN_STEP = 5,             // degrees a turning tile moves per frame
  TILE_GLOW_MAX = 10,
  TURN_TIMEBAR = 10,         // a turn adds this to the time bar
  PUZZLE_YRANGE = 366,       // mg_fx_yrange while the picture stands in the opening
  PUZZLE_SHAKE_FROM = 41, PUZZLE_SHAKE_TO = 150,  // win-sequence frames of the shaking
  PUZZLE_RISE_FROM = 151,    // from this frame the picture rises 3 px a frame
  PUZZLE_REVEAL_FROM = 201,  // the artifact is revealed from this frame
  PUZZLE_FIREWORKS_TO = 319, // the last win-sequence frame with fireworks
  NO_TILE = -1,
};

extern Image* puzzle_img;         // the picture of puzzle_img_variant, n x n frames; null if missing
extern int puzzle_img_variant;    // the variant puzzle_img was loaded for, 0 none
extern int puzzle_grid;           // tiles per row and column
extern int puzzle_tile;           // a tile's width and height in pixels
extern int puzzle_turning;        // the tile being turned, NO_TILE when none
extern int tile_target[PUZZLE_TILES_MAX];    // the angle a tile turns to
extern int tile_glow[PUZZLE_TILES_MAX];      // hover glow 0..TILE_GLOW_MAX
extern float tile_home_y[PUZZLE_TILES_MAX];  // tile centres' heights, rising after a win

void loadpuzzlestuff();      // the three tile shadows
// Sets up the grid for mg_variant, loads its picture and gives every tile a random quarter
// turn, unless the player resumes an unfinished puzzle, whose angles stay.
void instpuzzle();
void playpuzzle();
void deletepuzzlestuff();    // frees the picture (the level's or the map preview's)
void drawpreviewpuzzle(int x, int y, int variant);
int puzzle_grid_of(int variant);   // 5 for variants 1..3, else 8
int* puzzle_angles();              // the running player's angles: tile k at [k + 1]
bool tile_upright(int angle);      // |angle| a multiple of 360
int puzzle_tiles_unturned();       // tiles of the running grid not upright
// The centre's x of tile k, from the screen's centre as it is now (the display may change).
float tile_x(int k);

// ---------------------------------------------------------------- [SECTION] ball.cpp

void loadballstuff();
void instball();
void playball();
void drawpreviewball(int x, int y, int variant);

// ---------------------------------------------------------------- [SECTION] match3.cpp

void loadmatch3stuff();
void instmatch3();
void playmatch3();
void drawpreviewmatch3(int x, int y, int variant);
