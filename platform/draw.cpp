// draw.cpp -- images and the global drawing state, shared by both backends.
//
// Loading reads only a file's header for its size; the pixels are decoded into premultiplied
// ARGB when the picture is first drawn (decode.cpp), so that only what the screens really
// draw takes memory. One copy of a picture is kept: on the software path (compose.cpp) the
// decoded pixels are what is drawn; with SDL's renderer they are handed to a texture at the
// first draw and let go. A picture not drawn for a while gives its pixels up and is decoded
// again should it be drawn once more. Without a raster, drawing only records what would be
// drawn.
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "backend.h"

struct Image : DecodeJob {
  std::string path;      // the real file, decoded in the background
  std::string asked;     // the path as the game gave it, for the log
  bool anim;             // loaded as an animation sheet
  bool reported;         // its failure to decode is on the log
  uint64_t serial;       // tells pictures apart for the compositor
  SDL_Surface* surf;     // premultiplied ARGB8888, the whole sheet; null until decoded, when
                         // undecodable, or once a texture holds it
  RunTable runs;          // the sheet's runs (backend.h)
  Sheet sheet;           // surf and runs, as the compositor reads them
  SDL_Texture* tex;      // for plat_renderer, made at the first draw
  int last_drawn;        // the frame it was last drawn in
  std::vector<uint8_t> mask;   // 1 bit a pixel, opaque or not; made for the first collision test
  bool mask_made;
  int sheet_w, sheet_h;  // the whole picture, as its header gives it
  int frame_w, frame_h;
  int first, count, per_row;
  float hx, hy;          // handle
};

// Every image loaded and not yet freed, for giving up the pixels of those not drawn lately.
static std::vector<Image*> live_images;
static int frames_begun = 0;

int plat_raster = RASTER_NONE;
SDL_Renderer* plat_renderer = nullptr;
int plat_virtual_w = 0, plat_virtual_h = 0;
int plat_mode_w = 0, plat_mode_h = 0;
std::vector<DrawRecord>* plat_draw_log = nullptr;

// ---------------------------------------------------------------- [SECTION] State

static struct {
  int r = 255, g = 255, b = 255;
  float alpha = 1;
  int blend = BLEND_ALPHA;
  float rotation = 0;
  float sx = 1, sy = 1;
  bool mid_handle = false;
  bool clipped = false;  // the viewport is smaller than the logical screen
  PixRect clip = {0, 0, 0, 0};
} ds;

void set_color(int r, int g, int b) {
  ds.r = std::clamp(r, 0, 255);
  ds.g = std::clamp(g, 0, 255);
  ds.b = std::clamp(b, 0, 255);
}
void set_alpha(float a) { ds.alpha = std::clamp(a, 0.0f, 1.0f); }
float get_alpha() { return ds.alpha; }
void set_blend(int mode) { ds.blend = mode; }
void set_rotation(float degrees) { ds.rotation = degrees; }
void set_scale(float sx, float sy) { ds.sx = sx; ds.sy = sy; }
float get_scale_x() { return ds.sx; }
float get_scale_y() { return ds.sy; }
void auto_mid_handle(bool on) { ds.mid_handle = on; }

void plat_reset_draw_state() {
  bool mid = ds.mid_handle;
  ds = {};
  ds.mid_handle = mid;
  if (plat_renderer) SDL_RenderSetClipRect(plat_renderer, nullptr);
}

void set_viewport(int x, int y, int w, int h) {
  // A viewport covering the whole logical screen means no clipping at all.
  ds.clipped = !(x <= 0 && y <= 0 && x + w >= plat_virtual_w && y + h >= plat_virtual_h);
  ds.clip = {x, y, w, h};
  if (!plat_renderer) return;
  SDL_Rect r{x, y, w, h};
  SDL_RenderSetClipRect(plat_renderer, ds.clipped ? &r : nullptr);
}

void set_virtual_resolution(int w, int h) {
  plat_virtual_w = w;
  plat_virtual_h = h;
  plat_apply_virtual_resolution();
}

static uint32_t big_endian(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; i++) v = v << 8 | p[i];
  return v;
}

