// particles.cpp -- the main particle pool: images, spawning, the spawners of the typical
// bursts, and the per-frame update and drawing of every particle kind.
//
// [SECTION] Images  [SECTION] Pool  [SECTION] Spawners  [SECTION] Kinds  [SECTION] Frame
#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "board/board.h"
#include "effects.h"
#include "frontend/frontend.h"
#include "play/play.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- [SECTION] Images

Image *img_bombflare, *img_glowstar2, *img_glowstar, *img_spikes, *img_explosion;
// Each set below is indexed from 1 or 0 as its loader fills it; glow index 0 is never loaded, and
// glow_index sends any out-of-range colour to 1.
Image *img_glowworm, *img_insect, *img_rain2, *img_lightning, *img_firebow;
Image *img_glower, *img_fire, *img_tilepart, *img_smoke, *img_roundfire;
Image* img_glb[GLOW_COLOURS + 1];
Image* img_glo[GLOW_COLOURS + 1];
// Per shard set, [1] holds "dirtN.png" and [2] "dirtN-2.png"; [0] stays unused, matching
// piece_kind's s % 2 + 1.
Image* img_dirt[SHARD_SETS + 1][3];
Image* img_fb[FIREBALLS + 1];
Image* img_circle[RING_SETS + 1];
Image* img_star[STAR_SETS + 1];
Image* img_chainpart[CHAIN_PARTS + 1];
Image* img_leaf[LEAVES + 1];
Image* img_liane[LIANES + 1];
Image* img_butterfly[BUTTERFLIES + 1];
Image* img_screen_glow = nullptr;

// Handle offsets in pixels: the lightning is held at its horizontal middle and 84 down, the fire
// at (18, 72), so those points land on the drawn position.
constexpr int LIGHTNING_HANDLE_Y = 84;
constexpr int FIRE_HANDLE_X = 18;
constexpr int FIRE_HANDLE_Y = 72;

static Image* load_effect(const std::string& name) { return load_img("data\\effects\\" + name); }

// Loads set[first..last] inclusive from files named name plus the number, e.g. "star0.png" up to
// the last star set.
static void load_set(Image** set, int first, int last, const std::string& name) {
  for (int n = first; n <= last; n++) set[n] = load_effect(name + std::to_string(n) + ".png");
}

// Stars can be loaded alone before loadeffects; the test on img_star[0] keeps a second call from
// reloading them, though a failed "star0.png" is tried again on every call.
void loadstars() {
  if (!img_star[0]) load_set(img_star, 0, STAR_SETS, "star");
}

void loadeffects() {
  img_bombflare = load_effect("bombflare.png");
  img_glowstar2 = load_effect("glowstar2.png");
  img_glowstar = load_effect("glowstar.png");
  img_spikes = load_effect("spikes.png");
  img_explosion = load_effect("explosion.png");
  img_glowworm = load_effect("glowworm.png");
  img_insect = load_effect("insect.png");
  img_rain2 = load_effect("rain2.png");
  img_lightning = load_effect("lightning.png");
  // The handle is set only on a loaded image.
  if (img_lightning)
    set_image_handle(img_lightning, image_width(img_lightning) / 2, LIGHTNING_HANDLE_Y);
  img_firebow = load_effect("firebow.png");
  img_glower = load_effect("glower.png");
  img_fire = load_effect("fire.png");
  if (img_fire) set_image_handle(img_fire, FIRE_HANDLE_X, FIRE_HANDLE_Y);
  img_tilepart = load_effect("tilepart.png");
  load_set(img_glb, 1, GLOW_COLOURS, "glb");
  load_set(img_glo, 1, GLOW_COLOURS, "glo");
  // Shard sets start at 0, unlike the glow sets, because kind - FX_SHARD can be 0.
  for (int n = 0; n <= SHARD_SETS; n++) {
    img_dirt[n][1] = load_effect("dirt" + std::to_string(n) + ".png");
    img_dirt[n][2] = load_effect("dirt" + std::to_string(n) + "-2.png");
  }
  load_set(img_fb, 1, FIREBALLS, "fb");
  load_set(img_circle, 0, RING_SETS, "circle");
  loadstars();
  load_set(img_chainpart, 1, CHAIN_PARTS, "chainpart");
  load_set(img_leaf, 1, LEAVES, "leaf");
  load_set(img_liane, 1, LIANES, "liane");
  for (int n = 1; n <= BUTTERFLIES; n++)
    img_butterfly[n] = load_anim_img("data\\effects\\butterfly" + std::to_string(n) + ".png",
                                     BUTTERFLY_CELL_W, BUTTERFLY_CELL_H, BUTTERFLY_CELLS);
  img_smoke =
      load_anim_img("data\\effects\\smoke1.png", SMOKE_CELL_SIZE, SMOKE_CELL_SIZE, SMOKE_CELLS);
  img_roundfire = load_anim_img("data\\effects\\roundfire1.png", ROUNDFIRE_CELL_SIZE,
                                ROUNDFIRE_CELL_SIZE, ROUNDFIRE_CELLS);
}

