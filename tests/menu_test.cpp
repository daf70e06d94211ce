// menu_test.cpp -- the image button's rules and the main menu's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "frontend/frontend.h"
#include "harness.h"
#include "intro/intro.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"


// On the menu, ready for buttons drawn by the test itself.
static void menu_ready() {
  ASSERT_TRUE(start_game());
  go_to_menu();
  ui_layer = LAYER_SCREEN;
  fade_state = 1;
  paused = -1;
}

TEST(Button, HoverBuildsUpOverEightFramesAndDecays) {
  menu_ready();
  cursor_x = 300, cursor_y = 300;
  std::vector<int> up, down;
  for (int f = 0; f < 10; f++) {
    EXPECT_EQ(draw_button(50, 300, 300, BUTTON_MENU_PLAY, LAYER_SCREEN, U""), BUTTON_HOVER);
    up.push_back(button_hover[50]);
  }
  cursor_x = 900;
  for (int f = 0; f < 10; f++) {
    EXPECT_EQ(draw_button(50, 300, 300, BUTTON_MENU_PLAY, LAYER_SCREEN, U""), BUTTON_IDLE);
    down.push_back(button_hover[50]);
  }
  EXPECT_EQ(up, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));
  EXPECT_EQ(down, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
}

TEST(Button, OneClickIsUsedByTheFirstButtonOnly) {
  menu_ready();
  cursor_x = 300, cursor_y = 300;
  mouse_hit_l = 1;
  EXPECT_EQ(draw_button(50, 300, 300, BUTTON_MENU_PLAY, LAYER_SCREEN, U""), BUTTON_CLICKED);
  EXPECT_EQ(draw_button(51, 305, 300, BUTTON_MENU_PLAY, LAYER_SCREEN, U""), BUTTON_HOVER);
  EXPECT_EQ(mouse_hit_l, 0);
}

TEST(Button, NoReactionWhileFadingOutPausedOrOnAnotherLayer) {
  menu_ready();
  cursor_x = 300, cursor_y = 300;
  struct Case { int fade, pause, layer; } cases[] = {
      {2, -1, LAYER_SCREEN}, {1, 1, LAYER_SCREEN}, {1, -1, LAYER_POPUP}, {1, -1, LAYER_NONE},
  };
  for (auto& c : cases) {
    fade_state = c.fade, paused = c.pause;
    mouse_hit_l = 1;
    EXPECT_EQ(draw_button(50, 300, 300, BUTTON_MENU_PLAY, c.layer, U""), BUTTON_IDLE);
    EXPECT_EQ(mouse_hit_l, 1);
    EXPECT_EQ(button_hover[50], 0);
  }
}

TEST(Button, MapNavigationButtonReactsTenPixelsInsideItsEdges) {
  menu_ready();
  int hw = image_width(button_img[BUTTON_PAGE_DOT]) / 2;
  ASSERT_GT(hw, 10);
  cursor_y = 300;
  cursor_x = 300 + hw - 10;  // on the picture, outside the narrower area
  EXPECT_EQ(draw_button(60, 300, 300, BUTTON_PAGE_DOT, LAYER_SCREEN, U""), BUTTON_IDLE);
  cursor_x = 300 + hw - 11;
  EXPECT_EQ(draw_button(60, 300, 300, BUTTON_PAGE_DOT, LAYER_SCREEN, U""), BUTTON_HOVER);
  int lw = image_width(button_img[BUTTON_LEVEL]) / 2;
  cursor_x = 300 + lw - 1;  // a level button reacts to its whole width
  EXPECT_EQ(draw_button(61, 300, 300, BUTTON_LEVEL, LAYER_SCREEN, U""), BUTTON_HOVER);
  cursor_x = 300 + lw;      // the edge itself is outside (strict)
  EXPECT_EQ(draw_button(61, 300, 300, BUTTON_LEVEL, LAYER_SCREEN, U""), BUTTON_IDLE);
}

