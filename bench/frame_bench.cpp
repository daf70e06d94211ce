// frame_bench.cpp -- CPU cost of whole frames on the headless backend, at the widest logical
// screen (full screen on a 1366 x 768 desktop): the game's own work, and the frames drawn by
// the software compositor as the real window draws them without a graphics device.
#include <benchmark/benchmark.h>

#include <functional>

#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"
#include "text/text.h"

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

enum { POINTER_STEP = 13 };  // pointer pixels a frame: the parallax moves every frame

// Drawn benchmarks run a fixed number of frames from one seed, so that every run sees the
// same lightning and the same rain. A won level is held for the length of its sequence up to
// the panel waiting for a click; what was painted is counted over COUNTED_FRAMES more, after
// the timed ones (counting costs time of its own), before the panel ends by itself.
enum { DRAWN_FRAMES = 1000, WON_FRAMES = 500, COUNTED_FRAMES = 150 };

// What the frames of a drawn benchmark painted, by picture: the ten costliest, one a line.
static void report_paint_count(const char* screen, const std::function<void()>& frame) {
  compose_count_paint(true);
  for (int i = 0; i < COUNTED_FRAMES; i++) frame();
  std::string report = compose_paint_report();
  compose_count_paint(false);
  for (char& c : report)
    if (c == ';') c = '\n';
  fprintf(stderr, "%s -- %s\n", screen, report.c_str());
}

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
  auto frame = [&] {
    if (sweep) hl_move(x = (x + POINTER_STEP) % screen_w, screen_h / 2);
    run_frame();
  };
  seed_random(7);
  for (auto _ : state) frame();
  report_paint_count(sweep ? "menu, pointer sweeping" : popup ? "menu, popup" : "menu", frame);
  compose_self_check(0);
  if (popup) closepopup();
  run_frames(30);
  hl_enable_raster(false);
}

static void BM_MenuDrawnIdle(benchmark::State& s) { drawn_menu(s, false, false, false); }
static void BM_MenuDrawnSweeping(benchmark::State& s) { drawn_menu(s, true, false, false); }
static void BM_MenuDrawnPopup(benchmark::State& s) { drawn_menu(s, false, true, false); }
static void BM_MenuDrawnWhole(benchmark::State& s) { drawn_menu(s, false, false, true); }
BENCHMARK(BM_MenuDrawnIdle)->Unit(benchmark::kMicrosecond)->Iterations(DRAWN_FRAMES);
BENCHMARK(BM_MenuDrawnSweeping)->Unit(benchmark::kMicrosecond)->Iterations(DRAWN_FRAMES);
BENCHMARK(BM_MenuDrawnPopup)->Unit(benchmark::kMicrosecond)->Iterations(DRAWN_FRAMES);
BENCHMARK(BM_MenuDrawnWhole)->Unit(benchmark::kMicrosecond)->Iterations(DRAWN_FRAMES);

// A bench player in level `level`, past its popups and its intro.
static void play_into_level(int level) {
  ensure_started();
  input_enabled = 1;
  current_player = 1;
  player_name[1] = U"BENCH";
  difficulty[1] = 3;
  start_at_level(level);
  while (level_frames < LEVEL_INTRO + 50) {  // past the level's popups and its intro
    if (popup_fade == 16) closepopup();
    run_frame();
  }
}

