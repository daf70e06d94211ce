// actions.cpp -- what the keyboard alone and the game controllers ask for, frame by frame:
// directions that repeat while held, a press, the other press, pages, and the stick. The
// mouse needs none of this; whichever was used last decides the cue the screens show.
#include "shell.h"

int input_cue = CUE_POINTER;
int nav_x = 0, nav_y = 0, nav_next = 0, act_press = 0, act_alt = 0, act_page = 0;
int pad_used = 0;
float aim_speed = 0;
int typing_frame = -10;

enum {
  REPEAT_AFTER = 15,   // a held direction repeats after 0.3 s...
  REPEAT_EVERY = 5,    // ...ten times a second
};
constexpr float STICK_NAV = 0.6f;  // a stick pushed this far counts as a direction

static int held_frames[4];          // left, right, up, down: frames held so far
static int raw_mouse_x = -1, raw_mouse_y = -1;

// One direction: pressed now, or held long enough to repeat.
static bool direction(int d, bool pressed, bool held) {
  held_frames[d] = held ? held_frames[d] + 1 : 0;
  int f = held_frames[d];
  return pressed || (f > REPEAT_AFTER && (f - REPEAT_AFTER) % REPEAT_EVERY == 0);
}

static bool pad_hit(int key) {
  if (key_hit(key) == 0) return false;
  pad_used = 1;
  return true;
}

// A key or a pad's button, whichever was pressed.
static bool any_key_hit(int a, int b) {
  bool ka = key_hit(a) > 0;
  if (pad_hit(b)) return true;
  if (ka) pad_used = 0;
  return ka;
}

// The pointer moved or clicked since the last frame: the mouse leads again.
static bool pointer_used() {
  int x = mouse_x(), y = mouse_y();
  bool moved = raw_mouse_x >= 0 && (x != raw_mouse_x || y != raw_mouse_y);
  raw_mouse_x = x, raw_mouse_y = y;
  return moved || mouse_hit_l || mouse_hit_r;
}

void read_actions() {
  float sx = pad_axis(PAD_STICK_X), sy = pad_axis(PAD_STICK_Y);
  const struct { int key, pad; bool stick; } dirs[4] = {
      {KEY_LEFT, KEY_PAD_LEFT, sx < -STICK_NAV}, {KEY_RIGHT, KEY_PAD_RIGHT, sx > STICK_NAV},
      {KEY_UP, KEY_PAD_UP, sy < -STICK_NAV},     {KEY_DOWN, KEY_PAD_DOWN, sy > STICK_NAV}};
  bool step[4];
  for (int d = 0; d < 4; d++) {
    bool pressed = any_key_hit(dirs[d].key, dirs[d].pad);
    bool held = key_down(dirs[d].key) || key_down(dirs[d].pad) || dirs[d].stick;
    bool stick_start = dirs[d].stick && held_frames[d] == 0;
    step[d] = direction(d, pressed || stick_start, held);
    if (stick_start) pad_used = 1;
  }
  nav_x = step[1] - step[0];
  nav_y = step[3] - step[2];
  nav_next = key_hit(KEY_TAB) > 0;
  // Where a name is typed, Enter and Space are letters of it; the pad's A still presses.
  bool typing = typing_frame >= frame_count - 1;
  bool keys_press = key_hit(KEY_SPACE) + key_hit(KEY_ENTER) > 0 && !typing;
  act_press = pad_hit(KEY_PAD_A) || keys_press;
  if (keys_press) pad_used = 0;
  act_alt = pad_hit(KEY_PAD_X);
  act_page = pad_hit(KEY_PAD_RB) - pad_hit(KEY_PAD_LB);
  aim_speed = sx;
  bool asked = nav_x || nav_y || nav_next || act_press || act_alt || act_page || sx != 0;
  bool pointer = pointer_used();
  if (asked) input_cue = CUE_FOCUS;
  else if (pointer) input_cue = CUE_POINTER;
}
