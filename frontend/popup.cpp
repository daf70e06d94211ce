// popup.cpp -- the popup mechanism: opening, fading, the parchment frame with its title,
// and the table of popups by id.
#include <algorithm>

#include "audio/audio.h"
#include "frontend.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"
#include "text/text.h"

int help_page = 1, help_frame = 0, help_browse = 0;
int popup_id = 0, popup_fade = 0, play_flag = 0;
static int popup_dir = 1;  // 1 opening, 2 closing

enum { POPUP_FULL = 16 };
constexpr float TITLE_WIDTH = 366;  // widest a title may be drawn

static const PopupRow* popup_row(int id);

void openpopup(int id) {
  const PopupRow* row = popup_row(id);
  if (row && row->prepare && !row->prepare()) return;
  key_esc = 0;  // the Esc press that opened it does not close it
  play_sfx(SFX_TURNUP, center_x);
  popup_fade = 1;
  popup_dir = 1;
  popup_id = id;
}

void closepopup() { popup_dir = 2; }

bool fresh_esc() { return key_esc == 1 && esc_cooldown == ESC_REPEAT; }

// The parchment panel scaled about (x, y), its title shrunk to fit the title band.
void drawpopupframe(float x, float y, float scale, const std::u32string& title) {
  set_scale(scale, scale);
  draw_img(popup_img, x, y);
  set_scale(1, 1);
  float width = text_width(1, title, 1);
  float ts = scale * std::min(1.0f, width > 0 ? TITLE_WIDTH / width : 1.0f);
  float a0 = get_alpha();
  set_alpha(a0 * 0.7f);
  draw_text(1, title, x, y - 238 * scale + 4, 3, ts * 0.95f, 0, 0, 0);
  set_alpha(a0);
  draw_text(1, title, x, y - 238 * scale, 3, ts, 1, 1, 1);
}

// Title and two centred lines of a menu-text section.
static void draw_plain_popup(int section) {
  drawpopupframe(center_x, center_y, 1, menu_text(section, 1));
  draw_text(2, menu_text(section, 2), center_x, center_y - 5, 3, 1, 0.15f, 0.11f, 0.1f);
  draw_text(2, menu_text(section, 3), center_x, center_y + 45, 3, 1, 0.15f, 0.11f, 0.1f);
}

// Opening the quit popup keeps what a player might lose if the program ended now.
static bool preparequit() {
  if (screen_state > 0 && valid_slot(current_player)) saveplayer(current_player);
  savesettings(0);
  return true;
}

static void showquitpopup() {
  draw_plain_popup(1);
  if (draw_button(11, center_x - 110, center_y + 200, BUTTON_POPUP, LAYER_POPUP,
                  menu_text(1, 4)) == BUTTON_CLICKED || fresh_esc())
    closepopup();
  if (draw_button(12, center_x + 110, center_y + 200, BUTTON_POPUP, LAYER_POPUP,
                  menu_text(1, 5)) == BUTTON_CLICKED) {
    if (valid_slot(current_player)) saveplayer(current_player);
    stop_music();
    switch_screen(SCREEN_QUIT, 0);
  }
}

static bool prepareplayers() {
  sortplayers();
  return true;
}

// Popups whose contents are still to come show their frame and close with Esc.
static void showframeonly() {
  drawpopupframe(center_x, center_y, 1, U"");
  if (fresh_esc()) closepopup();
}

// ---------------------------------------------------------------- [SECTION] Popup table

static const PopupRow popup_table[] = {
    {POPUP_QUIT, preparequit, showquitpopup},
    {POPUP_OPTIONS, nullptr, showframeonly},
    {POPUP_HELP, nullptr, showframeonly},
    {POPUP_PLAYERS, prepareplayers, showframeonly},
    {POPUP_NAME, nullptr, showframeonly},
    {POPUP_DELETE, nullptr, showframeonly},
    {POPUP_PLAY, nullptr, showframeonly},
    {POPUP_RANKING, nullptr, showframeonly},
    {POPUP_PAUSE, nullptr, showframeonly},
    {POPUP_RESTART_GAME, nullptr, showframeonly},
    {POPUP_DIFFICULTY, nullptr, showframeonly},
    {POPUP_RESTART_LEVEL, nullptr, showframeonly},
    {POPUP_ARTIFACT, nullptr, showartifactpopup},
};

static const PopupRow* popup_row(int id) {
  for (const PopupRow& row : popup_table)
    if (row.id == id) return &row;
  return nullptr;
}

void draw_popup() {
  if (popup_fade == 0) {
    popup_id = 0;
    return;
  }
  if (popup_dir == 1 && popup_fade < POPUP_FULL) popup_fade++;
  if (popup_dir == 2 && --popup_fade == 0) {
    popup_id = 0;
    paused = -1;
    return;
  }
  float a0 = get_alpha();
  set_alpha(a0 * popup_fade / (float)POPUP_FULL);
  if (const PopupRow* row = popup_row(popup_id)) row->show();
  set_alpha(a0);
}
