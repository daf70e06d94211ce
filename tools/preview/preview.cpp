// preview.cpp -- pictures of the generated art for a look by eye, not a test: it checks
// nothing. Runs the real game headless with the software rasteriser and writes into
// build/previews/:
//   backgrounds/bgN_W_P.png  every background as the game draws it (its layers, insects,
//                            rain and rays), W the screen width, P the pointer's x, after the
//                            parallax has settled; bg4_W_flash.png with the storm's flash
//   sheets/<folder>-K.png    every shipped picture of an interface folder on contact sheets,
//                            fitted into cells over the menu's background, named under it
// Usage: build/preview (from anywhere; it works in the build folder). Takes about a minute.
#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "shell/shell.h"
#include "text/text.h"

static const int SCREEN_H = 768;

// ---------------------------------------------------------------- [SECTION] Backgrounds

static const int BACKGROUNDS[] = {0, 1, 2, 3, 4, 5, 11};
static const int SETTLE_FRAMES = 60;  // the layers ease 10 % of the way a frame

static void save(const std::string& name) {
  flip(0);
  if (!hl_save_png("previews/" + name + ".png")) printf("preview: cannot write %s\n", name.c_str());
}

// The background drawn `frames` times with the pointer at x, so the layers settle there.
static void draw_background(int n, int pointer_x, int frames) {
  deletegamebg_dynamic();
  loadgamebg_dynamic(n);
  for (int i = 0; i < frames; i++) {
    clear_screen();
    drawgamebg((float)pointer_x);
    frame_count++;
  }
}

static void backgrounds() {
  create_dir("previews/backgrounds", true);
  for (int n : BACKGROUNDS)
    for (int pointer_x : {0, screen_w}) {
      draw_background(n, pointer_x, SETTLE_FRAMES);
      save("backgrounds/bg" + std::to_string(n) + "_" + std::to_string(screen_w) + "_" +
           std::to_string(pointer_x));
    }
  // The flash near its height (29 frames old once drawn), on a frame where the strobe is on.
  draw_background(4, screen_w / 2, SETTLE_FRAMES);
  flash_timer = 28;
  frame_count = 1;
  clear_screen();
  drawgamebg((float)screen_w / 2);
  save("backgrounds/bg4_" + std::to_string(screen_w) + "_flash");
}

// ---------------------------------------------------------------- [SECTION] Contact sheets

static const int CELL_W = 224, CELL_H = 180, LABEL_H = 24;

static std::u32string ascii(const std::string& s) { return std::u32string(s.begin(), s.end()); }

// The pictures of one folder, as many to a sheet as fit, each scaled down into its cell.
static void contact_sheets(const std::string& folder) {
  std::vector<std::string> files;
  for (const std::string& f : shipped_under("data/" + folder + "/"))
    if (f.ends_with(".png") || f.ends_with(".jpg")) files.push_back(f);
  int columns = screen_w / CELL_W, rows = SCREEN_H / CELL_H, per_sheet = columns * rows;
  for (size_t first = 0; first < files.size(); first += per_sheet) {
    draw_background(0, screen_w / 2, 1);
    for (size_t i = first; i < std::min(files.size(), first + per_sheet); i++) {
      int col = (int)(i - first) % columns, row = (int)(i - first) / columns;
      float cx = (col + 0.5f) * CELL_W, cy = row * CELL_H + (CELL_H - LABEL_H) / 2.0f;
      Image* img = load_image(files[i], 0);
      if (!img) continue;
      float fit = std::min({1.0f, (CELL_W - 8.0f) / image_width(img),
                            (CELL_H - LABEL_H - 8.0f) / image_height(img)});
      set_scale(fit, fit);
      draw_image(img, cx, cy, 0);
      set_scale(1, 1);
      std::string name = files[i].substr(folder.size() + 6);
      draw_text(2, ascii(name), cx, (row + 1) * CELL_H - LABEL_H / 2.0f, 3, 0.45f, 1, 1, 1);
      free_image(img);
    }
    save("sheets/" + folder + "-" + std::to_string(first / per_sheet + 1));
  }
}

int main() {
  use_fresh_user_folder();
  hl_set_desktop(1366, SCREEN_H, {});
  hl_enable_raster(true);
  if (!start_game(true)) {
    printf("preview: the game did not start\n");
    return 1;
  }
  go_to_menu();
  auto_mid_handle(true);
  backgrounds();
  create_dir("previews/sheets", true);
  for (const char* folder : {"ui", "map", "game", "logo", "branding"}) contact_sheets(folder);
  printf("preview: pictures in %s/previews\n", TOLVANOR_BUILD_DIR);
  return 0;
}
