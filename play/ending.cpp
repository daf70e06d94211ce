// ending.cpp -- the end of a level: the win sequence with its rows and flying stars, the
// loss sequence with its two buttons, the stars kept in the profile and the next level
// opening.
//
// [SECTION] State  [SECTION] Stars and unlocking  [SECTION] Panels  [SECTION] Win
// [SECTION] Loss
#include <algorithm>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "minigames/minigames.h"
#include "play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"
#include "text/text.h"

// ---------------------------------------------------------------- [SECTION] State

Image *img_winpanel, *img_losepanel, *img_strike;
Image *img_bigstar, *img_bigstar_empty, *img_smallstar, *img_smallstar_empty;

static float panel_y = 0;       // the win or loss panel's title band, rising into place
static float row_x[5];          // rows 1..4 of the win panel, sliding in from the left
static float loss_buttons = 0;  // alpha of the loss panel's two buttons
static bool ended = false;      // the sequence has asked for the next screen
static bool settled = false;    // the level's outcome is stored and saved
// The running sequence's counter moved on in this frame. While the sequence is held (a
// popup, the pause) its picture stands still and none of its events fire again: each sound
// and burst happens once, in the frame its counter value is reached.
static bool counting = false;

constexpr int ROW_START_X = -1000;
constexpr float EASE = 0.1f;     // panels and rows move this share of their way per frame

void reset_endings() {
  panel_y = (float)center_y;
  std::fill(std::begin(row_x), std::end(row_x), (float)ROW_START_X);
  loss_buttons = 0;
  ended = false;
  settled = false;
}

// With measurements asked for, the log tells when a level was decided (the end-to-end tests
// wait for it).
static void log_outcome(const char* how) {
  if (stats_requested()) print_line("level " + std::to_string(cur_level) + " " + how);
}

// The sequences stand still while the game is paused or a popup is up.
static bool sequence_held() { return paused == 1 || popup_fade > 0; }

// The event of counter value `at` happens now: the counter has just reached it.
static bool reached(int f, int at) { return counting && f == at; }

// ---------------------------------------------------------------- [SECTION] Stars and unlocking

int time_stars(int level, int seconds) {
  if (level < 1 || level > LEVEL_SLOTS) return 1;
  if (seconds <= star_time[level][STAR_TIME_THREE]) return 3;
  return seconds <= star_time[level][STAR_TIME_TWO] ? 2 : 1;
}

int screen_after_win(int level) { return level % 5 == 0 ? SCREEN_TENT : SCREEN_MAP; }

// A win shows stars_total - 1 stars (the sixth and seventh as the strike) and keeps that
// many when it beats the level's best.
bool store_level_stars(int level, int total) {
  int won = total - 1;
  if (!valid_slot(current_player) || level < 1 || level > PLAYER_LEVELS) return false;
  if (level_stars[current_player][level] >= won) return false;
  level_stars[current_player][level] = won;
  new_stars_level = level;
  return true;
}

constexpr int LEVEL_SKIPPED = 50; // level_state of a level passed by while still locked

void unlocknextlevel() {
  int p = current_player, m = max_level[p];
  if (!valid_slot(p) || m >= PLAYER_LEVELS) return;
  max_level[p] = m + 1;
  selected_level++;
  player_level[p]++;
  level_state[p][m + 1] = LEVEL_OPENING;
  for (int l = 1; l <= m; l++)
    if (level_state[p][l] == 0) level_state[p][l] = LEVEL_SKIPPED;
}

void winreset() {
  if (!valid_slot(current_player)) return;
  level_in_progress[current_player] = 0;
  if (player_level[current_player] == max_level[current_player]) unlocknextlevel();
  saveplayer(current_player);
}

void losereset() {
  if (!valid_slot(current_player)) return;
  level_in_progress[current_player] = 0;
  saveplayer(current_player);
}

// ---------------------------------------------------------------- [SECTION] Panels

// Both panels zoom in from twice their size while they fade in, keyed on their counter.
static void draw_panel(Image* panel, int t, const std::u32string& title) {
  float k = std::min(1.0f, t * 0.025f), a0 = get_alpha();
  set_alpha(a0 * k);
  set_scale(2 - k, 2 - k);
  draw_img(panel, center_x, panel_y);
  set_scale(1, 1);
  set_alpha(a0);
  draw_text_animated(3, title, center_x, panel_y + 22, 3, 0.9f, t, 10, 999999, 1, 0.93f, 0.7f);
}

static void ease_panel_to(float target) {
  if (counting) panel_y -= (panel_y - target) * EASE;
}

// ---------------------------------------------------------------- [SECTION] Win
// Frame by frame (f = level_end_go):
//   1 win music; the panel zooms in at the centre      2 the clock's time is frozen
//   150.. the panel rises; rows 1..4 slide in from 150, 170, 190, 210
//   250 + 25 i .. + 20: lit star i flies in and lands (i < stars_total, at most 5)
//   420.. the strike for 7 and more                    500.. "click to continue"
//   51.. a click ends it; after 699 it ends by itself

