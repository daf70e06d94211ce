// besttimes_fuzz.cpp -- the best-times file: any bytes give 200 usable records, and a short
// file is completed and written whole.
#include <algorithm>

#include "fuzz.h"
#include "players/players.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_fuzz_saves_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = userpath + "besttimes.ppp";
  write_input(path, data, size);
  loadbesttimes(0);
  for (int l = 1; l <= PLAYER_LEVELS; l++) {
    require(besttime[l] >= -1, "a time or -1");
    require(besttime_name[l].size() <= PLAYER_NAME_MAX, "a name of at most 12 characters");
  }
  require(file_size(path) == std::max(size, (size_t)BESTTIMES_BYTES),
          "a short file written again whole, a long one left as it is");
  return 0;
}
