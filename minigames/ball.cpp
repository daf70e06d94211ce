// ball.cpp -- the ball game: rows of stones dragged sideways so that the falling balls drop
// through their gaps into the swinging stone head's mouth instead of the fire below.
//
// A frame, in order: the temple (and the steps of the win sequence), the fire, the pointer on
// the rows, the rows, the head, the balls (spawning, physics, burning, the catch), the
// catch's glow, the head's jaw over the ball it eats, the plates, and the finishing count.
//
// [SECTION] State  [SECTION] Set-up  [SECTION] Fire  [SECTION] Rows  [SECTION] Head
// [SECTION] Balls  [SECTION] Catch  [SECTION] Frame  [SECTION] Preview
#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "minigames.h"
#include "play/play.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- [SECTION] State

float shift_y[SHIFT_ROWS + 1], shift_offset[SHIFT_ROWS + 1], shift_target[SHIFT_ROWS + 1];
float shift_grab[SHIFT_ROWS + 1];
int shift_glow[SHIFT_ROWS + 1];
int shift_stone[SHIFT_ROWS + 1][SHIFT_STONES + 1];
int shift_grabbed = 0, shift_cursor_prev = 0;

int ball_on[BALL_SLOTS + 1];
float ball_x[BALL_SLOTS + 1], ball_y[BALL_SLOTS + 1];
float ball_vx[BALL_SLOTS + 1], ball_vy[BALL_SLOTS + 1];
int ball_row[BALL_SLOTS + 1];
int ball_current = 0, ball_in_play = 0;
float bowl_x = 0, bowl_catch = 0;
int ball_side_wait = 0, ball_finished = 0;

Image *shiftstone_img, *shiftstonelight_img, *shiftline_img, *ball_img;
Image *bowlhead_img, *bowlmouth_img, *bowlshadow_img, *ballhelparrow_img;

constexpr int GAPS_FROM = 6, GAPS_TO = 14;  // the stones of a row that may be gaps
constexpr int GLOW_MAX = 5;                 // a hovered row's glow
constexpr int LINE_REPEAT = 630;            // the row's line picture, drawn thrice side by side
constexpr int FIRE_FLAMES = 20;
constexpr int FIRE_SPACING = 36;
constexpr int FIRE_LEFT = 360;              // the flames start this far left of the centre ...
constexpr int FIRE_Y = 690;                 // ... at this height
constexpr int BOWL_Y = 630;                 // the head's centre
constexpr int BOWL_SHADOW_Y = 648;
constexpr int BOWL_MOUTH_Y = 675;           // the jaw, at rest
constexpr int BOWL_EYE_DX = 30, BOWL_EYE_Y = 627;  // the eyes, which light up as it eats
constexpr int CATCH_FRAMES = 90;            // the catch's glow, frame by frame
constexpr int CATCH_FADE_FROM = 85;
constexpr int CATCH_TIMEBAR = 100;          // what a catch adds to the time bar
constexpr int SPAWN_CHANCE = 30;            // each gap of row 1 starts the ball with chance 1/30
// A stone of the ball's own row this near pushes it out to SIDE_PUSH.
constexpr int SIDE_REACH = 55, SIDE_PUSH = 57;
constexpr int SIDE_SOUND_GAP = 10;          // frames between two knocks' sounds
constexpr int SPARKS_APPEAR = 7;            // the spark colour of a ball appearing ...
constexpr int SPARKS_EAT = 1;               // ... and of the head eating
constexpr int EAT_GLOW_LIFE = 200;
constexpr float SIDE_KICK = 0.5f;     // horizontal speed a knock gives
constexpr float BOUNCE_BELOW = 0.4f;  // a slower landing stops the ball
constexpr float BOUNCE = 0.5f;        // what is left of the speed of a bounce
constexpr float BALL_DRAG = 0.9f;     // the horizontal speed kept per frame

static float screen_x_of(float x) { return center_x + x - BALL_BOARD_DX; }
static float screen_y_of(float y) { return y + BALL_BOARD_DY; }
static float shift_stone_x(int r, int j) { return SHIFT_STEP * j + shift_offset[r]; }

// Draws img at the board's alpha, additively when `light`.
static void draw_at(Image* img, float x, float y, float alpha = 1, bool light = false) {
  set_alpha(mg_alpha * alpha);
  if (light) set_blend(BLEND_LIGHT);
  draw_img(img, x, y);
  set_blend(BLEND_ALPHA);
  set_alpha(mg_alpha);
}

