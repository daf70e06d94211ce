// sdl_platform.cpp -- the real window: SDL2 video, events, input and frame timers.
//
// Full screen is the desktop's own full-screen window with the logical picture letterboxed
// into it; there is never a real mode switch. The pointer is reported in the pixels of the
// mode the game asked for, whatever size the window really has.
//
// Pictures reach the window through SDL's renderer where a graphics device with a real
// driver exists. Otherwise (no device, or a driver that draws on the processor) the
// software compositor (compose.cpp) paints only what changed into the window's own pixels
// when the window has the logical size, or into a logical picture of which only the changed
// parts are scaled into the window.
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "../backend.h"
#ifdef __EMSCRIPTEN__
#include "../web/page.h"
#endif

static SDL_Window* window = nullptr;
static std::string app_title = "Tolvanor";
static bool video_ok = false, video_tried = false;

// The compositor's side of the window.
static struct {
  std::vector<uint32_t> picture;  // the logical picture, when the window has another size
  std::vector<PixRect> painted;   // what the compositor painted in the last frame
  std::vector<SDL_Rect> sent;     // the window's pixels sent to the display
  bool repaint = true;            // the window's pixels are lost (new or resized window)
  bool resend = true;             // the display needs every pixel again (exposed)
  int check_every = 0;            // self check: every n-th frame (TOLVANOR_SELFCHECK)
  int checks_reported = 0;
  bool count_paint = false;       // paint counts reported (TOLVANOR_PAINT)
  int frames_counted = 0;
} soft;

enum { PAINT_REPORT_FRAMES = 250 };
enum { SOUND_IDLE_MS = 60 * 1000 };  // an effect not played this long is let go

static bool init_video() {
  if (!video_tried) {
    video_tried = true;
    // Only drivers that show a picture to a player: the off-screen and dummy drivers would
    // "succeed" without a display. SDL_VIDEODRIVER in the environment still overrides this.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,KMSDRM,emscripten");
    // The stop signals are the game's own (catch_stop_signals): SDL would turn them into a
    // close request, which only opens the quit popup.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    video_ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0;
    if (!video_ok) print_line(std::string("The video system does not start: ") + SDL_GetError());
    // Controllers are a bonus: without them the mouse and the keyboard play as ever. Those
    // plugged in already arrive as events like those plugged in later.
    if (video_ok && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      print_line(std::string("Game controllers are not available: ") + SDL_GetError());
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
    case SDL_SCANCODE_F11: return KEY_F11;
    case SDL_SCANCODE_F12: return KEY_F12;
    case SDL_SCANCODE_UP: return KEY_UP;
    case SDL_SCANCODE_DOWN: return KEY_DOWN;
    case SDL_SCANCODE_LEFT: return KEY_LEFT;
    case SDL_SCANCODE_RIGHT: return KEY_RIGHT;
    case SDL_SCANCODE_TAB: return KEY_TAB;
    default: return 0;
  }
}

// ---------------------------------------------------------------- [SECTION] Game controllers
// Every controller SDL knows is opened when it is plugged in; all of them feed the same keys
// and stick, so two pads act as one.

enum { PAD_SLOTS = 8, STICK_DEAD_ZONE = 8000 };
static SDL_GameController* pads[PAD_SLOTS];

static void open_pad(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  for (SDL_GameController*& p : pads) {
    if (p) continue;
    p = SDL_GameControllerOpen(device_index);
    if (p) print_line(std::string("Game controller plugged in: ") + SDL_GameControllerName(p));
    return;
  }
}

static void close_pad(SDL_JoystickID id) {
  for (SDL_GameController*& p : pads)
    if (p && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) {
      print_line(std::string("Game controller unplugged: ") + SDL_GameControllerName(p));
      SDL_GameControllerClose(p);
      p = nullptr;
    }
}

static int pad_key(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KEY_PAD_A;
    case SDL_CONTROLLER_BUTTON_B: return KEY_PAD_B;
    case SDL_CONTROLLER_BUTTON_X: return KEY_PAD_X;
    case SDL_CONTROLLER_BUTTON_Y: return KEY_PAD_Y;
    case SDL_CONTROLLER_BUTTON_START: return KEY_PAD_START;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KEY_PAD_LB;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KEY_PAD_RB;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KEY_PAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KEY_PAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KEY_PAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KEY_PAD_RIGHT;
    default: return 0;
  }
}

