// story.cpp -- story scenes.
#include "story.h"
#include "shell/screens.h"
#include "shell/shell.h"

void deletestorystuff_dynamic() {}

void inststory(int) {
  release_other_screens(SCREEN_STORY);
  screen_state = SCREEN_STORY;
  fade_in();
}

void showstory() {}
