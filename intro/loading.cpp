// loading.cpp -- the timed loading screen: the logo assembles, the bar fills, the menu follows.
#include "audio/audio.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "intro.h"
#include "play/play.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "text/text.h"

int load_frames = 0, bar_y = BAR_START_Y;
Image* logo_img[LOGO_PARTS + 1];
int logo_t[LOGO_PARTS + 1], logo_landed[LOGO_PARTS + 1];
float logo_x[LOGO_PARTS + 1], logo_y[LOGO_PARTS + 1];
float logo_alpha[LOGO_PARTS + 1], logo_scale[LOGO_PARTS + 1];
float logo_cx = 0, logo_cy = 0, logo_size = 1.5f, shake_x = 0, shake_y = 0, logo_shown = 1;
int shake = 0;

static Image* loadbar_img;
static FillPieces load_fill;

// The parts: 1 subtitle banner, 2 emblem, 3 the tablet behind the name, 4..8 the letters.
static const struct {
  int delay;
  float x, y, scale;
} logo_layout[LOGO_PARTS + 1] = {
    {0, 0, 0, 0},
    {180, -10, 90, 1}, {210, -160, -180, 1}, {50, 0, -60, 1},
    {90, -196, -73, 3}, {100, -90, -73, 3}, {110, 12, -73, 3}, {120, 104, -73, 3},
    {130, 190, -73, 3},
};

enum { FIRST_LETTER = 4, LOGO_TABLET = 3 };
constexpr float MENU_LOGO_Y = 175;

// ---------------------------------------------------------------- [SECTION] Images

static const ImageFile load_images_of_visit[] = {{&loadbar_img, "data\\ui\\loadbar.png"}};
// The logo stays loaded once the loading screen has shown it: the menu keeps drawing it.
static const ImageFile logo_images[] = {{logo_img, "data\\logo\\l#s.png", LOGO_PARTS}};

void loadloadstuff_dynamic() {
  loadgamebg_dynamic(0);
  load_images(load_images_of_visit);
  load_fill_pieces(load_fill, "data\\ui\\load");
  if (!logo_img[1]) load_images(logo_images);
}

void deleteloadstuff_dynamic() {
  drop_images(load_images_of_visit);
  free_fill_pieces(load_fill);
}

// ---------------------------------------------------------------- [SECTION] Screen

void instload() {
  hide_mouse();
  bar_y = BAR_START_Y;
  load_frames = 0;
  loadloadstuff_dynamic();
  loadstars();
  clearparticles();
  music_level = 0;  // the title rises from silence
  play_music("/music/title.ogg");
}

static void move_bar() {
  if (load_frames > BAR_RISE_FRAME && load_frames <= BAR_LEAVE_FRAME)
    bar_y = (int)(bar_y - (bar_y - (screen_h - 80)) * 0.05f);
  else if (load_frames > BAR_LEAVE_FRAME)
    bar_y += 5;
}

// The bar, its light filling from the left in 10-pixel and 1-pixel slices between two caps.
static void draw_bar() {
  draw_img(loadbar_img, center_x, bar_y);
  int f = (load_frames - BAR_RISE_FRAME) * 3;
  f = f < 0 ? 0 : f > BAR_FILL_MAX ? BAR_FILL_MAX : f;
  draw_fill(load_fill, center_x - 190, bar_y, f);
  std::u32string caption = menu_text(11, 1);
  draw_text(2, caption, center_x + 1, bar_y + 3, 3, 1, 1, 1, 1);
  draw_text(2, caption, center_x, bar_y + 2, 3, 1, 0.3f, 0.2f, 0.1f);
}

void showload() {
  set_blend(BLEND_ALPHA);
  drawgamebg(cursor_x);
  set_alpha(1);
  load_frames++;
  drawlogo();
  move_bar();
  draw_bar();
  if (load_frames == LOAD_FRAMES) {
    lose_counter = 0;
    enter_screen(SCREEN_MENU, 0);
  }
  if (key_f3) dev_mode = 1;
}

// ---------------------------------------------------------------- [SECTION] Logo

void setlogopart(int i, int delay, float x, float y, float start_scale) {
  logo_t[i] = -delay;
  logo_x[i] = x, logo_y[i] = y;
  logo_scale[i] = start_scale;
  logo_alpha[i] = 0;
  logo_landed[i] = 0;
}

void drawlogopart(int i) {
  logo_t[i]++;
  if (logo_t[i] <= 0) return;
  logo_alpha[i] = clamp_top1(logo_t[i] * 0.04f);
  float x = logo_cx + logo_x[i] * logo_size + shake_x;
  float y = logo_cy + logo_y[i] * logo_size + shake_y;
  if (logo_t[i] == 1) {
    if (i == LOGO_TABLET) play_sfx(SFX_LOGOAPPEAR, (int)logo_cx);
    if (i >= FIRST_LETTER) play_sfx(SFX_TURNUP, (int)x);
  }
  if (i >= FIRST_LETTER) {
    if (logo_scale[i] > 1) logo_scale[i] -= 0.1f;
    if (logo_scale[i] <= 1 && !logo_landed[i]) {
      shake = 10;
      logo_landed[i] = 1;
      logo_scale[i] = 1;
      play_sfx(SFX_LETTERCONTACT, (int)x);
      fx_letterdust(x, y);
    }
  }
  set_scale(logo_scale[i] * logo_size, logo_scale[i] * logo_size);
  set_alpha(logo_alpha[i] * logo_shown);
  draw_img(logo_img[i], x, y);
  reset_draw_state();
  // The letters' dust shows over the tablet but under the letters. On the menu the
  // particles are drawn once, last, by the menu itself.
  if (i == LOGO_TABLET && screen_state == SCREEN_LOADING) draweff();
}

void drawlogo() {
  if (screen_state == SCREEN_LOADING) {
    if (load_frames == 1) {
      for (int i = 1; i <= LOGO_PARTS; i++) {
        const auto& p = logo_layout[i];
        setlogopart(i, p.delay, p.x, p.y, p.scale);
      }
      logo_cx = center_x;
      logo_cy = center_y - 80;
      logo_size = 1.5f;
      shake = 0;
    }
    logo_size -= (logo_size - 1) * 0.04f;
    if (shake > 0) shake--;
    shake_y = shake * rand_int(-10 * shake, 10 * shake) * 0.005f;
    shake_x = shake * rand_int(-10 * shake, 10 * shake) * 0.005f;
  } else if (screen_state == SCREEN_MENU) {
    logo_cx = center_x;
    logo_cy = ease_toward(logo_cy, MENU_LOGO_Y, 0.05f, 0.05f);
    logo_size = ease_toward(logo_size, 0.82f, 0.02f, 0.0005f);
  }
  for (int i = 1; i <= LOGO_PARTS; i++) drawlogopart(i);
}
