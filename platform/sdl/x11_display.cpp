// x11_display.cpp -- the desktop's display going away: when the X server is killed, or the
// connection to it breaks, Xlib calls its I/O error handler and ends the process once the
// handler returns, so the game's last words are said inside it.
#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "../backend.h"

static void (*save_when_lost)() = nullptr;

void on_display_lost(void (*save)()) { save_when_lost = save; }

static int display_lost(Display*) {
  if (save_when_lost) save_when_lost();
  print_line("The display went away: the game saved and ends.");
  fflush(stdout);
  _exit(1);
}

// Only when SDL draws through X11 (a Wayland or other video driver knows no Xlib).
void plat_watch_display() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && strcmp(driver, "x11") == 0) XSetIOErrorHandler(display_lost);
}