static const ImageFile ball_images[] = {
    {&shiftstone_img, "data\\minigames\\ball\\shiftstone.png"},
    {&shiftstonelight_img, "data\\minigames\\ball\\shiftstonelight.png"},
    {&shiftline_img, "data\\minigames\\ball\\shiftline.png"},
    {&ball_img, "data\\minigames\\ball\\ball.png"},
    {&bowlhead_img, "data\\minigames\\ball\\bowlhead.png"},
    {&bowlmouth_img, "data\\minigames\\ball\\bowlmouth.png"},
    {&bowlshadow_img, "data\\minigames\\ball\\bowlshadow.png"},
    {&ballhelparrow_img, "data\\minigames\\ball\\helparrow.png"},
};

void loadballstuff() { load_images(ball_images); }

// ---------------------------------------------------------------- [SECTION] Set-up

bool shift_pattern_stone(int r, int j) {
  if (j < GAPS_FROM || j > GAPS_TO) return true;
  switch (r) {
    case 1: case 5: return j % 2 != 0;
    case 2: return j % 2 == 0;
    case 3: return j % 4 != 0;
    case 4: return j % 3 != 2;
    case 6: return j % 4 != 2;
    case 7: return j % 3 != 0;
  }
  return true;
}

void instball() {
  ball_required = mg_variant + 3;
  ball_caught = 0;
  for (int r = 1; r <= SHIFT_ROWS; r++) {
    shift_y[r] = (float)SHIFT_PITCH * r;
    shift_offset[r] = shift_target[r] = shift_grab[r] = 0;
    shift_glow[r] = 0;
    for (int j = 1; j <= SHIFT_STONES; j++) shift_stone[r][j] = shift_pattern_stone(r, j);
  }
  for (int b = 1; b <= BALL_SLOTS; b++) ball_on[b] = 0;
  ball_current = ball_in_play = 0;
  shift_grabbed = shift_cursor_prev = 0;
  bowl_x = center_x;
  bowl_catch = 0;
  ball_side_wait = ball_finished = 0;
}

bool ball_clock_stopped() {
  return running_level_kind() == LEVEL_BALL && ball_required > 0 && ball_caught >= ball_required;
}

// ---------------------------------------------------------------- [SECTION] Fire

// A row of flames along the bottom, each mirrored at random and flickering in height.
static void drawfire() {
  set_alpha(mg_alpha);
  for (int i = 1; i <= FIRE_FLAMES; i++) {
    float flicker = 0.9f + 0.2f * sin_deg(20.0f * frame_count + 30.0f * i) +
                    0.05f * 0.01f * rand_int(-100, 100);
    set_scale(rand_int(0, 1) ? 1.0f : -1.0f, flicker);
    draw_img(img_fire, center_x - FIRE_LEFT + FIRE_SPACING * i, FIRE_Y);
  }
  set_scale(1, 1);
}

// ---------------------------------------------------------------- [SECTION] Rows
// A drag, frame by frame:
//   press on a row    the row is held; the stone under the pointer is where it holds it
//   pointer moves     the row's target follows in whole stones, at most 100 px of pointer
//                     travel a frame, never past five stones either way
//   release           the row lets go; it keeps easing to its target
// Rows aim at whole stones: a row grabbed while still easing is held at its target, so that
// its gaps always come to rest over those of the row above.

static bool row_hovered(int r) {
  float sx = center_x + shift_offset[r], sy = screen_y_of(shift_y[r]);
  return mg_input_ok == 1 && cursor_x > sx - BALL_BOARD_DX && cursor_x < sx + BALL_BOARD_DX &&
         cursor_y > sy - SHIFT_HALF && cursor_y < sy + SHIFT_HALF;
}

constexpr int ROW_FOCUS_W = 640;  // the focus's frame of a row: the width of the board's window

static int snapped_to_stone(int x) { return x / SHIFT_STEP * SHIFT_STEP + SHIFT_STEP / 2; }

static void grabrow(int r) {
  shift_grabbed = r;
  shift_grab[r] = snapped_to_stone(cursor_x) - (center_x + shift_target[r]);
  shift_cursor_prev = cursor_x;
}

static void dragrow(int r) {
  int prev = shift_cursor_prev;
  int x = std::clamp(cursor_x, prev - DRAG_STEP_MAX, prev + DRAG_STEP_MAX);
  shift_cursor_prev = x;
  float target = snapped_to_stone(x) - shift_grab[r] - center_x;
  shift_target[r] = std::clamp(target, (float)-SHIFT_MAX, (float)SHIFT_MAX);
}

