// frame.cpp -- start-up, the 50 Hz frame loop, input polling, the screen switch and its fade.
//
// [SECTION] State  [SECTION] Start-up  [SECTION] Frame  [SECTION] Input  [SECTION] Screens
// [SECTION] Fade  [SECTION] Doall
#include "shell.h"

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "players/players.h"
#include "screens.h"
#include "text/text.h"

// ---------------------------------------------------------------- [SECTION] State

int screen_state = 0, quit_flag = 0, frame_count = 0, paused = -1, app_suspended = 0;
int input_enabled = 0;
int cursor_x = 0, cursor_y = 0, cursor_prev_x = 0, cursor_prev_y = 0;
int mouse_hit_l = 0, mouse_hit_r = 0, mouse_down_l = 0, mouse_down_r = 0;
int mouse_held_l = 0, mouse_held_r = 0;
int key_esc = 0, esc_cooldown = 0, key_f2 = 0, key_f3 = 0, key_f4 = 0, key_f5 = 0, key_f7 = 0;
int fade_level = 0, fade_state = 0, fade_target = 0, fade_param = 0, prev_screen = 0;
int fps = 0;
Image* cursor_img = nullptr;
int cursor_shown = 0;
int frame_timer = 0, second_timer = 0, level_clock = 0;
int screen_w = 1024, screen_h = 768, center_x = 512, center_y = 384, layout_dx = -171;
int dev_mode = 0;

static int fps_count = 0, fps_last_tick = 0;
static bool log_stats = false;  // measurements ask for the frame rate on standard output
static int logged_screen = 1;   // the last screen named in that log


// ---------------------------------------------------------------- [SECTION] Start-up

// Everything that stays loaded for the whole run, in a fixed order.
static void loadmaingraphics() {
  auto_mid_handle(false);
  cursor_img = load_img("data\\UI\\cursor.png");
  auto_mid_handle(true);
  loadfonts();
  loadmenutexts();
  loadstorytexts();
  loadgametexts();
  loadeffects();
  load_screens();
}

static void instmain() {
  paused = -1;
  frame_count = 0;
  input_enabled = 0;
  seed_random(millisecs());
  reset_glyph_queue();
  fade_level = 0;
  esc_cooldown = 0;
  auto_mid_handle(true);
  enter_screen(SCREEN_INTRO, 1);
  initlevels();
}

void leave_as_second_copy() {
  print_line("Tolvanor is already running.");
  end_program(0);
}

bool startup() {
  log_stats = stats_requested();
  set_app_title("Tolvanor");
  if (!single_instance_check("KMR")) leave_as_second_copy();
  frame_timer = create_frame_timer(FRAME_HZ);
  second_timer = create_frame_timer(1);
  level_clock = create_frame_timer(1);
  makepath();
  loadall();
  // Before the window: the splash's first page decodes beside the game's thread while the
  // window opens, so the first frame shows without waiting.
  loadmaingraphics();
  checkvideo();
  if (!instgraphic()) return false;
  on_display_lost(save_on_the_way_out);
  initsound();
  instmain();
  return true;
}

// ---------------------------------------------------------------- [SECTION] Frame

void run_frame() {
  clear_screen();   // a fresh picture
  readinput();      // pointer, buttons, keys, window events
  doall();          // the active screen and the overlays
  flip(1);          // show it at the next vertical sync
  if (log_stats && frame_count == 1) print_line("first frame");
  wait_timer(frame_timer);  // hold the pace at 50 frames a second
}

// ---------------------------------------------------------------- [SECTION] Input

// Esc held down, frame by frame (cooldown after readinput; consumers act at 30):
//   frame:      1   2   3  ...  30  31  32
//   cooldown:  30  29  28  ...   1  30  29
//   acts:      yes  -   -  ...   -  yes  -
// A new press always acts, even a tap released within the same frame.
static void read_keys() {
  if (esc_cooldown > 0) esc_cooldown--;
  // A pad's B and Start go back as Esc does (Start in a level opens its pause menu).
  bool pad_back = key_hit(KEY_PAD_B) + key_hit(KEY_PAD_START) > 0;
  if (pad_back) input_cue = CUE_FOCUS, pad_used = 1;
  bool pressed = key_hit(KEY_ESC) > 0 || pad_back;
  if (pressed) esc_cooldown = 0;
  if (pressed || key_down(KEY_ESC) || key_down(KEY_PAD_B) || key_down(KEY_PAD_START)) {
    key_esc = 1;
    if (esc_cooldown == 0) esc_cooldown = ESC_REPEAT;
  }
  key_f2 = key_down(KEY_F2);
  key_f3 = key_down(KEY_F3);
  key_f4 = key_down(KEY_F4);
  key_f5 = key_down(KEY_F5);
  key_f7 = key_down(KEY_F7);
}

