// frame_bench.cpp -- CPU cost of whole frames on the headless backend, at the widest logical
// screen (full screen on a 1366 x 768 desktop): the game's own work, and the frames drawn by
// the software compositor as the real window draws them without a graphics device.
#include <benchmark/benchmark.h>

#include "frontend/frontend.h"
#include "harness.h"
#include "shell/shell.h"

// The game is started once per process; each benchmark then drives it to its screen.
static void ensure_started() {
  static bool started = [] {
    use_fresh_user_folder();
    hl_set_desktop(1366, 768, {});
    return start_game(true);
  }();
  (void)started;
}

// The spine alone: clear, input, fade, dispatch to no screen, the overlays, flip, timer.
static void BM_SpineFrame(benchmark::State& state) {
  ensure_started();
  go_to_menu();
  int screen = screen_state;
  screen_state = 99;  // a value no screen answers to
  for (auto _ : state) run_frame();
  screen_state = screen;
}
BENCHMARK(BM_SpineFrame)->Unit(benchmark::kMicrosecond);

// The main menu: layered background with its fireflies, the logo, the sign and the buttons.
static void BM_MenuFrame(benchmark::State& state) {
  ensure_started();
  go_to_menu();
  run_frames(500);  // let the fireflies fill their pool
  for (auto _ : state) run_frame();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- drawn frames

enum { SWEEP_STEP = 13 };  // pointer pixels a frame: the parallax moves every frame

// The menu drawn: idle (only the fireflies change), with the pointer sweeping, with the quit
// popup open, and with every frame also painted whole for the self check.
static void drawn_menu(benchmark::State& state, bool sweep, bool popup, bool whole) {
  ensure_started();
  go_to_menu();
  hl_enable_raster(true);
  if (popup) openpopup(POPUP_QUIT);
  run_frames(500);
  compose_self_check(whole ? 1 : 0);
  int x = 0;
  for (auto _ : state) {
    if (sweep) hl_move(x = (x + SWEEP_STEP) % screen_w, screen_h / 2);
    run_frame();
  }
  compose_self_check(0);
  if (popup) closepopup();
  run_frames(30);
  hl_enable_raster(false);
}

static void BM_MenuDrawnIdle(benchmark::State& s) { drawn_menu(s, false, false, false); }
static void BM_MenuDrawnSweeping(benchmark::State& s) { drawn_menu(s, true, false, false); }
static void BM_MenuDrawnPopup(benchmark::State& s) { drawn_menu(s, false, true, false); }
static void BM_MenuDrawnWhole(benchmark::State& s) { drawn_menu(s, false, false, true); }
BENCHMARK(BM_MenuDrawnIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawnSweeping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawnPopup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawnWhole)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
