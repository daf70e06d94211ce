// catalogue_fuzz.cpp -- the text catalogues: any file gives entries every section and entry
// number can ask for, as the menu, game and story catalogues are read.
#include "fuzz.h"
#include "text/text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_fuzz_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* file : {"data/texts/menutexts.txt", "data/texts/storytexts.txt"})
    write_input(file, data, size);
  loadmenutexts();
  loadstorytexts();
  size_t total = 0;
  for (int section = -1; section <= SECTION_SLOTS + 1; section++)
    for (int entry : {-1, 0, 1, 2, 3, 5, 8, 13, 40, (int)CATALOGUE_LINES, STORY_LINES + 1}) {
      total += menu_text(section, entry).size() + story_text(section, entry).size();
      total += upper_text(trim_text(story_text(section, entry))).size();
    }
  require(total < (size_t)1 << 40, "entries of a sane length");
  return 0;
}
