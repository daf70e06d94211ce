// profiles.cpp -- the player slots, their files, new players, restarts and the list order.
//
// [SECTION] Tables  [SECTION] New players  [SECTION] File  [SECTION] Loading
// [SECTION] Order and names
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "players.h"

#include "play/play.h"
#include "shell/shell.h"
#include "text/text.h"

// ---------------------------------------------------------------- [SECTION] Tables

int current_player = -1;
int difficulty[PLAYER_TABLE], stone_style[PLAYER_TABLE], player_help_seen[PLAYER_TABLE];
int player_level[PLAYER_TABLE], level_in_progress[PLAYER_TABLE];
int player_reserved6[PLAYER_TABLE], player_reserved7[PLAYER_TABLE], player_id[PLAYER_TABLE];
int timebar_shown[PLAYER_TABLE], level_seconds[PLAYER_TABLE], player_reserved11[PLAYER_TABLE];
int score[PLAYER_TABLE], max_level[PLAYER_TABLE];
int player_reserved14[PLAYER_TABLE], player_reserved15[PLAYER_TABLE];
int player_m3_saved[PLAYER_TABLE], player_board_saved_a[PLAYER_TABLE];
int player_board_saved_b[PLAYER_TABLE], player_reserved19[PLAYER_TABLE];
int stat_items_broken[PLAYER_TABLE], stat_tiles_cleared[PLAYER_TABLE];
int stat_items_dropped[PLAYER_TABLE], player_board_saved_c[PLAYER_TABLE];

int artifact_state[PLAYER_TABLE][ARTIFACT_TABLE + 1];
int player_reserved[PLAYER_TABLE][PLAYER_RESERVED + 1];
int level_stars[PLAYER_TABLE][PLAYER_LEVELS + 1];
int level_state[PLAYER_TABLE][PLAYER_LEVELS + 1];
int puzzle_state[PLAYER_TABLE][PUZZLE_TILES + 1];
int player_m3_board[PLAYER_TABLE][M3_CELLS + 1][M3_CELL_VALUES];
int player_board[PLAYER_TABLE][BOARD_STONES + 1][STONE_VALUES];
std::u32string player_name[PLAYER_TABLE];
int player_order[PLAYER_TABLE];
int profile_unreadable[PLAYER_TABLE];
int profile_damaged[PLAYER_TABLE];

enum {
  KEPT = INT_MIN,           // newplayer or resetplayer leaves the value as it is
  FIRST_LEVEL_OPEN = 201,   // level_state of level 1 for a new player
  SCORE_KEPT_FROM = 100,    // a restart keeps the score from this player_level on
  MAX_STARS = 7,
  MAX_LEVEL_STATE = 201,
  MAX_ARTIFACT_STATE = 302,
  PROFILE_INTS = 7274,
  PROFILE_FIXED_BYTES = PROFILE_INTS * 4,
  NAME_BYTES_MAX = 3 + 4 * PLAYER_NAME_MAX,  // the marked UTF-8 form of twelve characters
  PROFILE_MAX_BYTES = PROFILE_FIXED_BYTES + 4 + NAME_BYTES_MAX,
};

// The 23 single values of a slot in file order, with what a new player and a restart
// give them and the values a loaded file may hold.
struct ProfileField {
  int* values;
  int fresh, restart;
  int lo, hi;
};
static const ProfileField profile_fields[] = {
    {difficulty, 3, 3, 1, 5},
    {stone_style, 1, KEPT, 1, 4},
    {player_help_seen, 0, 0, INT_MIN, INT_MAX},
    {player_level, 0, 0, 0, PLAYER_LEVELS},
    {level_in_progress, 0, 0, 0, 1},
    {player_reserved6, 1, KEPT, INT_MIN, INT_MAX},
    {player_reserved7, 3, 3, INT_MIN, INT_MAX},
    {player_id, -9999, KEPT, INT_MIN, INT_MAX},
    {timebar_shown, 0, 0, 0, TIMEBAR_FULL},
    {level_seconds, 0, 0, 0, INT_MAX},
    {player_reserved11, 1, KEPT, INT_MIN, INT_MAX},
    {score, 0, KEPT, 0, INT_MAX},  // resetplayer clears it below level 100
    {max_level, 1, 1, 1, PLAYER_LEVELS},
    {player_reserved14, 1, 1, INT_MIN, INT_MAX},
    {player_reserved15, 0, 0, INT_MIN, INT_MAX},
    {player_m3_saved, 0, 0, INT_MIN, INT_MAX},
    {player_board_saved_a, 0, 0, INT_MIN, INT_MAX},
    {player_board_saved_b, KEPT, KEPT, INT_MIN, INT_MAX},
    {player_reserved19, 0, KEPT, INT_MIN, INT_MAX},
    {stat_items_broken, 0, 0, INT_MIN, INT_MAX},
    {stat_tiles_cleared, 0, 0, INT_MIN, INT_MAX},
    {stat_items_dropped, 0, 0, INT_MIN, INT_MAX},
    {player_board_saved_c, KEPT, KEPT, INT_MIN, INT_MAX},
};

