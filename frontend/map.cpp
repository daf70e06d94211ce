// map.cpp -- the adventure map.
#include "frontend.h"
#include "shell/shell.h"

void instadventuremap() {
  prev_screen = screen_state;
  input_enabled = 1;
  screen_state = SCREEN_MAP;
  fade_in();
}

void showadventuremap() {}
