// match3.cpp -- the match-three game: a 9 x 9 board of temple cells, some under tiles, with
// treasures to swap; lines of three or more break, clear the tiles under them and let new
// treasures fall in; jokers blast their neighbourhood; the last tile opens the door.
//
// [SECTION] Tables  [SECTION] Pictures  [SECTION] Building the board  [SECTION] Saved board
// [SECTION] Falling  [SECTION] Input  [SECTION] Lines and swaps  [SECTION] Breaking
// [SECTION] Hints and jokers  [SECTION] Drawing  [SECTION] Frame  [SECTION] Map preview
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "audio/audio.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "minigames.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/shell.h"
#include "story/story.h"

// ---------------------------------------------------------------- [SECTION] Tables

int m3_cell_used[M3_CELL_SLOTS + 1], m3_cell_x[M3_CELL_SLOTS + 1], m3_cell_y[M3_CELL_SLOTS + 1];
int m3_cell_tile[M3_CELL_SLOTS + 1], m3_cell_hover[M3_CELL_SLOTS + 1];
int m3_cell_arrow[M3_CELL_SLOTS + 1], m3_cell_item[M3_CELL_SLOTS + 1];

int m3_item_kind[M3_ITEM_SLOTS + 1], m3_item_x[M3_ITEM_SLOTS + 1], m3_item_y[M3_ITEM_SLOTS + 1];
int m3_item_falling[M3_ITEM_SLOTS + 1], m3_item_bounce[M3_ITEM_SLOTS + 1];
int m3_item_sub[M3_ITEM_SLOTS + 1], m3_item_cell[M3_ITEM_SLOTS + 1];
int m3_item_dying[M3_ITEM_SLOTS + 1], m3_item_fadein[M3_ITEM_SLOTS + 1];
int m3_item_shake[M3_ITEM_SLOTS + 1], m3_item_wiggle[M3_ITEM_SLOTS + 1];
int m3_item_exploded[M3_ITEM_SLOTS + 1];

int m3_dx = 0, m3_selected = 0, m3_second = 0, m3_swap_progress = 0, m3_swap_phase = 0;
int m3_swap_dx[3], m3_swap_dy[3], m3_grow[3];
int m3_match[M3_MATCH_SLOTS + 1], m3_match_count = 0, m3_match_found = 0;
int m3_idle = 0, m3_hint_a = 0, m3_hint_b = 0, m3_joker_given = 0;

// 1 from a press that started a swap, set off a joker or dropped the selection, until the
// button is let go: one press does one thing, and holding on does not select again.
static bool press_spent = false;

enum {
  BOARD_MIDDLE = 512,       // the board's centre on a screen 1024 wide
  FALL_FROM = 50,           // level frame after which items fall
  FALL_STEPS = 12,          // pixels an item falls per frame
  UNMATCH_AT = 2,           // level frame at which ready-made lines are removed
  HOVER_FRAMES = 9,         // the cell mark's life after the pointer leaves
  BOUNCE_LANDED = 6,
  FADEIN_FRAMES = 20,
  WIGGLE_LAST = 71,
  GROW_MAX = 10,
  SWAP_STEP = 7,            // pixels a swap moves per frame ...
  SWAP_THERE = 70,          // ... until the two have changed places ...
  SWAP_BACK = 140,          // ... and, turned down, until they are back
  FINDING_UNTIL_WIN = 30,   // frames of the level's win sequence in which lines still break
  HINT_IDLE = 400,          // idle frames before a hint
  JOKER_IDLE = 100,         // idle frames before a joker, when no move is left
  JOKER_TRIES = 200,        // random slots tried for the joker
  ITEM_TIME = 4,            // time bar for a broken item of the list
  JOKER_TIME = 30,          // time bar for a joker going off
  ABOVE_BOARD_Y = 60,       // items higher than this wait above the board: no joker shakes them
  JOKER_SPARKS = 50,        // sparks where a joker appears
  BLAST_SPARKS = 30,        // sparks where one goes off
  SPARK_SPEED = 7,
  TILE_FOUNTAIN = 4,        // the colour of a clearing tile's fountain
  START_PASSES = 1000,      // removestartmatches gives up after this many passes
};
constexpr int SHAKE_MAX = 30;             // frames of shake next to a joker going off ...
constexpr float SHAKE_PER_PIXEL = 0.05f;  // ... fading with the distance
constexpr float JOKER_REACH = 160;        // a joker breaks every item closer than this
constexpr float ARROW_REACH = 35;         // a hint arrow sits on the edge between two items
constexpr float JITTER = 0.2f;            // a shaking item moves up to this times its shake

// The four neighbours: left, right, above, below, as the hint and its arrows number them.
static const int step_dx[M3_ARROWS + 1] = {0, -M3_PITCH, M3_PITCH, 0, 0};
static const int step_dy[M3_ARROWS + 1] = {0, 0, 0, -M3_PITCH, M3_PITCH};

static int sign(int v) { return (v > 0) - (v < 0); }
static int screen_x(int s) { return m3_item_x[s] + m3_dx; }

// ---------------------------------------------------------------- [SECTION] Pictures

