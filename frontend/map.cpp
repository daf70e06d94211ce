// map.cpp -- the adventure map.
#include "frontend.h"
#include "shell/screens.h"
#include "shell/shell.h"

void loadmapstuff() {}
void deletemapstuff_dynamic() {}

void instadventuremap() {
  prev_screen = screen_state;
  release_other_screens(SCREEN_MAP);
  input_enabled = 1;
  screen_state = SCREEN_MAP;
  fade_in();
}

void showadventuremap() {}
