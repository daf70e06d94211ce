// notice.cpp -- the notice that saving failed: a slate sign at the top of every screen, shown
// once, so that a player whose progress is not being kept knows it while he plays.
#include "frontend.h"

#include <algorithm>

#include "shell/screens.h"
#include "shell/shell.h"
#include "text/text.h"

int save_notice_timer = 0;
Image* save_notice_img = nullptr;

enum {
  NOTICE_FRAMES = 350,  // seven seconds in view
  NOTICE_FADE = 25      // frames of fading in and out
};
constexpr float NOTICE_Y = 64;     // the sign's centre below the top of the screen
constexpr float NOTICE_DROP = 30;  // pixels it slides down while it appears

// The sign appears with the first failed save, once the intro and the loading screen are
// over (it is read on the menu or in play), stays its time and goes for the rest of the run.
// It waits while a popup is open, whose title it would cover (the quit popup says itself
// that the progress could not be saved).
void draw_save_notice() {
  if (failed_saves() == 0 || save_notice_timer >= NOTICE_FRAMES) return;
  if (screen_state == SCREEN_INTRO || screen_state == SCREEN_LOADING || popup_id) return;
  if (save_notice_timer == 0) save_notice_img = load_img("data\\ui\\welcome.png");
  save_notice_timer++;
  int left = NOTICE_FRAMES - save_notice_timer;
  float shown =
      std::min({1.0f, save_notice_timer / (float)NOTICE_FADE, left / (float)NOTICE_FADE});
  float y = NOTICE_Y - NOTICE_DROP * (1 - shown) * (1 - shown);
  set_scale(1, 1);
  set_rotation(0);
  set_alpha(shown);
  draw_img(save_notice_img, center_x, y);
  draw_text(1, menu_text(26, 1), center_x, y - 8, 3, 0.3f, 1, 0.86f, 0.55f);
  draw_text(2, menu_text(26, 2), center_x, y + 18, 3, 0.75f, 0.92f, 0.92f, 0.88f);
  set_alpha(1);
  if (left == 0) drop_img(save_notice_img);
}
