// levelbot.h -- a player for the board levels: plays a level headless through the game's own
// board frame (cannon, landing, matching, scrolling), choosing each shot by trying every
// column with both stones on a saved copy of the board, and reports how it went.
//
// [SECTION] Report  [SECTION] Playing  [SECTION] Pictures
#pragma once

#include <string>

// ---------------------------------------------------------------- [SECTION] Report

constexpr int BOT_THINK = 30;          // frames the bot looks at a settled board before it shoots
constexpr int BOT_LEVEL_CLOCK = 220;   // the level clock starts at this level frame
constexpr int BOT_GIVE_UP = 50 * 900;  // level frames after which the bot stops trying
constexpr int BOT_DIFFICULTY = 3;      // the middle difficulty, which new players start with

struct LevelReport {
  int file = 0, map_level = 0;
  int rows = 0, stones = 0, colours = 0;  // of the level file: design rows, stones, colours
  std::string mechanics;  // special stones of the file: chains, gems, granite, colorers, walls
  bool cleared = false;
  int lost_at = 0;        // level frame at which the time bar had been empty too long, 0 never
  int shots = 0, swaps = 0, superstones = 0;  // superstones: built by the bot's groups
  int frames = 0;         // level frames until the last stone went
  float seconds = 0;      // the level clock then: (frames - BOT_LEVEL_CLOCK) / 50
  int three_star = 0, two_star = 0;
  int lowest_timebar = 0; // the lowest the time bar came after the clock started
};

// ---------------------------------------------------------------- [SECTION] Playing

extern bool bot_trace;  // print every shot: frame, column, colour, swap, stones left, time bar

// Headless level play without a window: the level tables and one player at `difficulty`.
// The working folder must hold the game's data.
void bot_setup(int difficulty = BOT_DIFFICULTY);
// Plays board file n (1..84) from its start with rand seeded by `seed`.
LevelReport play_level(int file, int seed);
// The map level whose board file is n.
int map_level_of_file(int file);
// One line of the bot's table, and its heading.
std::string report_heading();
std::string report_line(const LevelReport& r);

// ---------------------------------------------------------------- [SECTION] Pictures

// The real start-up with a rasterised window (user data in a temporary folder); then
// bot_setup's level play.
bool bot_setup_graphics(int difficulty = BOT_DIFFICULTY);
// Plays board file n until `shots` shots have landed (0: just past the intro) and saves the
// screen with the level's background as PNG.
bool save_level_snapshot(int file, int shots, const std::string& png);