// ---------------------------------------------------------------- [SECTION] Pool

int fx_kind[FX_SLOTS + 1];
// The pool is parallel arrays indexed 1..FX_SLOTS; slot 0 is unused and fx_kind 0 marks a free
// slot.
float fx_x[FX_SLOTS + 1], fx_y[FX_SLOTS + 1], fx_vx[FX_SLOTS + 1], fx_vy[FX_SLOTS + 1];
// fx_stone is the stone slot a flame rides on; spawnparticle zeroes it, so a flame whose caller
// doesn't set it afterwards is freed on its first step.
int fx_age[FX_SLOTS + 1], fx_stone[FX_SLOTS + 1];

// Takes the lowest free slot and returns it. Kinds below FX_YOUNG_KINDS start at a random age
// 0..50, so a burst's particles start at different points of their fade and shrink (a glow
// starting at age 30 is already at 0.7 of its size).
int spawnparticle(float x, float y, int kind, float vx, float vy) {
  int s = 1;
  while (s < FX_SLOTS && fx_kind[s] != 0) s++;  // a full pool gives up its last slot
  fx_x[s] = x;
  fx_y[s] = y;
  fx_vx[s] = vx;
  fx_vy[s] = vy;
  fx_kind[s] = kind;
  fx_age[s] = kind < FX_YOUNG_KINDS ? rand_int(0, 50) : 0;
  fx_stone[s] = 0;
  return s;
}

// Only the kinds are cleared; the other arrays keep stale values until the next spawn overwrites
// them.
void clearparticles() {
  for (int s = 1; s <= FX_SLOTS; s++) fx_kind[s] = 0;
}

std::vector<StateSpan> effects_state() {
  return {span_of(fx_kind), span_of(fx_x), span_of(fx_y), span_of(fx_vx), span_of(fx_vy),
          span_of(fx_age), span_of(fx_stone), span_of(glow_colour), span_of(glow_x),
          span_of(glow_y), span_of(glow_size), span_of(glow_life), span_of(glow_age),
          span_of(strike_x), span_of(strike_y), span_of(strike_counter), span_of(strike_target),
          span_of(strike_serial)};
}

int particles_in_use() {
  int n = 0;
  for (int s = 1; s <= FX_SLOTS; s++) n += fx_kind[s] != 0;
  return n;
}

// ---------------------------------------------------------------- [SECTION] Spawners

constexpr int FX_GLOW_WHITE = FX_GLOW + 7;  // small glows of colour 7
constexpr int FX_RING_GLOW = FX_GLOW_FALLING + 4;  // the superstone's ring of glows
// Half a stone's width: bursts scatter within ±36 pixels of the stone's centre.
constexpr int STONE_HALF = 36;

// A whole random number in [-r, r] as a float; v(100) * 0.03f gives speeds from -3 to 3.
static float v(int r) { return (float)rand_int(-r, r); }
static float around(float p, int r) { return p + rand_int(-r, r); }

static void spawn_smoke(float x, float y, int count) {
  for (int i = 0; i < count; i++)
    spawnparticle(around(x, STONE_HALF), around(y, STONE_HALF), FX_SMOKE, 0, 0);
}