// ---------------------------------------------------------------- [SECTION] Files

enum {
  MAX_IMAGE_SIDE = 16384,  // wider or taller pictures are refused: no screen shows them
  MAX_IMAGE_PIXELS = 4096 * 4096,  // and larger ones: a few hostile bytes claiming more
                                   // would cost the decoder gigabytes and seconds
  PNG_SIGNATURE = 8,       // bytes before the first chunk
  PNG_CHUNK_FRAME = 12,    // length, type and checksum around a chunk's data
};
enum { PIC_NONE, PIC_PNG, PIC_JPG, PIC_ICO };
static const char* const pic_type_names[] = {nullptr, "PNG", "JPG", "ICO"};

// The kind of picture file from its first bytes.
static int picture_type(const unsigned char* b, size_t n) {
  if (n >= PNG_SIGNATURE && memcmp(b, "\x89PNG\r\n\x1a\n", PNG_SIGNATURE) == 0) return PIC_PNG;
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return PIC_JPG;
  if (n >= 4 && memcmp(b, "\0\0\1\0", 4) == 0) return PIC_ICO;
  return PIC_NONE;
}

// Width and height from a PNG or JPEG header; false for anything else, a damaged header or
// a picture larger than MAX_IMAGE_SIDE or MAX_IMAGE_PIXELS.
static bool image_file_size(const std::string& path, int* w, int* h) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char b[32];
  size_t n = fread(b, 1, 24, f);
  bool ok = false;
  int type = picture_type(b, n);
  if (type == PIC_PNG && n == 24 && memcmp(b + 12, "IHDR", 4) == 0) {
    uint32_t pw = big_endian(b + 16, 4), ph = big_endian(b + 20, 4);
    ok = pw <= MAX_IMAGE_SIDE && ph <= MAX_IMAGE_SIDE;
    *w = (int)pw, *h = (int)ph;
  } else if (type == PIC_JPG) {
    // Walk the JPEG segments to the frame header.
    fseek(f, 2, SEEK_SET);
    while (fread(b, 1, 4, f) == 4 && b[0] == 0xFF) {
      int marker = b[1], length = (int)big_endian(b + 2, 2);
      bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                   marker != 0xCC;
      if (frame) {
        if (fread(b, 1, 5, f) == 5) *h = (int)big_endian(b + 1, 2), *w = (int)big_endian(b + 3, 2);
        ok = *w <= MAX_IMAGE_SIDE && *h <= MAX_IMAGE_SIDE;
        break;
      }
      if (length < 2 || fseek(f, length - 2, SEEK_CUR) != 0) break;
    }
  }
  fclose(f);
  return ok && *w > 0 && *h > 0 && (int64_t)*w * *h <= MAX_IMAGE_PIXELS;
}

// Every chunk of a PNG lies inside the file, up to the end chunk. Given a chunk whose length
// runs past the end, libpng may go on reading for ever.
static bool png_chunks_whole(const unsigned char* b, size_t n) {
  size_t pos = PNG_SIGNATURE;
  while (pos + PNG_CHUNK_FRAME <= n) {
    uint32_t length = big_endian(b + pos, 4);
    if (length > n - pos - PNG_CHUNK_FRAME) return false;
    if (memcmp(b + pos + 4, "IEND", 4) == 0) return true;
    pos += PNG_CHUNK_FRAME + length;
  }
  return false;
}

// The whole file in memory, decoded by the one decoder its first bytes name (never by
// guessing among all the formats SDL_image knows), as ARGB8888.
SDL_Surface* plat_load_surface(const std::string& path) {
  std::string real = resolve_path(path);
  if (file_type(real) != FILE_REGULAR) return nullptr;
  FILE* f = fopen(real.c_str(), "rb");
  if (!f) return nullptr;
  std::string bytes;
  char buf[1 << 16];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  fclose(f);
  const unsigned char* b = (const unsigned char*)bytes.data();
  int type = picture_type(b, bytes.size());
  if (type == PIC_NONE || (type == PIC_PNG && !png_chunks_whole(b, bytes.size()))) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(b, (int)bytes.size());
  SDL_Surface* raw = rw ? IMG_LoadTyped_RW(rw, 1, pic_type_names[type]) : nullptr;
  if (!raw) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return argb;
}

