// ballbot.cpp -- the bot's hand on the ball game: it drags the rows with the pointer, as a
// player would, so that each ball drops straight down through the rows onto a stone of the
// lowest row, waits there, and drops through that row's gap when the swinging head will be
// under it.
//
// [SECTION] Rows  [SECTION] Timing  [SECTION] Hand  [SECTION] Playing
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

constexpr int SHIFT_STEPS = SHIFT_MAX / SHIFT_STEP;  // whole stones a row moves either way
constexpr float BALL_TOUCH = 55;  // a row this far below the ball's centre is under it

// Whether row r, shifted by `target`, has a stone where a ball at board x would touch it.
static bool stone_under(int r, float target, float x) {
  for (int j = 1; j <= SHIFT_STONES; j++)
    if (shift_stone[r][j] && std::fabs(SHIFT_STEP * j + target - x) < SHIFT_STEP * 0.67f)
      return true;
  return false;
}

// The shift nearest the row's target that has (or has not) a stone under x; the target
// itself when none does.
static float nearest_shift(int r, float x, bool want_stone) {
  float best = shift_target[r], best_d = 1e9f;
  for (int k = -SHIFT_STEPS; k <= SHIFT_STEPS; k++) {
    float t = (float)SHIFT_STEP * k, d = std::fabs(t - shift_target[r]);
    if (stone_under(r, t, x) == want_stone && d < best_d) best = t, best_d = d;
  }
  return best;
}

static bool below_ball(int r, int b) { return shift_y[r] >= ball_y[b] + BALL_TOUCH - 0.5f; }

// ---------------------------------------------------------------- [SECTION] Timing

constexpr int PRESS_FRAMES = 2;    // the press, and the frame the release is read
constexpr float HEAD_AIM = 30;     // how near the head's centre the bot aims the ball

// Frames from the start of a drag of `d` pixels on a row until a ball resting on it, at
// height y, reaches the mouth: the pointer's travel, the row easing until the stone under
// the ball has gone, and the fall.
static int frames_to_mouth(float d, float y) {
  int frames = PRESS_FRAMES + (int)std::ceil(std::fabs(d) / DRAG_STEP_MAX);
  for (float offset = 0; offset < SHIFT_STEP * 0.67f && offset < std::fabs(d); frames++)
    offset = eased_shift(offset, std::fabs(d));
  float vy = 0;
  while (y <= BALL_EAT_Y) {
    vy += BALL_GRAVITY;
    y += vy;
    frames++;
  }
  return frames;
}

static float head_after(int frames) {
  return center_x + BOWL_SWING * sin_deg(BOWL_SWING_SPEED * (mg_play_frames + frames));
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
  h->at_x = center_x - d / 2;  // so that both ends of the drag lie on the screen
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

// The next drag for the ball in play, if any: the lowest row first gets a stone under the
// ball, the rows between get their gaps over it, and when the ball rests on the lowest row
// its gap opens in time for the head.
static bool choose_drag(BallHand* h) {
  int b = ball_current;
  if (!ball_in_play) h->opened = false;
  if (!ball_in_play || !ball_on[b] || h->opened) return false;
  float x = std::round(ball_x[b] / SHIFT_STEP) * SHIFT_STEP;
  int last = SHIFT_ROWS;
  if (below_ball(last, b) && !stone_under(last, shift_target[last], x)) {
    start_drag(h, last, nearest_shift(last, x, true));
    return true;
  }
  for (int r = 2; r < last; r++)
    if (below_ball(r, b) && stone_under(r, shift_target[r], x)) {
      start_drag(h, r, nearest_shift(r, x, false));
      return true;
    }
  bool resting = ball_vy[b] == 0 && ball_y[b] == shift_y[last] - BALL_TOUCH;
  if (!resting) return false;
  float opened = nearest_shift(last, x, false);
  int frames = frames_to_mouth(opened - shift_target[last], ball_y[b]);
  float ball_screen = center_x + ball_x[b] - BALL_BOARD_DX;
  if (std::fabs(head_after(frames) - ball_screen) >= HEAD_AIM) return false;
  start_drag(h, last, opened);
  h->opened = true;
  return true;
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
  for (int f = 0; f < max_frames; f++) {
    if (screen_state != SCREEN_GAME || running_level_kind() != LEVEL_BALL) return false;
    if (level_end_go > 0) return true;
    if (lose_counter > 0) return false;
    ball_hand(&hand);
    run_frame();
  }
  return false;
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
