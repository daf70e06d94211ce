// harness.cpp -- running the real game headless for tests and benchmarks.
#include "harness.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "audio/audio.h"
#include "frontend/frontend.h"
#include "minigames/minigames.h"
#include "play/play.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "text/text.h"

// Points XDG_DATA_HOME and XDG_RUNTIME_DIR at new temporary folders so the user files start empty.
// The data folder is returned for user_folder_of.
std::string use_fresh_user_folder() {
  std::string data = hl_temp_folder("data");
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", hl_temp_folder("run").c_str(), 1);
  return data;
}

std::string user_folder_of(const std::string& data_home) {
  // The trailing slash lets callers append a file name directly, as in user_folder_of(d) +
  // "settings.txt".
  return data_home + "/Fennwright/Tolvanor-v-0-0-14/";
}

void enter_build_dir() {
  // The game opens its data relative to the build folder. A failed chdir is only printed.
  if (chdir(TOLVANOR_BUILD_DIR) != 0) perror("chdir build");
}

bool start_game(bool fullscreen_start) {
  enter_build_dir();
  if (!fullscreen_start) {
    // Window mode: write the settings a player who chose the window would have.
    std::string folder = user_folder_of(getenv("XDG_DATA_HOME"));
    if (file_type(folder) == FILE_MISSING) {
      create_dir(folder, true);
      write_file_bytes(folder + "settings.txt", "0\r\n1\r\n280\r\n280\r\n-1\r\n1\r\n-1\r\n");
    }
  }
  return startup();
}

void run_frames(int n) {
  for (int i = 0; i < n; i++) run_frame();
}

// done is checked before each frame, so an already true condition returns 0. Otherwise the result
// is the number of frames run; for example, true after three frames gives 3. A last check after
// max_frames gives max_frames, and -1 means never.
int run_until(const std::function<bool()>& done, int max_frames) {
  for (int i = 0; i < max_frames; i++) {
    if (done()) return i;
    run_frame();
  }
  return done() ? max_frames : -1;
}

void go_to_menu() {
  // Past the menu's first frames, in which the pointer is parked and fades in.
  run_until([] { return screen_state == SCREEN_MENU && fade_level >= 256 && menu_timer > 20; },
            2000);
}

void point_at_logical(float x, float y) {
  int mx, my;
  // Turns logical coordinates into window pointer coordinates, and the frame lets the game see the
  // move.
  unmap_pointer((int)x, (int)y, &mx, &my);
  hl_move(mx, my);
  run_frame();
}

// Down and up fall in separate frames, so the game sees the key held for one frame and then
// released.
void tap_key(int key) {
  hl_key_down(key);
  run_frame();
  hl_key_up(key);
  run_frame();
}

void click_at_logical(float x, float y, int button) {
  point_at_logical(x, y);
  hl_click(button);
  run_frame();
}

void minigame_frame() {
  // Clearing the draw record and sound flags lets each frame be checked alone. level_frames only
  // counts frames with no popup and paused not 1.
  hl_draws().clear();
  memset(sfx_played, 0, sizeof sfx_played);
  ui_layer = popup_fade > 0 ? LAYER_POPUP : LAYER_SCREEN;
  if (popup_fade == 0 && paused != 1) level_frames++;
  playminigame();
  draw_popup();
}

bool load_sounds() {
  enter_build_dir();
  initsound();
  return sound_ok == 1;
}

void StdoutCapture::start() {
  // Flushing first keeps earlier buffered output out of the capture. saved_fd holds the real
  // stdout until stop.
  fflush(stdout);
  path = hl_temp_folder("out") + "/stdout.txt";
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  saved_fd = dup(1);
  dup2(fd, 1);
  close(fd);
}

std::string StdoutCapture::stop() {
  // Flushing sends buffered printf output to the file before fd 1 is restored. A second call only
  // rereads the file.
  fflush(stdout);
  if (saved_fd >= 0) {
    dup2(saved_fd, 1);
    close(saved_fd);
    saved_fd = -1;
  }
  return read_file_bytes(path);
}

StdoutCapture::~StdoutCapture() {
  // Restores stdout when a test ends, for example through a failed ASSERT, before calling stop.
  if (saved_fd >= 0) stop();
}

int count_lines_starting(const std::string& text, const std::string& prefix) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) n++;
  return n;
}

// Glyphs count when they lie within half_w horizontally and 20 pixels vertically of the point.
// They are sorted left to right, and frame + 1 makes them comparable with cells_of.
std::vector<int> cells_drawn_near(int font, float x, float y, float half_w) {
  std::vector<std::pair<float, int>> glyphs;
  for (const DrawRecord& d : hl_draws())
    if (d.img == font_img[font] && std::abs(d.x - x) < half_w && std::abs(d.y - y) < 20)
      glyphs.push_back({d.x, d.frame + 1});
  std::sort(glyphs.begin(), glyphs.end());
  std::vector<int> cells;
  for (auto& g : glyphs) cells.push_back(g.second);
  return cells;
}

