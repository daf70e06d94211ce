// backend.h -- what the shared platform code and the two backends tell each other.
// Not for game code: the game sees platform.h only.
#pragma once

#include <SDL.h>

#include <atomic>
#include <string>
#include <cstdint>
#include <vector>

#include "platform.h"

// How pictures reach the screen: not at all (the headless backend without a raster),
// through SDL's renderer on a graphics device, or through the software compositor.
enum { RASTER_NONE, RASTER_RENDERER, RASTER_COMPOSE };
extern int plat_raster;

// The renderer of RASTER_RENDERER, made once with the window.
extern SDL_Renderer* plat_renderer;

// The logical size the game draws in (set_virtual_resolution, or the mode's own size).
extern int plat_virtual_w, plat_virtual_h;
void plat_apply_virtual_resolution();  // each backend: makes plat_renderer draw at that size

// The pixels of the mode the game asked for (the window size, or the full-screen mode).
extern int plat_mode_w, plat_mode_h;

// Resets the drawing state to its defaults (after a renderer is made).
void plat_reset_draw_state();

struct PixRect { int x, y, w, h; };

// One image drawn, as the headless backend records it.
struct DrawRecord {
  const Image* img;
  int frame;
  float x, y;
  int r, g, b;
  float alpha;
  int blend;
  float rotation, sx, sy;
  PixRect clip;  // the viewport it was drawn in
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
void input_axis(int axis, float value);    // a stick's position, -1..1
void input_event(int event);               // EVENT_SUSPEND / EVENT_RESUME
void input_close();                        // the window's close box

// The SDL backend's audio hears of devices that come and go (SDL_AUDIODEVICEADDED/REMOVED).
void plat_audio_device_event(const SDL_AudioDeviceEvent& e);
// The SDL backend's window, once made, watches for its display going away (on_display_lost):
// the desktop's X11 connection (x11_display.cpp); a page's canvas never goes (page.cpp).
void plat_watch_display();

// Shared by the backends for the image file loaders.
SDL_Surface* plat_load_surface(const std::string& path);

// ---------------------------------------------------------------- Software compositor
// compose.cpp: the drawing of RASTER_COMPOSE. A frame's draws are recorded between
// compose_clear and compose_present; presenting paints on the canvas only what differs
// from the frame already on it.


// Canvas and pictures hold premultiplied ARGB pixels, 32 bits each (on the canvas the alpha
// byte means nothing).
struct Canvas {
  uint32_t* px;
  int w, h, pitch;  // pitch: pixels from one row to the next
};

// A picture's rows as runs of clear, opaque and mixed pixels, so that painting skips clear
// runs, copies opaque ones and blends only the rest. A clear or opaque stretch shorter than
// RUN_MIN between mixed pixels counts as mixed: a few more pixels blended beat a run more.
enum { SPAN_CLEAR, SPAN_OPAQUE, SPAN_MIXED };
enum { RUN_MIN = 8 };
struct Run {
  uint32_t end_kind;  // the x after the run, times 4, plus its kind (SPAN_…)
  int end() const { return (int)(end_kind >> 2); }
  int kind() const { return (int)(end_kind & 3); }
};
struct RunTable {
  std::vector<Run> runs;          // every row's runs, one row after another
  std::vector<uint32_t> first;    // per row, the index of its first run; one more at the end
};
// Fills a table from rows of premultiplied pixels (pitch in pixels).
// Gives the pages of pixels that are all clear back to the system (they read as zeros).
void release_clear_pages(void* px, size_t bytes);
void make_runs(const uint32_t* px, int w, int h, int pitch, RunTable* out);
struct Sheet {
  const uint32_t* px;
  int w, h;
  const Run* runs;
  const uint32_t* first;  // as in RunTable
};

// One draw as the compositor paints it.
struct DrawOp {
  const Sheet* sheet;
  uint64_t picture;    // which picture: never the same number for two pictures in a run
  const char* name;    // its file, for the paint counts
  PixRect src;         // the frame inside the sheet
  // Unscaled and unrotated: canvas pixel (x, y) shows frame pixel (x - dx, y - dy).
  bool copy;
  int dx, dy;
  // Otherwise canvas pixel (x, y) shows the frame at u = ux x + uy y + u0, v = vx x + vy y
  // + v0, in 1/65536 frame pixel: where the canvas pixel's centre lands in the frame.
  int64_t ux, uy, u0, vx, vy, v0;
  uint8_t r, g, b, a;  // tint and opacity
  int blend;           // BLEND_…
  PixRect box;         // the canvas pixels it may touch, inside the clip rectangle
};

void compose_clear();                  // a new frame: no draws yet
void compose_add(const DrawOp& op);
bool compose_uses(const Sheet* sheet);  // a draw of this frame still needs the sheet
// Brings the canvas to this frame, painting only what changed since the frame presented
// last on the same canvas (everything when `full`, or on another canvas); `changed` gets
// the rectangles that were painted.
void compose_present(const Canvas& c, bool full, std::vector<PixRect>* changed);
// The self check: every n-th frame presented (0: never) is also painted whole apart from
// the canvas and compared with it.
struct SelfCheck {
  int frames;          // frames compared
  int failed_frames;   // frames with any pixel different
  long long pixels;    // pixels that differed, over all frames
};
void compose_self_check(int every);
SelfCheck compose_self_check_result();
// Paint counts, for measurements: while on, the compositor counts by picture the pixels it
// blends, copies and samples anew; the report names the ten costliest pictures per frame
// since the last report, and starts the counts again.
void compose_count_paint(bool on);
// Memory held by kept frames: the samples of scaled draws and the pixels of tinted ones.
size_t compose_kept_bytes();
std::string compose_paint_report();
// Fills `area` of `to` with `from` scaled to fill `shown` (a rectangle of `to`), each pixel
// blended from the four nearest of `from`.
void compose_scale(const Canvas& from, const Canvas& to, const PixRect& shown,
                   const PixRect& area);
// Writes a canvas as a PNG at a free name made from stem (save_screenshot); the path or "".
std::string plat_save_canvas_png(const std::string& stem, const Canvas& c);
// Each backend's clear_screen calls this first: the new frame's draws start, images freed
// while the last frame still needed them go, and pictures not drawn for IDLE_FRAMES give
// their decoded pixels up (checked every SWEEP_FRAMES).
enum {
  IDLE_FRAMES = 30 * 50,
  SWEEP_FRAMES = 50,
};
void plat_begin_frame();
// What the decoded pictures hold now, in bytes (pixels and textures).
size_t plat_decoded_bytes();
// Effects not played for idle_ms (and not sounding) give up their decoded samples, to be
// decoded again at their next start; what the decoded effects hold.
void plat_release_idle_sounds(uint32_t idle_ms);
size_t plat_sound_bytes();

// Work for the decode threads (decode.cpp): an image or a sound whose file is decoded on a
// thread of its own while the game goes on.
enum { JOB_IDLE, JOB_RUNNING, JOB_DONE };
struct DecodeJob {
  std::atomic<int> state{JOB_IDLE};
  void (*run)(DecodeJob* job) = nullptr;
  bool abandoned = false;  // given up on while still running: its memory must stay
};
// How long the game waits for one file before it counts as undecodable.
extern int decode_patience_ms;
// Starts a job not yet begun at once, without waiting for it.
void decode_start(DecodeJob* job);
// The job is done when this returns true (a job not yet begun is started here); false when
// it took longer than the patience allows (it is then given up on for good, and true is
// never returned for it again).
bool decode_wait(DecodeJob* job);
// Done with: true when the job may be freed (never begun, or finished); false when a decoder
// is still stuck in it, and its memory has to stay.
bool decode_forget(DecodeJob* job);
