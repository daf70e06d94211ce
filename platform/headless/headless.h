// headless.h -- controls of the headless backend, for tests and tools.
//
// No window and no sound device. Input comes from these calls and is seen by the game at
// its next readinput; wait_timer advances a simulated clock by one tick of that timer
// without sleeping; every drawn image is recorded. On request each frame is also
// rasterised with SDL's software renderer and can be saved as PNG.
#pragma once

#include <string>
#include <vector>

#include "../backend.h"

// ---------------------------------------------------------------- [SECTION] Input script
void hl_move(int x, int y);           // pointer, in the requested mode's pixels
void hl_press(int button);            // 1 left, 2 right: counts a click and holds it down
void hl_release(int button);
void hl_click(int button);            // press and release before the next frame
void hl_key_down(int key);
void hl_key_up(int key);
void hl_type(int code_point);         // a typed character for get_char
void hl_axis(int axis, float value);  // a controller's stick (PAD_STICK_X, PAD_STICK_Y)
void hl_close_window();               // the close box
void hl_event(int event);             // EVENT_SUSPEND / EVENT_RESUME

// ---------------------------------------------------------------- [SECTION] Display
void hl_set_desktop(int w, int h, const std::vector<DisplayMode>& modes);
void hl_set_window_frame(int title_bar);  // height the desktop adds above the window
void hl_set_desktop_panel(int height);    // a panel taking that much of the desktop's foot
void hl_set_window_size(int w, int h);    // as if the player resized the window
void hl_move_window(float wx, float wy);  // pointer at real window pixels
struct HlGraphics { int w, h, depth, opens; };
HlGraphics hl_graphics();                 // the last open_graphics and how many there were
bool hl_mouse_visible();
bool hl_minimised();
std::string hl_icon();                    // path of the window icon set last

// ---------------------------------------------------------------- [SECTION] Drawing
std::vector<DrawRecord>& hl_draws();      // images drawn since the last clear_screen
int hl_draws_of(const Image* img);        // how many of them show this image
// Rasterise frames (from the next clear_screen on) with the software compositor, as the
// real window does without a graphics device; compose_self_check (backend.h) checks it.
void hl_enable_raster(bool on);
bool hl_save_png(const std::string& path);  // the last rasterised frame
const std::vector<PixRect>& hl_painted();   // what the compositor painted at the last flip
uint32_t hl_pixel(int x, int y);            // 0xRRGGBB of the last rasterised frame

// ---------------------------------------------------------------- [SECTION] Audio
struct HlChannel {
  const Sound* sound;
  std::string path;
  float volume, pan;
  bool loop, paused, stopped;
  int starts;  // how many sounds this channel has started
};
const HlChannel* hl_channel(int ch);      // null for a handle that never played
int hl_sounds_started();                  // every play_sound and cue_sound since the start

// ---------------------------------------------------------------- [SECTION] Files
// A new folder /tmp/tolvanor-<tag>-XXXXXX, removed with all it holds when the process ends.
std::string hl_temp_folder(const std::string& tag);

// ---------------------------------------------------------------- [SECTION] Process
// end_program throws std::runtime_error instead of ending the process, so a test in which
// the game tries to quit fails loudly and the other tests still run.
