// ballbot.cpp -- the bot's hand on the ball game. It drags the rows with the pointer, as a
// player would: each ball falls through gaps opened under it onto the lowest row (or, when the
// head will be there as it arrives, straight on into the mouth); there the row above carries
// it sideways to where the head is going, and the lowest row's gap opens under it just in time
// for it to fall into the mouth.
//
// [SECTION] Rows  [SECTION] Forecast  [SECTION] Hand  [SECTION] Plan  [SECTION] Playing
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/board.h"
#include "frontend/frontend.h"
#include "levelbot.h"
#include "minigames/minigames.h"
#include "platform/headless/headless.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- [SECTION] Rows

constexpr int LOW = SHIFT_ROWS;          // the lowest row: the ball waits on it
constexpr int CARRY = SHIFT_ROWS - 1;    // the row whose stones carry a ball waiting on LOW
constexpr int SHIFT_STEPS = SHIFT_MAX / SHIFT_STEP;  // whole stones a row moves either way
// The columns over which the mouth passes: board x = SHIFT_STEP * column.
constexpr int FIRST_COLUMN = (BALL_BOARD_DX - BOWL_SWING - BOWL_REACH) / SHIFT_STEP + 1;
constexpr int LAST_COLUMN = (BALL_BOARD_DX + BOWL_SWING + BOWL_REACH) / SHIFT_STEP;

static float column_of(float x) { return std::round(x / SHIFT_STEP) * SHIFT_STEP; }

// Whether row r, shifted by `shift`, has a stone that holds up a ball resting at board x.
static bool holds(int r, float shift, float x) {
  for (int j = 1; j <= SHIFT_STONES; j++)
    if (shift_stone[r][j] &&
        ball_meets_stone(x, shift_y[r] - BALL_REST, shift_y[r], SHIFT_STEP * j + shift))
      return true;
  return false;
}

// Whether row r, shifted by `shift`, holds a ball up all the way between two columns.
static bool holds_along(int r, float shift, float x0, float x1) {
  for (float x = std::min(x0, x1); x <= std::max(x0, x1); x += SHIFT_STEP)
    if (!holds(r, shift, x)) return false;
  return true;
}

// The shift of row r nearest `around` that holds a ball at x (or lets it fall through);
// `around` itself when there is none.
static float shift_where(int r, float x, bool held, float around) {
  float best = around, best_d = 1e9f;
  for (int k = -SHIFT_STEPS; k <= SHIFT_STEPS; k++) {
    float t = (float)SHIFT_STEP * k, d = std::fabs(t - around);
    if (holds(r, t, x) == held && d < best_d) best = t, best_d = d;
  }
  return best;
}

// The shift of the lowest row nearest its target that holds a ball along its way between two
// columns; false when there is none.
static bool floor_along(float x0, float x1, float* shift) {
  float best_d = 1e9f;
  for (int k = -SHIFT_STEPS; k <= SHIFT_STEPS; k++) {
    float t = (float)SHIFT_STEP * k, d = std::fabs(t - shift_target[LOW]);
    if (holds_along(LOW, t, x0, x1) && d < best_d) *shift = t, best_d = d;
  }
  return best_d < 1e9f;
}

// ---------------------------------------------------------------- [SECTION] Forecast
// The game's own rules run ahead: the rows easing (one of them following a drag started now),
// the ball coming down on their stones or falling through their gaps, and the head swinging.

constexpr int PRESS_FRAMES = 2;     // the press, and the frame the release is read
constexpr int LOOK_AHEAD = 400;     // frames a forecast looks ahead
constexpr int SWING_FRAMES = (int)(360 / BOWL_SWING_SPEED);  // one swing there and back
constexpr float SETTLED = 2;        // a row this near its target has come to rest

struct Drag {
  int row = 0;        // 0: no drag
  float from = 0, to = 0;
};

struct Forecast {
  float offset[SHIFT_ROWS + 1], target[SHIFT_ROWS + 1];
  float x = 0, y = 0, vy = 0;  // the ball
};

static Forecast forecast_now(int b) {
  Forecast f;
  std::copy(shift_offset, shift_offset + SHIFT_ROWS + 1, f.offset);
  std::copy(shift_target, shift_target + SHIFT_ROWS + 1, f.target);
  f.x = ball_x[b], f.y = ball_y[b], f.vy = ball_vy[b];
  return f;
}