bool valid_slot(int s) { return s >= 1 && s <= PLAYER_SLOTS; }

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// ---------------------------------------------------------------- [SECTION] New players

static void set_fields(int s, bool restart) {
  for (const ProfileField& f : profile_fields) {
    int v = restart ? f.restart : f.fresh;
    if (v != KEPT) f.values[s] = v;
  }
}

// What a new player and a restart share: no artifacts, no stars, only level 1 open, no
// saved match-three board.
static void clear_progress(int s) {
  memset(artifact_state[s], 0, sizeof artifact_state[s]);
  memset(level_stars[s], 0, sizeof level_stars[s]);
  memset(level_state[s], 0, sizeof level_state[s]);
  level_state[s][1] = FIRST_LEVEL_OPEN;
  memset(player_m3_board[s], 0, sizeof player_m3_board[s]);
}

void newplayer(int s) {
  if (!valid_slot(s)) return;
  set_fields(s, false);
  clear_progress(s);
  player_name[s].clear();
}

void resetplayer(int s) {
  if (!valid_slot(s)) return;
  if (player_level[s] < SCORE_KEPT_FROM) score[s] = 0;
  set_fields(s, true);
  clear_progress(s);
}

void reset_player_data_for_new_level() {
  if (!valid_slot(current_player)) return;
  level_in_progress[current_player] = 0;
  level_seconds[current_player] = 0;
  timebar_shown[current_player] = TIMEBAR_FULL;
}

// A slot whose file could not be read: nothing of the old data, a new player.
static void blankplayer(int s) {
  for (const ProfileField& f : profile_fields) f.values[s] = 0;
  memset(player_reserved[s], 0, sizeof player_reserved[s]);
  memset(puzzle_state[s], 0, sizeof puzzle_state[s]);
  memset(player_board[s], 0, sizeof player_board[s]);
  newplayer(s);
}

// ---------------------------------------------------------------- [SECTION] File

static std::string profile_file(int s) { return "players" + std::to_string(s) + ".ppp"; }

std::string profile_path(int s) { return userpath + profile_file(s); }

// Visits every number of slot s in file order; reading and writing share this one layout.
template <class Visit>
static void each_profile_int(int s, Visit visit) {
  for (const ProfileField& f : profile_fields) visit(f.values[s]);
  for (int i = 1; i <= ARTIFACTS_SAVED; i++) visit(artifact_state[s][i]);
  for (int i = 1; i <= PLAYER_RESERVED; i++) visit(player_reserved[s][i]);
  for (int l = 1; l <= PLAYER_LEVELS; l++) {
    visit(level_stars[s][l]);
    visit(level_state[s][l]);
  }
  for (int i = 1; i <= PUZZLE_TILES; i++) visit(puzzle_state[s][i]);
  for (int c = 1; c <= M3_CELLS; c++)
    for (int v = 0; v < M3_CELL_VALUES; v++) visit(player_m3_board[s][c][v]);
  for (int k = 1; k <= BOARD_STONES; k++)
    for (int v = 0; v < STONE_VALUES; v++) visit(player_board[s][k][v]);
}

std::string profile_bytes(int s) {
  std::string out;
  out.reserve(PROFILE_MAX_BYTES);
  each_profile_int(s, [&](int v) { put_int(out, v); });
  std::string name = encode_name(safe_name(player_name[s]));
  put_int(out, (int32_t)name.size());
  return out + name;
}

// Brings v into lo..hi and counts it when it was outside.
static void keep_in(int& v, int lo, int hi, int* changed) {
  int inside = clamp(v, lo, hi);
  *changed += inside != v;
  v = inside;
}

// Values that index tables or drive the game's rules are brought into their ranges; how
// many were outside.
static int bring_into_range(int s) {
  int changed = 0;
  for (const ProfileField& f : profile_fields) keep_in(f.values[s], f.lo, f.hi, &changed);
  for (int l = 1; l <= PLAYER_LEVELS; l++) {
    keep_in(level_stars[s][l], 0, MAX_STARS, &changed);
    keep_in(level_state[s][l], 0, MAX_LEVEL_STATE, &changed);
  }
  for (int i = 1; i <= ARTIFACTS_SAVED; i++)
    keep_in(artifact_state[s][i], 0, MAX_ARTIFACT_STATE, &changed);
  return changed;
}

bool read_profile(int s, const std::string& bytes) {
  if (!valid_slot(s) || bytes.size() < PROFILE_FIXED_BYTES + 4) return false;
  size_t at = 0;
  each_profile_int(s, [&](int& v) {
    v = get_int(bytes, at);
    at += 4;
  });
  if (int changed = bring_into_range(s))
    print_line(profile_file(s) + ": " + std::to_string(changed) +
               " values out of range were brought into range");
  // The length may be anything: a name never needs more bytes than NAME_BYTES_MAX, and
  // fewer may be left in the file.
  int n = clamp(get_int(bytes, at), 0, NAME_BYTES_MAX);
  player_name[s] = safe_name(decode_name(bytes.substr(at + 4, (size_t)n)));
  return true;
}