// Eight shards of colour c with speeds -3..3 on each axis, two puffs of smoke, and the crack sound
// only while no popup is fading (popup_fade 0); x goes to play_sfx as the sound's position.
void fx_breakstone(float x, float y, int c) {
  for (int i = 0; i < 8; i++)
    spawnparticle(around(x, STONE_HALF), around(y, STONE_HALF), FX_SHARD + c, v(100) * 0.03f,
                  v(100) * 0.03f);
  spawn_smoke(x, y, 2);
  if (popup_fade == 0) play_sfx(SFX_STONECRACK, (int)x);
}

void fx_smokepair(float x, float y) {
  // One puff at each lower corner of the stone, since y grows downward here (gravity adds to vy).
  spawnparticle(x - STONE_HALF, y + STONE_HALF, FX_SMOKE, 0, 0);
  spawnparticle(x + STONE_HALF, y + STONE_HALF, FX_SMOKE, 0, 0);
}

static void spawn_chain_glows(float x, float y) {
  for (int i = 0; i < 3; i++) spawnparticle(x, y, FX_GLOW_WHITE, v(50) * 0.1f, v(50) * 0.1f);
  spawnparticle(x, y, FX_SMOKE, 0, 0);
}

void fx_lianebreak(float x, float y) {
  // Ten pieces in a thin upright line, x within ±2 and y within ±36, flying at -5..5 per axis.
  for (int i = 0; i < 10; i++)
    spawnparticle(around(x, 2), around(y, STONE_HALF), FX_CHAIN_PIECE, v(50) * 0.1f, v(50) * 0.1f);
  spawn_chain_glows(x, y);
}

void fx_chainburst_line(float x, float y) {
  // Five still pieces on a diagonal at offsets 8k - 20: -12, -4, 4, 12, 20 on both axes.
  for (int k = 1; k <= 5; k++) spawnparticle(x + 8 * k - 20, y + 8 * k - 20, FX_CHAIN_PIECE, 0, 0);
  spawn_chain_glows(x, y);
}

void fx_chainburst_cross(float x, float y) {
  // Twenty pieces: for k = 1..5, one in each diagonal direction at 15k pixels, so the outermost
  // stand 75 pixels out.
  for (int k = 1; k <= 5; k++)
    for (int sx = -1; sx <= 1; sx += 2)
      for (int sy = -1; sy <= 1; sy += 2)
        spawnparticle(x + sx * 15 * k, y + sy * 15 * k, FX_CHAIN_CROSS, v(50) * 0.1f, v(50) * 0.1f);
  spawnparticle(x, y, FX_SMOKE, 0, 0);
}

void fx_colorer(float x, float y, int c) {
  spawnparticle(x, y, FX_SPIKES, 0, 0);
  spawnparticle(x, y, FX_RING + c, 0, 0);
  spawnparticle(x, y, FX_COLORER_FLASH, 0, 0);
}

void fx_superstone(float x, float y, int c) {
  for (int i = 0; i < 2; i++) spawnparticle(x, y, FX_SHARD + c, v(100) * 0.03f, v(100) * 0.03f);
  // Thirty-six glows at 10-degree steps, each moving 2 pixels a frame outward; k = 9 moves
  // straight along y at (0, 2).
  for (int k = 1; k <= 36; k++)
    spawnparticle(x, y, FX_RING_GLOW, 2 * cos_deg(10.0f * k), 2 * sin_deg(10.0f * k));
  spawnparticle(x, y, FX_EXPLOSION, 0, 0);
  spawnparticle(x, y, FX_SPIKES, 0, 0);
  spawnparticle(x, y, FX_RING + c, 0, 0);
}

static void spawn_granite_shards(float x, float y, int count) {
  for (int i = 0; i < count; i++)
    spawnparticle(around(x, 30), around(y, 30), FX_GRANITE_SHARD, v(100) * 0.06f, v(100) * 0.06f);
  spawn_smoke(x, y, 2);
}

void fx_letterdust(float x, float y) {
  for (int n = 0; n < 3; n++) {
    spawnparticle(around(x, 40), around(y, 60), FX_SMOKE, 0, 0);
    spawnparticle(around(x, 40), around(y, 60), FX_LEAF, v(50) * 0.1f, v(50) * 0.1f);
  }
}

void fx_granitebreak(float x, float y) { spawn_granite_shards(x, y, 30); }
void fx_granitehit(float x, float y) { spawn_granite_shards(x, y, 10); }

