// intro.cpp -- the splash pages.
#include "intro.h"
#include "shell/shell.h"

static int intro_timer = 0;

void instintro(int) {
  hide_mouse();
  screen_state = SCREEN_INTRO;
  intro_timer = 0;
  fade_in();
}

void showintro() {
  intro_timer++;
  if (intro_timer == 100 && fade_state != 2) switch_screen(SCREEN_LOADING, 0);
}
