// game.cpp -- the game screen: its images, the level's entry, and the frame that runs the
// board or the minigame with the heads-up display, the star-time signs, the time bar, the
// win and loss sequences, the effects, the level-start banner and the popups.
//
// [SECTION] Images  [SECTION] Entry  [SECTION] Heads-up display  [SECTION] Star-time signs
// [SECTION] Time bar  [SECTION] Banner  [SECTION] Frame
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
#include "text/text.h"

float timebar_x = 0, timebar_y = 0;

// ---------------------------------------------------------------- [SECTION] Images

Image *img_pointssign, *img_timesign;
static Image *img_up, *img_downback, *img_downfront;
static Image *img_timer, *img_timerwarn, *img_banner;
static FillPieces timer_fill;

void loadgamestuff() {
  loadtarnicstuff();
  load_for_preview_tarnic();
  loadminigames();
}

static const ImageFile game_images[] = {
    {&img_up, "data\\game\\up.png"},
    {&img_downback, "data\\game\\downback2.png"},
    {&img_downfront, "data\\game\\downfront2.png"},
    {&img_pointssign, "data\\game\\pointssign.png"},
    {&img_timesign, "data\\game\\timesign.png"},
    {&img_timer, "data\\game\\timer.png"},
    {&img_timerwarn, "data\\game\\timerwarn.png"},
    {&img_banner, "data\\game\\levelbanner.png"},
    {&img_winpanel, "data\\game\\winpanel.png"},
    {&img_losepanel, "data\\game\\losepanel.png"},
    {&img_strike, "data\\game\\strike.png"},
    {&img_bigstar, "data\\game\\bigstar.png"},
    {&img_bigstar_empty, "data\\game\\bigstarempty.png"},
    {&img_smallstar, "data\\game\\smallstar.png"},
    {&img_smallstar_empty, "data\\game\\smallstarempty.png"},
};

void loadgamestuff_dynamic() {
  load_images(game_images);
  load_fill_pieces(timer_fill, "data\\game\\timer");
  // The panels hang from their title band, which the sequences move.
  for (Image* panel : {img_winpanel, img_losepanel})
    if (panel) set_image_handle(panel, image_width(panel) / 2.0f, PANEL_TITLE_Y);
}

void deletegamestuff_dynamic() {
  drop_images(game_images);
  free_fill_pieces(timer_fill);
}

void releasegamescreen() {
  deletegamestuff_dynamic();
  deleteminigamestuff_dynamic();
  deletegamebg_dynamic();
}

// ---------------------------------------------------------------- [SECTION] Entry

// Levels take the five jungle backgrounds in turn; levels past the map have the menu's.
static int background_of_level(int level) {
  return level >= 1 && level <= MAP_LEVELS ? (level - 1) % 5 + 1 : 0;
}

static const char* music_of_background(int bg) {
  static const char* tracks[] = {"/music/game1.ogg", "/music/game1.ogg", "/music/game2.ogg",
                                 "/music/game3.ogg", "/music/rain.ogg", "/music/game2.ogg"};
  return tracks[bg];
}

// The images stay when the game screen follows itself (a retry) with the same background.
static void load_level_pictures(int bg) {
  if (prev_screen == SCREEN_GAME && bg == bg_number && img_timer) return;
  deletegamestuff_dynamic();
  loadgamestuff_dynamic();
  deletegamebg_dynamic();
  loadgamebg_dynamic(bg);
}

void instgame() {
  deleteminigamestuff_dynamic();
  int bg = background_of_level(selected_level);
  load_level_pictures(bg);
  reset_level_state();
  cur_level = selected_level;
  if (minigame_of_kind(running_level_kind()))
    instminigame();
  else
    loadlevelfile();
  start_timebar();
  if (valid_slot(current_player)) level_in_progress[current_player] = 0;
  music_level = 0;
  play_music(music_of_background(bg));
}

