// story.cpp -- story scenes.
#include "story.h"
#include "shell/shell.h"

void inststory(int) {
  screen_state = SCREEN_STORY;
  fade_in();
}

void showstory() {}
