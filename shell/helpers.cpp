// helpers.cpp -- loading and drawing helpers that make a missing image harmless.
#include <cmath>

#include "shell.h"

// Both counters are reset by doall each frame; draw_img and draw_img_culled count what they draw,
// while draw_img_frame and the draw_image calls elsewhere are never counted.
int draw_calls = 0, culled_calls = 0;

float clamp_top1(float x) { return x <= 1 ? x : 1.0f; }
float clamp_bottom0(float x) { return x >= 0 ? x : 0.0f; }

// For example, value 0, target 10, rate 0.5 and near 0.1 give 5, then 7.5, and so on, until the
// next step lands within 0.1 of 10 and returns exactly 10.
float ease_toward(float value, float target, float rate, float near) {
  float next = value - (value - target) * rate;
  return std::fabs(next - target) < near ? target : next;
}

Image* load_img(const std::string& path) {
  Image* img = load_image(path, -1);
  if (!img) print_line("error LoadIm " + path);
  return img;
}

Image* load_anim_img(const std::string& path, int cell_w, int cell_h, int count) {
  Image* img = load_anim_image(path, cell_w, cell_h, 0, count, -1);
  if (!img) print_line("error LoadAnimIm " + path);
  return img;
}

void draw_img(Image* img, float x, float y) {
  if (!img) return;
  draw_image(img, x, y, 0);
  draw_calls++;
}

// Frames from 0 to last_frame inclusive are drawn; any other frame draws nothing, and nothing is
// counted.
void draw_img_frame(Image* img, float x, float y, int frame, int last_frame) {
  if (img && frame >= 0 && frame <= last_frame) draw_image(img, x, y, frame);
}

// For images with their handle at the centre: skips anything wholly off the screen,
// judged by the image's size at the current scale (strict bounds).
void draw_img_culled(Image* img, float x, float y) {
  if (!img) return;
  // Half the size times the scale's magnitude. For example, width 64 at scale -1 gives hw 32, so
  // an image at x = -40 has its right edge at -8 and is culled.
  int hw = (int)(image_width(img) / 2 * std::fabs(get_scale_x()));  // mirrored: same size
  int hh = (int)(image_height(img) / 2 * std::fabs(get_scale_y()));
  if (x + hw > 0 && x - hw < screen_w && y + hh > 0 && y - hh < screen_h) {
    draw_image(img, x, y, 0);
    draw_calls++;
  } else {
    culled_calls++;
  }
}

void reset_draw_state() {
  set_blend(BLEND_ALPHA);
  set_scale(1, 1);
  set_alpha(1);
  set_viewport(0, 0, screen_w, screen_h);
  set_rotation(0);
}

void drop_img(Image*& img) {
  free_image(img);
  img = nullptr;
}

// The path of picture n of an entry: its '#' replaced by the number.
static std::string numbered_path(const char* path, int n) {
  std::string s = path;
  size_t at = s.find('#');
  // Only the first '#' is replaced, so "leaf#.png" with n 3 becomes "leaf3.png".
  if (at != std::string::npos) s.replace(at, 1, std::to_string(n));
  return s;
}

static void load_image_file(Image*& img, const ImageFile& f, const std::string& path) {
  // Whatever the handle held before is freed first, so loading the same list again never leaves
  // the old picture loaded. The centre handle is switched back on afterwards for later loads.
  drop_img(img);
  if (f.flags & IMG_TOP_LEFT) auto_mid_handle(false);
  img = f.cells ? load_anim_img(path, f.cell_w, f.cell_h, f.cells) : load_img(path);
  if (f.flags & IMG_TOP_LEFT) auto_mid_handle(true);
}

void load_images(std::span<const ImageFile> list) {
  for (const ImageFile& f : list) {
    // A single picture goes to img[0], while a numbered set fills img[1..count] and leaves img[0]
    // untouched.
    if (f.count == 0) load_image_file(*f.img, f, f.path);
    for (int n = 1; n <= f.count; n++) load_image_file(f.img[n], f, numbered_path(f.path, n));
  }
}

void load_image_number(const ImageFile& set, int n) {
  // An n outside 1..count loads nothing.
  if (n >= 1 && n <= set.count) load_image_file(set.img[n], set, numbered_path(set.path, n));
}

void drop_images(std::span<const ImageFile> list) {
  for (const ImageFile& f : list) {
    if (f.count == 0) drop_img(*f.img);
    for (int n = 1; n <= f.count; n++) drop_img(f.img[n]);
  }
}

constexpr int FILL_CAP_W = 20;    // the end cap's width: its handle is its right edge
constexpr int FILL_MIDDLE_Y = 34; // the liquid's middle row in every piece

void load_fill_pieces(FillPieces& f, const std::string& prefix) {
  f.cap = load_img(prefix + "fillleft.png");
  f.p1 = load_img(prefix + "fillp1.png");
  f.p10 = load_img(prefix + "fillp10.png");
  if (f.cap) set_image_handle(f.cap, FILL_CAP_W, FILL_MIDDLE_Y);
  if (f.p1) set_image_handle(f.p1, 0, FILL_MIDDLE_Y);
  if (f.p10) set_image_handle(f.p10, 0, FILL_MIDDLE_Y);
}

void free_fill_pieces(FillPieces& f) {
  drop_img(f.cap);
  drop_img(f.p1);
  drop_img(f.p10);
}

void draw_fill(const FillPieces& f, int left, float y, int length) {
  // For example, length 25 puts caps at left and left+25, 10-pixel slices at left and left+10, and
  // 1-pixel slices at left+20 through left+24.
  draw_img(f.cap, left, y);
  set_scale(-1, 1);
  draw_img(f.cap, left + length, y);
  set_scale(1, 1);
  for (int k = 0; k < length / 10; k++) draw_img(f.p10, left + 10 * k, y);
  for (int x = left + length / 10 * 10; x < left + length; x++) draw_img(f.p1, x, y);
}

void set_fade_color(float r, float g, float b) {
  // For example, fade_level 128 with r 0.5 gives a red of 64.
  set_color((int)(fade_level * r), (int)(fade_level * g), (int)(fade_level * b));
}
