// focus.cpp -- the focus of the keyboard and the game controllers. Every control drawn ready
// for the pointer in a frame is a target; in the next frame a direction moves the focus to
// the nearest target that way, Tab to the next in reading order, and the game's pointer
// stands on the focused target, so that it looks hovered and a press clicks it. Where a
// screen lays out an aiming strip (the cannon over a board), the directions and the stick
// move the pointer along the strip instead. Nothing here draws: the controls react to the
// pointer as they always do.
#include <algorithm>
#include <cmath>

#include "frontend.h"
#include "shell/shell.h"

int focus_key = 0;
int focus_adjust = 0;

struct Target {
  int key;
  float x, y, w, h;  // centre and size
  int flags;
};
struct Targets {
  Target t[FOCUS_TARGETS + 1];
  int count;
  float strip_x, strip_pitch;  // the aiming strip's first column and their distance
  int strip_columns;           // 0: none this frame
};
static Targets drawn[2];       // this frame's (filled while drawing) and the last frame's
static int now = 0;
static bool pointer_hidden = false;
constexpr float ROW_SLACK = 24;  // targets this far above or below still stand on one row
enum { FOCUS_PATIENCE = 25 };     // frames a focus waits for its control to be drawn
// Where the focus put the game's pointer: it stays there, whatever the system's pointer
// says, until the mouse is used again.
static int focus_x = 0, focus_y = 0;

void focus_target(int key, float x, float y, float w, float h, int flags) {
  Targets& d = drawn[now];
  for (int i = 1; i <= d.count; i++)
    if (d.t[i].key == key) return;
  if (d.count < FOCUS_TARGETS) d.t[++d.count] = {key, x, y, w, h, flags};
}

void focus_skip(int key) {
  Targets& d = drawn[now];
  for (int i = 1; i <= d.count; i++)
    if (d.t[i].key == key) d.t[i] = d.t[d.count--];
}

int focus_area_key(float x0, float y0) {
  return FOCUS_AREA_KEYS + (int)std::lround(x0) * 4096 + (int)std::lround(y0);
}

bool focused(int key) { return input_cue == CUE_FOCUS && key == focus_key; }

void aim_strip(float first_x, float pitch, int columns) {
  drawn[now].strip_x = first_x;
  drawn[now].strip_pitch = pitch;
  drawn[now].strip_columns = columns;
}

// ---------------------------------------------------------------- [SECTION] Moving

static const Target* find(const Targets& d, int key) {
  for (int i = 1; i <= d.count; i++)
    if (d.t[i].key == key) return &d.t[i];
  return nullptr;
}

// Reading order: rows top to bottom (within a few pixels counts as one row), left to right.
static bool reads_before(const Target& a, const Target& b) {
  if (std::fabs(a.y - b.y) > 8) return a.y < b.y;
  return a.x < b.x;
}

static const Target* first_in_reading_order(const Targets& d) {
  const Target* best = nullptr;
  for (int i = 1; i <= d.count; i++)
    if (!best || reads_before(d.t[i], *best)) best = &d.t[i];
  return best;
}

// The target after `from` in reading order, the first again after the last.
static const Target* next_in_reading_order(const Targets& d, const Target& from) {
  const Target* best = nullptr;
  for (int i = 1; i <= d.count; i++)
    if (reads_before(from, d.t[i]) && (!best || reads_before(d.t[i], *best))) best = &d.t[i];
  return best ? best : first_in_reading_order(d);
}

// The nearest target in direction (dx, dy): ahead of `from` (left and right only on its own
// row), and of those the one whose distance along the direction plus twice its distance
// across it is least.
static const Target* nearest_towards(const Targets& d, const Target& from, int dx, int dy) {
  const Target* best = nullptr;
  float best_cost = 0;
  for (int i = 1; i <= d.count; i++) {
    float ax = d.t[i].x - from.x, ay = d.t[i].y - from.y;
    float along = ax * dx + ay * dy, across = std::fabs(ax * dy - ay * dx);
    if (along <= 4 || (dx != 0 && across > ROW_SLACK)) continue;
    float cost = along + 2 * across;
    if (!best || cost < best_cost) best = &d.t[i], best_cost = cost;
  }
  return best;
}

// Whether a button of the screen or popup that owns button `key` is shown (areas have none).
static bool owner_shown(const Targets& d, int key) {
  if (key <= 0 || key >= FOCUS_AREA_KEYS) return false;
  for (int i = 1; i <= d.count; i++)
    if (d.t[i].key < FOCUS_AREA_KEYS && d.t[i].key / OWNER_BUTTONS == key / OWNER_BUTTONS)
      return true;
  return false;
}

