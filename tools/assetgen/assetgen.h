// assetgen.h -- shared helpers of the asset generator: canvases, shading, noise, file writers.
//
// Every asset group is one ASSET_GROUP body that writes its files under the build folder.
// Output must be deterministic: fixed seeds, no clocks, no host-dependent state.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// ---------------------------------------------------------------- [SECTION] Groups
// A group of assets is a file of tools/assetgen holding `ASSET_GROUP(name) { ... }`, whose
// body writes the group's files. That line is its only registration: CMake finds the groups
// by scanning for it and runs `assetgen <build> <name>` again whenever the group's object file
// (its source or anything it includes), a shared helper of tools/assetgen, or a file of the
// source tree it read through source_path or source_files changes.
struct AssetGroup {
  const char* name;
  void (*run)();
};
inline constexpr int MAX_ASSET_GROUPS = 32;
extern AssetGroup asset_groups[MAX_ASSET_GROUPS + 1];  // 1..asset_group_count
extern int asset_group_count;
bool register_asset_group(const char* name, void (*run)());
#define ASSET_GROUP(name)                                            \
  static void make_group_##name();                                   \
  [[maybe_unused]] static const bool group_##name##_registered =     \
      register_asset_group(#name, make_group_##name);                \
  static void make_group_##name()

// ---------------------------------------------------------------- [SECTION] Output
extern std::string out_root;                   // the build folder
// out_root/rel, creating its folders; rel (e.g. "data/ui/cursor.png") goes on the list of
// files the running group ships.
std::string out_path(const std::string& rel);
void write_file(const std::string& rel, const std::vector<uint8_t>& bytes);
// Copies a file of the source tree (from_rel, e.g. "content/texts/x.txt") byte for byte.
void copy_source(const std::string& from_rel, const std::string& to_rel);
// What the running group has written (relative to out_root) and read of the source tree
// (full paths); main.cpp writes both down when the group is done.
extern std::set<std::string> group_outputs, group_inputs;

// ---------------------------------------------------------------- [SECTION] Inputs
// The full path of a file of the source tree; the running group reruns when it changes.
std::string source_path(const std::string& rel);
// The names of the files in a folder of the source tree ending in `ending`, sorted; the
// running group reruns when one of them changes or a file comes or goes.
std::vector<std::string> source_files(const std::string& folder_rel, const std::string& ending);

// ---------------------------------------------------------------- [SECTION] Numbers
inline constexpr double PI = 3.14159265358979;
inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
inline double smoothstep(double e0, double e1, double x) {
  double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// Fails the whole run: the message goes to stderr and the generator exits with 1.
[[noreturn]] void fail(const std::string& what);

// ---------------------------------------------------------------- [SECTION] Chance
// A small deterministic generator (xorshift); each asset seeds its own.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 2654435761u + 88172645463325252ull) {}
  uint64_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  double uniform() { return (next() >> 11) * (1.0 / 9007199254740992.0); }  // 0..1
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int irange(int lo, int hi) { return lo + (int)(next() % (uint64_t)(hi - lo + 1)); }
};

// ---------------------------------------------------------------- [SECTION] Canvases
struct Colour { double r, g, b, a; };
Colour hex(uint32_t rgb, double a = 1.0);      // 0xRRGGBB
Colour mix(Colour x, Colour y, double t);
Colour shade(Colour c, double f);              // f < 1 darker, > 1 lighter
Colour with_alpha(Colour c, double a);         // c with opacity a
void set_source(cairo_t* cr, Colour c);

cairo_surface_t* new_canvas(int w, int h);     // transparent ARGB32
void save_png(cairo_surface_t* s, const std::string& rel);
void save_jpg(cairo_surface_t* s, const std::string& rel, int quality = 92);
void save_and_free(cairo_surface_t* s, const std::string& rel);  // save_png, then destroy
int width_of(cairo_surface_t* s);
int height_of(cairo_surface_t* s);
cairo_surface_t* canvas_like(cairo_surface_t* s);  // transparent canvas of the same size
// Calls f(pixel, x, y) for every premultiplied ARGB pixel of s, row by row, in place.
template <class F>
void for_each_pixel(cairo_surface_t* s, F f) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; y++) {
    uint32_t* row = (uint32_t*)(data + y * stride);
    for (int x = 0; x < w; x++) f(row[x], x, y);
  }
  cairo_surface_mark_dirty(s);
}
cairo_surface_t* copy_canvas(cairo_surface_t* s);
// Draws src onto dst at (x, y) with the given opacity and operator.
void paste(cairo_surface_t* dst, cairo_surface_t* src, double x = 0, double y = 0,
           double alpha = 1, cairo_operator_t op = CAIRO_OPERATOR_OVER);
// Gaussian-like blur of all four channels (three box passes), in place.
void blur(cairo_surface_t* s, double radius);
// Lays a blurred copy of everything opaque, in colour c and moved by (dx, dy), under the
// picture; a strength above 1 lays it again (whole layers, then the rest), so a halo stays
// strong close to the shape.
void soft_copy_under(cairo_surface_t* s, Colour c, double dx, double dy, double radius,
                     double strength = 1);
// A soft shadow of everything opaque: a blurred dark copy under the picture.
inline void drop_shadow(cairo_surface_t* s, double dx, double dy, double radius, double opacity) {
  soft_copy_under(s, {0.05, 0.04, 0.03, opacity}, dx, dy, radius);
}
// A soft halo of colour c around everything opaque, painted under the picture.
inline void outer_glow(cairo_surface_t* s, Colour c, double radius, double strength) {
  soft_copy_under(s, c, 0, 0, radius, strength);
}
// Grain: each pixel's colour jittered by up to +-amount (0..1), alpha untouched.
void add_noise(cairo_surface_t* s, double amount, uint64_t seed);
// A smooth value-noise field 0..1 at (x, y) with the given feature size.
double value_noise(double x, double y, double size, uint64_t seed);
// Linear gradient helper: stops as (offset, colour) pairs.
cairo_pattern_t* linear(double x0, double y0, double x1, double y1,
                        std::initializer_list<std::pair<double, Colour>> stops);
cairo_pattern_t* radial(double cx, double cy, double r0, double r1,
                        std::initializer_list<std::pair<double, Colour>> stops);
// A round glow around (x, y) fading to nothing at radius r: colour `core` at the centre (c
// itself when not given), c at 40 % of its opacity a third of the way out.
void glow(cairo_t* cr, double x, double y, double r, Colour c);
void glow(cairo_t* cr, double x, double y, double r, Colour c, Colour core);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// Adds an ellipse around (cx, cy) with radii rx, ry to the path, as a sub-path of its own.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// ---------------------------------------------------------------- [SECTION] Sound files
// Samples are floats -1..1, interleaved when there are two channels.
void save_ogg(const std::string& rel, const std::vector<float>& samples, int channels, int rate,
              float quality = 0.5f);
void save_wav(const std::string& rel, const std::vector<float>& samples, int channels, int rate);
