// preview.cpp -- pictures for a look by eye, not a test: it checks nothing. Writes into
// build/previews/:
//   backgrounds/bgN_W_P.png  every background as the game draws it (its layers, insects,
//                            rain and rays), W the screen width, P the pointer's x, after the
//                            parallax has settled; bg4_W_flash.png with the storm's flash
//   sheets/<folder>-K.png    every shipped picture of an interface folder on contact sheets,
//                            fitted into cells over the menu's background, named under it
//   screens/<name>.png       the moments the snapshot tests name (snapshot in tests/harness.h):
//                            those tests run with their frames rasterised and these written
// Usage: build/preview [backgrounds | sheets | screens [FILTER]], from anywhere; without an
// argument all three. FILTER is a GoogleTest filter choosing the tests ('TempleSnapshot.*',
// '*Tent*'); by default every test that names pictures. All of it takes a few minutes.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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

// ---------------------------------------------------------------- [SECTION] Screens

// The tests that name pictures: the snapshot tests, the board's contact sheet and the sign of
// a failed save.
static const char* const PICTURE_TESTS = "*Snapshot*:BoardArt.*:SaveNotice.*";

// The test program runs the chosen tests, each in a process of its own, with pictures wanted.
static bool screens(const std::string& filter) {
  std::string folder = std::string(TOLVANOR_BUILD_DIR) + "/previews/screens";
  std::string tests = std::string(TOLVANOR_BUILD_DIR) + "/tests/tolvanor_tests";
  std::string choice = "--gtest_filter=" + filter;
  fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    setenv("TOLVANOR_PREVIEW", folder.c_str(), 1);
    execl(tests.c_str(), tests.c_str(), choice.c_str(), (char*)nullptr);
    perror(tests.c_str());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// ---------------------------------------------------------------- [SECTION] Art

static bool art(const std::string& what) {
  use_fresh_user_folder();
  hl_set_desktop(1366, SCREEN_H, {});
  hl_enable_raster(true);
  if (!start_game(true)) {
    printf("preview: the game did not start\n");
    return false;
  }
  go_to_menu();
  auto_mid_handle(true);
  if (what != "sheets") backgrounds();
  if (what == "backgrounds") return true;
  create_dir("previews/sheets", true);
  for (const char* folder : {"ui", "map", "game", "logo", "branding"}) contact_sheets(folder);
  return true;
}

int main(int argc, char** argv) {
  std::string what = argc > 1 ? argv[1] : "";
  if (what != "" && what != "backgrounds" && what != "sheets" && what != "screens") {
    printf("usage: preview [backgrounds | sheets | screens [FILTER]]\n");
    return 2;
  }
  bool ok = true;
  if (what == "" || what == "screens") ok = screens(argc > 2 ? argv[2] : PICTURE_TESTS);
  if (what != "screens") ok = art(what) && ok;
  printf("preview: pictures in %s/previews\n", TOLVANOR_BUILD_DIR);
  return ok ? 0 : 1;
}
