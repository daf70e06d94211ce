// menu.cpp -- the main menu.
#include "frontend.h"
#include "shell/shell.h"

int menu_timer = 0;
Image* popup_img = nullptr;

void loadmenustuff() { popup_img = load_img("data\\ui\\popup.png"); }

void instmenu() {
  prev_screen = screen_state;
  if (cursor_mode == -1) show_mouse();
  input_enabled = 1;
  popup_fade = 0;
  paused = -1;
  menu_timer = 0;
  if (screen_state != SCREEN_LOADING) fade_in();
  screen_state = SCREEN_MENU;
}

void showmenu() { menu_timer++; }