Image *m3cell_img = nullptr, *m3tile_img = nullptr, *m3cellmask_img = nullptr;
Image* m3cellmark_img = nullptr;
Image* m3item_img[M3_ITEM_SETS + 1][ITEM_JOKER + 1];
Image* m3arrow_img[M3_ARROWS + 1];

static Image* m3_img(const std::string& name) {
  return load_img("data\\minigames/match3/" + name);
}

void loadmatch3stuff() {
  m3cell_img = m3_img("cell2.png");
  m3tile_img = m3_img("tile.png");
  m3cellmask_img = m3_img("cellmask.png");
  m3cellmark_img = m3_img("cellmark.png");
  for (int set = 1; set <= M3_ITEM_SETS; set++) {
    std::string item = "item" + std::to_string(set);
    for (int k = 1; k <= ITEM_COLOURS; k++)
      m3item_img[set][k] = m3_img(item + "-" + std::to_string(k) + ".png");
    m3item_img[set][ITEM_JOKER] = m3_img(item + "-10.png");
  }
  for (int d = 1; d <= M3_ARROWS; d++)
    m3arrow_img[d] = m3_img("arrow" + std::to_string(d) + ".png");
}

// ---------------------------------------------------------------- [SECTION] Building the board

// The tiled columns and rows of each variant, as bit masks of 1..9.
static constexpr int bits(std::initializer_list<int> lines) {
  int m = 0;
  for (int n : lines) m |= 1 << n;
  return m;
}
static const struct {
  int columns, rows;
} layouts[M3_TILED_VARIANTS + 1] = {
    {0, 0},
    {bits({3, 7}), bits({3, 7})},
    {bits({4, 6}), bits({5})},
    {bits({2, 4, 6, 8}), 0},
    {bits({1, 5, 9}), bits({1, 5, 9})},
    {bits({1, 3, 7, 9}), bits({1, 3, 7, 9})},
    {bits({1, 2, 3, 7, 8, 9}), bits({1, 2, 3, 7, 8, 9})},
    {bits({1, 2, 3, 4, 5, 6, 7, 8, 9}), 0},
};

bool match3_layout_tile(int variant, int c, int r) {
  if (variant < 1 || variant > M3_TILED_VARIANTS) return false;
  return (layouts[variant].columns >> c & 1) || (layouts[variant].rows >> r & 1);
}

static int newcell(int x, int y, int used, int tile) {
  for (int s = 1; s <= M3_CELL_SLOTS; s++) {
    if (m3_cell_used[s]) continue;
    m3_cell_used[s] = used;
    m3_cell_x[s] = x;
    m3_cell_y[s] = y;
    m3_cell_tile[s] = tile;
    m3_cell_hover[s] = m3_cell_arrow[s] = m3_cell_item[s] = 0;
    return s;
  }
  return 0;
}

static void clearitem(int s) {
  m3_item_kind[s] = m3_item_x[s] = m3_item_y[s] = m3_item_falling[s] = 0;
  m3_item_bounce[s] = m3_item_cell[s] = m3_item_dying[s] = m3_item_fadein[s] = 0;
  m3_item_shake[s] = m3_item_wiggle[s] = m3_item_exploded[s] = 0;
  m3_item_sub[s] = -1;
}

int newitem(int x, int y, int kind, int falling) {
  for (int s = 1; s <= M3_ITEMS_HANDED; s++) {
    if (m3_item_kind[s] != ITEM_FREE) continue;
    clearitem(s);
    m3_item_kind[s] = kind;
    m3_item_x[s] = x;
    m3_item_y[s] = y;
    m3_item_falling[s] = falling;
    return s;
  }
  return M3_ITEMS_HANDED + 1;
}

int randomitemkind() { return rand_int(1, ITEM_COLOURS); }

static int column_x(int c) { return M3_LEFT + M3_PITCH * c; }
static int row_y(int r) { return M3_TOP + M3_PITCH * r; }

// The cell at a board position, 0 when none lies exactly there.
static int cell_at(int x, int y) {
  int c = (x - M3_LEFT) / M3_PITCH, r = (y - M3_TOP) / M3_PITCH;
  if (c < 1 || c > M3_SIZE || r < 1 || r > M3_SIZE) return 0;
  int s = (r - 1) * M3_SIZE + c;  // the cells are made row by row into slots 1..81
  return m3_cell_used[s] && m3_cell_x[s] == x && m3_cell_y[s] == y ? s : 0;
}

// A floor item under every cell; those lying on a cell go again, so one is left under the
// foot of each column.
static void lay_floor() {
  for (int s = 1; s <= M3_CELL_SLOTS; s++)
    if (m3_cell_used[s]) newitem(m3_cell_x[s], m3_cell_y[s] + M3_PITCH, ITEM_FLOOR, 0);
  for (int s = 1; s <= M3_ITEM_SLOTS; s++)
    if (m3_item_kind[s] == ITEM_FLOOR && cell_at(m3_item_x[s], m3_item_y[s])) clearitem(s);
}

static void clear_swap() {
  m3_selected = m3_second = m3_swap_progress = m3_swap_phase = 0;
  for (int k = 1; k <= 2; k++) m3_swap_dx[k] = m3_swap_dy[k] = m3_grow[k] = 0;
}

