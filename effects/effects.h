// effects.h -- particle pools and their spawners: bursts, sparks, smoke, shards, glows and
// flash strikes, updated and drawn once per frame by the screens that use them.
//
// [SECTION] Images  [SECTION] Main pool  [SECTION] Spawners  [SECTION] Rising glows
// [SECTION] Flash strikes
#pragma once

#include "platform/platform.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- [SECTION] Images
// particles.cpp. Loaded once at start-up from "data\effects\"; a missing file is a null
// image that draws nothing. Numbered sets are indexed from 1 (dirt, circle and star from 0).

constexpr int GLOW_COLOURS = 9;  // glb / glo 1..9, one per stone colour
constexpr int SHARD_SETS = 9;  // dirt0..9 and their second looks dirt0-2..dirt9-2
constexpr int RING_SETS = 9;  // circle0..9
constexpr int STAR_SETS = 9;  // star0..9
constexpr int FIREBALLS = 9;  // fb1..9
constexpr int CHAIN_PARTS = 2;
constexpr int LEAVES = 4;
constexpr int LIANES = 5;
constexpr int BUTTERFLIES = 4;
constexpr int BUTTERFLY_CELLS = 9;  // wing beats of butterfly1..4.png, cells of 78 x 54
constexpr int BUTTERFLY_CELL_W = 78;
constexpr int BUTTERFLY_CELL_H = 54;
constexpr int SMOKE_CELLS = 8;
constexpr int ROUNDFIRE_CELLS = 20;
constexpr int SMOKE_CELL_SIZE = 96;  // cells of smoke1.png
constexpr int ROUNDFIRE_CELL_SIZE = 110;  // cells of roundfire1.png

extern Image *img_bombflare, *img_glowstar2, *img_glowstar, *img_spikes, *img_explosion;
extern Image *img_glowworm, *img_insect, *img_rain2, *img_lightning, *img_firebow;
extern Image *img_glower, *img_fire, *img_tilepart, *img_smoke, *img_roundfire;
extern Image* img_glb[GLOW_COLOURS + 1];        // soft round glows by colour
extern Image* img_glo[GLOW_COLOURS + 1];        // sharper glows by colour
extern Image* img_dirt[SHARD_SETS + 1][3];      // [colour 0..9][look 1..2]; 8 is granite
extern Image* img_fb[FIREBALLS + 1];
extern Image* img_circle[RING_SETS + 1];        // 0..9
extern Image* img_star[STAR_SETS + 1];          // 0..9
extern Image* img_chainpart[CHAIN_PARTS + 1];
extern Image* img_leaf[LEAVES + 1];
extern Image* img_liane[LIANES + 1];
extern Image* img_butterfly[BUTTERFLIES + 1];
// The game screen's own glow, drawn by particles of kind 6000; null until it sets it.
extern Image* img_screen_glow;

void loadeffects();
void loadstars();     // the star sparks (star0..9), also for the loading screen; loads once

// ---------------------------------------------------------------- [SECTION] Main pool
// particles.cpp. A particle's kind selects its image, motion, lifetime and look (see
// draweff). Positions are screen pixels; screen y grows downwards.

constexpr int FX_SLOTS = 1000;
constexpr int FX_YOUNG_KINDS = 200;  // kinds below this start part-way through their life
constexpr int FX_SLOW_FPS = 10;  // below this frame rate every particle is dropped

// Particle kinds, by the first kind of each range; "+ c" ranges add a colour 0..9 (a
// superstone's flame adds the stone's kind). Glows are added light; the pieces are not.
enum {
  FX_GLOW = 0,                // + c (1..9): a soft glow drifting and flickering
  FX_GLOW_FALLING = 100,      // + c: a soft glow falling
  FX_GLOW_FALLING_BIG = 150,  // + c: the same, larger
  FX_FLARE = 200,             // + c: a sharp glow shrinking on the spot
  FX_FLARE_BIG = 300,         // + c: the same, larger
  FX_FLARE_SPIN = 400,        // + c: a sharp glow growing and turning
  FX_GLOW_DROP = 500,         // + c: a soft glow dropping
  FX_GLOW_LAST = 599,
  FX_LIANE = 800,             // pieces of a liane tumbling down
  FX_COLORER_FLASH = 810,     // the star flash of a colorer
  FX_TILE_PART = 820,         // + c: a tile part with its glow, falling
  FX_CHAIN_CROSS = 830,       // chain pieces of a breaking map chain
  FX_LEAF = 840,
  FX_CHAIN_PIECE = 850,
  FX_SHARD = 860,             // + c: a stone shard
  FX_GRANITE_SHARD = 868,
  FX_FLAME = 870,             // + superstone kind (881..889): the flame riding on it
  FX_SMOKE_FIRST = 890,       // 890..899: puffs of smoke
  FX_SMOKE = 891,
  FX_SPARK = 900,             // + c: a star spark with its glow, falling
  FX_RING_SMALL = 970,        // + c: a ring growing
  FX_RING = 980,              // + c: a wider ring growing
  FX_STAR_BURST = 997,
  FX_SPIKES_BIG = 998,
  FX_SPIKES = 999,
  FX_GLOW_FADE = 1300,        // + c: a sharp glow fading
  FX_BOMBFLARE = 2000,
  FX_GLOW_BIG = 3000,         // + c: a large sharp glow shrinking
  FX_GLOWSTAR = 4000,         // + any: the star glow
  FX_SCREEN_GLOW = 6000,      // the game screen's own glow (img_screen_glow)
  FX_EXPLOSION = 9999,
  FX_GLOW_SHORT = 10000,      // + c: a sharp glow for ten frames
};
constexpr int FX_RANGE = 10;     // a colour range holds its first kind + 0..9
constexpr int FX_WIDE_RANGE = 100;  // the glow ranges of 100 kinds

