// compose.cpp -- the software drawing path: the frame's draws are recorded, and at its end
// only the parts of the picture whose draws differ from the previous frame's are painted
// again.
//
// The canvas is cut into tiles of TILE x TILE pixels. Every draw has a fingerprint (which
// picture and frame, where, how tinted and blended, which pixels it may touch); a tile's
// fingerprint folds those of the draws touching it, in drawing order. A tile whose
// fingerprint is the one of the frame already on the canvas holds the right pixels; the
// others are cleared and painted again from the draws that touch them, and reported so
// that only they are sent to the window.
//
// A tile wholly covered by an opaque draw (a solid one, or one whose picture is opaque over
// the whole tile, drawn plainly) shows nothing of what was drawn before it there: the tile's
// fingerprint and its repaint start at the last such draw, so that what moves behind a stone
// or under a solid backdrop costs nothing.
//
// Every pixel is painted from its draw's own numbers (fixed-point positions, no sums that
// depend on where a repaint starts), so a partial repaint gives exactly the pixels of a
// full one. The self check paints whole frames apart and compares.
//
// Pixels are premultiplied ARGB, 32 bits, in pictures and canvas alike: an opaque run is
// copied, a transparent one skipped, and a window of 24-bit depth takes the canvas as it is.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "backend.h"

enum {
  TILE = 16,              // pixels per side of a tile
  SAMPLES_BYTES = 8 << 20,  // at most this much memory keeps the samples of scaled draws,
  TINTED_BYTES = 18 << 20,  // and this much the tinted pixels of unscaled ones (four layers
                            // of background over a whole screen)
  STEADY_FRAMES = 8,      // frames running an unscaled tinted draw must stay alike to be kept
  FIX_ONE = 1 << 16,      // 1.0 in the 16.16 fixed point of frame positions
  FIX_HALF = FIX_ONE / 2,
  FULL = 256,             // the weight of a whole colour in the blending arithmetic
};

// Pixels one picture cost since the last report: blended plainly, blended with a tint or an
// opacity, copied whole, and sampled anew from a scaled or turned frame; and the pixels of
// its draws not drawn alike the frame before (which make the tiles under them change).
struct PaintCount {
  std::string name;  // kept: the picture may be let go before the report
  uint64_t blended, tinted, copied, sampled, moved;
};

// A draw's pixels worked out once (kept frames), with the draw they serve.
struct Kept {
  DrawOp op;
  std::vector<uint32_t> px;
  RunTable runs;
  Sheet sheet;
};

static struct {
  std::vector<DrawOp> ops;            // this frame's draws, in order
  std::vector<uint64_t> prints, keys; // per draw: its fingerprint, its kept key (0: none)
  std::unordered_map<uint64_t, Kept> kept;  // by kept_key
  // Kept keys wanted in this frame and the last, with the frames running each was wanted in.
  std::unordered_map<uint64_t, int> wanted, wanted_before;
  size_t kept_bytes[2] = {0, 0};     // held by kept frames: of scaled draws, of unscaled
  std::vector<uint64_t> tiles, shown; // fingerprints: this frame's, and the canvas's
  std::vector<int> cover;             // per tile: the last draw covering it whole, or -1
  // The tiles an opaque draw covers, by its fingerprint: a draw that stays where it is (a
  // backdrop, a resting stone) is looked at once; those of no draw in a frame are let go.
  std::unordered_map<uint64_t, std::vector<uint8_t>> covered, covered_before;
  std::vector<uint8_t> changed;       // per tile: painted afresh this frame
  std::vector<int> changed_from, changed_to;  // per row of tiles: its first and last changed
  int tiles_w = 0, tiles_h = 0;
  Canvas canvas = {nullptr, 0, 0, 0}; // the canvas painted last
  int check_every = 0, frames = 0;
  SelfCheck check = {0, 0, 0};
  std::vector<uint32_t> scratch;      // the self check's full repaint
  bool counting = false;              // paint counts are kept (measurements)
  std::unordered_map<uint64_t, PaintCount> counts;  // by picture
  std::unordered_set<uint64_t> drawn, drawn_before;  // the fingerprints of the draws
  PaintCount* count = nullptr;        // the picture being painted, while counting
  uint64_t area = 0;                  // canvas pixels painted afresh since the report
  int counted_frames = 0;
} cmp;

// ---------------------------------------------------------------- [SECTION] Pixels
// Two colour channels at a time: red and blue in the low half-words, alpha and green in the
// high ones, each with room above it for the arithmetic. The same arithmetic serves one
// pixel (uint32_t) and four side by side (Px4, one vector register).

typedef uint32_t Px4 __attribute__((vector_size(16)));
typedef uint16_t Halves8 __attribute__((vector_size(16)));
constexpr uint32_t LANES = 0x00FF00FF, LANE_CARRY = 0x00010001, WHOLE = 256;

// x times k in each half of each pixel, x's halves at most 255 and k at most 256, so that no
// product reaches into the other half.
static inline uint32_t mul_halves(uint32_t x, uint32_t k) { return x * k; }
static inline Px4 mul_halves(Px4 x, Px4 k) { return (Px4)((Halves8)x * (Halves8)(k | k << 16)); }

