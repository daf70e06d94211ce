// popup_snapshot_test.cpp -- every popup, and two moments of each help page's
// demonstration, each checked for the pictures that must be on it (tools/preview draws them
// as pictures).
#include <gtest/gtest.h>

#include <algorithm>

#include "board/board.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"

// The widest screen, on the menu, with four players of different standing.
static void start_on_menu() {
  ASSERT_TRUE(start_wide());
  go_to_menu();
  const struct { const char32_t* name; int level, points; } who[] = {
      {U"MARISOL", 23, 48250}, {U"ÅSA", 12, 19800}, {U"TEODOR", 41, 97310}, {U"KEMI", 5, 4020}};
  for (int s = 1; s <= 4; s++) {
    player_name[s] = who[s - 1].name;
    max_level[s] = who[s - 1].level;
    player_level[s] = who[s - 1].level - 1;
    score[s] = who[s - 1].points;
  }
  current_player = 1;
  cursor_x = cursor_y = 0;
}

// The popup opened and fully shown on the running screen.
static void show_on_menu(int id) {
  popup_fade = 0;
  openpopup(id);
  run_frames(POPUP_FULL + 2);
  ASSERT_EQ(popup_id, id);
}

// A level's background with a popup over it, as the game screen shows them.
static void level_frame() {
  clear_screen();
  readinput();
  update_fade();
  frame_count++;
  set_alpha(1);
  drawgamebg(center_x);
  ui_layer = popup_fade > 0 ? LAYER_POPUP : LAYER_SCREEN;
  draw_popup();
  flip(1);
  wait_timer(frame_timer);
}

static void show_on_level(int id) {
  popup_fade = 0;
  openpopup(id);
  for (int i = 0; i < POPUP_FULL + 2; i++) level_frame();
  ASSERT_EQ(popup_id, id);
}

// The menu's popups over the menu.
static void menu_popups() {
  const struct { int id; const char* name; Image* must; } menu_popups[] = {
      {POPUP_QUIT, "quit", popup_img},       {POPUP_PLAY, "play", popup_img},
      {POPUP_RESTART_GAME, "startover", popup_img}, {POPUP_OPTIONS, "options", optionstrack_img},
      {POPUP_RANKING, "ranking", line_img},  {POPUP_PLAYERS, "players", listmarker_img},
      {POPUP_DELETE, "delete", popup_img},
  };
  for (const auto& p : menu_popups) {
    SCOPED_TRACE(p.name);
    show_on_menu(p.id);
    EXPECT_TRUE(drawn(p.must));
    snapshot(std::string("popup-") + p.name);
  }
  prepare_name_entry(5);
  show_on_menu(POPUP_NAME);
  for (char32_t c : std::u32string(U"Zoë")) {
    hl_type((int)c);
    run_frame();
  }
  while (frame_count % 12 >= 6) run_frame();  // with its blinking cursor
  EXPECT_TRUE(drawn(namefield_img));
  snapshot("popup-name");
}

// The game screen's popups over a level's background.
static void level_popups() {
  deletegamebg_dynamic();
  loadgamebg_dynamic(2);
  screen_state = SCREEN_GAME;
  selected_level = cur_level = 16;
  const struct { int id; const char* name; Image* must; } level_popups[] = {
      {POPUP_PAUSE, "pause", popup_img},
      {POPUP_RESTART_LEVEL, "restartlevel", popup_img},
      {POPUP_DIFFICULTY, "difficulty", star_img},
  };
  for (const auto& p : level_popups) {
    SCOPED_TRACE(p.name);
    show_on_level(p.id);
    EXPECT_TRUE(drawn(p.must));
    snapshot(std::string("popup-") + p.name);
  }
}

TEST(PopupSnapshot, EveryPopupOfTheMenuAndOfALevel) {
  start_on_menu();
  menu_popups();
  level_popups();
}

TEST(PopupSnapshot, TwoMomentsOfEveryHelpPage) {
  start_on_menu();
  deletegamebg_dynamic();
  loadgamebg_dynamic(1);
  screen_state = SCREEN_GAME;
  cur_level = 1;
  // The frames worth a look: the rule at work and what it leads to. Each is reached from a
  // few frames before it, enough for the effects of the moment; what the demonstration
  // draws depends on its frame alone.
  const int moments[HELP_PAGES + 1][2] = {
      {0, 0},     {60, 214},  {70, 97},   {40, 62},   {200, 324}, {195, 214},
      {150, 199}, {100, 113}, {200, 246}, {10, 11},   {10, 11},  {10, 11},
  };
  const int lead = 12;
  for (int page = 1; page <= HELP_PAGES; page++) {
    SCOPED_TRACE(page);
    popup_fade = 0;
    openpopup(POPUP_HELP);
    help_browse = 1;
    help_page = page;
    for (int i = 0; i < POPUP_FULL; i++) level_frame();
    for (int m = 0; m < 2; m++) {
      help_frame = std::max(help_frame, moments[page][m] - lead);
      while (help_frame <= moments[page][m]) level_frame();
      EXPECT_TRUE(drawn(char1_img));
      snapshot("popup-help" + std::to_string(page) + "-" + std::to_string(m + 1));
    }
  }
}
