// desktop.cpp -- what a desktop asks of a game besides its screens: saving and ending on a
// stop signal, the full-screen keys, and screenshots with their notice.
#include "shell.h"

#include "players/players.h"
#include "text/text.h"

int shot_requested = 0, shot_notice = 0;
std::string shot_name;

// ---------------------------------------------------------------- [SECTION] Stop signals

void save_on_the_way_out() {
  if (valid_slot(current_player)) saveplayer(current_player);
  savesettings(0);
}

// A desktop logging out or a terminal's Ctrl+C: nothing is asked, everything is kept (a
// level in play too, to be resumed), and the game ends as a finished program does. The
// saves come first: the log may be a pipe with nobody reading it any more.
void leave_on_signal() {
  save_on_the_way_out();
  print_line("Signal " + std::to_string(stop_signal_received()) + ": saved and ending");
  end_program(0);
}

// ---------------------------------------------------------------- [SECTION] Keys

// The same switch as the options popup's: the window, or full screen in the mode chosen
// there last.
static void toggle_display() {
  if (fullscreen == 1)
    togglescreensize(0, 0);
  else
    togglescreensize(selected_mode, 1);
}

void read_desktop_keys() {
  if (key_hit(KEY_F11)) toggle_display();
  if (key_hit(KEY_F12)) shot_requested = 1;
}

// ---------------------------------------------------------------- [SECTION] Screenshots

// Into the desktop's pictures folder, else the user folder; named after the game and the
// moment, never over another file.
void take_screenshot() {
  std::string folder = pictures_folder();
  if (folder.empty()) folder = userpath;
  std::string path = save_screenshot(folder + "Tolvanor-" + local_time_stamp());
  if (path.empty()) {
    print_line("The screenshot could not be saved in " + folder);
    return;
  }
  print_line("Screenshot saved: " + path);
  shot_name = path.substr(path.rfind('/') + 1);
  shot_notice = SHOT_NOTICE_FRAMES;
}

// The file's name at the foot of the screen for two seconds, fading out at the end.
static void draw_shot_notice() {
  if (shot_notice <= 0) return;
  shot_notice--;
  set_alpha(clamp_top1(shot_notice / (float)SHOT_NOTICE_FADE));
  draw_text(2, latin1_text(shot_name), center_x, screen_h - SHOT_NOTICE_RISE, 3, 0.8f, 1, 1, 1);
  set_alpha(1);
}

// Before the notice is drawn, so that it never shows in the picture it announces.
void draw_desktop_overlay() {
  if (shot_requested) take_screenshot();
  shot_requested = 0;
  draw_shot_notice();
}