static bool restore_saved_board(int p);

void instmatch3() {
  for (int s = 1; s <= M3_CELL_SLOTS; s++) m3_cell_used[s] = 0;
  for (int s = 1; s <= M3_ITEM_SLOTS; s++) clearitem(s);
  m3_joker_given = 0;
  for (int r = 1; r <= M3_SIZE; r++)
    for (int c = 1; c <= M3_SIZE; c++)
      newcell(column_x(c), row_y(r), 1, match3_layout_tile(mg_variant, c, r) ? 1 : 0);
  lay_floor();
  for (int s = 1; s <= M3_CELL_SLOTS; s++)
    if (m3_cell_used[s]) newitem(m3_cell_x[s], m3_cell_y[s], randomitemkind(), 0);
  int p = level_player();
  if (play_flag == 1 && level_in_progress[p] == 1 && player_m3_saved[p] == mg_variant)
    restore_saved_board(p);
  m3_match_count = m3_match_found = 0;
  clear_swap();
  m3_idle = m3_hint_a = m3_hint_b = 0;
  press_spent = false;
  player_m3_saved[p] = 0;
  m3_tiles_left = 0;
  for (int s = 1; s <= M3_CELL_SLOTS; s++) m3_tiles_left += m3_cell_used[s] && m3_cell_tile[s];
}

// ---------------------------------------------------------------- [SECTION] Saved board
// Cell slot n of the profile holds cell n's tile and flag and item n's position, kind and
// sub-value. The variant it was saved on goes into player_m3_saved, so a board is only
// taken back for the level it belongs to.

void match3_to_profile(int s) {
  if (!valid_slot(s)) return;
  for (int n = 1; n <= M3_CELLS; n++) {
    int* v = player_m3_board[s][n];
    v[SAVED_M3_TILE] = m3_cell_tile[n];
    v[SAVED_M3_FLAG] = m3_cell_used[n];
    v[SAVED_M3_ITEM_X] = m3_item_x[n];
    v[SAVED_M3_ITEM_Y] = m3_item_y[n];
    v[SAVED_M3_ITEM_KIND] = m3_item_kind[n];
    v[SAVED_M3_ITEM_SUB] = m3_item_sub[n];
  }
  player_m3_saved[s] = mg_variant;
}

// The saved board comes from a file: it is taken only when every item lies on a column
// within the board's height, no two share a place on the board (new items may still wait
// together above it), every column stands on its floor item and every tile flag is 0 or 1;
// otherwise the new board stays.
static bool saved_board_sound(int p) {
  int floors[M3_SIZE + 1] = {};
  for (int n = 1; n <= M3_CELLS; n++) {
    const int* v = player_m3_board[p][n];
    if (v[SAVED_M3_TILE] != 0 && v[SAVED_M3_TILE] != 1) return false;
    int kind = v[SAVED_M3_ITEM_KIND], x = v[SAVED_M3_ITEM_X], y = v[SAVED_M3_ITEM_Y];
    if (kind == ITEM_FREE) continue;
    if (!is_playing_item(kind) && kind != ITEM_FLOOR) return false;
    int c = (x - M3_LEFT) / M3_PITCH;
    if (c < 1 || c > M3_SIZE || x != column_x(c) || y < M3_TOP || y > M3_FLOOR_Y) return false;
    if (kind == ITEM_FLOOR && y != M3_FLOOR_Y) return false;
    if (kind != ITEM_FLOOR && y > row_y(M3_SIZE)) return false;
    floors[c] += kind == ITEM_FLOOR;
    for (int o = 1; o < n && y > M3_TOP; o++) {
      const int* w = player_m3_board[p][o];
      if (w[SAVED_M3_ITEM_KIND] != ITEM_FREE && w[SAVED_M3_ITEM_X] == x &&
          w[SAVED_M3_ITEM_Y] == y)
        return false;
    }
  }
  return std::all_of(floors + 1, floors + M3_SIZE + 1, [](int f) { return f == 1; });
}

static bool restore_saved_board(int p) {
  if (!saved_board_sound(p)) {
    print_line("error saved match-three board of player " + std::to_string(p) +
               ": it does not hold together; the level starts with a new board");
    return false;
  }
  for (int n = 1; n <= M3_CELLS; n++) {
    const int* v = player_m3_board[p][n];
    m3_item_x[n] = v[SAVED_M3_ITEM_X];
    m3_item_y[n] = v[SAVED_M3_ITEM_Y];
    m3_item_kind[n] = v[SAVED_M3_ITEM_KIND];
    m3_item_sub[n] = v[SAVED_M3_ITEM_SUB];
    m3_cell_tile[n] = v[SAVED_M3_TILE];
  }
  return true;
}

// ---------------------------------------------------------------- [SECTION] Falling

// Lines of equal items, one pitch apart, are found by position.
static bool same_kind_at(int x, int y, int kind);