// The focus moves as asked. A focus on a control not shown now, while its screen is (a page
// of the map sliding in), waits a moment for it; otherwise, or when a direction is asked, it
// starts on the first target in reading order.
static void move_focus(const Targets& d) {
  static int lost_frames = 0;
  const Target* at = find(d, focus_key);
  lost_frames = at ? 0 : lost_frames + 1;
  bool wait = owner_shown(d, focus_key) && lost_frames < FOCUS_PATIENCE;
  if (!at && wait && !nav_x && !nav_y && !nav_next) return;
  if (!at) {
    at = first_in_reading_order(d);
  } else if (nav_next) {
    at = next_in_reading_order(d, *at);
  } else if (nav_y || (nav_x && !(at->flags & FOCUS_ADJUSTS))) {
    const Target* to = nearest_towards(d, *at, nav_y ? 0 : nav_x, nav_y);
    if (to) at = to;
  } else if (nav_x) {
    focus_adjust = nav_x;
  }
  focus_key = at->key;
  cursor_x = (int)at->x;
  cursor_y = (int)at->y;
}

// Along the aiming strip: a direction steps one column from the one aimed at, the stick
// glides; the press drops (a click) and the other press or Up swaps (a right click).
static void move_aim(const Targets& d) {
  float last_x = d.strip_x + d.strip_pitch * (d.strip_columns - 1);
  int column = (int)std::lround((cursor_x - d.strip_x) / d.strip_pitch);
  column = std::clamp(column + nav_x, 0, d.strip_columns - 1);
  float x = nav_x ? d.strip_x + column * d.strip_pitch : cursor_x + aim_speed * AIM_GLIDE;
  cursor_x = (int)std::clamp(x, d.strip_x, last_x);
  if (nav_y > 0) mouse_hit_l = 1;
  if (nav_y < 0) mouse_hit_r = 1;
  focus_key = 0;
  focus_adjust = 0;
}

// ---------------------------------------------------------------- [SECTION] Each frame

// The system's pointer goes while the keys or a pad lead, and comes back with the mouse.
static void show_cue() {
  bool hide = input_cue == CUE_FOCUS;
  if (hide == pointer_hidden) return;
  pointer_hidden = hide;
  if (hide) hide_mouse();
  else if (cursor_mode == -1) show_mouse();
}

void focus_frame() {
  const Targets& last = drawn[now];
  now = 1 - now;
  drawn[now].count = 0;
  drawn[now].strip_columns = 0;
  bool was_hidden = pointer_hidden;
  show_cue();
  focus_adjust = 0;
  if (input_cue != CUE_FOCUS) return;
  if (was_hidden) cursor_x = focus_x, cursor_y = focus_y;
  if (last.strip_columns > 0) move_aim(last);
  else if (last.count > 0) move_focus(last);
  // A press clicks where the pointer stands (the button goes down for this frame): the
  // focused control, or anywhere for the screens that wait for any click.
  if (act_press) mouse_hit_l = mouse_down_l = 1;
  if (act_alt) mouse_hit_r = 1;
  focus_x = cursor_x, focus_y = cursor_y;
}

// ---------------------------------------------------------------- [SECTION] The cue
// Four gold corners around the focused control, breathing gently.

static Image* focus_img = nullptr;
constexpr float CORNER_AT = 10;    // the bracket's corner in its picture
constexpr float CORNER_OUT = 4;    // the corners stand this far outside the control

void draw_focus() {
  if (input_cue != CUE_FOCUS) return;
  const Target* at = find(drawn[now], focus_key);
  if (!at) return;
  if (!focus_img) {
    focus_img = load_img("data\\ui\\focus.png");
    if (!focus_img) return;
    set_image_handle(focus_img, CORNER_AT, CORNER_AT);
  }
  float hw = at->w / 2 + CORNER_OUT, hh = at->h / 2 + CORNER_OUT;
  float a0 = get_alpha();
  set_alpha(0.8f + 0.2f * sin_deg(frame_count * 6.0f));
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sy = -1; sy <= 1; sy += 2) {
      set_scale((float)-sx, (float)-sy);
      draw_img(focus_img, at->x + sx * hw, at->y + sy * hh);
    }
  set_scale(1, 1);
  set_alpha(a0);
}

void reset_focus() {
  focus_key = 0;
  for (Targets& d : drawn) d.count = 0, d.strip_columns = 0;
}
