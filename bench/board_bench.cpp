// board_bench.cpp -- CPU cost of one stone-board frame on the headless backend: a full field
// of 21 rows, the cannon after the intro, and a busy particle pool.
#include <benchmark/benchmark.h>

#include "board_fixture.h"
#include "shell/screens.h"

// The kinds a busy board shows: glows, falling sparks, shards, smoke, rings, blasts.
static const int busy_kinds[] = {
    FX_GLOW + 3, FX_GLOW_FALLING + 4, FX_GLOW_FALLING + 7, FX_SHARD + 2, FX_SHARD + 5,
    FX_GRANITE_SHARD, FX_CHAIN_PIECE, FX_SMOKE, FX_RING + 2, FX_SPIKES, FX_EXPLOSION, FX_BOMBFLARE};

static void top_up_particles() {
  int missing = FX_SLOTS - particles_in_use();
  for (int i = 0; i < missing; i++) {
    int kind = busy_kinds[rand_int(0, (int)std::size(busy_kinds) - 1)];
    spawnparticle(rand_int(0, screen_w), rand_int(0, screen_h), kind, rand_int(-20, 20) * 0.1f,
                  rand_int(-20, 20) * 0.1f);
  }
}

// Rows 1..20 above the floor, no two neighbours of one colour, scrolled into place.
static void full_field() {
  Rows rows;
  for (int r = 20; r >= 1; r--) {
    std::string line;
    for (int c = 0; c < FIELD_COLUMNS; c++) line += std::to_string((c + 2 * r) % 9 + 1) + " ";
    rows.push_back(line);
  }
  make_board(rows);
  level_frames = 0;
  while (level_frames <= LEVEL_INTRO || scroll_left != 0 || board_settled == 0) {
    level_frames++;
    frame_count++;
    clear_screen();
    playtarnic();
  }
}

static void BM_BoardFrame(benchmark::State& state) {
  static bool started = [] {
    use_fresh_user_folder();
    return start_game();
  }();
  (void)started;
  screen_state = SCREEN_GAME;
  full_field();
  for (auto _ : state) {
    state.PauseTiming();
    top_up_particles();
    state.ResumeTiming();
    frame_count++;
    clear_screen();
    playtarnic();
    draweff();
    drawrisingglows(1);
  }
  state.counters["stones"] = stones_left;
  state.counters["particles"] = particles_in_use();
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);