// With the keys or a pad, up and down choose a row and left and right move it a stone.
static void focus_row(int r) {
  if (mg_input_ok != 1) return;
  int key = FOCUS_CELL_KEYS + r;
  focus_target(key, center_x, screen_y_of(shift_y[r]), ROW_FOCUS_W, 2 * SHIFT_HALF,
               FOCUS_ADJUSTS);
  if (focused(key) && focus_adjust)
    shift_target[r] = std::clamp(shift_target[r] + focus_adjust * SHIFT_STEP, (float)-SHIFT_MAX,
                                 (float)SHIFT_MAX);
}

// Row 1 never moves; the others glow under the pointer and follow a drag.
static void steerrows() {
  if (!mouse_down_l || mg_input_ok != 1) shift_grabbed = 0;
  for (int r = 2; r <= SHIFT_ROWS; r++) {
    focus_row(r);
    bool hovered = row_hovered(r);
    shift_glow[r] = hovered ? std::min(shift_glow[r] + 1, (int)GLOW_MAX) : 0;
    if (hovered && mouse_hit_l && shift_grabbed == 0) grabrow(r);
  }
  if (shift_grabbed > 0) dragrow(shift_grabbed);
}

float eased_shift(float offset, float target) {
  offset -= (offset - target) * 0.2f;
  if (std::fabs(offset - target) <= 0.1f) return target;
  return offset + (offset < target ? 0.1f : -0.1f);
}

static void easerows() {
  for (int r = 1; r <= SHIFT_ROWS; r++)
    shift_offset[r] = eased_shift(shift_offset[r], shift_target[r]);
}

static float glow_alpha(int r) { return std::min(1.0f, shift_glow[r] * 0.05f); }

// First the lines with the hovered rows' light, then the stones over them: row 1 red.
static void drawrows() {
  int fade = fade_level;
  for (int r = 1; r <= SHIFT_ROWS; r++) {
    float sx = center_x + shift_offset[r], sy = screen_y_of(shift_y[r]);
    set_color(fade, r == 1 ? 0 : fade, r == 1 ? 0 : fade);
    for (int k = -1; k <= 1; k++) draw_at(shiftline_img, sx + LINE_REPEAT * k, sy);
    set_color(fade, fade, fade);
    if (shift_glow[r] == 0) continue;
    for (int j = 1; j <= SHIFT_STONES; j++)
      if (shift_stone[r][j])
        draw_at(shiftstonelight_img, screen_x_of(shift_stone_x(r, j)), sy, glow_alpha(r), true);
  }
  for (int r = 1; r <= SHIFT_ROWS; r++) {
    float sy = screen_y_of(shift_y[r]);
    if (r == 1) set_color(fade, (int)(0.8f * fade), (int)(0.8f * fade));
    for (int j = 1; j <= SHIFT_STONES; j++) {
      if (!shift_stone[r][j]) continue;
      float sx = screen_x_of(shift_stone_x(r, j));
      draw_at(shiftstone_img, sx, sy);
      if (shift_glow[r] > 0) draw_at(shiftstone_img, sx, sy, glow_alpha(r), true);
    }
    set_color(fade, fade, fade);
  }
}

// ---------------------------------------------------------------- [SECTION] Head

// The head swings while the game takes input and stands still while it is held.
static void drawhead() {
  if (mg_input_ok == 1)
    bowl_x = center_x + BOWL_SWING * sin_deg(BOWL_SWING_SPEED * mg_play_frames);
  draw_at(bowlshadow_img, bowl_x, BOWL_SHADOW_Y);
  draw_at(bowlhead_img, bowl_x, BOWL_Y);
}

// The jaw, drawn over the ball: it chews while the catch runs.
static void drawmouth() {
  draw_at(bowlmouth_img, bowl_x, BOWL_MOUTH_Y + 5 * sin_deg(20 * bowl_catch));
}

// ---------------------------------------------------------------- [SECTION] Balls

// Starts a ball at (x, y) among the stones of `row`, in a burst of sparks.
static void ballburn(float x, float y, int row) {
  int b = 1;
  while (b <= BALL_SLOTS && ball_on[b]) b++;
  if (b > BALL_SLOTS) return;
  ball_on[b] = 1;
  ball_x[b] = x;
  ball_y[b] = y;
  ball_vx[b] = ball_vy[b] = 0;
  ball_row[b] = row;
  ball_current = b;
  ball_in_play = 1;
  fx_sparkfountain(screen_x_of(x), screen_y_of(y), SPARKS_APPEAR);
  play_sfx(SFX_BALLAPPEAR, (int)screen_x_of(x));
}