extern int fx_kind[FX_SLOTS + 1];     // 0 free
extern float fx_x[FX_SLOTS + 1], fx_y[FX_SLOTS + 1];
extern float fx_vx[FX_SLOTS + 1], fx_vy[FX_SLOTS + 1];
extern int fx_age[FX_SLOTS + 1];      // frames lived (some kinds count faster)
extern int fx_stone[FX_SLOTS + 1];    // board slot a flame follows, 0 none

// First free slot; when all are taken slot 1000 is overwritten. Returns the slot.
int spawnparticle(float x, float y, int kind, float vx, float vy);
void clearparticles();
// The particle pool, the rising glows and the flash strikes, as raw state.
std::vector<StateSpan> effects_state();
// Updates and draws every particle at board_alpha; all vanish when the machine struggles.
void draweff();
int fx_lifetime(int kind);            // frames, 0 for a kind that is not drawn
int particles_in_use();

// ---------------------------------------------------------------- [SECTION] Spawners
// Typical bursts at screen positions; c is a stone colour 1..9.

void fx_breakstone(float x, float y, int c);      // shards, smoke, "stonecrack.ogg"
void fx_smokepair(float x, float y);              // two puffs at the foot of a stone
void fx_lianebreak(float x, float y);             // chain pieces flying off
void fx_chainburst_line(float x, float y);
void fx_chainburst_cross(float x, float y);
void fx_colorer(float x, float y, int c);         // a stone takes the colorer's colour
void fx_superstone(float x, float y, int c);      // explosion, spikes, ring of glows
void fx_granitebreak(float x, float y);
void fx_granitehit(float x, float y);
void fx_sparkfountain(float x, float y, int c);
void fx_tilefountain(float x, float y, int c);
void fx_timeglow(float x, float y);               // a star-time sign runs out
void fx_letterdust(float x, float y);             // dust and leaves where a big letter lands

// ---------------------------------------------------------------- [SECTION] Rising glows
// glows.cpp. Small lights that drift upwards and fade; slots 1..99, a full pool drops new
// glows.

constexpr int GLOW_SLOTS = 100;
constexpr int GLOW_USED = 99;
constexpr int GLOW_SIZE_MIN = 2;
constexpr int GLOW_SIZE_MAX = 30;

extern int glow_colour[GLOW_SLOTS + 1];   // 0 free
extern float glow_x[GLOW_SLOTS + 1], glow_y[GLOW_SLOTS + 1];
extern int glow_size[GLOW_SLOTS + 1], glow_life[GLOW_SLOTS + 1], glow_age[GLOW_SLOTS + 1];

int spawnrisingglow(float x, float y, int life_max, int colour);  // slot, 0 when full
void drawrisingglows(float alpha);
void clearrisingglows();

// ---------------------------------------------------------------- [SECTION] Flash strikes
// glows.cpp. The beams of a supergem's row flash: each rises, breaks its target stone at
// counter 20 and is gone at 40.

constexpr int STRIKE_SLOTS = 100;
constexpr int STRIKE_USED = 99;
constexpr int STRIKE_FREE = -999;
constexpr int STRIKE_HIT = 20;
constexpr int STRIKE_END = 40;

extern float strike_x[STRIKE_SLOTS + 1], strike_y[STRIKE_SLOTS + 1];
extern int strike_counter[STRIKE_SLOTS + 1];  // STRIKE_FREE for a free slot
extern int strike_target[STRIKE_SLOTS + 1];   // board slot, 0 none
extern int strike_serial[STRIKE_SLOTS + 1];   // the target's stone_serial when aimed

// Takes the first free slot of 1..99 (none when full); the slot or 0.
int spawnflashstrike(float x, float y, int counter);
// Mode 0 in the game (targets break), 1 on the help pages (smaller, nothing breaks).
void drawflashstrikes(int mode);
void clearflashstrikes();