static void pad_stick(const SDL_ControllerAxisEvent& a) {
  if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  float v = a.value > -STICK_DEAD_ZONE && a.value < STICK_DEAD_ZONE ? 0 : a.value / 32767.0f;
  input_axis(a.axis == SDL_CONTROLLER_AXIS_LEFTX ? PAD_STICK_X : PAD_STICK_Y, v);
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
    // A browser tab put behind another is hidden without losing the focus.
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      input_event(EVENT_SUSPEND);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      input_event(EVENT_RESUME);
      soft.resend = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      soft.repaint = soft.resend = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      soft.resend = true;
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
        // Alt+Enter switches the display, as F11 does, and types nothing. Its Enter goes up
        // as F11 too, even when Alt was let go first.
        static bool alt_enter = false;
        if (k == KEY_ENTER && (pressed ? (e.key.keysym.mod & KMOD_ALT) != 0 : alt_enter)) {
          k = KEY_F11;
          alt_enter = pressed;
        }
        input_key(k, pressed);
        if (pressed && k == KEY_BACKSPACE) input_char(8);
        if (pressed && k == KEY_ENTER) input_char(13);
        break;
      }
      case SDL_TEXTINPUT: push_text(e.text.text); break;
      case SDL_CONTROLLERDEVICEADDED: open_pad(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: close_pad(e.cdevice.which); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        input_key(pad_key(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION: pad_stick(e.caxis); break;
      case SDL_AUDIODEVICEADDED:
      case SDL_AUDIODEVICEREMOVED: plat_audio_device_event(e.adevice); break;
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

// ------------------------------------------------ Choosing the drawing path

// A driver that rasterises on the processor (Mesa's llvmpipe and softpipe, and kin) costs
// more than the compositor, which paints only what changed.
static bool software_driver(const char* name) {
  const char* soft_names[] = {"llvmpipe", "softpipe", "software", "swrast", "swr"};
  std::string n = name ? name : "";
  std::transform(n.begin(), n.end(), n.begin(), ::tolower);
  return std::any_of(std::begin(soft_names), std::end(soft_names),
                     [&n](const char* s) { return n.find(s) != std::string::npos; });
}

// The OpenGL driver's name for the renderer just made, or "" for a renderer of another kind.
static std::string gl_driver_name() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(plat_renderer, &info) != 0 || strncmp(info.name, "opengl", 6) != 0)
    return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = (GetString)SDL_GL_GetProcAddress("glGetString");
  const unsigned GL_RENDERER_NAME = 0x1F01;
  const unsigned char* name = get_string ? get_string(GL_RENDERER_NAME) : nullptr;
  return name ? (const char*)name : "";
}

// TOLVANOR_RENDER=software or accelerated forces a path; otherwise SDL's renderer is tried
// only where a graphics device exists.
static int wanted_path() {
  const char* forced = getenv("TOLVANOR_RENDER");
  if (forced && strcmp(forced, "software") == 0) return RASTER_COMPOSE;
  if (forced && strcmp(forced, "accelerated") == 0) return RASTER_RENDERER;
  const char* devices[] = {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/nvidia0"};
  for (const char* d : devices)
    if (file_type(d) != FILE_MISSING) return RASTER_RENDERER;
  return RASTER_COMPOSE;
}

// SDL's accelerated renderer, kept only when its driver is a real one (or when forced).
static void try_renderer(bool forced) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  plat_renderer = SDL_CreateRenderer(window, -1, flags);
  if (!plat_renderer) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    plat_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!plat_renderer) return;
  std::string driver = gl_driver_name();
  if (!forced && software_driver(driver.c_str())) {
    SDL_DestroyRenderer(plat_renderer);
    plat_renderer = nullptr;
    return;
  }
  plat_raster = RASTER_RENDERER;
  if (stats_requested()) print_line("renderer accelerated " + driver);
}

// A window of w x h in the middle of the desktop's usable area, its frame inside it too
// (a frame not yet known counts as none), never above the area's top-left corner.
static void place_in_usable_area(int w, int h) {
  ScreenRect u = desktop_rect();
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  int x = u.x1 + left + std::max(0, (u.x2 - u.x1 - w - left - right) / 2);
  int y = u.y1 + top + std::max(0, (u.y2 - u.y1 - h - top - bottom) / 2);
  SDL_SetWindowPosition(window, x, y);
}

