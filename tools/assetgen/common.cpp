// common.cpp -- the generator's shared helpers: output files, canvases, shading and sound files.
#include <SDL_image.h>
#include <sys/stat.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "assetgen.h"

// Prefix for every output path: out_path() joins it and the relative path with a "/".
std::string out_root = ".";
// Every relative output path and every full source path asked for so far, one entry each however
// often it is asked for.
std::set<std::string> group_outputs, group_inputs;
static std::mutex record_lock;  // the music is made by two threads

// ---------------------------------------------------------------- [SECTION] Output

std::string out_path(const std::string& rel) {
  {
    // The lock covers only the insert; making folders and building the path run outside it.
    std::lock_guard<std::mutex> hold(record_lock);
    group_outputs.insert(rel);
  }
  std::string full = out_root + "/" + rel;
  // Creates each parent folder in turn, starting after the root's own slash, so out_root itself is
  // never made. With root "." and "data/ui/char1.png" it calls mkdir on "./data" and then
  // "./data/ui". mkdir's result is not checked, so a folder that already exists passes silently.
  for (size_t i = out_root.size() + 1; i < full.size(); i++)
    if (full[i] == '/') mkdir(full.substr(0, i).c_str(), 0755);
  return full;
}

// Prints the message and ends the process with status 1; callers go on as if fail() never returns.
void fail(const std::string& what) {
  fprintf(stderr, "assetgen: %s\n", what.c_str());
  exit(1);
}

void write_file(const std::string& rel, const std::vector<uint8_t>& bytes) {
  // out_path() records the file and makes its folders before it is opened. A failed open or a
  // short write both end in fail().
  FILE* f = fopen(out_path(rel).c_str(), "wb");
  if (!f || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) fail("cannot write " + rel);
  fclose(f);
}

void copy_source(const std::string& from_rel, const std::string& to_rel) {
  // source_path() records the file as an input. The binary stream keeps the bytes unchanged, and
  // the whole file is read into memory and written through write_file().
  std::ifstream in(source_path(from_rel), std::ios::binary);
  if (!in) fail("cannot read " + from_rel);
  write_file(to_rel, std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()));
}

// ---------------------------------------------------------------- [SECTION] Inputs

std::string source_path(const std::string& rel) {
  // Unlike out_path(), this records the full path and creates nothing.
  std::string full = std::string(TOLVANOR_SOURCE_DIR) + "/" + rel;
  std::lock_guard<std::mutex> hold(record_lock);
  group_inputs.insert(full);
  return full;
}

// Returns bare file names, not paths, sorted so the order does not depend on the filesystem. Each
// listed file is also recorded as an input.
std::vector<std::string> source_files(const std::string& folder_rel, const std::string& ending) {
  std::vector<std::string> names;
  std::error_code error;
  // The folder itself is an input too: its time changes when a file is added or removed.
  for (const auto& e : std::filesystem::directory_iterator(source_path(folder_rel), error))
    if (e.path().filename().string().ends_with(ending))
      names.push_back(e.path().filename().string());
  // The error_code form of the iterator does not throw, so a failed listing is only detected here,
  // after the loop.
  if (error) fail("cannot list " + folder_rel);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) source_path(folder_rel + "/" + name);
  return names;
}

// ---------------------------------------------------------------- [SECTION] Colours

