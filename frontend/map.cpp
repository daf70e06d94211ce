// map.cpp -- the adventure map.
#include "frontend.h"
#include "shell/screens.h"
#include "shell/shell.h"

int map_page = 1, map_timer = 0, map_hovered = 0, preview_fade = 0, map_reward_level = 0;
float map_scroll = 0;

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
