// players.h -- player profiles (one file per slot) and the best-times file.
//
// [SECTION] Capacities  [SECTION] Profiles  [SECTION] Best times  [SECTION] File format
#pragma once

#include <cstdint>
#include <string>

// ---------------------------------------------------------------- [SECTION] Capacities

enum {
  PLAYER_SLOTS = 15,     // slots 1..15, each kept in its own file
  LIST_SLOTS = 8,        // the player popups offer slots 1..8
  PLAYER_TABLE = 17,     // rows of every per-player table; rows 0 and 16 are never used
  PLAYER_LEVELS = 200,   // per-level tables hold levels 1..200
  ARTIFACT_TABLE = 30,   // artifact_state holds artifacts 1..30 ...
  ARTIFACTS_SAVED = 21,  // ... of which 1..21 exist and are kept in the file
  PLAYER_RESERVED = 30,  // player_reserved 1..30
  PUZZLE_TILES = 100,    // puzzle_state 1..100
  M3_CELLS = 200,        // saved match-three board, cells 1..200
  M3_CELL_VALUES = 6,
  BOARD_STONES = 500,    // saved stone board, stones 1..500
  STONE_VALUES = 11,
  PLAYER_NAME_MAX = 12,  // characters of a player's name
  TIMEBAR_FULL = 380,    // timebar_shown of a level started afresh
  FRESH_FILES = 9999,    // loadplayers / loadbesttimes mode: write new files, read nothing
};

// Value index of one cell of the saved match-three board: player_m3_board[slot][cell][v].
enum {
  SAVED_M3_TILE, SAVED_M3_FLAG, SAVED_M3_ITEM_X, SAVED_M3_ITEM_Y, SAVED_M3_ITEM_KIND,
  SAVED_M3_ITEM_SUB
};
// Value index of one stone of the saved stone board: player_board[slot][stone][v]; the
// eight values of the stone, then its three chain flags (left, middle, right).
enum {
  SAVED_STONE_KIND, SAVED_STONE_X, SAVED_STONE_Y, SAVED_STONE_FALLING, SAVED_STONE_MOMENTUM,
  SAVED_STONE_GROUP, SAVED_STONE_GLOW, SAVED_STONE_SHAKE, SAVED_STONE_CHAIN1,
  SAVED_STONE_CHAIN2, SAVED_STONE_CHAIN3
};

// ---------------------------------------------------------------- [SECTION] Profiles
// profiles.cpp. Every table is indexed by slot first. The file "players<slot>.ppp" holds,
// as 32-bit little-endian integers in this order:
//   1. the 23 values below, difficulty .. player_board_saved_c
//   2. artifact_state 1..21
//   3. player_reserved 1..30
//   4. for level 1..200: level_stars, then level_state
//   5. puzzle_state 1..100
//   6. for cell 1..200: the six values of player_m3_board
//   7. for stone 1..500: the eleven values of player_board
//   8. the name: its byte count n, then n bytes (see encode_name)
// 7274 integers (29096 bytes), then 4 + n bytes. Loading brings the values marked with a
// range into it; the others, the saved boards among them, come back exactly as written,
// so the code that restores them checks them before it indexes anything with them.

extern int current_player;                 // the slot the game plays, -1 none
extern int difficulty[PLAYER_TABLE];       // 1..5 (the difficulty popup offers 1..4)
extern int stone_style[PLAYER_TABLE];      // 1..4; the board derives its stone set from it
extern int player_help_seen[PLAYER_TABLE];
extern int player_level[PLAYER_TABLE];     // 0..200: the level being played, 0 before any
extern int level_in_progress[PLAYER_TABLE];  // 0..1: the file holds an unfinished level
extern int player_reserved6[PLAYER_TABLE];
extern int player_reserved7[PLAYER_TABLE]; // set to 3 after a lost or won level
extern int player_id[PLAYER_TABLE];        // drawn when the player list makes a player
extern int timebar_shown[PLAYER_TABLE];    // 0..380: the time bar at the last save
extern int level_seconds[PLAYER_TABLE];    // 0..: seconds played in the current level
extern int player_reserved11[PLAYER_TABLE];
extern int score[PLAYER_TABLE];            // 0..: total score, orders the player list
extern int max_level[PLAYER_TABLE];        // 1..200: the highest level reached
extern int player_reserved14[PLAYER_TABLE];
extern int player_reserved15[PLAYER_TABLE];
extern int player_m3_saved[PLAYER_TABLE];  // the match-three level value at the last save
extern int player_board_saved_a[PLAYER_TABLE];  // board level values at the last save
extern int player_board_saved_b[PLAYER_TABLE];
extern int player_reserved19[PLAYER_TABLE];
extern int stat_items_broken[PLAYER_TABLE];     // match-three counters
extern int stat_tiles_cleared[PLAYER_TABLE];
extern int stat_items_dropped[PLAYER_TABLE];
extern int player_board_saved_c[PLAYER_TABLE];  // copied by the loss, cleared by the loader

