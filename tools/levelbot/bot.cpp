// bot.cpp -- the level bot: a scripted hand on the game's own level play (pointer, clicks,
// Esc for the level's popups), the choice of each shot on a saved copy of the board, and
// the report.
//
// [SECTION] Hand  [SECTION] Saved board  [SECTION] Choosing a shot  [SECTION] Playing
// [SECTION] Report  [SECTION] Pictures
#include "levelbot.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "platform/headless/headless.h"
#include "play/play.h"
#include "frontend/frontend.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "text/text.h"

// ---------------------------------------------------------------- [SECTION] Hand

constexpr int FULLY_OPEN = 16;  // popup_fade of a popup the player can act on

// Moves the pointer over column `col` (the window may be smaller than the logical screen).
static void point_at_column(int col) {
  int mx, my;
  unmap_pointer(field_dx + PITCH * col + PITCH / 2, center_y, &mx, &my);
  hl_move(mx, my);
}

void close_popups(BotDevice device) {
  static bool esc_down = false;
  int key = device == BOT_PAD ? KEY_PAD_B : KEY_ESC;
  if (esc_down) hl_key_up(KEY_ESC), hl_key_up(KEY_PAD_B);
  esc_down = popup_id != 0 && popup_fade == FULLY_OPEN && !esc_down;
  if (esc_down) hl_key_down(key);
}

// A key or a pad's button pressed and let go before the next frame.
static void tap(int key) {
  hl_key_down(key);
  hl_key_up(key);
}

// The column the cannon is aimed at.
static int aimed_column() { return (cannon_target - field_dx - PITCH / 2) / PITCH; }

// ---------------------------------------------------------------- [SECTION] Saved board
// Everything a shot can change: the stones, the cannon, the scrolling, the level's time bar
// and score, the flash strikes, the particles, the floating scores and the sounds of the
// frame. Saved once per decision, restored after each trial.

static std::vector<StateSpan> board_spans() {
  std::vector<StateSpan> spans = board_state();
  for (const auto& part : {effects_state(), level_play_state()})
    spans.insert(spans.end(), part.begin(), part.end());
  for (StateSpan s : {span_of(score_value), span_of(score_x), span_of(score_colour),
                      span_of(score_age), span_of(score_y), span_of(score_target_y),
                      span_of(sfx_played)})
    spans.push_back(s);
  return spans;
}

static void save_board(std::vector<char>* out) {
  out->clear();
  for (const StateSpan& s : board_spans())
    out->insert(out->end(), (char*)s.at, (char*)s.at + s.bytes);
}

static void restore_board(const std::vector<char>& in) {
  size_t at = 0;
  for (const StateSpan& s : board_spans()) {
    std::memcpy(s.at, in.data() + at, s.bytes);
    at += s.bytes;
  }
}

// ---------------------------------------------------------------- [SECTION] Choosing a shot

constexpr int TRIAL_FRAMES = 600;  // the most frames a trial waits for the board to settle
constexpr float SWAP_COST = 3;     // a swap holds the cannon for its appear frames
constexpr int GRID_ROWS = 64;      // rows of a settled board, counted from its floor

// What the bot weighs on a settled board.
struct Tally {
  int stones = 0;        // every stone that is not a wall
  int chains = 0;        // chain flags left
  int granite_left = 0;  // landings the granite still needs
  int gem_rows = 0;      // rows of supergems above the floor
  int pairs = 0;         // neighbours of one colour: groups in the making
  int top_row = 0;
  int spread = 0;        // rows between the lowest and the highest column
  int ready = 0;         // (column, colour) where one more stone would break a group
  bool ready_next = false;  // ... for the colour the cannon will hold next
};

static bool strikes_running() {
  for (int s = 1; s <= STRIKE_USED; s++)
    if (strike_counter[s] != STRIKE_FREE) return true;
  return false;
}

// The settled board as a grid of colours by column and row above the floor (0 empty, -1 a
// stone without colour), with the size of the one-colour group each cell belongs to.
struct Grid {
  int colour[FIELD_COLUMNS][GRID_ROWS];
  int group[FIELD_COLUMNS][GRID_ROWS];  // group number, 0 none
  int size[FIELD_COLUMNS * GRID_ROWS + 1];
  int top[FIELD_COLUMNS];  // highest occupied row, 0 for an empty column
};

