// besttimes_fuzz.cpp -- the best-times file: any bytes give 200 usable records, and a short
// file is completed and written whole.
#include "fuzz.h"
#include "players/players.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_fuzz_folder();
  userpath = "saves/";
  create_dir(userpath, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_input(userpath + "besttimes.ppp", data, size);
  loadbesttimes(0);
  for (int l = 1; l <= PLAYER_LEVELS; l++) {
    require(besttime[l] >= -1, "a time or -1");
    require(besttime_name[l].size() <= PLAYER_NAME_MAX, "a name of at most 12 characters");
  }
  require(besttimes_bytes().size() == BESTTIMES_BYTES, "200 records of 16 bytes");
  return 0;
}
