// tarnic.cpp -- the board's frame, the scrolling that keeps the stack in reach, the light
// sweep, the drawing of the stones and the small level preview of the map.
//
// [SECTION] Images  [SECTION] Frame  [SECTION] Scrolling  [SECTION] Stones
// [SECTION] Hidden tops  [SECTION] Preview
#include <algorithm>

#include "board.h"
#include "effects/effects.h"
#include "play/play.h"
#include "shell/shell.h"

int scroll_left = 0, sweep_x = SWEEP_START;
float board_alpha = 1;

// ---------------------------------------------------------------- [SECTION] Images

Image* img_stone[STONE_IMAGES + 1];
Image* img_chain[CHAINS + 1];
Image* img_light = nullptr;
Image* img_arrow[COLOURS + 1];
Image* img_shadow[COLOURS + 1];
Image* img_colorer[COLOURS + 1];
Image* img_supergem = nullptr;
Image* img_granite[GRANITE_STAGES + 1];

constexpr int SUPERGEM_CELL_W = 72;
constexpr int SUPERGEM_CELL_H = 68;
constexpr int LIGHT_HANDLE_X = 48;

static const ImageFile tarnic_images[] = {
    {img_stone, "data\\tarnic\\stone#.png", STONE_IMAGES},
    {img_chain, "data\\tarnic\\chain#.png", CHAINS},
    {&img_light, "data\\tarnic/light.png"},
    {img_arrow, "data\\tarnic/arrow2#.png", COLOURS},
    {img_shadow, "data\\tarnic\\sh#.png", COLOURS},
    {img_colorer, "data\\tarnic/col#.png", COLOURS},
    {&img_supergem, "data\\tarnic\\supergem2.png", 0, 0, SUPERGEM_CELL_W, SUPERGEM_CELL_H,
     SUPERGEM_CELLS},
    {img_granite, "data\\tarnic/granite#.png", GRANITE_STAGES},
};

void loadtarnicstuff() {
  load_images(tarnic_images);
  if (img_light) set_image_handle(img_light, LIGHT_HANDLE_X, 0);
}

// ---------------------------------------------------------------- [SECTION] Frame

void playtarnic() {
  int style = player_stone_style();
  stone_set = style == 2 || style == 4 ? 2 : 1;
  field_dx = field_dx_for(screen_w);
  if (level_frames <= LEVEL_INTRO) {
    // The level settles and scrolls into place; the cannon only follows the pointer.
    resolveboard();
    drawkarostonesflat();
    if (!cannon_blocked()) aimcannon(true);
    return;
  }
  movesweeplight();
  drawcannon();
  resolveboard();
  drawarrow();
  drawkarostonesflat();
  drawhiddentops();
  drawflashstrikes(0);
}

// ---------------------------------------------------------------- [SECTION] Scrolling

// Resting stones outside the cannon: walls count, falling stones do not.
static bool counted(int s) { return stone_kind[s] != 0 && s != cannon_slot && !stone_falling[s]; }

static int highest_resting() {
  int top = floor_height;
  for (int s = 1; s <= STONE_SLOTS; s++)
    if (counted(s)) top = std::max(top, stone_y[s]);
  return top;
}

// The top of the stack stays between field_base + 360 and field_base + 432: the field moves
// down a row when it grows past, and back up when it shrinks, never past its start.
void scrolling_casual() {
  if (scroll_left == 0 && board_settled == 1) {
    int top = highest_resting();
    if (top > field_base + SCROLL_DOWN_ABOVE) scroll_left = PITCH;
    else if (floor_height < field_base && top <= field_base + SCROLL_UP_BELOW) scroll_left = -PITCH;
  }
  if (scroll_left == 0) return;
  int step = scroll_left > 0 ? -SCROLL_STEP : SCROLL_STEP;
  scroll_left += step;
  floor_height += step;
  for (int s = 1; s <= STONE_SLOTS; s++)
    if (counted(s)) stone_y[s] += step;
}

void movesweeplight() {
  sweep_x += SWEEP_STEP;
  if (sweep_x > SWEEP_END) sweep_x = -PITCH * rand_int(20, 190);
}

// ---------------------------------------------------------------- [SECTION] Stones

static void draw_cell(Image* img, float x, float y, int cell) {
  if (!img) return;
  int hw = (int)(image_width(img) / 2 * std::abs(get_scale_x()));
  int hh = (int)(image_height(img) / 2 * std::abs(get_scale_y()));
  if (x + hw > 0 && x - hw < screen_w && y + hh > 0 && y - hh < screen_h)
    draw_img_frame(img, x, y, cell, SUPERGEM_CELLS - 1);
}

static void draw_glowing(Image* img, float x, float y, int cell, float alpha, int blend) {
  set_alpha(alpha);
  set_blend(blend);
  if (cell < 0) draw_img_culled(img, x, y);
  else draw_cell(img, x, y, cell);
}

