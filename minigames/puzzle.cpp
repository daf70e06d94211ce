// puzzle.cpp -- the picture puzzle: a painting cut into square tiles, each turned a quarter
// turn by a click until the whole picture stands upright; then it shakes, rises out of the
// temple's opening, its two glowing points light up and the level's artifact appears.
//
// [SECTION] State  [SECTION] Picture  [SECTION] Level  [SECTION] Tiles  [SECTION] Win sequence
// [SECTION] Frame  [SECTION] Preview
#include <algorithm>
#include <cstdlib>

#include "audio/audio.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "minigames.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- [SECTION] State

Image* puzzle_img = nullptr;
int puzzle_img_variant = 0;
int puzzle_grid = PUZZLE_GRID_SMALL, puzzle_tile = PUZZLE_SIZE / PUZZLE_GRID_SMALL;
int puzzle_turning = NO_TILE;
int tile_target[PUZZLE_TILES_MAX], tile_glow[PUZZLE_TILES_MAX];
float tile_home_y[PUZZLE_TILES_MAX];

static Image *tileshadow64_img, *tileshadow80_img, *tileshadow128_img;

constexpr int RISE_SPEED = 3;            // pixels the picture rises per win-sequence frame
constexpr int SOUND_DOOR_AT = 100;       // win-sequence frame of the temple door's rumble
constexpr int POINT_GLOW_LIFE = 200;     // rising glows around a glowing point
constexpr int POINT_SPREAD = 20;         // ... spawned this far around it
constexpr float POINT_SCALE = 5;         // a glowing point's glow at full strength
constexpr int POINT_FADE_FROM = 200;     // the points fade out after this frame ...
constexpr int POINT_GONE = 220;          // ... and are gone at this one
constexpr float PREVIEW_SCALE = 0.39f;   // the map's preview of the picture
constexpr int ANGLE_LIMIT = 360 * 1000;  // saved angles beyond this are damaged
constexpr int PREVIEW_DX = -154, PREVIEW_DY = -122;  // its top-left from the preview's centre

// The two glowing points of a picture (an idol's eyes, two lanterns ...): their x left and
// right of the screen's centre, their height on the picture as an offset from mg_fx_yrange,
// so that they rise with it, and the colour of their glow.
struct GlowPoints {
  int left_dx, right_dx, dy, colour;
};
static const GlowPoints glow_points[PUZZLE_POINT_VARIANTS + 1] = {
    {0, 0, 0, 0},
    {-157, 150, -54, 7}, {-124, 120, -84, 8}, {-167, 163, -24, 2}, {-196, 194, -94, 1},
    {-162, 162, 82, 9},  {-204, 204, -22, 6}, {-179, 136, -155, 2},
};

int puzzle_grid_of(int variant) {
  return variant < PUZZLE_LARGE_FROM ? PUZZLE_GRID_SMALL : PUZZLE_GRID_LARGE;
}

int* puzzle_angles() { return &puzzle_state[level_player()][1] - 1; }

bool tile_upright(int angle) { return std::abs(angle) % 360 == 0; }

float tile_x(int k) {
  return (float)(center_x - PUZZLE_SIZE / 2 + puzzle_tile * (k % puzzle_grid + 1) - puzzle_tile / 2);
}

int puzzle_tiles_unturned() {
  int* angle = puzzle_angles();
  int n = 0;
  for (int k = 0; k < puzzle_grid * puzzle_grid; k++) n += !tile_upright(angle[k + 1]);
  return n;
}

// ---------------------------------------------------------------- [SECTION] Picture

static const ImageFile puzzle_images[] = {
    {&tileshadow64_img, "data\\minigames\\puzzle\\tileshadow64.png"},
    {&tileshadow80_img, "data\\minigames\\puzzle\\tileshadow80.png"},
    {&tileshadow128_img, "data\\minigames\\puzzle\\tileshadow128.png"},
};

void loadpuzzlestuff() { load_images(puzzle_images); }

static Image* tile_shadow(int tile) {
  if (tile == PUZZLE_SIZE / PUZZLE_GRID_SMALL) return tileshadow128_img;
  if (tile == PUZZLE_SIZE / PUZZLE_GRID_LARGE) return tileshadow80_img;
  return tileshadow64_img;
}

// The picture of a variant, cut into its tiles; loaded once per variant, so a missing one is
// reported once and then simply not drawn.
static void load_puzzle_picture(int variant) {
  if (puzzle_img_variant == variant) return;
  deletepuzzlestuff();
  int n = puzzle_grid_of(variant), tile = PUZZLE_SIZE / n;
  std::string path = "data\\minigames\\puzzle\\" + std::to_string(variant) + "\\puzzle.png";
  puzzle_img = load_anim_img(path, tile, tile, n * n);
  puzzle_img_variant = variant;
}

void deletepuzzlestuff() {
  drop_img(puzzle_img);
  puzzle_img_variant = 0;
}

// ---------------------------------------------------------------- [SECTION] Level