// Every screen and popup numbers its buttons from 1; the ids they get never meet.
TEST(Button, IdsOfDifferentOwnersNeverMeet) {
  std::vector<int> owners;
  for (int i = 0; i < screen_rows; i++) owners.push_back(screen_table[i].id);
  for (int popup : {POPUP_QUIT, POPUP_OPTIONS, POPUP_HELP, POPUP_PLAYERS, POPUP_NAME,
                    POPUP_DELETE, POPUP_PLAY, POPUP_RANKING, POPUP_PAUSE, POPUP_RESTART_GAME,
                    POPUP_DIFFICULTY, POPUP_RESTART_LEVEL, POPUP_ARTIFACT})
    owners.push_back(popup);
  std::set<int> seen;
  for (int owner : owners)
    for (int n = 1; n < OWNER_BUTTONS; n++) {
      int id = button_id(owner, n);
      ASSERT_GT(id, 0) << owner << " " << n;
      ASSERT_LE(id, BUTTON_IDS);
      EXPECT_TRUE(seen.insert(id).second) << "owner " << owner << " button " << n;
    }
  EXPECT_EQ(button_id(SCREEN_MAP, 0), 0);
  EXPECT_EQ(button_id(SCREEN_MAP, OWNER_BUTTONS), 0);
  EXPECT_EQ(button_id(12345, 1), 0);  // no such screen or popup
}

// A button drawn twice in one frame under one id is counted and logged once.
TEST(Button, AnIdDrawnTwiceInOneFrameIsReported) {
  menu_ready();
  button_clashes = 0;
  StdoutCapture out;
  out.start();
  run_frame();
  int id = button_id(SCREEN_MENU, 50);
  draw_button(id, 300, 300, BUTTON_MENU_PLAY, LAYER_SCREEN, U"");
  EXPECT_EQ(button_clashes, 0);
  draw_button(id, 300, 300, BUTTON_MENU_PLAY, LAYER_SCREEN, U"");
  draw_button(id, 300, 300, BUTTON_MENU_PLAY, LAYER_SCREEN, U"");
  EXPECT_EQ(button_clashes, 2);
  EXPECT_EQ(count_lines_starting(out.stop(), "error button id"), 1);
}

// Through every screen and every popup (each shown over the screen it opens on): no two
// buttons alive in one frame share an id.
TEST(Button, NoTwoButtonsAliveInOneFrameShareAnId) {
  menu_ready();
  current_player = 1;
  player_name[1] = U"ADA";
  button_clashes = 0;
  struct Case { int screen, popup; } cases[] = {
      {SCREEN_MENU, 0}, {SCREEN_MENU, POPUP_QUIT}, {SCREEN_MENU, POPUP_OPTIONS},
      {SCREEN_MENU, POPUP_PLAYERS}, {SCREEN_MENU, POPUP_NAME}, {SCREEN_MENU, POPUP_DELETE},
      {SCREEN_MENU, POPUP_PLAY}, {SCREEN_MENU, POPUP_RANKING}, {SCREEN_MENU, POPUP_RESTART_GAME},
      {SCREEN_MAP, 0}, {SCREEN_TENT, 0}, {SCREEN_STORY, 0},
      {SCREEN_GAME, POPUP_PAUSE}, {SCREEN_GAME, POPUP_HELP}, {SCREEN_GAME, POPUP_DIFFICULTY},
      {SCREEN_GAME, POPUP_RESTART_LEVEL}, {SCREEN_GAME, POPUP_ARTIFACT},
  };
  for (const Case& c : cases) {
    enter_screen(c.screen, 2);
    run_frames(40);
    if (c.popup) {
      openpopup(c.popup);
      if (popup_fade == 0) popup_id = c.popup, popup_fade = 1;  // one with nothing to prepare
      run_frames(20);
    }
    EXPECT_EQ(button_clashes, 0) << "screen " << c.screen << " popup " << c.popup;
  }
}

// Clicks the menu button drawn at (center_x, center_y + dy) through real frames.
static void click_menu_button(int dy) {
  hl_move(0, 0);
  click_at_logical(center_x, center_y + dy);
}

