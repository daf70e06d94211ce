// tent.cpp -- the artifact tent.
#include "story.h"
#include "shell/shell.h"

void insttent() {
  prev_screen = screen_state;
  screen_state = SCREEN_TENT;
  fade_in();
}

void showtent() {}