// 25 particles: the first five are first_kind + c, the other twenty falling glows of colour c.
// Offsets a in [-20, 20] and b in [-20, 6] lean upward, and speed is 0.3 times the offset, so a =
// -20, b = -20 flies at (-6, -6).
static void spawn_fountain(float x, float y, int first_kind, int c) {
  for (int i = 0; i < 25; i++) {
    int a = rand_int(-20, 20), b = rand_int(-20, 6);
    int kind = i < 5 ? first_kind + c : FX_GLOW_FALLING + c;
    spawnparticle(x + a, y + b, kind, 0.3f * a, 0.3f * b);
  }
}

void fx_sparkfountain(float x, float y, int c) { spawn_fountain(x, y, FX_SPARK, c); }
void fx_tilefountain(float x, float y, int c) { spawn_fountain(x, y, FX_TILE_PART, c); }

constexpr int TIMEGLOW_COLOUR = 4;
constexpr int TIMEGLOW_LIFE = 100;

void fx_timeglow(float x, float y) {
  // Silent during the level's first LEVEL_INTRO frames.
  if (level_frames > LEVEL_INTRO) play_sfx(SFX_STARTIMEOUT, (int)x);
  for (int i = 0; i < 5; i++) spawnrisingglow(around(x, 10), y, TIMEGLOW_LIFE, TIMEGLOW_COLOUR);
}

// ---------------------------------------------------------------- [SECTION] Kinds
// Each kind's motion, ageing and look. Ages run up to the kind's lifetime; a particle whose
// age passes it is freed. Glows are added light; shards, leaves, chains and smoke are not.

struct Look {
  Image* img = nullptr;
  int cell = -1;            // animation cell, -1 for a still image
  // The last cell index, passed to draw_img_frame with cell.
  int last_cell = 0;
  float sx = 1, sy = 1, alpha = 1, rotation = 0;
  // Added light by default; pieces, sparks and smoke switch to alpha blending.
  int blend = BLEND_LIGHT;
  Image* glow = nullptr;    // a second, added glow at the same place (sparks, tile parts)
};

static bool in(int kind, int lo, int hi) { return kind >= lo && kind <= hi; }
static bool chance_3_in_10() { return rand_int(1, 10) <= 3; }
static int glow_index(int n) { return n >= 1 && n <= GLOW_COLOURS ? n : 1; }
static Image* glb(int n) { return img_glb[glow_index(n)]; }
static Image* glo(int n) { return img_glo[glow_index(n)]; }
// Ring and star sets start at 0, so indices are clamped into 0..last.
static int set_index(int n, int last) { return std::clamp(n, 0, last); }

// Whether kind lies in the range starting at `first` with `size` kinds.
static bool range(int kind, int first, int size = FX_RANGE) {
  // Half-open, unlike in(): range(k, first) covers first to first + size - 1.
  return kind >= first && kind < first + size;
}

// The tests are tried in order and the first match decides; 0 means no kind here, which
// step_particle frees at once.
int fx_lifetime(int kind) {
  if (in(kind, FX_GLOW + 1, FX_GLOW_LAST) || range(kind, FX_LIANE)) return 100;
  if (in(kind, FX_TILE_PART, FX_SHARD + FX_RANGE - 1) || range(kind, FX_SPARK)) return 100;
  if (kind == FX_BOMBFLARE || range(kind, FX_GLOW_BIG, FX_WIDE_RANGE)) return 100;
  if (range(kind, FX_COLORER_FLASH) || kind == FX_STAR_BURST) return 60;
  // Flames live 38, where flame_kind's alpha (38 - age) / 12 reaches 0.
  if (range(kind, FX_FLAME + FX_RANGE)) return 38;
  if (range(kind, FX_SMOKE_FIRST)) return 40;
  if (in(kind, FX_RING_SMALL, FX_RING + FX_RANGE - 1) || kind == FX_SPIKES_BIG) return 30;
  if (range(kind, FX_GLOWSTAR, FX_WIDE_RANGE) || kind == FX_SCREEN_GLOW) return 30;
  if (kind == FX_SPIKES || range(kind, FX_GLOW_FADE, FX_WIDE_RANGE)) return 20;
  if (kind == FX_EXPLOSION) return 16;
  if (range(kind, FX_GLOW_SHORT, FX_WIDE_RANGE)) return 10;
  return 0;
}