// Nobody to play for: a new player under the default name, current and saved like any.
static void start_default_player() {
  int s = first_free_slot();
  if (s == 0) return;
  newplayer(s);
  player_id[s] = rand_int(0, 100000);
  current_player = s;
  defaultplayername();
  saveplayer(s);
  savesettings(0);
}

// A level started from the command line follows the map's rules: an unfinished level kept
// for another level is abandoned, never applied to this one.
void start_at_level(int level) {
  input_enabled = 1;
  selected_level = std::clamp(level, 1, (int)LEVEL_SLOTS);
  if (!valid_slot(current_player)) start_default_player();
  if (int p = current_player; valid_slot(p)) {
    if (level_in_progress[p] > 0 && player_level[p] != selected_level)
      reset_player_data_for_new_level();
    player_level[p] = selected_level;
  }
  enter_screen(SCREEN_GAME, 0);
}

// ---------------------------------------------------------------- [SECTION] Heads-up display

// The menu button; it and Esc open the pause menu while the level is open to the player.
static void draw_menu_button() {
  bool active = popup_fade == 0 && paused == -1 && level_end_go == 0 && lose_counter == 0;
  int r = draw_button(button_id(SCREEN_GAME, MENU_BUTTON), center_x - 437, screen_h - 50,
                      BUTTON_PAUSE, active ? LAYER_SCREEN : LAYER_NONE, U"");
  // The keys and pads reach the pause menu with Esc or Start: their focus stays on the play.
  focus_skip(button_id(SCREEN_GAME, MENU_BUTTON));
  if (active && (r == BUTTON_CLICKED || fresh_esc())) openpopup(POPUP_PAUSE);
}

// Ink of the numbers painted on the two signs.
static void set_sign_ink() { set_fade_color(0.98f, 0.9f, 0.66f); }

// The scene's colour: red stays, green and blue pulse down while the level is lost.
static void set_scene_color() {
  float gb = loss_tint(lose_counter);
  set_color(fade_level, (int)(fade_level * gb), (int)(fade_level * gb));
}

constexpr int UP_Y = 26;  // the beam the cannon glides along

static void draw_gameui_and_buttons_and_texts() {
  draw_img(img_up, center_x, UP_Y);
  draw_img(img_downback, center_x, screen_h - 90);
  draw_img(img_pointssign, center_x + 438, screen_h - 190);
  set_sign_ink();
  draw_tilted_number(center_x + 416, screen_h - 177, score[level_player()]);
  set_scene_color();
  draw_img(img_timesign, center_x - 438, screen_h - 195);
  set_sign_ink();
  draw_tilted_time(center_x - 438, screen_h - 181, level_seconds[level_player()]);
  set_scene_color();
  draw_menu_button();
}

// ---------------------------------------------------------------- [SECTION] Star-time signs
// Sign 1 shows the three-star time, sign 2 the two-star time. Five seconds before its limit
// a sign pulses; once the clock passes the limit it fades out with a glow. A sign's stars
// stand over its time, narrow enough to stay clear of a full-width board's first column
// and of the temple's pillar.
constexpr int SIGN_DX = 445;               // the signs' centre left of the screen's centre
constexpr int SIGN_THREE_UP = 410, SIGN_TWO_UP = 320;  // their stars above the bottom
constexpr int SIGN_STAR_GAP = 27, SIGN_TIME_DY = 32;

static int sign_pulse[3];     // frames since the sign began to pulse, 0 not yet
static float sign_alpha[3];

