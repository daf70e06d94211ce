// stones.cpp -- the stone tables, adding and removing stones, colours, the colour census and
// the copy of the board into and out of a player's profile.
#include <algorithm>

#include "board.h"
#include "players/players.h"
#include "shell/shell.h"

int stone_kind[STONE_SLOTS + 1], stone_x[STONE_SLOTS + 1], stone_y[STONE_SLOTS + 1];
int stone_falling[STONE_SLOTS + 1], stone_momentum[STONE_SLOTS + 1];
int stone_group[STONE_SLOTS + 1], stone_glow[STONE_SLOTS + 1], stone_shake[STONE_SLOTS + 1];
int stone_chain[STONE_SLOTS + 1][CHAINS + 1];
int stone_serial[STONE_SLOTS + 1];
static int serial_counter = 0;

int field_dx = field_dx_for(1024), floor_height = FIELD_BASE;
int cannon_slot = 0, last_slot = 0, stones_left = 0;
int colour_count[COLOUR_TABLE + 1], coloured_stones = 0, no_colours = 1, stone_set = 1;

// Gathers spans over every stone table together with the floor, scroll, cannon and shot variables,
// so the whole board can be handled as one list of raw state.
std::vector<StateSpan> board_state() {
  return {span_of(stone_kind), span_of(stone_x), span_of(stone_y), span_of(stone_falling),
          span_of(stone_momentum), span_of(stone_group), span_of(stone_glow),
          span_of(stone_shake), span_of(stone_chain), span_of(stone_serial),
          span_of(floor_height), span_of(scroll_left), span_of(cannon_slot), span_of(last_slot),
          span_of(stones_left), span_of(last_shot_slot), span_of(shot_x),
          span_of(current_colour), span_of(next_colour), span_of(cannon_appear),
          span_of(swapped), span_of(group_size), span_of(board_settled), span_of(special_fired)};
}

// Plain kinds are their own colour, and superstones and colorers subtract their base kind; any
// other kind gives 0, meaning no colour.
int colour_of(int kind) {
  if (is_plain(kind)) return kind;
  if (is_superstone(kind)) return kind - KIND_SUPERSTONE;
  if (is_colorer(kind)) return kind - KIND_COLORER;
  return 0;
}

bool same_colour(int kind_a, int kind_b) {
  int a = colour_of(kind_a);
  // Colour 0 never matches, so two colourless kinds are not the same colour even though both give
  // 0.
  return a != 0 && a == colour_of(kind_b);
}

// Any width other than the two listed falls back to 150.
int field_dx_for(int width) { return width == 1366 ? 321 : width == 1280 ? 278 : 150; }

// ---------------------------------------------------------------- adding and removing

static void clear_slot(int s) {
  // Position and serial are not cleared; whoever fills the slot next overwrites them.
  stone_kind[s] = 0;
  stone_falling[s] = stone_momentum[s] = stone_group[s] = stone_glow[s] = stone_shake[s] = 0;
  for (int c = 1; c <= CHAINS; c++) stone_chain[s][c] = 0;
}

void set_chains(int flags[CHAINS + 1], int chains) {
  // Chains 1..3 set flag 1, and chains 2 or 3 also set flag 2; for example chains 2 gives {1,1,0},
  // while 0 or 4 gives no chains. Flag 3 is always cleared.
  flags[1] = chains >= 1 && chains <= 3;
  flags[2] = chains == 2 || chains == 3;
  flags[3] = 0;
}

int addstone(int x, int y, int kind, int chains) {
  // First fit from slot 1; returns 0 when every slot is taken.
  for (int s = 1; s <= STONE_SLOTS; s++) {
    if (stone_kind[s] != 0) continue;
    // removestone leaves group, glow, shake and chains behind, so they are wiped before the slot
    // is reused.
    clear_slot(s);
    stone_kind[s] = kind;
    stone_x[s] = x;
    stone_y[s] = y;
    stone_serial[s] = ++serial_counter;
    set_chains(stone_chain[s], chains);
    return s;
  }
  return 0;
}

void removestone(int slot) {
  // Only kind and falling are cleared; the other fields stay until addstone reuses the slot.
  stone_kind[slot] = 0;
  stone_falling[slot] = 0;
}

void clearboard() {
  for (int s = 1; s <= STONE_SLOTS; s++) clear_slot(s);
  // cannon_slot is left as it is.
  last_slot = 0;
}