// a + (b - a) * f / 256 per channel, f 0..256.
static inline uint32_t mix(uint32_t a, uint32_t b, uint32_t f) {
  uint32_t rb = ((a & LANES) * (FULL - f) + (b & LANES) * f) >> 8 & LANES;
  uint32_t ag = (((a >> 8) & LANES) * (FULL - f) + ((b >> 8) & LANES) * f) & ~LANES;
  return rb | ag;
}

// Source over destination; s is premultiplied.
template <class P>
static inline P over(P d, P s) {
  P k = WHOLE - (s >> 24);
  P rb = mul_halves(d & LANES, k) >> 8 & LANES;
  P ag = mul_halves((d >> 8) & LANES, k) & ~LANES;
  return s + (rb | ag);
}

// Destination plus source, each channel held at 255.
template <class P>
static inline P add(P d, P s) {
  P rb = (d & LANES) + (s & LANES);
  P ag = ((d >> 8) & LANES) + ((s >> 8) & LANES);
  P rb_over = (rb >> 8) & LANE_CARRY, ag_over = (ag >> 8) & LANE_CARRY;
  rb = (rb | ((rb_over << 8) - rb_over)) & LANES;
  ag = (ag | ((ag_over << 8) - ag_over)) & LANES;
  return rb | ag << 8;
}

// Tint and opacity as multipliers 0..256 for each channel of a premultiplied colour.
struct Tint {
  uint32_t a, r, g, b;
  bool plain;  // all 256: the colour stays as it is
};

static Tint tint_of(const DrawOp& op) {
  // Solid drawing ignores opacity; the others scale the colour by it, as premultiplied
  // colours need. No colour multiplier exceeds the alpha one, so no channel of a tinted
  // colour exceeds its alpha.
  uint32_t a = ((op.blend == BLEND_SOLID ? 255 : op.a) * FULL + 127) / 255;
  auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  Tint t = {a, scale(op.r), scale(op.g), scale(op.b), false};
  t.plain = t.a == FULL && t.r == FULL && t.g == FULL && t.b == FULL;
  return t;
}

template <class P>
static inline P tinted(P s, const Tint& t) {
  return ((s >> 24) * t.a >> 8) << 24 | (((s >> 16) & 255u) * t.r >> 8) << 16 |
         (((s >> 8) & 255u) * t.g >> 8) << 8 | ((s & 255u) * t.b >> 8);
}

template <int BLEND, class P>
static inline P put(P d, P s) {
  if (BLEND == BLEND_SOLID) return s;
  return BLEND == BLEND_LIGHT ? add(d, s) : over(d, s);
}

// n source pixels put onto n destination pixels, four at a time, without a branch: a clear
// source pixel leaves its destination as it is and an opaque one drawn over replaces it by
// the arithmetic itself, and the runs send the long clear and opaque stretches elsewhere.
template <int BLEND, bool PLAIN>
static void put_run(uint32_t* d, const uint32_t* s, int n, const Tint& t) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Px4 sv, dv;
    memcpy(&sv, s + i, sizeof sv);
    memcpy(&dv, d + i, sizeof dv);
    dv = put<BLEND>(dv, PLAIN ? sv : tinted(sv, t));
    memcpy(d + i, &dv, sizeof dv);
  }
  for (; i < n; i++) d[i] = put<BLEND>(d[i], PLAIN ? s[i] : tinted(s[i], t));
}

using RunPutter = void (*)(uint32_t*, const uint32_t*, int, const Tint&);

static RunPutter run_putter(int blend, bool plain) {
  if (blend == BLEND_SOLID) return plain ? put_run<BLEND_SOLID, true> : put_run<BLEND_SOLID, false>;
  if (blend == BLEND_LIGHT) return plain ? put_run<BLEND_LIGHT, true> : put_run<BLEND_LIGHT, false>;
  return plain ? put_run<BLEND_ALPHA, true> : put_run<BLEND_ALPHA, false>;
}

static inline void put_pixel(uint32_t* d, uint32_t s, int blend) {
  if (blend == BLEND_SOLID)
    *d = s;
  else if (blend == BLEND_LIGHT)
    *d = add(*d, s);
  else
    *d = over(*d, s);
}

