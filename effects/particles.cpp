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
Image *img_glowworm, *img_insect, *img_rain2, *img_lightning, *img_firebow;
Image *img_glower, *img_fire, *img_tilepart, *img_smoke, *img_roundfire;
Image* img_glb[GLOW_COLOURS + 1];
Image* img_glo[GLOW_COLOURS + 1];
Image* img_dirt[SHARD_SETS + 1][3];
Image* img_fb[FIREBALLS + 1];
Image* img_circle[RING_SETS + 1];
Image* img_star[STAR_SETS + 1];
Image* img_chainpart[CHAIN_PARTS + 1];
Image* img_leaf[LEAVES + 1];
Image* img_liane[LIANES + 1];
Image* img_butterfly[BUTTERFLIES + 1];
Image* img_screen_glow = nullptr;

constexpr int LIGHTNING_HANDLE_Y = 84;
constexpr int FIRE_HANDLE_X = 18;
constexpr int FIRE_HANDLE_Y = 72;

static Image* load_effect(const std::string& name) { return load_img("data\\effects\\" + name); }

static void load_set(Image** set, int first, int last, const std::string& name) {
  for (int n = first; n <= last; n++) set[n] = load_effect(name + std::to_string(n) + ".png");
}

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
  if (img_lightning)
    set_image_handle(img_lightning, image_width(img_lightning) / 2, LIGHTNING_HANDLE_Y);
  img_firebow = load_effect("firebow.png");
  img_glower = load_effect("glower.png");
  img_fire = load_effect("fire.png");
  if (img_fire) set_image_handle(img_fire, FIRE_HANDLE_X, FIRE_HANDLE_Y);
  img_tilepart = load_effect("tilepart.png");
  load_set(img_glb, 1, GLOW_COLOURS, "glb");
  load_set(img_glo, 1, GLOW_COLOURS, "glo");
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
  load_set(img_butterfly, 1, BUTTERFLIES, "butterfly");
  img_smoke =
      load_anim_img("data\\effects\\smoke1.png", SMOKE_CELL_SIZE, SMOKE_CELL_SIZE, SMOKE_CELLS);
  img_roundfire = load_anim_img("data\\effects\\roundfire1.png", ROUNDFIRE_CELL_SIZE,
                                ROUNDFIRE_CELL_SIZE, ROUNDFIRE_CELLS);
}

// ---------------------------------------------------------------- [SECTION] Pool

int fx_kind[FX_SLOTS + 1];
float fx_x[FX_SLOTS + 1], fx_y[FX_SLOTS + 1], fx_vx[FX_SLOTS + 1], fx_vy[FX_SLOTS + 1];
int fx_age[FX_SLOTS + 1], fx_stone[FX_SLOTS + 1];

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

void clearparticles() {
  for (int s = 1; s <= FX_SLOTS; s++) fx_kind[s] = 0;
}

int particles_in_use() {
  int n = 0;
  for (int s = 1; s <= FX_SLOTS; s++) n += fx_kind[s] != 0;
  return n;
}

// ---------------------------------------------------------------- [SECTION] Spawners

constexpr int FX_GLOW_WHITE = 7;  // small glows of colour 7
constexpr int FX_RING_GLOW = 104;  // the superstone's ring of glows
constexpr int FX_SHARD = 860;  // + colour
constexpr int FX_GRANITE_SHARD = 868;
constexpr int FX_CHAIN_PIECE = 850;
constexpr int FX_CHAIN_CROSS = 830;
constexpr int FX_COLORER_FLASH = 810;
constexpr int FX_TILE_PART = 820;  // + colour
constexpr int FX_SPARK = 900;  // + colour
constexpr int FX_LEAF = 840;
constexpr int FX_GLOW_FALLING = 100;  // + colour
constexpr int FX_RING = 980;  // + colour
constexpr int FX_SPIKES = 999;
constexpr int FX_EXPLOSION = 9999;
constexpr int STONE_HALF = 36;

static float v(int r) { return (float)rand_int(-r, r); }
static float around(float p, int r) { return p + rand_int(-r, r); }