std::vector<int> cells_of(int font, const std::u32string& text) {
  std::vector<int> cells;
  for (char32_t c : text)
    if (c <= GLYPH_CODES && glyph_index[font][c] > 0) cells.push_back(glyph_index[font][c]);
  return cells;
}

std::string read_file_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_file_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

std::string le32(int32_t v) {
  std::string out(4, '\0');
  // Little-endian: the lowest byte comes first.
  for (int i = 0; i < 4; i++) out[i] = (char)((uint32_t)v >> (8 * i));
  return out;
}

int32_t int_at(const std::string& bytes, size_t n) {
  uint32_t u = 0;
  // n counts 32-bit values, not bytes; for example, n = 4 reads bytes 16 to 19. at() throws past
  // the end.
  for (int i = 0; i < 4; i++) u |= (uint32_t)(unsigned char)bytes.at(n * 4 + i) << (8 * i);
  return (int32_t)u;
}

const std::vector<std::string>& shipped_files() {
  // The manifest is read once per process, and a missing manifest gives an empty list.
  static const std::vector<std::string> files = [] {
    std::vector<std::string> list;
    std::ifstream in(std::string(TOLVANOR_BUILD_DIR) + "/data/manifest.txt");
    for (std::string line; std::getline(in, line);) list.push_back(line);
    return list;
  }();
  return files;
}

bool is_shipped(const std::string& path) {
  const std::vector<std::string>& files = shipped_files();
  // binary_search needs the manifest lines in sorted order.
  return std::binary_search(files.begin(), files.end(), path);
}

std::vector<std::string> shipped_under(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& f : shipped_files())
    if (f.starts_with(prefix)) found.push_back(f);
  return found;
}

Picture load_picture(const std::string& path) {
  Picture p;
  bool absolute = !path.empty() && path[0] == '/';
  // Relative paths are taken from the build folder. A load that fails returns the Picture as
  // default-built.
  SDL_Surface* raw = IMG_Load((absolute ? path : std::string(TOLVANOR_BUILD_DIR) + "/" + path).c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  p.w = s->w, p.h = s->h;
  p.rgba.resize((size_t)p.w * p.h * 4);
  for (int y = 0; y < p.h; y++)
    memcpy(&p.rgba[(size_t)y * p.w * 4], (uint8_t*)s->pixels + y * s->pitch, (size_t)p.w * 4);
  SDL_FreeSurface(s);
  return p;
}

// rgb returns 0xRRGGBB and alpha is always opaque. Going through a PNG file makes the image load
// by the game's own load_image path.
Image* painted_image(int w, int h, const std::function<uint32_t(int x, int y)>& rgb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; y++) {
    uint32_t* row = (uint32_t*)((uint8_t*)s->pixels + y * s->pitch);
    for (int x = 0; x < w; x++) {
      uint32_t c = rgb(x, y);
      row[x] = SDL_MapRGBA(s->format, (c >> 16) & 255, (c >> 8) & 255, c & 255, 255);
    }
  }
  std::string path = hl_temp_folder("painted") + "/painted.png";
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return load_image(path, 0);
}

void free_pictures(const std::vector<Image*>& images) {
  for (Image* img : images) free_image(img);
  clear_screen();
}

std::string preview_folder() {
  const char* folder = getenv("TOLVANOR_PREVIEW");
  return folder ? folder : "";
}

bool start_wide(int w, int h) {
  hl_set_desktop(w, h, {});
  if (!preview_folder().empty()) hl_enable_raster(true);
  // Fails when the game's screen width does not come out equal to the desktop width asked for.
  return start_game(true) && screen_w == w;
}

void snapshot(const std::string& name) {
  std::string folder = preview_folder();
  // Without TOLVANOR_PREVIEW set, nothing is written.
  if (folder.empty()) return;
  std::string path = folder + "/" + name + ".png";
  if (create_dir(folder, true) && hl_save_png(path)) printf("snapshot: %s\n", path.c_str());
  else printf("snapshot: cannot write %s\n", path.c_str());
}

bool drawn(const Image* img) { return img && hl_draws_of(img) > 0; }

std::vector<DrawRecord> draws_of(const Image* img) {
  std::vector<DrawRecord> found;
  for (const DrawRecord& d : hl_draws())
    if (img && d.img == img) found.push_back(d);
  return found;
}

Picture rasterised_frame() {
  Picture p;
  p.w = plat_virtual_w, p.h = plat_virtual_h;
  p.rgba.resize((size_t)p.w * p.h * 4);
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      uint32_t rgb = hl_pixel(x, y);
      uint8_t* px = &p.rgba[((size_t)y * p.w + x) * 4];
      // Channels are split out of hl_pixel's 0xRRGGBB value, and alpha is set to 255.
      px[0] = rgb >> 16 & 255, px[1] = rgb >> 8 & 255, px[2] = rgb & 255, px[3] = 255;
    }
  return p;
}
