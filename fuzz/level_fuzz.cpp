// level_fuzz.cpp -- a level file, as the map's preview and the level start read it: any
// bytes give a board the game can show and play.
#include <algorithm>

#include "board/board.h"
#include "board_play.h"
#include "fuzz.h"
#include "play/play.h"
#include "players/players.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_fuzz_folder();
  prepare_board_play();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_input("data/levelz/lvla1.lvl", data, size);
  load_preview(1);  // as load_for_preview_tarnic reads each file, without the 83 missing ones
  draw_preview_tarnic(400, 450, 1, 300.0f / std::max(1, preview_height(1)));
  current_player = -1;
  selected_level = cur_level = 1;
  reset_level_state();
  loadlevelfile();
  play_loaded_board(data, size, 40);
  return 0;
}