// Where the pointer starts a drag of d pixels: both ends of it lie on the screen.
static int drag_start_x(int d) { return center_x - d / 2; }

// The dragged row's target in the k-th frame from now (1 the coming one): pressed in the
// first, then following the pointer DRAG_STEP_MAX pixels a frame, in whole stones.
static float drag_target(const Drag& g, int k) {
  int d = (int)(g.to - g.from), x0 = drag_start_x(d);
  int moved = std::min((k - 1) * DRAG_STEP_MAX, std::abs(d)) * (d < 0 ? -1 : 1);
  auto stone = [](int x) { return x / SHIFT_STEP * SHIFT_STEP; };
  float t = g.from + stone(x0 + moved) - stone(x0);
  return std::clamp(t, (float)-SHIFT_MAX, (float)SHIFT_MAX);
}

// The frame (1 the coming one) in which the ball reaches the mouth's height when the drag
// starts now; 0 when it does not within LOOK_AHEAD frames.
static int frames_to_mouth(Forecast f, const Drag& g) {
  for (int k = 1; k <= LOOK_AHEAD; k++) {
    if (g.row > 0) f.target[g.row] = drag_target(g, k);
    bool resting = false;
    for (int r = 1; r <= SHIFT_ROWS; r++) {
      f.offset[r] = eased_shift(f.offset[r], f.target[r]);
      for (int j = 1; j <= SHIFT_STONES; j++) {
        if (!shift_stone[r][j] ||
            !ball_meets_stone(f.x, f.y, shift_y[r], SHIFT_STEP * j + f.offset[r]))
          continue;
        f.vy = ball_landing_speed(f.vy);
        f.y = shift_y[r] - BALL_REST;
        resting = true;
      }
    }
    if (!resting) f.vy += BALL_GRAVITY;
    f.y += f.vy;
    if (f.y > BALL_EAT_Y) return k;
  }
  return 0;
}

// The head's screen x in the k-th frame from now.
static float head_after(int k) {
  return center_x + BOWL_SWING * sin_deg(BOWL_SWING_SPEED * (mg_play_frames + k));
}

static float screen_x_of(float x) { return center_x + x - BALL_BOARD_DX; }

// How far from the head's centre a ball at board x comes down in the k-th frame from now.
static float miss_after(int k, float x) { return std::fabs(head_after(k) - screen_x_of(x)); }

// Frames a drag of d pixels takes until its row has come to rest.
static int drag_frames(float d) {
  int frames = PRESS_FRAMES + (int)std::ceil(std::fabs(d) / DRAG_STEP_MAX);
  for (float offset = 0; std::fabs(d) - offset > SETTLED; frames++)
    offset = eased_shift(offset, std::fabs(d));
  return frames;
}

// ---------------------------------------------------------------- [SECTION] Hand

// Moves the pointer to logical (x, y).
static void point_at(int x, int y) {
  int mx, my;
  unmap_pointer(x, y, &mx, &my);
  hl_move(mx, my);
}

// Starts a drag of row r to `target`: the pointer goes to the row, the button goes down.
static void start_drag(BallHand* h, int r, float target) {
  int d = (int)(target - shift_target[r]);
  h->row = r;
  h->at_x = drag_start_x(d);
  h->to_x = h->at_x + d;
  point_at(h->at_x, (int)shift_y[r] + BALL_BOARD_DY);
  hl_press(1);
  h->step = BallHand::DRAGGING;
  h->drags++;
}

// The pointer travels at most DRAG_STEP_MAX a frame; at the end the button comes up.
static void keep_dragging(BallHand* h) {
  if (h->at_x == h->to_x) {
    hl_release(1);
    h->step = BallHand::IDLE;
    return;
  }
  int step = std::clamp(h->to_x - h->at_x, -DRAG_STEP_MAX, (int)DRAG_STEP_MAX);
  h->at_x += step;
  point_at(h->at_x, (int)shift_y[h->row] + BALL_BOARD_DY);
}

// ---------------------------------------------------------------- [SECTION] Plan

