// frame_bench.cpp -- CPU cost of whole frames on the headless backend.
#include <benchmark/benchmark.h>

#include "harness.h"
#include "shell/shell.h"

// The game is started once per process; each benchmark then drives it to its screen.
static void ensure_started() {
  static bool started = [] {
    use_fresh_user_folder();
    return start_game();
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

BENCHMARK_MAIN();
