// headless.cpp -- the platform without a window or a sound device (tests and tools).
#include "headless.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

// ---------------------------------------------------------------- [SECTION] Input

static struct {
  int x, y;
  bool mouse_visible = true;
} in;

// Sets the pointer in mode pixels as given, with no conversion; the other hl_ input calls feed the
// shared input state, which the game reads through mouse_hit, key_hit, get_char and the rest.
void hl_move(int x, int y) { in.x = x, in.y = y; }
// A press both counts a hit and marks the button held; a release only clears the held flag.
void hl_press(int b) { input_button(b, true); }
void hl_release(int b) { input_button(b, false); }
void hl_click(int b) { input_click(b); }
void hl_key_down(int k) { input_key(k, true); }
void hl_key_up(int k) { input_key(k, false); }
void hl_type(int c) { input_char(c); }
void hl_axis(int axis, float value) { input_axis(axis, value); }
void hl_close_window() { input_close(); }
void hl_event(int e) { input_event(e); }

int mouse_x() { return in.x; }
int mouse_y() { return in.y; }
void move_mouse(int x, int y) {
  in.x = x;
  in.y = y;
}
void show_mouse() { in.mouse_visible = true; }
void hide_mouse() { in.mouse_visible = false; }
bool hl_mouse_visible() { return in.mouse_visible; }

// ---------------------------------------------------------------- [SECTION] Display

static struct {
  // The desktop is 1920 x 1080 with no listed modes until hl_set_desktop replaces them.
  int desk_w = 1920, desk_h = 1080;
  std::vector<DisplayMode> modes;
  int title_bar = 0;
  int panel = 0;             // a panel along the bottom of the desktop
  // Set by open_graphics and by hl_set_window_size; window_rect and hl_move_window read it.
  int win_w = 0, win_h = 0;  // the real window (differs from the mode when resized)
  // opens counts every open_graphics call, and graphics_open only asks whether it is above zero.
  HlGraphics last = {0, 0, 0, 0};
  bool raster = false, minimised = false;
  std::string icon;
  // Holds canvas_w * canvas_h pixels. Turning the raster off keeps it, so hl_pixel and hl_save_png
  // still see the last rasterised frame.
  std::vector<uint32_t> canvas;   // the rasterised frame, of the logical size
  int canvas_w = 0, canvas_h = 0;
  std::vector<PixRect> painted;   // what the last frame painted
  std::vector<DrawRecord> draws;
} disp;

void hl_set_desktop(int w, int h, const std::vector<DisplayMode>& modes) {
  disp.desk_w = w, disp.desk_h = h;
  disp.modes = modes;
}
void hl_set_window_frame(int title_bar) { disp.title_bar = title_bar; }
void hl_set_desktop_panel(int height) { disp.panel = height; }
void hl_set_window_size(int w, int h) { disp.win_w = w, disp.win_h = h; }
void hl_move_window(float wx, float wy) {
  // Converts real window pixels to mode pixels through the window, mode and logical sizes, and
  // writes the result straight into the pointer position.
  window_to_mode(wx, wy, disp.win_w, disp.win_h, plat_mode_w, plat_mode_h, plat_virtual_w,
                 plat_virtual_h, &in.x, &in.y);
}
HlGraphics hl_graphics() { return disp.last; }
bool hl_minimised() { return disp.minimised; }
std::string hl_icon() { return disp.icon; }

int desktop_width() { return disp.desk_w; }
int desktop_height() { return disp.desk_h; }
bool graphics_mode_exists(int w, int h, int, int) {
  // Depth and refresh rate are ignored; only the size is checked against the desktop and the
  // listed modes.
  return display_can_show(w, h, disp.desk_w, disp.desk_h, disp.modes.data(), (int)disp.modes.size());
}

// The raster follows the logical size, which the game may set after opening.
static void make_raster() {
  // plat_raster is set on every call, so hl_enable_raster takes effect at the next clear_screen.
  // The canvas is reallocated and zeroed only when the logical size has changed.
  plat_raster = disp.raster ? RASTER_COMPOSE : RASTER_NONE;
  if (!disp.raster || (disp.canvas_w == plat_virtual_w && disp.canvas_h == plat_virtual_h))
    return;
  disp.canvas_w = plat_virtual_w, disp.canvas_h = plat_virtual_h;
  disp.canvas.assign((size_t)disp.canvas_w * disp.canvas_h, 0);
}

