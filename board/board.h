// board.h -- the stone board: level tables and level files, the stones, the cannon,
// matching and board resolution, scrolling and drawing.
//
// Board coordinates: x is a column centre measured from the field's left edge, y the height
// of a stone's centre above the bottom edge of the screen (y grows upwards). A stone is
// drawn at (x + field_dx, screen_h - y).
//
// [SECTION] Levels  [SECTION] Stones  [SECTION] Cannon  [SECTION] Resolution
// [SECTION] Scrolling and drawing
#pragma once

#include <string>

#include "platform/platform.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- [SECTION] Levels
// levels.cpp. Every level number has a kind, a running number within its kind and two
// star times. A board level's running number picks its file "data\/levelz/lvla<n>.lvl":
// 201 records of two little-endian int32 (stone code, chain code), 1608 bytes, record r
// being column r mod 10 and row r div 10 counted from the floor row upwards.

constexpr int LEVEL_SLOTS = 200;  // levels 1..200 exist in the tables
constexpr int MAP_LEVELS = 105;  // the map offers 1..105
constexpr int BOARD_FILES = 84;  // lvla1..lvla84
constexpr int LEVEL_RECORDS = 201;
constexpr int LEVEL_FILE_BYTES = LEVEL_RECORDS * 8;
constexpr int PREVIEW_SLOTS = 200;

// Level kinds: a stone board, or one of the three minigames.
enum LevelKind { LEVEL_MATCH3 = 3, LEVEL_BOARD = 8, LEVEL_BALL = 10, LEVEL_PUZZLE = 11 };
constexpr int STAR_TIME_THREE = 1;
constexpr int STAR_TIME_TWO = 2;

extern int level_kind[LEVEL_SLOTS + 1];         // LEVEL_…
extern int level_kind_number[LEVEL_SLOTS + 1];  // running number within its kind
extern int star_time[LEVEL_SLOTS + 1][3];       // seconds: [1] three stars, [2] two stars
extern int level_colour_stones_in_file[BOARD_FILES + 1];  // plain coloured stones per file
// The map's previews of the level files, as loaded without chance.
extern int preview_kind[BOARD_FILES + 1][PREVIEW_SLOTS + 1];
extern int preview_x[BOARD_FILES + 1][PREVIEW_SLOTS + 1];
extern int preview_y[BOARD_FILES + 1][PREVIEW_SLOTS + 1];
extern int preview_chain[BOARD_FILES + 1][PREVIEW_SLOTS + 1][4];

void initlevels();         // the three tables, then numberlevels
void numberlevels();
int kind_of_level(int n);  // the kind rule for any level number 1..200
std::string level_file_path(int number);
// Reads a level file's records; false (tables untouched) when it is missing or short.
bool read_level_file(const std::string& path, int code[LEVEL_RECORDS], int chains[LEVEL_RECORDS]);
// A file's stone code as a board kind when a level is played: 61 picks a colorer by chance.
int kind_from_code(int code);
int preview_kind_from_code(int code);  // the same without chance and without merging granite
int chains_from_code(int chain_code);  // the chains argument of addstone
void loadlevelfile();      // the current player's board for selected_level
void load_for_preview_tarnic();  // the map previews of every board file
void load_preview(int i);         // the map preview of board file i

// ---------------------------------------------------------------- [SECTION] Stones
// stones.cpp. 500 stone slots; kind 0 marks a free slot.

constexpr int STONE_SLOTS = 500;
constexpr int COLOURS = 9;
constexpr int COLOUR_TABLE = 20;
constexpr int FIELD_COLUMNS = 10;
constexpr int PITCH = 72;  // column and row pitch
constexpr int FIELD_WIDTH = FIELD_COLUMNS * PITCH;
constexpr int FIELD_BASE = 80;  // height of the floor row at the start of a level
constexpr int CHAINS = 3;  // chain flags 1 left, 2 middle, 3 right

// Stone kinds. Any kind outside these ranges is inert (no colour, never drawn or broken).
constexpr int KIND_WALL = 10;  // floor row; a wall above the floor takes a colour every frame
constexpr int KIND_SUPERSTONE = 10;  // 11..19: superstone of colour kind - 10
constexpr int KIND_SUPERGEM = 20;  // 21..29: never matches; flashes its row on the floor
constexpr int KIND_COLORER = 60;  // 61..69: colorer of colour kind - 60
constexpr int KIND_GRANITE = 70;  // 71..73: stage 1..3, raised per landing; breaks from stage 3
constexpr int KIND_GRANITE_LAST = 73;
constexpr int GRANITE_STAGES = KIND_GRANITE_LAST - KIND_GRANITE;  // pictures granite1..3
constexpr int field_base = FIELD_BASE;

