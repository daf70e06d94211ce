// minigames.h -- the minigame levels: the frame they share (temple, door, side plates, the
// win sequence) and the table of the three minigames by level kind.
//
// [SECTION] Minigame table  [SECTION] frame.cpp  [SECTION] puzzle.cpp  [SECTION] ball.cpp
// [SECTION] match3.cpp
#pragma once

#include <string>

#include "platform/platform.h"

// ---------------------------------------------------------------- [SECTION] Minigame table
// One row per minigame, found by its level kind (LEVEL_… of board.h).

struct MinigameRow {
  int kind;
  void (*load)();                              // resident images, once at start-up
  void (*inst)();                              // a level of this kind starts
  void (*play)();                              // one frame: update and draw
  void (*preview)(int x, int y, int variant);  // the map's preview of a level
  std::u32string (*goal)();                    // what the right plate says
};

extern const MinigameRow minigame_table[];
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

// The board's own x: screen x = center_x + x - BALL_BOARD_DX; screen y = y + BALL_BOARD_DY.
// Row r lies at y = SHIFT_PITCH * r; stone j of row r at x = SHIFT_STEP * j + its offset.
// Row 1 never moves; rows 2..7 are dragged in steps of one stone.

constexpr int SHIFT_ROWS = 7;
constexpr int SHIFT_STONES = 19;      // stones 1..19 of a row; gaps only at 6..14
constexpr int SHIFT_STEP = 70;        // a stone's width: rows move in steps of it
constexpr int SHIFT_PITCH = 72;       // the rows' spacing
constexpr int SHIFT_HALF = 35;        // half a row's height: its hover band and its stones
constexpr int SHIFT_MAX = 350;        // a row moves at most five stones either way
constexpr int DRAG_STEP_MAX = 100;    // cursor travel a drag follows per frame
constexpr int BALL_SLOTS = 10;
constexpr int BALL_BOARD_DX = 700;
constexpr int BALL_BOARD_DY = 10;
constexpr int BALL_BURN_Y = 660;      // a ball below this falls into the fire
constexpr int BALL_EAT_Y = 650;       // a ball below this, over the mouth, is eaten
constexpr int BOWL_REACH = 60;        // how far from the head's centre its mouth catches
constexpr int BOWL_SWING = 270;       // the head swings this far either side of the centre
constexpr float BOWL_SWING_SPEED = 0.5f;  // degrees of its swing per frame of play
constexpr float BALL_GRAVITY = 0.2f;
constexpr int BALL_RADIUS = 20;       // the ball against a row's band
constexpr int BALL_FOOT = 12;         // half the ball's foot on a stone's top
constexpr int BALL_REST = SHIFT_HALF + BALL_RADIUS;  // a resting ball's centre above its stones
constexpr int BALL_FINISH_FRAMES = 100;  // from the last catch to the temple's door opening

extern float shift_y[SHIFT_ROWS + 1];       // the row's height
extern float shift_offset[SHIFT_ROWS + 1];  // the row's shift, easing towards its target
extern float shift_target[SHIFT_ROWS + 1];  // a multiple of SHIFT_STEP within +-SHIFT_MAX
extern float shift_grab[SHIFT_ROWS + 1];    // the grabbed stone's centre, from the row's place
extern int shift_glow[SHIFT_ROWS + 1];      // hover glow 0..5
extern int shift_stone[SHIFT_ROWS + 1][SHIFT_STONES + 1];  // 1 a stone, 0 a gap
extern int shift_grabbed;                   // the row held by the pointer, 0 none
extern int shift_cursor_prev;               // the cursor x of the drag's previous frame

extern int ball_on[BALL_SLOTS + 1];         // 0 a free slot
extern float ball_x[BALL_SLOTS + 1], ball_y[BALL_SLOTS + 1];
extern float ball_vx[BALL_SLOTS + 1], ball_vy[BALL_SLOTS + 1];
extern int ball_row[BALL_SLOTS + 1];        // the row whose stones push the ball sideways
extern int ball_current;                    // the ball in play's slot
extern int ball_in_play;                    // 1 while a ball is on its way
extern float bowl_x;                        // the head's screen x
extern float bowl_catch;                    // frames of the head's catch, 0 idle
extern int ball_side_wait;                  // frames since the last side knock's sound
extern int ball_finished;                   // frames since the last catch, 0 before

extern Image *shiftstone_img, *shiftstonelight_img, *shiftline_img, *ball_img;
extern Image *bowlhead_img, *bowlmouth_img, *bowlshadow_img, *ballhelparrow_img;

void loadballstuff();
void instball();
void playball();
void drawpreviewball(int x, int y, int variant);
// Row r's stone j, as a row's pattern lays it out at the start.
bool shift_pattern_stone(int r, int j);
// One frame of a row's easing: a fifth of the way to its target and a tenth of a pixel more.
float eased_shift(float offset, float target);
// A ball at (x, y) coming down meets the stone at x = s of the row at height ry.
bool ball_meets_stone(float x, float y, float ry, float s);
// A ball's vertical speed after it meets a stone: a bounce, or 0 when it comes down slowly.
float ball_landing_speed(float vy);
// After the last required catch the level's clock stands still.
bool ball_clock_stopped();

// ---------------------------------------------------------------- [SECTION] match3.cpp
// A 9 x 9 board of cells inside the temple's opening, some of them under tiles. The player
// swaps two neighbouring items; three or more equal items in a row or column break and clear
// the tiles under them; new items fall in from above. When no tile is left the level is won.
// Positions are board pixels: the board is drawn m3_dx to the right. Every table is indexed
// by slot, slot 0 unused.