void removestartmatches() {
  for (int pass = 1; pass <= START_PASSES; pass++) {
    bool changed = false;
    for (int s = 1; s <= M3_ITEM_SLOTS; s++) {
      int k = m3_item_kind[s], x = m3_item_x[s], y = m3_item_y[s];
      if (!is_playing_item(k)) continue;
      bool column = same_kind_at(x, y - M3_PITCH, k) && same_kind_at(x, y + M3_PITCH, k);
      bool row = same_kind_at(x - M3_PITCH, y, k) && same_kind_at(x + M3_PITCH, y, k);
      if (!column && !row) continue;
      m3_item_kind[s] = randomitemkind();
      changed = true;
    }
    if (!changed) return;
  }
}

static bool same_kind_at(int x, int y, int kind) {
  for (int s = 1; s <= M3_ITEM_SLOTS; s++)
    if (m3_item_kind[s] == kind && m3_item_x[s] == x && m3_item_y[s] == y) return true;
  return false;
}

// How far below item s the nearest other item of its column lies; a large number for none.
static int gap_below(int s) {
  int gap = M3_FLOOR_Y * 2;
  for (int o = 1; o <= M3_ITEM_SLOTS; o++) {
    if (o == s || m3_item_kind[o] == ITEM_FREE || m3_item_x[o] != m3_item_x[s]) continue;
    int d = m3_item_y[o] - m3_item_y[s];
    if (d >= 1) gap = std::min(gap, d);
  }
  return gap;
}

// Item s falls pixel by pixel, FALL_STEPS a frame, and stops as soon as another item lies
// one pitch or less below it. A real fall ends with a bounce, and counts as an item dropped.
static void fall_item(int s) {
  m3_item_falling[s] = 1;
  int room = gap_below(s) - M3_PITCH;
  if (room > 0) {
    m3_item_y[s] += std::min(room, (int)FALL_STEPS);
    m3_item_bounce[s] = -1;
  }
  if (room >= FALL_STEPS) return;
  m3_item_falling[s] = 0;
  if (m3_item_bounce[s] != -1) return;
  m3_item_bounce[s] = BOUNCE_LANDED;
  stat_items_dropped[level_player()]++;
}

static void link_cells() {
  for (int s = 1; s <= M3_CELL_SLOTS; s++) m3_cell_item[s] = 0;
  for (int s = 1; s <= M3_ITEM_SLOTS; s++) {
    m3_item_cell[s] = 0;
    if (m3_item_kind[s] == ITEM_FREE || m3_item_kind[s] == ITEM_FLOOR) continue;
    int c = cell_at(m3_item_x[s], m3_item_y[s]);
    m3_item_cell[s] = c;
    if (c) m3_cell_item[c] = s;
  }
}

void match3fall() {
  if (level_frames > FALL_FROM)
    for (int s = 1; s <= M3_ITEM_SLOTS; s++)
      if (is_playing_item(m3_item_kind[s])) fall_item(s);
  link_cells();
}

// ---------------------------------------------------------------- [SECTION] Input

static bool neighbours(int a, int b) {
  int dx = std::abs(m3_item_x[a] - m3_item_x[b]), dy = std::abs(m3_item_y[a] - m3_item_y[b]);
  return (dx == M3_PITCH && dy == 0) || (dx == 0 && dy == M3_PITCH);
}

// The first colour item or joker whose cell mask, at the item's place, holds the pointer's tip.
static int item_under_pointer() {
  for (int s = 1; s <= M3_ITEM_SLOTS; s++)
    if (is_playing_item(m3_item_kind[s]) &&
        image_hit(m3cellmask_img, screen_x(s), m3_item_y[s], 1, cursor_x, cursor_y))
      return s;
  return 0;
}

static void setoffjoker(int s) {
  m3_match[1] = s;
  m3_match_count = 1;
  m3_item_dying[s] = 1;
  m3_match_found = 1;
  m3_selected = 0;
  press_spent = true;
}

static void startswap(int s) {
  int sel = m3_selected;
  m3_second = s;
  m3_swap_progress = SWAP_STEP;
  m3_swap_phase = 1;
  play_sfx(SFX_TURNUP, screen_x(s));
  int dx = sign(m3_item_x[s] - m3_item_x[sel]) * SWAP_STEP;
  int dy = sign(m3_item_y[s] - m3_item_y[sel]) * SWAP_STEP;
  m3_swap_dx[1] = dx, m3_swap_dy[1] = dy;
  m3_swap_dx[2] = -dx, m3_swap_dy[2] = -dy;
  m3_grow[2] = 0;
  press_spent = true;
}

// With nothing selected a press selects a colour item or sets off a joker.
static void take(int s) {
  if (m3_item_kind[s] == ITEM_JOKER) {
    setoffjoker(s);
    return;
  }
  m3_selected = s;
  m3_grow[1] = 0;
}

// A press (this frame held down) on item s. Click-click and dragging both work:
//   nothing selected        -> s is selected (a joker goes off)
//   s is the selected item  -> a fresh press drops the selection
//   s is its neighbour      -> the two swap (a joker goes off)
//   s lies further away     -> a fresh press selects s instead; a drag drops the selection
static void press_item(int s) {
  bool fresh = mouse_hit_l > 0;
  if (m3_selected == 0) {
    if (!press_spent) take(s);
    return;
  }
  if (s == m3_selected) {
    if (!fresh) return;
    m3_selected = 0;
    press_spent = true;
    return;
  }
  if (neighbours(s, m3_selected)) {
    if (m3_item_kind[s] == ITEM_JOKER) setoffjoker(s);
    else startswap(s);
    return;
  }
  m3_selected = 0;
  if (fresh) take(s);
  else press_spent = true;
}

