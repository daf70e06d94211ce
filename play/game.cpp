// game.cpp -- the game screen.
#include "board/board.h"
#include "minigames/minigames.h"
#include "play.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"

void loadgamestuff() {
  loadtarnicstuff();
  load_for_preview_tarnic();
  loadminigames();
}

void releasegamescreen() { deleteminigamestuff_dynamic(); }

void instgame() {
  prev_screen = screen_state;
  release_other_screens(SCREEN_GAME);
  deleteminigamestuff_dynamic();
  reset_level_state();
  cur_level = selected_level;
  if (minigame_of_kind(running_level_kind()))
    instminigame();
  else
    loadlevelfile();
  screen_state = SCREEN_GAME;
  fade_in();
}

void showgame() {}

void start_level(int level) {
  selected_level = level;
  int scene = story_before_level(level);
  switch_screen(scene > 0 ? SCREEN_STORY : SCREEN_GAME, scene);
}
