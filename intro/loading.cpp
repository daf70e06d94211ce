// loading.cpp -- the loading screen.
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "intro.h"
#include "shell/shell.h"

static int load_frames = 0;

void instload() {
  hide_mouse();
  load_frames = 0;
  music_level = 0;  // the title rises from silence
  play_music("/music/title.ogg");
  screen_state = SCREEN_LOADING;
  fade_in();
}

void showload() {
  load_frames++;
  if (load_frames == 340) instmenu();
}