static void draw_star_sign(int k) {
  int limit = star_time[std::clamp(cur_level, 1, (int)LEVEL_SLOTS)][k];
  int seconds = level_seconds[level_player()];
  float x = center_x - SIGN_DX, y = screen_h - (k == STAR_TIME_THREE ? SIGN_THREE_UP : SIGN_TWO_UP);
  if (seconds + 5 > limit) sign_pulse[k]++;
  if (seconds > limit && sign_alpha[k] > 0) {
    if (sign_alpha[k] == 1) fx_timeglow(x, y);
    sign_alpha[k] = std::max(0.0f, sign_alpha[k] - 0.1f);
  }
  if (sign_alpha[k] <= 0) return;
  float gb = sign_pulse[k] ? 0.7f + 0.3f * cos_deg(10.0f * sign_pulse[k] + 10) : 1;
  float a0 = get_alpha();
  set_alpha(a0 * sign_alpha[k]);
  set_fade_color(1, gb, gb);
  int stars = k == STAR_TIME_THREE ? 3 : 2;
  set_scale(0.5f, 0.5f);
  for (int i = 0; i < stars; i++)
    draw_img(img_smallstar, x + SIGN_STAR_GAP * (i - (stars - 1) / 2.0f), y);
  set_scale(1, 1);
  draw_text(1, format_time(limit), x, y + SIGN_TIME_DY, 3, 0.5f, 1, gb, gb);
  set_alpha(a0);
}

// ---------------------------------------------------------------- [SECTION] Time bar

constexpr int TIMEBAR_WARN_BELOW = 80;
constexpr float TIMEBAR_START_BELOW = 150;  // the panel rises from this far below the screen

static void draw_timebar() {
  if (drain_interval(player_difficulty()) == 0) return;
  step_timebar();
  timebar_x = center_x;
  timebar_y -= (timebar_y - (screen_h - 37)) * 0.1f;
  draw_img(img_timer, timebar_x, timebar_y);
  int shown = timebar_shown[level_player()];
  draw_fill(timer_fill, (int)timebar_x - TIMEBAR_MAX / 2, timebar_y, shown);
  float blink = 0.25f * sin_deg(12.0f * frame_count);
  if (shown < TIMEBAR_WARN_BELOW && blink > 0) {
    float a0 = get_alpha();
    set_alpha(a0 * blink);
    draw_img(img_timerwarn, timebar_x, timebar_y);
    set_alpha(a0);
  }
}

// ---------------------------------------------------------------- [SECTION] Banner

// Zooms in from twice its size while it fades in, shakes while its letters land, and fades
// out before the board's intro ends.
static void draw_level_banner() {
  if (level_frames <= BANNER_FROM || level_frames >= BANNER_TO) return;
  int t = level_frames - BANNER_FROM;
  float scale = std::max(1.0f, 2 - 0.03f * t);
  float fade_out = 0.04f * (BANNER_TO - 25 - level_frames);
  float alpha = std::clamp(std::min(0.03f * t, fade_out), 0.0f, 1.0f);
  float dx = 0, dy = 0;
  if (title_shake > 0) {
    dx = rand_int(-title_shake, title_shake) * 0.3f;
    dy = rand_int(-title_shake, title_shake) * 0.3f;
  }
  float a0 = get_alpha();
  set_alpha(a0 * alpha);
  set_scale(scale, scale);
  draw_img(img_banner, center_x + dx, center_y + dy);
  set_scale(1, 1);
  std::u32string title = game_text(3, 1) + U" " + latin1_text(std::to_string(cur_level));
  title_events = popup_fade == 0 && paused == -1;  // level_frames moved on this frame
  draw_text_animated(3, title, center_x + dx, center_y + 18 + dy, 3, 1, level_frames,
                     BANNER_FROM + 10, BANNER_TO - 25, 1, 0.92f, 0.62f);
  title_events = true;
  set_alpha(a0);
}

// ---------------------------------------------------------------- [SECTION] Frame

void reset_game_screen() {
  timebar_x = center_x;
  timebar_y = screen_h + TIMEBAR_START_BELOW;
  for (int k = 1; k <= 2; k++) {
    sign_pulse[k] = 0;
    sign_alpha[k] = 1;
  }
}

// The level's frame counter stands still while a popup is up or the game is paused; the
// help from a level start holds it at 31 and the difficulty choice at 36, past the frames
// that open them.
static void count_level_frame() {
  if (popup_fade == 0 && paused == -1) level_frames++;
  if (popup_id == POPUP_HELP && help_browse == 0) level_frames = HELP_AT_FRAME + 1;
  if (popup_id == POPUP_DIFFICULTY) level_frames = DIFFICULTY_AT_FRAME + 1;
  if (popup_fade > 0) return;
  if (level_frames == HELP_AT_FRAME) openpopup(POPUP_HELP);
  if (level_frames == DIFFICULTY_AT_FRAME) openpopup(POPUP_DIFFICULTY);
}