constexpr float DROP_AIM = 30;  // the ball is let fall when it will come down this near ...
constexpr float PLAN_AIM = 15;  // ... and carried to where the head will pass this near

static bool drag_to(BallHand* h, int r, float target) {
  if (target == shift_target[r]) return false;
  start_drag(h, r, target);
  return true;
}

static bool below_ball(int r, int b) { return shift_y[r] >= ball_y[b] + BALL_REST - 0.5f; }

// Whether a ball falling now through the lowest row would come down in the mouth.
static bool falls_into_mouth(int b, float gap_shift) {
  int k = frames_to_mouth(forecast_now(b), {LOW, shift_target[LOW], gap_shift});
  return k > 0 && miss_after(k, ball_x[b]) < DROP_AIM;
}

// On its way down to the lowest row: every row under the ball opens a gap in time (the
// carrying row the one at its middle, so that it can carry the ball to either side), and the
// lowest row holds it up unless the head will be under it as it falls through.
static bool open_the_way(BallHand* h, int b) {
  float x = column_of(ball_x[b]);
  for (int r = 2; r <= CARRY; r++) {
    if (!below_ball(r, b) || !holds(r, shift_target[r], x)) continue;
    float around = r == CARRY ? x - BALL_BOARD_DX : shift_target[r];
    return drag_to(h, r, shift_where(r, x, false, around));
  }
  float gap = shift_where(LOW, x, false, shift_target[LOW]);
  if (falls_into_mouth(b, gap)) return drag_to(h, LOW, gap);
  if (holds(LOW, shift_target[LOW], x)) return false;
  return drag_to(h, LOW, shift_where(LOW, x, true, shift_target[LOW]));
}

// Where a ball among the carrying row's stones comes to rest: the middle of its gap there.
static float carried_to(int b) {
  float j = std::round((ball_x[b] - shift_offset[CARRY]) / SHIFT_STEP);
  return SHIFT_STEP * j + shift_target[CARRY];
}

static bool settled(int r) { return std::fabs(shift_offset[r] - shift_target[r]) < SETTLED; }

// Lets the waiting ball at x fall when it will come down nearest the head's centre.
static bool drop_in_time(BallHand* h, int b, float x) {
  float gap = shift_where(LOW, x, false, shift_target[LOW]);
  Forecast f = forecast_now(b);
  f.x = x;
  int k = frames_to_mouth(f, {LOW, shift_target[LOW], gap});
  if (k == 0) return false;
  float miss = miss_after(k, x);
  if (miss >= DROP_AIM || miss_after(k + 1, x) < miss) return false;
  return drag_to(h, LOW, gap);
}

// Frames until a ball, waiting at column c on the lowest row shifted by `floor`, could come
// down in the mouth, `ready` frames from now.
static int frames_to_catch(int b, float c, float floor, int ready) {
  Forecast f = forecast_now(b);
  f.x = c, f.y = shift_y[LOW] - BALL_REST, f.vy = 0;
  f.offset[LOW] = f.target[LOW] = floor;
  int fall = frames_to_mouth(f, {LOW, floor, shift_where(LOW, c, false, floor)});
  if (fall == 0) return LOOK_AHEAD + SWING_FRAMES;
  for (int wait = 0; wait < SWING_FRAMES; wait++)
    if (miss_after(ready + wait + fall, c) < PLAN_AIM) return ready + wait + fall;
  return LOOK_AHEAD + SWING_FRAMES;
}