// A new ball in a random gap of row 1: pass after pass over the row, each gap taking it
// with the same small chance.
static void spawnball() {
  if (ball_in_play || mg_input_ok != 1) return;
  bool gap = false;
  for (int j = 1; j <= SHIFT_STONES; j++) gap |= !shift_stone[1][j];
  while (gap && !ball_in_play)
    for (int j = 1; j <= SHIFT_STONES && !ball_in_play; j++)
      if (!shift_stone[1][j] && rand_int(1, SPAWN_CHANCE) == 1)
        ballburn(shift_stone_x(1, j), shift_y[1], 1);
}

// A stone of the ball's own row knocks it out sideways.
static void knock(int b, float s) {
  bool right = s < ball_x[b] && ball_x[b] < s + SIDE_REACH;
  bool left = s - SIDE_REACH < ball_x[b] && ball_x[b] < s;
  if (!right && !left) return;
  ball_x[b] = right ? s + SIDE_PUSH : s - SIDE_PUSH;
  ball_vx[b] += right ? SIDE_KICK : -SIDE_KICK;
  if (ball_side_wait > SIDE_SOUND_GAP) {
    play_sfx(SFX_BALL1, (int)screen_x_of(ball_x[b]));
    ball_side_wait = 0;
  }
}

bool ball_meets_stone(float x, float y, float ry, float s) {
  return ry - SHIFT_HALF <= y + BALL_RADIUS && y < ry && s - SHIFT_HALF < x + BALL_FOOT &&
         x - BALL_FOOT < s + SHIFT_HALF;
}

float ball_landing_speed(float vy) {
  return std::fabs(vy) > BOUNCE_BELOW ? -BOUNCE * std::fabs(vy) : 0;
}

// A ball coming down onto a stone of row r bounces, or stops when slow, and rests on it
// among the stones of the row above. True when it landed.
static bool land(int b, int r, float s) {
  float ry = shift_y[r];
  if (!ball_meets_stone(ball_x[b], ball_y[b], ry, s)) return false;
  ball_vy[b] = ball_landing_speed(ball_vy[b]);
  if (ball_vy[b] < 0) play_sfx(SFX_BALL2, (int)screen_x_of(ball_x[b]));
  ball_y[b] = ry - BALL_REST;
  ball_row[b] = r - 1;
  return true;
}

// The stones against the ball: knocks from its own row, landings on any. True when resting.
static bool touchstones(int b) {
  bool resting = false;
  for (int r = 1; r <= SHIFT_ROWS; r++)
    for (int j = 1; j <= SHIFT_STONES; j++) {
      if (!shift_stone[r][j]) continue;
      float s = shift_stone_x(r, j), ry = shift_y[r];
      bool beside = std::fabs(ball_y[b] - ry) < BALL_REST;
      if (r == ball_row[b] && beside) knock(b, s);
      resting |= land(b, r, s);
    }
  return resting;
}

static void burnball(int b) {
  spawnparticle(screen_x_of(ball_x[b]), screen_y_of(ball_y[b]), FX_SMOKE_FIRST, 0, 0);
  play_sfx(SFX_BALLBURN, (int)screen_x_of(ball_x[b]));
  ball_y[b] = BALL_BURN_Y;
  ball_row[b] = -1;
  ball_on[b] = 0;
  if (b == ball_current) ball_in_play = 0;  // the next may start
}

// The head eats the ball; after the last one no ball starts again and the clock stops.
static void catchball(int b) {
  ball_on[b] = 0;
  ball_caught++;
  if (b == ball_current && ball_caught < ball_required) ball_in_play = 0;
  bowl_catch = 1;
  play_sfx(SFX_MATCH, (int)bowl_x);
  play_sfx(SFX_BALLEAT, (int)bowl_x);
  timebar += CATCH_TIMEBAR;
}

static void moveball(int b, bool resting) {
  if (!resting) ball_vy[b] += BALL_GRAVITY;
  ball_y[b] += ball_vy[b];
  ball_vx[b] *= BALL_DRAG;
  ball_x[b] += ball_vx[b];
}

// One frame of every ball; during the win sequence they only stand where they are.
static void updateball() {
  bool playing = mg_end_counter == 0;
  if (playing) spawnball();
  for (int b = 1; b <= BALL_SLOTS; b++) {
    if (!ball_on[b]) continue;
    bool resting = playing && touchstones(b);
    if (playing && ball_y[b] > BALL_BURN_Y) {
      burnball(b);
      continue;
    }
    if (playing && mg_input_ok == 1) moveball(b, resting);
    draw_at(ball_img, screen_x_of(ball_x[b]), screen_y_of(ball_y[b]));
    bool over_mouth = std::fabs(screen_x_of(ball_x[b]) - bowl_x) < BOWL_REACH;
    if (playing && ball_y[b] > BALL_EAT_Y && over_mouth) catchball(b);
  }
  if (playing) ball_side_wait++;
}

