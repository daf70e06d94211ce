// backend.h -- what the shared platform code and the two backends tell each other.
// Not for game code: the game sees platform.h only.
#pragma once

#include <SDL.h>

#include <atomic>
#include <vector>

#include "platform.h"

// The renderer the shared drawing code draws with; null when nothing is rasterised
// (the headless backend without a raster). Its generation changes whenever a new
// renderer replaces the old one, so images know to remake their textures.
extern SDL_Renderer* plat_renderer;
extern int plat_renderer_gen;

// The logical size the game draws in (set_virtual_resolution, or the mode's own size).
extern int plat_virtual_w, plat_virtual_h;
void plat_apply_virtual_resolution();  // each backend: makes plat_renderer draw at that size

// The pixels of the mode the game asked for (the window size, or the full-screen mode).
extern int plat_mode_w, plat_mode_h;

// Resets the drawing state to its defaults (after a renderer is made).
void plat_reset_draw_state();

// One image drawn, as the headless backend records it.
struct DrawRecord {
  const Image* img;
  int frame;
  float x, y;
  int r, g, b;
  float alpha;
  int blend;
  float rotation, sx, sy;
};
// When not null, every draw_image that draws appends here.
extern std::vector<DrawRecord>* plat_draw_log;

// Real window pixels -> pixels of the requested mode. The logical picture (virt_w x virt_h)
// sits letterboxed in the window at one uniform scale; the mode's pixels cover the same
// picture. Positions outside the picture are held at its edge.
void window_to_mode(float wx, float wy, int win_w, int win_h, int mode_w, int mode_h,
                    int virt_w, int virt_h, int* mx, int* my);
// The inverse, for move_mouse.
void mode_to_window(int mx, int my, int win_w, int win_h, int mode_w, int mode_h,
                    int virt_w, int virt_h, float* wx, float* wy);

// A full-screen mode is usable when the display lists it or when it fits the desktop: full
// screen is the desktop's own full-screen window with the picture scaled into it, so any
// size up to the desktop's shows cleanly.
struct DisplayMode { int w, h; };
bool display_can_show(int w, int h, int desk_w, int desk_h, const DisplayMode* modes, int count);

// The input state both backends feed (input.cpp); the game reads it through platform.h.
void input_button(int button, bool down);  // a press counts as a click
void input_click(int button);              // a click that leaves the button up
void input_key(int key, bool down);        // a press counts once, however long it is held
void input_char(int code);                 // a typed character for get_char
void input_event(int event);               // EVENT_SUSPEND / EVENT_RESUME
void input_close();                        // the window's close box

// Shared by the backends for the image file loaders.
SDL_Surface* plat_load_surface(const std::string& path);

// Work for the background decode threads (decode.cpp): an image or a sound whose file is
// decoded while the game goes on.
enum { JOB_IDLE, JOB_QUEUED, JOB_RUNNING, JOB_DONE };
struct DecodeJob {
  std::atomic<int> state{JOB_IDLE};
  void (*run)(DecodeJob* job) = nullptr;
  bool on_worker = false;  // run by the queue's worker, not by a thread of its own
  bool abandoned = false;  // given up on while still running: its memory must stay
};
// How long the game waits for one file before it counts as undecodable.
extern int decode_patience_ms;
void decode_async(DecodeJob* job);
// The job is done when this returns true; false when it took longer than the patience
// allows (it is then given up on for good, and true is never returned for it again).
bool decode_wait(DecodeJob* job);
// Out of the queue and done: true when the job may be freed; false when a decoder is still
// stuck in it, and its memory has to stay.
bool decode_forget(DecodeJob* job);