extern int artifact_state[PLAYER_TABLE][ARTIFACT_TABLE + 1];    // 0..302
extern int player_reserved[PLAYER_TABLE][PLAYER_RESERVED + 1];
extern int level_stars[PLAYER_TABLE][PLAYER_LEVELS + 1];        // 0..7: best stars won
extern int level_state[PLAYER_TABLE][PLAYER_LEVELS + 1];        // 0..201: map lock state
extern int puzzle_state[PLAYER_TABLE][PUZZLE_TILES + 1];        // picture-puzzle angles
extern int player_m3_board[PLAYER_TABLE][M3_CELLS + 1][M3_CELL_VALUES];  // SAVED_M3_…
extern int player_board[PLAYER_TABLE][BOARD_STONES + 1][STONE_VALUES];  // SAVED_STONE_…
extern std::u32string player_name[PLAYER_TABLE];  // at most 12 characters; "" a free slot
extern int player_order[PLAYER_TABLE];     // slots 1..15, highest score first (sortplayers)
// 1: the slot's file is there but could not be read at start-up. The slot then stays empty
// and its file is not written in this run, so a profile the game could not read (no
// permission, a disk error) is never replaced by a blank one.
extern int profile_unreadable[PLAYER_TABLE];
// 1: the slot's file holds no player this game can read (cut short, a name that reads as
// nothing, another version's layout). The slot starts as a new player and the file stays
// as it is until the slot is saved, which first renames it to
// "players<slot>.ppp.damaged-<date>" (one log line), so that it can be recovered by hand.
// A file that cannot be renamed holds the slot back (profile_unreadable).
extern int profile_damaged[PLAYER_TABLE];

bool valid_slot(int s);           // 1..15
// FRESH_FILES: every slot becomes a new player and its file is written. Otherwise every
// file is read; a missing or damaged one makes its slot a new player (a damaged one is kept:
// profile_damaged), and an unreadable one leaves it empty and held back
// (profile_unreadable); each says so in one log line.
void loadplayers(int mode);
// Writes slot s's file as its tables stand (a damaged file there is first moved aside);
// false when it could not be written (the previous file then stays whole) or is held back. A level still running is copied into
// the slot's tables (level_in_progress, the saved board values, player_m3_board,
// player_board) by the code that owns it, at the start of this function, before the file is
// written.
bool saveplayer(int s);
void newplayer(int s);            // a new, nameless player
// Back to the first level, keeping the name, the stone style and, from level 100 on, the score.
void resetplayer(int s);
// The current player's unfinished level is abandoned: its clock and time bar start afresh.
void reset_player_data_for_new_level();
void sortplayers();               // player_order by score, highest first, ties in slot order
int defaultplayername();          // names an unnamed current player with menu text 5.5
// After loading: a current player whose slot holds nobody gives way to the first named
// slot, or to none.
void checkcurrentplayer();
// The first slot of the list with nobody in it whose file is not held back, or 0.
int first_free_slot();
std::string profile_path(int s);  // userpath + "players<s>.ppp"
std::string profile_bytes(int s); // the file of slot s
// Reads a profile file into slot s; false (slot untouched) when it is too short to hold one.
bool read_profile(int s, const std::string& bytes);

// ---------------------------------------------------------------- [SECTION] Best times
// besttimes.cpp. "besttimes.ppp": for level 1..200 a 32-bit little-endian time, then the
// name in 12 bytes padded with spaces; 3200 bytes.

enum { BESTTIME_NAME_BYTES = 12, BESTTIME_RECORD = 16, BESTTIMES_BYTES = 3200 };
extern int besttime[PLAYER_LEVELS + 1];                // -1 none
extern std::u32string besttime_name[PLAYER_LEVELS + 1];  // "" none; padded once written

// FRESH_FILES: every record empty, then written. Otherwise read; a missing or short file
// is completed with empty records and written again; an unreadable one is left as it is and
// not written in this run (one log line).
void loadbesttimes(int mode);
bool savebesttimes();             // pads the names in memory to 12 characters, then writes
std::string besttimes_bytes();
void read_besttimes(const std::string& bytes);  // whole records only; the rest stay empty

// ---------------------------------------------------------------- [SECTION] File format
// format.cpp. A name is stored one byte per character (Latin-1) when every character
// fits in a byte; a name with characters above 255 is stored as the three bytes EF BB BF
// followed by its UTF-8. Reading takes the marked UTF-8 form only when the bytes after the
// mark are valid UTF-8, and encode_name uses Latin-1 only when it reads back unchanged, so
// every name survives a save and a load.

std::string encode_name(const std::u32string& name);
std::u32string decode_name(const std::string& bytes);
// The name as the game keeps it: no control characters, no spaces at either end, at most
// 12 characters.
std::u32string safe_name(const std::u32string& name);
// The longest start of the name whose bytes fit `width`, padded with spaces to `width`.
std::string name_field(const std::u32string& name, int width);
void put_int(std::string& out, int32_t v);         // 32-bit little-endian
int32_t get_int(const std::string& in, size_t at); // 0 past the end
enum { READ_OK, READ_ABSENT, READ_FAILED };
// The first max_bytes of a file into `bytes` (empty unless READ_OK). READ_ABSENT only when
// nothing is there; READ_FAILED when something is there that cannot be read.
int read_file_start(const std::string& path, int max_bytes, std::string* bytes);
bool write_file(const std::string& path, const std::string& bytes);   // atomically
