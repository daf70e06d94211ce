// sdl_platform.cpp -- the real window: SDL2 video, events, input and frame timers.
//
// Full screen is the desktop's own full-screen window with the logical picture letterboxed
// into it; there is never a real mode switch. The pointer is reported in the pixels of the
// mode the game asked for, whatever size the window really has.
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "../backend.h"

static SDL_Window* window = nullptr;
// With the software renderer the game draws into a picture of the logical size, scaled
// into the window once per frame; scaling every sprite on its own costs far more.
static bool software = false;
static SDL_Texture* frame = nullptr;
static std::string app_title = "Tolvanor";
static bool video_ok = false, video_tried = false;

static bool init_video() {
  if (!video_tried) {
    video_tried = true;
    // Only drivers that show a picture to a player: the off-screen and dummy drivers would
    // "succeed" without a display. SDL_VIDEODRIVER in the environment still overrides this.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,KMSDRM");
    video_ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0;
  }
  return video_ok;
}

// ---------------------------------------------------------------- [SECTION] Input

static int key_of(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return KEY_ESC;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return KEY_ENTER;
    case SDL_SCANCODE_SPACE: return KEY_SPACE;
    case SDL_SCANCODE_BACKSPACE: return KEY_BACKSPACE;
    case SDL_SCANCODE_F1: return KEY_F1;
    case SDL_SCANCODE_F2: return KEY_F2;
    case SDL_SCANCODE_F3: return KEY_F3;
    case SDL_SCANCODE_F4: return KEY_F4;
    case SDL_SCANCODE_F5: return KEY_F5;
    case SDL_SCANCODE_F6: return KEY_F6;
    case SDL_SCANCODE_F7: return KEY_F7;
    case SDL_SCANCODE_F8: return KEY_F8;
    default: return 0;
  }
}

// Decodes UTF-8 typed text into code points for get_char.
static void push_text(const char* s) {
  const unsigned char* p = (const unsigned char*)s;
  while (*p) {
    int c = *p, extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
    p++;
    for (int i = 0; i < extra && (*p & 0xC0) == 0x80; i++, p++) c = c << 6 | (*p & 0x3F);
    input_char(c);
  }
}

static void handle_window_event(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      input_event(EVENT_SUSPEND);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      input_event(EVENT_RESUME);
      break;
    default: break;
  }
}

// Moves everything SDL has queued into the input state; runs once per frame.
static void pump_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: input_close(); break;
      case SDL_WINDOWEVENT: handle_window_event(e.window); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
        input_button(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        int k = key_of(e.key.keysym.scancode);
        bool pressed = e.type == SDL_KEYDOWN;
        input_key(k, pressed);
        if (pressed && k == KEY_BACKSPACE) input_char(8);
        if (pressed && k == KEY_ENTER) input_char(13);
        break;
      }
      case SDL_TEXTINPUT: push_text(e.text.text); break;
      default: break;
    }
  }
}

static void window_size(int* w, int* h) {
  *w = plat_mode_w, *h = plat_mode_h;
  if (window) SDL_GetWindowSize(window, w, h);
}

// The pointer in the pixels of the requested mode.
static void mode_pointer(int* mx, int* my) {
  int wx, wy, w, h;
  SDL_GetMouseState(&wx, &wy);
  window_size(&w, &h);
  window_to_mode((float)wx, (float)wy, w, h, plat_mode_w, plat_mode_h, plat_virtual_w,
                 plat_virtual_h, mx, my);
}

int mouse_x() {
  int mx, my;
  mode_pointer(&mx, &my);
  return mx;
}

int mouse_y() {
  int mx, my;
  mode_pointer(&mx, &my);
  return my;
}

void move_mouse(int x, int y) {
  if (!window) return;
  int w, h;
  float wx, wy;
  window_size(&w, &h);
  mode_to_window(x, y, w, h, plat_mode_w, plat_mode_h, plat_virtual_w, plat_virtual_h, &wx, &wy);
  SDL_WarpMouseInWindow(window, (int)wx, (int)wy);
}

