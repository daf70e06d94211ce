// minigames.h -- the minigame levels: the frame they share (temple, door, side plates, the
// win sequence) and the table of the three minigames by level kind.
//
// [SECTION] Minigame table  [SECTION] frame.cpp  [SECTION] puzzle.cpp  [SECTION] ball.cpp
// [SECTION] match3.cpp
#pragma once

// ---------------------------------------------------------------- [SECTION] Minigame table
// One row per minigame, found by its level kind (LEVEL_… of board.h).

struct MinigameRow {
  int kind;
  void (*load)();                              // resident images, once at start-up
  void (*inst)();                              // a level of this kind starts
  void (*play)();                              // one frame: update and draw
  void (*preview)(int x, int y, int variant);  // the map's preview of a level
};

extern const MinigameRow minigame_table[];
extern const int minigame_rows;
const MinigameRow* minigame_of_kind(int kind);  // null for a board level

// ---------------------------------------------------------------- [SECTION] frame.cpp

extern int mg_variant;       // the level's running number within its kind
extern int mg_end_counter;   // 0 while playing; frames of the win sequence
extern float mg_alpha;       // the minigame board's alpha
extern int mg_input_ok;      // 1 when the minigame may take input this frame
extern int mg_play_frames;   // frames with input allowed since the minigame started
extern int mg_fx_yrange;     // the puzzle picture's height, also used by the fireworks

void loadminigames();        // every minigame's resident images
void instminigame();         // from instgame, for a level that is not a board
void playminigame();         // from showgame, every frame of such a level
void deleteminigamestuff_dynamic();
// The map's preview of a minigame level, by its kind and variant.
void drawpreviewminigame(int x, int y, int level);

// ---------------------------------------------------------------- [SECTION] puzzle.cpp

void loadpuzzlestuff();
void instpuzzle();
void playpuzzle();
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
