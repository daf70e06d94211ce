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

void loadpuzzlestuff();
void instpuzzle();
void playpuzzle();
void deletepuzzlestuff();    // frees the level's picture
void drawpreviewpuzzle(int x, int y, int variant);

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
