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

// The spine alone: input, fade, screen dispatch and overlays on the main menu.
static void BM_SpineFrame(benchmark::State& state) {
  ensure_started();
  go_to_menu();
  for (auto _ : state) run_frame();
}
BENCHMARK(BM_SpineFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
