// popup.cpp -- the popup mechanism: opening, fading, the parchment frame with its title,
// the shared pieces of every popup, the small popups and the table of popups by id.
//
// [SECTION] Opening and fading  [SECTION] Frame and text  [SECTION] Quit
// [SECTION] Play choice  [SECTION] Pause menu  [SECTION] Popup table
#include <algorithm>

#include "audio/audio.h"
#include "frontend.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"
#include "text/text.h"

int help_page = 1, help_frame = 0, help_browse = 0;
int popup_id = 0, popup_fade = 0, play_flag = 0;
static int popup_dir = 1;  // 1 opening, 2 closing
Image *listmarker_img, *namefield_img, *star_img, *starslot_img, *helphalo_img;
Image* dim_img;

enum { OPENING = 1, CLOSING = 2 };
constexpr float TITLE_WIDTH = 366;  // widest a title may be drawn
constexpr float TITLE_RISE = 238;   // the title's line above the panel's centre
constexpr float BODY_Y1 = -5, BODY_Y2 = 45;  // the two centred body lines

static const PopupRow* popup_row(int id);

// ---------------------------------------------------------------- [SECTION] Opening and fading

static const ImageFile popup_images[] = {
    {&listmarker_img, "data\\ui\\listmarker.png"},
    {&namefield_img, "data\\ui\\namefield.png"},
    {&star_img, "data\\ui\\diffstar.png"},
    {&starslot_img, "data\\ui\\diffstarslot.png"},
    {&helphalo_img, "data\\ui\\helphalo.png"},
    {&dim_img, "data\\ui\\dim.png"},
};

void loadpopupstuff() { load_images(popup_images); }
// A popup opened in frame 0 and closed in frame 20 (popup_fade after draw_popup):
//   frame:       0   1   2  ...  15  16 ... 20  21  22 ...  35  36
//   popup_fade:  1   2   3  ...  16  16 ... 16  15  14 ...   0  (closed, unpaused)

void openpopup(int id) {
  const PopupRow* row = popup_row(id);
  if (row && row->prepare && !row->prepare()) return;
  slider_drag = SLIDER_NONE;
  key_esc = 0;  // the Esc press that opened it does not close it
  play_sfx(SFX_TURNUP, center_x);
  popup_fade = 1;
  popup_dir = OPENING;
  popup_id = id;
}

void closepopup() { popup_dir = CLOSING; }

bool fresh_esc() { return key_esc == 1 && esc_cooldown == ESC_REPEAT; }

// With measurements asked for, the log names each popup once it is fully shown (and 0 when
// none is left), so that the end-to-end tests know when a popup takes input.
static void log_popup() {
  static int logged = -1;
  int shown = popup_fade == POPUP_FULL ? popup_id : popup_fade == 0 ? 0 : logged;
  if (shown == logged || !stats_requested()) return;
  logged = shown;
  print_line("popup " + std::to_string(shown));
}

void draw_popup() {
  log_popup();
  if (popup_fade == 0) {
    popup_id = 0;
    return;
  }
  if (popup_dir == OPENING && popup_fade < POPUP_FULL) popup_fade++;
  if (popup_dir == CLOSING && --popup_fade == 0) {
    if (const PopupRow* row = popup_row(popup_id); row && row->end) row->end();
    popup_id = 0;
    paused = -1;
    return;
  }
  float a0 = get_alpha();
  set_alpha(a0 * popup_fade / (float)POPUP_FULL);
  draw_dim(1);
  if (const PopupRow* row = popup_row(popup_id)) row->show();
  set_alpha(a0);
}

void draw_dim(float share) {
  if (!dim_img) return;
  float a0 = get_alpha();
  set_alpha(a0 * share);
  set_scale(screen_w / (float)image_width(dim_img), screen_h / (float)image_height(dim_img));
  draw_img(dim_img, center_x, center_y);
  set_scale(1, 1);
  set_alpha(a0);
}

// ---------------------------------------------------------------- [SECTION] Frame and text