// The ball waits on the lowest row. Of every column the head passes over, the one where it
// could be eaten soonest: the lowest row first set to hold it all the way there, then the
// carrying row takes it there; or it waits where it is for the head and drops in time.
static bool carry_to_head(BallHand* h, int b) {
  if (!settled(CARRY) || !settled(LOW)) return false;
  float x = carried_to(b);
  if (drop_in_time(h, b, x)) return true;
  int best = frames_to_catch(b, x, shift_target[LOW], 0);
  float best_c = x, best_floor = shift_target[LOW];
  for (int c = FIRST_COLUMN; c <= LAST_COLUMN; c++) {
    float cx = (float)SHIFT_STEP * c, d = cx - x, floor = 0;
    if (d == 0 || std::fabs(shift_target[CARRY] + d) > SHIFT_MAX) continue;
    if (!floor_along(x, cx, &floor)) continue;
    float floor_d = floor - shift_target[LOW];
    int ready = drag_frames(d) + (floor_d != 0 ? drag_frames(floor_d) : 0);
    int frames = frames_to_catch(b, cx, floor, ready);
    if (frames < best) best = frames, best_c = cx, best_floor = floor;
  }
  if (best_c == x) return false;
  if (best_floor != shift_target[LOW]) return drag_to(h, LOW, best_floor);
  // The carrying row moves the ball only while the ball stays among its stones.
  float apex = ball_y[b] - (ball_vy[b] < 0 ? ball_vy[b] * ball_vy[b] / (2 * BALL_GRAVITY) : 0);
  if (std::fabs(apex - shift_y[CARRY]) >= BALL_REST - SETTLED) return false;
  return drag_to(h, CARRY, shift_target[CARRY] + best_c - x);
}

// The next drag for the ball in play, if any.
static void choose_drag(BallHand* h) {
  int b = ball_current;
  if (!ball_in_play || !ball_on[b]) return;
  if (ball_row[b] < CARRY) {
    open_the_way(h, b);
    return;
  }
  bool waiting = ball_y[b] <= shift_y[LOW] - BALL_REST + SETTLED;
  if (waiting && holds(LOW, shift_target[LOW], ball_x[b])) carry_to_head(h, b);
}

void ball_hand(BallHand* h) {
  close_popups();
  if (h->step == BallHand::DRAGGING) {
    keep_dragging(h);
    return;
  }
  if (mg_input_ok == 1 && mg_end_counter == 0) choose_drag(h);
}

// ---------------------------------------------------------------- [SECTION] Playing

bool play_ball_by_bot(int max_frames) {
  BallHand hand;
  bool won = false;
  for (int f = 0; f < max_frames && !(won && screen_state != SCREEN_GAME); f++) {
    if (lose_counter > 0) break;
    if (screen_state == SCREEN_GAME && running_level_kind() == LEVEL_BALL && level_end_go == 0)
      ball_hand(&hand);
    if (level_end_go == WIN_CLICK_FROM + 1) hl_click(1);  // the win panel, clicked away
    run_frame();
    won = won || level_end_go > 0;
  }
  hl_release(1);
  return won && screen_state != SCREEN_GAME;
}

BallReport play_ball_level(int variant, int seed) {
  BallReport r;
  r.variant = variant;
  r.map_level = 0;
  for (int n = 1; n <= MAP_LEVELS && r.map_level == 0; n++)
    if (level_kind[n] == LEVEL_BALL && level_kind_number[n] == variant) r.map_level = n;
  if (r.map_level == 0) return r;
  seed_random(seed);
  selected_level = r.map_level;
  player_level[current_player] = max_level[current_player] = r.map_level;
  level_in_progress[current_player] = 0;
  enter_screen(SCREEN_GAME, 0);
  r.required = ball_required;
  BallHand hand;
  r.lowest_timebar = TIMEBAR_MAX;
  while (screen_state == SCREEN_GAME && level_end_go == 0 && lose_counter == 0 &&
         level_frames < BOT_GIVE_UP) {
    int caught = ball_caught, in_play = ball_in_play;
    ball_hand(&hand);
    run_frame();
    r.burnt += in_play && !ball_in_play && ball_caught == caught;
    if (level_frames >= CLOCK_FROM && mg_end_counter == 0)
      r.lowest_timebar = std::min(r.lowest_timebar, timebar);
  }
  r.won = level_end_go > 0;
  r.lost = lose_counter > 0;
  r.caught = ball_caught;
  r.drags = hand.drags;
  r.seconds = level_seconds[current_player];
  return r;
}

std::string ball_report_heading() {
  return "variant  map  balls caught burnt drags  time  bar  result";
}

std::string ball_report_line(const BallReport& r) {
  char line[160];
  snprintf(line, sizeof line, "%7d %4d %6d %6d %5d %5d %5d %4d  %s", r.variant, r.map_level,
           r.required, r.caught, r.burnt, r.drags, r.seconds, r.lowest_timebar,
           r.won ? "fed" : r.lost ? "TIME BAR RAN OUT" : "NOT FED");
  return line;
}