// The items resting on cells are the focus's targets; with one selected, a direction swaps
// it with its neighbour that way, as a drag would.
static void focus_items() {
  int selected_to = 0;
  for (int s = 1; s <= M3_ITEM_SLOTS; s++) {
    if (!is_playing_item(m3_item_kind[s]) || m3_item_cell[s] == 0) continue;
    focus_target(FOCUS_CELL_KEYS + m3_item_cell[s], screen_x(s), m3_item_y[s], M3_PITCH, M3_PITCH);
    if (m3_selected && m3_item_x[s] == m3_item_x[m3_selected] + nav_x * M3_PITCH &&
        m3_item_y[s] == m3_item_y[m3_selected] + nav_y * M3_PITCH && (nav_x == 0) != (nav_y == 0))
      selected_to = s;
  }
  if (selected_to && input_cue == CUE_FOCUS) press_item(selected_to);
}

void match3input() {
  if (!mouse_down_l) press_spent = false;
  if (!mg_input_ok || m3_swap_progress != 0 || level_frames <= M3_PLAY_FROM) return;
  focus_items();
  if (m3_swap_progress != 0) return;
  int s = item_under_pointer();
  if (s == 0) return;
  int c = m3_item_cell[s];
  if (c) m3_cell_hover[c] = HOVER_FRAMES;
  if (!mouse_down_l) return;
  m3_idle = 0;
  press_item(s);
}

// ---------------------------------------------------------------- [SECTION] Lines and swaps

// The board as findmatches sees it: the items resting on cells by column and row, with the
// kinds of a swap that has just arrived exchanged.
struct Grid {
  int slot[M3_SIZE + 2][M3_SIZE + 2];  // 0 none; a frame of zeros around the board
  int kind[M3_SIZE + 2][M3_SIZE + 2];
};

// Items moving in a swap take part only at the moment they arrive.
static bool swapping(int s) { return m3_swap_progress > 0 && (s == m3_selected || s == m3_second); }

static void read_grid(Grid& g, bool exchanged) {
  std::memset(&g, 0, sizeof g);
  for (int s = 1; s <= M3_ITEM_SLOTS; s++) {
    int cell = m3_item_cell[s];
    if (!cell || m3_item_falling[s] || !is_playing_item(m3_item_kind[s])) continue;
    if (swapping(s) && !exchanged) continue;
    int c = (m3_cell_x[cell] - M3_LEFT) / M3_PITCH, r = (m3_cell_y[cell] - M3_TOP) / M3_PITCH;
    g.slot[c][r] = s;
    g.kind[c][r] = m3_item_kind[s];
  }
  if (!exchanged) return;
  for (int c = 1; c <= M3_SIZE; c++)
    for (int r = 1; r <= M3_SIZE; r++) {
      if (g.slot[c][r] == m3_selected) g.kind[c][r] = m3_item_kind[m3_second];
      else if (g.slot[c][r] == m3_second) g.kind[c][r] = m3_item_kind[m3_selected];
    }
}

static bool line_centre(const Grid& g, int c, int r, int dc, int dr) {
  int k = g.kind[c][r];
  return k != 0 && g.kind[c - dc][r - dr] == k && g.kind[c + dc][r + dr] == k;
}

// Marks the centre of every line of three and both its partners: longer lines are marked
// whole and crossing lines together. The number of items marked.
static int mark_lines(const Grid& g, bool marked[M3_SIZE + 2][M3_SIZE + 2]) {
  int n = 0;
  for (int c = 1; c <= M3_SIZE; c++)
    for (int r = 1; r <= M3_SIZE; r++)
      for (int along = 0; along < 2; along++) {
        int dc = along == 0, dr = along == 1;
        if (!line_centre(g, c, r, dc, dr)) continue;
        for (int k = -1; k <= 1; k++) {
          bool& m = marked[c + k * dc][r + k * dr];
          n += !m;
          m = true;
        }
      }
  return n;
}

// The marked items join the list (a joker set off this frame may already be on it).
static void list_marked(const Grid& g, bool marked[M3_SIZE + 2][M3_SIZE + 2]) {
  if (!m3_match_found) m3_match_count = 0;
  for (int c = 1; c <= M3_SIZE; c++)
    for (int r = 1; r <= M3_SIZE; r++) {
      int s = g.slot[c][r];
      if (!marked[c][r] || m3_item_dying[s] || m3_match_count == M3_MATCH_SLOTS) continue;
      m3_match[++m3_match_count] = s;
      m3_item_dying[s] = 1;
    }
  m3_match_found = 1;
}

