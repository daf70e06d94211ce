// board_play.cpp -- playing a board a fuzzer's file laid out.
#include "board_play.h"

#include "board/board.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/shell.h"

void prepare_board_play() {
  initlevels();
  screen_w = 1366, screen_h = 768;
  center_x = screen_w / 2, center_y = screen_h / 2;
}

void play_loaded_board(const uint8_t* steer, size_t size, int frames) {
  for (int f = 0; f < frames; f++) {
    uint8_t b = size ? steer[(size_t)f % size] : 0;
    cursor_x = b * screen_w / 256;
    cursor_y = center_y;
    mouse_hit_l = b & 1;
    // A few frames of the level's intro, then straight to the shooting.
    level_frames = f == frames / 4 ? LEVEL_INTRO + 1 : level_frames + 1;
    playtarnic();
  }
}