extern int stone_kind[STONE_SLOTS + 1];      // 0 free
extern int stone_x[STONE_SLOTS + 1];
extern int stone_y[STONE_SLOTS + 1];
extern int stone_falling[STONE_SLOTS + 1];   // 1 while falling
extern int stone_momentum[STONE_SLOTS + 1];  // 0 at rest, 2..12 while falling
extern int stone_group[STONE_SLOTS + 1];     // group id of this frame; GROUP_HANDLED
extern int stone_glow[STONE_SLOTS + 1];      // frames of additive highlight left
extern int stone_shake[STONE_SLOTS + 1];     // shake amplitude, counts down in drawing
extern int stone_chain[STONE_SLOTS + 1][CHAINS + 1];  // 1 = that chain is on the stone
// Changes whenever addstone fills the slot, so an effect aimed at a stone can tell
// whether the slot still holds that stone.
extern int stone_serial[STONE_SLOTS + 1];

extern int field_dx;          // screen x of the field's left edge
extern int floor_height;      // height of the floor row; follows the scrolling
extern int cannon_slot;       // slot of the stone in the cannon, 0 empty
extern int last_slot;         // highest slot holding a stone (resolution frame)
extern int stones_left;       // stones that are neither walls nor in the cannon
extern int colour_count[COLOUR_TABLE + 1];  // census: stones per colour 1..9
extern int coloured_stones;
extern int no_colours;        // 1 when the census found no coloured stone
extern int stone_set;         // image set from the player's stone style

inline bool is_plain(int k) { return k >= 1 && k <= COLOURS; }
inline bool is_superstone(int k) { return k > KIND_SUPERSTONE && k <= KIND_SUPERSTONE + COLOURS; }
inline bool is_supergem(int k) { return k > KIND_SUPERGEM && k <= KIND_SUPERGEM + COLOURS; }
inline bool is_colorer(int k) { return k > KIND_COLORER && k <= KIND_COLORER + COLOURS; }
inline bool is_granite(int k) { return k > KIND_GRANITE && k <= KIND_GRANITE_LAST; }
// Kinds 50..60 neither fall nor hold a stone up, and no stone lands on them.
inline bool is_hollow(int k) { return k >= 50 && k <= 60; }
int colour_of(int kind);      // 1..9, or 0 for a kind without colour
bool same_colour(int kind_a, int kind_b);  // two kinds without colour never match
int field_dx_for(int width);  // the field's left edge for a screen width

// First free slot of 1..500 with the stone's fields cleared and its chains set (1: left;
// 2 or 3: left and middle); 0 when every slot is in use.
int addstone(int x, int y, int kind, int chains);
void set_chains(int flags[CHAINS + 1], int chains);  // the chain flags addstone sets
void removestone(int slot);
void clearboard();
void colour_census();         // colour_count etc., leaving out the cannon stone
int screen_x_of(int slot);
int screen_y_of(int slot);
// Everything on the board one shot can change: the stones, the cannon, the scrolling and
// the resolution's counters.
std::vector<StateSpan> board_state();
// The live board into / out of a player's saved board (the cannon stone is not kept).
void board_to_profile(int player);
void board_from_profile(int player);

// ---------------------------------------------------------------- [SECTION] Cannon
// cannon.cpp. The cannon glides above the field, holds one stone and shows the next.

constexpr int CANNON_HEIGHT = FIELD_BASE + 648 + 6 - 36;  // 698
constexpr int CANNON_HOLD = CANNON_HEIGHT - 18;  // where the held stone sits
constexpr int CANNON_APPEAR = 10;  // frames a new or swapped stone takes to appear
constexpr int LEVEL_INTRO = 150;  // frames of the level intro: no stone, half-column aiming
constexpr int COLOUR_REDRAWS = 300;  // the most draws when the held colour is gone from the board
constexpr int CANNON_START_TARGET = 360;

extern int cannon_x;          // screen x; eases towards cannon_target
extern int cannon_target;     // screen x of the aimed column's centre
extern int aim_x;             // board x of the aimed column
extern float cannon_bob;      // the held stone's and the light's vertical bob
extern int current_colour;    // colour of the held stone, 0 before the first
extern int next_colour;
extern int cannon_appear;     // 10..0
extern int swapped;           // 1 after a right-click exchange until the next shot
extern int last_shot_slot;    // the stone just fired, until it lands
extern int shot_x;            // board x of the last shot

