// screens.cpp -- the table of screens the frame loop runs, and the overlays drawn over every
// screen: the save notice, the pause panel and the drawn cursor.
//
// [SECTION] Screen table  [SECTION] Overlays
#include "shell/screens.h"

#include "frontend.h"
#include "intro/intro.h"
#include "play/play.h"
#include "shell/shell.h"
#include "story/story.h"
#include "text/text.h"

// ---------------------------------------------------------------- [SECTION] Screen table

enum { PLAYS = SCREEN_PLAYS, SUSPEND_SAVES = SCREEN_SUSPEND_SAVES };

const ScreenRow screen_table[] = {
    // id           flags            load            inst          show              release
    {SCREEN_INTRO, SUSPEND_SAVES, loadintrostuff, instintro, showintro, deleteintrostuff_dynamic},
    {SCREEN_LOADING, SUSPEND_SAVES, nullptr, [](int) { instload(); }, showload,
     deleteloadstuff_dynamic},
    {SCREEN_MENU, SUSPEND_SAVES, loadmenustuff, [](int) { instmenu(); }, showmenu,
     deletemenustuff_dynamic},
    {SCREEN_MAP, PLAYS, loadmapstuff, [](int) { instadventuremap(); }, showadventuremap,
     deletemapstuff_dynamic},
    {SCREEN_GAME, PLAYS | SUSPEND_SAVES, loadgamestuff, [](int) { instgame(); }, showgame,
     releasegamescreen},
    {SCREEN_TENT, PLAYS, loadartifacts, [](int) { insttent(); }, showtent,
     deletetentstuff_dynamic},
    {SCREEN_STORY, PLAYS, nullptr, inststory, showstory, deletestorystuff_dynamic},
    {SCREEN_CREDITS, PLAYS, nullptr, [](int) { instcredits(); }, showcredits,
     deletecreditsstuff_dynamic},
};
const int screen_rows = sizeof screen_table / sizeof screen_table[0];

void on_close_request() { openpopup(POPUP_QUIT); }

void reset_screen_ui() {
  popup_fade = 0;
  popup_id = 0;
  resetbuttonhover();
  reset_focus();
}

// ---------------------------------------------------------------- [SECTION] Overlays

// The panel of a paused game over the dimmed screen, its title on the plate; a click goes
// on. Not while the window is away.
constexpr float PAUSE_PANEL_SCALE = 0.7f;
static void draw_pause_panel() {
  if (app_suspended != 0 || paused != 1) return;
  if (screen_state == SCREEN_LOADING || screen_state == SCREEN_INTRO) return;
  set_scale(1, 1);
  draw_dim(1);
  drawpopupframe(center_x, center_y, PAUSE_PANEL_SCALE, menu_text(10, 1));
  draw_text_box(2, menu_text(10, 2), center_x, center_y + 10, 350, 26, 3, 1, 0.15f, 0.11f, 0.1f);
  if (mouse_hit_l == 1) paused = -1;
}

static void draw_cursor() {
  if (!cursor_img) return;
  // While the keys or a pad lead, the focus is the cue and no pointer is drawn.
  bool draw = cursor_mode != -1 && screen_state != SCREEN_LOADING &&
              screen_state != SCREEN_INTRO && input_cue == CUE_POINTER;
  if (cursor_shown == 0 && (popup_fade > 0 || level_end_go > 290)) {
    cursor_shown = 1;
    if (cursor_mode == -1 && input_cue == CUE_POINTER) show_mouse();
  }
  set_alpha(1);
  if (prev_screen == SCREEN_LOADING && screen_state == SCREEN_MENU && menu_timer < 20) {
    // The menu just came up from the loading screen: the pointer fades in at the bottom.
    set_alpha(menu_timer * 0.05f);
    cursor_x = center_x;
    cursor_y = screen_h - 100;
    int mx, my;
    unmap_pointer(cursor_x, cursor_y, &mx, &my);
    move_mouse(mx, my);
  }
  if (draw) draw_image(cursor_img, cursor_x, cursor_y, 0);
}

void draw_overlays() {
  draw_save_notice();
  draw_pause_panel();
  draw_desktop_overlay();
  draw_focus();
  draw_cursor();
}