// A random shift of -0.5..0.5 on each axis per frame.
static void jitter(int s) {
  fx_x[s] += v(10) * 0.05f;
  fx_y[s] += v(10) * 0.05f;
}

static void move(int s) {
  fx_x[s] += fx_vx[s];
  fx_y[s] += fx_vy[s];
}

// Linear from 1 at age 0 to 0 at life; age 25 of 100 gives 0.75.
static float fading(int s, int life) { return 1 - (float)fx_age[s] / life; }

// The drifting, falling and shrinking glows of the glb and glo sets.
static void glow_kind(int s, Look& l) {
  // The look uses the age from before this frame's ageing.
  int kind = fx_kind[s], age = fx_age[s];
  float shrink = 1 - 0.01f * age;
  // Sub-blocks are told apart by comparing with successive base kinds; the colour is the kind
  // minus its block's base.
  if (kind < FX_GLOW_FALLING) {
    move(s);
    jitter(s);
    // Ageing by 1, or 2 with chance 3 in 10, averages 1.3 a frame, so a life of 100 lasts about 77
    // frames.
    fx_age[s] += 1 + chance_3_in_10();
    l.img = glb(kind);
    l.sx = l.sy = shrink * (0.7f + v(10) * 0.05f);
    // Fades in over ages 0..10 (age 5 gives 0.5), then out: age 60 gives 0.4.
    l.alpha = age < 10 ? 0.1f * age : 0.01f * (100 - age);
  } else if (kind < FX_FLARE) {
    bool big = kind >= FX_GLOW_FALLING_BIG;
    fx_vy[s] += 0.3f;
    move(s);
    jitter(s);
    // Ageing 2 or 4, about 2.6 a frame on average: roughly 38 frames to 100.
    fx_age[s] += 2 + 2 * chance_3_in_10();
    l.img = glb(kind - (big ? FX_GLOW_FALLING_BIG : FX_GLOW_FALLING));
    l.sx = l.sy = shrink * (big ? 1.3f : 1.2f);
    l.alpha = age < 5 ? 0.2f * age : 0.01f * (100 - age);
  } else if (kind < FX_FLARE_SPIN) {
    bool big = kind >= FX_FLARE_BIG;
    // Flares age 4 a frame, so they last 25 frames.
    fx_age[s] += 4;
    l.img = glo(kind - (big ? FX_FLARE_BIG : FX_FLARE));
    l.sx = l.sy = shrink * (big ? 1.5f : 0.9f);
    l.alpha = shrink;
  } else if (kind < FX_GLOW_DROP) {
    fx_age[s] += 4;
    l.img = glo(kind - FX_FLARE_SPIN);
    l.rotation = 10.0f * frame_count;
    // Grows while it ages: age 60 gives scale 0.9.
    l.sx = l.sy = 0.015f * age;
    l.alpha = shrink;
  } else {
    move(s);
    fx_vy[s] += 0.3f;
    fx_age[s] += 1;
    l.img = glb(kind - FX_GLOW_DROP);
    l.sx = l.sy = shrink * (0.7f + v(10) * 0.03f);
    l.alpha = age < 10 ? 0.1f * age : 0.01f * (100 - age);
  }
}

// Pieces that tumble down: lianes, leaves, chain parts, shards.
static void piece_kind(int s, Look& l) {
  int kind = fx_kind[s];
  l.blend = BLEND_ALPHA;
  // Chain crosses keep their speed longer (drag 0.98 against 0.95), don't jitter and age exactly 1
  // a frame, lasting 100 frames.
  if (range(kind, FX_CHAIN_CROSS)) {
    fx_vx[s] *= 0.98f;
    fx_vy[s] += 0.23f;
    move(s);
    fx_age[s]++;
    // The slot's parity picks picture 1 or 2; a particle keeps its slot, so it keeps its picture.
    l.img = img_chainpart[s % 2 + 1];
    l.alpha = fading(s, 100);
    return;
  }
  fx_vx[s] *= 0.95f;
  fx_vy[s] += 0.23f;
  move(s);
  jitter(s);
  fx_age[s] += 1 + chance_3_in_10();
  if (range(kind, FX_LIANE)) l.img = img_liane[s % 5 + 1];
  else if (range(kind, FX_LEAF)) l.img = img_leaf[s % 4 + 1];
  else if (range(kind, FX_CHAIN_PIECE)) l.img = img_chainpart[s % 2 + 1];
  else l.img = img_dirt[kind - FX_SHARD][s % 2 + 1];
  // Uses the updated age: age 30 draws at 0.7.
  l.sx = l.sy = 1 - 0.01f * fx_age[s];
  // The spin rate, 4 to 7 per age step, depends on the slot: slot 6 at age 10 turns to 16 × 6 =
  // 96.
  l.rotation = (float)((s + fx_age[s]) * (s % 4 + 4));
}

