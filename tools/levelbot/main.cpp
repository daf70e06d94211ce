// main.cpp -- the level bot's command line: plays board levels (or match-three or ball variants)
// headless and prints a table of how each went, or saves pictures of levels.
//
//   levelbot [--levels 1-84|3,7,12] [--difficulty 3] [--seed 1] [--trace on]
//            [--snapshots DIR [--shots N] [--win on]]
//   levelbot --match3 1-7 [--difficulty 3] [--seed 1]
//   levelbot --ball 1-7 [--difficulty 3] [--seed 1]     the ball levels of those variants
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"
#include "levelbot.h"
#include "minigames/minigames.h"
#include "platform/platform.h"

// "1-84", "5" or "3,7,12-14"; numbers past `last` are left out.
static std::vector<int> parse_levels(const std::string& text, int last) {
  std::vector<int> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(at, end - at);
    size_t dash = part.find('-');
    int first = atoi(part.c_str());
    // For "12-14" atoi reads "12" and stops at the dash, then atoi past the dash gives 14; a
    // reversed range such as "9-5" adds nothing, and a part that is not a number reads as 0 and is
    // dropped by the range check below.
    int last_asked = dash == std::string::npos ? first : atoi(part.c_str() + dash + 1);
    // Duplicates are kept, so "3,3" plays level 3 twice.
    for (int n = first; n <= last_asked; n++)
      if (n >= 1 && n <= last) out.push_back(n);
    // Past the last part `end` equals the text's size, so `at` runs beyond it and the loop ends.
    at = end + 1;
  }
  return out;
}

struct Options {
  std::vector<int> files;
  std::vector<int> variants;  // match-three variants to play instead of board files
  std::vector<int> ball_variants;
  int difficulty = BOT_DIFFICULTY, seed = 1, shots = 0;
  bool win = false;  // a snapshot of the win panel too
  std::string snapshots;
};

// Options come in key and value pairs; a key left without a value at the end is ignored, and a key
// given twice keeps its last value.
static Options parse_options(int argc, char** argv) {
  Options o;
  // Without --levels every board file is played, capped at BOARD_FILES.
  o.files = parse_levels("1-84", BOARD_FILES);
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i], value = argv[i + 1];
    if (key == "--levels") o.files = parse_levels(value, BOARD_FILES);
    else if (key == "--match3") o.variants = parse_levels(value, M3_VARIANTS);
    else if (key == "--difficulty") o.difficulty = atoi(value.c_str());
    else if (key == "--seed") o.seed = atoi(value.c_str());
    else if (key == "--snapshots") o.snapshots = value;
    else if (key == "--ball") o.ball_variants = parse_levels(value, MAP_LEVELS);
    else if (key == "--shots") o.shots = atoi(value.c_str());
    else if (key == "--win") o.win = value == "on";
    else if (key == "--trace") bot_trace = value == "on";
    else {
      fprintf(stderr, "levelbot: unknown option %s\n", key.c_str());
      exit(2);
    }
  }
  return o;
}

static int save_snapshots(const Options& o) {
  // Pictures need rasterised frames, so setup runs with raster on.
  if (!bot_setup(o.difficulty, true)) return 1;
  create_dir(o.snapshots, true);
  for (int file : o.files) {
    // Each picture is named after the map level that plays the file, not after the file number.
    std::string name = o.snapshots + "/level" + std::to_string(map_level_of_file(file));
    if (!save_level_snapshot(file, o.shots, name + ".png")) return 1;
    printf("%s.png\n", name.c_str());
    if (!o.win) continue;
    // The win picture goes on from the board the level picture left, since win_level_now wins the
    // running level.
    if (!save_win_snapshot(name + "-win.png")) return 1;
    printf("%s-win.png\n", name.c_str());
  }
  return 0;
}

static int play_match3_variants(const Options& o) {
  if (!bot_setup(o.difficulty)) return 1;
  printf("%s\n", match3_heading().c_str());
  int cleared = 0;
  for (int v : o.variants) {
    Match3Report r = play_match3_variant(v, o.seed);
    printf("%s\n", match3_line(r).c_str());
    fflush(stdout);
    cleared += r.cleared;
  }
  printf("%d of %zu cleared, difficulty %d\n", cleared, o.variants.size(), o.difficulty);
  // The exit code is 0 only when every variant asked for was cleared, and 1 otherwise.
  return cleared == (int)o.variants.size() ? 0 : 1;
}

static int play_ball_levels(const Options& o) {
  if (!bot_setup(o.difficulty)) return 1;
  printf("%s\n", ball_report_heading().c_str());
  int fed = 0;
  for (int v : o.ball_variants) {
    BallReport r = play_ball_level(v, o.seed);
    printf("%s\n", ball_report_line(r).c_str());
    fflush(stdout);
    fed += r.won;
  }
  printf("%d of %zu fed, difficulty %d\n", fed, o.ball_variants.size(), o.difficulty);
  return fed == (int)o.ball_variants.size() ? 0 : 1;
}

int main(int argc, char** argv) {
  Options o = parse_options(argc, argv);
  // bot_setup needs the game's data in the working folder; a failed change of folder is only
  // reported, and the run goes on.
  if (chdir(program_folder().c_str()) != 0) perror("levelbot: the program's folder");
  // Only one mode runs: snapshots first, then match-three, then ball, then the board levels.
  if (!o.snapshots.empty()) return save_snapshots(o);
  if (!o.variants.empty()) return play_match3_variants(o);
  if (!o.ball_variants.empty()) return play_ball_levels(o);
  if (!bot_setup(o.difficulty)) return 1;
  printf("%s\n", report_heading().c_str());
  int cleared = 0, in_time = 0;
  auto start = std::chrono::steady_clock::now();
  for (int file : o.files) {
    LevelReport r = play_level(file, o.seed);
    printf("%s\n", report_line(r).c_str());
    fflush(stdout);
    cleared += r.cleared;
    // A win counts as in time when the level clock stayed within the two-star time.
    in_time += r.cleared && r.seconds <= r.two_star;
  }
  // Wall-clock seconds for the whole table, from the first level to the last.
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printf("%d of %zu cleared, %d within two stars, difficulty %d, %.1f s\n", cleared, o.files.size(),
         in_time, o.difficulty, wall);
  return cleared == (int)o.files.size() ? 0 : 1;
}