// A damaged file goes aside, under a name of its own in the same folder, before its slot is
// written for the first time: a profile of another version, or one a disk damaged, can then
// still be recovered by hand. A file gone meanwhile needs nothing.
static bool move_damaged_file_aside(int s) {
  profile_damaged[s] = 0;
  std::string aside = move_aside(profile_path(s), "damaged-" + local_time_stamp());
  if (aside.empty()) return errno == ENOENT;
  print_line(profile_file(s) + " kept as " + aside.substr(aside.rfind('/') + 1));
  return true;
}

// Whether slot s's file must not be written: held back since start-up, or a damaged file
// that could not be moved aside (the slot is then held back from now on). Such a save is
// refused and counts as failed.
static bool slot_held_back(int s) {
  if (profile_damaged[s] && !move_damaged_file_aside(s)) {
    profile_unreadable[s] = 1;
    note_failed_save(profile_path(s), std::string("its damaged file cannot be moved aside (") +
                                          strerror(errno) + ") and is kept");
    return true;
  }
  if (profile_unreadable[s])
    note_failed_save(profile_path(s), "its file could not be read at start-up and is kept");
  return profile_unreadable[s];
}

bool saveplayer(int s) {
  if (!valid_slot(s) || slot_held_back(s)) return false;
  keep_running_level(s);
  return write_file(profile_path(s), profile_bytes(s));
}

// ---------------------------------------------------------------- [SECTION] Loading

enum { PROFILE_READ, PROFILE_MISSING, PROFILE_DAMAGED, PROFILE_UNREADABLE };

// A nameless file as this game writes one: a new player's size, a name length of 0. Any
// other nameless file lost its name to damage or holds another version's layout.
static bool holds_nobody(const std::string& bytes) {
  return bytes.size() == PROFILE_FIXED_BYTES + 4 && get_int(bytes, PROFILE_FIXED_BYTES) == 0;
}

// Reads slot s's file into the slot; what was found.
static int read_slot_file(int s) {
  std::string bytes;
  int got = read_file_start(profile_path(s), PROFILE_MAX_BYTES, &bytes);
  if (got == READ_ABSENT) return PROFILE_MISSING;
  if (got == READ_FAILED) return PROFILE_UNREADABLE;
  if (!read_profile(s, bytes)) return PROFILE_DAMAGED;
  return player_name[s].empty() && !holds_nobody(bytes) ? PROFILE_DAMAGED : PROFILE_READ;
}

static void loadplayer(int s) {
  int found = read_slot_file(s);
  profile_unreadable[s] = found == PROFILE_UNREADABLE;
  profile_damaged[s] = found == PROFILE_DAMAGED;
  if (found == PROFILE_READ) return;
  blankplayer(s);
  std::string file = profile_file(s), slot = std::to_string(s);
  if (found == PROFILE_UNREADABLE)
    print_line(file + " cannot be read: it is left as it is and slot " + slot +
               " stays empty until the game starts again");
  else if (found == PROFILE_DAMAGED)
    print_line(file + " is damaged or of another version: slot " + slot +
               " starts as a new player, and the file is kept aside once the slot is saved");
  else
    print_line(file + " is missing: slot " + slot + " starts as a new player");
}

void loadplayers(int mode) {
  for (int s = 1; s <= PLAYER_SLOTS; s++) {
    profile_unreadable[s] = 0;
    profile_damaged[s] = 0;
    if (mode == FRESH_FILES) {
      newplayer(s);
      saveplayer(s);
    } else {
      loadplayer(s);
    }
  }
}

// A nameless current player would play unseen: the welcome sign shows no name, the player
// list has no row for him, and the new-player button would hand his slot, progress and all,
// to the next new player. So the stored choice stands only for a slot that holds somebody.
void checkcurrentplayer() {
  if (current_player == -1) return;
  if (valid_slot(current_player) && !player_name[current_player].empty()) return;
  current_player = -1;
  for (int s = 1; s <= PLAYER_SLOTS && current_player == -1; s++)
    if (!player_name[s].empty()) current_player = s;
}

int first_free_slot() {
  for (int s = 1; s <= LIST_SLOTS; s++)
    if (player_name[s].empty() && !profile_unreadable[s]) return s;
  return 0;
}

// ---------------------------------------------------------------- [SECTION] Order and names

void sortplayers() {
  for (int k = 1; k <= PLAYER_SLOTS; k++) player_order[k] = k;
  for (int pass = 1; pass <= PLAYER_SLOTS; pass++)
    for (int k = 1; k < PLAYER_SLOTS; k++)
      if (score[player_order[k]] < score[player_order[k + 1]])
        std::swap(player_order[k], player_order[k + 1]);
}

int defaultplayername() {
  if (valid_slot(current_player) && player_name[current_player].empty())
    player_name[current_player] = safe_name(menu_text(5, 5));
  return 1;
}
