// cannon.cpp -- the cannon above the field: aiming, the choice of colours, loading,
// swapping and firing, the next-stone icon and the aiming arrows.
#include <algorithm>

#include "audio/audio.h"
#include "board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "play/play.h"
#include "shell/shell.h"

int cannon_x = 512, cannon_target = CANNON_START_TARGET, aim_x = 0;
float cannon_bob = 0;
int current_colour = 0, next_colour = 1, cannon_appear = CANNON_APPEAR, swapped = 0;
int last_shot_slot = 0, shot_x = 0;

constexpr int LOAD_SPARKS = 12;
constexpr int SHOT_SPARKS = 4;
constexpr int NEXT_ICON_Y = 22;
constexpr int ARROW_COLOUR_EMPTY = 7;  // the arrows when the cannon holds no plain stone

void resetcannon() {
  cannon_x = center_x;
  cannon_target = CANNON_START_TARGET;
  cannon_slot = 0;
  cannon_appear = CANNON_APPEAR;
  current_colour = 0;
  next_colour = 1;
  swapped = 0;
  last_shot_slot = 0;
}

bool cannon_blocked() { return level_input_held(); }

// ---------------------------------------------------------------- aiming

int aimed_column_x(int cursor, bool intro) {
  const int half = PITCH / 2, first = half, last = FIELD_WIDTH - half;
  int m = intro ? (cursor - field_dx + half / 2) / half * half
                : (cursor - field_dx - half / 2) / PITCH * PITCH + half;
  return std::clamp(m, first, last);
}

// The cannon glides a fifth of the way each frame, then a pixel more, so it settles exactly.
void aimcannon(bool intro) {
  cannon_target = aimed_column_x(cursor_x, intro) + field_dx;
  cannon_x -= (int)((cannon_x - cannon_target) * 0.2f);
  if (cannon_x < cannon_target) cannon_x++;
  if (cannon_x > cannon_target) cannon_x--;
}

// ---------------------------------------------------------------- colours

int draw_present_colour(const int count[COLOUR_TABLE + 1], int limit, int other_than) {
  auto wanted = [&](int c) { return count[c] >= 1 && c != other_than; };
  bool any = false;
  for (int c = 1; c <= COLOURS; c++) any |= wanted(c);
  int c = rand_int(1, COLOURS);
  for (int draws = 1; !wanted(c); draws++) {
    if (limit > 0 ? draws >= limit : !any) break;
    c = rand_int(1, COLOURS);
  }
  return c;
}

void randomstone() {
  int count[COLOUR_TABLE + 1] = {};
  int total = 0, present = 0;
  for (int s = 1; s <= STONE_SLOTS; s++) {
    int c = colour_of(stone_kind[s]);
    if (c == 0) continue;
    present += count[c] == 0;
    count[c]++;
    total++;
  }
  if (total == 0) return;
  int drawn = draw_present_colour(count, 0, 0);
  bool next_present = next_colour >= 1 && next_colour <= COLOURS && count[next_colour] >= 1;
  current_colour = next_present ? next_colour : drawn;
  next_colour = present >= 2 ? draw_present_colour(count, 0, current_colour) : current_colour;
}

// A colour gone from the board is replaced at once: with nothing coloured left, colour 1.
static int checked_colour(int colour) {
  if (no_colours == 1) return 1;
  bool present = colour >= 1 && colour <= COLOUR_TABLE && colour_count[colour] >= 1;
  return present ? colour : draw_present_colour(colour_count, COLOUR_REDRAWS, 0);
}

static void check_cannon_colours() {
  colour_census();
  if (cannon_slot > 0) {
    current_colour = checked_colour(stone_kind[cannon_slot]);
    stone_kind[cannon_slot] = current_colour;
  }
  if (next_colour > 0) next_colour = checked_colour(next_colour);
}

// ---------------------------------------------------------------- loading, swapping, firing

static void draw_next_stone() {
  if (next_colour < 1 || next_colour > COLOURS) return;
  set_alpha(0.7f * board_alpha);
  float s = 0.5f - 0.05f * cannon_appear;
  set_scale(s, s);
  draw_img(img_stone[next_colour], cannon_x, NEXT_ICON_Y);
  reset_draw_state();
}

