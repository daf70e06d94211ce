// splash_fuzz.cpp -- the splash configuration: any file gives at most six pages, whose
// pictures the intro then loads and lets go.
#include "fuzz.h"
#include "intro/intro.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_fuzz_folder();
  create_dir("data/branding", true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_input("data/branding/splashconfig.txt", data, size);
  loadintrostuff();
  instintro(1);
  require(page_count >= 0 && page_count <= SPLASH_PAGES, "at most six pages");
  deleteintrostuff_dynamic();
  return 0;
}
