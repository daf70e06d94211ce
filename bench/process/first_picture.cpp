// first_picture.cpp -- for the whole-process benchmark: prints how many milliseconds after a
// given start time the game's log said "first frame", the line it writes once its first
// picture has gone to the window. The log is read every millisecond; the screen itself is
// not watched, since under a window manager the window's frame shows before the game draws.
// Usage: first_picture START_NS LOG [TIMEOUT_S]   (START_NS: CLOCK_REALTIME in nanoseconds)
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

static long long now_ns() {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

static bool log_says_first_frame(const char* path) {
  FILE* f = fopen(path, "r");
  if (!f) return false;
  char line[512];
  bool found = false;
  while (!found && fgets(line, sizeof line, f)) found = strncmp(line, "first frame", 11) == 0;
  fclose(f);
  return found;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: first_picture START_NS LOG [TIMEOUT_S]\n");
    return 2;
  }
  long long start = atoll(argv[1]);
  long long timeout = (argc > 3 ? atoll(argv[3]) : 10) * 1000000000LL;
  while (now_ns() - start < timeout) {
    if (log_says_first_frame(argv[2])) {
      printf("%lld\n", (now_ns() - start) / 1000000);
      return 0;
    }
    struct timespec pause = {0, 1000000};
    nanosleep(&pause, nullptr);
  }
  return 1;
}