static int fill_group(Grid& g, int c, int r, int id) {
  if (c < 0 || c >= FIELD_COLUMNS || r < 1 || r >= GRID_ROWS || g.group[c][r] != 0) return 0;
  g.group[c][r] = id;
  int n = 1, k = g.colour[c][r];
  const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& d : step) {
    int c2 = c + d[0], r2 = r + d[1];
    if (c2 >= 0 && c2 < FIELD_COLUMNS && r2 >= 1 && r2 < GRID_ROWS && g.colour[c2][r2] == k)
      n += fill_group(g, c2, r2, id);
  }
  return n;
}

static void group_grid(Grid& g) {
  std::memset(g.group, 0, sizeof g.group);
  int id = 0;
  for (int c = 0; c < FIELD_COLUMNS; c++)
    for (int r = 1; r < GRID_ROWS; r++)
      if (g.colour[c][r] > 0 && g.group[c][r] == 0) {
        id++;
        g.size[id] = fill_group(g, c, r, id);
      }
}

// How many stones of `colour` a stone landing on column c would join.
static int joined_at(const Grid& g, int c, int colour) {
  int r = g.top[c] + 1, seen[3] = {}, n = 0, count = 0;
  const int cells[3][2] = {{c, r - 1}, {c - 1, r}, {c + 1, r}};
  for (const auto& cell : cells) {
    int c2 = cell[0], r2 = cell[1];
    if (c2 < 0 || c2 >= FIELD_COLUMNS || r2 < 1 || r2 >= GRID_ROWS) continue;
    int id = g.group[c2][r2];
    if (g.colour[c2][r2] != colour || id == 0 || std::find(seen, seen + n, id) != seen + n) continue;
    seen[n++] = id;
    count += g.size[id];
  }
  return count;
}

static Tally tally_board(int following) {
  static Grid g;
  std::memset(g.colour, 0, sizeof g.colour);
  std::memset(g.top, 0, sizeof g.top);
  Tally t;
  bool present[COLOURS + 1] = {};
  for (int s = 1; s <= STONE_SLOTS; s++) {
    int k = stone_kind[s];
    if (k == 0 || k == KIND_WALL || s == cannon_slot) continue;
    t.stones++;
    for (int c = 1; c <= CHAINS; c++) t.chains += stone_chain[s][c];
    int row = (stone_y[s] - floor_height) / PITCH, col = stone_x[s] / PITCH;
    if (is_granite(k)) t.granite_left += KIND_GRANITE_LAST + 1 - k;
    if (is_supergem(k)) t.gem_rows += row;
    t.top_row = std::max(t.top_row, row);
    if (row < 1 || row >= GRID_ROWS || col < 0 || col >= FIELD_COLUMNS) continue;
    g.colour[col][row] = colour_of(k) > 0 ? colour_of(k) : -1;
    g.top[col] = std::max(g.top[col], row);
    present[std::max(0, colour_of(k))] = true;
  }
  group_grid(g);
  t.spread = *std::max_element(g.top, g.top + FIELD_COLUMNS) - *std::min_element(g.top, g.top + FIELD_COLUMNS);
  for (int c = 0; c < FIELD_COLUMNS; c++)
    for (int r = 1; r < GRID_ROWS; r++) {
      int k = g.colour[c][r];
      if (k <= 0) continue;
      t.pairs += c + 1 < FIELD_COLUMNS && g.colour[c + 1][r] == k;
      t.pairs += r + 1 < GRID_ROWS && g.colour[c][r + 1] == k;
    }
  for (int c = 0; c < FIELD_COLUMNS; c++)
    for (int k = 1; k <= COLOURS; k++) {
      if (!present[k] || joined_at(g, c, k) < GROUP_MIN - 1) continue;
      t.ready++;
      t.ready_next |= k == following;
    }
  return t;
}

// Fewer stones above all; then chains, granite and supergems on their way out, groups in the
// making, a place ready for the next stone, and no tower growing over the rest: the field
// scrolls to the highest column, so the others sink deeper (long falls, and past
// DEEP_SPREAD rows stones dropped there fall out of the field).
constexpr int EASY_SPREAD = 6;
constexpr int DEEP_SPREAD = 11;
static float value_of(const Tally& t) {
  return -100.0f * t.stones - 35.0f * t.chains - 45.0f * t.granite_left - 20.0f * t.gem_rows +
         6.0f * t.pairs + 5.0f * std::min(t.ready, 8) + (t.ready_next ? 40.0f : 0.0f) -
         4.0f * std::max(0, t.top_row - 8) - 8.0f * std::max(0, t.spread - EASY_SPREAD) -
         60.0f * std::max(0, t.spread - DEEP_SPREAD);
}

