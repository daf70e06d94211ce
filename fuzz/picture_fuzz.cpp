// picture_fuzz.cpp -- a picture of the data folder (PNG or JPEG, damaged or hostile) as the
// game loads it: whole and cut into frames, its pixels decoded, hit-tested and drawn.
#include "fuzz.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

// The pictures are drawn into a small frame the way the game's software path draws them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_fuzz_folder();
  wait_for_decoders();
  open_graphics(96, 64, 0, 60, 0);
  hl_enable_raster(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_input("data/ui/picture.png", data, size);
  Image* whole = load_image("data\\UI\\picture.png", -1);
  Image* cells = load_anim_image("data/ui/picture.png", 16, 16, 0, 4, -1);
  clear_screen();
  if (whole) {
    require(image_width(whole) > 0 && image_height(whole) > 0, "a picture has a size");
    images_collide(whole, 0, 0, 0, whole, 3, 3, 0);
    draw_image(whole, 10, 10, 0);
  }
  if (cells) {
    images_collide(cells, 0, 0, 3, cells, 8, 8, 1);
    draw_image(cells, 10, 10, 2);
  }
  flip(0);
  free_image(whole);
  free_image(cells);
  return 0;
}
