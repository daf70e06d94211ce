// settings_fuzz.cpp -- the settings file: whatever it holds, the seven values come out usable.
#include "fuzz.h"
#include "players/players.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_fuzz_saves_folder();
  return 0;
}

// Each run overwrites the one settings file and reads it through loadsettings; the checks after it
// are ranges the loader must bring any bytes into.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_input(userpath + "settings.txt", data, size);
  loadsettings();
  require(fullscreen == 0 || fullscreen == 1, "fullscreen is 0 or 1");
  require(selected_mode >= 1 && selected_mode <= MODE_COUNT, "a mode of the table");
  require(music_volume >= 0 && music_volume <= 350, "music volume 0..350");
  require(sfx_volume >= 0 && sfx_volume <= 350, "effect volume 0..350");
  // -1 stands for no player; any other value must be a valid slot.
  require(current_player == -1 || valid_slot(current_player), "no player or a slot");
  return 0;
}