static void spawn_smoke(float x, float y, int count) {
  for (int i = 0; i < count; i++)
    spawnparticle(around(x, STONE_HALF), around(y, STONE_HALF), FX_SMOKE, 0, 0);
}

void fx_breakstone(float x, float y, int c) {
  for (int i = 0; i < 8; i++)
    spawnparticle(around(x, STONE_HALF), around(y, STONE_HALF), FX_SHARD + c, v(100) * 0.03f,
                  v(100) * 0.03f);
  spawn_smoke(x, y, 2);
  if (popup_fade == 0) play_sfx(SFX_STONECRACK, (int)x);
}

void fx_smokepair(float x, float y) {
  spawnparticle(x - STONE_HALF, y + STONE_HALF, FX_SMOKE, 0, 0);
  spawnparticle(x + STONE_HALF, y + STONE_HALF, FX_SMOKE, 0, 0);
}

static void spawn_chain_glows(float x, float y) {
  for (int i = 0; i < 3; i++) spawnparticle(x, y, FX_GLOW_WHITE, v(50) * 0.1f, v(50) * 0.1f);
  spawnparticle(x, y, FX_SMOKE, 0, 0);
}

void fx_lianebreak(float x, float y) {
  for (int i = 0; i < 10; i++)
    spawnparticle(around(x, 2), around(y, STONE_HALF), FX_CHAIN_PIECE, v(50) * 0.1f, v(50) * 0.1f);
  spawn_chain_glows(x, y);
}

void fx_chainburst_line(float x, float y) {
  for (int k = 1; k <= 5; k++) spawnparticle(x + 8 * k - 20, y + 8 * k - 20, FX_CHAIN_PIECE, 0, 0);
  spawn_chain_glows(x, y);
}

void fx_chainburst_cross(float x, float y) {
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
  if (level_frames > LEVEL_INTRO) play_sfx(SFX_STARTIMEOUT, (int)x);
  for (int i = 0; i < 5; i++) spawnrisingglow(around(x, 10), y, TIMEGLOW_LIFE, TIMEGLOW_COLOUR);
}

// ---------------------------------------------------------------- [SECTION] Kinds
// Each kind's motion, ageing and look. Ages run up to the kind's lifetime; a particle whose
// age passes it is freed. Glows are added light; shards, leaves, chains and smoke are not.

struct Look {
  Image* img = nullptr;
  int cell = -1;            // animation cell, -1 for a still image
  int last_cell = 0;
  float sx = 1, sy = 1, alpha = 1, rotation = 0;
  int blend = BLEND_LIGHT;
  Image* glow = nullptr;    // a second, added glow at the same place (sparks, tile parts)
};

static bool in(int kind, int lo, int hi) { return kind >= lo && kind <= hi; }
static bool chance_3_in_10() { return rand_int(1, 10) <= 3; }
static int glow_index(int n) { return n >= 1 && n <= GLOW_COLOURS ? n : 1; }
static Image* glb(int n) { return img_glb[glow_index(n)]; }
static Image* glo(int n) { return img_glo[glow_index(n)]; }
static int set_index(int n, int last) { return std::clamp(n, 0, last); }

int fx_lifetime(int kind) {
  if (in(kind, 1, 599) || in(kind, 800, 809) || in(kind, 820, 869)) return 100;
  if (in(kind, 900, 909) || kind == 2000 || in(kind, 3000, 3099)) return 100;
  if (in(kind, 810, 819) || kind == 997) return 60;
  if (in(kind, 880, 889)) return 38;
  if (in(kind, 890, 899)) return 40;
  if (in(kind, 970, 989) || kind == 998 || in(kind, 4000, 4099) || kind == 6000) return 30;
  if (kind == 999 || in(kind, 1300, 1399)) return 20;
  if (kind == FX_EXPLOSION) return 16;
  if (in(kind, 10000, 10099)) return 10;
  return 0;
}

static void jitter(int s) {
  fx_x[s] += v(10) * 0.05f;
  fx_y[s] += v(10) * 0.05f;
}

static void move(int s) {
  fx_x[s] += fx_vx[s];
  fx_y[s] += fx_vy[s];
}

static float fading(int s, int life) { return 1 - (float)fx_age[s] / life; }