bool open_graphics(int w, int h, int depth, int, int) {
  // A nonzero depth means full screen, so the window takes the whole desktop: open_graphics(800,
  // 600, 32, ...) on 1920 x 1080 gives an 800 x 600 mode in a 1920 x 1080 window.
  disp.last = {w, h, depth, disp.last.opens + 1};
  plat_mode_w = w, plat_mode_h = h;
  disp.win_w = depth ? disp.desk_w : w;
  disp.win_h = depth ? disp.desk_h : h;
  // The logical size restarts at the mode size, and make_raster follows any later change at the
  // next clear_screen.
  plat_virtual_w = w, plat_virtual_h = h;
  // The shared drawing code appends a DrawRecord here for every draw.
  plat_draw_log = &disp.draws;
  disp.draws.reserve(4096);
  plat_reset_draw_state();
  return true;
}

bool graphics_open() { return disp.last.opens > 0; }
void set_app_title(const std::string&) {}
bool set_window_icon(const std::string& path) {
  // The icon counts only when the file loads as a surface. The surface is freed at once and only
  // the path is kept.
  SDL_Surface* s = plat_load_surface(path);
  if (!s) return false;
  SDL_FreeSurface(s);
  disp.icon = path;
  return true;
}
void add_minimise_box() {}
void minimise_window() { disp.minimised = true; }
void on_display_lost(void (*)()) {}  // no display to lose
ScreenRect desktop_rect() { return {0, 0, disp.desk_w, disp.desk_h - disp.panel}; }
ScreenRect window_rect() {
  ScreenRect u = desktop_rect();
  // Centres the window and its title bar in the usable area. For example, a 1920 x 1080 desktop
  // with a 40 panel, a 30 title bar and an 800 x 600 window gives y2 1040, x = 560 and y = (1040 -
  // 600 - 30) / 2 = 205.
  int x = (u.x2 - disp.win_w) / 2, y = (u.y2 - disp.win_h - disp.title_bar) / 2;
  return {x, y, x + disp.win_w, y + disp.title_bar + disp.win_h};
}

void hl_enable_raster(bool on) { disp.raster = on; }

// The raster is made at the logical size itself, so nothing is scaled.
void plat_apply_virtual_resolution() {}

std::vector<DrawRecord>& hl_draws() { return disp.draws; }
int hl_draws_of(const Image* img) {
  return (int)std::count_if(disp.draws.begin(), disp.draws.end(),
                            [img](const DrawRecord& d) { return d.img == img; });
}

void clear_screen() {
  // The log is emptied first, so hl_draws only ever holds the current frame. The raster is settled
  // before the frame begins.
  disp.draws.clear();
  make_raster();
  plat_begin_frame();
}

void flip(int) {
  // Without a raster nothing is composed, and hl_painted keeps what the last composed frame
  // painted.
  if (plat_raster == RASTER_COMPOSE)
    compose_present({disp.canvas.data(), disp.canvas_w, disp.canvas_h, disp.canvas_w}, false,
                    &disp.painted);
}

const std::vector<PixRect>& hl_painted() { return disp.painted; }

uint32_t hl_pixel(int x, int y) {
  // Out of range, or with no canvas at all, the answer is 0, the same as black.
  if (x < 0 || y < 0 || x >= disp.canvas_w || y >= disp.canvas_h) return 0;
  // The top byte is masked off, which leaves 0xRRGGBB.
  return disp.canvas[(size_t)y * disp.canvas_w + x] & 0xFFFFFF;
}

bool hl_save_png(const std::string& path) {
  if (disp.canvas.empty()) return false;
  // The surface wraps the canvas memory in place, with a pitch of four bytes per pixel.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(disp.canvas.data(), disp.canvas_w,
                                                      disp.canvas_h, 32, disp.canvas_w * 4,
                                                      SDL_PIXELFORMAT_RGB888);
  bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// The frame rasterised last; nothing without a raster.
std::string save_screenshot(const std::string& stem) {
  return plat_save_canvas_png(stem, {disp.canvas.data(), disp.canvas_w, disp.canvas_h,
                                     disp.canvas_w});
}

// ---------------------------------------------------------------- [SECTION] Time

static int now_ms = 0;
enum { MAX_TIMERS = 8 };
static struct {
  int hz, created_ms;
  long long waited;  // ticks waited for
} timers[MAX_TIMERS + 1];
static int timer_count = 0;

int millisecs() { return now_ms; }

int create_frame_timer(int hz) {
  // Timers are never freed, so a process gets at most MAX_TIMERS of them; any further request
  // returns 0.
  if (timer_count >= MAX_TIMERS || hz <= 0) return 0;
  timers[++timer_count] = {hz, now_ms, 0};
  return timer_count;
}

int timer_ticks(int t) {
  if (t < 1 || t > timer_count) return 0;
  // Counted from creation with a 64-bit product. For example, 60 Hz created at 100 ms and read at
  // 1100 ms gives 60 ticks.
  return (int)((long long)(now_ms - timers[t].created_ms) * timers[t].hz / 1000);
}