static void load_cannon() {
  randomstone();
  if (current_colour < 1) current_colour = 1;  // nothing coloured on the board
  int s = addstone(cannon_x - field_dx, CANNON_HOLD, current_colour, 0);
  if (s == 0) return;  // every slot in use: the cannon stays empty until one frees
  cannon_slot = s;
  cannon_appear = CANNON_APPEAR;
  for (int i = 0; i < LOAD_SPARKS; i++)
    spawnparticle(cannon_x, screen_h - CANNON_HOLD, FX_GLOW + current_colour,
                  rand_int(-100, 100) * 0.03f, rand_int(-100, 100) * 0.03f - 1);
}

static void swap_stones() {
  swapped = 1;
  cannon_appear = CANNON_APPEAR;
  std::swap(current_colour, next_colour);
  stone_kind[cannon_slot] = current_colour;
  play_sfx(SFX_TURNUP, cursor_x);
}

static void fire_stone() {
  int s = cannon_slot;
  swapped = 0;
  stone_x[s] = cannon_target - field_dx;  // the aimed column, even while the cannon glides
  shot_x = stone_x[s];
  stone_falling[s] = 1;
  last_shot_slot = s;
  cannon_slot = 0;
  play_sfx(SFX_SHOOTKARO, cannon_target);
  int kind = FX_GLOW_FALLING + std::clamp(stone_kind[s], 0, COLOURS);
  for (int i = 0; i < SHOT_SPARKS; i++)
    spawnparticle(screen_x_of(s), screen_y_of(s), kind, rand_int(-10, 10) * 0.2f,
                  rand_int(-10, 10) * 0.2f);
}

static bool cannon_takes_clicks() {
  return cannon_slot > 0 && cannon_appear < 1 && !cannon_blocked() && level_frames > LEVEL_INTRO;
}

void drawcannon() {
  bool active = !cannon_blocked();
  if (active) aimcannon(false);
  cannon_bob = 3 * sin_deg(frame_count * 7.0f);
  if (active) check_cannon_colours();
  if (cannon_appear > 0) cannon_appear--;
  draw_next_stone();
  if (cannon_slot == 0 && swapped == 0) load_cannon();
  // The keys and the pads aim column by column along the field.
  if (active) aim_strip(field_dx + PITCH / 2, PITCH, FIELD_COLUMNS);
  if (!cannon_takes_clicks()) return;
  // Both clicks of one frame count, the right one first: the exchanged stone is fired.
  if (mouse_hit_r) swap_stones();
  if (mouse_hit_l) fire_stone();
}

// ---------------------------------------------------------------- the arrows

constexpr int ARROWS = 3;
constexpr int ARROW_Y = 150;
constexpr int ARROW_GAP = 25;
constexpr int ARROW_CYCLE = 30;
constexpr int ARROW_WINDOW = 15;

// Each arrow pulses in its own window of the 30-frame cycle, one after another downwards.
static float arrow_scale(int arrow) {
  int phase = level_frames % ARROW_CYCLE, from = 5 * (arrow - 1);
  if (phase < from || phase > from + ARROW_WINDOW) return 0.4f;
  return 0.7f + 0.3f * sin_deg(level_frames * 12.0f - 60.0f * (arrow - 1));
}

void drawarrow() {
  if (cannon_blocked()) return;
  set_alpha(board_alpha);
  draw_img(img_light, cannon_x, field_base - 4 - cannon_bob - 36);
  int held = cannon_slot > 0 ? stone_kind[cannon_slot] : 0;
  int colour = is_plain(held) ? held : ARROW_COLOUR_EMPTY;
  for (int a = 1; a <= ARROWS; a++) {
    float s = arrow_scale(a);
    set_scale(s, s);
    draw_img(img_arrow[colour], aim_x + field_dx, ARROW_Y + ARROW_GAP * (a - 1));
  }
  reset_draw_state();
}