enum { PANEL_RISE_FROM = 150, ROW_EVERY = 20, STAR_FLY_FROM = 250, STAR_EVERY = 25,
       STAR_FLIGHT = 20, STRIKE_FROM = 420, HINT_FROM = 500, TEXT_FOREVER = 99999 };
constexpr int WIN_PANEL_TOP = 130;
constexpr int BIG_STAR_Y = 590;
constexpr int ROW_TEXT_SCALE_PCT = 55;
constexpr float ROW_SCALE = ROW_TEXT_SCALE_PCT / 100.0f;
constexpr int ROW_VALUE_DX = 470;  // where a row's stars or figures begin
constexpr int ROW_LEFT = 376;      // the rows' labels left of the centre, clear of the border

// Row r's start frame and height.
static int row_from(int r) { return PANEL_RISE_FROM + ROW_EVERY * (r - 1); }
static int row_y(int r) { return 280 + 70 * (r - 1); }

static void draw_small_stars(float x, float y, int count, int lit, float scale) {
  set_scale(scale, scale);
  for (int i = 1; i <= count; i++)
    draw_img(i <= lit ? img_smallstar : img_smallstar_empty, x + 44 * scale * (i - 1), y);
  set_scale(1, 1);
}

static void draw_row_text(int r, int f, const std::u32string& label) {
  draw_text_animated(3, label, row_x[r], (float)row_y(r), 1, ROW_SCALE, f, row_from(r),
                     TEXT_FOREVER, 1, 0.95f, 0.85f);
}

static void draw_win_rows(int f) {
  int level = cur_level, diff = player_difficulty();
  for (int r = 1; r <= 4; r++)
    if (counting && f >= row_from(r)) row_x[r] -= (row_x[r] - (center_x - ROW_LEFT)) * EASE;
  if (reached(f, row_from(1))) play_sfx(SFX_TURNUP, center_x);
  if (f < row_from(1)) return;
  draw_row_text(1, f, game_text(4, diff + 7));
  draw_small_stars(row_x[1] + ROW_VALUE_DX + 10, 260, 5, diff - 1, 0.7f);
  std::u32string limits = format_time(star_time[level][STAR_TIME_TWO]) + U" / " +
                          format_time(star_time[level][STAR_TIME_THREE]);
  draw_row_text(2, f, game_text(1, 4));
  draw_text_animated(3, limits, row_x[2] + ROW_VALUE_DX, (float)row_y(2), 1, ROW_SCALE, f,
                     row_from(2) + 10, TEXT_FOREVER, 1, 0.85f, 0.4f);
  draw_row_text(3, f, game_text(1, 5));
  draw_text_animated(3, format_time(time_used), row_x[3] + ROW_VALUE_DX, (float)row_y(3), 1,
                     ROW_SCALE, f, row_from(3) + 10, TEXT_FOREVER, 1, 0.85f, 0.4f);
  draw_row_text(4, f, game_text(1, 6));
  if (f >= row_from(4))
    draw_small_stars(row_x[4] + ROW_VALUE_DX + 10, 470, 3, stars_total - diff, 0.7f);
}

static float big_star_x(int i) { return center_x + 80.0f * i - 240; }

// A lit star falls in from above and the side, shrinking from three times its size.
static void draw_flying_star(int i, int f) {
  static const int side[STARS_SHOWN + 1] = {0, -100, -50, 0, 50, 100};
  int from = STAR_FLY_FROM + STAR_EVERY * i;
  if (f < from) return;
  float k = std::min(1.0f, (f - from) / (float)STAR_FLIGHT), a0 = get_alpha();
  float x = big_star_x(i) + side[i] * (1 - k), y = BIG_STAR_Y - 100 * (1 - k);
  set_alpha(a0 * k);
  set_scale(3 - 2 * k, 3 - 2 * k);
  draw_img(img_bigstar, x, y);
  set_scale(1, 1);
  set_alpha(a0);
  if (reached(f, from + STAR_FLIGHT)) {
    fx_sparkfountain(x, y, 4);
    play_sfx(SFX_WINSTAR1 + i - 1, (int)x);
  }
}

static void draw_big_stars(int f) {
  float a0 = get_alpha();
  set_alpha(a0 * std::min(1.0f, 0.05f * f));
  for (int i = 1; i <= STARS_SHOWN; i++) draw_img(img_bigstar_empty, big_star_x(i), BIG_STAR_Y);
  set_alpha(a0);
  for (int i = 1; i <= STARS_SHOWN && i < stars_total; i++) draw_flying_star(i, f);
}

static void draw_strike(int f) {
  if (stars_total <= STARS_SHOWN + 1 || f < STRIKE_FROM) return;
  float k = std::min(1.0f, (f - STRIKE_FROM) / 20.0f), a0 = get_alpha();
  float s = 0.72f + 0.28f * k;
  set_alpha(a0 * k);
  set_scale(s, s);
  draw_img(img_strike, center_x, BIG_STAR_Y - 7 * k);
  set_scale(1, 1);
  set_alpha(a0);
  if (reached(f, STRIKE_FROM + 20)) {
    fx_sparkfountain(center_x, BIG_STAR_Y, 1);
    play_sfx(SFX_WINSTRIKE, center_x);
  }
}

