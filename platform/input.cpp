// input.cpp -- the input state both backends feed (clicks, held buttons and keys, typed
// characters, window events) and the game reads through platform.h.
#include "backend.h"

enum { QUEUE = 64 };

// A small ring of codes; when full, the newest is dropped.
struct Ring {
  int item[QUEUE];
  int head, tail;
  void push(int v) {
    int next = (tail + 1) % QUEUE;
    if (next == head) return;
    item[tail] = v;
    tail = next;
  }
  int pop() {
    if (head == tail) return 0;
    int v = item[head];
    head = (head + 1) % QUEUE;
    return v;
  }
};

static struct {
  int hits[3];
  bool down[3];
  int key_hits[KEY_COUNT];
  bool key_down[KEY_COUNT];
  Ring chars, events;
  float axis[PAD_AXES];
  bool terminate;
} in;

static bool valid_button(int b) { return b >= 1 && b <= 2; }
static bool valid_key(int k) { return k > 0 && k < KEY_COUNT; }

// ---------------------------------------------------------------- [SECTION] Fed by a backend

void input_button(int button, bool down) {
  if (!valid_button(button)) return;
  if (down) in.hits[button]++;
  in.down[button] = down;
}

void input_click(int button) {
  if (valid_button(button)) in.hits[button]++;
}

void input_key(int key, bool down) {
  if (!valid_key(key)) return;
  if (down && !in.key_down[key]) in.key_hits[key]++;  // held keys repeat no press
  in.key_down[key] = down;
}

void input_char(int code) { in.chars.push(code); }
void input_axis(int axis, float value) {
  if (axis >= 0 && axis < PAD_AXES) in.axis[axis] = value < -1 ? -1 : value > 1 ? 1 : value;
}
void input_event(int event) { in.events.push(event); }
void input_close() { in.terminate = true; }

// ---------------------------------------------------------------- [SECTION] Read by the game

int mouse_hit(int b) {
  if (!valid_button(b)) return 0;
  int n = in.hits[b];
  in.hits[b] = 0;
  return n;
}

bool mouse_down(int b) { return valid_button(b) && in.down[b]; }

int key_hit(int k) {
  if (!valid_key(k)) return 0;
  int n = in.key_hits[k];
  in.key_hits[k] = 0;
  return n;
}

bool key_down(int k) { return valid_key(k) && in.key_down[k]; }
int get_char() { return in.chars.pop(); }
float pad_axis(int axis) { return axis >= 0 && axis < PAD_AXES ? in.axis[axis] : 0; }

void flush_keys() {
  for (int k = 0; k < KEY_COUNT; k++) in.key_hits[k] = 0, in.key_down[k] = false;
  in.chars.head = in.chars.tail;
}

bool app_terminate_requested() {
  bool t = in.terminate;
  in.terminate = false;
  return t;
}

int poll_event() { return in.events.pop(); }
