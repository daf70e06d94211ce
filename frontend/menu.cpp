// menu.cpp -- the main menu: background, logo, the welcome sign and the four buttons.
#include "frontend.h"

#include <algorithm>

#include "audio/audio.h"
#include "effects/effects.h"
#include "intro/intro.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "text/text.h"

int menu_timer = 0;
Image *coll_img, *coll2_img, *popup_img, *line_img, *optionstrack_img, *optionstrackfill_img;
Image *cb_img, *h_img, *helptileexpl_img, *char1_img, *char2_img, *puzzlehelptile_img;
Image *bar_img, *welcome_img;

enum { BTN_PLAY = 1, BTN_RANKING = 2, BTN_OPTIONS = 3, BTN_QUIT = 4, BTN_PLAYER_SIGN = 9 };

// ---------------------------------------------------------------- [SECTION] Images

static const ImageFile menu_images[] = {
    {&coll_img, "data\\ui\\coll.png", 0, IMG_TOP_LEFT},
    {&coll2_img, "data\\ui\\coll2.png", 0, IMG_TOP_LEFT},
    {&popup_img, "data\\ui\\popup.png"},
    {&line_img, "data\\ui\\line.png"},
    {&optionstrack_img, "data\\ui\\optionstrack.png"},
    {&optionstrackfill_img, "data\\ui\\optionstrackfill.png"},
    {&cb_img, "data\\ui\\cb.png"},
    {&h_img, "data\\ui\\h.png"},
    {&helptileexpl_img, "data\\ui\\helptileexpl.png"},
    {&char1_img, "data\\ui\\char1.png"},
    {&char2_img, "data\\ui\\char2.png"},
    {&puzzlehelptile_img, "data\\ui\\puzzlehelptile.png"},
    {&bar_img, "data\\ui\\bar.png"},
};
static const ImageFile menu_visit_images[] = {{&welcome_img, "data\\ui\\welcome.png"}};

void loadmenustuff() {
  loadbuttons();
  load_images(menu_images);
  if (optionstrackfill_img) set_image_handle(optionstrackfill_img, 25, 43);
  loadpopupstuff();
}

void loadmenustuff_dynamic() { load_images(menu_visit_images); }
void deletemenustuff_dynamic() { drop_images(menu_visit_images); }

// ---------------------------------------------------------------- [SECTION] Entry

void instmenu() {
  if (cursor_mode == -1) show_mouse();
  if (!welcome_img) loadmenustuff_dynamic();
  cur_level = 0;
  input_enabled = 1;
  menu_timer = 0;
  level_end_go = 0;
  // The menu's own background, unless it is still there: the loading screen leaves it, a
  // level, a story or the map's entry leave another or none.
  if (!gamebg_loaded(0)) {
    deletegamebg_dynamic();
    loadgamebg_dynamic(0);
  }
  if (prev_screen == SCREEN_GAME || prev_screen == SCREEN_MAP) {
    music_level = 0;
    play_music("/music/title.ogg");
  }
  // From the loading screen the menu takes over the picture as it is, without a fade.
  if (prev_screen == SCREEN_LOADING) fade_shown();
}

// ---------------------------------------------------------------- [SECTION] Player sign

// Slot 1 (or, when its file is held back, the first free slot) is named first.
static int first_player_slot() { return std::max(1, first_free_slot()); }

void clickplayersign() {
  if (current_player == -1) {
    prepare_name_entry(first_player_slot());
    play_sfx(SFX_CLICK, center_x);
    openpopup(POPUP_NAME);
  } else {
    openpopup(POPUP_PLAYERS);
  }
}

void startfirstplayer() {
  prepare_name_entry(first_player_slot());
  openpopup(POPUP_NAME);
}

void drawwelcomesign(float x, float y) {
  set_alpha(std::min(1.0f, menu_timer * 0.025f));
  draw_img(welcome_img, x, y);
  std::u32string who =
      valid_slot(current_player) ? player_name[current_player] : menu_text(8, 3);
  // The greeting sits just above the small button, clear of its frame.
  draw_text(1, menu_text(8, 2) + U" " + who, x, y - 2, 3, 0.4f, 1, 1, 1);
  if (popup_fade == 0 &&
      draw_button(button_id(SCREEN_MENU, BTN_PLAYER_SIGN), x, y + 22, BUTTON_SMALL, LAYER_SCREEN,
                  menu_text(8, 1)) ==
          BUTTON_CLICKED)
    clickplayersign();
}

// ---------------------------------------------------------------- [SECTION] Frame

static void click_play() {
  if (valid_slot(current_player)) {
    player_help_seen[current_player] = 1;
    if (player_level[current_player] == 0) {
      play_flag = 1;
      start_level(1);
    }
    else
      openpopup(POPUP_PLAY);
  } else {
    startfirstplayer();
  }
}

static void draw_menu_buttons() {
  set_alpha(std::min(1.0f, menu_timer * 0.02f));
  const struct {
    int id, kind, dy, entry;
  } buttons[] = {
      {BTN_PLAY, BUTTON_MENU_PLAY, 80, 5}, {BTN_RANKING, BUTTON_MENU_RANKING, 160, 3},
      {BTN_OPTIONS, BUTTON_MENU_OPTIONS, 240, 2}, {BTN_QUIT, BUTTON_MENU_QUIT, 320, 1},
  };
  for (const auto& b : buttons) {
    int r = draw_button(button_id(SCREEN_MENU, b.id), center_x, center_y + b.dy, b.kind,
                        LAYER_SCREEN, menu_text(12, b.entry));
    if (r != BUTTON_CLICKED) continue;
    if (b.id == BTN_PLAY) click_play();
    if (b.id == BTN_RANKING) openpopup(POPUP_RANKING);
    if (b.id == BTN_OPTIONS) openpopup(POPUP_OPTIONS);
    if (b.id == BTN_QUIT) openpopup(POPUP_QUIT);
  }
  set_alpha(1);
}

void showmenu() {
  set_color(fade_level * 3, fade_level * 3, fade_level * 3);
  set_blend(BLEND_ALPHA);
  set_alpha(1);
  drawgamebg(cursor_x);
  set_scale(1, 1);
  // A popup's title stands where the logo hangs: the logo fades while the popup comes.
  logo_shown = 1 - popup_fade / (float)POPUP_FULL;
  drawlogo();
  // Back from a lost level that was entered through the menu: show where the player stands.
  if (valid_slot(current_player) && lose_counter > 0 && play_flag == 1 && popup_fade == 0) {
    openpopup(POPUP_RANKING);
    saveplayer(current_player);
  }
  drawwelcomesign(center_x, center_y);
  menu_timer++;
  ui_layer = popup_fade > 0 ? LAYER_POPUP : LAYER_SCREEN;
  draw_menu_buttons();
  draweff();
  draw_popup();
}
