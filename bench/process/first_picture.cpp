// first_picture.cpp -- for the whole-process benchmark: watches the X screen (a black root
// window) and prints how many milliseconds after a given start time anything but black
// showed on it. It samples sixteen rows across the screen every 2 ms: fetching the whole
// screen that often would keep the X server busy and delay the very picture it waits for.
// Usage: first_picture START_NS [TIMEOUT_S]   (START_NS: CLOCK_REALTIME in nanoseconds)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

static long long now_ns() {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

enum { SAMPLED_ROWS = 16 };

// True when any pixel of the row is not black.
static bool shows_something(XImage* im) {
  for (int x = 0; x < im->width; x++)
    if (XGetPixel(im, x, 0) & 0xFFFFFF) return true;
  return false;
}

static bool screen_shows_something(Display* d, Window root, XImage* row, int h) {
  for (int k = 0; k < SAMPLED_ROWS; k++) {
    XShmGetImage(d, root, row, 0, h * (2 * k + 1) / (2 * SAMPLED_ROWS), AllPlanes);
    if (shows_something(row)) return true;
  }
  return false;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: first_picture START_NS [TIMEOUT_S]\n");
    return 2;
  }
  long long start = atoll(argv[1]);
  long long timeout = (argc > 2 ? atoll(argv[2]) : 10) * 1000000000LL;
  Display* d = XOpenDisplay(nullptr);
  if (!d || !XShmQueryExtension(d)) {
    fprintf(stderr, "first_picture: no X display with shared memory\n");
    return 2;
  }
  int screen = DefaultScreen(d);
  Window root = RootWindow(d, screen);
  int w = DisplayWidth(d, screen), h = DisplayHeight(d, screen);
  XShmSegmentInfo shm;
  XImage* im = XShmCreateImage(d, DefaultVisual(d, screen), DefaultDepth(d, screen), ZPixmap,
                               nullptr, &shm, w, 1);
  shm.shmid = shmget(IPC_PRIVATE, im->bytes_per_line * im->height, IPC_CREAT | 0600);
  shm.shmaddr = im->data = (char*)shmat(shm.shmid, nullptr, 0);
  shm.readOnly = False;
  XShmAttach(d, &shm);
  shmctl(shm.shmid, IPC_RMID, nullptr);
  int status = 1;
  while (now_ns() - start < timeout) {
    if (screen_shows_something(d, root, im, h)) {
      printf("%lld\n", (now_ns() - start) / 1000000);
      status = 0;
      break;
    }
    struct timespec pause = {0, 2000000};
    nanosleep(&pause, nullptr);
  }
  XShmDetach(d, &shm);
  shmdt(shm.shmaddr);
  XCloseDisplay(d);
  return status;
}