static int supergem_cell() { return frame_count / 2 % SUPERGEM_SHOWN; }

// The stone's main picture: its image and animation cell (-1 for a still image).
static Image* body_image(int kind, int* cell) {
  *cell = -1;
  if (is_plain(kind) || kind == KIND_WALL) return img_stone[kind];
  if (is_superstone(kind)) return img_stone[kind - KIND_SUPERSTONE];
  if (is_colorer(kind)) return img_colorer[kind - KIND_COLORER];
  if (is_granite(kind)) return img_granite[kind - KIND_GRANITE];
  if (is_supergem(kind)) {
    *cell = supergem_cell();
    return img_supergem;
  }
  return nullptr;
}

static void draw_shadows() {
  for (int s = 1; s <= STONE_SLOTS; s++) {
    int kind = stone_kind[s];
    if (!is_plain(kind) && !is_superstone(kind)) continue;
    float alpha = board_alpha, y = screen_y_of(s);  // the picture holds its own strength
    if (s == cannon_slot) {
      alpha *= clamp_bottom0(1 - 0.2f * cannon_appear);
      y -= cannon_bob;
    }
    set_alpha(alpha);
    draw_img_culled(img_shadow[colour_of(kind)], screen_x_of(s), y);
  }
  reset_draw_state();
}

// Where the two eyes of a superstone of each colour sit: half their distance apart, height.
static const int eye_dx[COLOURS + 1] = {0, 22, 19, 0, 0, 23, 0, 18, 14, 18};
static const int eye_up[COLOURS + 1] = {0, 11, 2, 0, 0, 3, 0, 6, 10, -10};

constexpr int GLOW_CHANCE = 5;
constexpr int GLOW_LIFE_EYE = 100;
constexpr int GLOW_LIFE_GEM = 70;
constexpr int GLOW_SPREAD = 34;
constexpr int GEM_GLOW_COLOUR = 7;
constexpr float EYE_SCALE = 0.4f;

static bool sparkles(int s) { return stone_y[s] > PITCH && rand_int(1, GLOW_CHANCE) == 1; }

static void spawn_scattered_glow(float x, float y, int colour) {
  spawnrisingglow(x + rand_int(-GLOW_SPREAD, GLOW_SPREAD), y + rand_int(-GLOW_SPREAD, GLOW_SPREAD),
                  GLOW_LIFE_GEM, colour);
}

static void draw_superstone_eyes(int s, float x, float y, float alpha) {
  int c = stone_kind[s] - KIND_SUPERSTONE;
  set_scale(EYE_SCALE, EYE_SCALE);
  for (int side = -1; side <= 1; side += 2) {
    float ex = x + side * eye_dx[c], ey = y - eye_up[c];
    draw_glowing(img_glo[c], ex, ey, -1, alpha, BLEND_LIGHT);
    if (sparkles(s)) spawnrisingglow(ex, ey, GLOW_LIFE_EYE, c);
  }
  set_scale(1, 1);
  draw_glowing(img_stone[c], x, y, -1, (0.2f + 0.2f * sin_deg(frame_count * 7.0f)) * alpha,
               BLEND_LIGHT);
}

static void draw_decorations(int s, float x, float y, float alpha) {
  int kind = stone_kind[s];
  if (is_superstone(kind)) draw_superstone_eyes(s, x, y, alpha);
  if (is_supergem(kind) && sparkles(s)) spawn_scattered_glow(x, y, GEM_GLOW_COLOUR);
  if (is_colorer(kind)) {
    int c = kind - KIND_COLORER;
    if (sparkles(s)) spawn_scattered_glow(x, y, c);
    float pulse = 0.3f + 0.3f * sin_deg(frame_count * 4.0f + 5.0f * s);
    draw_glowing(img_colorer[c], x, y, -1, pulse * alpha, BLEND_LIGHT);
  }
  set_blend(BLEND_ALPHA);
  set_alpha(alpha);
  for (int c = 1; c <= CHAINS; c++)
    if (stone_chain[s][c]) draw_img_culled(img_chain[c], x, y);
}

static void draw_stone(int s) {
  int cell;
  Image* body = body_image(stone_kind[s], &cell);
  if (!body) return;
  float x = screen_x_of(s), y = screen_y_of(s), alpha = board_alpha;
  bool held = s == cannon_slot;
  if (held) {
    y -= cannon_bob;
    alpha *= clamp_bottom0(1 - 0.2f * cannon_appear);  // fades in over the last five frames
  }
  if (!held && stone_kind[s] != KIND_WALL && stone_x[s] == sweep_x) stone_glow[s] = GLOW_LANDED;
  if (stone_shake[s] > 0) {
    int k = --stone_shake[s];
    x += rand_int(-k, k) * 0.1f;
    y += rand_int(-k, k) * 0.1f;
  }
  draw_glowing(body, x, y, cell, alpha, BLEND_ALPHA);
  if (stone_kind[s] == KIND_WALL) draw_img_culled(body, x, y);
  if (stone_glow[s] > 0) {
    stone_glow[s]--;
    draw_glowing(body, x, y, cell, 0.1f * stone_glow[s] * alpha, BLEND_LIGHT);
  }
  draw_decorations(s, x, y, alpha);
  reset_draw_state();
}