void drawcannon();            // aiming, colour check, loading, clicks (after the intro)
void aimcannon(bool intro);   // the aiming step alone; half columns during the intro
bool cannon_blocked();        // the level holds the player's input (level_input_held)
void randomstone();           // current_colour and next_colour for a new stone
// Draws colours until one with stones on the board comes up, at most `limit` draws
// (limit 0: no limit); the last draw when none came up.
int draw_present_colour(const int count[COLOUR_TABLE + 1], int limit, int other_than);
void resetcannon();           // level start values
void drawarrow();
// The column a pointer at screen x aims at, as a board x.
int aimed_column_x(int cursor, bool intro);

// ---------------------------------------------------------------- [SECTION] Resolution
// resolve.cpp. One frame of falling, landing, matching and the special stones.

constexpr int GROUP_IDS = 100;
constexpr int GROUP_MIN = 3;  // a group of this many breaks
constexpr int GROUP_SUPER = 5;  // ... and of this many builds a superstone
constexpr int GROUP_HANDLED = 56;  // stone_group of a special stone that has gone off
constexpr int FALL_SPEED = 12;
// A falling stone lands when it is between LAND_LOW and LAND_HIGH (excluded) above a stone.
constexpr int LAND_LOW = 48;
constexpr int LAND_HIGH = 84;
constexpr int MOMENTUM_START = 2;
constexpr int MOMENTUM_MAX = 12;
constexpr int GLOW_LANDED = 10;
constexpr int BOARD_TOP = 800;  // a stone falling above or below these heights is gone
constexpr int BOARD_BOTTOM = -400;
constexpr int TIMEBAR_PER_STONE = 10;
constexpr int SUPER_BLAST = 150;  // reach of a superstone's blast (centre distance)
constexpr int COLORER_BLAST = 200;  // reach of a colorer

extern int group_size[GROUP_IDS + 1];
extern int board_settled;     // 1 when no stone fell this frame
extern int special_fired;     // 1 when a superstone, colorer or supergem went off

void resolveboard();
void findgroup(int slot, int id);
int breakchain(int slot);     // 1 the stone may break; 0 a chain came off instead
void explodesuperstone(int slot, int source);
void explodecolorer(int slot, int source);
void hitgranite(int falling, int below);
void flashrow(int falling, int below);
// A flash strike reaches its stone: it breaks if the slot still holds the stone aimed at.
void strikestone(int slot, int serial);

// ---------------------------------------------------------------- [SECTION] Scrolling and drawing
// tarnic.cpp. The board's frame, the scrolling, the stones' drawing and the map preview.

// A resting stone higher than field_base + SCROLL_DOWN_ABOVE scrolls the field down a row;
// with every stone at most field_base + SCROLL_UP_BELOW high it scrolls back up.
constexpr int SCROLL_DOWN_ABOVE = 432;
constexpr int SCROLL_UP_BELOW = 360;
constexpr int SCROLL_STEP = 4;
constexpr int HIDDEN_TOP = 44;  // floor below this: buried columns show their top stone
constexpr int SWEEP_START = -317;  // the light sweep at level start, its step and its end
constexpr int SWEEP_STEP = 36;
constexpr int SWEEP_END = 5000;
constexpr int SUPERGEM_CELLS = 8;
constexpr int SUPERGEM_SHOWN = 7;
constexpr int STONE_IMAGES = 10;  // stone1..9 and the wall stone10

extern int scroll_left;       // pixels of the running scroll, moved 4 towards 0 per frame
extern int sweep_x;           // board x of the light sweep
extern float board_alpha;     // alpha of all stone drawing (set by the game screen)

extern Image* img_stone[STONE_IMAGES + 1];
extern Image* img_chain[CHAINS + 1];
extern Image* img_light;
extern Image* img_arrow[COLOURS + 1];
extern Image* img_shadow[COLOURS + 1];
extern Image* img_colorer[COLOURS + 1];
extern Image* img_supergem;   // animation, 8 cells of 72 x 68
extern Image* img_granite[GRANITE_STAGES + 1];

void loadtarnicstuff();
void playtarnic();            // one board frame
void scrolling_casual();
void movesweeplight();
void drawkarostonesflat();
void drawhiddentops();
// The map's preview of board file n: its stones at `scale` about (x, floor_y), the middle of
// the field's floor.
void draw_preview_tarnic(float x, float floor_y, int n, float scale);
int preview_height(int n);    // how high the stones of board file n stand, in field pixels