// Tile parts and star sparks with a glow, falling.
static void spark_kind(int s, Look& l) {
  // The colour is the kind's place within its block of FX_RANGE kinds.
  int kind = fx_kind[s], c = kind % FX_RANGE;
  fx_vy[s] += 0.3f;
  move(s);
  fx_age[s] += 2;
  // Kinds below FX_SPARK are tile parts with one picture; sparks take star set c, clamped.
  l.img = kind < FX_SPARK ? img_tilepart : img_star[set_index(c, STAR_SETS)];
  l.glow = glb(c);
  // Fixed scale 0.3; ageing 2 a frame, they last 50 frames.
  l.sx = l.sy = 0.3f;
  l.alpha = fading(s, 100);
  l.blend = BLEND_ALPHA;
}

// The flame of a new superstone, riding on its stone while it lasts.
static bool flame_kind(int s, Look& l) {
  int stone = fx_stone[s];
  // Freed once its stone slot is out of range or no longer holds a superstone.
  if (stone < 1 || stone > STONE_SLOTS || !is_superstone(stone_kind[stone])) return false;
  fx_x[s] = screen_x_of(stone);
  fx_y[s] = screen_y_of(stone);
  int age = fx_age[s]++;
  l.img = img_roundfire;
  // Cycles cells 0..17 whatever the age.
  l.cell = age % 18;
  l.last_cell = ROUNDFIRE_CELLS - 1;
  // Ramps in over ages 0..6 (age 3 gives 0.5), holds at 1, then fades after 26: age 32 gives 0.5,
  // age 38 gives 0.
  l.alpha = age < 6 ? age / 6.0f : age > 26 ? (38 - age) / 12.0f : 1;
  return true;
}

// The short flashes, rings and glows, each with its image and lifetime.
static void flash_kind(int s, Look& l) {
  int kind = fx_kind[s], age = fx_age[s]++, life = fx_lifetime(kind);
  // The default fade, replaced by some branches below.
  l.alpha = fading(s, life);
  if (range(kind, FX_COLORER_FLASH)) {
    l.img = img_glowstar;
    l.rotation = 25 * sin_deg(age * 9.0f);
    // Fades in over 10 and out over the last 10 of its 60: age 55 gives 0.5.
    l.alpha = age < 10 ? 0.1f * age : age > 50 ? 0.1f * (60 - age) : 1;
  } else if (range(kind, FX_SMOKE_FIRST)) {
    l.img = img_smoke;
    // Integer maths spreads the cells over the smoke's life; age 20 of 40 shows cell SMOKE_CELLS /
    // 2, and the min keeps the last age on the last cell.
    l.cell = std::min(age * SMOKE_CELLS / life, SMOKE_CELLS - 1);
    l.last_cell = SMOKE_CELLS - 1;
    l.blend = BLEND_ALPHA;
  } else if (in(kind, FX_RING_SMALL, FX_RING + FX_RANGE - 1)) {
    bool wide = kind >= FX_RING;
    l.img = img_circle[set_index(kind - (wide ? FX_RING : FX_RING_SMALL), RING_SETS)];
    l.sx = l.sy = (wide ? 3.0f : 2.0f) * age / life;
    // A wide ring is transparent by age 10, a small one by about age 30.
    l.alpha = clamp_bottom0(1 - (wide ? 0.1f : 0.033f) * age);
  } else if (kind == FX_STAR_BURST) {
    l.img = img_glowstar2;
    // 3·sin(3·age) peaks at 3 at age 30 and returns to 0 at 60, its lifetime.
    l.sx = l.sy = 3 * sin_deg(age * 3.0f);
  } else if (kind == FX_SPIKES_BIG || kind == FX_SPIKES) {
    l.img = img_spikes;
    l.rotation = 2.0f * frame_count + 90.0f * s;
    // At the end of their lives a spike reaches 0.075 × 20 = 1.5, a big spike 0.1 × 30 = 3.
    l.sx = l.sy = (kind == FX_SPIKES_BIG ? 0.1f : 0.075f) * age;
  } else if (range(kind, FX_GLOW_FADE, FX_WIDE_RANGE)) {
    l.img = glo(kind - FX_GLOW_FADE);
    l.alpha *= 0.7f;
  } else if (kind == FX_BOMBFLARE) {
    l.img = img_bombflare;
    l.sx = l.sy = 1 + 0.005f * age;
  } else if (range(kind, FX_GLOW_BIG, FX_WIDE_RANGE)) {
    l.img = glo(kind - FX_GLOW_BIG);
    l.sx = l.sy = (1 - 0.01f * age) * 1.8f;
  } else if (range(kind, FX_GLOWSTAR, FX_WIDE_RANGE)) {
    l.img = img_glowstar;
  } else if (kind == FX_SCREEN_GLOW) {
    l.img = img_screen_glow;
  } else if (kind == FX_EXPLOSION) {
    l.img = img_explosion;
    l.sx = l.sy = 1.5f;
  } else {
    l.img = glo(kind - FX_GLOW_SHORT);
  }
}