// The busiest game frame: level 69's field of 140 stones (colorers, gems, granite, chains)
// on the stormy background with its rain and lightning, the HUD, the star-time sign pulsing,
// the time bar, the particle pool kept busy by a break every frame and a superstone every
// twenty, and floating scores.
static void BM_GameFrame(benchmark::State& state) {
  const int level = 69;
  play_into_level(level);
  level_seconds[1] = star_time[level][STAR_TIME_THREE] - 3;
  int n = 0;
  for (auto _ : state) {
    float x = center_x - 300 + 72 * (n % 9);
    fx_breakstone(x, 400, n % 9 + 1);
    if (n % 20 == 0) fx_superstone(x, 300, n % 9 + 1);
    if (n % 5 == 0) addscore(300, (int)x, 400, n % 9 + 1, 1);
    timebar = TIMEBAR_MAX;  // groups keep refilling it
    run_frame();
    n++;
  }
  state.counters["particles"] = particles_in_use();
  state.counters["draws"] = (double)hl_draws().size();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

// A level as the player sees it, drawn by the compositor: level 69's full field on the
// stormy background, idle, with the pointer sweeping (the parallax and the cannon move every
// frame), lost (the red tint over the scene, the panel waiting) and won (the field breaking
// up, then the panel); and each minigame idle.
enum LevelMode { IDLE, SWEEPING, LOST, WON };
static void drawn_level(benchmark::State& state, int level, LevelMode mode) {
  hl_enable_raster(true);
  play_into_level(level);
  if (mode == LOST) {
    timeout_frames = TIMEOUT_LOSS;
    timebar = 0;
    run_frames(300);  // the panel has risen, its buttons are shown, the tint is steady
  }
  if (mode == WON) level_end_go = 1;
  int x = 0;
  auto frame = [&] {
    if (mode == SWEEPING) hl_move(x = (x + POINTER_STEP) % screen_w, screen_h / 2);
    if (mode < LOST) timebar = TIMEBAR_MAX;
    run_frame();
  };
  seed_random(7);
  for (auto _ : state) frame();
  std::string screen = "level " + std::to_string(level) +
                       (mode == SWEEPING ? ", pointer sweeping" : mode == LOST ? ", lost" :
                        mode == WON ? ", won" : "");
  report_paint_count(screen.c_str(), frame);
  run_frames(30);
  hl_enable_raster(false);
}
static void BM_Level69DrawnIdle(benchmark::State& s) { drawn_level(s, 69, IDLE); }
static void BM_Level69DrawnSweeping(benchmark::State& s) { drawn_level(s, 69, SWEEPING); }
static void BM_Level69DrawnLost(benchmark::State& s) { drawn_level(s, 69, LOST); }
static void BM_Level69DrawnWon(benchmark::State& s) { drawn_level(s, 69, WON); }
static void BM_PuzzleDrawnIdle(benchmark::State& s) { drawn_level(s, 5, IDLE); }
static void BM_Match3DrawnIdle(benchmark::State& s) { drawn_level(s, 10, IDLE); }
static void BM_BallDrawnIdle(benchmark::State& s) { drawn_level(s, 15, IDLE); }
BENCHMARK(BM_Level69DrawnIdle)->Unit(benchmark::kMicrosecond)->Iterations(DRAWN_FRAMES);
BENCHMARK(BM_Level69DrawnSweeping)->Unit(benchmark::kMicrosecond)->Iterations(DRAWN_FRAMES);
BENCHMARK(BM_Level69DrawnLost)->Unit(benchmark::kMicrosecond)->Iterations(DRAWN_FRAMES);
BENCHMARK(BM_Level69DrawnWon)->Unit(benchmark::kMicrosecond)->Iterations(WON_FRAMES);
BENCHMARK(BM_PuzzleDrawnIdle)->Unit(benchmark::kMicrosecond)->Iterations(DRAWN_FRAMES);
BENCHMARK(BM_Match3DrawnIdle)->Unit(benchmark::kMicrosecond)->Iterations(DRAWN_FRAMES);
BENCHMARK(BM_BallDrawnIdle)->Unit(benchmark::kMicrosecond)->Iterations(DRAWN_FRAMES);

// The credits drawn mid-roll: the dimmed tent with all 21 artifacts breathing their glow and
// glittering, and the lines rising up the band every frame.
static void BM_CreditsDrawn(benchmark::State& state) {
  ensure_started();
  go_to_menu();
  hl_enable_raster(true);
  enter_screen(SCREEN_CREDITS, 0);
  run_frames(400);
  auto frame = [] {
    if (credits_scroll > credits_length() - 400) credits_scroll = 400;  // never at the end
    run_frame();
  };
  seed_random(7);
  for (auto _ : state) frame();
  report_paint_count("credits", frame);
  run_frames(30);
  hl_enable_raster(false);
}
BENCHMARK(BM_CreditsDrawn)->Unit(benchmark::kMicrosecond)->Iterations(DRAWN_FRAMES);

BENCHMARK_MAIN();