void show_mouse() { SDL_ShowCursor(SDL_ENABLE); }
void hide_mouse() { SDL_ShowCursor(SDL_DISABLE); }

// ---------------------------------------------------------------- [SECTION] Display

static int display_modes(DisplayMode* out, int cap) {
  int n = 0, count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count && n < cap; i++) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) == 0) out[n++] = {m.w, m.h};
  }
  return n;
}

int desktop_width() {
  SDL_DisplayMode m;
  return init_video() && SDL_GetDesktopDisplayMode(0, &m) == 0 ? m.w : 0;
}

int desktop_height() {
  SDL_DisplayMode m;
  return init_video() && SDL_GetDesktopDisplayMode(0, &m) == 0 ? m.h : 0;
}

bool graphics_mode_exists(int w, int h, int, int) {
  if (!init_video()) return false;
  DisplayMode modes[64];
  int n = display_modes(modes, 64);
  return display_can_show(w, h, desktop_width(), desktop_height(), modes, n);
}

// OpenGL where the machine has a graphics device; otherwise SDL's own software renderer,
// which draws faster than OpenGL emulated on the processor and starts at once.
// SDL_RENDER_DRIVER in the environment still decides when it is set.
static const char* preferred_renderer() {
  const char* devices[] = {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/nvidia0"};
  for (const char* d : devices)
    if (file_type(d) != FILE_MISSING) return "opengl";
  return "software";
}

static bool create_window(int w, int h, bool full) {
  const char* driver = preferred_renderer();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (full) {
    SDL_Rect desk{0, 0, w, h};
    SDL_GetDisplayBounds(0, &desk);
    x = desk.x, y = desk.y, w = desk.w, h = desk.h;
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window = SDL_CreateWindow(app_title.c_str(), x, y, w, h, flags);
  if (!window) return false;
  plat_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!plat_renderer) {
    // Whatever SDL has is better than no picture.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    plat_renderer = SDL_CreateRenderer(window, -1, 0);
  }
  if (!plat_renderer) return false;
  SDL_RendererInfo info;
  software = SDL_GetRendererInfo(plat_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  plat_renderer_gen++;
  SDL_StartTextInput();
  return true;
}

void plat_apply_virtual_resolution() {
  if (!plat_renderer || plat_virtual_w <= 0 || plat_virtual_h <= 0) return;
  if (!software) {
    SDL_RenderSetLogicalSize(plat_renderer, plat_virtual_w, plat_virtual_h);
    return;
  }
  int w = 0, h = 0;
  if (frame) SDL_QueryTexture(frame, nullptr, nullptr, &w, &h);
  if (w == plat_virtual_w && h == plat_virtual_h) return;
  SDL_SetRenderTarget(plat_renderer, nullptr);
  if (frame) SDL_DestroyTexture(frame);
  frame = SDL_CreateTexture(plat_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                            plat_virtual_w, plat_virtual_h);
  SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
  SDL_SetRenderTarget(plat_renderer, frame);
}

// Full screen covers the whole desktop. The window is also sized and placed over it by
// hand, so that it covers the screen even where no window manager obeys the request.
static void set_fullscreen(bool full, int w, int h) {
  bool is_full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (full) {
    if (is_full) return;
    SDL_Rect desk{0, 0, w, h};
    SDL_GetDisplayBounds(0, &desk);
    SDL_SetWindowPosition(window, desk.x, desk.y);
    SDL_SetWindowSize(window, desk.w, desk.h);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    if (is_full) SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, w, h);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

bool open_graphics(int w, int h, int depth, int, int) {
  if (!init_video()) return false;
  if (!window) {
    if (!create_window(w, h, depth != 0)) return false;
  } else {
    set_fullscreen(depth != 0, w, h);
  }
  plat_mode_w = w, plat_mode_h = h;
  set_virtual_resolution(w, h);
  plat_reset_draw_state();
  pump_events();
  return true;
}

bool graphics_open() { return window != nullptr; }

void set_app_title(const std::string& title) {
  app_title = title;
  if (window) SDL_SetWindowTitle(window, title.c_str());
}

bool set_window_icon(const std::string& path) {
  if (!window) return false;
  SDL_Surface* icon = plat_load_surface(path);
  if (!icon) return false;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
  return true;
}

// The window always has the desktop's usual controls; a resizable frame lets the player
// give it any size, and the picture scales into it.
void add_minimise_box() {
  if (window) SDL_SetWindowResizable(window, SDL_TRUE);
}

void minimise_window() {
  if (window) SDL_MinimizeWindow(window);
}

ScreenRect desktop_rect() {
  SDL_Rect r{0, 0, 0, 0};
  if (init_video()) SDL_GetDisplayBounds(0, &r);
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

ScreenRect window_rect() {
  if (!window) return {0, 0, 0, 0};
  int x, y, w, h, top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  return {x - left, y - top, x + w + right, y + h + bottom};
}

void clear_screen() {
  if (!plat_renderer) return;
  SDL_SetRenderDrawColor(plat_renderer, 0, 0, 0, 255);
  SDL_RenderSetClipRect(plat_renderer, nullptr);
  SDL_RenderClear(plat_renderer);
}

// The logical picture, letterboxed into the window at one uniform scale.
static SDL_Rect letterboxed() {
  int w, h;
  SDL_GetRendererOutputSize(plat_renderer, &w, &h);
  float scale = std::min((float)w / plat_virtual_w, (float)h / plat_virtual_h);
  int dw = (int)(plat_virtual_w * scale), dh = (int)(plat_virtual_h * scale);
  return {(w - dw) / 2, (h - dh) / 2, dw, dh};
}

void flip(int) {
  if (!plat_renderer) return;
  if (software && frame) {
    SDL_SetRenderTarget(plat_renderer, nullptr);
    SDL_SetRenderDrawColor(plat_renderer, 0, 0, 0, 255);
    SDL_RenderClear(plat_renderer);
    SDL_Rect dst = letterboxed();
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(plat_renderer, frame, nullptr, &dst);
    SDL_RenderPresent(plat_renderer);
    SDL_SetRenderTarget(plat_renderer, frame);
    return;
  }
  SDL_RenderPresent(plat_renderer);
}

// ---------------------------------------------------------------- [SECTION] Timers

enum { MAX_TIMERS = 8 };
static struct {
  int hz;
  Uint64 start;
  Uint64 waited;  // the last tick wait_timer returned at
} timers[MAX_TIMERS + 1];
static int timer_count = 0;

int create_frame_timer(int hz) {
  if (timer_count >= MAX_TIMERS || hz <= 0) return 0;
  timer_count++;
  timers[timer_count] = {hz, SDL_GetPerformanceCounter(), 0};
  return timer_count;
}

static Uint64 ticks_now(int t) {
  Uint64 elapsed = SDL_GetPerformanceCounter() - timers[t].start;
  return elapsed * (Uint64)timers[t].hz / SDL_GetPerformanceFrequency();
}

int timer_ticks(int t) { return t >= 1 && t <= timer_count ? (int)ticks_now(t) : 0; }

void wait_timer(int t) {
  if (t >= 1 && t <= timer_count) {
    Uint64 now = ticks_now(t);
    if (now > timers[t].waited) {
      timers[t].waited = now;  // late: go on at once rather than racing to catch up
    } else {
      Uint64 freq = SDL_GetPerformanceFrequency();
      Uint64 due = timers[t].start + (timers[t].waited + 1) * freq / (Uint64)timers[t].hz;
      for (;;) {
        Uint64 c = SDL_GetPerformanceCounter();
        if (c >= due) break;
        Uint64 ms = (due - c) * 1000 / freq;
        if (ms > 1) SDL_Delay((Uint32)(ms - 1));
      }
      timers[t].waited++;
    }
  }
  pump_events();
}

int millisecs() { return (int)SDL_GetTicks(); }

void end_program(int status) {
  fflush(stdout);
  // Leave through _Exit: the lock and the window go with the process, and nothing of the
  // game runs after this point.
  SDL_Quit();
  std::_Exit(status);
}