Colour hex(uint32_t rgb, double a) {
  // Splits 0xRRGGBB into channels from 0 to 1: 0xff8000 gives 1, about 0.502 and 0.
  return {(rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0, a};
}

Colour mix(Colour x, Colour y, double t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}

// f at or below 1 darkens by scaling the colour channels; above 1 it moves towards white by f - 1,
// capped at white. shade(c, 1.18) goes 18% of the way to white, and shade(c, 0.7) keeps 70% of
// each channel. Alpha is never changed.
Colour shade(Colour c, double f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
  double t = std::min(1.0, f - 1);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Colour with_alpha(Colour c, double a) { return {c.r, c.g, c.b, a}; }

void set_source(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Offsets run from 0 at (x0, y0) to 1 at (x1, y1). The caller owns the pattern and must destroy
// it.
cairo_pattern_t* linear(double x0, double y0, double x1, double y1,
                        std::initializer_list<std::pair<double, Colour>> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (auto& [o, c] : stops) cairo_pattern_add_color_stop_rgba(p, o, c.r, c.g, c.b, c.a);
  return p;
}

cairo_pattern_t* radial(double cx, double cy, double r0, double r1,
                        std::initializer_list<std::pair<double, Colour>> stops) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  for (auto& [o, c] : stops) cairo_pattern_add_color_stop_rgba(p, o, c.r, c.g, c.b, c.a);
  return p;
}

void glow(cairo_t* cr, double x, double y, double r, Colour c) { glow(cr, x, y, r, c, c); }

// Fades from `core` at the centre, to c at 40% of its alpha at 30% of the radius, to transparent
// at the rim. The one-colour overload passes c as core.
void glow(cairo_t* cr, double x, double y, double r, Colour c, Colour core) {
  Colour half = with_alpha(c, c.a * 0.4), none = with_alpha(c, 0);
  cairo_pattern_t* p = radial(x, y, 0, r, {{0, core}, {0.3, half}, {1, none}});
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A new sub-path, so the outline does not join whatever was drawn before. The corners are traced
  // clockwise from the top right.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
  cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // The scale turns a unit circle into the ellipse. save/restore limits the transform to building
  // the path, so later line widths are not stretched.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- [SECTION] Canvases

cairo_surface_t* new_canvas(int w, int h) {
  // Premultiplied ARGB32; cairo starts the surface fully transparent.
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
}

void save_png(cairo_surface_t* s, const std::string& rel) {
  // Flushing makes pending drawing land in the pixels before they are read.
  cairo_surface_flush(s);
  if (cairo_surface_write_to_png(s, out_path(rel).c_str()) != CAIRO_STATUS_SUCCESS)
    fail("cannot write " + rel);
}

void save_jpg(cairo_surface_t* s, const std::string& rel, int quality) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // JPEG keeps no alpha. The premultiplied channels are copied as they are, so partly transparent
  // pixels come out as if drawn over black.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  const uint8_t* src = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; y++) {
    const uint32_t* row = (const uint32_t*)(src + y * stride);
    uint8_t* dst = (uint8_t*)rgb->pixels + y * rgb->pitch;
    for (int x = 0; x < w; x++) {
      dst[x * 3 + 0] = row[x] >> 16 & 255;
      dst[x * 3 + 1] = row[x] >> 8 & 255;
      dst[x * 3 + 2] = row[x] & 255;
    }
  }
  if (IMG_SaveJPG(rgb, out_path(rel).c_str(), quality) != 0) fail("cannot write " + rel);
  SDL_FreeSurface(rgb);
}

// Takes ownership: s is destroyed after saving.
void save_and_free(cairo_surface_t* s, const std::string& rel) {
  save_png(s, rel);
  cairo_surface_destroy(s);
}

int width_of(cairo_surface_t* s) { return cairo_image_surface_get_width(s); }
int height_of(cairo_surface_t* s) { return cairo_image_surface_get_height(s); }

cairo_surface_t* canvas_like(cairo_surface_t* s) { return new_canvas(width_of(s), height_of(s)); }

cairo_surface_t* copy_canvas(cairo_surface_t* s) {
  cairo_surface_t* c = canvas_like(s);
  // SOURCE replaces the blank copy's pixels rather than blending over them.
  paste(c, s, 0, 0, 1, CAIRO_OPERATOR_SOURCE);
  return c;
}

void paste(cairo_surface_t* dst, cairo_surface_t* src, double x, double y, double alpha,
           cairo_operator_t op) {
  cairo_t* cr = cairo_create(dst);
  cairo_set_operator(cr, op);
  cairo_set_source_surface(cr, src, x, y);
  // SOURCE is unbounded in cairo and would clear dst outside src's rectangle, so drawing is
  // clipped to that rectangle.
  if (op == CAIRO_OPERATOR_SOURCE) {
    cairo_rectangle(cr, x, y, width_of(src), height_of(src));
    cairo_clip(cr);
  }
  cairo_paint_with_alpha(cr, alpha);
  cairo_destroy(cr);
}

// One box-blur pass over rows (horizontal) or columns, on premultiplied ARGB.
static void box_pass(uint32_t* px, int w, int h, int stride_px, int r, bool horizontal) {
  int n = horizontal ? w : h, lines = horizontal ? h : w;
  std::vector<uint32_t> line(n);
  for (int l = 0; l < lines; l++) {
    auto at = [&](int i) -> uint32_t& {
      return horizontal ? px[l * stride_px + i] : px[i * stride_px + l];
    };
    for (int i = 0; i < n; i++) line[i] = at(i);
    for (int ch = 0; ch < 32; ch += 8) {
      long sum = 0;
      // The first window is centred on pixel 0. Its clamped left half counts pixel 0 r + 1 times.
      for (int i = -r; i <= r; i++) sum += line[std::clamp(i, 0, n - 1)] >> ch & 255;
      for (int i = 0; i < n; i++) {
        // An average of bytes, so never above 255. Every channel is averaged alike, so
        // premultiplied colour stays at or below alpha.
        uint32_t v = (uint32_t)(sum / (2 * r + 1));
        at(i) = (at(i) & ~(255u << ch)) | v << ch;
        sum += (long)(line[std::min(i + r + 1, n - 1)] >> ch & 255) -
               (long)(line[std::max(i - r, 0)] >> ch & 255);
      }
    }
  }
}

void blur(cairo_surface_t* s, double radius) {
  if (radius < 1) return;
  cairo_surface_flush(s);
  uint32_t* px = (uint32_t*)cairo_image_surface_get_data(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride_px = cairo_image_surface_get_stride(s) / 4;
  // Three box passes each way approximate a Gaussian; radius / 1.7 sets the box's half-width.
  // Radius 5 gives r = 3, a 7-pixel window, and 1.5 rounds to r = 1.
  int r = std::max(1, (int)std::lround(radius / 1.7));
  for (int pass = 0; pass < 3; pass++) {
    box_pass(px, w, h, stride_px, r, true);
    box_pass(px, w, h, stride_px, r, false);
  }
  // Tells cairo the pixels were written directly.
  cairo_surface_mark_dirty(s);
}

// Puts a blurred silhouette of s in colour c, offset by (dx, dy), beneath s, as for a shadow or
// glow.
void soft_copy_under(cairo_surface_t* s, Colour c, double dx, double dy, double radius,
                     double strength) {
  cairo_surface_t* copy = canvas_like(s);
  cairo_t* cr = cairo_create(copy);
  set_source(cr, c);
  cairo_mask_surface(cr, s, dx, dy);
  cairo_destroy(cr);
  blur(copy, radius);
  cairo_surface_t* under = canvas_like(s);
  // Strength above 1 stacks the copy several times: 2.5 pastes it at 1, then 1, then 0.5.
  for (double left = strength; left > 0; left -= 1) paste(under, copy, 0, 0, std::min(1.0, left));
  paste(under, s);
  paste(s, under, 0, 0, 1, CAIRO_OPERATOR_SOURCE);  // the combined picture back into s
  cairo_surface_destroy(copy);
  cairo_surface_destroy(under);
}

void add_noise(cairo_surface_t* s, double amount, uint64_t seed) {
  Rng rng(seed);
  for_each_pixel(s, [&](uint32_t& p, int, int) {
    // Fully transparent pixels are skipped and do not draw from rng, so the grain pattern depends
    // on which pixels are covered.
    int a = p >> 24;
    if (!a) return;
    // The offset scales with alpha and each channel is clamped to 0..a, so pixels stay validly
    // premultiplied. With amount 0.012 and a = 255, d lies within about ±3.
    int d = (int)std::lround(rng.range(-amount, amount) * a);
    auto ch = [&](int shift) {
      return (uint32_t)std::clamp((int)(p >> shift & 255) + d, 0, a) << shift;
    };
    p = (uint32_t)a << 24 | ch(16) | ch(8) | ch(0);
  });
}

// A hash of a grid point and the seed to a value from 0 to 1, the same for the same inputs.
static double lattice(int x, int y, uint64_t seed) {
  uint64_t h = (uint64_t)(x * 374761393LL + y * 668265263LL) ^ (seed * 0x9E3779B97F4A7C15ull);
  h = (h ^ (h >> 13)) * 1274126177ull;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double value_noise(double x, double y, double size, uint64_t seed) {
  x /= size, y /= size;
  int x0 = (int)std::floor(x), y0 = (int)std::floor(y);
  double fx = x - x0, fy = y - y0;
  // Smoothstep fade, so the bilinear blend of the four corners has no visible seams at cell edges.
  // The result stays within 0..1.
  fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
  double a = lattice(x0, y0, seed), b = lattice(x0 + 1, y0, seed);
  double c = lattice(x0, y0 + 1, seed), d = lattice(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// ---------------------------------------------------------------- [SECTION] Sound files

void save_wav(const std::string& rel, const std::vector<float>& samples, int channels, int rate) {
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) b.push_back(v >> (8 * i) & 255); };
  auto u16 = [&](uint16_t v) { b.push_back(v & 255), b.push_back(v >> 8); };
  // Samples are interleaved and counted over all channels, at 2 bytes each as 16-bit PCM. One
  // second of 44100 Hz stereo is 88200 samples, or 176400 bytes.
  uint32_t data_bytes = (uint32_t)samples.size() * 2;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts everything after this field: 36 header bytes plus the data.
  u32(36 + data_bytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16), u16(1), u16((uint16_t)channels), u32((uint32_t)rate);
  u32((uint32_t)(rate * channels * 2)), u16((uint16_t)(channels * 2)), u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(data_bytes);
  // Clamped to ±1 first, so -1 maps to -32767 and nothing wraps.
  for (float s : samples) u16((uint16_t)(int16_t)std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
  write_file(rel, b);
}

void save_ogg(const std::string& rel, const std::vector<float>& samples, int channels, int rate,
              float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) fail("vorbis init for " + rel);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "tolvanor-assetgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x546F6C76);  // a fixed serial keeps the output identical run to run

  std::vector<uint8_t> out;
  auto put_page = [&](ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet h0, h1, h2;
  // The three header packets are flushed onto their own pages before any audio is added.
  vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
  ogg_stream_packetin(&os, &h0);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) put_page(og);

  // frames counts whole frames of `channels` samples. Each pass feeds up to 4096 frames, split
  // into per-channel buffers.
  size_t frames = samples.size() / channels, pos = 0;
  bool eos = false;
  while (!eos) {
    size_t n = std::min<size_t>(4096, frames - pos);
    if (n == 0) {
      // Writing 0 frames tells the encoder the stream has ended, so its final packets carry the
      // end-of-stream mark. Empty input reaches this on the first pass.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, (int)n);
      for (size_t i = 0; i < n; i++)
        for (int c = 0; c < channels; c++) buf[c][i] = samples[(pos + i) * channels + c];
      vorbis_analysis_wrote(&vd, (int)n);
      pos += n;
    }
    // pageout only yields full pages. eos is set once a page marked end-of-stream comes out.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          put_page(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    // If the last page is still held back after the end was signalled, flushing forces it out
    // before the loop stops.
    if (n == 0 && !eos) {
      while (ogg_stream_flush(&os, &og)) put_page(og);
      eos = true;
    }
  }
  // Cleared in reverse order of setup.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // The whole file is built in memory and written in one go.
  write_file(rel, out);
}
