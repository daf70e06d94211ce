// harness.h -- runs the real game on the headless backend: a fresh user folder, the real
// start-up sequence, frames on demand, and standard output captured for the log lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

// A new empty user folder ($XDG_DATA_HOME) and lock folder ($XDG_RUNTIME_DIR) for this process.
std::string use_fresh_user_folder();
// The game's own folder, ending in '/', inside the data folder data_home ($XDG_DATA_HOME).
std::string user_folder_of(const std::string& data_home);
// The game's own folder in the build, where the generated data lies.
void enter_build_dir();
// The whole start-up sequence (window mode unless `fullscreen_start`), up to the intro.
bool start_game(bool fullscreen_start = false);
void run_frames(int n);
// Runs frames until `done` holds (checked before each frame); the frames it took, or -1.
int run_until(const std::function<bool()>& done, int max_frames);
// Jumps over the intro and the loading screen to the main menu.
void go_to_menu();
// The pointer moved over the logical point (x, y), and a frame run that sees it there.
void point_at_logical(float x, float y);
// That, then a click of `button` (1 left, 2 right) taken by the next frame.
void click_at_logical(float x, float y, int button = 1);
// A key or a pad's button pressed for a frame, then let go for a frame.
void tap_key(int key);
// One frame of a minigame level as the game screen runs it: its frame counter (held by a
// popup or a pause), the minigame, then the popup layer.
void minigame_frame();
// The real sound catalogue from the build's data, without the rest of start-up, so that tests
// can see which effects start (sfx_played); whether every sound loaded (sound_ok is 1).
bool load_sounds();

// Everything written to standard output between start and stop. Standard output comes back
// at the end of the scope at the latest, so a failed assertion is still reported.
struct StdoutCapture {
  ~StdoutCapture();
  void start();
  std::string stop();
  int saved_fd = -1;
  std::string path;
};
int count_lines_starting(const std::string& text, const std::string& prefix);
// The cells of `font` drawn in this frame within `half_w` of x and 20 px of y, left to right.
std::vector<int> cells_drawn_near(int font, float x, float y, float half_w);
// The cells a text shows in `font`, in order (characters without a glyph left out).
std::vector<int> cells_of(int font, const std::u32string& text);
std::string read_file_bytes(const std::string& path);
void write_file_bytes(const std::string& path, const std::string& bytes);
// The four bytes of v as the game's files store it, little-endian.
std::string le32(int32_t v);
// The n-th 32-bit little-endian integer of a file's bytes.
int32_t int_at(const std::string& bytes, size_t n);

// The files the generator ships, relative to the build folder ("data/ui/cursor.png"), as
// data/manifest.txt lists them (sorted); empty when it is missing.
const std::vector<std::string>& shipped_files();
bool is_shipped(const std::string& path);
// The shipped files whose paths start with `prefix` (e.g. "data/music/").
std::vector<std::string> shipped_under(const std::string& prefix);

// A generated picture's colours and alpha, straight from its file (RGBA, rows top first).
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[((size_t)y * w + x) * 4]; }
  int alpha(int x, int y) const { return at(x, y)[3]; }
  int channel(int x, int y, int c) const { return at(x, y)[c]; }
  // Brightness 0..255 of an opaque pixel.
  int light(int x, int y) const { return (at(x, y)[0] + at(x, y)[1] + at(x, y)[2]) / 3; }
};
// The picture at a path under the build folder, or at an absolute path; an empty one when it
// cannot be read.
Picture load_picture(const std::string& path);
// An opaque w x h image painted pixel by pixel from rgb(x, y) = 0xRRGGBB, through a PNG
// file in a temporary folder, as the game would load it.
Image* painted_image(int w, int h, const std::function<uint32_t(int x, int y)>& rgb);
// Frees the pictures a test loaded and begins a frame, so that those the last frame still
// showed go too: a test leaves nothing behind for the leak checker.
void free_pictures(const std::vector<Image*>& images);

// ---------------------------------------------------------------- Snapshots
// The snapshot tests reach a screen, check the pieces drawn on it, and name the moments worth
// a look. Their frames are drawn as pixels only when tools/preview asks for the pictures: it
// sets $TOLVANOR_PREVIEW to the folder they go to.

// The folder the pictures are wanted in, or empty when none are.
std::string preview_folder();
// The whole start-up sequence in full screen on a desktop of w x h (by default the widest
// logical screen); true when it started with a logical screen w pixels wide. Its frames are
// rasterised when pictures are wanted.
bool start_wide(int w = 1366, int h = 768);
// The frame just drawn is worth a look: when pictures are wanted it is written as name.png.
void snapshot(const std::string& name);
// Whether this frame drew the image at least once, and each of its draws.
bool drawn(const Image* img);
std::vector<DrawRecord> draws_of(const Image* img);
// The last rasterised frame as a picture.
Picture rasterised_frame();