void colour_census() {
  std::fill(colour_count, colour_count + COLOUR_TABLE + 1, 0);
  coloured_stones = 0;
  no_colours = 1;
  for (int s = 1; s <= STONE_SLOTS; s++) {
    int c = colour_of(stone_kind[s]);
    // The cannon's stone is left out, so three red stones on the board plus a red one in the
    // cannon count as 3.
    if (s == cannon_slot || c == 0) continue;
    colour_count[c]++;
    coloured_stones++;
    no_colours = 0;
  }
}

int screen_x_of(int slot) { return stone_x[slot] + field_dx; }
int screen_y_of(int slot) { return screen_h - stone_y[slot]; }

// ---------------------------------------------------------------- the saved board

void board_to_profile(int player) {
  // An invalid player is ignored and nothing is written.
  if (!valid_slot(player)) return;
  for (int s = 1; s <= STONE_SLOTS; s++) {
    int* v = player_board[player][s];
    v[SAVED_STONE_KIND] = s == cannon_slot ? 0 : stone_kind[s];  // the cannon reloads
    v[SAVED_STONE_X] = stone_x[s];
    v[SAVED_STONE_Y] = stone_y[s];
    v[SAVED_STONE_FALLING] = stone_falling[s];
    v[SAVED_STONE_MOMENTUM] = stone_momentum[s];
    v[SAVED_STONE_GROUP] = stone_group[s];
    v[SAVED_STONE_GLOW] = stone_glow[s];
    v[SAVED_STONE_SHAKE] = stone_shake[s];
    // Chain flags 1..CHAINS go to consecutive entries starting at SAVED_STONE_CHAIN1.
    for (int c = 1; c <= CHAINS; c++) v[SAVED_STONE_CHAIN1 + c - 1] = stone_chain[s][c];
  }
  // board_from_profile does not read this back; it derives the floor from the walls instead.
  player_board_saved_a[player] = floor_height;
  player_board_saved_b[player] = scroll_left;
}

// The saved values come from a file: every one is brought into its range. Resting stones
// may lie far below the screen in a scrolled field, so positions get a generous bound.
constexpr int SAVED_REACH = 10000;
// Only exactly 1 counts as set; 2 or -1 both become 0.
static int clamp_flag(int v) { return v == 1 ? 1 : 0; }

// The floor row is the lowest row of walls; with no wall at all the floor is at its start.
static int floor_of_board() {
  int lowest = FIELD_BASE;
  bool found = false;
  for (int s = 1; s <= STONE_SLOTS; s++) {
    if (stone_kind[s] != KIND_WALL) continue;
    lowest = found ? std::min(lowest, stone_y[s]) : stone_y[s];
    found = true;
  }
  // The floor is never above FIELD_BASE, even when every wall lies higher.
  return std::min(lowest, FIELD_BASE);
}

void board_from_profile(int player) {
  if (!valid_slot(player)) return;
  // Clearing first leaves empty any slot whose saved kind is rejected below.
  clearboard();
  for (int s = 1; s <= STONE_SLOTS; s++) {
    const int* v = player_board[player][s];
    int kind = v[SAVED_STONE_KIND];
    // Kinds outside 1..100, including the 0 saved for the cannon, leave the slot empty.
    if (kind < 1 || kind > 100) continue;
    // Group is not restored and stays 0 from clearboard.
    stone_kind[s] = kind;
    stone_x[s] = std::clamp(v[SAVED_STONE_X], -SAVED_REACH, SAVED_REACH);
    stone_y[s] = std::clamp(v[SAVED_STONE_Y], -SAVED_REACH, SAVED_REACH);
    stone_falling[s] = clamp_flag(v[SAVED_STONE_FALLING]);
    stone_momentum[s] = std::clamp(v[SAVED_STONE_MOMENTUM], 0, MOMENTUM_MAX);
    stone_glow[s] = std::clamp(v[SAVED_STONE_GLOW], 0, GLOW_LANDED);
    stone_shake[s] = std::clamp(v[SAVED_STONE_SHAKE], 0, 40);
    for (int c = 1; c <= CHAINS; c++) stone_chain[s][c] = clamp_flag(v[SAVED_STONE_CHAIN1 + c - 1]);
    // A fresh serial means any serial recorded before the load no longer matches this stone.
    stone_serial[s] = ++serial_counter;
  }
  floor_height = floor_of_board();
  int scroll = player_board_saved_b[player];
  // scrolling_casual moves scroll_left toward 0 in SCROLL_STEP steps from at most ±PITCH, so only
  // such values can resume; anything else restarts at 0.
  bool whole_steps = scroll % SCROLL_STEP == 0 && scroll >= -PITCH && scroll <= PITCH;
  scroll_left = whole_steps ? scroll : 0;
}