// ---------------------------------------------------------------- [SECTION] Images

static uint64_t next_serial = 1;
enum { LARGE_BLOCK = 256 << 10 };  // bytes

// Colours premultiplied by their alpha, as the compositor takes them, and the rows' runs.
static void prepare_sheet(Image* img) {
  SDL_Surface* s = img->surf;
  for (int y = 0; y < s->h; y++) {
    uint32_t* row = (uint32_t*)((uint8_t*)s->pixels + (size_t)y * s->pitch);
    for (int x = 0; x < s->w; x++) {
      uint32_t c = row[x], a = c >> 24;
      auto pre = [a](uint32_t ch) { return (ch * a + 127) / 255; };
      if (a < 255)
        row[x] = a << 24 | pre(c >> 16 & 255) << 16 | pre(c >> 8 & 255) << 8 | pre(c & 255);
    }
  }
  make_runs((const uint32_t*)s->pixels, s->w, s->h, s->pitch / 4, &img->runs);
  img->sheet = {(const uint32_t*)s->pixels, s->w, s->h, img->runs.runs.data(),
                img->runs.first.data()};
  release_clear_pages(s->pixels, (size_t)s->h * s->pitch);
}

// A decoded sheet must have the size its header promised: the frames are cut by that.
static void decode_image(DecodeJob* job) {
  Image* img = static_cast<Image*>(job);
  img->surf = plat_load_surface(img->path);
  if (img->surf && (img->surf->w != img->sheet_w || img->surf->h != img->sheet_h ||
                    img->surf->pitch != img->sheet_w * 4)) {
    SDL_FreeSurface(img->surf);
    img->surf = nullptr;
  }
  if (img->surf) prepare_sheet(img);
}

// Waits for the decoded pixels when they are still on their way; false when the file did
// not decode, or took too long. A picture found undecodable only now gets the loaders' log
// line here.
static bool decoded(Image* img) {
  bool done = decode_wait(img);
  bool ok = done && (img->surf || img->tex);
  if (!ok && !img->reported) {
    img->reported = true;
    print_line((img->anim ? "error LoadAnimIm " : "error LoadIm ") + img->asked);
  }
  return ok;
}

// The codecs start, and large blocks of memory (a picture's pixels, a file read whole) come
// straight from the system and go back to it when freed. Left to itself the C library raises
// that limit after the first such block is freed and keeps later ones in its heaps, one heap
// per decoding thread, where the memory of pictures long let go stays with the process.
static bool prepare_decoding() {
  mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
  return IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != 0;
}

// An image of `count` cells of the sheet in that file (the whole picture unless `anim`), cut
// left to right, top to bottom; null when the file is missing, is no PNG or JPEG, or holds
// fewer cells. Its pixels are decoded at its first draw.
static Image* new_image(const std::string& path, bool anim, int cell_w, int cell_h, int first,
                        int count) {
  std::string real = resolve_path(path);
  int w = 0, h = 0;
  if (file_type(real) != FILE_REGULAR || !image_file_size(real, &w, &h)) return nullptr;
  if (!anim) cell_w = w, cell_h = h;
  int per_row = w / cell_w;
  int rows = h / cell_h;
  if (per_row <= 0 || (int64_t)first + count > (int64_t)per_row * rows) return nullptr;
  static bool ready = prepare_decoding();  // before any thread decodes
  (void)ready;
  Image* img = new Image;
  img->path = real;
  img->asked = path;
  img->anim = anim;
  img->reported = false;
  img->serial = next_serial++;
  img->surf = nullptr;
  img->sheet = {nullptr, 0, 0, nullptr, nullptr};
  img->tex = nullptr;
  img->mask_made = false;
  img->sheet_w = w, img->sheet_h = h;
  img->frame_w = cell_w, img->frame_h = cell_h;
  img->first = first, img->count = count, img->per_row = per_row;
  img->hx = ds.mid_handle ? cell_w * 0.5f : 0;
  img->hy = ds.mid_handle ? cell_h * 0.5f : 0;
  img->last_drawn = 0;
  img->run = decode_image;
  live_images.push_back(img);
  return img;
}

