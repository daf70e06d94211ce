// system.cpp -- chance, angles, upper-casing, the log lines, the stop signals and the clock
// for file names, shared by both backends.
#include <signal.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

#include "platform.h"

static std::mt19937 rng{12345};

void seed_random(int n) { rng.seed((uint32_t)n); }

int rand_int(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  uint32_t span = (uint32_t)((int64_t)hi - lo + 1);
  return span == 0 ? (int)rng() : lo + (int)(rng() % span);
}

static const float DEG = 3.14159265358979f / 180.0f;
float sin_deg(float degrees) { return std::sin(degrees * DEG); }
float cos_deg(float degrees) { return std::cos(degrees * DEG); }

char32_t upper_char(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // Latin-1 à..þ, not ÷
  if (c == 0xFF) return 0x178;                             // ÿ -> Ÿ
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek α..ω
  if (c == 0x3C2) return 0x3A3;                                // final sigma
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 37;  // έ ή ί
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 63;  // ύ ώ
  if (c == 0x3CA || c == 0x3CB) return c - 32;  // ϊ ϋ
  if (c >= 0x430 && c <= 0x44F) return c - 32;  // Cyrillic а..я
  if (c >= 0x450 && c <= 0x45F) return c - 80;  // ѐ..џ
  return c;
}

void print_line(const std::string& text) {
  fwrite(text.data(), 1, text.size(), stdout);
  fputc('\n', stdout);
  fflush(stdout);
}

void print_error(const std::string& text) {
  fwrite(text.data(), 1, text.size(), stderr);
  fputc('\n', stderr);
  fflush(stderr);
}

// ---------------------------------------------------------------- [SECTION] Stop signals
// A desktop logging out sends SIGTERM, a terminal's Ctrl+C SIGINT, a closed terminal SIGHUP.
// The handler only notes the signal; the frame loop saves and ends. Should the game not
// get there (stuck), the next signal takes its default course and ends the process.

static volatile sig_atomic_t stop_signal = 0;

static void note_stop_signal(int sig) {
  if (stop_signal != 0) {
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  stop_signal = sig;
}

void catch_stop_signals() {
  stop_signal = 0;
  struct sigaction sa = {};
  sa.sa_handler = note_stop_signal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

int stop_signal_received() { return stop_signal; }

std::string local_time_stamp() {
  time_t now = time(nullptr);
  struct tm local;
  char text[32];
  if (!localtime_r(&now, &local) || strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local) == 0)
    return std::to_string((long long)now);
  return text;
}