// The height from which a dropped stone lands on the next frame, as one fired from the
// cannon would (they fall on the same 12-pixel steps); trials start there to save frames.
static int trial_start_height(int x) {
  int top = floor_height;
  for (int s = 1; s <= STONE_SLOTS; s++)
    if (stone_kind[s] != 0 && s != cannon_slot && stone_x[s] == x && !stone_falling[s])
      top = std::max(top, stone_y[s]);
  return std::min(CANNON_HOLD, top + LAND_HIGH);
}

// Drops the cannon's stone in `colour` into column `col` as a click would, runs the board's
// own resolution until it settles, and weighs the result with the colour held next.
static float try_shot(int col, int colour, int following) {
  int s = cannon_slot, x = PITCH * col + PITCH / 2;
  stone_kind[s] = colour;
  stone_x[s] = x;
  stone_y[s] = trial_start_height(x);
  stone_falling[s] = 1;
  shot_x = x;
  last_shot_slot = s;
  cannon_slot = 0;
  for (int f = 1; f <= TRIAL_FRAMES; f++) {
    resolveboard();
    drawflashstrikes(0);
    if (f > 1 && board_settled == 1 && !strikes_running()) break;
  }
  return value_of(tally_board(following));
}

struct Shot {
  int column = 0;
  bool swap = false;
  float value = -1e30f;
};

// Every column with the held stone, and with the next one when it differs.
static Shot choose_shot() {
  static std::vector<char> saved;
  save_board(&saved);
  Shot best;
  int held = stone_kind[cannon_slot];
  for (int option = 0; option < 2; option++) {
    int colour = option == 0 ? held : next_colour;
    if (option == 1 && (colour == held || colour < 1 || colour > COLOURS)) break;
    for (int col = 0; col < FIELD_COLUMNS; col++) {
      // A column so deep that a stone would fall out of the field is no place to aim.
      if (trial_start_height(PITCH * col + PITCH / 2) < BOARD_BOTTOM) continue;
      int following = option == 0 ? next_colour : held;
      float v = try_shot(col, colour, following) - (option == 1 ? SWAP_COST : 0);
      restore_board(saved);
      if (v > best.value) best = {col, option == 1, v};
    }
  }
  return best;
}

// ---------------------------------------------------------------- [SECTION] Playing

int map_level_of_file(int file) {
  for (int n = 1; n <= MAP_LEVELS; n++)
    if (level_kind[n] == LEVEL_BOARD && level_kind_number[n] == file) return n;
  return 0;
}