Image* load_anim_image(const std::string& path, int cell_w, int cell_h, int first, int count, int) {
  if (cell_w <= 0 || cell_h <= 0 || count <= 0 || first < 0) return nullptr;
  return new_image(path, true, cell_w, cell_h, first, count);
}

Image* load_image(const std::string& path, int) { return new_image(path, false, 0, 0, 0, 1); }

void decode_image_ahead(Image* img) {
  if (img) decode_start(img);
}

// Images freed while a draw of the frame still needs their pixels; deleted at the next frame.
static std::vector<Image*> doomed;

static void delete_image(Image* img) {
  if (img->tex) SDL_DestroyTexture(img->tex);
  SDL_FreeSurface(img->surf);
  std::erase(live_images, img);
  delete img;
}

void free_image(Image* img) {
  if (!img || !decode_forget(img)) return;  // a decoder stuck in it still holds it
  if (plat_raster == RASTER_COMPOSE && img->surf && compose_uses(&img->sheet))
    doomed.push_back(img);
  else
    delete_image(img);
}

// ------------------------------------------------ Pictures not drawn lately

static size_t image_bytes(const Image* img) {
  return img->surf || img->tex ? (size_t)img->sheet_w * img->sheet_h * 4 : 0;
}

// Back to the state of a picture just loaded: decoded again at its next draw.
static void release_pixels(Image* img) {
  if (img->tex) SDL_DestroyTexture(img->tex);
  SDL_FreeSurface(img->surf);
  img->tex = nullptr;
  img->surf = nullptr;
  img->sheet = {nullptr, 0, 0, nullptr, nullptr};
  img->runs = {};
  img->state = JOB_IDLE;
}

size_t plat_decoded_bytes() {
  size_t bytes = 0;
  for (const Image* img : live_images)
    if (img->state == JOB_DONE) bytes += image_bytes(img);
  return bytes;
}

// Gives up the pixels of pictures not drawn for IDLE_FRAMES; with measurements asked for,
// logs what the decoded pictures hold whenever that changes.
static void sweep_idle_images() {
  for (Image* img : live_images) {
    bool idle = frames_begun - img->last_drawn > IDLE_FRAMES;
    if (idle && img->state == JOB_DONE && image_bytes(img)) release_pixels(img);
  }
  static size_t logged = 0;
  size_t bytes = plat_decoded_bytes();
  if (bytes != logged && stats_requested())
    print_line("pictures decoded " + std::to_string(bytes >> 10) + " KiB");
  logged = bytes;
}

void plat_begin_frame() {
  for (Image* img : doomed) delete_image(img);
  doomed.clear();
  compose_clear();
  ds.clipped = false;  // clearing the screen lifts the viewport, as it always has
  if (++frames_begun % SWEEP_FRAMES == 0) sweep_idle_images();
}

void set_image_handle(Image* img, float x, float y) {
  if (!img) return;
  img->hx = x;
  img->hy = y;
}

int image_width(const Image* img) { return img ? img->frame_w : 0; }
int image_height(const Image* img) { return img ? img->frame_h : 0; }
int image_frames(const Image* img) { return img ? img->count : 0; }

static SDL_Rect frame_rect(const Image* img, int frame) {
  int cell = img->first + frame;
  return {cell % img->per_row * img->frame_w, cell / img->per_row * img->frame_h, img->frame_w,
          img->frame_h};
}

// ---------------------------------------------------------------- [SECTION] Drawing

// Smaller scales draw nothing anyone could see, and would overflow the fixed point.
constexpr float MIN_SCALE = 1.0f / 4096;
constexpr double FIX_ONE = 65536;
constexpr int64_t STEP_GRAIN = 16, START_GRAIN = 256;  // in 1/65536 frame pixel

