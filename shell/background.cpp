// background.cpp -- layered parallax backgrounds with their living effects: insects and
// glowworms, butterflies, rain, lightning with its flash, and swinging sun rays.
#include "shell.h"

#include <cmath>

#include "audio/audio.h"
#include "effects/effects.h"

int bg_number = 0;
Image* bg_layer_img[BG_LAYER_SLOTS + 1];
Image* bg_full_img = nullptr;
Image* bg_light_img = nullptr;
float bg_pos = 0;
int insect_kind[BG_POOL + 1], insect_size[BG_POOL + 1], insect_life[BG_POOL + 1];
int insect_age[BG_POOL + 1];
float insect_x[BG_POOL + 1], insect_y[BG_POOL + 1];
int fly_kind[BG_POOL + 1], fly_size[BG_POOL + 1], fly_life[BG_POOL + 1], fly_age[BG_POOL + 1];
float fly_x[BG_POOL + 1], fly_y[BG_POOL + 1];
float drop_x[BG_POOL + 1], drop_y[BG_POOL + 1];
int lightning_timer = 0, lightning_x = 0, lightning_mirror = 1, flash_timer = 0;

// ---------------------------------------------------------------- [SECTION] Loading

static std::string bg_folder(int n) { return "data\\bg\\bg" + std::to_string(n) + "\\"; }

void loadgamebg_dynamic(int n) {
  bg_number = n;
  std::string folder = bg_folder(n);
  if (bg_layered == 1) {
    for (int k = 1; k <= BG_LAYER_SLOTS; k++) {
      std::string base = folder + std::to_string(k);
      if (file_type(base + ".png") == FILE_REGULAR)
        bg_layer_img[k] = load_img(base + ".png");
      else if (file_type(base + ".jpg") == FILE_REGULAR)
        bg_layer_img[k] = load_img(base + ".jpg");
    }
  } else {
    bg_full_img = load_img(folder + "full.jpg");
  }
  bg_pos = 0;
  if (n == 2) resetbgbutterflies();
  lightning_timer = flash_timer = 0;
  // Drops start anywhere; those below the screen restart at the top on their first frame.
  for (int i = 1; i <= 100; i++) {
    drop_y[i] = rand_int(0, screen_w);
    drop_x[i] = rand_int(-200, screen_w);
  }
  if (n == 4) {
    bg_light_img = load_img("data\\bg\\bg4\\light.png");
    set_image_handle(bg_light_img, 1238, 0);
  }
  resetbginsects();
}

bool gamebg_loaded(int n) { return bg_number == n && (bg_layer_img[1] || bg_full_img); }

void deletegamebg_dynamic() {
  for (int k = 1; k <= BG_LAYER_SLOTS; k++) drop_img(bg_layer_img[k]);
  drop_img(bg_full_img);
  drop_img(bg_light_img);
}

// ---------------------------------------------------------------- [SECTION] Pools

void resetbginsects() {
  for (int i = 1; i <= BG_POOL; i++) insect_kind[i] = 0;
}

void resetbgbutterflies() {
  for (int i = 1; i <= BG_POOL; i++) fly_kind[i] = 0;
}

// First free slot below `limit`; the limit itself is never used.
static int free_slot(const int* kinds, int limit) {
  int i = 1;
  while (i < limit && kinds[i] > 0) i++;
  return i < limit ? i : 0;
}

int spawnbginsect(float x, float y, int lifespan, int kind) {
  int i = free_slot(insect_kind, BG_INSECTS_LIMIT);
  if (!i) return 0;
  insect_kind[i] = kind;
  insect_x[i] = x, insect_y[i] = y;
  insect_size[i] = rand_int(2, 30);
  insect_life[i] = rand_int((int)(lifespan * 0.2), lifespan);
  insect_age[i] = 0;
  return i;
}

int spawnbgbutterfly(float x, float y, int lifespan) {
  int i = free_slot(fly_kind, BG_FLIES_LIMIT);
  if (!i) return 0;
  fly_kind[i] = rand_int(1, 4);
  fly_x[i] = x, fly_y[i] = y;
  fly_size[i] = rand_int(2, 30);
  fly_life[i] = rand_int((int)(lifespan * 0.2), lifespan);
  fly_age[i] = 0;
  return i;
}