// A saved angle is a whole number of quarter turns; anything else (a damaged profile) is
// brought back to the quarter turn below it within one full turn, so the tile can still be
// turned upright.
static int sane_angle(int angle) {
  if (angle % QUARTER_TURN == 0 && std::abs(angle) <= ANGLE_LIMIT) return angle;
  return (angle % 360 + 360) % 360 / QUARTER_TURN * QUARTER_TURN;
}

void instpuzzle() {
  puzzle_grid = puzzle_grid_of(mg_variant);
  puzzle_tile = PUZZLE_SIZE / puzzle_grid;
  load_puzzle_picture(mg_variant);
  bool resumed = level_in_progress[level_player()] != 0;
  int* angle = puzzle_angles();
  for (int k = 0; k < puzzle_grid * puzzle_grid; k++) {
    tile_home_y[k] = puzzle_tile * (k / puzzle_grid + 1) + PUZZLE_TOP - puzzle_tile / 2;
    tile_glow[k] = 0;
    angle[k + 1] = resumed ? sane_angle(angle[k + 1]) : rand_int(0, 3) * QUARTER_TURN;
    tile_target[k] = angle[k + 1];
  }
  puzzle_turning = NO_TILE;
  puzzle_unturned = puzzle_tiles_unturned();
  mg_fx_yrange = PUZZLE_YRANGE;
}

// ---------------------------------------------------------------- [SECTION] Tiles

static bool cursor_on_tile(int k, float x, float y) {
  float half = puzzle_tile / 2.0f;
  return cursor_x >= x - half && cursor_x < x + half && cursor_y >= y - half && cursor_y < y + half;
}

// A tile at (x, y) turned by its angle and scaled, with the fixed shadow over it, then its
// hover glow added on top.
static void draw_tile(int k, float x, float y, float angle, float scale) {
  set_scale(scale, scale);
  set_rotation(angle);
  draw_img_frame(puzzle_img, x, y, k, puzzle_grid * puzzle_grid - 1);
  set_rotation(0);
  draw_img(tile_shadow(puzzle_tile), x, y);
  if (tile_glow[k] > 0) {
    set_rotation(angle);
    set_blend(BLEND_LIGHT);
    set_alpha(mg_alpha * tile_glow[k] * 0.05f);
    draw_img_frame(puzzle_img, x, y, k, puzzle_grid * puzzle_grid - 1);
    set_alpha(mg_alpha);
    set_blend(BLEND_ALPHA);
    set_rotation(0);
  }
  set_scale(1, 1);
}

// A right click turns the tile a quarter turn clockwise, a left click back; either scratches
// the stone and gives the time bar a little.
static void take_tile_click(int k) {
  if (mouse_hit_r) tile_target[k] += QUARTER_TURN;
  else if (mouse_hit_l) tile_target[k] -= QUARTER_TURN;
  else return;
  mouse_hit_l = mouse_hit_r = 0;
  puzzle_turning = k;
  play_sfx(SFX_SCRATCH, tile_x(k));
  timebar = std::min(timebar + TURN_TIMEBAR, (int)TIMEBAR_MAX);
}

// Developer key: holding F2 stands every tile from the fourth on upright.
static void dev_upright(int k) {
  if (dev_mode == 1 && key_f2 && k >= 3) puzzle_angles()[k + 1] = tile_target[k] = 0;
}

// Every tile but the turning one: risen with the picture, drawn, hovered and clicked.
static void run_tiles(float shake_x, float shake_y) {
  int* angle = puzzle_angles();
  for (int k = 0; k < puzzle_grid * puzzle_grid; k++) {
    if (k == puzzle_turning) continue;
    if (mg_end_counter >= PUZZLE_RISE_FROM) tile_home_y[k] -= RISE_SPEED;
    dev_upright(k);
    float x = tile_x(k) + shake_x, y = tile_home_y[k] + shake_y;
    if (y > -puzzle_tile) draw_tile(k, x, y, (float)angle[k + 1], 1);
    if (mg_input_ok) focus_target(FOCUS_CELL_KEYS + k, x, y, puzzle_tile, puzzle_tile);
    if (mg_input_ok && puzzle_turning == NO_TILE && cursor_on_tile(k, x, y)) {
      tile_glow[k] = std::min(tile_glow[k] + 2, (int)TILE_GLOW_MAX);
      take_tile_click(k);
    }
    tile_glow[k] = std::max(tile_glow[k] - 1, 0);
  }
}

// The turning tile, drawn last and on top: 5 degrees a frame towards its target, swelling
// a little on the way; when it arrives, fireworks at its corners and a click of stone.
static void run_turning_tile() {
  int k = puzzle_turning;
  if (k == NO_TILE) return;
  int& angle = puzzle_angles()[k + 1];
  angle += std::clamp(tile_target[k] - angle, -(int)TURN_STEP, (int)TURN_STEP);
  float swell = 1 + 0.1f * sin_deg(2.5f * std::abs(tile_target[k] - angle));
  draw_tile(k, tile_x(k), tile_home_y[k], (float)angle, swell);
  if (mg_input_ok) focus_target(FOCUS_CELL_KEYS + k, tile_x(k), tile_home_y[k], puzzle_tile, puzzle_tile);
  if (angle != tile_target[k]) return;
  puzzle_turning = NO_TILE;
  float half = puzzle_tile / 2.0f;
  for (float dx : {-half, half})
    for (float dy : {-half, half})
      spawnparticle(tile_x(k) + dx, tile_home_y[k] + dy, FX_SMOKE, 0, 0);
  play_sfx(SFX_CONTACT, tile_x(k));
}