// The rectangle (x1, y1)-(x2, y2), widened to whole pixels, within the viewport; empty when
// nothing of it is left.
static PixRect clipped_box(double x1, double y1, double x2, double y2) {
  PixRect area = ds.clipped ? ds.clip : PixRect{0, 0, plat_virtual_w, plat_virtual_h};
  x1 = std::max(std::floor(x1), (double)std::max(area.x, 0));
  y1 = std::max(std::floor(y1), (double)std::max(area.y, 0));
  x2 = std::min(std::ceil(x2), (double)std::min(area.x + area.w, plat_virtual_w));
  y2 = std::min(std::ceil(y2), (double)std::min(area.y + area.h, plat_virtual_h));
  if (!(x2 > x1 && y2 > y1)) return {0, 0, 0, 0};
  return {(int)x1, (int)y1, (int)(x2 - x1), (int)(y2 - y1)};
}

// The draw as the compositor takes it; false when it touches no pixel.
static bool compose_op(Image* img, float x, float y, int frame, DrawOp* op) {
  if (std::fabs(ds.sx) < MIN_SCALE || std::fabs(ds.sy) < MIN_SCALE) return false;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(ds.rotation)) return false;
  SDL_Rect src = frame_rect(img, frame);
  op->sheet = &img->sheet;
  op->picture = img->serial;
  op->name = img->asked.c_str();
  op->src = {src.x, src.y, src.w, src.h};
  op->r = (uint8_t)ds.r, op->g = (uint8_t)ds.g, op->b = (uint8_t)ds.b;
  op->a = (uint8_t)std::lround(ds.alpha * 255);
  op->blend = ds.blend == BLEND_SOLID || ds.blend == BLEND_LIGHT ? ds.blend : BLEND_ALPHA;
  if (op->a == 0 && op->blend != BLEND_SOLID) return false;  // a flash at its dark moments
  op->copy = ds.rotation == 0 && ds.sx == 1 && ds.sy == 1;
  op->dx = op->dy = 0;
  op->ux = op->uy = op->u0 = op->vx = op->vy = op->v0 = 0;
  if (op->copy) {
    // Whole pixels: the frame lands where its handle's pixel is nearest.
    double dx = std::floor(x - img->hx + 0.5), dy = std::floor(y - img->hy + 0.5);
    op->box = clipped_box(dx, dy, dx + img->frame_w, dy + img->frame_h);
    op->dx = (int)std::clamp(dx, -1e9, 1e9), op->dy = (int)std::clamp(dy, -1e9, 1e9);
    return op->box.w > 0;
  }
  // The bounds of the frame's corners, turned and scaled about the handle.
  double turn = ds.rotation * M_PI / 180, c = std::cos(turn), s = std::sin(turn);
  double lo_x = 1e18, lo_y = 1e18, hi_x = -1e18, hi_y = -1e18;
  for (int corner = 0; corner < 4; corner++) {
    double a = ((corner & 1) * img->frame_w - img->hx) * ds.sx;
    double b = ((corner >> 1) * img->frame_h - img->hy) * ds.sy;
    double px = x + c * a - s * b, py = y + s * a + c * b;
    lo_x = std::min(lo_x, px), hi_x = std::max(hi_x, px);
    lo_y = std::min(lo_y, py), hi_y = std::max(hi_y, py);
  }
  op->box = clipped_box(lo_x, lo_y, hi_x, hi_y);
  if (op->box.w <= 0) return false;
  // A canvas pixel's centre, taken back through the turn and the scale about the handle:
  // steps from pixel to pixel to 1/4096 of a frame pixel, the start to 1/256. Finer changes
  // cannot be seen, and so a picture easing slowly into place repaints only when it shows.
  // The start is rounded at the box's corner, so that a draw moved by whole pixels takes the
  // very same samples: those kept of it are moved rather than taken anew.
  auto fix = [](double v, int64_t grain) {
    return (int64_t)std::llround(v * FIX_ONE / grain) * grain;
  };
  double cx = op->box.x + 0.5 - x, cy = op->box.y + 0.5 - y;
  op->ux = fix(c / ds.sx, STEP_GRAIN), op->uy = fix(s / ds.sx, STEP_GRAIN);
  op->vx = fix(-s / ds.sy, STEP_GRAIN), op->vy = fix(c / ds.sy, STEP_GRAIN);
  op->u0 = fix(img->hx + (c * cx + s * cy) / ds.sx, START_GRAIN) - op->ux * op->box.x -
           op->uy * op->box.y;
  op->v0 = fix(img->hy + (-s * cx + c * cy) / ds.sy, START_GRAIN) - op->vx * op->box.x -
           op->vy * op->box.y;
  return true;
}