void drawpopupframe(float x, float y, float scale, const std::u32string& title) {
  set_scale(scale, scale);
  draw_img(popup_img, x, y);
  set_scale(1, 1);
  float width = text_width(1, title, 1);
  float ts = scale * std::min(1.0f, width > 0 ? TITLE_WIDTH / width : 1.0f);
  float a0 = get_alpha();
  set_alpha(a0 * 0.7f);
  draw_text(1, title, x, y - TITLE_RISE * scale + 4, 3, ts * 0.95f, 0, 0, 0);
  set_alpha(a0);
  draw_text(1, title, x, y - TITLE_RISE * scale, 3, ts, 1, 1, 1);
}

static const struct { float r, g, b; } tones[] = {
    {0.15f, 0.11f, 0.1f},  // TONE_INK
    {0.4f, 0.2f, 0.1f},    // TONE_HEADING
    {0.62f, 0.36f, 0.04f}, // TONE_HOVER
    {0.1f, 0.36f, 0.2f},   // TONE_CURRENT
};

void popup_text(int font, std::u32string_view text, float x, float y, int align, float scale,
                Tone tone) {
  draw_text(font, text, x, y, align, scale, tones[tone].r, tones[tone].g, tones[tone].b);
}

int popup_area(float x0, float y0, float x1, float y1) {
  if (ui_layer != LAYER_POPUP || fade_state != 1 || paused != -1) return BUTTON_IDLE;
  focus_target(focus_area_key(x0, y0), (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0);
  bool over = cursor_x > x0 && cursor_x < x1 && cursor_y > y0 && cursor_y < y1;
  if (!over) return BUTTON_IDLE;
  if (mouse_hit_l != 1 || popup_fade != POPUP_FULL) return BUTTON_HOVER;
  mouse_hit_l = 0;
  play_sfx(SFX_CLICK, (int)((x0 + x1) / 2));
  return BUTTON_CLICKED;
}

bool popup_button(int n, float dx, float dy, const std::u32string& label) {
  return draw_button(button_id(popup_id, n), center_x + dx, center_y + dy, BUTTON_POPUP,
                     LAYER_POPUP, label) == BUTTON_CLICKED;
}

// Title and two centred lines of a menu-text section (the first line may be another entry).
static void draw_plain_popup(int section, int line1 = 2) {
  drawpopupframe(center_x, center_y, 1, menu_text(section, 1));
  popup_text(2, menu_text(section, line1), center_x, center_y + BODY_Y1, 3, 1, TONE_INK);
  popup_text(2, menu_text(section, 3), center_x, center_y + BODY_Y2, 3, 1, TONE_INK);
}

static void save_current_player() {
  if (valid_slot(current_player)) saveplayer(current_player);
}

// The picture fades to another screen and the popup with it.
static void leave_for(int screen) {
  closepopup();
  switch_screen(screen, 0);
}

// ---------------------------------------------------------------- [SECTION] Quit

static bool quit_saves_failed = false;  // the saves made as the quit popup opened

// Opening the quit popup keeps what a player might lose if the program ended now.
static bool preparequit() {
  int failed_before = failed_saves();
  if (screen_has(SCREEN_PLAYS)) save_current_player();
  savesettings(0);
  quit_saves_failed = failed_saves() > failed_before;
  return true;
}

// The popup calls the player's progress safely stored only when those saves went through.
static void showquitpopup() {
  draw_plain_popup(1, quit_saves_failed ? 6 : 2);
  if (popup_button(11, -110, 200, menu_text(1, 4)) || fresh_esc()) closepopup();
  if (popup_button(12, 110, 200, menu_text(1, 5))) {
    save_current_player();
    stop_music();
    switch_screen(SCREEN_QUIT, 0);
  }
}

// ---------------------------------------------------------------- [SECTION] Play choice

// Continue on the map where the player stands, start over, or stay on the menu.
static void showplaychoice() {
  draw_plain_popup(2);
  if (popup_button(11, -180, 210, menu_text(2, 6))) popup_id = POPUP_RESTART_GAME;
  if (popup_button(12, 180, 210, menu_text(2, 4))) {
    play_flag = 1;
    if (valid_slot(current_player)) selected_level = player_level[current_player];
    leave_for(SCREEN_MAP);
  }
  if (popup_button(13, 0, 210, menu_text(2, 5)) || fresh_esc()) closepopup();
}

// Start over: the player keeps the name (and from level 100 on the score) and begins at
// the first level with its story.
static void showrestartgame() {
  draw_plain_popup(3);
  if (popup_button(11, -110, 200, menu_text(3, 4))) {
    play_flag = 1;
    if (valid_slot(current_player)) {
      resetplayer(current_player);
      saveplayer(current_player);
    }
    closepopup();
    start_level(1);
  }
  if (popup_button(12, 110, 200, menu_text(3, 5))) popup_id = POPUP_PLAY;
}

// ---------------------------------------------------------------- [SECTION] Pause menu

static void open_help_from_pause() {
  help_browse = 1;
  help_page = std::max(1, help_page_of_level(cur_level));
  help_frame = 0;
  popup_id = POPUP_HELP;
}

// The game's menu: help, options and restart on the left; main menu, map and back to the
// level on the right.
static void showpausemenu() {
  drawpopupframe(center_x, center_y, 1, menu_text(13, 1));
  popup_text(1, menu_text(13, 2), center_x, center_y - 60, 3, 0.4f, TONE_HEADING);
  if (popup_button(11, -110, 60, menu_text(13, 7))) open_help_from_pause();
  if (popup_button(12, -110, 130, menu_text(13, 6))) popup_id = POPUP_OPTIONS;
  if (popup_button(13, -110, 200, menu_text(13, 5))) popup_id = POPUP_RESTART_LEVEL;
  if (popup_button(14, 110, 60, menu_text(13, 4))) {
    save_current_player();
    leave_for(SCREEN_MENU);
  }
  if (popup_button(15, 110, 130, menu_text(13, 3))) {
    save_current_player();
    leave_for(SCREEN_MAP);
  }
  if (popup_button(16, 110, 200, menu_text(13, 8)) || fresh_esc()) closepopup();
}

// Restart the level: what was played of it is saved, then it starts afresh.
static void showrestartlevel() {
  draw_plain_popup(24);
  if (popup_button(12, -110, 210, menu_text(24, 4))) {
    save_current_player();
    reset_player_data_for_new_level();
    leave_for(SCREEN_GAME);
  }
  if (popup_button(13, 110, 210, menu_text(24, 5)) || fresh_esc()) closepopup();
}

// ---------------------------------------------------------------- [SECTION] Popup table

static bool prepareplayers() {
  sortplayers();
  return true;
}

static bool preparehelp() {
  help_page = help_page_of_level(cur_level);
  help_frame = 0;
  help_browse = 0;
  return help_page > 0;
}

static const PopupRow popup_table[] = {
    {POPUP_QUIT, preparequit, showquitpopup},
    {POPUP_OPTIONS, nullptr, showoptions},
    {POPUP_HELP, preparehelp, showhelp, endhelp},
    {POPUP_PLAYERS, prepareplayers, showplayerlist},
    {POPUP_NAME, nullptr, shownameentry},
    {POPUP_DELETE, nullptr, showdeleteplayer},
    {POPUP_PLAY, nullptr, showplaychoice},
    {POPUP_RANKING, nullptr, showranking},
    {POPUP_PAUSE, nullptr, showpausemenu},
    {POPUP_RESTART_GAME, nullptr, showrestartgame},
    {POPUP_DIFFICULTY, nullptr, showdifficulty},
    {POPUP_RESTART_LEVEL, nullptr, showrestartlevel},
    {POPUP_ARTIFACT, nullptr, showartifactpopup},
};

static const PopupRow* popup_row(int id) {
  for (const PopupRow& row : popup_table)
    if (row.id == id) return &row;
  return nullptr;
}

int popup_row_number(int id) {
  const PopupRow* row = popup_row(id);
  return row ? (int)(row - popup_table) + 1 : 0;
}