// About two spawn attempts a frame, mirrored left and right, keep a pool near full.
static void spawn_pair(bool butterflies) {
  int x0 = rand_int(1, 400);
  for (int x : {x0, screen_w - x0}) {
    if (rand_int(1, 5) != 1) continue;
    if (butterflies)
      spawnbgbutterfly(x, screen_h - 150, rand_int(800, 2000));
    else
      spawnbginsect(x, screen_h - 150, rand_int(800, 2000), 7);
  }
}

static bool off_screen(float x, float y) {
  return y < -10 || y > screen_h || x < -10 || x > screen_w + 10;
}

static void restore_state(float a0) {
  set_rotation(0);
  set_alpha(a0);
  set_scale(1, 1);
  set_blend(BLEND_ALPHA);
}

// ---------------------------------------------------------------- [SECTION] Insects

// Sideways drift of creature i at x: a slow sway with a flutter of `flutter` times the frame
// rate, or towards the nearer edge once its life is below `leave_below`.
static float drift(int i, float x, int life, int leave_below, int flutter) {
  float v = 0.1f * cos_deg(frame_count + 33 * i);
  if (life < leave_below) v = x < center_x ? -0.1f : 0.1f;
  return v + 0.03f * sin_deg(flutter * frame_count + 33 * i);
}

void drawbginsects(float a0, float offset) {
  set_blend(BLEND_LIGHT);
  for (int i = 1; i <= BG_POOL; i++) {
    if (insect_kind[i] <= 0) continue;
    float env = 1;
    if (insect_life[i] < 50) env = insect_life[i] * 0.02f;
    if (insect_age[i] < 5) env = insect_age[i] * 0.2f;
    float size = insect_size[i] * 0.033f;
    set_alpha(a0 * size * env * 3);
    float s = size * 0.3f * env * (0.15f + 0.15f * sin_deg(2.0f * insect_life[i]));
    if (bg_number == 3)
      insect_x[i] += 0.01f * sin_deg(2 * frame_count + 33 * i) * insect_size[i];
    else
      insect_x[i] += drift(i, insect_x[i], insect_life[i], 200, 3) * insect_size[i];
    insect_y[i] -= (0.2f + 0.3f * sin_deg(insect_life[i])) * 0.05f * insect_size[i];
    insect_age[i]++;
    insect_life[i]--;
    float x = insect_x[i] + offset * size;
    if (bg_number == 3) {
      set_scale(1.5f * s, 1.5f * s);
      draw_img(img_glowworm, x, insect_y[i]);
    } else {
      set_scale(s, s);
      draw_img(img_insect, x, insect_y[i]);
    }
    if (off_screen(insect_x[i], insect_y[i]) || insect_life[i] <= 0) insect_kind[i] = 0;
  }
  restore_state(a0);
}

// ---------------------------------------------------------------- [SECTION] Butterflies

// Wing frame from the age: 0..6 and back, twelve frames a beat.
static int wing_frame(int age) {
  int f = age % 12;
  return f <= 6 ? f : 12 - f;
}

void drawbgbutterflies(float a0, float offset) {
  set_alpha(1);
  for (int i = 1; i <= BG_FLIES_LIMIT; i++) {
    if (fly_kind[i] <= 0) continue;
    float s = fly_size[i] * 0.033f * 0.3f;
    // Once its time is up it flies off to the nearer side and is removed there.
    float v = drift(i, fly_x[i], fly_life[i], 0, 4);
    fly_x[i] += v * fly_size[i];
    fly_y[i] -= (0.2f + 0.9f * sin_deg(3.0f * fly_age[i])) * 0.05f * fly_size[i];
    fly_age[i]++;
    fly_life[i]--;
    set_scale(s, s);
    set_rotation(v * 500);
    draw_img_frame(img_butterfly[fly_kind[i]], fly_x[i] + offset * fly_size[i] * 0.033f,
                   fly_y[i], wing_frame(fly_age[i]), BUTTERFLY_CELLS - 1);
    if (off_screen(fly_x[i], fly_y[i])) fly_kind[i] = 0;
  }
  restore_state(a0);
}

// ---------------------------------------------------------------- [SECTION] Weather and light