// ------------------------------------------------ SDL's renderer

// The picture's texture, made at its first draw; from then on it is the picture's one copy.
static SDL_Texture* texture_of(Image* img) {
  if (img->tex || !img->surf) return img->tex;
  img->tex = SDL_CreateTextureFromSurface(plat_renderer, img->surf);
  if (!img->tex) return nullptr;
  SDL_SetTextureScaleMode(img->tex, SDL_ScaleModeLinear);
  SDL_FreeSurface(img->surf);
  img->surf = nullptr;
  img->sheet = {nullptr, 0, 0, nullptr, nullptr};
  img->runs = {};
  return img->tex;
}

// Blend modes for premultiplied colours.
static SDL_BlendMode sdl_blend(int mode) {
  static const SDL_BlendMode over = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  static const SDL_BlendMode light = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  if (mode == BLEND_SOLID) return SDL_BLENDMODE_NONE;
  return mode == BLEND_LIGHT ? light : over;
}

static void draw_rendered(Image* img, float x, float y, int frame) {
  SDL_Texture* tex = texture_of(img);
  if (!tex) return;
  // A mirrored image turns about its handle, so the handle moves to the mirrored side.
  float ax = std::fabs(ds.sx), ay = std::fabs(ds.sy);
  float hx = ds.sx < 0 ? img->frame_w - img->hx : img->hx;
  float hy = ds.sy < 0 ? img->frame_h - img->hy : img->hy;
  SDL_Rect src = frame_rect(img, frame);
  SDL_FRect dst{x - hx * ax, y - hy * ay, img->frame_w * ax, img->frame_h * ay};
  SDL_FPoint centre{hx * ax, hy * ay};
  int flip = (ds.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ds.sy < 0 ? SDL_FLIP_VERTICAL : 0);
  // Premultiplied colours take the opacity into the tint, except when drawn solid.
  float a = ds.blend == BLEND_SOLID ? 1 : ds.alpha;
  SDL_SetTextureColorMod(tex, (Uint8)std::lround(ds.r * a), (Uint8)std::lround(ds.g * a),
                         (Uint8)std::lround(ds.b * a));
  SDL_SetTextureAlphaMod(tex, (Uint8)std::lround(ds.alpha * 255));
  SDL_SetTextureBlendMode(tex, sdl_blend(ds.blend));
  SDL_RenderCopyExF(plat_renderer, tex, &src, &dst, ds.rotation, &centre, (SDL_RendererFlip)flip);
}

void draw_image(Image* img, float x, float y, int frame) {
  if (!img || frame < 0 || frame >= img->count) return;
  if (plat_draw_log)
    plat_draw_log->push_back(
        {img, frame, x, y, ds.r, ds.g, ds.b, ds.alpha, ds.blend, ds.rotation, ds.sx, ds.sy,
         ds.clipped ? ds.clip : PixRect{0, 0, plat_virtual_w, plat_virtual_h}});
  if (plat_raster == RASTER_NONE || ds.sx == 0 || ds.sy == 0 || !decoded(img)) return;
  img->last_drawn = frames_begun;
  DrawOp op;
  if (plat_raster == RASTER_RENDERER)
    draw_rendered(img, x, y, frame);
  else if (compose_op(img, x, y, frame, &op))
    compose_add(op);
}

// ---------------------------------------------------------------- [SECTION] Collision