static bool create_window(int w, int h, bool full) {
  // The compositor paints the window's own pixels; SDL must not put a renderer behind them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int path = wanted_path();
  // On a HiDPI display the renderer draws at the window's full pixel size.
  Uint32 flags = SDL_WINDOW_RESIZABLE |
                 (path == RASTER_RENDERER ? SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI : 0);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (full) {
    SDL_Rect desk{0, 0, w, h};
    SDL_GetDisplayBounds(0, &desk);
    x = desk.x, y = desk.y, w = desk.w, h = desk.h;
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window = SDL_CreateWindow(app_title.c_str(), x, y, w, h, flags);
  if (!window) {
    print_line(std::string("The window cannot be made: ") + SDL_GetError());
    return false;
  }
  if (!full) place_in_usable_area(w, h);
  if (path == RASTER_RENDERER) try_renderer(getenv("TOLVANOR_RENDER") != nullptr);
  if (!plat_renderer) {
    plat_raster = RASTER_COMPOSE;
    const char* every = getenv("TOLVANOR_SELFCHECK");
    soft.check_every = every ? std::max(0, atoi(every)) : 0;
    compose_self_check(soft.check_every);
    // TOLVANOR_PAINT=1: every five seconds the log names the pictures that cost most.
    soft.count_paint = getenv("TOLVANOR_PAINT") != nullptr;
    compose_count_paint(soft.count_paint);
    if (stats_requested()) print_line("renderer software");
  }
  SDL_StartTextInput();
  plat_watch_display();
  return true;
}

void plat_apply_virtual_resolution() {
  if (plat_renderer && plat_virtual_w > 0 && plat_virtual_h > 0)
    SDL_RenderSetLogicalSize(plat_renderer, plat_virtual_w, plat_virtual_h);
  soft.repaint = soft.resend = true;
}

// Full screen covers the whole desktop. The window is also sized and placed over it by
// hand, so that it covers the screen even where no window manager obeys the request.
static void set_fullscreen(bool full, int w, int h) {
#ifdef __EMSCRIPTEN__
  // A page goes full screen whole, through the browser, and letterboxes the canvas itself.
  page_full_screen(full);
  SDL_SetWindowSize(window, w, h);
  return;
#endif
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
    place_in_usable_area(w, h);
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
  if (init_video() && SDL_GetDisplayUsableBounds(0, &r) != 0) SDL_GetDisplayBounds(0, &r);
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
  plat_begin_frame();
  if (!plat_renderer) return;
  SDL_SetRenderDrawColor(plat_renderer, 0, 0, 0, 255);
  SDL_RenderSetClipRect(plat_renderer, nullptr);
  SDL_RenderClear(plat_renderer);
}

// The logical picture, letterboxed into the window at one uniform scale.
static PixRect letterboxed(int win_w, int win_h) {
  float scale = std::min((float)win_w / plat_virtual_w, (float)win_h / plat_virtual_h);
  int dw = (int)(plat_virtual_w * scale), dh = (int)(plat_virtual_h * scale);
  return {(win_w - dw) / 2, (win_h - dh) / 2, dw, dh};
}

static bool takes_canvas(const SDL_Surface* s) {
  return s->format->format == SDL_PIXELFORMAT_RGB888 ||
         s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// The window's pixels covering a rectangle of the logical picture shown in `shown`, with a
// pixel to spare on each side for the scaling's blur.
static PixRect window_pixels_of(const PixRect& r, const PixRect& shown) {
  double sx = (double)shown.w / plat_virtual_w, sy = (double)shown.h / plat_virtual_h;
  int x1 = std::max(shown.x, shown.x + (int)(r.x * sx) - 1);
  int y1 = std::max(shown.y, shown.y + (int)(r.y * sy) - 1);
  int x2 = std::min(shown.x + shown.w, shown.x + (int)((r.x + r.w) * sx) + 2);
  int y2 = std::min(shown.y + shown.h, shown.y + (int)((r.y + r.h) * sy) + 2);
  return {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

static void report_self_check() {
  SelfCheck c = compose_self_check_result();
  if (c.failed_frames == soft.checks_reported) return;
  soft.checks_reported = c.failed_frames;
  print_line("self check: " + std::to_string(c.failed_frames) + " of " +
             std::to_string(c.frames) + " frames differ, " + std::to_string(c.pixels) +
             " pixels");
}

// The compositor's frame: painted straight into the window when the window has the logical
// size, else into the logical picture, whose changed parts are then scaled into the window.
static void present_composed() {
#ifdef __EMSCRIPTEN__
  // A page's canvas takes the logical picture as it is; the page scales it into the window.
  if (soft.picture.size() != (size_t)plat_virtual_w * plat_virtual_h)
    soft.picture.assign((size_t)plat_virtual_w * plat_virtual_h, 0), soft.repaint = true;
  Canvas logical = {soft.picture.data(), plat_virtual_w, plat_virtual_h, plat_virtual_w};
  compose_present(logical, soft.repaint, &soft.painted);
  page_send(logical, soft.painted, soft.repaint);
  soft.repaint = soft.resend = false;
  return;
#endif
  SDL_Surface* win = SDL_GetWindowSurface(window);
  if (!win || plat_virtual_w <= 0 || plat_virtual_h <= 0 || !takes_canvas(win)) return;
  bool direct = win->w == plat_virtual_w && win->h == plat_virtual_h;
  if (!direct && soft.picture.size() != (size_t)plat_virtual_w * plat_virtual_h) {
    soft.picture.assign((size_t)plat_virtual_w * plat_virtual_h, 0);
    soft.repaint = true;
  }
  Canvas canvas = {soft.picture.data(), plat_virtual_w, plat_virtual_h, plat_virtual_w};
  if (direct) canvas = {(uint32_t*)win->pixels, win->w, win->h, win->pitch / 4};
  compose_present(canvas, soft.repaint, &soft.painted);
  if (soft.count_paint && ++soft.frames_counted % PAINT_REPORT_FRAMES == 0)
    print_line(compose_paint_report());
  soft.repaint = false;
  if (soft.check_every) report_self_check();
  soft.sent.clear();
  if (soft.resend) {
    Canvas to = {(uint32_t*)win->pixels, win->w, win->h, win->pitch / 4};
    if (!direct) {
      SDL_FillRect(win, nullptr, 0);
      compose_scale(canvas, to, letterboxed(win->w, win->h), letterboxed(win->w, win->h));
    }
    soft.sent.push_back({0, 0, win->w, win->h});
    soft.resend = false;
  } else {
    PixRect shown = letterboxed(win->w, win->h);
    Canvas to = {(uint32_t*)win->pixels, win->w, win->h, win->pitch / 4};
    for (const PixRect& r : soft.painted) {
      PixRect w = direct ? r : window_pixels_of(r, shown);
      if (!direct) compose_scale(canvas, to, shown, w);
      soft.sent.push_back({w.x, w.y, w.w, w.h});
    }
  }
  if (!soft.sent.empty())
    SDL_UpdateWindowSurfaceRects(window, soft.sent.data(), (int)soft.sent.size());
}

// ---------------------------------------------------------------- [SECTION] Screenshots
// The compositor still holds the frame it presented last, at its logical size; the
// renderer holds what has been drawn of this frame so far, at the window's pixel size.

static std::string save_rendered(const std::string& stem) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(plat_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return "";
  std::vector<uint32_t> px((size_t)w * h);
  SDL_Rect view;
  SDL_RenderGetViewport(plat_renderer, &view);
  SDL_RenderSetViewport(plat_renderer, nullptr);
  bool read = SDL_RenderReadPixels(plat_renderer, nullptr, SDL_PIXELFORMAT_RGB888, px.data(),
                                   w * 4) == 0;
  SDL_RenderSetViewport(plat_renderer, &view);
  return read ? plat_save_canvas_png(stem, {px.data(), w, h, w}) : "";
}

std::string save_screenshot(const std::string& stem) {
  if (!window) return "";
  if (plat_renderer) return save_rendered(stem);
  SDL_Surface* win = SDL_GetWindowSurface(window);
  if (!win || !takes_canvas(win)) return "";
  if (win->w == plat_virtual_w && win->h == plat_virtual_h)
    return plat_save_canvas_png(stem, {(uint32_t*)win->pixels, win->w, win->h, win->pitch / 4});
  if (soft.picture.size() != (size_t)plat_virtual_w * plat_virtual_h) return "";
  return plat_save_canvas_png(stem, {soft.picture.data(), plat_virtual_w, plat_virtual_h,
                                     plat_virtual_w});
}

void flip(int) {
  if (plat_renderer)
    SDL_RenderPresent(plat_renderer);
  else if (window)
    present_composed();
  plat_release_idle_sounds(SOUND_IDLE_MS);
}

// ---------------------------------------------------------------- [SECTION] Timers

enum { MAX_TIMERS = 8 };
static struct {
  int hz;
  long long start;   // nanoseconds on the monotonic clock
  long long waited;  // the last tick wait_timer returned at
} timers[MAX_TIMERS + 1];
static int timer_count = 0;

constexpr long long NS_PER_SECOND = 1000000000LL;

static long long now_ns() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * NS_PER_SECOND + t.tv_nsec;
}

int create_frame_timer(int hz) {
  if (timer_count >= MAX_TIMERS || hz <= 0) return 0;
  timer_count++;
  timers[timer_count] = {hz, now_ns(), 0};
  return timer_count;
}

static long long ticks_now(int t) {
  return (now_ns() - timers[t].start) * timers[t].hz / NS_PER_SECOND;
}

int timer_ticks(int t) { return t >= 1 && t <= timer_count ? (int)ticks_now(t) : 0; }

// Sleeps until the next tick; a frame that ran late goes on at once rather than racing to
// catch up.
void wait_timer(int t) {
  if (t >= 1 && t <= timer_count) {
    long long now = ticks_now(t);
#ifdef __EMSCRIPTEN__
    // In a page the browser's animation callback paces the frames; a page never sleeps.
    timers[t].waited = now;
#else
    if (now > timers[t].waited) {
      timers[t].waited = now;
    } else {
      long long due = timers[t].start + (timers[t].waited + 1) * NS_PER_SECOND / timers[t].hz;
      timespec until = {(time_t)(due / NS_PER_SECOND), (long)(due % NS_PER_SECOND)};
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
      }
      timers[t].waited++;
    }
#endif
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
