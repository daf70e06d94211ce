// game.cpp -- the game screen.
#include "play.h"
#include "shell/shell.h"

int level_end_go = 0;

void instgame() {
  prev_screen = screen_state;
  screen_state = SCREEN_GAME;
  fade_in();
}

void showgame() {}

void start_level(int level) {
  selected_level = level;
  switch_screen(SCREEN_GAME, 0);
}