static bool puzzle_solved() {
  return puzzle_turning == NO_TILE && puzzle_tiles_unturned() == 0;
}

// ---------------------------------------------------------------- [SECTION] Win sequence
// Frame by frame (mg_end_counter):
//   1 chime · 41..150 the picture shakes · 100 the temple rumbles · 151.. it rises and the
//   fireworks burst beside the opening until 319 · 200..220 the glowing points fade out ·
//   201.. the artifact appears behind it; its popup ends the level.

// The picture's two glowing points: two glows turning against each other on each, and
// rising sparks of light while they are strong.
static void draw_glow_points() {
  if (mg_variant < 1 || mg_variant > PUZZLE_POINT_VARIANTS) return;
  const GlowPoints& p = glow_points[mg_variant];
  int t = mg_end_counter;
  float a = t > POINT_FADE_FROM ? std::max(0.0f, (POINT_GONE - t) * 0.05f)
                                : std::min(1.0f, 0.1f * t);
  if (a <= 0) return;
  float spin = 180 * sin_deg((float)frame_count);
  float y = (float)(mg_fx_yrange + p.dy);
  set_blend(BLEND_LIGHT);
  set_alpha(a);
  for (int dx : {p.left_dx, p.right_dx}) {
    float x = (float)(center_x + dx);
    set_scale(POINT_SCALE * a, POINT_SCALE * a);
    set_rotation(spin);
    draw_img(img_glb[p.colour], x, y);
    set_scale(-POINT_SCALE * a, POINT_SCALE * a);
    set_rotation(-spin);
    draw_img(img_glb[p.colour], x, y);
    if (t < POINT_FADE_FROM && rand_int(1, 2) == 1)
      spawnrisingglow(x + rand_int(-POINT_SPREAD, POINT_SPREAD),
                      y + rand_int(-POINT_SPREAD, POINT_SPREAD), POINT_GLOW_LIFE, p.colour);
  }
  reset_draw_state();
}

static void step_puzzle_win() {
  if (mg_end_counter == 1) play_sfx(SFX_TEMPLEDOORFINISHED, center_x);
  if (mg_end_counter == SOUND_DOOR_AT) play_sfx(SFX_TEMPLEDOOR, center_x);
  // The fireworks follow the picture up; once they stop, so does their range, which the
  // other minigames' fireworks read.
  if (mg_end_counter >= PUZZLE_RISE_FROM && mg_end_counter <= PUZZLE_FIREWORKS_TO) {
    mg_fx_yrange -= RISE_SPEED;
    templefirework(center_x - FIREWORK_SIDE);
    templefirework(center_x + FIREWORK_SIDE);
  }
  mg_end_counter++;
}

// ---------------------------------------------------------------- [SECTION] Frame

void playpuzzle() {
  drawtemplebg();
  if (mg_end_counter >= PUZZLE_REVEAL_FROM) revealartifactfrom(PUZZLE_REVEAL_FROM);
  bool shaking = mg_end_counter >= PUZZLE_SHAKE_FROM && mg_end_counter <= PUZZLE_SHAKE_TO;
  float shake_x = shaking ? (float)rand_int(-1, 1) : 0;
  float shake_y = shaking ? (float)rand_int(-1, 1) : 0;
  run_tiles(shake_x, shake_y);
  if (mg_end_counter == 0 && puzzle_solved()) mg_end_counter = 1;
  if (mg_end_counter > 0) draw_glow_points();
  puzzle_unturned = puzzle_tiles_unturned();
  drawminigamehud();
  run_turning_tile();
  if (mg_end_counter > 0) step_puzzle_win();
}

// ---------------------------------------------------------------- [SECTION] Preview

// The map's preview: the picture small, its tiles turned every way, with their shadows.
void drawpreviewpuzzle(int x, int y, int variant) {
  load_puzzle_picture(variant);
  int n = puzzle_grid_of(variant), tile = PUZZLE_SIZE / n;
  float step = tile * PREVIEW_SCALE, left = x + PREVIEW_DX, top = y + PREVIEW_DY;
  for (int k = 0; k < n * n; k++) {
    float tx = left + step * (k % n + 0.5f), ty = top + step * (k / n + 0.5f);
    set_scale(PREVIEW_SCALE, PREVIEW_SCALE);
    set_rotation((float)((k + 1) % 4 * QUARTER_TURN));
    draw_img_frame(puzzle_img, tx, ty, k, n * n - 1);
    set_rotation(0);
    draw_img(tile_shadow(tile), tx, ty);
  }
  set_scale(1, 1);
}