void drawbgrain(int first, int last) {
  for (int i = first; i <= last; i++) {
    int size = i <= 30 ? i % 10 + 8 : i % 10 + 12;
    drop_x[i] += size * 0.1f * 3;
    drop_y[i] += size * 0.1f * 6;
    if (drop_y[i] > screen_h + 100) {
      drop_y[i] = -100;
      drop_x[i] = rand_int(-300, screen_w - 100);
    }
    // On whole pixels every drop of one size shows the same pixels, scaled once and kept.
    set_scale(size * 0.05f, size * 0.05f);
    draw_img(img_rain2, std::round(drop_x[i]), std::round(drop_y[i]));
  }
  set_scale(1, 1);
}

// Brightness of a flash t frames old: up over 30 frames, down by 60, strobing every
// fourth frame. Gentle flashes do not strobe: they swell and fade once, at a third.
constexpr float GENTLE_FLASH = 0.33f;
static float strobe(int t) {
  float e = t < 30 ? clamp_top1(t * 0.03333f) : clamp_bottom0(1 - t * 0.0333f);
  return gentle_flashes ? e * GENTLE_FLASH : e * sin_deg(90.0f * frame_count);
}

void drawbglightning(float offset) {
  float ga = get_alpha();
  if (lightning_timer == 0 && rand_int(1, 400) == 1) {
    lightning_timer = 1;
    lightning_x = rand_int(center_x, screen_w - 50);
    lightning_mirror = rand_int(1, 2);
    play_sfx(SFX_LIGHTNING, lightning_x);
    flash_timer = 1;
  }
  if (lightning_timer > 0) {
    lightning_timer++;
    set_alpha(strobe(lightning_timer) * ga);
    if (lightning_timer >= 60) lightning_timer = 0;
    set_scale(lightning_mirror == 1 ? -1 : 1, 1);
    draw_img(img_lightning, lightning_x, 0);
  }
  if (flash_timer == 0 && rand_int(1, 400) == 1) {
    flash_timer = 1;
    play_sfx(SFX_LIGHTNING2, center_x);
  }
  if (flash_timer > 0) {
    flash_timer++;
    set_alpha(strobe(flash_timer) * ga * 0.7f);
    if (flash_timer >= 60) flash_timer = 0;
    set_blend(BLEND_LIGHT);
    set_scale(1, 1);
    draw_img(bg_light_img, 1480 + offset + layout_dx, 0);
  }
  restore_state(ga);
}

void drawbgsunrays(float offset) {
  set_scale(7, 7);
  set_rotation(50 * sin_deg(0.1f * frame_count));
  draw_img(img_glower, -200 - layout_dx + offset, -200);
  set_rotation(0);
  set_scale(1, 1);
}

// ---------------------------------------------------------------- [SECTION] Drawing

static bool has_parallax(int n) { return n <= 4 || n == 11; }

// What lives between the layers, after layer k.
static void draw_between_layers(int k, const float* off) {
  int n = bg_number;
  if (n == 1 && k == 3) drawbgsunrays(off[3]);
  if (n == 2 && k == 3) {
    spawn_pair(true);
    drawbgbutterflies(1, off[3]);
  }
  if ((n == 3 && k == 2) || (n == 1 && k == 2) || (n == 0 && k == 3)) {
    spawn_pair(false);
    drawbginsects(1, off[k]);
  }
  if (n == 4 && k == 1) drawbglightning(off[1]);
  if (n == 4 && k == 2) drawbgrain(1, 30);
  if (n == 4 && k == 3) drawbgrain(31, 60);
}

void drawgamebg(float target_x) {
  easegamebg(target_x);
  drawgamebg_layers(1, BG_DRAWN_LAYERS);
}

void easegamebg(float target_x) {
  if (bg_layered == 1) bg_pos -= (bg_pos - target_x) * 0.1f;
}

void drawgamebg_layers(int first, int last) {
  if (bg_layered != 1) {
    if (first == 1) draw_img(bg_full_img, center_x, center_y);
    return;
  }
  float d = center_x - bg_pos;
  float off[BG_DRAWN_LAYERS + 1] = {0, 0, 0.015f * d, 0.05f * d, 0.09f * d};
  if (!has_parallax(bg_number)) off[2] = off[3] = off[4] = 0;
  for (int k = first; k <= last; k++) {
    if (k == 1) set_blend(BLEND_SOLID);
    draw_img(bg_layer_img[k], center_x + off[k], center_y);
    if (k == 1) set_blend(BLEND_ALPHA);
    draw_between_layers(k, off);
  }
}
