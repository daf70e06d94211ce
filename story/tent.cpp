// tent.cpp -- the artifact tent.
#include "story.h"
#include "shell/screens.h"
#include "shell/shell.h"

void loadartifacts() {}
void deletetentstuff_dynamic() {}

void insttent() {
  prev_screen = screen_state;
  release_other_screens(SCREEN_TENT);
  screen_state = SCREEN_TENT;
  fade_in();
}

void showtent() {}