// Whichever screen came before, the menu stands on its own background.
TEST(Menu, ItsBackgroundIsThereAfterStartUpAndAfterEveryOtherScreen) {
  menu_ready();
  EXPECT_TRUE(gamebg_loaded(0));
  for (int screen : {SCREEN_GAME, SCREEN_MAP, SCREEN_TENT, SCREEN_STORY, SCREEN_CREDITS}) {
    enter_screen(screen, screen == SCREEN_STORY ? 2 : 0);
    enter_screen(SCREEN_MENU, 0);
    EXPECT_TRUE(gamebg_loaded(0)) << "after screen " << screen;
  }
}

// The logo hangs where a popup's title stands: it fades while the popup comes, and back.
TEST(Menu, TheLogoGivesWayToAPopupsTitle) {
  menu_ready();
  auto logo_alpha_drawn = [] {
    float top = 0;
    for (const DrawRecord& d : hl_draws())
      for (int i = 1; i <= LOGO_PARTS; i++)
        if (d.img == logo_img[i]) top = std::max(top, d.alpha);
    return top;
  };
  run_frame();
  EXPECT_EQ(logo_alpha_drawn(), 1);
  openpopup(POPUP_OPTIONS);
  run_frames(8);
  EXPECT_NEAR(logo_alpha_drawn(), 0.5f, 0.1f);
  run_frames(12);
  EXPECT_EQ(logo_alpha_drawn(), 0);
  closepopup();
  run_frames(20);
  EXPECT_EQ(logo_alpha_drawn(), 1);
}

TEST(Menu, PlayWithoutAPlayerAsksForAName) {
  menu_ready();
  current_player = -1;
  click_menu_button(80);
  EXPECT_EQ(current_player, 1);
  EXPECT_EQ(player_name[1], U"");
  EXPECT_EQ(popup_id, POPUP_NAME);
}

TEST(Menu, QuitButtonOpensTheQuitPopupWhichQuits) {
  menu_ready();
  click_menu_button(320);
  EXPECT_EQ(popup_id, POPUP_QUIT);
  run_frames(20);
  EXPECT_EQ(popup_fade, 16);
  EXPECT_EQ(ui_layer, LAYER_POPUP);
  int mx, my;
  unmap_pointer(center_x + 110, center_y + 200, &mx, &my);
  hl_move(mx, my);
  run_frame();
  hl_click(1);
  EXPECT_EQ(run_until([] { return quit_flag == 1; }, 100), 18);
}

TEST(Menu, EscClosesTheQuitPopupButNotInTheFrameThatOpenedIt) {
  menu_ready();
  hl_close_window();
  hl_key_down(KEY_ESC);
  run_frame();
  EXPECT_EQ(popup_id, POPUP_QUIT);
  run_frames(20);  // Esc still held: it acts again only after 30 frames
  EXPECT_EQ(popup_fade, 16);
  hl_key_up(KEY_ESC);
  run_frame();
  hl_key_down(KEY_ESC);  // acts once the 30-frame guard has run out, then the popup fades
  run_frames(30);
  EXPECT_EQ(popup_id, 0);
  EXPECT_EQ(quit_flag, 0);
}

TEST(Menu, ButtonsFadeInAfterTheLoadingScreen) {
  ASSERT_TRUE(start_game());
  run_until([] { return screen_state == SCREEN_MENU; }, 2000);
  run_frame();
  float first = -1;
  for (auto& d : hl_draws())
    if (d.img == button_img[BUTTON_MENU_PLAY]) first = d.alpha;
  EXPECT_NEAR(first, 0.02f, 0.001f);  // the first menu frame: a fiftieth of full
  run_frames(60);
  ASSERT_GT(hl_draws_of(button_img[BUTTON_MENU_PLAY]), 0);
  for (auto& d : hl_draws())
    if (d.img == button_img[BUTTON_MENU_PLAY]) {
      EXPECT_EQ(d.alpha, 1);
    }
}