static PixRect intersect(const PixRect& a, const PixRect& b) {
  int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
  int x2 = std::min(a.x + a.w, b.x + b.w), y2 = std::min(a.y + a.h, b.y + b.h);
  return {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

// ---------------------------------------------------------------- [SECTION] Runs

// The memory pages of a picture that hold only clear pixels go back to the system: a page
// given back reads as zeros all the same, and large pictures (the fonts' glyph cells, the
// open sky of the background layers) are largely clear.
void release_clear_pages(void* px, size_t bytes) {
  const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
  uintptr_t first = ((uintptr_t)px + page - 1) & ~(page - 1);
  uintptr_t end = ((uintptr_t)px + bytes) & ~(page - 1);
  uintptr_t clear_from = 0;  // the start of the clear pages found in a row, or 0
  for (uintptr_t p = first; p <= end; p += page) {
    const uint64_t* words = (const uint64_t*)p;
    bool clear = p < end && std::all_of(words, words + page / 8, [](uint64_t w) { return !w; });
    if (clear && !clear_from) clear_from = p;
    if (!clear && clear_from) {
      madvise((void*)clear_from, p - clear_from, MADV_DONTNEED);
      clear_from = 0;
    }
  }
}

void make_runs(const uint32_t* px, int w, int h, int pitch, RunTable* out) {
  out->runs.clear();
  out->first.assign((size_t)h + 1, 0);
  for (int y = 0; y < h; y++) {
    out->first[y] = (uint32_t)out->runs.size();
    const uint32_t* row = px + (size_t)y * pitch;
    size_t row_start = out->runs.size();
    for (int x = 0; x < w;) {
      uint32_t a = row[x] >> 24;
      int kind = a == 0 ? SPAN_CLEAR : a == 255 ? SPAN_OPAQUE : SPAN_MIXED, end = x + 1;
      while (end < w && (row[end] >> 24 == 0 ? SPAN_CLEAR : row[end] >> 24 == 255 ? SPAN_OPAQUE
                                                                                : SPAN_MIXED) == kind)
        end++;
      // A short clear or opaque stretch after mixed pixels joins them.
      bool after_mixed = out->runs.size() > row_start && out->runs.back().kind() == SPAN_MIXED;
      if (kind != SPAN_MIXED && end - x < RUN_MIN && after_mixed && end < w) kind = SPAN_MIXED;
      if (out->runs.size() > row_start && out->runs.back().kind() == kind)
        out->runs.back().end_kind = (uint32_t)end << 2 | kind;
      else
        out->runs.push_back({(uint32_t)end << 2 | (uint32_t)kind});
      x = end;
    }
  }
  out->first[h] = (uint32_t)out->runs.size();
}

// The run of row y holding pixel x.
static const Run* run_at(const Sheet& sh, int y, int x) {
  const Run* begin = sh.runs + sh.first[y];
  const Run* end = sh.runs + sh.first[y + 1];
  return std::upper_bound(begin, end, x, [](int v, const Run& r) { return v < r.end(); });
}

// ---------------------------------------------------------------- [SECTION] Painting

// A run of n frame pixels onto n canvas pixels, unscaled: the picture's clear runs skipped,
// its opaque ones copied when drawn plainly over, the rest blended.
static void paint_run(uint32_t* d, const Sheet& sh, int sx, int sy, int n, int blend,
                      const Tint& t) {
  const uint32_t* s = sh.px + (size_t)sy * sh.w + sx;
  if (t.plain && blend == BLEND_SOLID) {
    memcpy(d, s, n * sizeof *d);
    if (cmp.count) cmp.count->copied += n;
    return;
  }
  RunPutter putter = run_putter(blend, t.plain);
  const Run* r = run_at(sh, sy, sx);
  for (int i = 0; i < n; r++) {
    int stretch = std::min(n, r->end() - sx) - i, kind = r->kind();
    if (kind == SPAN_OPAQUE && t.plain && blend == BLEND_ALPHA) {
      memcpy(d + i, s + i, stretch * sizeof *d);
      if (cmp.count) cmp.count->copied += stretch;
    } else if (kind != SPAN_CLEAR || blend == BLEND_SOLID) {
      putter(d + i, s + i, stretch, t);
      if (cmp.count) (t.plain ? cmp.count->blended : cmp.count->tinted) += stretch;
    }
    i += stretch;
  }
}

// A frame (src of the sheet) whose top left corner lands on canvas pixel (dx, dy), unscaled,
// painted within r.
static void paint_copy(const Sheet& sh, const PixRect& src, int dx, int dy, int blend,
                       const Canvas& c, const PixRect& r, const Tint& t) {
  for (int y = r.y; y < r.y + r.h; y++)
    paint_run(c.px + (size_t)y * c.pitch + r.x, sh, src.x + r.x - dx, src.y + y - dy, r.w,
              blend, t);
}

// The frame's colour at (u, v), given in 1/65536 pixel: the mean of the four nearest frame
// pixels weighted by nearness, held at the frame's edges.
static inline uint32_t sample(const Sheet& sh, const PixRect& f, int64_t u, int64_t v) {
  int64_t su = u - FIX_HALF, sv = v - FIX_HALF;
  int iu = (int)(su >> 16), iv = (int)(sv >> 16);
  uint32_t fu = (uint32_t)(su >> 8) & 255, fv = (uint32_t)(sv >> 8) & 255;
  if (iu < 0) iu = 0, fu = 0;
  if (iu >= f.w - 1) iu = f.w - 1, fu = 0;
  if (iv < 0) iv = 0, fv = 0;
  if (iv >= f.h - 1) iv = f.h - 1, fv = 0;
  const uint32_t* p = sh.px + (size_t)(f.y + iv) * sh.w + f.x + iu;
  uint32_t top = fu ? mix(p[0], p[1], fu) : p[0];
  if (!fv) return top;
  const uint32_t* q = p + sh.w;
  return mix(top, fu ? mix(q[0], q[1], fu) : q[0], fv);
}

static void paint_transformed(const DrawOp& op, const Canvas& c, const PixRect& r,
                              const Tint& t) {
  if (cmp.count) cmp.count->sampled += (uint64_t)r.w * r.h;
  int64_t fw = (int64_t)op.src.w << 16, fh = (int64_t)op.src.h << 16;
  for (int y = r.y; y < r.y + r.h; y++) {
    uint32_t* d = c.px + (size_t)y * c.pitch;
    int64_t u = op.ux * r.x + op.uy * y + op.u0, v = op.vx * r.x + op.vy * y + op.v0;
    for (int x = r.x; x < r.x + r.w; x++, u += op.ux, v += op.vx) {
      if (u < 0 || v < 0 || u >= fw || v >= fh) continue;
      uint32_t s = sample(*op.sheet, op.src, u, v);
      if (s == 0 && op.blend != BLEND_SOLID) continue;
      put_pixel(d + x, t.plain ? s : tinted(s, t), op.blend);
    }
  }
}

// ---------------------------------------------------------------- [SECTION] Kept frames
// A scaled or turned draw samples its frame anew for every pixel it paints, and a tinted or
// faded one works its tint into every pixel. One drawn alike in two frames running (same
// frame, transform, tint and size of box, wherever the box lies) is worked out once into a
// picture of its own over its box and from then on painted like a plain unscaled frame,
// until a frame goes by without it: the samples of a scaled draw (its tint still applied as
// it is painted), the tinted pixels of an unscaled one. Those are the very pixels direct
// painting works out, so both give the same picture; the self check paints directly.

// Scaled drawing solid paints only where the frame reaches, so it is always painted directly.
static bool kept_kind(const DrawOp& op) {
  return op.copy ? !tint_of(op).plain : op.blend != BLEND_SOLID;
}

// Where the frame is sampled at the box's top left pixel: with the steps and the box's size,
// all that decides the samples, wherever the box lies. An unscaled frame's pixel there.
static int64_t u_at_box(const DrawOp& op) {
  return op.copy ? op.src.x + op.box.x - op.dx : op.ux * op.box.x + op.uy * op.box.y + op.u0;
}
static int64_t v_at_box(const DrawOp& op) {
  return op.copy ? op.src.y + op.box.y - op.dy : op.vx * op.box.x + op.vy * op.box.y + op.v0;
}

// What decides a kept frame's pixels: for an unscaled draw its tint too, since that is
// worked into them.
static uint64_t kept_key(const DrawOp& op) {
  int64_t tint = op.copy ? (int64_t)(op.r << 24 | op.g << 16 | op.b << 8 | op.a) << 8 | op.blend : -1;
  const int64_t parts[] = {(int64_t)op.picture, op.src.x, op.src.y, op.src.w, op.src.h,
                           op.ux, op.uy, op.vx, op.vy, u_at_box(op), v_at_box(op),
                           op.box.w, op.box.h, tint};
  uint64_t h = 0x243F6A8885A308D3ull;
  for (int64_t p : parts) h = (h ^ (uint64_t)p) * 0x100000001B3ull ^ h >> 31;
  return h;
}

static bool same_kept(const DrawOp& a, const DrawOp& b) {
  bool same_tint = !a.copy || (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a &&
                               a.blend == b.blend);
  return a.copy == b.copy && same_tint && a.picture == b.picture && a.src.x == b.src.x &&
         a.src.y == b.src.y && a.src.w == b.src.w && a.src.h == b.src.h && a.ux == b.ux &&
         a.uy == b.uy && a.vx == b.vx && a.vy == b.vy && u_at_box(a) == u_at_box(b) &&
         v_at_box(a) == v_at_box(b) && a.box.w == b.box.w && a.box.h == b.box.h;
}

// The draw's pixels over its box: an unscaled frame's with its tint worked in, a scaled
// one's samples (0 where the frame does not reach).
static void keep_into(const DrawOp& op, Kept* out) {
  const PixRect& b = op.box;
  out->px.assign((size_t)b.w * b.h, 0);
  if (op.copy) {
    Tint t = tint_of(op);
    const uint32_t* from = op.sheet->px + (size_t)v_at_box(op) * op.sheet->w + u_at_box(op);
    for (int y = 0; y < b.h; y++)
      for (int x = 0; x < b.w; x++)
        out->px[(size_t)y * b.w + x] = tinted(from[(size_t)y * op.sheet->w + x], t);
  } else {
    int64_t fw = (int64_t)op.src.w << 16, fh = (int64_t)op.src.h << 16;
    for (int y = 0; y < b.h; y++) {
      uint32_t* d = &out->px[(size_t)y * b.w];
      int64_t u = op.ux * b.x + op.uy * (b.y + y) + op.u0;
      int64_t v = op.vx * b.x + op.vy * (b.y + y) + op.v0;
      for (int x = 0; x < b.w; x++, u += op.ux, v += op.vx)
        if (u >= 0 && v >= 0 && u < fw && v < fh) d[x] = sample(*op.sheet, op.src, u, v);
    }
  }
  make_runs(out->px.data(), b.w, b.h, b.w, &out->runs);
  out->sheet = {out->px.data(), b.w, b.h, out->runs.runs.data(), out->runs.first.data()};
  release_clear_pages(out->px.data(), out->px.size() * sizeof(uint32_t));
}

// The pixels' memory (the runs are small beside it).
static size_t kept_bytes(const DrawOp& op) { return (size_t)op.box.w * op.box.h * 4; }

// The draw's kept pixels: kept from before, made now if the draw was in the last frame too
// (an unscaled one in the last STEADY_FRAMES: a tint that changes every few frames, as a
// fade does, would cost a whole frame's tinting each time), else null.
static const Sheet* kept_for(const DrawOp& op, uint64_t key) {
  auto it = cmp.kept.find(key);
  if (it != cmp.kept.end()) return same_kept(it->second.op, op) ? &it->second.sheet : nullptr;
  size_t bytes = kept_bytes(op);
  auto before = cmp.wanted_before.find(key);
  int running = before == cmp.wanted_before.end() ? 0 : before->second;
  size_t budget = op.copy ? TINTED_BYTES : SAMPLES_BYTES;
  if (running < (op.copy ? STEADY_FRAMES : 1) || cmp.kept_bytes[op.copy] + bytes > budget)
    return nullptr;
  Kept& k = cmp.kept[key];
  k.op = op;
  keep_into(op, &k);
  cmp.kept_bytes[op.copy] += bytes;
  return &k.sheet;
}

// Kept frames no draw of this frame wants go; this frame's wants are remembered.
static void forget_unwanted_kept() {
  for (auto it = cmp.kept.begin(); it != cmp.kept.end();) {
    if (cmp.wanted.count(it->first)) {
      ++it;
      continue;
    }
    cmp.kept_bytes[it->second.op.copy] -= kept_bytes(it->second.op);
    it = cmp.kept.erase(it);
  }
  std::swap(cmp.wanted, cmp.wanted_before);
  cmp.wanted.clear();
}

// The draw painted within area; from its kept pixels when it has them (an unscaled draw's
// hold its tint already).
static void paint(const DrawOp& op, const Sheet* kept, const Canvas& c, const PixRect& area) {
  PixRect r = intersect(op.box, area);
  if (r.w <= 0 || r.h <= 0) return;
  Tint t = tint_of(op);
  if (kept) {
    if (op.copy) t = {FULL, FULL, FULL, FULL, true};
    paint_copy(*kept, {0, 0, op.box.w, op.box.h}, op.box.x, op.box.y, op.blend, c, r, t);
  } else if (op.copy) {
    paint_copy(*op.sheet, op.src, op.dx, op.dy, op.blend, c, r, t);
  } else {
    paint_transformed(op, c, r, t);
  }
}

static void clear_rect(const Canvas& c, const PixRect& r) {
  for (int y = r.y; y < r.y + r.h; y++)
    memset(c.px + (size_t)y * c.pitch + r.x, 0, r.w * sizeof(uint32_t));
}

// Paints an area afresh, sampling scaled frames anew rather than from those kept.
static void paint_area(const Canvas& c, const PixRect& area) {
  clear_rect(c, area);
  for (const DrawOp& op : cmp.ops) paint(op, nullptr, c, area);
}

// ---------------------------------------------------------------- [SECTION] Damage

// The fingerprint of everything that decides a draw's pixels.
static uint64_t fingerprint(const DrawOp& op) {
  const int64_t parts[] = {(int64_t)op.picture, op.src.x, op.src.y, op.src.w, op.src.h,
                           op.copy, op.dx, op.dy, op.ux, op.uy, op.u0, op.vx, op.vy, op.v0,
                           op.r << 24 | op.g << 16 | op.b << 8 | op.a, op.blend,
                           op.box.x, op.box.y, op.box.w, op.box.h};
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (int64_t p : parts) h = (h ^ (uint64_t)p) * 0x100000001B3ull ^ h >> 29;
  return h;
}

// The tiles an op's box touches.
static void tiles_of(const DrawOp& op, int* tx1, int* ty1, int* tx2, int* ty2) {
  *tx1 = op.box.x / TILE, *tx2 = (op.box.x + op.box.w - 1) / TILE;
  *ty1 = op.box.y / TILE, *ty2 = (op.box.y + op.box.h - 1) / TILE;
}

static PixRect tile_area(int tx, int ty, const Canvas& c) {
  return {tx * TILE, ty * TILE, std::min((int)TILE, c.w - tx * TILE),
          std::min((int)TILE, c.h - ty * TILE)};
}

// Which tiles of its box an opaque draw paints whole with its own colours, row by row of
// tiles: drawn solid, every tile wholly inside the box; drawn plainly, those where the
// picture's rows are opaque all across the tile, found by one walk along each row's runs.
static void find_covered(const DrawOp& op, int tx1, int ty1, int tx2, int ty2, const Canvas& c,
                         std::vector<uint8_t>* flags) {
  const PixRect& b = op.box;
  int across = tx2 - tx1 + 1;
  flags->assign((size_t)across * (ty2 - ty1 + 1), 0);
  for (int ty = ty1; ty <= ty2; ty++) {
    uint8_t* row = &(*flags)[(size_t)(ty - ty1) * across];
    for (int tx = tx1; tx <= tx2; tx++) {
      PixRect a = tile_area(tx, ty, c);
      row[tx - tx1] = a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w &&
                      a.y + a.h <= b.y + b.h;
    }
    // Only a row of tiles with one wholly inside the box lies inside the picture.
    if (op.blend == BLEND_SOLID || std::none_of(row, row + across, [](uint8_t f) { return f; }))
      continue;
    const Sheet& sh = *op.sheet;
    PixRect band = tile_area(tx1, ty, c);
    for (int y = band.y; y < band.y + band.h; y++) {
      int sy = op.src.y + y - op.dy;
      const Run *r = sh.runs + sh.first[sy], *end = sh.runs + sh.first[sy + 1];
      for (int tx = tx1; tx <= tx2; tx++) {
        if (!row[tx - tx1]) continue;
        PixRect a = tile_area(tx, ty, c);
        int x0 = op.src.x + a.x - op.dx;
        while (r < end && r->end() <= x0) r++;
        row[tx - tx1] = r < end && r->kind() == SPAN_OPAQUE && r->end() >= x0 + a.w;
      }
    }
  }
}

// Which tiles an opaque draw covers: looked up from the last frame or worked out now.
static const std::vector<uint8_t>& covered_tiles(const DrawOp& op, uint64_t key, int tx1,
                                                 int ty1, int tx2, int ty2, const Canvas& c) {
  if (auto now = cmp.covered.find(key); now != cmp.covered.end()) return now->second;
  std::vector<uint8_t>& flags = cmp.covered[key];
  if (auto kept = cmp.covered_before.find(key); kept != cmp.covered_before.end()) {
    flags = std::move(kept->second);
    cmp.covered_before.erase(kept);
    return flags;
  }
  find_covered(op, tx1, ty1, tx2, ty2, c, &flags);
  return flags;
}

// Each draw's fingerprint and, for one that may be kept, its kept key (else 0), once a frame.
static void fingerprint_draws() {
  cmp.prints.resize(cmp.ops.size());
  cmp.keys.resize(cmp.ops.size());
  for (size_t i = 0; i < cmp.ops.size(); i++) {
    cmp.prints[i] = fingerprint(cmp.ops[i]);
    cmp.keys[i] = kept_kind(cmp.ops[i]) ? kept_key(cmp.ops[i]) : 0;
  }
}

// Per tile, the last draw covering it whole.
static void find_covers(const Canvas& c) {
  std::fill(cmp.cover.begin(), cmp.cover.end(), -1);
  std::swap(cmp.covered, cmp.covered_before);
  cmp.covered.clear();
  for (int i = 0; i < (int)cmp.ops.size(); i++) {
    const DrawOp& op = cmp.ops[i];
    int tx1, ty1, tx2, ty2;
    tiles_of(op, &tx1, &ty1, &tx2, &ty2);
    bool opaque_kind =
        op.copy && (op.blend == BLEND_SOLID || (op.blend == BLEND_ALPHA && tint_of(op).plain));
    if (!opaque_kind) continue;
    const std::vector<uint8_t>& flags = covered_tiles(op, cmp.prints[i], tx1, ty1, tx2, ty2, c);
    for (int ty = ty1; ty <= ty2; ty++)
      for (int tx = tx1; tx <= tx2; tx++)
        if (flags[(size_t)(ty - ty1) * (tx2 - tx1 + 1) + tx - tx1])
          cmp.cover[(size_t)ty * cmp.tiles_w + tx] = i;
  }
}

// The draws not drawn alike the frame before, by picture (measurements).
static void count_moved() {
  std::swap(cmp.drawn, cmp.drawn_before);
  cmp.drawn.clear();
  for (size_t i = 0; i < cmp.ops.size(); i++) {
    const DrawOp& op = cmp.ops[i];
    uint64_t h = cmp.prints[i];
    cmp.drawn.insert(h);
    if (cmp.drawn_before.count(h)) continue;
    PaintCount& k = cmp.counts[op.picture];
    if (k.name.empty()) k.name = op.name ? op.name : "?";
    k.moved += (uint64_t)op.box.w * op.box.h;
  }
}

// A tile's fingerprint folds those of the draws from its cover on, in order.
static void fold_fingerprints() {
  std::fill(cmp.tiles.begin(), cmp.tiles.end(), 0);
  for (int i = 0; i < (int)cmp.ops.size(); i++) {
    const DrawOp& op = cmp.ops[i];
    uint64_t h = cmp.prints[i];
    int tx1, ty1, tx2, ty2;
    tiles_of(op, &tx1, &ty1, &tx2, &ty2);
    for (int ty = ty1; ty <= ty2; ty++)
      for (int tx = tx1; tx <= tx2; tx++) {
        size_t k = (size_t)ty * cmp.tiles_w + tx;
        if (i < cmp.cover[k]) continue;
        cmp.tiles[k] = (cmp.tiles[k] ^ h) * 0xFF51AFD7ED558CCDull + 1;
      }
  }
}

// The tiles whose fingerprints differ from the canvas's (all of them when it is fresh).
static void mark_changed(bool all, const Canvas& c) {
  for (int ty = 0; ty < cmp.tiles_h; ty++) {
    cmp.changed_from[ty] = cmp.tiles_w, cmp.changed_to[ty] = -1;
    for (int tx = 0; tx < cmp.tiles_w; tx++) {
      size_t k = (size_t)ty * cmp.tiles_w + tx;
      cmp.changed[k] = all || cmp.tiles[k] != cmp.shown[k];
      if (!cmp.changed[k]) continue;
      cmp.changed_from[ty] = std::min(cmp.changed_from[ty], tx), cmp.changed_to[ty] = tx;
      PixRect a = tile_area(tx, ty, c);
      cmp.area += (uint64_t)a.w * a.h;
    }
  }
}

static bool tile_changed(int tx, int ty) { return cmp.changed[(size_t)ty * cmp.tiles_w + tx]; }

// The changed tiles as rectangles: runs along each row of tiles, a run joined to the
// rectangle above it when they span the same columns.
static void changed_rects(const Canvas& c, std::vector<PixRect>* out) {
  static std::vector<size_t> above, here;  // rectangles reaching the row above, and this one
  out->clear();
  above.clear();
  for (int ty = 0; ty < cmp.tiles_h; ty++) {
    here.clear();
    for (int tx = 0; tx < cmp.tiles_w; tx++) {
      if (!tile_changed(tx, ty)) continue;
      int end = tx + 1;
      while (end < cmp.tiles_w && tile_changed(end, ty)) end++;
      PixRect r = {tx * TILE, ty * TILE, std::min(end * TILE, c.w) - tx * TILE,
                   std::min((ty + 1) * TILE, c.h) - ty * TILE};
      auto same_columns = [&](size_t k) { return (*out)[k].x == r.x && (*out)[k].w == r.w; };
      auto joined = std::find_if(above.begin(), above.end(), same_columns);
      if (joined != above.end()) {
        (*out)[*joined].h += r.h;
        here.push_back(*joined);
      } else {
        out->push_back(r);
        here.push_back(out->size() - 1);
      }
      tx = end;
    }
    std::swap(above, here);
  }
}

// A run of tiles along row ty from tx on, each changed and showing draw i (at or after its
// cover); the run's end is returned, tx itself when the tile does not qualify.
template <class Qualifies>
static int tile_run(int tx, int tx2, Qualifies qualifies) {
  int end = tx;
  while (end <= tx2 && qualifies(end)) end++;
  return end;
}

static PixRect tiles_area(int tx1, int tx2, int ty, const Canvas& c) {
  PixRect r = tile_area(tx1, ty, c);
  r.w = std::min(tx2 * TILE, c.w) - tx1 * TILE;
  return r;
}

// Repaints the changed tiles draw by draw: those no opaque draw covers are cleared first,
// then each draw paints the changed tiles of its box where it is seen (at or after their
// cover), in runs of tiles along each row, so that a draw spans as much as it can at once.
static void paint_changed(const Canvas& c) {
  for (int ty = 0; ty < cmp.tiles_h; ty++) {
    const uint8_t* changed = &cmp.changed[(size_t)ty * cmp.tiles_w];
    const int* cover = &cmp.cover[(size_t)ty * cmp.tiles_w];
    for (int tx = 0; tx < cmp.tiles_w; tx++) {
      int end = tile_run(tx, cmp.tiles_w - 1, [&](int x) { return changed[x] && cover[x] < 0; });
      if (end > tx) clear_rect(c, tiles_area(tx, end, ty, c));
      tx = end;
    }
  }
  for (int i = 0; i < (int)cmp.ops.size(); i++) {
    const DrawOp& op = cmp.ops[i];
    if (cmp.counting) {
      PaintCount& k = cmp.counts[op.picture];
      if (k.name.empty()) k.name = op.name ? op.name : "?";
      cmp.count = &k;
    }
    const Sheet* kept = cmp.keys[i] ? kept_for(op, cmp.keys[i]) : nullptr;
    int tx1, ty1, tx2, ty2;
    tiles_of(op, &tx1, &ty1, &tx2, &ty2);
    for (int ty = ty1; ty <= ty2; ty++) {
      const uint8_t* changed = &cmp.changed[(size_t)ty * cmp.tiles_w];
      const int* cover = &cmp.cover[(size_t)ty * cmp.tiles_w];
      int last = std::min(tx2, cmp.changed_to[ty]);
      for (int tx = std::max(tx1, cmp.changed_from[ty]); tx <= last; tx++) {
        int end = tile_run(tx, last, [&](int x) { return changed[x] && cover[x] <= i; });
        if (end > tx) paint(op, kept, c, tiles_area(tx, end, ty, c));
        tx = end;
      }
    }
    cmp.count = nullptr;
  }
}

// ---------------------------------------------------------------- [SECTION] Frames

void compose_clear() { cmp.ops.clear(); }

void compose_add(const DrawOp& op) {
  if (op.box.w > 0 && op.box.h > 0) cmp.ops.push_back(op);
}

bool compose_uses(const Sheet* sheet) {
  return std::any_of(cmp.ops.begin(), cmp.ops.end(),
                     [sheet](const DrawOp& op) { return op.sheet == sheet; });
}

static void self_check(const Canvas& c) {
  if (cmp.check_every <= 0 || ++cmp.frames % cmp.check_every != 0) return;
  cmp.scratch.assign((size_t)c.w * c.h, 0);
  Canvas full = {cmp.scratch.data(), c.w, c.h, c.w};
  paint_area(full, {0, 0, c.w, c.h});
  long long differ = 0;
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      differ += ((c.px[(size_t)y * c.pitch + x] ^ full.px[(size_t)y * c.w + x]) & 0xFFFFFF) != 0;
  cmp.check.frames++;
  cmp.check.failed_frames += differ > 0;
  cmp.check.pixels += differ;
}

void compose_present(const Canvas& c, bool full, std::vector<PixRect>* changed) {
  int tw = (c.w + TILE - 1) / TILE, th = (c.h + TILE - 1) / TILE;
  bool fresh = full || c.px != cmp.canvas.px || c.w != cmp.canvas.w || c.h != cmp.canvas.h ||
               c.pitch != cmp.canvas.pitch;
  if (tw != cmp.tiles_w || th != cmp.tiles_h) {
    cmp.tiles_w = tw, cmp.tiles_h = th;
    cmp.tiles.assign((size_t)tw * th, 0);
    cmp.shown.assign((size_t)tw * th, 0);
    cmp.cover.assign((size_t)tw * th, -1);
    cmp.changed.assign((size_t)tw * th, 0);
    cmp.changed_from.assign(th, 0);
    cmp.changed_to.assign(th, -1);
    fresh = true;
  }
  PixRect whole = {0, 0, c.w, c.h};
  for (DrawOp& op : cmp.ops) op.box = intersect(op.box, whole);
  std::erase_if(cmp.ops, [](const DrawOp& op) { return op.box.w <= 0 || op.box.h <= 0; });
  fingerprint_draws();
  find_covers(c);
  fold_fingerprints();
  if (cmp.counting) count_moved();
  mark_changed(fresh, c);
  changed_rects(c, changed);
  for (uint64_t key : cmp.keys) {
    if (!key) continue;
    auto before = cmp.wanted_before.find(key);
    cmp.wanted[key] = before == cmp.wanted_before.end() ? 1 : before->second + 1;
  }
  paint_changed(c);
  cmp.counted_frames++;
  forget_unwanted_kept();
  std::swap(cmp.tiles, cmp.shown);
  cmp.canvas = c;
  self_check(c);
}

size_t compose_kept_bytes() { return cmp.kept_bytes[0] + cmp.kept_bytes[1]; }

void compose_count_paint(bool on) {
  cmp.counting = on;
  cmp.counts.clear();
  cmp.area = 0;
  cmp.counted_frames = 0;
}

// A rough cost in blended pixels: a copy costs a quarter, a fresh sample three.
static uint64_t paint_cost(const PaintCount& k) {
  return k.blended + k.tinted + k.copied / 4 + 3 * k.sampled;
}

std::string compose_paint_report() {
  std::vector<PaintCount> top;
  for (auto& [picture, k] : cmp.counts) top.push_back(k);
  std::sort(top.begin(), top.end(),
            [](const PaintCount& a, const PaintCount& b) { return paint_cost(a) > paint_cost(b); });
  int frames = std::max(1, cmp.counted_frames);
  auto per_frame = [frames](uint64_t n) { return std::to_string(n / frames / 1000); };
  std::string out = "paint kpx a frame: area " + per_frame(cmp.area);
  for (size_t i = 0; i < top.size() && i < 10; i++)
    out += "; " + top[i].name + " b" + per_frame(top[i].blended) +
           " t" + per_frame(top[i].tinted) + " c" + per_frame(top[i].copied) + " s" +
           per_frame(top[i].sampled) + " m" + per_frame(top[i].moved);
  cmp.counts.clear();
  cmp.area = 0;
  cmp.counted_frames = 0;
  return out;
}

void compose_self_check(int every) {
  cmp.check_every = every;
  cmp.frames = 0;
  cmp.check = {0, 0, 0};
}

SelfCheck compose_self_check_result() { return cmp.check; }

// ---------------------------------------------------------------- [SECTION] Scaling

void compose_scale(const Canvas& from, const Canvas& to, const PixRect& shown,
                   const PixRect& area) {
  if (shown.w <= 0 || shown.h <= 0) return;
  Sheet sheet = {from.px, from.pitch, from.h, nullptr, 0};
  PixRect whole = {0, 0, from.w, from.h};
  PixRect r = intersect(area, shown);
  // The centre of window pixel x lies at (x + 1/2 - shown.x) * from.w / shown.w in the
  // picture, in 1/65536 pixel.
  auto at = [](int x, int origin, int from_size, int shown_size) {
    return (((int64_t)(2 * (x - origin) + 1) * from_size) << 16) / (2 * shown_size);
  };
  for (int y = r.y; y < r.y + r.h; y++) {
    uint32_t* d = to.px + (size_t)y * to.pitch;
    int64_t v = at(y, shown.y, from.h, shown.h);
    for (int x = r.x; x < r.x + r.w; x++)
      d[x] = sample(sheet, whole, at(x, shown.x, from.w, shown.w), v);
  }
}
