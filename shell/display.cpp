// display.cpp -- the six display modes, the window and full screen, and the pointer mapping.
#include <cmath>

#include "shell.h"

const ModeInfo mode_table[MODE_COUNT + 1] = {
    {0, 0, 0, 0},
    {1366, 768, 1366, 768},
    {1280, 768, 1280, 768},
    {1024, 768, 1024, 768},
    {1024, 600, 1366, 768},  // a small wide display shows the widest screen scaled down
    {800, 600, 1024, 768},
    {640, 480, 640, 480},
};
int mode_ok[MODE_COUNT + 1];
int desktop_w = 0, desktop_h = 0, best_mode = 6;
int fullscreen = 1, selected_mode = 1;
int window_w = 800, window_h = 600;
int hwnd = 0;

// ---------------------------------------------------------------- [SECTION] Probing

void checkvideo() {
  desktop_w = desktop_width();
  desktop_h = desktop_height();
  int aspect = desktop_w ? desktop_h * 1000 / desktop_w : 1;
  for (int m = 1; m <= MODE_COUNT; m++)
    mode_ok[m] = graphics_mode_exists(mode_table[m].w, mode_table[m].h, 32, 0) ? 1 : 0;
  if (aspect >= 750) mode_ok[1] = mode_ok[2] = 0;  // 4:3 or narrower: no wide modes
  if (desktop_w == 1280 && desktop_h == 768) mode_ok[1] = 0;
  if (desktop_w == 1024 && desktop_h == 600) mode_ok[1] = mode_ok[2] = mode_ok[3] = 0;
  best_mode = 6;
  for (int m = 5; m >= 1; m--)
    if (mode_ok[m]) best_mode = m;
}

// ---------------------------------------------------------------- [SECTION] Opening

static std::string corners(ScreenRect r) {
  return std::to_string(r.x1) + "x" + std::to_string(r.y1) + "," + std::to_string(r.x2) + "x" +
         std::to_string(r.y2);
}

static std::string size_of(ScreenRect r) {
  return std::to_string(r.x2 - r.x1) + "x" + std::to_string(r.y2 - r.y1);
}

int logwindowrects() {
  ScreenRect d = desktop_rect(), w = window_rect();
  print_line("Desktop (X1xY1,X2xY2): " + corners(d));
  print_line("Window  (X1xY1,X2xY2): " + corners(w));
  print_line("Desktop (WxH): " + size_of(d));
  print_line("Window  (WxH): " + size_of(w));
  return w.y2 - w.y1 > d.y2 - d.y1 ? 1 : 0;
}

static bool open_sized_window(int w, int h) {
  if (!open_graphics(w, h, 0, 60, 0)) return false;
  set_virtual_resolution(1024, 768);
  add_minimise_box();
  window_w = w, window_h = h;
  return true;
}

// The window shows a 1024 x 768 screen at 800 x 600, or at 600 x 450 when the desktop is
// too short for the larger window with its frame.
static bool open_window() {
  if (!open_sized_window(800, 600)) return false;
  if (logwindowrects()) {
    print_line("Reset Window size to 600x450");
    if (!open_sized_window(600, 450)) return false;
  } else {
    print_line("Window Size ok");
  }
  screen_w = 1024, screen_h = 768;
  return true;
}

static bool open_full(int mode) {
  const ModeInfo& m = mode_table[mode];
  if (!open_graphics(m.w, m.h, 32, 60, 0)) return false;
  if (m.logical_w != m.w || m.logical_h != m.h) set_virtual_resolution(m.logical_w, m.logical_h);
  window_w = m.w, window_h = m.h;
  screen_w = m.logical_w, screen_h = m.logical_h;
  return true;
}

static void after_open() {
  hwnd = graphics_open() ? 1 : 0;
  if (!set_window_icon("icon32.ico")) print_line("error LoadIcon icon32.ico");
}

bool instgraphic() {
  if (best_mode > selected_mode) selected_mode = best_mode;
  bool ok = fullscreen == 0 ? open_window() : open_full(selected_mode);
  if (ok) after_open();
  return ok;
}

void togglescreensize(int mode, int fullsc) {
  paused = 1;
  display_override = -1;  // the player's own choice from now on, kept in the settings
  if (fullsc == 0 && fullscreen == 1) {
    open_window();
    fullscreen = 0;
  } else if ((fullsc == 1 && fullscreen == 0) || mode != selected_mode) {
    if (best_mode > mode) mode = best_mode;
    open_full(mode);
    selected_mode = mode;
    fullscreen = 1;
  }
  after_open();
  savesettings(0);
}

// ---------------------------------------------------------------- [SECTION] Pointer

// Logical pixels per window pixel in x and y for the current window and screen.
static void pointer_factors(double* fx, double* fy) {
  *fx = *fy = 1;
  if (window_w == 800 && window_h == 600 && screen_w == 1024 && screen_h == 768) {
    *fx = *fy = 1.28;
  } else if (window_w == 1024 && window_h == 600 && screen_h == 768) {
    *fx = screen_w == 1280 ? 1.25 : screen_w == 1366 ? 1.33398 : 1;
    *fy = 1.28;
  } else if (window_w == 600 && window_h == 450) {
    *fx = screen_w / 600.0;
    *fy = screen_h / 450.0;
  }
}

void map_pointer(int mx, int my, int* lx, int* ly) {
  double fx, fy;
  pointer_factors(&fx, &fy);
  *lx = (int)(mx * fx);
  *ly = (int)(my * fy);
}

void unmap_pointer(int lx, int ly, int* mx, int* my) {
  double fx, fy;
  pointer_factors(&fx, &fy);
  *mx = (int)std::ceil(lx / fx - 1e-9);
  *my = (int)std::ceil(ly / fy - 1e-9);
}