// The sheet's opaque pixels (alpha of at least half), from the decoded pixels or, once a
// texture holds those, from the file again.
static bool mask_of(Image* img) {
  if (img->mask_made) return !img->mask.empty();
  img->mask_made = true;
  if (!decoded(img)) return false;
  SDL_Surface* s = img->surf ? img->surf : plat_load_surface(img->path);
  if (!s) return false;
  img->mask.assign(((size_t)s->w * s->h + 7) / 8, 0);
  for (int y = 0; y < s->h; y++) {
    const uint32_t* row = (const uint32_t*)((const uint8_t*)s->pixels + (size_t)y * s->pitch);
    for (int x = 0; x < s->w; x++) {
      size_t bit = (size_t)y * s->w + x;
      if (row[x] >> 24 >= 128) img->mask[bit / 8] |= (uint8_t)(1 << bit % 8);
    }
  }
  if (s != img->surf) SDL_FreeSurface(s);
  return true;
}

static bool opaque_at(const Image* img, int frame, int px, int py) {
  SDL_Rect r = frame_rect(img, frame);
  size_t bit = (size_t)(r.y + py) * img->sheet_w + r.x + px;
  return img->mask[bit / 8] >> bit % 8 & 1;
}

bool images_collide(Image* a, float ax, float ay, int fa, Image* b, float bx, float by, int fb) {
  if (!a || !b || fa < 0 || fa >= a->count || fb < 0 || fb >= b->count) return false;
  if (!mask_of(a) || !mask_of(b)) return false;
  int a0x = (int)std::floor(ax - a->hx), a0y = (int)std::floor(ay - a->hy);
  int b0x = (int)std::floor(bx - b->hx), b0y = (int)std::floor(by - b->hy);
  int x1 = std::max(a0x, b0x), y1 = std::max(a0y, b0y);
  int x2 = std::min(a0x + a->frame_w, b0x + b->frame_w);
  int y2 = std::min(a0y + a->frame_h, b0y + b->frame_h);
  for (int y = y1; y < y2; y++)
    for (int x = x1; x < x2; x++)
      if (opaque_at(a, fa, x - a0x, y - a0y) && opaque_at(b, fb, x - b0x, y - b0y)) return true;
  return false;
}

// ---------------------------------------------------------------- [SECTION] Pointer mapping

static void letterbox(int win_w, int win_h, int virt_w, int virt_h, float* scale, float* ox,
                      float* oy) {
  *scale = std::min((float)win_w / virt_w, (float)win_h / virt_h);
  *ox = (win_w - virt_w * *scale) * 0.5f;
  *oy = (win_h - virt_h * *scale) * 0.5f;
}

// Positions are taken at pixel centres, so an unscaled window maps one to one and the
// inverse lands back on the same pixel.
void window_to_mode(float wx, float wy, int win_w, int win_h, int mode_w, int mode_h, int virt_w,
                    int virt_h, int* mx, int* my) {
  if (win_w <= 0 || win_h <= 0 || virt_w <= 0 || virt_h <= 0) {
    *mx = (int)wx;
    *my = (int)wy;
    return;
  }
  float scale, ox, oy;
  letterbox(win_w, win_h, virt_w, virt_h, &scale, &ox, &oy);
  float x = (wx + 0.5f - ox) / scale * mode_w / virt_w;
  float y = (wy + 0.5f - oy) / scale * mode_h / virt_h;
  *mx = std::clamp((int)std::floor(x), 0, mode_w - 1);
  *my = std::clamp((int)std::floor(y), 0, mode_h - 1);
}

void mode_to_window(int mx, int my, int win_w, int win_h, int mode_w, int mode_h, int virt_w,
                    int virt_h, float* wx, float* wy) {
  float scale, ox, oy;
  letterbox(win_w, win_h, virt_w, virt_h, &scale, &ox, &oy);
  *wx = ox + (mx + 0.5f) * virt_w / mode_w * scale - 0.5f;
  *wy = oy + (my + 0.5f) * virt_h / mode_h * scale - 0.5f;
}

bool display_can_show(int w, int h, int desk_w, int desk_h, const DisplayMode* modes, int count) {
  if (w <= desk_w && h <= desk_h) return true;
  for (int i = 0; i < count; i++)
    if (modes[i].w == w && modes[i].h == h) return true;
  return false;
}
