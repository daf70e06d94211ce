// snapshot_test.cpp -- the splash, the loading screen and the menu on the widest screen, each
// checked for the pieces that must be on it (tools/preview draws them as pictures).
#include <gtest/gtest.h>

#include "frontend/frontend.h"
#include "harness.h"
#include "intro/intro.h"
#include "shell/screens.h"
#include "shell/shell.h"

TEST(Snapshot, SplashLoadingAndMenu) {
  ASSERT_TRUE(start_wide());
  run_until([] { return intro_timer == 60; }, 500);
  EXPECT_TRUE(drawn(page_img[1]));
  snapshot("splash");

  run_until([] { return screen_state == SCREEN_LOADING && load_frames == 200; }, 2000);
  for (int i = 1; i <= LOGO_PARTS; i++) EXPECT_TRUE(drawn(logo_img[i]) || logo_t[i] <= 0) << i;
  EXPECT_TRUE(drawn(bg_layer_img[1]));
  snapshot("loading-200");

  run_until([] { return screen_state == SCREEN_MENU && menu_timer == 120; }, 2000);
  for (int k = BUTTON_MENU_PLAY; k <= BUTTON_MENU_QUIT; k++)
    EXPECT_TRUE(drawn(button_img[k])) << "menu button kind " << k;
  EXPECT_TRUE(drawn(welcome_img));
  snapshot("menu");

  openpopup(POPUP_QUIT);
  run_frames(20);
  EXPECT_TRUE(drawn(popup_img));
  snapshot("menu-quit");
}