// Kinds 1..599: glows of the glb and glo sets.
static void glow_kind(int s, Look& l) {
  int kind = fx_kind[s], age = fx_age[s];
  float shrink = 1 - 0.01f * age;
  if (kind < 100) {
    move(s);
    jitter(s);
    fx_age[s] += 1 + chance_3_in_10();
    l.img = glb(kind);
    l.sx = l.sy = shrink * (0.7f + v(10) * 0.05f);
    l.alpha = age < 10 ? 0.1f * age : 0.01f * (100 - age);
  } else if (kind < 200) {
    fx_vy[s] += 0.3f;
    move(s);
    jitter(s);
    fx_age[s] += 2 + 2 * chance_3_in_10();
    l.img = glb(kind < 150 ? kind - 100 : kind - 150);
    l.sx = l.sy = shrink * (kind < 150 ? 1.2f : 1.3f);
    l.alpha = age < 5 ? 0.2f * age : 0.01f * (100 - age);
  } else if (kind < 400) {
    fx_age[s] += 4;
    l.img = glo(kind < 300 ? kind - 200 : kind - 300);
    l.sx = l.sy = shrink * (kind < 300 ? 0.9f : 1.5f);
    l.alpha = shrink;
  } else if (kind < 500) {
    fx_age[s] += 4;
    l.img = glo(kind - 400);
    l.rotation = 10.0f * frame_count;
    l.sx = l.sy = 0.015f * age;
    l.alpha = shrink;
  } else {
    move(s);
    fx_vy[s] += 0.3f;
    fx_age[s] += 1;
    l.img = glb(kind - 500);
    l.sx = l.sy = shrink * (0.7f + v(10) * 0.03f);
    l.alpha = age < 10 ? 0.1f * age : 0.01f * (100 - age);
  }
}

// Kinds 800..869: pieces that tumble down (lianes, leaves, chain parts, shards).
static void piece_kind(int s, Look& l) {
  int kind = fx_kind[s];
  l.blend = BLEND_ALPHA;
  if (in(kind, 830, 839)) {
    fx_vx[s] *= 0.98f;
    fx_vy[s] += 0.23f;
    move(s);
    fx_age[s]++;
    l.img = img_chainpart[s % 2 + 1];
    l.alpha = fading(s, 100);
    return;
  }
  fx_vx[s] *= 0.95f;
  fx_vy[s] += 0.23f;
  move(s);
  jitter(s);
  fx_age[s] += 1 + chance_3_in_10();
  if (in(kind, 800, 809)) l.img = img_liane[s % 5 + 1];
  else if (in(kind, 840, 849)) l.img = img_leaf[s % 4 + 1];
  else if (in(kind, 850, 859)) l.img = img_chainpart[s % 2 + 1];
  else l.img = img_dirt[kind - 860][s % 2 + 1];
  l.sx = l.sy = 1 - 0.01f * fx_age[s];
  l.rotation = (float)((s + fx_age[s]) * (s % 4 + 4));
}

// Kinds 820..829 and 900..909: tile parts and star sparks with a glow, falling.
static void spark_kind(int s, Look& l) {
  int kind = fx_kind[s], c = kind % 10;
  fx_vy[s] += 0.3f;
  move(s);
  fx_age[s] += 2;
  l.img = kind < 900 ? img_tilepart : img_star[set_index(c, STAR_SETS)];
  l.glow = glb(c);
  l.sx = l.sy = 0.3f;
  l.alpha = fading(s, 100);
  l.blend = BLEND_ALPHA;
}

// Kinds 880..889: the flame of a new superstone, riding on its stone while it lasts.
static bool flame_kind(int s, Look& l) {
  int stone = fx_stone[s];
  if (stone < 1 || stone > STONE_SLOTS || !is_superstone(stone_kind[stone])) return false;
  fx_x[s] = screen_x_of(stone);
  fx_y[s] = screen_y_of(stone);
  int age = fx_age[s]++;
  l.img = img_roundfire;
  l.cell = age % 18;
  l.last_cell = ROUNDFIRE_CELLS - 1;
  l.alpha = age < 6 ? age / 6.0f : age > 26 ? (38 - age) / 12.0f : 1;
  return true;
}

