// match3bot.cpp -- the level bot's hand on the match-three board: it looks at the board when
// it rests, weighs every swap on a copy (tiles cleared first, cascades followed as far as
// the known treasures go), and drags the chosen treasure onto its neighbour with the pointer,
// or presses a joker, as a player would.
//
// [SECTION] Looking  [SECTION] Weighing  [SECTION] The hand  [SECTION] Playing
// [SECTION] Report
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "board/board.h"
#include "frontend/frontend.h"
#include "levelbot.h"
#include "minigames/minigames.h"
#include "platform/headless/headless.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- [SECTION] Looking
// The board as the bot sees it: the kind resting on each cell (0 none) and its tiles, by
// column and row 1..9, with a frame of empty cells around it.

struct M3View {
  int kind[M3_SIZE + 2][M3_SIZE + 2];
  int slot[M3_SIZE + 2][M3_SIZE + 2];
  int tile[M3_SIZE + 2][M3_SIZE + 2];
};

static void look_at_board(M3View& v) {
  std::memset(&v, 0, sizeof v);
  for (int c = 1; c <= M3_SIZE * M3_SIZE; c++) {
    if (!m3_cell_used[c]) continue;
    int col = (m3_cell_x[c] - M3_LEFT) / M3_PITCH, row = (m3_cell_y[c] - M3_TOP) / M3_PITCH;
    v.tile[col][row] = m3_cell_tile[c];
    int s = m3_cell_item[c];
    if (s && !m3_item_falling[s] && is_playing_item(m3_item_kind[s])) {
      v.kind[col][row] = m3_item_kind[s];
      v.slot[col][row] = s;
    }
  }
}

// Nothing falls, no swap runs, nothing waits to break and every cell holds a treasure.
static bool board_at_rest() {
  if (m3_swap_progress || m3_match_found) return false;
  for (int s = 1; s <= M3_ITEM_SLOTS; s++)
    if (is_playing_item(m3_item_kind[s]) && (m3_item_falling[s] || !m3_item_cell[s])) return false;
  return true;
}

// ---------------------------------------------------------------- [SECTION] Weighing

constexpr int TILE_WORTH = 1000;  // a tile cleared outweighs any number of treasures broken
constexpr int CASCADE_STEPS = 8;  // breaks followed on the copy, while the known kinds last

// Marks the lines of three or more among the known kinds; the number marked.
static int mark_lines(const M3View& v, bool marked[M3_SIZE + 2][M3_SIZE + 2]) {
  int n = 0;
  for (int c = 1; c <= M3_SIZE; c++)
    for (int r = 1; r <= M3_SIZE; r++) {
      int k = v.kind[c][r];
      if (!is_playing_item(k)) continue;
      for (int along = 0; along < 2; along++) {
        int dc = along == 0, dr = along == 1;
        if (v.kind[c - dc][r - dr] != k || v.kind[c + dc][r + dr] != k) continue;
        for (int i = -1; i <= 1; i++) {
          n += !marked[c + i * dc][r + i * dr];
          marked[c + i * dc][r + i * dr] = true;
        }
      }
    }
  return n;
}

// The marked treasures break: tiles under them clear, the ones above drop, and the cells
// left at the top are unknown (kind -1, which matches nothing).
static void break_marked(M3View& v, bool marked[M3_SIZE + 2][M3_SIZE + 2], int* tiles,
                         int* items, int* depth) {
  for (int c = 1; c <= M3_SIZE; c++) {
    int kept[M3_SIZE + 1], n = 0;
    for (int r = M3_SIZE; r >= 1; r--) {
      if (!marked[c][r]) {
        kept[n++] = v.kind[c][r];
        continue;
      }
      *tiles += v.tile[c][r];
      v.tile[c][r] = 0;
      (*items)++;
      // A break low in a column stirs every treasure above it: the tiles there get new ones.
      for (int above = 1; above < r; above++) *depth += v.tile[c][above];
    }
    for (int r = M3_SIZE, i = 0; r >= 1; r--, i++) v.kind[c][r] = i < n ? kept[i] : -1;
  }
}

// What a swap of (c1, r1) and (c2, r2) would bring, followed through its cascades; 0 when it
// makes no line.
static int weigh_swap(M3View v, int c1, int r1, int c2, int r2) {
  std::swap(v.kind[c1][r1], v.kind[c2][r2]);
  int tiles = 0, items = 0, depth = 0;
  for (int step = 0; step < CASCADE_STEPS; step++) {
    bool marked[M3_SIZE + 2][M3_SIZE + 2] = {};
    if (mark_lines(v, marked) == 0) break;
    break_marked(v, marked, &tiles, &items, &depth);
  }
  if (items == 0) return 0;
  return TILE_WORTH * tiles + 10 * items + 3 * depth + std::max(r1, r2);
}

// A joker breaks every treasure closer than 160 pixels: the 5 x 5 square less its corners.
static int weigh_joker(const M3View& v, int c, int r) {
  int tiles = 0, items = 0;
  for (int dc = -2; dc <= 2; dc++)
    for (int dr = -2; dr <= 2; dr++) {
      int cc = c + dc, rr = r + dr;
      if (std::abs(dc) == 2 && std::abs(dr) == 2) continue;
      if (cc < 1 || cc > M3_SIZE || rr < 1 || rr > M3_SIZE) continue;
      tiles += v.tile[cc][rr];
      items++;
    }
  return TILE_WORTH * tiles + 10 * items + 1;
}

struct M3Choice {
  int from = 0, to = 0;  // the item pressed first, and its neighbour (0 for a joker)
  int value = 0;
};