static void read_mouse() {
  cursor_prev_x = cursor_x;
  cursor_prev_y = cursor_y;
  map_pointer(mouse_x(), mouse_y(), &cursor_x, &cursor_y);
  mouse_hit_l = mouse_hit(1);
  mouse_hit_r = mouse_hit(2);
  mouse_down_l = mouse_down(1);
  mouse_down_r = mouse_down(2);
  mouse_held_l = mouse_down_l ? mouse_held_l + 1 : 0;
  mouse_held_r = mouse_down_r ? mouse_held_r + 1 : 0;
}

// A deactivated window pauses the game, saves what a crash could lose and gets out of
// the way; the pause panel waits for a click when the player returns.
static void suspend_game() {
  app_suspended = 2;
  paused = 1;
  if (current_player > -1 && screen_has(SCREEN_SUSPEND_SAVES)) saveplayer(current_player);
  savesettings(0);
  minimise_window();
  if (music_channel) pause_channel(music_channel);
}

void readinput() {
  mouse_hit_l = mouse_hit_r = mouse_down_l = mouse_down_r = 0;
  key_esc = key_f2 = key_f3 = key_f4 = key_f5 = key_f7 = 0;
  if (input_enabled == 1) read_mouse();
  read_keys();
  if (input_enabled == 1) {
    read_actions();
    focus_frame();
  }
  read_desktop_keys();
  if (stop_signal_received()) leave_on_signal();
  if (key_f7) reloadtexts();
  if (app_terminate_requested()) on_close_request();
  for (int e; (e = poll_event()) != EVENT_NONE;) {
    if (e == EVENT_SUSPEND) app_suspended = 1;
    if (e == EVENT_RESUME) app_suspended = 0;
  }
  if (app_suspended == 1 && paused == -1) suspend_game();
}

// ---------------------------------------------------------------- [SECTION] Screens

const ScreenRow* screen_row(int id) {
  for (int i = 0; i < screen_rows; i++)
    if (screen_table[i].id == id) return &screen_table[i];
  return nullptr;
}

void load_screens() {
  for (int i = 0; i < screen_rows; i++)
    if (screen_table[i].load) screen_table[i].load();
}

bool screen_has(int flag) {
  const ScreenRow* row = screen_row(screen_state);
  return row && (row->flags & flag);
}

// Frees the per-visit images of every screen but `keep`.
static void release_other_screens(int keep) {
  for (int i = 0; i < screen_rows; i++)
    if (screen_table[i].id != keep && screen_table[i].release) screen_table[i].release();
}

void enter_screen(int target, int param) {
  if (target == SCREEN_QUIT) quit_flag = 1;
  const ScreenRow* row = screen_row(target);
  if (!row) return;
  prev_screen = screen_state;
  release_other_screens(target);
  paused = -1;
  reset_screen_ui();
  fade_in();
  row->inst(param);
  screen_state = target;
}

// A screen id without a row runs no screen.
static void run_screen() {
  if (const ScreenRow* row = screen_row(screen_state)) row->show();
}

void switch_screen(int target, int param) {
  fade_target = target;
  fade_param = param;
  fade_state = 2;
  fade_level = FADE_FULL;
  mouse_hit_l = 0;  // the click that asked for the switch reaches no later button
  flush_keys();
}

// ---------------------------------------------------------------- [SECTION] Fade
// A switch requested in frame 0 (fade_level after update_fade):
//   frame:   1    2   ...  16   17        18  19  ...  33
//   level:  240  224  ...   0  -16→0 (enter) 16  32  ... 256
// 17 frames out; the entry function calls fade_in, and 16 frames bring the picture back.

void fade_in() {
  fade_level = 0;
  fade_state = 1;
}

void fade_shown() {
  fade_level = FADE_FULL;
  fade_state = 1;
}

void update_fade() {
  if (fade_state == 2) {
    if (fade_level > -FADE_STEP) fade_level -= FADE_STEP;
    if (fade_level == -FADE_STEP) enter_screen(fade_target, fade_param);
  } else if (fade_level < 255) {
    fade_level += FADE_STEP;
  }
  set_color(fade_level, fade_level, fade_level);
}

void stattime() {
  fps_count++;
  int tick = timer_ticks(second_timer);
  if (tick > fps_last_tick) {
    fps_last_tick = tick;
    fps = fps_count;
    fps_count = 0;
    if (log_stats) print_line("fps " + std::to_string(fps));
  }
}

// ---------------------------------------------------------------- [SECTION] Doall

void doall() {
  set_viewport(0, 0, screen_w, screen_h);
  center_x = screen_w / 2;
  center_y = screen_h / 2;
  layout_dx = screen_w == 1280 ? -43 : screen_w == 1024 ? -171 : 0;
  draw_calls = 0;
  culled_calls = 0;
  stattime();
  frame_count++;
  update_fade();
  run_screen();
  if (log_stats && screen_state != logged_screen) {
    logged_screen = screen_state;
    print_line("screen " + std::to_string(screen_state));
  }
  if (frame_count > MUSIC_START_FRAME) update_music();
  draw_overlays();
}