void drawkarostonesflat() {
  if (lose_counter == 0) draw_shadows();
  for (int s = 1; s <= STONE_SLOTS; s++)
    if (stone_kind[s] >= 1 && stone_kind[s] <= 100) draw_stone(s);
  reset_draw_state();
}

// ---------------------------------------------------------------- [SECTION] Hidden tops

constexpr int HIDDEN_ROW_Y = 100;

// The picture of a buried stone: stones by colour, the supergem's second cell, granite.
static Image* hint_image(int kind, int* cell) {
  *cell = -1;
  int c = colour_of(kind);
  if (c > 0) return img_stone[c];
  if (is_granite(kind)) return img_granite[kind - KIND_GRANITE];
  if (is_supergem(kind)) {
    *cell = 1;
    return img_supergem;
  }
  return nullptr;
}

// With the floor scrolled below the screen, a column whose stones are all buried shows its
// top stone faintly at the bottom edge.
void drawhiddentops() {
  if (floor_height >= HIDDEN_TOP) return;
  set_scale(0.5f, 0.5f);
  for (int k = 1; k <= FIELD_COLUMNS; k++) {
    int col_x = PITCH * k - PITCH / 2, top = 0;
    bool buried = true;
    for (int s = 1; s <= STONE_SLOTS; s++) {
      if (stone_kind[s] == 0 || stone_kind[s] == KIND_WALL || s == cannon_slot) continue;
      if (stone_x[s] != col_x) continue;
      buried &= stone_y[s] <= HIDDEN_TOP;
      if (top == 0 || stone_y[s] > stone_y[top]) top = s;
    }
    int cell;
    Image* img = top && buried ? hint_image(stone_kind[top], &cell) : nullptr;
    if (img) draw_glowing(img, col_x + field_dx, screen_h - HIDDEN_ROW_Y, cell, 0.3f * board_alpha,
                          BLEND_LIGHT);
  }
  reset_draw_state();
}

// ---------------------------------------------------------------- [SECTION] Preview

// Colorers of the preview take one of six colours by slot.
static const int preview_colorer_colour[6] = {1, 2, 5, 7, 8, 9};
constexpr int PREVIEW_CHAIN3_DX = 6;
// A file's stone at field height y stands this far above the floor: the bottom row's
// stones, at FIELD_BASE + PITCH, stand on it.
constexpr int PREVIEW_FLOOR_Y = FIELD_BASE + PITCH / 2;

static void draw_preview_stone(int n, int s, float x, float y) {
  int kind = preview_kind[n][s];
  auto from = [kind](int first) { return kind >= first && kind <= first + COLOURS; };
  if (is_plain(kind)) draw_img_culled(img_stone[kind], x, y);
  else if (from(KIND_SUPERGEM)) draw_cell(img_supergem, x, y, 1);
  else if (from(KIND_COLORER)) draw_img_culled(img_colorer[preview_colorer_colour[s % 6]], x, y);
  else if (from(KIND_GRANITE)) draw_img_culled(img_granite[1], x, y);
  else return;
  for (int c = 1; c <= CHAINS; c++) {
    float dx = c == 3 ? PREVIEW_CHAIN3_DX : 0;
    if (preview_chain[n][s][c]) draw_img_culled(img_chain[c], x + dx, y);
  }
}

void draw_preview_tarnic(float x, float floor_y, int n, float scale) {
  if (n < 1 || n > BOARD_FILES) return;
  set_scale(scale, scale);
  for (int s = 1; s <= PREVIEW_SLOTS; s++) {
    if (preview_kind[n][s] == 0) continue;
    draw_preview_stone(n, s, x + scale * (preview_x[n][s] - FIELD_WIDTH / 2),
                       floor_y - scale * (preview_y[n][s] - PREVIEW_FLOOR_Y));
  }
  set_scale(1, 1);
}

int preview_height(int n) {
  if (n < 1 || n > BOARD_FILES) return 0;
  int top = 0;
  for (int s = 1; s <= PREVIEW_SLOTS; s++)
    if (preview_kind[n][s] != 0) top = std::max(top, preview_y[n][s] + PITCH / 2 - PREVIEW_FLOOR_Y);
  return top;
}