enum {
  M3_SIZE = 9,             // columns and rows
  M3_PITCH = 70,           // between two cells' centres
  M3_LEFT = 163,           // column c's centre is M3_LEFT + M3_PITCH * c ...
  M3_TOP = 17,             // ... and row r's M3_TOP + M3_PITCH * r; new items start at M3_TOP
  M3_FLOOR_Y = M3_TOP + M3_PITCH * (M3_SIZE + 1),  // the floor items under row 9
  M3_CELL_SLOTS = 200,
  M3_ITEM_SLOTS = 200,     // the scans run over every slot ...
  M3_ITEMS_HANDED = 150,   // ... newitem hands out 1..150; M3_ITEMS_HANDED + 1: none free
  M3_MATCH_SLOTS = 200,    // the match list
  M3_VARIANTS = 13,        // variants 1..7 have tiles; the others start (and are) cleared
  M3_TILED_VARIANTS = 7,
  M3_PLAY_FROM = 220,      // level frames before the board reacts to the player
  M3_HINT_EVERY = 220,     // the hint is looked for at level frames 1, 221, 441, ...
};

// Item kinds: five colours, the joker and the floor items that hold the columns up.
enum { ITEM_FREE = 0, ITEM_COLOURS = 5, ITEM_JOKER = 10, ITEM_FLOOR = 999 };
inline bool is_colour_item(int kind) { return kind >= 1 && kind <= ITEM_COLOURS; }
inline bool is_playing_item(int kind) { return is_colour_item(kind) || kind == ITEM_JOKER; }

// The cell table.
extern int m3_cell_used[M3_CELL_SLOTS + 1];   // 1 while the slot holds a cell
extern int m3_cell_x[M3_CELL_SLOTS + 1], m3_cell_y[M3_CELL_SLOTS + 1];  // its centre
extern int m3_cell_tile[M3_CELL_SLOTS + 1];   // 1 while a tile lies on it
extern int m3_cell_hover[M3_CELL_SLOTS + 1];  // highlight frames left
extern int m3_cell_arrow[M3_CELL_SLOTS + 1];  // hint arrow 1..4 (0 none)
extern int m3_cell_item[M3_CELL_SLOTS + 1];   // the item resting exactly on it, 0 none

// The item table.
extern int m3_item_kind[M3_ITEM_SLOTS + 1];   // ITEM_…, 1..5 a colour
extern int m3_item_x[M3_ITEM_SLOTS + 1], m3_item_y[M3_ITEM_SLOTS + 1];  // its centre
extern int m3_item_falling[M3_ITEM_SLOTS + 1];   // 1 while nothing holds it up
extern int m3_item_bounce[M3_ITEM_SLOTS + 1];    // -1 falling, 6 on landing, down to 0
extern int m3_item_sub[M3_ITEM_SLOTS + 1];       // -1; kept by the saved board
extern int m3_item_cell[M3_ITEM_SLOTS + 1];      // the cell it rests on exactly, 0 none
extern int m3_item_dying[M3_ITEM_SLOTS + 1];     // 1 while in the match list
extern int m3_item_fadein[M3_ITEM_SLOTS + 1];    // 0..20 frames of fading in
extern int m3_item_shake[M3_ITEM_SLOTS + 1];     // frames of a joker's shake, 0..30
extern int m3_item_wiggle[M3_ITEM_SLOTS + 1];    // 0, or 1..71 while the hint wiggles it
extern int m3_item_exploded[M3_ITEM_SLOTS + 1];  // 1 once this joker has gone off

// The board as a whole.
extern int m3_dx;              // the board's shift to the right on a wide screen
extern int m3_selected;        // the selected item, 0 none
extern int m3_second;          // the other item of a running swap, 0 none
extern int m3_swap_progress;   // pixels moved: 7 per frame, 70 there, 140 back; 0 idle
extern int m3_swap_phase;      // 1 forward, 2 back
extern int m3_swap_dx[3], m3_swap_dy[3];  // the offsets of [1] the selected, [2] the second
extern int m3_grow[3];         // 0..10: the two items grow while selected
extern int m3_match[M3_MATCH_SLOTS + 1];  // the items of the lines found
extern int m3_match_count;
extern int m3_match_found;     // 1 when the list is to break
extern int m3_idle;            // frames since the player last pressed on an item
extern int m3_hint_a, m3_hint_b;  // the last hint's items
extern int m3_joker_given;     // 1 from a joker's gift until a joker goes off

// The pictures; items by set (only set 1 so far) and kind, the arrows by direction.
enum { M3_ITEM_SETS = 1, M3_ARROWS = 4 };
extern Image *m3cell_img, *m3tile_img, *m3cellmask_img, *m3cellmark_img;
extern Image* m3item_img[M3_ITEM_SETS + 1][ITEM_JOKER + 1];
extern Image* m3arrow_img[M3_ARROWS + 1];

void loadmatch3stuff();
void instmatch3();           // a new board for mg_variant, or the profile's saved one
void playmatch3();
// At level frame 2: items standing in a line from the start get new kinds until none does.
void removestartmatches();
// One frame of falling: 12 steps of one pixel, each item stopping one pitch above another.
void match3fall();
void match3input();          // the pointer selects, swaps and sets off jokers
void updateswap();           // moves a running swap on, then findmatches
void findmatches();          // marks the lines; accepts or turns back a swap
void resolvematches();       // breaks the marked items, clears their tiles, drops new ones in
void updatehint();           // the idle hint, and a joker when no move is left
int newitem(int x, int y, int kind, int falling);  // the slot, M3_ITEMS_HANDED + 1 when full
int randomitemkind();        // 1..5
// Whether variant v has a tile on column c, row r (1..9).
bool match3_layout_tile(int variant, int c, int r);
// The live board into slot s's saved board (while a match-three level runs, from saveplayer).
void match3_to_profile(int s);
void drawpreviewmatch3(int x, int y, int variant);