static M3Choice choose_move(const M3View& v) {
  M3Choice best;
  for (int c = 1; c <= M3_SIZE; c++)
    for (int r = 1; r <= M3_SIZE; r++) {
      if (v.kind[c][r] == ITEM_JOKER) {
        int w = weigh_joker(v, c, r);
        if (w > best.value) best = {v.slot[c][r], 0, w};
        continue;
      }
      if (!is_colour_item(v.kind[c][r])) continue;
      const int steps[2][2] = {{1, 0}, {0, 1}};
      for (const auto& d : steps) {
        int c2 = c + d[0], r2 = r + d[1];
        if (!is_colour_item(v.kind[c2][r2]) || v.kind[c2][r2] == v.kind[c][r]) continue;
        int w = weigh_swap(v, c, r, c2, r2);
        if (w > best.value) best = {v.slot[c][r], v.slot[c2][r2], w};
      }
    }
  return best;
}

// ---------------------------------------------------------------- [SECTION] The hand

constexpr int M3_THINK = 25;  // frames the bot looks at a resting board before it moves

static void point_at_item(int s) {
  int mx, my;
  unmap_pointer(m3_item_x[s] + m3_dx, m3_item_y[s], &mx, &my);
  hl_move(mx, my);
}

struct M3Hand {
  enum Step { LOOK, THINK, DRAG, LET_GO } step = LOOK;
  M3Choice choice;
  int since = 0;
  int moves = 0, jokers = 0;
};

// Called before each frame: the pointer's part of that frame.
static void match3_hand(M3Hand* h) {
  close_popups();
  switch (h->step) {
    case M3Hand::LOOK: {
      if (!mg_input_ok || level_frames <= M3_PLAY_FROM || !board_at_rest()) return;
      static M3View v;
      look_at_board(v);
      h->choice = choose_move(v);
      if (h->choice.from == 0) return;  // no move: a joker will come
      h->since = level_frames;
      h->step = M3Hand::THINK;
      return;
    }
    case M3Hand::THINK: {
      if (level_frames - h->since < M3_THINK || !mg_input_ok || !board_at_rest()) return;
      static M3View v;  // a joker may have come meanwhile: look again
      look_at_board(v);
      h->choice = choose_move(v);
      if (h->choice.from == 0) {
        h->step = M3Hand::LOOK;
        return;
      }
      point_at_item(h->choice.from);
      hl_press(1);
      h->step = h->choice.to ? M3Hand::DRAG : M3Hand::LET_GO;
      h->moves += h->choice.to != 0;
      h->jokers += h->choice.to == 0;
      return;
    }
    case M3Hand::DRAG:
      point_at_item(h->choice.to);
      h->step = M3Hand::LET_GO;
      return;
    case M3Hand::LET_GO:
      hl_release(1);
      h->step = M3Hand::LOOK;
      return;
  }
}

// ---------------------------------------------------------------- [SECTION] Playing

static bool match3_running() {
  return screen_state == SCREEN_GAME && running_level_kind() == LEVEL_MATCH3;
}

bool play_match3_by_bot(int max_frames) {
  M3Hand hand;
  bool won = false;
  for (int f = 0; f < max_frames && !(won && screen_state != SCREEN_GAME); f++) {
    if (lose_counter > 0) break;
    if (match3_running() && level_end_go == 0) match3_hand(&hand);
    if (level_end_go == WIN_CLICK_FROM + 1) hl_click(1);  // the win panel, clicked away
    run_frame();
    won = won || level_end_go > 0;
  }
  hl_release(1);
  return won && screen_state != SCREEN_GAME;
}

int map_level_of_match3(int variant) {
  for (int n = 1; n <= LEVEL_SLOTS; n++)
    if (level_kind[n] == LEVEL_MATCH3 && level_kind_number[n] == variant) return n;
  return 0;
}

Match3Report play_match3_variant(int variant, int seed) {
  Match3Report r;
  r.variant = variant;
  r.level = map_level_of_match3(variant);
  if (r.level == 0) return r;
  r.three_star = star_time[r.level][STAR_TIME_THREE];
  r.two_star = star_time[r.level][STAR_TIME_TWO];
  seed_random(seed);
  selected_level = r.level;
  player_level[current_player] = max_level[current_player] = r.level;
  level_in_progress[current_player] = 0;
  enter_screen(SCREEN_GAME, 0);
  r.tiles = m3_tiles_left;
  r.lowest_timebar = TIMEBAR_MAX;
  M3Hand hand;
  for (int f = 0; f < BOT_GIVE_UP && match3_running() && level_end_go == 0; f++) {
    if (lose_counter > 0) break;
    match3_hand(&hand);
    run_frame();
    if (level_frames >= CLOCK_FROM && mg_end_counter == 0)
      r.lowest_timebar = std::min(r.lowest_timebar, timebar);
    if (mg_end_counter == 1) {
      r.frames = level_frames;
      r.seconds = level_seconds[current_player];
    }
  }
  hl_release(1);
  r.cleared = level_end_go > 0;
  r.lost = lose_counter > 0;
  r.moves = hand.moves;
  r.jokers = hand.jokers;
  return r;
}

// ---------------------------------------------------------------- [SECTION] Report

std::string match3_heading() {
  return "variant level tiles moves jokers frames  time   3*   2*  bar  result";
}

std::string match3_line(const Match3Report& r) {
  const char* result = result_word(r.lost, r.cleared, r.seconds, r.three_star, r.two_star);
  char line[160];
  snprintf(line, sizeof line, "%7d %5d %5d %5d %6d %6d %5d %4d %4d %4d  %s", r.variant, r.level,
           r.tiles, r.moves, r.jokers, r.frames, r.seconds, r.three_star, r.two_star,
           r.lowest_timebar, result);
  return line;
}
