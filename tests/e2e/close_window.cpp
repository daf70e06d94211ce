// close_window.cpp -- e2e_close_window WINDOW-ID: asks an X window to close, as a window
// manager's close box does (WM_DELETE_WINDOW), where no window manager runs.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  Display* display = argc == 2 ? XOpenDisplay(nullptr) : nullptr;
  if (!display) {
    fprintf(stderr, "usage: e2e_close_window WINDOW-ID (with DISPLAY set)\n");
    return 2;
  }
  XEvent e = {};
  e.xclient.type = ClientMessage;
  e.xclient.window = (Window)strtoul(argv[1], nullptr, 0);
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, e.xclient.window, False, NoEventMask, &e);
  XCloseDisplay(display);
  return 0;
}
