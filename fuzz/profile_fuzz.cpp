// profile_fuzz.cpp -- a player's file, as the start reads it and as a level left unfinished
// comes back from it: any bytes give a usable slot, its saved board is laid out without
// harm, and what the game would write back reads in again unchanged.
#include "board/board.h"
#include "board_play.h"
#include "fuzz.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_fuzz_saves_folder();
  prepare_board_play();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_input(profile_path(1), data, size);
  loadplayers(0);
  current_player = 1;
  checkcurrentplayer();
  sortplayers();
  require(player_name[1].size() <= PLAYER_NAME_MAX, "a name of at most 12 characters");
  require(max_level[1] >= 1 && max_level[1] <= PLAYER_LEVELS, "max_level 1..200");
  require(player_level[1] >= 0 && player_level[1] <= PLAYER_LEVELS, "player_level 0..200");

  std::string written = profile_bytes(1);
  require(read_profile(1, written), "the written file reads");
  require(profile_bytes(1) == written, "a file read and written again stays the same");

  if (level_in_progress[1] != 0) {
    current_player = 1;
    selected_level = cur_level = 1;
    reset_level_state();
    loadlevelfile();
    play_loaded_board(data, size, 60);
  }
  return 0;
}