// Jumps the clock to the timer's next tick: a frame timer at 50 Hz moves it by 20 ms.
void wait_timer(int t) {
  if (t < 1 || t > timer_count) return;
  timers[t].waited++;
  // Each due time is computed from the creation time and the count of waits, so rounding never
  // accumulates: at 60 Hz the waits fall at 16, 33 and 50 ms past creation. The clock never moves
  // back if it is already past the due time.
  int due = timers[t].created_ms + (int)(timers[t].waited * 1000 / timers[t].hz);
  now_ms = std::max(now_ms, due);
}

// ---------------------------------------------------------------- [SECTION] Audio

struct Sound {
  std::string path;
  bool loop;
};

// Handle h lives in slot h % CHANNELS, so handles 5 and 1029 share a slot, and the newer one makes
// the older one dead.
enum { CHANNELS = 1024 };
static struct {
  int handle;  // the handle owning this ring slot
  HlChannel state;
} channels[CHANNELS];
static int next_handle = 1, sounds_started = 0;

Sound* load_sound(const std::string& path, int flags) {
  // Decoding is the real backend's work; here a sound exists when its file does.
  std::string real = resolve_path(path);
  Stream* s = open_read(real);
  if (!s) return nullptr;
  bool empty = stream_eof(s);
  close_stream(s);
  return empty ? nullptr : new Sound{path, (flags & SOUND_LOOP) != 0};
}
void free_sound(Sound* snd) { delete snd; }

static HlChannel* live(int ch) {
  if (ch <= 0) return nullptr;
  auto& c = channels[ch % CHANNELS];
  // A handle is live only while its slot still names it. A handle of zero or below, or one whose
  // slot was reused, yields null and is ignored by every channel call.
  return c.handle == ch ? &c.state : nullptr;
}

const HlChannel* hl_channel(int ch) { return live(ch); }
int hl_sounds_started() { return sounds_started; }

int alloc_channel() {
  int h = next_handle++;
  // A fresh channel has no sound, volume 1, pan 0, and is marked stopped with no starts.
  channels[h % CHANNELS] = {h, {nullptr, "", 1, 0, false, false, true, 0}};
  return h;
}

static int start(Sound* snd, int ch, bool paused) {
  // A null sound returns 0 without allocating anything. Channel 0, or a dead handle, gets a fresh
  // channel.
  if (!snd) return 0;
  HlChannel* c = live(ch);
  if (!c) {
    ch = alloc_channel();
    c = live(ch);
  }
  *c = {snd, snd->path, 1, 0, snd->loop, paused, false, c->starts + 1};
  sounds_started++;
  return ch;
}

int play_sound(Sound* snd, int ch) { return start(snd, ch, false); }
int cue_sound(Sound* snd, int ch) { return start(snd, ch, true); }
void stop_channel(int ch) {
  // Stopping only marks the channel. It stays live and still answers hl_channel.
  if (HlChannel* c = live(ch)) c->stopped = true;
}
void pause_channel(int ch) {
  if (HlChannel* c = live(ch)) c->paused = true;
}
void resume_channel(int ch) {
  if (HlChannel* c = live(ch)) c->paused = false;
}
bool channel_playing(int ch) {
  HlChannel* c = live(ch);
  return c && c->sound && !c->paused && !c->stopped;
}
void set_channel_volume(int ch, float v) {
  if (HlChannel* c = live(ch)) c->volume = std::clamp(v, 0.0f, 1.0f);
}
void set_channel_pan(int ch, float p) {
  if (HlChannel* c = live(ch)) c->pan = std::clamp(p, -1.0f, 1.0f);
}

// ---------------------------------------------------------------- [SECTION] Files

static std::vector<std::string> temp_folders;

static void remove_temp_folders() {
  std::error_code ignored;
  // Removal errors are ignored, so a folder that cannot be deleted is simply left behind.
  for (const std::string& d : temp_folders) std::filesystem::remove_all(d, ignored);
}

std::string hl_temp_folder(const std::string& tag) {
  std::string templ = "/tmp/tolvanor-" + tag + "-XXXXXX";
  // mkdtemp fills in the XXXXXX in place. On failure, plain /tmp is returned and is not
  // registered, so it is never removed.
  if (!mkdtemp(templ.data())) return "/tmp";
  // The cleanup is registered once, at the first folder that was made.
  if (temp_folders.empty()) atexit(remove_temp_folders);
  temp_folders.push_back(templ);
  return templ;
}

// ---------------------------------------------------------------- [SECTION] Process

// Nothing run headless may end the process: a test or tool that gets here has gone wrong
// and must not pass as a quiet exit. The exception fails the running test (or, uncaught,
// aborts the tool) with this message.
void end_program(int status) {
  // Flushed first, so output printed before the throw survives even if the exception goes uncaught
  // and aborts the process.
  fflush(stdout);
  throw std::runtime_error("end_program(" + std::to_string(status) +
                           "): the game tried to end the process");
}
