// glows.cpp -- rising glows (small lights drifting upwards) and the flash strikes of a
// supergem's row.
#include <algorithm>

#include "board/board.h"
#include "effects.h"
#include "shell/screens.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- rising glows

int glow_colour[GLOW_SLOTS + 1];
float glow_x[GLOW_SLOTS + 1], glow_y[GLOW_SLOTS + 1];
int glow_size[GLOW_SLOTS + 1], glow_life[GLOW_SLOTS + 1], glow_age[GLOW_SLOTS + 1];

// Screen y grows downwards, so a glow is dropped once it has risen 40 pixels past the top edge.
constexpr int GLOW_GONE_ABOVE = -40;
constexpr int GLOW_STREAK = 50;

// Glows use only slots 1..99. The colour is clamped to 1..9, so a taken slot never reads as free.
// Life is random between 20% and 100% of life_max; for example, 70 gives 14..70 frames.
int spawnrisingglow(float x, float y, int life_max, int colour) {
  for (int s = 1; s <= GLOW_USED; s++) {
    if (glow_colour[s] != 0) continue;
    glow_colour[s] = std::clamp(colour, 1, GLOW_COLOURS);
    glow_x[s] = x;
    glow_y[s] = y;
    glow_size[s] = rand_int(GLOW_SIZE_MIN, GLOW_SIZE_MAX);
    glow_life[s] = rand_int((int)(0.2f * life_max), life_max);
    glow_age[s] = 0;
    return s;
  }
  return 0;
}

void clearrisingglows() {
  // Clears all 100 slots, including slot 100, which spawning never uses.
  for (int s = 1; s <= GLOW_SLOTS; s++) glow_colour[s] = 0;
}

// Fades in when young (quickly in the game) and out over its last 50 frames.
static float glow_fade(int s, bool game) {
  // Later checks override earlier ones, so the fade-in wins; in the game, age 2 with life 30 gives
  // 0.4 rather than 0.6.
  float a = 1;
  if (glow_life[s] < 50) a = 0.02f * glow_life[s];
  if (!game && glow_age[s] < 40) a = 0.025f * glow_age[s];
  if (game && glow_age[s] < 5) a = 0.2f * glow_age[s];
  return a;
}

static void draw_glow(int s, float alpha, bool game) {
  float a = glow_fade(s, game), size = (float)glow_size[s];
  // In the game a glow is three times as bright but half the size.
  float glow_alpha = alpha * size * 0.033f * a * (game ? 3 : 1);
  float scale = 0.5f * 0.033f * size * a * (game ? 0.5f : 1);
  Image* img = img_glb[glow_colour[s]];
  // A faint copy at a tenth of the brightness, stretched 50 times upward as a streak, goes under
  // the round glow.
  set_alpha(clamp_top1(0.1f * glow_alpha));
  set_scale(scale, GLOW_STREAK * scale);
  draw_img_culled(img, glow_x[s], glow_y[s]);
  set_alpha(clamp_top1(glow_alpha));
  set_scale(scale, scale);
  draw_img_culled(img, glow_x[s], glow_y[s]);
}

static void move_glow(int s) {
  float size = (float)glow_size[s];
  // The phase offset 33 * s keeps neighbouring glows from swaying in step.
  glow_x[s] += 0.01f * size * sin_deg((float)(frame_count + 33 * s));
  // The rise speed follows the remaining life, with a floor of 0.05; size 20 and life 100 rise
  // 0.05 * 20 * 0.2 = 0.2 pixels a frame.
  glow_y[s] -= std::max(0.002f * glow_life[s], 0.05f) * 0.05f * size;
  glow_life[s]--;
  glow_age[s]++;
  if (glow_y[s] < GLOW_GONE_ABOVE || glow_life[s] <= 0) glow_colour[s] = 0;
}

// Drawn smallest first, so the big glows lie on top.
void drawrisingglows(float alpha) {
  bool game = screen_state == SCREEN_GAME;
  set_blend(BLEND_LIGHT);
  // Sizes run 2..30, so the pass for size 1 finds nothing. Each live glow is drawn and moved once
  // per call.
  for (int size = 1; size <= GLOW_SIZE_MAX; size++) {
    for (int s = 1; s <= GLOW_USED; s++) {
      if (glow_colour[s] == 0 || glow_size[s] != size) continue;
      draw_glow(s, alpha, game);
      move_glow(s);
    }
  }
  reset_draw_state();
}

// ---------------------------------------------------------------- flash strikes

float strike_x[STRIKE_SLOTS + 1], strike_y[STRIKE_SLOTS + 1];
int strike_counter[STRIKE_SLOTS + 1];
int strike_target[STRIKE_SLOTS + 1], strike_serial[STRIKE_SLOTS + 1];
// Runs at start-up so every slot begins at STRIKE_FREE; zero-filled slots would read as live
// strikes.
static const bool strikes_start_free = (clearflashstrikes(), true);

// A negative counter delays the strike; it stays hidden until the counter passes 0. The caller
// sets the target and serial after the slot is returned.
int spawnflashstrike(float x, float y, int counter) {
  for (int s = 1; s <= STRIKE_USED; s++) {
    if (strike_counter[s] != STRIKE_FREE) continue;
    strike_x[s] = x;
    strike_y[s] = y;
    strike_counter[s] = counter;
    strike_target[s] = 0;
    strike_serial[s] = 0;
    return s;
  }
  return 0;
}

void clearflashstrikes() {
  for (int s = 1; s <= STRIKE_SLOTS; s++) strike_counter[s] = STRIKE_FREE;
}

constexpr float GENTLE_STRIKE = 0.45f;  // a strike's brightness with gentle flashes

// Rises to full over 20 frames, breaks its stone, and fades over the next 20.
void drawflashstrikes(int mode) {
  set_blend(BLEND_LIGHT);
  for (int s = 1; s <= STRIKE_USED; s++) {
    if (strike_counter[s] == STRIKE_FREE) continue;
    int n = ++strike_counter[s];
    // Alpha ramps 0.05 per frame: n 10 gives 0.5, n 20 gives 1, and n 30 gives 0.5 again.
    float alpha = n <= STRIKE_HIT ? std::min(0.05f * n, 1.0f) : (STRIKE_END - n) * 0.05f;
    // The serial goes along so strikestone can check the slot still holds the stone that was aimed
    // at.
    if (n == STRIKE_HIT && mode == 0) strikestone(strike_target[s], strike_serial[s]);
    // The slot is freed at 40 before anything is drawn.
    if (n >= STRIKE_END) {
      strike_counter[s] = STRIKE_FREE;
      continue;
    }
    if (n <= 0) continue;
    set_alpha(alpha * board_alpha * (gentle_flashes ? GENTLE_STRIKE : 1.0f));
    // The beam's height shrinks and grows with its brightness.
    if (mode == 0) set_scale(1, 1.5f * alpha);
    else set_scale(0.5f, 0.5f * alpha);
    draw_img_culled(img_firebow, strike_x[s], strike_y[s]);
  }
  reset_draw_state();
}