void findmatches() {
  bool arrived = m3_swap_progress == SWAP_THERE;
  static Grid g;
  read_grid(g, arrived);
  bool marked[M3_SIZE + 2][M3_SIZE + 2] = {};
  if (mark_lines(g, marked) > 0) {
    list_marked(g, marked);
    if (!arrived) return;
    std::swap(m3_item_kind[m3_selected], m3_item_kind[m3_second]);
    clear_swap();
  } else if (arrived) {
    m3_swap_phase = 2;
    play_sfx(SFX_TURNDOWN, screen_x(m3_second));
  }
}

void updateswap() {
  if (m3_swap_progress > 0) {
    m3_swap_progress += SWAP_STEP;
    int step = m3_swap_phase == 1 ? SWAP_STEP : -SWAP_STEP;
    for (int k = 1; k <= 2; k++) {
      m3_swap_dx[k] += sign(m3_swap_dx[k]) * step;
      m3_swap_dy[k] += sign(m3_swap_dy[k]) * step;
    }
    if (m3_swap_progress >= SWAP_BACK) clear_swap();
  }
  if (level_frames > M3_PLAY_FROM && level_end_go <= FINDING_UNTIL_WIN) findmatches();
}

// ---------------------------------------------------------------- [SECTION] Breaking

static void cleartile(int s) {
  int c = m3_item_cell[s];
  if (!c || !m3_cell_tile[c]) return;
  m3_cell_tile[c] = 0;
  stat_tiles_cleared[level_player()]++;
  fx_tilefountain(screen_x(s), m3_item_y[s], TILE_FOUNTAIN);
}

static void freeitem(int s) {
  if (s == m3_selected) m3_selected = 0;
  clearitem(s);
}

static void explodejoker(int j);

// Item s breaks: its tile clears, a joker goes off, and a new item starts above its column.
static void break_item(int s) {
  cleartile(s);
  if (m3_item_kind[s] == ITEM_JOKER) explodejoker(s);
  if (m3_item_kind[s] == ITEM_FREE) return;
  newitem(m3_item_x[s], M3_TOP, randomitemkind(), 1);
  spawnparticle(screen_x(s), m3_item_y[s], FX_GLOW_SHORT + m3_item_kind[s], 0, 0);
  stat_items_broken[level_player()]++;
  freeitem(s);
}

static void sparks(int s, int n, int kind) {
  for (int i = 0; i < n; i++)
    spawnparticle(screen_x(s), m3_item_y[s], kind, rand_int(-SPARK_SPEED, SPARK_SPEED),
                  rand_int(-SPARK_SPEED, SPARK_SPEED));
}

// Joker j goes off: every item on the board shakes, the more the nearer, and those within
// JOKER_REACH break with it (another joker among them goes off too).
static void explodejoker(int j) {
  timebar += JOKER_TIME;
  m3_joker_given = 0;
  m3_item_exploded[j] = 1;
  play_sfx(SFX_BOMB, screen_x(j));
  spawnparticle(screen_x(j), m3_item_y[j], FX_BOMBFLARE, 0, 0);
  sparks(j, BLAST_SPARKS, FX_GLOW_FALLING + GLOW_COLOURS);
  for (int s = 1; s <= M3_ITEM_SLOTS; s++) {
    int k = m3_item_kind[s];
    if (s == j || k == ITEM_FREE || k == ITEM_FLOOR || m3_item_exploded[s]) continue;
    if (m3_item_y[s] <= ABOVE_BOARD_Y) continue;
    float d = std::hypot(float(m3_item_x[s] - m3_item_x[j]), float(m3_item_y[s] - m3_item_y[j]));
    m3_item_shake[s] = std::clamp((int)(SHAKE_MAX - SHAKE_PER_PIXEL * d), 0, SHAKE_MAX);
    if (d < JOKER_REACH) break_item(s);
  }
}

// Every item on the list breaks, each filling the time bar a little.
void resolvematches() {
  if (!m3_match_found) return;
  for (int c = 1; c <= M3_CELL_SLOTS; c++) m3_cell_arrow[c] = 0;
  play_sfx(SFX_TURNUP, center_x);
  play_sfx(SFX_PUREADY, center_x);
  for (int i = 1; i <= m3_match_count; i++) {
    int s = m3_match[i];
    // A slot a joker's blast freed (or gave to a new item) in the meantime is passed by.
    if (!m3_item_dying[s]) continue;
    m3_item_dying[s] = 0;
    break_item(s);
    timebar += ITEM_TIME;
  }
  for (int s = 1; s <= M3_ITEM_SLOTS; s++) m3_item_dying[s] = 0;
  m3_match_count = m3_match_found = 0;
}

// ---------------------------------------------------------------- [SECTION] Hints and jokers

struct Move {
  int n = 0, c = 0, d = 0;  // item n, at direction d of item c, would swap with it
};

// The kind at (c, r) of grid g, with the kinds at (c1, r1) and (c2, r2) exchanged.
static int kind_after(const Grid& g, int c, int r, int c1, int r1, int c2, int r2) {
  if (c == c1 && r == r1) return g.kind[c2][r2];
  if (c == c2 && r == r2) return g.kind[c1][r1];
  return c < 1 || c > M3_SIZE || r < 1 || r > M3_SIZE ? 0 : g.kind[c][r];
}