// ---------------------------------------------------------------- [SECTION] Catch

// The head's eyes flare as it eats: sparks at the second frame, two glows fading in and,
// near the end, out, and lights rising from the eyes.
static void drawcatch() {
  if (bowl_catch <= 0) return;
  bowl_catch++;
  if (bowl_catch == 2) fx_sparkfountain(bowl_x, BOWL_Y, SPARKS_EAT);
  float alpha = std::min(1.0f, bowl_catch * 0.2f);
  if (bowl_catch > CATCH_FADE_FROM) alpha = std::max(0.0f, (CATCH_FRAMES - bowl_catch) * 0.2f);
  for (int side = -1; side <= 1; side += 2) {
    float ex = bowl_x + side * BOWL_EYE_DX;
    draw_at(img_glo[1], ex, BOWL_EYE_Y, alpha, true);
    if (rand_int(1, 3) == 1) spawnrisingglow(ex, BOWL_EYE_Y, EAT_GLOW_LIFE, 1);
  }
  if (bowl_catch >= CATCH_FRAMES) bowl_catch = 0;
}

// ---------------------------------------------------------------- [SECTION] Frame

// The last catch starts a count of 100 frames of play, then the temple's door opens.
static void countfinish() {
  if (ball_caught >= ball_required && ball_finished == 0) {
    ball_finished = 1;
    play_sfx(SFX_TEMPLEDOORFINISHED, center_x);
  } else if (ball_finished > 0 && mg_input_ok == 1) {
    ball_finished++;
  }
  if (ball_finished > BALL_FINISH_FRAMES && mg_end_counter == 0) mg_end_counter = 1;
}

void playball() {
  drawtemple();
  bool playing = mg_end_counter == 0;
  float a0 = get_alpha();
  drawfire();
  if (playing) {
    steerrows();
    easerows();
  }
  drawrows();
  drawhead();
  updateball();
  drawcatch();
  drawmouth();
  set_alpha(a0);
  drawminigamehud();
  if (playing) countfinish();
}

// ---------------------------------------------------------------- [SECTION] Preview
// The map's picture of a ball level: the board at 0.4 around the preview's centre, the nine
// stones of each row where its gaps lie, a ball falling, and the head over the fire.

constexpr float PREVIEW_ZOOM = 0.4f;
constexpr int PREVIEW_MIDDLE_Y = 384;  // the game's height on the screen that lies at y
constexpr int PREVIEW_BOWL_DX = 110;   // the head, swung a little to the right

void drawpreviewball(int x, int y, int) {
  float a0 = get_alpha();
  int fade = fade_level;
  auto px = [&](float sx) { return x + sx * PREVIEW_ZOOM; };  // sx: from the screen's centre
  auto py = [&](float sy) { return y + (sy - PREVIEW_MIDDLE_Y) * PREVIEW_ZOOM; };
  float middle = (GAPS_FROM + GAPS_TO) / 2.0f;
  set_scale(PREVIEW_ZOOM, PREVIEW_ZOOM);
  for (int i = 1; i <= FIRE_FLAMES; i++)
    draw_img(img_fire, px(FIRE_SPACING * i - FIRE_LEFT), py(FIRE_Y));
  for (int r = 1; r <= SHIFT_ROWS; r++) {
    float ry = py(screen_y_of((float)SHIFT_PITCH * r));
    set_color(fade, r == 1 ? 0 : fade, r == 1 ? 0 : fade);
    draw_img(shiftline_img, x, ry);
    if (r == 1) set_color(fade, (int)(0.8f * fade), (int)(0.8f * fade));
    else set_color(fade, fade, fade);
    for (int j = GAPS_FROM; j <= GAPS_TO; j++)
      if (shift_pattern_stone(r, j)) draw_img(shiftstone_img, px(SHIFT_STEP * (j - middle)), ry);
    set_color(fade, fade, fade);
  }
  // A ball come down through the middle gap of row 6, waiting on the lowest row for the head.
  const int ball_gap = 10;
  float ball_y = SHIFT_PITCH * (float)SHIFT_ROWS - BALL_REST;
  draw_img(ball_img, px(SHIFT_STEP * (ball_gap - middle)), py(screen_y_of(ball_y)));
  draw_img(bowlshadow_img, px(PREVIEW_BOWL_DX), py(BOWL_SHADOW_Y));
  draw_img(bowlhead_img, px(PREVIEW_BOWL_DX), py(BOWL_Y));
  draw_img(bowlmouth_img, px(PREVIEW_BOWL_DX), py(BOWL_MOUTH_Y));
  set_scale(1, 1);
  set_alpha(a0);
}