static void draw_win_hint(int f) {
  if (f < HINT_FROM) return;
  float a0 = get_alpha();
  set_alpha(a0 * std::min(1.0f, (f - HINT_FROM) * 0.05f));
  draw_text(2, game_text(1, 7), center_x, 672, 3, 1, 1, 0.95f, 0.8f);
  set_alpha(a0);
}

static void end_win() {
  ended = true;
  switch_screen(screen_after_win(cur_level), 0);
}

// The sequence starts on a board whose last stone has gone; minigames start it themselves.
static void start_win() {
  if (level_end_go > 0 || lose_counter > 0 || running_level_kind() != LEVEL_BOARD) return;
  if (stones_left < 1 && level_frames > WIN_FROM) level_end_go = 1;
}

// A level is won the moment its board is cleared or its minigame solved (the clock stops
// then): its stars, the next level, a minigame's artifact are stored and saved at once,
// and the panels and the reveal that follow only show them, so that nothing won is lost
// if the game ends while they wait for a click.
static void settle_win() {
  settled = true;
  log_outcome("won");
  time_used = level_seconds[level_player()];
  stars_total = time_stars(cur_level, time_used) + player_difficulty();
  store_level_stars(cur_level, stars_total);
  map_reward_level = cur_level;
  int& artifact = artifact_state_of(cur_level / LEVELS_PER_ARTIFACT);
  if (minigame_of_kind(running_level_kind()) && artifact == 0) artifact = ARTIFACT_EARNED;
  winreset();
}

void makewin() {
  start_win();
  bool won = level_end_go > 0 || mg_end_counter > 0;
  if (won && !settled && lose_counter == 0) settle_win();
  if (level_end_go < 1) return;
  int f = level_end_go;
  counting = !sequence_held();
  if (counting) level_end_go++;
  if (reached(f, 1)) play_music("/music/win.wav");
  if (f > PANEL_RISE_FROM) ease_panel_to(WIN_PANEL_TOP);
  title_events = counting;
  draw_panel(img_winpanel, f, game_text(1, 1));
  draw_win_rows(f);
  draw_big_stars(f);
  draw_strike(f);
  draw_win_hint(f);
  title_events = true;
  bool click = mouse_hit_l == 1 && f >= WIN_CLICK_FROM && !sequence_held();
  if (!ended && (click || f > WIN_LAST_FRAME)) end_win();
}

// ---------------------------------------------------------------- [SECTION] Loss
// Frame by frame (g = lose_counter): 1 "lose.ogg", the music stops, the panel zooms in at
// the centre; 100.. it rises, its first line appears; 130 its second line; 150.. the two
// buttons fade in: back to the map, or the level once more.

enum { LOSS_RISE_FROM = 100, LOSS_LINE2_FROM = 130, LOSS_BUTTONS_FROM = 150 };
constexpr int LOSS_PANEL_TOP = 200;

static void leave_lost_level(int screen) {
  ended = true;
  switch_screen(screen, 0);
}

static void draw_loss_buttons(int g) {
  if (g < LOSS_BUTTONS_FROM) return;
  if (counting) loss_buttons = std::min(1.0f, loss_buttons + 0.1f);
  float a0 = get_alpha();
  set_alpha(a0 * loss_buttons);
  int layer = ended ? LAYER_NONE : LAYER_SCREEN;
  if (draw_button(button_id(SCREEN_GAME, LOSS_MAP_BUTTON), center_x - 150, 620, BUTTON_POPUP, layer,
                  game_text(2, 5)) == BUTTON_CLICKED)
    leave_lost_level(SCREEN_MAP);
  if (draw_button(button_id(SCREEN_GAME, LOSS_RETRY_BUTTON), center_x + 150, 620, BUTTON_POPUP,
                  layer, game_text(2, 4)) == BUTTON_CLICKED)
    leave_lost_level(SCREEN_GAME);
  set_alpha(a0);
}

void makelose() {
  if (timeout_frames >= TIMEOUT_LOSS && lose_counter == 0 && level_end_go == 0) lose_counter = 1;
  if (lose_counter < 1) return;
  int g = lose_counter;
  counting = !sequence_held();
  if (counting) lose_counter++;
  if (!settled) {  // the level is over: no unfinished level is kept for it any more
    settled = true;
    log_outcome("lost");
    losereset();
  }
  if (reached(g, 1)) {
    play_sfx(SFX_LOSE, center_x);
    stop_music();
  }
  if (g > LOSS_RISE_FROM) ease_panel_to(LOSS_PANEL_TOP);
  title_events = counting;
  draw_panel(img_losepanel, g, game_text(2, 1));
  draw_text_animated(3, game_text(2, 2), center_x, 390, 3, 0.7f, g, LOSS_RISE_FROM, TEXT_FOREVER,
                     1, 0.9f, 0.8f);
  draw_text_animated(3, game_text(2, 3), center_x, 490, 3, 0.7f, g, LOSS_LINE2_FROM,
                     TEXT_FOREVER, 1, 0.9f, 0.8f);
  title_events = true;
  draw_loss_buttons(g);
}