// Whether the item coming to (c, r) from (cn, rn) stands in a line of three there: in its
// middle or at either end.
static bool forms_line(const Grid& g, int c, int r, int cn, int rn) {
  int k = g.kind[cn][rn];
  for (int along = 0; along < 2; along++) {
    int dc = along == 0, dr = along == 1, run = 1;
    for (int dir = -1; dir <= 1; dir += 2)
      for (int i = 1; i <= 2; i++) {
        if (kind_after(g, c + dir * i * dc, r + dir * i * dr, c, r, cn, rn) != k) break;
        run++;
      }
    if (run >= 3) return true;
  }
  return false;
}

// The first move that makes a line: for each direction, each colour item c in slot order
// with a colour item n there.
static Move find_move() {
  static Grid g;
  read_grid(g, false);
  for (int d = 1; d <= M3_ARROWS; d++)
    for (int s = 1; s <= M3_ITEM_SLOTS; s++) {
      int cell = m3_item_cell[s];
      if (!is_colour_item(m3_item_kind[s]) || m3_item_falling[s] || !cell) continue;
      int c = (m3_cell_x[cell] - M3_LEFT) / M3_PITCH, r = (m3_cell_y[cell] - M3_TOP) / M3_PITCH;
      int cn = c + sign(step_dx[d]), rn = r + sign(step_dy[d]);
      int n = g.slot[cn][rn];
      if (!n || !is_colour_item(g.kind[cn][rn]) || g.kind[cn][rn] == g.kind[c][r]) continue;
      if (forms_line(g, c, r, cn, rn)) return {n, s, d};
    }
  return {};
}

static bool board_settled() {
  if (m3_swap_progress > 0 || m3_match_found) return false;
  for (int s = 1; s <= M3_ITEM_SLOTS; s++)
    if (is_playing_item(m3_item_kind[s]) && (m3_item_falling[s] || !m3_item_cell[s])) return false;
  return true;
}

static void showhint(const Move& m) {
  m3_hint_a = m.n;
  m3_hint_b = m.c;
  m3_item_wiggle[m.n] = m3_item_wiggle[m.c] = 1;
  if (m3_item_cell[m.n]) m3_cell_arrow[m3_item_cell[m.n]] = m.d;
  play_sfx(SFX_HINT, screen_x(m.n));
  m3_idle = 0;
}

// A colour item picked at random turns into a joker.
static void givejoker() {
  for (int i = 0; i < JOKER_TRIES; i++) {
    int s = rand_int(1, M3_ITEMS_HANDED);
    if (!is_colour_item(m3_item_kind[s])) continue;
    m3_item_kind[s] = ITEM_JOKER;
    play_sfx(SFX_PUCOLLECT, screen_x(s));
    sparks(s, JOKER_SPARKS, FX_GLOW_FALLING + GLOW_COLOURS);
    spawnparticle(screen_x(s), m3_item_y[s], FX_FLARE_BIG + GLOW_COLOURS, 0, 0);
    m3_joker_given = 1;
    return;
  }
}

// Looked at once every M3_HINT_EVERY level frames while the level is open to the player: a
// player idle for long is shown a move; a board without moves gets a joker, once it has come
// to rest (a board still falling may yet bring one).
void updatehint() {
  m3_idle++;
  if (level_frames % M3_HINT_EVERY != 1 || level_input_held()) return;
  Move m = find_move();
  if (m.n) {
    if (m3_idle > HINT_IDLE) showhint(m);
    return;
  }
  if (!m3_joker_given && m3_idle > JOKER_IDLE && board_settled()) givejoker();
}

// ---------------------------------------------------------------- [SECTION] Drawing

static void draw_at(Image* img, float x, float y, float alpha) {
  set_alpha(alpha);
  draw_img(img, x, y);
}

static void drawcells() {
  m3_tiles_left = 0;
  for (int c = 1; c <= M3_CELL_SLOTS; c++) {
    if (!m3_cell_used[c]) continue;
    float x = m3_cell_x[c] + m3_dx, y = m3_cell_y[c];
    draw_at(m3cell_img, x, y, mg_alpha);
    if (!m3_cell_tile[c]) continue;
    draw_at(m3tile_img, x, y, mg_alpha);
    m3_tiles_left++;
  }
  set_blend(BLEND_LIGHT);
  for (int c = 1; c <= M3_CELL_SLOTS; c++) {
    if (!m3_cell_used[c] || m3_cell_hover[c] <= 0) continue;
    m3_cell_hover[c]--;
    float pulse = 0.8f + 0.2f * sin_deg(12.0f * frame_count);
    draw_at(m3cellmark_img, m3_cell_x[c] + m3_dx, m3_cell_y[c],
            mg_alpha * pulse * m3_cell_hover[c] / (HOVER_FRAMES - 1));
  }
  set_blend(BLEND_ALPHA);
}

static Image* item_picture(int s) {
  int k = m3_item_kind[s];
  return k >= 1 && k <= ITEM_JOKER ? m3item_img[1][k] : nullptr;
}