// The short flashes, rings and glows, each with its image and lifetime.
static void flash_kind(int s, Look& l) {
  int kind = fx_kind[s], age = fx_age[s]++, life = fx_lifetime(kind);
  l.alpha = fading(s, life);
  if (in(kind, 810, 819)) {
    l.img = img_glowstar;
    l.rotation = 25 * sin_deg(age * 9.0f);
    l.alpha = age < 10 ? 0.1f * age : age > 50 ? 0.1f * (60 - age) : 1;
  } else if (in(kind, 890, 899)) {
    l.img = img_smoke;
    l.cell = std::min(age * SMOKE_CELLS / life, SMOKE_CELLS - 1);
    l.last_cell = SMOKE_CELLS - 1;
    l.blend = BLEND_ALPHA;
  } else if (in(kind, 970, 989)) {
    bool wide = kind >= 980;
    l.img = img_circle[set_index(kind - (wide ? 980 : 970), RING_SETS)];
    l.sx = l.sy = (wide ? 3.0f : 2.0f) * age / life;
    l.alpha = clamp_bottom0(1 - (wide ? 0.1f : 0.033f) * age);
  } else if (kind == 997) {
    l.img = img_glowstar2;
    l.sx = l.sy = 3 * sin_deg(age * 3.0f);
  } else if (kind == 998 || kind == 999) {
    l.img = img_spikes;
    l.rotation = 2.0f * frame_count + 90.0f * s;
    l.sx = l.sy = (kind == 998 ? 0.1f : 0.075f) * age;
  } else if (in(kind, 1300, 1399)) {
    l.img = glo(kind - 1300);
    l.alpha *= 0.7f;
  } else if (kind == 2000) {
    l.img = img_bombflare;
    l.sx = l.sy = 1 + 0.005f * age;
  } else if (in(kind, 3000, 3099)) {
    l.img = glo(kind - 3000);
    l.sx = l.sy = (1 - 0.01f * age) * 1.8f;
  } else if (in(kind, 4000, 4099)) {
    l.img = img_glowstar;
  } else if (kind == 6000) {
    l.img = img_screen_glow;
  } else if (kind == FX_EXPLOSION) {
    l.img = img_explosion;
    l.sx = l.sy = 1.5f;
  } else {
    l.img = glo(kind - 10000);
  }
}

// Moves and ages particle s and tells how it looks; false when it is to be freed.
static bool step_particle(int s, Look& l) {
  int kind = fx_kind[s];
  if (fx_lifetime(kind) == 0) return false;  // a kind nobody draws would never leave
  if (in(kind, 1, 599)) {
    glow_kind(s, l);
  } else if (in(kind, 800, 809) || in(kind, 830, 869)) {
    piece_kind(s, l);
  } else if (in(kind, 820, 829) || in(kind, 900, 909)) {
    spark_kind(s, l);
  } else if (in(kind, 880, 889)) {
    if (!flame_kind(s, l)) return false;
  } else {
    flash_kind(s, l);
  }
  return fx_age[s] <= fx_lifetime(kind);
}

// ---------------------------------------------------------------- [SECTION] Frame

static void draw_look(int s, const Look& l) {
  set_blend(l.blend);
  set_alpha(clamp_top1(clamp_bottom0(l.alpha)) * board_alpha);
  set_scale(l.sx, l.sy);
  set_rotation(l.rotation);
  if (l.cell >= 0) draw_img_frame(l.img, fx_x[s], fx_y[s], l.cell, l.last_cell);
  else draw_img_culled(l.img, fx_x[s], fx_y[s]);
  if (!l.glow) return;
  set_blend(BLEND_LIGHT);
  draw_img_culled(l.glow, fx_x[s], fx_y[s]);
}

void draweff() {
  if (fps > 0 && fps < FX_SLOW_FPS) {
    clearparticles();  // the machine struggles: effects must not slow it further
    return;
  }
  for (int s = 1; s <= FX_SLOTS; s++) {
    if (fx_kind[s] == 0) continue;
    Look l;
    if (step_particle(s, l)) draw_look(s, l);
    else fx_kind[s] = 0;
  }
  reset_draw_state();
}