// Moves and ages particle s and tells how it looks; false when it is to be freed.
static bool step_particle(int s, Look& l) {
  int kind = fx_kind[s];
  if (fx_lifetime(kind) == 0) return false;  // a kind nobody draws would never leave
  // The order matters: a kind goes to the first branch that matches.
  if (in(kind, FX_GLOW + 1, FX_GLOW_LAST)) {
    glow_kind(s, l);
  } else if (range(kind, FX_LIANE) || in(kind, FX_CHAIN_CROSS, FX_SHARD + FX_RANGE - 1)) {
    piece_kind(s, l);
  } else if (range(kind, FX_TILE_PART) || range(kind, FX_SPARK)) {
    spark_kind(s, l);
  } else if (range(kind, FX_FLAME + FX_RANGE)) {
    if (!flame_kind(s, l)) return false;
  } else {
    flash_kind(s, l);
  }
  // The age after this frame's step is compared, so a particle is freed, undrawn, on the step that
  // takes it past its lifetime.
  return fx_age[s] <= fx_lifetime(kind);
}

// ---------------------------------------------------------------- [SECTION] Frame

static void draw_look(int s, const Look& l) {
  set_blend(l.blend);
  // Clamped to 0..1 before board_alpha scales it, so out-of-range alphas such as 0.01 × (100 −
  // age) past 100 stay in range.
  set_alpha(clamp_top1(clamp_bottom0(l.alpha)) * board_alpha);
  set_scale(l.sx, l.sy);
  set_rotation(l.rotation);
  if (l.cell >= 0) draw_img_frame(l.img, fx_x[s], fx_y[s], l.cell, l.last_cell);
  else draw_img_culled(l.img, fx_x[s], fx_y[s]);
  // The glow keeps the scale, rotation and alpha just set, changing only the blend.
  if (!l.glow) return;
  set_blend(BLEND_LIGHT);
  draw_img_culled(l.glow, fx_x[s], fx_y[s]);
}

void draweff() {
  // An fps of 0 doesn't clear; below FX_SLOW_FPS every particle is dropped on each frame.
  if (fps > 0 && fps < FX_SLOW_FPS) {
    clearparticles();  // the machine struggles: effects must not slow it further
    return;
  }
  // Update and draw share one pass in slot order, so higher slots are drawn over lower ones.
  for (int s = 1; s <= FX_SLOTS; s++) {
    if (fx_kind[s] == 0) continue;
    Look l;
    if (step_particle(s, l)) draw_look(s, l);
    else fx_kind[s] = 0;
  }
  // Later drawing doesn't inherit the last particle's blend, alpha, scale or rotation.
  reset_draw_state();
}