// A landed item squashes a little while it bounces; a joker breathes.
static void set_item_scale(int s, float grow) {
  float squash = 0.012f * std::max(0, m3_item_bounce[s]);
  float pulse = m3_item_kind[s] == ITEM_JOKER ? 0.02f * sin_deg(8.0f * frame_count) : 0;
  set_scale(grow * (1 + squash + pulse), grow * (1 - squash + pulse));
}

// Item s at its place moved by (ox, oy), grown by `grow`, with a copy in added light when
// `lit`; its shake, fade-in, wiggle and bounce move on by a frame.
static void drawitem(int s, float ox, float oy, float grow, bool lit) {
  if (m3_item_shake[s] > 0) {
    float j = JITTER * m3_item_shake[s];
    ox += rand_int(-100, 100) * 0.01f * j;
    oy += rand_int(-100, 100) * 0.01f * j;
    m3_item_shake[s]--;
  }
  m3_item_fadein[s] = std::min(m3_item_fadein[s] + 1, (int)FADEIN_FRAMES);
  if (m3_item_wiggle[s] > 0) {
    set_rotation(10 * sin_deg(10.0f * m3_item_wiggle[s]));
    if (++m3_item_wiggle[s] > WIGGLE_LAST) m3_item_wiggle[s] = 0;
  }
  set_item_scale(s, grow);
  float x = screen_x(s) + ox, y = m3_item_y[s] + m3_item_bounce[s] + oy;
  float alpha = m3_item_fadein[s] * 0.05f * mg_alpha;
  draw_at(item_picture(s), x, y, alpha);
  if (lit) {
    set_blend(BLEND_LIGHT);
    draw_at(item_picture(s), x, y, alpha * (0.25f + 0.2f * sin_deg(9.0f * frame_count)));
    set_blend(BLEND_ALPHA);
  }
  if (m3_item_bounce[s] > 0) m3_item_bounce[s]--;
  set_rotation(0);
  set_scale(1, 1);
}

// The hint arrow bobs along its direction on the edge between the two items.
static void drawarrows() {
  float bob = 4 * sin_deg(10.0f * frame_count);
  for (int c = 1; c <= M3_CELL_SLOTS; c++) {
    int d = m3_cell_arrow[c];
    if (!m3_cell_used[c] || d < 1 || d > M3_ARROWS) continue;
    int ux = -sign(step_dx[d]), uy = -sign(step_dy[d]);  // towards the item it swaps with
    draw_at(m3arrow_img[d], m3_cell_x[c] + m3_dx + ux * (ARROW_REACH + bob),
            m3_cell_y[c] + uy * (ARROW_REACH + bob), 0.75f * mg_alpha);
  }
}

static void drawitems() {
  for (int s = 1; s <= M3_ITEM_SLOTS; s++) {
    int k = m3_item_kind[s];
    if (k == ITEM_FREE || k == ITEM_FLOOR || s == m3_selected || s == m3_second) continue;
    drawitem(s, 0, 0, 1, false);
  }
  drawarrows();
  set_alpha(1);
}

// The selected item and its partner in a swap, on top, grown, with light pulsing on them.
static void drawselection() {
  const int items[3] = {0, m3_selected, m3_second};
  for (int k = 1; k <= 2; k++) {
    int s = items[k];
    if (s == 0 || m3_item_kind[s] == ITEM_FREE) continue;
    int g = m3_grow[k] + (m3_swap_phase == 2 ? -1 : 1);
    m3_grow[k] = std::clamp(g, 0, (int)GROW_MAX);
    drawitem(s, m3_swap_dx[k], m3_swap_dy[k], 1 + 0.02f * m3_grow[k], true);
  }
  set_alpha(1);
}

// ---------------------------------------------------------------- [SECTION] Frame

void playmatch3() {
  m3_dx = center_x - BOARD_MIDDLE;
  drawtemple();
  if (mg_end_counter == 0) {
    if (level_frames == UNMATCH_AT) removestartmatches();
    match3fall();
    match3input();
    updatehint();
    updateswap();
    resolvematches();
  }
  drawcells();
  drawitems();
  drawselection();
  drawminigamehud();
  if (m3_tiles_left <= 0 && mg_end_counter == 0 && lose_counter == 0) mg_end_counter = 1;
}

// ---------------------------------------------------------------- [SECTION] Map preview

constexpr float PREVIEW_SCALE = 0.4f;

// The variant's layout at 0.4 of its size around (x, y): every cell, its tile, and items of
// the five kinds in turn.
void drawpreviewmatch3(int x, int y, int variant) {
  float pitch = (float)M3_PITCH * PREVIEW_SCALE, mid = (M3_SIZE + 1) / 2.0f;
  float a0 = get_alpha();
  set_scale(PREVIEW_SCALE, PREVIEW_SCALE);
  int n = 0;
  for (int r = 1; r <= M3_SIZE; r++)
    for (int c = 1; c <= M3_SIZE; c++) {
      float px = x + (c - mid) * pitch, py = y + (r - mid) * pitch;
      draw_img(m3cell_img, px, py);
      if (match3_layout_tile(variant, c, r)) draw_img(m3tile_img, px, py);
      draw_img(m3item_img[1][++n % ITEM_COLOURS + 1], px, py);
    }
  set_scale(1, 1);
  set_alpha(a0);
}