bool bot_setup(int difficulty_level, bool pictures) {
  hl_enable_raster(pictures);
  setenv("XDG_DATA_HOME", hl_temp_folder("levelbot-data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", hl_temp_folder("levelbot-run").c_str(), 1);
  if (!startup()) return false;
  bot_player(difficulty_level);
  return true;
}

void bot_player(int difficulty_level) {
  input_enabled = 1;  // as the menu allows it
  current_player = 1;
  player_name[1] = U"BOT";
  difficulty[1] = std::clamp(difficulty_level, 1, (int)DIFFICULTY_MAX);
  stone_style[1] = 1;
}

bool bot_trace = false;

// The board level of file n from its start, the way a player enters it whose furthest level
// it is: through the game screen's entry.
static int start_board_level(int file) {
  int level = map_level_of_file(file);
  selected_level = level;
  player_level[current_player] = max_level[current_player] = level;
  level_in_progress[current_player] = 0;
  point_at_column(FIELD_COLUMNS / 2);
  enter_screen(SCREEN_GAME, 0);
  return level;
}

static bool cannon_ready() {
  return cannon_slot > 0 && cannon_appear < 1 && level_frames > LEVEL_INTRO &&
         !level_input_held();
}

// Nothing falls and no flash strike is under way; the field may still be scrolling, which
// moves every resting stone alike.
static bool board_at_rest() { return board_settled == 1 && !strikes_running(); }

static int count_superstones() {
  int n = 0;
  for (int s = 1; s <= STONE_SLOTS; s++) n += is_superstone(stone_kind[s]);
  return n;
}

// The player's side of one shot, frame by frame: look at the settled board, point (and
// swap), wait the thinking time while the cannon glides, click, watch the stone land.
enum Step { LOOK, AIM, WATCH };

static void take_shot(BotHand* h) {
  if (h->device == BOT_MOUSE) hl_click(1);
  else tap(h->device == BOT_PAD ? KEY_PAD_A : KEY_SPACE);
  h->shots++;
  if (bot_trace)
    printf("  frame %d: column %d colour %d%s, %d stones, time bar %d, floor %d\n", level_frames,
           h->column + 1, stone_kind[cannon_slot], h->swap ? " (swapped)" : "", stones_left,
           timebar, floor_height);
  h->since = level_frames;
  h->step = WATCH;
}

void bot_hand(BotHand* h) {
  close_popups(h->device);
  bool pad = h->device == BOT_PAD;
  switch (h->step) {
    case LOOK: {
      if (!cannon_ready() || !board_at_rest()) return;
      Shot shot = choose_shot();
      h->column = shot.column;
      h->swap = shot.swap;
      h->since = level_frames;
      if (h->device == BOT_MOUSE) point_at_column(shot.column);
      if (shot.swap) h->device == BOT_MOUSE ? hl_click(2) : tap(pad ? KEY_PAD_X : KEY_UP);
      h->swaps += shot.swap;
      h->step = AIM;
      return;
    }
    case AIM:
      // Keys and pads step the aim a column a frame until it stands over the chosen one.
      if (h->device != BOT_MOUSE && aimed_column() != h->column) {
        bool right = aimed_column() < h->column;
        tap(pad ? (right ? KEY_PAD_RIGHT : KEY_PAD_LEFT) : (right ? KEY_RIGHT : KEY_LEFT));
        return;
      }
      if (level_frames - h->since >= BOT_THINK && cannon_ready() && cannon_x == cannon_target)
        take_shot(h);
      return;
    case WATCH:
      // The click is read in the next frame; from then on the stone falls.
      if (level_frames > h->since) h->step = LOOK;
      return;
  }
}

static void describe_file(int file, LevelReport* r) {
  int code[LEVEL_RECORDS], chains[LEVEL_RECORDS];
  if (!read_level_file(level_file_path(file), code, chains)) return;
  bool colour[COLOURS + 1] = {}, chained = false, gem = false, granite = false, colorer = false;
  bool wall = false;
  for (int rec = 0; rec < LEVEL_RECORDS; rec++) {
    int k = code[rec];
    if (k < 0) continue;
    r->stones++;
    r->rows = std::max(r->rows, rec / FIELD_COLUMNS);
    int kind = kind_from_code(k == 61 ? 60 : k);  // a random colorer is counted as colour 1
    if (colour_of(kind)) colour[colour_of(kind)] = true;
    chained |= chains[rec] >= 0 && chains[rec] <= 2;
    gem |= is_supergem(kind);
    granite |= is_granite(kind);
    colorer |= is_colorer(kind);
    wall |= kind == KIND_WALL;
  }
  for (int c = 1; c <= COLOURS; c++) r->colours += colour[c];
  const struct {
    bool on;
    const char* name;
  } parts[] = {{chained, "chains"}, {gem, "gems"}, {granite, "granite"}, {colorer, "colorers"},
               {wall, "walls"}};
  for (const auto& p : parts)
    if (p.on) r->mechanics += (r->mechanics.empty() ? "" : "+") + std::string(p.name);
  if (r->mechanics.empty()) r->mechanics = "-";
}

// A lost level is tried again with the loss panel's button, as a player would.
constexpr int RETRY_AT = 170;  // loss frame at which the bot points at the button (shown from 150)
constexpr int RETRY_BUTTON_DX = 150;
constexpr int RETRY_BUTTON_Y = 620;

static void try_again() {
  if (fade_state != 1) return;
  if (lose_counter == RETRY_AT) {
    int mx, my;
    unmap_pointer(center_x + RETRY_BUTTON_DX, RETRY_BUTTON_Y, &mx, &my);
    hl_move(mx, my);
  }
  if (lose_counter == RETRY_AT + 2) hl_click(1);
}

// Plays the running level through the game's own frames until it is won (and the win panel
// clicked away), lost `tries` times, given up, or `stop_after` shots have landed (0: the intro
// is over and the field has scrolled into place; negative: play on). The figures are those of
// the last attempt.
static void play_on(LevelReport& r, int tries, int stop_after) {
  BotHand hand;
  int supers = 0;
  r.attempts = 1;
  r.lowest_timebar = TIMEBAR_MAX;
  while (screen_state == SCREEN_GAME && level_frames < BOT_GIVE_UP) {
    if (stop_after == 0 && cannon_ready() && board_at_rest() && scroll_left == 0) break;
    if (stop_after > 0 && hand.shots >= stop_after && hand.step == LOOK && board_at_rest()) break;
    if (lose_counter > 0 && r.attempts == tries) break;
    if (lose_counter > 0) try_again();
    else bot_hand(&hand);
    if (level_end_go == WIN_CLICK_FROM + 1) hl_click(1);  // the win panel is clicked away
    bool losing = lose_counter > 0;
    run_frame();
    if (losing && lose_counter == 0) {  // the level started again
      r.attempts++;
      hand = BotHand();
      r.lowest_timebar = TIMEBAR_MAX;
    }
    int now = count_superstones();
    r.superstones += std::max(0, now - supers);
    supers = now;
    if (level_frames >= CLOCK_FROM && level_end_go == 0)
      r.lowest_timebar = std::min(r.lowest_timebar, timebar);
    if (level_end_go == 1) r.frames = level_frames;
    r.cleared |= level_end_go > 0;  // the map clears the win's counter once it takes over
  }
  r.lost = lose_counter > 0;
  r.shots = hand.shots;
  r.swaps = hand.swaps;
  r.seconds = r.cleared ? time_used : level_seconds[current_player];
  r.stars = level_stars[current_player][r.map_level];
}

// The report of board file n on map level n, before it is played.
static LevelReport report_of(int file, int map_level) {
  LevelReport r;
  r.file = file;
  r.map_level = map_level;
  r.three_star = star_time[map_level][STAR_TIME_THREE];
  r.two_star = star_time[map_level][STAR_TIME_TWO];
  describe_file(file, &r);
  return r;
}

static LevelReport run_level(int file, int tries, int stop_after) {
  LevelReport r = report_of(file, map_level_of_file(file));
  start_board_level(file);
  play_on(r, tries, stop_after);
  return r;
}

LevelReport play_running_level(int tries) {
  LevelReport r = report_of(level_kind_number[cur_level], cur_level);
  play_on(r, tries, -1);
  return r;
}

// A win slower than two stars is played again from the start, as a player after the stars
// would; the fastest win counts.
LevelReport play_level(int file, int seed) {
  seed_random(seed);
  level_stars[current_player][map_level_of_file(file)] = 0;
  LevelReport best = run_level(file, BOT_ATTEMPTS, -1);
  int tries = best.attempts;
  while (best.cleared && best.seconds > best.two_star && tries < BOT_ATTEMPTS) {
    LevelReport again = run_level(file, BOT_ATTEMPTS - tries, -1);
    tries += again.attempts;
    if (again.cleared && again.seconds < best.seconds) best = again;
  }
  best.attempts = tries;
  best.stars = level_stars[current_player][best.map_level];
  return best;
}

// ---------------------------------------------------------------- [SECTION] Report

std::string report_heading() {
  return "file  map  rows stones col  mechanics                    tries shots swaps super  time"
         "   3*   2*  bar stars  result";
}

const char* result_word(bool lost, bool cleared, int seconds, int three_star, int two_star) {
  return lost ? "TIME BAR RAN OUT"
         : !cleared ? "NOT CLEARED"
         : seconds <= three_star ? "three stars"
         : seconds <= two_star ? "two stars"
                               : "SLOW";
}

std::string report_line(const LevelReport& r) {
  const char* result = result_word(r.lost, r.cleared, r.seconds, r.three_star, r.two_star);
  char line[256];
  snprintf(line, sizeof line,
           "%4d %4d %5d %6d %3d  %-28s %5d %5d %5d %5d %5d %4d %4d %4d %5d  %s", r.file,
           r.map_level, r.rows, r.stones, r.colours, r.mechanics.c_str(), r.attempts, r.shots,
           r.swaps, r.superstones, r.seconds, r.three_star, r.two_star, r.lowest_timebar, r.stars,
           result);
  return line;
}

// ---------------------------------------------------------------- [SECTION] Pictures

void play_level_to(int file, int shots) {
  seed_random(1);
  run_level(file, 1, shots);
  for (int f = 0; f < 3; f++) run_frame();  // the last shot's sparks settle a little
}

constexpr int WIN_SHOWN = 520;  // every row, star and the strike are in place

void win_level_now() {
  level_end_go = 1;
  while (level_end_go < WIN_SHOWN) run_frame();
}

bool save_level_snapshot(int file, int shots, const std::string& png) {
  play_level_to(file, shots);
  return hl_save_png(png);
}

bool save_win_snapshot(const std::string& png) {
  win_level_now();
  return hl_save_png(png);
}