float win_shade(int win_frame) { return std::max(1 - 0.02f * win_frame, 0.5f); }

float loss_tint(int lose_frame) {
  if (lose_frame < 1) return 1;
  float h = (200 - lose_frame) * 0.005f * (0.5f + 0.5f * cos_deg(10.0f * lose_frame));
  return std::clamp(h, 0.0f, 1.0f);
}

// The stones fade in over 40 frames and out with the win.
static float level_board_alpha() {
  float a = level_end_go > 0 ? 1 - 0.025f * level_end_go : level_frames * 0.025f;
  return std::clamp(a, 0.0f, 1.0f);
}

static void run_board_or_minigame() {
  if (running_level_kind() == LEVEL_BOARD) {
    if (level_end_go < WIN_BOARD_STOPS && paused == -1) playtarnic();
  } else {
    playminigame();
    set_scene_color();
    draw_menu_button();
  }
}

// Background to time bar, darkened during the win and tinted red during the loss.
static void draw_scene() {
  int full = fade_level;
  fade_level = (int)(full * win_shade(level_end_go));
  set_scene_color();
  set_blend(BLEND_ALPHA);
  set_alpha(1);
  drawgamebg((float)cursor_x);
  reset_draw_state();
  count_level_frame();
  step_level_clock();
  board_alpha = level_board_alpha();
  bool board = running_level_kind() == LEVEL_BOARD;
  if (board) draw_gameui_and_buttons_and_texts();
  set_scene_color();
  run_board_or_minigame();
  reset_draw_state();
  set_color(fade_level, fade_level, fade_level);
  for (int k = 1; k <= 2; k++) draw_star_sign(k);
  set_scene_color();
  if (board) draw_img(img_downfront, center_x, screen_h - 40);
  if (level_frames > TIMEBAR_FROM) draw_timebar();
  fade_level = full;
  set_color(fade_level, fade_level, fade_level);
}

// While the game is paused a click goes on; the profile's snapshot is then out of date.
static void resume_on_click() {
  if (paused != 1 || popup_fade > 0 || mouse_hit_l != 1) return;
  paused = -1;
  mouse_hit_l = 0;
  if (valid_slot(current_player)) level_in_progress[current_player] = 0;
}

// F3 wins the level at once (a minigame opens its temple door first, in its own frame); F4 on
// a board also jumps the player to the last levels; F5 on a board lets the time run out.
static void developer_keys() {
  if (dev_mode != 1 || level_end_go > 0 || lose_counter > 0 || mg_end_counter > 0) return;
  if (key_f3) level_end_go = 1;
  if (key_f5 && running_level_kind() == LEVEL_BOARD) timebar = 0;
  if (!key_f4 || running_level_kind() != LEVEL_BOARD || !valid_slot(current_player)) return;
  level_end_go = 1;
  int p = current_player;
  player_level[p] = max_level[p] = selected_level = MAP_LEVELS - 1;
  for (int l = 1; l < MAP_LEVELS - 1; l++) level_stars[p][l] = 1;
}

void showgame() {
  ui_layer = popup_fade > 0 ? LAYER_POPUP : LAYER_SCREEN;
  draw_scene();
  makewin();
  makelose();
  drawrisingglows(1);  // the stones' glows fade with them
  // The effects of the win stay bright while the stones fade.
  if (level_end_go > 0) board_alpha = 1;
  if (popup_id != POPUP_HELP) draweff();
  reset_draw_state();
  resume_on_click();
  draw_level_banner();
  if (title_shake > 0) title_shake--;
  draw_popup();
  updatecombo();
  draw_score_popups();
  developer_keys();
}
